#include "story/StoryFixture.h"

#include "harness/Fixtures.h"

using namespace story_test;

namespace {

class EventActorTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        SetSceneThreadOverride(SceneThread::Story, 1);
        EventFade = 255;
        Mouse(900, 700, 0);
    }
    static void Spot(int h, int frame, const std::string& text) {
        Cache(std::string(DramaFolder) + "0\\" + DramaName + Name("_H%dpt_%03d.txt", h, frame), text);
    }
    // Steps actor 0 n times and returns the frames it ends each call on.
    static std::vector<int32_t> Run(int n) {
        std::vector<int32_t> out;
        for (int i = 0; i < n; ++i) {
            DrawEventActor(0);
            out.push_back(DOc[0]);
        }
        return out;
    }
};

TEST_F(EventActorTest, PlaysToTheLastFrameThenRestartsAtThree) {
    SetScene("3A", 0, "drama2");
    Frames(10, 10);
    EXPECT_EQ(Run(12), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 4, 5}));
    EXPECT_EQ(StageLayerSet[1].FrameCount[0], 10);
    EXPECT_EQ(EventPictureNo, 5);
    // The first frames of "status" and the first lose dramas restart from 0.
    ResetEventActors();
    SetScene("3A", 0, "losedrama1");
    Frames(3, 3);
    EXPECT_EQ(Run(5), (std::vector<int32_t>{1, 2, 3, 1, 2}));
}

TEST_F(EventActorTest, WaitsOnFrameOneUntilTheFadeIsUpAndThePageTyped) {
    SetScene("3A", 0, "drama2");
    Frames(4, 4);
    EventFade = 0;
    EXPECT_EQ(Run(3), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(EventFade, 30);
    EventFade = 255;
    PageTextLoaded = 1;
    PageTextComplete = 0;
    EXPECT_EQ(Run(1), (std::vector<int32_t>{1}));
    PageTextComplete = 1;
    EXPECT_EQ(Run(1), (std::vector<int32_t>{2}));
}

TEST_F(EventActorTest, HeldInputSkipsSilentFramesButNeverAFrameWithARepeatTable) {
    SetScene("3A", 0, "drama2");
    Frames(10, 10);
    Cache("3A0\\drama2_0repeat_005.txt", "5 0\r\n");
    Player2.SameButtonHeld = 1;
    EXPECT_EQ(Run(5), (std::vector<int32_t>{2, 4, 5, 7, 9}));
    // Never beyond the last frame.
    EXPECT_EQ(Run(1), (std::vector<int32_t>{10}));
    Player2.SameButtonHeld = 0;
    WheelTotal = 120;
    EXPECT_EQ(Run(1), (std::vector<int32_t>{5}));
    WheelTotal = 0;
}

TEST_F(EventActorTest, RepeatTablesLoopTheirCount) {
    SetScene("3A", 0, "drama2");
    Frames(6, 6);
    Cache("3A0\\drama2_0repeat_004.txt", "2 2\r\n");
    EXPECT_EQ(Run(9), (std::vector<int32_t>{1, 2, 3, 2, 3, 2, 3, 4, 5}));
}

TEST_F(EventActorTest, MissingPatternUsesFrameOneAndNoFrameOneEndsTheActor) {
    SetScene("3A", 0, "drama2");
    Frames(3, 5);
    DOc[0] = 4;
    DrawEventActor(0);
    EXPECT_EQ(DOc[0], 5);
    EXPECT_EQ(EventEnd, 0);
    SetScene("3A", 0, "drama7");
    Cache("3A0\\drama7_attack.txt", "5\r\n");
    DOc[0] = 0;
    Sli = -500;
    DrawEventActor(0);
    EXPECT_EQ(EventEnd, 1);
    EXPECT_EQ(Sli, -500) << "no rules run for an actor without frame 1";
    // Without the event picture nothing happens at all.
    platform::ReleaseTexture(EventTexture);
    DOc[0] = 2;
    DrawEventActor(0);
    EXPECT_EQ(DOc[0], 2);
}

TEST_F(EventActorTest, AnIdleHotSpotHoldsTheActorUntilAPressMovesIt) {
    SetScene("3A", 0, "drama2");
    Frames(10, 10);
    // Picture at (10, 20); the hot spot covers its 32 x 32 pixels.
    Spot(0, 5, "0 32 0 32 8 0 0 4 0 0 0 0\r\n");
    DOc[0] = 3;
    EXPECT_EQ(Run(3), (std::vector<int32_t>{4, 4, 4}));
    EXPECT_EQ(HotSpots[0].Top, 20);
    EXPECT_EQ(HotSpots[0].Bottom, 52);
    EXPECT_EQ(HotSpots[0].Left, 10);
    EXPECT_EQ(HotSpots[0].Right, 42);
    // Hovering only changes the cursor.
    Mouse(20, 30, 0);
    EXPECT_EQ(Run(1), (std::vector<int32_t>{4}));
    EXPECT_EQ(HotSpots[0].Hovering, 1);
    EXPECT_EQ(platform::input::CursorShape(), platform::input::kCursorHotSpot);
    Mouse(20, 30, 1);
    EXPECT_EQ(Run(1), (std::vector<int32_t>{8}));
    EXPECT_EQ(HotSpots[0].Hovering, 0);
    EXPECT_EQ(EventPictureNo, 8);
}

TEST_F(EventActorTest, PressesBranchToTheirScript) {
    struct Case {
        const char* script;
        int number;
        const char* name;
        int32_t result, drama, lose;
    } cases[] = {
        {"losedrama", 12, "losedrama12", 33, 7, 12},
        {"drama", 9, "drama9", 0, 7, 0},
        {"drama", 16, "drama16", 32, 16, 0},
        {"windrama", 10, "windrama10", 32, 99, 0},
    };
    for (const Case& c : cases) {
        ResetFileCache();
        ResetEventActors();
        // The branch (run here off the window thread) loads the new drama's picture, which
        // these tests do not have: put a picture back for each case.
        if (!EventTexture) {
            const std::vector<uint32_t> px(16, 0xFFFFFFFFu);
            EventTexture = platform::CreateTextureFromPixels(px.data(), 4, 4);
        }
        SetScene("3A", 0, "drama2");
        Frames(6, 6);
        Spot(0, 3, std::string("0 32 0 32 1 ") + c.script + " " + std::to_string(c.number) + " 0 0 0 0 0\r\n");
        ResultCode = 0;
        DramaNo = 7;
        LoseDramaNo = 0;
        DOc[0] = 2;
        Mouse(20, 30, 1);
        DrawEventActor(0);
        EXPECT_STREQ(DramaName, c.name);
        EXPECT_EQ(ResultCode, c.result) << c.name;
        EXPECT_EQ(DramaNo, c.drama) << c.name;
        EXPECT_EQ(LoseDramaNo, c.lose) << c.name;
        EXPECT_EQ(DOc[0], 1) << c.name;
        EXPECT_EQ(HotSpots[0].Stroking, 0) << c.name;
    }
}

TEST_F(EventActorTest, MeterGateAndStrokesThatLeaveTheRectangle) {
    SetScene("3A", 0, "drama3");
    Frames(30, 30);
    // Hot spot 0 needs Fl 100; hot spot 1 lies beside it.
    Spot(0, 25, "0 32 0 32 25 0 0 0 0 0 100 0\r\n");
    Spot(1, 25, "0 32 40 72 25 0 0 0 0 0 0 0\r\n");
    DOc[0] = 24;
    Fl = 99;
    HotSpots[0].Stroking = 1;
    Mouse(20, 30, 1);
    DrawEventActor(0);
    EXPECT_EQ(HotSpots[0].Stroking, 0);
    EXPECT_EQ(HotSpots[0].Hovering, 0);
    EXPECT_EQ(DOc[0], 25);

    // With the meter high enough a press strokes; the stroke goes on outside the rectangle and
    // keeps hot spot 1 from starting.
    Fl = 100;
    DOc[0] = 24;
    Mouse(20, 30, 1);
    DrawEventActor(0);
    EXPECT_EQ(HotSpots[0].Stroking, 1);
    EXPECT_EQ(DOc[0], 25);
    DOc[0] = 24;
    Mouse(60, 30, 1, 20, 30); // over hot spot 1 now
    DrawEventActor(0);
    EXPECT_EQ(HotSpots[0].Stroking, 1);
    EXPECT_EQ(HotSpots[1].Stroking, 0);
    EXPECT_LT(platform::input::CursorShowCount(), 0);
    // Releasing the button ends the stroke.
    Mouse(60, 30, 0);
    DOc[0] = 24;
    DrawEventActor(0);
    EXPECT_EQ(HotSpots[0].Stroking, 0);
}

TEST_F(EventActorTest, HotSpotOneOfTheStrokeDramasShowsTheStrokeCursor) {
    SetScene("3A", 0, "drama5");
    SetDramaCursor(1);
    EXPECT_EQ(platform::input::CursorShape(), platform::input::kCursorStroke);
    SetDramaCursor(0);
    EXPECT_EQ(platform::input::CursorShape(), platform::input::kCursorHotSpot);
    SetScene("3A", 0, "drama4");
    HotSpots[1].NeedFl = 0;
    SetDramaCursor(1);
    EXPECT_EQ(platform::input::CursorShape(), platform::input::kCursorHotSpot);
    HotSpots[1].NeedFl = 50;
    SetDramaCursor(1);
    EXPECT_EQ(platform::input::CursorShape(), platform::input::kCursorStroke);
}

TEST_F(EventActorTest, BigPunchSwitchesTheBalloonsOncePerPress) {
    SetScene("3A", 0, "drama2");
    Frames(4, 4);
    // The presses come through the scripted keyboard.
    struct Script {
        Script() { platform::input::ScriptReset(); }
        ~Script() {
            platform::input::ScriptReset();
            platform::input::ScriptEnable(false);
        }
    } script;
    harness::ReadKeyPress('W');  // the big punch
    Run(3); // one tick drawn three times
    EXPECT_EQ(GymScore, -1);
    harness::ReadKeyPress(0);
    Run(1);
    harness::ReadKeyPress('W');
    Run(1);
    EXPECT_EQ(GymScore, 0);
}

TEST_F(EventActorTest, GalleryEntryNotSeenLeavesTouchModeAndDrawsNoHotSpots) {
    GameMode = -3;
    SetSceneThreadOverride(SceneThread::Story, 0);
    SetScene("3A", 0, "drama2");
    DramaCode = 102;
    Frames(4, 4);
    TouchMode = 1;
    Paused = 1;
    DOc[0] = 1;
    DrawEventActor(0);
    EXPECT_EQ(TouchMode, 0);
    EXPECT_EQ(Paused, 0);
    EXPECT_EQ(DOc[0], 1) << "an entry not seen does not play";
    SetDramaFlag(2);
    DrawEventActor(0);
    EXPECT_EQ(DOc[0], 2);
}

TEST_F(EventActorTest, HotSpotFilesAreParsedWithBoundedNames) {
    HotSpot h;
    const std::string longName = "0 1 2 3 4 " + std::string(40, 'x') + " 5 6 y 7 8 9";
    EXPECT_TRUE(ParseHotSpot(longName.data(), longName.size(), h) == false || std::strlen(h.PressScript) < 20);
    const std::string ok = "1 2 3 4 5 drama 6 7 0 8 9 10";
    ASSERT_TRUE(ParseHotSpot(ok.data(), ok.size(), h));
    EXPECT_STREQ(h.PressScript, "drama");
    EXPECT_EQ(h.NeedSlo, 10);
    // A script name that would leave the folder is no branch.
    const std::string escape = "1 2 3 4 5 ..\\x 6 7 a/b 8 9 10";
    ASSERT_TRUE(ParseHotSpot(escape.data(), escape.size(), h));
    EXPECT_STREQ(h.PressScript, "0");
    EXPECT_STREQ(h.IdleScript, "0");
    const std::string cut = "1 2 3";
    EXPECT_FALSE(ParseHotSpot(cut.data(), cut.size(), h));
}

// A damaged hot-spot file with a rectangle at the int range's edges, on a pattern line of the
// largest scale: the rectangle stays at the range's edges (found by the drama fuzz target: the
// conversion to screen points overflowed).
TEST_F(EventActorTest, HotSpotsFarOffThePictureStayAtTheRangeEdges) {
    SetScene("3A", 0, "drama2");
    Cache("3A0\\drama2_0pt_001.txt", "0 0 0 0 32 32 1000.0 0 0\r\n");
    Cache("3A0\\drama2_attack.txt", "3\r\n");
    Spot(0, 1, "2147483647 2147483647 -2147483648 2147483647 1 0 0 0 0 0 0 0\r\n");
    DrawEventActor(0);
    EXPECT_EQ(HotSpots[0].Top, INT32_MAX);
    EXPECT_EQ(HotSpots[0].Bottom, INT32_MAX);
    EXPECT_EQ(HotSpots[0].Left, INT32_MIN);
    EXPECT_EQ(HotSpots[0].Right, INT32_MAX);
}

} // namespace
