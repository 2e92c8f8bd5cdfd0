/*
 * Chooses what follows an adventure fight and spawns territory enemies. ChooseEncounter reads both
 * fighters' numbers, counts the human's set stage flags while the story thread runs, and resets
 * the page state. It then lets ChooseDrama set DramaNo from the own fighter, StoryStage and that
 * count, and ChooseOpponent pick the next computer fighter, sometimes raising ComLevel. The pick
 * is written into the computer side's FighterNo, after which its parameters and stand step are
 * set. ChooseDrama runs first because it can rewrite StoryStage, which ChooseOpponent switches on.
 */
#include "story/Encounters.h"

#include <cstdio>
#include <ctime>

#include "fighter/Animation.h"
#include "flow/FighterTable.h"
#include "objects/ItemCounts.h"
#include "platform/Clock.h"
#include "render/Hud.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "shell/TextWindow.h"
#include "state/ConfigValues.h"
#include "state/EnemySlots.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"
#include "state/SceneState.h"
#include "state/TerritoryState.h"
#include "story/Adventure.h"
#include "story/Unlocks.h"
#include "territory/Enemy.h"

namespace {

// These are bit masks passed to HoldsItem; GivePot also or-s kPot into the human's ItemBits.
constexpr int32_t kEgg = 0x10000, kPot = 0x80000, kTest = 0x40000, kAxe = 0x8000, kExtra = 0x800000;

// This is an upper bound only: a level plus an offset is never raised, just held at 99.
int32_t Cap(int32_t level) { return level > 99 ? 99 : level; }

// Stages 8 and 10 give a count of 5 and stage 13 gives 1; the bit and the count are always set
// together.
void GivePot(int32_t count) {
    FighterState& h = AdventureHuman();
    h.SaveData.ItemBits |= kPot;
    ChangeItemCount(50, count, HumanSideNo());
}

bool Won() { return AdventureHuman().WinCount >= WinsNeeded; }

// The drama after the fight (step 3).
void ChooseDrama(int32_t own, int32_t opp, int32_t n, bool story, int64_t t) {
    // Each branch keys on the own fighter number, then on the stage L. A later set overwrites an
    // earlier one, and a branch that sets nothing leaves DramaNo as it came in. Own fighter 1 is
    // handled even outside the story thread; all other fighters only while it runs.
    FighterState& h = AdventureHuman();
    const int32_t L = StoryStage;
    auto set = [](int32_t d) { DramaNo = d; };
    if (own == 1) {
        set(RoundCount == 1 ? 0 : 20);
        if (L == 17 && Won()) set(HoldsItem(kExtra) ? 71 : 61);
        return;
    }
    if (!story) return;
    switch (own) {
    case 2: case 3:
        if (DramaNo == 0) {
            // For a non-negative time, t % 8 + 1 gives 1..8; e.g. t = 1003 gives 4.
            if (HoldsItem(kExtra)) set(static_cast<int32_t>(t % 8) + 1);
            else set(RoundCount == 1 ? 0 : 20);
        }
        if (L == 17 && Won()) set(HoldsItem(kExtra) ? 71 : 61);
        return;
    case 7:
        switch (L) {
        case 1: if (n == 2) set(1); break;
        case 2: if (n == 3 && opp == 18) set(2); break;
        case 3: if (opp == 9) set(17); break;
        case 4: if (!LocationOpen(18)) set(18); break;
        case 5: if (!LocationOpen(10)) set(3); break;
        case 6: if (RoomNo == 0) set(5); break;
        case 7: if (!LocationOpen(10)) set(4); break;
        case 8: if (opp == 8) set(6); break;
        case 9: if (opp == 18 && !LocationOpen(6)) set(19); break;
        case 10: if (!LocationOpen(14)) set(7); break;
        case 11: if (!LocationOpen(15)) set(8); break;
        case 12: if (opp == 17) set(12); break;
        case 13: set(13); break;
        case 14: if (!LocationOpen(16)) set(9); break;
        case 15:
            if (LocationOpen(17)) {
                set(15);
                h.SaveData.StageFlags &= ~LocationBit(7);
            } else {
                set(10);
            }
            break;
        case 16: if (!FighterUnlocked(8)) set(11); break;
        case 17:
            if (opp == 13 && RoomNo % 2 != 0) set(LocationOpen(7) ? 14 : 51);
            else if (opp == 1 && RoomNo == 0) set(61);
            else if (opp == 1 && RoomNo == 4) set(71);
            break;
        case 18: if (opp == 5) set(20); break;
        default: break;
        }
        return;
    case 8:
        switch (L) {
        case 1: set(2); break;
        case 2:
            if (!FighterUnlocked(18)) {
                if (n >= 9) set(11);
                else if (n >= 7) set(8);
                else if (!HoldsItem(kTest)) set(1);
            }
            break;
        case 3: set(9); break;
        case 4: set(10); break;
        case 5: set(3); break;
        case 6: if (opp == 2 && !HoldsItem(kTest)) set(4); break;
        case 7: if (!HoldsItem(kTest)) set(6); break;
        case 8:
            if (HoldsItem(kTest) && h.Form != 0) set(7);
            else if (h.Action == 33 && !HoldsItem(kTest)) set(5);
            else if (opp == 12 && !HoldsItem(kPot)) {
                set(21);
                GivePot(5);
            }
            break;
        case 10:
            if (!HoldsItem(kPot)) {
                set(14);
                GivePot(5);
            } else if (!FighterUnlocked(18)) {
                set(GetItemCount(50, HumanSideNo()) >= 5 ? 16 : 12);
            }
            break;
        case 11: if (!FighterUnlocked(18)) set(13); break;
        case 12: set(19); break;
        case 13: set(20); break;
        case 14: if (!FighterUnlocked(18)) set(15); break;
        case 15: if (!FighterUnlocked(18)) set(17); break;
        case 16: if (!FighterUnlocked(18)) set(18); break;
        case 17: {
            const int c = ComputerSideNo();
            if (h.Form == 1 && opp == 1) {
                set(71);
                h.Skills = static_cast<int32_t>(static_cast<uint32_t>(h.Skills.load()) | 0x1000000u);
                GetNewCharacter(-8);
            } else if (opp == 1) {
                set(51);
            } else if (!FighterUnlocked(18)) {
                set(61);
                // Fighter 18 is given only when the computer has the smaller share of its life
                // left: 300/1000 (0.3) against the human's 500/1000 (0.5) unlocks it. A zero
                // MaxLife counts as a share of 0.
                if (c != 0) {
                    const FighterState& com = Fighter(c);
                    const double cr = com.MaxLife != 0 ? static_cast<double>(com.Life) / com.MaxLife : 0.0;
                    const double hr = h.MaxLife != 0 ? static_cast<double>(h.Life) / h.MaxLife : 0.0;
                    if (cr < hr) GetNewCharacter(18);
                }
            }
            break;
        }
        default: break;
        }
        return;
    case 10:
        set(L);
        if (L == 13 && !HoldsItem(kPot)) GivePot(1);
        if (L == 17) {
            if (opp == 1 && RoomNo == 0) set(71);
            else if (!LocationOpen(13)) set(61);
        }
        return;
    case 12: {
        // Every if below is tested in turn and the last match wins; the else-if chain after them
        // can overwrite that again, e.g. at stage 12 with n >= 12 and fighter 2 unlocked, 22 is
        // set twice.
        if (L == 9 && opp == 13 && n == 2) set(1);
        if (L == 18 && n == 3) set(2);
        if (L == 1 && n <= 5) set(3);
        if (L == 2 && n <= 5) set(4);
        if (L == 5 && n == 6) set(5);
        if (L == 6 && (opp == 21 || opp == 11)) set(6);
        if (L == 7 && opp == 10) set(7);
        if (L == 8 && opp == 13 && n == 9) set(8);
        if (L == 14 && n == 10) set(9);
        if (L == 15 && n == 11) set(10);
        if (L == 16 && !FighterUnlocked(2)) set(11);
        if (L == 12 || L == 13) set(22);
        if (L == 16 && !FighterUnlocked(2)) {
            set(11);
        } else if (L == 17 && opp == 1 && RoomNo == 2) {
            set(61);
        } else if (L == 17 && opp == 13 && !FighterUnlocked(2)) {
            set(12);
            // Sending the story back to stage 16 changes the stage that ChooseOpponent reads right
            // after.
            h.SaveData.StageFlags &= ~LocationBit(17);
            StoryStage = 16;
        } else if (n >= 12 && FighterUnlocked(2)) {
            set(22);
        }
        return;
    }
    case 18:
        switch (L) {
        case 2: set(LocationOpen(8) ? 19 : 2); break;
        case 16: set(17); break;
        case 17:
            if (!FighterUnlocked(8) && opp == 1) set(71);
            else if (opp == 1 || opp == 13) set(61);
            break;
        case 8:
            if (HoldsItem(kEgg)) set(8);
            else if (opp == 8) {
                set(8);
                GetNewCharacter(-8);
            } else {
                set(0);
            }
            break;
        // Stages without a rule play the drama of the same number.
        default: set(L); break;
        }
        return;
    // Every other own fighter plays the stage's drama. At stage 17, fighter 1 in an even room
    // gives 71; otherwise 61 when GetFighterUnlockBit returns 0.
    default:
        set(L);
        if (L == 17) {
            if (opp == 1 && RoomNo % 2 == 0) set(71);
            else if (!GetFighterUnlockBit()) set(61);
        }
        return;
    }
}

// The opponent (step 5); the level offset set where a rule gives one.
int32_t ChooseOpponent(int32_t own, int32_t opp, int32_t n) {
    // FrameRandom is read once and every residue comes from it, so the picks within a stage are
    // tied together: R = 7 gives r2 1, r3 1, r4 3 and r5 2.
    const int32_t R = FrameRandom;
    const int32_t r2 = R % 2, r3 = R % 3, r4 = R % 4, r5 = R % 5;
    const int32_t level = AdventureHuman().Level;
    // Only stages that call plus write ComLevel; e.g. level 97 with plus(5) gives 99. Other stages
    // leave the previous ComLevel.
    auto plus = [&](int32_t d) { ComLevel = Cap(level + d); };
    auto u = [](int32_t k) { return FighterUnlocked(k); };
    // Replaces the pick with fighter 2 once that fighter is unlocked, unless the human already
    // plays 2.
    auto F2 = [&](int32_t x) { return u(2) && own != 2 ? 2 : x; };
    switch (StoryStage) {
    case 1:
        if (r3 == 0) {
            if (LocationOpen(9) && own != 18 && own != 8) return 18;
            return own == 8 || own == 10 ? 9 : 10;
        }
        if (r3 == 1) return own == 12 ? 9 : 12;
        return n >= 15 ? 7 : 9;
    case 2:
        if (own == 12 && !LocationOpen(17)) return 7;
        if (own == 8 && (HoldsItem(kAxe) || LocationOpen(10)) && !u(18) && !HoldsItem(kEgg)) return 20;
        if (own == 18) return LocationOpen(8) ? 9 : 8;
        return 18;
    case 3: return F2(17);
    case 4: {
        const int32_t o = u(4) ? 4 : 6;
        if (own == 8) plus(8);
        return o;
    }
    case 5: {
        int32_t o = r3 == 0 ? (u(14) ? 14 : 12) : (r3 == 1 ? 12 : F2(12));
        if (own == 12) o = LocationOpen(14) && !HoldsItem(kEgg) ? 7 : 2;
        else if (own == 8) o = 10;
        return o;
    }
    case 6: plus(3); return 1;
    case 7: plus(2); return 1;
    case 8: {
        auto egg3 = [&]() { return u(14) ? 14 : (u(16) ? 16 : 15); };
        if (HoldsItem(kEgg)) {
            int32_t o = r3 == 0 ? egg3() : (r3 == 1 ? F2(7) : (u(8) ? 8 : 13));
            plus(4);
            return o;
        }
        if (LocationOpen(14)) return r2 == 0 ? egg3() : F2(7);
        if (own == 12) return 13;
        if (own == 8) {
            if (HoldsItem(kTest)) return 5;
            plus(7);
            return 12;
        }
        return u(8) ? 8 : 12;
    }
    case 9:
        if (LocationOpen(18)) return r3 == 0 ? 18 : (r3 == 1 ? 9 : 7);
        if (own == 12) return 13;
        if (own == 18) return 9;
        return 18;
    case 10:
        if (LocationOpen(11)) {
            switch (r4) {
            case 0: return 6;
            case 1: return 9;
            case 2: return u(19) ? 19 : (own != 5 ? 5 : 9);
            default: return 21;
            }
        }
        return u(19) ? 19 : 5;
    case 11:
        if (LocationOpen(14)) return r3 == 0 ? 15 : (r3 == 1 ? 20 : 5);
        return u(4) ? 4 : 6;
    case 12:
        if (LocationOpen(13)) {
            switch (r4) {
            case 0: return u(14) ? 14 : 15;
            case 1: return 13;
            case 2: return 18;
            // In one case of four at stage 12, the opponent just fought is chosen again.
            default: return opp;
            }
        }
        return 17;
    // Half the time, stage 13 sets the human against its own fighter number.
    case 13: return r2 == 0 ? own : (u(4) ? 4 : 16);
    case 14:
        switch (r4) {
        case 0: return 20;
        case 1: return 7;
        case 2: return own == 12 ? 5 : 12;
        default: return F2(17);
        }
    case 15:
        switch (r5) {
        case 0: return u(3) ? 3 : 21;
        case 1: return 7;
        case 2: return u(19) ? 19 : (own != 8 ? 18 : 6);
        case 3: return (UnlockBits & 1) ? 11 : (own == 8 ? 5 : 10);
        default: return 6;
        }
    case 16:
        if (HoldsItem(kPot) && own == 12 && !u(2)) return 13;
        if (HoldsItem(kPot) && own == 18) {
            plus(5);
            return 19;
        }
        switch (r5) {
        case 0: return 17;
        case 1: return 15;
        case 2: return 16;
        case 3: return 9;
        default: return own;
        }
    case 17: plus(5); return 1;
    case 18: return r2 == 0 ? 21 : (u(11) ? 11 : 21);
    // Stages outside 1..18 pick any of 1..21 for a non-negative FrameRandom; e.g. R = 42 gives 1.
    default: return R % 21 + 1;
    }
}

} // namespace

void ChooseEncounter() {
    // 1.
    const int c = ComputerSideNo();
    const FighterState& h = AdventureHuman();
    const int32_t own = c != 0 ? static_cast<int32_t>(h.FighterNo) : 0;
    const int32_t opp = c != 0 ? static_cast<int32_t>(Fighter(c).FighterNo) : 0;
    // The folder takes the human's fighter id; with no computer side it keeps its old text.
    if (c == 2) std::snprintf(DramaFolder, sizeof DramaFolder, "%s", Player1.FighterId);
    else if (c == 1) std::snprintf(DramaFolder, sizeof DramaFolder, "%s", Player2.FighterId);
    const int64_t t = platform::TimeSeconds();
    const bool story = ThreadFunc4Running();
    int32_t n = 0;
    // n counts the set bits 0..28 of the stage flags, so it ranges over 0..29; outside the story
    // thread it stays 0 and the fade is not reset.
    if (story) {
        EventFade = 0;
        for (int b = 0; b <= 28; ++b)
            if (h.SaveData.StageFlags & (1 << b)) ++n;
    }
    // 2.
    DramaPage = 0;
    PageTextLoaded = 0;
    PageTextComplete = 0;
    // 3.
    ChooseDrama(own, opp, n, story, t);
    // 4.
    ContinueFlag = 0;
    // 5, 6.
    int32_t opponent = ChooseOpponent(own, opp, n);
    // Game mode 1 overrides the opponent with 7 but keeps any ComLevel the chosen rule set.
    if (GameMode == 1) opponent = 7;
    // 7.
    if (c == 2) {
        // The number is written first, then the side's parameters are set and its stand step is
        // run, in that order.
        Player2.FighterNo = opponent;
        SetFighterParams(2);
        SStepStand();
    } else if (c == 1) {
        Player1.FighterNo = opponent;
        SetFighterParams(1);
        FStepStand();
    }
}

// Occupied slots of the same kind count toward count, so it caps that kind across the slots
// scanned. With count 3 and slots [13, free, 13] for kind 13, the first slot brings count to 2,
// the free one is filled (1), the third reaches 0 and the loop stops.
bool SpawnEnemy(int32_t kind, int32_t life, int32_t room, int32_t x, int32_t y, float scaleFactor, int32_t count) {
    // A count of 0 or less would never reach 0 and fill every free slot: it spawns one enemy.
    if (count < 1) count = 1;
    bool filled = false;
    const int32_t facing = -AdventureHuman().Facing;
    for (int i = 0; i < EnemySlotCount && count > 0; ++i) {
        EnemySlot& e = EnemySlots[i];
        if (e.Kind != 0) {
            if (e.Kind == kind) count -= 1;
            continue;
        }
        e.Kind = kind;
        // The units digit of the room shifts x by StageWidth and the tens digit shifts y by
        // StageHeight; e.g. room 11 seen from room 12 gives x - StageWidth and the same y.
        e.Pos.X = x + (room % 10 - RoomNo % 10) * StageWidth;
        e.Pos.Y = y - (room / 10 - RoomNo / 10) * StageHeight;
        e.Action = 47;
        // Life is capped at 9999 before it is multiplied by 10001, so the largest value,
        // 99,999,999, fits in int32; a life of 200 becomes 2,000,200.
        e.Life = (life < 9999 ? life : 9999) * 10001;
        e.Facing = facing;
        // Kind data is applied before the scale, so scaleFactor multiplies the Scale it leaves;
        // 0.5 halves it.
        SetEnemyKindData(i);
        e.Scale = static_cast<int32_t>(static_cast<float>(e.Scale) * scaleFactor);
        count -= 1;
        filled = true;
    }
    // Returns false when count reached 0 before any free slot or the slots ran out.
    return filled;
}

// Rounds below 1 count as round 1. m is 0 for rounds 1–5, 1 for 6–10 and 2 for 11–15, then repeats
// from round 16.
void SpawnEnemiesByRound() {
    const int32_t round = RoundCount < 1 ? 1 : static_cast<int32_t>(RoundCount);
    const int32_t m = ((round - 1) / 5) % 3;
    if (m == 0) {
        const int32_t s = ClockSeconds;
        // Kind 13 comes at most once per call, on a nonzero multiple of five seconds, and only
        // while fewer than 30 have been counted and ClearFade is 0; a failed spawn is not counted.
        if (KindSpawnCount < 30 && ClearFade == 0 && s != 0 && s % 5 == 0 &&
            SpawnEnemy(13, 200, 11, ScreenWidth / 2, ScreenHeight / 2, 1.0f, 1))
            KindSpawnCount += 1;
        return;
    }
    // The other phases try one half-scale 22 or 23 on every call, and the growl plays whether or
    // not a slot was filled.
    SpawnEnemy(m == 1 ? 22 : 23, 200, 11, ScreenWidth / 2, ScreenHeight / 2, 0.5f, 1);
    if (HumanSide > 1) PlayFop("common\\ot\\growl.ot");
    else PlaySop("common\\ot\\growl.ot");
}
