// The built game in a real window: started in a fresh copy of the sample data under a private X
// server, driven with real key presses, and checked by the pixels on the screen. These tests see
// what a player sees; the headless suites prove the engine underneath.
//
// Every wait is for a state on the screen or of the process, bounded, so a loaded machine only
// makes them slower. The tests skip only when Xvfb is not installed.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "harness/Fixtures.h"
#include "harness/GameWindow.h"
#include "harness/VirtualDisplay.h"
#include "sampledata/Scenes.h"
#include "sampledata/Writers.h"

namespace {

using harness::Channel;
using harness::Count;
using harness::DialogShows;
using harness::GameProcess;
using harness::InWindowBoxShows;
using harness::Item;
using harness::MenuItem;
using harness::Near;
using harness::NowMs;
using harness::Picture;
using harness::Region;
using harness::RoundShows;
using harness::ScreenCapture;
using harness::SleepMs;
using harness::TitleShows;

// Generous bounds: the first start decodes the whole sample data, on a busy two-core machine.
constexpr int kStartMs = 90000;
constexpr int kStepMs = 30000;

// The pixels of the bars beside (or above and below) the 4:3 picture that are not black. The
// picture's edge is where the game puts it: its 1024 x 768 layout scaled by the smaller ratio and
// centred, rounded up (at 1280 x 800 columns 107 to 1173).
int LitBars(const ScreenCapture& s) {
    int left = 0, top = 0;
    if (s.Width < s.Height * 4 / 3)
        top = (s.Height - s.Width * 768 / 1024) / 2;
    else
        left = (s.Width - s.Height * 1024 / 768) / 2;
    const double k = std::min(s.Width / 1024.0, s.Height / 768.0);
    const int right = left + static_cast<int>(std::ceil(1024 * k - 1e-3));
    const int bottom = top + static_cast<int>(std::ceil(768 * k - 1e-3));
    int lit = 0;
    for (int y = 0; y < s.Height; ++y)
        for (int x = 0; x < s.Width; ++x) {
            if (x >= left && x < right && y >= top && y < bottom) continue;
            if ((s.At(x, y) & 0xFFFFFF) != 0) ++lit;
        }
    return lit;
}

// The page window of a story or gallery scene: the light panel along the bottom of the picture.
// It shows while the scene plays and hides in touch mode, where the scene waits for the mouse.
bool PageWindowShows(const ScreenCapture& s) {
    const Region p = Picture(s);
    const Region band{p.x0 + 60, 870, p.x1 - 60, 950};
    const int light = Count(s, band, [](uint32_t c) { return Near(c, 200, 225, 228, 30); });
    return light * 2 > Count(s, band, [](uint32_t) { return true; });
}

// How many pixels of a region are near its most common colour, in thousandths: 1000 for a
// uniform rectangle.
int Uniformity(const ScreenCapture& s, Region r) {
    std::vector<uint32_t> px;
    for (int y = s.Height * r.y0 / 1000; y < s.Height * r.y1 / 1000; y += 3)
        for (int x = s.Width * r.x0 / 1000; x < s.Width * r.x1 / 1000; x += 3) px.push_back(s.At(x, y) & 0xFFFFFF);
    if (px.empty()) return 1000;
    std::sort(px.begin(), px.end());
    size_t best = 0;
    for (size_t i = 0; i < px.size();) {
        size_t j = i;
        while (j < px.size() && px[j] == px[i]) ++j;
        best = std::max(best, j - i);
        i = j;
    }
    return static_cast<int>(best * 1000 / px.size());
}

// The mapped top-level windows of a display (the game's, and a message box while one shows).
int TopLevelWindows(const std::string& display) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return -1;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    int mapped = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && a.width > 20) ++mapped;
        }
        if (children) XFree(children);
    }
    XCloseDisplay(d);
    return mapped;
}

// Where the 1024 x 768 layout lies on the screen (the game letterboxes it): a logical rectangle
// in screen pixels.
Region Logical(const ScreenCapture& s, int x, int y, int w, int h) {
    const double k = std::min(s.Width / 1024.0, s.Height / 768.0);
    const double lx = (s.Width - 1024 * k) / 2, ly = (s.Height - 768 * k) / 2;
    auto fx = [&](double v) { return static_cast<int>((lx + v * k) * 1000 / s.Width); };
    auto fy = [&](double v) { return static_cast<int>((ly + v * k) * 1000 / s.Height); };
    return Region{fx(x), fy(y), fx(x + w), fy(y + h)};
}

// A clear colour (not black, grey or brown): the channels spread by more than 60.
bool Colourful(uint32_t c) {
    const int r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
    return std::max({r, g, b}) - std::min({r, g, b}) > 60;
}

// The fighter on the field's left border, where a round starts it (the top-left corner) and
// where it runs with Up and Down: the middle height of its green in the border's strip, -1 when
// none shows there. (The sample fighter is a small green figure; nothing else on the strip
// below the status bar is green.)
int FighterOnLeftBorder(const ScreenCapture& s) {
    const int x1 = s.Width * 16 / 1024;
    int lo = -1, hi = -1;
    for (int y = 0; y < s.Height; ++y)
        for (int x = 0; x < x1; ++x) {
            const uint32_t c = s.At(x, y);
            const int r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
            if (g > 120 && g - r > 60 && g - b > 60) {
                if (lo < 0) lo = y;
                hi = y;
            }
        }
    return lo < 0 ? -1 : (lo + hi) / 2;
}

std::string ReadFile(const std::string& path) { return harness::FileBytes(path); }

// The continue prompt's green text (red 50, green 255, blue 50; the life bar under it is pure
// green) at the top left of the picture, over the life bar: the pixels of its colour from logical
// x `from` on. Its last word, "No'A'", lies right of logical x 300.
int PromptPixels(const ScreenCapture& s, int from = 90) {
    return Count(s, Logical(s, from, 0, 420 - from, 56), [](uint32_t c) {
        return std::abs(Channel(c, 16) - 50) < 20 && Channel(c, 8) > 230 && std::abs(Channel(c, 0) - 50) < 20;
    }, 1);
}
bool PromptShows(const ScreenCapture& s) { return PromptPixels(s) > 100; }
bool PromptWhole(const ScreenCapture& s) { return PromptShows(s) && PromptPixels(s, 300) > 40; }
// The life bar's green along the top left of the picture (none while the life is empty).
int LifePixels(const ScreenCapture& s) {
    return Count(s, Logical(s, 70, 0, 420, 40), [](uint32_t c) { return Near(c, 0, 230, 0, 30); }, 1);
}
// The white of the number of full gauges, under the portrait's right edge.
int GaugeCountPixels(const ScreenCapture& s) {
    return Count(s, Logical(s, 70, 36, 18, 28), [](uint32_t c) { return Near(c, 255, 255, 255, 25); }, 1);
}

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!harness::VirtualDisplay::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
        binary_ = std::filesystem::absolute("vantleaf").string();
        ASSERT_TRUE(std::filesystem::exists(binary_)) << binary_;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = harness::FreshTempDir(std::string("window_") + info->name());
        data_ = dir_ + "/data";
        std::filesystem::create_directories(data_);
        harness::CopySampleData(data_);
        runtime_ = dir_ + "/run";
        std::filesystem::create_directories(runtime_);
        std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
        log_ = dir_ + "/game.log";
    }

    // Esc at the title ends the game, with exit code 0.
    void QuitFromTheTitle(const std::string& d, GameProcess& game) {
        for (int i = 0; i < 10 && game.Running(); ++i) {
            harness::TapKey(d, "Escape");
            game.WaitExit(2000);
        }
        ASSERT_TRUE(game.WaitExit(kStepMs)) << "Esc at the title did not end the game";
        EXPECT_EQ(game.ExitCode(), 0) << ReadFile(log_);
    }

    // Captures until pred holds; the last capture stays in shot_. On failure the screen is saved
    // next to the log for a look.
    bool WaitScreen(const std::string& display, const std::function<bool(const ScreenCapture&)>& pred, int ms,
                    const char* what) {
        const int64_t end = NowMs() + ms;
        for (;;) {
            if (harness::CaptureScreen(display, shot_) && pred(shot_)) return true;
            if (NowMs() > end) break;
            SleepMs(100);
        }
        // Kept after the test (its folder goes): a look at what the screen showed instead.
        std::filesystem::create_directories("window_failures");
        const std::string png = std::filesystem::absolute(std::string("window_failures/") +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                                          "_" + what + ".png").string();
        shot_.SavePng(png);
        ADD_FAILURE() << "the screen did not show " << what << " (see " << png << ", log: " << ReadFile(log_) << ")";
        return false;
    }

    // Waits until cond holds (checked every 50 ms); on failure the screen is saved as in WaitScreen.
    bool WaitFor(const std::string& display, const std::function<bool()>& cond, int ms, const char* what) {
        const int64_t end = NowMs() + ms;
        for (;;) {
            if (cond()) return true;
            if (NowMs() > end) break;
            SleepMs(50);
        }
        if (!what) return false;  // the caller has another way
        return WaitScreen(display, [&](const ScreenCapture&) { return cond(); }, 0, what);
    }

    // Moves the title's cursor with the arrow keys until it is on `item`.
    bool SelectItem(const std::string& display, Item item, const char* key) {
        for (int i = 0; i < 12; ++i) {
            if (!harness::CaptureScreen(display, shot_)) return false;
            if (MenuItem(shot_) == item) return true;
            harness::TapKey(display, key, 60);
            SleepMs(400);
        }
        return harness::CaptureScreen(display, shot_) && MenuItem(shot_) == item;
    }

    // A press the game's tick sees: the title and story ticks sample the keys every 100-200 ms.
    static void Press(const std::string& display, const char* key) { harness::TapKey(display, key, 300); }

    // Presses `key` until cond holds, as a player presses again when nothing happened: the game
    // reads the keys once a tick, and on a loaded machine a tick can outlast a press. Waits a few
    // seconds after each press, so a press that was seen has time to show. On failure the screen
    // is saved as in WaitScreen.
    bool PressUntil(const std::string& display, const char* key, const std::function<bool()>& cond, int ms,
                    const char* what, int gapMs = 4000) {
        return ActUntil(display, [&] { Press(display, key); }, cond, ms, what, gapMs);
    }
    // The same with any action of the player's (a short tap, a click).
    bool ActUntil(const std::string& display, const std::function<void()>& act, const std::function<bool()>& cond,
                  int ms, const char* what, int gapMs = 4000) {
        const int64_t end = NowMs() + ms;
        do {
            act();
            const int64_t next = std::min(end, NowMs() + gapMs);
            while (NowMs() < next)
                if (cond()) return true;
                else SleepMs(50);
        } while (NowMs() < end);
        return WaitFor(display, cond, 0, what);
    }

    // From the start on a wide screen: waits for the title and its menu, moves the cursor to the
    // gallery and enters it.
    void EnterGallery(const std::string& d) {
        ASSERT_TRUE(WaitScreen(d, TitleShows, kStartMs, "title"));
        ASSERT_TRUE(WaitScreen(d, [](const ScreenCapture& s) { return MenuItem(s) != Item::Nothing; }, kStepMs, "label"));
        ASSERT_TRUE(SelectItem(d, Item::Gallery, "Down")) << "the cursor did not reach the gallery";
        ASSERT_TRUE(PressUntil(d, "q", [&] { return harness::CaptureScreen(d, shot_) && !TitleShows(shot_); }, kStepMs,
                               "title_left"));
    }

    // In the gallery with its extra content (the sample's speed file of a new game, "losedrama0"
    // seen): Left steps back one drama a press until the seen one shows in colour, three steps
    // away. Left is pressed until it shows (a page is drawn at once, so two seconds between
    // presses never skip past it).
    bool StepToSeenDrama(const std::string& d) {
        return PressUntil(
            d, "Left",
            [&] { return harness::CaptureScreen(d, shot_) && ActorShare(shot_, Black) < 50 && ActorShare(shot_, Colourful) > 50; },
            kStepMs, "seen_drama_in_colour", 2000);
    }
    // The share, in thousandths, of the drama's frame that pred holds for (the sample dramas place
    // their 320 x 240 frames at logical (352, 200)).
    static int ActorShare(const ScreenCapture& s, const std::function<bool(uint32_t)>& pred) {
        const Region actor = Logical(s, 352 + 8, 200 + 8, 320 - 16, 240 - 16);
        return Count(s, actor, pred) * 1000 / std::max(1, Count(s, actor, [](uint32_t) { return true; }));
    }
    static bool Black(uint32_t c) { return (c & 0xFFFFFF) < 0x101010; }
    // The gallery on a drama not yet seen: its frame shows the figures as black silhouettes.
    static bool UnseenEntryShows(const ScreenCapture& s) {
        const int dark = ActorShare(s, Black);
        return !TitleShows(s) && dark > 50 && dark < 500;
    }
    void WriteNewGameSpeedFile() {
        std::ofstream speed(data_ + "/common/config/speed.xxx", std::ios::binary | std::ios::trunc);
        speed << "4\r\n9\r\ndefault.sav\r\n1024\r\n";
    }

    // Esc leaves a screen for the title. Esc is pressed once only (a second one on the title
    // would end the game); should the screen's tick have missed it, F2, which does nothing on
    // the title, is pressed until the title shows.
    bool EscapeToTitle(const std::string& display, const char* what) {
        auto titleShows = [&] { return harness::CaptureScreen(display, shot_) && TitleShows(shot_); };
        Press(display, "Escape");
        if (WaitFor(display, titleShows, 8000, nullptr)) return true;
        return PressUntil(display, "F2", titleShows, kStepMs, what);
    }

    // Round 1's two pictures, first in the folder: a field and a reward of one colour each.
    void WriteRoundOnePictures(int fieldW, int fieldH, uint32_t field, int rewardW, int rewardH, uint32_t reward) {
        ASSERT_TRUE(sampledata::WriteBytes(data_ + "/pic/0_field.jpg",
                                           sampledata::EncodeJpeg(sampledata::Canvas(fieldW, fieldH, field))));
        ASSERT_TRUE(sampledata::WriteBytes(data_ + "/pic/1_reward.jpg",
                                           sampledata::EncodeJpeg(sampledata::Canvas(rewardW, rewardH, reward))));
    }
    // The sample fighter's bright green (the enemy's life bar is a darker one).
    static bool FighterGreen(uint32_t c) {
        const int r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
        return g > 170 && g > r + 80 && g > b + 80;
    }

    // From the start: waits for the title with its cursor on STORY (the sample save's game) and
    // takes it with Q, pressed until the title goes.
    void StartTheStory(const std::string& d) {
        ASSERT_TRUE(WaitScreen(d, [](const ScreenCapture& s) { return MenuItem(s) == Item::Continue; }, kStartMs,
                               "continue_label"));
        ASSERT_TRUE(PressUntil(d, "q", [&] { return harness::CaptureScreen(d, shot_) && !TitleShows(shot_); }, kStepMs,
                               "title_left"));
    }

    // The game on a private display of w x h, the pointer in its middle, and the story taken from
    // the title: display_ and game_ (a game started before ends first).
    void StartTheStoryOn(int w, int h) {
        ASSERT_NO_FATAL_FAILURE(LaunchOn(w, h));
        ASSERT_NO_FATAL_FAILURE(StartTheStory(display_->Name()));
    }

    // The game on a private display of w x h with the pointer in its middle: display_ and game_
    // (a game started before ends first).
    void LaunchOn(int w, int h) {
        game_.reset();
        display_ = std::make_unique<harness::VirtualDisplay>(w, h);
        ASSERT_TRUE(display_->Ok()) << display_->Error();
        game_ = std::make_unique<GameProcess>(binary_, data_, display_->Name(), runtime_, log_);
        harness::MoveMouse(display_->Name(), w / 2, h / 2);
    }

    // Walks the fighter along a border until where() lies in [lo, hi], as a person walks to a
    // spot: `key` (or `back`, from beyond the spot) held until the last look finds the fighter
    // there, then, if a slow look let the walk run past, short steps with a look after each. where()
    // takes a fresh look and gives the fighter's place along the walk (growing as `key` moves
    // it), or -1 when the fighter is not seen. The steps are a second apart, far more than a
    // double tap (which would start a move that runs on by itself). On failure the screen is
    // saved as in WaitScreen.
    bool WalkInto(const std::string& d, const char* key, const char* back, const std::function<int()>& where, int lo,
                  int hi, const char* what) {
        int at = where();
        if (at < lo || at > hi) {
            const bool on = at < lo;
            if (!harness::SendKey(d, on ? key : back, true)) return false;
            WaitFor(d, [&] { at = where(); return at >= 0 && (on ? at >= lo : at <= hi); }, kStepMs, nullptr);
            if (!harness::SendKey(d, on ? key : back, false)) return false;
        }
        const int64_t end = NowMs() + kStepMs;
        for (;;) {
            SleepMs(100);  // the walk's last frame shown
            at = where();
            if (at >= lo && at <= hi) return true;
            if (NowMs() > end) break;
            SleepMs(400);
            if (at >= 0) harness::TapKey(d, at < lo ? key : back, 150);
            SleepMs(500);
        }
        return WaitFor(d, [&] { return false; }, 0, what);
    }

    std::string binary_, dir_, data_, runtime_, log_;
    ScreenCapture shot_;
    std::unique_ptr<harness::VirtualDisplay> display_;  // declared first: the game ends before its display
    std::unique_ptr<GameProcess> game_;
};

// The first minutes of a player: the title, a round of the story, F2 back to the title, a new
// game asked and declined with Esc, asked again and taken with Enter, and Esc at the title ends
// the game with 0 and nothing left running.
TEST_F(RealWindowTest, TitleRoundMessageBoxAndQuit) {
    harness::VirtualDisplay x(1024, 768);
    ASSERT_TRUE(x.Ok()) << x.Error();
    const std::string& d = x.Name();
    GameProcess game(binary_, data_, d, runtime_, log_);
    harness::MoveMouse(d, 512, 384);

    ASSERT_TRUE(WaitScreen(d, TitleShows, kStartMs, "title"));
    ASSERT_TRUE(WaitScreen(d, [](const ScreenCapture& s) { return MenuItem(s) == Item::Continue; }, kStepMs,
                           "continue_label"));

    auto titleShows = [&] { return harness::CaptureScreen(d, shot_) && TitleShows(shot_); };

    // Continue the story: the round's field is drawn.
    ASSERT_TRUE(PressUntil(d, "q", [&] { return !titleShows(); }, kStepMs, "title_left"));
    ASSERT_TRUE(WaitScreen(d, RoundShows, kStepMs, "round"));
    const int before = Uniformity(shot_, Region{300, 300, 700, 700});
    EXPECT_LT(before, 900) << "the field is one flat colour";

    // F2 returns to the title.
    ASSERT_TRUE(PressUntil(d, "F2", titleShows, kStepMs, "title_after_f2"));

    // New game: the box asks; Esc answers no and the title goes on.
    ASSERT_TRUE(SelectItem(d, Item::NewGame, "Up")) << "the cursor did not reach the new game";
    const int windows = TopLevelWindows(d);
    // A box of its own (a second X window) or one drawn in the game's window.
    auto boxShows = [&] {
        if (TopLevelWindows(d) > windows) return true;
        ScreenCapture s;
        return harness::CaptureScreen(d, s) && InWindowBoxShows(s);
    };
    ASSERT_TRUE(PressUntil(d, "q", boxShows, kStepMs, "message_box"));
    SleepMs(300);  // the box takes the focus when it maps
    harness::MoveMouse(d, 512, 384);
    harness::TapKey(d, "Escape");
    ASSERT_TRUE(WaitFor(d, [&] { return !boxShows(); }, 10000, "box_gone_after_esc")) << "Esc did not answer the message box";
    ASSERT_TRUE(game.Running());
    ASSERT_TRUE(WaitScreen(d, TitleShows, kStepMs, "title_after_no"));

    // Asked again, Enter takes the default answer (yes): the box goes and the game goes on.
    ASSERT_TRUE(SelectItem(d, Item::NewGame, "Up"));
    ASSERT_TRUE(PressUntil(d, "q", boxShows, kStepMs, "message_box_again"));
    SleepMs(300);
    harness::MoveMouse(d, 512, 384);
    harness::TapKey(d, "Return");
    ASSERT_TRUE(WaitFor(d, [&] { return !boxShows(); }, 10000, "box_gone_after_enter")) << "Enter did not answer the message box";
    ASSERT_TRUE(game.Running());

    // The yes opens the save dialog over the title; Esc cancels it and the new game goes on to
    // its first status screen, F2 leads back to the title, and Esc there ends the game.
    auto dialogShows = [&] { return harness::CaptureScreen(d, shot_) && DialogShows(shot_); };
    ASSERT_TRUE(WaitFor(d, dialogShows, kStepMs, "save_dialog"));
    SleepMs(300);
    harness::TapKey(d, "Escape");
    ASSERT_TRUE(WaitFor(d, [&] { return harness::CaptureScreen(d, shot_) && !DialogShows(shot_) && !TitleShows(shot_); },
                        kStepMs, "new_game_going_on"));
    ASSERT_TRUE(game.Running());
    ASSERT_TRUE(PressUntil(d, "F2", titleShows, kStepMs, "title_before_quit"));

    // The save dialog from the menu (right click, load & save), closed with Enter, and opened again: its
    // name takes what is typed, and Enter makes that save.
    auto saveWithXyz = [&] {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(data_ + "/common/save", ec))
            if (e.path().filename().string().find("xyz") != std::string::npos) return true;
        return false;
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first opening" : "opened again");
        harness::MoveMouse(d, 512, 300);
        harness::Click(d, 3);
        SleepMs(500);
        harness::MoveMouse(d, 512 + 50, 300 + 105);  // "load & save", the fifth line of the menu
        harness::Click(d, 1);
        ASSERT_TRUE(WaitFor(d, dialogShows, kStepMs, "save_dialog_from_the_menu"));
        SleepMs(300);
        const harness::Panel p = harness::FindPanel(shot_);
        harness::MoveMouse(d, p.x0 + p.Width() / 4, p.y0 + 80);  // the name's edit
        harness::Click(d, 1, 100);
        SleepMs(300);
        if (pass == 1)
            for (const char* k : {"x", "y", "z"}) harness::TapKey(d, k, 80);
        SleepMs(300);
        harness::TapKey(d, "Return", 120);
        ASSERT_TRUE(WaitFor(d, [&] { return harness::CaptureScreen(d, shot_) && !DialogShows(shot_); }, kStepMs,
                            "save_dialog_closed_by_enter"));
    }
    EXPECT_TRUE(saveWithXyz()) << "the dialog opened again took no typing";
    ASSERT_NO_FATAL_FAILURE(QuitFromTheTitle(d, game));
    EXPECT_FALSE(game.GroupAlive()) << "a process of the game is left";
}

// The gallery on a wide screen shows its picture, not a flat rectangle, and Esc leaves it.
TEST_F(RealWindowTest, GalleryShowsItsPictureOnAWideScreen) {
    harness::VirtualDisplay x(1280, 800);
    ASSERT_TRUE(x.Ok()) << x.Error();
    const std::string& d = x.Name();
    GameProcess game(binary_, data_, d, runtime_, log_);
    harness::MoveMouse(d, 640, 400);
    ASSERT_NO_FATAL_FAILURE(EnterGallery(d));
    // The gallery's picture sits in the middle of the screen: wait until the title is gone and
    // the middle holds a picture (several colours, not a black or flat box).
    const Region middle{400, 280, 600, 540};
    EXPECT_TRUE(WaitScreen(
        d,
        [&](const ScreenCapture& s) {
            const int black = Count(s, middle, [](uint32_t c) { return (c & 0xFFFFFF) < 0x101010; }, 4);
            const int all = Count(s, middle, [](uint32_t) { return true; }, 4);
            return !TitleShows(s) && black * 4 < all && Uniformity(s, middle) < 970;
        },
        kStepMs, "gallery_picture"));
    ASSERT_TRUE(EscapeToTitle(d, "title_after_gallery"));
    ASSERT_NO_FATAL_FAILURE(QuitFromTheTitle(d, game));
    EXPECT_FALSE(game.GroupAlive()) << "a process of the game is left";
}

// After a new game (the speed file's unlock bits 9: the gallery's extra content is open) and a
// lost round whose lose story was "losedrama0" (seen-flag 11), on the wide screen of the report:
// the gallery's first entry, drama1, not yet seen, is a figure's black silhouette over the room,
// not a black box; three steps left reach losedrama0, which shows in colour; the continue icon
// stays on the picture, not on the bar beside it.
TEST_F(RealWindowTest, GalleryAfterANewGameShowsASilhouetteAndASeenDramaInColour) {
    WriteNewGameSpeedFile();
    harness::VirtualDisplay x(1280, 800);
    ASSERT_TRUE(x.Ok()) << x.Error();
    const std::string& d = x.Name();
    GameProcess game(binary_, data_, d, runtime_, log_);
    harness::MoveMouse(d, 640, 400);
    ASSERT_NO_FATAL_FAILURE(EnterGallery(d));

    EXPECT_TRUE(WaitScreen(
        d,
        UnseenEntryShows,
        kStepMs, "unseen_drama_silhouette"));

    // Left steps back to the seen drama, which shows in colour.
    EXPECT_TRUE(StepToSeenDrama(d));

    // The continue icon (white tinted by a pulsing red: green and blue full) once the page is
    // typed out: inside the picture, and nothing of it on the bar to the right.
    auto icon = [](uint32_t c) { return Channel(c, 8) > 230 && Channel(c, 0) > 230 && Channel(c, 16) < 230; };
    EXPECT_TRUE(WaitScreen(
        d,
        [&](const ScreenCapture& s) {
            const Region p = Picture(s);
            return Count(s, Region{p.x1 - 60, 880, p.x1, 1000}, icon, 1) > 50;
        },
        kStepMs, "continue_icon"));
    const Region p = Picture(shot_);
    EXPECT_EQ(Count(shot_, Region{p.x1 + 1, 0, 1000, 1000}, icon, 1), 0) << "the icon is drawn on the bar";

    ASSERT_TRUE(EscapeToTitle(d, "title_after_gallery"));
    ASSERT_NO_FATAL_FAILURE(QuitFromTheTitle(d, game));
}

// The gallery's touch mode, entered with Q or a left click, is left with A or a right click, all
// pressed for a person's time (80 ms). Also after a drag with Q that rolls onto A (A goes down
// before Q is let go): the pad's mouse had pressed the left button for the drag, and it must let
// it go with Q, or the held button shuts out A and the right click until Esc.
TEST_F(RealWindowTest, GalleryTouchModeLeavesOnAAndOnARightClick) {
    WriteNewGameSpeedFile();
    harness::VirtualDisplay x(1024, 768);
    ASSERT_TRUE(x.Ok()) << x.Error();
    const std::string& d = x.Name();
    GameProcess game(binary_, data_, d, runtime_, log_);
    harness::MoveMouse(d, 512, 384);
    ASSERT_NO_FATAL_FAILURE(EnterGallery(d));
    ASSERT_TRUE(StepToSeenDrama(d));
    auto page = [&] { return harness::CaptureScreen(d, shot_) && PageWindowShows(shot_); };
    auto touch = [&] { return harness::CaptureScreen(d, shot_) && !PageWindowShows(shot_) && !TitleShows(shot_); };
    ASSERT_TRUE(WaitFor(d, page, kStepMs, "page_window"));
    harness::MoveMouse(d, 40, 40);  // away from the drama's hot spots

    // Q held as for a drag: touch mode (the page window goes); then A before Q is let go. The
    // drag's left button goes with Q, and the small kick it rolled into leaves touch mode.
    ASSERT_TRUE(harness::SendKey(d, "q", true));
    const bool entered = WaitFor(d, touch, kStepMs, "touch_mode_by_q");
    SleepMs(300);  // the drag goes on for a few ticks
    harness::SendKey(d, "a", true);
    SleepMs(150);
    harness::SendKey(d, "q", false);
    SleepMs(150);
    harness::SendKey(d, "a", false);
    ASSERT_TRUE(entered);
    ASSERT_TRUE(WaitFor(d, page, kStepMs, "touch_mode_left_by_a_rolled_from_a_drag"));
    // Every press counts, each exactly once: one press and the wait for what it does (a second
    // one while the screen catches up would leave the gallery itself, or enter touch mode again).
    auto once = [&](const std::function<void()>& act, const std::function<bool()>& cond, const char* what) {
        act();
        return WaitFor(d, cond, kStepMs, what);
    };
    auto tapA = [&] { harness::TapKey(d, "a", 80); };

    // A click enters it, a right click leaves it; Q enters it, A leaves it.
    auto click = [&](int button) { return [&d, button] { harness::Click(d, button, 80); }; };
    ASSERT_TRUE(once(click(1), touch, "touch_mode_by_click"));
    EXPECT_TRUE(once(click(3), page, "touch_mode_left_by_right_click"));
    ASSERT_TRUE(once([&] { harness::TapKey(d, "q", 80); }, touch, "touch_mode_by_q_tap"));
    EXPECT_TRUE(once(tapA, page, "touch_mode_left_by_a"));

    ASSERT_TRUE(EscapeToTitle(d, "title_after_gallery"));
    ASSERT_NO_FATAL_FAILURE(QuitFromTheTitle(d, game));
}

// Esc on the new game's question keeps the title, with the cursor on continue, and the title
// answers the arrows at once: the player's first taps of Down move the cursor to the gallery.
TEST_F(RealWindowTest, TitleAnswersTheArrowsAtOnceAfterTheNewGameQuestion) {
    harness::VirtualDisplay x(1024, 768);
    ASSERT_TRUE(x.Ok()) << x.Error();
    const std::string& d = x.Name();
    GameProcess game(binary_, data_, d, runtime_, log_);
    harness::MoveMouse(d, 512, 384);
    ASSERT_TRUE(WaitScreen(d, TitleShows, kStartMs, "title"));
    ASSERT_TRUE(WaitScreen(d, [](const ScreenCapture& s) { return MenuItem(s) == Item::Continue; }, kStepMs,
                           "continue_label"));
    ASSERT_TRUE(SelectItem(d, Item::NewGame, "Up")) << "the cursor did not reach the new game";
    auto boxShows = [&] {
        ScreenCapture s;
        return harness::CaptureScreen(d, s) && InWindowBoxShows(s);
    };
    ASSERT_TRUE(PressUntil(d, "q", boxShows, kStepMs, "message_box"));
    SleepMs(3000);  // the player reads the question and thinks it over
    harness::TapKey(d, "Escape");
    const int64_t answered = NowMs();
    ASSERT_TRUE(WaitFor(d, [&] { return !boxShows(); }, 10000, "box_gone_after_esc"));
    auto onItem = [&](Item item) { return harness::CaptureScreen(d, shot_) && TitleShows(shot_) && MenuItem(shot_) == item; };
    ASSERT_TRUE(WaitFor(d, [&] { return onItem(Item::Continue); }, kStepMs, "continue_after_no"));

    // Down, tapped as a person taps it, until the cursor is on the gallery.
    ASSERT_TRUE(ActUntil(d, [&] { harness::TapKey(d, "Down", 80); }, [&] { return onItem(Item::Gallery); }, 10000,
                         "gallery_label", 400));
    EXPECT_LT(NowMs() - answered, 2500) << "the title did not answer the arrows for a while after the question";
    ASSERT_NO_FATAL_FAILURE(QuitFromTheTitle(d, game));
}

// Without a display the game says why and ends at once, with an error.
TEST_F(RealWindowTest, NoDisplayEndsAtOnceWithAReason) {
    GameProcess game(binary_, data_, "", runtime_, log_);
    ASSERT_TRUE(game.WaitExit(15000)) << "the game runs on without a display";
    EXPECT_NE(game.ExitCode(), 0);
    EXPECT_FALSE(game.Signalled());
    EXPECT_NE(ReadFile(log_).find("display"), std::string::npos) << ReadFile(log_);
}

// The game ends when its display goes away under it, and on SIGTERM.
TEST_F(RealWindowTest, EndsWhenItsDisplayGoesAwayAndOnSigterm) {
    {
        auto x = std::make_unique<harness::VirtualDisplay>(1024, 768);
        ASSERT_TRUE(x->Ok()) << x->Error();
        GameProcess game(binary_, data_, x->Name(), runtime_, log_);
        ASSERT_TRUE(WaitScreen(x->Name(), TitleShows, kStartMs, "title"));
        x.reset();  // the X server ends
        EXPECT_TRUE(game.WaitExit(15000)) << "the game runs on without its display";
        EXPECT_FALSE(game.Signalled());
        EXPECT_FALSE(game.GroupAlive());
    }
    {
        harness::VirtualDisplay x(1024, 768);
        ASSERT_TRUE(x.Ok()) << x.Error();
        GameProcess game(binary_, data_, x.Name(), runtime_, log_);
        ASSERT_TRUE(WaitScreen(x.Name(), TitleShows, kStartMs, "title"));
        kill(game.Pid(), SIGTERM);
        EXPECT_TRUE(game.WaitExit(15000)) << "SIGTERM did not end the game";
        EXPECT_EQ(game.ExitCode(), 0);
    }
}

// On a screen wider than 4:3 the bars beside the picture are black on every screen, to the last
// pixel: at the title after the start's loading screen; in a round after the status and loading
// screens drew their backdrop over the whole screen, and although the round lays its field's
// frame out in screen pixels; in the gallery on its first entry, not yet seen, whose page box is
// laid out from the screen's left edge; and in a story scene that the gallery plays, with its
// page window. Each screen is captured a few times once it shows. (The story scene after a round
// set, drawn the same way, is reached headless: it takes a round's whole clock.)
TEST_F(RealWindowTest, BarsBesideThePictureStayBlackOnTheTitleInARoundAndInTheGallery) {
    WriteNewGameSpeedFile();  // the gallery with its dramas
    harness::VirtualDisplay x(1280, 800);
    ASSERT_TRUE(x.Ok()) << x.Error();
    const std::string& d = x.Name();
    GameProcess game(binary_, data_, d, runtime_, log_);
    harness::MoveMouse(d, 640, 400);

    // Once `shows` holds: three captures a third of a second apart, each still showing the screen,
    // have no lit pixel in the bars.
    auto barsBlack = [&](const std::function<bool(const ScreenCapture&)>& shows, const char* what) {
        if (!WaitScreen(d, shows, kStepMs, what)) return;
        for (int i = 0; i < 3; ++i) {
            SleepMs(300);
            if (!harness::CaptureScreen(d, shot_) || !shows(shot_)) continue;
            const int lit = LitBars(shot_);
            if (lit == 0) continue;
            std::filesystem::create_directories("window_failures");
            const std::string png = std::filesystem::absolute(std::string("window_failures/bars_") + what + ".png").string();
            shot_.SavePng(png);
            ADD_FAILURE() << lit << " lit pixels in the bars: " << what << " (see " << png << ")";
            return;
        }
    };

    ASSERT_TRUE(WaitScreen(d, [](const ScreenCapture& s) { return MenuItem(s) == Item::Continue; }, kStartMs,
                           "continue_label"));
    barsBlack(TitleShows, "title");

    auto titleShows = [&] { return harness::CaptureScreen(d, shot_) && TitleShows(shot_); };
    ASSERT_TRUE(PressUntil(d, "q", [&] { return !titleShows(); }, kStepMs, "title_left"));
    barsBlack(RoundShows, "round");
    ASSERT_TRUE(PressUntil(d, "F2", titleShows, kStepMs, "title_after_f2"));

    ASSERT_NO_FATAL_FAILURE(EnterGallery(d));
    barsBlack(
        UnseenEntryShows,
        "gallery_entry_not_yet_seen");
    ASSERT_TRUE(StepToSeenDrama(d));
    barsBlack([](const ScreenCapture& s) { return ActorShare(s, Colourful) > 50 && PageWindowShows(s); },
              "story_scene_in_the_gallery");

    ASSERT_TRUE(EscapeToTitle(d, "title_after_gallery"));
    ASSERT_NO_FATAL_FAILURE(QuitFromTheTitle(d, game));
}

// A round on a wide screen whose field picture is wider than 4:3: the round fits the field to the
// whole screen, so its picture, its frame and the fighter on its left border lie beside the 4:3
// picture, where the other screens keep black bars; all of them are seen. The picture (16:9, first
// in the folder, so round 1's field) has a bright strip along each side; the fighter starts at the
// field's top-left corner and walks down its left border while Down is held.
TEST_F(RealWindowTest, AWideFieldIsSeenWholeOnAWideScreen) {
    constexpr int kStrip = 60;
    sampledata::Canvas wide(1280, 720, sampledata::Rgb(70, 90, 120));
    for (int y = 0; y < wide.H; ++y)
        for (int x = 0; x < wide.W; ++x)
            if (x < kStrip || x >= wide.W - kStrip) wide.Set(x, y, sampledata::Rgb(255, 0, 255));
    ASSERT_TRUE(sampledata::WriteBytes(data_ + "/pic/0_wide.jpg", sampledata::EncodeJpeg(wide)));

    harness::VirtualDisplay x(1280, 800);
    ASSERT_TRUE(x.Ok()) << x.Error();
    const std::string& d = x.Name();
    GameProcess game(binary_, data_, d, runtime_, log_);
    harness::MoveMouse(d, 640, 400);
    ASSERT_NO_FATAL_FAILURE(StartTheStory(d));

    // The field picture fills the screen's width (scale 1, rows 40 to 759): each strip is seen
    // between the frame's band and the field's blue, from top to bottom.
    auto stripsShow = [](const ScreenCapture& s) {
        auto magenta = [](uint32_t c) { return Near(c, 255, 0, 255, 40); };
        const Region left{16 * 1000 / 1280, 100 * 1000 / 800, 58 * 1000 / 1280, 700 * 1000 / 800};
        const Region right{1222 * 1000 / 1280, 100 * 1000 / 800, 1255 * 1000 / 1280, 700 * 1000 / 800};
        const auto all = [](uint32_t) { return true; };
        return Count(s, left, magenta) * 10 > Count(s, left, all) * 9 && Count(s, right, magenta) * 10 > Count(s, right, all) * 9;
    };
    // The sample fighter is the one green figure on the screen; on the field's left border it
    // stands left of the picture, in the first 40 columns. Its lowest green row, or -1 unseen.
    auto fighterFoot = [](const ScreenCapture& s) {
        int foot = -1;
        for (int y = 50; y < 790; ++y)
            for (int x = 0; x < 40; ++x) {
                const uint32_t c = s.At(x, y);
                const int r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
                if (g > r + 60 && g > b + 60) foot = y;
            }
        return foot;
    };
    ASSERT_TRUE(WaitScreen(d, [&](const ScreenCapture& s) { return RoundShows(s) && stripsShow(s); }, kStepMs,
                           "wide_field_with_both_strips"));
    ASSERT_TRUE(WaitScreen(d, [&](const ScreenCapture& s) { return fighterFoot(s) >= 0; }, kStepMs,
                           "fighter_at_the_top_left_corner"));
    const int start = fighterFoot(shot_);

    // Down held, as a player holds it, until the fighter has walked down the border a good way.
    ASSERT_TRUE(harness::SendKey(d, "Down", true));
    const bool walked = WaitFor(
        d, [&] { return harness::CaptureScreen(d, shot_) && fighterFoot(shot_) > start + 100; }, kStepMs,
        nullptr);
    ASSERT_TRUE(harness::SendKey(d, "Down", false));
    if (!walked) {
        ASSERT_TRUE(WaitScreen(d, [&](const ScreenCapture& s) { return fighterFoot(s) > start + 100; }, 0,
                               "fighter_down_the_left_border"));
    }
    EXPECT_TRUE(stripsShow(shot_));

    ASSERT_TRUE(PressUntil(d, "F2", [&] { return harness::CaptureScreen(d, shot_) && TitleShows(shot_); }, kStepMs,
                           "title_after_f2"));
    ASSERT_NO_FATAL_FAILURE(QuitFromTheTitle(d, game));
}

// A round whose two pictures differ in shape, on a wide screen, played as a person plays it: the
// fighter walks down the left border, cuts a line right into the field with Q held, lets go and
// turns it down to the bottom border, which captures the corner below the line. The captured
// corner shows the reward (yellow) right up to the field picture's edges, and nothing of the
// reward shows outside the field picture, whatever the shapes: on a wide screen a 16:9 field with a
// 4:3 reward and a 4:3 field with a portrait reward, on a 4:3 screen a 16:9 field with a portrait
// reward. The two pictures come first in the folder (round 1's field and reward).
TEST_F(RealWindowTest, ACapturedCornerShowsTheRewardWhateverThePicturesShapes) {
    struct Shapes {
        const char* name;
        int screenW, screenH, fieldW, fieldH, rewardW, rewardH;
    };
    const auto yellow = [](uint32_t c) { return Near(c, 250, 230, 40, 40); };
    for (const Shapes& c : {Shapes{"wide_field", 1280, 800, 1280, 720, 800, 600},
                            Shapes{"portrait_reward", 1280, 800, 800, 600, 600, 900},
                            Shapes{"wide_field_portrait_reward_4_3", 1024, 768, 1280, 720, 600, 900}}) {
        SCOPED_TRACE(c.name);
        const int kScreenW = c.screenW, kScreenH = c.screenH;
        ASSERT_NO_FATAL_FAILURE(WriteRoundOnePictures(c.fieldW, c.fieldH, sampledata::Rgb(40, 60, 160), c.rewardW,
                                                       c.rewardH, sampledata::Rgb(250, 230, 40)));
        // The field picture on the screen: fitted to the width or the height, centred.
        const bool wide = c.fieldW * kScreenH > c.fieldH * kScreenW;
        const int picW = wide ? kScreenW : c.fieldW * kScreenH / c.fieldH;
        const int picH = wide ? c.fieldH * kScreenW / c.fieldW : kScreenH;
        const int picX0 = (kScreenW - picW) / 2, picY0 = (kScreenH - picH) / 2;
        const int picX1 = picX0 + picW, picY1 = picY0 + picH;
        const auto inPicture = [&](int px, int py) { return px >= picX0 && px < picX1 && py >= picY0 && py < picY1; };

        ASSERT_NO_FATAL_FAILURE(StartTheStoryOn(kScreenW, kScreenH));
        const std::string d = display_->Name();
        // The fighter, the one green figure, on the field's left border: its lowest row, or -1.
        auto fighterFoot = [&](const ScreenCapture& s) {
            int foot = -1;
            for (int y = 0; y < kScreenH - 10; ++y)
                for (int fx = std::max(0, picX0 - 30); fx < picX0 + 40; ++fx)
                    if (FighterGreen(s.At(fx, y))) foot = y;
            return foot;
        };
        ASSERT_TRUE(WaitScreen(d, [&](const ScreenCapture& s) { return RoundShows(s) && fighterFoot(s) >= 0; }, kStepMs,
                               "fighter_at_the_top_left_corner"));
        // Q held and Right: the line goes into the field; then Q and Right let go, Down turns the
        // line down to the bottom border.
        auto lineEnd = [&](const ScreenCapture& s) {
            int far = -1;
            for (int y = picY1 - 250; y < picY1; y += 1)
                for (int lx = picX0; lx < picX1; lx += 2)
                    if (Near(s.At(lx, y), 255, 100, 50, 30)) far = std::max(far, lx);
            return far;
        };
        auto cornerCaptured = [&] {
            return harness::CaptureScreen(d, shot_) && harness::Count(shot_, Region{0, 0, 1000, 1000}, yellow, 4) > 500;
        };
        // The enemy wanders: when it breaks the line (or strikes the fighter off its spot), the
        // player walks back and cuts again, as a person does.
        bool captured = false;
        for (int attempt = 0; attempt < 3 && !captured; ++attempt) {
            SCOPED_TRACE(attempt);
            if (attempt > 0 && (captured = cornerCaptured())) break;  // the last try's line came through late
            // Down the left border to 130-200 pixels above the field's bottom.
            ASSERT_TRUE(WalkInto(
                d, "Down", "Up", [&] { return harness::CaptureScreen(d, shot_) ? fighterFoot(shot_) : -1; },
                picY1 - 200, picY1 - 130, "fighter_down_the_left_border"));
            ASSERT_TRUE(harness::SendKey(d, "q", true));
            ASSERT_TRUE(harness::SendKey(d, "Right", true));
            WaitFor(d, [&] { return harness::CaptureScreen(d, shot_) && lineEnd(shot_) > picX0 + 200; }, kStepMs / 2,
                    nullptr);
            ASSERT_TRUE(harness::SendKey(d, "Right", false));
            ASSERT_TRUE(harness::SendKey(d, "q", false));
            ASSERT_TRUE(harness::SendKey(d, "Down", true));
            captured = WaitFor(d, cornerCaptured, kStepMs / 2, nullptr);
            ASSERT_TRUE(harness::SendKey(d, "Down", false));
        }
        if (!captured) captured = WaitFor(d, cornerCaptured, 0, "captured_corner");
        ASSERT_TRUE(captured);
        SleepMs(300);
        ASSERT_TRUE(harness::CaptureScreen(d, shot_));
        // Nothing of the reward outside the field picture.
        int outside = 0;
        for (int y = 0; y < kScreenH; ++y)
            for (int px = 0; px < kScreenW; ++px)
                if (!inPicture(px, y) && yellow(shot_.At(px, y))) ++outside;
        EXPECT_EQ(outside, 0);
        // The captured corner, measured along a row and a column through it (the yellow runs
        // that pass 30 pixels inside the picture's bottom-left corner), reaches the field
        // picture's left and bottom edges (under the frame's bands), and all of it shows the
        // reward (a margin left for the border and the fighter).
        int bx0 = picX0 + 30, bx1 = picX0 + 30, by0 = picY1 - 30, by1 = picY1 - 30;
        ASSERT_TRUE(yellow(shot_.At(bx0, by0)));
        while (bx0 > picX0 && yellow(shot_.At(bx0 - 1, picY1 - 30))) --bx0;
        while (bx1 + 1 < picX1 && yellow(shot_.At(bx1 + 1, picY1 - 30))) ++bx1;
        while (by0 > picY0 && yellow(shot_.At(picX0 + 30, by0 - 1))) --by0;
        while (by1 + 1 < picY1 && yellow(shot_.At(picX0 + 30, by1 + 1))) ++by1;
        EXPECT_LE(bx0, picX0 + 20);
        EXPECT_GE(by1, picY1 - 20);
        ASSERT_GT(bx1 - bx0, 150);
        ASSERT_GT(by1 - by0, 60);
        const Region box{(bx0 + 25) * 1000 / kScreenW, (by0 + 8) * 1000 / kScreenH, (bx1 - 25) * 1000 / kScreenW,
                         (by1 - 25) * 1000 / kScreenH};
        const int all = Count(shot_, box, [](uint32_t) { return true; });
        EXPECT_GT(Count(shot_, box, yellow) * 100, all * 95);
        if (HasFailure() || std::getenv("VANTLEAF_KEEP_SHOTS")) {
            std::filesystem::create_directories("window_failures");
            shot_.SavePng(std::filesystem::absolute(std::string("window_failures/capture_") + c.name + ".png").string());
        }

        ASSERT_TRUE(PressUntil(d, "F2", [&] { return harness::CaptureScreen(d, shot_) && TitleShows(shot_); }, kStepMs,
                               "title_after_f2"));
        ASSERT_NO_FATAL_FAILURE(QuitFromTheTitle(d, *game_));
    }
}

// A round cleared as a person clears it, and its reward fading in. On a panorama field (a low,
// wide strip across a wide screen) the fighter walks right along the top border to a quarter of
// the field, left of the enemy (which starts in the middle), and cuts down: the left part is
// captured. It walks on along the bottom border past the middle, right of the enemy (which has
// come to the line), and cuts up: the right part is captured too, and the round is cleared. As the
// reward (yellow) fades in, every pixel of the field is the field's blue and the yellow mixed,
// with nothing of the backdrop beneath them showing through, and nothing of the reward shows
// beyond the field picture. The parts the player captured, the left one before the clear and the
// right one by the cut that cleared the round, show the reward on every frame of the fade: only
// the middle still in play fades. The reward is the field's shape at another size, whose own fit
// to the screen would end a row short of the field picture: after the fade it shows on every row
// of the field picture and on no other.
TEST_F(RealWindowTest, TheClearsFadeMixesOnlyTheFieldAndTheReward) {
    constexpr int kScreenW = 1280, kScreenH = 800;
    constexpr int kFieldR = 40, kFieldG = 60, kFieldB = 160, kRewardR = 250, kRewardG = 230, kRewardB = 40;
    ASSERT_NO_FATAL_FAILURE(WriteRoundOnePictures(3200, 480, sampledata::Rgb(kFieldR, kFieldG, kFieldB), 1220, 183,
                                                   sampledata::Rgb(kRewardR, kRewardG, kRewardB)));
    // The field picture: the screen's width, 192 rows in the middle.
    const int picY0 = (kScreenH - 192) / 2, picY1 = picY0 + 192, midY = (picY0 + picY1) / 2;

    ASSERT_NO_FATAL_FAILURE(StartTheStoryOn(kScreenW, kScreenH));
    const std::string d = display_->Name();
    // The fighter on the border at rows y0..y1: the middle of its columns, or -1.
    auto fighterX = [&](const ScreenCapture& s, int y0, int y1) {
        int64_t sum = 0, n = 0;
        for (int y = y0; y < y1; ++y)
            for (int fx = 0; fx < kScreenW; ++fx)
                if (FighterGreen(s.At(fx, y))) sum += fx, ++n;
        return n > 0 ? int(sum / n) : -1;
    };
    auto see = [&] { return harness::CaptureScreen(d, shot_); };
    const auto yellow = [](uint32_t c) { return Near(c, 250, 230, 40, 40); };
    auto yellowColumns = [&] {
        int n = 0;
        for (int px = 0; px < kScreenW; px += 4)
            if (yellow(shot_.At(px, midY))) ++n;
        return n * 4;
    };
    auto walk = [&](int y0, int y1, int lo, int hi, const char* what) {
        ASSERT_TRUE(WalkInto(d, "Right", "Left", [&] { return see() ? fighterX(shot_, y0, y1) : -1; }, lo, hi, what));
    };
    auto cut = [&](const char* key, int columns, const char* what) {
        ASSERT_TRUE(harness::SendKey(d, "q", true));
        ASSERT_TRUE(harness::SendKey(d, key, true));
        const bool done = WaitFor(d, [&] { return see() && yellowColumns() > columns; }, kStepMs, nullptr);
        ASSERT_TRUE(harness::SendKey(d, key, false));
        ASSERT_TRUE(harness::SendKey(d, "q", false));
        ASSERT_TRUE(done || WaitFor(d, [] { return false; }, 0, what));
    };
    const int topY0 = picY0 - 70, topY1 = picY0 + 20, bottomY0 = picY1 - 70, bottomY1 = picY1 + 30;
    // The fighter alone at the top-left corner (the round's announcement has gone).
    ASSERT_TRUE(WaitFor(
        d, [&] { return see() && fighterX(shot_, topY0, topY1) >= 0 && fighterX(shot_, topY0, topY1) < 40; }, kStepMs,
        "fighter_at_the_top_left_corner"));
    ASSERT_NO_FATAL_FAILURE(walk(topY0, topY1, kScreenW * 26 / 100, kScreenW * 36 / 100, "fighter_a_quarter_along"));
    ASSERT_NO_FATAL_FAILURE(cut("Down", kScreenW * 15 / 100, "left_part_captured"));
    ASSERT_NO_FATAL_FAILURE(walk(bottomY0, bottomY1, kScreenW * 60 / 100, kScreenW * 72 / 100, "fighter_past_the_middle"));

    // The clear: Q and Up, and every frame seen until the field is all yellow is checked.
    ASSERT_TRUE(harness::SendKey(d, "q", true));
    ASSERT_TRUE(harness::SendKey(d, "Up", true));
    int frames = 0, midFade = 0, worst = 0, outside = 0, fading = 0, capturedLost = 0;
    ScreenCapture firstFading;  // the first frame of the fade seen, kept for a look
    const int64_t end = NowMs() + kStepMs;
    bool cleared = false;
    while (NowMs() < end && !cleared) {
        if (!see()) continue;
        ++frames;
        // The middle of the field is blue, yellow, or the two mixed: the red channel tells the
        // share of yellow, and the other two must lie on the same mix.
        const uint32_t c = shot_.At(kScreenW / 2, midY);
        const int r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
        const double a = std::clamp(double(r - kFieldR) / (kRewardR - kFieldR), 0.0, 1.0);
        const auto mix = [a](int f, int w) { return int(std::lround(f + a * (w - f))); };
        // A frame of the fade: the middle still in play shows one mix all over (nothing else is
        // drawn on it meanwhile), at its centre and at two points left and right of it.
        const auto sameMix = [&](int px, int y) {
            const uint32_t m = shot_.At(px, y);
            return std::abs(Channel(m, 16) - r) <= 6 && std::abs(Channel(m, 8) - mix(kFieldG, kRewardG)) <= 12 &&
                   std::abs(Channel(m, 0) - mix(kFieldB, kRewardB)) <= 12;
        };
        if (a > 0.01 && a < 0.99 && sameMix(kScreenW / 2, midY) && sameMix(kScreenW * 45 / 100, picY0 + 40) &&
            sameMix(kScreenW * 55 / 100, picY1 - 40)) {
            if (fading++ == 0) firstFading = shot_;
            for (int px : {kScreenW * 5 / 100, kScreenW * 20 / 100, kScreenW * 80 / 100, kScreenW * 95 / 100})
                for (int y : {picY0 + 20, midY, picY1 - 20})
                    if (!yellow(shot_.At(px, y))) ++capturedLost;
        }
        if (a > 0.15 && a < 0.85) {
            ++midFade;
            worst = std::max({worst, std::abs(g - mix(kFieldG, kRewardG)), std::abs(b - mix(kFieldB, kRewardB))});
            for (int y = 0; y < kScreenH; y += 4)
                for (int px = 0; px < kScreenW; px += 4)
                    if ((y < picY0 - 1 || y > picY1) && yellow(shot_.At(px, y))) ++outside;
        }
        cleared = a >= 0.99 && yellowColumns() > kScreenW * 90 / 100;
    }
    ASSERT_TRUE(harness::SendKey(d, "Up", false));
    ASSERT_TRUE(harness::SendKey(d, "q", false));
    ASSERT_TRUE(cleared || WaitFor(d, [] { return false; }, 0, "cleared")) << "frames seen " << frames;
    EXPECT_GT(midFade, 0) << "no frame of the fade was seen";
    EXPECT_EQ(capturedLost, 0) << "of " << fading << " frames of the fade seen";
    if ((HasFailure() || std::getenv("VANTLEAF_KEEP_SHOTS")) && fading > 0) {
        std::filesystem::create_directories("window_failures");
        firstFading.SavePng(std::filesystem::absolute("window_failures/fade_first_frame.png").string());
    }
    EXPECT_LE(worst, 12);
    EXPECT_EQ(outside, 0);

    // The fade's end: the reward on every pixel of the field picture, its first and last rows
    // included, and nothing of it on the rows beyond.
    const auto rowsAreReward = [&] {
        int wrongPixels = 0;
        for (int y = picY0 - 2; y < picY1 + 2; ++y)
            for (int px = 0; px < kScreenW; ++px)
                if (yellow(shot_.At(px, y)) != (y >= picY0 && y < picY1)) ++wrongPixels;
        return wrongPixels;
    };
    ASSERT_TRUE(WaitFor(d, [&] { return see() && rowsAreReward() == 0; }, 3000, "the_reward_on_the_whole_picture"))
        << rowsAreReward() << " pixels wrong";

    ASSERT_TRUE(PressUntil(d, "F2", [&] { return see() && TitleShows(shot_); }, kStepMs, "title_after_f2"));
    ASSERT_NO_FATAL_FAILURE(QuitFromTheTitle(d, *game_));
}

// A new player's first visit to the gallery: its first entry is not yet seen, and Q there (on
// such an entry the gallery ends its touch mode at once) leaves A and a right click as they were:
// either, pressed for a person's time, leaves the gallery.
TEST_F(RealWindowTest, GalleryLeavesOnAOrARightClickAfterQOnAnEntryNotYetSeen) {
    WriteNewGameSpeedFile();
    harness::VirtualDisplay x(1024, 768);
    ASSERT_TRUE(x.Ok()) << x.Error();
    const std::string& d = x.Name();
    GameProcess game(binary_, data_, d, runtime_, log_);
    harness::MoveMouse(d, 512, 384);
    auto titleShows = [&] { return harness::CaptureScreen(d, shot_) && TitleShows(shot_); };
    struct Leave {
        const char* what;
        std::function<void()> act;
    };
    const Leave leaves[] = {
        {"title_after_a", [&] { harness::TapKey(d, "a", 150); }},
        {"title_after_right_click", [&] { harness::Click(d, 3, 150); }},
    };
    for (const Leave& leave : leaves) {
        ASSERT_NO_FATAL_FAILURE(EnterGallery(d));
        ASSERT_TRUE(WaitScreen(
            d,
            UnseenEntryShows,
            kStepMs, "entry_not_yet_seen"));
        harness::MoveMouse(d, 40, 40);  // away from the drama's hot spots
        harness::TapKey(d, "q", 150);
        SleepMs(600);  // the player sees nothing change, and tries to leave
        harness::MoveMouse(d, 512, 384);
        EXPECT_TRUE(ActUntil(d, leave.act, titleShows, 12000, leave.what, 3000));
        if (!titleShows()) {
            ASSERT_TRUE(EscapeToTitle(d, "title_after_esc"));
        }
    }
    ASSERT_NO_FATAL_FAILURE(QuitFromTheTitle(d, game));
}

// Presses of no length (the press and the release delivered together, as a touchpad's tap or a
// very quick finger gives them) count once on every screen, and a moment's focus change while
// an arrow is held is no press. On one start: in a round, Down held through a focus change of a
// sixth of a second and then let go leaves the fighter standing (no dash), and an Esc of no
// length leaves the round; on the title, Down of no length moves the cursor and Q of no length
// chooses; the gallery leaves on a right click of no length; in a story scene of the gallery
// clicks and keys of no length enter and leave its touch mode; a message box takes an Esc of no
// length.
TEST_F(RealWindowTest, PressesOfNoLengthCountAndAFocusChangeIsNoPress) {
    WriteNewGameSpeedFile();  // the gallery with its dramas
    harness::VirtualDisplay x(1024, 768);
    ASSERT_TRUE(x.Ok()) << x.Error();
    const std::string& d = x.Name();
    GameProcess game(binary_, data_, d, runtime_, log_);
    harness::MoveMouse(d, 512, 384);
    auto titleShows = [&] { return harness::CaptureScreen(d, shot_) && TitleShows(shot_); };
    auto onItem = [&](Item item) { return harness::CaptureScreen(d, shot_) && TitleShows(shot_) && MenuItem(shot_) == item; };
    auto tap = [&](const char* key) { return [&d, key] { harness::TapKeyNoLength(d, key); }; };
    auto fighterY = [&] { return harness::CaptureScreen(d, shot_) ? FighterOnLeftBorder(shot_) : -1; };

    ASSERT_NO_FATAL_FAILURE(StartTheStory(d));
    ASSERT_TRUE(WaitScreen(d, RoundShows, kStepMs, "round"));

    // The round: Down held, the focus away for a sixth of a second and back, Down let go.
    int start = -1;
    ASSERT_TRUE(WaitFor(d, [&] { return (start = fighterY()) >= 0; }, kStepMs, "fighter_on_the_border"));
    ASSERT_TRUE(harness::SendKey(d, "Down", true));
    const int64_t pressed = NowMs();
    EXPECT_TRUE(WaitFor(d, [&] { return fighterY() > start + 20; }, kStepMs, "fighter_walking_down"));
    SleepMs(static_cast<int>(std::max<int64_t>(0, 700 - (NowMs() - pressed))));  // well under way
    ASSERT_TRUE(harness::StealFocus(d, 150));
    SleepMs(300);
    ASSERT_TRUE(harness::SendKey(d, "Down", false));
    SleepMs(500);  // the fighter stops a step or two after the key
    const int stopped = fighterY();
    SleepMs(1500);
    const int later = fighterY();
    EXPECT_GT(stopped, start) << "the fighter did not walk";
    EXPECT_LT(stopped, shot_.Height * 3 / 4) << "the fighter ran on to the corner";
    EXPECT_NEAR(later, stopped, 6) << "the fighter went on by itself after Down was let go";

    // An Esc of no length leaves the round.
    harness::TapKeyNoLength(d, "Escape");
    if (!WaitFor(d, titleShows, 10000, "title_after_esc_of_no_length")) {
        ASSERT_TRUE(EscapeToTitle(d, "title_after_esc"));
    }

    // The title: Down of no length moves the cursor to the gallery, Q of no length enters it, and
    // a right click of no length leaves it.
    ASSERT_TRUE(WaitFor(d, [&] { return onItem(Item::Continue); }, kStepMs, "continue_after_the_round"));
    harness::TapKeyNoLength(d, "Down");
    EXPECT_TRUE(WaitFor(d, [&] { return onItem(Item::Gallery); }, 10000, "gallery_label_after_down_of_no_length"));
    ASSERT_TRUE(ActUntil(d, tap("Down"), [&] { return onItem(Item::Gallery); }, kStepMs, "gallery_label", 2000));
    harness::TapKeyNoLength(d, "q");
    EXPECT_TRUE(WaitFor(d, [&] { return !titleShows(); }, 10000, "gallery_after_q_of_no_length"));
    ASSERT_TRUE(ActUntil(d, tap("q"), [&] { return !titleShows(); }, kStepMs, "gallery", 3000));
    ASSERT_TRUE(WaitScreen(
        d,
        UnseenEntryShows,
        kStepMs, "entry_not_yet_seen"));
    harness::MoveMouse(d, 40, 40);  // away from the drama's hot spots
    harness::ClickNoLength(d, 3);
    if (!WaitFor(d, titleShows, 10000, "title_after_a_right_click_of_no_length")) {
        ASSERT_TRUE(EscapeToTitle(d, "title_after_gallery"));
    }

    // A story scene that the gallery plays: touch mode by Q and by a click, left by A and by a
    // right click, all of no length.
    ASSERT_TRUE(ActUntil(d, tap("Down"), [&] { return onItem(Item::Gallery); }, kStepMs, "gallery_label_again", 2000));
    ASSERT_TRUE(ActUntil(d, tap("q"), [&] { return !titleShows(); }, kStepMs, "gallery_again", 3000));
    ASSERT_TRUE(PressUntil(
        d, "Left",
        [&] { return harness::CaptureScreen(d, shot_) && ActorShare(shot_, Black) < 50 && ActorShare(shot_, Colourful) > 50; },
        kStepMs, "seen_drama_in_colour", 2000));
    auto page = [&] { return harness::CaptureScreen(d, shot_) && PageWindowShows(shot_); };
    auto touch = [&] { return harness::CaptureScreen(d, shot_) && !PageWindowShows(shot_) && !TitleShows(shot_); };
    ASSERT_TRUE(WaitFor(d, page, kStepMs, "page_window"));
    struct Step {
        const char* what;
        std::function<void()> act;
        bool toTouch;
    };
    const Step steps[] = {
        {"touch_mode_by_q_of_no_length", tap("q"), true},
        {"page_by_a_of_no_length", tap("a"), false},
        {"touch_mode_by_a_click_of_no_length", [&] { harness::ClickNoLength(d, 1); }, true},
        {"page_by_a_right_click_of_no_length", [&] { harness::ClickNoLength(d, 3); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        if (!WaitFor(d, step.toTouch ? std::function<bool()>(touch) : std::function<bool()>(page), 10000, step.what))
            break;
    }
    ASSERT_TRUE(EscapeToTitle(d, "title_after_the_story_scene"));

    // A message box: Up of no length to the new game, Q of no length asks, Esc of no length
    // answers no and the title goes on.
    ASSERT_TRUE(ActUntil(d, tap("Up"), [&] { return onItem(Item::NewGame); }, kStepMs, "new_game_label", 2000));
    auto boxShows = [&] {
        ScreenCapture s;
        return harness::CaptureScreen(d, s) && InWindowBoxShows(s);
    };
    ASSERT_TRUE(ActUntil(d, tap("q"), boxShows, kStepMs, "message_box", 3000));
    SleepMs(300);
    harness::TapKeyNoLength(d, "Escape");
    EXPECT_TRUE(WaitFor(d, [&] { return !boxShows(); }, 10000, "box_gone_after_esc_of_no_length"));
    ASSERT_TRUE(WaitScreen(d, TitleShows, kStepMs, "title_after_no"));
    ASSERT_NO_FATAL_FAILURE(QuitFromTheTitle(d, game));
}

// Q and A are cut buttons, and Yes and No of the continue prompt. A careless player cuts
// straight at the enemy with the button and the arrow held: every line the enemy breaks costs a
// fifth of the life and a new line starts at once, so the round is lost with the button still
// held. The green prompt shows and stays while the button is held; only a new press answers it.
// In the first game Q was the cut button and stays held: A pressed and let go beside it gives the
// round up, and the lose story follows (the held Q, which reads alone again once A is let go, is
// no Yes). In the next game A was the cut button: the prompt stays after it is let go too, and Q
// continues (the life bar full again, and the number of full gauges under it down from 1 to 0).
// In the last game the player mashes Q to cut, about twelve taps a second, and stops once the
// prompt is seen: no press is read long after it was made, so the prompt is either answered at
// once by a tap made while it showed, or stays until a fresh Q continues within a moment.
TEST_F(RealWindowTest, TheContinuePromptWaitsForAFreshPressAfterACutWithTheButtonHeld) {
    ASSERT_NO_FATAL_FAILURE(LaunchOn(1024, 768));
    const std::string d = display_->Name();
    auto capture = [&] { return harness::CaptureScreen(d, shot_); };
    auto titleShows = [&] { return capture() && TitleShows(shot_); };
    ASSERT_TRUE(WaitScreen(d, [](const ScreenCapture& s) { return MenuItem(s) == Item::Continue; }, kStartMs,
                           "continue_label"));

    struct Answer {
        const char* cutKey;     // held from the cut (or mashed)
        const char* answerKey;  // pressed and let go to answer
        bool letGoFirst;        // the cut key let go before the answer
        bool yes;
        bool mash;              // the cut key tapped fast until the prompt is seen
    };
    for (const Answer a : {Answer{"q", "a", false, false, false}, Answer{"a", "q", true, true, false},
                           Answer{"q", "q", true, true, true}}) {
        SCOPED_TRACE(std::string(a.cutKey) + " held from the cut, " + a.answerKey + " answers");
        ASSERT_TRUE(PressUntil(d, "q", [&] { return !titleShows(); }, kStepMs, "title_left"));
        ASSERT_TRUE(WaitScreen(d, RoundShows, kStepMs, "round"));
        const int fullLife = LifePixels(shot_);
        const int gauges = GaugeCountPixels(shot_);

        // Down the left border to the enemy's height (it starts in the middle of the field).
        ASSERT_TRUE(WaitFor(d, [&] { return capture() && FighterOnLeftBorder(shot_) >= 0; }, kStepMs,
                            "fighter_on_the_border"));
        auto halfWay = [](const ScreenCapture& s) { return FighterOnLeftBorder(s) > s.Height / 2 - 30; };
        ASSERT_TRUE(harness::SendKey(d, "Down", true));
        const bool down = WaitFor(d, [&] { return capture() && halfWay(shot_); }, kStepMs, nullptr);
        ASSERT_TRUE(harness::SendKey(d, "Down", false));
        ASSERT_TRUE(down || WaitScreen(d, halfWay, 0, "fighter_half_way_down"));

        if (a.mash) {
            // The arrow into the field held, the button tapped about twelve times a second; a look
            // at the screen every few taps, and the taps stop once the prompt is seen.
            ASSERT_TRUE(harness::SendKey(d, "Right", true));
            int64_t lastTap = 0;
            bool seen = false;
            const int64_t giveUp = NowMs() + 2 * kStepMs;
            while (!seen && NowMs() < giveUp) {
                for (int i = 0; i < 5; ++i) {
                    harness::TapKey(d, a.cutKey, 40);
                    lastTap = NowMs();
                    SleepMs(43);
                }
                seen = capture() && PromptShows(shot_);
            }
            harness::SendKey(d, "Right", false);
            ASSERT_TRUE(seen || WaitScreen(d, PromptShows, 0, "prompt_after_mashing"));
            // Answered by a tap made while the prompt showed, soon after it; or not at all.
            auto continued = [&] { return !PromptShows(shot_) && LifePixels(shot_) * 10 > fullLife * 9; };
            int64_t answeredAt = 0;
            for (int i = 0; i < 10 && answeredAt == 0; ++i) {
                SleepMs(200);
                if (capture() && continued()) answeredAt = NowMs();
            }
            if (answeredAt != 0) {
                EXPECT_LE(answeredAt - lastTap, 900) << "the prompt answered itself long after the last tap";
            } else {
                ASSERT_TRUE(PromptWhole(shot_) && LifePixels(shot_) == 0) << "the prompt went without a continue";
                harness::TapKey(d, "q", 120);
                const int64_t tapped = NowMs();
                ASSERT_TRUE(WaitFor(d, [&] { return capture() && continued(); }, kStepMs, "continued_after_mashing"));
                EXPECT_LE(NowMs() - tapped, 1500) << "a fresh Q after mashing was read late";
            }
            EXPECT_TRUE(RoundShows(shot_));
            EXPECT_GT(GaugeCountPixels(shot_), gauges + 20) << "the number of full gauges did not go down";
            ASSERT_TRUE(PressUntil(d, "F2", titleShows, kStepMs, "title_after_the_answer"));
            continue;
        }

        // The button held, then the arrow into the field, until the prompt shows; then the
        // arrow is let go and the button stays held.
        ASSERT_TRUE(harness::SendKey(d, a.cutKey, true));
        SleepMs(150);
        ASSERT_TRUE(harness::SendKey(d, "Right", true));
        const bool lost = WaitFor(d, [&] { return capture() && PromptShows(shot_); }, 2 * kStepMs, nullptr);
        harness::SendKey(d, "Right", false);
        if (!lost) {
            harness::SendKey(d, a.cutKey, false);
            ASSERT_TRUE(WaitScreen(d, PromptShows, 0, "prompt_after_the_lost_lines"));
        }
        EXPECT_EQ(LifePixels(shot_), 0);

        // The prompt, typed out, stays on the screen for a person's while, and the life bar stays
        // empty (a continue would fill it): with the button held, and after it is let go.
        auto unanswered = [](const ScreenCapture& s) { return PromptWhole(s) && LifePixels(s) == 0; };
        auto stays = [&](int looks, const char* what) {
            for (int i = 0; i < looks; ++i) {
                SleepMs(300);
                if (!capture() || !unanswered(shot_)) return WaitScreen(d, unanswered, 0, what);
            }
            return true;
        };
        const bool typed = WaitFor(d, [&] { return capture() && PromptWhole(shot_); }, kStepMs, "prompt_typed_out");
        const bool held = typed && stays(6, "prompt_while_the_button_is_held");
        if (!held || a.letGoFirst) harness::SendKey(d, a.cutKey, false);
        ASSERT_TRUE(held);
        if (a.letGoFirst) {
            ASSERT_TRUE(stays(4, "prompt_after_the_button_is_let_go"));
        }

        // A new press: the answer.
        harness::TapKey(d, a.answerKey, 150);
        if (a.yes) {
            ASSERT_TRUE(WaitFor(
                d, [&] { return capture() && !PromptShows(shot_) && LifePixels(shot_) * 10 > fullLife * 9; }, kStepMs,
                "round_continued_with_full_life"));
            EXPECT_TRUE(RoundShows(shot_));
            // 1 became 0, a wider figure.
            EXPECT_GT(GaugeCountPixels(shot_), gauges + 20) << "the number of full gauges did not go down";
        } else {
            // The lose story with its page window, which stays while the cut key is still held:
            // the key that comes up beside the held one makes no press, so the story scene does not
            // enter its touch mode (which hides the page window).
            const bool loseStory = WaitFor(
                d, [&] { return capture() && !RoundShows(shot_) && PageWindowShows(shot_); }, kStepMs, "lose_story");
            bool pageStays = loseStory;
            for (int i = 0; pageStays && i < 5; ++i) {
                SleepMs(300);
                pageStays = capture() && PageWindowShows(shot_);
            }
            harness::SendKey(d, a.cutKey, false);
            if (loseStory && !pageStays) WaitScreen(d, PageWindowShows, 0, "lose_story_page_window_while_the_key_is_held");
            EXPECT_TRUE(pageStays) << "the held cut key entered the story's touch mode once the other key was let go";
            ASSERT_TRUE(loseStory) << "the held cut key answered Yes once the other key was let go";
        }
        ASSERT_TRUE(PressUntil(d, "F2", titleShows, kStepMs, "title_after_the_answer"));
    }
    ASSERT_NO_FATAL_FAILURE(QuitFromTheTitle(d, *game_));
}

}  // namespace
