/*
 * Defines the five enemy slots and clears every slot field by field, using memset only on the
 * plain char and int arrays and plain stores on the Shared and Published members.
 */
#include "state/EnemySlots.h"

#include <cstring>

EnemySlot EnemySlots[EnemySlotCount];

void ResetEnemySlots() {
    for (EnemySlot& e : EnemySlots) {
        // Frame counts from 1, so 0 here means no action frame is loaded.
        e.Frame = 0;
        e.FrameCount = 0;
        e.Facing = 0;
        e.Life = 0;
        e.RepeatCount = 0;
        e.WalkDir = 0;
        // Kind 0 is what marks each slot free again.
        e.Kind = 0;
        e.GroundY = 0;
        e.Height = 0;
        e.Speed = 0;
        e.AirTicks = 0;
        e.HitStun = 0;
        e.Tick = 0;
        e.Action = 0;
        e.PrevAction = 0;
        e.JumpAction = 0;
        e.HitLatch = 0;
        e.HeldByFighter = 0;
        e.OnObject = 0;
        e.Pos.X = 0;
        e.Pos.Y = 0;
        e.Scale = 0;
        std::memset(e.ActionName, 0, sizeof e.ActionName);
        e.ImageInfo.Width = 0;
        e.ImageInfo.Height = 0;
        e.ImageInfo.Depth = 0;
        e.ImageInfo.MipLevels = 0;
        // All image information goes to zero, including the fields the drawing never reads.
        e.ImageInfo.Format = 0;
        e.ImageInfo.ResourceType = 0;
        e.ImageInfo.ImageFileFormat = 0;
        std::memset(e.AttackData, 0, sizeof e.AttackData);
        e.EnemyTexture = nullptr;
    }
}
