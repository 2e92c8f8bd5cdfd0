// The mode-thread chain under the headless harness (start -> initial load -> title -> decision ->
// pre-round screen -> round -> F2 back to the title -> Esc quits), and the chain's pieces that
// run more than one thread.
#include <thread>
#include <unistd.h>

#include <filesystem>

#include "combat/HitEffects.h"
#include "flow/TitleMenu.h"
#include "state/SceneRecords.h"
#include "state/StageLayerBanks.h"
#include "harness/Harness.h"
#include "platform/Files.h"
#include "story/Gym.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Reload.h"
#include "mode_fixture.h"

namespace {

// A small data tree: the button and speed files, no save (the title's menu is locked).
void WriteSmallTree() {
    WriteDataFile("common/config/config.xxx", "102\r\n100\r\n103\r\n101\r\n105\r\n104QAWS Z");
    WriteDataFile("common/config/speed.xxx", "4\r\n0\r\ndefault.sav\r\n0\r\n");
    std::filesystem::create_directories("common/save");
}

class ChainThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = std::filesystem::current_path();
        dir_ = harness::FreshTempDir("chain_thread_" + std::to_string(::getpid()));
        std::filesystem::current_path(dir_);
        WriteSmallTree();
    }
    void TearDown() override { std::filesystem::current_path(oldDir_); }

    // Pumps until pred holds, checking after every loop iteration that at most one mode loop
    // runs.
    bool Until(harness::HeadlessGame& game, const std::function<bool()>& pred, int maxIterations = 20000) {
        return game.RunUntil(
            [&] {
                EXPECT_LE(ModeLoopsRunning(), 1);
                return pred();
            },
            maxIterations);
    }
    std::filesystem::path oldDir_;
    std::string dir_;
};

TEST_F(ChainThreadTest, StartTitleRoundAndBackThenEscapeQuits) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());

    // Initial load, then the title with its menu locked on the new game (no save file).
    ASSERT_TRUE(Until(game, [] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; }));
    EXPECT_EQ(InitialLoaded, 1);
    EXPECT_EQ(GameMode, 12);
    EXPECT_TRUE(TitleMenuLocked());
    game.KeyDown(platform::vk::Up);
    game.RunTicks(3);
    game.KeyUp(platform::vk::Up);
    EXPECT_EQ(GameMode, 12);

    // Twice round the chain: decision, pre-round screen, round, F2 back to the title.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        platform::ClearDialogsOpenedLog();
        // The decision: player 1's small punch.
        game.KeyDown('Q');
        // The new game opens the save dialog; the title waits until the player closes it.
        ASSERT_TRUE(Until(game, [] { return platform::FindOpenDialog("MYDLG4") != 0; }));
        game.KeyUp('Q');
        platform::DialogClick(platform::FindOpenDialog("MYDLG4"), platform::IdDlgCancel);
        ASSERT_TRUE(Until(game, [] { return ThreadFunc8Running(); }));
        EXPECT_EQ(GameMode, 0);
        EXPECT_EQ(HumanSide, 1);
        EXPECT_EQ(SoundMode, 1);
        EXPECT_EQ(platform::DialogsOpenedLog(), std::vector<std::string>{"MYDLG4"});

        // The pre-round screen; holding 5 starts the round thread.
        game.KeyDown('5');
        ASSERT_TRUE(Until(game, [] { return ThreadFuncRunning() && ModeLoopsRunning() == 1; }));
        game.KeyUp('5');
        game.RunTicks(3);
        EXPECT_TRUE(RoundThreadRunning());
        EXPECT_EQ(HumanSide, 1);

        // F2 returns to the title.
        game.KeyDown(platform::vk::F2);
        ASSERT_TRUE(Until(game, [] { return !ThreadFuncRunning() && ThreadFunc5Running() && ModeLoopsRunning() == 1; }));
        game.KeyUp(platform::vk::F2);
        game.RunTicks(2);
    }

    // Esc on the title quits.
    WriteDataFile("common/save/Ftemporary.sav", "x");
    WriteDataFile("common/save/Stemporary.sav", "x");
    std::filesystem::remove("common/config/speed.xxx");
    game.KeyDown(platform::vk::Escape);
    ASSERT_TRUE(game.RunUntilEnded(20000));
    EXPECT_EQ(game.ExitCode(), 0);
    EXPECT_TRUE(std::filesystem::exists("common/config/speed.xxx"));
    EXPECT_FALSE(std::filesystem::exists("common/save/Ftemporary.sav"));
    EXPECT_FALSE(std::filesystem::exists("common/save/Stemporary.sav"));
    EXPECT_FALSE(AnyModeThreadRunning());
    EXPECT_EQ(ModeLoopsRunning(), 0);
    EXPECT_LE(MaxModeLoopsRunning(), 1);
}

using ModeThreadTest = ModeTest;

TEST_F(ModeThreadTest, ThreadEndingWhileHoldingTitleGivesItUp) {
    hTitleMutex.Create(false);
    hThread8.Start([] {
        hTitleMutex.Wait();
        return 0u; // ends without releasing
    });
    hThread8.Wait();
    EXPECT_NE(hTitleMutex.Wait(2000), platform::WaitResult::Timeout);
    hTitleMutex.Release();
}

TEST_F(ModeThreadTest, ThreadPredecessorStillEndingIsWaitedForNotHalted) {
    std::atomic<bool> go{false};
    hThread8.Start([&go] {
        while (!go.load()) usleep(1000);
        return 1u;
    });
    std::thread releaser([&go] {
        usleep(30000);
        go = true;
    });
    PredecessorCheck();
    releaser.join();
    EXPECT_FALSE(hThread8.StillRunning());
    EXPECT_EQ(hThread8.ExitCode(), 1u);
    EXPECT_TRUE(platform::headless::MessageBoxes().empty());
    EXPECT_FALSE(hThread2.StillRunning()) << "the never-assigned handle never runs";
}

uint32_t EndsStillActive(platform::WindowHandle) { QuitThreadStillActive(); }

TEST_F(ModeThreadTest, ThreadQuitStillActiveEndsWithCode259ButDoesNotReadAsRunning) {
    StartModeThread(hThread6, EndsStillActive, nullptr);
    hThread6.Wait();
    EXPECT_EQ(hThread6.ExitCode(), platform::StillActive);
    EXPECT_FALSE(ThreadFunc6Running());
    EXPECT_FALSE(AnyModeThreadRunning());
}

TEST_F(ModeThreadTest, ThreadStartGameThreadKeepsOrResetsTheRoundCount) {
    // Called from the story thread after a won set: round 1 again; after a lost set it stays.
    InitialLoaded = 1;
    const struct {
        int32_t mode, result;
        uint8_t cont;
        int32_t expect;
    } cases[] = {{0, 32, 0, 1}, {0, 33, 0, 7}, {0, 32, 1, 7}, {2, 32, 0, 7}, {3, 0, 0, 1}};
    for (const auto& c : cases) {
        GameMode = c.mode;
        ResultCode = c.result;
        ContinueFlag = c.cont;
        RoundCount = 7;
        QuitRequested = 1; // the title started here leaves at once
        hThread4.Start([] {
            InitialLoaded = 1;
            StartGameThread(nullptr);
            return 1u;
        });
        hThread4.Wait();
        hThread5.Wait();
        EXPECT_EQ(RoundCount, c.expect) << c.mode << " " << c.result << " " << int(c.cont);
        EXPECT_EQ(ContinueFlag, 0);
        EXPECT_EQ(DramaNo, 0);
        QuitRequested = 0;
    }
    // F2 from the round thread: RoundCount stays.
    RoundCount = 4;
    GameMode = 0;
    QuitRequested = 1;
    hThread.Start([] {
        StartGameThread(nullptr);
        return 1u;
    });
    hThread.Wait();
    hThread5.Wait();
    EXPECT_EQ(RoundCount, 4);
}

TEST_F(ModeThreadTest, ThreadGymUnpacksTheHumansStatusSavesAndReturnsToTheTitle) {
    InitialLoaded = 1;
    Player1.ControlDigits = 1; // computer: the working copy is player 2's
    Player2.ControlDigits = 0;
    Player2.SaveData.Status = 123456789; // level 12, hit points 34, stamina 5, attack 67, defence 89
    Player2.Skills = 77;
    Player2.Score = 5000;
    FStatusScreen = 0;
    std::snprintf(BaseDir, sizeof BaseDir, "%s", platform::CurrentDirectory().c_str());
    // A big kick on the keyboard (either player's leaves the shop).
    Player1.ButtonConfig[BtnBigKick] = 'S';
    platform::input::ScriptKey('S', true);
    Player1.ActionDone = 0; // the wait below must see the shop's own leave
    Player2.ActionDone = 0;
    StartModeThread(hThreadGym, ThreadFunc2, nullptr);
    // The shop's leave sets both ActionDone; the key is let go before the title reads input.
    // Waits in real time (the clock is driven by hand here, so its sleeps do not wait): on a
    // loaded machine the gym thread may reach the shop late.
    for (int i = 0; i < 20000 && !(Player1.ActionDone && Player2.ActionDone); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Only now, so that the shop's own leave (tested before the quit) ends the gym: the title
    // started at the end then leaves at once.
    QuitRequested = 1;
    platform::input::ScriptKey('S', false);
    hThreadGym.Wait();
    hThread.Wait(); // the chain starts anew from the first thread, which starts the title
    hThread5.Wait();
    EXPECT_EQ(GymWork.Level, 12);
    EXPECT_EQ(GymWork.Hp, 3400);
    EXPECT_EQ(GymWork.Vp, 500);
    EXPECT_EQ(GymWork.Ap, 67);
    EXPECT_EQ(GymWork.Gp, 89);
    EXPECT_EQ(GymWork.Skills, 77);
    EXPECT_EQ(GymScore, 5000);
    // (The gym's leave clears FStatusScreen and RoomScene, but the chain it starts sets the room
    // flag again at once and may load a status screen before it sees the quit: how far it gets
    // is a matter of timing, so those two are not read here.)
    // Only the player-driven side is saved (here without its load's temporary copy, which the
    // save reports).
    int saves2 = 0, saves1 = 0;
    for (const auto& b : platform::headless::MessageBoxes()) {
        saves2 += b.caption == "can't write Ssave";
        saves1 += b.caption == "can't write Fsave";
    }
    EXPECT_EQ(saves2, 1);
    EXPECT_EQ(saves1, 0);
    // The chain started at the end leaves on the quit; wait for it (bounded, in real time).
    for (int i = 0; i < 10000 && ModeLoopsRunning() != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(ModeLoopsRunning(), 0);
}

// The end of a round set during a time stop: the stop ends, the fighters' colours and the scene
// tint come back from their saved copies.
TEST_F(ModeThreadTest, EndOfSetDuringATimeStopRestoresTheSceneTint) {
    hTitleMutex.Create(true);
    EnterModeLoop();
    GameMode = 0;
    Player1.Freeze = 40;
    Player1.TintR = 30;
    Player1.BaseTintR = 200 * 1000 + 17; // saved red 200, base colour 17
    SavedSceneTint[0] = 250;
    SavedSceneTint[1] = 240;
    SavedSceneTint[2] = 230;
    SceneTintR = 80;
    SceneTintG = 80;
    SceneTintB = 80;
    QuitRequested = 1; // the story thread started at the end leaves at once
    RoundToStory(nullptr);
    hThread4.Wait();
    EXPECT_EQ(Player1.Freeze, 0);
    EXPECT_EQ(Player1.TintR, 200);
    EXPECT_EQ(SceneTintR, 250);
    EXPECT_EQ(SceneTintG, 240);
    EXPECT_EQ(SceneTintB, 230);
    EXPECT_EQ(ModeLoopsRunning(), 0);
}

// The gym hides event actor 0 when it starts.
TEST_F(ModeThreadTest, GymStartHidesEventActorZero) {
    InitialLoaded = 1;
    StageLayerSet[1].Depth[0] = 3;
    std::snprintf(BaseDir, sizeof BaseDir, "%s", platform::CurrentDirectory().c_str());
    QuitRequested = 1;
    StartModeThread(hThreadGym, ThreadFunc2, nullptr);
    hThreadGym.Wait();
    hThread5.Wait();
    EXPECT_EQ(StageLayerSet[1].Depth[0], 0);
}

} // namespace
