// Fighter 6A's commands on both sides: one row per branch, then the form changes of specials F
// and G, the chain throws out of throw L, throw L itself, special E's price, carrying a held
// opponent and the win pose.
#include <cstring>

#include "commands/CommandFixture.h"
#include "fighter/Chains.h"

namespace command_test {
namespace {

// Parameterised by side through the instantiation at the end.
class Fighter6ATest : public CommandTest {};

// snprintf cuts the id to the size of FighterId and always ends it with a terminator.
void SetId(FighterState& f, const char* id) { std::snprintf(f.FighterId, sizeof f.FighterId, "%s", id); }
// Early in the fighter's own throw L against an opponent with a full meter.
auto InThrowL(const char* opponent, int32_t opponentForm = 0) {
    // The lambda captures the opponent id pointer and form by value, and sets the global
    // UnlockBits along with both fighters' state.
    return [opponent, opponentForm](CommandTest& t) {
        UnlockBits = 1;
        t.Me().ThrowCode = 92;
        t.Me().MotionFrameCounter = 2;
        t.Me().Form = 1;
        t.Opp().Meter = 100;
        t.Opp().Form = opponentForm;
        SetId(t.Opp(), opponent);
    };
}
// Check for a chain throw: the given code in phase 3, the opponent in action 67 with SavedForm 1,
// and both fighters' forms reset to 0.
auto ChainThrow(int32_t code) {
    return [code](CommandTest& t) {
        EXPECT_EQ(t.Me().ThrowCode, code);
        EXPECT_EQ(t.Me().ThrowPhase, 3);
        EXPECT_EQ(t.Opp().Action, 67);
        EXPECT_EQ(t.Opp().SavedForm, 1);
        EXPECT_EQ(t.Opp().Form, 0);
        EXPECT_EQ(t.Me().Form, 0);
    };
}

// The chain-throw rows start from InThrowL. They start nothing against 1A, nothing against 8A in
// form 0, and nothing once MotionFrameCounter has reached 4.
TEST_P(Fighter6ATest, EachBranchOnItsMotion) {
    RunRows("6A", {
        {"special F in form 0", {19, 1}, Btn::SPBP, 56},
        {"special G in form 1", {19, 1}, Btn::SPBP, 70, [](CommandTest& t) { t.Me().Form = 1; }},
        {"special G in form 3", {19, 1}, Btn::SPBP, 70, [](CommandTest& t) { t.Me().Form = 3; }},
        {"2 6 without the skill only holds", {19, 1}, Btn::SPBP, 0,
         [](CommandTest& t) { t.Me().Skills = 0x7FFFFFFF & ~0x2000; },
         [](CommandTest& t) { EXPECT_EQ(t.Me().InAction, 1); }},
        {"super: 2 1 4 made slowly", {19, 0, 0, 0, 0, 21, 2}, Btn::SPBP, 4, WithGauge(2000), GaugeIs(1000)},
        {"special B with EX", {1, 19, 20}, Btn::SPBP, 14, WithGauge(1000), GaugeIs(0)},
        {"special C with EX", {19, 2}, Btn::SPBP, 15, WithGauge(1000), GaugeIs(0)},
        {"special D: 2 4 2 4", {19, 2, 19, 2}, Btn::SPBP, 16, WithGauge(1000), GaugeIs(1000)},
        {"special D only in fight mode 11", {19, 2, 19, 2}, Btn::SPBP, 0,
         [](CommandTest& t) { t.Gauge(1000); t.Me().Variant = 13; }},
        {"chain throw 401 out of throw L", {1, 20, 19}, Btn::SPBP, 17, InThrowL("3A", 1), ChainThrow(401)},
        {"no chain throw against 1A", {1, 20, 19}, Btn::SPBP, 0, InThrowL("1A", 1)},
        {"chain throw against 8A out of its form 0", {1, 20, 19}, Btn::SPBP, 17, InThrowL("8A", 1)},
        {"no chain throw against 8A in form 0", {1, 20, 19}, Btn::SPBP, 0, InThrowL("8A", 0)},
        {"no chain throw later in throw L", {1, 20, 19}, Btn::SPBP, 0,
         [](CommandTest& t) { InThrowL("3A")(t); t.Me().MotionFrameCounter = 4; }},
        {"armour break: 2 4 3 made slowly", {19, 0, 0, 0, 0, 2, 20}, Btn::SPBP, 25},
        {"no armour break in form 2", {19, 0, 0, 0, 0, 2, 20}, Btn::SPBP, 0, [](CommandTest& t) { t.Me().Form = 2; }},
        {"special A: 2 6 kick with EX", {19, 1}, Btn::SKBK, 13, WithGauge(1000), GaugeIs(0)},
        {"special E in the air, paid at once", {19, 1, 19, 1}, Btn::SKBK, 55,
         [](CommandTest& t) { t.Air(); t.Gauge(1000); }, GaugeIs(0)},
        {"special E above the ground line even on an object", {19, 1, 19, 1}, Btn::SKBK, 55,
         [](CommandTest& t) { t.Air(); t.Me().OnGround = 1; t.Gauge(1000); }},
        {"no special E on the ground", {19, 1, 19, 1}, Btn::SKBK, 0, WithGauge(1000)},
        {"guard cancel into the big kick", {1, 19, 20}, Btn::SKBK, 11,
         [](CommandTest& t) { t.Guarding(); t.Gauge(500); },
         [](CommandTest& t) { EXPECT_EQ(t.Me().GuardCancel, 1); EXPECT_EQ(t.Me().Gauge, 0); }},
        {"chain throw 301 out of throw L", {1, 20, 19}, Btn::SKBK, 17, InThrowL("3A", 1), ChainThrow(301)},
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"back step", {2, 0, 2}, Btn::None, 63, nullptr, nullptr, 3, true, 2},
        {"high jump 61", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 60", {0, 19, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"air jump 78", {34, 0, 34}, Btn::None, 78, [](CommandTest& t) { t.Air(); }, nullptr, 3, false},
    });
}

// When special F's FrameCounter goes from 10 to 11 the action ends and the form rises by one: 0
// becomes 1 and 2 becomes 3.
TEST_P(Fighter6ATest, SpecialFEndsInTheOddForm) {
    for (int32_t form : {0, 2}) {
        SetUp();
        Use("6A");
        Me().Form = form;
        Me().Action = 56;
        Me().FrameCounter = 10;
        Tick(0);
        EXPECT_EQ(Me().Form, form);
        Me().FrameCounter = 11;
        Tick(0);
        EXPECT_EQ(Me().Form, form + 1);
        EXPECT_EQ(Me().Action, 0);
    }
}

// Companion 1 sits at distance 250 and companion 2 at the fighter's own spot. Only companion 1 is
// taken back on this tick, and the form falls from 1 to 0.
TEST_P(Fighter6ATest, SpecialGTakesBackOneNearCompanionPerTick) {
    Use("6A");
    Me().Form = 1;
    Me().Action = 70;
    Me().FrameCounter = 4;
    // Both companions start in phase 2, so the tick must choose between them.
    Me().Opt1Phase = 2;
    Me().Opt2Phase = 2;
    Me().Opt1Angle = 30;
    Me().Opt1Pos[0] = Me().PosX + 150;  // 150² + 200² = 62500: just within reach
    Me().Opt1Pos[1] = Me().PosY + 200;
    Me().Opt2Pos[0] = Me().PosX.load();
    Me().Opt2Pos[1] = Me().PosY.load();
    Tick(0);
    EXPECT_EQ(Me().Form, 0);
    EXPECT_EQ(Me().Opt1Phase, 0);
    EXPECT_EQ(Me().Opt1Angle, 0);
    EXPECT_EQ(Me().Opt2Phase, 2);  // the form slot 1 left is even: slot 2 stays out
    SetUp();
    Use("6A");
    Me().Form = 3;
    Me().Action = 70;
    Me().FrameCounter = 5;
    // At 251 along x alone the squared distance is 63001, above 62500, so neither companion is
    // taken back.
    Me().Opt1Pos[0] = Me().PosX + 251;
    Me().Opt1Pos[1] = Me().PosY.load();
    Me().Opt2Pos[0] = Me().PosX + 251;
    Me().Opt2Pos[1] = Me().PosY.load();
    Tick(0);
    EXPECT_EQ(Me().Form, 3);  // too far
}

// On the ground, stick 1 faces the fighter 1 and stick 2 faces it -1. The opponent is pulled onto
// the fighter's x either way and keeps its facing.
TEST_P(Fighter6ATest, ThrowLTurnsTowardTheStickOnTheGround) {
    for (int32_t stick : {1, 2}) {
        SetUp();
        Use("6A");
        Me().CancelPhase = 1;
        Neutral();
        Opp().PosX = Me().PosX + 100;
        Opp().Facing = 1;
        Tick(stick, Btn::SPBP, true);  // a held chord is enough
        EXPECT_EQ(Me().Action, 18);
        EXPECT_EQ(Me().ThrowCode, 92);
        EXPECT_EQ(Me().Facing, stick == 1 ? 1 : -1);
        EXPECT_EQ(Opp().PosX, Me().PosX);
        EXPECT_EQ(Opp().Facing, 1);  // unchanged
    }
    SetUp();
    Use("6A");
    Me().CancelPhase = 1;
    Neutral();
    // In the air, with the opponent 10 units away, the same input starts nothing.
    Air();
    Opp().PosX = Me().PosX + 10;
    Tick(1, Btn::SPBP);
    EXPECT_EQ(Me().Action, 0);
}

// Repeating E's motion while in action 55 takes no gauge: two bars stay two bars.
TEST_P(Fighter6ATest, RepeatingSpecialEDuringItPaysNothing) {
    Use("6A");
    Me().CancelPhase = 1;
    Neutral();
    Air();
    Gauge(Bars(2));
    Me().Action = 55;
    Me().InAction = 0;
    Motion({19, 1, 19});
    Tick(Dir(1), Btn::SKBK);
    EXPECT_EQ(Me().Gauge, Bars(2));
    EXPECT_EQ(Me().Action, 55);
    EXPECT_EQ(Me().InAction, SideNo() == 1 ? 1 : 0);  // player 1 starts it again, player 2 leaves it
}

// Carrying the held opponent moves the fighter up by PushStep / 4 on top of what ChainPress alone
// moves.
TEST_P(Fighter6ATest, TheStickCarriesAHeldOpponent) {
    // On top of the chain presses' own carrying.
    Use("6A");
    Opp().HeldByGrab = 1;
    const int32_t y = Me().PosY;
    Me().Stick = 34;
    ChainPress(SideNo());
    // chainMove is ChainPress's own shift. PosY is then reset so the tick's total can be checked
    // as chainMove plus PushStep / 4.
    const int32_t chainMove = y - Me().PosY;
    Me().PosY = y;
    Tick(34);
    EXPECT_EQ(Me().PosY, y - chainMove - PushStep / 4);
}

// Life 501 gives pose 48; at 500, exactly half, the fighter stays in 32.
TEST_P(Fighter6ATest, WinPoseAboveHalfTheLife) {
    for (int32_t life : {501, 500}) {
        SetUp();
        Use("6A");
        Me().Action = 32;
        Me().Life = life;
        Tick(0);
        EXPECT_EQ(Me().Action, life == 501 ? 48 : 32) << life;
    }
}

// SideName names each instance by its side.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter6ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
