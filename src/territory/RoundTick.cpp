// The round tick: one pass of the round thread's loop per frame.
#include <cstring>

#include "state/FighterState.h"
#include "state/ConfigValues.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "objects/ItemObjects.h"
#include "objects/Companions.h"
#include "objects/OptionObjects.h"
#include "objects/SizeChange.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "shell/Device.h"
#include "shell/Input.h"
#include "shell/Random.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "territory/Enemy.h"
#include "territory/EnemyBehaviour.h"
#include "territory/Round.h"
#include "territory/RoundInternal.h"
#include "territory/Territory.h"

namespace {

constexpr int32_t kItemDrops[9] = {32, 36, 37, 39, 47, 48, 49, 53, 52};

// True while either fighter is frozen. While it holds, step 2 does not steer the enemies and step
// 3 skips their pattern moves and the Teki/Teki2 copy-back.
bool AnyFreeze() { return Player1.Freeze != 0 || Player2.Freeze != 0; }

// The player holds one of its four attack buttons this tick.
bool AttackHeld(const FighterState& f) {
    const int32_t b = f.Button;
    return b == f.ButtonConfig[BtnSmallPunch] || b == f.ButtonConfig[BtnBigPunch] ||
           b == f.ButtonConfig[BtnSmallKick] || b == f.ButtonConfig[BtnBigKick];
}

// Fighter 3A keeps its input when only the other fighter is frozen. Any other fighter's input is
// skipped in that case, as step 2 shows.
bool IsFighter3A(const FighterState& f) { return std::strcmp(f.FighterId, "3A") == 0; }

// Only kinds 22 and 23 growl. The sound pool is chosen by HumanSide.
void Growl(int32_t kind) {
    if (kind != 22 && kind != 23) return;
    // The computer side's pool.
    if (HumanSide > 1)
        PlayFop("common\\ot\\growl.ot");
    else
        PlaySop("common\\ot\\growl.ot");
}

void SetSlotPos(int slot, const TerritoryPoint& p) {
    EnemySlots[slot].Pos.X = p.X;
    EnemySlots[slot].Pos.Y = p.Y;
}

TerritoryPoint SlotPos(int slot) { return {EnemySlots[slot].Pos.X, EnemySlots[slot].Pos.Y}; }

// Steps 1 to 7: input, cursor, enemies, cutting, spawns, the human fighter, sizes, items.
void TickWork(platform::WindowHandle window) {
    // Every read of this tick, also the Esc and F2 after the sleep, sees the same presses.
    platform::input::BeginTick();
    // 1.
    MySrand(static_cast<uint32_t>(platform::TimeSeconds()));
    // Drawn once per tick and reused by the item drop position in step 7.
    FrameRandom = MyRand();
    LoadingScreen = 0;
    PreRoundLoading = 0;

    // Read before this tick's input is polled. The cutting test below reads the flags again after
    // polling.
    const bool bothDone = Player1.ActionDone && Player2.ActionDone;

    // 2.
    if (FieldTexture) {
        if (!OptionDialogOpen()) {
            // A side's input is skipped only when the opponent alone is frozen and this side's
            // fighter is not 3A.
            if (!(Player2.Freeze != 0 && Player1.Freeze == 0 && !IsFighter3A(Player1))) FPollInput();
            if (!(Player1.Freeze != 0 && Player2.Freeze == 0 && !IsFighter3A(Player2))) SPollPad();
        }
        if (!bothDone) MoveOnBorder();
        if (!AnyFreeze()) {
            if (CutLine_head) {
                // While a cut line exists, each living enemy is steered toward it. Otherwise it
                // moves on its own path.
                if (EnemyCurrentLife(0) > 0) MoveTekiToLine(Teki);
                if (EnemyCurrentLife(1) > 0) MoveTekiToLine(Teki2);
            } else {
                if (EnemyCurrentLife(0) > 0) MoveTeki(Teki);
                if (EnemyCurrentLife(1) > 0) MoveTeki2(Teki2);
            }
        }
        // Cutting runs while a line is in progress or either player holds an attack button, unless
        // both fighters are done.
        if ((CutLine_head || AttackHeld(Player1) || AttackHeld(Player2)) && !(Player1.ActionDone && Player2.ActionDone))
            CutMove(window);
        if (!EnemySlotInUse(0) && ClearFade == 0 && MyPoint_head) {
            const int32_t kind = BlockEnemyKind();
            SpawnEnemies(kind, 200, ScreenWidth / 2, ScreenHeight / 2, 0.5f, 1);
            Growl(kind);
            Teki = SlotPos(0);
            // The target repeats every five rounds. Round 1 gives 40, round 2 gives 32, round 5
            // gives 8, and round 6 gives 40 again.
            if (SongNo >= 0) ClearPercent = 40 - ((RoundCount - 1) % 5) * 8;
        }
        const int32_t seconds = RoundSeconds;
        // The second enemy appears only on every 30th second, with slot 1 free, in the fourth and
        // fifth round of each five (rounds 4, 5, 9, 10…). It is placed halfway between the cursor
        // and the territory head.
        if (EnemySlotInUse(0) && !EnemySlotInUse(1) && ClearFade == 0 && MyPoint_head && seconds != 0 &&
            seconds % 30 == 0 && (RoundCount - 1) % 5 > 2) {
            const int32_t kind = BlockEnemyKind();
            SpawnEnemies(kind, 100, (CursorX + MyPoint_head->X) / 2, (CursorY + MyPoint_head->Y) / 2, 0.5f, 2);
            Growl(kind);
            Teki2 = SlotPos(1);
        }
    }

    // 3.
    for (int i = 0; i < EnemySlotCount; ++i) {
        if (!EnemySlotInUse(i)) continue;
        // Slots 0 and 1 are refreshed from Teki/Teki2 before each behaviour, so the behaviour sees
        // the step-2 steering. The moved positions are copied back after the pattern move.
        SetSlotPos(0, Teki);
        SetSlotPos(1, Teki2);
        RunEnemyBehaviour(i);
        SetEnemyActionName(i);
        AnimateEnemy(i);
        if (!AnyFreeze()) {
            MoveEnemyByPattern(i);
            if (EnemySlotInUse(0)) Teki = SlotPos(0);
            if (EnemySlotInUse(1)) Teki2 = SlotPos(1);
        }
        StepEnemyRepeat(i);
        // During the clear fade, every enemy that is in use gets zero life.
        if (ClearFade != 0) EnemySlots[i].Life = 0;
    }

    // 4.
    RunHumanFighterStep();

    // 5.
    UpdateFighters();

    // 6. The enemies shrink with the territory.
    if (EnemySlotInUse(0)) {
        Teki = SlotPos(0);
        // The scale is the territory as a percentage of the field. A 400×300 field has 120000
        // units, and an area of 60000 gives 50. A zero-size field gives 0.
        const int64_t field = static_cast<int64_t>(FieldRight - FieldLeft) * (FieldBottom - FieldTop);
        const int64_t area = CalcTerritoryArea(MyPoint_head);
        EnemySlots[0].Scale = static_cast<int32_t>(field != 0 ? area * 100 / field : 0);
    }
    if (EnemySlotInUse(1)) {
        Teki2 = SlotPos(1);
        // The second enemy is half the size of the first.
        EnemySlots[1].Scale = EnemySlots[0].Scale / 2;
    }

    // 7. Items.
    const int32_t seconds = RoundSeconds;
    if (seconds != 0 && seconds % 17 == 0 && ItemObjectTable[1].Code == 0) {
        const int32_t code = kItemDrops[platform::TimeSeconds() % 9];
        const int32_t r = FrameRandom;
        // Items land on a 17×13 grid. With a width of 340 and r = 40, x = 20×6 = 120 plus
        // FieldLeft.
        const int32_t x = (FieldRight - FieldLeft) / 17 * (r % 17) + FieldLeft;
        const int32_t y = (FieldBottom - FieldTop) / 13 * ((r * 3) % 13) + FieldTop;
        const int32_t slot = AddItemObject(x, y, code);
        if (slot > 0) {
            ItemObject& it = ItemObjectTable[slot];
            // A drop outside the territory is cleared at once.
            if (!IsInPolygon(MyPoint_head, it.Pos.X, it.Pos.Y)) it.Code = 0;
        }
    }
    // One second before the next multiple of 17 (second 33, say), item 1 goes if it is outside the
    // territory or the second divides by 3.
    if (seconds != 0 && seconds % 17 == 16 && ItemObjectTable[1].Code != 0) {
        ItemObject& it = ItemObjectTable[1];
        if (!IsInPolygon(MyPoint_head, it.Pos.X, it.Pos.Y) || seconds % 3 == 0) it.Code = 0;
    }
}

// Steps 10 to 16.
RoundTickResult TickAfterSleep() {
    UpdateCollisions();
    ConfirmClear();
    CheckRoundLoss();
    RunContinuePrompt();

    // This is checked before the end of the set, so Esc, F2 or progress 105 wins. It is ignored
    // while the option dialog is open.
    if ((platform::input::KeyDown(platform::VkF2) || platform::input::KeyDown(platform::VkEscape) ||
         ProgressValue == 105) &&
        !OptionDialogOpen())
        return RoundTickResult::ToTitle;
    if (!ContinueFlag && Player1.ActionDone && Player2.ActionDone &&
        (Player1.WinCount >= WinsNeeded || Player2.WinCount >= WinsNeeded || GameMode == 3) && GameMode != 1)
        return RoundTickResult::EndOfSet;
    if (QuitRequested) return RoundTickResult::Quit;
    return RoundTickResult::Continue;
}

} // namespace

// The lock is held for the work, released for the repaint and the sleep, and taken again for the
// after-sleep steps. The sleep lasts FrameWaitMs × FrameWaitMul.
RoundTickResult RoundTick(platform::WindowHandle window) {
    {
        RoundLockScope lock;
        TickWork(window);
    }
    // 8, 9: the frame is drawn while the round thread sleeps.
    platform::RequestRepaint();
    platform::SleepMs(FrameWaitMs.load() * FrameWaitMul.load());
    RoundLockScope lock;
    return TickAfterSleep();
}
