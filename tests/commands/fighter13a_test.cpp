// Fighter 13A's commands on both sides: a row per branch, the follow-ups, the throw-to-chain
// motions, the chord throw, the running fix-ups, the launcher, the carrying of a held opponent,
// and player 2's own patterns 19 and 20.
#include <cstring>

#include "commands/CommandFixture.h"
#include "fighter/Zoom.h"

namespace command_test {
namespace {

// Each test starts through Fresh, which loads 13A by FreshAs, then writes state on both fighters,
// drives ticks and reads the fields back, once per side. ChainState and ChainStarted are the
// shared setup and check of the throw-to-chain rows; when a chain is refused, the middle punch 8
// that ChainState starts keeps running. Tests that loop over cases or facings call Fresh at the
// top of each pass, so each case begins from a newly loaded fighter.
class Fighter13ATest : public CommandTest {
protected:
    void Fresh() { FreshAs("13A"); }
};


// In the last frames of a middle punch, against a full meter, with the extra content open.
void ChainState(CommandTest& t, const char* oppId, int32_t oppForm) {
    // FrameCounter 7 of FrameCount 10 is the earliest frame that counts, since the row that sets 6
    // is refused. The meter needs the full 100, and the row with 99 is refused.
    UnlockBits = 1;
    t.Me().Action = 8;
    t.Me().InAction = 1;
    t.Me().FrameCount = 10;
    t.Me().FrameCounter = 7;
    t.Me().Form = 1;
    t.Opp().Meter = 100;
    t.Opp().Form = oppForm;
    std::strcpy(t.Opp().FighterId, oppId);
}
// Called with 401 for the punch chain and 301 for the kick chain. Only the 2A row starts in a
// nonzero form, so the caller checks SavedForm itself.
void ChainStarted(CommandTest& t, int32_t code) {
    EXPECT_EQ(t.Me().ThrowPhase, 3);
    EXPECT_EQ(t.Me().ThrowCode, code);
    EXPECT_EQ(t.Me().MotionFrameCounter, 0);
    EXPECT_EQ(t.Me().Form, 0);
    EXPECT_EQ(t.Me().InAction, 1);
    EXPECT_EQ(t.Opp().Action, 67);
    EXPECT_EQ(t.Opp().Form, 0);
    EXPECT_EQ(t.Opp().FlipY, 1);
}

TEST_P(Fighter13ATest, EachBranchOnItsMotion) {
    // Rows are grouped by the scan that reads them. A refused row expects 0, or 8 in the chain
    // rows where the middle punch keeps running, or 14 or 15 where a running special stays.
    RunRows("13A", Requested({
        // Punch scan.
        {"special A: df n df", {20, 0, 20}, Btn::SP, 13, WithGauge(1000), GaugeIs(1000)},
        {"special A as EX pays a bar and skips two frames", {20, 0, 20}, Btn::SPBP, 13, WithGauge(1000),
         [](CommandTest& t) {
             // The EX takes the whole 1000 on the spot and starts at frame 2 rather than 0.
             EXPECT_EQ(t.Me().Gauge, 0);
             EXPECT_EQ(t.Me().PrevAction, 13);
             EXPECT_EQ(t.Me().FrameCounter, 2);
             EXPECT_EQ(t.Me().MoveCode, 131);
         }},
        {"special A's EX pays nothing while special A runs", {20, 0, 20}, Btn::SPBP, 13,
         [](CommandTest& t) { t.Gauge(1000); t.Me().PrevAction = 13; }, GaugeIs(1000)},
        {"special A as an option call", {20, 0, 20}, Btn::OPT, 0, WithGauge(1000),
         [](CommandTest& t) {
             EXPECT_EQ(t.Me().OptionCallCode, 38);
             EXPECT_EQ(t.Me().InAction, 0);
             EXPECT_EQ(t.Me().Gauge, 1000);
         }},
        {"super: fwd down db", {1, 19, 21}, Btn::SPBP, 4, WithGauge(2000),
         [](CommandTest& t) {
             EXPECT_EQ(t.Me().Gauge, 1000);
             EXPECT_EQ(t.Me().OptionCounter, -5050);
         }},
        {"special B: fwd down back, no EX", {1, 19, 2}, Btn::SPBP, 14, WithGauge(1000), GaugeIs(1000)},
        {"special B as an option call", {1, 19, 2}, Btn::OPT, 0, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().OptionCallCode, 44); }},
        {"special H in the air: down db back", {19, 21, 2}, Btn::SP, 71, [](CommandTest& t) { t.Air(); }},
        {"special H refused on the ground", {19, 21, 2}, Btn::SP, 0},
        {"special H as an option call", {19, 21, 2}, Btn::OPT, 0, [](CommandTest& t) { t.Air(); },
         [](CommandTest& t) { EXPECT_EQ(t.Me().OptionCallCode, 33); }},
        {"special I: down df fwd", {19, 20, 1}, Btn::BP, 72},
        {"special I as an option call", {19, 20, 1}, Btn::OPT, 0, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().OptionCallCode, 42); }},
        {"special D with a bar, paid later", {19, 1, 19, 1}, Btn::SP, 16, WithGauge(1000), GaugeIs(1000)},
        {"special D refused below a bar", {19, 1, 19, 1}, Btn::SP, 0, WithGauge(999)},
        {"special D refused outside fight mode 11", {19, 1, 19, 1}, Btn::SP, 0,
         [](CommandTest& t) { t.Gauge(1000); t.Me().Variant = 12; }},
        {"special D refused in the air", {19, 1, 19, 1}, Btn::SP, 0, [](CommandTest& t) { t.Gauge(1000); t.Air(); }},
        {"special D as an option call", {19, 1, 19, 1}, Btn::OPT, 0, WithGauge(1000),
         [](CommandTest& t) { EXPECT_EQ(t.Me().OptionCallCode, 41); }},
        {"guard cancel into special A", {1, 19, 20}, Btn::SP, 13, [](CommandTest& t) { t.Guarding(); t.Gauge(500); },
         [](CommandTest& t) {
             EXPECT_EQ(t.Me().InAction, 0);
             EXPECT_EQ(t.Me().Gauge, 0);
             EXPECT_EQ(t.Me().GuardCancel, 1);
         }},
        {"guard cancel short of half a bar", {1, 19, 20}, Btn::SP, 3, [](CommandTest& t) { t.Guarding(); t.Gauge(499); },
         [](CommandTest& t) { EXPECT_EQ(t.Me().GuardCancel, 0); }},
        {"chain motion 401 on the punch", {1, 20, 19}, Btn::SP, 17, [](CommandTest& t) { ChainState(t, "2A", 1); },
         [](CommandTest& t) {
             ChainStarted(t, 401);
             EXPECT_EQ(t.Opp().SavedForm, 1);
         }},
        {"punch chain against 13A", {1, 20, 19}, Btn::SP, 17, [](CommandTest& t) { ChainState(t, "13A", 0); }},
        {"no chain against 12A", {1, 20, 19}, Btn::SP, 8, [](CommandTest& t) { ChainState(t, "12A", 1); }},
        {"no chain against 8A in form 0", {1, 20, 19}, Btn::SP, 8, [](CommandTest& t) { ChainState(t, "8A", 0); }},
        {"chain against 8A in form 1", {1, 20, 19}, Btn::SP, 17, [](CommandTest& t) { ChainState(t, "8A", 1); }},
        {"no chain against 5A in form 0", {1, 20, 19}, Btn::SP, 8, [](CommandTest& t) { ChainState(t, "5A", 0); }},
        {"no chain before the last three frames", {1, 20, 19}, Btn::SP, 8,
         [](CommandTest& t) { ChainState(t, "2A", 0); t.Me().FrameCounter = 6; }},
        {"no chain below a full meter", {1, 20, 19}, Btn::SP, 8,
         [](CommandTest& t) { ChainState(t, "2A", 0); t.Opp().Meter = 99; }},
        {"no chain without the extra content", {1, 20, 19}, Btn::SP, 8,
         [](CommandTest& t) { ChainState(t, "2A", 0); UnlockBits = 0; }},
        // Kick scan.
        {"special B into C near its end while the opponent is hit", {1, 19, 2}, Btn::SK, 15,
         [](CommandTest& t) {
             // Special B at frame 8 of 10 with the opponent hit; the refused row below uses 7, so
             // 8 is the first frame that allows special C.
             t.Me().Action = 14;
             t.Me().FrameCount = 10;
             t.Me().FrameCounter = 8;
             t.Opp().HitFrameCounter = 1;
         },
         [](CommandTest& t) { EXPECT_EQ(t.Me().FrameCounter, 0); }},
        {"no special C one frame earlier", {1, 19, 2}, Btn::SK, 14,
         [](CommandTest& t) {
             t.Me().Action = 14;
             t.Me().FrameCount = 10;
             t.Me().FrameCounter = 7;
             t.Opp().HitFrameCounter = 1;
         }},
        {"special F: fwd down df", {1, 19, 20}, Btn::SK, 56, WithGauge(1000), GaugeIs(1000)},
        {"special F as EX", {1, 19, 20}, Btn::SKBK, 56, WithGauge(1000), GaugeIs(0)},
        {"special G with a bar, paid later", {19, 2, 1}, Btn::BK, 70, WithGauge(1000), GaugeIs(1000)},
        {"special G refused below a bar", {19, 2, 1}, Btn::BK, 0, WithGauge(999)},
        {"special C into E pays its bar at once", {19, 1, 2}, Btn::SK, 55,
         [](CommandTest& t) {
             // 1500 less one bar leaves 500, paid on the same tick, whereas special D and G wait
             // for their first frame to pay.
             t.Gauge(1500);
             t.Me().Action = 15;
             t.Me().InAction = 0;
             t.Me().FrameCount = 10;
             t.Me().FrameCounter = 7;
             t.Opp().HitFrameCounter = 1;
         },
         [](CommandTest& t) {
             EXPECT_EQ(t.Me().Gauge, 500);
             EXPECT_EQ(t.Me().InAction, 1);
             EXPECT_EQ(t.Me().FrameCounter, 0);
         }},
        {"no special E while the opponent is not hit", {19, 1, 2}, Btn::SK, 15,
         [](CommandTest& t) {
             // HitFrameCounter is left at 0, so the opponent counts as not hit, and special C runs
             // on and keeps the 1000.
             t.Gauge(1000);
             t.Me().Action = 15;
             t.Me().FrameCount = 10;
             t.Me().FrameCounter = 9;
         },
         GaugeIs(1000)},
        {"chain motion 301 on the kick", {1, 20, 19}, Btn::SK, 17, [](CommandTest& t) { ChainState(t, "3A", 0); },
         [](CommandTest& t) { ChainStarted(t, 301); }},
        {"no kick chain against 13A", {1, 20, 19}, Btn::SK, 8, [](CommandTest& t) { ChainState(t, "13A", 0); }},
        // Dash and up scans.
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"back step", {2, 0, 2}, Btn::None, 63, nullptr, nullptr, 3, true, 2},
        {"high jump 61", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 61 on n df ur", {0, 20, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 60", {0, 19, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
        {"air jump 78", {34, 0, 34}, Btn::None, 78, nullptr, nullptr, 3, false},
        {"air jump 79", {35, 0, 35}, Btn::None, 79, nullptr, nullptr, 3, false},
        {"air jump 80", {36, 0, 36}, Btn::None, 80, nullptr, nullptr, 3, false},
    }));
}

TEST_P(Fighter13ATest, SpecialsGAndDArePaidAtTheirFirstFrame) {
    // 70 and 16 are special G and special D, the two rows whose bar waits; 1500 less one bar
    // leaves 500.
    for (int32_t action : {70, 16}) {
        Fresh();
        Me().Gauge = 1500;
        Me().Action = action;
        Me().PrevAction = action;
        Me().FrameCounter = 1;
        Tick(0);
        EXPECT_EQ(Me().Gauge, 500) << action;
        Me().Gauge = 300;
        Tick(0);  // every call that finds frame 1 pays, never below 0
        EXPECT_EQ(Me().Gauge, 0) << action;
    }
}

// The super's motion followed by forward: player 1's pattern 19 or 20 (a diagonal, then the
// opposite horizontal within five ticks) stops the scan first; player 2's needs three diagonal
// entries, so the super goes off unless down-back was held for three ticks.
TEST_P(Fighter13ATest, TheSuperFollowedByForwardDependsOnTheSide) {
    // Each case runs for both facings, and only the number of repeated down-back entries changes:
    // 1, 2, then 3.
    struct Case {
        std::initializer_list<int32_t> motion;
        bool p2Fires;
    } cases[] = {{{1, 19, 21, 1}, true}, {{1, 19, 21, 21, 1}, true}, {{1, 19, 21, 21, 21, 1}, false}};
    for (const Case& k : cases) {
        for (int32_t facing : {1, -1}) {
            Fresh();
            Me().Facing = facing;
            Me().Gauge = Bars(2);
            const size_t n = k.motion.size();
            size_t i = 0;
            // i counts the entries, so only the final forward carries the chord SPBP, and every
            // earlier entry goes in with no button.
            for (int32_t s : k.motion) Tick(Dir(s), ++i == n ? Btn::SPBP : Btn::None);
            EXPECT_EQ(Me().Action == 4, SideNo() == 2 && k.p2Fires) << n << " facing " << facing;
        }
    }
}

TEST_P(Fighter13ATest, AnAirJumpAfterADiagonalAndTheOppositeHorizontal) {
    for (int32_t facing : {1, -1}) {
        Fresh();
        Me().Facing = facing;
        // Down-forward, back, up and neutral, then up again. Player 2 gets air jump 78 from the
        // second up, while player 1's pattern stops the scan as in the super test above and the
        // action stays 0.
        for (int32_t s : {20, 2, 34, 0}) Tick(s);
        Tick(34);
        EXPECT_EQ(Me().Action, SideNo() == 2 ? 78 : 0) << facing;
    }
}

TEST_P(Fighter13ATest, TheChordThrowTurnsTowardTheStick) {
    // Columns: starting facing, stick, air, facing afterwards, opponent X, action, throw code. The
    // opponent always starts at X 400 at the fighter's height.
    struct Case {
        int32_t facing, stick;
        bool air;
        int32_t facingAfter, oppX, action, throwCode;
    } cases[] = {
        {1, 1, false, 1, 400, 18, 92},   // toward: nothing moves
        {1, 2, false, -1, 305, 18, 92},  // back: turns, the opponent five pixels in front
        {-1, 1, false, 1, 295, 18, 92},
        {1, 1, true, 1, 400, 0, 0},      // in the air only the throw's phase starts
    };
    for (const Case& k : cases) {
        Fresh();
        Me().Facing = k.facing;
        Opp().PosX = 400;
        Opp().PosY = Me().PosY.load();
        if (k.air) Air();
        Tick(k.stick, Btn::SPBP);
        EXPECT_EQ(Me().Facing, k.facingAfter);
        EXPECT_EQ(Opp().PosX, k.oppX);
        EXPECT_EQ(Me().Action, k.action);
        EXPECT_EQ(Me().ThrowCode, k.throwCode);
        // The throw phase starts in every case, including the air one, where the action and the
        // throw code stay 0.
        EXPECT_EQ(Me().ThrowPhase, 1);
        EXPECT_EQ(Me().InAction, 1);
        EXPECT_EQ(Opp().Facing, -Me().Facing);
    }
    // Out of reach, on a held button or during an action: nothing.
    for (int k = 0; k < 3; ++k) {
        Fresh();
        // 500 is out of reach, while 400, the distance used above, is in reach.
        Opp().PosX = k == 0 ? 500 : 400;
        Opp().PosY = Me().PosY.load();
        if (k == 2) Me().InAction = 1;
        Tick(1, Btn::SPBP, k == 1);
        EXPECT_EQ(Me().ThrowPhase, 0) << k;
    }
}

TEST_P(Fighter13ATest, RunningFixUps) {
    // A throw L holding a hit opponent at its motion frame 10 drops it.
    Fresh();
    Me().ThrowPhase = 3;
    Me().ThrowCode = 92;
    Me().MotionFrameCounter = 10;
    Opp().HitFrameCounter = 3;
    Opp().Rotation = 90;
    Opp().FrameCount = 9;
    Tick(0);
    EXPECT_EQ(Opp().Rotation, 0);
    EXPECT_EQ(Opp().Action, 24);
    EXPECT_EQ(Opp().PrevAction, 24);
    EXPECT_EQ(Opp().DownFrameCounter, 4);
    // A finished special C that left the opponent spinning drops it.
    Fresh();
    Me().FinishedAction = 15;
    Opp().HitFrameCounter = 3;
    Opp().Rotation = 180;
    Opp().FrameCount = 8;
    Tick(0);
    EXPECT_EQ(Opp().Rotation, 0);
    EXPECT_EQ(Opp().Action, 24);
    EXPECT_EQ(Opp().DownFrameCounter, 4);
    // ... not while the opponent does not spin.
    Fresh();
    Me().FinishedAction = 55;
    Opp().HitFrameCounter = 3;
    Opp().Action = 5;
    Tick(0);
    EXPECT_EQ(Opp().Action, 5);
    // Special A in the air skips three frames before its end.
    Fresh();
    Air();
    Me().Action = 13;
    Me().PrevAction = 13;
    Me().FrameCount = 10;
    // With FrameCount 10, counter 6 jumps straight to 9.
    Me().FrameCounter = 6;
    Tick(0);
    EXPECT_EQ(Me().FrameCounter, 9);
    // An air throw A holds its fifth frame while it falls.
    Fresh();
    Air();
    Me().ThrowPhase = 3;
    Me().ThrowCode = 1;
    Me().MotionFrameCounter = 6;
    // With WalkSpeed 4, against 5 in 12A's version, motion frame 6 is set back to 5 and the drop
    // is 30 rather than 37.
    Me().WalkSpeed = 4;
    // Read after Air(), so the drop is measured from the airborne height.
    const int32_t y = Me().PosY;
    Tick(0);
    EXPECT_EQ(Me().MotionFrameCounter, 5);
    EXPECT_EQ(Me().FrameNo, 5);
    EXPECT_EQ(Me().PosY, y + 30);
}

TEST_P(Fighter13ATest, ACrouchingMiddlePunchThatFelledLaunches) {
    struct Case {
        int32_t stick, action;
    } cases[] = {{34, 59}, {35, 60}, {36, 61}};
    for (const Case& k : cases) {
        Fresh();
        // With bit 0x8 cleared, the launch still happens, and each up stick maps to its own jump:
        // 34 to 59, 35 to 60, 36 to 61.
        Me().Skills = 0x7FFFFFFF & ~0x8;  // no high-jump skill
        Me().Action = 27;
        Me().InAction = 1;
        Me().LastHitAttack = 27;
        Me().FrameCounter = 5;
        Me().Gauge = 1000;
        Opp().DownFrameCounter = 10;
        Tick(k.stick);
        EXPECT_EQ(Me().Action, k.action);
        EXPECT_EQ(Me().InAction, 0);
        EXPECT_EQ(Me().Gauge, 500);  // not free: half a bar
    }
    // Not before frame 5, nor while the opponent stands.
    for (int k = 0; k < 2; ++k) {
        Fresh();
        Me().Skills = 0x7FFFFFFF & ~0x8;
        Me().Action = 27;
        Me().InAction = 1;
        Me().LastHitAttack = 27;
        Me().FrameCounter = k == 0 ? 4 : 5;
        // k 0 has the opponent down but the punch at frame 4; k 1 is at frame 5 but the opponent
        // is standing.
        Opp().DownFrameCounter = k == 0 ? 10 : 0;
        Tick(34);
        EXPECT_EQ(Me().Action, 27) << k;
    }
}

TEST_P(Fighter13ATest, CarryingAHeldOpponent) {
    Fresh();
    Opp().HeldByGrab = 1;
    // y is read once and reused after each later Fresh, so the checks assume that Fresh always
    // puts the fighter at the same height.
    const int32_t y = Me().PosY;
    Tick(34);  // the chain presses' carry and the fighter's own
    EXPECT_EQ(Me().PosY, y - 2 * (PushStep / 4));
    Fresh();
    Opp().HeldByGrab = 1;
    Opp().Stick = 34;
    Tick(0);  // the held opponent's stick moves only the fighter's own carry
    EXPECT_EQ(Me().PosY, y - PushStep / 4);
    Fresh();
    Opp().HeldByGrab = 1;
    Opp().Stick = 34;
    Opp().ControlDigits = 1;  // a computer-driven opponent steers nothing
    Tick(0);
    EXPECT_EQ(Me().PosY, y);
}

TEST_P(Fighter13ATest, AStepEndsWhenForwardIsLetGo) {
    Fresh();
    Me().Action = 62;
    Me().InAction = 1;
    Tick(1);
    EXPECT_EQ(Me().Action, 62);
    Tick(0);
    EXPECT_EQ(Me().Action, 0);
    // Unlike 11A's step, ending this one leaves InAction at 1.
    EXPECT_EQ(Me().InAction, 1);
}

// Runs every test once per side, so each SideNo() branch above is checked both ways.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter13ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
