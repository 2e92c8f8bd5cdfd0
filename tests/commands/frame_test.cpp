// The interpreter frame: matching, the history, the scan cursor, the EX rider and the power
// fix-up, on small tables and through fighter 21A on both sides.
#include <iterator>
#include <vector>

#include "commands/CommandFixture.h"
#include "commands/CommandMembers.h"

namespace command_test {
namespace {

using commands::Branch;
using commands::CommandMember;
using commands::CommandPattern;
using commands::Kind;
using commands::kEither;
using commands::PatternMatches;
using commands::ScanKind;

struct MatchCase {
    const char* name;
    CommandPattern pattern;
    std::vector<int32_t> oldestFirst;  // the history's entries, the newest last
    bool matches;
};

TEST(CommandMatching, CodesInTimeOrderWithinTheWindow) {
    const MatchCase cases[] = {
        {"three held ticks then forward, with neutral between", {10, {20, 20, 20, 2, 94}}, {20, 0, 20, 0, 20, 0, 2}, true},
        {"a held direction counts once per tick", {10, {20, 20, 20, 2, 94}}, {20, 20, 0, 2}, false},
        {"gaps are allowed", {6, {19, 2, 94}}, {19, 0, 0, 2}, true},
        {"the order matters", {6, {19, 2, 94}}, {2, 19}, false},
        {"a matched entry is never reused", {4, {1, 0, 1, 94}}, {0, 0, 1, 1}, false},
        {"two separate entries of 1 around a neutral", {4, {1, 0, 1, 94}}, {1, 0, 1}, true},
        {"the first code must lie inside the window", {4, {1, 0, 1, 94}}, {1, 0, 0, 0, 1}, false},
        {"the last code need not be the newest entry", {6, {19, 2, 94}}, {19, 2, 0, 0, 0, 0}, true},
        {"one code anywhere in the window", {5, {1, 94}}, {1, 0, 0, 0, 0}, true},
        {"one code just outside the window", {5, {1, 94}}, {1, 0, 0, 0, 0, 0}, false},
        {"attack codes match like directions", {12, {2, 0, 8, 7, 2, 10, 94}}, {2, 0, 8, 0, 7, 2, 10}, true},
    };
    for (const MatchCase& mc : cases) {
        int32_t h[commands::kHistoryLength] = {};
        for (int32_t& e : h) e = 5;  // a code no pattern uses
        const size_t n = mc.oldestFirst.size();
        for (size_t i = 0; i < n; ++i) h[n - 1 - i] = mc.oldestFirst[i];
        EXPECT_EQ(PatternMatches(mc.pattern, h), mc.matches) << mc.name;
    }
}

class FrameTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        Use("21A");
        Me().CancelPhase = 1;
        Neutral();
    }
};

TEST_P(FrameTest, StickCodesAreFoldedAndUnknownCodesRepeatTheLastEntry) {
    Tick(54);
    EXPECT_EQ(Me().InputHistory[0], 2);
    EXPECT_EQ(Me().Stick, 2);
    Tick(65);
    EXPECT_EQ(Me().InputHistory[0], 20);
    EXPECT_EQ(Me().Stick, 20);
    Tick(77);
    EXPECT_EQ(Me().InputHistory[0], 20);
    EXPECT_EQ(Me().InputHistory[1], 20);
    EXPECT_EQ(Me().InputHistory[2], 2);
}

TEST_P(FrameTest, AnAttackButtonAddsItsCodeOnTopOfTheDirection) {
    Tick(20, Btn::SP);
    EXPECT_EQ(Me().AttackHistory[0], 7);
    EXPECT_EQ(Me().AttackHistory[1], 20);
    Tick(0, Btn::BK);
    EXPECT_EQ(Me().AttackHistory[0], 11);
    EXPECT_EQ(Me().AttackHistory[1], 0);
    EXPECT_EQ(Me().AttackHistory[2], 7);
    Tick(0, Btn::SPBP);  // a chord is no single attack button
    EXPECT_EQ(Me().AttackHistory[0], 0);
    EXPECT_EQ(Me().InputHistory[0], 0);
}

TEST_P(FrameTest, DownNeutralNeutralForwardWithinSixTicksFacingLeft) {
    // [19 2] facing -1 is fighter 21A's aerial special C.
    Me().Facing = -1;
    Air();
    Tick(19);
    Tick(0);
    Tick(0);
    Tick(2, Btn::SPBP);
    EXPECT_EQ(Me().Action, 15);
    EXPECT_EQ(Me().InAction, 1);
}

TEST_P(FrameTest, TheMotionSixTwoThreeIsReadRelativeToFacing) {
    // Special B is fwd, down, down-fwd: codes 1 19 20 facing +1, 2 19 21 facing -1.
    for (int32_t facing : {1, -1}) {
        SetUp();
        Me().Facing = facing;
        Air();
        const int32_t codes[3] = {facing == 1 ? 1 : 2, 19, facing == 1 ? 20 : 21};
        Tick(codes[0]);
        Tick(codes[1]);
        Tick(codes[2], Btn::SPBP);
        EXPECT_EQ(Me().Action, 14) << "facing " << facing;
    }
}

TEST_P(FrameTest, HoldingTheExChordPaysOneBarOnly) {
    Me().Gauge = Bars(3);
    Air();
    Motion({19});
    Tick(1, Btn::SPBP);
    Tick(1, Btn::SPBP, true);
    Tick(1, Btn::SPBP, true);
    EXPECT_EQ(Me().Action, 15);
    EXPECT_EQ(Me().Gauge, Bars(2));
    EXPECT_EQ(Me().PrevAction, 15);
    EXPECT_EQ(Me().MoveCode, 131);
    EXPECT_EQ(Me().AttackBonus, kMaxLife / 200);
    EXPECT_EQ(Me().WalkSpeed, 6);
    EXPECT_EQ(Me().SpecialPower, 4);  // the chord started the scan
}

TEST_P(FrameTest, PowerFixUpFollowsTheButtonOfTheScan) {
    // A plain attack whose action changed this tick also gets its power.
    Me().RequestedAction = 8;
    Me().Action = 8;
    Me().Stick = 0;
    Me().Button = Me().ButtonConfig[1];
    RunCommandOf(SideNo(), "21A");
    EXPECT_EQ(Me().SpecialPower, 3);
    Me().PrevAction = 0;
    Me().RequestedAction = 26;
    Me().Button = Me().ButtonConfig[0];
    RunCommandOf(SideNo(), "21A");
    EXPECT_EQ(Me().SpecialPower, 2);
    // No change of action and no EX: the power stays.
    Me().PrevAction = 26;
    Me().Action = 26;
    Me().RequestedAction = 10;
    Me().Button = Me().ButtonConfig[4];
    RunCommandOf(SideNo(), "21A");
    EXPECT_EQ(Me().SpecialPower, 2);
}

INSTANTIATE_TEST_SUITE_P(BothSides, FrameTest, ::testing::Values(1, 2), SideName);

// A small member whose chain scan over the attack history follows its punch scan, to see the
// scan cursor carried from one scan to the next.
const CommandPattern kCarryTable[] = {
    {6, {7, 7, 94}},      // 0: two small punches (only the attack history holds 7)
    {6, {19, 2, 94}},     // 1
    {5, {0, 19, 34, 94}}, // 2: high jump 59
    {},
};
int32_t gChainFired = 0;
commands::Outcome ChainFires(commands::CommandContext&) {
    ++gChainFired;
    return commands::Outcome::End;
}
bool Always(commands::CommandContext&) { return true; }
const Branch kNoRows[] = {{commands::kSide1, {}, Kind::Own}};
const Branch kChainRows[] = {{commands::kBothSides, {{0, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, ChainFires}};
const Branch kUpRows[] = {{commands::kBothSides, {{2, kEither}}, Kind::HighJump, 0, 0, 59}};
const commands::Step kCarrySteps[] = {
    commands::ScanStep(ScanKind::Punch, kNoRows),
    commands::ScanStep(ScanKind::Chain, kChainRows, Always),
    commands::ScanStep(ScanKind::Up, kUpRows),
};
const CommandMember kCarry = {"T", kCarryTable, nullptr, true, false, false, kCarrySteps, std::size(kCarrySteps)};

class CursorTest : public CommandTest {
protected:
    void Call(int32_t stick, Btn b) {
        Me().Stick = stick;
        Me().Button = Code(b);
        commands::RunCommand(SideNo(), kCarry);
    }
};

TEST_P(CursorTest, AScanStartsWhereThePreviousOneStopped) {
    // Two small punches, then down, forward: the punch scan (started by the chord) stops on
    // pattern 1, so the chain scan of the same call cannot reach pattern 0.
    Call(0, Btn::SP);
    Call(0, Btn::SP);
    Call(19, Btn::None);
    gChainFired = 0;
    Call(2, Btn::SPBP);
    EXPECT_EQ(gChainFired, 0);
    // Without the punch scan the chain scan starts at 0 and finds the two punches.
    Call(2, Btn::None);
    EXPECT_EQ(gChainFired, 1);
    gChainFired = 0;
}

TEST_P(CursorTest, AScanThatFoundNothingBlocksTheLaterScans) {
    // The attack history holds 7s between the directions, so the chain scan walks to the end
    // of the table; the up scan of the same call then finds nothing although the stick made
    // a high jump.
    Me().InAction = 0;
    gChainFired = 0;
    Call(0, Btn::BP);
    Call(19, Btn::BP);
    Call(34, Btn::BP);
    EXPECT_NE(Me().Action, 59);
    // The same motion once more without attack codes: the chain scan judges the jump pattern
    // (nothing of its own fires) and the up scan, starting there, jumps.
    Call(0, Btn::None);
    Call(19, Btn::None);
    Call(34, Btn::None);
    EXPECT_EQ(Me().Action, 59);
    EXPECT_EQ(gChainFired, 0);
}

INSTANTIATE_TEST_SUITE_P(BothSides, CursorTest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
