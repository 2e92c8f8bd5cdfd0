// Drawing of the round on a headless back buffer: the field picture, the reward strips of the
// captured parts, the border, the line being cut, the clear's fade and the backdrop.
#include "territory/RoundFixture.h"

#include <cmath>

#include "app/Frame.h"
#include "render/SceneColour.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "render/StagePictures.h"

namespace round_test {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kCutColour = 0xFF6432;  // red 255, green 100, blue 50

class RoundDrawTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        ResetSceneLook();
        WritePictures(3);
        SetupRound();
        OpenDevice();
    }
};

TEST_F(RoundDrawTest, FreshRoundShowsTheFieldPictureInsideItsBorder) {
    DrawFrame();
    EXPECT_EQ(Px(300, 300), PicColour(1));
    EXPECT_EQ(Px(900, 700), PicColour(1));
    EXPECT_EQ(Px(FieldLeft, 300), kWhite);
    EXPECT_EQ(Px(FieldRight, 300), kWhite);
    EXPECT_EQ(Px(300, FieldTop), kWhite);
    EXPECT_EQ(Px(300, FieldBottom), kWhite);
    EXPECT_EQ(Px(FieldLeft + 1, 300), PicColour(1));
    EXPECT_EQ(EventFade, 255);
}

// The right third captured with one line from the top edge to the bottom edge: the reward
// picture right of the line, the field picture left of it, a one-pixel white border at the
// line's x; a second line being cut shows in the cut line's colour down to the cursor.
TEST_F(RoundDrawTest, CapturedRightThirdShowsTheRewardBesideAWhiteBorder) {
    const int32_t x = 679;  // on the grid, about two thirds across
    FreePointList(MyPoint_head);
    AddPoint(MyPoint_head, FieldLeft, FieldTop, 2);
    AddPoint(MyPoint_head, x, FieldTop, 3);
    AddPoint(MyPoint_head, x, FieldBottom, 0);
    AddPoint(MyPoint_head, FieldLeft, FieldBottom, 1);
    AddPoint(MyPoint_head, FieldLeft, FieldTop, 2);
    AddPoint(CutLine_head, 343, FieldTop, 3);
    CursorX = 343;
    CursorY = 300;
    DrawFrame();
    EXPECT_EQ(Px(800, 400), PicColour(2));
    EXPECT_EQ(Px(x + 1, 400), PicColour(2));
    EXPECT_EQ(Px(1010, FieldTop + 1), PicColour(2));
    EXPECT_EQ(Px(300, 400), PicColour(1));
    EXPECT_EQ(Px(x - 1, 400), PicColour(1));
    EXPECT_EQ(Px(x, 400), kWhite);
    EXPECT_EQ(Px(x, FieldTop + 100), kWhite);
    // The line being cut, from its first point down to the cursor.
    EXPECT_EQ(Px(343, 100), kCutColour);
    EXPECT_EQ(Px(343, 299), kCutColour);
    EXPECT_EQ(Px(343, 400), PicColour(1));
    EXPECT_EQ(Px(344, 100), PicColour(1));
}

// After a clear the reward fades in over 51 drawn frames (alpha 6, 11, ... 251, 255) while the
// field fades out, and the border and line are no longer drawn.
// A reward picture whose every texel has its own colour.
std::string PatternPpm(int w, int h) {
    std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s.push_back(static_cast<char>(40 + x * 3));
            s.push_back(static_cast<char>(40 + y * 4));
            s.push_back(static_cast<char>(200));
        }
    return s;
}

// Upscaled reward pictures (64 x 48 texels on 1024 x 768, 16 pixels a texel) behind captured
// hooks and notches: inside the territory only the field picture shows, right up to its border,
// and in every captured part each pixel shows the reward texel that the whole fitted picture puts
// there, so nothing of the reward bleeds past a captured part's edges and strips meet seamlessly.
TEST_F(RoundDrawTest, RewardStripsStayInsideTheCapturedPartsAndKeepThePictureInPlace) {
    Write("pic/p02.ppm", PatternPpm(64, 48));
    ClearFileCache();
    SetupRound();
    const std::vector<std::vector<std::pair<int32_t, int32_t>>> shapes = {
        // A notch cut from the top edge.
        {{FieldLeft, FieldTop}, {301, FieldTop}, {301, 350}, {602, 350}, {602, FieldTop}, {FieldRight, FieldTop},
         {FieldRight, FieldBottom}, {FieldLeft, FieldBottom}},
        // A hook captured from the left edge, bending up.
        {{FieldLeft, FieldTop}, {FieldRight, FieldTop}, {FieldRight, FieldBottom}, {FieldLeft, FieldBottom},
         {FieldLeft, 497}, {504, 497}, {504, 203}, {203, 203}, {203, 399}, {FieldLeft, 399}},
        // Steps captured at the bottom right, off the 16-pixel texel grid.
        {{FieldLeft, FieldTop}, {FieldRight, FieldTop}, {FieldRight, 245}, {700, 245}, {700, 427}, {413, 427},
         {413, 602}, {FieldLeft, 602}},
    };
    for (const auto& shape : shapes) {
        FreePointList(MyPoint_head);
        for (const auto& p : shape) AddPoint(MyPoint_head, p.first, p.second, 0);
        AddPoint(MyPoint_head, shape[0].first, shape[0].second, 0);
        DrawFrame();
        ASSERT_NE(StageTexture, nullptr);
        const float s = RewardFitScale;
        int wrong = 0;
        std::string first;
        for (int32_t y = FieldTop + 1; y < FieldBottom; ++y) {
            for (int32_t x = FieldLeft + 1; x < FieldRight; ++x) {
                // Skip the one-pixel border lines.
                bool onBorder = false;
                for (int dx = -1; dx <= 1 && !onBorder; ++dx)
                    for (int dy = -1; dy <= 1 && !onBorder; ++dy)
                        if (FindEdgeAt(MyPoint_head, x + dx, y + dy).Node) onBorder = true;
                if (onBorder) continue;
                uint32_t want;
                if (IsInPolygon(MyPoint_head, x, y)) {
                    want = PicColour(1);
                } else {
                    const int tx = static_cast<int>((x - RewardPicOffset.x) / s), ty = static_cast<int>((y - RewardPicOffset.y) / s);
                    want = (uint32_t(40 + tx * 3) << 16) | (uint32_t(40 + ty * 4) << 8) | 200u;
                }
                if (Px(x, y) != want && wrong++ == 0) {
                    char buf[120];
                    std::snprintf(buf, sizeof buf, "(%d,%d) is %06X, want %06X", x, y, Px(x, y), want);
                    first = buf;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << first;
    }
}

TEST_F(RoundDrawTest, ClearFadesTheRewardInOverFiftyOneFrames) {
    ClearFade = 1;
    DrawFrame();
    EXPECT_EQ(ClearFade, 6);
    int frames = 1;
    while (ClearFade < 255 && frames < 100) {
        DrawFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 51);
    DrawFrame();
    EXPECT_EQ(ClearFade, 255);
    // Field alpha 0, reward alpha 255: the reward everywhere, no border.
    EXPECT_EQ(Px(300, 300), PicColour(2));
    EXPECT_EQ(Px(FieldLeft, 300), PicColour(2));
}

TEST_F(RoundDrawTest, BackdropIsLeftOutWhileTheLoadingScreenRuns) {
    platform::ReleaseTexture(HudTexture);
    std::vector<uint32_t> atlas(192u * 700u, 0xFF0000FFu);
    HudTexture = platform::CreateTextureFromPixels(atlas.data(), 192, 700);
    auto frame = [&] {
        platform::ClearBackBuffer(0xFF000000u);
        ASSERT_TRUE(platform::BeginBatch());
        DrawBackdrop();
        platform::EndBatch();
        ASSERT_TRUE(platform::Present());
        int w = 0, h = 0;
        ASSERT_TRUE(platform::ReadBackBuffer(pixels_, w, h));
        width_ = w;
    };
    SetLoadingThreadRunning(true);
    frame();
    EXPECT_EQ(Px(500, 400), 0x000000u);
    SetLoadingThreadRunning(false);
    frame();
    EXPECT_EQ(Px(500, 400), 0x0000FFu);
    EXPECT_EQ(Px(1020, 764), 0x0000FFu);
}

// A reward picture that cannot be decoded is not decoded again every frame, and the field is
// still drawn.
TEST_F(RoundDrawTest, BrokenRewardPictureIsTriedOnce) {
    auto block = NewFileBlock(5);
    std::memcpy(block->Data, "junk!", 5);
    ASSERT_TRUE(CacheFile("pic\\broken.ppm", block));
    std::snprintf(RewardPicture, sizeof RewardPicture, "%s", "pic\\broken.ppm");
    const size_t before = platform::LiveTextureCount();
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(StageTexture, nullptr);
    EXPECT_EQ(platform::LiveTextureCount(), before);
    EXPECT_EQ(Px(300, 300), PicColour(1));
}

// The frame entry hands the frame to the round's scene while the round thread runs.
TEST_F(RoundDrawTest, FrameEntryDrawsTheRoundWhileTheRoundThreadRuns) {
    InitialLoaded = 1;
    SetRoundThreadRunning(true);
    ASSERT_EQ(RenderFrame(), 1);
    SetRoundThreadRunning(false);
    int w = 0, h = 0;
    ASSERT_TRUE(platform::ReadBackBuffer(pixels_, w, h));
    width_ = w;
    EXPECT_EQ(Px(300, 300), PicColour(1));
    EXPECT_EQ(Px(FieldLeft, 300), kWhite);
}

// The field and the reward of one round in pictures of several shapes and sizes, on screens of
// several shapes: every captured part shows the reward wherever the field picture shows, however
// the two pictures differ, and nothing of the reward lies outside the field picture, in play, on
// every frame of the clear's fade and after it. Through the fade what was captured stays the
// reward and only the part still in play turns from the field into it. Every pixel is compared.
struct ShapeCase {
    int screenW, screenH;
    int fieldW, fieldH;
    int rewardW, rewardH;
    // Every frame of the fade is drawn and compared; otherwise (to keep the big screens cheap)
    // its first frame, one in the middle, its last two and the one after it.
    bool everyFadeFrame = false;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << "screen " << c.screenW << "x" << c.screenH << ", field " << c.fieldW << "x" << c.fieldH << ", reward "
        << c.rewardW << "x" << c.rewardH;
}

class RewardShapeTest : public RoundTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    static constexpr uint32_t kField = 0x3060C0, kReward = 0xE0A020;

    void SetUp() override {
        RoundTest::SetUp();
        ResetSceneLook();
        const ShapeCase& c = GetParam();
        SetupScreenGeometry(c.screenW, c.screenH);
        Write("pic/p01.ppm", Ppm(c.fieldW, c.fieldH, kField));
        Write("pic/p02.ppm", Ppm(c.rewardW, c.rewardH, kReward));
        SetupRound();
        OpenDevice();
    }
    // Where the field picture shows on the screen: what a fresh round draws that is not black.
    void LearnFieldPicture() {
        DrawFrame();
        fieldShown_.assign(pixels_.size(), false);
        for (size_t i = 0; i < pixels_.size(); ++i) fieldShown_[i] = (pixels_[i] & 0xFFFFFFu) != 0;
    }
    bool FieldShown(int x, int y) const { return fieldShown_[static_cast<size_t>(y) * width_ + x]; }
    std::vector<bool> fieldShown_;
};

// The field picture under the reward drawn with alpha a: each channel within 3 of the mix.
struct FieldUnderReward {
    int want[3];
    FieldUnderReward(uint32_t field, uint32_t reward, int a) {
        for (int i = 0; i < 3; ++i) {
            const int f = int(field >> (16 - 8 * i)) & 255, r = int(reward >> (16 - 8 * i)) & 255;
            want[i] = (r * a + f * (255 - a)) / 255;
        }
    }
    bool Shows(uint32_t px) const {
        return std::abs(int(px >> 16 & 255) - want[0]) <= 3 && std::abs(int(px >> 8 & 255) - want[1]) <= 3 &&
               std::abs(int(px & 255) - want[2]) <= 3;
    }
};

TEST_P(RewardShapeTest, TheRewardCoversEveryCapturedPartAndNothingBeyondTheFieldPicture) {
    ASSERT_NE(FieldTexture, nullptr);
    LearnFieldPicture();
    // The right third captured by a line from the top edge to the bottom edge, and a notch from
    // the top edge in the left part.
    const int32_t third = FieldLeft + (FieldRight - FieldLeft) * 2 / 3 / 7 * 7;
    const int32_t n0 = FieldLeft + (FieldRight - FieldLeft) / 6 / 7 * 7, n1 = n0 + 14 * ((FieldRight - FieldLeft) / 70 + 1);
    const int32_t nb = FieldTop + (FieldBottom - FieldTop) / 2 / 7 * 7;
    ASSERT_LT(n1, third);
    FreePointList(MyPoint_head);
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{FieldLeft, FieldTop}, {n0, FieldTop}, {n0, nb},
                                                                       {n1, nb}, {n1, FieldTop}, {third, FieldTop},
                                                                       {third, FieldBottom}, {FieldLeft, FieldBottom},
                                                                       {FieldLeft, FieldTop}})
        AddPoint(MyPoint_head, x, y, 0);
    // The field picture's right and top edges on the screen.
    int picRight = 0, picTop = ScreenHeight;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if (FieldShown(x, y)) picRight = std::max(picRight, x + 1), picTop = std::min(picTop, y);
    // The captured right part reaches the picture's right and top edges.
    auto capturedInside = [&](int x, int y) {
        return (x > third && x < picRight && y >= picTop && y < FieldBottom) || (x > n0 && x < n1 && y > FieldTop && y < nb);
    };
    auto inPlayInside = [&](int x, int y) {
        return x > FieldLeft && x < third && y > FieldTop && y < FieldBottom && !(x >= n0 && x <= n1 && y <= nb);
    };

    int wrong = 0;
    std::string first;
    auto expect = [&](int x, int y, bool ok, const char* want) {
        if (ok) return;
        if (wrong++ == 0) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "ClearFade %d: (%d,%d) is %06X, want %s", ClearFade, x, y, Px(x, y), want);
            first = buf;
        }
    };

    // In play: the reward in the captured parts, the field in the part still in play, nothing
    // beyond the field picture; the borders and the field's rim show one of the pictures or the
    // border's white.
    DrawFrame();
    ASSERT_NE(StageTexture, nullptr);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            const uint32_t p = Px(x, y);
            if (!FieldShown(x, y))
                expect(x, y, p != kReward, "no reward beyond the field picture");
            else if (capturedInside(x, y))
                expect(x, y, p == kReward, "the reward");
            else if (inPlayInside(x, y))
                expect(x, y, p == kField, "the field");
            else
                expect(x, y, p == kField || p == kReward || p == kWhite, "a picture or the border");
        }
    EXPECT_EQ(wrong, 0) << first;

    // The clear's fade, frame by frame, and the frame after it: the captured parts stay the
    // reward, what was still in play is the field under the reward at this frame's alpha, and
    // beyond the field picture nothing is drawn at all.
    enum Was : uint8_t { Outside, Reward, Field, Border };
    std::vector<uint8_t> was(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const uint32_t p = pixels_[i] & 0xFFFFFFu;
        was[i] = !fieldShown_[i] ? Outside : p == kReward ? Reward : p == kField ? Field : Border;
    }
    const ShapeCase& c = GetParam();
    ClearFade = 1;
    for (int frame = 0; frame < 52; ++frame) {
        if (!c.everyFadeFrame) {
            if (frame == 1) ClearFade = 126;  // the frames that draw alpha 131, 251 and 255
            if (frame == 2) ClearFade = 246;
            if (frame > 4) break;
        }
        DrawFrame();
        const FieldUnderReward mix(kField, kReward, ClearFade);
        for (size_t i = 0; i < pixels_.size(); ++i) {
            const uint32_t p = pixels_[i] & 0xFFFFFFu;
            const char* want = nullptr;
            switch (was[i]) {
            case Outside: if (p != 0) want = "nothing beyond the field picture"; break;
            case Reward: if (p != kReward) want = "the reward, captured before the clear"; break;
            case Field: if (!mix.Shows(p)) want = "the field fading into the reward"; break;
            default: if (p != kReward && !mix.Shows(p)) want = "the reward or the fade"; break;
            }
            if (want) expect(int(i % size_t(width_)), int(i / size_t(width_)), false, want);
        }
    }
    EXPECT_EQ(ClearFade, 255);
    EXPECT_EQ(wrong, 0) << first;
}

INSTANTIATE_TEST_SUITE_P(Shapes, RewardShapeTest,
                         ::testing::Values(ShapeCase{1024, 768, 64, 36, 64, 48},    // wide field, 4:3 reward
                                           ShapeCase{1920, 1080, 64, 36, 64, 48},   // the same on a wide screen
                                           ShapeCase{1280, 800, 64, 48, 64, 36},    // 4:3 field, wide reward
                                           ShapeCase{1024, 768, 64, 48, 36, 64},    // a portrait reward
                                           ShapeCase{1920, 1080, 36, 64, 64, 36},   // a portrait field
                                           ShapeCase{1280, 800, 160, 40, 64, 48},   // a panorama field
                                           ShapeCase{1280, 800, 64, 48, 160, 40},   // a panorama reward
                                           ShapeCase{1280, 800, 64, 48, 128, 96},   // one shape, two sizes
                                           // One shape, two sizes, scales that are no whole number:
                                           // each picture's own fit lands a pixel off the other's.
                                           ShapeCase{1024, 768, 1920, 1200, 1280, 800, true},  // 16:10 photos
                                           ShapeCase{1024, 768, 16, 61, 48, 183, true},        // a tall strip
                                           ShapeCase{1920, 1080, 90, 60, 201, 134},            // 3:2 photos
                                           // A reward that fits the height exactly by a scale a
                                           // float step short of it.
                                           ShapeCase{1024, 768, 64, 48, 41, 48, true}));

// Two pictures of one shape are each fitted by their own shape, exactly as they always were.
TEST_F(RoundDrawTest, ARewardOfTheFieldsShapeKeepsItsOwnFit) {
    DrawFrame();
    ASSERT_NE(StageTexture, nullptr);
    EXPECT_EQ(RewardPicOffset.x, FieldPicOffset.x);
    EXPECT_EQ(RewardPicOffset.y, FieldPicOffset.y);
    EXPECT_EQ(RewardFitScale, FieldFitScale);
}

// The clear's fade is a cross-fade: at every step each pixel of the field is the field picture
// and the reward mixed, and nothing beneath them (here a red backdrop) shows through.
TEST_F(RoundDrawTest, TheClearsFadeMixesOnlyTheFieldAndTheReward) {
    constexpr uint32_t kField = 0xE0E0E0, kReward = 0x2040A0;
    Write("pic/p01.ppm", Ppm(64, 48, kField));
    Write("pic/p02.ppm", Ppm(64, 48, kReward));
    ClearFileCache();
    SetupRound();
    std::vector<uint32_t> atlas(192u * 700u, 0xFFFF0000u);  // the backdrop's cell red
    platform::ReleaseTexture(HudTexture);
    HudTexture = platform::CreateTextureFromPixels(atlas.data(), 192, 700);
    ClearFade = 1;
    int worst = 0;
    for (int frame = 0; frame < 60 && worst <= 3; ++frame) {
        DrawFrame(true);
        const int a = ClearFade;  // the alpha this frame drew the reward with
        for (int shift : {16, 8, 0}) {
            const int f = int(kField >> shift) & 255, r = int(kReward >> shift) & 255;
            const int want = (r * a + f * (255 - a)) / 255;
            for (auto [x, y] : {std::pair{300, 300}, std::pair{900, 700}, std::pair{FieldLeft, FieldTop}})
                worst = std::max(worst, std::abs(int(Px(x, y) >> shift & 255) - want));
        }
    }
    EXPECT_LE(worst, 3);
    EXPECT_EQ(ClearFade, 255);
    EXPECT_EQ(Px(300, 300), kReward);
}

}  // namespace
}  // namespace round_test
