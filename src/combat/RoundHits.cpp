// The hits of a territory round between the fighters and the enemy slots, and the line being
// cut.
#include "combat/RoundHits.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "combat/CombatInternal.h"
#include "combat/Contacts.h"
#include "combat/HitEventCodes.h"
#include "combat/Hits.h"
#include "fighter/Actions.h"
#include "state/Zoom.h"
#include "state/GameFlags.h"
#include "platform/Files.h"
#include "state/Camera.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "state/EnemySlots.h"
#include "territory/Territory.h"

using namespace combat;

// A scratch set shared by every check in the round. Each check loads it with LoadEnemyBoxFile
// before searching, because the previous check leaves its own enemy's boxes in it.
HitBoxSet EnemyBoxes = {};

namespace {

// The damage of the last companion attack that struck an enemy (kept between checks: a companion
// without an attack file strikes with the damage of the one before).
int32_t ObjectAttackDamage = 0;

// Enemy boxes are placed with a height divisor of 4, the same default PlaceBoxAtZoom uses when
// HeightDiv is 0.
BoxPlacement EnemyPlacement(const EnemySlot& e) {
    return BoxPlacement{e.Pos.X, e.Pos.Y, e.Facing, e.Scale, e.ImageInfo.Width, e.ImageInfo.Height, 4};
}

// Y grows downwards, so a position above the ground line counts as airborne.
bool EnemyAirborne(const EnemySlot& e) { return e.Pos.Y < e.GroundY; }

// Kind 305 gives the folder "5A3", as for the enemy holds.
void EnemyFolder(const EnemySlot& e, char* out, size_t size) {
    const int32_t kind = e.Kind;
    std::snprintf(out, size, "%dA%d", static_cast<int>(kind % 100), static_cast<int>(kind / 100));
}

// These actions choose the crouching column of the reaction table even when the victim stands on
// the ground.
bool Crouching(int32_t a) { return OneOf(a, {19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 52}); }

// The reaction table of the round's hits (enemies struck by fighters and fighters struck by
// enemies). column: 0 throw, 1 standing, 2 crouching or airborne. `turned` tells that reaction 4
// turns the victim to face the attacker.
int32_t RoundReaction(int32_t current, int32_t r, int column, bool air, bool& turned) {
    turned = false;
    switch (r) {
    case 0: return column == 2 ? 23 : 5;
    case 1: return column == 2 ? 24 : 6;
    case 2: return 43;
    case 3: return 57;
    case 4: turned = true; return current == 44 ? 24 : 44;
    case 5: return 45;
    case 6: return column == 0 ? 24 : (column == 1 ? 5 : 23);
    case 7: return 46;
    case 8: return 23;
    case 9: return column == 1 ? 23 : (air ? 83 : 23);
    case 10: return column == 1 ? 24 : (air ? 82 : 24);
    case 11: return 5;
    default: return column == 0 ? current : (column == 1 ? 5 : 23);
    }
}

// The enemy's reaction to a fighter's or companion's attack; reaction 4 turns it to face the
// attacker when `turn` is set.
void ReactEnemy(EnemySlot& e, int32_t r, int column, int32_t attackerFacing, bool turn) {
    bool turned = false;
    e.Action = RoundReaction(e.Action, r, column, EnemyAirborne(e), turned);
    // The enemy turns to face the attacker only when the table asks for it and the caller allows
    // it; companions pass false.
    if (turned && turn) e.Facing = -attackerFacing;
}

// These kinds, and any kind whose value reaches 100 or more, take the throw reaction from the
// table; other enemies are set to action 67 instead.
bool EnemyGrabbedWhole(const EnemySlot& e) {
    const int32_t k = e.Kind;
    return OneOf(k, {1, 6, 7, 9, 10, 11, 12, 13, 15, 16, 17, 18}) || k / 100 != 0;
}

// A hit stun or strength up to 5 picks the first sound, 6 or 7 the second, and anything higher the
// third.
const char* RoundStrengthSound(int32_t t) {
    if (t <= 5) return "common\\ot\\打撃小.ot";
    if (t <= 7) return "common\\ot\\打撃中.ot";
    return "common\\ot\\打撃大.ot";
}

// Hit score with the damage d: only while the attacker's level is not 0.
void RoundHitScore(FighterState& a, const FighterState& o, int32_t d) {
    // Damage 10 gives m = 5. With the opponent's attack, defence and level at 10, 10 and 5, the
    // gain is 5*25*4 = 500; against the attacker's sum of 20 this scores 25.
    if (a.Level == 0) return;
    const int64_t m = d > 1 ? d / 2 : 1;
    const int64_t gain = m * (static_cast<int64_t>(o.Attack) + o.Defence + o.Level) * 4;
    AddScore(a, Clamp32(Div(Clamp32(gain), static_cast<int64_t>(a.Attack) + a.Defence + a.Level)));
}

int32_t RoundAttackerGain(const FighterState& a, const FighterState& o, int32_t d, int32_t k) {
    // Damage 10, k 2 and MaxLife 500 give 10000/500 = 20; times opponent level 3 gives 60, and
    // divided by attacker level 2 gives 30. A level of 0 divides by 1.
    const int64_t l = a.Level == 0 ? 1 : a.Level;
    return Clamp32(Clamp32(Clamp32(static_cast<int64_t>(d) * k * a.MaxLife) / 500 * o.Level) / l);
}

// The contact search over the enemy's boxes; with `lineTest` every placed box is also tested
// against the line being cut, which it breaks. Returns the struck box or -1.
int SearchEnemy(const ScreenBox& attack, const EnemySlot& e, int n, bool lineTest, ScreenBox& struck) {
    // The search starts at the first hurt box of the enemy's action. It ends at n boxes, after box
    // 4, when box 1 has a top of -1, or at a box of zero size after box 0.
    const BoxPlacement at = EnemyPlacement(e);
    for (int j = FirstHurtBox(e.Action, EnemyBoxes);; ++j) {
        if (j >= n || j > 4 || EnemyBoxes[1][BoxTop] == -1) return -1;
        if (j > 0 && EnemyBoxes[j][BoxTop] == EnemyBoxes[j][BoxBottom] && EnemyBoxes[j][BoxLeft] == EnemyBoxes[j][BoxRight])
            return -1;
        const ScreenBox b = PlaceBox(EnemyBoxes, j, at);
        // Each placed box is tested against the line before the overlap, so a box passed over on
        // the way to the struck one can still break the line.
        if (lineTest && CutLine_head && IsBoxOnLine(CutLine_head, b.X1, b.X2, b.Top, b.Bottom)) AbortCutLine();
        if (BoxesOverlap(attack, b)) {
            struck = b;
            return j;
        }
    }
}

// The enemy turns walking away from the attacker into a guard pose.
void EnemyGuardPose(EnemySlot& e, const FighterState& a) {
    // With the same facing, walking actions 2 or 21 count as walking away when the attacker is at
    // or left of the enemy, and 1 or 20 when the enemy is left of the attacker. With opposite
    // facings, only the enemy's own facing decides. If both are airborne the pose is 22; otherwise
    // 1 or 2 becomes 3 and 20 or 21 becomes 22.
    const int32_t act = e.Action;
    bool away;
    if (a.Facing == e.Facing)
        away = (OneOf(act, {2, 21}) && a.PosX <= e.Pos.X) || (OneOf(act, {1, 20}) && e.Pos.X < a.PosX);
    else
        away = (OneOf(act, {2, 21}) && e.Facing == 1) || (OneOf(act, {1, 20}) && e.Facing == -1);
    if (!away) return;
    if (EnemyAirborne(e) && Airborne(a))
        e.Action = 22;
    else
        e.Action = OneOf(act, {1, 2}) ? 3 : 22;
}

// Pose 3 stops kinds 0, 1, 5, 6, 8 and 9. Pose 22 stops 0, 2, 5, 6, 8 and 9, and also kind 1 while
// the enemy is airborne.
bool EnemyGuards(int32_t k, int32_t e, bool air) {
    if (e == 3) return OneOf(k, {0, 1, 5, 6, 8, 9});
    if (e == 22) return OneOf(k, {0, 2, 5, 6, 8, 9}) || (k == 1 && air);
    return false;
}

// Outcome of a fighter's (or its afterimage's) attack that struck enemy slot s at box j: clash,
// block and guard end the check (false); throws, grabs and hits return true for the bookkeeping.
bool FighterOutcome(int as, int s, int j, const ScreenBox& attack, const ScreenBox& struck) {
    FighterState& a = Fighter(as);
    FighterState& o = OtherFighter(as);
    EnemySlot& e = EnemySlots[s];
    EnemyGuardPose(e, a);
    const int32_t k = a.AttackKind;
    const int32_t ea = e.Action;
    const int32_t t = e.HitStun;
    // A clash needs the attack to meet box 0 while both run the same action. With stun 8 and
    // facing 1, the attacker moves 40 and its hit stop becomes 4.
    if (j == 0 && ea == a.Action) {  // clash
        a.PosX = Clamp32(a.PosX + static_cast<int64_t>(a.Facing) * t * 5);
        a.HitStop = t / 2;
        if (as == 1) PlayFirst("common\\ot\\dofu.ot", 2);
        return false;
    }
    // With PushStep 40 and stun 8, the attacker moves 80 along its facing, held between 0 and
    // LogicalWidth.
    if ((ea == 51 && OneOf(k, {0, 1, 5, 6, 8, 9})) || (ea == 52 && k == 2)) {  // block
        if (EnemyAirborne(e)) e.Action = 52;
        PlayHitChannel(as, "common\\ot\\ブロ.ot");
        a.HitStop = t;
        int64_t x = a.PosX + static_cast<int64_t>(a.Facing) * PushStep * t / 4;
        if (x < 0) x = 0;
        if (x > LogicalWidth) x = LogicalWidth;
        a.PosX = Clamp32(x);
        o.SparkPoint[0] = Clamp32((static_cast<int64_t>(struck.X1) + struck.X2) / 2);
        o.SparkPoint[1] = Clamp32((static_cast<int64_t>(attack.Top) + attack.Bottom) / 2);
        return false;
    }
    if (EnemyGuards(k, ea, EnemyAirborne(e))) {  // guard
        PlayHitChannel(as, "common\\ot\\ガード小.ot");
        // Only side 2 gains gauge from a guarded hit, using the same formula as RoundAttackerGain
        // with k 2.
        if (as == 2) {
            const int64_t l = a.Level == 0 ? 1 : a.Level;
            AddGauge(2, Clamp32(Clamp32(Clamp32(static_cast<int64_t>(t) * 2 * a.MaxLife) / 500 * o.Level) / l));
        }
        return false;
    }
    // The two are level when both stand on their ground lines or neither does.
    const bool level = (a.PosY == a.GroundY && e.Pos.Y == e.GroundY) || (a.PosY != a.GroundY && e.Pos.Y != e.GroundY);
    const int32_t r = a.HitReaction;
    // Kind 3 throws whatever the heights are. Kinds 4 and 7 throw only when the two are level, and
    // otherwise fall through to an ordinary hit.
    if (k == 3) {
        ReactEnemy(e, r, 0, a.Facing, true);
        a.ThrowPhase = 3;
    } else if (k == 4 && level) {
        a.ThrowPhase = 3;
        ReactEnemy(e, r, 0, a.Facing, true);
    } else if (k == 7 && level) {
        a.ThrowPhase = 3;
        // The grabbed enemy is put one pixel behind the attacker's x, measured against the
        // attacker's facing.
        e.Pos.X = Clamp32(static_cast<int64_t>(a.PosX) - a.Facing);
        if (EnemyGrabbedWhole(e))
            ReactEnemy(e, r, 0, a.Facing, true);
        else
            e.Action = 67;
    } else {
        // The standing column needs the enemy on its ground line and not in a crouching action;
        // otherwise the crouching or airborne column is used.
        ReactEnemy(e, r, e.Pos.Y == e.GroundY && !Crouching(ea) ? 1 : 2, a.Facing, true);
    }
    return true;
}

// The first companion slot with phase 0 starts at the spark point with phase 2, letter 67 and
// angle 0. When both slots are busy, nothing starts.
void PlaceSparkCompanion(FighterState& a) {
    auto start = [&](Shared<int32_t>& phase, Shared<int32_t>& letter, Shared<int32_t>& angle, Shared<int32_t>* pos) {
        phase = 2;
        letter = 67;
        angle = 0;
        pos[0] = a.SparkPoint[0].load();
        pos[1] = a.SparkPoint[1].load();
    };
    if (a.Opt1Phase == 0)
        start(a.Opt1Phase, a.Opt1Letter, a.Opt1Angle, a.Opt1Pos);
    else if (a.Opt2Phase == 0)
        start(a.Opt2Phase, a.Opt2Letter, a.Opt2Angle, a.Opt2Pos);
}

void ClearStruckLatch(EnemySlot& e, const FighterState& a) {
    // The latch clears at the start of an attack, on a non-zero move code within 3 frames, in
    // action 17 or 18, on the counter flag, or during any throw phase. A new attack can then
    // strike the enemy again.
    if ((a.FrameCounter <= 1 && a.SlowStepCounter == 0) || (a.FrameCounter <= 3 && a.MoveCode % 10 != 0) ||
        a.Action == 17 || a.Action == 18 || a.CounterFlag == 1 || a.ThrowPhase != 0)
        e.HitLatch = 0;
}

// ---- a fighter's body attack on an enemy
void AttackOnEnemy(int as, int s) {
    FighterState& a = Fighter(as);
    FighterState& o = OtherFighter(as);
    EnemySlot& e = EnemySlots[s];
    // A lagged fighter takes its attack values from its trail record instead of the attack files.
    const bool lagged = IsLagged(as);
    LoadFighterBoxes(as);
    const int n = LoadEnemyBoxFile(e.Kind, e.ActionName, e.Frame, EnemyBoxes);
    ClearStruckLatch(e, a);
    // Nothing happens without an attack box, while the enemy is latched, or while side 1 is in hit
    // stop.
    if (a.Boxes[0][BoxTop] == -1 || e.HitLatch != 0 || (as == 1 && a.HitStop != 0)) return;
    ScreenBox attack = PlaceBox(a.Boxes, 0, FighterPlacement(as));
    // For fighter 5A in action 13 or 55, each tick uses up one from the counter's last two digits.
    // When they reach 0, the attack box becomes -1 on every edge and the action changes to 70 or
    // 71.
    if (IsFighter(a, "5A") && (a.Action == 13 || a.Action == 55)) {
        if (a.FighterCounter % 100 >= 1) {
            a.FighterCounter -= 1;
        } else {
            attack = ScreenBox{-1, -1, -1, -1};
            a.Action = a.Action == 13 ? 70 : 71;
            a.InAction = 1;
        }
    }
    ScreenBox struck;
    const int j = SearchEnemy(attack, e, n, true, struck);
    if (j < 0) return;

    // The latch is set before the outcome, so a clash, block or guard also keeps this attack from
    // striking again.
    e.HitLatch = 1;
    int32_t d = 0;
    char path[200];
    const int form = a.Form;
    if (!lagged) {
        std::snprintf(path, sizeof path, "%s%d\\%s_attack.txt", a.FighterId, form, a.ActionName);
        int32_t v[4] = {};
        const int got = ReadCachedInts(path, v, 4);
        // Each value is taken only when the file holds it; a missing damage leaves d at 0. A pt
        // line with a third value overrides the attack kind.
        if (got > 0) e.HitStun = v[0];
        if (got > 1) a.AttackKind = v[1];
        if (got > 2) a.HitReaction = v[2];
        if (got > 3) d = v[3];
        std::snprintf(path, sizeof path, "%s%d\\%s_pt_%03d.txt", a.FighterId, form, a.ActionName, static_cast<int>(a.FrameNo.load()));
        int32_t line[3];
        if (ReadCachedInts(path, line, 3) >= 3) a.AttackKind = line[2];
    } else {
        // The trail record at LagFrames holds stun, kind, reaction and damage in that order.
        e.HitStun = a.Trail.TrailAttack[LagFrames][0];
        a.AttackKind = a.Trail.TrailAttack[LagFrames][1];
        a.HitReaction = a.Trail.TrailAttack[LagFrames][2];
        d = a.Trail.TrailAttack[LagFrames][3];
    }
    a.SparkPoint[0] = Clamp32((static_cast<int64_t>(struck.X1) + struck.X2) / 2);
    a.SparkPoint[1] = Clamp32((static_cast<int64_t>(attack.Top) + attack.Bottom) / 2);
    if (IsFighter(a, "5A") && a.FighterCounter % 100 > 0) {
        // Boosted actions deal half as much again: 10 becomes 15. Action 7 is boosted only in form
        // 0.
        const bool boosted = a.Form == 0 ? OneOf(a.Action, {7, 27, 37, 38, 13, 55}) : OneOf(a.Action, {27, 37, 38, 13, 55});
        if (boosted) d = Clamp32(static_cast<int64_t>(d) * 3 / 2);
    }
    if (!FighterOutcome(as, s, j, attack, struck)) return;

    e.Tick = 0;
    // A hit during a hit in progress adds to the combo; otherwise the count restarts at 1.
    a.ComboCount = a.HitInProgress != 0 ? Clamp32(static_cast<int64_t>(a.ComboCount) + 1) : 1;
    RoundHitScore(a, o, d);
    a.LastHitAttack = a.Action != 0 ? a.Action.load() : a.FinishedAction.load();
    DamageEnemy(s, d);
    a.ComboDamage = Clamp32(static_cast<int64_t>(a.ComboDamage) + d);
    if (a.Freeze == 0) AddGauge(as, RoundAttackerGain(a, o, d, as));
    // When the lag reaches back before the first frame, the sound is taken from the previous
    // action's name.
    const bool earlier = lagged && a.FrameNo - LagFrames < 1;
    std::snprintf(path, sizeof path, "%s%d\\%s_damaged.ot", a.FighterId, form, earlier ? a.LastActionName : a.ActionName);
    if (platform::FileExists(path))
        PlayHitChannel(as, path);
    else if (a.ThrowPhase == 0 || a.AttackKind == 3)
        PlayHitChannel(as, RoundStrengthSound(e.HitStun));
    // A lagged hit uses frame FrameNo - LagFrames. If that is below 1, it uses the previous
    // action's frame NameFrameCount - LagFrames + FrameNo: 12 - 3 + 2 gives frame 11.
    if (!lagged)
        std::snprintf(path, sizeof path, "%s%d\\%s_ept_%03d.txt", a.FighterId, form, a.ActionName, static_cast<int>(a.FrameNo.load()));
    else if (a.FrameNo - LagFrames >= 1)
        std::snprintf(path, sizeof path, "%s%d\\%s_ept_%03d.txt", a.FighterId, form, a.ActionName,
                      static_cast<int>(a.FrameNo - LagFrames));
    else
        std::snprintf(path, sizeof path, "%s%d\\%s_ept_%03d.txt", a.FighterId, form, a.LastActionName,
                      static_cast<int>(a.NameFrameCount - LagFrames + a.FrameNo));
    if (as == 1)
        FApplyHitEffectToEnemy(path, s);
    else
        SApplyHitEffectToEnemy(path, s);
    PlaceSparkCompanion(a);
}

// ---- an enemy's attack on a fighter
void EnemyAttack(int ds, int s) {
    // The other fighter carries this enemy's attack state (Strength, Damage, AttackConnected and
    // SparkPoint), so the enemy's values live in the defender's opponent.
    const int os = ds == 1 ? 2 : 1;
    FighterState& d = Fighter(ds);
    FighterState& o = Fighter(os);
    EnemySlot& e = EnemySlots[s];
    const int n = LoadFighterBoxes(ds);
    LoadEnemyBoxFile(e.Kind, e.ActionName, e.Frame, EnemyBoxes);
    // The connected flag clears at the enemy's first frame, on its counter flag, in action 17 or
    // 18, or during the other fighter's throw phase.
    if (e.Frame <= 1 || e.AttackData[EnemyCounterFlag] == 1 || e.Action == 17 || e.Action == 18 || o.ThrowPhase != 0)
        o.AttackConnected = 0;
    // No check runs without an enemy attack box, after the attack has connected, or while the
    // defender is invulnerable.
    if (EnemyBoxes[0][BoxTop] == -1 || o.AttackConnected != 0 || d.Invulnerable != 0) return;
    const ScreenBox attack = PlaceBox(EnemyBoxes, 0, EnemyPlacement(e));
    // An enemy attack across the line being cut breaks it, whatever it meets.
    if (CutLine_head && IsBoxOnLine(CutLine_head, attack.X1, attack.X2, attack.Top, attack.Bottom)) AbortCutLine();

    const BoxPlacement dAt = FighterPlacement(ds);
    const int j = FindContact(attack, d.Boxes, n, FirstHurtBox(d.Action, d.Boxes), dAt);
    if (j < 0) return;
    o.AttackConnected = 1;
    // The push direction is set opposite to the enemy's facing.
    o.PushDirection = -e.Facing;
    char folder[64], path[200];
    EnemyFolder(e, folder, sizeof folder);
    std::snprintf(path, sizeof path, "%s\\%s_attack.txt", folder, e.ActionName);
    int32_t v[4] = {};
    const int got = ReadCachedInts(path, v, 4);
    // The scale bonus applies only when the attack file exists. Scale 150 adds 15 to the damage
    // and 1 to the strength; a file without a damage value adds the bonus to the damage left from
    // before.
    if (got >= 0) {
        // A bigger enemy hits harder.
        if (got > 0) o.Strength = v[0];
        if (got > 1) e.AttackData[EnemyAttackKind] = v[1];
        if (got > 2) e.AttackData[EnemyHitReaction] = v[2];
        if (got > 3) o.Damage = v[3];
        o.Damage = Clamp32(static_cast<int64_t>(o.Damage) + e.Scale / 10);
        o.Strength = Clamp32(static_cast<int64_t>(o.Strength) + e.Scale / 90);
    }
    // A pt line with a third value overrides the attack kind read from the attack file.
    std::snprintf(path, sizeof path, "%s\\%s_pt_%03d.txt", folder, e.ActionName, static_cast<int>(e.Frame.load()));
    int32_t line[3];
    if (ReadCachedInts(path, line, 3) >= 3) e.AttackData[EnemyAttackKind] = line[2];
    const ScreenBox struck = PlaceBox(d.Boxes, j, dAt);
    o.SparkPoint[0] = Clamp32((static_cast<int64_t>(struck.X1) + struck.X2) / 2);
    o.SparkPoint[1] = Clamp32((static_cast<int64_t>(attack.Top) + attack.Bottom) / 2);
    const int32_t k = e.AttackData[EnemyAttackKind];
    const int32_t r = e.AttackData[EnemyHitReaction];

    // Block input and guard pose against the enemy.
    const bool opposite = d.Facing == -e.Facing;
    // Guard sequence 0 or 1 gives the standing block when it points away from the enemy, and
    // sequence 2 gives the crouching block. This happens only while the defender is not in an
    // action.
    const int seq = FindGuardSequence(ds);
    if (seq >= 0 && d.InAction == 0) {
        const bool stand = opposite ? (seq == 1 && d.Facing == -1) || (seq == 0 && d.Facing == 1)
                                    : (seq == 1 && d.PosX < e.Pos.X) || (seq == 0 && d.PosX >= e.Pos.X);
        if (stand) d.Action = 51;
        else if (seq == 2) d.Action = 52;
    }
    if (d.InAction == 0) {
        // Back is stick 2 and down-back 21 when the defender is right of the enemy, or faces 1
        // against it; otherwise they are 1 and 20.
        const bool right = opposite ? d.Facing == 1 : d.PosX >= e.Pos.X;
        const int32_t back = right ? 2 : 1, downBack = right ? 21 : 20;
        const int32_t st = d.Stick;
        if (d.OnGround != 0) {
            if (st == back) d.Action = 3;
            else if (st == downBack) d.Action = 22;
        } else if (d.PosY < d.GroundY && EnemyAirborne(e)) {
            if (st == back || st == downBack) d.Action = 22;
        } else if (d.PosY == d.GroundY) {
            if (st == back) d.Action = 3;
            else if (st == downBack) d.Action = 22;
        }
    }

    const int32_t act = d.Action;
    // A clash only scores for the defender; no damage, sound or gauge follows.
    if (j == 0 && act == e.Action) {  // clash
        AddScore(d, ClashScore);
        return;
    }
    // A standing block stops kinds 0, 1, 5, 6, 8 and 9; a crouching block stops only kind 2.
    if ((act == 51 && OneOf(k, {0, 1, 5, 6, 8, 9})) || (act == 52 && k == 2)) {  // block
        if (Airborne(d)) d.Action = 52;
        d.InAction = 1;
        PlayHitChannel(os, "common\\ot\\ブロ.ot");
        AddGauge(ds, BlockGain(os));
        if (e.Pos.X < 0) e.Pos.X = 0;
        if (e.Pos.X > LogicalWidth) e.Pos.X = LogicalWidth;
        d.SparkPoint[0] = o.SparkPoint[0].load();
        d.SparkPoint[1] = o.SparkPoint[1].load();
        AddScore(d, BlockScore);
        return;
    }
    // A guarded hit breaks armour and deals chip damage but changes no action.
    if (EnemyGuards(k, act, Airborne(d))) {  // guard
        BreakArmour(ds);
        TakeChipDamage(ds);
        d.InAction = 1;
        d.GuardHit = 1;
        PlayHitChannel(os, "common\\ot\\ガード小.ot");
        return;
    }
    // A throw needs no guard frames, needs the hit and down frames at 0 unless the enemy is
    // airborne, and needs the two level.
    const bool cond = d.GuardFrameCounter == 0 &&
                      ((d.HitFrameCounter == 0 && d.DownFrameCounter == 0) || EnemyAirborne(e)) &&
                      ((d.PosY == d.GroundY && e.Pos.Y == e.GroundY) || (d.PosY != d.GroundY && e.Pos.Y != e.GroundY));
    bool turned = false;
    auto react = [&](int column) {
        d.Action = RoundReaction(d.Action, r, column, Airborne(d), turned);
        if (turned) d.Facing = -e.Facing;
        // Action 43 clears the ground flag.
        if (d.Action == 43) d.OnGround = 0;
    };
    // Kind 3 needs only the guard frame counter at 0, without the level test.
    if (k == 3 && d.GuardFrameCounter == 0) {
        react(0);
    } else if (k == 4 && cond) {
        react(0);
    } else if (k == 7 && cond) {
        // A defender already in throw phase 3, or in action 6 or 24, is not grabbed again and
        // keeps its action.
        if (d.ThrowPhase != 3 && d.Action != 6 && d.Action != 24) {
            d.PosX = Clamp32(static_cast<int64_t>(e.Pos.X) - e.Facing);
            static const char* const kExempt[] = {"1A", "6A", "7A", "9A", "10A", "11A", "12A", "13A", "15A", "16A", "17A", "18A"};
            bool exempt = d.Form == 0 && (IsFighter(d, "5A") || IsFighter(d, "8A"));
            for (const char* id : kExempt) exempt = exempt || IsFighter(d, id);
            // A meter above 99 on a fighter not in the list sends it to action 67 in form 0. The
            // form is saved only on entering 67, so a repeat grab does not overwrite it with 0.
            if (d.Meter > 99 && !exempt) {
                if (d.Action != 67) d.SavedForm = d.Form;
                d.Action = 67;
                d.Form = 0;
            } else {
                react(0);
            }
        }
    } else {
        // The standing column is used on the ground line or with the ground flag set, unless the
        // action is crouching.
        react((OnGroundLine(d) || d.OnGround != 0) && !Crouching(act) ? 1 : 2);
    }

    // Running counters are set back to 1, not 0.
    if (d.HitFrameCounter > 0) d.HitFrameCounter = 1;
    if (d.DownFrameCounter > 0) d.DownFrameCounter = 1;
    if (d.SideBlowCounter != 0) d.SideBlowCounter = 1;
    // A negative damage (a damaged attack file) costs nothing: a blow never heals the fighter.
    d.Life = Clamp32(static_cast<int64_t>(d.Life) - (o.Damage < 0 ? 0 : o.Damage));
    // The enemy's strength becomes the defender's stun length.
    d.StunLength = o.Strength;
    AddGauge(ds, DefenderHitGain(os));
    std::snprintf(path, sizeof path, "%s\\%s_damaged.ot", folder, e.ActionName);
    if (platform::FileExists(path))
        PlayHitChannel(os, path);
    else if (o.ThrowPhase == 0 || k == 3)
        PlayHitChannel(os, RoundStrengthSound(o.Strength));
    // Under a defence buff the hit action is undone: the previous action returns and both frame
    // counters step back by one. With StunLength 9 and the enemy facing 1, the defender moves 27
    // and the stun becomes 3.
    if (d.DefenceBuffTimer != 0 && d.Action != d.PrevAction) {
        d.Action = d.PrevAction.load();
        d.InAction = 0;
        if (d.FrameCounter > 0) d.FrameCounter -= 1;
        if (d.MotionFrameCounter > 0) d.MotionFrameCounter -= 1;
        d.PosX = Clamp32(d.PosX - 3LL * e.Facing * d.StunLength);
        d.StunLength = d.StunLength / 3;
    }
    std::snprintf(path, sizeof path, "%s\\%s_ept_%03d.txt", folder, e.ActionName, static_cast<int>(e.Frame.load()));
    if (ds == 1)
        FApplyEnemyHitEffect(path, s);
    else
        SApplyEnemyHitEffect(path, s);
    // The defender is left in an action whatever the hit effect did.
    d.InAction = 1;
}

// ---- afterimages on an enemy
bool HasAfterimage(const FighterState& f) { return f.EffectKind != 0 && f.EffectKind != 8; }
// Effect kind 4 trails 3 records behind, every other kind 2.
int AfterimageLag(const FighterState& f) { return f.EffectKind == 4 ? 3 : 2; }

void LoadAfterimageBoxes(FighterState& f) {
    const int lag = AfterimageLag(f);
    char stem[sizeof f.Trail.TrailStem[0] + 1];
    // A trail stem may fill its whole array, so a terminator is added after the copy.
    std::memcpy(stem, f.Trail.TrailStem[lag], sizeof f.Trail.TrailStem[0]);
    stem[sizeof stem - 1] = 0;
    char path[200];
    std::snprintf(path, sizeof path, "%s.txt", stem);
    // When the stem's box file cannot be loaded, the boxes come from the first frame of the
    // action's own box file.
    if (LoadBoxPath(path, f.Boxes) >= 0) return;
    std::snprintf(path, sizeof path, "%s%d\\%s_%s_001.txt", f.FighterId, static_cast<int>(f.Form.load()), f.ActionName,
                  f.ActionName);
    LoadBoxPath(path, f.Boxes);
}

// The afterimage attacks from trail position lag + 1 with a height divisor of 2, uses the trail's
// attack values at lag, and does not test the cut line.
void AfterimageOnEnemy(int as, int s, int n) {
    FighterState& a = Fighter(as);
    FighterState& o = OtherFighter(as);
    EnemySlot& e = EnemySlots[s];
    const int lag = AfterimageLag(a);
    ClearStruckLatch(e, a);
    // The latch is also set when the thousands of SlowStepCounter equal FrameCounter while the
    // counter flag is set.
    if (a.SlowStepCounter / 1000 == a.FrameCounter && a.CounterFlag != 0) e.HitLatch = 1;
    if (a.Boxes[0][BoxTop] == -1 || e.HitLatch != 0 || (as == 1 && a.HitStop != 0)) return;
    const BoxPlacement at{a.Trail.TrailPos[lag + 1].X, a.Trail.TrailPos[lag + 1].Y, a.Facing, a.Scale,
                          a.ImageInfo.Width, a.ImageInfo.Height, 2};
    const ScreenBox attack = PlaceBox(a.Boxes, 0, at);
    ScreenBox struck;
    const int j = SearchEnemy(attack, e, n, false, struck);
    if (j < 0) return;
    e.HitLatch = 1;
    e.HitStun = a.Trail.TrailAttack[lag][0];
    a.AttackKind = a.Trail.TrailAttack[lag][1];
    a.HitReaction = a.Trail.TrailAttack[lag][2];
    const int32_t d = a.Trail.TrailAttack[lag][3];
    a.SparkPoint[0] = Clamp32((static_cast<int64_t>(struck.X1) + struck.X2) / 2);
    a.SparkPoint[1] = Clamp32((static_cast<int64_t>(attack.Top) + attack.Bottom) / 2);
    if (!FighterOutcome(as, s, j, attack, struck)) return;
    e.Tick = 0;
    // The combo grows only when the enemy's previous action was a hit state; otherwise it restarts
    // at 1.
    a.ComboCount = InComboHitState(e.PrevAction) ? Clamp32(static_cast<int64_t>(a.ComboCount) + 1) : 1;
    RoundHitScore(a, o, d);
    DamageEnemy(s, d);
    if (a.Freeze == 0) AddGauge(as, RoundAttackerGain(a, o, d, as));
    // Frames up to the lag belong to the previous action, for both the sound and the effect file.
    const bool earlier = a.FrameNo <= lag;
    char path[200];
    const int form = a.Form;
    std::snprintf(path, sizeof path, "%s%d\\%s_damaged.ot", a.FighterId, form, earlier ? a.LastActionName : a.ActionName);
    if (platform::FileExists(path))
        PlayHitChannel(as, path);
    else if (a.ThrowPhase == 0 || a.AttackKind == 3)
        PlayHitChannel(as, RoundStrengthSound(e.HitStun));
    // With NameFrameCount 10, lag 2 and FrameNo 1, the previous action's frame 9 is used.
    if (earlier)
        std::snprintf(path, sizeof path, "%s%d\\%s_ept_%03d.txt", a.FighterId, form, a.LastActionName,
                      static_cast<int>(a.NameFrameCount - lag + a.FrameNo));
    else
        std::snprintf(path, sizeof path, "%s%d\\%s_ept_%03d.txt", a.FighterId, form, a.ActionName,
                      static_cast<int>(a.FrameNo - lag));
    if (as == 1)
        FApplyHitEffectToEnemy(path, s);
    else
        SApplyHitEffectToEnemy(path, s);
}

}  // namespace

void FCheckAttackOnEnemy(int slot) {
    // A slot outside 0..EnemySlotCount-1 is ignored, here and in the other three checks.
    if (slot >= 0 && slot < EnemySlotCount) AttackOnEnemy(1, slot);
}
void SCheckAttackOnEnemy(int slot) {
    if (slot >= 0 && slot < EnemySlotCount) AttackOnEnemy(2, slot);
}
void FCheckEnemyAttack(int slot) {
    if (slot >= 0 && slot < EnemySlotCount) EnemyAttack(1, slot);
}
void SCheckEnemyAttack(int slot) {
    if (slot >= 0 && slot < EnemySlotCount) EnemyAttack(2, slot);
}

void CheckEffectSlotOnEnemy(int slot) {
    if (slot < 0 || slot >= EnemySlotCount) return;
    // Both players' afterimage boxes load when either has one, and the enemy's boxes load once for
    // both checks.
    if (!HasAfterimage(Player1) && !HasAfterimage(Player2)) return;
    LoadAfterimageBoxes(Player1);
    LoadAfterimageBoxes(Player2);
    EnemySlot& e = EnemySlots[slot];
    const int n = LoadEnemyBoxFile(e.Kind, e.ActionName, e.Frame, EnemyBoxes);
    if (HasAfterimage(Player1)) AfterimageOnEnemy(1, slot, n);
    if (HasAfterimage(Player2)) AfterimageOnEnemy(2, slot, n);
}

void CheckOptionSlotOnEnemy(int slot, int c) {
    if (slot < 0 || slot >= EnemySlotCount || c < 1 || c > 4) return;
    // Code 1 is player 1's first slot, 2 player 2's first, 3 player 1's second and 4 player 2's
    // second.
    const int os = (c == 1 || c == 3) ? 1 : 2;
    const bool second = c >= 3;
    FighterState& owner = Fighter(os);
    FighterState& other = OtherFighter(os);
    EnemySlot& e = EnemySlots[slot];
    Shared<int32_t>& phase = second ? owner.Opt2Phase : owner.Opt1Phase;
    const int32_t frameCounter = second ? owner.Opt2FrameCounter : owner.Opt1FrameCounter;
    const int32_t attackCode = second ? owner.Opt2AttackCode : owner.Opt1AttackCode;
    const int32_t f = second ? owner.Opt2Facing : owner.Opt1Facing;
    const int64_t x = second ? owner.Opt2Pos[0] : owner.Opt1Pos[0];
    const int64_t y = second ? owner.Opt2Pos[1] : owner.Opt1Pos[1];
    const int32_t angle = second ? owner.Opt2Angle : owner.Opt1Angle;
    const int64_t w = second ? owner.Opt2Attach[0] : owner.Opt1Attach[0];
    const int64_t h = second ? owner.Opt2Attach[1] : owner.Opt1Attach[1];
    const char* name = second ? owner.Opt2Name : owner.Opt1Name;
    const int form = owner.Form;

    // The slot's boxes go into player 1's set, which serves as scratch. A frame without its own
    // box file offers no attack box.
    char path[320];
    std::snprintf(path, sizeof path, "%s%d\\%s_%s_%03d.txt", owner.FighterId, form, name, name, static_cast<int>(frameCounter));
    if (LoadBoxPath(path, Player1.Boxes) < 0) return;
    const int n = LoadEnemyBoxFile(e.Kind, e.ActionName, e.Frame, EnemyBoxes);
    // The latch clears on the slot's frame 0 or on an attack code ending in 1.
    if (frameCounter == 0 || attackCode % 10 == 1) e.HitLatch = 0;
    const int32_t* b = Player1.Boxes[0];
    if (b[BoxTop] == -1 || e.HitLatch != 0) return;

    const int64_t so = owner.Scale;
    const int64_t z = ZoomDenominator.load() == 0 ? 1 : ZoomDenominator.load();
    auto sc = [&](int64_t v) { return Clamp32(v * so) / z; };
    ScreenBox box;
    // The remainder keeps the angle's sign, so -90 and 270 fall in the same branch. Quarter turns
    // swap the box's axes, and the half sizes swap with them.
    const int32_t mod = angle % 360;
    if (mod == 90 || mod == -270 || mod == 270 || mod == -90) {
        const int64_t hw = sc(w) / 2, hh = sc(h) / 2;
        const bool quarter = mod == 90 || mod == -270;
        // At 90 or -270 the box's left and right become top and bottom. At 270 or -90 they are
        // mirrored against the width w.
        const int64_t top = quarter ? b[BoxLeft] : w - b[BoxRight];
        const int64_t bottom = quarter ? b[BoxRight] : w - b[BoxLeft];
        box.Top = Clamp32(y - hw + sc(top));
        box.Bottom = Clamp32(y - hw + sc(bottom));
        const bool flipped = (f == 1) == quarter;
        box.X1 = Clamp32(x - hh + sc(flipped ? h - b[BoxBottom] : b[BoxTop]));
        box.X2 = Clamp32(x - hh + sc(flipped ? h - b[BoxTop] : b[BoxBottom]));
    } else {
        // Other angles place the box unturned; the half sizes are worked out in double and
        // truncated toward zero.
        const double halfH = static_cast<double>(h) * static_cast<double>(so) / static_cast<double>(z) / 2.0;
        const double halfW = static_cast<double>(f) * static_cast<double>(w) * static_cast<double>(so) / static_cast<double>(z) / 2.0;
        const int64_t top = static_cast<int64_t>(static_cast<double>(y) - halfH);
        const int64_t left = static_cast<int64_t>(static_cast<double>(x) - halfW);
        box.Top = Clamp32(top + sc(b[BoxTop]));
        box.Bottom = Clamp32(top + sc(b[BoxBottom]));
        box.X1 = Clamp32(left + sc(static_cast<int64_t>(f) * (f > 0 ? b[BoxLeft] : b[BoxRight])));
        box.X2 = Clamp32(left + sc(static_cast<int64_t>(f) * (f > 0 ? b[BoxRight] : b[BoxLeft])));
    }
    ScreenBox struck;
    const int j = SearchEnemy(box, e, n, false, struck);
    if (j < 0) return;

    e.HitLatch = 1;
    std::snprintf(path, sizeof path, "%s%d\\%s_attack.txt", owner.FighterId, form, name);
    int32_t v[4] = {};
    // Kind and reaction stay 0 when the file is missing; a short line gives 0 for them.
    int32_t k = 0, r = 0;
    const int got = ReadCachedInts(path, v, 4);
    if (got >= 0) {
        if (got > 0) e.HitStun = v[0];
        k = v[1];
        r = v[2];
        // Damage is updated only when the line has a fourth value, so the last value read stays in
        // use.
        if (got > 3) ObjectAttackDamage = v[3];
    }
    const int32_t d = ObjectAttackDamage;
    // Facing 1 takes the midpoint of the slot box's left edge and the struck box's right edge;
    // facing -1 takes the other pair.
    owner.SparkPoint[0] = Clamp32(f == 1 ? (static_cast<int64_t>(box.X1) + struck.X2) / 2 : (static_cast<int64_t>(box.X2) + struck.X1) / 2);
    owner.SparkPoint[1] = Clamp32((static_cast<int64_t>(box.Top) + box.Bottom) / 2);
    EnemyGuardPose(e, owner);
    const int32_t ea = e.Action;
    // A clash only plays a sound; the latch stays set.
    if (j == 0 && ea == owner.Action) {
        PlayHitChannel(os, "common\\ot\\dofu.ot");
        return;
    }
    if ((ea == 51 && OneOf(k, {0, 1, 5, 6, 8, 9})) || (ea == 52 && k == 2)) {
        if (EnemyAirborne(e)) e.Action = 52;
        PlayHitChannel(os, "common\\ot\\ブロ.ot");
        other.SparkPoint[0] = Clamp32((static_cast<int64_t>(struck.X1) + struck.X2) / 2);
        other.SparkPoint[1] = Clamp32((static_cast<int64_t>(box.Top) + box.Bottom) / 2);
        return;
    }
    if (EnemyGuards(k, ea, EnemyAirborne(e))) {
        PlayHitChannel(os, "common\\ot\\ガード小.ot");
        return;
    }
    // Kinds 3 and 4 throw without the level test, and the enemy is never turned by a companion.
    if (k == 3 || k == 4) {
        ReactEnemy(e, r, 0, f, false);
    } else if (k == 7) {
        if (EnemyGrabbedWhole(e))
            ReactEnemy(e, r, 0, f, false);
        else
            e.Action = 67;
    } else {
        ReactEnemy(e, r, e.Pos.Y == e.GroundY && !Crouching(ea) ? 1 : 2, f, false);
    }

    e.Tick = 0;
    // The combo only grows here and is never reset to 1.
    if (InComboHitState(e.PrevAction)) owner.ComboCount = Clamp32(static_cast<int64_t>(owner.ComboCount) + 1);
    RoundHitScore(owner, other, d);
    // The gain uses k 1 for either owner.
    if (owner.Freeze == 0) AddGauge(os, RoundAttackerGain(owner, other, d, 1));
    const int32_t life = e.Life;
    // As in DamageEnemy: a negative damage (a damaged attack file) neither heals nor runs past
    // the life's range.
    const int32_t dealt = d < 0 ? 0 : d;
    if (dealt < life % 10000) {
        e.Life = life - dealt;
        FighterState& human = HumanSide < 2 ? Player1 : Player2;
        // The damage is credited to the controlled fighter's combo, not the owner's, and only when
        // the enemy is not finished.
        human.ComboDamage = Clamp32(static_cast<int64_t>(human.ComboDamage) + d);
    } else {
        e.Life = (life / 10000) * 10000;
        e.Action = 33;
    }
    std::snprintf(path, sizeof path, "%s%d\\%s_damaged.ot", owner.FighterId, form, name);
    PlayHitChannel(os, platform::FileExists(path) ? path : RoundStrengthSound(e.HitStun));
    // Phase 3 follows every hit that passes the clash, block and guard tests.
    phase = 3;
    std::snprintf(path, sizeof path, "%s%d\\%s_ept_%03d.txt", owner.FighterId, form, name, static_cast<int>(frameCounter));
    // The effect is applied as the controlled fighter's attack, whichever side owns the slot.
    if (HumanSide < 2)
        FApplyHitEffectToEnemy(path, slot);
    else
        SApplyHitEffectToEnemy(path, slot);
}

// Life 20100 hit for 40 becomes 20060. A hit of 100 or more leaves 20000 and sets action 33.
void DamageEnemy(int slot, int32_t damage) {
    if (slot < 0 || slot >= EnemySlotCount) return;
    EnemySlot& e = EnemySlots[slot];
    const int32_t life = e.Life;
    // A negative damage (a damaged attack file) neither heals nor runs past the life's range.
    if (damage < 0) damage = 0;
    if (damage < life % 10000) {
        e.Life = life - damage;
    } else {
        e.Life = (life / 10000) * 10000;
        e.Action = 33;
    }
}

// ================================================================ hit effects with enemies
namespace {

// The ground line of an enemy slot at its scale.
void EnemyGroundLine(EnemySlot& e) {
    const int64_t z = ZoomDenominator.load() == 0 ? 1 : ZoomDenominator.load();
    const int64_t stage = StageScale;
    // The ground line is the logical height, less the scaled floor margin and the enemy's scaled
    // height, plus twice the camera offset at stage scale.
    const int64_t g = LogicalHeight - static_cast<int64_t>(FloorMargin) * stage / z -
                      Clamp32(static_cast<int64_t>(e.Height) * e.Scale) / z +
                      Clamp32((static_cast<int64_t>(ViewCentreY) - CameraY) * 2 * stage) / z;
    // The vertical scale is applied in float and truncated toward zero.
    e.GroundY = Clamp32(static_cast<int64_t>(static_cast<float>(Clamp32(g)) * ScaleY));
}

// Unlike the fighter table, no reaction here depends on facing or column, and an unknown reaction
// keeps the current action.
int32_t EnemyReaction(int32_t current, int32_t r, bool& turned) {
    turned = false;
    switch (r) {
    case 1: return 6;
    case 2: return 43;
    case 3: return 57;
    case 4: turned = true; return current == 44 ? 24 : 44;
    case 5: return 45;
    case 6: return 24;
    case 7: return 46;
    case 8: return 23;
    case 9: return 83;
    case 10: return 82;
    default: return current;
    }
}

// Unlike the fighter version, the enemy is not turned, flipped, spun or held at its ground line by
// the line's values.
void HitEffectToEnemy(int as, const char* path, int s) {
    if (s < 0 || s >= EnemySlotCount) return;
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return;
    FighterState& a = Fighter(as);
    EnemySlot& e = EnemySlots[s];
    const int32_t unit = HitPushUnit(a.SpecialPower);
    HitEffectRecord rec;
    ParseHitEffect(block->Data, block->Header, rec);
    a.HitReaction = rec.Reaction;
    a.MoveEvent = rec.EffectCode;
    a.SparkKind = rec.SparkKind;
    if (a.SlowTimer > 0) {
        rec.PushX /= 2;
        rec.PushY /= 2;
    }
    e.Pos.X = Clamp32(e.Pos.X - 2LL * a.Facing * unit * rec.PushX);
    e.Pos.Y = Clamp32(e.Pos.Y + 2LL * unit * rec.PushY);
    if (a.SparkKind < 1 || a.SparkKind > 6) a.SparkKind = 0;
    bool turned = false;
    e.Action = EnemyReaction(e.Action, a.HitReaction, turned);
    if (turned) e.Facing = -a.Facing;
    switch (a.MoveEvent) {
    case 1:
        // Code 1 starts no time stop on an enemy; it only cuts the enemy's jump and the attacker's
        // action, and only while the attacker is not frozen.
        if (a.Freeze == 0) {
            e.AirTicks = 0;
            e.JumpAction = 0;
            a.InAction = 0;
        }
        break;
    case 2:
    case 3:
        // Codes 2 and 3 take 1 from the enemy's speed, down to 0.
        e.Speed = e.Speed - 1 < 0 ? 0 : e.Speed - 1;
        break;
    case 8:
    case 9:
        // The lead enemies' scale is the round's uncaptured share (the round sets it from the
        // territory every tick): a hit only changes the size of the other slots.
        if (s >= 2) {
            // Scale 120 shrinks to 60 or grows to 240; the ground line is then worked out again.
            e.Scale = a.MoveEvent == 8 ? e.Scale / 2 : Clamp32(static_cast<int64_t>(e.Scale) * 2);
            EnemyGroundLine(e);
        }
        // The speed changes by 2 for every slot, the lead ones included.
        e.Speed += a.MoveEvent == 8 ? -2 : 2;
        break;
    default:
        break;
    }
}

// The push unit is fixed at PushStep/4 + 1 and the push follows the enemy's facing. No slow
// halving or spark kind applies.
void EnemyHitEffect(int vs, const char* path, int s) {
    if (s < 0 || s >= EnemySlotCount) return;
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return;
    FighterState& v = Fighter(vs);
    EnemySlot& e = EnemySlots[s];
    HitEffectRecord rec;
    ParseHitEffect(block->Data, block->Header, rec);
    e.AttackData[EnemyHitReaction] = rec.Reaction;
    const int32_t unit = PushStep / 4 + 1;
    v.PosX = Clamp32(v.PosX - 2LL * e.Facing * unit * rec.PushX);
    v.PosY = Clamp32(v.PosY + 2LL * unit * rec.PushY);
    bool turned = false;
    v.Action = EnemyReaction(v.Action, rec.Reaction, turned);
    if (turned) v.Facing = -e.Facing;
    // An enemy's attack starts no time stop; its speed-down lasts as a speed buff instead of
    // a slow-down; the other codes act as a fighter's attack would, the other player lending
    // the enemy its timer for the lag.
    if (rec.EffectCode == 3) {
        // Code 3 lowers the walk speed by 1, down to 0, and sets SpeedBuffTimer to 200.
        v.WalkSpeed = v.WalkSpeed < 1 ? 0 : v.WalkSpeed - 1;
        v.SpeedBuffTimer = 200;
    } else if (rec.EffectCode != 1) {
        ApplyHitEventCode(vs, rec.EffectCode);
    }
}

}  // namespace

void FApplyHitEffectToEnemy(const char* path, int slot) { HitEffectToEnemy(1, path, slot); }
void SApplyHitEffectToEnemy(const char* path, int slot) { HitEffectToEnemy(2, path, slot); }
void FApplyEnemyHitEffect(const char* path, int slot) { EnemyHitEffect(1, path, slot); }
void SApplyEnemyHitEffect(const char* path, int slot) { EnemyHitEffect(2, path, slot); }
