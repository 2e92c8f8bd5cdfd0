// Fighter against fighter: one fighter's body attack on the other, with clash, block, guard,
// throws, grabs and hits.
#include <cstdio>
#include <cstring>

#include "combat/CombatInternal.h"
#include "combat/Contacts.h"
#include "combat/Hits.h"
#include "fighter/Actions.h"
#include "state/Zoom.h"
#include "platform/Files.h"
#include "shell/Sound.h"

using combat::Clamp32;
using combat::IsFighter;

// Each row is three inputs that FindGuardSequence looks for in order, scanning InputHistory from
// index 4 down to 0; the row index is the sequence number BodyDirection reads.
const int32_t GuardSequence[GuardSequenceCount][3] = {{0, 0, 1}, {0, 0, 2}, {0, 0, 19}};

// Returns the first matching row, or -1 when Skills lacks the value 4. Other inputs may sit
// between the matched ones. Example: a history {1,5,0,3,0} read from [4] matches 0, skips 3,
// matches 0, skips 5, matches 1, giving row 0.
int FindGuardSequence(int side) {
    const FighterState& d = Fighter(side);
    if ((d.Skills & 4) == 0) return -1;
    for (int e = 0; e < GuardSequenceCount; ++e) {
        int matched = 0;
        for (int i = 4; i >= 0 && matched < 3; --i)
            if (d.InputHistory[i] == GuardSequence[e][matched]) ++matched;
        if (matched == 3) return e;
    }
    return -1;
}

namespace combat {

// A smaller PosY is above the ground line; standing on something (OnGround) never counts as
// airborne.
bool Airborne(const FighterState& f) { return f.PosY < f.GroundY && f.OnGround == 0; }

bool OnGroundLine(const FighterState& f) { return f.PosY == f.GroundY; }

// The defender's reaction from the attacker's reaction code. table: 0 throw, 1 standing,
// 2 crouching or airborne.
void ApplyReactionTable(FighterState& d, const FighterState& a, int table) {
    // behind is true when both fighters face the same way. An unknown reaction code leaves the
    // action unchanged on the throw table (0), and gives 5 or 23 on the standing or crouching
    // table.
    const bool behind = a.Facing == d.Facing;
    const bool air = Airborne(d);
    int32_t act = d.Action;
    switch (a.HitReaction) {
    case 0: act = table == 2 ? 23 : 5; break;
    case 1: act = behind ? 24 : 6; break;
    case 2: act = 43; d.OnGround = 0; break;
    case 3: act = 57; break;
    // Code 4 alternates: a defender already in 44 goes to 24 instead.
    case 4: act = d.Action == 44 ? 24 : 44; break;
    case 5: act = 45; break;
    case 6: act = behind ? 6 : 24; break;
    case 7: act = 46; break;
    case 8: act = 23; break;
    case 9: act = air ? 83 : 23; break;
    case 10: act = air ? 82 : (behind ? 6 : 24); break;
    case 11: act = 5; break;
    default:
        if (table == 1) act = 5;
        if (table == 2) act = 23;
        break;
    }
    d.Action = act;
}

// Standing table while on the ground line (or standing on something) and not crouching or down.
int StandingOrCrouching(const FighterState& d) {
    // The listed actions always use table 2, even on the ground; any other action uses table 1
    // only when grounded.
    const bool grounded = OnGroundLine(d) || d.OnGround != 0;
    switch (d.Action) {
    case 19: case 20: case 21: case 22: case 23: case 24: case 26: case 27: case 28: case 29: case 30:
    case 31: case 52:
        return 2;
    default:
        return grounded ? 1 : 2;
    }
}

void PlayHitChannel(int side, const char* path) {
    // Side 2 plays on the second channel and any other side on the first, both in slot 2.
    if (side == 2)
        PlaySecond(path, 2);
    else
        PlayFirst(path, 2);
}

// Strength sound of a hit without a sound of its own.
const char* StrengthSound(int32_t strength) {
    // Strength 5 or less takes the small sound, 6 and 7 the middle one, 8 and up the large one.
    if (strength < 6) return "common\\common\\ot\\打撃小.ot";
    if (strength < 8) return "common\\common\\ot\\打撃中.ot";
    return "common\\common\\ot\\打撃大.ot";
}

// The combo mark, once per combo: it plays when the buffer of the attacker's side does not hold
// its name yet, and the name stays there until something else writes the buffer.
void PlayComboMark(int attackerSide) {
    static const char kPicon[] = "common\\common\\ot\\picon.ot";
    // Side 1 keeps its mark in SSENames[1] and any other side in SSENames[0]; the stored name is
    // what suppresses a repeat.
    char* buffer = SSENames[attackerSide == 1 ? 1 : 0];
    if (std::strcmp(buffer, kPicon) == 0) return;
    PlaySSE(kPicon);
    std::snprintf(buffer, sizeof SSENames[0], "%s", kPicon);
}

// The guard pose the defender takes this tick by holding back or down-back.
void HoldGuard(FighterState& d, const FighterState& a, bool facingEachOther) {
    // Facing each other, the back direction follows the defender's Facing; otherwise it follows
    // which side the attacker stands on. Example: right gives back 2 and down-back 21.
    const bool right = facingEachOther ? d.Facing == 1 : a.PosX <= d.PosX;
    const int32_t back = right ? 2 : 1;
    const int32_t downBack = right ? 21 : 20;
    const int32_t s = d.Stick;
    // A defender busy in an action keeps it, so holding back changes nothing mid-action.
    if (d.InAction != 0) return;
    if (d.OnGround != 0) {
        if (s == back) d.Action = 3;
        else if (s == downBack) d.Action = 22;
    } else if (d.PosY < d.GroundY && Airborne(a)) {
        // In the air, the defender guards only against an airborne attacker, and either direction
        // gives action 22.
        if (s == back || s == downBack) d.Action = 22;
    } else if (d.PosY == d.GroundY) {
        if (s == back) d.Action = 3;
        else if (s == downBack) d.Action = 22;
    }
}

}  // namespace combat

namespace {

using namespace combat;

// 5A and 8A are exempt only in form 0; the listed fighters are exempt in every form.
bool GrabExempt(const FighterState& d) {
    static const char* const kAlways[] = {"1A",  "6A",  "7A",  "9A",  "10A", "11A",
                                          "12A", "13A", "15A", "16A", "17A", "18A"};
    for (const char* id : kAlways)
        if (IsFighter(d, id)) return true;
    return d.Form == 0 && (IsFighter(d, "5A") || IsFighter(d, "8A"));
}

bool ThrowConditions(const FighterState& a, const FighterState& d) {
    // free means the defender is in neither a hit nor a down reaction, or the attacker is in the
    // air; level means both are on the ground line, or both are off it.
    const bool free = (d.HitFrameCounter == 0 && d.DownFrameCounter == 0) || a.PosY < a.GroundY;
    const bool level = (OnGroundLine(a) && OnGroundLine(d)) || (!OnGroundLine(a) && !OnGroundLine(d));
    return free && d.GuardFrameCounter == 0 && level;
}

// The attack values of the connecting frame: the action's attack file and the frame line's
// attack kind, or the trail's record when the attacker is lagged.
void ReadConnectingAttack(FighterState& a, bool lagged) {
    // A lagged attacker takes all four values from trail row LagFrames and reads no files.
    if (lagged) {
        a.Strength = a.Trail.TrailAttack[LagFrames][0];
        a.AttackKind = a.Trail.TrailAttack[LagFrames][1];
        a.HitReaction = a.Trail.TrailAttack[LagFrames][2];
        a.Damage = a.Trail.TrailAttack[LagFrames][3];
        return;
    }
    char path[200];
    int32_t v[4];
    std::snprintf(path, sizeof path, "%s%d\\%s_attack.txt", a.FighterId, static_cast<int>(a.Form.load()), a.ActionName);
    // Only as many values as the file yields are replaced, so a short or missing file keeps the
    // earlier ones.
    const int n = ReadCachedInts(path, v, 4);
    if (n > 0) a.Strength = v[0];
    if (n > 1) a.AttackKind = v[1];
    if (n > 2) a.HitReaction = v[2];
    if (n > 3) a.Damage = v[3];
    std::snprintf(path, sizeof path, "%s%d\\%s_pt_%03d.txt", a.FighterId, static_cast<int>(a.Form.load()), a.ActionName,
                  static_cast<int>(a.FrameNo.load()));
    int32_t line[3];
    // The frame line's third number overrides the attack kind only when it is present.
    if (ReadCachedInts(path, line, 3) >= 3) a.AttackKind = line[2];
}

// One direction: attacker side `as` against the other fighter, whose box count is `defCount`.
void BodyDirection(int as, int defCount) {
    const int ds = as == 1 ? 2 : 1;
    FighterState& a = Fighter(as);
    FighterState& d = Fighter(ds);
    const bool lagged = IsLagged(as);

    // Connection latch.
    if ((a.FrameCounter < 2 && a.SlowStepCounter == 0) || (a.FrameCounter < 4 && a.MoveCode % 10 != 0) ||
        a.Action == 17 || a.Action == 18 || a.CounterFlag == 1 || a.ThrowPhase != 0)
        a.AttackConnected = 0;
    // The latch above reopens early in an action, in actions 17 and 18, while countering and
    // during a throw phase. A counter attack closes it again on the frame stored in the thousands
    // of SlowStepCounter.
    if (a.SlowStepCounter / 1000 == a.FrameCounter && a.CounterFlag != 0) a.AttackConnected = 1;

    // No attack box (top -1), an attack already connected, an invulnerable defender or a running
    // hit stop end the direction for this tick.
    if (a.Boxes[0][BoxTop] == -1 || a.AttackConnected != 0 || d.Invulnerable != 0 || a.HitStop != 0) return;
    ScreenBox attack = PlaceBox(a.Boxes, 0, FighterPlacement(as));

    // Fighter 5A's shots spend its ammunition; without any the attack turns into the empty move.
    if (IsFighter(a, "5A") && (a.Action == 13 || a.Action == 55)) {
        // The ammunition is FighterCounter % 100. A shot with none left gets an empty box and
        // turns 13 into 70 and 55 into 71; otherwise one round is spent.
        if (a.FighterCounter % 100 < 1) {
            attack = ScreenBox{-1, -1, -1, -1};
            a.Action = a.Action == 13 ? 70 : 71;
            a.InAction = 1;
        } else {
            a.FighterCounter -= 1;
        }
    }

    const BoxPlacement dAt = FighterPlacement(ds);
    // j is the struck box of the defender, negative for no contact; j 0 is what the clash test
    // below treats as the defender's own attack box.
    const int j = FindContact(attack, d.Boxes, defCount, FirstHurtBox(d.Action, d.Boxes), dAt);
    if (j < 0) return;

    a.AttackConnected = 1;
    a.PushDirection = -a.Facing;
    ReadConnectingAttack(a, lagged);
    const ScreenBox struck = PlaceBox(d.Boxes, j, dAt);
    // The spark is placed at the struck box's horizontal middle and the attack box's vertical
    // middle, summed in 64 bits before Clamp32.
    a.SparkPoint[0] = Clamp32((static_cast<int64_t>(struck.X1) + struck.X2) / 2);
    a.SparkPoint[1] = Clamp32((static_cast<int64_t>(attack.Top) + attack.Bottom) / 2);
    if (IsFighter(a, "5A") && a.FighterCounter % 100 > 0) {
        // With ammunition left, the listed actions deal half again: damage 10 becomes 15. Action 7
        // counts only in form 0.
        const bool boosted = a.Form == 0 ? OneOf(a.Action, {7, 27, 37, 38, 13, 55}) : OneOf(a.Action, {27, 37, 38, 13, 55});
        if (boosted) a.Damage = Clamp32(static_cast<int64_t>(a.Damage) * 3 / 2);
    }

    // The defender's block input and guard pose.
    const bool facingEachOther = a.Facing == -d.Facing;
    const int seq = FindGuardSequence(ds);
    // Row 0 or row 1 gives the standing block 51 when it matches the defender's back direction,
    // and row 2 gives 52. HoldGuard then may still replace it with a held guard pose.
    if (seq >= 0 && d.InAction == 0) {
        bool standBlock;
        if (facingEachOther)
            standBlock = (seq == 1 && d.Facing == -1) || (seq == 0 && d.Facing == 1);
        else
            standBlock = (seq == 1 && d.PosX < a.PosX) || (seq == 0 && a.PosX <= d.PosX);
        if (standBlock) d.Action = 51;
        else if (seq == 2) d.Action = 52;
    }
    HoldGuard(d, a, facingEachOther);

    const int32_t kind = a.AttackKind;
    // Clash: the defender's own attack box in the same action.
    if (j == 0 && d.Action == a.Action) {
        // A clash moves the attacker Strength * 5 along its own Facing and sets hit stop to half
        // the strength. Example: strength 4 gives 20 and hit stop 2. It deals no damage.
        a.PosX = Clamp32(a.PosX + static_cast<int64_t>(a.Facing) * a.Strength * 5);
        a.HitStop = a.Strength / 2;
        a.AttackConnected = 1;
        a.PushDirection = -a.Facing;
        AddScore(d, ClashScore);
        if (as == 1) PlayFirst("common\\common\\ot\\dofu.ot", 2);
        return;
    }
    // Block.
    if ((OneOf(kind, {0, 1, 5, 6, 8, 9}) && d.Action == 51) || (kind == 2 && d.Action == 52)) {
        // Kinds 0, 1, 5, 6, 8 and 9 are blocked by 51 and kind 2 by 52; an airborne blocker always
        // ends in 52.
        if (Airborne(d)) d.Action = 52;
        d.InAction = 1;
        d.LastHitAttack = d.Action != 0 ? d.Action.load() : d.FinishedAction.load();
        a.AttackConnected = 1;
        a.PushDirection = -a.Facing;
        PlayHitChannel(as, "common\\common\\ot\\ブロ.ot");
        a.HitStop = a.Strength.load();
        AddGauge(ds, BlockGain(as));
        // The push grows with the defender's last StunLength: PushStep 8 and stun 6 give 12.
        a.PosX = Clamp32(a.PosX + static_cast<int64_t>(a.Facing) * PushStep * d.StunLength / 4);
        d.SparkPoint[0] = a.SparkPoint[0].load();
        d.SparkPoint[1] = a.SparkPoint[1].load();
        AddScore(d, BlockScore);
        return;
    }
    // Guard.
    if ((OneOf(kind, {0, 5, 6, 8, 9}) && (d.Action == 3 || d.Action == 22)) ||
        (kind == 1 && (d.Action == 3 || (d.Action == 22 && Airborne(d)))) || (kind == 2 && d.Action == 22)) {
        // Kind 1 is guarded by 22 only in the air, and kind 2 only by 22.
        BreakArmour(ds);
        TakeChipDamage(ds);
        d.InAction = 1;
        d.GuardHit = 1;
        // Packs the frame counter in the thousands and Strength / 3 below, set only while it is 0.
        // Example: strength 9 at frame 6 gives 6003.
        if (a.SlowStepCounter == 0) a.SlowStepCounter = Clamp32(a.Strength / 3 + static_cast<int64_t>(a.FrameCounter) * 1000);
        a.AttackConnected = 1;
        a.PushDirection = -a.Facing;
        PlayHitChannel(as, "common\\common\\ot\\ガード小.ot");
        AddGauge(as, GuardGain(as, as));
        return;
    }

    // Hit: the defender's action first (throws and grabs, or the reaction tables).
    if (kind == 3 && d.GuardFrameCounter == 0) {
        // Kind 3 throws any defender not in a guard reaction; kinds 4 and 7 also need
        // ThrowConditions.
        ApplyReactionTable(d, a, 0);
        a.ThrowPhase = 3;
    } else if (kind == 4 && ThrowConditions(a, d)) {
        // A defender already in throw phase 3 is not thrown back, but still takes the reaction.
        if (d.ThrowPhase != 3) a.ThrowPhase = 3;
        ApplyReactionTable(d, a, 0);
    } else if (kind == 7 && ThrowConditions(a, d)) {
        // The grab places the defender at the attacker's PosX minus its Facing.
        if (d.ThrowPhase != 3 && d.Action != 6 && d.Action != 24) {
            a.ThrowPhase = 3;
            d.PosX = Clamp32(static_cast<int64_t>(a.PosX) - a.Facing);
            // With Meter 100 or more and no exemption, the defender enters action 67 in form 0.
            // Its form is saved only on the first entry, so a repeat grab keeps the original.
            if (d.Meter < 100 || GrabExempt(d)) {
                ApplyReactionTable(d, a, 0);
            } else {
                if (d.Action != 67) d.SavedForm = d.Form;
                d.Action = 67;
                d.Form = 0;
            }
        }
    } else {
        ApplyReactionTable(d, a, StandingOrCrouching(d));
    }

    // Running hit and down counters restart at 1 for the new reaction.
    if (d.HitFrameCounter > 0) d.HitFrameCounter = 1;
    if (d.DownFrameCounter > 0) d.DownFrameCounter = 1;
    if (d.SideBlowCounter != 0) d.SideBlowCounter = ds == 2 ? 0 : 1;
    CountCombo(as);
    CalcDamage(as);
    AddHitScore(as);
    a.ComboDamage = Clamp32(static_cast<int64_t>(a.ComboDamage) + a.Damage);
    // The combo mark plays once combo damage reaches a third of MaxLife: MaxLife 300 needs 100.
    if (a.ComboDamage >= d.MaxLife / 3) PlayComboMark(as);
    d.StunLength = a.Strength;
    d.Life = Clamp32(static_cast<int64_t>(d.Life) - a.Damage);
    if (a.Freeze == 0) AddGauge(as, AttackerHitGain(as, as));
    AddGauge(ds, DefenderHitGain(as));
    a.LastHitAttack = a.Action != 0 ? a.Action.load() : a.FinishedAction.load();
    d.ThrowPhase = 0;
    if (d.Opt1Phase == 1) {
        d.Opt1Phase = 0;
        d.Opt1FrameCounter = 0;
        d.Opt1Angle = 0;
    }

    // The attack's own sound, else the strength sound.
    const bool earlier = lagged && a.FrameNo - LagFrames <= 0;
    char path[200];
    std::snprintf(path, sizeof path, "%s%d\\%s_damaged.ot", a.FighterId, static_cast<int>(a.Form.load()),
                  earlier ? a.LastActionName : a.ActionName);
    // With no sound file of its own, the strength sound plays only outside a throw, or for kind 3.
    if (platform::FileExists(path))
        PlayHitChannel(as, path);
    else if (a.ThrowPhase == 0 || a.AttackKind == 3)
        PlayHitChannel(as, StrengthSound(a.Strength));

    // A defence buff shortens the reaction and pushes the defender further.
    if (d.DefenceBuffTimer != 0 && d.Action != d.PrevAction) {
        // This runs only on the tick the reaction changes the action. The defender moves 3 *
        // StunLength against the attacker's Facing, and the stun is cut to a third: stun 6 moves
        // 18 and leaves 2.
        d.InAction = 0;
        if (d.FrameCounter > 0) d.FrameCounter -= 1;
        if (d.MotionFrameCounter > 0) d.MotionFrameCounter -= 1;
        d.PosX = Clamp32(d.PosX - 3LL * a.Facing * d.StunLength);
        d.StunLength = d.StunLength / 3;
    }

    // The connecting frame's hit effect.
    if (!lagged)
        std::snprintf(path, sizeof path, "%s%d\\%s_ept_%03d.txt", a.FighterId, static_cast<int>(a.Form.load()),
                      a.ActionName, static_cast<int>(a.FrameNo.load()));
    else if (a.FrameNo - LagFrames < 1)
        std::snprintf(path, sizeof path, "%s%d\\%s_ept_%03d.txt", a.FighterId, static_cast<int>(a.Form.load()),
                      a.LastActionName, static_cast<int>(a.NameFrameCount - LagFrames + a.FrameNo));
    else
        std::snprintf(path, sizeof path, "%s%d\\%s_ept_%03d.txt", a.FighterId, static_cast<int>(a.Form.load()),
                      a.ActionName, static_cast<int>(a.FrameNo - LagFrames));
    // A lagged frame before the current action's start counts from the previous action's end.
    // Example: NameFrameCount 10, LagFrames 3 and FrameNo 2 give frame 9.
    ApplyHitEffect(ds, path);
    d.InAction = 1;
}

}  // namespace

// Both directions run only when both fighters have an action. Box counts for both are read before
// either direction, so side 2's attack uses counts from before side 1's hit. The option-slot clash
// runs every call.
void CheckBodyHits(platform::WindowHandle) {
    if (Player1.Action != kActionNone && Player2.Action != kActionNone) {
        const int count1 = LoadFighterBoxes(1);
        const int count2 = LoadFighterBoxes(2);
        BodyDirection(1, count2);
        BodyDirection(2, count1);
    }
    CheckOptionSlotClash();
}
