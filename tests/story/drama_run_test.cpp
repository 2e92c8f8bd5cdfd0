// The story scene over the sample dramas: the drama thread's ticks on the test thread, each
// followed by the frame the window thread would draw, with scripted clicks and mouse strokes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "flow/Dialogs.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "flow/StoryThreads.h"
#include "flow/records_fixture.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "render/SceneThreads.h"
#include "render/StagePictures.h"
#include "sampledata/Samples.h"
#include "app/Frame.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Locks.h"
#include "shell/TextWindow.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/EventActor.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "territory/Round.h"

namespace {

class DramaRunTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        SetupScreenGeometry(1024, 768);
        ResetStoryThreads();
        ResetStory();
        ResetDialogs();
        ResetModeThreads();
        ResetFileCache();
        hTitleMutex.Create(true);
        hTitleMutex.Wait();
        platform::input::ScriptEnable(true);
        platform::input::ScriptReset();
        platform::input::ScriptClientSize(1024, 768);
        ResetSceneThreadOverrides();
        SetSceneThreadOverride(SceneThread::Story, 1);
        QuitRequested = 0;
        HumanSide = 1;
        SoundMode = 0;
        GameMode = 0;
        RoomScene = 1; // the round set's end leaves the room composition on
        InitialLoaded = 1;
        UnlockBits = 1;
        Player1.FighterNo = 3;
        std::snprintf(Player1.FighterId, sizeof Player1.FighterId, "%s", "3A");
        std::snprintf(Player1.SceneFolder, sizeof Player1.SceneFolder, "%s", "3A");
        Player1.ControlDigits = 0;
        Player2.ControlDigits = 1;
        WinsNeeded = 1;
        Player1.WinCount = 1;
        RoundCount = 5;
        DramaNo = 2;
        std::snprintf(DramaFolder, sizeof DramaFolder, "%s", "3A");
        std::snprintf(DramaName, sizeof DramaName, "%s", "drama2");
        std::snprintf(MessageWindow1.Text, sizeof MessageWindow1.Text, "%s", "a");
        MessageWindow1.Shown = 0;
        // The sample dramas of folder 3A, as the fighter's pack puts them into the cache.
        std::vector<sampledata::PackMember> pictures, texts;
        AddSampleRoom(3, pictures, texts);
        AddSampleDramas(3, pictures, texts);
        for (const auto* list : {&pictures, &texts})
            for (const sampledata::PackMember& m : *list) {
                auto block = NewFileBlock(static_cast<int32_t>(m.Bytes.size()));
                std::memcpy(block->Data, m.Bytes.data(), m.Bytes.size());
                ASSERT_TRUE(CacheFile(("3A0\\" + m.Name).c_str(), block));
            }
        std::vector<sampledata::PackMember> endPictures, endTexts;
        AddSampleEndingShow(endPictures, endTexts);
        for (const auto* list : {&endPictures, &endTexts})
            for (const sampledata::PackMember& m : *list) {
                auto block = NewFileBlock(static_cast<int32_t>(m.Bytes.size()));
                std::memcpy(block->Data, m.Bytes.data(), m.Bytes.size());
                ASSERT_TRUE(CacheFile(("common\\event0\\" + m.Name).c_str(), block));
            }
        ASSERT_TRUE(platform::CreateDevice(1024, 768));
    }
    void TearDown() override {
        ResetStagePictures(); // the drama's pictures go before the device
        platform::DestroyDevice();
        QuitRequested = 1;
        while (hTitleMutex.OwnedByCaller() && hTitleMutex.Release()) {
        }
        ResetModeThreads();
        QuitRequested = 0;
        ResetSceneThreadOverrides();
        platform::input::ScriptReset();
        platform::input::ScriptEnable(false);
        ResetStory();
        ResetFileCache();
        HumanSide = 0;
        RecordsTest::TearDown();
    }
    // One tick of the drama thread and the frame drawn after it.
    void Step(int x, int y, bool left, bool right = false) {
        platform::input::ScriptMouse(x, y, left, right);
        ASSERT_EQ(StoryTick(nullptr), StoryTickResult::Continue);
        RenderFrame();
    }
};

TEST_F(DramaRunTest, AClickBranchesAndStrokesReachTheBranchTheRulesName) {
    StoryStart();
    DOc[0] = 0; // the scene plays from its first frame
    // The page types out and the actor plays up to the frames held by its hot spots.
    for (int i = 0; i < 300 && !(DOc[0] == 3 || DOc[0] == 4); ++i) Step(5, 5, false);
    ASSERT_TRUE(DOc[0] == 3 || DOc[0] == 4);
    for (int i = 0; i < 3; ++i) Step(5, 5, false);
    EXPECT_TRUE(DOc[0] == 3 || DOc[0] == 4) << "the hot spot holds the actor";

    // A click on the left of the picture enters touch mode and presses hot spot 0: "drama6".
    Step(400, 300, true);
    EXPECT_EQ(TouchMode, 1);
    EXPECT_STREQ(DramaName, "drama6");
    EXPECT_EQ(DramaNo, 6);

    // A stroke starts on the picture; long strokes up and down with the button held (they go on
    // outside the picture) raise the main meter until the calm group's rule sends the scene on.
    Step(400, 300, true);
    EXPECT_EQ(HotSpots[0].Stroking, 1);
    bool up = true;
    for (int i = 0; i < 400 && std::strcmp(DramaName, "drama6") == 0; ++i) {
        Step(400, up ? 10 : 750, true);
        up = !up;
    }
    EXPECT_STREQ(DramaName, "drama11");
    EXPECT_EQ(DramaNo, 11);
    EXPECT_LE(Slo, 299) << "the meter was halved";
    EXPECT_EQ(DramaCode, 211);

    // drama11 loops its last frames and returns to drama2 at frame 3.
    for (int i = 0; i < 200 && std::strcmp(DramaName, "drama11") == 0; ++i) Step(5, 5, false);
    EXPECT_STREQ(DramaName, "drama2");
}

TEST_F(DramaRunTest, TheRightSideLeadsToTheEndingShow) {
    StoryStart();
    for (int i = 0; i < 300 && !(DOc[0] == 3 || DOc[0] == 4); ++i) Step(5, 5, false);
    Step(620, 300, true);
    EXPECT_STREQ(DramaName, "windrama10");
    EXPECT_EQ(DramaNo, 99);
    // The balloon of the touch mode shows the frame's talk line.
    Step(5, 5, false);
    Step(5, 5, false, true); // a right click leaves touch mode
    EXPECT_EQ(TouchMode, 0);
    Step(5, 5, false);
    Step(5, 5, false, true); // and the next one leaves the drama: the ending show
    EXPECT_EQ(DramaNo, 100);
    for (int i = 0; i < 600 && EventFade / 1000 < 2; ++i) {
        Step(5, 5, false);
    }
    EXPECT_GE(EventFade / 1000, 2) << "the show goes on to its second picture";
}

TEST_F(DramaRunTest, TouchModeShowsTheTalkLineOfTheFrame) {
    StoryStart();
    for (int i = 0; i < 300 && !(DOc[0] == 3 || DOc[0] == 4); ++i) Step(5, 5, false);
    // A click outside the picture: touch mode only.
    Step(100, 100, true);
    ASSERT_EQ(TouchMode, 1);
    for (int i = 0; i < 4 && CountTalk() == 0; ++i) Step(100, 102 + i, false);
    ASSERT_EQ(CountTalk(), 1);
    if (const char* shot = std::getenv("VANTLEAF_SHOT")) platform::SaveBackBufferPng(shot);
    std::lock_guard<std::mutex> lock(TalkLock);
    EXPECT_EQ(std::string(Talk_head->Text).rfind("Stroke the left side", 0), 0u);
    EXPECT_EQ(Talk_head->SrcLeft, 400);
}

} // namespace
