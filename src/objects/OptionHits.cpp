// Hit tests of option objects: enemy shots against the line being cut and the human fighter,
// the human side's shots against enemy slots 0 and 1 and against the enemy shots.
//
// Sizes: a body's radius is (w / 8 + h / 8) x size / zoom from its current picture; two bodies
// meet when their centres are at most the sum of their radii apart.
//
// Places, sizes and damages are 32-bit values as the game keeps them; a shot or body carried
// to the int range's edge (or an attack file's extreme damage) is computed in 64 bits and kept
// at that edge, so ordinary values give exactly the game's results.
#include <cmath>
#include <cstdio>
#include <memory>

#include "combat/CombatInternal.h"
#include "combat/HitEventCodes.h"
#include "state/FighterState.h"
#include "state/Zoom.h"
#include "state/GameFlags.h"
#include "objects/OptionObjects.h"
#include "platform/Files.h"
#include "shell/FileCache.h"
#include "shell/Sound.h"
#include "territory/Enemy.h"
#include "territory/Territory.h"

using combat::Clamp32;

namespace {

// The attack values of a node's state. Without its file every value is 0: the shot then
// guards and reacts as attack kind 0, hit reaction 0.
struct ShotAttack {
    int32_t Strength = 0, Kind = 0, Reaction = 0, Damage = 0, Counter = 0;
};

void NodeName(const OptionObject* n, char (&name)[32]) {
    static const char* const suffix[] = {"APPEAR", "WAIT", "HIT", "VANISH"};
    name[0] = '\0';
    if (n->State >= 1 && n->State <= 4)
        std::snprintf(name, sizeof name, "option%c%s", static_cast<char>(n->Letter), suffix[n->State - 1]);
}

ShotAttack ReadAttack(const OptionObject* n, const char* name) {
    ShotAttack a;
    char path[128];
    std::snprintf(path, sizeof path, "%s\\%s_attack.txt", n->Folder, name);
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return a;
    int v[9] = {};
    std::sscanf(block->Data, "%d%d%d%d%d%d%d%d%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
    a.Strength = v[0];
    a.Kind = v[1];
    a.Reaction = v[2];
    a.Damage = v[3];
    a.Counter = v[7];
    return a;
}

// Reaction (6th value) and event code (7th) of the frame's reaction line; false without one.
bool ReadReactionLine(const OptionObject* n, const char* name, int32_t& reaction, int32_t& code) {
    char path[128];
    std::snprintf(path, sizeof path, "%s\\%s_ept_%03d.txt", n->Folder, name, static_cast<int>(n->Frame));
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return false;
    int v[8] = {};
    std::sscanf(block->Data, "%d%d%d%d%d%d%d%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
    reaction = v[5];
    code = v[6];
    return true;
}

int32_t Zoom() {
    const int32_t z = ZoomDenominator;
    return z < 1 ? 1 : z;
}

float NodeRadius(const OptionObject* n) {
    const int slot = n->Slot < 0 ? 0 : n->Slot >= kOptionPoolSize ? kOptionPoolSize - 1 : n->Slot;
    const int32_t sum = OptionImageInfo[slot].Width / 8 + OptionImageInfo[slot].Height / 8;
    return static_cast<float>(sum) * n->Scale / static_cast<float>(Zoom());
}

float Distance(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const int64_t dx = static_cast<int64_t>(x1) - x0, dy = static_cast<int64_t>(y1) - y0;
    // Differences within 2^31 square exactly in 64 bits; wider ones (places at opposite ends of
    // the int range) are squared in floating point.
    constexpr int64_t kExact = int64_t{1} << 31;
    if (dx > -kExact && dx < kExact && dy > -kExact && dy < kExact)
        return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    const double fx = static_cast<double>(dx), fy = static_cast<double>(dy);
    return static_cast<float>(std::sqrt(fx * fx + fy * fy));
}

// The middle of two places (truncated toward zero, as the game halves a sum).
int32_t Middle(int32_t a, int32_t b) { return static_cast<int32_t>((static_cast<int64_t>(a) + b) / 2); }

// A body's radius from its picture: (w / 8 + h / 8) x scale / zoom.
int32_t BodyRadius(int32_t width, int32_t height, int32_t scale, int32_t zoom) {
    return Clamp32(static_cast<int64_t>(width / 8 + height / 8) * scale) / zoom;
}

// The action a reaction line's Reaction gives; `unchanged` for 0 and unknown values.
int32_t EffectReaction(int32_t reaction, int32_t action, bool fromBehind, int32_t unchanged) {
    switch (reaction) {
    case 1: return fromBehind ? 24 : 6;
    case 2: return 43;
    case 3: return 57;
    case 4: return action == 44 ? 24 : 44;
    case 5: return 45;
    case 6: return fromBehind ? 6 : 24;
    case 7: return 46;
    case 8: return 23;
    case 9: return 83;
    case 10: return 82;
    default: return unchanged;
    }
}

// The strike sound: the state's own "_damaged" sound, else the common one by strength.
void StrikeSound(const OptionObject* n, const char* name, int32_t strength, void (*pool)(const char*),
                 void (*voice)(const char*, int)) {
    char path[128];
    std::snprintf(path, sizeof path, "%s\\%s_damaged.ot", n->Folder, name);
    if (platform::FileExists(path)) {
        pool(path);
        return;
    }
    const char* common = strength <= 5 ? "common\\ot\\打撃小.ot" : strength <= 7 ? "common\\ot\\打撃中.ot" : "common\\ot\\打撃大.ot";
    voice(common, 2);
}

bool OneOfCrouch(int32_t a) {
    switch (a) {
    case 19: case 20: case 21: case 22: case 23: case 24: case 26: case 27: case 28: case 29: case 30: case 31:
        return true;
    default:
        return false;
    }
}

void CountCombo(FighterState& h) { h.ComboCount = h.HitInProgress != 0 ? h.ComboCount + 1 : 1; }

} // namespace

void CheckOptionHitPlayer(OptionObject** ref) {
    if (!ref || !*ref) return;
    OptionObject* n = *ref;
    // The state that strikes names every file of this test, also after the test changed it.
    char name[32];
    NodeName(n, name);
    const ShotAttack atk = ReadAttack(n, name);
    // A negative damage (a damaged attack file) costs nothing: a shot never heals the fighter.
    const int64_t loss = atk.Damage < 0 ? 0 : atk.Damage;
    const int32_t z = Zoom();
    const int slot = n->Slot < 0 ? 0 : n->Slot >= kOptionPoolSize ? kOptionPoolSize - 1 : n->Slot;
    const int32_t w8 = OptionImageInfo[slot].Width / 8, h8 = OptionImageInfo[slot].Height / 8;

    // Line.
    if (CutLine_head && IsBoxOnLine(CutLine_head, Clamp32(static_cast<int64_t>(n->X) - w8), Clamp32(static_cast<int64_t>(n->X) + w8),
                                    Clamp32(static_cast<int64_t>(n->Y) - h8), Clamp32(static_cast<int64_t>(n->Y) + h8)))
        AbortCutLine();

    const int struckSide = HumanSide <= 1 ? 1 : 2;
    FighterState& f = Fighter(struckSide);
    FighterState& other = OtherFighter(struckSide);
    if (n->State == OptionWait || n->State == OptionHit) {
        const int32_t rf = BodyRadius(f.ImageInfo.Width, f.ImageInfo.Height, f.Scale, z);
        if (Distance(f.PosX, f.PosY, n->X, n->Y) <= static_cast<float>(rf) + NodeRadius(n)) {
            // Guard pose.
            if (f.InAction == 0 && ((f.Stick == 2 && n->Direction == -1) || (f.Stick == 1 && n->Direction == 1)))
                f.Action = 3;
            const bool airborne = f.PosY < f.GroundY && f.OnGround == 0;
            const int32_t action = f.Action;
            const bool guarded = ((atk.Kind == 0 || atk.Kind == 9) && (action == 3 || action == 22)) ||
                                 (atk.Kind == 1 && (action == 3 || (action == 22 && airborne))) ||
                                 (atk.Kind == 2 && action == 22);
            const int32_t midX = Middle(f.PosX, n->X), midY = Middle(f.PosY, n->Y);
            const bool fromBehind = f.Facing == n->Direction;
            if (guarded) {
                if (atk.Counter % 2 == 0) n->State = OptionVanish;
                other.PushDirection = -n->Direction;
                f.Life = Clamp32(static_cast<int64_t>(f.Life) - loss / 3);
                f.InAction = 1;
                f.GuardHit = 1;
                if (struckSide == 1) PlaySop("common\\ot\\ガード小.ot");
                else PlayFop("common\\ot\\ガード小.ot");
                other.SparkPoint[0] = midX;
                other.SparkPoint[1] = midY;
            } else {
                other.SparkPoint[0] = midX;
                other.SparkPoint[1] = midY;
                const bool standing = (f.PosY == f.GroundY || f.OnGround != 0) && !OneOfCrouch(action);
                int32_t next = action;
                switch (atk.Reaction) {
                case 0: case 11: next = 5; break;
                case 1: next = fromBehind ? 24 : 6; break;
                case 2:
                    next = 43;
                    if (standing) f.OnGround = 0;
                    break;
                case 3: next = 57; break;
                case 4: next = action == 44 ? 24 : 44; break;
                case 5: next = 45; break;
                case 6: next = fromBehind ? 6 : 24; break;
                case 7: next = 46; break;
                case 8: next = 23; break;
                case 9: next = airborne ? 83 : 23; break;
                case 10: next = airborne ? 82 : fromBehind ? 6 : 24; break;
                default: break;
                }
                f.Action = next;
                n->State = OptionHit;
                if (f.HitFrameCounter >= 1) f.HitFrameCounter = 1;
                if (f.DownFrameCounter >= 1) f.DownFrameCounter = 1;
                f.Life = Clamp32(static_cast<int64_t>(f.Life) - loss);
                f.StunLength = atk.Strength;
                other.PushDirection = -n->Direction;
                f.InAction = 1;
                // A defence buff takes the reaction back but not the damage.
                if (f.DefenceBuffTimer != 0 && f.Action != f.PrevAction) {
                    f.Action = f.PrevAction.load();
                    f.InAction = 0;
                    if (f.FrameCounter > 0) f.FrameCounter = f.FrameCounter - 1;
                    if (f.MotionFrameCounter > 0) f.MotionFrameCounter = f.MotionFrameCounter - 1;
                    f.StunLength /= 3;
                }
                if (struckSide == 1) StrikeSound(n, name, atk.Strength, PlaySop, PlaySecond);
                else StrikeSound(n, name, atk.Strength, PlayFop, PlayFirst);
            }
            // The frame's reaction line, guarded or not.
            int32_t reaction = 0, code = 0;
            if (ReadReactionLine(n, name, reaction, code)) {
                f.Action = EffectReaction(reaction, f.Action, fromBehind, f.Action);
                ApplyHitEventCode(struckSide, code);
            }
        }
    }
    // Outside the territory the shot vanishes.
    if (!IsInPolygon(MyPoint_head, n->X, n->Y)) n->State = OptionVanish;
}

void CheckOptionHitEnemy(OptionObject** ref, int e) {
    if (!ref || !*ref || e < 0 || e > 1) return;
    OptionObject* n = *ref;
    // The state that strikes names every file of this test, also after the test changed it.
    char name[32];
    NodeName(n, name);
    const ShotAttack atk = ReadAttack(n, name);
    if (n->State != OptionWait && n->State != OptionHit) return;
    EnemySlot& enemy = EnemySlots[e];
    const int32_t z = Zoom();
    const int32_t re = BodyRadius(enemy.ImageInfo.Width, enemy.ImageInfo.Height, enemy.Scale, z);
    const int32_t ex = enemy.Pos.X, ey = enemy.Pos.Y;
    if (Distance(ex, ey, n->X, n->Y) > static_cast<float>(re) + NodeRadius(n)) return;
    FighterState& h = HumanFighter();
    h.SparkPoint[0] = Middle(ex, n->X);
    h.SparkPoint[1] = Middle(ey, n->Y);
    const int32_t action = enemy.Action;
    const bool fromBehind = enemy.Facing == n->Direction;
    const bool above = ey < enemy.GroundY;
    int32_t next = action;
    switch (atk.Reaction) {
    case 0: case 11: next = 5; break;
    case 1: next = fromBehind ? 24 : 6; break;
    case 2: next = 43; break;
    case 3: next = 57; break;
    case 4: next = action == 44 ? 24 : 44; break;
    case 5: next = 45; break;
    case 6: next = fromBehind ? 6 : 24; break;
    case 7: next = 46; break;
    case 8: next = 23; break;
    case 9: next = above ? 83 : 23; break;
    case 10: next = above ? 82 : fromBehind ? 6 : 24; break;
    default: break;
    }
    enemy.Action = next;
    n->State = OptionHit;
    enemy.Tick = 0;
    CountCombo(h);
    const int32_t life = enemy.Life;
    const int32_t current = life % 10000;
    // A negative damage (a damaged attack file) neither heals nor runs past the life's range.
    const int32_t dealt = atk.Damage < 0 ? 0 : atk.Damage;
    if (dealt >= current) {
        enemy.Life = life - current;
        enemy.Action = 33;
    } else {
        enemy.Life = life - dealt;
    }
    h.ComboDamage = Clamp32(static_cast<int64_t>(h.ComboDamage) + atk.Damage);
    StrikeSound(n, name, atk.Strength, PlayFop, PlayFirst);
    int32_t reaction = 0, code = 0;
    if (ReadReactionLine(n, name, reaction, code)) enemy.Action = EffectReaction(reaction, enemy.Action, fromBehind, enemy.Action);
}

void CheckOptionHitOption(OptionObject** ref) {
    if (!ref || !*ref) return;
    OptionObject* n = *ref;
    // The state that strikes names every file of this test, also after the test changed it.
    char name[32];
    NodeName(n, name);
    const int32_t strength = ReadAttack(n, name).Strength;
    const float rn = NodeRadius(n);
    FighterState& h = HumanFighter();
    for (OptionObject* p = EnemyOptionList; p && EnemyOptionList; p = p->Next) {
        if (n->State < OptionAppear || n->State > OptionHit) break;
        if (p->State == OptionGone) continue;
        if (Distance(p->X, p->Y, n->X, n->Y) > NodeRadius(p) + rn) continue;
        h.SparkPoint[0] = Middle(p->X, n->X);
        h.SparkPoint[1] = Middle(p->Y, n->Y);
        n->State = OptionHit;
        p->State = OptionHit;
        CountCombo(h);
        StrikeSound(n, name, strength, PlayFop, PlayFirst);
    }
}
