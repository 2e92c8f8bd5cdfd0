// Fuzzes the files the fight's contact checks read where they use them: the fighters' box files
// of the current frame, attack files, frame lines (the attack kind) and hit-effect lines (push,
// turn, flip, reaction), between the two fighters, their afterimages and companions, and an
// enemy slot, both ways. Every text file the checks look up holds the input after its first
// six bytes, which pick the fighters' actions, facings, frames and places; the contact checks
// of a few ticks run over them. Any bytes: no crash, no read past a file, no undefined
// arithmetic in the placing, the damage, the gauges or the pushes.
#include "FuzzWrap.h"
#include "FuzzReaders.h"

#include "combat/Contacts.h"
#include "combat/RoundHits.h"
#include "fighter/Zoom.h"
#include "state/Camera.h"
#include "state/EnemySlots.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/Zoom.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzread::EnterScratch({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) return 0;
    ResetFighters();
    ResetEnemySlots();
    ResetZoom();
    ResetCamera();
    ResetGameFlags();
    static const int32_t kActions[] = {7, 8, 30, 34, 5, 23, 57, 89};
    for (int side : {1, 2}) {
        FighterState& f = Fighter(side);
        const uint8_t b = data[side - 1];
        std::snprintf(f.FighterId, sizeof f.FighterId, "%s", side == 1 ? "3A" : "2A");
        f.FighterNo = side == 1 ? 3 : 2;
        std::snprintf(f.ActionName, sizeof f.ActionName, "%s", "sp");
        f.Action = kActions[b & 7];
        f.FrameNo = 1 + ((b >> 3) & 1);
        f.FrameCounter = 1 + ((b >> 4) & 1);
        f.Facing = b & 0x20 ? -1 : 1;
        f.PosX = side == 1 ? 400 : 400 + data[2];
        f.PosY = 300;
        f.GroundY = 300;
        f.OnGround = 1;
        f.ImageInfo.Width = 64;
        f.ImageInfo.Height = 128;
        f.Scale = 100;
        f.MaxLife = 1000;
        f.Life = 1000;
        f.Level = b & 0x40 ? 3 : 1;
        f.Attack = 2;
        f.Defence = 1;
        f.Skills = b & 0x80 ? -1 : 0;
        f.Opt1Phase = 1;
        f.Opt1FrameCounter = 1;
        std::snprintf(f.Opt1Name, sizeof f.Opt1Name, "%s", "option");
        f.Opt1Pos[0] = 420;
        f.Opt1Pos[1] = 300;
        f.Opt1Attach[0] = 64;
        f.Opt1Attach[1] = 64;
    }
    EnemySlot& e = EnemySlots[0];
    e.Kind = 1 + data[3] % 21;
    e.Action = kActions[data[4] & 7];
    e.Frame = 1;
    e.Facing = data[4] & 8 ? -1 : 1;
    e.Scale = 100;
    e.Pos.X = 410;
    e.Pos.Y = 300;
    e.GroundY = 300;
    e.Life = 3 * 10000 + 500;
    e.ImageInfo.Width = 64;
    e.ImageInfo.Height = 128;
    std::snprintf(e.ActionName, sizeof e.ActionName, "%s", "sp");
    Paused = data[5] & 1 ? -1 : 0;

    fuzzwrap::SetInput(data + 6, size - 6);
    for (int tick = 0; tick < 3; ++tick) {
        CheckBodyHits(nullptr);
        FCheckEffectSlotHit(nullptr);
        SCheckEffectSlotHit(nullptr);
        FCheckOptionSlot1Hit(nullptr);
        SCheckOptionSlot1Hit(nullptr);
        FCheckOptionSlot2Hit(nullptr);
        SCheckOptionSlot2Hit(nullptr);
        FCheckAttackOnEnemy(0);
        SCheckAttackOnEnemy(0);
        FCheckEnemyAttack(0);
        SCheckEnemyAttack(0);
        CheckEffectSlotOnEnemy(0);
        CheckOptionSlotOnEnemy(0, 1);
        FApplyHitEffectToEnemy("3A0\\sp_ept_001.txt", 0);
        SApplyEnemyHitEffect("1A0\\sp_ept_001.txt", 0);
        for (int side : {1, 2}) Fighter(side).FrameCounter = Fighter(side).FrameCounter + 1;
    }
    Paused = 0;
    fuzzwrap::g_input.reset();
    fuzzread::EndInput();
    return 0;
}
