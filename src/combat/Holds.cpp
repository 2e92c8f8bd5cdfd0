// Holds: a held body is placed each tick so that its grip point meets the holder's, and the
// hold's frames deal its damage. Between the fighters, their companions and the enemy slots.
#include <cstdio>
#include <memory>

#include "combat/CombatInternal.h"
#include "combat/Contacts.h"
#include "combat/Hits.h"
#include "fighter/Actions.h"
#include "fighter/Animation.h"
#include "fighter/Rotation.h"
#include "state/Zoom.h"
#include "state/GameFlags.h"
#include "shell/Screen.h"
#include "state/EnemySlots.h"

using namespace combat;

namespace {

// The holder's grip line: point, the rotation it gives the held body, draw-behind flag and this
// frame's hold damage. Values the line lacks count as 0.
struct SmagLine {
    // A missing line leaves the whole record untouched; values the line does not reach stay 0.
    int32_t X = 0, Y = 0, Rotation = 0, DrawBehind = 0, Damage = 0;
};

// Builds "<folder>\<name>_Smag<g>_<frame as three digits>.txt"; for folder "X1", name "grab", g 0
// and frame 7 this is "X1\grab_Smag0_007.txt". On a negative return from ReadCachedInts, `out` is
// left as it was and false is returned.
bool ReadSmag(const char* folder, const char* name, int g, int32_t frame, SmagLine& out) {
    char path[200];
    std::snprintf(path, sizeof path, "%s\\%s_Smag%d_%03d.txt", folder, name, g, static_cast<int>(frame));
    int32_t v[5] = {};
    if (ReadCachedInts(path, v, 5) < 0) return false;
    out = SmagLine{v[0], v[1], v[2], v[3], v[4]};
    return true;
}

// Uses the same path pattern with "Nmag". x and y change only when the file is read; a short line
// gives 0 for the missing values.
bool ReadNmag(const char* folder, const char* name, int g, int32_t frame, int32_t& x, int32_t& y) {
    char path[200];
    std::snprintf(path, sizeof path, "%s\\%s_Nmag%d_%03d.txt", folder, name, g, static_cast<int>(frame));
    int32_t v[2] = {};
    if (ReadCachedInts(path, v, 2) < 0) return false;
    x = v[0];
    y = v[1];
    return true;
}

// The folder is the fighter id followed by its form number, so id "5A" in form 1 gives "5A1".
void FighterFolder(const FighterState& f, char* out, size_t size) {
    std::snprintf(out, size, "%s%d", f.FighterId, static_cast<int>(f.Form.load()));
}

// A zoom denominator of 0 counts as 1, so the divisions in Term and DefaultRotationCentre never
// divide by zero.
int64_t Zoom() { return ZoomDenominator.load() == 0 ? 1 : ZoomDenominator.load(); }

// A hold decides which fighter is drawn in front through FrontOverride (+1 player 2 over
// player 1, -1 player 1 over player 2), which the action-counter reset puts back to 0.

// One term of the placement: (facing x (point - half) x scale) / Z.
int64_t Term(int64_t sign, int64_t diff, int64_t scale) { return Clamp32(sign * diff * scale) / Zoom(); }

// Puts the rotation centre at half the scaled width, signed by facing, and a quarter of the scaled
// height. Width 100, scale 100 and zoom 100 give (50 * Facing, 25).
void DefaultRotationCentre(FighterState& f) {
    const float z = static_cast<float>(Zoom());
    const float w = static_cast<float>(f.ImageInfo.Width) * static_cast<float>(f.Scale) / z;
    const float h = static_cast<float>(f.ImageInfo.Height) * static_cast<float>(f.Scale) / z;
    f.RotationCentre[0] = w / 2.0f * static_cast<float>(f.Facing);
    f.RotationCentre[1] = h / 4.0f;
}

// Hold damage of holder k on held h, in place on the damage value (at least 1).
int32_t HoldDamage(int32_t damage, const FighterState& k, const FighterState& h) {
    // Attack 10, damage 5, bonus 0 and level 2 give 30+5+0+10 = 45. A held level of 3 and defence
    // of 4 take 15+8 = 23, leaving 22. Any result below 1 becomes 1.
    int64_t d = 3LL * k.Attack + damage + (static_cast<int64_t>(k.AttackBonus) + 5LL * k.Level) -
                (5LL * h.Level + 2LL * h.Defence);
    return d < 1 ? 1 : Clamp32(d);
}

// Level 0 returns at once, which keeps the division below from dividing by zero. Damage 22, held
// level 3 and holder level 2 score 11*3/2 = 16.
void HoldScore(FighterState& k, int32_t heldLevel) {
    if (k.Level == 0) return;
    const int64_t m = k.Damage > 1 ? k.Damage / 2 : 1;
    AddScore(k, Clamp32(m * heldLevel / k.Level));
}

// In action 67 on a stage narrower than 1000, the held body's own term uses the fixed scale 150 in
// place of the holder's scale.
bool WideStageScale(const FighterState& h) { return h.Action == 67 && StageWidth < 1000; }

// Fighter h held by fighter k (hs and ks their sides).
void AttachToHolder(int hs) {
    // Attached is cleared first and set again only by a grip index whose Smag and Nmag files both
    // exist. Index 1 repeats the placement of index 0, so its values win, and each index that has
    // both files deals its damage again on the same tick.
    const int ks = hs == 1 ? 2 : 1;
    FighterState& h = Fighter(hs);
    FighterState& k = Fighter(ks);
    h.Attached = 0;
    char kFolder[64], hFolder[64];
    FighterFolder(k, kFolder, sizeof kFolder);
    FighterFolder(h, hFolder, sizeof hFolder);
    for (int g = 0; g <= 1; ++g) {
        SmagLine sm;
        if (!ReadSmag(kFolder, k.ActionName, g, k.FrameNo, sm)) {
            DefaultRotationCentre(h);
            continue;
        }
        h.Rotation = sm.Rotation;
        // The holder's damage is taken from the line even when the held body's Nmag file then
        // turns out to be missing.
        k.Damage = sm.Damage;
        // DrawBehind 1 draws the held body behind the holder.
        if (sm.DrawBehind == 1)
            FrontOverride = hs == 1 ? 1 : -1;
        else
            FrontOverride = hs == 1 ? -1 : 1;
        int32_t nx = 0, ny = 0;
        if (!ReadNmag(hFolder, h.ActionName, g, h.FrameNo, nx, ny)) {
            DefaultRotationCentre(h);
            continue;
        }
        int32_t sx = sm.X, sy = sm.Y;
        // RotateFramePoint takes 1 for side 1 and 0 for side 2, turning the grip point by the
        // holder's rotation.
        if (k.Rotation != 0) RotateFramePoint(ks == 1 ? 1 : 0, sx, sy);
        if (h.Rotation != 0) RotateFramePoint(hs == 1 ? 1 : 0, nx, ny);
        // Only the held body's own term uses this scale; the holder's term keeps k.Scale.
        const int64_t s = WideStageScale(h) ? 150 : k.Scale.load();
        // The grip point is measured from the holder's image centre (half the width across, a
        // quarter of the height down), and the held body is placed so its own point meets it. With
        // k at 300 facing 1, sx 80, width 100 and scale and zoom 100, the holder adds 30; h facing
        // -1, width 60 and nx 20 adds -10, giving 320.
        h.PosX = Clamp32(k.PosX + Term(k.Facing, static_cast<int64_t>(sx) - k.ImageInfo.Width / 2, k.Scale) +
                         Term(h.Facing, static_cast<int64_t>(h.ImageInfo.Width / 2) - nx, s));
        h.PosY = Clamp32(k.PosY + Term(k.FlipY, static_cast<int64_t>(sy) - k.ImageInfo.Height / 4, k.Scale) +
                         Term(h.FlipY, static_cast<int64_t>(h.ImageInfo.Height / 4) - ny, s));
        h.RotationCentre[0] = static_cast<float>(h.PosX);
        h.RotationCentre[1] = static_cast<float>(h.PosY);
        // No damage is dealt while Paused is -1 or when the line's damage is 0 or below.
        if (k.Damage > 0 && Paused != -1) {
            CountCombo(ks);
            k.Damage = HoldDamage(k.Damage, k, h);
            HoldScore(k, h.Level);
            k.ComboDamage = Clamp32(static_cast<int64_t>(k.ComboDamage) + k.Damage);
            h.Life = Clamp32(static_cast<int64_t>(h.Life) - k.Damage);
            // The gains are figured with the fixed players' MaxLife in both directions.
            if (k.Freeze == 0) AddGauge(ks, Clamp32(static_cast<int64_t>(k.Damage) * Player1.MaxLife / 500));
            // The held side gains from half the damage, rounded down, scaled by player 2's MaxLife
            // for either side.
            AddGauge(hs, Clamp32(static_cast<int64_t>(k.Damage / 2) * Player2.MaxLife / 500));
        }
        // Attached and the spark point are set even when no damage was dealt this tick.
        h.Attached = 1;
        k.SparkPoint[0] = h.PosX.load();
        k.SparkPoint[1] = h.PosY.load();
    }
}

// References to one companion slot's fields, so slots 1 and 2 run through the same code. Writing
// through the view writes the fighter's own fields.
struct SlotView {
    Shared<int32_t>& Phase;
    char* Name;
    Shared<int32_t>& FrameCounter;
    Shared<int32_t>& Angle;
    Shared<int32_t>* Pos;
    Shared<int32_t>* Attach;
};

// Index 2 selects the second slot; any other index selects the first.
SlotView View(FighterState& f, int index) {
    if (index == 2) return SlotView{f.Opt2Phase, f.Opt2Name, f.Opt2FrameCounter, f.Opt2Angle, f.Opt2Pos, f.Opt2Attach};
    return SlotView{f.Opt1Phase, f.Opt1Name, f.Opt1FrameCounter, f.Opt1Angle, f.Opt1Pos, f.Opt1Attach};
}

// Companion slots of owner os and the opponent: the slot rides on the opponent, then holds it.
void AttachOptionSlots(int os) {
    // The first pass places each companion slot on the opponent's grip point. The second pass uses
    // the slot positions just written to place the opponent on the slot's grip, so the two loops
    // must keep this order.
    const int ps = os == 1 ? 2 : 1;
    FighterState& o = Fighter(os);
    FighterState& p = Fighter(ps);
    char pFolder[64];
    FighterFolder(p, pFolder, sizeof pFolder);
    auto slotFolder = [&](const SlotView& v, char* out, size_t size) {
        const int32_t a = v.Angle;
        // A slot angle from 360 to 719 reads its files from the opponent's folder; any other angle
        // reads from the owner's.
        FighterFolder(a >= 360 && a <= 719 ? p : o, out, size);
    };
    for (int i = 1; i <= 2; ++i) {
        SlotView v = View(o, i);
        char folder[64];
        slotFolder(v, folder, sizeof folder);
        int32_t nx = 0, ny = 0;
        // A slot needs its own Nmag file and the opponent's Smag file, or its position is left as
        // it was.
        if (!ReadNmag(folder, v.Name, 0, v.FrameCounter, nx, ny)) continue;
        SmagLine sm;
        if (!ReadSmag(pFolder, p.ActionName, 0, p.FrameNo, sm)) continue;
        o.Rotation = sm.Rotation;
        p.Damage = sm.Damage;
        const int64_t s = WideStageScale(o) ? 150 : p.Scale.load();
        v.Pos[0] = Clamp32(p.PosX + Term(p.Facing, static_cast<int64_t>(sm.X) - p.ImageInfo.Width / 2, p.Scale) +
                           Term(o.Facing, static_cast<int64_t>(v.Attach[0] / 2) - nx, s));
        v.Pos[1] = Clamp32(p.PosY + Term(p.FlipY, static_cast<int64_t>(sm.Y) - p.ImageInfo.Height / 4, p.Scale) +
                           Term(o.FlipY, static_cast<int64_t>(v.Attach[1] / 4) - ny, s));
    }
    // The opponent counts as held only when a slot in the second pass reaches the placement.
    p.Attached = 0;
    char pHeld[64];
    FighterFolder(p, pHeld, sizeof pHeld);
    for (int i = 1; i <= 2; ++i) {
        SlotView v = View(o, i);
        char folder[64];
        slotFolder(v, folder, sizeof folder);
        SmagLine sm;
        if (!ReadSmag(folder, v.Name, 0, v.FrameCounter, sm)) continue;
        p.Rotation = sm.Rotation;
        o.Damage = sm.Damage;
        int32_t nx = 0, ny = 0;
        if (!ReadNmag(pHeld, p.ActionName, 0, p.FrameNo, nx, ny)) {
            DefaultRotationCentre(p);
            continue;
        }
        const int64_t s = WideStageScale(p) ? 150 : o.Scale.load();
        p.PosX = Clamp32(v.Pos[0] + Term(o.Facing, static_cast<int64_t>(sm.X) - v.Attach[0] / 2, o.Scale) +
                         Term(p.Facing, static_cast<int64_t>(p.ImageInfo.Width / 2) - nx, s));
        p.PosY = Clamp32(v.Pos[1] + Term(o.FlipY, static_cast<int64_t>(sm.Y) - v.Attach[1] / 4, o.Scale) +
                         Term(p.FlipY, static_cast<int64_t>(p.ImageInfo.Height / 4) - ny, s));
        p.RotationCentre[0] = static_cast<float>(p.PosX);
        p.RotationCentre[1] = static_cast<float>(p.PosY);
        // A companion's hold deals at least 1 on every tick it holds, whatever its line says.
        if (Paused != -1) {
            CountCombo(os);
            o.Damage = HoldDamage(o.Damage, o, p);
            HoldScore(o, p.Level);
            o.ComboDamage = Clamp32(static_cast<int64_t>(o.ComboDamage) + o.Damage);
            p.Life = Clamp32(static_cast<int64_t>(p.Life) - o.Damage);
            if (o.Freeze == 0) {
                // For owner side 1 the owner's gain is scaled by player 2's MaxLife and the held
                // gain by player 1's; for owner side 2 it is the other way round.
                const int64_t ownerLife = os == 1 ? Player2.MaxLife : Player1.MaxLife;
                const int64_t heldLife = os == 1 ? Player1.MaxLife : Player2.MaxLife;
                AddGauge(os, Clamp32(o.Damage * ownerLife / 500));
                AddGauge(ps, Clamp32(static_cast<int64_t>(o.Damage / 2) * heldLife / 500));
            }
        }
        p.Attached = 1;
    }
}

// ---- enemy holds
void EnemyFolder(const EnemySlot& e, char* out, size_t size) {
    // The enemy kind splits into kind % 100, the letter A and kind / 100; kind 305 gives "5A3".
    const int32_t kind = e.Kind;
    std::snprintf(out, size, "%dA%d", static_cast<int>(kind % 100), static_cast<int>(kind / 100));
}

// The controlled fighter is within 250 pixels of the enemy.
bool HoldGate(const EnemySlot& e) {
    // A HumanSide below 2 measures from player 1; any other value measures from player 2.
    const FighterState& c = HumanSide < 2 ? Player1 : Player2;
    const int64_t dx = static_cast<int64_t>(c.PosX) - e.Pos.X;
    const int64_t dy = static_cast<int64_t>(c.PosY) - e.Pos.Y;
    // Places at opposite ends of the int range are far apart; their squares would not fit.
    if (dx <= -250 || dx >= 250 || dy <= -250 || dy >= 250) return false;
    // 62500 is 250 squared, so the hold reaches only points strictly inside a circle of radius
    // 250.
    return dx * dx + dy * dy < 62500;
}

// Enemy e holds fighter hs; the other player lends the hold its attack values.
void AttachToEnemy(int hs, int slot, bool gated, bool wideRule) {
    // The gated form needs the controlled fighter near the enemy and uses HoldDamage with the
    // other fighter's stats. The ungated form skips the gate and instead sets FrontOverride,
    // rotates the grip by the other fighter's rotation, subtracts only the held fighter's level
    // and defence, and sets the spark point.
    const int os = hs == 1 ? 2 : 1;
    FighterState& h = Fighter(hs);
    FighterState& o = Fighter(os);
    EnemySlot& e = EnemySlots[slot];
    if (gated && !HoldGate(e)) return;
    h.Attached = 0;
    char eFolder[64], hFolder[64];
    EnemyFolder(e, eFolder, sizeof eFolder);
    FighterFolder(h, hFolder, sizeof hFolder);
    SmagLine sm;
    if (!ReadSmag(eFolder, e.ActionName, 0, e.Frame, sm)) {
        DefaultRotationCentre(h);
        return;
    }
    h.Rotation = sm.Rotation;
    // The other fighter's Damage field carries the enemy's hold damage, so it also feeds that
    // fighter's ComboDamage.
    o.Damage = sm.Damage;
    if (!gated) FrontOverride = sm.DrawBehind == 1 ? (hs == 1 ? 1 : -1) : (hs == 1 ? -1 : 1);
    int32_t nx = 0, ny = 0;
    if (!ReadNmag(hFolder, h.ActionName, 0, h.FrameNo, nx, ny)) {
        DefaultRotationCentre(h);
        return;
    }
    int32_t sx = sm.X, sy = sm.Y;
    if (!gated && o.Rotation != 0) RotateFramePoint(os == 1 ? 1 : 0, sx, sy);
    if (h.Rotation != 0) RotateFramePoint(hs == 1 ? 1 : 0, nx, ny);
    // With wideRule off, the held body's term always uses the enemy's scale.
    const int64_t s = wideRule && WideStageScale(h) ? 150 : e.Scale.load();
    h.PosX = Clamp32(e.Pos.X + Term(e.Facing, static_cast<int64_t>(sx) - e.ImageInfo.Width / 2, e.Scale) +
                     Term(h.Facing, static_cast<int64_t>(h.ImageInfo.Width / 2) - nx, s));
    // The enemy term has a fixed vertical sign of 1, because the enemy slot has no FlipY.
    h.PosY = Clamp32(e.Pos.Y + Term(1, static_cast<int64_t>(sy) - e.ImageInfo.Height / 4, e.Scale) +
                     Term(h.FlipY, static_cast<int64_t>(h.ImageInfo.Height / 4) - ny, s));
    h.RotationCentre[0] = static_cast<float>(h.PosX);
    h.RotationCentre[1] = static_cast<float>(h.PosY);
    if (o.Damage > 0 && Paused != -1) {
        if (gated) {
            o.Damage = HoldDamage(o.Damage, o, h);
        } else {
            // The line's damage 20 against level 2 and defence 3 gives 20 - (10 + 6) = 4, with a
            // floor of 1.
            const int64_t d = static_cast<int64_t>(o.Damage) - (5LL * h.Level + 2LL * h.Defence);
            o.Damage = d < 1 ? 1 : Clamp32(d);
        }
        o.ComboDamage = Clamp32(static_cast<int64_t>(o.ComboDamage) + o.Damage);
        h.Life = Clamp32(static_cast<int64_t>(h.Life) - o.Damage);
        // Only the held side gains, from half the damage scaled by player 2's MaxLife; the lending
        // fighter gains no gauge here.
        AddGauge(hs, Clamp32(static_cast<int64_t>(o.Damage / 2) * Player2.MaxLife / 500));
    }
    h.Attached = 1;
    if (!gated) {
        o.SparkPoint[0] = h.PosX.load();
        o.SparkPoint[1] = h.PosY.load();
    }
}

// Fighter ks holds enemy e.
void AttachEnemy(int ks, int slot) {
    // The other fighter's level and defence stand in for the enemy in HoldDamage and in the score,
    // and its action decides the wide-stage scale.
    const int os = ks == 1 ? 2 : 1;
    FighterState& k = Fighter(ks);
    FighterState& o = Fighter(os);
    EnemySlot& e = EnemySlots[slot];
    if (!HoldGate(e)) return;
    // HeldByFighter stays 0 unless both the fighter's Smag file and the enemy's Nmag file are
    // read.
    e.HeldByFighter = 0;
    char kFolder[64], eFolder[64];
    FighterFolder(k, kFolder, sizeof kFolder);
    EnemyFolder(e, eFolder, sizeof eFolder);
    SmagLine sm;
    if (!ReadSmag(kFolder, k.ActionName, 0, k.FrameNo, sm)) return;
    int32_t nx = 0, ny = 0;
    if (!ReadNmag(eFolder, e.ActionName, 0, e.Frame, nx, ny)) return;
    int32_t sx = sm.X, sy = sm.Y;
    // Side 1 turns its grip point by player 1's rotation and the enemy's point by player 2's; side
    // 2 turns only its own grip point by player 2's rotation.
    if (ks == 1) {
        if (Player1.Rotation != 0) RotateFramePoint(1, sx, sy);
        if (Player2.Rotation != 0) RotateFramePoint(0, nx, ny);
    } else if (Player2.Rotation != 0) {
        RotateFramePoint(0, sx, sy);
    }
    const int64_t s = WideStageScale(o) ? 150 : k.Scale.load();
    e.Pos.X = Clamp32(k.PosX + Term(k.Facing, static_cast<int64_t>(sx) - k.ImageInfo.Width / 2, k.Scale) +
                      Term(e.Facing, static_cast<int64_t>(e.ImageInfo.Width / 2) - nx, s));
    e.Pos.Y = Clamp32(k.PosY + Term(k.FlipY, static_cast<int64_t>(sy) - k.ImageInfo.Height / 4, k.Scale) +
                      Term(1, static_cast<int64_t>(e.ImageInfo.Height / 4) - ny, s));
    int32_t d = sm.Damage;
    if (d > 0 && Paused != -1) {
        CountCombo(ks);
        d = HoldDamage(d, k, o);
        if (k.Level != 0) AddScore(k, Clamp32((d > 1 ? d / 2 : 1) * static_cast<int64_t>(o.Level) / k.Level));
        const int32_t life = e.Life;
        // Only the life's last four digits are the enemy's current life; the digits above them are
        // kept. Life 30050 hit for 20 becomes 30030, while a hit of 50 or more leaves 30000 and
        // sets action 33.
        if (d < life % 10000) {
            e.Life = life - d;
        } else {
            e.Life = (life / 10000) * 10000;
            e.Action = 33;
        }
        // The holder's gain is scaled by player 1's MaxLife for either side.
        if (k.Freeze == 0) AddGauge(ks, Clamp32(static_cast<int64_t>(d) * Player1.MaxLife / 500));
    }
    e.HeldByFighter = 1;
}

}  // namespace

void FAttachToHolder() { AttachToHolder(1); }
void SAttachToHolder() { AttachToHolder(2); }
void FAttachOptionSlots() { AttachOptionSlots(1); }
void SAttachOptionSlots() { AttachOptionSlots(2); }
void FAttachToEnemy(int slot) { AttachToEnemy(1, slot, true, true); }
void SAttachToEnemy(int slot) { AttachToEnemy(2, slot, true, true); }
void FAttachEnemy(int slot) { AttachEnemy(1, slot); }
void SAttachEnemy(int slot) { AttachEnemy(2, slot); }
// Any side other than 1 counts as 2; the hold runs ungated and without the wide-stage scale.
void AttachToEnemyOld(int side, int slot) { AttachToEnemy(side == 1 ? 1 : 2, slot, false, false); }
