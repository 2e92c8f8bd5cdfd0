/*
 * Lowers the guarding fighter's armour by the attacker's Strength, but only when either fighter
 * holds the armour skill bit. At 100 or less, a form-0 fighter outside the exempt list enters form
 * 1 with action 25: its frame and option counters restart and its defence or walk speed changes by
 * fighter number. Fighter 6A then steps on to form 2 or 3. FBreakArmour and SBreakArmour choose
 * side 1 or 2 as the guarding fighter.
 */
#include "combat/ArmourMin.h"

#include <cstring>

#include "fighter/FighterState.h"

namespace {

constexpr int32_t kArmourSkill = 16777216;

// Fighters who never burst.
const char* const kArmourExempt[] = {"1A",  "6A",  "7A",  "8A",  "9A",  "10A", "11A", "12A",
                                     "13A", "14A", "15A", "16A", "17A", "18A", "20A", "21A"};

bool Exempt(const char* id) {
    for (const char* e : kArmourExempt)
        if (std::strcmp(id, e) == 0) return true;
    return false;
}

// FrameNo restarts at 1, while every other frame counter here restarts at 0.
void ClearFrameCounters(FighterState& g) {
    g.StandFrameCounter = 0;
    g.GuardFrameCounter = 0;
    g.WalkFrameCounter = 0;
    g.CrouchFrameCounter = 0;
    g.JumpFrameCounter = 0;
    g.HitFrameCounter = 0;
    g.DownFrameCounter = 0;
    g.FrameNo = 1;
}

}  // namespace

void BreakArmour(int side) {
    FighterState& g = Fighter(side);
    const FighterState& a = OtherFighter(side);
    if (!((g.Skills & kArmourSkill) || (a.Skills & kArmourSkill))) return;
    g.Armour -= a.Strength;
    // Example: armour 150 and attacker strength 60 leave 90, so a form-0 fighter bursts; 6A is in
    // the exempt list and bursts only in the next branch.
    if (g.Armour <= 100 && g.Form == 0 && !Exempt(g.FighterId)) {
        g.Form = 1;
        g.Action = 25;
        g.InAction = 1;
        ClearFrameCounters(g);
        g.Opt1Phase = 0;
        g.Opt1Angle = 0;
        g.Opt2Phase = 0;
        g.Opt2Angle = 0;
        g.Opt1FrameCounter = 0;
        g.Opt2FrameCounter = 0;
        g.SavedForm = 0;
        switch (g.FighterNo) {
        case 0:
        case 1: g.Defence -= 1; break;
        case 2:
            g.Defence -= 1;
            // A negative SlowTimer skips the speed gain, and the -800 keeps later bursts from
            // adding speed again while it stays negative.
            if (g.SlowTimer >= 0) {
                g.WalkSpeed += 2;
                g.SlowTimer = -800;
            }
            break;
        case 3:
            if (g.Defence < 99) g.Defence += 1;
            break;
        default: break;
        }
    }
    // Here 6A goes from form 0 to 2 and from form 1 to 3, each time with defence down by 2; forms
    // 2 and 3 stay as they are.
    if (g.Armour <= 100 && std::strcmp(g.FighterId, "6A") == 0 && (g.Form == 0 || g.Form == 1)) {
        g.Form = g.Form == 0 ? 2 : 3;
        g.Action = 25;
        g.InAction = 1;
        ClearFrameCounters(g);
        g.Defence -= 2;
    }
    // The burst tests above use the unclamped value; only the stored armour is floored at 0.
    if (g.Armour < 0) g.Armour = 0;
}

void FBreakArmour() { BreakArmour(1); }
void SBreakArmour() { BreakArmour(2); }
