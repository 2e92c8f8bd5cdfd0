// Fighter 4A's commands on both sides: one row per branch, then the held specials, the shared
// kick motion of the super and throw L, the back throw, the button string, the run and the win
// poses.
#include "commands/CommandFixture.h"

namespace command_test {
namespace {

// Parameterised by side through the instantiation at the end, so each test runs once as player 1
// and once as player 2.
class Fighter4ATest : public CommandTest {};

// Row setup: puts the fighter in the air with a gauge of 1000, so the air rows show that G and H
// leave the gauge at 1000.
auto InAirWithBar = [](CommandTest& t) { t.Air(); t.Gauge(1000); };
// Row check that passes only when the fighter is left holding, with InAction at 1.
auto Held = [](CommandTest& t) { EXPECT_EQ(t.Me().InAction, 1); };

TEST_P(Fighter4ATest, EachBranchOnItsMotion) {
    // Each row names a case and gives its stick motion, button, expected action, optional setup
    // and check, and for some rows the side it is limited to. An expected action of 0 means the
    // input must start nothing; the super and throw L rows split the same 1 20 19 kick motion by
    // gauge, super mode and side.
    RunRows("4A", {
        {"special A: 2 6 with EX", {19, 1}, Btn::SPBP, 13, WithGauge(1000),
         [](CommandTest& t) { EXPECT_EQ(t.Me().Gauge, 0); EXPECT_EQ(t.Me().MoveCode, 131); }},
        {"special A on 1 6: player 2 only", {21, 1}, Btn::SPBP, 13, nullptr, nullptr, 2},
        {"1 6 with a punch is nothing for player 1", {21, 1}, Btn::SPBP, 0, nullptr, nullptr, 1},
        {"special G in the air, no EX", {19, 1}, Btn::SPBP, 70, InAirWithBar, GaugeIs(1000)},
        {"special B: 6 2 3 with EX", {1, 19, 20}, Btn::SPBP, 14, WithGauge(1000), GaugeIs(0)},
        {"special H: 4 2 1 in the air", {2, 19, 21}, Btn::SPBP, 71, InAirWithBar},
        {"4 2 1 on the ground does nothing", {2, 19, 21}, Btn::SPBP, 0, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().InAction, 0); }},
        {"guard cancel into special B", {1, 19, 20}, Btn::SPBP, 14,
         [](CommandTest& t) { t.Guarding(); t.Gauge(500); },
         [](CommandTest& t) { EXPECT_EQ(t.Me().Gauge, 0); EXPECT_EQ(t.Me().GuardCancel, 1); }},
        {"special C: 2 4 with EX", {19, 2}, Btn::SPBP, 15, WithGauge(1000), GaugeIs(0)},
        {"special I: 2 6 4, paid at frame 1", {19, 1, 2}, Btn::SPBP, 72, WithGauge(1000), GaugeIs(1000)},
        {"special I needs a bar: the scan ends on its pattern", {19, 1, 2}, Btn::SPBP, 0},
        {"armour break: 2 4 3 made slowly", {19, 0, 0, 0, 0, 2, 20}, Btn::SPBP, 25},
        {"special E: 2 6 kick with EX", {19, 1}, Btn::SKBK, 55, WithGauge(1000), GaugeIs(0)},
        {"special E on 1 6", {21, 1}, Btn::SKBK, 55},
        {"special F: 2 4 kick", {19, 2}, Btn::SKBK, 56},
        {"super on the kick chord", {1, 20, 19}, Btn::SKBK, 4, WithGauge(2000),
         [](CommandTest& t) { EXPECT_EQ(t.Me().Gauge, 1000); EXPECT_EQ(t.Me().OptionCounter, -5050); }},
        {"throw L on the same motion with one bar", {1, 20, 19}, Btn::SKBK, 18, WithGauge(1000),
         [](CommandTest& t) { EXPECT_EQ(t.Me().ThrowCode, 92); EXPECT_EQ(t.Me().ThrowPhase, 1); }},
        {"throw L while super mode runs", {1, 20, 19}, Btn::SKBK, 18,
         [](CommandTest& t) { t.Gauge(2000); t.Me().SuperTimer = 50; }},
        {"super in the air: player 1", {1, 20, 19}, Btn::SKBK, 4, [](CommandTest& t) { t.Air(); t.Gauge(2000); },
         nullptr, 1},
        {"super in the air: player 2 throws instead", {1, 20, 19}, Btn::SKBK, 18,
         [](CommandTest& t) { t.Air(); t.Gauge(2000); }, nullptr, 2},
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"back step", {2, 0, 2}, Btn::None, 63, nullptr, nullptr, 3, true, 2},
        {"high jump 61", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 60", {0, 21, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
        {"air jump 78", {34, 0, 34}, Btn::None, 78, [](CommandTest& t) { t.Air(); }, nullptr, 3, false},
        {"air jump 80", {36, 0, 36}, Btn::None, 80, [](CommandTest& t) { t.Air(); }, nullptr, 3, false},
    });
}

// With every skill bit set but 0x100, 2 6 punch does not start special A: Action stays 0, the
// fighter holds with InAction 1, and the bar is still taken, leaving PrevAction 13 and MoveCode
// 131.
TEST_P(Fighter4ATest, HeldSpecialsHoldAndPayWithoutTheirSkill) {
    Use("4A");
    Neutral();
    Me().CancelPhase = 1;
    Me().Skills = 0x7FFFFFFF & ~0x100;
    Gauge(Bars(1));
    Motion({19});
    // Completes 2 6, since Motion has already put 19 in the history.
    Tick(Dir(1), Btn::SPBP);
    EXPECT_EQ(Me().Action, 0);
    EXPECT_EQ(Me().InAction, 1);
    EXPECT_EQ(Me().Gauge, 0);
    EXPECT_EQ(Me().PrevAction, 13);
    EXPECT_EQ(Me().MoveCode, 131);
}

// For stick 1 the fighter turns to face -1 and the opponent is moved onto its x; for stick 2
// facing stays 1 and the opponent keeps its 100-unit lead.
TEST_P(Fighter4ATest, TheBackThrowTurnsSoTheStickPointsBack) {
    for (int32_t stick : {1, 2}) {
        // Reruns the fixture's SetUp so each stick value starts from the same state.
        SetUp();
        Use("4A");
        Me().CancelPhase = 1;
        Neutral();
        Opp().PosX = Me().PosX + 100;
        Air();  // the ground is not asked for
        // Puts the opponent level with the airborne fighter, so only the stick and the 100-unit
        // gap decide the throw.
        Opp().PosY = Me().PosY.load();
        Tick(stick, Btn::SPBP);
        EXPECT_EQ(Me().Action, 17) << stick;
        EXPECT_EQ(Me().Facing, stick == 1 ? -1 : 1);
        EXPECT_EQ(Opp().Facing, -Me().Facing);
        EXPECT_EQ(Opp().PosX, stick == 1 ? Me().PosX : Me().PosX + 100);  // moved only when turning
        EXPECT_EQ(Me().ThrowCode, 1);
    }
}

// SP SP 4-or-6 SK BP, each in its own attack-history entry, on the big punch's request.
void ButtonString(CommandTest& t, int32_t side) {
    // Two SP taps, then the side direction alone, then SK, each on its own tick.
    t.Tick(0, Btn::SP);
    t.Tick(0, Btn::SP);
    t.Tick(side);
    t.Tick(0, Btn::SK);
    // Only this last press carries the request value 8.
    t.Tick(0, Btn::BP, false, 8);
}

// Both directions of the middle entry and both facings must start action 16. The bar stays full
// until the action reaches frame 1.
TEST_P(Fighter4ATest, TheButtonStringStartsSpecialDEitherWay) {
    for (int32_t side : {1, 2}) {
        for (int32_t facing : {1, -1}) {
            SetUp();
            Use("4A");
            Me().CancelPhase = 1;
            Me().Facing = facing;
            Gauge(Bars(1));
            Neutral();
            ButtonString(*this, side);
            EXPECT_EQ(Me().Action, 16) << side << " " << facing;
            EXPECT_EQ(Me().Gauge, Bars(1));
            // Forcing frame 1 makes the next tick charge the one bar checked below.
            Me().FrameCounter = 1;
            Tick(0);
            EXPECT_EQ(Me().Gauge, 0);  // paid at its first frame
        }
    }
}

// With request 8 the jump does not start and Action stays 0. With request 0 the same stick history
// gives high jump 59.
TEST_P(Fighter4ATest, AChainScanWithoutMatchBlocksTheUpScan) {
    // The jump motion 5 2 8 lies in the stick history; in the attack history the button entries
    // push its 2 out of the jump pattern's window, so there nothing matches.
    for (int32_t request : {8, 0}) {
        SetUp();
        Use("4A");
        Neutral();
        Tick(0);
        Tick(19, Btn::SP);
        Tick(0, Btn::SP);
        Tick(0, Btn::SP);
        // The 34 entry completes 5 2 8 in the stick history.
        Tick(34, Btn::None, false, request);
        EXPECT_EQ(Me().Action, request == 8 ? 0 : 59) << request;
    }
}

// A step whose FrameCounter reaches 8 while the stick still holds 1 is restarted, so FrameCounter
// goes back to 1 instead of the step ending.
TEST_P(Fighter4ATest, AStepReachingFrameEightRunsOn) {
    Use("4A");
    Neutral();
    Motion({1, 0, 1, 1, 1});
    Me().Action = 62;
    Me().FrameCounter = 8;
    Tick(1, Btn::None, false, 1);
    EXPECT_EQ(Me().FrameCounter, 1);
}

// One win-pose case: the life left, whether the unlock bit is set, and the pose action expected
// after one tick from action 32.
struct WinCase {
    int32_t life;
    bool unlocked;
    int32_t pose;
};

// Without the unlock bit even full life stays at pose 32.
TEST_P(Fighter4ATest, WinPoseByTheLifeLeft) {
    // Exactly two thirds counts as below two thirds, exactly one third as below one third.
    for (const WinCase& w : {WinCase{1000, true, 49}, WinCase{667, true, 49}, WinCase{666, true, 48},
                             WinCase{334, true, 48}, WinCase{333, true, 32}, WinCase{1000, false, 32}}) {
        SetUp();
        Use("4A");
        UnlockBits = w.unlocked ? 1 : 0;
        Me().Action = 32;
        Me().Life = w.life;
        Tick(0);
        EXPECT_EQ(Me().Action, w.pose) << w.life;
    }
    SetUp();
    Use("4A");
    UnlockBits = 1;
    // A MaxLife of 3 makes the thirds whole numbers, so Life 2 and Life 1 land exactly on the
    // boundaries.
    Me().MaxLife = 3;
    Me().Life = 2;  // exactly two thirds
    Me().Action = 32;
    Tick(0);
    EXPECT_EQ(Me().Action, 48);
    Me().Life = 1;  // exactly one third
    Me().Action = 32;
    Tick(0);
    EXPECT_EQ(Me().Action, 32);
}

TEST_P(Fighter4ATest, SpecialIIsPaidAtItsFirstFrame) {
    Use("4A");
    Gauge(Bars(2));
    Me().Action = 72;
    Me().FrameCounter = 1;
    Tick(0);
    EXPECT_EQ(Me().Gauge, Bars(1));
}

// SideName names each instance by its side, 1 or 2.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter4ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
