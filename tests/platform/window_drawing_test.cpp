// The drawing layer in a real window (a private X server; the renderer SDL picks there): work
// that a later opaque copy paints over is dropped there too, and the frame comes out pixel for
// pixel as when everything is drawn.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "harness/VirtualDisplay.h"
#include "platform/Dialog.h"
#include "platform/Graphics.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/TextureInternal.h"
#include "platform/Window.h"

using namespace platform;

namespace {

std::atomic<int> g_paints{0};
intptr_t QuietProc(WindowHandle, uint32_t msg, uintptr_t, intptr_t) {
    if (msg == MsgPaint) ++g_paints;
    return 0;
}

class WindowDrawing : public ::testing::Test {
protected:
    static constexpr int kW = 96, kH = 72;
    void SetUp() override {
        if (!harness::VirtualDisplay::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
#if defined(__SANITIZE_ADDRESS__)
        // The OpenGL driver's rasteriser threads keep blocks until the process ends that the leak
        // sanitizer reports without a stack; the same drawing code runs under it headless.
        GTEST_SKIP() << "the system's OpenGL driver under the leak sanitizer";
#endif
        display_ = std::make_unique<harness::VirtualDisplay>(320, 240);
        ASSERT_TRUE(display_->Ok()) << display_->Error();
        const char* old = std::getenv("DISPLAY");
        hadDisplay_ = old != nullptr;
        if (old) oldDisplay_ = old;
        setenv("DISPLAY", display_->Name().c_str(), 1);
        ASSERT_TRUE(InitWindowSystem());
        ASSERT_NE(CreateMainWindow("drawing", QuietProc, WinRect{0, 0, kW, kH}), nullptr);
        ShowMainWindow();
        ASSERT_TRUE(CreateDevice(kW, kH));
        ASSERT_FALSE(DeviceIsHeadless());
    }
    void TearDown() override {
        if (BatchOpen()) EndBatch();
        DestroyDevice();
        DestroyMainWindow();
        ShutdownWindowSystem();
        if (hadDisplay_) setenv("DISPLAY", oldDisplay_.c_str(), 1);
        else unsetenv("DISPLAY");
    }

    struct Call {
        bool clear = false;
        bool opaquePic = false; // the opaque picture, else the see-through one
        RectI src;
        Vec2 scale, at;
        uint32_t argb = 0xFFFFFFFFu;
        bool bars = false; // the back buffer cleared outside src (the bars beside a picture)
    };
    std::vector<uint32_t> Frame(const std::vector<Call>& calls, bool skip) {
        detail::SetCoverSkip(skip);
        EXPECT_TRUE(BeginBatch());
        ClearBackBuffer(0xFF204060u);
        for (const Call& c : calls) {
            if (c.clear) {
                ClearBackBuffer(c.argb);
                continue;
            }
            if (c.bars) {
                ClearOutside(c.src, c.argb);
                continue;
            }
            EXPECT_TRUE(Sprite().Draw(c.opaquePic ? opaque_ : seeThrough_, &c.src, &c.scale, nullptr, 0.0f, &c.at,
                                      c.argb));
        }
        EndBatch();
        std::vector<uint32_t> out;
        int w = 0, h = 0;
        EXPECT_TRUE(ReadBackBuffer(out, w, h));
        detail::SetCoverSkip(true);
        return out;
    }
    size_t Differences(const std::vector<Call>& calls) {
        const std::vector<uint32_t> all = Frame(calls, false), skipped = Frame(calls, true);
        size_t wrong = 0;
        for (size_t k = 0; k < all.size() && k < skipped.size(); ++k) wrong += all[k] != skipped[k];
        return wrong + (all.size() != skipped.size() ? 1 : 0);
    }
    void MakePictures() {
        std::vector<uint32_t> a(size_t(kW) * kH), b(a.size());
        uint32_t seed = 4242;
        for (size_t i = 0; i < a.size(); ++i) {
            seed = seed * 214013u + 2531011u;
            a[i] = 0xFF000000u | (seed >> 8);
            b[i] = (uint32_t(i * 13) & 255u) << 24 | (seed & 0xFFFFFFu);
        }
        opaque_ = CreateTextureFromPixels(a.data(), kW, kH);
        seeThrough_ = CreateTextureFromPixels(b.data(), kW, kH);
    }
    void ReleasePictures() {
        ReleaseTexture(opaque_);
        ReleaseTexture(seeThrough_);
    }

    std::unique_ptr<harness::VirtualDisplay> display_;
    bool hadDisplay_ = false;
    std::string oldDisplay_;
    Texture* opaque_ = nullptr;
    Texture* seeThrough_ = nullptr;
};

TEST_F(WindowDrawing, DroppingCoveredWorkLeavesEveryPixel) {
    MakePictures();
    const RectI whole{0, 0, kW, kH}, part{10, 5, 40, 30};
    // Layers as a round draws them, at whole and fractional places and scales: a covering copy
    // that starts or ends inside a pixel must not hide what still shows in that pixel.
    const std::vector<std::vector<Call>> cases = {
        {{false, true, whole, {1.0f, 1.0f}, {0, 0}}, {false, false, part, {1.5f, 1.5f}, {20, 10}}},
        {{false, false, part, {1.0f, 1.0f}, {3.5f, 2.5f}}, {false, true, whole, {1.0f, 1.0f}, {0.5f, 0.5f}}},
        {{false, false, part, {1.0f, 1.0f}, {0.3f, 0.2f}}, {false, true, whole, {1.01f, 1.01f}, {-0.4f, -0.6f}}},
        {{false, true, whole, {0.99f, 0.99f}, {0.2f, 0.7f}}, {false, true, part, {2.0f, 2.0f}, {30.5f, 20.5f}},
         {false, false, part, {1.0f, 1.0f}, {31, 21}}, {false, true, part, {1.31f, 1.77f}, {30.2f, 20.6f}}},
        {{true, false, {}, {}, {}, 0xFF00FF00u}, {false, true, part, {3.0f, 2.4f}, {0.49f, 0.51f}}},
        {{false, false, whole, {-1.0f, 1.0f}, {kW, 0}}, {false, true, whole, {1.0f, -1.0f}, {0.0f, float(kH) - 0.5f}}},
        // A round on a wide screen: the backdrop over the whole screen, the bars, the field over
        // the picture (whole and fractional edges), a sprite reaching into a bar.
        {{false, true, whole, {1.0f, 1.0f}, {0, 0}}, {false, false, {12, 0, 84, kH}, {}, {}, 0xFF000000u, true},
         {false, true, whole, {0.75f, 1.0f}, {12, 0}}, {false, false, part, {1.0f, 1.0f}, {-5, 20}}},
        {{false, true, whole, {1.0f, 1.0f}, {0, 0}}, {false, false, {12, 0, 84, kH}, {}, {}, 0xFF000000u, true},
         {false, true, whole, {0.747f, 1.0f}, {12.4f, 0}}},
        {{false, false, {0, 8, kW, 64}, {}, {}, 0xFF000000u, true}, {false, true, part, {1.0f, 1.0f}, {3.5f, 2.5f}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Differences(cases[i]), 0u) << "case " << i;
    uint32_t seed = 99;
    auto next = [&seed](int n) {
        seed = seed * 214013u + 2531011u;
        return int((seed >> 16) & 0x7FFF) % n;
    };
    for (int round = 0; round < 60; ++round) {
        std::vector<Call> calls;
        for (int k = 1 + next(6); k > 0; --k) {
            Call c;
            if (next(10) == 0) {
                c.clear = true;
                c.argb = 0xFF000000u | uint32_t(next(0x1000000));
            } else if (next(8) == 0) {
                c.bars = true;
                const int l = next(kW) - 5, t = next(kH) - 5;
                c.src = RectI{l, t, l + next(kW), t + next(kH)};
                c.argb = 0xFF000000u | uint32_t(next(0x1000000));
            } else {
                c.opaquePic = next(2) == 0;
                const int l = next(kW - 1), t = next(kH - 1);
                c.src = RectI{l, t, l + 1 + next(kW - l), t + 1 + next(kH - t)};
                c.scale = Vec2{float(next(40) + 5) / 10.0f, float(next(40) + 5) / 10.0f};
                c.at = Vec2{float(next(1200) - 200) / 10.0f, float(next(900) - 150) / 10.0f};
            }
            calls.push_back(c);
        }
        EXPECT_EQ(Differences(calls), 0u) << "round " << round;
    }
    ReleasePictures();
}

// A window of the back buffer's size gets a frame that paints every pixel drawn straight into
// it. What relied on the back buffer keeping its picture still sees it: a read-back after
// Present, the last frame shown again with nothing drawn (an open popup menu), and a frame that
// draws over the last one -- even when a picture of that frame was released meanwhile.
TEST_F(WindowDrawing, TheLastFrameStaysTheBackBuffersPictureAfterPresent) {
    MakePictures();
    const RectI part{10, 5, 40, 30};
    const Vec2 one{1.0f, 1.0f}, big{1.5f, 1.25f}, at{12.5f, 7.0f}, later{40.0f, 30.0f};
    const RectI textClip{20, 10, 60, 50};
    auto firstFrame = [&] {
        ClearBackBuffer(0xFF102030u);
        EXPECT_TRUE(Sprite().Draw(opaque_, nullptr, &one, nullptr, 0.0f, nullptr, 0xFFFFFFFFu));
        EXPECT_TRUE(Sprite().Draw(seeThrough_, &part, &big, nullptr, 0.0f, &at, 0xFFFFFFFFu));
        EXPECT_TRUE(detail::SetClip(&textClip));
        EXPECT_TRUE(Sprite().Draw(seeThrough_, nullptr, &one, nullptr, 0.0f, &at, 0xC0FF8040u));
        EXPECT_TRUE(detail::SetClip(nullptr));
        EXPECT_TRUE(Sprite().FillRect(2.0f, 60.0f, 30.0f, 8.0f, 0x80FFFFFFu));
        EXPECT_TRUE(Sprite().Line(0.0f, 0.0f, 95.0f, 71.0f, 0xFFFF0000u));
    };
    auto drawOver = [&] { EXPECT_TRUE(Sprite().Draw(opaque_, &part, &one, nullptr, 0.0f, &later, 0xFFFFFFFFu)); };
    auto read = [] {
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(ReadBackBuffer(px, w, h));
        return px;
    };

    // The expected pictures, from frames that are never presented in between.
    ASSERT_TRUE(BeginBatch());
    firstFrame();
    EndBatch();
    const std::vector<uint32_t> first = read();
    ASSERT_TRUE(BeginBatch());
    firstFrame();
    drawOver();
    EndBatch();
    const std::vector<uint32_t> both = read();
    ASSERT_TRUE(first != both);

    ASSERT_TRUE(BeginBatch());
    firstFrame();
    EndBatch();
    ASSERT_TRUE(Present());
    EXPECT_TRUE(read() == first) << "read back after Present";
    ASSERT_TRUE(Present());
    EXPECT_TRUE(read() == first) << "shown again with nothing drawn";

    ASSERT_TRUE(BeginBatch());
    firstFrame();
    EndBatch();
    ASSERT_TRUE(Present());
    ReleaseTexture(seeThrough_); // the frame's pictures may go once it is shown
    ASSERT_TRUE(Present());      // a refresh between the frames
    ASSERT_TRUE(BeginBatch());
    drawOver();
    EndBatch();
    ASSERT_TRUE(Present());
    EXPECT_TRUE(read() == both) << "drawn over the last frame";

    // A window of another size takes the frame stretched: it is drawn into the back buffer.
    ReleasePictures();
    MakePictures(); // the same pictures anew
    SetWindowPosSize(0, 0, kW * 2, kH * 2);
    for (int i = 0; i < 20; ++i) PumpOnce(10);
    ASSERT_TRUE(BeginBatch());
    firstFrame();
    drawOver();
    EndBatch();
    EXPECT_TRUE(read() == both) << "in a larger window";
    ASSERT_TRUE(Present());
    EXPECT_TRUE(read() == both) << "in a larger window, after Present";
    ReleasePictures();
}

// A box that a game thread shows stays on the screen through the shell's refresh (the last frame
// presented again under the box), never through the window's paints: each paint draws a scene
// and moves the game's frame pacing, so a box read for a few seconds would stretch the ticks
// after it (a new game's question made the title's last tick last seconds).
TEST_F(WindowDrawing, ABoxTheGameShowsIsDrawnWithoutPaintingTheScene) {
    std::atomic<int> refreshes{0};
    SetMenuRefresh([&] {
        ++refreshes;
        Present();
    });
    PumpOnce(0);
    g_paints = 0;
    std::atomic<int> answer{-1};
    std::thread game([&] { answer = MessageBox("Are you sure?", "box", MbYesNo); });
    for (int i = 0; i < 40; ++i) PumpOnce(10);  // the box is up for a while
    const int paints = g_paints.load();
    detail::DialogKey(true);                     // Esc answers it
    for (int i = 0; i < 200 && answer.load() < 0; ++i) PumpOnce(10);
    game.join();
    SetMenuRefresh(nullptr);
    EXPECT_EQ(answer.load(), IdNo);
    EXPECT_GT(refreshes.load(), 0) << "the box was never shown";
    EXPECT_EQ(paints, 0) << "the box's frames were painted as the game's";
}

} // namespace
