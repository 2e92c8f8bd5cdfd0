// The window shell: screen geometry, the window procedure's rules (wheel, sizing, moving, keys,
// right click, commands) and whole headless runs from start to quit.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <cstdio>
#include <vector>

#include "flow/Dialogs.h"
#include "platform/Dialog.h"
#include "flow/ModeThreads.h"
#include "harness/Fixtures.h"
#include "harness/Harness.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "platform/Thread.h"
#include "resources/Menus.h"
#include "shell/Input.h"
#include "shell/Device.h"
#include "shell/Screen.h"
#include "territory/RoundInternal.h"
#include "app/Shell.h"

namespace {

intptr_t Send(uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0) {
    return WindowProc(nullptr, msg, wParam, lParam);
}
int DialogRequestCount() { return static_cast<int>(platform::DialogsOpenedLog().size()); }
std::string LastDialogRequested() {
    const auto log = platform::DialogsOpenedLog();
    return log.empty() ? std::string() : log.back();
}
uintptr_t WheelParam(int delta) { return static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16; }

struct ShellRules : ::testing::Test {
    void SetUp() override {
        ResetScreen();
        ResetShell();
        ResetModeThreads();
        ResetDialogs();
        platform::ClearDialogsOpenedLog();
    }
    void TearDown() override {
        ResetScreen();
        MousePoint.y = 0;
        ClipMouse = 0;
    }
};

// ------------------------------------------------------------------ geometry
TEST(ScreenGeometry, DesktopSizesGiveBarsAndScale) {
    struct Case {
        int w, h;
        int letterboxX, letterboxY;
        float scale;
    } cases[] = {
        {1920, 1080, 240, 0, 1.40625f}, // 16:9: bars left and right, equal
        {1280, 1024, 0, 32, 1.25f},     // 5:4: bars above and below
        {1024, 768, 0, 0, 1.0f},        // 4:3: none
        {1600, 1200, 0, 0, 1.5625f},    // 4:3 larger: width / 1024
    };
    for (const auto& c : cases) {
        SetupScreenGeometry(c.w, c.h);
        EXPECT_EQ(LetterboxX, c.letterboxX) << c.w << "x" << c.h;
        EXPECT_EQ(LetterboxY, c.letterboxY) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(ScaleX, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(ScaleY, ScaleX);
        EXPECT_EQ(ScreenWidth, c.w);
        EXPECT_EQ(StageHeight, c.h);
        // Centred 20 pixels down, then moved up by the menu bar's height: the window covers the
        // desktop.
        EXPECT_EQ(WindowRect.left, 0);
        EXPECT_EQ(WindowRect.top, 0);
        EXPECT_EQ(WindowRect.right, c.w);
        EXPECT_EQ(WindowRect.bottom, c.h);
    }
    ResetScreen();
}

// What a frame shows: the 4:3 picture, but all of a round's field that reaches beyond it (the
// round fits its field picture to the whole screen). Each field rectangle is the one the round
// fits for a picture of that size (border lines included).
TEST(ScreenGeometry, TheFrameShowsThePictureAndAllOfAFieldBeyondIt) {
    struct Case {
        int w, h;           // screen
        uint32_t pw, ph;    // field picture
        Rect32 shown;
    } cases[] = {
        {1280, 800, 640, 480, {107, 0, 1174, 800}},   // 4:3 picture: the bars stay
        {1280, 800, 300, 1500, {107, 0, 1174, 800}},  // tall picture: inside the picture
        {1280, 800, 1280, 720, {0, 0, 1280, 800}},    // 16:9 picture fills the width
        {1280, 800, 1800, 300, {0, 0, 1280, 800}},    // panorama
        {1280, 800, 1200, 800, {0, 0, 1280, 800}},    // 3:2: narrower than the screen, wider than 4:3
        {1280, 1024, 640, 480, {0, 32, 1280, 992}},   // 5:4 screen, 4:3 picture: bars above and below
        {1280, 1024, 300, 1500, {0, 0, 1280, 1024}},  // 5:4 screen, tall picture reaches them
        {1024, 768, 1280, 720, {0, 0, 1024, 768}},    // 4:3 screen: no bars at all
    };
    for (const Case& c : cases) {
        SetupScreenGeometry(c.w, c.h);
        FieldFit fit;
        ASSERT_TRUE(ComputeFieldFit(c.pw, c.ph, fit));
        const Rect32 field{fit.Left, fit.Top, fit.Right + 1, fit.Bottom + 1};
        const Rect32 shown = FrameAreaFor(&field);
        const Rect32 alone = FrameAreaFor(nullptr);
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " screen, " + std::to_string(c.pw) +
                                 "x" + std::to_string(c.ph) + " picture";
        EXPECT_EQ(shown.left, c.shown.left) << what;
        EXPECT_EQ(shown.top, c.shown.top) << what;
        EXPECT_EQ(shown.right, c.shown.right) << what;
        EXPECT_EQ(shown.bottom, c.shown.bottom) << what;
        // Without a field only the picture is shown.
        const Rect32 p = PictureRect();
        EXPECT_TRUE(alone.left == p.left && alone.top == p.top && alone.right == p.right && alone.bottom == p.bottom) << what;
    }
    ResetScreen();
}

// ------------------------------------------------------------------ wheel
TEST_F(ShellRules, WheelStepLivesOnlyUntilTheNextMessage) {
    Send(platform::MsgMouseWheel, WheelParam(120));
    EXPECT_EQ(WheelDelta.load(), 120);
    EXPECT_EQ(WheelTotal.load(), 120);
    Send(platform::MsgMouseWheel, WheelParam(-360));
    EXPECT_EQ(WheelDelta.load(), -360);
    EXPECT_EQ(WheelTotal.load(), -240); // no lower cap
    Send(platform::MsgNull);           // any message clears the step
    EXPECT_EQ(WheelDelta.load(), 0);
    EXPECT_EQ(WheelTotal.load(), -240);
}

TEST_F(ShellRules, WheelTotalStopsAtTheCap) {
    WheelTotal = 999999900;
    Send(platform::MsgMouseWheel, WheelParam(120));
    EXPECT_EQ(WheelTotal.load(), 999999999);
    Send(platform::MsgMouseWheel, WheelParam(120));
    EXPECT_EQ(WheelTotal.load(), 999999999);
    Send(platform::MsgMouseWheel, WheelParam(-120));
    EXPECT_EQ(WheelTotal.load(), 999999879);
}

// ------------------------------------------------------------------ sizing and moving
TEST_F(ShellRules, SizingKeepsTheScreenAspect) {
    struct Case {
        int sw, sh;
        platform::WinRect in;
        int bottom;
    } cases[] = {
        {1920, 1080, {100, 50, 900, 999}, 800 * 1080 / 1920 + 50 + 30},
        {1024, 768, {0, 0, 640, 10}, 480 + 30},
        {1280, 1024, {10, 10, 11, 500}, 1 * 1024 / 1280 + 10 + 30}, // truncating
    };
    for (const auto& c : cases) {
        SetupScreenGeometry(c.sw, c.sh);
        platform::WinRect r = c.in;
        Send(platform::MsgSizing, 0, reinterpret_cast<intptr_t>(&r));
        EXPECT_EQ(r.bottom, c.bottom);
        EXPECT_EQ(r.left, c.in.left);
        EXPECT_EQ(r.top, c.in.top);
        EXPECT_EQ(r.right, c.in.right);
    }
}

TEST_F(ShellRules, MovingOnlyByTheCaptionOfTheFramedWindowAndNotWhileClipped) {
    struct Case {
        uint8_t windowed;
        int mouseY;
        int clip;
        bool moves;
    } cases[] = {
        {1, -5, 0, true}, {1, 0, 0, true}, {1, 1, 0, false}, {1, -5, 1, false}, {0, -5, 0, false},
    };
    for (const auto& c : cases) {
        WindowedMode = c.windowed;
        MousePoint.y = c.mouseY;
        ClipMouse = c.clip;
        platform::WinRect r{300, 300, 700, 600};
        Send(platform::MsgMoving, 0, reinterpret_cast<intptr_t>(&r));
        const bool moved = r.left == 300;
        EXPECT_EQ(moved, c.moves) << int(c.windowed) << " " << c.mouseY << " " << c.clip;
    }
}

// ------------------------------------------------------------------ keys and commands
TEST_F(ShellRules, ActivateFollowsTheMinimisedFlag) {
    Send(platform::MsgActivate, 1);
    EXPECT_EQ(AppActive.load(), 1);
    Send(platform::MsgActivate, (1u << 16) | 0);
    EXPECT_EQ(AppActive.load(), 0);
    Send(platform::MsgActivate, 0); // deactivated, not minimised: still active for the loop
    EXPECT_EQ(AppActive.load(), 1);
}

TEST_F(ShellRules, EscapeOutsideTheTitleDoesNotQuit) {
    Send(platform::MsgKeyDown, platform::VkEscape);
    EXPECT_EQ(QuitRequested.load(), 0);
    EXPECT_FALSE(QuitInProgress());
}

TEST_F(ShellRules, F1AndTheMenuCommandsOpenTheirDialogs) {
    Send(platform::MsgKeyDown, platform::VkF1);
    EXPECT_EQ(LastDialogRequested(), "MYDLG");
    struct Case {
        uint32_t id;
        const char* dialog;
    } cases[] = {{IDM_BUTTON_CONFIG, "MYDLG"}, {IDM_COLOR_EDIT, "MYDLG2"},
                 {IDM_SPEED_VOLUME, "MYDLG3"}, {IDM_LOAD_SAVE, "MYDLG4"}};
    int count = 1;
    for (const auto& c : cases) {
        Send(platform::MsgCommand, c.id);
        EXPECT_EQ(DialogRequestCount(), ++count);
        EXPECT_EQ(LastDialogRequested(), c.dialog);
    }
    Send(platform::MsgCommand, IDM_NOTHING);
    EXPECT_EQ(DialogRequestCount(), count);
}

TEST(MenuResources, PopupHoldsTheSixCommandsInOrder) {
    int count = 0;
    const platform::MenuItem* m = LoadMenuResource("MYMENU2", count);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(m[0].childCount, 6u);
    const uint32_t ids[] = {40002, 40004, 40006, 40003, 40007, 40001};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(m[0].children[i].command, ids[i]);
    EXPECT_STREQ(m[0].children[4].text, "load && save&(L)");
    ASSERT_NE(LoadMenuResource("MYMENU", count), nullptr);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(LoadMenuResource("NONE", count), nullptr);
}

// ------------------------------------------------------------------ harness probes
TEST(HarnessProbe, RegionAndColourTolerance) {
    const int w = 4, h = 3;
    std::vector<uint32_t> px(w * h, 0xFF102030u);
    px[1 * w + 2] = 0xFF142434u; // 4 off in every colour channel
    EXPECT_TRUE(harness::ColourNear(0xFF102030u, 0xFF142434u, 4));
    EXPECT_FALSE(harness::ColourNear(0xFF102030u, 0xFF142434u, 3));
    EXPECT_FALSE(harness::ColourNear(0xFF102030u, 0x80102030u, 8)); // alpha counts too
    EXPECT_TRUE(harness::RegionNear(px, w, h, 0, 0, 4, 3, 0xFF102030u, 4));
    EXPECT_FALSE(harness::RegionNear(px, w, h, 0, 0, 4, 3, 0xFF102030u, 3));
    EXPECT_TRUE(harness::RegionNear(px, w, h, 0, 0, 2, 3, 0xFF102030u, 0));
    EXPECT_FALSE(harness::RegionNear(px, w, h, 0, 0, 5, 3, 0xFF102030u, 255)); // outside
    EXPECT_FALSE(harness::RegionNear(px, w, h, 2, 0, 2, 3, 0xFF102030u, 255)); // empty
}

// ------------------------------------------------------------------ headless runs
TEST(ShellThread, StartPaintsFramesAndEscapeOnTheTitleQuitsCleanly) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    EXPECT_EQ(ScreenWidth, 1024);
    EXPECT_EQ(ScreenHeight, 768);
    EXPECT_EQ(LetterboxX, 0);
    // The window covers the desktop exactly and carries the program's icon.
    EXPECT_EQ(platform::GetWindowRect(), (platform::WinRect{0, 0, 1024, 768}));
    std::vector<uint32_t> icon;
    int32_t iconW = 0, iconH = 0;
    ASSERT_TRUE(platform::GetWindowIcon(icon, iconW, iconH));
    EXPECT_EQ(iconW, 32);
    EXPECT_EQ(iconH, 32);
    EXPECT_EQ(icon[0] >> 24, 0u);                       // clear corner
    EXPECT_EQ(icon[16 * 32 + 6] >> 24, 0xFFu);          // the lantern's body is opaque
    EXPECT_EQ(game.RunTicks(4), 4);
    EXPECT_TRUE(ThreadFunc5Running());
    EXPECT_TRUE(platform::NamedObjectExists("Title"));
    EXPECT_EQ(AppActive.load(), 1);

    // The frames are there to read back and save.
    std::vector<uint32_t> frame;
    int w = 0, h = 0;
    ASSERT_TRUE(game.ReadFrame(frame, w, h));
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    uint32_t corner = 0;
    ASSERT_TRUE(game.Pixel(0, 0, corner));
    EXPECT_EQ(corner, frame[0]);
    EXPECT_FALSE(game.Pixel(1024, 0, corner));
    const std::string png = harness::FreshTempDir("shell_frame") + "/frame.png";
    ASSERT_TRUE(game.SavePng(png));
    std::FILE* f = std::fopen(png.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');

    game.KeyDown(platform::VkEscape);
    ASSERT_TRUE(game.RunUntilEnded());
    EXPECT_EQ(game.ExitCode(), 0);
    EXPECT_EQ(QuitRequested.load(), 1);
    EXPECT_FALSE(AnyModeThreadRunning());
    EXPECT_FALSE(platform::NamedObjectExists("Title")); // closed by the shut-down
    platform::JoinRetiredThreads();
    EXPECT_EQ(platform::LiveThreadCount(), 0);
    // Run outside a data folder, the only boxes are the reports of the missing data files
    // (configuration, speed file, title music) and of the speed file that cannot be written.
    for (const auto& box : game.MessageBoxes()) {
        const bool missingData = box.caption == "InitialLoad" || box.caption == "Init" ||
                                 box.caption == "EndGame()" || box.caption == "Unexpected error encountered";
        EXPECT_TRUE(missingData) << "unexpected box: " << box.text << " / " << box.caption;
    }
}

TEST(ShellThread, ExitCommandAndWindowCloseQuitFromTheLoop) {
    for (int how = 0; how < 2; ++how) {
        harness::HeadlessGame game;
        ASSERT_TRUE(game.Start());
        EXPECT_EQ(game.RunTicks(2), 2);
        if (how == 0) game.Command(IDM_EXIT);
        else game.Close();
        ASSERT_TRUE(game.RunUntilEnded()) << how;
        EXPECT_EQ(game.ExitCode(), 0);
        EXPECT_FALSE(AnyModeThreadRunning());
    }
    platform::JoinRetiredThreads();
    EXPECT_EQ(platform::LiveThreadCount(), 0);
}

// The exit command given before the title has made "Title" (the first load still runs) still
// closes the program once the chain has left.
TEST(ShellThread, ExitCommandDuringTheFirstLoadQuits) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    game.Command(IDM_EXIT);
    ASSERT_TRUE(game.RunUntilEnded());
    EXPECT_EQ(game.ExitCode(), 0);
    EXPECT_FALSE(AnyModeThreadRunning());
    platform::JoinRetiredThreads();
    EXPECT_EQ(platform::LiveThreadCount(), 0);
}

TEST(ShellThread, WindowKeepsServingWhileAModeThreadIsStillRunning) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    game.RunTicks(1);
    // A second mode thread that is slow to leave: it keeps asking for frames until let go.
    std::atomic<bool> letGo{false};
    hThread8.Start([&] {
        while (!letGo.load()) platform::RequestRepaint();
        return 1u;
    });
    game.Close();
    // The window thread never waits for it: every iteration returns, and frames keep coming.
    const uint64_t before = game.Paints();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(game.Pump(5)) << i;
    EXPECT_TRUE(QuitInProgress());
    EXPECT_GT(game.Paints(), before);
    EXPECT_FALSE(game.Ended());
    letGo = true;
    ASSERT_TRUE(game.RunUntilEnded());
    EXPECT_EQ(game.ExitCode(), 0);
    EXPECT_FALSE(AnyModeThreadRunning());
}

TEST(ShellThread, F3TwiceReturnsToTheWindowRect) {
    harness::HeadlessGame game(harness::HeadlessOptions{1920, 1080});
    ASSERT_TRUE(game.Start());
    const platform::WinRect start = platform::GetWindowRect();
    EXPECT_EQ(start, (platform::WinRect{0, 0, 1920, 1080}));
    game.KeyDown(platform::VkF3);
    game.Pump();
    EXPECT_EQ(WindowedMode.load(), 1);
    EXPECT_TRUE(platform::MainWindowFramed());
    EXPECT_TRUE(platform::MainWindowTopmost());
    EXPECT_EQ(platform::GetWindowRect(), (platform::WinRect{0, 0, 1440, 840}));
    game.KeyUp(platform::VkF3);
    game.KeyDown(platform::VkF3);
    game.Pump();
    EXPECT_EQ(WindowedMode.load(), 0);
    EXPECT_FALSE(platform::MainWindowFramed());
    EXPECT_EQ(platform::GetWindowRect(), start);
}

TEST(ShellThread, PopupMenuIsNotShownInTheGallery) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    GameMode = -3;
    game.RightClick(10, 10);
    game.Pump();
    EXPECT_EQ(game.PopupCount(), 0);

    GameMode = 0;
    game.ChooseMenu(IDM_COLOR_EDIT);
    game.RightClick(10, 10);
    game.Pump(); // the popup, then its command
    game.Pump();
    EXPECT_EQ(game.PopupCount(), 1);
    EXPECT_EQ(LastDialogRequested(), "MYDLG2");

    game.ChooseMenu(IDM_ABOUT);
    game.RightClick(10, 10);
    game.Pump();
    game.Pump();
    // The mode threads, run outside a data folder, may add their missing-file reports meanwhile.
    int about = 0;
    for (const auto& box : game.MessageBoxes())
        if (box.text.find("Vantleaf") != std::string::npos) ++about;
    EXPECT_EQ(about, 1);
}

TEST(ShellThread, SecondCopyShowsTheBoxAndEndsWithZero) {
    harness::HeadlessGame game;
    // This process already holds the guard, as a first running copy would.
    const std::string dir = harness::FreshTempDir("second_copy");
    platform::SetSingleInstanceDir(dir.c_str());
    ASSERT_TRUE(platform::AcquireSingleInstance("velka_moveQ"));
    EXPECT_FALSE(game.Start());
    EXPECT_EQ(game.ExitCode(), 0);
    const auto boxes = game.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "多重起動を確認しました");
    EXPECT_EQ(boxes[0].caption, "");
    EXPECT_FALSE(AnyModeThreadRunning());
    platform::ReleaseSingleInstance();
}

} // namespace
