// Stage objects: the drawing of one object (see render/StageObjects.h).
#include "render/StageObjects.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "state/Zoom.h"
#include "state/SceneState.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "render/SceneColour.h"
#include "render/Scene.h"
#include "render/StagePictures.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "state/Camera.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"
#include "fighter/Zoom.h"
#include "flow/SceneFolder.h"
#include "territory/Round.h"

namespace {

// Time stop counts as running while either player's Freeze is nonzero; DrawStageObject then draws
// the frame but skips the frame's sound cue.
bool TimeStopRuns() { return Player1.Freeze != 0 || Player2.Freeze != 0; }

// The debug tint: how player 1 touches this object or one of the two before it.
bool DebugTint(int slot, uint32_t& colour) {
    const int32_t alpha = SceneAlpha;
    // Checks this slot and up to two slots before it, never going below slot 0: slot 5 checks 5, 4
    // and 3, while slot 1 checks only 1 and 0.
    auto anyContact = [slot](int32_t value) {
        for (int k = slot; k >= slot - 2 && k >= 0; --k)
            if (StageObjectTable[k].ContactP1 == value) return true;
        return false;
    };
    // The order sets priority, so a -2 contact (red) wins over -3 (green), which wins over -4
    // (yellow). A -1 contact (blue) is checked only on this slot itself. Returning false lets the
    // normal colour apply.
    if (anyContact(-2)) colour = MakeArgb(alpha, 255, 0, 0);
    else if (anyContact(-3)) colour = MakeArgb(alpha, 0, 255, 0);
    else if (anyContact(-4)) colour = MakeArgb(alpha, 255, 255, 0);
    else if (StageObjectTable[slot].ContactP1 == -1) colour = MakeArgb(alpha, 0, 0, 255);
    else return false;
    return true;
}

uint32_t ObjectColour(int slot) {
    const StageObject& o = StageObjectTable[slot];
    uint32_t colour = 0;
    if (SongNo == -1 && DebugTint(slot, colour)) return colour;
    // A negative MaxHitPoints marks the object as flashing. With Depth above 1 it is drawn pale
    // red instead of white. Otherwise green and blue are cut to a third, so a tint of 255,210,150
    // becomes 255,70,50.
    const bool flash = o.MaxHitPoints < 0;
    if (o.Depth > 1) return flash ? MakeArgb(SceneAlpha, 255, 85, 85) : MakeArgb(SceneAlpha, 255, 255, 255);
    const int32_t g = SceneTintG, b = SceneTintB;
    return MakeArgb(SceneAlpha, SceneTintR, flash ? g / 3 : g, flash ? b / 3 : b);
}

} // namespace

// Example: slot 37 in room 4 gives 4 x 100 + 37 mod 32 = 405.
int32_t StageObjectNumber(int slot, int room) { return room * 100 + slot % 32; }

void DrawStageObject(int slot, int room) {
    if (slot < 0 || slot >= StageObjectCount || !StageTexture) return;
    StageObject& o = StageObjectTable[slot];
    // Only kinds from ObjectA to ObjectB get their Name rebuilt, as the object number followed by
    // a letter from kStageObjectLetters indexed by Kind - 1; other kinds keep the Name they
    // already have.
    if (o.Kind >= ObjectA && o.Kind <= ObjectB)
        std::snprintf(o.Name, sizeof o.Name, "%d%c", StageObjectNumber(slot, room), kStageObjectLetters[o.Kind - 1]);
    char path[200];
    std::snprintf(path, sizeof path, "%s0\\stage\\%s_pt_%03d.txt", StageFolder, o.Name, o.Frame);
    const std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return;
    ObjectLine line;
    // The block's Header is used as its byte length. A negative value is read as zero, so nothing
    // is parsed and the line keeps its defaults.
    ParseObjectLine(block->Data, static_cast<size_t>(block->Header > 0 ? block->Header : 0), line);

    // Zero values are replaced by 1 to keep the divisions below from failing. z is StageScale /
    // ZoomDenominator, e.g. 3 / 2 = 1.5.
    const int32_t stageScale = StageScale != 0 ? static_cast<int32_t>(StageScale) : 1;
    const int32_t zoom = ZoomDenominator != 0 ? static_cast<int32_t>(ZoomDenominator) : 1;
    const float z = static_cast<float>(stageScale) / static_cast<float>(zoom);
    const float facing = static_cast<float>(o.Facing);
    platform::Vec2 scale{z * facing * line.Scale, z * line.Scale};
    platform::Vec2 at;
    // An odd Motion reuses the ScreenPos stored by an earlier even-Motion draw, so the file's X
    // and Y are ignored for that frame.
    if (line.Motion % 2 != 0) {
        at = {o.ScreenPos.X, o.ScreenPos.Y};
    } else {
        int32_t x = line.X, y = line.Y;
        // A neighbour one room number higher is shifted right by half the stage width. A neighbour
        // ten numbers lower is shifted down by half the stage height.
        if (room == NeighbourRoomNo && NeighbourRoomNo - RoomNo == 1) x += StageWidth / 2;
        if (room == NeighbourRoomNo && RoomNo - NeighbourRoomNo == 10) y += StageHeight / 2;
        // Half the view measured in stage units. The 64-bit product keeps large sizes from
        // overflowing: width 800 with zoom 2 and stage scale 3 gives 1600 / 3 = 533, halved to
        // 266.
        const int32_t hw = static_cast<int32_t>(static_cast<int64_t>(LogicalWidth) * zoom / stageScale) / 2;
        const int32_t hh = static_cast<int32_t>(static_cast<int64_t>(LogicalHeight) * zoom / stageScale) / 2;
        // The x position is also multiplied by facing, so a negative Facing mirrors the position
        // as well as the scale.
        at = {static_cast<float>(x + hw - CameraX) * z * facing, static_cast<float>(y + hh - CameraY) * z};
        o.ScreenPos = {at.x, at.y};
    }
    at = {at.x * ScaleX + static_cast<float>(LetterboxX), at.y * ScaleY + static_cast<float>(LetterboxY)};
    scale = {scale.x * ScaleX, scale.y * ScaleY};
    const platform::RectI src{line.Left, line.Top, line.Right, line.Bottom};
    // The centre is the full source width and height, not half of it. Its x takes the facing sign.
    const platform::Vec2 centre{facing * static_cast<float>(line.Right - line.Left), static_cast<float>(line.Bottom - line.Top)};
    platform::Sprite().Draw(StageTexture, &src, &scale, &centre, SpriteRadians(line.Rotation), &at, ObjectColour(slot));

    if (TimeStopRuns()) return;
    char cue[200];
    std::snprintf(cue, sizeof cue, "%s0\\stage\\%s_%03d.ot", StageFolder, o.Name, o.Frame);
    if (!platform::FileExists(cue)) return;
    // The cue goes to PlaySop when HumanSide is 0 or 1, and to PlayFop otherwise.
    if (HumanSide <= 1)
        PlaySop(cue);
    else
        PlayFop(cue);
}

