#include "flow/OldSelect.h"

#include "flow/records_fixture.h"

namespace {

class OldSelectTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ResetOldSelect();
        pSPad = nullptr;
        HumanSide = 1;
        GameMode = -1;
    }
    void TearDown() override {
        pSPad = nullptr;
        RecordsTest::TearDown();
    }
    // One tick of input on a side: a fresh (not held) request and button.
    static void Press(FighterState& f, int32_t request, int32_t button = 0, int32_t prevButton = 0) {
        f.RequestedAction = request;
        f.Button = button;
        f.PrevButton = prevButton;
        f.SameButtonHeld = 0;
        f.SameStickHeld = 0;
    }
};

TEST_F(OldSelectTest, InputSideFollowsHumanSidePadAndMode) {
    PadDevice pad{};
    struct Case {
        int human;
        bool pad;
        int mode;
        int p1Char, p2Char, p1Var, p2Var;
    };
    const Case cases[] = {
        {1, true, -1, 1, 1, 1, 1},  {2, true, -1, 2, 2, 2, 2},  {0, true, -1, 1, 2, 1, 2},
        {2, false, -1, 1, 1, 1, 1}, {2, true, 0, 2, 2, 1, 2},   {1, false, 0, 1, 1, 1, 2},
    };
    for (const Case& c : cases) {
        HumanSide = c.human;
        pSPad = c.pad ? &pad : nullptr;
        GameMode = c.mode;
        EXPECT_EQ(InputSideOfCharacterAndLevel(1), c.p1Char) << c.human << c.pad << c.mode;
        EXPECT_EQ(InputSideOfCharacterAndLevel(2), c.p2Char) << c.human << c.pad << c.mode;
        EXPECT_EQ(InputSideOfVariant(1), c.p1Var) << c.human << c.pad << c.mode;
        EXPECT_EQ(InputSideOfVariant(2), c.p2Var) << c.human << c.pad << c.mode;
    }
}

TEST_F(OldSelectTest, CharacterChoiceWrapsSkipsLockedAndRespectsHolds) {
    Player1.FighterNo = 21;
    Player1.FrameCounter = 7;
    Press(Player1, 1);
    FSelectCharacter();
    EXPECT_EQ(Player1.FighterNo, 1);
    EXPECT_EQ(Player1.FrameCounter, 0);
    Press(Player1, 54);
    FSelectCharacter();
    EXPECT_EQ(Player1.FighterNo, 21);

    Press(Player1, 1);
    Player1.SameStickHeld = 1;  // a held stick does nothing
    FSelectCharacter();
    EXPECT_EQ(Player1.FighterNo, 21);

    // Story mode passes over fighters whose unlock bit is clear.
    GameMode = 0;
    HumanSide = 0;
    UnlockBits = (1 << 5) | (1 << 9);
    Player1.FighterNo = 5;
    Press(Player1, 53);
    FSelectCharacter();
    EXPECT_EQ(Player1.FighterNo, 9);
    // With nothing unlocked the search ends after one lap.
    UnlockBits = 0;
    Press(Player1, 53);
    FSelectCharacter();
    EXPECT_GE(Player1.FighterNo, 1);

    // A decided side, or a side whose opponent is the only human, keeps its fighter.
    GameMode = -1;
    Player1.FighterNo = 4;
    FSelectDone = 1;
    Press(Player1, 1);
    FSelectCharacter();
    EXPECT_EQ(Player1.FighterNo, 4);
    FSelectDone = 0;
    GameMode = 0;
    HumanSide = 1;
    Player2.FighterNo = 4;
    Press(Player1, 1);
    SSelectCharacter();
    EXPECT_EQ(Player2.FighterNo, 4);
}

TEST_F(OldSelectTest, ButtonsChooseColoursAndTwinsGetTheComplement) {
    Press(Player1, 0, Player1.ButtonConfig[3]);  // small kick: preset 1
    FSelectCharacter();
    EXPECT_EQ(Player1.TintR, PaletteTable[1][1]);
    EXPECT_EQ(Player1.TintB, PaletteTable[1][3]);
    EXPECT_EQ(Player1.BaseTintB, PaletteTable[1][3]);
    EXPECT_EQ(SelectCursor[0], 3);
    Press(Player1, 0, Player2.ComboCodes[2]);  // a chord of either side: preset 4 + index
    FSelectCharacter();
    EXPECT_EQ(Player1.TintG, PaletteTable[6][2]);

    // Player 2 on the same fighter with the same blue takes the complement once player 1 chose.
    std::snprintf(Player2.FighterId, sizeof Player2.FighterId, "%s", Player1.FighterId);
    Player2.TintA = Player1.TintA;
    Player2.TintR = Player1.TintR;
    Player2.TintG = Player1.TintG;
    Player2.TintB = Player1.TintB;
    Press(Player1, 0);
    SSelectCharacter();
    EXPECT_EQ(Player2.TintR, 255 - Player1.TintR);
    EXPECT_EQ(Player2.BaseTintR, 255 - Player1.TintR);
}

TEST_F(OldSelectTest, OthersInputIgnoresButtonsWhileItsLatchIsSet) {
    PadDevice pad{};
    pSPad = &pad;
    HumanSide = 2;  // player 1's routine takes player 2's input
    Player2.Meter = 1;
    Press(Player2, 0, Player2.ButtonConfig[0]);
    FSelectCharacter();
    EXPECT_EQ(SelectCursor[0], 0);
    Press(Player2, 0, 0);  // a tick without a button clears the latch
    FSelectCharacter();
    EXPECT_EQ(Player2.Meter, 0);
    Press(Player2, 0, Player2.ButtonConfig[0]);
    FSelectCharacter();
    EXPECT_EQ(SelectCursor[0], 3);
}

TEST_F(OldSelectTest, LevelStepMovesCursorLevelAndDecidesTheDriver) {
    SelectCursor[0] = 3;
    Press(Player1, 1);
    FSelectLevel();
    EXPECT_EQ(SelectCursor[0], 1);
    Press(Player1, 2);
    FSelectLevel();
    EXPECT_EQ(SelectCursor[0], 3);
    Player1.Level = 99;
    Press(Player1, 34);
    FSelectLevel();
    EXPECT_EQ(Player1.Level, 1);
    Press(Player1, 19);
    FSelectLevel();
    EXPECT_EQ(Player1.Level, 99);

    struct Case {
        int cursor;
        int32_t control, dummy;
    };
    for (const Case c : {Case{1, 1, 0}, Case{2, 0, 1}, Case{3, 0, 0}}) {
        SelectCursor[0] = c.cursor;
        Player1.Variant = 0;
        Press(Player1, 8);
        FSelectLevel();
        EXPECT_EQ(SelectCursor[0], c.cursor + 10);
        EXPECT_EQ(Player1.ControlDigits, c.control);
        EXPECT_EQ(Player1.DummyMode, c.dummy);
        EXPECT_EQ(Player1.Variant, 1);
    }
    Press(Player1, 40);
    FSelectLevel();
    EXPECT_EQ(SelectCursor[0], 0);

    // A chord whose previous button was one of its two counts as held.
    SelectCursor[0] = 1;
    Press(Player1, 7, Player1.ComboCodes[0], Player1.ButtonConfig[1]);
    FSelectLevel();
    EXPECT_EQ(SelectCursor[0], 1);
}

TEST_F(OldSelectTest, VariantStepChoosesDecidesAndBacksOut) {
    Player2.Variant = 3;
    Press(Player2, 53);
    GameMode = 0;  // player 2's variant takes player 2's input in modes >= 0
    SSelectVariant();
    EXPECT_EQ(Player2.Variant, 1);
    Press(Player2, 0, Player1.ButtonConfig[4]);  // either side's big kick decides
    SSelectVariant();
    EXPECT_EQ(Player2.Variant, 11);
    EXPECT_EQ(SSelectDone, 1);
    EXPECT_EQ(Player2.Meter, 1);
    Press(Player2, 0, Player2.ButtonConfig[3]);  // small kick backs out
    SSelectVariant();
    EXPECT_EQ(Player2.Variant, 0);
    EXPECT_EQ(SelectCursor[1], 0);
    GameMode = -1;
    HumanSide = 0;
    PadDevice pad{};
    pSPad = &pad;
    Press(Player2, 0, Player2.ButtonConfig[3]);
    SSelectVariant();
    EXPECT_EQ(SelectCursor[1], 3);
}

}  // namespace
