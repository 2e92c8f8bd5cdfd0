// Fighter 9A's commands on both sides: one row per branch, then its own rules.
#include "commands/CommandFixture.h"

namespace command_test {
namespace {

// Adds nothing to CommandTest; the suite is instantiated at the end for sides 1 and 2.
class Fighter9ATest : public CommandTest {};

// Setup hook for the rows named facing -1; rows with no setup are named facing +1.
auto FacingLeft = [](CommandTest& t) { t.Me().Facing = -1; };
// Puts the opponent 100 to the right, near enough for special H; the from-afar row leaves the
// opponent at the fixture's distance.
auto Near = [](CommandTest& t) { t.Opp().PosX = t.Me().PosX + 100; };

TEST_P(Fighter9ATest, EachBranchOnItsMotion) {
    // The same 1 0 1 with punches gives special A (13) at no cost, or special I (72) once special
    // A has finished. Special D keeps its bar while special C takes it, and special E needs a full
    // bar: at 999 nothing starts and the scan ends. In the air special C is refused.
    RunRows("9A", {
        {"special A: 6 5 6", {1, 0, 1}, Btn::SPBP, 13, [](CommandTest& t) { t.Gauge(1000); }, GaugeIs(1000)},
        {"special I after a finished special A", {1, 0, 1}, Btn::SPBP, 72,
         [](CommandTest& t) { t.Me().FinishedAction = 13; }},
        {"special A as an option call", {1, 0, 1}, Btn::OPT, 0, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().OptionCallCode, 37); }},
        {"special B facing -1", {19, 19, 19, 2}, Btn::SPBP, 14, FacingLeft, nullptr, 3, false},
        {"special B facing +1", {19, 19, 19, 1}, Btn::SPBP, 14, nullptr, nullptr, 3, false},
        {"special B facing +1: 1 1 1 6", {21, 21, 21, 1}, Btn::SPBP, 14, nullptr, nullptr, 3, false},
        {"special B option call", {19, 19, 19, 1}, Btn::OPT, 0, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().OptionCallCode, 46); }, 3, false},
        {"super: 2 1 4", {19, 21, 2}, Btn::SPBP, 4, [](CommandTest& t) { t.Gauge(2000); }, GaugeIs(1000)},
        {"special C: 3 5 3", {20, 0, 20}, Btn::SPBP, 15, [](CommandTest& t) { t.Gauge(1000); }, GaugeIs(0)},
        {"no special C in the air", {20, 0, 20}, Btn::SPBP, 0, [](CommandTest& t) { t.Air(); }},
        {"special J: 4 2 6", {2, 19, 1}, Btn::SPBP, 73},
        {"special D: 2 4 6 with a bar", {19, 2, 1}, Btn::SPBP, 16, [](CommandTest& t) { t.Gauge(1000); },
         GaugeIs(1000)},
        {"special D option call", {19, 2, 1}, Btn::OPT, 0, [](CommandTest& t) { t.Gauge(1000); },
         [](CommandTest& t) { EXPECT_EQ(t.Me().OptionCallCode, 48); }},
        {"special E facing -1, a bar", {1, 2, 0, 2}, Btn::SKBK, 55, [](CommandTest& t) { FacingLeft(t); t.Gauge(1000); },
         GaugeIs(0), 3, false},
        {"special E facing +1, a bar", {2, 1, 0, 1}, Btn::SKBK, 55, [](CommandTest& t) { t.Gauge(1000); }, GaugeIs(0),
         3, false},
        {"special E short of a bar ends the scan", {2, 1, 0, 1}, Btn::SKBK, 0, [](CommandTest& t) { t.Gauge(999); },
         nullptr, 3, false},
        {"special F facing -1", {19, 19, 19, 2}, Btn::SKBK, 56, FacingLeft, nullptr, 3, false},
        {"special F facing +1", {21, 21, 21, 1}, Btn::SKBK, 56, nullptr, nullptr, 3, false},
        {"special G facing -1", {2, 0, 2}, Btn::SKBK, 70, FacingLeft, nullptr, 3, false},
        {"special G facing +1", {1, 0, 1}, Btn::SKBK, 70, nullptr, nullptr, 3, false},
        {"special H facing -1, near", {1, 21}, Btn::SKBK, 71, [](CommandTest& t) { FacingLeft(t); Near(t); }, nullptr, 3,
         false},
        {"special H facing +1, near", {2, 20}, Btn::SKBK, 71, Near, nullptr, 3, false},
        {"no special H from afar", {2, 20}, Btn::SKBK, 0, nullptr, nullptr, 3, false},
        {"guard cancel facing -1 into special F", {2, 19, 21}, Btn::SKBK, 56,
         [](CommandTest& t) { FacingLeft(t); t.Guarding(); t.Gauge(500); }, GaugeIs(0), 3, false},
        {"guard cancel facing +1 into special F", {1, 19, 20}, Btn::SKBK, 56,
         [](CommandTest& t) { t.Guarding(); t.Gauge(500); }, GaugeIs(0), 3, false},
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"back step", {2, 0, 2}, Btn::None, 63, nullptr, nullptr, 3, true, 2},
        {"high jump 61", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 60", {0, 21, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
        {"air jump 79", {35, 0, 35}, Btn::None, 79, [](CommandTest& t) { t.Air(); }, nullptr, 3, false},
    });
}

TEST_P(Fighter9ATest, APatternOfTheOtherFacingStopsTheScan) {
    // Pattern 7 (special B facing +1) met facing -1: nothing fires and the scan ends.
    Use("9A");
    Me().CancelPhase = 1;
    Neutral();
    Me().Facing = -1;
    // Three downs; the tick below adds code 1 with both punches, which completes the facing +1
    // special B motion 19 19 19 1 while the fighter faces -1.
    Motion({19, 19, 19});
    Tick(1, Btn::SPBP);
    EXPECT_EQ(Me().Action, 0);
}

TEST_P(Fighter9ATest, SpecialHUsesTheFullDistance) {
    // 150 pixels apart across and 150 up: 45000 in all, out of range although each axis is near.
    Use("9A");
    Me().CancelPhase = 1;
    Neutral();
    Opp().PosX = Me().PosX + 150;
    Opp().PosY = Me().PosY - 150;
    Opp().GroundY = Opp().PosY.load();
    // Code 2 and then 20 with the kick chord is the special H motion facing +1, which fired at 100
    // across in the rows.
    Motion({2});
    Tick(20, Btn::SKBK);
    EXPECT_EQ(Me().Action, 0);
}

TEST_P(Fighter9ATest, ThrowsTurnAwayFromTheStick) {
    Use("9A");
    Me().CancelPhase = 1;
    Neutral();
    Me().Facing = -1;
    Opp().PosX = Me().PosX + 100;
    // Facing -1 with the opponent to the right, code 2 with both punches throws (action 17, throw
    // code 1) and turns the fighter to facing +1.
    Tick(2, Btn::SPBP);
    EXPECT_EQ(Me().Action, 17);
    EXPECT_EQ(Me().ThrowCode, 1);
    EXPECT_EQ(Me().Facing, 1);
}

// Runs every test above once with parameter 1 and once with 2, named by SideName.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter9ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
