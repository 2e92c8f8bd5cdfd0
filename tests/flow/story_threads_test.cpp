// The story-scene thread and the drama gallery, stepped tick by tick with scripted keys and
// mouse on the test thread.
#include <gtest/gtest.h>

#include <cstring>

#include "flow/Dialogs.h"
#include "flow/ModeThreads.h"
#include "flow/Save.h"
#include "flow/SceneFolder.h"
#include "flow/StoryThreads.h"
#include "flow/records_fixture.h"
#include "platform/Input.h"
#include "state/SceneRecords.h"
#include "shell/TextWindow.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "state/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "story/EventActor.h"
#include "story/NewGame.h"
#include "territory/Round.h"
#include "render/StagePictures.h"

namespace {

namespace vk = platform::vk;

class StoryThreadTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ResetStoryThreads();
        ResetEventActors();
        ResetDialogs();
        ResetModeThreads();
        // The test holds "Title" (one level more than a tick gives up), so a successor a tick
        // starts waits instead of running beside the test.
        hTitleMutex.Create(true);
        hTitleMutex.Wait();
        platform::input::ScriptEnable(true);
        platform::input::ScriptReset();
        platform::input::ScriptClientSize(1024, 768);
        QuitRequested = 0;
        HumanSide = 1;
        SoundMode = 0;
        DramaNo = 0;
        UnlockBits = 0;
        TouchMode = 0;
        Paused = 0;
        MouseHeld = 0;
        ContinueFlag = 0;
        PageTextLoaded = 0;
        PageTextComplete = 0;
        EventFade = 0;
        StartAllowed = 0;
        // A won set of player 1 against the computer: the page advance keeps the drama's name.
        Player1.ControlDigits = 0;
        Player2.ControlDigits = 1;
        WinsNeeded = 1;
        Player1.WinCount = 1;
        Player1.Life = Player1.MaxLife.load();
        TimeLimit = 100;
        RoundSeconds = 0;
        RoundCount = 5;
        DramaNo = 3;
        std::snprintf(DramaName, sizeof DramaName, "%s", "drama3");
    }
    void TearDown() override {
        QuitRequested = 1;
        while (hTitleMutex.OwnedByCaller() && hTitleMutex.Release()) {
        } // a title stand-in started by an exit ends
        ResetModeThreads();
        QuitRequested = 0;
        platform::input::ScriptReset();
        platform::input::ScriptEnable(false);
        HumanSide = 0;
        DramaNo = 0;
        RecordsTest::TearDown();
    }
    // Holds exactly these keys for the next tick.
    static void Hold(std::initializer_list<int> keys) {
        platform::input::ScriptReleaseAllKeys();
        for (int k : keys) platform::input::ScriptKey(k, true);
    }
    static void Mouse(bool left, bool right) { platform::input::ScriptMouse(5, 5, left, right); }
    StoryTickResult Tick() { return StoryTick(nullptr); }
    StoryTickResult GTick() { return GalleryTick(nullptr); }
};

TEST(StoryLists, LeaveTouchAndEndingDramas) {
    for (const char* n : {"drama13", "drama14", "losedrama8", "losedrama9", "drama21", "drama22", "drama23", "drama24"})
        EXPECT_TRUE(InLeaveTouchList(n)) << n;
    for (const char* n : {"windrama10", "drama19", "drama20", "drama23", "drama24", "drama27"})
        EXPECT_TRUE(InEndingList(n)) << n;
    for (const char* n : {"drama1", "drama130", "losedrama1", ""}) {
        EXPECT_FALSE(InLeaveTouchList(n)) << n;
        EXPECT_FALSE(InEndingList(n)) << n;
    }
}

// ------------------------------------------------------------------ story scene
TEST_F(StoryThreadTest, InStoryModeTheCancelButtonEndsTheScene) {
    GameMode = 0;
    StoryStart();
    EXPECT_EQ(DOc[0], 3);
    EXPECT_EQ(EventPicNo, 3);
    Hold({});
    EXPECT_EQ(Tick(), StoryTickResult::Continue);
    Hold({'A'}); // player 1's small kick
    EXPECT_EQ(Tick(), StoryTickResult::Leave);
    EXPECT_EQ(Player1.ActionDone, 1);
    EXPECT_EQ(Player2.ActionDone, 1);
}

TEST_F(StoryThreadTest, TouchModeTakesTheClickThatLeavesIt) {
    GameMode = 0;
    StoryStart();
    Hold({'Q'}); // the OK button enters touch mode
    EXPECT_EQ(Tick(), StoryTickResult::Continue);
    EXPECT_EQ(TouchMode, 1);
    EXPECT_EQ(Paused, 1);
    Hold({});
    Tick();
    // A right click leaves touch mode and is swallowed: the scene goes on.
    Mouse(false, true);
    EXPECT_EQ(Tick(), StoryTickResult::Continue);
    EXPECT_EQ(TouchMode, 0);
    EXPECT_EQ(Paused, 0);
    Mouse(false, false);
    Tick();

    // In a drama of the leave-touch list the same click also ends the scene.
    std::snprintf(DramaName, sizeof DramaName, "%s", "drama13");
    Hold({'Q'});
    Tick();
    ASSERT_EQ(TouchMode, 1);
    Hold({});
    Tick();
    Mouse(false, true);
    Tick(); // leaves touch mode, the click is not held
    Mouse(false, true);
    EXPECT_EQ(Tick(), StoryTickResult::Leave);
}

// A key let go beside a held one is no press on the screens that wait for one. A player who held
// Q through the loss and gave up with A reaches the lose story with both down; when A comes up the
// code is Q's alone, which is no OK (no touch mode), and the other way round no cancel (the scene
// goes on). A fresh press afterwards acts as ever.
TEST_F(StoryThreadTest, AKeyLetGoBesideAHeldOneIsNoPress) {
    struct Case {
        const char* what;
        bool gallery;  // the extra-content gallery, else the story scene
        int held, letGo;
    };
    const Case cases[] = {
        {"story: Q held, A let go", false, 'Q', 'A'},
        {"story: A held, Q let go", false, 'A', 'Q'},
        {"extra gallery: Q held, A let go", true, 'Q', 'A'},
        {"extra gallery: A held, Q let go", true, 'A', 'Q'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::input::ScriptReset();
        TouchMode = 0;
        Paused = 0;
        MouseHeld = 0;
        GameMode = c.gallery ? -3 : 0;
        UnlockBits = c.gallery ? 1 : 0;
        // The last reads of the screen before: the one key held (where it had its say), then the
        // other pressed beside it.
        Hold({c.held});
        platform::input::BeginTick();
        FPollInput();
        platform::input::ScriptKey(c.letGo, true);
        platform::input::BeginTick();
        FPollInput();
        if (c.gallery) GalleryStart();
        else StoryStart();
        auto tick = [&] { return c.gallery ? GTick() : Tick(); };
        platform::input::ScriptKey(c.letGo, false);
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(tick(), StoryTickResult::Continue) << "tick " << t;
            EXPECT_EQ(TouchMode, 0) << "tick " << t;
        }
        Hold({});
        EXPECT_EQ(tick(), StoryTickResult::Continue);
        Hold({'Q'});
        EXPECT_EQ(tick(), StoryTickResult::Continue);
        EXPECT_EQ(TouchMode, 1) << "a fresh OK did not enter touch mode";
    }
}

TEST_F(StoryThreadTest, EndingShowSkipsToPictureNineAndEndsPastTen) {
    GameMode = 0;
    std::snprintf(DramaName, sizeof DramaName, "%s", "drama19");
    StoryStart();
    Hold({'A'});
    EXPECT_EQ(Tick(), StoryTickResult::Continue); // the advance starts the show
    EXPECT_EQ(DramaNo, 100);
    Hold({});
    Tick();
    EXPECT_EQ(FrameWaitMul, 7);
    EXPECT_EQ(Player1.Action, 81);
    EXPECT_EQ(ContinueIconPulse.load(), 0); // picture 0: no pulse
    EventFade = 3000;
    Hold({'A'});
    Tick();
    EXPECT_EQ(EventFade, 9000);
    Hold({});
    Tick();
    EXPECT_EQ(Player1.Spnum, 5); // picture 9, rounded up

    // Past picture 10: the sunset and the fireworks, then OK ends the show.
    EventFade = 11000;
    SceneTintG = 165;
    SceneTintB = 200;
    Hold({});
    platform::ClockSetSeconds(1700000000 - 1700000000 % 91); // divisible by 7 and 13
    Tick();
    EXPECT_EQ(SceneTintR, 255);
    EXPECT_EQ(SceneTintG, 164);
    EXPECT_EQ(Player2.FighterNo, 3);
    EXPECT_STREQ(Player2.FighterId, "3A");
    EXPECT_EQ(Player1.RequestedAction, 32);
    EXPECT_EQ(Player1.Opt1Phase, 2);
    EXPECT_EQ(Player1.Opt1Letter, 67);
    EXPECT_EQ(Player1.Opt2Phase, 2);
    EXPECT_EQ(Player1.Opt1SizePercent, (1700000000 - 1700000000 % 91) % 10 * 100 + 100);
    Hold({'Q'});
    EXPECT_EQ(Tick(), StoryTickResult::Leave);
    EXPECT_EQ(ContinueFlag, 1);
}

TEST_F(StoryThreadTest, AdventureSearchStopsAtTheNextMultipleOfTen) {
    GameMode = 0;
    StoryStart();
    DramaNo = 43;
    ResultCode = 32;
    std::snprintf(DramaFolder, sizeof DramaFolder, "%s", "nowhere");
    Hold({'A'});
    EXPECT_EQ(Tick(), StoryTickResult::Continue);
    EXPECT_EQ(DramaNo, 50); // no script found: the search ends instead of running on
    EXPECT_EQ(ContinueFlag, 1);
    EXPECT_EQ(StartAllowed, 0);
}

TEST_F(StoryThreadTest, PauseBoxAndOptionButtonTogglePause) {
    GameMode = 2;
    PageTextLoaded = 1;
    StoryStart();
    // (1013, 636) logical is inside the box at scale 1.
    platform::input::ScriptMouse(1013, 636, true, false);
    Hold({});
    Tick();
    // The left click also entered touch mode and paused; the box click toggled it back.
    EXPECT_EQ(TouchMode, 1);
    EXPECT_EQ(Paused, 0);
    EXPECT_TRUE(InPauseBox(1003, 626));
    EXPECT_FALSE(InPauseBox(1002, 626));
    EXPECT_FALSE(InPauseBox(1013, 647));
}

TEST_F(StoryThreadTest, EscapeSavesThePlayerThenReturnsToTheTitleThread) {
    const std::string rec = "One\r\n010150101\r\n000000003\r\n000000100\r\n000000000\r\n000000000\r\n"
                            "000000000\r\n000000000\r\n000000000\r\n000000001\r\n";
    Put("common/save/default.sav", rec);
    std::snprintf(SaveName, sizeof SaveName, "%s", "default.sav");
    Player1.FighterNo = 1;
    Fload("default.sav");
    ASSERT_TRUE(Exists("common/save/Ftemporary.sav"));
    GameMode = 0;
    StoryStart();
    Player1.Score = 777;
    Hold({platform::VkEscape});
    EXPECT_EQ(Tick(), StoryTickResult::Title);
    EXPECT_FALSE(Exists("common/save/Ftemporary.sav")); // saved
    EXPECT_NE(Bytes("common/save/default.sav").find("000000777"), std::string::npos);
    EXPECT_TRUE(hThread5.ExitCode() != 0 || hThreadLoad.ExitCode() != 0); // the chain starts again
}

TEST_F(StoryThreadTest, LostSetWithAContinueRetriesTheRound) {
    ComLevel = 10;
    ResultCode = 33;
    Player1.ActionDone = 1;
    Player2.ActionDone = 1;
    ContinueFlag = 1;
    StoryStage = 17;
    BackgroundFlag = 1;
    Player1.FighterNo = 7;
    Player2.FighterNo = 1;
    StoryExit(nullptr);
    EXPECT_EQ(Player2.FighterNo, 13);
    EXPECT_EQ(ComLevel, 3);
    EXPECT_EQ(ZoomDenominator, 150);
    EXPECT_EQ(BackgroundFlag, 0);
    EXPECT_EQ(ContinueFlag, 0);
    EXPECT_EQ(DOc[0], 1);
    EXPECT_NE(hThread.ExitCode(), 0u); // the round thread was started again
    StoryStage = 0;
}

// ------------------------------------------------------------------ gallery
TEST_F(StoryThreadTest, GalleryThreadFixedSceneThenUnlockedOnTheNextVisit) {
    GameMode = -3;
    ASSERT_EQ(UnlockBits & 1, 0);
    GalleryStart();
    EXPECT_EQ(DramaCode, 0);
    EXPECT_EQ(RoomScene.load(), 1);
    Hold({vk::Right});
    GTick();
    EXPECT_EQ(ContinueFlag, 1); // the right push shows the other picture
    GTick();
    EXPECT_EQ(ContinueFlag, 1); // a held push does not toggle again
    Hold({vk::Left});
    GTick();
    EXPECT_EQ(ContinueFlag, 0);
    Hold({'A'});
    EXPECT_EQ(GTick(), StoryTickResult::Leave);
    EXPECT_EQ(UnlockBits & 1, 1);
    EXPECT_EQ(Bytes("common/config/speed.xxx").substr(0, 6), "4\r\n1\r\n");
    EXPECT_TRUE(hThread5.StillRunning() || hThread5.ExitCode() != 0); // the title was started

    // The title reloads the speed file; the next visit opens the extra content.
    QuitRequested = 1;
    while (hTitleMutex.OwnedByCaller() && hTitleMutex.Release()) {
    }
    ResetModeThreads();
    QuitRequested = 0;
    hTitleMutex.Create(true);
    hTitleMutex.Wait();
    UnlockBits = 0;
    ASSERT_TRUE(ReadSpeedInitialLoad());
    GalleryStart();
    EXPECT_EQ(DramaCode, 101);
    EXPECT_EQ(EventPicNo, 3);
    EXPECT_EQ(DOc[0], 3);
    Hold({'Q'});
    GTick();
    EXPECT_EQ(TouchMode, 1); // OK enters touch mode in the extra gallery
    Hold({});
    GTick();
    Hold({'A'});
    EXPECT_EQ(GTick(), StoryTickResult::Continue); // leaves touch mode only
    EXPECT_EQ(TouchMode, 0);
    Hold({});
    GTick();
    Hold({'A'});
    EXPECT_EQ(GTick(), StoryTickResult::Leave);
}

// The gallery reads the unlock bit after the hidden sequences of the same tick: the tick whose
// OK press completes the unlock sequence already runs as the extra-content gallery (its OK
// enters touch mode there).
TEST_F(StoryThreadTest, GalleryTickSamplesTheUnlockBitAfterTheHiddenSequences) {
    GameMode = -3;
    ASSERT_EQ(UnlockBits & 1, 0);
    GalleryStart();
    for (int key : {vk::Up, vk::Up, vk::Down, vk::Down, vk::Right}) {
        Hold({key});
        GTick();
    }
    ASSERT_EQ(UnlockBits & 1, 0);
    ASSERT_EQ(TouchMode, 0);
    Hold({vk::Right, 'Q'});
    EXPECT_EQ(GTick(), StoryTickResult::Continue);
    EXPECT_EQ(UnlockBits & 1, 1);
    EXPECT_EQ(TouchMode, 1);
}

TEST_F(StoryThreadTest, GalleryIgnoresEscapeWhileADialogIsOpen) {
    GalleryStart();
    DataDlgOpen = 1;
    Hold({platform::VkEscape});
    EXPECT_EQ(GTick(), StoryTickResult::Continue);
    DataDlgOpen = 0;
    QuitRequested = 1;
    Hold({});
    EXPECT_EQ(GTick(), StoryTickResult::Quit);
    QuitRequested = 0;
}

} // namespace
