// What the sample enemy of round 1 costs the fighter, weighed by the round's own hit routines on
// the sample data: a new game is started from the title, and once round 1's enemy stands in the
// field every attacking frame of every action it can take is tried against the human fighter
// (the enemy's attack check of the round's collision step), and each of its shots is flown onto
// the fighter tick by tick (the shot's own update and hit test), at the enemy's largest size. No
// single strike may cost more than a lost line, a fifth of the fighter's full life, and neither
// may a whole shot held on the fighter.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

#include "combat/RoundHits.h"
#include "flow/ModeThreads.h"
#include "harness/Fixtures.h"
#include "harness/Harness.h"
#include "mode_fixture.h"
#include "objects/OptionObjects.h"
#include "platform/Dialog.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Locks.h"
#include "state/EnemySlots.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/RoundState.h"
#include "territory/Enemy.h"
#include "territory/Round.h"
#include "territory/Territory.h"

namespace {

using SampleStrikesTest = SampleGameTest;

// The fighter's fields a strike changes, put back before the next try.
struct FighterPose {
    int32_t PosX, PosY, Facing, Action, PrevAction;
    uint8_t OnGround;
    explicit FighterPose(const FighterState& f)
        : PosX(f.PosX), PosY(f.PosY), Facing(f.Facing), Action(f.Action), PrevAction(f.PrevAction), OnGround(f.OnGround) {}
    // The fighter as it stood, at full life, standing still (no guard), at (x, y).
    void Restore(FighterState& f, int32_t x, int32_t y) const {
        f.PosX = x;
        f.PosY = y;
        f.Facing = Facing;
        f.Action = Action;
        f.PrevAction = PrevAction;
        f.OnGround = OnGround;
        f.InAction = 0;
        f.Invulnerable = 0;
        f.Stick = 0;
        f.HitFrameCounter = 0;
        f.DownFrameCounter = 0;
        f.GuardFrameCounter = 0;
        f.SideBlowCounter = 0;
        f.DefenceBuffTimer = 0;
        f.Life = f.MaxLife.load();
    }
};

void EnemyAttackOnHuman(int slot) {
    if (HumanSide <= 1) FCheckEnemyAttack(slot);
    else SCheckEnemyAttack(slot);
}

// The life one attacking frame of enemy slot 0 takes when its attack box meets the human fighter
// somewhere around the enemy (tried on a grid, the last place that met first); -1 when the frame
// meets the fighter nowhere.
int32_t FrameStrike(const FighterPose& pose, int32_t& hitDx, int32_t& hitDy) {
    FighterState& h = HumanFighter();
    FighterState& proxy = HumanSide <= 1 ? Player2 : Player1;
    const EnemySlot& e = EnemySlots[0];
    auto tryAt = [&](int32_t dx, int32_t dy) {
        pose.Restore(h, e.Pos.X + dx, e.Pos.Y + dy);
        proxy.AttackConnected = 0;  // every frame is weighed on its own
        EnemyAttackOnHuman(0);
        return h.MaxLife - h.Life;
    };
    if (hitDx != INT32_MIN) {
        const int32_t cost = tryAt(hitDx, hitDy);
        if (cost > 0 || proxy.AttackConnected) return cost;
    }
    for (int32_t dy = -240; dy <= 240; dy += 8) {
        for (int32_t dx = -240; dx <= 240; dx += 8) {
            const int32_t cost = tryAt(dx, dy);
            if (cost > 0 || proxy.AttackConnected) {
                hitDx = dx;
                hitDy = dy;
                return cost;
            }
        }
    }
    return -1;
}

TEST_F(SampleStrikesTest, NoStrikeOfTheFirstRoundsEnemyCostsMoreThanALostLine) {
    harness::Watchdog watchdog(240, "sample strikes");
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.RunUntil([] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; }, 20000));
    game.RunTicks(3);
    game.KeyDown('Q');
    ASSERT_TRUE(game.RunUntil([] { return ThreadFunc8Running() || platform::FindOpenDialog("MYDLG4") != 0; }, 20000));
    game.KeyUp('Q');
    if (const platform::DialogHandle d = platform::FindOpenDialog("MYDLG4")) platform::DialogClick(d, platform::IdDlgCancel);
    ASSERT_TRUE(game.RunUntil([] { return ThreadFuncRunning() && LoadingScreen == 0 && MyPoint_head != nullptr; }, 20000));
    ASSERT_EQ(RoundCount, 1);
    // The enemy comes in on the round's first ticks.
    ASSERT_TRUE(game.RunUntil([] { return EnemySlotInUse(0); }, 2000));
    game.RunTicks(2);

    std::lock_guard<SceneLock> lock(RoundLock);
    FighterState& h = HumanFighter();
    EnemySlot& e = EnemySlots[0];
    const int32_t fifth = h.MaxLife / 5;
    ASSERT_GT(h.MaxLife, 0);
    ASSERT_FALSE(EnemySlotInUse(1)) << "round 1 has one enemy";
    // The lead enemy's size is the share of the field still uncaptured: its largest is the whole
    // field, before the first capture, and the round adds a tenth of it to every blow.
    EXPECT_LE(e.Scale, 100);
    e.Scale = std::max<int32_t>(e.Scale, 100);
    FreePointList(CutLine_head);  // the strike alone, not a lost line
    const FighterPose pose(h);
    char folder[16];
    std::snprintf(folder, sizeof folder, "%dA%d", int(e.Kind % 100), int(e.Kind / 100));

    // Blows: every action code, named as the round names it, every frame of it.
    std::set<std::string> seen;
    int32_t strongest = 0, strikingFrames = 0;
    std::string strongestName;
    for (int32_t action = 0; action < 95; ++action) {
        e.Action = action;
        e.PrevAction = action;
        e.Frame = 1;
        SetEnemyActionName(0);
        if (!seen.insert(e.ActionName).second) continue;
        const int32_t frames = std::max<int32_t>(1, e.FrameCount);
        int32_t hitDx = INT32_MIN, hitDy = 0;
        for (int32_t frame = 1; frame <= frames; ++frame) {
            e.Frame = frame;
            SetEnemyActionName(0);
            const int32_t cost = FrameStrike(pose, hitDx, hitDy);
            if (cost < 0) continue;
            ++strikingFrames;
            EXPECT_LE(cost, fifth) << folder << " " << e.ActionName << " frame " << frame;
            if (cost > strongest) {
                strongest = cost;
                strongestName = e.ActionName;
            }
        }
    }
    std::fprintf(stderr, "%s: %d attacking frames met the fighter; the hardest blow (%s) costs %d of %d\n", folder,
                 int(strikingFrames), strongestName.c_str(), int(strongest), int(h.MaxLife));
    EXPECT_GT(strikingFrames, 0) << "no blow of the enemy met the fighter: the weighing proved nothing";

    // Shots: every letter the enemy's folder has a shot of, flown onto the fighter in the middle
    // of the field and kept on it every tick until it is gone.
    const int32_t cx = (FieldLeft + FieldRight) / 2, cy = (FieldTop + FieldBottom) / 2;
    int shots = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        char path[80];
        std::snprintf(path, sizeof path, "%s\\option%cWAIT_attack.txt", folder, letter);
        if (!FindCachedBlock(path)) continue;
        ++shots;
        FreeOptionList(&EnemyOptionList);
        pose.Restore(h, cx, cy);
        OptionObject* node =
            AddOption(&EnemyOptionList, folder, letter, cx, cy, static_cast<float>(e.Scale), 0, e.Facing, 0);
        ASSERT_NE(node, nullptr);
        int32_t hardestTick = 0, whole = 0, strikes = 0;
        for (int tick = 0; tick < 200 && node && node->State != OptionGone; ++tick) {
            UpdateOption(&EnemyOptionList, &node);
            if (!node) break;
            node->X = h.PosX;
            node->Y = h.PosY;
            const int32_t before = h.Life;
            CheckOptionHitPlayer(&node);
            const int32_t cost = before - h.Life;
            if (cost > 0) ++strikes;
            hardestTick = std::max(hardestTick, cost);
            whole += cost;
            EXPECT_LE(cost, fifth) << folder << " shot " << letter << " tick " << tick;
        }
        std::fprintf(stderr, "%s shot %c: %d strikes, the hardest %d, all together %d of %d\n", folder, letter,
                     int(strikes), int(hardestTick), int(whole), int(h.MaxLife));
        EXPECT_GE(strikes, 2) << "the shot strikes when it touches and again while it bursts";
        // Held on the fighter from its first touch to its end, an orb of the first rounds costs
        // no more than a lost line either.
        EXPECT_LE(whole, fifth) << folder << " shot " << letter;
    }
    FreeOptionList(&EnemyOptionList);
    EXPECT_GT(shots, 0) << "the enemy's folder has no shot";
}

} // namespace
