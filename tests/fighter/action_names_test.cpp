// Action names, landing with fall damage, and attack records.
#include "fighter/Actions.h"

#include "FighterFixture.h"

using namespace fighter_test;

namespace {

// Sets EdgeMargin to 70 after the base reset, so the landing cases can put Player 2 exactly at
// that distance above GroundY 300 (PosY 230) or one unit inside it (PosY 231).
class ActionNameTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        EdgeMargin = 70;
    }
};

// Player 2 airborne after a jump of kind `kind` whose own counter reads `counter`.
void PrepareLanding(int32_t kind, int32_t counter) {
    // Each call starts from ResetFighters so that no counter, life or action is carried over from
    // an earlier case in a loop. Only the one jump counter whose kind matches `kind` is written.
    ResetFighters();
    Player2.MaxLife = 1000;
    Player2.Life = 1000;
    Player2.JumpKind = kind;
    // Kinds map to JumpCounters by position in this table, so kind 35 uses slot 1 and kind 79 uses
    // slot 7, as the older-routine tests also assume. A kind that is not in the table leaves every
    // counter at its reset value.
    static const int32_t kKinds[9] = {34, 35, 36, 59, 60, 61, 78, 79, 80};
    for (int i = 0; i < 9; ++i)
        if (kKinds[i] == kind) Player2.JumpCounters[i] = counter;
    Player2.Action = kind;
    Player2.PrevAction = kind;
    // PosY equal to GroundY puts Player 2 on the ground, so the air-time counter alone decides
    // between a soft landing and fall damage.
    Player2.GroundY = 300;
    Player2.PosY = 300;
}

// Fall damage grows with air time. For kind 35, counters 17 and 19 land softly as "land" (58).
// Counter 21 costs 200 of 1000 life with stun 11 and action 23. Counter 23 costs 400 with stun 13
// and action 24. Kind 60 at counter 34 costs 600. Kinds 34, 59 and 79 land softly even at counter
// 40.
TEST_F(ActionNameTest, FallDamageByJumpKindAndAirTime) {
    struct Case {
        int32_t kind, counter, life, stun, action;
        const char* name;
    } cases[] = {
        {35, 17, 1000, 1, 58, "land"},
        {35, 19, 1000, 1, 58, "land"},
        {35, 21, 800, 11, 23, nullptr},
        {35, 23, 600, 13, 24, nullptr},
        {60, 34, 400, 14, 24, nullptr},
        {34, 40, 1000, 1, 58, "land"},
        {59, 40, 1000, 1, 58, "land"},
        {79, 40, 1000, 1, 58, "land"},
    };
    for (const Case& c : cases) {
        PrepareLanding(c.kind, c.counter);
        SSetActionName();
        EXPECT_EQ(Player2.Life, c.life) << c.kind << "/" << c.counter;
        EXPECT_EQ(Player2.StunLength, c.stun) << c.kind << "/" << c.counter;
        EXPECT_EQ(Player2.Action, c.action) << c.kind << "/" << c.counter;
        if (c.name) {
            EXPECT_STREQ(Player2.ActionName, c.name);
        }
        // Both damage reactions are expected to set InAction and to copy the landing height
        // (GroundY 300) into Player 1's SparkPoint[1].
        if (c.action == 23 || c.action == 24) {
            EXPECT_EQ(Player2.InAction, 1);
            EXPECT_EQ(Player1.SparkPoint[1], 300);
        }
    }
}

// The round variant for player 2 applies the same fall damage as SSetActionName. Kind 35 with
// counter 21 still ends at 800 life, stun 11 and action 23.
TEST_F(ActionNameTest, RoundVariantOfPlayerTwoLandsWithDamage) {
    PrepareLanding(35, 21);
    SRoundActionName();
    EXPECT_EQ(Player2.Life, 800);
    EXPECT_EQ(Player2.StunLength, 11);
    EXPECT_EQ(Player2.Action, 23);
}

// Player 1's round variant has no landing step. Even at counter 25 on kind 35, a value that would
// cost life for player 2, both life and action stay as they were.
TEST_F(ActionNameTest, PlayerOneRoundVariantNeverLands) {
    ResetFighters();
    Player1.JumpKind = 35;
    Player1.JumpCounters[1] = 25;
    Player1.Action = 35;
    Player1.MaxLife = Player1.Life = 1000;
    FRoundActionName();
    EXPECT_EQ(Player1.Life, 1000);
    EXPECT_EQ(Player1.Action, 35);
}

// Two limits are checked in turn: the air-time threshold (16 keeps the jump, 17 may land) and the
// edge margin (70 above the ground is still too far, 69 lands).
TEST_F(ActionNameTest, LandingThresholdAndEdgeMargin) {
    PrepareLanding(35, 16);
    SSetActionName();
    EXPECT_EQ(Player2.Action, 35) << "counter 16 is below the threshold 17";

    PrepareLanding(35, 17);
    // OnGround is set here as well, and the case still must not land. So at PosY 230 the height
    // above the ground decides, and the flag does not.
    Player2.PosY = 300 - 70; // exactly the margin above the ground: not yet
    Player2.OnGround = 1;
    SSetActionName();
    EXPECT_NE(Player2.Action, 58);

    PrepareLanding(35, 17);
    Player2.PosY = 300 - 69;
    SSetActionName();
    EXPECT_EQ(Player2.Action, 58);
    EXPECT_STREQ(Player2.ActionName, "land");
}

// Stick 20 is a down direction: StickMapsToRequests shows 19 to 21 all become request 19. The fall
// damage is still applied (1000 down to 600), and only the resulting action is replaced by the
// crouch 19.
TEST_F(ActionNameTest, LandingWithStickDownCrouchesEvenAfterDamage) {
    PrepareLanding(35, 23);
    Player2.Stick = 20;
    SSetActionName();
    EXPECT_EQ(Player2.Life, 600);
    EXPECT_EQ(Player2.Action, 19);
    EXPECT_STREQ(Player2.ActionName, "crouch");
}

// Most actions have a fixed name. Throw actions 17 and 18 take their name from the pair
// ThrowPhase/ThrowCode, and with phase 0 they fall back to "intro". Actions 20 and 64 also end in
// "intro" in the round variant.
TEST_F(ActionNameTest, FixedAndConditionalNames) {
    struct Case {
        int32_t action, throwPhase, throwCode;
        const char* expected;
    } cases[] = {
        {3, 0, 1, "gard"}, {7, 0, 1, "sp"}, {22, 0, 1, "cgard"}, {57, 0, 1, "throwed"}, {87, 0, 1, "fall"},
        {17, 0, 1, "intro"}, {17, 2, 101, "throwAWAIT"}, {17, 3, 193, "throwSHIT"}, {18, 2, 192, "throwLWAIT"},
        {18, 4, 92, "throwLVANISH"}, {33, 0, 1, "lose"}, {34, 0, 1, "jump"}, {84, 0, 1, "qwalk"},
        {20, 0, 1, "intro"}, {64, 0, 1, "intro"},
    };
    // Each case resets both fighters, so a name set by one case cannot become the LastActionName
    // seen by the next.
    for (const Case& c : cases) {
        ResetFighters();
        Player1.Action = c.action;
        Player1.ThrowPhase = c.throwPhase;
        Player1.ThrowCode = c.throwCode;
        Player1.Life = 0;
        FRoundActionName();
        EXPECT_STREQ(Player1.ActionName, c.expected) << c.action;
    }
}

// Action 18 in phase 2 names only code 192 ("throwLWAIT"). Code 101 matches nothing, so the name
// set by SetName ("mp") is left as it was.
TEST_F(ActionNameTest, ThrowLWithAnotherCodeKeepsLastName) {
    SetName(Player1, "mp");
    Player1.Action = 18;
    Player1.ThrowPhase = 2;
    Player1.ThrowCode = 101;
    FRoundActionName();
    EXPECT_STREQ(Player1.ActionName, "mp");
}

// Phase 3 with code 194 names "throwTHIT" and also moves Player 2 to one unit left of Player 1
// (PosX 399) at Player 1's PosY 250.
TEST_F(ActionNameTest, ThrowTPlacesTheOtherFighter) {
    Player1.Action = 17;
    Player1.ThrowPhase = 3;
    Player1.ThrowCode = 194;
    Player1.PosX = 400;
    Player1.PosY = 250;
    FRoundActionName();
    EXPECT_STREQ(Player1.ActionName, "throwTHIT");
    EXPECT_EQ(Player2.PosX, 400 - 1);
    EXPECT_EQ(Player2.PosY, 250);
}

// The paired throw 67 is named only while UnlockBits is nonzero and Player 2's ThrowCode is at
// least 100. The suffix is the code minus 100, so 105 gives "throw1HIT5" and 120 gives
// "throw1HIT20". Code 99 falls back to "intro".
TEST_F(ActionNameTest, PairedThrowNeedsUnlockAndAThrowCode) {
    Player1.Action = 67;
    Player2.ThrowCode = 105;
    UnlockBits = 0;
    FRoundActionName();
    EXPECT_STREQ(Player1.ActionName, "intro");
    UnlockBits = 1;
    FRoundActionName();
    EXPECT_STREQ(Player1.ActionName, "throw1HIT5");
    Player2.ThrowCode = 99;
    FRoundActionName();
    EXPECT_STREQ(Player1.ActionName, "intro");
}

// Spnum is printed as an unsigned 16-bit value, so 65535 appears as "special65535" and not as a
// negative number.
TEST_F(ActionNameTest, SpecialNumberIsUnsigned16) {
    Player1.Action = 81;
    Player1.Spnum = 0;
    FRoundActionName();
    EXPECT_STREQ(Player1.ActionName, "special0");
    Player1.Spnum = 65535;
    FRoundActionName();
    EXPECT_STREQ(Player1.ActionName, "special65535");
}

// Action 0 names "intro" in the round variant while stamina keeps its reset value. Stamina 0
// switches the name to "stamina". The full variant, standing on the ground with stamina restored,
// names "stand".
TEST_F(ActionNameTest, DefaultNames) {
    Player1.Action = 0;
    FRoundActionName();
    EXPECT_STREQ(Player1.ActionName, "intro");
    Player1.Stamina = 0;
    FRoundActionName();
    EXPECT_STREQ(Player1.ActionName, "stamina");
    Player1.Stamina = 100;
    Player1.PosY = Player1.GroundY;
    FSetActionName();
    EXPECT_STREQ(Player1.ActionName, "stand") << "the full variant never shows the intro";
}

// Every case puts Player 1 200 units above GroundY 500. Action 0 is named by jump kind (35 "jump",
// 59 "hvjump", 61 "hjump", 34 "vjump"). Kind 78, and actions 1, 2 and 62 with any kind, are turned
// into the fall 87.
TEST_F(ActionNameTest, FullVariantAirborneNamesAndFalls) {
    struct Case {
        int32_t action, kind, result;
        const char* name;
    } cases[] = {{0, 35, 0, "jump"}, {0, 59, 0, "hvjump"}, {0, 61, 0, "hjump"}, {0, 34, 0, "vjump"},
                 {0, 78, 87, "fall"}, {1, 35, 87, "fall"}, {2, 35, 87, "fall"}, {62, 35, 87, "fall"}};
    for (const Case& c : cases) {
        ResetFighters();
        Player1.Action = c.action;
        Player1.JumpKind = c.kind;
        Player1.GroundY = 500;
        Player1.PosY = 300;
        FSetActionName();
        EXPECT_EQ(Player1.Action, c.result) << c.action << "/" << c.kind;
        EXPECT_STREQ(Player1.ActionName, c.name) << c.action << "/" << c.kind;
    }
}

// On the ground, the crouch 19 with a down stick (20) and Facing 1 is expected to become the
// crouch walk 84, named "qwalk".
TEST_F(ActionNameTest, FullVariantCrouchWalk) {
    Player1.Action = 19;
    Player1.Facing = 1;
    Player1.Stick = 20;
    Player1.PosY = Player1.GroundY;
    FSetActionName();
    EXPECT_EQ(Player1.Action, 84);
    EXPECT_STREQ(Player1.ActionName, "qwalk");
}

// The hang action 89 ends by FrameCounter, Facing and Stick. At counter 17 it ends (87) only when
// facing 1. At counter 18 it ends for either facing. Stick 19 ends it at counter 5 on the ground,
// but not at counter 12 in the air.
TEST_F(ActionNameTest, HangRules) {
    struct Case {
        int32_t counter, facing, stick;
        uint8_t onGround;
        int32_t action;
    } cases[] = {{17, 1, 0, 0, 87}, {17, -1, 0, 0, 89}, {18, -1, 0, 0, 87}, {5, 1, 19, 1, 87}, {12, 1, 19, 0, 89}};
    for (const auto& c : cases) {
        ResetFighters();
        Player1.Action = 89;
        Player1.FrameCounter = c.counter;
        Player1.Facing = c.facing;
        Player1.Stick = c.stick;
        Player1.OnGround = c.onGround;
        FRoundActionName();
        EXPECT_EQ(Player1.Action, c.action) << c.counter << " " << c.facing;
    }
    // With the name already "hang" the name does not change, and stick 35 is expected to set
    // RepeatCount to 100.
    ResetFighters();
    SetName(Player1, "hang");
    Player1.Action = 89;
    Player1.FrameCounter = 4;
    Player1.Stick = 35;
    FRoundActionName();
    EXPECT_EQ(Player1.RepeatCount, 100);
}

// Changing the name to "sp" first saves the old FrameCount 4 and FrameCounter 3 into
// NameFrameCount and NameFrame, clears RepeatCount, and then loads the 7 frames from the attack
// file. The first assignment of Action 0 is overwritten straight away by 7.
TEST_F(ActionNameTest, NameChangeResetsRepeatCountAndKeepsOldFrameCount) {
    CacheBytes("3A0\\sp_attack.txt", "5 1 3 40 1 1 2 1 7");
    Player1.Action = 0;
    Player1.FrameCount = 4;
    Player1.FrameCounter = 3;
    Player1.RepeatCount = 2;
    Player1.Action = 7;
    FRoundActionName();
    EXPECT_STREQ(Player1.LastActionName, "sp");
    EXPECT_EQ(Player1.RepeatCount, 0);
    EXPECT_EQ(Player1.NameFrameCount, 4);
    EXPECT_EQ(Player1.NameFrame, 3);
    EXPECT_EQ(Player1.FrameCount, 7);
}

// A damaged attack file's frame count (found by the command fuzz target: fighter 3A's running
// moves then counted "FrameCount - 1" past 32 bits) is held within a million frames.
TEST_F(ActionNameTest, FrameCountsOutOfAllReasonAreHeld) {
    // ReadCachedInts already saturates 99999999999 to 2147483647. The naming step then holds the
    // frame count to plus or minus 1000000: the minimum int32 becomes -1000000, the bound itself
    // passes unchanged, and a small negative such as -5 is kept as is.
    const struct {
        const char* file;
        int32_t want;
    } cases[] = {{"5 1 3 40 1 1 2 1 -2147483648", -1000000},
                 {"5 1 3 40 1 1 2 1 99999999999", 1000000},
                 {"5 1 3 40 1 1 2 1 1000000", 1000000},
                 {"5 1 3 40 1 1 2 1 -5", -5}};
    for (const auto& c : cases) {
        CacheBytes("3A0\\sp_attack.txt", c.file);
        Player1.Action = 7;
        Player1.FrameCounter = 3;
        FRoundActionName();
        EXPECT_EQ(Player1.FrameCount, c.want) << c.file;
    }
}

// At frame 1 the first eight values of "5 2 3 40 3 1 2 1 7" go to CurrentAttack. The fields come
// from fixed places in it: AttackKind from [1], HitReaction from [2], CancelPhase from [4],
// HoldFlag from [5], EffectKind from [6] and CounterFlag from [7]. The last value, 7, is the frame
// count.
TEST_F(ActionNameTest, AttackRecordAtTheFirstFrame) {
    CacheBytes("3A0\\sp_attack.txt", "5 2 3 40 3 1 2 1 7");
    Player1.Action = 7;
    Player1.FrameCounter = 1;
    FRoundActionName();
    EXPECT_EQ(Player1.AttackKind, 2);
    EXPECT_EQ(Player1.HitReaction, 3);
    EXPECT_EQ(Player1.CancelPhase, 3);
    EXPECT_EQ(Player1.HoldFlag, 1);
    EXPECT_EQ(Player1.EffectKind, 2);
    EXPECT_EQ(Player1.CounterFlag, 1);
    const int32_t expected[8] = {5, 2, 3, 40, 3, 1, 2, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Player1.CurrentAttack[i], expected[i]) << i;
    EXPECT_EQ(Player1.Strength, 1) << "the naming step never writes Strength";

    // A missing file: strength, damage and effect 0, the rest as it was; one frame.
    Player1.Action = 8;
    // Action 8 has no cached attack file. The step then reports one frame, zeroes slots [0], [3]
    // and [6], and leaves slot [1] at the 2 from the previous record.
    Player1.FrameCounter = 1;
    FRoundActionName();
    EXPECT_EQ(Player1.FrameCount, 1);
    EXPECT_EQ(Player1.CurrentAttack[0], 0);
    EXPECT_EQ(Player1.CurrentAttack[1], 2);
    EXPECT_EQ(Player1.CurrentAttack[3], 0);
    EXPECT_EQ(Player1.CurrentAttack[6], 0);
}

// ReadCachedInts returns how many values it parsed, or -1 for a file that is not in the cache.
// Slots past that count keep their old contents (v[3] stays 9).
TEST_F(ActionNameTest, ReadCachedIntsStaysInsideTheBlock) {
    // The block's count ends in the middle of "45": only "4" belongs to the file.
    auto block = NewFileBlock(6);
    std::memcpy(block->Data, "1 -2 4", 6);
    ASSERT_TRUE(CacheFile("x\\a.txt", block));
    int32_t v[4] = {9, 9, 9, 9};
    EXPECT_EQ(ReadCachedInts("x\\a.txt", v, 4), 3);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], -2);
    EXPECT_EQ(v[2], 4);
    EXPECT_EQ(v[3], 9);
    EXPECT_EQ(ReadCachedInts("x\\missing.txt", v, 4), -1);

    // Parsing stops at the first token that is not a number, so "3 abc 4" yields one value, and
    // the 4 after it is never read.
    CacheBytes("x\\b.txt", "3 abc 4");
    EXPECT_EQ(ReadCachedInts("x\\b.txt", v, 4), 1);
    // Values beyond 32 bits saturate to INT32_MAX and INT32_MIN and still count as parsed.
    CacheBytes("x\\c.txt", "99999999999 -99999999999");
    EXPECT_EQ(ReadCachedInts("x\\c.txt", v, 2), 2);
    EXPECT_EQ(v[0], 2147483647);
    EXPECT_EQ(v[1], -2147483647 - 1);
}

// Leaving a grab (PrevAction 67 with HeldByGrab set) for action 0 clears HeldByGrab and copies
// SavedForm back into Form.
TEST_F(ActionNameTest, ReleaseFromHoldRestoresSavedForm) {
    Player1.PrevAction = 67;
    Player1.HeldByGrab = 1;
    Player1.SavedForm = 1;
    Player1.Action = 0;
    FRoundActionName();
    EXPECT_EQ(Player1.HeldByGrab, 0);
    EXPECT_EQ(Player1.Form, 1);
}

// The pre-jump 86, at counter 3 of its 4 frames, is expected to become the jump of the stored
// JumpKind (36).
TEST_F(ActionNameTest, PreJumpBecomesTheJump) {
    Player2.Action = 86;
    Player2.JumpKind = 36;
    Player2.FrameCount = 4;
    Player2.FrameCounter = 3;
    SSetActionName();
    EXPECT_EQ(Player2.Action, 36);
}

} // namespace

namespace {

// Fixture for the three older naming routines A, B and C. It has the same margin as ActionNameTest
// and Player 1 standing by default.
class OldNamingTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        EdgeMargin = 70;
        Player1.PosY = Player1.GroundY; // standing unless a case says otherwise
    }
};

// Counter 25 on kind 35 would cost player 2 life in the live routine. All three older routines
// instead land in "land" with Life unchanged.
TEST_F(OldNamingTest, OlderRoutinesLandEarlierAndWithoutDamage) {
    using Fn = void (*)();
    for (Fn fn : {FSetActionNameOldA, FSetActionNameOldB, FSetActionNameOldC}) {
        ResetFighters();
        Player1.JumpKind = 35;
        Player1.JumpCounters[1] = 25;
        Player1.Action = 35;
        Player1.MaxLife = Player1.Life = 1000;
        Player1.PosY = Player1.GroundY;
        fn();
        EXPECT_EQ(Player1.Action, 58);
        EXPECT_STREQ(Player1.ActionName, "land");
        EXPECT_EQ(Player1.Life, 1000);
    }
    ResetFighters();
    Player1.JumpKind = 79;
    Player1.JumpCounters[7] = 8; // below the old threshold 9
    Player1.Action = 79;
    Player1.PosY = Player1.GroundY;
    // The counter is below that threshold, so routine B keeps the jump action 79.
    FSetActionNameOldB();
    EXPECT_EQ(Player1.Action, 79);
    // Without fall damage of their own, the older routines always land in "land": routine B
    // (exclusions on the previous action) lands a fighter whose hit reaction has just been set.
    ResetFighters();
    Player1.JumpKind = 35;
    Player1.JumpCounters[1] = 12;
    Player1.Action = 23;
    Player1.PrevAction = 35;
    Player1.PosY = Player1.GroundY;
    FSetActionNameOldB();
    EXPECT_EQ(Player1.Action, 58);
    EXPECT_STREQ(Player1.ActionName, "land");
}

// Expected names from routine B for a standing fighter: walks 84 and 85 keep their action, 88 and
// 89 drop back to stand 0, and action 0 is named by jump kind. For fighter 2 kind 35 gives "jump"
// and 60 gives "hjump". Fighter 3 facing -1 with kind 35 gives "bstep" instead.
TEST_F(OldNamingTest, RoutineBNames) {
    struct Case {
        int32_t action, jumpKind, fighterNo, facing, result;
        const char* name;
    } cases[] = {
        {84, 0, 2, 1, 84, "fwalk"}, {85, 0, 2, 1, 85, "bstep"}, {88, 0, 2, 1, 0, "stand"},
        {89, 0, 2, 1, 0, "stand"},  {0, 35, 2, 1, 0, "jump"},   {0, 60, 2, 1, 0, "hjump"},
        {0, 35, 3, -1, 0, "bstep"}, {0, 36, 3, -1, 0, "jump"},  {7, 35, 3, -1, 7, "sp"},
        // A throw without a phase has no name of its own: routine B's default, not the full one.
        {17, 35, 2, 1, 17, "jump"}, {18, 0, 2, 1, 18, "stand"},
    };
    for (const Case& c : cases) {
        ResetFighters();
        Player1.PosY = Player1.GroundY;
        Player1.Action = c.action;
        Player1.JumpKind = c.jumpKind;
        Player1.FighterNo = c.fighterNo;
        Player1.Facing = c.facing;
        FSetActionNameOldB();
        EXPECT_EQ(Player1.Action, c.result) << c.action;
        EXPECT_STREQ(Player1.ActionName, c.name) << c.action << "/" << c.jumpKind;
    }
    // Walking off a ledge jumps.
    ResetFighters();
    // Action 1 with Player 1 100 units above the ground is turned into the jump 34, with its first
    // jump counter started at 5.
    Player1.Action = 1;
    Player1.PosY = Player1.GroundY - 100;
    FSetActionNameOldB();
    EXPECT_EQ(Player1.Action, 34);
    EXPECT_EQ(Player1.JumpCounters[0], 5);
    EXPECT_STREQ(Player1.ActionName, "jump");
    // In the air the default is "jump" whatever the jump kind (no "vjump", no fall).
    ResetFighters();
    Player1.Action = 17;
    Player1.JumpKind = 34;
    Player1.PosY = Player1.GroundY - 100;
    FSetActionNameOldB();
    EXPECT_EQ(Player1.Action, 17);
    EXPECT_STREQ(Player1.ActionName, "jump");
}

// The older routines take the attack record at the first frame like the live ones, effect
// kind included (only the move-effect and walk-speed step is missing from C and A).
TEST_F(OldNamingTest, OlderRoutinesTakeTheEffectKindFromTheRecord) {
    // The record's slot [6] is 3. In the first call MoveCode 4 gives routine B an EffectKind of 4,
    // while A and C leave it at 0. With MoveCode and EffectKind cleared, all three take 3 from the
    // record.
    CacheBytes("3A0\\sp_attack.txt", "5 2 3 40 1 0 3 0 6");
    struct Case {
        void (*routine)();
        const char* label;
    } cases[] = {{FSetActionNameOldA, "A"}, {FSetActionNameOldB, "B"}, {FSetActionNameOldC, "C"}};
    for (const Case& c : cases) {
        ResetFighters();
        Player1.PosY = Player1.GroundY;
        Player1.Action = 7;
        Player1.FrameCounter = 1;
        Player1.MoveCode = 4; // step 8 (routine B only) would take this effect kind instead
        Player1.AttackBuffTimer = 5;
        c.routine();
        EXPECT_EQ(Player1.CurrentAttack[6], 3) << c.label;
        EXPECT_EQ(Player1.EffectKind, c.label[0] == 'B' ? 4 : 0) << c.label << ": the move code's digit blocks value 7";
        Player1.MoveCode = 0;
        Player1.EffectKind = 0;
        c.routine();
        EXPECT_EQ(Player1.EffectKind, 3) << c.label;
    }
}

// Routines C and A name the same actions differently. C names 9 "stand", 10 "sp", 30 "mp" and 60
// "jump", and 41 in the air "jsp". A names 8 and 30 "sp". Action 23 is "mdamage" on the ground and
// "cdamage" in the air, 82 is "ldamage" and 52 is "block".
TEST_F(OldNamingTest, RoutineCAndANames) {
    struct Case {
        void (*fn)();
        int32_t action;
        bool air;
        const char* name;
    } cases[] = {
        {FSetActionNameOldC, 9, false, "stand"},  {FSetActionNameOldC, 10, false, "sp"},
        {FSetActionNameOldC, 30, false, "mp"},    {FSetActionNameOldC, 41, true, "jsp"},
        {FSetActionNameOldC, 60, false, "jump"},  {FSetActionNameOldC, 89, false, "stand"},
        {FSetActionNameOldC, 0, true, "jump"},    {FSetActionNameOldA, 8, false, "sp"},
        {FSetActionNameOldA, 30, false, "sp"},    {FSetActionNameOldA, 23, false, "mdamage"},
        {FSetActionNameOldA, 23, true, "cdamage"}, {FSetActionNameOldA, 82, false, "ldamage"},
        {FSetActionNameOldA, 52, false, "block"},
    };
    for (const Case& c : cases) {
        ResetFighters();
        Player1.PosY = c.air ? Player1.GroundY - 100 : Player1.GroundY;
        Player1.Action = c.action;
        c.fn();
        EXPECT_STREQ(Player1.ActionName, c.name) << c.action;
    }
}

// Routine C picks the win pose 32 from fighter id, life out of 1000 and UnlockBits. For 3A,
// unlocked, 700 gives "win3" and 400 gives "win2", while locked it gives plain "win". 5A reaches
// "win4" at full life. 7A stays "win" even at full life and unlocked.
TEST_F(OldNamingTest, RoutineCWinPoseByLife) {
    struct Case {
        const char* id;
        int32_t life, unlock;
        const char* name;
    } cases[] = {{"3A", 700, 1, "win3"}, {"3A", 400, 1, "win2"}, {"3A", 700, 0, "win"},  {"5A", 1000, 1, "win4"},
                 {"5A", 800, 1, "win3"}, {"8A", 600, 0, "win2"}, {"8A", 500, 0, "win"},  {"7A", 1000, 1, "win"}};
    for (const Case& c : cases) {
        ResetFighters();
        std::snprintf(Player1.FighterId, sizeof Player1.FighterId, "%s", c.id);
        Player1.PosY = Player1.GroundY;
        Player1.Action = 32;
        Player1.MaxLife = 1000;
        Player1.Life = c.life;
        UnlockBits = c.unlock;
        FSetActionNameOldC();
        EXPECT_STREQ(Player1.ActionName, c.name) << c.id << " " << c.life;
    }
}

// For Player 1, routine C names the paired throw 67 "stand" despite the unlock and code 120. The
// player 2 variant names it "throw1HIT20", taking the code from Player 1.
TEST_F(OldNamingTest, PairedThrowLimitsOfTheOlderRoutines) {
    UnlockBits = 1;
    Player1.Action = 67;
    Player2.ThrowCode = 120;
    FSetActionNameOldC();
    EXPECT_STREQ(Player1.ActionName, "stand");
    Player2.Action = 67;
    Player1.ThrowCode = 120;
    Player2.PosY = Player2.GroundY;
    SSetActionNameOldC();
    EXPECT_STREQ(Player2.ActionName, "throw1HIT20");
}

// While DownFrameCounter is nonzero the record is not read and CurrentAttack[0] stays 0. At 0 it
// is read, and CancelPhase is overwritten from 3 to the record's 4.
TEST_F(OldNamingTest, RoutineAReadsTheRecordOnlyOutsideAKnockDown) {
    CacheBytes("3A0\\sp_attack.txt", "5 2 3 40 4 0 0 0 6");
    Player1.Action = 7;
    Player1.FrameCounter = 1;
    Player1.CancelPhase = 3;
    Player1.DownFrameCounter = 2;
    FSetActionNameOldA();
    EXPECT_EQ(Player1.CurrentAttack[0], 0);
    Player1.DownFrameCounter = 0;
    FSetActionNameOldA();
    EXPECT_EQ(Player1.CurrentAttack[0], 5);
    EXPECT_EQ(Player1.CancelPhase, 4) << "value 5 is stored unconditionally";
}

} // namespace
