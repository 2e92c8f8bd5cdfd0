// The game on the sample data, headless: from the title's decision to the first frame of the
// round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "state/GameFlags.h"
#include "mode_fixture.h"
#include "flow/ModeThreads.h"
#include "harness/Fixtures.h"
#include "harness/Harness.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Headless.h"
#include "fighter/Actions.h"
#include "shell/FileCache.h"
#include "sampledata/Samples.h"
#include "shell/Device.h"
#include "shell/TextWindow.h"
#include "territory/Enemy.h"
#include "territory/EnemyBehaviour.h"
#include "state/EnemySlots.h"
#include "territory/Round.h"
#include "territory/Territory.h"
#include "state/FighterState.h"
#include "shell/Locks.h"

namespace {

class SamplePlayTest : public SampleGameTest {
protected:
    static bool Until(harness::HeadlessGame& game, const std::function<bool()>& pred, int max = 20000) {
        return game.RunUntil(pred, max);
    }
};

// From the title's decision to the round's first frame the mode threads sleep for several
// seconds by their own pacing (the status passes, 4 x 200 x 2 ms after the packs, 5 and 10 frame
// waits before the round thread takes over, 5 more in the round's set-up). No frame is requested
// in that time, so the last one drawn stays on screen: it is the loading backdrop with the whole
// loading line, never a black screen, and nothing else waits.
TEST_F(SamplePlayTest, TitleDecisionToFirstRoundFrameShowsTheLoadingScreen) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(Until(game, [] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; }))
        << "initial load " << int(InitialLoaded) << " t5 " << ThreadFunc5Running() << " loops " << ModeLoopsRunning() << " first " << int(FirstFrameDrawn.load()) << ", boxes " << game.MessageBoxes().size()
        << (game.MessageBoxes().empty() ? std::string() : " first: " + game.MessageBoxes()[0].text);
    game.RunTicks(3);
    const uint32_t t0 = platform::TimeMs();
    game.KeyDown('Q');
    ASSERT_TRUE(Until(game, [] { return ThreadFunc8Running() || platform::FindOpenDialog("MYDLG4") != 0; }));
    game.KeyUp('Q');
    if (const platform::DialogHandle h = platform::FindOpenDialog("MYDLG4")) platform::DialogClick(h, platform::IdDlgCancel);
    // Each frame is judged by what its tick set before asking for it: in lockstep that tick waits
    // while its frame is drawn, so the state seen while the request is pending is the frame's own.
    // (Once the frame is drawn the tick runs on at once, and may already be on its next screen.)
    // So the loop is served here only when a frame is asked for or a request waits.
    int loadFrames = 0;
    bool roundFrame = false;
    for (int idle = 0; !roundFrame && !game.Ended() && idle < 300000;) {  // about a minute idle
        if (!platform::headless::RepaintPending()) {
            ++idle;
            if (platform::headless::TasksWaiting() > 0) game.Pump(0);
            else ::usleep(200);
            continue;
        }
        roundFrame = ThreadFuncRunning() && LoadingScreen == 0 && MyPoint_head != nullptr;
        // Before the load (still the title, or the status screen's tick) is not the loading look.
        const bool loading = !roundFrame && ((ThreadFunc8Running() && PreRoundLoading) || ThreadFuncRunning());
        game.Pump(0);
        if (!loading) continue;
        ++loadFrames;
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(game.ReadFrame(px, w, h));
        size_t lit = 0;
        for (uint32_t p : px)
            if ((p & 0xFFFFFFu) != 0) ++lit;
        EXPECT_GT(lit, px.size() / 2) << "a black screen while loading (frame " << loadFrames << ")";
        // The loading line's colour at the bottom right.
        bool line = false;
        for (int y = h - 50; y < h && !line; ++y)
            for (int x = w / 2; x < w && !line; ++x)
                line = harness::ColourNear(px[size_t(y) * size_t(w) + size_t(x)], 0xFFBEBE96u, 12);
        EXPECT_TRUE(line) << "no loading line (frame " << loadFrames << ")";
        const TextDrawRecord rec = LastTextDraw();
        EXPECT_EQ(std::string(rec.Text, size_t(rec.Bytes > 0 ? rec.Bytes : 0)), "Now Loading・・・");
    }
    EXPECT_TRUE(roundFrame);
    EXPECT_GE(loadFrames, 1);
    // The game's own pacing alone: about 6.1 s with the frame wait at 200 ms, and a few ticks.
    const uint32_t elapsed = platform::TimeMs() - t0;
    EXPECT_LE(elapsed, 6500u);
    RecordProperty("virtual_ms", static_cast<int>(elapsed));
}


// A player who goes back to the title while a cleared round's reward picture fades in, and starts
// a new game, meets a fresh first round: not the fade of the old one (which would hold the new
// enemies' lives at 0 and let the next press skip the round).
TEST_F(SamplePlayTest, ANewGameAfterLeavingAClearedRoundsFadeStartsUncleared) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(Until(game, [] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; }));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        game.RunTicks(3);
        game.KeyDown('Q');
        ASSERT_TRUE(Until(game, [] { return ThreadFunc8Running() || platform::FindOpenDialog("MYDLG4") != 0; }));
        game.KeyUp('Q');
        if (const platform::DialogHandle h = platform::FindOpenDialog("MYDLG4")) platform::DialogClick(h, platform::IdDlgCancel);
        ASSERT_TRUE(Until(game, [] { return ThreadFuncRunning() && LoadingScreen == 0 && MyPoint_head != nullptr; }));
        EXPECT_EQ(RoundCount, 1);
        {
            std::lock_guard<SceneLock> round(RoundLock);
            EXPECT_EQ(ClearFade, 0) << "the new game's first round begins cleared";
        }
        // The lead enemy comes and keeps its life.
        ASSERT_TRUE(Until(game, [] { return EnemySlotInUse(0); }));
        game.RunTicks(5);
        EXPECT_GT(EnemySlots[0].Life % 10000, 0);
        if (pass == 1) break;

        // The round is cleared (as a closing line that meets the threshold marks it), the reward
        // fades in part way, and the player presses F2.
        {
            std::lock_guard<SceneLock> round(RoundLock);
            ClearFade = 1;
        }
        ASSERT_TRUE(Until(game, [] { return ClearFade > 20; }));
        game.KeyDown(platform::vk::F2);
        ASSERT_TRUE(Until(game, [] { return !ThreadFuncRunning() && ThreadFunc5Running() && ModeLoopsRunning() == 1; }));
        game.KeyUp(platform::vk::F2);
    }
}

// A territory of the rectangle (l, t)-(r, b) with the field bounds on it.
void BuildFieldRect(int32_t l, int32_t t, int32_t r, int32_t b) {
    FieldLeft = l;
    FieldTop = t;
    FieldRight = r;
    FieldBottom = b;
    FreePointList(MyPoint_head);
    for (auto [x, y] : {std::pair{l, t}, std::pair{r, t}, std::pair{r, b}, std::pair{l, b}, std::pair{l, t}}) AddPoint(MyPoint_head, x, y, 0);
}

// The sample enemies' frames add at most a pixel a tick to the way the round moves them (one
// pixel a tick along each axis toward the cursor, two toward a line), so even rushing at a line
// they stay well below the cursor's five pixels a tick: a new player's lines can be finished
// before the lead enemy gets there.
TEST_F(SamplePlayTest, SampleEnemiesWalkSlowerThanTheCursor) {
    for (int32_t number : {21, 22, 23}) {
        LoadEnemyData(number, 0);
        for (const char* action : {"fwalk", "bwalk", "step", "bstep", "jsp"}) {
            for (int32_t facing : {1, -1}) {
                ResetTerritory();
                ResetEnemySlots();
                BuildFieldRect(7, 7, 1015, 756);
                EnemySlot& e = EnemySlots[0];
                e.Kind = number;
                e.Speed = 9;  // the sample kinds' speed
                e.Life = 200 * 10000 + 200;
                e.Facing = facing;
                e.Action = 62;
                std::snprintf(e.ActionName, sizeof e.ActionName, "%s", action);
                e.Pos.X = 500;
                e.Pos.Y = 380;
                int32_t most = 0;
                for (int32_t frame = 1; frame <= 6; ++frame) {
                    e.Frame = frame;
                    const int32_t x0 = e.Pos.X;
                    MoveEnemyByPattern(0);
                    most = std::max(most, std::abs(e.Pos.X - x0));
                }
                EXPECT_LE(most, 1) << number << "A " << action << " facing " << facing;
            }
        }
    }
}

// The sample throws carry the grip points the hold reads: the thrower's hand on every frame of
// its hold phase and the thrown body's grip on every frame of its reaction.
TEST_F(SamplePlayTest, SampleThrowsCarryTheirGripPoints) {
    ResetFileCache();
    for (const char* folder : {"1A0", "21A0"}) LoadPack(folder, 1);
    for (const char* folder : {"1A0", "21A0"}) {
        for (int frame = 1; frame <= 4; ++frame) {
            char path[80];
            int32_t hand[5] = {}, grip[2] = {};
            std::snprintf(path, sizeof path, "%s\\throwL_Smag0_%03d.txt", folder, frame);
            EXPECT_EQ(ReadCachedInts(path, hand, 5), 5) << path;
            std::snprintf(path, sizeof path, "%s\\throwed_Nmag0_%03d.txt", folder, frame);
            EXPECT_EQ(ReadCachedInts(path, grip, 2), 2) << path;
        }
    }
    ResetFileCache();
}

} // namespace
