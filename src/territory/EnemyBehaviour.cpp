// The enemies' behaviours: every tick an idle enemy picks its next action from where it stands,
// where its target is and the tick's random number; some actions fire shots, and a few enemies
// can grab the player (which also picks the story scene shown if the player then loses).
//
// The choices are steady within a second: they come from C = slot + FrameRandom, and the round
// tick draws FrameRandom from a generator seeded with the clock's seconds.
#include "territory/EnemyBehaviour.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "state/FighterState.h"
#include "state/Zoom.h"
#include "state/ModeFlags.h"
#include "state/SceneState.h"
#include "state/GameFlags.h"
#include "objects/OptionObjects.h"
#include "shell/Screen.h"
#include "story/DramaState.h"
#include "state/DramaState.h"
#include "territory/Enemy.h"
#include "territory/Round.h"
#include "territory/Territory.h"

namespace {

// The actions the behaviours treat as idle: a new action is chosen only while the enemy is in one
// of these, and the step (62) is among them, so a stepping enemy can still switch.
bool InIdle(int32_t a) { return OneOf(a, {0, 1, 2, 19, 20, 21, 34, 35, 36, 59, 60, 61, 62, 78, 79, 80}); }
// Idle actions plus the attack actions; together with TargetHit this decides whether an enemy
// reacts to its target being hit instead of making an ordinary choice.
bool InReaction(int32_t a) { return InIdle(a) || OneOf(a, {7, 8, 10, 11, 26, 27, 29, 30, 37, 38, 40, 41}); }

// Squares into 64 bits, so the squared distances kept in Look.D cannot wrap for large screen
// coordinates.
int64_t Sq(int64_t v) { return v * v; }

// What every behaviour works with in one tick.
struct Look {
    int Slot;
    EnemySlot& E;
    FighterState& T;  // target: the nearer fighter (player 2 on a tie), or the one HumanSide names
    FighterState& H;  // the human fighter
    int32_t X, Y;     // the enemy's position at the start of the tick
    int32_t Tx, Ty;
    int32_t L;        // level of the player that is not the target
    int64_t D;        // squared distance to the target
    // Never negative (LookAround clamps it), so every C % n the behaviours use lies in 0..n-1 and
    // can index their choice tables directly.
    int32_t C;        // slot + FrameRandom
};

// HumanSide 2 always gives Player2 and HumanSide 1 always gives Player1; any other value compares
// squared distances, and equal distances (d1 = d2) go to Player2 through the >= test.
FighterState& TargetOf(int32_t x, int32_t y) {
    if (HumanSide == 2) return Player2;
    if (HumanSide != 1) {
        const int64_t d1 = Sq(x - Player1.PosX) + Sq(y - Player1.PosY);
        const int64_t d2 = Sq(x - Player2.PosX) + Sq(y - Player2.PosY);
        if (d1 >= d2) return Player2;
    }
    return Player1;
}

Look LookAround(int slot) {
    EnemySlot& e = EnemySlots[slot];
    const int32_t x = e.Pos.X, y = e.Pos.Y;
    FighterState& t = TargetOf(x, y);
    // HumanSide 2 or above picks fighter 2; any other value, including 0, picks fighter 1.
    FighterState& h = Fighter(HumanSide >= 2 ? 2 : 1);
    // Compared by address, so "other" is whichever player record TargetOf did not return.
    FighterState& other = &t == &Player1 ? Player2 : Player1;
    const int32_t tx = t.PosX, ty = t.PosY;
    int32_t c = slot + static_cast<int32_t>(FrameRandom);
    // A negative FrameRandom could make slot + FrameRandom negative; clamping to 0 keeps C % n
    // non-negative for the switches and table lookups below.
    if (c < 0) c = 0;
    return Look{slot, e, t, h, x, y, tx, ty, other.Level, Sq(x - tx) + Sq(y - ty), c};
}

bool ChanceTest(const Look& k) {
    // Passes when the level is at least C % 100: in game mode 0 the computer level is used,
    // otherwise the non-target player's level. A level of 30 with C = 1234 gives 34, so it fails;
    // a level of 99 or more always passes.
    return GameMode == 0 ? ComLevel >= k.C % 100 : k.L >= k.C % 100;
}

bool GuardMoment(const Look& k) {
    // All three must hold: the target is at least 3 frames before the end of its current action, C
    // is a multiple of 6, and the level chance passes.
    return k.T.FrameCounter <= k.T.FrameCount - 3 && k.C % 6 == 0 && ChanceTest(k);
}

// A side blow counts as a hit on the target, as does a normal hit.
bool TargetHit(const Look& k) { return k.T.HitFrameCounter != 0 || k.T.SideBlowCounter != 0; }
bool HumanHit(const Look& k) { return k.H.HitFrameCounter != 0; }

// Every change of Action goes through here: a step started from another action takes its facing.
void SetAction(Look& k, int32_t action) {
    EnemySlot& e = k.E;
    // The facing is chosen only on entering the step from another action; an enemy already
    // stepping keeps its facing. The squared horizontal gap is compared with a quarter of the
    // screen width: inside it the facing follows C's parity, beyond it the enemy faces opposite to
    // the target.
    if (action == 62 && e.Action != 62) {
        if (Sq(k.X - k.Tx) <= ScreenWidth / 4) e.Facing = k.C % 2 == 0 ? -1 : 1;
        else e.Facing = -k.T.Facing;
    }
    e.Action = action;
}

void GuardReaction(Look& k) {
    // A target above its ground line (Ty < GroundY) brings action 1 or 2, otherwise 20 or 21; the
    // larger number of each pair is used when the target is to the enemy's left.
    if (k.Ty < k.T.GroundY) SetAction(k, k.Tx < k.X ? 2 : 1);
    else SetAction(k, k.Tx < k.X ? 21 : 20);
}

// Each of these four returns the first action of its pair when the target is left of the enemy (Tx
// < X), the second otherwise.
int32_t WalkToward(const Look& k) { return k.Tx < k.X ? 1 : 2; }
int32_t JumpToward(const Look& k) { return k.Tx < k.X ? 35 : 36; }
int32_t HighJumpToward(const Look& k) { return k.Tx < k.X ? 60 : 61; }
int32_t AirJumpToward(const Look& k) { return k.Tx < k.X ? 79 : 80; }

bool SmallFor13(const Look& k, int32_t number) {
    // When this fails, the callers use the step (62) in place of action 13. For number 23 the
    // round count must pass 20, for the others 10, unless the enemy's Scale is under 81.
    return k.E.Scale < 81 || RoundCount > (number == 23 ? 20 : 10);
}
bool SmallFor14(const Look& k, int32_t number) {
    // For number 23, action 14 also needs an empty enemy option list, so a new one cannot start
    // while an earlier shot is still alive.
    if (number == 23) return k.E.Scale < 91 && EnemyOptionList == nullptr;
    return k.E.Scale < 71 || RoundCount > 10;
}

// The step turns back at the screen's edges and starts over.
void StepTurn(Look& k) {
    EnemySlot& e = k.E;
    // Only on the last frame of a step: the facing may flip, and Tick goes back to 1 so the step
    // plays again.
    if (e.Action == 62 && e.Tick >= e.FrameCount - 1) {
        const int32_t x = e.Pos.X;
        // Facing 1 flips when x is within twice EdgeMargin of the left side; facing -1 flips
        // within that distance of the right side.
        if ((e.Facing == 1 && x < 2 * EdgeMargin) || (e.Facing == -1 && x > ScreenWidth - 2 * EdgeMargin))
            e.Facing = -e.Facing;
        e.Tick = 1;
    }
}

// ---------------------------------------------------------------- grabs
bool GrabAllowed(const Look& k, bool needsGround) {
    // Odd C alone makes this false on about half the ticks. The human must have just been hit,
    // still have an action, have item bit 23 set in its save data, and be fighter number 3. The
    // enemy must be at full scale 100, and when needsGround is set, the human must be on the
    // ground.
    return HumanHit(k) && k.H.Action != kActionNone && k.C % 2 == 1 && (k.H.SaveData.ItemBits & (1 << 23)) != 0 &&
           k.E.Scale == 100 && k.H.FighterNo == 3 && (!needsGround || k.H.OnGround != 0);
}

// Picks the lose drama of a grab: the first candidate not seen yet, marked x 100.
void PickLoseDrama(std::initializer_list<int32_t> candidates) {
    // A lose drama already picked this round is kept.
    if (LoseDramaNo != 0) return;
    for (int32_t c : candidates) {
        // LoseDramaNo is set to the candidate before IsDramaSeen(2) is asked. With candidates {3,
        // 4, 5}, where 3 was seen and 4 was not, the result is 400.
        LoseDramaNo = c;
        if (IsDramaSeen(2) == 0) {
            LoseDramaNo = c * 100;
            return;
        }
    }
    // Every candidate seen leaves no lose drama.
    LoseDramaNo = 0;
}

void Grab(Look& k, int32_t special, std::initializer_list<int32_t> candidates) {
    SetAction(k, special);
    // Setting the human's action to kActionNone holds it while the grab plays; DrawEnemy lets it
    // go when the grab ends.
    k.H.Action = kActionNone;
    // The special starts from its first frame.
    k.E.Frame = 1;
    PickLoseDrama(candidates);
}

// ---------------------------------------------------------------- shots
void Shoot(Look& k, const char* folder, int32_t letter, int32_t a, int32_t b, float scale, int32_t pattern) {
    EnemySlot& e = k.E;
    // A zoom denominator below 1 counts as 1, so the divisions below never divide by zero.
    const int32_t z = ZoomDenominator < 1 ? 1 : static_cast<int32_t>(ZoomDenominator);
    const int32_t s = e.Scale;
    const int32_t facing = e.Facing;
    const int32_t pw = e.ImageInfo.Width, ph = e.ImageInfo.Height;
    // The shot starts at the picture's back edge plus the offset a, both scaled and mirrored by
    // facing. Width 200, scale 100, zoom 100, facing 1 and a = 13 give Pos.X - 100 + 13.
    const int32_t x = e.Pos.X - (facing * pw * s / z) / 2 + facing * (a * s / z);
    // Vertically, the origin is a quarter of the scaled picture height above Pos.Y, then offset b
    // is added, scaled.
    const int32_t y = e.Pos.Y - (ph * s / z) / 4 + b * s / z;
    AddOption(&EnemyOptionList, folder, letter, x, y, scale, 0, facing, pattern);
}

void Shots(Look& k, int32_t number) {
    EnemySlot& e = k.E;
    // Only on tick 3 of an action, so each pass through a shooting action fires once.
    if (e.Tick != 3) return;
    const int32_t action = e.Action;
    const float scale = static_cast<float>(static_cast<int32_t>(e.Scale));
    const int32_t seconds = RoundSeconds;
    // The pattern follows the round's seconds. Number 21 uses 22..30 (40 seconds give 26), number
    // 22 uses 32..36.
    if (number == 21 && action == 13) Shoot(k, "21A0", 'A', 13, 30, scale, seconds % 9 + 22);
    else if (number == 22 && action == 13) Shoot(k, "22A0", 'A', 13, 30, scale, seconds % 5 + 32);
    else if (number == 23 && action == 13) {
        // An enemy above its target (smaller Y) fires letter B with patterns 12..19; otherwise it
        // fires letter C with 22..30.
        if (e.Pos.Y < k.Ty) Shoot(k, "23A0", 'B', 13, 157, scale, seconds % 8 + 12);
        else Shoot(k, "23A0", 'C', 13, 157, scale, seconds % 9 + 22);
    } else if (number == 23 && action == 14 && EnemyOptionList == nullptr) {
        // Fires only while no enemy option is alive, at one and a half times the enemy's scale.
        // Odd C gives pattern 61, even C 62.
        Shoot(k, "23A0", 'A', 13, 157, static_cast<float>(e.Scale * 3 / 2), k.C % 2 == 1 ? 61 : 62);
    }
}

// ---------------------------------------------------------------- number 21
void Choice21(Look& k, bool needThird) {
    EnemySlot& e = k.E;
    // C % 5 picks one of five moves. In case 1 the enemy reacts only when it is above the human;
    // otherwise its action is left as it was.
    switch (k.C % 5) {
    case 0: SetAction(k, 14); break;
    case 1:
        if (e.Pos.Y < k.H.PosY) SetAction(k, 15);
        break;
    case 2: SetAction(k, 55); break;
    case 3:
        // Action 56 needs slot 0, C a multiple of 3, and a small scale or a late round; otherwise
        // the enemy steps.
        SetAction(k, (e.Scale < 71 || RoundCount > 10) && k.C % 3 == 0 && k.Slot == 0 ? 56 : 62);
        break;
    default:
        // In a reaction, only C values that are multiples of 3 reach action 13 or the step; the
        // others leave the action unchanged.
        if (needThird && k.C % 3 != 0) break;
        SetAction(k, SmallFor13(k, 21) ? 13 : 62);
        break;
    }
}

} // namespace

void DecideEnemyAction21(int slot) {
    if (slot < 0 || slot >= EnemySlotCount) return;
    Look k = LookAround(slot);
    EnemySlot& e = k.E;
    if (InReaction(e.Action) && TargetHit(k)) {
        // A grab is possible only from action 37. C = 7 (odd, 7 % 3 = 1) gives special 71 with
        // drama 11; C = 3 gives special 72 with drama 12.
        if (e.Action == 37 && GrabAllowed(k, false)) {
            if (k.C % 3 != 0) Grab(k, 71, {11});
            else Grab(k, 72, {12});
        } else {
            Choice21(k, true);
        }
    } else if (InIdle(e.Action)) {
        // An enemy more than 200 above its ground, or already stepping, keeps stepping; otherwise
        // it takes action 59 and remembers 59 as its jump action.
        if (e.Pos.Y < e.GroundY - 200 || e.Action == 62) {
            SetAction(k, 62);
        } else {
            SetAction(k, 59);
            e.JumpAction = 59;
        }
        StepTurn(k);
        // Runs after StepTurn, so its choice can replace the step just set.
        Choice21(k, false);
        // Airborne, not on an object and within 100 units of the target (D ≤ 10000): this
        // overrides every choice above.
        if (e.Pos.Y < e.GroundY && e.OnObject == 0 && k.D <= 10000) SetAction(k, 37);
    }
    // Runs on every tick, reacting or not, so a shooting action reached any way fires on its tick
    // 3.
    Shots(k, 21);
}

void DecideEnemyAction22(int slot) {
    if (slot < 0 || slot >= EnemySlotCount) return;
    Look k = LookAround(slot);
    EnemySlot& e = k.E;
    // Kept so a vanishing jump that would leave the territory can be undone.
    const int32_t x0 = e.Pos.X, y0 = e.Pos.Y;
    auto thirteen = [&] { SetAction(k, SmallFor13(k, 22) ? 13 : 62); };
    // Unlike number 23, number 22 needs C to be a multiple of 3 before it uses action 14.
    auto fourteen = [&] { SetAction(k, SmallFor14(k, 22) && k.C % 3 == 0 ? 14 : 62); };
    if (InIdle(e.Action)) {
        if (GuardMoment(k)) {
            GuardReaction(k);
        } else if (k.D < 250000) {
            switch (k.C % 4) {
            case 0: SetAction(k, 7); break;
            case 1: thirteen(); break;
            case 2: SetAction(k, 37); break;
            default: fourteen(); break;
            }
        } else {
            switch (k.C % 4) {
            case 0: SetAction(k, WalkToward(k)); break;
            case 1: SetAction(k, 62); break;
            case 2: thirteen(); break;
            default: fourteen(); break;
            }
        }
        // In the air and not on an object, this second table replaces whatever was chosen above.
        if (e.Pos.Y < e.GroundY && e.OnObject == 0) {
            switch (k.C % 4) {
            case 0: SetAction(k, 37); break;
            case 1: SetAction(k, WalkToward(k)); break;
            case 2: thirteen(); break;
            default: fourteen(); break;
            }
        }
    }
    if (Player1.Freeze == 0 && Player2.Freeze == 0 && e.Action == 14) {
        // The vanishing special: a pseudo-random jump each tick, undone when it leaves the territory.
        const int32_t s = k.C % 2 == 1 ? 1 : -1;
        // A negative FrameRandom gives r % 3 of -1 or -2, which falls through to the diagonal
        // jump.
        const int32_t r = FrameRandom;
        int32_t x = e.Pos.X, y = e.Pos.Y;
        // A jump moves up to 99 units along one axis, or up to 112 and 118 diagonally; the sign
        // follows C's parity.
        if (r % 3 == 0) x += s * (k.C % 100);
        else if (r % 3 == 1) y += s * (k.C % 100);
        else {
            x += s * (k.C % 113);
            y += s * (k.C % 119);
        }
        // A landing point outside the territory polygon puts the enemy back where the tick began,
        // so it does not move on that tick.
        if (IsInPolygon(MyPoint_head, x, y) == 0) {
            x = x0;
            y = y0;
        }
        e.Pos.X = x;
        e.Pos.Y = y;
    }
    Shots(k, 22);
}

void DecideEnemyAction23(int slot) {
    if (slot < 0 || slot >= EnemySlotCount) return;
    Look k = LookAround(slot);
    EnemySlot& e = k.E;
    auto thirteen = [&] { SetAction(k, SmallFor13(k, 23) ? 13 : 62); };
    // Number 23's version of action 14 has no C % 3 gate; it is limited by scale and by one live
    // shot instead.
    auto fourteen = [&] { SetAction(k, SmallFor14(k, 23) ? 14 : 62); };
    if (InIdle(e.Action)) {
        // An enemy more than 300 above its ground, or already stepping, keeps stepping. Otherwise
        // it takes action 34 while its jump action is set to 59.
        if (e.Pos.Y < e.GroundY - 300 || e.Action == 62) {
            SetAction(k, 62);
        } else {
            SetAction(k, 34);
            e.JumpAction = 59;
        }
        StepTurn(k);
        const int32_t y = e.Pos.Y;
        if (y < e.GroundY && e.OnObject == 0) {
            // Close means more than 200 above its ground, within 350 units horizontally (350² =
            // 122500) and within 250 vertically (250² = 62500).
            const bool close = y < e.GroundY - 200 && Sq(e.Pos.X - k.Tx) <= 122500 && Sq(y - k.Ty) <= 62500;
            switch (k.C % 6) {
            case 0:
                if (close) SetAction(k, 37);
                break;
            case 1: thirteen(); break;
            case 2: fourteen(); break;
            // C % 6 from 3 to 5 gives action 0, so half the airborne choices are that action.
            default: SetAction(k, 0); break;
            }
        } else {
            switch (k.C % 4) {
            case 0: SetAction(k, 0); break;
            case 1: SetAction(k, 37); break;
            case 2: thirteen(); break;
            default: fourteen(); break;
            }
        }
    }
    Shots(k, 23);
}

void DecideEnemyAction(int slot) {
    if (slot < 0 || slot >= EnemySlotCount) return;
    Look k = LookAround(slot);
    EnemySlot& e = k.E;
    const int32_t number = e.Kind % 100;
    if (InReaction(e.Action) && TargetHit(k)) {
        // Number 1 reacts only from actions 8 and 10, and number 11 only while its action name is
        // "sp" or "mp". For any other fighter number, a hit on the target leaves its action
        // unchanged.
        if (number == 1 && (e.Action == 8 || e.Action == 10)) {
            if (GrabAllowed(k, true)) {
                // From action 10 the grab is special 73 with dramas 6 and 7. From action 8, an odd
                // FrameRandom gives 56, otherwise 71, each with its own drama candidates.
                if (e.Action == 10) Grab(k, 73, {6, 7});
                else if (FrameRandom % 2 == 1) Grab(k, 56, {3, 4, 5});
                else Grab(k, 71, {1, 2, 8, 9});
            } else {
                static const int32_t kChoice[5] = {13, 14, 15, 70, 55};
                // C is never negative, so C % 5 always indexes within the table.
                SetAction(k, kChoice[k.C % 5]);
            }
        } else if (number == 11 && (std::strcmp(e.ActionName, "sp") == 0 || std::strcmp(e.ActionName, "mp") == 0)) {
            if (GrabAllowed(k, true)) {
                Grab(k, 71, {10});
                // Besides the lose drama, this grab sets the story drama to 10 unless
                // IsDramaSeen(1) reports it already seen.
                if (DramaNo == 0) {
                    DramaNo = 10;
                    if (IsDramaSeen(1) != 0) DramaNo = 0;
                }
            } else {
                static const int32_t kChoice[3] = {13, 14, 16};
                SetAction(k, kChoice[k.C % 3]);
            }
        }
        // A reaction tick never goes on to the idle choices, even when nothing was chosen.
        return;
    }
    if (!InIdle(e.Action)) return;
    const int32_t y = e.Pos.Y;
    const int32_t c = k.C;
    if (y == e.GroundY || e.OnObject == 1) {
        if (GuardMoment(k)) {
            GuardReaction(k);
            return;
        }
        // The bands are 600, 400, 300 and 200 units. A failed C gate falls to the next band down,
        // so a far enemy can use a nearer table: D = 400000 with c = 9 fails 9 % 4 but passes 9 %
        // 3, giving pick[1], a jump toward.
        if (k.D >= 360000 && c % 4 == 0) {
            const int32_t pick[5] = {WalkToward(k), JumpToward(k), HighJumpToward(k), 62, 0};
            SetAction(k, pick[c % 5]);
        } else if (k.D >= 160000 && c % 3 == 0) {
            const int32_t pick[4] = {WalkToward(k), JumpToward(k), AirJumpToward(k), 0};
            SetAction(k, pick[c % 4]);
        } else if (k.D >= 90000 && c % 2 == 0) {
            const int32_t pick[6] = {WalkToward(k), JumpToward(k), AirJumpToward(k), 0, 30, 11};
            SetAction(k, pick[c % 6]);
        } else if (k.D >= 40000 && c % 2 == 0) {
            const int32_t pick[7] = {WalkToward(k), 8, 29, 0, 30, 11, JumpToward(k)};
            SetAction(k, pick[c % 7]);
        } else if (k.D < 40000 && c % 2 == 0) {
            const int32_t pick[9] = {WalkToward(k), 7, 10, 8, 11, 26, 29, 27, 30};
            SetAction(k, pick[c % 9]);
        }
    } else if (y < e.GroundY && e.OnObject == 0) {
        // In the air, an enemy attacks only when within 50 units horizontally (2500 = 50²);
        // otherwise it keeps its action.
        if (Sq(e.Pos.X - k.Tx) <= 2500) {
            static const int32_t kAir[4] = {41, 38, 40, 37};
            SetAction(k, kAir[c % 4]);
        }
    }
}

void DecideEnemyActionOld(int slot) {
    if (slot < 0 || slot >= EnemySlotCount) return;
    Look k = LookAround(slot);
    EnemySlot& e = k.E;
    // This behaviour always faces right.
    e.Facing = 1;
    const int32_t action = e.Action;
    auto named = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (std::strcmp(e.ActionName, n) == 0) return true;
        return false;
    };
    // On a hit, the current action name maps straight to a reaction action, without going through
    // SetAction.
    if (OneOf(action, {0, 1, 2, 7, 8, 10, 11, 19, 26, 27, 29, 30, 34, 37, 38, 40, 41, 47, 62, 63}) && TargetHit(k)) {
        if (named({"stand", "crouch", "jsk"})) e.Action = 10;
        else if (named({"sk"})) e.Action = 29;
        else if (named({"jsp", "fwalk", "step"})) e.Action = 7;
        else if (named({"sp"})) e.Action = 26;
        else if (named({"intro", "jump", "jmp"})) e.Action = 8;
        else if (named({"mp"})) e.Action = 27;
        else if (named({"cmp"})) {
            // This grab skips the item bit and scale checks of GrabAllowed and picks no drama.
            if (HumanHit(k) && k.H.Action != kActionNone && k.C % 2 == 1 && k.H.FighterNo == 3) {
                e.Action = 71;
                k.H.Action = kActionNone;
                e.Frame = 1;
            }
        }
        return;
    }
    if (!OneOf(action, {0, 1, 2, 19, 34, 37, 38, 40, 41, 47, 62, 63})) return;
    const int32_t x = e.Pos.X, y = e.Pos.Y;
    // For two thirds of C values, the walk direction turns toward the target along the axis with
    // the larger gap. On the y axis, 2 means the target is below (y < Ty) and 8 above; on the x
    // axis, 6 means the target is to the right and 4 to the left.
    if (k.C % 3 != 0) {
        if (Sq(x - k.Tx) < Sq(y - k.Ty)) e.WalkDir = y < k.Ty ? 2 : 8;
        else e.WalkDir = x < k.Tx ? 6 : 4;
    }
    if (GuardMoment(k)) {
        e.Action = k.Tx < x ? 2 : 1;
        return;
    }
    const int32_t dir = e.WalkDir;
    const int32_t speed = e.Speed;
    // Within 70 units (4900 = 70²), each direction has its own close action. In every branch, a
    // WalkDir other than 2, 4, 6 or 8 changes nothing.
    if (k.D < 4900) {
        switch (dir) {
        case 2: e.Action = 10; break;
        case 4: e.Action = 7; break;
        case 6: e.Action = 11; break;
        case 8: e.Action = 8; break;
        default: break;
        }
    } else if (k.C % 4 == 0 || OneOf(action, {38, 40, 62, 63})) {
        switch (dir) {
        case 2: e.Action = 40; e.Pos.Y = y + 2 * speed; break;
        case 4: e.Action = 62; e.Pos.X = x - 2 * speed; break;
        case 6: e.Action = 63; e.Pos.X = x + 2 * speed; break;
        case 8: e.Action = 38; e.Pos.Y = y - 2 * speed; break;
        default: break;
        }
    } else if (k.C % 4 == 1) {
        switch (dir) {
        case 2: e.Action = 0; break;
        case 4: e.Action = 37; break;
        case 6: e.Action = 41; break;
        case 8: e.Action = 47; break;
        default: break;
        }
    } else {
        // The remaining C values walk one Speed along the direction.
        switch (dir) {
        case 2: e.Action = 19; e.Pos.Y = y + speed; break;
        case 4: e.Action = 1; e.Pos.X = x - speed; break;
        case 6: e.Action = 2; e.Pos.X = x + speed; break;
        case 8: e.Action = 34; e.Pos.Y = y - speed; break;
        default: break;
        }
    }
}

void RunEnemyBehaviour(int slot) {
    if (slot < 0 || slot >= EnemySlotCount) return;
    // Only Kind % 100 decides the behaviour: 121 runs number 21's choices.
    switch (EnemySlots[slot].Kind % 100) {
    case 21: DecideEnemyAction21(slot); break;
    case 22: DecideEnemyAction22(slot); break;
    case 23: DecideEnemyAction23(slot); break;
    default: DecideEnemyAction(slot); break;
    }
}
