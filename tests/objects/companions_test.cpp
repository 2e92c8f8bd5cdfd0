// Companion slots: phases, stamina cost and exhaustion, aiming, partner start, phase ends,
// repeat tables, and the movement lines.
#include "ObjectsFixture.h"
#include "objects/Companions.h"

using namespace objects_test;

namespace {

// Fixture giving both fighters idle companion slots. Ids "4A" and "9A" with Form 0 make the cached
// paths start with "4A0\\" and "9A0\\". Each side starts with stamina 100 of 100, walk speed 5, no
// time stop and both slot owners at -1, so each test sets only the slot fields it checks.
class CompanionTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        for (int side = 1; side <= 2; ++side) {
            FighterState& f = Fighter(side);
            std::snprintf(f.FighterId, sizeof f.FighterId, "%s", side == 1 ? "4A" : "9A");
            f.Form = 0;
            f.Opt1Phase = f.Opt2Phase = 0;
            f.Opt1PrevPhase = f.Opt2PrevPhase = 0;
            f.Opt1FrameCounter = f.Opt2FrameCounter = 0;
            f.Opt1PhaseLength = f.Opt2PhaseLength = 0;
            f.Opt1AttackCode = f.Opt2AttackCode = 0;
            f.Opt1Owner = f.Opt2Owner = -1;
            f.Opt1Angle = f.Opt2Angle = 0;
            f.Opt1Timer = f.Opt2Timer = 0;
            f.OptionCounter = 0;
            f.MoveCode = 0;
            f.Stamina = 100;
            f.MaxStamina = 100;
            f.SlowTimer = 0;
            f.WalkSpeed = 5;
            f.Freeze = 0;
            f.Action = 0;
            f.FinishedAction = 0;
            f.ActionDone = 0;
            f.Stick = 0;
        }
        ViewMode = 0;
    }
    void TearDown() override {
        // Companion textures are released here, on top of the option pool and file cache that the
        // base TearDown clears.
        ReleaseCompanionTextures();
        ObjectsTest::TearDown();
    }
};

// No attack file is cached for 'A', so each step moves to the next listed phase: 1 to 2, 2 to 4, 4
// to 0. Phase 3 is never entered on this path.
TEST_F(CompanionTest, WithoutFilesASlotGoesThroughItsPhasesInThreeSteps) {
    Player1.Opt1Phase = 1;
    Player1.Opt1Letter = 'A';
    const int32_t phases[] = {2, 4, 0};
    for (int32_t want : phases) {
        FStepOptionSlot1();
        EXPECT_EQ(Player1.Opt1Phase, want);
    }
}

TEST_F(CompanionTest, StaminaCostAndExhaustion) {
    struct Case {
        const char* attack;
        int32_t stamina, want;
    } const cases[] = {
        {"3 0 0 2 0 0 0 1 30", 100, 80}, // odd value 8: (30 / 3) x 2
        {"3 0 0 2 0 0 0 0 30", 100, 98}, // even: value 4
    };
    // Both cases differ only in the eighth value of the APPEAR line. Stamina falls by 20 or by 2,
    // and the ninth value, 30, becomes the phase length either way.
    for (const Case& c : cases) {
        // The path joins FighterId "4A", Form 0, "option", the letter and the phase name APPEAR.
        CacheText("4A0\\optionAAPPEAR_attack.txt", c.attack);
        Player1.Opt1Phase = 1;
        // Reset on every pass so each case steps from the same previous phase as the first one.
        Player1.Opt1PrevPhase = 0;
        Player1.Opt1Letter = 'A';
        Player1.Stamina = c.stamina;
        FStepOptionSlot1();
        EXPECT_EQ(Player1.Stamina, c.want) << c.attack;
        EXPECT_EQ(Player1.Opt1PhaseLength, 30);
    }
    // 3 stamina, cost 5: -2, then the exhaustion: -2 - MaxStamina, a slower walk, SlowTimer 100.
    CacheText("4A0\\optionBAPPEAR_attack.txt", "1 0 0 5 0 0 0 0 30");
    // Traced: 3 - 5 = -2; going below zero takes MaxStamina 100 once more, giving -102, drops the
    // walk speed from 5 to 4 and starts SlowTimer at 100.
    Player1.Opt1Phase = 1;
    Player1.Opt1PrevPhase = 0;
    Player1.Opt1Letter = 'B';
    Player1.Stamina = 3;
    FStepOptionSlot1();
    EXPECT_EQ(Player1.Stamina, -2 - 100);
    EXPECT_EQ(Player1.WalkSpeed, 4);
    EXPECT_EQ(Player1.SlowTimer, 100);
    // While SlowTimer runs nothing more is taken.
    Player1.Opt2Phase = 1;
    Player1.Opt2Letter = 'B';
    FStepOptionSlot2();
    EXPECT_EQ(Player1.Stamina, -102);
    EXPECT_EQ(Player1.WalkSpeed, 4);
    EXPECT_EQ(Player1.SlowTimer, 100);
}

// Slot 1 belongs to side 1, yet only side 2's folder "9A0" holds a WAIT file. The phase length 30
// taken from it shows the slot, with angle 400, reads the other side's files. Its cost of 5 is
// never charged.
TEST_F(CompanionTest, AReflectedObjectUsesTheOtherSidesFilesAndCostsNothing) {
    CacheText("9A0\\optionAWAIT_attack.txt", "1 0 0 5 0 0 0 0 30");
    Player1.Opt1Phase = 2;
    Player1.Opt1Letter = 'A';
    Player1.Opt1Angle = 400;
    Player2.Freeze = 50; // the other side's time stop does not hold it
    FStepOptionSlot1();
    EXPECT_EQ(Player1.Opt1PhaseLength, 30);
    EXPECT_EQ(Player1.Stamina, 100);
    // Two steps despite Player2.Freeze 50 bring the frame counter from 0 to 2.
    FStepOptionSlot1();
    EXPECT_EQ(Player1.Opt1FrameCounter, 2);
}

TEST_F(CompanionTest, TheStickAimsAnAppearingCompanion) {
    struct Case {
        int32_t facing, stick, angle, slotFacing;
    } const cases[] = {
        {-1, 36, 45, -1}, {-1, 20, 315, 1}, {1, 34, 90, 1}, {1, 19, 270, 1}, {1, 35, 45, 1}, {1, 1, 0, 1},
    };
    // Angle is reset to 7 and slot facing to 1 on every pass, so the checked values come from the
    // stick and fighter facing only. For example, facing -1 with stick 20 gives 315 and turns the
    // slot to facing 1.
    for (const Case& c : cases) {
        Player1.Facing = c.facing;
        Player1.Stick = c.stick;
        Player1.Opt1Phase = 1;
        Player1.Opt1Letter = 'A';
        Player1.Opt1Facing = 1;
        Player1.Opt1Angle = 7;
        Player1.Opt1PhaseLength = 50;
        FStepOptionSlot1();
        EXPECT_EQ(Player1.Opt1Angle, c.angle) << c.stick;
        EXPECT_EQ(Player1.Opt1Facing, c.slotFacing) << c.stick;
    }
}

// Seven steps are the integer half of the 15-frame HIT phase. By then letter 'D' has put slot 2
// into phase 2 with letter 'D' and an angle on a 45-degree step. Letter 'C' leaves slot 2 at phase
// 0.
TEST_F(CompanionTest, AStrikingCompanionCallsItsPartnerHalfwayUnlessItIsC) {
    // Only 'D' has a HIT file; 'C' relies on the phase length of 15 set directly below.
    CacheText("4A0\\optionDHIT_attack.txt", "1 0 0 0 0 0 0 0 15");
    for (int32_t letter : {'D', 'C'}) {
        Player1.Opt1Phase = 3;
        Player1.Opt1PrevPhase = 0;
        Player1.Opt1Letter = letter;
        Player1.Opt2Phase = 0;
        Player1.Opt1PhaseLength = 15;
        for (int i = 0; i < 7; ++i) FStepOptionSlot1();
        EXPECT_EQ(Player1.Opt1FrameCounter, 7);
        EXPECT_EQ(Player1.Opt2Phase, letter == 'D' ? 2 : 0) << static_cast<char>(letter);
        if (letter == 'D') {
            EXPECT_EQ(Player1.Opt2Letter, 'D');
            EXPECT_EQ(Player1.Opt2Angle % 45, 0);
        }
    }
}

// The end of phase 4 clears a different MoveCode digit per slot. Slot 2 clears the tens (131 to
// 101); slot 1 clears the hundreds (131 to 31).
TEST_F(CompanionTest, PhaseEndsClearTheSpeedDigitAndMeterBonus) {
    Player1.Opt2Phase = 4;
    Player1.Opt2Letter = 'A';
    Player1.MoveCode = 131;
    FStepOptionSlot2();
    EXPECT_EQ(Player1.Opt2Phase, 0);
    EXPECT_EQ(Player1.MoveCode, 101);
    Player1.Opt1Phase = 4;
    Player1.Opt1Letter = 'A';
    Player1.MoveCode = 131;
    FStepOptionSlot1();
    EXPECT_EQ(Player1.MoveCode, 31);
    // The end of HIT of 'B' from folder "1A" raises the opponent's Meter.
    std::snprintf(Player1.FighterId, sizeof Player1.FighterId, "1A");
    Player2.Meter = 0;
    Player1.Opt1Phase = 3;
    Player1.Opt1Letter = 'B';
    // Phase 3 of 'B' ends into phase 4 here because no HIT file for folder "1A0" is cached.
    FStepOptionSlot1();
    EXPECT_EQ(Player1.Opt1Phase, 4);
    EXPECT_EQ(Player2.Meter, 100);
}

// The WAIT attack file gives length 40, and the repeat file is numbered 005, the frame reached by
// the first step from counter 4. After the second step the counter is 10 when the opponent's
// action is 0. With action 23 the table is ignored and the count reaches 6.
TEST_F(CompanionTest, RepeatTablesJumpUnlessTheOpponentReels) {
    CacheText("4A0\\optionAWAIT_attack.txt", "1 0 0 0 0 0 0 0 40");
    CacheText("4A0\\optionAWAIT_repeat_005.txt", "9 1");
    for (int32_t opponent : {0, 23}) {
        Player2.Action = opponent;
        Player1.Opt1Phase = 2;
        Player1.Opt1PrevPhase = 2;
        Player1.Opt1Letter = 'A';
        Player1.Opt1PhaseLength = 40;
        Player1.Opt1FrameCounter = 4;
        Player1.Opt1RepeatCount = 0;
        // The repeat file path is built from this name, so it must match the cached
        // "optionAWAIT_repeat_005.txt".
        std::snprintf(Player1.Opt1Name, sizeof Player1.Opt1Name, "optionAWAIT");
        FStepOptionSlot1();
        FStepOptionSlot1();
        EXPECT_EQ(Player1.Opt1FrameCounter, opponent == 0 ? 10 : 6) << opponent;
    }
}

// Damaged files with numbers near the 32-bit limit (found by the companion fuzz target): the
// attack code and the position stop at the limit instead of overflowing, and the replay
// pursuit still compares its distance.
TEST_F(CompanionTest, HugeNumbersInItsFilesStopAtTheLimit) {
    // The second value, INT32_MAX, must come through as the attack code unchanged.
    CacheText("4A0\\optionAAPPEAR_attack.txt", "1 2147483647 0 0 0 0 0 9 30");
    Player1.Opt1Phase = 1;
    Player1.Opt1Letter = 'A';
    FStepOptionSlot1();
    EXPECT_EQ(Player1.Opt1AttackCode, INT32_MAX);

    Player1.Opt1Phase = 2;
    std::snprintf(Player1.Opt1Name, sizeof Player1.Opt1Name, "optionAWAIT");
    Player1.Opt1FrameNo = 1;
    Player1.Opt1Facing = 1;
    Player1.Opt1Angle = 45;
    Player1.Scale = 100;
    Player1.SpecialPower = 4;
    Player1.OptionCounter = 1;
    PushStep = 5;
    const struct {
        const char* line;
        int32_t x;
    } cases[] = {{"2147483647 -2147483648 0 100", INT32_MAX}, {"-2147483648 2147483647 0 100", INT32_MIN}};
    for (const auto& c : cases) {
        CacheText("4A0\\optionAWAIT_pt_001.txt", c.line);
        Player1.Opt1Angle = 0;
        Player1.Opt1Pos[0] = 500;
        Player1.Opt1Pos[1] = 300;
        Player1.OptionCounter = 0;
        // With OptionCounter 0 this is the plain line move that the x check covers.
        FMoveOptionSlot1();
        EXPECT_EQ(Player1.Opt1Pos[0], c.x) << c.line;
        Player1.OptionCounter = 1; // the replay pursuit squares the distance
        Player1.Opt1Pos[0] = 500;
        // This second move only has to run; it has no expectation of its own.
        FMoveOptionSlot1();
    }
}

TEST_F(CompanionTest, MovementLines) {
    Player1.Opt1Phase = 2;
    std::snprintf(Player1.Opt1Name, sizeof Player1.Opt1Name, "optionAWAIT");
    Player1.Opt1FrameNo = 1;
    Player1.Opt1Facing = 1;
    Player1.Scale = 100;
    Player1.SpecialPower = 2;
    PushStep = 5;
    struct Case {
        const char* line;
        int32_t angle, dx, dy, size;
    } const cases[] = {
        {"10 0 0 100", 0, 12, 0, 100},   // (5 x 10) / 4
        {"10 0 0 100", 180, -11, 0, 100}, // turned to -9: (-9 x 5) / 4
        {"10 5 2 0", 90, -4, 10, 100},    // mode 2: the turned offset, size 0 counts as 100
        {"10 0 0 20000", 0, 12, 0, 100},
    };
    // Every pass restarts from (500, 300), so dx and dy measure one move. The fourth case shows an
    // oversized size value, 20000, also ending as 100.
    for (const Case& c : cases) {
        CacheText("4A0\\optionAWAIT_pt_001.txt", c.line);
        Player1.Opt1Angle = c.angle;
        Player1.Opt1Pos[0] = 500;
        Player1.Opt1Pos[1] = 300;
        FMoveOptionSlot1();
        EXPECT_EQ(Player1.Opt1Pos[0] - 500, c.dx) << c.line << " " << c.angle;
        EXPECT_EQ(Player1.Opt1Pos[1] - 300, c.dy) << c.line << " " << c.angle;
        EXPECT_EQ(Player1.Opt1SizePercent, c.size);
    }
    // Anchored to a fighter facing -1 at (500, 400) with a 120 x 240 frame.
    CacheText("4A0\\optionAWAIT_pt_001.txt", "20 -30 1 150");
    Player1.Facing = -1;
    Player1.PosX = 500;
    Player1.PosY = 400;
    Player1.ImageInfo.Width = 120;
    Player1.ImageInfo.Height = 240;
    FMoveOptionSlot1();
    // From the fighter at (500, 400) facing -1, the anchored line gives (540, 310). The slot takes
    // the fighter's facing and the size 150 from the line.
    EXPECT_EQ(Player1.Opt1Pos[0], 540);
    EXPECT_EQ(Player1.Opt1Pos[1], 310);
    EXPECT_EQ(Player1.Opt1Facing, -1);
    EXPECT_EQ(Player1.Opt1SizePercent, 150);
    // The speed digits: MoveCode 101 gives slot 2 nothing to move with.
    CacheText("4A0\\optionAWAIT_pt_001.txt", "10 0 0 100");
    Player1.Opt2Phase = 2;
    std::snprintf(Player1.Opt2Name, sizeof Player1.Opt2Name, "optionAWAIT");
    Player1.Opt2FrameNo = 1;
    Player1.Opt2Facing = 1;
    Player1.Opt2Pos[0] = 500;
    Player1.MoveCode = 101;
    FMoveOptionSlot2();
    // Unchanged: with MoveCode 101, slot 2 has no speed to move with even though the same line
    // moved slot 1.
    EXPECT_EQ(Player1.Opt2Pos[0], 500);
    // During the other side's time stop a slot stays.
    Player2.Freeze = 10;
    Player1.Opt1Angle = 0;
    Player1.Opt1Pos[0] = 500;
    FMoveOptionSlot1();
    // The same angle-0 line moved slot 1 by 12 earlier; with Player2.Freeze 10 it stays at 500.
    EXPECT_EQ(Player1.Opt1Pos[0], 500);
}

} // namespace

namespace {

// Phase 5 and letter code 70 build no name, so Opt1Name is left as "optionAWAIT". A known letter
// and phase ('C', 3) then replace it with "optionCHIT".
TEST_F(CompanionTest, AnUnknownLetterOrPhaseKeepsTheOldName) {
    std::snprintf(Player1.Opt1Name, sizeof Player1.Opt1Name, "optionAWAIT");
    Player1.Opt1Phase = 5;
    Player1.Opt1Letter = 'A';
    Player1.Opt1PhaseLength = 50;
    FStepOptionSlot1();
    EXPECT_STREQ(Player1.Opt1Name, "optionAWAIT");
    Player1.Opt1Phase = 2;
    Player1.Opt1Letter = 70;
    FStepOptionSlot1();
    EXPECT_STREQ(Player1.Opt1Name, "optionAWAIT");
    Player1.Opt1Letter = 'C';
    Player1.Opt1Phase = 3;
    FStepOptionSlot1();
    EXPECT_STREQ(Player1.Opt1Name, "optionCHIT");
}

// Both slots start in phase 2 with previous phase 1 and counter 6 while OptionCounter is -5050.
// Slot 1 keeps counting to 7, slot 2 restarts at 1.
TEST_F(CompanionTest, DuringTheSuperCallSlotOneKeepsCountingWhileSlotTwoRestarts) {
    Player1.OptionCounter = -5050;
    for (int slot = 1; slot <= 2; ++slot) {
        // References let one loop body set up and check either slot's fields.
        Shared<int32_t>& phase = slot == 1 ? Player1.Opt1Phase : Player1.Opt2Phase;
        int32_t& prev = slot == 1 ? Player1.Opt1PrevPhase : Player1.Opt2PrevPhase;
        Shared<int32_t>& counter = slot == 1 ? Player1.Opt1FrameCounter : Player1.Opt2FrameCounter;
        (slot == 1 ? Player1.Opt1PhaseLength : Player1.Opt2PhaseLength) = 50;
        (slot == 1 ? Player1.Opt1Letter : Player1.Opt2Letter) = 'A';
        phase = 2;
        prev = 1;
        counter = 6;
        if (slot == 1) FStepOptionSlot1();
        else FStepOptionSlot2();
        EXPECT_EQ(counter, slot == 1 ? 7 : 1) << slot;
    }
}

// Player1's history entry 14 with OptionCounter 302 names slot 2 "specialB". Player2's entry 38
// with counter 400 names slot 1 "jmp". An entry of 99 leaves "stand".
TEST_F(CompanionTest, TheRecordedActionNamesTheReplayedPhase) {
    Player1.ActionHistory[3] = 14;
    Player1.OptionCounter = 302;
    SetOptionActionName(3, 1);
    EXPECT_STREQ(Player1.Opt2Name, "specialB");
    Player2.ActionHistory[1] = 38;
    Player2.OptionCounter = 400;
    SetOptionActionName(2, 2);
    EXPECT_STREQ(Player2.Opt1Name, "jmp");
    Player2.ActionHistory[1] = 99;
    SetOptionActionName(4, 2);
    EXPECT_STREQ(Player2.Opt2Name, "stand");
}

} // namespace
