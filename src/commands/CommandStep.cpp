// The command step of both sides: dispatch, hit flags, attack record, grab release.
#include "commands/CommandStep.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "commands/CommandMembers.h"
#include "fighter/Actions.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "flow/FighterTable.h"  // SetFighterParams: the grab release re-applies the fighter table

namespace commands {

namespace {

// The codes in the order each side compares them (the comparison is exact, so the order only
// decides which member a code reaches, never which of two codes wins).
const char* const kOrderSide1[] = {"1A",  "3A",  "2A",  "4A",  "5A",  "6A",  "7A",
                                   "9A",  "12A", "13A", "14A", "15A", "10A", "11A",
                                   "16A", "17A", "18A", "19A", "8A",  "20A", "21A"};
const char* const kOrderSide2[] = {"1A",  "3A",  "2A",  "4A",  "5A",  "6A",  "7A",
                                   "9A",  "12A", "13A", "14A", "15A", "16A", "17A",
                                   "10A", "11A", "18A", "19A", "8A",  "20A", "21A"};

// Members that exist, one line each.
const CommandMember* const kMembers[] = {
    &kMember1A,
    &kMember2A,
    &kMember3A,
    &kMember4A,
    &kMember5A,
    &kMember6A,
    &kMember7A,
    &kMember8A,
    &kMember9A,
    &kMember10A,
    &kMember11A,
    &kMember12A,
    &kMember13A,
    &kMember17A,
    &kMember18A,
    &kMember19A,
    &kMember20A,
    &kMember14A,
    &kMember15A,
    &kMember16A,
    &kMember21A,
};

}  // namespace

const CommandMember* FindMember(const char* fighterId) {
    for (const CommandMember* m : kMembers)
        if (std::strcmp(m->Id, fighterId) == 0) return m;
    return nullptr;
}

}  // namespace commands

void RunCommandOf(int side, const char* fighterId) {
    const auto& order = side == 2 ? commands::kOrderSide2 : commands::kOrderSide1;
    for (const char* code : order) {
        if (std::strcmp(code, fighterId) != 0) continue;
        if (const commands::CommandMember* m = commands::FindMember(code)) commands::RunCommand(side, *m);
        return;
    }
}

namespace {

// The attack values of the current action name from "%s%d\%s_attack.txt". Player 2's reader
// takes the file's first number (the strength) into its cancel value before the fifth number
// overwrites it, so a short file leaves the strength there; player 1's starts from 0.
void ReloadAttackValues(int side) {
    FighterState& me = Fighter(side);
    const FighterState& opp = OtherFighter(side);
    char path[160];
    BuildAttackPath(path, sizeof path, me.FighterId, me.Form, me.ActionName);
    int32_t v[8] = {};
    const int n = ReadCachedInts(path, v, 8);
    if (n < 0) return;  // not cached: every field keeps its value
    int32_t cancel = 0;
    int32_t effect = 0;
    if (side == 2 && n >= 1) cancel = v[0];
    if (n >= 2) me.AttackKind = v[1];
    if (n >= 3) me.HitReaction = v[2];
    if (n >= 4) me.Damage = v[3];
    if (n >= 5) cancel = v[4];
    if (n >= 6) me.HoldFlag = v[5];
    if (n >= 7) effect = v[6];
    if (n >= 8) me.CounterFlag = v[7];
    if (me.HoldFlag != 1) me.HoldFlag = 0;
    if (me.SuperTimer == 0 && opp.SuperEffectTimer == 0 && me.MoveCode % 10 == 0)
        me.EffectKind = effect >= 1 ? effect : 0;
    if (me.CancelPhase < 2) me.CancelPhase = cancel;
    me.CurrentAttack[0] = me.Strength.load();
    me.CurrentAttack[1] = me.AttackKind.load();
    me.CurrentAttack[2] = me.HitReaction;
    me.CurrentAttack[3] = me.Damage.load();
    me.CurrentAttack[4] = me.CancelPhase.load();
    me.CurrentAttack[5] = me.HoldFlag;
    me.CurrentAttack[7] = me.CounterFlag;
}

void ReleaseAfterGrab(int side) {
    FighterState& me = Fighter(side);
    FighterState& opp = OtherFighter(side);
    if (me.FrameCounter != 0 || me.CurrentAttack[1] != 10 || opp.Action != 94 || !opp.HeldByGrab) return;
    opp.Action = 24;
    opp.InAction = 1;
    opp.HeldByGrab = 0;
    if (me.SavedApexY != 0) me.ApexY = me.SavedApexY.load();
    me.SavedApexY = 0;
    SetFighterParams(side);
    me.AttackKind = 0;
    me.CurrentAttack[1] = 0;
    opp.Invulnerable = 0;
}

}  // namespace

bool CommandStepRuns(int side) {
    side = side == 2 ? 2 : 1;
    const FighterState& me = Fighter(side);
    const FighterState& opp = OtherFighter(side);
    const int32_t a = me.Action;
    const bool reacting = a == 43 || a == 5 || a == 6 || a == 23 || a == 24;
    const bool blocked = reacting || (side == 1 && Paused == -1) || opp.ThrowPhase == 3 || me.Life <= 0;
    const bool excused = opp.Freeze != 0 || me.DownFrameCounter > me.StunLength || opp.Action == 94;
    if (blocked && !excused) return false;
    return me.OptionCounter >= 0 || !me.SameButtonHeld;
}

void CommandStep(int side) {
    side = side == 2 ? 2 : 1;
    FighterState& me = Fighter(side);
    RunCommandOf(side, me.FighterId);
    // A new action may hit again; a jump or standing keeps the flag of the attack before it.
    const int32_t a = me.Action;
    if (a != me.PrevAction && a != 0 && a != 34 && a != 59 && a != 60 && a != 61) me.AttackConnected = 0;
    if (me.Opt1Phase == 0) me.Opt1Connected = 0;
    if (me.Opt2Phase == 0) me.Opt2Connected = 0;
    ReloadAttackValues(side);
    ReleaseAfterGrab(side);
}

void FCommandStep() { CommandStep(1); }
void SCommandStep() { CommandStep(2); }
