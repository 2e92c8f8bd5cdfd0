// Event codes of hit-effect lines (see HitEventCodes.h).
#include "combat/HitEventCodes.h"

#include <algorithm>
#include <cstdint>

#include "combat/HitEffects.h"
#include "state/FighterState.h"
#include "objects/SizeChange.h"

void ApplyHitEventCode(int struckSide, int32_t code) {
    // Any other side number changes nothing.
    if (struckSide != 1 && struckSide != 2) return;
    FighterState& me = Fighter(struckSide);
    FighterState& attacker = OtherFighter(struckSide);
    switch (code) {
    case 1: // time stop by the attacker
        // While the attacker already has a time stop running, the code does nothing, so neither
        // the tint nor the gauge is taken again.
        if (attacker.Freeze != 0) return;
        BeginTimeStopTint();
        // The length of the freeze is the attacker's whole gauge at this moment.
        attacker.Freeze = attacker.Gauge.load();
        for (int32_t& c : me.JumpCounters) c = 0;
        me.Stick = 0;
        me.Action = 0;
        me.JumpKind = 0;
        attacker.InAction = 0;
        return;
    case 2: // slow-down
        me.WalkSpeed = me.WalkSpeed < 1 ? 0 : me.WalkSpeed - 1;
        // Each hit adds 200 ticks. The sum is formed in 64 bits and capped at INT32_MAX, so
        // repeated hits cannot wrap.
        me.SlowTimer = static_cast<int32_t>(std::min<int64_t>(int64_t(me.SlowTimer) + 200, INT32_MAX));
        return;
    case 6: // attack cut
        me.AttackBonus = me.AttackBonus - 10;
        me.AttackBuffTimer = 150;
        return;
    case 7: // the attacker's super effect
        // The timer is set to twice the attacker's MaxLife, also capped at INT32_MAX.
        attacker.SuperEffectTimer = static_cast<int32_t>(std::min<int64_t>(2LL * attacker.MaxLife, INT32_MAX));
        me.EffectKind = 8;
        return;
    case 8:
        // Shrinking starts only while the fighter is not already growing (SizeChange >= 0), and
        // growing below only while it is not shrinking.
        if (me.SizeChange >= 0) StartSizeChange(struckSide, false, -2);
        return;
    case 9:
        if (me.SizeChange <= 0) StartSizeChange(struckSide, true, 2);
        return;
    default:
        return;
    }
}
