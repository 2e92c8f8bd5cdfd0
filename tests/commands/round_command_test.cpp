// In a headless round: scripted keys reach fighter 21A's interpreter through the round tick,
// and its special starts on the tick of the button, facing either way.
#include <ostream>
#include <string>
#include <vector>

#include "flow/FighterTable.h"
#include "harness/HitDuel.h"
#include "shell/Input.h"
#include "territory/RoundFixture.h"
#include "territory/RoundInternal.h"

namespace round_test {
namespace {

constexpr int kLeft = platform::vk::Left, kRight = platform::vk::Right, kDown = platform::vk::Down;

class RoundCommandTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        WritePictures(4);
        SetupRound();
        Player1.FighterNo = 21;
        SetFighterParams(1);
        Player1.MaxLife = 1000;
        Player1.Life = 1000;
        Player1.Skills = 0x7FFFFFFF;
    }
    static void Tick() { RoundTick(nullptr); }
    static void HumanTick(int32_t facing) {
        FPollInput();
        Player1.Facing = facing;
        RunHumanFighterStep();
    }
    // Neutral ticks, then down, then back with both punches: fighter 21A's special E (down, back)
    // on the tick of the chord.
    void SpecialE(int32_t facing = 1) {
        for (int i = 0; i < 8; ++i) Tick();
        Player1.Facing = facing;
        Key(kDown, true);
        Tick();
        Key(kDown, false);
        EXPECT_NE(Player1.Action, 55);
        const int back = facing == 1 ? kRight : kLeft;
        Key(back, true);
        Key('Q', true);
        Key('W', true);
        Tick();
        Key(back, false);
        Key('Q', false);
        Key('W', false);
        EXPECT_EQ(Player1.InputHistory[0], facing == 1 ? 2 : 1);
        EXPECT_EQ(Player1.InputHistory[1], 19);
        EXPECT_EQ(Player1.Facing, facing);
    }
};

TEST_F(RoundCommandTest, SpecialEStartsOnTheTickOfTheChord) {
    SpecialE(1);
    EXPECT_EQ(Player1.PrevAction, 55);  // the frame stepper of the same tick took it up
    EXPECT_EQ(Player1.SpecialPower, 4);
}

// The round's border move turns both fighters to Facing +1 on every tick, so facing left is
// only reached by a driver that runs the round's input polling and the human fighter's step of
// the tick (in the round's order) without the border move.
TEST_F(RoundCommandTest, TheMirroredMotionStartsItFacingLeft) {
    for (int i = 0; i < 8; ++i) Tick();
    for (int32_t facing : {1, -1}) {
        for (int i = 0; i < 8; ++i) HumanTick(facing);
        Key(kDown, true);
        HumanTick(facing);
        Key(kDown, false);
        EXPECT_NE(Player1.PrevAction, 55);
        const int back = facing == 1 ? kRight : kLeft;
        Key(back, true);
        Key('Q', true);
        Key('W', true);
        HumanTick(facing);
        Key(back, false);
        Key('Q', false);
        Key('W', false);
        EXPECT_EQ(Player1.PrevAction, 55) << facing;
        EXPECT_EQ(Player1.Facing, facing);
        HumanTick(facing);
    }
}

TEST_F(RoundCommandTest, TheSameChordWithoutTheMotionStartsNothing) {
    for (int i = 0; i < 8; ++i) Tick();
    Key(kRight, true);
    Key('Q', true);
    Key('W', true);
    Tick();
    EXPECT_NE(Player1.PrevAction, 55);
}

// Fighter 11A's scans start only on attack requests, which the round never makes; its step
// (forward, rest, forward) starts on the tick of the second tap.
TEST_F(RoundCommandTest, Fighter11AStepsOnTheSecondTap) {
    Player1.FighterNo = 11;
    SetFighterParams(1);
    Player1.Skills = 0x7FFFFFFF;
    for (int i = 0; i < 8; ++i) Tick();
    Key(kLeft, true);
    Tick();
    Key(kLeft, false);
    EXPECT_NE(Player1.PrevAction, 62);
    Tick();
    EXPECT_NE(Player1.PrevAction, 62);
    Key(kLeft, true);
    Tick();
    Key(kLeft, false);
    EXPECT_EQ(Player1.PrevAction, 62) << Player1.FighterId;
}

// Fighter 3A walks down the border with Down held. A real double tap (down, rest, down) starts
// its dash, which runs on by itself once Down is let go. A moment's focus change while Down is
// held (the window system lets every key go as the focus leaves and reports Down held as it
// comes back) is no double tap: Down simply stays held, and when it is let go the fighter stands.
class RoundFocusTest : public RoundCommandTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RoundFocusTest, DownHeldThenLetGo) {
    const bool focusChange = GetParam();
    Player1.FighterNo = 3;
    SetFighterParams(1);
    harness::CacheHitDuelFighter("3A0");
    for (int i = 0; i < 8; ++i) Tick();
    Key(kDown, true);
    for (int i = 0; i < 12; ++i) Tick();
    ASSERT_GT(CursorY, FieldTop) << "the fighter did not walk down";
    if (focusChange) {
        platform::input::ScriptFocus(false);
        Tick();
        Tick();
        platform::input::ScriptFocus(true);
    } else {
        Key(kDown, false);
        Tick();
        Key(kDown, true);
    }
    Tick();
    Tick();
    Key(kDown, false);
    Tick();
    Tick();
    const int32_t y = CursorY;
    for (int i = 0; i < 10; ++i) Tick();
    if (focusChange) {
        EXPECT_NE(Player1.Action, 40);
        EXPECT_EQ(CursorY, y) << "the fighter went on by itself";
    } else {
        EXPECT_EQ(Player1.Action, 40);
        EXPECT_GT(CursorY, y) << "the dash did not run on";
    }
}

INSTANTIATE_TEST_SUITE_P(RealDoubleTapOrFocusChange, RoundFocusTest, ::testing::Bool());

// An Esc or F2 of no length (pressed and let go between two ticks) leaves the round on the next
// tick, as a held one does.
TEST_F(RoundCommandTest, AnEscOrF2OfNoLengthLeavesTheRound) {
    for (int vk : {static_cast<int>(platform::VkEscape), static_cast<int>(platform::VkF2)}) {
        SCOPED_TRACE(vk);
        Tick();
        Key(vk, true);
        Key(vk, false);
        EXPECT_EQ(RoundTick(nullptr), RoundTickResult::ToTitle);
        EXPECT_EQ(RoundTick(nullptr), RoundTickResult::Continue) << "one press counted twice";
    }
}

// Fighter 3A's crouching kick of the cutting round: a double tap down while a line is being cut
// starts it, it carries the line on and runs past its last frame while the stick holds down,
// and it stops on the tick the line is gone (the enemy breaks it here).
TEST_F(RoundCommandTest, ThreeACutAttackStopsWhenTheLineGoes) {
    Player1.FighterNo = 3;
    SetFighterParams(1);
    Player1.Skills = 0x7FFFFFFF;
    harness::CacheHitDuelFighter("3A0");  // the fighter's actions with their frames (six an attack)
    for (int i = 0; i < 8; ++i) Tick();
    Key(kRight, true);
    for (int i = 0; i < 400 && CursorX < 300; ++i) Tick();
    Key(kRight, false);
    // The small punch held and the stick down: a line leaves the top edge.
    Key('Q', true);
    Key(kDown, true);
    Tick();
    Tick();
    ASSERT_NE(CutLine_head, nullptr);
    // Down, rest, down: the crouching kick.
    Key(kDown, false);
    Tick();
    Key(kDown, true);
    Tick();
    Key('Q', false);
    ASSERT_NE(CutLine_head, nullptr);
    ASSERT_EQ(Player1.Action, 29);
    int ticks = 0;
    for (; ticks < 600 && CutLine_head; ++ticks) {
        ASSERT_EQ(Player1.Action, 29) << "tick " << ticks;
        Tick();
    }
    Key(kDown, false);
    ASSERT_EQ(CutLine_head, nullptr);
    EXPECT_GT(ticks, 6);  // it looped on while the line was cut
    EXPECT_EQ(Player1.Action, 0);
    EXPECT_EQ(Player1.InAction, 0);
}

// One scripted special per fighter in the round: the directions one tick each, then the last
// direction with the chord; the special starts on the chord's tick (the frame stepper of the same
// tick has taken it up as its action).
struct RoundSpecial {
    int fighter;
    std::vector<int32_t> sticks;  // stick codes, facing +1
    bool kicks;                   // SK+BK instead of SP+BP
    int32_t action;
};

// Shown by the test's name and in a failure's message (not as raw bytes).
void PrintTo(const RoundSpecial& r, std::ostream* os) {
    *os << "fighter " << r.fighter << "A, action " << r.action << (r.kicks ? ", kicks" : ", punches");
}

class RoundSpecialTest : public RoundCommandTest, public ::testing::WithParamInterface<RoundSpecial> {
protected:
    static void Hold(int32_t stick, bool down) {
        if (stick == 19 || stick == 20 || stick == 21) Key(kDown, down);
        if (stick == 1 || stick == 20) Key(kLeft, down);
        if (stick == 2 || stick == 21) Key(kRight, down);
    }
};

TEST_P(RoundSpecialTest, StartsOnTheTickOfTheChord) {
    const RoundSpecial& r = GetParam();
    Player1.FighterNo = r.fighter;
    SetFighterParams(1);
    Player1.Skills = 0x7FFFFFFF;
    for (int i = 0; i < 8; ++i) Tick();
    const size_t n = r.sticks.size();
    for (size_t i = 0; i < n; ++i) {
        const bool last = i + 1 == n;
        Hold(r.sticks[i], true);
        if (last) {
            Key(r.kicks ? 'A' : 'Q', true);
            Key(r.kicks ? 'S' : 'W', true);
        }
        Tick();
        Hold(r.sticks[i], false);
        if (!last) {
            EXPECT_NE(Player1.PrevAction, r.action) << "tick " << i;
        }
    }
    Key(r.kicks ? 'A' : 'Q', false);
    Key(r.kicks ? 'S' : 'W', false);
    EXPECT_EQ(Player1.PrevAction, r.action) << Player1.FighterId;
}

INSTANTIATE_TEST_SUITE_P(Fighters, RoundSpecialTest,
                         ::testing::Values(RoundSpecial{1, {19, 1}, false, 13}, RoundSpecial{2, {19, 2}, false, 15},
                                           RoundSpecial{3, {19, 2}, false, 15}, RoundSpecial{7, {19, 2, 1}, false, 15},
                                           RoundSpecial{9, {1, 0, 1}, false, 13}, RoundSpecial{10, {21, 1}, true, 56},
                                           RoundSpecial{12, {1, 19, 2}, false, 14}, RoundSpecial{13, {19, 20, 1}, false, 72},
                                           RoundSpecial{17, {1, 19, 20}, false, 14}, RoundSpecial{18, {1, 20, 19}, false, 71},
                                           RoundSpecial{19, {1, 19, 20}, false, 70}, RoundSpecial{20, {19, 2}, false, 15},
                                           RoundSpecial{4, {19, 2}, false, 15}, RoundSpecial{5, {19, 2}, true, 56},
                                           RoundSpecial{6, {1, 19, 20}, false, 14}, RoundSpecial{8, {1, 19, 20}, false, 14},
                                           RoundSpecial{14, {19, 2}, false, 15}, RoundSpecial{15, {19, 2}, true, 55},
                                           RoundSpecial{16, {19, 2}, false, 15}, RoundSpecial{21, {19, 2}, false, 55}),
                         [](const ::testing::TestParamInfo<RoundSpecial>& info) {
                             return "Fighter" + std::to_string(info.param.fighter) + "A";
                         });

}  // namespace
}  // namespace round_test
