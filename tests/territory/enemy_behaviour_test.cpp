// Enemy behaviours: only idle enemies choose, choices are steady within a second, the size and
// round rules for the specials, shots, grabs with their lose dramas, the target and the human.
#include <set>

#include "EnemyFixture.h"
#include "state/DramaState.h"

using namespace enemy_test;

namespace {

class EnemyBehaviourTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        BuildField(100, 100, 900, 700);
        DramaNo = 0;
        RoundSeconds = 0;
    }
    void TearDown() override {
        DramaNo = 0;
        EnemyTest::TearDown();
    }

    // The actions a kind picks from `action` over the random numbers 0..n-1.
    static std::set<int32_t> Choices(int32_t kind, int32_t action, int n = 300) {
        std::set<int32_t> seen;
        for (int r = 0; r < n; ++r) {
            FrameRandom = r;
            EnemySlot& e = EnemySlots[0];
            e.Action = action;
            e.Tick = 0;
            RunEnemyBehaviour(0);
            seen.insert(e.Action);
        }
        return seen;
    }

    // The human fighter (player 1 unless told) being hit, with the grab's item and fighter.
    static void HumanHitAndGrabbable(FighterState& f) {
        f.HitFrameCounter = 3;
        f.Action = 5;
        f.FighterNo = 3;
        f.OnGround = 1;
        f.SaveData.ItemBits = 1 << 23;
    }
};

TEST_F(EnemyBehaviourTest, OnlyIdleEnemiesChangeTheirAction) {
    for (int32_t kind : {21, 22, 23, 5}) {
        for (int32_t action : {13, 14, 5, 33, 47, 71}) {
            Occupy(0, kind, 500, 400, action);
            const std::set<int32_t> seen = Choices(kind, action, 120);
            EXPECT_EQ(seen, std::set<int32_t>{action}) << "kind " << kind << " action " << action;
        }
    }
}

TEST_F(EnemyBehaviourTest, ChoicesAreSteadyWithinASecondAndSlotsDifferByOne) {
    Player1.PosX = 150;
    Player1.PosY = 150;
    for (int r = 0; r < 60; ++r) {
        Occupy(0, 22, 700, 600);
        Occupy(1, 22, 700, 600);
        FrameRandom = r + 1;
        DecideEnemyAction22(0);
        const int32_t first = EnemySlots[0].Action;
        EnemySlots[0].Action = 0;
        DecideEnemyAction22(0);  // the same second: the same C, the same choice
        EXPECT_EQ(EnemySlots[0].Action, first) << r;
        FrameRandom = r;  // slot 1 one second earlier sees the same C as slot 0 now
        DecideEnemyAction22(1);
        EXPECT_EQ(EnemySlots[1].Action, first) << r;
    }
}

TEST_F(EnemyBehaviourTest, SpecialsOfNumber21OpenUpWithSizeOrRound) {
    struct Case {
        int32_t scale, round;
        bool thirteen, fiftySix;
    };
    const Case cases[] = {{90, 3, false, false}, {90, 11, true, true}, {80, 3, true, false}, {70, 3, true, true}};
    for (const Case& c : cases) {
        Occupy(0, 21, 500, 400).Scale = c.scale;
        RoundCount = c.round;
        const std::set<int32_t> seen = Choices(21, 0);
        EXPECT_EQ(seen.count(13) == 1, c.thirteen) << "scale " << c.scale << " round " << c.round;
        EXPECT_EQ(seen.count(56) == 1, c.fiftySix) << "scale " << c.scale << " round " << c.round;
        EXPECT_EQ(seen.count(14), 1u);  // 14 needs no size
    }
    // Slot 1 never picks 56.
    Occupy(1, 21, 500, 400).Scale = 50;
    std::set<int32_t> seen;
    for (int r = 0; r < 300; ++r) {
        FrameRandom = r;
        EnemySlots[1].Action = 0;
        DecideEnemyAction21(1);
        seen.insert(EnemySlots[1].Action);
    }
    EXPECT_EQ(seen.count(56), 0u);
}

TEST_F(EnemyBehaviourTest, Number23Picks14OnlyWhileSmallAndNoShotIsOut) {
    Occupy(0, 23, 500, 400).Scale = 90;
    EXPECT_EQ(Choices(23, 0).count(14), 1u);
    EnemySlots[0].Scale = 91;
    EXPECT_EQ(Choices(23, 0).count(14), 0u);
    EnemySlots[0].Scale = 90;
    AddOption(&EnemyOptionList, "23A0", 'B', 0, 0, 100.0f, 0, 1, 12);
    EXPECT_EQ(Choices(23, 0).count(14), 0u);
}

TEST_F(EnemyBehaviourTest, ShotsStartOnTheThirdTickFromThePictureCorner) {
    Player1.PosX = 400;
    Player1.PosY = 500;  // below the enemy
    RoundSeconds = 13;
    EnemySlot& e = Occupy(0, 23, 400, 300, 14);
    e.ImageInfo.Width = 64;
    e.ImageInfo.Height = 128;
    e.Tick = 3;
    FrameRandom = 7;  // C odd
    DecideEnemyAction23(0);
    ASSERT_EQ(CountOptions(EnemyOptionList), 1);
    const OptionObject* shot = EnemyOptionList;
    EXPECT_STREQ(shot->Folder, "23A0");
    EXPECT_EQ(shot->Letter, 'A');
    EXPECT_EQ(shot->X, 400 - 32 + 13);
    EXPECT_EQ(shot->Y, 300 - 32 + 157);
    EXPECT_FLOAT_EQ(shot->Scale, 150.0f);
    EXPECT_EQ(shot->Pattern, 61);
    EXPECT_EQ(shot->Direction, 1);
    EXPECT_EQ(shot->State, 1);
    DecideEnemyAction23(0);  // the list is no longer empty: no second one
    EXPECT_EQ(CountOptions(EnemyOptionList), 1);

    struct Case {
        int32_t kind, y;
        int32_t letter, pattern;
    };
    const Case cases[] = {{23, 300, 'B', 13 % 8 + 12}, {23, 600, 'C', 13 % 9 + 22}, {21, 300, 'A', 13 % 9 + 22},
                          {22, 300, 'A', 13 % 5 + 32}};
    for (const Case& c : cases) {
        FreeOptionList(&EnemyOptionList);
        EnemySlot& s = Occupy(0, c.kind, 400, c.y, 13);
        s.Tick = 3;
        RunEnemyBehaviour(0);
        ASSERT_EQ(CountOptions(EnemyOptionList), 1) << c.kind;
        EXPECT_EQ(EnemyOptionList->Letter, c.letter) << c.kind;
        EXPECT_EQ(EnemyOptionList->Pattern, c.pattern) << c.kind;
        s.Tick = 4;
        RunEnemyBehaviour(0);
        EXPECT_EQ(CountOptions(EnemyOptionList), 1) << "only at tick 3";
    }
}

TEST_F(EnemyBehaviourTest, GrabOfNumber21PicksAnUnseenLoseDrama) {
    struct Case {
        int32_t random, loseBefore, seenFlags;
        int32_t wantAction, wantLose;
        const char* what;
    };
    const Case cases[] = {
        {1, 0, 0, 71, 1100, "C mod 3 not 0: specialH, drama 11"},
        {3, 0, 0, 72, 1200, "C mod 3 = 0: specialI, drama 12"},
        {1, 300, 0, 71, 300, "a chosen lose drama stays"},
        {1, 0, 1 << 24, 71, 0, "every candidate seen: none"},
    };
    for (const Case& c : cases) {
        Occupy(0, 21, 500, 300, 37);
        HumanHitAndGrabbable(Player1);
        Player1.PosX = 510;
        Player1.PosY = 300;
        LoseDramaNo = c.loseBefore;
        DramaFlags = c.seenFlags;
        FrameRandom = c.random;
        DecideEnemyAction21(0);
        EXPECT_EQ(EnemySlots[0].Action, c.wantAction) << c.what;
        EXPECT_EQ(EnemySlots[0].Frame, 1) << c.what;
        EXPECT_EQ(Player1.Action, 94) << c.what;
        EXPECT_EQ(LoseDramaNo, c.wantLose) << c.what;
    }
    // Without the item no grab: the reaction choice instead, and the human stays in play.
    Occupy(0, 21, 500, 300, 37);
    HumanHitAndGrabbable(Player1);
    Player1.SaveData.ItemBits = 0;
    LoseDramaNo = 0;
    FrameRandom = 1;
    DecideEnemyAction21(0);
    EXPECT_EQ(Player1.Action, 5);
    // C mod 5 = 1 picks 15 only while the enemy is above the human; level with it, 37 goes on.
    EXPECT_EQ(EnemySlots[0].Action, 37);
    EXPECT_EQ(LoseDramaNo, 0);
}

TEST_F(EnemyBehaviourTest, GrabOfNumber1SkipsSeenCandidates) {
    Occupy(0, 1, 500, 300, 8);
    HumanHitAndGrabbable(Player1);
    Player1.PosX = 500;
    Player1.PosY = 300;
    DramaFlags = 1 << (3 + 13);  // lose drama 3 seen
    FrameRandom = 5;             // odd: specialF, candidates 3, 4, 5
    DecideEnemyAction(0);
    EXPECT_EQ(EnemySlots[0].Action, 56);
    EXPECT_EQ(LoseDramaNo, 400);

    // Number 11 marks its drama too.
    Occupy(0, 11, 500, 300, 7);
    SetActionName(EnemySlots[0], "sp");
    HumanHitAndGrabbable(Player1);
    LoseDramaNo = 0;
    DramaNo = 0;
    DramaFlags = 0;
    DecideEnemyAction(0);
    EXPECT_EQ(EnemySlots[0].Action, 71);
    EXPECT_EQ(LoseDramaNo, 1000);
    EXPECT_EQ(DramaNo, 10);
}

TEST_F(EnemyBehaviourTest, TargetAndHumanFollowHumanSide) {
    // HumanSide 2: player 2 is both the target and the human who is grabbed.
    HumanSide = 2;
    Occupy(0, 21, 500, 300, 37);
    HumanHitAndGrabbable(Player2);
    Player2.PosX = 520;
    Player2.PosY = 300;
    Player1.PosX = 500;  // nearer, but not the target with HumanSide 2
    Player1.PosY = 300;
    Player1.Action = 0;
    FrameRandom = 1;
    DecideEnemyAction21(0);
    EXPECT_EQ(Player2.Action, 94);
    EXPECT_EQ(Player1.Action, 0);

    // HumanSide 0: the human of the grab rules is player 1; the target is the nearer fighter,
    // player 2 on a tie.
    HumanSide = 0;
    ResetFighters();
    Occupy(0, 21, 500, 300, 37);
    HumanHitAndGrabbable(Player1);
    HumanHitAndGrabbable(Player2);
    Player1.PosX = 450;
    Player1.PosY = 300;
    Player2.PosX = 550;
    Player2.PosY = 300;
    LoseDramaNo = 0;
    DecideEnemyAction21(0);
    EXPECT_EQ(Player1.Action, 94);
    EXPECT_EQ(Player2.Action, 5);

    // With only player 1 hit, the tied target (player 2) is not being hit: no reaction.
    Occupy(0, 21, 500, 300, 37);
    HumanHitAndGrabbable(Player1);
    Player2.HitFrameCounter = 0;
    Player2.SideBlowCounter = 0;
    DecideEnemyAction21(0);
    EXPECT_EQ(EnemySlots[0].Action, 37);
    EXPECT_EQ(Player1.Action, 5);
    HumanSide = 1;
}

TEST_F(EnemyBehaviourTest, VanishingSpecialThatWouldLeaveTheTerritoryStaysPut) {
    struct Case {
        int32_t x, random, wantX, wantY;
    };
    // C odd moves +, even -. FrameRandom mod 3: 0 -> X by C mod 100; 1 -> Y by C mod 100;
    // 2 -> X by C mod 113 and Y by C mod 119.
    const Case cases[] = {
        {500, 99, 599, 400}, {850, 99, 850, 400}, {500, 103, 500, 403}, {500, 101, 601, 501}, {500, 98, 402, 302},
    };
    for (const Case& c : cases) {
        Occupy(0, 22, c.x, 400, 14);
        FrameRandom = c.random;
        DecideEnemyAction22(0);
        EXPECT_EQ(EnemySlots[0].Pos.X, c.wantX) << c.random;
        EXPECT_EQ(EnemySlots[0].Pos.Y, c.wantY) << c.random;
        EXPECT_EQ(EnemySlots[0].Action, 14);
    }
}

TEST_F(EnemyBehaviourTest, DefaultBehaviourWalksFromAfarAndAttacksUpClose) {
    // On the ground, far away: only walk / jump / high jump toward the target, a step or stand.
    Occupy(0, 5, 800, 600);
    Player1.PosX = 150;
    Player1.PosY = 150;
    Player1.FrameCount = 1;  // the target is in its last frames: no guard moments
    Player1.FrameCounter = 5;
    const std::set<int32_t> far = Choices(5, 0);
    for (int32_t a : far)
        EXPECT_TRUE(a == 0 || a == 1 || a == 35 || a == 60 || a == 62 || a == 79 || a == 30 || a == 11) << a;
    EXPECT_EQ(far.count(1), 1u);  // toward -x
    // Up close: the normal attacks.
    Player1.PosX = 820;
    Player1.PosY = 600;
    const std::set<int32_t> close = Choices(5, 0);
    for (int32_t a : {7, 10, 8, 11, 26, 29, 27, 30}) EXPECT_EQ(close.count(a), 1u) << a;
    EXPECT_EQ(close.count(2), 1u);  // walk toward +x
}

} // namespace
