// Hit effects of fighters' attacks on fighters, and the time stop's start.
#include "combat/HitEffects.h"
#include "combat/HitEventCodes.h"

#include <memory>

#include "combat/CombatInternal.h"
#include "state/FighterState.h"
#include "state/Zoom.h"
#include "state/Camera.h"
#include "state/SceneState.h"
#include "state/SceneRecords.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "render/Hud.h"

using combat::Clamp32;

// Index 0 holds the red part, 1 the green and 2 the blue, as copied from SceneTintR, SceneTintG
// and SceneTintB.
int32_t SavedSceneTint[3] = {};

// With PushStep 40: power 2 gives 40/4 + 0 = 10, power 3 or 4 gives 11, and any other value gives
// 12. The division truncates, so a PushStep of 42 gives the same units.
int32_t HitPushUnit(int32_t specialPower) {
    const int32_t bonus = specialPower == 2 ? 0 : (specialPower == 3 || specialPower == 4) ? 1 : 2;
    return PushStep / 4 + bonus;
}

void BeginTimeStopTint() {
    SavedSceneTint[0] = SceneTintR;
    SavedSceneTint[1] = SceneTintG;
    SavedSceneTint[2] = SceneTintB;
    for (int side = 1; side <= 2; ++side) {
        FighterState& f = Fighter(side);
        // Everything from the thousands upward becomes the current tint, and the base value's last
        // three digits stay. With TintR 120 and BaseTintR 5034, the result is 120*1000 + 34 =
        // 120034.
        f.BaseTintR = f.TintR * 1000 + f.BaseTintR % 1000;
        f.BaseTintG = f.TintG * 1000 + f.BaseTintG % 1000;
        f.BaseTintB = f.TintB * 1000 + f.BaseTintB % 1000;
    }
    // Records the round clock's seconds at the moment the time stop starts.
    ClockBase = ClockSeconds.load();
}

namespace {

// The victim's reaction action from the attacker's reaction code (facing tested as it is now).
void SetReaction(FighterState& v, const FighterState& a, int32_t reaction) {
    const bool sameWay = v.Facing == a.Facing;
    switch (reaction) {
    case 1: v.Action = sameWay ? 24 : 6; break;
    case 2: v.Action = 43; break;
    case 3: v.Action = 57; break;
    case 4: v.Action = v.Action == 44 ? 24 : 44; break;
    case 5: v.Action = 45; break;
    case 6: v.Action = sameWay ? 6 : 24; break;
    case 7: v.Action = 46; break;
    case 8: v.Action = 23; break;
    case 9: v.Action = 83; break;
    case 10: v.Action = 82; break;
    default: break;
    }
}

}  // namespace

// The attacker's fields take the line's reaction, event and spark before the victim is moved. The
// reaction runs after any turn, so its facing test sees the new facing. The event code runs last;
// code 1 sets the victim's Action to 0 and overrides the reaction just set.
void ApplyHitEffect(int victimSide, const char* path) {
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return;
    FighterState& v = Fighter(victimSide);
    FighterState& a = OtherFighter(victimSide);
    const int32_t unit = HitPushUnit(a.SpecialPower);
    HitEffectRecord e;  // values the line lacks count as 0
    ParseHitEffect(block->Data, block->Header, e);
    a.HitReaction = e.Reaction;
    a.MoveEvent = e.EffectCode;
    a.SparkKind = e.SparkKind;
    // Integer division truncates toward zero: a push of 5 becomes 2 and a push of -3 becomes -1.
    if (a.SlowTimer > 0) {
        e.PushX /= 2;
        e.PushY /= 2;
    }
    // With the attacker facing 1, unit 12 and PushX 3, PosX changes by -2*1*12*3 = -72. The
    // products are formed in 64 bits and clamped only at the end.
    v.PosX = Clamp32(static_cast<int64_t>(v.PosX) - 2LL * a.Facing * unit * e.PushX);
    v.PosY = Clamp32(static_cast<int64_t>(v.PosY) + 2LL * unit * e.PushY);
    if (e.Turn == -1) v.Facing = -v.Facing;
    if (e.Flip == -1) v.FlipY = -v.FlipY;
    if (e.Spin != 0) v.Spin = e.Spin;
    // Y grows downwards, so a push below the ground line is held at GroundY.
    if (v.PosY > v.GroundY) v.PosY = v.GroundY.load();
    // Any spark kind outside the sheet's rows 1..6 becomes 0.
    if (a.SparkKind < 1 || a.SparkKind > 6) a.SparkKind = 0;
    SetReaction(v, a, a.HitReaction);

    ApplyHitEventCode(victimSide, a.MoveEvent);
}

void FApplyHitEffect(const char* path) { ApplyHitEffect(1, path); }
void SApplyHitEffect(const char* path) { ApplyHitEffect(2, path); }
