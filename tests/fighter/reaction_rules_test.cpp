// Rules that the reaction, airborne, thrown and repeat steppers carry besides the frame choice:
// tactic weights moved by a hit, the stun taken from the attacker, the airborne frame hold,
// which fighter is drawn on top in a throw, and the thrower's table read first.
#include "fighter/Actions.h"

#include "FighterFixture.h"

using namespace fighter_test;

namespace {

class ReactionRulesTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        EdgeMargin = 70;
        PushStep = 5;
        ZoomDenominator = 100;
        StageScale = 100;
    }
};

// The side that is hit loses weight for the tactic in its tens digit; on the first reaction
// tick the attacker gains weight for the tactic that hit (tactic 3, the throw, excepted).
TEST_F(ReactionRulesTest, ReactionResetMovesTheTacticWeights) {
    struct Case {
        int32_t victim, victimHitCounter, attacker;
        int32_t victimAfter, attackerAfter;
        const char* what;
    } cases[] = {
        {302021, 0, 0, 301001, 0, "tactic 2: thousands 2 -> 1, tens cleared"},
        {10011, 0, 0, 10401, 0, "tactic 1: hundreds 0 -> 4"},
        {1111131, 0, 0, 1111101, 0, "tactic 3: a weight of 1 stays"},
        {905051, 0, 0, 915001, 0, "tactic 5: ten-thousands up, hundred-thousands 9 stays"},
        {1, 1, 41, 1, 500001, "attacker tactic 4 on the first tick: hundred-thousands 0 -> 5"},
        {1, 1, 8121, 1, 9101, "attacker tactic 2: thousands 8 -> 9"},
        {1, 1, 9011, 1, 9501, "attacker tactic 1: hundreds 0 -> 5"},
        {1, 1, 31, 1, 31, "attacker tactic 3 is credited by the throw end, not here"},
        {1, 0, 41, 1, 41, "not the first reaction tick: no credit"},
    };
    for (const Case& c : cases) {
        ResetFighters();
        Player2.Action = 5;
        Player2.HitFrameCounter = c.victimHitCounter;
        Player2.ControlDigits = c.victim;
        Player1.ControlDigits = c.attacker;
        SResetForReaction();
        EXPECT_EQ(Player2.ControlDigits, c.victimAfter) << c.what;
        EXPECT_EQ(Player1.ControlDigits, c.attackerAfter) << c.what;
    }
}

// On the first tick of a hit reaction the stun comes from the attack file of what the opponent
// ran last tick when it landed or jumped; a block of the opponent scales it by the request.
TEST_F(ReactionRulesTest, HitReactionTakesTheStunFromTheAttacker) {
    CacheBytes("2A0\\land_attack.txt", "12 0 0 77 0 0 0 0 3");
    CacheAction("3A0", "mdamage", 4); // pictures present: no form fallback touches the stun
    struct Case {
        int32_t otherAction;
        const char* otherName;
        int32_t request;
        int32_t stun, damage, power;
    } cases[] = {
        {58, "land", 0, 12, 77, 2},   // landing: read
        {34, "jump", 0, 12, 77, 2},   // named "jump": read
        {94, "jump", 0, 6, 0, 2},     // held: not read
        {7, "sp", 0, 6, 0, 2},        // an ordinary attack: the hit code set the stun already
        {51, "block", 7, 12, 0, 2},   // block: a small-punch request doubles
        {52, "lblock", 8, 6, 0, 3},   // big punch: power 3, stun kept
        {51, "block", 9, 3, 0, 4},    // chord: halved
    };
    for (const Case& c : cases) {
        ResetFighters();
        SetName(Player1, "mdamage");
        Player1.FrameCount = 4;
        Player1.Action = 5;
        Player1.PrevAction = 0;
        Player1.StunLength = 6;
        Player1.RequestedAction = c.request;
        Player2.Action = c.otherAction;
        SetName(Player2, c.otherName);
        std::snprintf(Player2.LastActionName, sizeof Player2.LastActionName, "%s", "land");
        FStepHitReaction();
        EXPECT_EQ(Player1.StunLength, c.stun) << c.otherAction;
        EXPECT_EQ(Player2.Damage, c.damage) << c.otherAction;
        EXPECT_EQ(Player1.SpecialPower, c.power) << c.otherAction;
    }
}

// A companion of the opponent in its HIT phase names the attack that hit instead.
TEST_F(ReactionRulesTest, CompanionHitNamesTheAttackThatHit) {
    struct Case {
        int32_t phase1, letter1, phase2, letter2, lastHit;
    } cases[] = {
        {3, 65, 0, 65, 75}, {3, 66, 3, 65, 76}, {3, 67, 3, 68, 9}, {0, 65, 3, 68, 77}, {2, 65, 0, 65, 9},
    };
    for (const Case& c : cases) {
        ResetFighters();
        Player1.Action = 5;
        Player2.LastHitAttack = 9;
        Player2.Opt1Phase = c.phase1;
        Player2.Opt1Letter = c.letter1;
        Player2.Opt2Phase = c.phase2;
        Player2.Opt2Letter = c.letter2;
        FStepHitReaction();
        EXPECT_EQ(Player2.LastHitAttack, c.lastHit) << c.phase1 << "/" << c.letter1 << " " << c.phase2 << "/" << c.letter2;
    }
}

// The airborne stepper holds its frame while the fighter is high above the ground.
TEST_F(ReactionRulesTest, AirborneFrameHoldsHighAboveTheGround) {
    CacheAction("3A0", "jump", 9);
    struct Case {
        int32_t jumpKind, counter, height, fighterNo;
        bool advances;
    } cases[] = {
        {34, 4, 400, 2, true},    // j <= b
        {34, 5, 400, 2, false},   // d = (5*2)^2*8/140 = 5: 400/5 = 80 > 4
        {34, 5, 20, 2, true},     // 20/5 = 4 <= 4
        {34, 5, 400, 21, true},   // fighter 21 always advances
        {35, 12, 400, 2, false},  // d = (3*7)^2*4/140 = 12: 400/12 = 33
        {35, 12, 84, 2, true},    // 84/12 = 7 <= 7
        {60, 30, 400, 2, true},   // d = (3*21)^2*2/140 = 56 -> capped 50: 400/50 = 8 <= 9
        {0, 0, 400, 2, true},     // other kind: j = JumpFrameCounter 3 <= 4
    };
    for (const Case& c : cases) {
        ResetFighters();
        SetName(Player1, "jump");
        Player1.WalkSpeed = 5;
        Player1.Action = 0;
        Player1.PrevAction = 34;
        Player1.FrameCount = 9;
        Player1.JumpKind = c.jumpKind;
        Player1.FighterNo = c.fighterNo;
        static const int32_t kKinds[9] = {34, 35, 36, 59, 60, 61, 78, 79, 80};
        for (int i = 0; i < 9; ++i)
            if (kKinds[i] == c.jumpKind) Player1.JumpCounters[i] = c.counter;
        Player1.GroundY = 500;
        Player1.PosY = 500 - c.height;
        Player1.JumpFrameCounter = 3;
        FAnimate();
        EXPECT_EQ(Player1.FrameNo, c.advances ? 4 : 3) << c.jumpKind << " j " << c.counter << " h " << c.height;
        EXPECT_EQ(Player1.PrevAction, 34);
    }
    // The opponent's time stop holds the frame whatever the height.
    ResetFighters();
    SetName(Player1, "jump");
    Player1.PrevAction = 34;
    Player1.FrameCount = 9;
    Player1.JumpKind = 34;
    Player1.GroundY = 500;
    Player1.PosY = 490;
    Player1.JumpFrameCounter = 3;
    Player2.Freeze = 10;
    FAnimate();
    EXPECT_EQ(Player1.FrameNo, 3);
}

// Some throws draw the thrown fighter on top: -1 puts player 1 in front, +1 player 2.
TEST_F(ReactionRulesTest, ThrownFighterIsDrawnOnTopForSomeThrows) {
    struct Case {
        int thrownSide;
        int32_t throwerNo, throwCode, front;
    } cases[] = {
        {1, 1, 105, -1}, {1, 2, 105, 0}, {1, 2, 301, -1}, {1, 2, 402, -1}, {1, 2, 201, 0},
        {2, 1, 105, 1},  {2, 5, 303, 1}, {2, 5, 192, 0},
    };
    for (const Case& c : cases) {
        ResetFighters();
        ResetAnimation();
        FighterState& thrown = Fighter(c.thrownSide);
        FighterState& thrower = OtherFighter(c.thrownSide);
        thrown.Action = 57;
        thrower.FighterNo = c.throwerNo;
        thrower.ThrowCode = c.throwCode;
        thrower.FrameNo = 1;
        if (c.thrownSide == 1) FStepThrowed();
        else SStepThrowed();
        EXPECT_EQ(FrontOverride, c.front) << c.thrownSide << " " << c.throwerNo << " " << c.throwCode;
    }
}

// While the opponent is held in this fighter's throw, the opponent's form-0 table is read
// first; without it the fighter's own table.
TEST_F(ReactionRulesTest, ThrowerReadsTheHeldOpponentsTableFirst) {
    SetName(Player1, "throwAHIT");
    Player1.Action = 17;
    Player1.PrevAction = 17;
    Player1.ThrowPhase = 3;
    Player1.FrameNo = 4;
    Player1.Form = 1;
    SetName(Player2, "throw1HIT1");
    Player2.Action = 67;
    Player2.PrevAction = 67;
    Player2.FrameNo = 4;
    Player2.Form = 1;
    CacheBytes("3A1\\throwAHIT_repeat_004.txt", "1 1");
    CacheBytes("2A0\\throw1HIT1_repeat_004.txt", "2 1");
    Player1.MotionFrameCounter = 4;
    RepeatFrames();
    EXPECT_EQ(Player1.MotionFrameCounter, 2) << "the opponent's form-0 table wins";

    ResetFileCache();
    CacheBytes("3A1\\throwAHIT_repeat_004.txt", "1 1");
    Player1.RepeatCount = 0;
    Player1.MotionFrameCounter = 4;
    RepeatFrames();
    EXPECT_EQ(Player1.MotionFrameCounter, 1) << "without it the own table";
}

}  // namespace

namespace {

// A stun read from a data file can be any 32-bit number: the frame arithmetic stays defined
// (the sanitizer build checks it) and the reaction simply lasts.
TEST_F(ReactionRulesTest, HugeStunFromDataKeepsTheFrameArithmeticInRange) {
    CacheAction("3A0", "mdamage", 6);
    CacheAction("3A0", "ldamage", 12);
    CacheAction("3A0", "sldamage", 8);
    CacheBytes("2A0\\land_attack.txt", "2147483647 0 0 1");
    struct Case {
        int32_t action;
        const char* name;
        int32_t frames;
    } cases[] = {{5, "mdamage", 6}, {6, "ldamage", 12}, {44, "sldamage", 8}};
    for (const Case& c : cases) {
        ResetFighters();
        SetName(Player1, c.name);
        Player1.Action = c.action;
        Player1.FrameCount = c.frames;
        Player1.PosX = 500;
        Player2.Action = 58; // a landing opponent: the stun is re-read from its file
        SetName(Player2, "land");
        Player2.PushDirection = 1;
        for (int t = 0; t < 12; ++t) {
            FAnimate();
            EXPECT_GE(Player1.FrameNo, 1) << c.name << " tick " << t;
            EXPECT_LE(Player1.FrameNo, c.frames) << c.name << " tick " << t;
            EXPECT_EQ(Player1.InAction, 1) << c.name << " tick " << t;
        }
        EXPECT_EQ(Player1.StunLength, 2147483647) << c.name;
    }
    // A block doubling the largest stun clamps it.
    ResetFighters();
    SetName(Player1, "mdamage");
    Player1.Action = 5;
    Player1.FrameCount = 6;
    Player1.StunLength = 2000000000;
    Player1.RequestedAction = 7;
    Player2.Action = 51;
    FAnimate();
    EXPECT_EQ(Player1.StunLength, 2147483647);
}

}  // namespace
