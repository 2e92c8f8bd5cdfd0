// The drawing layer in headless mode: sprite transform and blending probed by pixels, picture
// decoding by format, the font, and textures crossing threads.
#include <gtest/gtest.h>

#include <png.h>

#include <atomic>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <jpeglib.h>

#include "harness/Fixtures.h"
#include "platform/Graphics.h"
#include "platform/TextureInternal.h"
#include "shell/Locks.h"

using namespace platform;

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kYellow = 0xFFFFFF00u;

int Chan(uint32_t p, int shift) { return int((p >> shift) & 255); }

// Colours match within a small tolerance per channel (blending rounds).
::testing::AssertionResult Near(uint32_t got, uint32_t want, int tol = 2) {
    for (int s : {0, 8, 16}) {
        if (std::abs(Chan(got, s) - Chan(want, s)) > tol)
        {
            char buf[64];
            std::snprintf(buf, sizeof buf, "got 0x%08X want 0x%08X", unsigned(got), unsigned(want));
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

class SpriteDraw : public ::testing::Test {
protected:
    void SetUp() override {
        baseline_ = LiveTextureCount();
        ASSERT_TRUE(CreateDevice(64, 64));
        ASSERT_TRUE(DeviceIsHeadless());
    }
    void TearDown() override {
        if (BatchOpen()) EndBatch();
        DestroyDevice();
        EXPECT_EQ(LiveTextureCount(), baseline_);
    }
    uint32_t Px(int x, int y) {
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(ReadBackBuffer(px, w, h));
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return px[size_t(y) * w + x];
    }
    // Frame with a cleared back buffer; the test draws between Begin and End.
    void Begin(uint32_t clear = kBlack) {
        ClearBackBuffer(clear);
        ASSERT_TRUE(BeginBatch());
    }
    void End() {
        EndBatch();
        ASSERT_TRUE(Present());
    }
    size_t baseline_ = 0;
};

// A 4x2 picture: row 0 red, green, blue, white; row 1 yellow, magenta, cyan, grey.
Texture* MakeStrip() {
    const uint32_t px[8] = {kRed, kGreen, kBlue, kWhite, kYellow, 0xFFFF00FFu, 0xFF00FFFFu, 0xFF808080u};
    return CreateTextureFromPixels(px, 4, 2);
}

TEST_F(SpriteDraw, PlainDrawPutsTexelsAtTheTranslation) {
    Texture* t = MakeStrip();
    Begin();
    const Vec2 at{10, 20};
    EXPECT_TRUE(Sprite().Draw(t, nullptr, nullptr, nullptr, 0.0f, &at, kWhite));
    End();
    EXPECT_TRUE(Near(Px(10, 20), kRed));
    EXPECT_TRUE(Near(Px(13, 20), kWhite));
    EXPECT_TRUE(Near(Px(11, 21), 0xFFFF00FFu));
    EXPECT_TRUE(Near(Px(14, 20), kBlack));
    EXPECT_TRUE(Near(Px(9, 20), kBlack));
    EXPECT_TRUE(Near(Px(10, 22), kBlack));
    ReleaseTexture(t);
    EXPECT_EQ(t, nullptr);
}

TEST_F(SpriteDraw, ScaleMirrorsAndStretches) {
    Texture* t = MakeStrip();
    Begin();
    // Negative x scale: texel column i lands left of the translation, at 19 - i.
    const Vec2 mirror{-1, 1}, at1{20, 4};
    EXPECT_TRUE(Sprite().Draw(t, nullptr, &mirror, nullptr, 0.0f, &at1, kWhite));
    // Scale 2 in x, -1 in y (flipped): column i covers 2i and 2i + 1, row 0 lands on y = 39.
    const Vec2 twice{2, -1}, at2{30, 40};
    EXPECT_TRUE(Sprite().Draw(t, nullptr, &twice, nullptr, 0.0f, &at2, kWhite));
    End();
    EXPECT_TRUE(Near(Px(19, 4), kRed));
    EXPECT_TRUE(Near(Px(16, 4), kWhite));
    EXPECT_TRUE(Near(Px(20, 4), kBlack));
    EXPECT_TRUE(Near(Px(15, 4), kBlack));
    EXPECT_TRUE(Near(Px(30, 39), kRed));
    EXPECT_TRUE(Near(Px(31, 39), kRed));
    EXPECT_TRUE(Near(Px(32, 39), kGreen));
    EXPECT_TRUE(Near(Px(37, 39), kWhite));
    EXPECT_TRUE(Near(Px(30, 38), kYellow));
    EXPECT_TRUE(Near(Px(30, 40), kBlack));
    ReleaseTexture(t);
}

// An opaque part drawn at full alpha is copied instead of blended: every pixel comes out as
// the blended draw leaves it, at stretches, shrinks, mirrors, turns, tints and clipped edges;
// a part with a see-through texel, or a translucent draw, still blends.
TEST_F(SpriteDraw, OpaqueCopyLeavesTheSamePixelsAsBlending) {
    // 7x5 texels of distinct colours, the last column half see-through.
    std::vector<uint32_t> px(35);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            px[size_t(y) * 7 + size_t(x)] = (x == 6 ? 0x80000000u : 0xFF000000u) | uint32_t(x * 37 + 11) << 16 |
                                             uint32_t(y * 51 + 7) << 8 | uint32_t((x * y * 13) & 255);
    Texture* t = CreateTextureFromPixels(px.data(), 7, 5);
    struct Case {
        RectI src;
        Vec2 scale, centre;
        float angle;
        Vec2 at;
        uint32_t argb;
    };
    const Case cases[] = {
        {{0, 0, 6, 5}, {1, 1}, {0, 0}, 0.0f, {3, 4}, kWhite},          // 1:1
        {{0, 0, 6, 5}, {3.7f, 2.3f}, {0, 0}, 0.0f, {1, 2}, kWhite},    // stretched, odd factors
        {{1, 1, 6, 4}, {0.6f, 0.45f}, {0, 0}, 0.0f, {5, 7}, kWhite},   // shrunk
        {{0, 0, 6, 5}, {-2.5f, 3.1f}, {0, 0}, 0.0f, {40, 3}, kWhite},  // mirrored
        {{0, 0, 6, 5}, {2.2f, 2.2f}, {6, 5}, 0.7f, {20, 20}, kWhite},  // turned
        {{0, 0, 6, 5}, {5.3f, 4.9f}, {0, 0}, 0.0f, {-9, 40}, kWhite},  // clipped by the buffer's edges
        {{0, 0, 6, 5}, {2.0f, 3.0f}, {0, 0}, 0.0f, {8, 8}, 0xFF80C040u}, // tinted
        {{0, 0, 7, 5}, {3.0f, 3.0f}, {0, 0}, 0.0f, {2, 2}, kWhite},    // with the see-through column
        {{0, 0, 6, 5}, {3.0f, 3.0f}, {0, 0}, 0.0f, {2, 2}, 0xC0FFFFFFu}, // translucent draw
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::vector<uint32_t> frames[2];
        for (int copy = 0; copy < 2; ++copy) {
            detail::SetOpaqueCopyPath(copy == 1);
            Begin(0xFF336699u);
            EXPECT_TRUE(Sprite().Draw(t, &c.src, &c.scale, &c.centre, c.angle, &c.at, c.argb));
            End();
            int w = 0, h = 0;
            ASSERT_TRUE(ReadBackBuffer(frames[copy], w, h));
        }
        detail::SetOpaqueCopyPath(true);
        size_t wrong = 0;
        for (size_t k = 0; k < frames[0].size(); ++k) wrong += frames[0][k] != frames[1][k];
        EXPECT_EQ(wrong, 0u) << "case " << i;
    }
    ReleaseTexture(t);
}

// On a wide screen the frame's clip keeps every drawing inside the picture: a full-screen
// picture, a text's own clip set and cleared (back to the frame's clip, not to none), a filled
// rectangle and the next frame. Clears still paint the whole buffer.
TEST_F(SpriteDraw, FrameClipKeepsEveryDrawingInsideThePicture) {
    const uint32_t px[1] = {kWhite};
    Texture* t = CreateTextureFromPixels(px, 1, 1);
    const Vec2 whole{64, 64};
    const RectI picture{8, 4, 56, 60};
    // Every pixel outside the picture still has the clear's colour, none inside has.
    auto check = [&](uint32_t clear, const char* what) {
        std::vector<uint32_t> buf;
        int w = 0, h = 0;
        ASSERT_TRUE(ReadBackBuffer(buf, w, h));
        int outside = 0, inside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool in = x >= picture.left && x < picture.right && y >= picture.top && y < picture.bottom;
                const bool drawn = buf[size_t(y) * w + x] != clear;
                outside += !in && drawn;
                inside += in && drawn;
            }
        EXPECT_EQ(outside, 0) << what;
        EXPECT_EQ(inside, (picture.right - picture.left) * (picture.bottom - picture.top)) << what;
    };

    Begin();
    SetFrameClip(&picture);
    EXPECT_TRUE(Sprite().Draw(t, nullptr, &whole, nullptr, 0.0f, nullptr, kRed));
    End();
    check(kBlack, "a full-screen picture");

    Begin();
    const RectI text{0, 0, 30, 30};
    EXPECT_TRUE(detail::SetClip(&text));
    EXPECT_TRUE(detail::SetClip(nullptr));
    EXPECT_TRUE(Sprite().Draw(t, nullptr, &whole, nullptr, 0.0f, nullptr, kGreen));
    EXPECT_TRUE(Sprite().FillRect(0, 0, 64, 64, kBlue));
    End();
    check(kBlack, "after a text's clip and a filled rectangle");

    Begin(kBlue);  // the clear paints the bars too
    EXPECT_TRUE(Sprite().Draw(t, nullptr, &whole, nullptr, 0.0f, nullptr, kRed));
    End();
    check(kBlue, "the next frame");
    SetFrameClip(nullptr);
    ReleaseTexture(t);
}

// The cached stretched copies, the own copy and blend loops and the dropping of covered layers
// leave every pixel exactly as the renderer draws the same calls itself: stretched, shrunk,
// mirrored, tinted, translucent, see-through, clipped at the edges, partly or wholly off the
// buffer, full-screen layers stacked over a clear, each frame drawn twice (the second from the
// cache).
class SpriteFastPath : public SpriteDraw {
protected:
    struct Call {
        RectI src;
        Vec2 scale, centre;
        float angle;
        Vec2 at;
        uint32_t argb;
        bool clear = false; // a clear of the back buffer instead of a draw
        bool clip = false;  // drawn inside a clip rectangle
        bool bars = false;  // the back buffer cleared outside src instead of a draw
    };
    // Every texel a different colour, alphas running through 0..255 on the lower half; the upper
    // half fully opaque.
    Texture* MakePicture() {
        std::vector<uint32_t> px(size_t(pw_) * ph_);
        uint32_t seed = 12345;
        for (size_t i = 0; i < px.size(); ++i) {
            seed = seed * 214013u + 2531011u;
            const uint32_t alpha = i < px.size() / 2 ? 255u : uint32_t(i * 7) & 255u;
            px[i] = alpha << 24 | (seed >> 8 & 0xFFFFFFu);
        }
        return CreateTextureFromPixels(px.data(), pw_, ph_);
    }
    std::vector<uint32_t> Frame(Texture* pic, Texture* noise, const std::vector<Call>& calls, bool fast) {
        detail::SetStretchCachePath(fast);
        detail::SetCoverSkip(fast);
        Begin(0xFF204060u);
        if (frameClip_) SetFrameClip(&kFrameClip);
        const Vec2 one{1, 1};
        EXPECT_TRUE(Sprite().Draw(noise, nullptr, &one, nullptr, 0.0f, nullptr, kWhite));
        for (const Call& c : calls) {
            if (c.clear) {
                ClearBackBuffer(c.argb);
                continue;
            }
            if (c.bars) {
                ClearOutside(c.src, c.argb);
                continue;
            }
            const RectI box{5, 3, 50, 41};
            if (c.clip) detail::SetClip(&box);
            EXPECT_TRUE(Sprite().Draw(pic, &c.src, &c.scale, &c.centre, c.angle, &c.at, c.argb));
            if (c.clip) detail::SetClip(nullptr);
        }
        End();
        SetFrameClip(nullptr);
        std::vector<uint32_t> out;
        int w = 0, h = 0;
        EXPECT_TRUE(ReadBackBuffer(out, w, h));
        detail::SetStretchCachePath(true);
        detail::SetCoverSkip(true);
        return out;
    }
    // Frames with and without the fast paths; the number of pixels that differ.
    size_t Differences(const std::vector<Call>& calls) {
        Texture* pic = MakePicture();
        std::vector<uint32_t> noisePx(64 * 64);
        for (size_t i = 0; i < noisePx.size(); ++i) noisePx[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
        Texture* noise = CreateTextureFromPixels(noisePx.data(), 64, 64);
        const std::vector<uint32_t> slow = Frame(pic, noise, calls, false);
        size_t wrong = 0;
        for (int pass = 0; pass < 2; ++pass) {
            const std::vector<uint32_t> fast = Frame(pic, noise, calls, true);
            for (size_t k = 0; k < slow.size() && k < fast.size(); ++k) wrong += slow[k] != fast[k];
        }
        ReleaseTexture(pic);
        ReleaseTexture(noise);
        return wrong;
    }
    static constexpr int kW = 24, kH = 18;
    int pw_ = kW, ph_ = kH; // the picture's size
    // Whether every frame is clipped to a picture narrower than the buffer (a wide screen).
    bool frameClip_ = false;
    static constexpr RectI kFrameClip{8, 0, 56, 64};
};

TEST_F(SpriteFastPath, TableOfDrawsMatchesTheRenderer) {
    const RectI opaque{0, 0, 24, 9}, mixed{0, 5, 24, 18}, all{0, 0, 24, 18}, part{3, 2, 17, 15};
    const Vec2 c0{0, 0}, c1{7.5f, 3.25f};
    const std::vector<std::vector<Call>> cases = {
        {{opaque, {2.7f, 3.1f}, c0, 0.0f, {3, 4}, kWhite}},                     // opaque stretch
        {{opaque, {-2.7f, 3.1f}, c1, 0.0f, {60, 4}, kWhite}},                   // opaque mirror
        {{opaque, {1.0f, -1.0f}, c0, 0.0f, {10, 30}, kWhite}},                  // opaque flip 1:1
        {{opaque, {0.45f, 0.6f}, c0, 0.0f, {20, 20}, kWhite}},                  // opaque shrink
        {{mixed, {2.3f, 1.9f}, c0, 0.0f, {4, 6}, kWhite}},                      // see-through stretch
        {{mixed, {-2.3f, 1.9f}, c1, 0.0f, {50, 6}, kWhite}},                    // see-through mirror
        {{mixed, {2.3f, -1.9f}, c0, 0.0f, {4, 60}, 0xC080FF40u}},               // tinted, translucent, flipped
        {{all, {1.7f, 1.3f}, c0, 0.0f, {9, 9}, 0x9AFFFFFFu}},                   // translucent draw
        {{all, {1.7f, 1.3f}, c0, 0.0f, {9, 9}, 0xFF30A0F0u}},                   // tinted draw
        {{opaque, {1.7f, 1.3f}, c0, 0.0f, {9, 9}, 0xFF30A0F0u}},                // tinted opaque copy
        {{all, {3.3f, 2.9f}, c0, 0.0f, {-17.6f, -9.2f}, kWhite}},               // off the top-left edge
        {{all, {-3.3f, 2.9f}, c0, 0.0f, {75.3f, 50.1f}, 0xE0FFFFFFu}},          // off the bottom-right
        {{opaque, {4.1f, 4.1f}, c0, 0.0f, {40, -20}, kWhite}},                  // opaque, partly off
        {{all, {2.0f, 2.0f}, c0, 0.0f, {200, 10}, kWhite}},                     // wholly off
        {{part, {2.2f, 1.6f}, c0, 0.0f, {0.6f, 0.4f}, kWhite, false, true}},    // clipped by a clip rectangle
        {{part, {-2.2f, 1.6f}, c1, 0.0f, {60.6f, 0.4f}, 0x80FFFFFFu, false, true}},
        {{all, {2.0f, 2.0f}, c1, 0.3f, {20, 20}, kWhite}},                      // turned (left to the renderer)
        {{part, {1.0f, 1.0f}, c0, 0.0f, {7, 8}, kWhite}},                       // plain 1:1
        // Layers: a clear, a full-screen opaque copy, a partial copy over it, sprites on top.
        {{{}, {}, {}, 0.0f, {}, 0xFF102030u, true},
         {opaque, {64.0f / 24.0f, 64.0f / 9.0f}, c0, 0.0f, {0, 0}, kWhite},
         {opaque, {1.6f, 2.0f}, c0, 0.0f, {12, 10}, kWhite},
         {mixed, {-1.5f, 1.5f}, c1, 0.0f, {40, 30}, kWhite},
         {opaque, {1.0f, 1.0f}, c0, 0.0f, {2, 50}, kWhite}},
        // A backdrop one row short of the screen, then a field copy covering its middle only.
        {{{}, {}, {}, 0.0f, {}, 0xFF000000u, true},
         {opaque, {64.0f / 24.0f, 63.99f / 9.0f}, c0, 0.0f, {0, 0}, kWhite},
         {opaque, {1.5f, 7.2f}, c0, 0.0f, {14, -1}, kWhite},
         {all, {1.2f, 1.2f}, c0, 0.0f, {3, 3}, 0xB0FFFFFFu},
         {{}, {}, {}, 0.0f, {}, 0xFF0000FFu, true},
         {all, {-1.2f, 1.2f}, c0, 0.0f, {60, 3}, kWhite}},
        // A round on a wide screen: a clear, the backdrop over the whole screen, the bars beside
        // the picture, the field over the picture, a sprite reaching into a bar.
        {{{}, {}, {}, 0.0f, {}, 0xFF102030u, true},
         {opaque, {64.0f / 24.0f, 64.0f / 9.0f}, c0, 0.0f, {0, 0}, kWhite},
         {{8, 0, 56, 64}, {}, {}, 0.0f, {}, 0xFF000000u, false, false, true},
         {opaque, {2.0f, 64.0f / 9.0f}, c0, 0.0f, {8, 0}, kWhite},
         {mixed, {1.5f, 1.5f}, c0, 0.0f, {-3, 20}, kWhite}},
        // The bars first, then a field that leaves a column of the picture uncovered, bars above
        // and below, bars over translucent work, and bars of an empty or outside rectangle.
        {{{8, 0, 56, 64}, {}, {}, 0.0f, {}, 0xFF000000u, false, false, true},
         {opaque, {47.0f / 24.0f, 64.0f / 9.0f}, c0, 0.0f, {8, 0}, kWhite},
         {all, {1.2f, 1.2f}, c0, 0.0f, {3, 3}, 0xB0FFFFFFu},
         {{0, 10, 64, 50}, {}, {}, 0.0f, {}, 0xFF3070F0u, false, false, true},
         {{5, 5, 5, 9}, {}, {}, 0.0f, {}, 0xFF00FF00u, false, false, true},
         {opaque, {1.0f, 1.0f}, c0, 0.0f, {2, 50}, kWhite},
         {{-40, -40, -10, -10}, {}, {}, 0.0f, {}, 0xFFFF0000u, false, false, true}},
        // More held draws than the holding room, then a cover over some of them.
        {{all, {0.5f, 0.5f}, c0, 0.0f, {1, 1}, kWhite},  {all, {0.5f, 0.5f}, c0, 0.0f, {9, 1}, kWhite},
         {all, {0.5f, 0.5f}, c0, 0.0f, {17, 1}, kWhite}, {all, {0.5f, 0.5f}, c0, 0.0f, {25, 1}, kWhite},
         {all, {0.5f, 0.5f}, c0, 0.0f, {33, 1}, kWhite}, {all, {0.5f, 0.5f}, c0, 0.0f, {41, 1}, kWhite},
         {all, {0.5f, 0.5f}, c0, 0.0f, {49, 1}, kWhite}, {all, {0.5f, 0.5f}, c0, 0.0f, {57, 1}, kWhite},
         {all, {0.5f, 0.5f}, c0, 0.0f, {1, 20}, kWhite}, {opaque, {2.0f, 2.0f}, c0, 0.0f, {0, 0}, kWhite}},
    };
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Differences(cases[i]), 0u) << "case " << i;
    // The same frames on a wide screen, every drawing clipped to the picture.
    frameClip_ = true;
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Differences(cases[i]), 0u) << "frame clip, case " << i;
}

TEST_F(SpriteFastPath, RandomDrawsMatchTheRenderer) {
    uint32_t seed = 777;
    auto next = [&seed](int n) {
        seed = seed * 214013u + 2531011u;
        return int((seed >> 16) & 0x7FFF) % n;
    };
    for (int round = 0; round < 150; ++round) {
        std::vector<Call> calls;
        const int count = 1 + next(6);
        for (int k = 0; k < count; ++k) {
            Call c{};
            if (next(12) == 0) {
                c.clear = true;
                c.argb = 0xFF000000u | uint32_t(next(0x1000000));
                calls.push_back(c);
                continue;
            }
            if (next(10) == 0) {
                c.bars = true;
                const int l = next(70) - 3, t = next(70) - 3;
                c.src = RectI{l, t, l + next(70), t + next(70)};
                c.argb = 0xFF000000u | uint32_t(next(0x1000000));
                calls.push_back(c);
                continue;
            }
            const int l = next(kW - 1), t = next(kH - 1);
            c.src = RectI{l, t, l + 1 + next(kW - l), t + 1 + next(kH - t)};
            const float sx = float(next(81) - 40) / 10.0f, sy = float(next(81) - 40) / 10.0f;
            c.scale = Vec2{sx == 0.0f ? 1.0f : sx, sy == 0.0f ? -1.0f : sy};
            c.centre = Vec2{float(next(40)) / 4.0f, float(next(40)) / 4.0f};
            c.at = Vec2{float(next(1000) - 300) / 10.0f, float(next(1000) - 300) / 10.0f};
            const int colour = next(4);
            c.argb = colour == 0 ? kWhite : colour == 1 ? (uint32_t(next(256)) << 24 | 0xFFFFFFu)
                                                        : uint32_t(next(0x10000)) << 16 | uint32_t(next(0x10000));
            if (colour == 3) c.argb |= 0xFF000000u;
            c.clip = next(8) == 0;
            calls.push_back(c);
        }
        EXPECT_EQ(Differences(calls), 0u) << "round " << round;
        frameClip_ = true;  // and on a wide screen
        EXPECT_EQ(Differences(calls), 0u) << "frame clip, round " << round;
        frameClip_ = false;
    }
}

// At a round's sizes: a 640x480 picture stretched over a 1024x768 buffer, opaque, translucent
// and mirrored, the way the field, the reward strips and the enemies are drawn.
TEST_F(SpriteFastPath, RoundSizedStretchesMatchTheRenderer) {
    DestroyDevice();
    ASSERT_TRUE(CreateDevice(1024, 768));
    pw_ = 640;
    ph_ = 480;
    const RectI top{0, 0, 640, 240}, all{0, 0, 640, 480}, strip{425, 1, 639, 472}, sprite{100, 300, 164, 364};
    const Vec2 c0{0, 0};
    const std::vector<std::vector<Call>> cases = {
        {{{}, {}, {}, 0.0f, {}, 0xFF000000u, true},
         {top, {1.6f, 3.2f}, c0, 0.0f, {0, 0}, kWhite},
         {strip, {1.6f, 1.6f}, c0, 0.0f, {680, 1.6f}, kWhite}},
        {{all, {1.6f, 1.6f}, c0, 0.0f, {0, 0}, kWhite}},
        {{all, {1.6f, 1.6f}, c0, 0.0f, {0, 0}, 0xA0FFC080u}},
        {{sprite, {1.42857f, 1.42857f}, {32, 32}, 0.0f, {127, 146}, kWhite},
         {sprite, {-0.714286f, 0.714286f}, {32, 32}, 0.0f, {365, 365}, kWhite},
         {sprite, {-2.17188f, 2.17188f}, c0, 0.0f, {954, 0}, 0xCD0A0A0Au},
         {sprite, {2.25f, 0.55f}, c0, 0.0f, {1000, 700}, kWhite}},
    };
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Differences(cases[i]), 0u) << "case " << i;
}

TEST_F(SpriteFastPath, StretchedCopiesAreKeptAndFreedWithTheirTexture) {
    Texture* pic = MakePicture();
    const RectI all{0, 0, kW, kH};
    const Vec2 twice{2, 2}, mirror{-2, 2}, at{30, 30};
    Begin();
    EXPECT_TRUE(Sprite().Draw(pic, &all, &twice, nullptr, 0.0f, &at, kWhite));
    EXPECT_TRUE(Sprite().Draw(pic, &all, &twice, nullptr, 0.0f, &at, 0x80FFFFFFu));  // same copy
    EXPECT_TRUE(Sprite().Draw(pic, &all, &mirror, nullptr, 0.0f, &at, kWhite));      // a mirrored one
    End();
    EXPECT_EQ(detail::StretchCacheEntries(), 2u);
    ReleaseTexture(pic);
    ProcessTextureQueue();
    EXPECT_EQ(detail::StretchCacheEntries(), 0u);
}

TEST_F(SpriteDraw, RotationTurnsAboutTheScaledCentreEvenOutsideThePicture) {
    Texture* t = MakeStrip();
    Begin();
    // Quarter turn about (10, 0), a point right of the 4x2 picture: texel p goes to
    // T + c + R(pi/2) (p - c), with R(pi/2)(x, y) = (-y, x).
    const Vec2 centre{10, 0}, at{20, 20};
    EXPECT_TRUE(Sprite().Draw(t, nullptr, nullptr, &centre, 1.5707964f, &at, kWhite));
    End();
    // texel (0,0) centre (0.5,0.5) -> (29.5, 10.5); texel (3,1) centre (3.5,1.5) -> (28.5, 13.5)
    EXPECT_TRUE(Near(Px(29, 10), kRed));
    EXPECT_TRUE(Near(Px(29, 13), kWhite));
    EXPECT_TRUE(Near(Px(28, 10), kYellow));
    EXPECT_TRUE(Near(Px(28, 13), 0xFF808080u));
    EXPECT_TRUE(Near(Px(10, 20), kBlack)); // nothing where an unrotated draw would be
    ReleaseTexture(t);

    // Scale and rotation together: the centre is in scaled pixels, so scale 2 with centre (4, 2)
    // turns the 8x4 sprite a half turn in place.
    Texture* s = MakeStrip();
    Begin();
    const Vec2 two{2, 2}, mid{4, 2}, at2{40, 40};
    EXPECT_TRUE(Sprite().Draw(s, nullptr, &two, &mid, 3.14159265f, &at2, kWhite));
    End();
    EXPECT_TRUE(Near(Px(47, 43), kRed));     // top-left texel now bottom-right
    EXPECT_TRUE(Near(Px(40, 43), kWhite));   // top-right texel now bottom-left
    EXPECT_TRUE(Near(Px(40, 40), 0xFF808080u));
    ReleaseTexture(s);
}

TEST_F(SpriteDraw, ColourModulatesAndAlphaBlends) {
    const uint32_t px[4] = {kWhite, 0x80FF0000u, kRed, kWhite};
    Texture* t = CreateTextureFromPixels(px, 4, 1);
    Begin(kBlue);
    const Vec2 a{0, 0}, b{0, 2}, c{0, 4};
    EXPECT_TRUE(Sprite().Draw(t, nullptr, nullptr, nullptr, 0.0f, &a, 0xFF804020u)); // tint
    EXPECT_TRUE(Sprite().Draw(t, nullptr, nullptr, nullptr, 0.0f, &b, 0x80FFFFFFu)); // half alpha
    EXPECT_TRUE(Sprite().Draw(t, nullptr, nullptr, nullptr, 0.0f, &c, 0x00FFFFFFu)); // invisible
    End();
    EXPECT_TRUE(Near(Px(0, 0), 0xFF804020u));
    EXPECT_TRUE(Near(Px(1, 0), 0xFF40007Fu, 3));     // texel alpha 0x80 over blue, red scaled by 0x80
    EXPECT_TRUE(Near(Px(2, 0), 0xFF800000u));        // red texel tinted
    EXPECT_TRUE(Near(Px(0, 2), 0xFF8080FFu, 3));     // white at half alpha over blue
    EXPECT_TRUE(Near(Px(1, 2), 0xFF4000BFu, 3));     // both alphas multiply: a quarter
    EXPECT_TRUE(Near(Px(0, 4), kBlue));
    ReleaseTexture(t);
}

TEST_F(SpriteDraw, SourceRectanglesAndCallOrder) {
    Texture* t = MakeStrip();
    Begin();
    const RectI sub{2, 0, 4, 1}, empty{2, 0, 2, 1}, reversed{3, 0, 1, 2}, outside{4, 2, 8, 4}, half{0, 1, 4, 4};
    const Vec2 at{5, 5}, at2{5, 10}, at3{5, 15};
    EXPECT_TRUE(Sprite().Draw(t, &sub, nullptr, nullptr, 0.0f, &at, kWhite));
    EXPECT_TRUE(Sprite().Draw(t, &empty, nullptr, nullptr, 0.0f, &at2, kWhite));
    EXPECT_TRUE(Sprite().Draw(t, &reversed, nullptr, nullptr, 0.0f, &at2, kWhite));
    EXPECT_TRUE(Sprite().Draw(t, &outside, nullptr, nullptr, 0.0f, &at2, kWhite));
    // A rectangle reaching below the picture draws only the part on the picture.
    EXPECT_TRUE(Sprite().Draw(t, &half, nullptr, nullptr, 0.0f, &at3, kWhite));
    // Later draws cover earlier ones.
    const Vec2 o{30, 30};
    const RectI r0{0, 0, 1, 1}, r1{1, 0, 2, 1};
    const Vec2 big{4, 4};
    EXPECT_TRUE(Sprite().Draw(t, &r0, &big, nullptr, 0.0f, &o, kWhite));
    EXPECT_TRUE(Sprite().Draw(t, &r1, &big, nullptr, 0.0f, &o, kWhite));
    End();
    EXPECT_TRUE(Near(Px(5, 5), kBlue));
    EXPECT_TRUE(Near(Px(6, 5), kWhite));
    EXPECT_TRUE(Near(Px(7, 5), kBlack));
    EXPECT_TRUE(Near(Px(5, 6), kBlack));
    for (int x = 3; x < 12; ++x)
        for (int y = 8; y < 13; ++y) EXPECT_TRUE(Near(Px(x, y), kBlack)) << x << "," << y;
    EXPECT_TRUE(Near(Px(5, 15), kYellow));
    EXPECT_TRUE(Near(Px(5, 16), kBlack));
    EXPECT_TRUE(Near(Px(31, 31), kGreen));
    ReleaseTexture(t);
}

TEST_F(SpriteDraw, DrawRefusesWhatItCannotDrawNorFromAnotherThread) {
    Texture* t = MakeStrip();
    // Outside a batch.
    EXPECT_FALSE(Sprite().Draw(t, nullptr, nullptr, nullptr, 0.0f, nullptr, kWhite));
    Begin();
    EXPECT_FALSE(Sprite().Draw(nullptr, nullptr, nullptr, nullptr, 0.0f, nullptr, kWhite));
    const Vec2 bad{std::nanf(""), 1.0f};
    EXPECT_FALSE(Sprite().Draw(t, nullptr, &bad, nullptr, 0.0f, nullptr, kWhite));
    // A texture released while the frame still holds its pointer: not drawn, and still memory
    // the frame may touch (it is freed between frames).
    Texture* stale = t;
    Texture* other = t;
    ReleaseTexture(other);
    EXPECT_FALSE(Sprite().Draw(stale, nullptr, nullptr, nullptr, 0.0f, nullptr, kWhite));
    // Not from another thread either.
    Texture* u = MakeStrip();
    bool fromThread = true;
    std::thread([&] { fromThread = Sprite().Draw(u, nullptr, nullptr, nullptr, 0.0f, nullptr, kWhite); }).join();
    EXPECT_FALSE(fromThread);
    End();
    EXPECT_TRUE(Near(Px(0, 0), kBlack));
    ReleaseTexture(u);
}

TEST_F(SpriteDraw, SharedOwnershipKeepsATextureDrawable) {
    Texture* t = MakeStrip();
    Texture* holder = t;
    TextureAddRef(holder);
    ReleaseTexture(t);
    Begin();
    EXPECT_TRUE(Sprite().Draw(holder, nullptr, nullptr, nullptr, 0.0f, nullptr, kWhite));
    End();
    EXPECT_TRUE(Near(Px(0, 0), kRed));
    ReleaseTexture(holder);
}

TEST_F(SpriteDraw, FillRectAndLinesBlend) {
    Begin();
    EXPECT_TRUE(FillRect(2, 2, 3, 2, kRed));
    EXPECT_TRUE(Sprite().FillRect(10, 10, 4, 4, 0x800000FFu));
    EXPECT_TRUE(Sprite().Line(20, 30, 29, 30, kWhite));
    End();
    EXPECT_TRUE(Near(Px(2, 2), kRed));
    EXPECT_TRUE(Near(Px(4, 3), kRed));
    EXPECT_TRUE(Near(Px(5, 2), kBlack));
    EXPECT_TRUE(Near(Px(2, 4), kBlack));
    EXPECT_TRUE(Near(Px(11, 11), 0xFF000080u));
    EXPECT_TRUE(Near(Px(25, 30), kWhite));
    EXPECT_TRUE(Near(Px(25, 31), kBlack));
}

TEST_F(SpriteDraw, BackBufferSavesAsPng) {
    Begin(0xFF102030u);
    End();
    const std::string dir = harness::FreshTempDir("graphics_save");
    const std::string path = dir + "/frame.png";
    ASSERT_TRUE(SaveBackBufferPng(path.c_str()));
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
    std::vector<uint32_t> px;
    ImageInfo info;
    ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), px, info));
    EXPECT_EQ(info.Width, 64u);
    EXPECT_EQ(info.Height, 64u);
    EXPECT_EQ(px[100], 0xFF102030u);
    EXPECT_FALSE(SaveBackBufferPng("/nonexistent-folder/x.png"));
}

// ------------------------------------------------------------------------------ decoding
std::string EncodePng(const std::vector<uint32_t>& argb, int w, int h) {
    std::vector<uint8_t> rgba(argb.size() * 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        rgba[i * 4] = uint8_t(argb[i] >> 16);
        rgba[i * 4 + 1] = uint8_t(argb[i] >> 8);
        rgba[i * 4 + 2] = uint8_t(argb[i]);
        rgba[i * 4 + 3] = uint8_t(argb[i] >> 24);
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = uint32_t(w);
    img.height = uint32_t(h);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&img, nullptr, &size, 0, rgba.data(), 0, nullptr));
    std::string out(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&img, out.data(), &size, 0, rgba.data(), 0, nullptr));
    out.resize(size);
    return out;
}

std::string EncodeJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b, bool grey) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = grey ? 1 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(size_t(w) * (grey ? 1 : 3));
    for (int x = 0; x < w; ++x) {
        if (grey) {
            row[size_t(x)] = r;
        } else {
            row[size_t(x) * 3] = r;
            row[size_t(x) * 3 + 1] = g;
            row[size_t(x) * 3 + 2] = b;
        }
    }
    while (c.next_scanline < c.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    std::string out(reinterpret_cast<char*>(mem), size);
    jpeg_destroy_compress(&c);
    free(mem);
    return out;
}

void Le16(std::string& s, unsigned v) {
    s.push_back(char(v & 255));
    s.push_back(char((v >> 8) & 255));
}
void Le32(std::string& s, unsigned v) {
    Le16(s, v & 0xFFFF);
    Le16(s, v >> 16);
}

// A 3x2 24-bit BMP (rows bottom-up, padded to four bytes): top row red, green, blue;
// bottom row white, black, magenta.
std::string Bmp3x2() {
    const uint8_t rows[2][3][3] = {{{255, 255, 255}, {0, 0, 0}, {255, 0, 255}},  // bottom (r, g, b)
                                   {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}};     // top
    const unsigned rowBytes = 12; // 9 bytes + 3 padding
    std::string s = "BM";
    Le32(s, 54 + rowBytes * 2);
    Le32(s, 0);
    Le32(s, 54);
    Le32(s, 40);
    Le32(s, 3);
    Le32(s, 2);
    Le16(s, 1);
    Le16(s, 24);
    Le32(s, 0);
    Le32(s, rowBytes * 2);
    Le32(s, 2835);
    Le32(s, 2835);
    Le32(s, 0);
    Le32(s, 0);
    for (const auto& row : rows) {
        for (const auto& p : row) {
            s.push_back(char(p[2]));
            s.push_back(char(p[1]));
            s.push_back(char(p[0]));
        }
        s.append(3, '\0');
    }
    return s;
}

// A 2x2 uncompressed true-colour TGA stored top-down: red, green / blue, white.
std::string Tga2x2() {
    std::string s;
    s.push_back(0);    // id length
    s.push_back(0);    // no colour map
    s.push_back(2);    // uncompressed true colour
    s.append(5, '\0'); // colour map fields (none)
    Le16(s, 0);
    Le16(s, 0);
    Le16(s, 2);
    Le16(s, 2);
    s.push_back(24);
    s.push_back(0x20); // top-left origin
    const uint8_t bgr[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}};
    for (const auto& p : bgr) s.append(reinterpret_cast<const char*>(p), 3);
    return s;
}

// A header that states a huge picture is refused before any pixel is made: a 25-byte TGA (found
// by the picture fuzz target) that claims 2560 x 16384 took seconds to fill and came back as a
// 42-million-pixel picture of zeros. Pictures whose data cannot hold the pixels their header
// states are damaged, whatever their size; and no picture may hold more than 8192 x 8192 pixels.
TEST(ImageDecode, HugeStatedSizesAreRefusedBeforeDecoding) {
    const unsigned char fuzzTga[] = {0xd0, 0x00, 0x0a, 0x00, 0x4d, 0x4d, 0xa0, 0x00, 0x37, 0xff, 0xff, 0x00, 0x00,
                                     0x0a, 0x00, 0x40, 0x08, 0x00, 0x00, 0x00, 0xe7, 0x00, 0x83, 0x83, 0x83};
    std::string rleTga = Tga2x2().substr(0, 18);
    rleTga[2] = 10;          // run-length true colour
    rleTga[12] = rleTga[13] = 0x10; // 4112 wide
    rleTga[14] = rleTga[15] = 0x10; // 4112 high: 17 million pixels from a few bytes
    rleTga += std::string("\xff\x00\x00\xff", 4);
    std::string shortTga = Tga2x2().substr(0, 18);
    shortTga[12] = 0x00, shortTga[13] = 0x02; // 512 x 8192 stated, 12 bytes of pixels
    shortTga[14] = 0x00, shortTga[15] = 0x20;
    shortTga += Tga2x2().substr(18);
    std::string shortBmp = Bmp3x2();
    shortBmp.resize(shortBmp.size() - 8);     // its last row cut short
    std::string wideTga = Tga2x2().substr(0, 18);
    wideTga[12] = wideTga[13] = 0x40;           // 16448 wide: more than a side may hold
    wideTga += std::string(64, 'x');
    const std::string cases[] = {std::string(reinterpret_cast<const char*>(fuzzTga), sizeof fuzzTga), rleTga,
                                 shortTga, shortBmp, wideTga};
    for (const std::string& bytes : cases) {
        std::vector<uint32_t> px;
        ImageInfo info;
        EXPECT_FALSE(DecodeImage(bytes.data(), bytes.size(), px, info));
        EXPECT_TRUE(px.empty());
        EXPECT_EQ(CreateTextureFromMemory(bytes.data(), bytes.size()), nullptr);
    }
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    ImageFileFormat format;
    uint32_t w, h;
    std::vector<uint32_t> expect; // exact pixels (empty: checked by the test itself)
};

TEST(ImageDecode, EveryFormatDecodesToExactSizeAndPixels) {
    const std::vector<uint32_t> pngPx = {kRed, 0x80008000u, 0x00000000u, kWhite, 0xFF123456u, kBlue};
    std::string ppm = "P6\n# a comment\n3 1\n255\n";
    for (uint8_t v : {255, 0, 0, 0, 255, 0, 10, 20, 30}) ppm.push_back(char(v));
    const DecodeCase cases[] = {
        {"png", EncodePng(pngPx, 3, 2), ImageFileFormat::Png, 3, 2, pngPx},
        {"bmp", Bmp3x2(), ImageFileFormat::Bmp, 3, 2, {kRed, kGreen, kBlue, kWhite, kBlack, 0xFFFF00FFu}},
        {"tga", Tga2x2(), ImageFileFormat::Tga, 2, 2, {kRed, kGreen, kBlue, kWhite}},
        {"ppm", ppm, ImageFileFormat::Pnm, 3, 1, {kRed, kGreen, 0xFF0A141Eu}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> px;
        ImageInfo info;
        ASSERT_TRUE(DecodeImage(c.bytes.data(), c.bytes.size(), px, info));
        EXPECT_EQ(info.Format, c.format);
        EXPECT_EQ(info.Width, c.w);
        EXPECT_EQ(info.Height, c.h);
        EXPECT_EQ(px, c.expect);
    }
}

TEST(ImageDecode, JpegColourAndGreyDecodeCloseToTheirColour) {
    for (bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grey" : "colour");
        const std::string j = EncodeJpeg(13, 7, 200, 40, 90, grey);
        std::vector<uint32_t> px;
        ImageInfo info;
        ASSERT_TRUE(DecodeImage(j.data(), j.size(), px, info));
        EXPECT_EQ(info.Format, ImageFileFormat::Jpeg);
        EXPECT_EQ(info.Width, 13u);
        EXPECT_EQ(info.Height, 7u);
        const uint32_t want = grey ? 0xFFC8C8C8u : 0xFFC8285Au;
        EXPECT_TRUE(Near(px[6 * 13 + 12], want, 6));
        EXPECT_EQ(px[0] >> 24, 0xFFu);
    }
}

TEST(ImageDecode, DamagedPicturesFailCleanly) {
    const std::string png = EncodePng({kRed, kGreen, kBlue, kWhite}, 2, 2);
    const std::string jpg = EncodeJpeg(16, 16, 1, 2, 3, false);
    std::string badJpeg = jpg.substr(0, 2) + std::string(40, '\x11');
    std::string bigPpm = "P6\n100000 100000\n255\n";
    std::string bmpHeaderOnly = Bmp3x2().substr(0, 30);
    const std::string cases[] = {
        "",
        "x",
        "not a picture at all, just some words",
        png.substr(0, 20),                 // truncated inside the header
        png.substr(0, png.size() / 2),     // truncated inside the data
        std::string(png).replace(40, 8, "\xde\xad\xbe\xef\xde\xad\xbe\xef"), // damaged data
        badJpeg,
        jpg.substr(0, 3),
        bigPpm,
        "P6\n2 2\n255\n\x01",              // too few pixel bytes
        std::string("P5\n2 2\n65535\n") + std::string(8, '\xff'), // 16-bit samples (stb overruns its buffer)
        // A run-length TGA of 280 x 2562 pixels in 18 bytes whose ID length is 'P' (found by the
        // picture fuzz target: taken for a PNM, it skipped the size check and took seconds).
        std::string("P\0\n(\0)\0\0\0\0\0\x02\x01\x18\x02\n\x10\x04", 18),
        // A size of forty digits (found by the picture fuzz target: stb's own reading overflows).
        std::string("P5\n# c\n0000000000000008000000000000000000000000\n2 4\n255\n") + std::string(64, '\x10'),
        bmpHeaderOnly,
        std::string(64, '\0'),
    };
    int i = 0;
    for (const auto& bytes : cases) {
        SCOPED_TRACE(i++);
        std::vector<uint32_t> px;
        ImageInfo info;
        EXPECT_FALSE(DecodeImage(bytes.data(), bytes.size(), px, info));
        EXPECT_TRUE(px.empty());
        EXPECT_EQ(CreateTextureFromMemory(bytes.data(), bytes.size()), nullptr);
    }
    EXPECT_EQ(CreateTextureFromMemory(nullptr, 10), nullptr);
}

TEST(ImageDecode, TextureKeepsInfoAndAppliesTheColourKey) {
    const std::string bmp = Bmp3x2();
    TextureOptions opt;
    opt.colourKey = 0xFFFF00FFu; // magenta becomes transparent
    ImageInfo info;
    Texture* t = CreateTextureFromMemory(bmp.data(), bmp.size(), opt, &info);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(info.Width, 3u);
    EXPECT_EQ(info.Height, 2u);
    EXPECT_EQ(GetTextureInfo(t).Format, ImageFileFormat::Bmp);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadTexturePixels(t, px, w, h));
    EXPECT_EQ(px[5], 0u);
    EXPECT_EQ(px[0], kRed);
    ReleaseTexture(t);
    EXPECT_EQ(GetTextureInfo(nullptr).Width, 0u);
}

TEST(ImageDecode, TextureFromFileOnDisk) {
    const std::string dir = harness::FreshTempDir("graphics_file");
    const std::string path = dir + "/pic.abdc";
    const std::string png = EncodePng({kRed, kGreen, kBlue, kWhite, kRed, kGreen}, 2, 3);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
    ImageInfo info;
    Texture* t = CreateTextureFromFile(path.c_str(), {}, &info);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(info.Width, 2u);
    EXPECT_EQ(info.Height, 3u);
    ReleaseTexture(t);
    EXPECT_EQ(CreateTextureFromFile((dir + "/missing.abdc").c_str()), nullptr);
}

// ---------------------------------------------------------------------------------- font
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int count = 0;
};

class FontTest : public SpriteDraw {
protected:
    void SetUp() override {
        SpriteDraw::SetUp();
        DestroyDevice();
        ASSERT_TRUE(CreateDevice(320, 120));
        font_ = CreateFont(24);
        ASSERT_NE(font_, nullptr) << "the IPA gothic font must be installed";
    }
    void TearDown() override {
        DestroyFont(font_);
        SpriteDraw::TearDown();
    }
    // Draws text in a frame and returns the box of lit pixels.
    Box Draw(const char* text, const RectI& r, uint32_t flags) {
        Begin();
        DrawText(font_, text, -1, r, flags, kWhite);
        End();
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(ReadBackBuffer(px, w, h));
        Box b;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((px[size_t(y) * w + x] & 0xFFFFFF) != 0) {
                    b.x0 = std::min(b.x0, x);
                    b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x);
                    b.y1 = std::max(b.y1, y);
                    ++b.count;
                }
        return b;
    }
    Font* font_ = nullptr;
};

TEST_F(FontTest, ShiftJisTextDrawsInsideItsRectangleAndAligns) {
    const RectI r{20, 10, 300, 40};
    const Box left = Draw("あいう", r, TextLeft);
    ASSERT_GT(left.count, 50);
    EXPECT_GE(left.x0, r.left);
    EXPECT_LT(left.x0, r.left + 6);
    EXPECT_GE(left.y0, r.top);
    EXPECT_LT(left.x1, r.right);
    EXPECT_LT(left.y1, r.bottom);
    const int width = left.x1 - left.x0;
    EXPECT_GT(width, 48); // three full-width characters of a 24-pixel font

    const Box right = Draw("あいう", r, TextRight);
    EXPECT_LT(right.x1, r.right);
    EXPECT_GT(right.x1, r.right - 6);
    EXPECT_NEAR(right.x1 - right.x0, width, 1);

    const Box centre = Draw("あいう", r, TextCenter);
    EXPECT_NEAR((centre.x0 + centre.x1) / 2, (r.left + r.right) / 2, 3);
}

TEST_F(FontTest, LinesBreakAtLineFeedsAndAtTheWidth) {
    int w1 = 0, h1 = 0;
    ASSERT_TRUE(MeasureText(font_, "あいう", -1, 0, TextLeft, w1, h1));
    EXPECT_GT(w1, 48);
    EXPECT_EQ(h1, FontHeight(font_));

    const Box two = Draw("あい\r\nう", RectI{10, 10, 300, 110}, TextLeft);
    EXPECT_GT(two.y1 - two.y0, FontHeight(font_));

    // A rectangle two characters wide: with word break the third character goes to line 2.
    int w = 0, h = 0;
    ASSERT_TRUE(MeasureText(font_, "あいうえ", -1, 52, TextWordBreak, w, h));
    EXPECT_EQ(h, 2 * FontHeight(font_));
    EXPECT_LE(w, 52);
    ASSERT_TRUE(MeasureText(font_, "one two three", -1, 60, TextWordBreak, w, h));
    EXPECT_GE(h, 2 * FontHeight(font_));
    const Box wrapped = Draw("あいうえ", RectI{10, 10, 62, 110}, TextWordBreak);
    EXPECT_LT(wrapped.x1, 62);
    EXPECT_GT(wrapped.y1 - wrapped.y0, FontHeight(font_));
}

TEST_F(FontTest, TextIsClippedToItsRectangle) {
    const RectI r{10, 10, 40, 30}; // narrower than the text, one line
    const Box b = Draw("あいうえお", r, TextLeft);
    ASSERT_GT(b.count, 0);
    EXPECT_GE(b.x0, r.left);
    EXPECT_LT(b.x1, r.right);
    EXPECT_LT(b.y1, r.bottom);
    // A lead byte cut off at the end (a typewriter text half-way through a character) and an
    // empty text draw without trouble.
    const char cut[] = {char(0x82), char(0xA0), char(0x82)};
    Begin();
    DrawText(font_, cut, 3, r, TextLeft, kWhite);
    EXPECT_EQ(DrawText(font_, "", 0, r, TextLeft, kWhite), 0);
    End();
}

TEST_F(FontTest, ManyDifferentTextsStayBounded) {
    // A typewriter text changes every frame; the line cache must not grow without end.
    const size_t before = LiveTextureCount();
    char buf[32];
    for (int i = 0; i < 600; ++i) {
        std::snprintf(buf, sizeof buf, "line %d", i);
        Begin();
        DrawText(font_, buf, -1, RectI{0, 0, 300, 40}, TextLeft, kWhite);
        End();
    }
    EXPECT_LT(LiveTextureCount(), before + 300);
}

// ------------------------------------------------------------------------------ threads
// A mode thread keeps creating, replacing and releasing the texture of a slot under the render
// lock while the window thread draws frames from the same slot under the same lock.
TEST(GraphicsThread, ModeThreadSwapsTexturesWhileFramesDraw) {
    const size_t baseline = LiveTextureCount();
    ASSERT_TRUE(CreateDevice(64, 64));
    const std::string pics[2] = {EncodePng(std::vector<uint32_t>(16 * 16, kRed), 16, 16),
                                 EncodePng(std::vector<uint32_t>(8 * 8, kGreen), 8, 8)};
    Texture* slot = nullptr; // guarded by RenderLock
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread mode([&] {
        int n = 0;
        while (!stop.load()) {
            const std::string& pic = pics[n++ % 2];
            // Decoding happens outside the lock; only the swap is locked.
            Texture* fresh = CreateTextureFromMemory(pic.data(), pic.size());
            std::lock_guard<SceneLock> lk(RenderLock);
            if (n % 5 == 0) {
                ReleaseTexture(slot); // sometimes the slot stays empty for a while
                ReleaseTexture(fresh);
            } else {
                ReleaseTexture(slot);
                slot = fresh;
            }
            swaps.fetch_add(1);
        }
        std::lock_guard<SceneLock> lk(RenderLock);
        ReleaseTexture(slot);
    });
    int drawn = 0, failed = 0;
    // At least 2000 frames, and on until the mode thread has swapped often and a frame has found
    // a texture in the slot (bounded): on a loaded machine the mode thread may be scheduled late.
    for (int frame = 0; frame < 2000 || ((swaps.load() < 200 || drawn == 0) && frame < 200000); ++frame) {
        {
            std::lock_guard<SceneLock> lk(RenderLock);
            ClearBackBuffer(kBlack);
            ASSERT_TRUE(BeginBatch());
            if (slot) {
                const Vec2 at{float(frame % 40), 10};
                if (Sprite().Draw(slot, nullptr, nullptr, nullptr, 0.0f, &at, kWhite))
                    ++drawn;
                else
                    ++failed;
            }
            EndBatch();
            ASSERT_TRUE(Present());
        }
        if (frame % 100 == 0) ProcessTextureQueue();
        std::this_thread::yield();
    }
    stop.store(true);
    mode.join();
    EXPECT_EQ(failed, 0);
    EXPECT_GT(drawn, 0);
    EXPECT_GT(swaps.load(), 0);
    DestroyDevice();
    EXPECT_EQ(LiveTextureCount(), baseline);
}

} // namespace

namespace {

// The pre-round loading thread clears the back buffer; only the window thread may touch the
// renderer, so the clear waits for the window thread's next frame.
TEST(GraphicsThread, ClearFromAModeThreadIsDoneByTheWindowThread) {
    ASSERT_TRUE(CreateDevice(8, 8));
    ClearBackBuffer(kRed);
    std::thread([] {
        std::lock_guard<SceneLock> lk(RenderLock);
        ClearBackBuffer(kBlue);
    }).join();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadBackBuffer(px, w, h));
    EXPECT_EQ(px[0], kRed);
    ASSERT_TRUE(BeginBatch());
    EndBatch();
    ASSERT_TRUE(Present());
    ASSERT_TRUE(ReadBackBuffer(px, w, h));
    EXPECT_EQ(px[0], kBlue);
    DestroyDevice();
}

} // namespace
