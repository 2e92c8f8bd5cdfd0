// Stage layers: the layer file, frame stepping with wrap, repeat and time stop, the loop stop,
// the depth-driven colours, the room meter layers, the loading-screen fit and the title parts.
#include "RenderFixture.h"

using namespace render_test;

namespace {

// ---------------------------------------------------------------------------- layer file
struct ParseCase {
    const char* text;
    int got;
    LayerLine want;
};

TEST(LayerFile, ParsesNineNumbersAndKeepsDefaultsForMissingOnes) {
    const ParseCase cases[] = {
        {"10 20 1 2 3 4 1.5 30 3\r\n", 9, {10, 20, 1, 2, 3, 4, 1.5f, 30, 3}},
        {"-5\t-6\n0 0 64 32 0.5 -400 -1", 9, {-5, -6, 0, 0, 64, 32, 0.5f, -400, -1}},
        {"1 2 3 4 5 6", 6, {1, 2, 3, 4, 5, 6, 1.0f, 0, 0}},
        {"7 8 9 10 11 12 2.0", 7, {7, 8, 9, 10, 11, 12, 2.0f, 0, 0}},
        {"", 0, {}},
        {"x 1 2", 0, {}},
    };
    for (const ParseCase& c : cases) {
        LayerLine line;
        EXPECT_EQ(ParseLayerLine(c.text, std::strlen(c.text), line), c.got) << c.text;
        EXPECT_EQ(line.X, c.want.X) << c.text;
        EXPECT_EQ(line.Y, c.want.Y) << c.text;
        EXPECT_EQ(line.Left, c.want.Left) << c.text;
        EXPECT_EQ(line.Top, c.want.Top) << c.text;
        EXPECT_EQ(line.Right, c.want.Right) << c.text;
        EXPECT_EQ(line.Bottom, c.want.Bottom) << c.text;
        EXPECT_FLOAT_EQ(line.Scale, c.want.Scale) << c.text;
        EXPECT_EQ(line.Rotation, c.want.Rotation) << c.text;
        EXPECT_EQ(line.Depth, c.want.Depth) << c.text;
    }
}

TEST(LayerFile, NeverReadsPastTheBytesItIsGiven) {
    // Only "1 2 3" belongs to the block: the rest of the buffer must not be read.
    const char text[] = "1 2 3 99 99 99 9.0 9 9";
    LayerLine line;
    EXPECT_EQ(ParseLayerLine(text, 5, line), 3);
    EXPECT_EQ(line.Left, 3);
    EXPECT_EQ(line.Top, 0);
    EXPECT_FLOAT_EQ(line.Scale, 1.0f);
    // A block without any terminator in reach is fine too.
    std::string big(1000, '7');
    EXPECT_EQ(ParseLayerLine(big.data(), big.size(), line), 1);
}

// ------------------------------------------------------------------------- frame stepping
class StageLayerTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SetStagePicture(PlainTexture(64, 64));
        RoomNo = 0;
        NeighbourRoomNo = -1;
    }
    // Caches layer L's frame file with a recognisable X (100 x frame) and the given depth.
    static void CacheLayerFrame(int L, int frame, int depth = 0) {
        char path[80], text[80];
        std::snprintf(path, sizeof path, "3A0\\stage_%dpt_%03d.txt", L, frame);
        std::snprintf(text, sizeof text, "%d 0 0 0 4 4 1.0 0 %d\r\n", 100 * frame, depth);
        CacheBytes(path, text);
    }
    static void CacheRepeat(int L, int frame, const char* text) {
        char path[80];
        std::snprintf(path, sizeof path, "3A0\\stage_%drepeat_%03d.txt", L, frame);
        CacheBytes(path, text);
    }
};

// The frame a call shows is the one whose file it read: we read it back from Depth, which each
// frame file sets to its own frame number here.
class LayerSequence : public StageLayerTest {
protected:
    static void CacheFrames(int L, int n) {
        for (int f = 1; f <= n; ++f) CacheLayerFrame(L, f, 10 * f);
    }
    std::vector<int> Run(int i, int n) {
        std::vector<int> out;
        for (int k = 0; k < n; ++k) {
            DrawStageLayer(i, 0);
            out.push_back(StageLayerSet[0].Depth[i] / 10);
        }
        return out;
    }
};

TEST_F(LayerSequence, LoopsThroughItsFramesAndWrapsWhenTheNextFileIsMissing) {
    CacheFrames(5, 3);
    EXPECT_EQ(Run(5, 7), (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(LayerLoopStop, 0);
}

TEST_F(LayerSequence, ARepeatFileJumpsBackCountTimes) {
    CacheFrames(5, 4);
    CacheRepeat(5, 3, "1 2\r\n");
    EXPECT_EQ(Run(5, 9), (std::vector<int>{1, 2, 3, 2, 3, 2, 3, 4, 1}));
}

// A repeat file that jumps to the int range's end (a damaged file): the next frame wraps to the
// first instead of running past the range (found by the drama fuzz target).
TEST_F(LayerSequence, ARepeatJumpToTheRangesEndWrapsToTheFirstFrame) {
    CacheFrames(5, 2);
    CacheRepeat(5, 2, "2147483647 1\r\n");
    EXPECT_EQ(Run(5, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(StageLayerSet[0].Frame[5], 2147483647);
    EXPECT_EQ(Run(5, 2), (std::vector<int>{1, 2}));
}

TEST_F(LayerSequence, AfterTheLastJumpBackALayerWithoutANextFrameWraps) {
    CacheFrames(5, 3);
    CacheRepeat(5, 3, "1 2\r\n");
    EXPECT_EQ(Run(5, 9), (std::vector<int>{1, 2, 3, 2, 3, 2, 3, 1, 2}));
}

TEST_F(LayerSequence, ARepeatWithCountZeroDoesNotRepeat) {
    CacheFrames(5, 3);
    CacheRepeat(5, 3, "1 0\r\n");
    EXPECT_EQ(Run(5, 4), (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(LayerSequence, DuringATimeStopARunningLayerHoldsItsFrameAndSkipsItsRepeat) {
    CacheFrames(5, 3);
    CacheRepeat(5, 3, "1 5\r\n");
    CacheFrames(6, 3);
    EXPECT_EQ(Run(5, 2), (std::vector<int>{1, 2}));
    Player2.Freeze = 1;
    EXPECT_EQ(Run(5, 3), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(StageLayerSet[0].Counter[5], 0);
    // A layer that has not started shows its first frame, then holds it.
    EXPECT_EQ(Run(6, 2), (std::vector<int>{1, 1}));
    Player2.Freeze = 0;
    EXPECT_EQ(Run(5, 2), (std::vector<int>{3, 2})); // frame 3's repeat jumps back to 1
    EXPECT_EQ(StageLayerSet[0].Counter[5], 1);
}

TEST_F(LayerSequence, AMissingLayerSetsTheLoopStopAndRestartsAtFrameOne) {
    DrawStageLayer(0, 0);
    EXPECT_EQ(LayerLoopStop, 1);
    EXPECT_EQ(StageLayerSet[0].Frame[0], 1);
    CacheFrames(0, 1);
    DrawStageLayer(0, 0);
    EXPECT_EQ(LayerLoopStop, 0);
}

TEST_F(LayerSequence, TheFirstFrameAlsoReadsTheNextLayersDepth) {
    CacheFrames(3, 2);
    CacheLayerFrame(4, 1, 7);
    DrawStageLayer(3, 0);
    EXPECT_EQ(StageLayerSet[0].Depth[4], 7);
    StageLayerSet[0].Depth[4] = 0;
    DrawStageLayer(3, 0); // frame 2: the next layer is not read
    EXPECT_EQ(StageLayerSet[0].Depth[4], 0);
    // Layer 21 has no next layer; its first frame reads nothing beyond the bank.
    CacheFrames(21, 1);
    DrawStageLayer(21, 0);
    EXPECT_EQ(LayerLoopStop, 0);
}

TEST_F(LayerSequence, TheNeighbourRoomUsesBankBAndItsOwnLayerNumbers) {
    RoomNo = 3;
    NeighbourRoomNo = 4;
    CacheFrames(405, 2);
    DrawStageLayer(5, 4);
    EXPECT_EQ(StageLayerSet[1].Frame[5], 1);
    EXPECT_EQ(StageLayerSet[0].Frame[5], 0);
    EXPECT_EQ(StageLayerSet[1].Depth[5], 10);
}

TEST_F(LayerSequence, NothingHappensWithoutAStagePictureOrDuringTheEndingShow) {
    CacheFrames(5, 2);
    DramaNo = 100;
    DrawStageLayer(5, 0);
    EXPECT_EQ(StageLayerSet[0].Frame[5], 0);
    DramaNo = 0;
    platform::ReleaseTexture(StageTexture);
    DrawStageLayer(5, 0);
    EXPECT_EQ(StageLayerSet[0].Frame[5], 0);
    DrawStageLayer(-1, 0);
    DrawStageLayer(22, 0);
}

// -------------------------------------------------------------------------- drawn colours
// A 64 x 64 white sheet; each layer cuts an 8 x 8 square and places it directly (layer 19 and
// up are always placed directly; the story thread places every layer directly).
class LayerDraw : public StageLayerTest {
protected:
    void CacheSquare(const char* kind, int L, int x, int y, int depth, float scale = 1.0f) {
        char path[80], text[80];
        std::snprintf(path, sizeof path, "3A0\\%s_%dpt_001.txt", kind, L);
        std::snprintf(text, sizeof text, "%d %d 0 0 8 8 %.2f 0 %d\r\n", x, y, scale, depth);
        CacheBytes(path, text);
    }
};

TEST_F(LayerDraw, DepthChoosesTintOrWhite) {
    GameMode = -3; // the gallery places every layer directly
    SceneTintR = 100;
    SceneTintG = 150;
    SceneTintB = 200;
    struct Case {
        int layer, depth;
        uint32_t want;
    } cases[] = {{1, 3, 0xFFFFFFFF}, {2, 1, 0xFF6496C8}, {3, 0, 0xFF6496C8}, {4, -1, 0xFF6496C8}, {5, 2, 0xFFFFFFFF}};
    OpenFrame();
    int x = 10;
    for (const Case& c : cases) {
        CacheSquare("stage", c.layer, x, 10, c.depth);
        x += 20;
    }
    for (const Case& c : cases) DrawStageLayer(c.layer, 0);
    CloseFrame();
    x = 10;
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Px(x + 4, 14), c.want)) << "layer " << c.layer;
        EXPECT_EQ(StageLayerSet[0].Depth[c.layer], c.depth);
        x += 20;
    }
}

TEST_F(LayerDraw, LayersTwentyAndUpVanishWhileTheSceneFades) {
    SceneAlpha = 200;
    CacheSquare("stage", 19, 10, 10, 2);
    CacheSquare("stage", 20, 40, 10, 2);
    OpenFrame();
    DrawStageLayer(19, 0);
    DrawStageLayer(20, 0);
    CloseFrame();
    EXPECT_TRUE(Near(Px(14, 14), 0xFFC8C8C8)); // white at alpha 200 over black
    EXPECT_TRUE(Near(Px(44, 14), 0xFF000000));
    EXPECT_EQ(Layer19Height, 8);
}

TEST_F(LayerDraw, RoomMeterLayerGrowsWithItsMeterAndIsClampedAfterwards) {
    SetFolder("3A", "room");
    GameMode = -3; // the gallery places every layer directly
    CacheSquare("room", 11, 200, 200, 0); // 8 x 8 at scale 1
    Slo = 650;
    OpenFrame();
    DrawStageLayer(11, 0);
    CloseFrame();
    // Scale 6.5 about the middle of the bottom edge: X += trunc(8 x (1 - 6.5) / 2) = -22,
    // Y += trunc(8 x (1 - 6.5)) = -44; 52 pixels wide; colour (255, 215, 215).
    EXPECT_TRUE(Near(Px(178 + 1, 156 + 1), 0xFFFFD7D7));
    EXPECT_TRUE(Near(Px(178 + 50, 156 + 50), 0xFFFFD7D7));
    EXPECT_TRUE(Near(Px(178 + 53, 156 + 20), 0xFF000000));
    EXPECT_EQ(Slo, 500);

    // The next frame draws at 5.0: 40 pixels.
    OpenFrame();
    DrawStageLayer(11, 0);
    CloseFrame();
    EXPECT_TRUE(Near(Px(184 + 39, 168 + 39), 0xFFFFD7D7));
    EXPECT_TRUE(Near(Px(184 + 41, 168 + 20), 0xFF000000));

    // A negative meter draws the second colour; zero draws nothing.
    Slo = -150; // S = 150 x 51 / 100 = 76: (0, 36, 255)
    OpenFrame();
    DrawStageLayer(11, 0);
    CloseFrame();
    EXPECT_TRUE(Near(Px(200, 200), 0xFF0024FF));
    Slo = 0;
    OpenFrame();
    DrawStageLayer(11, 0);
    CloseFrame();
    EXPECT_TRUE(Near(Px(200, 200), 0xFF000000));
}

TEST_F(LayerDraw, RoomBalanceLayerShowsOnlyBeyondTwoHundred) {
    SetFolder("3A", "room");
    GameMode = -3;
    CacheSquare("room", 12, 300, 300, 0);
    struct Case {
        int slo, sli;
        uint32_t want;
    } cases[] = {{150, 50, 0xFF000000}, {150, 51, 0xFFFFD73E}, {-100, -101, 0xFF003EFF}, {-100, -100, 0xFF000000}};
    for (const Case& c : cases) {
        Slo = c.slo;
        Sli = c.sli;
        OpenFrame();
        DrawStageLayer(12, 0);
        CloseFrame();
        // |v| = 200 or 201: S = 201 x 51 / 100 = 102, minus 40; the balance layer is never clamped.
        const float s = std::abs(c.slo + c.sli) / 100.0f;
        const int x = 300 + static_cast<int>(8 * (1 - s) / 2), y = 300 + static_cast<int>(8 * (1 - s));
        EXPECT_TRUE(Near(Px(x + 2, y + 2), c.want)) << c.slo + c.sli;
        EXPECT_EQ(Slo, c.slo);
    }
}

TEST_F(LayerDraw, WorldLayersAreClippedToTheCameraView) {
    // Camera at (512, 384), zoom 1: the view spans x 0..1024. A 16-wide layer at x -8 shows its
    // right half at the screen's left edge.
    SetStagePicture(nullptr);
    const uint32_t half[2] = {0xFFFF0000u, 0xFF00FF00u};
    std::vector<uint32_t> px(16 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) px[y * 16 + x] = half[x / 8];
    SetStagePicture(platform::CreateTextureFromPixels(px.data(), 16, 4));
    CacheBytes("3A0\\stage_2pt_001.txt", "-8 100 0 0 16 4 1.0 0 0\r\n");
    CacheBytes("3A0\\stage_3pt_001.txt", "2000 100 0 0 16 4 1.0 0 0\r\n");
    OpenFrame();
    DrawStageLayer(2, 0);
    DrawStageLayer(3, 0); // outside the view
    CloseFrame();
    EXPECT_TRUE(Near(Px(0, 101), 0xFF00FF00));
    EXPECT_TRUE(Near(Px(7, 101), 0xFF00FF00));
    EXPECT_TRUE(Near(Px(8, 101), 0xFF000000));
    EXPECT_EQ(StageLayerSet[0].Frame[3], 1);
}

TEST_F(LayerDraw, GalleryScrollArrowsTurnAClickIntoAWheelStep) {
    GameMode = -3;
    CacheSquare("stage", 13, 100, 100, 0);
    CacheSquare("stage", 14, 200, 100, 0);
    WheelDelta = 0;
    MouseButton = 1;
    MousePoint.x = 208; // right edge of layer 14, edges included
    MousePoint.y = 104;
    DrawStageLayer(13, 0);
    EXPECT_EQ(WheelDelta, 0);
    DrawStageLayer(14, 0);
    EXPECT_EQ(WheelDelta, 120);
    MousePoint.x = 100;
    MouseHeld = 1; // not a fresh press
    WheelDelta = 0;
    DrawStageLayer(13, 0);
    EXPECT_EQ(WheelDelta, 0);
    // In touch mode the arrows are neither drawn nor advanced.
    TouchMode = 1;
    const int frame = StageLayerSet[0].Frame[13];
    DrawStageLayer(13, 0);
    EXPECT_EQ(StageLayerSet[0].Frame[13], frame);
}

// ------------------------------------------------------------------------ loading screen
class LoadingLayerTest : public StageLayerTest {};

TEST_F(LoadingLayerTest, FitsEveryLayerByTheBackdropLayer) {
    // A 4 x 4 sheet: the backdrop layer draws only its corner, out of the way of layer 2.
    SetStagePicture(PlainTexture(4, 4));
    CacheBytes("3A0\\status_0pt_001.txt", "0 0 0 0 400 300 1.0 0 0\r\n");
    CacheBytes("3A0\\status_2pt_001.txt", "10 20 0 0 4 4 3.0 0 0\r\n");
    SetFolder("3A", "status");
    struct Case {
        int w, h;
        int extent;
        float f;
    } cases[] = {{1024, 768, 300, 768.0f / 300}, {1280, 1024, 400, 1280.0f / 400}, {1920, 1080, 300, 1080.0f / 300}};
    for (const Case& c : cases) {
        SetupScreenGeometry(c.w, c.h);
        StageLayerSet[0].FrameCount[0] = 1;
        StageLayerSet[0].FrameCount[2] = 1;
        OpenFrame(2000, 1200);
        DrawLoadingLayer(0, 0);
        DrawLoadingLayer(2, 0);
        CloseFrame();
        EXPECT_EQ(Layer19Height, c.extent);
        // Layer 2 is one of the skill layers: drawn green, at (10 f, 20 f) + letterbox, 4 f wide
        // (its own Scale is not used).
        const int x0 = static_cast<int>(10 * c.f) + LetterboxX, y0 = static_cast<int>(20 * c.f) + LetterboxY;
        const int size = static_cast<int>(4 * c.f);
        EXPECT_TRUE(Near(Px(x0 + 1, y0 + 1), 0xFF61BF66)) << c.w;
        EXPECT_TRUE(Near(Px(x0 + size - 2, y0 + size - 2), 0xFF61BF66)) << c.w;
        EXPECT_TRUE(Near(Px(x0 + size + 2, y0 + 1), 0xFF000000)) << c.w;
        platform::DestroyDevice();
        device_ = false;
    }
}

TEST_F(LoadingLayerTest, ColourModesAndFrameCountWrap) {
    SetFolder("3A", "status");
    CacheBytes("3A0\\status_0pt_001.txt", "0 0 0 0 768 768 1.0 0 0\r\n");
    CacheBytes("3A0\\status_9pt_001.txt", "10 10 0 0 4 4 1.0 0 0\r\n");
    CacheBytes("3A0\\status_9pt_002.txt", "10 10 0 0 4 4 1.0 0 5\r\n");
    StageLayerSet[0].FrameCount[0] = 1;
    StageLayerSet[0].FrameCount[9] = 2;
    DrawLoadingLayer(0, 0); // backdrop: factor 1
    const uint32_t want[] = {0xFFFFFFFF, 0xFF3C3C3C, 0xFFC83C96, 0xFFC83CC8};
    for (int mode = 0; mode < 4; ++mode) {
        OpenFrame();
        DrawLoadingLayer(9, mode);
        CloseFrame();
        EXPECT_TRUE(Near(Px(11, 11), want[mode])) << mode;
    }
    // Frames 1, 2, 1, 2: FrameCount 2 wraps.
    EXPECT_EQ(StageLayerSet[0].Frame[9], 2);
    DrawLoadingLayer(9, 0);
    EXPECT_EQ(StageLayerSet[0].Frame[9], 1);
    // A layer with no file stops the loop.
    DrawLoadingLayer(10, 0);
    EXPECT_EQ(LayerLoopStop, 1);
    DrawLoadingLayer(9, 0);
    EXPECT_EQ(LayerLoopStop, 0);
}

// ---------------------------------------------------------------------------- title parts
class TitlePartsTest : public StageLayerTest {
protected:
    void SetUp() override {
        StageLayerTest::SetUp();
        SetFolder("common\\titleback", "stage");
        ResetTitleParts();
    }
};

TEST_F(TitlePartsTest, AMissingPartKeepsItsClockRunningAndDrawsNothing) {
    OpenFrame();
    for (int k = 0; k < 12; ++k) AnimateStageParts(1);
    CloseFrame();
    EXPECT_EQ(TitlePartClock[1], 12);
    EXPECT_EQ(TitlePartFrame[1], 1);
    EXPECT_TRUE(Near(Px(0, 0), 0xFF000000));
}

TEST_F(TitlePartsTest, PartsStepToTheirLastFrameAndClocksStopAt287) {
    CacheBytes("common\\titleback0\\stage_0pt_001.txt", "0 0 0 0 4 4 1.0 0\r\n");
    CacheBytes("common\\titleback0\\stage_0pt_002.txt", "0 0 0 0 4 4 1.0 0 0 0\r\n");
    CacheBytes("common\\titleback0\\stage_2pt_001.txt", "0 0 0 0 4 4 1.0 0\r\n");
    for (int k = 0; k < 300; ++k) {
        AnimateStageParts(0);
        AnimateStageParts(2);
        if (TitlePartClock[0] <= 31) {
            EXPECT_EQ(TitlePartFrame[0], 1) << k;
        }
    }
    EXPECT_EQ(TitlePartFrame[0], 2);
    EXPECT_EQ(TitlePartFrame[2], 4); // stepped to its last frame, whose file is missing
    EXPECT_EQ(TitlePartClock[0], 287);
    // Title part 1's last frame is 1; a frame beyond it is pulled back.
    TitlePartFrame[1] = 3;
    AnimateStageParts(1);
    EXPECT_EQ(TitlePartFrame[1], 1);
}

TEST_F(TitlePartsTest, ASlidingPartMovesByTheNextFramesStepsBoundedByTheNextPlace) {
    // Title part 0 slides during clocks 25..32 by frame 2's steps x clock; x is kept at least at frame
    // 2's x and y at most at its y, and the part advances while x has not passed frame 2's x
    // and y is still beyond its y. All on the 500 x 375 grid (factor 768 / 375).
    const float f = 768.0f / 375.0f;
    struct Case {
        const char* next;
        int x, y; // drawn place in grid units
        int frame;
    } cases[] = {
        {"100 40 0 0 4 4 1.0 0 4 0", 110, 40, 1}, // 10 + 4 x 25 passed x 100: no advance
        {"100 40 0 0 4 4 1.0 0 1 0", 100, 40, 1}, // 10 + 25 < 100: held at x 100
        {"100 40 0 0 4 4 1.0 0 1 1", 100, 40, 2}, // y 40 + 25 beyond 40: advances, pulled to 40
    };
    for (const Case& c : cases) {
        CacheBytes("common\\titleback0\\stage_0pt_001.txt", "10 40 0 0 4 4 1.0 0\r\n");
        CacheBytes("common\\titleback0\\stage_0pt_002.txt", c.next);
        TitlePartFrame[0] = 1;
        TitlePartClock[0] = 24;
        OpenFrame();
        AnimateStageParts(0);
        CloseFrame();
        const int px = static_cast<int>(c.x * f), py = static_cast<int>(c.y * f);
        EXPECT_TRUE(Near(Px(px + 2, py + 2), 0xFFFFFFFF)) << c.next;
        EXPECT_TRUE(Near(Px(px - 2, py + 2), 0xFF000000)) << c.next;
        EXPECT_EQ(TitlePartFrame[0], c.frame) << c.next;
    }
}

TEST_F(TitlePartsTest, TheFourthPartFadesInFromClock25) {
    CacheBytes("common\\titleback0\\stage_3pt_001.txt", "10 10 0 0 4 4 1.0 0\r\n");
    const float f = 768.0f / 375.0f;
    const int x = static_cast<int>(10 * f) + 2;
    struct Case {
        int clock;
        uint32_t want;
    } cases[] = {{23, 0xFF000000}, {124, 0xFF646464}, {300, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        TitlePartClock[3] = c.clock;
        OpenFrame();
        AnimateStageParts(3);
        CloseFrame();
        EXPECT_TRUE(Near(Px(x, x), c.want)) << c.clock;
    }
}

} // namespace
