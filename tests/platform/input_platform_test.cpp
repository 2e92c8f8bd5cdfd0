// The platform's input conversions and its scripted backend.
#include "platform/Input.h"

#include <gtest/gtest.h>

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
