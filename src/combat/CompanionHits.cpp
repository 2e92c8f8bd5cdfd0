// Afterimages and companions against fighters, and the companions of both sides against each
// other.
#include <cstdio>
#include <cstring>
#include <memory>

#include "combat/CombatInternal.h"
#include "combat/Contacts.h"
#include "combat/Hits.h"
#include "fighter/Actions.h"
#include "state/Zoom.h"
#include "platform/Files.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "state/EnemySlots.h"
#include "shell/FileCache.h"

using namespace combat;

namespace combat {

// The reaction table of afterimage and companion hits: the attacker faces `facing`; reaction 4
// in the air also turns the defender round when `turnOnAirSweep` is set.
void ApplyCompanionReaction(FighterState& d, int32_t facing, int32_t reaction, bool turnOnAirSweep) {
    // `same` selects between the two reactions offered by cases 1, 6 and 10.
    const bool same = facing == d.Facing;
    const bool air = Airborne(d);
    // Being on the ground line or flagged on ground does not count as grounded during any of the
    // listed actions.
    const bool grounded = (OnGroundLine(d) || d.OnGround != 0) &&
                          !OneOf(d.Action, {19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 52});
    int32_t act = d.Action;
    // Each reaction number maps to an action code; unlisted reactions keep the current action. For
    // example, reaction 1 gives 24 when the facings match and 6 otherwise, and reaction 6 is the
    // reverse.
    switch (reaction) {
    case 0: act = 5; break;
    case 1: act = same ? 24 : 6; break;
    case 2: act = 43; d.OnGround = 0; break;
    case 3: act = 57; break;
    case 4:
        // A second sweep while already in action 44 gives 24 instead.
        act = d.Action == 44 ? 24 : 44;
        // Only an off-ground defender is turned, and it ends up facing opposite to the attacker.
        if (!grounded && turnOnAirSweep) d.Facing = -facing;
        break;
    case 5: act = 45; break;
    case 6: act = same ? 6 : 24; break;
    case 7: act = 46; break;
    case 8: act = 23; break;
    case 9: act = air ? 83 : 23; break;
    case 10: act = air ? 82 : (same ? 6 : 24); break;
    case 11: act = 5; break;
    default: break;
    }
    d.Action = act;
}

// The block input of the defender against an afterimage or a companion (the simple form: the
// stick's direction against the defender's own facing).
void BlockInput(FighterState& d, int ds) {
    const int seq = FindGuardSequence(ds);
    // A result below 0 means no guard sequence. An defender already in an action keeps it.
    if (seq < 0 || d.InAction != 0) return;
    // Sequences 0 and 1 give the standing block only when they match the defender's own facing;
    // sequence 2 gives action 52 in either facing.
    if ((seq == 0 && d.Facing == 1) || (seq == 1 && d.Facing == -1)) {
        d.Action = 51;
        d.InAction = 1;
    } else if (seq == 2) {
        d.Action = 52;
        d.InAction = 1;
    }
}

// A defence buff shortens a fresh reaction and pushes the defender further (facing = the
// attacking fighter's).
void DefenceBuffPush(FighterState& d, int32_t facing) {
    // The buff applies only while its timer runs and the action differs from PrevAction, i.e. on a
    // freshly set reaction.
    if (d.DefenceBuffTimer == 0 || d.Action == d.PrevAction) return;
    d.InAction = 0;
    if (d.FrameCounter > 0) d.FrameCounter -= 1;
    if (d.MotionFrameCounter > 0) d.MotionFrameCounter -= 1;
    // The push uses StunLength before it is cut. For example, StunLength 6 with facing 1 moves
    // PosX by -18 and leaves StunLength 2.
    d.PosX = Clamp32(d.PosX - static_cast<int64_t>(facing) * d.StunLength * 3);
    d.StunLength = d.StunLength / 3;
}

}  // namespace combat

// ================================================================ afterimages
namespace {

void EffectSlotHit(int as) {
    const int ds = as == 1 ? 2 : 1;
    FighterState& a = Fighter(as);
    FighterState& d = Fighter(ds);
    if (a.Action == kActionNone || d.Action == kActionNone) return;
    // EffectKind 4 tests the afterimage three trail entries back; every other kind uses two.
    const int lag = a.EffectKind == 4 ? 3 : 2;

    // The afterimage's boxes, frame 001 of the current action when its file is not cached.
    char path[200];
    char stem[sizeof a.Trail.TrailStem[0] + 1];
    std::memcpy(stem, a.Trail.TrailStem[lag], sizeof a.Trail.TrailStem[0]);
    stem[sizeof stem - 1] = 0;
    std::snprintf(path, sizeof path, "%s.txt", stem);
    // The fallback's result is not checked, so if neither file is cached a.Boxes keeps whatever it
    // held before.
    if (LoadBoxPath(path, a.Boxes) < 0) {
        std::snprintf(path, sizeof path, "%s%d\\%s_%s_001.txt", a.FighterId, static_cast<int>(a.Form.load()),
                      a.ActionName, a.ActionName);
        LoadBoxPath(path, a.Boxes);
    }
    // n is 0 when neither defender file is cached, which makes FindContact report no contact at
    // once.
    const int n = LoadBoxFile(d.FighterId, d.Form, d.ActionName, d.FrameNo, d.Boxes);

    // Clearing the flag early in a move, in actions 17 and 18, on a counter or during a throw lets
    // the afterimage connect again.
    if (a.FrameCounter <= 1 || (a.FrameCounter <= 3 && a.MoveCode % 10 != 0) || a.Action == 17 || a.Action == 18 ||
        a.CounterFlag == 1 || a.ThrowPhase != 0)
        a.AfterimageConnected = 0;
    if (a.Boxes[0][BoxTop] == -1 || a.AfterimageConnected != 0 || d.Invulnerable != 0 || a.HitStop != 0) return;

    // The afterimage is placed at trail position lag + 1 with HeightDiv 2, and so is the defender.
    BoxPlacement at{a.Trail.TrailPos[lag + 1].X, a.Trail.TrailPos[lag + 1].Y, a.Facing, a.Scale,
                    a.ImageInfo.Width, a.ImageInfo.Height, 2};
    const ScreenBox attack = PlaceBox(a.Boxes, 0, at);
    BoxPlacement dAt{d.PosX, d.PosY, d.Facing, d.Scale, d.ImageInfo.Width, d.ImageInfo.Height, 2};
    const int j = FindContact(attack, d.Boxes, n, FirstHurtBox(d.Action, d.Boxes), dAt);
    if (j < 0) return;

    a.AfterimageConnected = 1;
    // The push direction is set opposite to the attacker's facing.
    a.PushDirection = -a.Facing;
    // The attack values are taken from the trail entry of the tested frame, not from the
    // attacker's current move.
    a.Strength = a.Trail.TrailAttack[lag][0];
    a.AttackKind = a.Trail.TrailAttack[lag][1];
    a.HitReaction = a.Trail.TrailAttack[lag][2];
    a.Damage = a.Trail.TrailAttack[lag][3];
    const ScreenBox struck = PlaceBox(d.Boxes, j, dAt);
    // The spark sits at the horizontal middle of the struck body box and the vertical middle of
    // the attack box. The sums are formed in 64 bits so two large coordinates cannot overflow.
    a.SparkPoint[0] = Clamp32((static_cast<int64_t>(struck.X1) + struck.X2) / 2);
    a.SparkPoint[1] = Clamp32((static_cast<int64_t>(attack.Top) + attack.Bottom) / 2);

    // BlockInput may set action 51 or 52. Only when it leaves InAction at 0 does holding back or
    // down-back choose guard 3 or 22.
    BlockInput(d, ds);
    if (d.InAction == 0) {
        // Stick codes are relative to facing: with facing 1, back is 2 and down-back is 21; with
        // facing -1 they are 1 and 20.
        const int32_t back = d.Facing == 1 ? 2 : 1;
        const int32_t downBack = d.Facing == 1 ? 21 : 20;
        const int32_t s = d.Stick;
        if (d.OnGround != 0 || d.PosY == d.GroundY) {
            if (s == back) d.Action = 3;
            else if (s == downBack) d.Action = 22;
        } else if (Airborne(d) && Airborne(a)) {
            if (s == back || s == downBack) d.Action = 22;
        }
    }

    const int32_t kind = a.AttackKind;
    // Box 0 of the defender is its own attack box. In a clash the attacker moves Strength × 5
    // along its facing (strength 4 moves 20), its HitStop is Strength / 2, and only side 1 plays
    // the sound.
    if (j == 0) {  // clash
        a.PosX = Clamp32(a.PosX + static_cast<int64_t>(a.Facing) * a.Strength * 5);
        a.HitStop = a.Strength / 2;
        a.AttackConnected = 1;
        if (as == 1) PlayFirst("common\\common\\ot\\dofu.ot", 2);
        AddScore(d, ClashScore);
        return;
    }
    // A block needs kinds 0, 1, 5, 6, 8 or 9 against action 51, or kind 2 against action 52.
    if ((OneOf(kind, {0, 1, 5, 6, 8, 9}) && d.Action == 51) || (kind == 2 && d.Action == 52)) {  // block
        if (Airborne(d)) d.Action = 52;
        d.InAction = 1;
        a.AttackConnected = 1;
        // LastHitAttack records the current action, or FinishedAction when the action is 0.
        d.LastHitAttack = d.Action != 0 ? d.Action.load() : d.FinishedAction.load();
        PlayHitChannel(as, "common\\common\\ot\\ブロ.ot");
        a.HitStop = a.Strength.load();
        AddGauge(ds, BlockGain(as));
        // The attacker's pushback scales with the defender's StunLength as it stood before this
        // hit.
        a.PosX = Clamp32(a.PosX + static_cast<int64_t>(a.Facing) * PushStep * d.StunLength / 4);
        d.SparkPoint[0] = a.SparkPoint[0].load();
        d.SparkPoint[1] = a.SparkPoint[1].load();
        AddScore(d, BlockScore);
        return;
    }
    // Only the kind and guard pose pairs listed here give a guard. For example, kind 1 against 22
    // counts only in the air, and kind 2 counts only against 22.
    if ((kind == 0 && (d.Action == 3 || d.Action == 22)) || (kind == 1 && d.Action == 3) ||
        (kind == 1 && d.Action == 22 && Airborne(d)) || (kind == 2 && d.Action == 22) ||
        (OneOf(kind, {5, 6, 8, 9}) && (d.Action == 3 || d.Action == 22))) {  // guard
        BreakArmour(ds);
        TakeChipDamage(ds);
        d.InAction = 1;
        d.GuardHit = 1;
        a.AttackConnected = 1;
        PlayHitChannel(as, "common\\common\\ot\\ガード小.ot");
        AddGauge(as, GuardGain(as, 2));
        return;
    }
    // Throws connect only if the defender has no hit or down count running, or if the attacker is
    // above its ground line.
    const bool throwFree = (d.HitFrameCounter == 0 && d.DownFrameCounter == 0) || a.PosY < a.GroundY;
    // Kind 3 ignores throwFree. Kinds 4 and 7 require it, and kind 7 also skips defenders in
    // action 6 or 24.
    if (kind == 3 && d.GuardFrameCounter == 0) {
        d.Action = a.HitReaction == 3 ? 57 : 5;
        a.ThrowPhase = 3;
    } else if (kind == 4 && d.GuardFrameCounter == 0 && throwFree) {
        if (d.ThrowPhase != 3) a.ThrowPhase = 3;
        d.Action = a.HitReaction == 3 ? 57 : 5;
    } else if (kind == 7 && d.GuardFrameCounter == 0 && throwFree) {
        if (d.ThrowPhase != 3 && d.Action != 6 && d.Action != 24) {
            a.ThrowPhase = 3;
            // The grabbed defender is set PushStep from the attacker, on the side opposite its
            // facing.
            d.PosX = Clamp32(a.PosX - static_cast<int64_t>(a.Facing) * PushStep);
            // The grounded column: a grab never turns the defender.
            ApplyCompanionReaction(d, a.Facing, a.HitReaction, false);
        }
    } else {
        // The air-sweep turn applies only when side 1 is attacking.
        ApplyCompanionReaction(d, a.Facing, a.HitReaction, as == 1);
    }

    // Hit bookkeeping.
    if (d.HitFrameCounter >= 1) d.HitFrameCounter = 1;
    if (d.DownFrameCounter >= 1) d.DownFrameCounter = 1;
    // ComboDamage and Life below use a.Damage as it stands after these three calls.
    CountCombo(as);
    CalcDamage(as);
    AddHitScore(as);
    a.ComboDamage = Clamp32(static_cast<int64_t>(a.ComboDamage) + a.Damage);
    // StunLength is set to the hit's strength before DefenceBuffPush reads it.
    d.StunLength = a.Strength;
    d.Life = Clamp32(static_cast<int64_t>(d.Life) - a.Damage);
    if (a.Freeze == 0) AddGauge(as, AttackerHitGain(as, 1));
    AddGauge(ds, DefenderHitGain(as));
    // Any throw on the defender is cleared, and its companion slot 1 is stopped if it is in phase
    // 1.
    d.ThrowPhase = 0;
    if (d.Opt1Phase == 1) {
        d.Opt1Phase = 0;
        d.Opt1FrameCounter = 0;
        d.Opt1Angle = 0;
    }
    // When FrameNo <= lag, the tested trail frame belongs to the previous action, so its names
    // come from LastActionName.
    const bool earlier = a.FrameNo <= lag;
    std::snprintf(path, sizeof path, "%s%d\\%s_damaged.ot", a.FighterId, static_cast<int>(a.Form.load()),
                  earlier ? a.LastActionName : a.ActionName);
    // A move's own damaged sound takes precedence. Otherwise strength above 7 plays the large
    // sound, above 5 the medium and the rest the small; a throw phase set by a kind other than 3
    // or 4 plays the catch sound.
    if (platform::FileExists(path)) {
        PlayHitChannel(as, path);
    } else if (a.ThrowPhase == 0 || a.AttackKind == 3 || a.AttackKind == 4) {
        PlayHitChannel(as, a.Strength > 7   ? "common\\common\\ot\\打撃大.ot"
                           : a.Strength > 5 ? "common\\common\\ot\\打撃中.ot"
                                            : "common\\common\\ot\\打撃小.ot");
    } else {
        PlayHitChannel(as, "common\\common\\ot\\投げキャッチ.ot");
    }
    DefenceBuffPush(d, a.Facing);
    // The effect frame is counted back by lag. With lag 2 and FrameNo 6 it is 004; for the earlier
    // action with NameFrameCount 10 and FrameNo 1 it is 009.
    if (earlier)
        std::snprintf(path, sizeof path, "%s%d\\%s_ept_%03d.txt", a.FighterId, static_cast<int>(a.Form.load()),
                      a.LastActionName, static_cast<int>(a.NameFrameCount + a.FrameNo - lag));
    else
        std::snprintf(path, sizeof path, "%s%d\\%s_ept_%03d.txt", a.FighterId, static_cast<int>(a.Form.load()),
                      a.ActionName, static_cast<int>(a.FrameNo - lag));
    ApplyHitEffect(ds, path);
    d.InAction = 1;
}

}  // namespace

// One entry per attacking side; the window handle is not used.
void FCheckEffectSlotHit(platform::WindowHandle) { EffectSlotHit(1); }
void SCheckEffectSlotHit(platform::WindowHandle) { EffectSlotHit(2); }

// ================================================================ companion slots
namespace {

// One companion slot's fields in its player's record.
struct Slot {
    // Every member refers into the fighter record, so a copied Slot still writes to the same
    // fields.
    FighterState& F;
    int SideNo;  // 1 or 2
    int Index;   // 1 or 2
    Shared<int32_t>& Phase;
    Shared<int32_t>& Letter;
    char* Name;
    Shared<int32_t>& FrameNo;
    Shared<int32_t>& FrameCounter;
    int32_t& RepeatCount;
    int32_t& PhaseLength;
    Shared<int32_t>& Facing;
    // Pos points to {x, y}; Attach points to the object's {width, height}.
    Shared<int32_t>* Pos;
    Shared<int32_t>& Angle;
    Shared<int32_t>& SizePercent;
    int32_t& Owner;
    int32_t& AttackCode;
    Shared<uint8_t>& Connected;
    Shared<int32_t>* Attach;
};

// Any index other than 2 yields slot 1.
Slot GetSlot(int side, int index) {
    FighterState& f = Fighter(side);
    if (index == 2)
        return Slot{f, side, 2, f.Opt2Phase, f.Opt2Letter, f.Opt2Name, f.Opt2FrameNo, f.Opt2FrameCounter,
                    f.Opt2RepeatCount, f.Opt2PhaseLength, f.Opt2Facing, f.Opt2Pos, f.Opt2Angle, f.Opt2SizePercent,
                    f.Opt2Owner, f.Opt2AttackCode, f.Opt2Connected, f.Opt2Attach};
    return Slot{f, side, 1, f.Opt1Phase, f.Opt1Letter, f.Opt1Name, f.Opt1FrameNo, f.Opt1FrameCounter,
                f.Opt1RepeatCount, f.Opt1PhaseLength, f.Opt1Facing, f.Opt1Pos, f.Opt1Angle, f.Opt1SizePercent,
                f.Opt1Owner, f.Opt1AttackCode, f.Opt1Connected, f.Opt1Attach};
}

// The data folder of a slot's files: the other player's for an object taken from it (angle 360
// to 719), the holder's own, or the owning enemy's.
void SlotFolder(const Slot& s, bool enemyOwners, char* out, size_t size) {
    const int32_t angle = s.Angle;
    // Angles 360 to 719 mark an object taken over from the other player.
    if (angle >= 360 && angle <= 719) {
        const FighterState& o = OtherFighter(s.SideNo);
        std::snprintf(out, size, "%s%d", o.FighterId, static_cast<int>(o.Form.load()));
    } else if (!enemyOwners || s.Owner < 0 || s.Owner >= EnemySlotCount) {
        std::snprintf(out, size, "%s%d", s.F.FighterId, static_cast<int>(s.F.Form.load()));
    } else {
        const int32_t kind = EnemySlots[s.Owner].Kind;
        std::snprintf(out, size, "%dA%d", static_cast<int>(kind % 100), static_cast<int>(kind / 100));
    }
}

// The slot T of the other side takes the slot S's object over, starting it in WAIT.
void TakeOver(Slot& t, const Slot& s, int32_t extraAngle) {
    // The new holder sees the object in phase 2 facing the other way, with its repeat count
    // cleared and its frame counter restarted at 1.
    t.Phase = 2;
    t.Facing = -s.Facing;
    t.Pos[0] = s.Pos[0].load();
    t.Pos[1] = s.Pos[1].load();
    t.RepeatCount = 0;
    t.FrameCounter = 1;
    t.PhaseLength = s.PhaseLength;
    // Angles cycle through 0 to 719. For example, 90 becomes 450 (taken), and a taken 450 becomes
    // 810 - 720 = 90 again.
    int32_t angle = s.Angle + extraAngle + 360;
    if (angle >= 720) angle -= 720;
    t.Angle = angle;
    t.Letter = s.Letter.load();
}

// D's free slot (1, else 2) takes S's object over; nothing when both are busy.
void TakeIntoFreeSlot(int ds, const Slot& s) {
    // Slot 1 is preferred, and slot 2 is tried only when slot 1 is busy.
    Slot t1 = GetSlot(ds, 1);
    if (t1.Phase == 0) {
        TakeOver(t1, s, 0);
        return;
    }
    Slot t2 = GetSlot(ds, 2);
    if (t2.Phase == 0) TakeOver(t2, s, 0);
}

void PlayOptionPool(int side, const char* path) {
    // Side 2 plays through PlaySop; any other side plays through PlayFop.
    if (side == 2)
        PlaySop(path);
    else
        PlayFop(path);
}

// The slot size rule: ((v x SizePercent) / StageScale x Scale) / Z, left to right.
int64_t SlotSize(int64_t v, const Slot& s) {
    // Zero divisors count as 1.
    const int64_t stage = StageScale.load() == 0 ? 1 : StageScale.load();
    const int64_t z = ZoomDenominator.load() == 0 ? 1 : ZoomDenominator.load();
    // Each step is clamped before the next. For example, v 40, SizePercent 150, StageScale 100,
    // Scale 100 and zoom 100 give 6000 / 100 = 60, then 6000 / 100 = 60.
    return Clamp32(Clamp32(Clamp32(v * s.SizePercent) / stage) * s.F.Scale) / z;
}

ScreenBox PlaceSlotBox(const Slot& s, const HitBoxSet& set, bool quarter) {
    const int64_t x = s.Pos[0], y = s.Pos[1];
    const int64_t w = s.Attach[0], h = s.Attach[1];
    const int64_t f = s.Facing;
    // Only box 0, the object's attack box, is placed.
    const int32_t* b = set[0];
    // `%` keeps the sign, so negative angles reach -90 and -270, and taken angles such as 450
    // reduce to 90.
    const int32_t mod = s.Angle % 360;
    ScreenBox r;
    auto sz = [&](int64_t v) { return SlotSize(v, s); };
    // At a quarter turn the box's Left/Right run vertically and its Top/Bottom horizontally,
    // centred on the object by half its scaled width and height. Facing chooses which end of the
    // height comes first.
    if (mod == 90 || mod == -270) {
        r.Top = Clamp32(y + sz(b[BoxLeft]) - sz(w) / 2);
        r.Bottom = Clamp32(y + sz(b[BoxRight]) - sz(w) / 2);
        if (f == 1) {
            r.X1 = Clamp32(x + sz(h - b[BoxBottom]) - sz(h) / 2);
            r.X2 = Clamp32(x + sz(h - b[BoxTop]) - sz(h) / 2);
        } else {
            r.X1 = Clamp32(x + sz(b[BoxTop]) - sz(h) / 2);
            r.X2 = Clamp32(x + sz(b[BoxBottom]) - sz(h) / 2);
        }
    } else if (mod == 270 || mod == -90) {
        r.Top = Clamp32(y + sz(w - b[BoxRight]) - sz(w) / 2);
        r.Bottom = Clamp32(y + sz(w - b[BoxLeft]) - sz(w) / 2);
        if (f == 1) {
            r.X1 = Clamp32(x + sz(b[BoxTop]) - sz(h) / 2);
            r.X2 = Clamp32(x + sz(b[BoxBottom]) - sz(h) / 2);
        } else {
            r.X1 = Clamp32(x + sz(h - b[BoxBottom]) - sz(h) / 2);
            r.X2 = Clamp32(x + sz(h - b[BoxTop]) - sz(h) / 2);
        }
    } else {
        // The quarter offset applies only to unrotated objects.
        const int64_t hv = quarter ? sz(h) / 4 : sz(h) / 2;
        r.Top = Clamp32(y - hv + sz(b[BoxTop]));
        r.Bottom = Clamp32(y - hv + sz(b[BoxBottom]));
        // Mirroring swaps Left and Right. With f = -1 this gives X1 = x + w/2 - Right and X2 = x +
        // w/2 - Left, so X1 <= X2 still holds.
        const int64_t c1 = f > 0 ? b[BoxLeft] : b[BoxRight];
        const int64_t c2 = f > 0 ? b[BoxRight] : b[BoxLeft];
        r.X1 = Clamp32(x - sz(f * w) / 2 + sz(f * c1));
        r.X2 = Clamp32(x - sz(f * w) / 2 + sz(f * c2));
    }
    return r;
}

// Whether the holder's OptionCounter lies in the slot's copy range (quarter-height offset).
bool InCopyRange(const Slot& s) {
    const int32_t c = s.F.OptionCounter;
    // The copy ranges are: side 1 slot 1 from 100 to 299 and slot 2 from 300 up; side 2 slot 1
    // from 200 to 399 and slot 2 from 400 up.
    if (s.SideNo == 1) return s.Index == 1 ? (c >= 100 && c <= 299) : c >= 300;
    return s.Index == 1 ? (c >= 200 && c <= 399) : c >= 400;
}

void Vanish(Slot& s) {
    // An even attack code ends the object (phase 4); an odd one keeps it going.
    if (s.AttackCode % 2 == 0) s.Phase = 4;
}

void OptionSlotHit(int os, int index) {
    const int ds = os == 1 ? 2 : 1;
    FighterState& o = Fighter(os);
    FighterState& d = Fighter(ds);
    Slot s = GetSlot(os, index);
    const bool firstSlot1 = os == 1 && index == 1;  // the one slot with the duel's own sounds
    // A slot owned by an enemy is tested even when a fighter has no action.
    if ((o.Action == kActionNone || d.Action == kActionNone) && s.Owner < 0) return;

    char folder[64];
    SlotFolder(s, true, folder, sizeof folder);
    char path[200];
    // There is no frame 001 fallback for the slot.
    std::snprintf(path, sizeof path, "%s\\%s_%s_%03d.txt", folder, s.Name, s.Name, static_cast<int>(s.FrameNo.load()));
    // A frame without its own box file offers no attack box.
    if (LoadBoxPath(path, o.Boxes) < 0) return;

    int n;
    BoxPlacement dAt;
    // This repeats the lag test of IsLagged(ds), but an uncached trail file gives the defender no
    // boxes instead of a fallback frame.
    if (o.SuperEffectTimer != 0 && d.HitFrameCounter == 0 && d.DownFrameCounter == 0 && d.GuardFrameCounter == 0) {
        char stem[sizeof d.Trail.TrailStem[0] + 1];
        std::memcpy(stem, d.Trail.TrailStem[LagFrames], sizeof d.Trail.TrailStem[0]);
        stem[sizeof stem - 1] = 0;
        char dpath[200];
        std::snprintf(dpath, sizeof dpath, "%s.txt", stem);
        n = LoadBoxPath(dpath, d.Boxes);
        dAt = BoxPlacement{d.Trail.TrailPos[LagFrames + 1].X, d.Trail.TrailPos[LagFrames + 1].Y, d.Facing, d.Scale,
                           d.ImageInfo.Width, d.ImageInfo.Height, 4};
    } else {
        char dpath[200];
        std::snprintf(dpath, sizeof dpath, "%s%d\\%s_%s_%03d.txt", d.FighterId, static_cast<int>(d.Form.load()),
                      d.ActionName, d.ActionName, static_cast<int>(d.FrameNo.load()));
        n = LoadBoxPath(dpath, d.Boxes);
        dAt = FighterPlacement(ds);
        dAt.PosX = d.PosX;
        dAt.PosY = d.PosY;
    }
    if (n < 0) n = 0;

    // An odd attack code clears the flag every frame, so such an object may connect on every
    // frame.
    if (s.FrameCounter == 0 || s.AttackCode % 2 == 1) s.Connected = 0;
    if (o.Boxes[0][BoxTop] == -1 || s.Connected != 0 || d.Invulnerable != 0 || o.HitStop != 0) return;

    const ScreenBox box = PlaceSlotBox(s, o.Boxes, InCopyRange(s));
    // Clash, block and guard continue to the defender's later boxes, so one call can resolve
    // several of them; only a hit returns.
    for (int j = 0; j < n && j < 5; ++j) {
        if (d.Boxes[1][BoxTop] == -1) return;
        if (j > 0 && d.Boxes[j][BoxTop] == d.Boxes[j][BoxBottom] && d.Boxes[j][BoxLeft] == d.Boxes[j][BoxRight]) return;
        const ScreenBox db = PlaceBox(d.Boxes, j, dAt);
        if (!BoxesOverlap(box, db)) continue;

        // Attack values from the slot's attack file (companion 'C' has none).
        if (s.Letter != 67) {
            std::snprintf(path, sizeof path, "%s\\%s_attack.txt", folder, s.Name);
            int32_t v[8] = {};
            if (ReadCachedInts(path, v, 8) >= 0) {
                o.Strength = v[0];
                o.AttackKind = v[1];
                o.HitReaction = v[2];
                o.Damage = v[3];
                s.AttackCode = Clamp32(static_cast<int64_t>(v[1]) * 10 + v[7]);
            }
        }
        BlockInput(d, ds);
        // Stick codes here follow the slot's facing, not the defender's.
        const int32_t dir = s.Facing == 1 ? 1 : 2;
        const int32_t downDir = s.Facing == 1 ? 20 : 21;
        if (d.Stick == dir && (OnGroundLine(d) || d.OnGround != 0) && d.InAction == 0) d.Action = 3;
        // Down-back, or back while above the ground line, gives guard 22 and overrides a standing
        // guard set just before.
        if (((d.Stick == downDir) || (d.Stick == dir && d.PosY < d.GroundY)) && d.InAction == 0) d.Action = 22;

        // The spark x lies midway between the object box's X1 and the defender box's X2, or its X2
        // and the defender box's X1 when the object faces -1.
        const int32_t sparkX = Clamp32(s.Facing == 1 ? (static_cast<int64_t>(box.X1) + db.X2) / 2
                                                     : (static_cast<int64_t>(box.X2) + db.X1) / 2);
        const int32_t sparkY = Clamp32((static_cast<int64_t>(box.Top) + box.Bottom) / 2);
        const int32_t kind = o.AttackKind;

        if (j == 0) {
            // Against a defender whose AttackKind is 9, a phase-2 object is reflected: it vanishes
            // and the defender's free slot takes it over. A clash needs a non-degenerate defender
            // box 0.
            if (d.AttackKind == 9 && s.Phase == 2) {  // reflection
                s.Phase = 4;
                TakeIntoFreeSlot(ds, s);
            } else if (db.Top != db.Bottom || db.X1 != db.X2) {  // clash
                s.Connected = 1;
                Vanish(s);
                // The object moves Strength × 5 along its own facing.
                s.Pos[0] = Clamp32(s.Pos[0] + static_cast<int64_t>(s.Facing) * o.Strength * 5);
                AddScore(d, ClashScore);
                PlayOptionPool(os, firstSlot1 ? "common\\common\\ot\\dofu.ot" : "common\\ot\\dofu.ot");
            }
            continue;
        }
        if ((OneOf(kind, {0, 1, 5, 6, 8, 9}) && d.Action == 51) || (kind == 2 && d.Action == 52)) {  // block
            if (Airborne(d)) d.Action = 52;
            s.Connected = 1;
            o.PushDirection = -s.Facing;
            // Fighter number 15 also captures a phase-2 object it blocks.
            if (d.FighterNo == 15 && s.Phase == 2) {
                s.Phase = 4;
                TakeIntoFreeSlot(ds, s);
            }
            Vanish(s);
            d.InAction = 1;
            s.Pos[0] = Clamp32(s.Pos[0] + static_cast<int64_t>(s.Facing) * PushStep / 4);
            // For example, Strength 4, factor 5, MaxLife 1000, holder Level 2 and defender Level 1
            // give 20000 / 500 = 40, then × 2 = 80, then / 1 = 80 gauge.
            const int32_t factor = os == 1 ? 5 : 10;
            const int64_t ld = d.Level == 0 ? 1 : d.Level;
            AddGauge(ds, Clamp32(Clamp32(Clamp32(static_cast<int64_t>(o.Strength) * factor * d.MaxLife) / 500 * o.Level) / ld));
            // A blocked companion stops its owner in the long form (1000 + strength): the status
            // timers count it down to 1000 and then end it, without holding the owner's frames.
            o.HitStop = Clamp32(static_cast<int64_t>(o.Strength) + 1000);
            AddScore(d, BlockScore);
            PlayOptionPool(os, firstSlot1 ? "common\\common\\ot\\ブロ.ot" : "common\\ot\\ブロ.ot");
            d.SparkPoint[0] = sparkX;
            d.SparkPoint[1] = sparkY;
            continue;
        }
        if ((OneOf(kind, {0, 9}) && (d.Action == 3 || d.Action == 22)) || (kind == 1 && d.Action == 3) ||
            (kind == 1 && d.Action == 22 && Airborne(d)) || (kind == 2 && d.Action == 22)) {  // guard
            BreakArmour(ds);
            Vanish(s);
            s.Connected = 1;
            o.PushDirection = -s.Facing;
            // The defender is pushed only while the holder's OptionCounter is positive and the
            // defender is clear of both edge margins.
            if (o.OptionCounter > 0 && EdgeMargin < d.PosX && d.PosX < LogicalWidth - EdgeMargin)
                d.PosX = Clamp32(d.PosX - static_cast<int64_t>(s.Facing) * o.Strength * PushStep / 3);
            // Chip is at least 1. For example, Damage 10, Attack 2, Level 1 and bonus 0 give 21;
            // minus defender Level 1 and Defence 3 (11) gives 10, and Life loses 10 / 3 = 3. A
            // chip of 1 or 2 takes no life.
            int64_t chip = static_cast<int64_t>(o.Damage) + 3LL * o.Attack + (5LL * o.Level + o.AttackBonus);
            chip = chip - (5LL * d.Level + 2LL * d.Defence);
            if (chip <= 0) chip = 1;
            o.Damage = Clamp32(chip);
            d.Life = Clamp32(static_cast<int64_t>(d.Life) - o.Damage / 3);
            d.InAction = 1;
            d.GuardHit = 1;
            AddGauge(os, GuardGain(os, 1));
            PlayOptionPool(os, firstSlot1 ? "common\\common\\ot\\ガード小.ot" : "common\\ot\\ガード小.ot");
            o.SparkPoint[0] = sparkX;
            o.SparkPoint[1] = sparkY;
            continue;
        }

        // A hit.
        o.SparkPoint[0] = sparkX;
        o.SparkPoint[1] = sparkY;
        ApplyCompanionReaction(d, s.Facing, o.HitReaction, false);
        s.Phase = 3;
        // With attack code % 10 at most 1 and no OptionCounter, the object jumps to the spark x.
        if (s.AttackCode % 10 <= 1 && o.OptionCounter == 0) s.Pos[0] = o.SparkPoint[0].load();
        if (d.HitFrameCounter >= 1) d.HitFrameCounter = 1;
        if (d.DownFrameCounter >= 1) d.DownFrameCounter = 1;
        CountCombo(os);
        CalcDamage(os);
        AddHitScore(os);
        o.ComboDamage = Clamp32(static_cast<int64_t>(o.ComboDamage) + o.Damage);
        // The mark plays once: the stored name blocks it until something else replaces
        // SSENames[1].
        if (o.ComboDamage >= d.MaxLife / 3 && std::strcmp(SSENames[1], "common\\ot\\picon.ot") != 0) {
            std::snprintf(SSENames[1], sizeof SSENames[1], "%s", "common\\ot\\picon.ot");
            if (index == 1)
                PlaySSE("common\\ot\\picon.ot");
            else
                PlayOptionPool(os, "common\\ot\\picon.ot");
        }
        d.Life = Clamp32(static_cast<int64_t>(d.Life) - o.Damage);
        d.StunLength = o.Strength;
        s.Connected = 1;
        o.PushDirection = -s.Facing;
        if (o.OptionCounter > 0 && EdgeMargin < d.PosX && d.PosX < LogicalWidth - EdgeMargin)
            d.PosX = Clamp32(d.PosX - static_cast<int64_t>(s.Facing) * o.Strength * PushStep / 3);
        if (o.Freeze == 0) AddGauge(os, AttackerHitGain(os, 1));
        {
            const int64_t ld = d.Level == 0 ? 1 : d.Level;
            // Damage is halved with truncation before the multiplication, so damage 1 adds no
            // gauge.
            AddGauge(ds, Clamp32(Clamp32(Clamp32(static_cast<int64_t>(o.Damage / 2) * d.MaxLife) / 500 * o.Level) / ld));
        }
        d.ThrowPhase = 0;
        if (d.Opt1Phase == 1) {
            d.Opt1Phase = 0;
            d.Opt1FrameCounter = 0;
            d.Opt1Angle = 0;
        }
        d.InAction = 1;
        // The buff push uses the holder's facing, not the object's.
        DefenceBuffPush(d, o.Facing);
        std::snprintf(path, sizeof path, "%s\\%s_damaged.ot", folder, s.Name);
        if (platform::FileExists(path))
            PlayOptionPool(os, path);
        else
            PlayHitChannel(os, o.Strength > 7   ? "common\\ot\\打撃大.ot"
                               : o.Strength > 5 ? "common\\ot\\打撃中.ot"
                                                : "common\\ot\\打撃小.ot");
        std::snprintf(path, sizeof path, "%s\\%s_ept_%03d.txt", folder, s.Name, static_cast<int>(s.FrameNo.load()));
        ApplyHitEffect(ds, path);
        // The first hit ends the search.
        return;
    }
}

}  // namespace

ScreenBox PlaceOptionSlotBox(int side, int index, const HitBoxSet& set) {
    // Any side or index other than 2 maps to 1.
    const Slot s = GetSlot(side == 2 ? 2 : 1, index == 2 ? 2 : 1);
    return PlaceSlotBox(s, set, InCopyRange(s));
}

void FCheckOptionSlot1Hit(platform::WindowHandle) { OptionSlotHit(1, 1); }
void SCheckOptionSlot1Hit(platform::WindowHandle) { OptionSlotHit(2, 1); }
void FCheckOptionSlot2Hit(platform::WindowHandle) { OptionSlotHit(1, 2); }
void SCheckOptionSlot2Hit(platform::WindowHandle) { OptionSlotHit(2, 2); }

// ================================================================ companions against companions
namespace {

struct SlotAttack {
    int32_t Strength = 0;
    int32_t Kind = 0;
    int32_t Damage = 0;
    int32_t Code = 0;
};

SlotAttack ReadSlotAttack(const Slot& s) {
    char folder[64];
    SlotFolder(s, false, folder, sizeof folder);
    char path[200];
    std::snprintf(path, sizeof path, "%s\\%s_attack.txt", folder, s.Name);
    int32_t v[8] = {};
    SlotAttack a;  // a slot without an attack file meets as strength, kind, damage and code 0
    // Values are taken only when the read returns a positive result.
    if (ReadCachedInts(path, v, 8) > 0) {
        a.Strength = v[0];
        a.Kind = v[1];
        a.Damage = v[3];
        a.Code = v[7];
    }
    return a;
}

bool Meets(const Slot& a, const Slot& b) {
    // Phases 0 and 4 never meet.
    if (a.Phase == 0 || b.Phase == 0 || a.Phase == 4 || b.Phase == 4) return false;
    const int64_t dx = static_cast<int64_t>(a.Pos[0]) - b.Pos[0];
    const int64_t dy = static_cast<int64_t>(a.Pos[1]) - b.Pos[1];
    // Slots at opposite ends of the int range are far apart; their squares would not fit.
    if (dx < -100 || dx > 100 || dy < -100 || dy > 100) return false;
    return dx * dx + dy * dy <= 10000;
}

// a's reflecting object sends b's back: both vanish and a's other slot, when free, captures it.
void Reflect(Slot& a, Slot& b) {
    a.Phase = 4;
    b.Phase = 4;
    // The capture goes to a's other slot, and only if that slot is idle.
    Slot t = GetSlot(a.SideNo, a.Index == 1 ? 2 : 1);
    if (t.Phase != 0) return;
    // a's own angle rotates the captured object.
    TakeOver(t, b, a.Angle);
    PlayOptionPool(a.SideNo, "common\\common\\ot\\pin.ot");
}

// The slots are taken by value, but their references write through to both fighters.
void PlayersPair(Slot a, Slot b) {
    if (!Meets(a, b)) return;
    const SlotAttack va = ReadSlotAttack(a);
    const SlotAttack vb = ReadSlotAttack(b);
    // Kind 9 ends the pairing with no clash. Both reflections can run, the second seeing phases
    // the first has already set.
    if (va.Kind == 9 || vb.Kind == 9) {
        if (va.Kind == 9 && (b.Phase == 1 || b.Phase == 2)) Reflect(a, b);
        if (vb.Kind == 9 && (a.Phase == 1 || a.Phase == 2)) Reflect(b, a);
        return;
    }
    // Equal damage ends both objects.
    if (va.Damage == vb.Damage) {
        a.Phase = 4;
        b.Phase = 4;
        return;
    }
    Slot& loser = va.Damage < vb.Damage ? a : b;
    Slot& winner = va.Damage < vb.Damage ? b : a;
    const SlotAttack& lv = va.Damage < vb.Damage ? va : vb;
    const SlotAttack& wv = va.Damage < vb.Damage ? vb : va;
    // The loser ends only when its code % 10 is 0. It is moved the winner's Strength × 5 along its
    // own facing.
    if (lv.Code % 10 == 0) loser.Phase = 4;
    loser.Pos[0] = Clamp32(loser.Pos[0] + static_cast<int64_t>(loser.Facing) * wv.Strength * 5);
    AddScore(winner.F, ClashScore);
    PlayFop("common\\common\\ot\\dofu.ot");
}

// Fighter 10A's own objects: a reflecting one turns the other round and vanishes.
void OwnPair(Slot a, Slot b) {
    if (!Meets(a, b)) return;
    const SlotAttack va = ReadSlotAttack(a);
    const SlotAttack vb = ReadSlotAttack(b);
    // The reflector ends; the other object reverses facing and restarts its frame and repeat
    // counts.
    auto turn = [](Slot& r, Slot& o) {
        r.Phase = 4;
        o.Facing = -o.Facing;
        o.FrameCounter = 0;
        o.RepeatCount = 0;
    };
    if (va.Kind == 9 && (b.Phase == 1 || b.Phase == 2)) turn(a, b);
    if (vb.Kind == 9 && (a.Phase == 1 || a.Phase == 2)) turn(b, a);
}

}  // namespace

// Pairs run in this order. An object ended in an earlier pair is in phase 4, so Meets skips it in
// later pairs.
void CheckOptionSlotClash() {
    PlayersPair(GetSlot(1, 1), GetSlot(2, 1));
    PlayersPair(GetSlot(1, 1), GetSlot(2, 2));
    PlayersPair(GetSlot(1, 2), GetSlot(2, 1));
    PlayersPair(GetSlot(1, 2), GetSlot(2, 2));
    if (IsFighter(Player1, "10A")) OwnPair(GetSlot(1, 1), GetSlot(1, 2));
    if (IsFighter(Player2, "10A")) OwnPair(GetSlot(2, 1), GetSlot(2, 2));
}
