// The command step of both sides: dispatch by exact fighter code, the hit flags of a new
// action, the attack record of the current action name and the release after a grab.
#include <cstring>
#include <string>

#include "commands/CommandFixture.h"
#include "state/GameFlags.h"

namespace command_test {
namespace {

// Puts the text in the file cache as a block of exactly its length. A failed CacheFile stops only
// this helper, but the test is still marked failed.
void CacheText(const char* path, const std::string& text) {
    auto block = NewFileBlock(static_cast<int32_t>(text.size()));
    std::memcpy(block->Data, text.data(), text.size());
    ASSERT_TRUE(CacheFile(path, block));
}

// Every case runs as fighter "22A" with action name "mp" and form 0, which is why the tests cache
// the attack record as "22A0\\mp_attack.txt".
class CommandStepTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        Use("22A");
        std::strcpy(Me().ActionName, "mp");
        Me().Form = 0;
    }
    // Runs the command step once for the side given by the test parameter.
    void Step() { CommandStep(SideNo()); }
};

// A change from action 0 to 8 clears the attack and first-option connected flags. The second
// option's flag stays set even with Opt2Phase 2. The file's values are still copied into the
// fighter.
TEST_P(CommandStepTest, ACodeWithoutInterpreterStillKeepsTheAttackValues) {
    CacheText("22A0\\mp_attack.txt", "3 1 2 40 1 0 2 1 12");
    Me().InputHistory[0] = 19;
    Me().Stick = 2;
    Me().Strength = 7;
    Me().Action = 8;
    Me().PrevAction = 0;
    Me().AttackConnected = 1;
    Me().Opt1Connected = 1;
    Me().Opt2Phase = 2;
    Me().Opt2Connected = 1;
    Step();
    EXPECT_EQ(Me().InputHistory[0], 19);  // no interpreter ran
    EXPECT_EQ(Me().AttackConnected, 0);
    EXPECT_EQ(Me().Opt1Connected, 0);
    EXPECT_EQ(Me().Opt2Connected, 1);
    EXPECT_EQ(Me().AttackKind, 1);
    EXPECT_EQ(Me().HitReaction, 2);
    EXPECT_EQ(Me().Damage, 40);
    EXPECT_EQ(Me().HoldFlag, 0);
    EXPECT_EQ(Me().CounterFlag, 1);
    EXPECT_EQ(Me().EffectKind, 2);
    EXPECT_EQ(Me().CancelPhase, 1);
    EXPECT_EQ(Me().Strength, 7);
    // The first entry must equal the strength (7), not the file's 3; entry 6 is left unchecked.
    const int32_t want[8] = {7, 1, 2, 40, 1, 0, 0, 1};
    for (int i = 0; i < 8; ++i) {
        if (i == 6) continue;
        EXPECT_EQ(Me().CurrentAttack[i], want[i]) << i;
    }
}

// A code that is shorter, has a trailing space, differs in case or carries a prefix runs no
// interpreter. With the exact "21A", stick 2 is pushed onto the history and shifts the 19 to index
// 1.
TEST_P(CommandStepTest, FightersAreChosenByTheExactCode) {
    for (const char* id : {"21", "21A ", "21a", "121A"}) {
        Use(id);
        Me().Stick = 2;
        Me().InputHistory[0] = 19;
        Step();
        EXPECT_EQ(Me().InputHistory[0], 19) << id;
    }
    Use("21A");
    Step();
    EXPECT_EQ(Me().InputHistory[0], 2);
    EXPECT_EQ(Me().InputHistory[1], 19);
}

// Each case is previous action, then current action. Only 0 to 8 and 8 to 13 clear the flag. Going
// back to 0, repeating an action, or moving to 59, 34, 60 or 61 keeps it.
TEST_P(CommandStepTest, AJumpOrStandingKeepsTheConnectedFlag) {
    struct Case {
        int32_t prev, now;
        bool cleared;
    } cases[] = {{8, 0, false}, {0, 8, true}, {8, 59, false}, {8, 34, false}, {8, 60, false},
                 {8, 61, false}, {8, 13, true}, {13, 13, false}};
    for (const Case& c : cases) {
        Me().PrevAction = c.prev;
        Me().Action = c.now;
        Me().AttackConnected = 1;
        Step();
        EXPECT_EQ(Me().AttackConnected, c.cleared ? 0 : 1) << c.prev << " -> " << c.now;
    }
}

// A cancel phase of 0 becomes 1 and a set one (3) is kept. The seventh number becomes the effect
// unless a super timer, the opponent's super effect or move code 131 is active. A negative effect
// (-3) gives 0. The hold flag ends as 1 only when the sixth number is 1.
TEST_P(CommandStepTest, CancelAndEffectValuesOfTheFile) {
    struct Case {
        const char* text;
        int32_t cancelBefore, superTimer, oppEffect, moveCode;
        int32_t cancel, effect;  // expected; effect -1 = left as it was (9)
        int32_t hold;
    } cases[] = {
        {"3 1 2 40 1 0 2 1 12", 0, 0, 0, 0, 1, 2, 0},
        {"3 1 2 40 1 0 2 1 12", 3, 0, 0, 0, 3, 2, 0},
        {"3 1 2 40 1 5 0 1 12", 0, 0, 0, 0, 1, 0, 0},
        {"3 1 2 40 1 1 4 1 12", 0, 0, 0, 0, 1, 4, 1},
        {"3 1 2 40 1 0 2 1 12", 0, 100, 0, 0, 1, -1, 0},   // super mode
        {"3 1 2 40 1 0 2 1 12", 0, 0, 50, 0, 1, -1, 0},    // the opponent's super effect
        {"3 1 2 40 1 0 2 1 12", 0, 0, 0, 131, 1, -1, 0},   // an EX move
        {"3 1 2 40 1 0 -3 1 12", 0, 0, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // Clearing the cache first keeps the previous case's text from being read.
        ResetFileCache();
        CacheText("22A0\\mp_attack.txt", c.text);
        Me().CancelPhase = c.cancelBefore;
        Me().SuperTimer = c.superTimer;
        Opp().SuperEffectTimer = c.oppEffect;
        Me().MoveCode = c.moveCode;
        // 9 and 7 are markers that show whether the step wrote these fields.
        Me().EffectKind = 9;
        Me().HoldFlag = 7;
        Step();
        EXPECT_EQ(Me().CancelPhase, c.cancel) << c.text;
        EXPECT_EQ(Me().EffectKind, c.effect < 0 ? 9 : c.effect) << c.text;
        EXPECT_EQ(Me().HoldFlag, c.hold) << c.text;
    }
}

// With only four numbers, kind and damage are set, the hold and counter flags keep their values,
// and the effect becomes 0.
TEST_P(CommandStepTest, AShortFileFillsWhatItHas) {
    CacheText("22A0\\mp_attack.txt", "3 4 5 60");
    Me().CancelPhase = 1;
    Me().HoldFlag = 1;
    Me().CounterFlag = 1;
    Step();
    EXPECT_EQ(Me().AttackKind, 4);
    EXPECT_EQ(Me().Damage, 60);
    EXPECT_EQ(Me().HoldFlag, 1);
    EXPECT_EQ(Me().CounterFlag, 1);
    EXPECT_EQ(Me().EffectKind, 0);
    // Player 1 starts its cancel value from 0; player 2 reads the strength into it first.
    EXPECT_EQ(Me().CancelPhase, SideNo() == 1 ? 0 : 3);
}

// No attack file is cached here, so every value set before the step must survive it.
TEST_P(CommandStepTest, AMissingFileChangesNothing) {
    Me().AttackKind = 5;
    Me().CancelPhase = 1;
    Me().EffectKind = 3;
    Me().CurrentAttack[3] = 77;
    Step();
    EXPECT_EQ(Me().AttackKind, 5);
    EXPECT_EQ(Me().CancelPhase, 1);
    EXPECT_EQ(Me().EffectKind, 3);
    EXPECT_EQ(Me().CurrentAttack[3], 77);
}

// The grab is over when the frame counter is 0 and the attack's second entry is 10. The held
// opponent (action 94) then goes to 24, and the grab's own values are cleared.
TEST_P(CommandStepTest, AFinishedGrabLetsTheOpponentGo) {
    Me().FrameCounter = 0;
    Me().CurrentAttack[1] = 10;
    Me().AttackKind = 10;
    Me().SavedApexY = 123;
    Opp().Action = 94;
    Opp().HeldByGrab = 1;
    Opp().Invulnerable = 1;
    Step();
    EXPECT_EQ(Opp().Action, 24);
    EXPECT_EQ(Opp().InAction, 1);
    EXPECT_EQ(Opp().HeldByGrab, 0);
    EXPECT_EQ(Opp().Invulnerable, 0);
    EXPECT_EQ(Me().SavedApexY, 0);
    EXPECT_EQ(Me().AttackKind, 0);
    EXPECT_EQ(Me().CurrentAttack[1], 0);
    // Not while the grab still runs.
    Me().FrameCounter = 3;
    Me().CurrentAttack[1] = 10;
    Opp().Action = 94;
    Opp().HeldByGrab = 1;
    Step();
    EXPECT_EQ(Opp().Action, 94);
    EXPECT_EQ(Opp().HeldByGrab, 1);
}

// Every case sets all inputs, so nothing carries over from the previous case. Each case gives the
// expected result for side 1 and side 2 separately. For example, Paused -1 stops side 1 but lets
// side 2 run.
TEST_P(CommandStepTest, WhenTheTickRunsTheStep) {
    struct Case {
        const char* name;
        int32_t action, paused, oppThrowPhase, life, oppFreeze, down, oppAction, optionCounter;
        bool held, side1, side2;
    } cases[] = {
        {"free", 0, 0, 0, 100, 0, 0, 0, 0, false, true, true},
        {"hit reaction", 5, 0, 0, 100, 0, 0, 0, 0, false, false, false},
        {"hit reaction, the opponent held", 5, 0, 0, 100, 0, 0, 94, 0, false, true, true},
        {"knocked down past the stun", 24, 0, 0, 100, 0, 3, 0, 0, false, true, true},
        {"hit during the opponent's time stop", 43, 0, 0, 100, 9, 0, 0, 0, false, true, true},
        {"thrown", 0, 0, 3, 100, 0, 0, 0, 0, false, false, false},
        {"lost", 0, 0, 0, 0, 0, 0, 0, 0, false, false, false},
        {"paused: player 1 only", 0, -1, 0, 100, 0, 0, 0, 0, false, false, true},
        {"a call waits for the button's release", 0, 0, 0, 100, 0, 0, 0, -5050, true, false, false},
        {"a call with the button released", 0, 0, 0, 100, 0, 0, 0, -5050, false, true, true},
    };
    for (const Case& c : cases) {
        Me().Action = c.action;
        Paused = c.paused;
        Opp().ThrowPhase = c.oppThrowPhase;
        Me().Life = c.life;
        Opp().Freeze = c.oppFreeze;
        Me().StunLength = 2;
        Me().DownFrameCounter = c.down;
        Opp().Action = c.oppAction;
        Me().OptionCounter = c.optionCounter;
        Me().SameButtonHeld = c.held ? 1 : 0;
        EXPECT_EQ(CommandStepRuns(SideNo()), SideNo() == 1 ? c.side1 : c.side2) << c.name;
    }
    // Paused is shared across tests, so it is put back to 0 before later tests run.
    Paused = 0;
}

// Each test runs once per side, named "Player1" or "Player2" by SideName.
INSTANTIATE_TEST_SUITE_P(BothSides, CommandStepTest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
