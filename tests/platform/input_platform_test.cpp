// The platform's input conversions and its scripted backend.
#include "platform/Input.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/Clock.h"

namespace in = platform::input;

TEST(PlatformInput, AxisExtremesReadExactlyPlusMinusThousand) {
    EXPECT_EQ(in::ScaleAxis(32767), 1000);
    EXPECT_EQ(in::ScaleAxis(-32768), -1000);
    EXPECT_EQ(in::ScaleAxis(0), 0);
    EXPECT_EQ(in::ScaleAxis(32766), 999); // almost full is not full
    EXPECT_EQ(in::ScaleAxis(-32767), -999);
    EXPECT_EQ(in::ScaleAxis(100000), 1000);
}

TEST(PlatformInput, HatInHundredthsOfDegrees) {
    const struct {
        int bits;
        uint32_t expected;
    } cases[] = {{1, 0},     {3, 4500},  {2, 9000},  {6, 13500}, {4, 18000},
                 {12, 22500}, {8, 27000}, {9, 31500}, {0, 0xFFFFFFFFu}, {5, 0xFFFFFFFFu}};
    for (const auto& c : cases) EXPECT_EQ(in::HatHundredths(c.bits), c.expected) << c.bits;
}

TEST(PlatformInput, ScancodesMapToVirtualKeys) {
    // USB usage numbers: A = 4, 1 = 30, 0 = 39, Enter = 40, Esc = 41, space = 44, F1 = 58,
    // right/left/down/up = 79..82, keypad 1 = 89, keypad 0 = 98, keypad point = 99, LShift = 225.
    const struct {
        int scancode;
        int vk;
    } cases[] = {{4, 'A'},   {29, 'Z'},  {30, '1'},  {39, '0'},  {40, 13},  {41, 27},  {44, 32},
                 {58, 112},  {60, 114},  {79, 39},   {80, 37},   {81, 40},  {82, 38},  {89, 97},
                 {96, 104},  {98, 96},   {99, 110},  {225, 160}, {224, 162}, {0, 0},   {-1, 0}, {100000, 0}};
    for (const auto& c : cases) EXPECT_EQ(in::VirtualKeyFromScancode(c.scancode), c.vk) << c.scancode;
}

TEST(PlatformInput, ScriptedKeysPadsAndLostPads) {
    in::ScriptReset();
    in::ScriptKey('Q', true);
    EXPECT_TRUE(in::KeyDown('Q'));
    EXPECT_FALSE(in::KeyDown('W'));
    EXPECT_FALSE(in::KeyDown(-1));
    EXPECT_FALSE(in::KeyDown(256));
    in::ScriptPadCount(5);
    EXPECT_EQ(in::PadCount(), 2);
    in::PadState s;
    s.x = 1000;
    in::ScriptPad(1, s);
    in::PadState got;
    EXPECT_EQ(in::PadRead(1, got), in::PadResult::Ok);
    EXPECT_EQ(got.x, 1000);
    EXPECT_EQ(in::PadRead(2, got), in::PadResult::Failed);
    in::ScriptPadLost(1, 2);
    EXPECT_EQ(in::PadPoll(1), in::PadResult::InputLost);
    EXPECT_EQ(in::PadAcquire(1), in::PadResult::InputLost);
    EXPECT_EQ(in::PadAcquire(1), in::PadResult::Ok);
    in::ScriptPadCount(1);
    EXPECT_EQ(in::PadPoll(1), in::PadResult::Failed);
    in::ScriptReset();
    EXPECT_FALSE(in::KeyDown('Q'));
    EXPECT_EQ(in::PadCount(), 0);
}

TEST(PlatformInput, SyntheticMovesStayInsideTheClientArea) {
    in::ScriptReset();
    in::ScriptClientSize(100, 50);
    in::ScriptMouse(90, 5, false, false);
    in::SendMouseMove(20, -20);
    int x, y;
    in::MousePosition(x, y);
    EXPECT_EQ(x, 99);
    EXPECT_EQ(y, 0);
    in::SendLeftButton(true);
    EXPECT_TRUE(in::MouseLeftDown());
    in::SendWheel(120);
    in::SendWheel(120);
    EXPECT_EQ(in::TakeSyntheticWheel(), 240);
    EXPECT_EQ(in::TakeSyntheticWheel(), 0);
    in::ScriptReset();
}

// Every press counts once: a key or button pressed and let go between two ticks (a press of no
// length) reads down all through the next tick and not in the one after; a held one reads as it
// is, never a tick longer; a press a dialog took never reaches the game.
TEST(PlatformInput, APressOfNoLengthCountsOnceInTheNextTick) {
    namespace vk = platform::vk;
    struct Case {
        const char* what;
        std::function<void()> act;    // between two ticks
        std::function<bool()> read;   // the game's read
        bool beforeTick, inTick, nextTick;
    };
    auto key = [](bool down) { in::ScriptKey(vk::Escape, down); };
    auto esc = [] { return in::KeyDown(vk::Escape); };
    const Case cases[] = {
        {"a key of no length", [&] { key(true); key(false); }, esc, false, true, false},
        {"a key held", [&] { key(true); }, esc, true, true, true},
        {"a right click of no length", [] { in::ScriptMouse(5, 5, false, true); in::ScriptMouse(5, 5, false, false); },
         [] { return in::MouseRightDown(); }, false, true, false},
        {"a left click of no length", [] { in::ScriptMouse(5, 5, true, false); in::ScriptMouse(5, 5, false, false); },
         [] { return in::MouseLeftDown(); }, false, true, false},
        {"a key of no length a dialog took", [&] { key(true); in::SwallowKey(vk::Escape); key(false); }, esc, false, false, false},
        {"a key of no length over a dialog", [&] { key(true); in::DropPress(vk::Escape); key(false); }, esc, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in::ScriptReset();
        in::BeginTick();
        c.act();
        EXPECT_EQ(c.read(), c.beforeTick);
        in::BeginTick();
        EXPECT_EQ(c.read(), c.inTick);
        EXPECT_EQ(c.read(), c.inTick) << "every read of the tick sees it alike";
        in::BeginTick();
        EXPECT_EQ(c.read(), c.nextTick);
    }
    // A key seen held by a read and let go before the next tick is not seen again.
    in::ScriptReset();
    in::BeginTick();
    key(true);
    EXPECT_TRUE(esc());
    key(false);
    in::BeginTick();
    EXPECT_FALSE(esc()) << "one press counted twice";
    in::ScriptReset();
    in::ScriptEnable(false);
}

// The keyboard focus leaves and comes back: keys held through a moment's absence stay held and
// make no new press; a key let go meanwhile is let go (at the latest after a moment while the
// focus stays away); after a long absence a key still held reads up until it is let go.
TEST(PlatformInput, AFocusChangeIsNoPressAndLeavesNoKeyStuck) {
    namespace vk = platform::vk;
    platform::ClockSetManual(true);
    auto down = [] { return in::KeyDown(vk::Down); };
    struct Case {
        const char* what;
        uint32_t awayMs;
        bool letGoWhileAway;
        bool whileAway, afterReturn;  // reads (after the return: once the window system has settled)
    };
    const Case cases[] = {
        {"held through a moment", 150, false, true, true},
        {"let go during a moment", 150, true, true, false},
        {"held through a long absence", 2000, false, false, false},
        {"let go during a long absence", 2000, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in::ScriptReset();
        in::BeginTick();
        in::ScriptKey(vk::Down, true);
        EXPECT_TRUE(down());
        in::ScriptFocus(false);
        if (c.letGoWhileAway) in::ScriptKey(vk::Down, false);
        platform::ClockAdvance(c.awayMs);
        in::BeginTick();
        EXPECT_EQ(down(), c.whileAway);
        in::ScriptFocus(true);
        platform::ClockAdvance(500);
        in::BeginTick();
        EXPECT_EQ(down(), c.afterReturn);
        // No press came of it: let go now, the next tick finds the key up.
        in::ScriptKey(vk::Down, false);
        in::BeginTick();
        EXPECT_FALSE(down()) << "the focus change made a press";
        // And the key works as before.
        in::ScriptKey(vk::Down, true);
        EXPECT_TRUE(down());
    }
    in::ScriptReset();
    in::ScriptEnable(false);
    platform::ClockSetManual(false);
}
