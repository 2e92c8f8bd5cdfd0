// Stage and event pictures: which path is loaded and when it is decoded again, the layer frame
// counting of a new picture, the title's standing figure steps, and the loading and closing
// backdrops fitted to the window.
#include "RenderFixture.h"

#include "harness/Fixtures.h"
#include "platform/Files.h"
#include "shell/Locks.h"

#include <atomic>
#include <mutex>
#include <thread>

using namespace render_test;

namespace {

class StagePictureTest : public SceneTest {};

// With both numbered pictures cached, the second one (10 x 4) is the one shown, and the same path
// is recorded as the reward picture.
TEST_F(StagePictureTest, ARoomWithItsOwnPictureLoadsItOnceAndKeepsIt) {
    SetFolder("3A", "room");
    CacheBytes("3A0\\room_001.abdc", Ppm(8, 6));
    CacheBytes("3A0\\room_002.abdc", Ppm(10, 4));
    LoadStageBackground(0);
    ASSERT_NE(StageTexture, nullptr);
    EXPECT_EQ(StageImageInfo.Width, 10u);
    EXPECT_STREQ(LoadedStagePath, "3A0\\room_002.abdc");
    EXPECT_STREQ(RewardPicture, "3A0\\room_002.abdc");
    const platform::Texture* first = StageTexture;
    const size_t live = platform::LiveTextureCount();
    // Repeated calls for a path already loaded must hand back the same texture and leave no extra
    // live texture, so the picture is decoded only once.
    for (int k = 0; k < 3; ++k) LoadStageBackground(0);
    EXPECT_EQ(StageTexture, first);
    EXPECT_EQ(platform::LiveTextureCount(), live);
}

// Only the _001 picture is cached at first, so the 8-wide one is shown; once _002 is cached the
// very next call switches to it, so a missed lookup is tried again on every call rather than given
// up.
TEST_F(StagePictureTest, ARoomWithoutItsOwnPictureShowsTheStagePictureAndRetriesEveryTick) {
    SetFolder("3A", "room");
    CacheBytes("3A0\\room_001.abdc", Ppm(8, 6));
    LoadStageBackground(0);
    ASSERT_NE(StageTexture, nullptr);
    EXPECT_EQ(StageImageInfo.Width, 8u);
    EXPECT_STREQ(LoadedStagePath, "3A0\\room_001.abdc");
    // The room picture arrives later: the next tick picks it up.
    CacheBytes("3A0\\room_002.abdc", Ppm(10, 4));
    LoadStageBackground(0);
    EXPECT_EQ(StageImageInfo.Width, 10u);
    EXPECT_STREQ(LoadedStagePath, "3A0\\room_002.abdc");
}

TEST_F(StagePictureTest, MissingOrBrokenPicturesLeaveNothingToDraw) {
    CacheBytes("3A0\\stage_001.abdc", Ppm(8, 6));
    LoadStageBackground(0);
    ASSERT_NE(StageTexture, nullptr);
    // A folder with nothing cached must clear the texture and zero the width, not keep the
    // previous folder's picture.
    SetFolder("5A", "stage"); // nothing cached for 5A
    LoadStageBackground(0);
    EXPECT_EQ(StageTexture, nullptr);
    EXPECT_EQ(StageImageInfo.Width, 0u);
    SetFolder("6A", "stage");
    // Bytes that do not decode as a picture leave the texture null, just as a missing file does.
    CacheBytes("6A0\\stage_001.abdc", "not a picture");
    LoadStageBackground(0);
    EXPECT_EQ(StageTexture, nullptr);
    // Everything that cuts from the stage picture draws nothing and moves nothing.
    CacheBytes("6A0\\stage_0pt_001.txt", "0 0 0 0 4 4 1.0 0 0");
    // The layer's frame file exists, yet with no stage picture its first frame counter must stay
    // at 0.
    DrawStageLayer(0, 0);
    EXPECT_EQ(StageLayerSet[0].Frame[0], 0);
    // Camera and fighter get distinct values, so any following or clamping done by DrawBackground
    // would show up as a changed number.
    CameraX = 700;
    PrevCameraX = 650;
    Player1.PosX = 300;
    DrawBackground();
    EXPECT_EQ(CameraX, 700);
    EXPECT_EQ(PrevCameraX, 650);
    EXPECT_EQ(Player1.PosX, 300);
    AnimateStageParts(0);
    EXPECT_EQ(TitlePartClock[0], 0);
}

// The frame files are cached before the folder is set, so they are already present when the
// picture is first seen.
TEST_F(StagePictureTest, TheLoadingThreadCountsTheLayersOfANewPicture) {
    CacheBytes("3A0\\status_001.abdc", Ppm(8, 6));
    // Layer 4 has five consecutive frame files (001 to 005); layer 0 has 001 and 003, so its count
    // of 1 shows counting stops at the first gap; layer 7 has none and stays 0.
    for (int f = 1; f <= 5; ++f) CacheBytes("3A0\\status_4pt_00" + std::to_string(f) + ".txt", "0 0 0 0 1 1 1.0 0 0");
    CacheBytes("3A0\\status_0pt_001.txt", "0 0 0 0 1 1 1.0 0 0");
    CacheBytes("3A0\\status_0pt_003.txt", "0 0 0 0 1 1 1.0 0 0"); // not consecutive
    SetFolder("3A", "status");
    // Non-zero frame, counter and depth on layer 4 make the reset on a counted reload visible.
    StageLayerSet[0].Frame[4] = 3;
    StageLayerSet[0].Counter[4] = 2;
    StageLayerSet[0].Depth[4] = 9;

    // Not counted outside the loading (or gym) thread.
    LoadStageBackground(0);
    EXPECT_EQ(StageLayerSet[0].FrameCount[4], 0);
    EXPECT_EQ(StageLayerSet[0].Frame[4], 3);

    // With the loading-thread override on, a call for the picture already loaded still counts
    // nothing; only a change of path triggers the count.
    SetSceneThreadOverride(SceneThread::Loading, 1);
    LoadStageBackground(0); // same picture: no counting
    EXPECT_EQ(StageLayerSet[0].FrameCount[4], 0);

    // Going to the missing stage picture and back makes the status picture count as new again.
    SetFolder("3A", "stage");
    LoadStageBackground(0); // a new (missing) picture
    SetFolder("3A", "status");
    LoadStageBackground(0); // and back: a reload, counted
    EXPECT_EQ(StageLayerSet[0].FrameCount[4], 5);
    EXPECT_EQ(StageLayerSet[0].Frame[4], 0);
    EXPECT_EQ(StageLayerSet[0].Counter[4], 0);
    EXPECT_EQ(StageLayerSet[0].Depth[4], 0);
    EXPECT_EQ(StageLayerSet[0].FrameCount[0], 1);
    EXPECT_EQ(StageLayerSet[0].FrameCount[7], 0);
}

// Whatever the camera home holds, each load sets the view centre to 512 x 384.
TEST_F(StagePictureTest, EveryCallPutsTheCameraRestPointBackToTheScreenCentre) {
    CameraHomeX = 100;
    CameraHomeY = 50;
    LoadStageBackground(0);
    EXPECT_EQ(ViewCentreX, 512);
    EXPECT_EQ(ViewCentreY, 384);
}

TEST_F(StagePictureTest, TheTitleFigurePlaysItsPicturesOnceAndThenSlowsTheTitle) {
    SetSceneThreadOverride(SceneThread::Title, 1);
    std::snprintf(DramaFolder, sizeof DramaFolder, "%s", "common\\titleback");
    std::snprintf(DramaName, sizeof DramaName, "%s", "stand");
    // Picture n is n pixels wide, so the decoded width tells which of the nine was loaded.
    for (int n = 1; n <= 9; ++n) CacheBytes("common\\titleback0\\stand_00" + std::to_string(n) + ".abdc", Ppm(n, 2));
    TitlePartClock[3] = 5;
    DramaFolderNo = 3;
    // With the title clock at 5, the first call resets DramaFolderNo to 0, shows picture 1 and
    // sets a wait multiplier of 7.
    LoadEventPicture(0);
    EXPECT_EQ(DramaFolderNo, 0);
    EXPECT_EQ(EventPictureNo, 1);
    EXPECT_EQ(FrameWaitMul, 7);
    EXPECT_EQ(EventImageInfo.Width, 1u);
    TitlePartClock[3] = 10;
    std::vector<int> numbers, waits;
    // At clock 10 each call steps one picture: 2 to 8 keep wait 7; the call that reaches 9 doubles
    // the wait to 14, and later calls stay on 9.
    for (int k = 0; k < 10; ++k) {
        LoadEventPicture(0);
        numbers.push_back(EventPictureNo);
        waits.push_back(FrameWaitMul);
    }
    EXPECT_EQ(numbers, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 9, 9}));
    EXPECT_EQ(waits, (std::vector<int>{7, 7, 7, 7, 7, 7, 7, 14, 14, 14}));
    EXPECT_EQ(EventImageInfo.Width, 9u);
    EXPECT_STREQ(LoadedEventPath, "common\\titleback0\\stand_009.abdc");
}

// With DramaNo 100 the ending's own path is built under common; while it is missing, the numbered
// event picture (number 2, 3 wide) is loaded instead.
TEST_F(StagePictureTest, TheEndingShowUsesItsOwnPictureAndFallsBackToTheNumberedOne) {
    std::snprintf(DramaFolder, sizeof DramaFolder, "%s", "event");
    std::snprintf(DramaName, sizeof DramaName, "%s", "drama");
    DramaFolderNo = 0;
    EventPictureNo = 2;
    DramaNo = 100;
    CacheBytes("event0\\drama_002.abdc", Ppm(3, 3));
    LoadEventPicture(0);
    EXPECT_STREQ(FieldPicture, "common\\event0\\drama100_001.abdc");
    EXPECT_STREQ(LoadedEventPath, "event0\\drama_002.abdc");
    EXPECT_EQ(EventImageInfo.Width, 3u);
    // Once the ending's own picture is cached it takes precedence, as its width of 5 shows.
    CacheBytes("common\\event0\\drama100_001.abdc", Ppm(5, 3));
    LoadEventPicture(0);
    EXPECT_EQ(EventImageInfo.Width, 5u);
    // The picture tick wraps once it reaches the script's frame count; the page is left alone.
    EventPicFrames = 4;
    EventPicTick = 4;
    DramaPage = 4;
    LoadEventPicture(0);
    EXPECT_EQ(EventPicTick, 0);
    EXPECT_EQ(DramaPage, 4);
    // A tick below the frame count (3 of 4) is left as it is.
    EventPicTick = 3;
    LoadEventPicture(0);
    EXPECT_EQ(EventPicTick, 3);
}

// Fitting a 1000 x 750 picture: at 1280 x 1024 the width gives 1.28 and is the smaller ratio; at
// 1920 x 1080 the height gives 1.44; 1024 x 768 gives 1.024 either way.
TEST(WindowFit, NarrowWindowsFitByWidthOthersByHeight) {
    struct Case {
        int w, h;
        float want;
    } cases[] = {{1280, 1024, 1.28f}, {1920, 1080, 1.44f}, {1024, 768, 1.024f}, {1000, 750, 1.0f}};
    for (const Case& c : cases) {
        SetupScreenGeometry(c.w, c.h);
        EXPECT_FLOAT_EQ(WindowFitScale(1000, 750), c.want) << c.w << "x" << c.h;
    }
    // A zero-sized picture yields a scale of 0.
    EXPECT_FLOAT_EQ(WindowFitScale(0, 0), 0.0f);
    // ResetScreen undoes the last geometry so later tests start from the default screen.
    ResetScreen();
}

// ------------------------------------------------------------------------------ backdrops
class BackdropTest : public SceneTest {
protected:
    // Backdrops are written as real files, so each test runs in a fresh temporary directory that
    // is made current and copied into BaseDir.
    void SetUp() override {
        SceneTest::SetUp();
        dir_ = harness::FreshTempDir("render_backdrop");
        old_ = platform::CurrentDirectory();
        ASSERT_TRUE(platform::SetCurrentDirectory(dir_.c_str()));
        std::snprintf(BaseDir, sizeof BaseDir, "%s", platform::CurrentDirectory().c_str());
    }
    // QuitRequested is cleared because the closing tests set it, and the earlier working directory
    // is restored.
    void TearDown() override {
        QuitRequested = 0;
        platform::SetCurrentDirectory(old_.c_str());
        SceneTest::TearDown();
    }
    // WritePicture makes every folder level first: for common\load0\stage\stage_001.abdc the loop
    // makes common, then common\load0, and when find returns npos the whole of common\load0\stage.
    static void WritePicture(const char* gamePath, const std::string& bytes) {
        std::string folder = gamePath;
        folder = folder.substr(0, folder.rfind('\\'));
        std::string sofar;
        size_t at = 0;
        while (at != std::string::npos) {
            at = folder.find('\\', at + 1);
            platform::MakeDir(folder.substr(0, at).c_str());
        }
        FILE* f = platform::OpenFile(gamePath, "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string dir_, old_;
};

TEST_F(BackdropTest, TheLoadingBackdropIsReadOnceAndFittedToTheWindow) {
    // A 100 x 75 backdrop, left half red, right half blue, on a 1280 x 1024 screen: fitted by
    // the width (12.8) at (0, 0).
    WritePicture("common\\load0\\stage\\stage_001.abdc",
                 PpmOf(100, 75, [](int x, int) { return x < 50 ? 0xFF0000u : 0x0000FFu; }));
    SetupScreenGeometry(1280, 1024);
    OpenFrame(1280, 1024);
    DrawLoadingBackdrop();
    CloseFrame();
    ASSERT_NE(StageTexture, nullptr);
    // At scale 12.8 the red half ends at x 640, so pixels 638 and 642 fall on either side of the
    // seam.
    EXPECT_TRUE(Near(Px(5, 5), 0xFFFF0000));
    EXPECT_TRUE(Near(Px(638, 900), 0xFFFF0000));
    EXPECT_TRUE(Near(Px(642, 900), 0xFF0000FF));
    EXPECT_TRUE(Near(Px(1275, 955), 0xFF0000FF));
    EXPECT_TRUE(Near(Px(640, 965), 0xFF000000)); // below 75 x 12.8 = 960: the black clear
    // A second frame must reuse the same texture rather than decode the file again.
    const platform::Texture* tex = StageTexture;
    OpenFrame(1280, 1024);
    DrawLoadingBackdrop();
    CloseFrame();
    EXPECT_EQ(StageTexture, tex);

    // While the title or a round runs only the black clear remains.
    SetSceneThreadOverride(SceneThread::Title, 1);
    OpenFrame(1280, 1024);
    DrawLoadingBackdrop();
    CloseFrame();
    EXPECT_TRUE(Near(Px(5, 5), 0xFF000000));
}

// Under the title override with a quit requested, the closing backdrop replaces the red 4 x 4
// stage picture.
TEST_F(BackdropTest, TheClosingBackdropReplacesTheStagePictureAtTheLetterbox) {
    WritePicture("common\\end0\\stage\\stage_001.abdc", Ppm(100, 75, 0x00FF00));
    SetStagePicture(PlainTexture(4, 4, 0xFFFF0000u));
    SetSceneThreadOverride(SceneThread::Title, 1);
    QuitRequested = 1;
    SetupScreenGeometry(1920, 1080); // letterbox x 240, fitted by the height (14.4)
    OpenFrame(1920, 1080);
    DrawLoadingBackdrop();
    CloseFrame();
    EXPECT_EQ(StageImageInfo.Width, 100u);
    // Fitted by height, the picture is 1440 wide, so it spans x 240 to 1680; the probes at 238,
    // 242, 1678 and 1682 sit just either side of both edges.
    EXPECT_TRUE(Near(Px(238, 500), 0xFF000000));
    EXPECT_TRUE(Near(Px(242, 500), 0xFF00FF00));
    EXPECT_TRUE(Near(Px(1678, 1075), 0xFF00FF00));
    EXPECT_TRUE(Near(Px(1682, 500), 0xFF000000));
    // Decoded once, not on every frame.
    const platform::Texture* tex = StageTexture;
    OpenFrame(1920, 1080);
    DrawLoadingBackdrop();
    CloseFrame();
    EXPECT_EQ(StageTexture, tex);
}

// With no files on disk, the loading and the closing backdrop both leave the texture null.
TEST_F(BackdropTest, MissingBackdropsDrawOnlyTheBlackClear) {
    OpenFrame();
    DrawLoadingBackdrop();
    CloseFrame();
    EXPECT_EQ(StageTexture, nullptr);
    EXPECT_TRUE(Near(Px(10, 10), 0xFF000000));
    QuitRequested = 1;
    OpenFrame();
    DrawLoadingBackdrop();
    CloseFrame();
    EXPECT_EQ(StageTexture, nullptr);
}

// -------------------------------------------------------------------------- title figure
TEST_F(StagePictureTest, TheTitleFigureIsPlacedByItsStandFile) {
    SetSceneThreadOverride(SceneThread::Title, 1);
    EventTexture = PlainTexture(20, 10, 0xFF00FF00u);
    EventImageInfo = platform::GetTextureInfo(EventTexture);
    // At (100, 50) on the logical screen, scale 2: a 40 x 20 block (screen scale 1).
    CacheBytes("common\\titleback0\\stand_0pt_001.txt", "100 50 0 0 20 10 2.0 0 0");
    OpenFrame();
    DrawTitleStand();
    CloseFrame();
    EXPECT_TRUE(Near(Px(101, 51), 0xFF00FF00));
    EXPECT_TRUE(Near(Px(138, 68), 0xFF00FF00));
    EXPECT_TRUE(Near(Px(142, 60), 0xFF000000));
    // Without its stand file nothing is drawn (an empty source rectangle) and the rotation is
    // kept.
    ResetFileCache();
    StandRotation = 30;
    OpenFrame();
    DrawTitleStand();
    CloseFrame();
    EXPECT_TRUE(Near(Px(101, 51), 0xFF000000));
    EXPECT_EQ(StandRotation, 30);
}

} // namespace

namespace {

// A mode thread replaces the stage picture every tick (a room without its own picture) while
// the window thread draws layers and the backdrop from it under the render lock.
TEST_F(StagePictureTest, ThreadPictureSwapWhileTheWindowThreadDraws) {
    SetFolder("3A", "room");
    CacheBytes("3A0\\room_001.abdc", Ppm(16, 16));
    CacheBytes("3A0\\room_19pt_001.txt", "0 0 0 0 16 16 1.0 0 0");
    OpenFrame(64, 64);
    // room_002 never arrives, so each of the mode thread's 300 calls repeats the lookup and may
    // replace the stage picture.
    std::thread mode([] {
        for (int k = 0; k < 300; ++k) LoadStageBackground(0);
    });
    for (int k = 0; k < 300; ++k) {
        // The window thread draws only under RenderLock, and any texture it sees must have a
        // non-zero width.
        std::lock_guard<SceneLock> lock(RenderLock);
        DrawStageLayer(19, 0);
        if (StageTexture) {
            EXPECT_GT(platform::GetTextureInfo(StageTexture).Width, 0u);
        }
    }
    mode.join();
    CloseFrame();
    // After both threads finish, a stage picture remains loaded.
    EXPECT_NE(StageTexture, nullptr);
}

} // namespace
