// Stage objects in the fight: the fighters' attacks on an object and the object's attack on the
// fighters, companions striking objects, enemy slots landing on objects, and fighters standing
// on, bumping into, pushed out of and hanging from solid objects.
#include "combat/StageObjectHits.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "combat/CombatInternal.h"
#include "combat/Contacts.h"
#include "combat/Hits.h"
#include "combat/RoundHits.h"
#include "fighter/Actions.h"
#include "objects/ItemObjects.h"
#include "objects/StageObjectUtils.h"
#include "platform/Files.h"
#include "state/SceneRecords.h"
#include "render/StageObjects.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "state/Camera.h"
#include "state/DramaState.h"
#include "state/EnemySlots.h"
#include "state/GameFlags.h"
#include "state/RoundState.h"
#include "state/SceneState.h"
#include "state/StageObjects.h"
#include "state/Zoom.h"

using namespace combat;

// Contact code of each fighter (row 0 player 1, row 1 player 2) for each stage object, indexed by
// the object's table index; CheckStageObjectHit copies ContactP1/ContactP2 into column a at the
// end of each object's check, and -1 marks an entry not written since the last reset.
int32_t StageContactCodes[2][64];

// Sets all 2 × 64 entries to -1, so stale codes from objects not checked since the reset read as
// the end of the list.
void ResetStageContactCodes() {
    for (auto& side : StageContactCodes)
        for (int32_t& c : side) c = -1;
}

// Attack kind and hit reaction read from a stage object's _attack.txt in ObjectStrikesFighter;
// they are globals, so when a file gives fewer than three values the kind or reaction from an
// earlier hit stays in force, and a per-frame _ept file can overwrite the reaction.
int32_t ObjectAttackKind = 0;
int32_t ObjectHitReaction = 0;

namespace {

// The contact lists start empty (every entry -1).
struct ContactCodesStart {
    // Runs during static initialisation, so the codes read as an empty list before the first round
    // calls the reset.
    ContactCodesStart() { ResetStageContactCodes(); }
} g_contactCodesStart;

// Box in screen units; the overlap test assumes Top <= Bottom and X1 <= X2, which both placement
// helpers keep by swapping edges for facing -1.
struct FBox {
    float Top = 0, Bottom = 0, X1 = 0, X2 = 0;
};

// Strict comparisons, so boxes that only share an edge do not overlap: a.Bottom = 10 and b.Top =
// 10 gives false.
bool Overlap(const FBox& a, const FBox& b) { return a.Top < b.Bottom && b.Top < a.Bottom && a.X1 < b.X2 && b.X1 < a.X2; }

// Stage scale over zoom denominator, with a zero denominator read as 1 so the division cannot
// fault; StageScale 2 and denominator 4 give 0.5.
float StageZ() {
    const float zoom = ZoomDenominator.load() == 0 ? 1.0f : static_cast<float>(ZoomDenominator.load());
    return static_cast<float>(StageScale.load()) / zoom;
}

// Integer zoom divisor used by the fighter and companion placement, again with 0 mapped to 1.
int64_t Zoom() { return ZoomDenominator.load() == 0 ? 1 : ZoomDenominator.load(); }

// An object box placed at the object's screen position with its scale and facing.
FBox PlaceObjectBox(const StageObject& o, int i, float s) {
    // Box i of the current object box table, scaled by s and offset by the object's screen
    // position; it does not recentre on the image, as fighter boxes do.
    const int32_t* b = StageObjectBoxes[i];
    const float f = static_cast<float>(o.Facing);
    FBox r;
    r.Top = static_cast<float>(b[BoxTop]) * s + o.ScreenPos.Y;
    r.Bottom = static_cast<float>(b[BoxBottom]) * s + o.ScreenPos.Y;
    // For facing -1 the edges swap and mirror so X1 stays left of X2: Left 10, Right 30, s 1, X
    // 100 give X1 = -30 + 100 = 70 and X2 = -10 + 100 = 90.
    const float c1 = f * static_cast<float>(o.Facing > 0 ? b[BoxLeft] : b[BoxRight]) * s + o.ScreenPos.X;
    const float c2 = f * static_cast<float>(o.Facing > 0 ? b[BoxRight] : b[BoxLeft]) * s + o.ScreenPos.X;
    r.X1 = c1;
    r.X2 = c2;
    return r;
}

// A box with equal top/bottom and equal left/right ends the usable boxes; every caller stops
// scanning there instead of skipping it.
bool DegenerateObjectBox(int i) {
    return StageObjectBoxes[i][BoxTop] == StageObjectBoxes[i][BoxBottom] &&
           StageObjectBoxes[i][BoxLeft] == StageObjectBoxes[i][BoxRight];
}

// A fighter's box placed with untruncated half sizes (the box terms stay integer).
FBox PlaceFighterBox(const FighterState& f, int k) {
    // The box origin is the image's top-left corner: PosY less a quarter of the scaled height and
    // PosX less half the scaled width (signed by facing), both kept in double precision.
    const double z = static_cast<double>(Zoom());
    const double s = f.Scale;
    // Height 200, Scale 1.5, zoom 1 give quarter = 75; a box top of 40 times the truncated scale 1
    // gives Top = PosY - 75 + 40.
    const double quarter = static_cast<double>(f.ImageInfo.Height) * s / z / 4.0;
    const double half = static_cast<double>(f.Facing) * f.ImageInfo.Width * s / z / 2.0;
    const int32_t* b = f.Boxes[k];
    const int64_t fc = f.Facing;
    FBox r;
    // Box terms are multiplied by the scale truncated to an integer, saturated by Clamp32, then
    // integer-divided by the zoom, so each edge offset is a whole number.
    r.Top = static_cast<float>(f.PosY - quarter + static_cast<double>(Clamp32(b[BoxTop] * static_cast<int64_t>(s)) / Zoom()));
    r.Bottom = static_cast<float>(f.PosY - quarter + static_cast<double>(Clamp32(b[BoxBottom] * static_cast<int64_t>(s)) / Zoom()));
    // As with objects, facing -1 swaps and negates the left and right terms so X1 <= X2.
    r.X1 = static_cast<float>(f.PosX - half + static_cast<double>(Clamp32(fc * (fc > 0 ? b[BoxLeft] : b[BoxRight]) * static_cast<int64_t>(s)) / Zoom()));
    r.X2 = static_cast<float>(f.PosX - half + static_cast<double>(Clamp32(fc * (fc > 0 ? b[BoxRight] : b[BoxLeft]) * static_cast<int64_t>(s)) / Zoom()));
    return r;
}

// Picks one of three common sounds by attack strength: below 6, 6 to 7, and 8 or more.
const char* StrengthSound(int32_t strength) {
    if (strength < 6) return "common\\ot\\打撃小.ot";
    if (strength >= 8) return "common\\ot\\打撃大.ot";
    return "common\\ot\\打撃中.ot";
}

// Any side other than 1 selects player 2's flag.
uint8_t& StruckBy(StageObject& o, int side) { return side == 1 ? o.StruckByP1 : o.StruckByP2; }
// Same side selection for the per-object contact code written by SolidContacts.
int32_t& Contact(StageObject& o, int side) { return side == 1 ? o.ContactP1 : o.ContactP2; }

// Switches the object to ObjectD once HP is under half its maximum and to ObjectB with 1000 score
// once HP is negative; max 100 with HP 40 gives D, HP -5 gives B.
void FlashAndBreak(StageObject& o, FighterState& striker) {
    if (o.HitPoints < o.MaxHitPoints / 2) o.Kind = ObjectD;
    if (o.HitPoints < 0) {
        o.Kind = ObjectB;
        AddScore(striker, 1000);
    }
    // The maximum is flipped negative after a hit; CheckStageObjectHit turns it positive again
    // before the next tick's strikes.
    if (o.MaxHitPoints > 0) o.MaxHitPoints = -o.MaxHitPoints;
    // The object's hit stop takes the strength of the attack just applied.
    ObjectAttack.HitStop = ObjectAttack.Strength;
}

// ---- a fighter strikes the object
void FighterStrikesObject(int side, StageObject& o, int n, float s, int32_t motion) {
    // Checks player `side`'s attack box (box 0) against the object's body boxes 1 to 4 and applies
    // damage, gauge, score, push and sound per overlapped box.
    FighterState& f = Fighter(side);
    if (f.Invulnerable != 0) return;
    uint8_t& struck = StruckBy(o, side);
    // Clearing the struck flag at the first frame of an action, or on a counter, lets each new
    // attack hit the object again, while one attack otherwise hits only once.
    if (f.FrameCounter == 0 || f.CounterFlag == 1) struck = 0;
    // A top of -1 means the current frame has no attack box.
    if (f.Boxes[0][BoxTop] == -1 || struck != 0) return;
    const FBox attack = PlaceFighterBox(f, 0);
    // Box 0 of the object table is its own attack box, so the scan starts at 1 and stops at the
    // count or box 4, whichever comes first.
    for (int i = 1; i < n && i <= 4; ++i) {
        // A missing object body table, a fighter without an action or a zero-size box ends the
        // whole check, not just this box.
        if (StageObjectBoxes[1][BoxTop] == -1 || f.Action == kActionNone || DegenerateObjectBox(i)) return;
        if (!Overlap(attack, PlaceObjectBox(o, i, s))) continue;
        char path[200];
        const int form = f.Form;
        // The action's attack file gives strength, kind, reaction and damage in that order; values
        // the file does not provide keep whatever the fields held before.
        std::snprintf(path, sizeof path, "%s%d\\%s_attack.txt", f.FighterId, form, f.ActionName);
        int32_t v[4] = {};
        const int got = ReadCachedInts(path, v, 4);
        if (got > 0) ObjectAttack.Strength = v[0];
        if (got > 1) f.AttackKind = v[1];
        if (got > 2) f.HitReaction = v[2];
        if (got > 3) ObjectAttack.Damage = v[3];
        // A third value in the current frame's pt file overrides the attack kind from the action
        // file.
        std::snprintf(path, sizeof path, "%s%d\\%s_pt_%03d.txt", f.FighterId, form, f.ActionName, static_cast<int>(f.FrameNo.load()));
        int32_t line[3];
        if (ReadCachedInts(path, line, 3) >= 3) f.AttackKind = line[2];
        f.SparkPoint[0] = FloatToInt32(attack.X1 + attack.X2) / 2;
        f.SparkPoint[1] = FloatToInt32(attack.Top + attack.Bottom) / 2;
        const int32_t damage = ObjectAttack.Damage;
        // Clamp32 saturates the subtraction, so a large damage cannot wrap the object's HP.
        o.HitPoints = Clamp32(static_cast<int64_t>(o.HitPoints) - damage);
        AddGauge(side, damage);
        AddScore(f, damage / 2);
        FlashAndBreak(o, f);
        // The flag is set, but the loop does not test it, so each further overlapped body box in
        // this same call applies the damage again.
        struck = 1;
        // A moving object's anchor is shifted by Facing × damage × PushStep / 20: damage 20,
        // PushStep 8, facing 1 move Anchor.X by -8; reaction 2 also shifts Anchor.Y by damage ×
        // PushStep / 8.
        if (motion != 0) {
            o.Anchor.X = Clamp32(o.Anchor.X - static_cast<int64_t>(f.Facing) * damage * PushStep / 20);
            if (f.HitReaction == 2) o.Anchor.Y = Clamp32(o.Anchor.Y - static_cast<int64_t>(damage) * PushStep / 8);
        }
        std::snprintf(path, sizeof path, "%s%d\\%s_damaged.ot", f.FighterId, form, f.ActionName);
        // The action's own _damaged sound is used when that file exists, otherwise the strength
        // sound.
        PlayHitChannel(side, platform::FileExists(path) ? path : StrengthSound(ObjectAttack.Strength));
    }
}

// Maps an object's hit reaction code 0 to 10 to the victim's next action; 4 alternates between 44
// and 24, and 9 and 10 choose 23/24 on the ground or 83/82 in the air, e.g. reaction 9 in mid-air
// gives 83.
int32_t ObjectReaction(const FighterState& f, int32_t r) {
    const bool ground = f.PosY >= f.GroundY || f.OnGround != 0;
    switch (r) {
    case 0: return 5;
    case 1: return 6;
    case 2: return 43;
    case 3: return 57;
    case 4: return f.Action == 44 ? 24 : 44;
    case 5: return 45;
    case 6: return 24;
    case 7: return 46;
    case 8: return 23;
    case 9: return ground ? 23 : 83;
    case 10: return ground ? 24 : 82;
    // Unknown reaction codes leave the current action unchanged.
    default: return f.Action;
    }
}

// ---- the object strikes a fighter
void ObjectStrikesFighter(int side, int slot, StageObject& o, int fighterCount, float s) {
    // The object hits player `side`; the other player's Strength, Damage, Level and combo fields
    // carry the object's attack, so combo counting and CalcDamage run on side os.
    FighterState& f = Fighter(side);
    const int os = side == 1 ? 2 : 1;
    FighterState& other = Fighter(os);
    uint8_t& struck = StruckBy(o, side);
    // These actions make the fighter unhittable, but the frame-0 reset on the next line runs after
    // it and clears the flag on the object's first frame anyway.
    if (f.Action == kActionNone || f.Action == 88 || f.Action == 91) struck = 1;
    if (o.Frame == 0) struck = 0;
    // The object needs an attack box, and no hit lands while the other player is in hit stop.
    if (StageObjectBoxes[0][BoxTop] == -1 || struck != 0 || f.Invulnerable != 0 || other.HitStop != 0) return;
    const FBox attack = PlaceObjectBox(o, 0, s);
    // An attack box whose first four terms are all zero counts as no attack.
    const bool emptyAttack = StageObjectBoxes[0][0] == 0 && StageObjectBoxes[0][1] == 0 && StageObjectBoxes[0][2] == 0 &&
                             StageObjectBoxes[0][3] == 0;
    // Fighter body boxes 1 to 4 are tested against the object's attack box; a missing table or
    // zero-size box ends the check.
    for (int j = 1; j < fighterCount && j <= 4; ++j) {
        if (f.Boxes[1][BoxTop] == -1 || emptyAttack) return;
        if (f.Boxes[j][BoxTop] == f.Boxes[j][BoxBottom] && f.Boxes[j][BoxLeft] == f.Boxes[j][BoxRight]) return;
        const FBox body = PlaceFighterBox(f, j);
        if (!Overlap(attack, body)) continue;
        char path[200];
        // The stage attack file gives strength, kind, reaction and damage; the last two land in
        // the globals.
        std::snprintf(path, sizeof path, "%s0\\stage\\%s_attack.txt", StageFolder, o.Name);
        int32_t v[4] = {};
        const int got = ReadCachedInts(path, v, 4);
        if (got > 0) other.Strength = v[0];
        if (got > 1) ObjectAttackKind = v[1];
        if (got > 2) ObjectHitReaction = v[2];
        if (got > 3) other.Damage = v[3];
        // The file gives the damage in percent of the victim's maximum life.
        other.Damage = Clamp32(static_cast<int64_t>(f.MaxLife) * other.Damage / 100);
        other.SparkPoint[0] = f.PosX.load();
        other.SparkPoint[1] = FloatToInt32(attack.Top + attack.Bottom) / 2;

        // A matching guard input sequence starts a guard before anything else: sequence 0 facing
        // right or 1 facing left gives 51, sequence 2 gives 52, only when no action is locked in.
        const int seq = FindGuardSequence(side);
        if (seq >= 0 && f.InAction == 0) {
            if ((seq == 0 && f.Facing == 1) || (seq == 1 && f.Facing == -1)) {
                f.Action = 51;
                f.InAction = 1;
            } else if (seq == 2) {
                f.Action = 52;
                f.InAction = 1;
            }
        }
        // Holding back on the ground gives action 3; down-back, or back while airborne, gives 22.
        // The stick codes for back depend on facing.
        if (f.InAction == 0) {
            const int32_t back = f.Facing == 1 ? 2 : 1, downBack = f.Facing == 1 ? 21 : 20;
            const bool ground = f.PosY == f.GroundY || f.OnGround != 0;
            if (f.Stick == back && ground) f.Action = 3;
            else if (f.Stick == downBack || (f.Stick == back && Airborne(f))) f.Action = 22;
        }
        const int32_t k = ObjectAttackKind;
        const int32_t act = f.Action;
        // Guard 51 blocks kinds 0, 1, 5, 6, 8 and 9 and guard 52 blocks kind 2; a block gives
        // score and gauge and ends the check with no damage.
        if ((act == 51 && OneOf(k, {0, 1, 5, 6, 8, 9})) || (act == 52 && k == 2)) {
            if (Airborne(f)) f.Action = 52;
            f.InAction = 1;
            struck = 1;
            PlayHitChannel(os, "common\\ot\\ブロ.ot");
            AddScore(f, BlockScore);
            const int64_t l = f.Level == 0 ? 1 : f.Level;
            // Gauge = Strength × 10 × MaxLife / 500 × attacker Level / victim Level (0 read as 1):
            // 6, 1000, 2 and 1 give 60000 / 500 = 120, × 2 = 240.
            AddGauge(side, Clamp32(Clamp32(Clamp32(static_cast<int64_t>(other.Strength) * 10 * f.MaxLife) / 500 * other.Level) / l));
            // The spark sits halfway between the object's leading edge and the fighter's facing
            // edge.
            const float edge = o.Facing == 1 ? attack.X1 + body.X2 : attack.X2 + body.X1;
            f.SparkPoint[0] = FloatToInt32(edge) / 2;
            f.SparkPoint[1] = FloatToInt32(attack.Top + attack.Bottom) / 2;
            return;
        }
        // Guards 3 and 22 block their own kind lists, pushing the fighter by Facing × PushStep / 4
        // with no damage.
        if ((act == 3 && OneOf(k, {0, 1, 5, 6, 8, 9})) || (act == 22 && OneOf(k, {0, 2, 5, 6, 8, 9}))) {
            f.InAction = 1;
            struck = 1;
            f.PosX = Clamp32(f.PosX + static_cast<int64_t>(f.Facing) * PushStep / 4);
            PlayHitChannel(os, "common\\ot\\ガード小.ot");
            return;
        }
        // Action 84 turns into 91 without damage from this box, and the scan goes on with the next
        // body box.
        if (act == 84) {
            f.Action = 91;
            f.InAction = 1;
            struck = 1;
            continue;
        }
        // A fighter is free when neither the hit nor the down counter is running; kinds 4 and 7
        // only throw a free fighter.
        const bool free = f.HitFrameCounter == 0 && f.DownFrameCounter == 0;
        // A throw places the fighter PushStep from the object's anchor, on the side set by the
        // object's facing.
        const int32_t throwX = Clamp32(o.Anchor.X - static_cast<int64_t>(o.Facing) * PushStep);
        // Kind 3 always throws, 4 throws a free fighter, and 7 throws only outside throw phase 3
        // and actions 6 and 24, otherwise leaving the action as it was; any other kind uses the
        // reaction table.
        if (k == 3) {
            f.Action = ObjectHitReaction == 3 ? 57 : 5;
            f.PosX = throwX;
        } else if (k == 4 && free) {
            if (f.ThrowPhase != 3) f.PosX = throwX;
            f.Action = ObjectHitReaction == 3 ? 57 : 5;
        } else if (k == 7 && free) {
            if (f.ThrowPhase != 3 && f.Action != 6 && f.Action != 24) {
                f.PosX = throwX;
                f.Action = ObjectReaction(f, ObjectHitReaction);
            }
        } else {
            f.Action = ObjectReaction(f, ObjectHitReaction);
        }
        // Running hit and down counters are restarted at 1 for the new hit.
        if (f.HitFrameCounter >= 1) f.HitFrameCounter = 1;
        if (f.DownFrameCounter >= 1) f.DownFrameCounter = 1;
        CountCombo(os);
        // When the victim has lost less life than the other player, damage grows by a twentieth of
        // the gap: losses 100 and 500 add 20.
        const int64_t lossF = static_cast<int64_t>(f.MaxLife) - f.Life;
        const int64_t lossO = static_cast<int64_t>(other.MaxLife) - other.Life;
        if (lossF < lossO) other.Damage = Clamp32(other.Damage + (lossO - lossF) / 20);
        CalcDamage(os);
        other.ComboDamage = Clamp32(static_cast<int64_t>(other.ComboDamage) + other.Damage);
        // Once the combo reaches a third of the victim's maximum life a sound plays; storing its
        // name in SSENames[1] stops it replaying while that name stays there.
        if (other.ComboDamage >= f.MaxLife / 3 && std::strcmp(SSENames[1], "common\\ot\\picon.ot") != 0) {
            std::snprintf(SSENames[1], sizeof SSENames[1], "%s", "common\\ot\\picon.ot");
            PlaySSE("common\\ot\\picon.ot");
        }
        // Life drops by the final damage, and the stun length, reused for knockback below, equals
        // the attack strength.
        f.Life = Clamp32(static_cast<int64_t>(f.Life) - other.Damage);
        f.StunLength = other.Strength;
        {
            const int64_t l = f.Level == 0 ? 1 : f.Level;
            // Victim gauge follows the same formula as a block but uses damage in place of
            // strength × 10.
            AddGauge(side, Clamp32(Clamp32(Clamp32(static_cast<int64_t>(other.Damage) * f.MaxLife) / 500 * other.Level) / l));
        }
        // Knockback of Facing × StunLength × 5: stun 6 moves the fighter 30.
        f.PosX = Clamp32(f.PosX + static_cast<int64_t>(f.Facing) * f.StunLength * 5);
        // A hit object shows kind ObjectH unless already H or M; a hit on player 2 also sets its
        // frame to 1.
        if (o.Kind != ObjectH && o.Kind != ObjectM) {
            o.Kind = ObjectH;
            if (side == 2) o.Frame = 1;
        }
        // Only player 1's first companion in phase 1 is cancelled by the hit.
        if (side == 1 && f.Opt1Phase == 1) {
            f.Opt1Phase = 0;
            f.Opt1Angle = 0;
            f.Opt1FrameCounter = 0;
        }
        f.ThrowPhase = 0;
        PlayHitChannel(os, StrengthSound(other.Strength));
        // The object's per-frame _ept file refines the hit: e[0] and e[1] push by PushStep/4 steps
        // times 1, 2 or 3 by SpecialPower, e[2] and e[3] of -1 flip facing and vertical flip, and
        // e[5] 0 to 3 picks action 5, 6, 43 or 57.
        std::snprintf(path, sizeof path, "%s0\\stage\\%s_ept_%03d.txt", StageFolder, o.Name, o.Frame);
        int32_t e[6] = {};
        if (ReadCachedInts(path, e, 6) >= 0) {
            const int64_t m = f.SpecialPower == 2 ? 2 : (f.SpecialPower == 3 || f.SpecialPower == 4) ? 3 : 1;
            // PushStep 8, e[0] 2 and multiplier 1 move a right-facing fighter by 4.
            f.PosX = Clamp32(f.PosX + static_cast<int64_t>(f.Facing) * PushStep * e[0] * m / 4);
            f.PosY = Clamp32(f.PosY + static_cast<int64_t>(PushStep) * e[1] * m / 4);
            if (e[2] == -1) f.Facing = -f.Facing;
            if (e[3] == -1) f.FlipY = -f.FlipY;
            ObjectHitReaction = e[5];
            if (e[5] >= 0 && e[5] <= 3) {
                static const int32_t kActions[4] = {5, 6, 43, 57};
                f.Action = kActions[e[5]];
            }
        }
        f.InAction = 1;
        // With a defence buff and a changed action, the hit is softened: the lock is released,
        // counters step back one frame, the fighter moves by other.Facing × StunLength × 3 and the
        // stun is cut to a third (9 to 3).
        if (f.DefenceBuffTimer != 0 && f.Action != f.PrevAction &&
            (side == 2 || f.FrameCounter != 0 || f.MotionFrameCounter != 0)) {
            f.InAction = 0;
            if (f.FrameCounter > 0) f.FrameCounter -= 1;
            if (f.MotionFrameCounter > 0) f.MotionFrameCounter -= 1;
            f.PosX = Clamp32(f.PosX - static_cast<int64_t>(other.Facing) * f.StunLength * 3);
            f.StunLength = f.StunLength / 3;
        }
        (void)slot;
    }
}

// ---- a companion strikes the object
void OptionStrikesObject(int a, int c, float s, int k) {
    // Companion codes 1 and 3 belong to player 1, 2 and 4 to player 2; 3 and 4 are the second
    // companion.
    const int os = (k == 1 || k == 3) ? 1 : 2;
    const bool second = k >= 3;
    FighterState& owner = Fighter(os);
    StageObject& o = StageObjectTable[a];
    const char* name = second ? owner.Opt2Name : owner.Opt1Name;
    const int32_t frameCounter = second ? owner.Opt2FrameCounter : owner.Opt1FrameCounter;
    const int32_t code = second ? owner.Opt2AttackCode : owner.Opt1AttackCode;
    const int64_t x = second ? owner.Opt2Pos[0] : owner.Opt1Pos[0];
    const int64_t y = second ? owner.Opt2Pos[1] : owner.Opt1Pos[1];
    const int64_t u = second ? owner.Opt2Facing : owner.Opt1Facing;
    const int64_t w = second ? owner.Opt2Attach[0] : owner.Opt1Attach[0];
    const int64_t h = second ? owner.Opt2Attach[1] : owner.Opt1Attach[1];
    const int32_t angle = second ? owner.Opt2Angle : owner.Opt1Angle;
    const int form = owner.Form;
    char path[320];
    // Player1.Boxes serves as the scratch table for the companion's frame boxes, replacing player
    // 1's own boxes; this call runs after the fighter checks of CheckStageObjectHit have used
    // them.
    std::snprintf(path, sizeof path, "%s%d\\%s_%s_%03d.txt", owner.FighterId, form, name, name, static_cast<int>(frameCounter));
    // A frame without its own box file offers no attack box.
    if (LoadBoxPath(path, Player1.Boxes) < 0) return;
    uint8_t& struck = StruckBy(o, os);
    // A companion may strike again when not yet marked, on its frame 0, or when its attack code
    // ends in 1 (code 21 does).
    const bool clear = struck == 0 || frameCounter == 0 || code % 10 == 1;
    const int32_t* b = Player1.Boxes[0];
    if (b[BoxTop] == -1 || !clear) return;
    const int64_t stage = StageScale.load() == 0 ? 1 : StageScale.load();
    // Scale factor = owner Scale × size percent / stage scale: 100 × 50 / 50 = 100.
    const int64_t l = Clamp32(static_cast<int64_t>(owner.Scale) * (second ? owner.Opt2SizePercent : owner.Opt1SizePercent)) / stage;
    const int64_t z = Zoom();
    // Scales one box term by l, saturates, then integer-divides by the zoom.
    auto sc = [&](int64_t v) { return Clamp32(v * l) / z; };
    FBox box;
    const int32_t mod = angle % 360;
    // At ±90 or ±270 degrees the box is rotated: its vertical extent comes from the box's left and
    // right terms within width w, its horizontal extent from top and bottom within height h,
    // mirrored by facing.
    if (mod == 90 || mod == -270 || mod == 270 || mod == -90) {
        const bool quarter = mod == 90 || mod == -270;
        const int64_t top = quarter ? b[BoxLeft] : w - b[BoxRight];
        const int64_t bottom = quarter ? b[BoxRight] : w - b[BoxLeft];
        box.Top = static_cast<float>(y + sc(top) - sc(w) / 2);
        box.Bottom = static_cast<float>(y + sc(bottom) - sc(w) / 2);
        const bool flipped = (u == 1) == quarter;
        box.X1 = static_cast<float>(x + sc(flipped ? h - b[BoxBottom] : b[BoxTop]) - sc(h) / 2);
        box.X2 = static_cast<float>(x + sc(flipped ? h - b[BoxTop] : b[BoxBottom]) - sc(h) / 2);
    } else {
        // Any other angle uses the unrotated placement, centred like a fighter box with
        // double-precision half sizes.
        const double halfH = static_cast<double>(h) * static_cast<double>(l) / static_cast<double>(z) / 2.0;
        const double halfW = static_cast<double>(u) * static_cast<double>(w) * static_cast<double>(l) / static_cast<double>(z) / 2.0;
        box.Top = static_cast<float>(static_cast<double>(y) - halfH + static_cast<double>(sc(b[BoxTop])));
        box.Bottom = static_cast<float>(static_cast<double>(y) - halfH + static_cast<double>(sc(b[BoxBottom])));
        box.X1 = static_cast<float>(static_cast<double>(x) - halfW + static_cast<double>(sc(u * (u > 0 ? b[BoxLeft] : b[BoxRight]))));
        box.X2 = static_cast<float>(static_cast<double>(x) - halfW + static_cast<double>(sc(u * (u > 0 ? b[BoxRight] : b[BoxLeft]))));
    }
    // Same scan over the object's body boxes as a fighter strike, stopping at a missing table or
    // zero-size box.
    for (int i = 1; i < c && i <= 4; ++i) {
        if (StageObjectBoxes[1][BoxTop] == -1 || DegenerateObjectBox(i)) return;
        if (!Overlap(box, PlaceObjectBox(o, i, s))) continue;
        std::snprintf(path, sizeof path, "%s%d\\%s_attack.txt", owner.FighterId, form, name);
        int32_t v[4] = {};
        const int got = ReadCachedInts(path, v, 4);
        // Only strength and damage are taken from the companion's attack file.
        if (got > 0) ObjectAttack.Strength = v[0];
        if (got > 3) ObjectAttack.Damage = v[3];
        owner.SparkPoint[0] = FloatToInt32(box.X1 + box.X2) / 2;
        owner.SparkPoint[1] = FloatToInt32(box.Top + box.Bottom) / 2;
        // A companion hit shows ObjectM unless the object already shows the damaged or broken
        // kind; FlashAndBreak can still raise it.
        if (o.Kind != ObjectD && o.Kind != ObjectB) o.Kind = ObjectM;
        o.HitPoints = Clamp32(static_cast<int64_t>(o.HitPoints) - ObjectAttack.Damage);
        AddScore(owner, ObjectAttack.Damage / 2);
        FlashAndBreak(o, owner);
        struck = 1;
        std::snprintf(path, sizeof path, "%s%d\\%s_damaged.ot", owner.FighterId, form, name);
        const int32_t t = ObjectAttack.Strength;
        // Same strength split as StrengthSound: above 7, above 5, otherwise the lightest.
        PlayHitChannel(os, platform::FileExists(path) ? path
                           : t > 7                    ? "common\\ot\\打撃大.ot"
                           : t > 5                    ? "common\\ot\\打撃中.ot"
                                                      : "common\\ot\\打撃小.ot");
        AddGauge(os, ObjectAttack.Damage);
        // A companion that connected moves to phase 3.
        if (second)
            owner.Opt2Phase = 3;
        else
            owner.Opt1Phase = 3;
    }
}

// ---- standing on, bumping into, pushed out of and hanging from a solid object
void SolidContacts(int side, StageObject& o, int n, float s, int32_t motion) {
    // Contact codes: -1 on top (-51 in the middle third), -2 under (-52), -3 left side, -4 right
    // side, 1 clear, and 0 while nothing was found.
    FighterState& f = Fighter(side);
    int32_t& cw = Contact(o, side);
    cw = 0;
    int count = n;
    // Without body boxes for the current frame, the standing frame's boxes are loaded instead, and
    // the count of fighter boxes becomes the loaded count less one.
    if (f.Boxes[1][BoxTop] == -1) {
        char path[200];
        std::snprintf(path, sizeof path, "%s%d\\stand_stand_001.txt", f.FighterId, static_cast<int>(f.Form.load()));
        const int m = LoadBoxPath(path, f.Boxes);
        count = (m < 0 ? 0 : m) - 1;
    }
    const int64_t z = Zoom();
    const int64_t scale = f.Scale;
    const int32_t h = f.ImageInfo.Height;
    FBox last;
    // Every fighter body box 1 to 4 is tested against every object body box 1 to 4.
    for (int j = 1; j < count && j <= 4; ++j) {
        const FBox fb = PlaceFighterBox(f, j);
        for (int i = 1; i < n && i <= 4; ++i) {
            if (StageObjectBoxes[1][BoxTop] == -1 || DegenerateObjectBox(i)) break;
            const FBox ob = PlaceObjectBox(o, i, s);
            // The last placed object box is kept for the clear test after the inner loop.
            last = ob;
            if (!(fb.Top < ob.Bottom && fb.Bottom > ob.Top && fb.X1 < ob.X2 && fb.X2 > ob.X1)) continue;
            const float px = static_cast<float>(f.PosX), py = static_cast<float>(f.PosY);
            // The middle third: for X1 0 and X2 90, PosX must lie between 30 and 60.
            const bool middle = ob.X1 + (ob.X2 - ob.X1) / 3 <= px && px <= ob.X2 - (ob.X2 - ob.X1) / 3;
            const bool hangingEarly = f.Action == 89 && f.FrameCounter < 11;
            // Puts the fighter so box j's bottom sits on the object's top, except during the first
            // 14 frames of action 89: top 300, box bottom 120, height 240, scale 1 give PosY = 300
            // - (120 - 70) = 250.
            auto land = [&]() {
                if (!(f.Action == 89 && f.FrameCounter < 14))
                    f.PosY = Clamp32(static_cast<int64_t>(ob.Top) -
                                     Clamp32((static_cast<int64_t>(f.Boxes[j][BoxBottom]) - static_cast<int64_t>(h) * 7 / 24) * scale) / z);
                cw = middle ? -51 : -1;
            };
            // A fighter in the air, above the object and inside its width lands on it, unless the
            // object has depth 6 or shows ObjectH.
            if (f.PosY < f.GroundY && py < ob.Top && ob.X1 <= px && px <= ob.X2 && o.Depth != 6 && o.Kind != ObjectH) {
                land();
                continue;
            }
            // A fighter below the object's bottom and inside its width is pushed down to PosY =
            // bottom + (h / 4 - box top) × scale / zoom.
            if (FloatToInt32(ob.Bottom) < f.PosY && FloatToInt32(ob.X1) < f.PosX && f.PosX < FloatToInt32(ob.X2)) {
                f.PosY = Clamp32(static_cast<int64_t>(ob.Bottom) + Clamp32((static_cast<int64_t>(h) / 4 - f.Boxes[j][BoxTop]) * scale) / z);
                cw = middle ? -52 : -2;
                continue;
            }
            // A box reaching above the object's top with PosX inside also lands, except in actions
            // 34 and 38 or while a hit counter runs.
            if (ob.X1 < px && px < ob.X2 && fb.Top < ob.Top && f.Action != 34 && f.Action != 38 && f.HitFrameCounter == 0) {
                land();
                continue;
            }
            // Depth-6 objects give no side contacts, pushes or edge grabs.
            if (o.Depth == 6) continue;
            const float mid = (ob.X1 + ob.X2) / 2;
            const bool right = px >= mid;
            // Below the top, the side code follows which half of the object PosX is in.
            if (py > ob.Top) cw = right ? -4 : -3;
            // In the first 10 frames of a hang, an object moving with motion 2 carries the fighter
            // along at its edge; facing away from the touched side ends the hang with action 0.
            if (hangingEarly) {
                if ((cw == -3 || cw == -4) && motion == 2) {
                    f.PosX = FloatToInt32(f.Facing == 1 ? ob.X2 : ob.X1);
                    f.PosY = Clamp32(static_cast<int64_t>(ob.Top) + scale * 140 / z);
                } else if ((cw == -4 && f.Facing == -1) || (cw == -3 && f.Facing == 1)) {
                    f.Action = 0;
                }
                continue;
            }
            if (py > ob.Top) {
                // The fighter is pushed out by half its box width, unless the game is paused (-1)
                // or the side-blow counter is ±5.
                const int32_t half = FloatToInt32(fb.X2 - fb.X1) / 2;
                const bool pushable = Paused != -1 && f.SideBlowCounter != 5 && f.SideBlowCounter != -5;
                if (right) {
                    if (pushable && f.JumpKind != 34 && f.JumpKind != 59 && px < ob.X2)
                        f.PosX = Clamp32(static_cast<int64_t>(f.PosX) + half);
                } else {
                    if (pushable && f.Action != 34 && f.Action != 59 && px > ob.X1)
                        f.PosX = Clamp32(static_cast<int64_t>(f.PosX) - half);
                }
                const int32_t sb = f.SideBlowCounter;
                // Side-blow counters of 1 or 2 (either sign) become 3 of the same sign.
                if (sb == 1 || sb == 2) f.SideBlowCounter = 3;
                if (sb == -1 || sb == -2) f.SideBlowCounter = -3;
                // Grabbing the edge.
                const bool standing = f.PosY >= f.GroundY && f.OnGround != 0;
                // An edge is grabbed when airborne in a listed jump or falling in action 87 from
                // frame 3, facing the object, not reacting to a hit, and reaching over the top.
                const bool jumping = OneOf(f.JumpKind, {34, 35, 36, 59, 60, 61});
                const bool falling = f.Action == 87 && f.FrameCounter >= 3 && !OneOf(f.Stick, {19, 20, 21});
                const bool facing = (right && f.Facing == 1) || (!right && f.Facing == -1);
                const bool reacting = f.HitFrameCounter != 0 || f.DownFrameCounter != 0 || f.SideBlowCounter != 0;
                // Reaching means PosY less a third of the scaled height is above the object's top:
                // height 240 at scale 1 needs PosY - 80 < top.
                const bool reaches = static_cast<double>(f.PosY) - static_cast<double>(h) * scale / z / 3.0 < FloatToInt32(ob.Top);
                if (!standing && (jumping || falling) && facing && !reacting && SMF[1] != 69 && reaches) {
                    f.Action = 89;
                    f.InAction = 1;
                    f.JumpKind = 0;
                    // The hang point is the touched edge, 140 scaled units below the object's top.
                    f.PosX = FloatToInt32(right ? ob.X2 : ob.X1);
                    f.PosY = Clamp32(static_cast<int64_t>(ob.Top) + scale * 140 / z);
                }
            }
        }
        // With no contact found, the code becomes 1 when the last fighter box lies wholly beside
        // the last object box or when StandOnObject is 0.
        if (cw == 0) {
            if (j == count - 1 && (fb.X2 < last.X1 || fb.X1 > last.X2)) cw = 1;
            if (f.StandOnObject == 0) cw = 1;
        }
    }
}

}  // namespace

// ---- enemy slots landing on objects
void LandEnemyOnStageObject(int a, int slot, float s) {
    // Out-of-range object or slot indices do nothing.
    if (a < 0 || a >= StageObjectCount || slot < 0 || slot >= EnemySlotCount) return;
    StageObject& o = StageObjectTable[a];
    EnemySlot& e = EnemySlots[slot];
    int n = LoadEnemyBoxFile(e.Kind, e.ActionName, e.Frame, EnemyBoxes);
    if (EnemyBoxes[1][BoxTop] == -1) {
        char path[200];
        // Fallback standing boxes come from the folder built as kind % 100, "A", kind / 100: kind
        // 305 gives 5A3.
        std::snprintf(path, sizeof path, "%dA%d\\stand_stand_001.txt", static_cast<int>(e.Kind % 100), static_cast<int>(e.Kind / 100));
        const int m = LoadBoxPath(path, EnemyBoxes);
        n = (m < 0 ? 0 : m) - 1;
    }
    // Only the object's first body box is used for enemy landing.
    if (StageObjectBoxes[1][BoxTop] == -1 || DegenerateObjectBox(1)) return;
    const FBox ob = PlaceObjectBox(o, 1, s);
    const int32_t top = FloatToInt32(ob.Top), bottom = FloatToInt32(ob.Bottom);
    const int32_t left = FloatToInt32(ob.X1), right = FloatToInt32(ob.X2);
    const BoxPlacement at{e.Pos.X, e.Pos.Y, e.Facing, e.Scale, e.ImageInfo.Width, e.ImageInfo.Height, 4};
    const int64_t z = Zoom();
    // Unlike fighter boxes, the scan includes enemy box 0; the zero-size stop applies from box 1.
    for (int i = 0; i < n && i <= 4; ++i) {
        if (EnemyBoxes[1][BoxTop] == -1) return;
        if (i > 0 && EnemyBoxes[i][BoxTop] == EnemyBoxes[i][BoxBottom] && EnemyBoxes[i][BoxLeft] == EnemyBoxes[i][BoxRight]) return;
        const ScreenBox eb = PlaceBox(EnemyBoxes, i, at);
        const int32_t x = e.Pos.X, y = e.Pos.Y;
        // An enemy lands when a box overlaps the object, it is above player 1's ground and the
        // object's top, its X is inside, the object is not depth 6, and it has not been airborne
        // or has been for over half its frames.
        const bool lands = eb.Top < bottom && top < eb.Bottom && eb.X1 < right && left < eb.X2 && y < Player1.GroundY &&
                           y < top && left <= x && x <= right && o.Depth != 6 &&
                           (e.AirTicks == 0 || e.AirTicks > e.FrameCount / 2);
        if (!lands) continue;
        // Same landing formula as fighters: the box bottom meets the object's top.
        e.Pos.Y = Clamp32(static_cast<int64_t>(top) -
                          Clamp32((static_cast<int64_t>(EnemyBoxes[i][BoxBottom]) - static_cast<int64_t>(e.ImageInfo.Height) * 7 / 24) * e.Scale) / z);
        const int32_t jump = e.JumpAction, ticks = e.AirTicks;
        // A long jump lands hard: jumps 35/36 after 20 ticks or 60/61 after 30. Life 1000000, jump
        // 35, 25 ticks give 1000000 / 10000 / 10 × 6 = 60 damage and stun 15, heavy enough (13+)
        // for action 24.
        const bool hardJump = (jump == 35 || jump == 36) && ticks >= 20;
        const bool hardHigh = (jump == 60 || jump == 61) && ticks >= 30;
        if (hardJump || hardHigh) {
            const int32_t k = hardJump ? 19 : 28, m = hardJump ? 10 : 20;
            DamageEnemy(slot, Clamp32(static_cast<int64_t>(e.Life / 10000) / 10 * (ticks - k)));
            e.HitStun = ticks - m;
            const bool heavy = e.HitStun >= 13;
            e.Action = heavy ? 24 : 23;
            PlaySecond(heavy ? "common\\ot\\打撃大.ot" : "common\\ot\\打撃中.ot", 2);
            // The spark is recorded on the human side's fighter.
            FighterState& human = HumanSide <= 1 ? Player1 : Player2;
            human.SparkPoint[0] = e.Pos.X.load();
            human.SparkPoint[1] = e.Pos.Y.load();
        }
        // Except in actions 78 to 80, landing ends the jump and marks the enemy on the object,
        // with action 43 leaving it off.
        if (!OneOf(e.Action, {78, 79, 80})) {
            e.AirTicks = 0;
            if (jump != 0) e.Tick = 0;
            e.JumpAction = 0;
            e.OnObject = e.Action == 43 ? 0 : 1;
        } else {
            e.OnObject = 0;
        }
        // An enemy landing makes the object show ObjectM.
        o.Kind = ObjectM;
    }
}

void CheckStageObjectOptionHit(int a, int c, float s, int k) {
    // Companion codes outside 1 to 4 are ignored.
    if (a < 0 || a >= StageObjectCount || k < 1 || k > 4) return;
    OptionStrikesObject(a, c, s, k);
}

// ---- one object's check of the tick
void CheckStageObjectHit(platform::WindowHandle, int a, int32_t room) {
    // Runs one object's whole tick: load its boxes and placement, then fighter strikes, object
    // strikes, solid contacts, contact records, companions, items and enemies, in that order.
    if (a < 0 || a >= StageObjectCount) return;
    StageObject& o = StageObjectTable[a];
    // Objects of kinds ObjectA to ObjectB are renamed from their number and the letter for their
    // kind.
    const int32_t number = StageObjectNumber(a, room);
    if (o.Kind >= ObjectA && o.Kind <= ObjectB)
        std::snprintf(o.Name, sizeof o.Name, "%d%c", static_cast<int>(number), kStageObjectLetters[o.Kind - 1]);

    // Box tables are cleared first, so a file that fails to load leaves empty tables, not the last
    // object's boxes.
    ClearBoxTables();
    char path[200];
    // Without the frame's box file the object falls back to its W-named first frame, keeping that
    // name; with neither file, n is 0.
    std::snprintf(path, sizeof path, "%s0\\stage\\%s_%s_%03d.txt", StageFolder, o.Name, o.Name, o.Frame);
    int n = LoadBoxPath(path, StageObjectBoxes);
    if (n < 0) {
        std::snprintf(o.Name, sizeof o.Name, "%dW", static_cast<int>(number));
        std::snprintf(path, sizeof path, "%s0\\stage\\%s_%s_001.txt", StageFolder, o.Name, o.Name);
        n = LoadBoxPath(path, StageObjectBoxes);
        if (n < 0) n = 0;
    }

    // Without a pt file the scale stays 1 and motion 0, with no placement update.
    float s = 1.0f;
    int32_t motion = 0;
    std::snprintf(path, sizeof path, "%s0\\stage\\%s_pt_%03d.txt", StageFolder, o.Name, o.Frame);
    if (std::shared_ptr<const FileBlock> block = FindCachedBlock(path)) {
        ObjectLine line;
        ParseObjectLine(block->Data, static_cast<size_t>(block->Header > 0 ? block->Header : 0), line);
        o.Depth = line.Depth;
        motion = line.Motion;
        const float z = StageZ();
        s = z * line.Scale;
        const float w = static_cast<float>(static_cast<int64_t>(line.Right) - line.Left),
                    ht = static_cast<float>(static_cast<int64_t>(line.Bottom) - line.Top);
        // Even motion places the object from stage coordinates: world position plus half the
        // zoomed logical screen minus the camera, times the stage zoom. LogicalWidth 640, zoom 1
        // and StageScale 1 give a 320 half-width.
        if (line.Motion % 2 == 0) {
            int64_t x = line.X, y = line.Y;
            // In the neighbouring room (number +1 or -10) the position shifts by half the stage
            // width or height.
            if (room == NeighbourRoomNo && NeighbourRoomNo == RoomNo + 1) x += StageWidth / 2;
            if (room == NeighbourRoomNo && NeighbourRoomNo == RoomNo - 10) y += StageHeight / 2;
            const int64_t stage = StageScale.load() == 0 ? 1 : StageScale.load();
            const int32_t hw = Clamp32(static_cast<int64_t>(LogicalWidth) * Zoom() / stage) / 2;
            const int32_t hh = Clamp32(static_cast<int64_t>(LogicalHeight) * Zoom() / stage) / 2;
            o.ScreenPos.X = static_cast<float>(x + hw - CameraX.load()) * z;
            o.ScreenPos.Y = static_cast<float>(y + hh - CameraY.load()) * z;
            // The anchor is the object's centre on screen, which odd motions move and fighter hits
            // push.
            o.Anchor.X = FloatToInt32(w * s / 2 + o.ScreenPos.X);
            o.Anchor.Y = FloatToInt32(ht * s / 2 + o.ScreenPos.Y);
            o.Facing = 1;
            // ObjectA on frame 1 records its screen top as the floor line.
            if (o.Kind == ObjectA && o.Frame == 1) o.FloorY = FloatToInt32(o.ScreenPos.Y);
        } else {
            // Odd motion moves the anchor by the line's X and Y in PushStep/4 steps, X following
            // facing, unless a fighter is frozen: X 2, PushStep 8, facing -1 give -4.
            if (Player1.Freeze == 0 && Player2.Freeze == 0) {
                o.Anchor.X = Clamp32(o.Anchor.X + static_cast<int64_t>(line.X) * PushStep * o.Facing / 4);
                o.Anchor.Y = Clamp32(o.Anchor.Y + static_cast<int64_t>(line.Y) * PushStep / 4);
            }
            if (line.Motion >= 5) ShakeStageObject(a, line.Motion);
            // Screen position is derived back from the anchor by half the scaled size.
            o.ScreenPos.X = static_cast<float>(o.Anchor.X) - w * s * 0.5f * static_cast<float>(o.Facing);
            o.ScreenPos.Y = static_cast<float>(o.Anchor.Y) - ht * s * 0.5f;
            // Turning objects face the human fighter; a flip shifts the screen position by the
            // full scaled width so the anchor stays put.
            const bool turns = (line.Motion == 3 && o.Kind == ObjectA && o.Frame == 1) || (line.Motion == 1 && o.Kind != ObjectB) ||
                               (line.Motion >= 5 && o.Kind != ObjectB);
            const FighterState& human = HumanSide == 2 ? Player2 : Player1;
            if (turns) {
                if (o.Anchor.X < human.PosX && o.Facing == 1) {
                    o.ScreenPos.X += w * s;
                    o.Facing = -1;
                } else if (o.Anchor.X > human.PosX && o.Facing == -1) {
                    o.ScreenPos.X -= w * s;
                    o.Facing = 1;
                }
            }
        }
    }

    // Only the first fighter without an action takes the object's facing.
    if (Player1.Action == kActionNone)
        Player1.Facing = o.Facing;
    else if (Player2.Action == kActionNone)
        Player2.Facing = o.Facing;

    // Each fighter's current frame boxes are loaded into its Boxes for the strike and contact
    // checks below, with counts indexed by side 1 and 2.
    int counts[3] = {0, 0, 0};
    for (int side = 1; side <= 2; ++side) {
        FighterState& f = Fighter(side);
        std::snprintf(path, sizeof path, "%s%d\\%s_%s_%03d.txt", f.FighterId, static_cast<int>(f.Form.load()), f.ActionName,
                      f.ActionName, static_cast<int>(f.FrameNo.load()));
        const int m = LoadBoxPath(path, f.Boxes);
        counts[side] = m < 0 ? 0 : m;
    }
    // Restores the maximum that FlashAndBreak flipped negative on the previous hit.
    if (o.MaxHitPoints < 0) o.MaxHitPoints = Clamp32(-static_cast<int64_t>(o.MaxHitPoints));

    // Fighters strike the object before it strikes them; solid contacts follow unless motion is 1.
    FighterStrikesObject(1, o, n, s, motion);
    FighterStrikesObject(2, o, n, s, motion);
    ObjectStrikesFighter(1, a, o, counts[1], s);
    ObjectStrikesFighter(2, a, o, counts[2], s);

    if (motion != 1) {
        SolidContacts(1, o, n, s, motion);
        SolidContacts(2, o, n, s, motion);
    }
    // Unless SMF[1] is 69, both contact codes take the human side's value.
    if (SMF[1] != 69) {
        if (HumanSide >= 2)
            o.ContactP1 = o.ContactP2;
        else
            o.ContactP2 = o.ContactP1;
    }
    // Recorded per object index for readers of StageContactCodes.
    StageContactCodes[0][a] = o.ContactP1;
    StageContactCodes[1][a] = o.ContactP2;
    // Companion codes 1 to 4 follow the order in RoundHits.h; a companion is tested when its phase
    // and frame counter are non-zero and its letter is not 67.
    const struct {
        FighterState& f;
        bool second;
        int code;
    } slots[4] = {{Player1, false, 1}, {Player2, false, 2}, {Player1, true, 3}, {Player2, true, 4}};
    for (const auto& sl : slots) {
        const int32_t phase = sl.second ? sl.f.Opt2Phase : sl.f.Opt1Phase;
        const int32_t counter = sl.second ? sl.f.Opt2FrameCounter : sl.f.Opt1FrameCounter;
        const int32_t letter = sl.second ? sl.f.Opt2Letter : sl.f.Opt1Letter;
        if (phase != 0 && counter != 0 && letter != 67) CheckStageObjectOptionHit(a, n + 1, s, sl.code);
    }
    // Item objects with codes of 30000 and above are tested against this object with n + 1 as the
    // box count.
    for (int i = 0; i < ItemObjectCount; ++i)
        if (ItemObjectTable[i].Code >= 30000) CheckItemObjectHit(a, n + 1, s, i);
    // Each occupied enemy slot (non-zero kind) may land on the object.
    for (int e = 0; e < EnemySlotCount; ++e)
        if (EnemySlots[e].Kind != 0) LandEnemyOnStageObject(a, e, s);
}
