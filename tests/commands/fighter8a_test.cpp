// Fighter 8A's commands on both sides: one row per branch, then the bursts between its forms,
// the kick follow-ups of form 1, the button string, the throw and the win pose.
#include "commands/CommandFixture.h"

namespace command_test {
namespace {

// Adds nothing to CommandTest; it is instantiated at the end for sides 1 and 2.
class Fighter8ATest : public CommandTest {};

// Setup hook for the form-1 rows: in form 1 special F no longer starts by command.
auto Formed = [](CommandTest& t) { t.Me().Form = 1; };
// Tests that type it by hand feed the first six codes one tick each and give the final 20 on the
// tick of the button, so the four neutral ticks sit between the 19 and the 2.
const std::vector<int32_t> kSlow243 = {19, 0, 0, 0, 0, 2, 20};  // 2 4 3 past the 2 4 pattern's window

TEST_P(Fighter8ATest, EachBranchOnItsMotion) {
    // The rows with expected action 0 show the gates: special C in the air and special G need form
    // 1, special F by command needs form 0, and the special throw needs a bar, whose lack also
    // ends the scan.
    RunRows("8A", {
        {"super: 2 4 with two bars", {19, 2}, Btn::SPBP, 4, WithGauge(2000), GaugeIs(1000)},
        {"special A: 2 6 with EX", {19, 1}, Btn::SPBP, 13, WithGauge(1000), GaugeIs(0)},
        {"special A on 1 6", {21, 1}, Btn::SPBP, 13},
        {"special A as an option call", {19, 1}, Btn::OPT, 0, nullptr, OptionIs(50)},
        {"special B: 6 2 3", {1, 19, 20}, Btn::SPBP, 14},
        {"special B as an option call", {1, 19, 20}, Btn::OPT, 0, nullptr, OptionIs(38)},
        {"guard cancel into special B", {1, 19, 20}, Btn::SPBP, 14,
         [](CommandTest& t) { t.Guarding(); t.Gauge(500); }, GaugeIs(0)},
        {"special C: 6 2 4", {1, 19, 2}, Btn::SPBP, 15},
        {"special C as an option call", {1, 19, 2}, Btn::OPT, 0, nullptr, OptionIs(44)},
        {"no special C in the air in form 0", {1, 19, 2}, Btn::SPBP, 0, [](CommandTest& t) { t.Air(); }},
        {"special C in the air in form 1", {1, 19, 2}, Btn::SPBP, 15, [](CommandTest& t) { t.Air(); t.Me().Form = 1; }},
        {"special throw: 4 2 6, paid", {2, 19, 1}, Btn::SPBP, 18, WithGauge(1000),
         [](CommandTest& t) { EXPECT_EQ(t.Me().Gauge, 0); EXPECT_EQ(t.Me().ThrowCode, 92); }},
        {"special throw without a bar ends the scan", {2, 19, 1}, Btn::SPBP, 0},
        {"power-up: 2 4 3 with two bars", kSlow243, Btn::SPBP, 25,
         [](CommandTest& t) { t.Gauge(2000); t.Me().Attack = 5; t.Me().Defence = 99; },
         [](CommandTest& t) {
             // The power-up takes both bars (2000 to 0), sets form 1, raises Attack from 5 to 6,
             // leaves Defence at 99, sets walk speed 12 and clears FinishedAction.
             EXPECT_EQ(t.Me().Form, 1);
             EXPECT_EQ(t.Me().Gauge, 0);
             EXPECT_EQ(t.Me().Attack, 6);
             EXPECT_EQ(t.Me().Defence, 99);
             EXPECT_EQ(t.Me().WalkSpeed, 12);
             EXPECT_EQ(t.Me().FinishedAction, 0);
         }},
        {"power-up as an option call", kSlow243, Btn::OPT, 0, WithGauge(2000),
         [](CommandTest& t) { EXPECT_EQ(t.Me().OptionCallCode, 41); EXPECT_EQ(t.Me().Form, 0); }},
        {"special F: 2 6 kick in form 0", {19, 1}, Btn::SKBK, 56, WithGauge(1000), GaugeIs(0)},
        {"no special F by command in form 1", {19, 1}, Btn::SKBK, 0, Formed},
        {"special E: 6 2 4 kick", {1, 19, 2}, Btn::SKBK, 55},
        {"special G: 2 4 kick in the air in form 1", {19, 2}, Btn::SKBK, 70,
         [](CommandTest& t) { t.Air(); t.Me().Form = 1; }},
        {"no special G in form 0", {19, 2}, Btn::SKBK, 0, [](CommandTest& t) { t.Air(); }},
        {"power-down: 2 4 3 kick in form 1", kSlow243, Btn::SKBK, 25,
         [](CommandTest& t) { t.Me().Form = 1; t.Me().Attack = 6; t.Me().Defence = 99; },
         [](CommandTest& t) {
             // The power-down goes the other way: form 0, Attack 6 to 5, and Defence one lower, 99
             // to 98.
             EXPECT_EQ(t.Me().Form, 0);
             EXPECT_EQ(t.Me().Attack, 5);
             EXPECT_EQ(t.Me().Defence, 98);
         }},
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"back step", {2, 0, 2}, Btn::None, 63, nullptr, nullptr, 3, true, 2},
        {"high jump 61", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
        {"air jump 80", {36, 0, 36}, Btn::None, 80, [](CommandTest& t) { t.Air(); }, nullptr, 3, false},
    });
}

TEST_P(Fighter8ATest, PowerUpWithoutTheArmourSkillEndsTheCall) {
    Use("8A");
    Me().CancelPhase = 1;
    // Every skill bit from 0 to 30 except 0x1000000; without that bit the power-up call below must
    // end with nothing started or paid.
    Me().Skills = 0x7FFFFFFF & ~0x1000000;
    Neutral();
    Gauge(Bars(2));
    for (size_t i = 0; i + 1 < kSlow243.size(); ++i) Tick(Dir(kSlow243[i]));
    Me().Action = 16;  // special D at its first frame would be paid by the end rules
    Me().FrameCounter = 1;
    Me().SpecialPower = 0;
    Tick(Dir(20), Btn::SPBP);
    EXPECT_EQ(Me().Action, 16);
    EXPECT_EQ(Me().Form, 0);
    // Both bars are still there, so neither the power-up nor special D's first-frame price was
    // taken.
    EXPECT_EQ(Me().Gauge, Bars(2));
    EXPECT_EQ(Me().SpecialPower, 0);
}

TEST_P(Fighter8ATest, ABurstInsideABurstNeitherPaysNorChangesPoints) {
    Use("8A");
    Me().CancelPhase = 1;
    Neutral();
    Gauge(Bars(2));
    // Already in action 25, the action both burst rows start, so the power-up and then the
    // power-down only flip the form: no bars are paid and Attack does not change.
    Me().Action = 25;
    Me().Attack = 10;
    for (size_t i = 0; i + 1 < kSlow243.size(); ++i) Tick(Dir(kSlow243[i]));
    Tick(Dir(20), Btn::SPBP);
    EXPECT_EQ(Me().Form, 1);
    EXPECT_EQ(Me().Gauge, Bars(2));
    EXPECT_EQ(Me().Attack, 10);
    for (size_t i = 0; i + 1 < kSlow243.size(); ++i) Tick(Dir(kSlow243[i]));
    Tick(Dir(20), Btn::SKBK);
    EXPECT_EQ(Me().Form, 0);
    EXPECT_EQ(Me().Attack, 10);
}

TEST_P(Fighter8ATest, RepeatedPowerDownsStopAtOnePoint) {
    Use("8A");
    // Starting from Attack 1 and Defence 2 over three power-downs, Attack stays at 1 and Defence
    // goes to 1 and stays there, so neither drops below one.
    Me().Attack = 1;
    Me().Defence = 2;
    for (int i = 0; i < 3; ++i) {
        // Each pass restores cancel phase, form 1 and action 0, so every power-down starts from
        // the same state and must reach action 25.
        Me().CancelPhase = 1;
        Me().Form = 1;
        Me().Action = 0;
        Neutral();
        for (size_t k = 0; k + 1 < kSlow243.size(); ++k) Tick(Dir(kSlow243[k]));
        Tick(Dir(20), Btn::SKBK);
        EXPECT_EQ(Me().Action, 25);
    }
    EXPECT_EQ(Me().Attack, 1);
    EXPECT_EQ(Me().Defence, 1);
}

// One case: the starting action (also put in PrevAction), its frame, the form, the opponent's hit
// counter, the gauge, the button pressed with down, and the action expected after that tick.
struct FollowCase {
    const char* name;
    int32_t action, frame, form, oppHit, gauge;
    Btn button;
    int32_t expect;
};

TEST_P(Fighter8ATest, KickFollowUpsInFormOne) {
    // The limits: E (55) goes to F (56) with the small kick at frame 5 but not at 6, and not in
    // form 0, with 999 gauge or when the opponent's hit counter is 0; G (70) goes to H (71) with
    // the big kick even at gauge 0, but not with a punch.
    const FollowCase cases[] = {
        {"E into F", 55, 5, 1, 3, 1000, Btn::SK, 56},     {"E too late", 55, 6, 1, 3, 1000, Btn::SK, 55},
        {"E in form 0", 55, 3, 0, 3, 1000, Btn::BK, 55},  {"E without a bar", 55, 3, 1, 3, 999, Btn::SK, 55},
        {"E that missed", 55, 3, 1, 0, 1000, Btn::SK, 55}, {"G into H", 70, 8, 1, 3, 0, Btn::BK, 71},
        {"G with a punch", 70, 3, 1, 3, 0, Btn::SP, 70},
    };
    for (const FollowCase& k : cases) {
        // Reruns the fixture's SetUp so each case starts from a fresh state and not from the last
        // case's.
        SetUp();
        Use("8A");
        Neutral();
        Me().Action = k.action;
        Me().PrevAction = k.action;
        Me().InAction = 1;
        Me().FrameCounter = k.frame;
        Me().Form = k.form;
        Opp().HitFrameCounter = k.oppHit;
        Gauge(k.gauge);
        Tick(19, k.button);
        EXPECT_EQ(Me().Action, k.expect) << k.name;
        // A follow-up that fires also clears InAction.
        if (k.expect != k.action) {
            EXPECT_EQ(Me().InAction, 0) << k.name;
        }
    }
}

TEST_P(Fighter8ATest, TheButtonStringNeedsBackAndAKickRequest) {
    // All four mixes of facing and middle direction; only the back string (Dir(2)) gives special D
    // (16), and Dir(1) gives nothing.
    for (int32_t facing : {1, -1}) {
        for (bool back : {true, false}) {
            SetUp();
            Use("8A");
            Me().Facing = facing;
            Gauge(Bars(1));
            Neutral();
            Tick(0, Btn::BP);
            Tick(0, Btn::SP);
            Tick(Dir(back ? 2 : 1));
            Tick(0, Btn::SK);
            Tick(0, Btn::BK, false, 11);
            EXPECT_EQ(Me().Action, back ? 16 : 0) << facing << back;  // no cancel phase needed
        }
    }
}

TEST_P(Fighter8ATest, WinPoseByLifeAndForm) {
    struct WinCase {
        int32_t life, form, pose;
    };
    // Only full life 1000 in form 1 gives pose 49; form 0 or life 999 gives 48, and at life 500
    // action 32 is kept.
    for (const WinCase& w : {WinCase{1000, 1, 49}, WinCase{1000, 0, 48}, WinCase{999, 1, 48}, WinCase{500, 1, 32}}) {
        SetUp();
        Use("8A");
        Me().Action = 32;
        Me().Life = w.life;
        Me().Form = w.form;
        Tick(0);
        EXPECT_EQ(Me().Action, w.pose) << w.life << " form " << w.form;
    }
}

TEST_P(Fighter8ATest, PricesAtFirstFrames) {
    struct PriceCase {
        int32_t action, form, paid;
    };
    // At frame 1, special F (56) costs one bar only in form 1, while special G (70) and special D
    // (16) cost one bar in form 0.
    for (const PriceCase& p : {PriceCase{56, 1, 1}, PriceCase{56, 0, 0}, PriceCase{70, 0, 1}, PriceCase{16, 0, 1}}) {
        SetUp();
        Use("8A");
        Gauge(Bars(2));
        Me().Action = p.action;
        Me().PrevAction = p.action;
        Me().Form = p.form;
        // FrameCounter 1 is the first frame, where one neutral tick must take the price.
        Me().FrameCounter = 1;
        Tick(0);
        EXPECT_EQ(Me().Gauge, Bars(2 - p.paid)) << p.action;
    }
}

INSTANTIATE_TEST_SUITE_P(BothSides, Fighter8ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
