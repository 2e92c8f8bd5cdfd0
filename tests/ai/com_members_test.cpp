// The members of fighters 1A, 4A, 7A, 9A, 12A, 13A, 21A, 11A and 10A: their bands at the exact
// boundary distances, their chains and their own rules.
#include "ComFixture.h"
#include "fighter/StatusTimers.h"
#include "state/Camera.h"
#include "render/Hud.h"
#include "shell/Screen.h"
#include "state/DramaState.h"
#include "story/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"

namespace {

using MemberFn = void (*)(int, int32_t);

class ComMembersTest : public ComFixture {
protected:
    void TearDown() override {
        ZoomDenominator = 100;
        StageScale = 100;
        CameraX = 0;
        CameraY = 0;
        CameraHomeY = 0;
        LoseDramaNo = 0;
        ComFixture::TearDown();
    }
    // Player 1 (computer) runs the member at distance dx with the given ComRandom; returns its
    // request. The request before the call is 5, so "nothing chosen" shows as 5.
    static int32_t Run(MemberFn fn, int32_t factor, int32_t dx, int32_t rnd) {
        Place(1, dx, factor);
        Player1.RequestedAction = 5;
        fn(1, rnd);
        return Player1.RequestedAction;
    }
    // A stunned opponent (hit reaction running) for the follow-up chains.
    static void Stun() { Player2.HitFrameCounter = 5; }
};

struct BandCase {
    int32_t dx, rnd, want;
};

void ExpectBands(MemberFn fn, int32_t factor, std::initializer_list<BandCase> cases, const char* name) {
    for (const BandCase& c : cases) {
        ComFixture::PlaceFighters(1, c.dx, factor);
        Player1.RequestedAction = 5;
        fn(1, c.rnd);
        EXPECT_EQ(Player1.RequestedAction, c.want) << name << " dx " << c.dx << " rnd " << c.rnd;
    }
}

// ---------------------------------------------------------------------------- 1A

TEST_F(ComMembersTest, OneABandsAtTheirBounds) {
    ExpectBands(ComAI1A, 120,
                {{583, 0, 13},    // exactly 339889: G2 (%4 0 -> specialA), not G1
                 {584, 0, 2},     // G1 (%2 0 -> walk toward)
                 {437, 2, 2},     // G3 %2 0 -> walk; G2 %4 2 -> walk as well
                 {346, 2, 13},    // G7 %2 0 -> 13
                 {309, 2, 11},    // G8 %2 0 -> 11
                 {170, 0, 8},     // G13 %2 0 -> 8
                 {169, 0, 10}},   // G14 %2 0 -> 10
                "1A");
}

TEST_F(ComMembersTest, OneAThrowPicksOfG16) {
    // ComRandom 2: G16 %4 = 2 asks for the throw 18 and sets its code while no throw runs.
    EXPECT_EQ(Run(ComAI1A, 120, 100, 2), 18);
    EXPECT_EQ(Player1.ThrowCode, 92);
    Player1.ThrowCode = 1;
    Player1.ThrowPhase = 1;  // a throw runs: the code stays
    EXPECT_EQ(Run(ComAI1A, 120, 100, 2), 18);
    EXPECT_EQ(Player1.ThrowCode, 1);
    // After a connecting throw 17 the throw picks choose nothing: G15 (%3 = 2) asks for specialI.
    Player1.ThrowPhase = 0;
    Player1.LastHitAttack = 17;
    EXPECT_EQ(Run(ComAI1A, 120, 100, 2), 72);
}

TEST_F(ComMembersTest, OneAF14WithResidueThreeRequestsSpecialC) {
    Stun();
    Player1.LastHitAttack = 38;
    Player1.PosY = 400;  // off its ground line
    for (int32_t rnd : {3, 7, 11}) {
        EXPECT_EQ(Run(ComAI1A, 120, 100, rnd), 15) << rnd;
    }
    Player1.PosY = 500;
    EXPECT_EQ(Run(ComAI1A, 120, 100, 3), 8);  // on its ground line: mp
}

TEST_F(ComMembersTest, OneAThrowFollowUpAgainstThreeA) {
    HumanSide = 2;
    auto setUp = [] {
        Player1.ThrowPhase = 3;
        Player1.FrameCount = 10;
        Player1.MotionFrameCounter = 9;
        Player1.ThrowCode = 1;
        Player1.CancelPhase = 1;
        Player1.Action = 18;
        Player2.FighterNo = 3;
    };
    setUp();
    FrameRandom = 3;  // % 3 = 0: specialF, lose dramas 3, 4, 5
    Player2.SaveData.ItemBits = 0x800000;
    FComThrowFollowUp(0);
    EXPECT_EQ(Player1.Action, 56);
    EXPECT_EQ(LoseDramaNo, 300);
    // An already chosen lose drama is kept, the action still changes.
    setUp();
    LoseDramaNo = 7;
    FrameRandom = 1;
    FComThrowFollowUp(0);
    EXPECT_EQ(Player1.Action, 71);
    EXPECT_EQ(LoseDramaNo, 7);
    // Without the item: the second throw hit restarts the motion.
    setUp();
    Player2.SaveData.ItemBits = 0;
    FComThrowFollowUp(0);
    EXPECT_EQ(Player1.ThrowCode, 194);
    EXPECT_EQ(Player1.MotionFrameCounter, 0);
    // Not against another fighter.
    setUp();
    Player2.FighterNo = 4;
    FComThrowFollowUp(0);
    EXPECT_EQ(Player1.ThrowCode, 1);
}

// ---------------------------------------------------------------------------- 4A

TEST_F(ComMembersTest, FourABandsAtTheirBounds) {
    ExpectBands(ComAI4A, 120,
                {{700, 2, 5},    // exactly 490000: G2, whose residue 2 chooses nothing
                 {701, 2, 61},   // G1 %3 2 -> high jump toward
                 {467, 0, 2},    // G4 %2 0 -> walk toward
                 {368, 0, 62},   // G5 %4 0 -> step
                 {90, 0, 17},    // G15 %2 0 -> throw
                 {108, 0, 27}},  // G14
                "4A");
}

TEST_F(ComMembersTest, FourAStepCancelAndCloseAnswerAtZoom) {
    // A running step is cancelled by a band that fires with a step cancel.
    Player1.Action = 62;
    Player1.InAction = 1;
    Run(ComAI4A, 120, 100, 0);
    EXPECT_EQ(Player1.InAction, 0);
    // Close answer: the radius follows the zoom (ZoomDenominator 200 -> ComDist <= 5000).
    SetUp();
    ZoomDenominator = 200;
    Player2.FrameCounter = 3;
    Player2.Action = 7;
    EXPECT_EQ(Run(ComAI4A, 120, 70, 1), 26);  // 4900
    EXPECT_EQ(Run(ComAI4A, 120, 71, 1), 5);   // 5041
    Player2.Action = 11;
    EXPECT_EQ(Run(ComAI4A, 120, 70, 1), 29);
}

// ---------------------------------------------------------------------------- 7A

TEST_F(ComMembersTest, SevenABandsAndTheFullCascade) {
    ExpectBands(ComAI7A, 115, {{210, 0, 11}, {211, 0, 15}, {210, 4, 15}}, "7A");
    // Within 64 px with ComRandom 8 every band fires: sp from B12, SP 3 and special 12 stay.
    EXPECT_EQ(Run(ComAI7A, 115, 60, 8), 7);
    EXPECT_EQ(Player1.SpecialPower, 3);
    EXPECT_EQ(Player1.Spnum, 12);
}

TEST_F(ComMembersTest, SevenAAntiAirBeyondItsRadius) {
    Player2.PosY = 400;  // airborne
    for (int32_t& j : Player2.JumpCounters) j = 4;
    EXPECT_EQ(Run(ComAI7A, 115, 500, 0), 34);
    Player2.JumpCounters[2] = 3;
    EXPECT_EQ(Run(ComAI7A, 115, 500, 0), 61);
}

TEST_F(ComMembersTest, SevenASpecialChains) {
    // specialD cut into specialH at frames 4 and 5 within 200 px.
    Stun();
    Player1.LastHitAttack = 16;
    Player1.Action = 16;
    Player1.FrameCounter = 4;
    Run(ComAI7A, 115, 150, 1);
    EXPECT_EQ(Player1.Action, 71);
    EXPECT_EQ(Player1.FinishedAction, 16);
    EXPECT_EQ(Player1.FrameCounter, 0);
    // specialH turned round into specialC at frame 10.
    Player1.LastHitAttack = 71;
    Player1.FrameCounter = 10;
    Player1.Facing = 1;
    Run(ComAI7A, 115, 150, 1);
    EXPECT_EQ(Player1.Action, 15);
    EXPECT_EQ(Player1.FrameCounter, 3);
    EXPECT_EQ(Player1.Facing, -1);
    EXPECT_EQ(Player1.SpecialPower, 5);
}

// ---------------------------------------------------------------------------- 9A

TEST_F(ComMembersTest, NineABandsAndTheLifeTest) {
    ExpectBands(ComAI9A, 100, {{359, 2, 2}, {360, 2, 36}}, "9A");
    // Both below full life: the step pick holds.
    Player1.Life = 999;
    EXPECT_EQ(Run(ComAI9A, 100, 400, 0), 62);
    // Own life full, the opponent's not: the step chooses nothing.
    Player1.Life = 1000;
    Player2.Life = 500;
    EXPECT_EQ(Run(ComAI9A, 100, 400, 0), 5);
}

TEST_F(ComMembersTest, NineARetreatIgnoresTheSideBlow) {
    Player1.Stamina = -1;
    Player2.SideBlowCounter = 5;
    EXPECT_EQ(Run(ComAI9A, 100, 350, 0), 0);  // exactly 122500: outside
    EXPECT_EQ(Run(ComAI9A, 100, 349, 0), 61);
}

// ---------------------------------------------------------------------------- 12A

TEST_F(ComMembersTest, TwelveABandsAndDChoice) {
    ExpectBands(ComAI12A, 100, {{595, 2, 62}, {596, 2, 5}}, "12A");
    // After an mk: within 300 px the D-choice, exactly 300 px already far (high jump).
    Stun();
    Player1.LastHitAttack = 11;
    Player1.Gauge = 1000;
    EXPECT_EQ(Run(ComAI12A, 100, 200, 1), 16);
    Player1.PosY = 400;  // off the ground: the cheaper move
    EXPECT_EQ(Run(ComAI12A, 100, 200, 1), 15);
    Player1.PosY = 500;
    EXPECT_EQ(Run(ComAI12A, 100, 300, 1), 61);
}

TEST_F(ComMembersTest, TwelveACspMarksAPaidSk) {
    Stun();
    Player1.LastHitAttack = 26;
    Player1.Variant = 11;
    Player1.Gauge = 1000;
    EXPECT_EQ(Run(ComAI12A, 100, 100, 2), 10);
    EXPECT_EQ(Player1.FinishedAction, 55);
}

// ---------------------------------------------------------------------------- 13A

TEST_F(ComMembersTest, ThirteenABackOffByTheCamera) {
    StageWidth = 2000;
    Player1.PosX = 1000;
    Player2.PosX = 700;
    Player1.Scale = 125;  // ComDist 90000
    CameraX = 600;        // past a quarter of the stage
    Player1.RequestedAction = 5;
    ComAI13A(1, 10);
    EXPECT_EQ(Player1.RequestedAction, 60);
    CameraX = 400;
    ComAI13A(1, 10);
    EXPECT_EQ(Player1.RequestedAction, 2);
    ComAI13A(1, 12);  // % 10 not 0: no back-off, B7 (%3 = 0) asks for sp
    EXPECT_EQ(Player1.RequestedAction, 7);
}

TEST_F(ComMembersTest, ThirteenAOptionAnswerAndFacing) {
    Player2.Opt1Phase = 1;
    EXPECT_EQ(Run(ComAI13A, 125, 300, 1), 72);
    EXPECT_EQ(Run(ComAI13A, 125, 299, 1), 5);
    Player2.Opt1Phase = 0;
    // Its throw in the HIT phase turns the opponent to face it.
    Player1.Action = 18;
    Player1.ThrowPhase = 3;
    Player1.Facing = 1;
    Player2.Facing = 1;
    Run(ComAI13A, 125, 100, 1);
    EXPECT_EQ(Player2.Facing, -1);
}

TEST_F(ComMembersTest, ThirteenAExSpecialFStartsAtOnce) {
    Player1.Gauge = 1000;
    Run(ComAI13A, 125, 500, 2);  // B2 residue 2
    EXPECT_EQ(Player1.Action, 56);
    EXPECT_EQ(Player1.PrevAction, 56);
    EXPECT_EQ(Player1.FrameCounter, 2);
    EXPECT_EQ(Player1.InAction, 1);
    EXPECT_EQ(Player1.Gauge, 0);
    EXPECT_EQ(Player1.MoveCode, 131);
    // Skipped while an EX change is still on: the earlier request stays.
    SetUp();
    Player1.Gauge = 1000;
    Player1.MoveCode = 131;
    EXPECT_EQ(Run(ComAI13A, 125, 500, 2), 5);
    EXPECT_EQ(Player1.Action, 0);
    EXPECT_EQ(Player1.Gauge, 1000);
}

// ---------------------------------------------------------------------------- 21A

TEST_F(ComMembersTest, TwentyOneAJumpsFromAfar) {
    ExpectBands(ComAI21A, 100, {{420, 0, 34}, {420, 2, 34}, {412, 4, 34}}, "21A");
    // Inside 411 px: B2 (% 30 level test) %4 0 -> specialE.
    EXPECT_EQ(Run(ComAI21A, 100, 411, 0), 55);
}

TEST_F(ComMembersTest, TwentyOneAAntiAirScaledTwice) {
    Player2.PosY = 490;  // airborne, 10 px up
    EXPECT_EQ(Run(ComAI21A, 100, 247, 2), 55);  // 61109 * 2 <= 122500
    EXPECT_EQ(Run(ComAI21A, 100, 250, 2), 61);  // beyond: a high jump over
}

TEST_F(ComMembersTest, TwentyOneAGlidesWhileTheCameraIsLow) {
    auto airborne = [](int32_t action, int32_t frame) {
        Player1.PosX = 400;
        Player2.PosX = 700;
        Player1.Scale = 100;
        Player1.PosY = 400;
        Player1.Action = action;
        Player1.FrameCounter = frame;
        ComAI21A(1, 0);
    };
    airborne(62, 7);
    EXPECT_EQ(Player1.FrameCounter, 1);  // the step restarts
    airborne(34, 3);
    EXPECT_EQ(Player1.Action, 62);  // a jump turns into the gliding step
    CameraY = -300;                  // the camera has risen: no more gliding
    airborne(34, 3);
    EXPECT_EQ(Player1.Action, 34);
}

TEST_F(ComMembersTest, TwentyOneANegativeSideBlowIsStunned) {
    Player2.SideBlowCounter = -1;
    Player1.LastHitAttack = 15;
    EXPECT_EQ(Run(ComAI21A, 100, 100, 1), 7);
}

// ---------------------------------------------------------------------------- 11A

TEST_F(ComMembersTest, ElevenANeverWaits) {
    EXPECT_EQ(Run(ComAI11A, 100, 400, 1), 2);    // odd residue: still the approach
    EXPECT_EQ(Run(ComAI11A, 100, 815, 0), 61);   // beyond 814 px: high jump
    EXPECT_EQ(Run(ComAI11A, 100, 814, 0), 36);   // nearer: jump
    Player1.Gauge = 1000;
    EXPECT_EQ(Run(ComAI11A, 100, 250, 2), 16);   // C1 residue 2 with a unit
    Player1.Gauge = 0;
    EXPECT_EQ(Run(ComAI11A, 100, 250, 2), 8);
}

TEST_F(ComMembersTest, ElevenAFollowUpsWithoutTheGate) {
    GameMode = 0;
    ComLevel = 0;
    Stun();
    Player1.LastHitAttack = 7;
    EXPECT_EQ(Run(ComAI11A, 100, 100, 5), 7);
    Player1.ControlDigits = 0;
    Player2.ControlDigits = 1;
    Place(2, 100, 100);
    Player1.HitFrameCounter = 5;
    Player2.HitFrameCounter = 0;
    Player2.LastHitAttack = 7;
    Player2.RequestedAction = 5;
    ComAI11A(2, -1);
    EXPECT_EQ(Player2.RequestedAction, 5);
}

// ---------------------------------------------------------------------------- 10A

TEST_F(ComMembersTest, TenABandsAtTheirBounds) {
    ExpectBands(ComAI10A, 110, {{700, 2, 14}, {701, 2, 61}, {64, 6, 7}}, "10A");
    // Residue 3 of G12 (reached through a failed level test): specialJ with a unit, else throw.
    GameMode = 0;
    ComLevel = 0;
    Player1.Gauge = 1000;
    EXPECT_EQ(Run(ComAI10A, 110, 64, 9), 73);
    Player1.Gauge = 0;
    EXPECT_EQ(Run(ComAI10A, 110, 64, 9), 18);
}

TEST_F(ComMembersTest, TenAWakeUpFromAfarAndButtonPresses) {
    Player2.DownFrameCounter = 50;
    Player1.LastHitAttack = 17;
    EXPECT_EQ(Run(ComAI10A, 110, 310, 0), 13);
    EXPECT_EQ(ControlDigitAt(Player1.ControlDigits, 10), 2);
    // The companion handling presses small punch with both slots empty and a unit.
    SetUp();
    Player1.Action = 56;
    Player1.Gauge = 1000;
    Player1.Button = 0;
    Run(ComAI10A, 110, 500, 0);
    EXPECT_EQ(Player1.Button, Player1.ButtonConfig[0]);
    EXPECT_EQ(Player1.Stick, 2);
}

}  // namespace
