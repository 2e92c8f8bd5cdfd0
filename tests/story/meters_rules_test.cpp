/*
 * Checks the meter arithmetic of one stroke (ApplyStroke), the eased and clamped meters drawn by
 * DrawDramaMeters, and the per-drama frame rules that RunDramaScript applies: frame jumps,
 * branches to other dramas, effects put on EnemyOptionList, fixed talk lines, clamps and wheel
 * speed. Everything works on shared globals (Slo, Fl, Sli, FrameWaitMul, DramaName, DOc,
 * DOcRepeat), so each case sets every global the rule under test reads.
 */
#include "story/DramaRules.h"
#include "story/StoryFixture.h"

using namespace story_test;

namespace {

class MetersTest : public StoryTest {};

TEST_F(MetersTest, StrokesRaiseTheMetersInsideTheirWindows) {
    struct Case {
        const char* name;
        // D is the frame in DOc[0] and d is the stroke's length. The next four fields are the
        // start values of Slo, Fl, Sli and FrameWaitMul.
        int32_t D, d, slo, fl, sli, mul;
        int hotspot;
        int32_t wantSlo, wantFl, wantSli, wantMul, wantResult;
    } cases[] = {
        // d = 0 inside the window: the fixed steps still count, the scene slows by 4.
        {"drama0", 40, 0, 0, 0, 0, 10, 0, 5, 0, 0, 14, 1},
        {"drama3", 26, 0, 0, 0, 0, 10, 0, 0, 0, 0, 14, 1},        // not a 5th frame
        {"drama3", 30, 768, 499, 0, 0, 10, 0, 519, 20, 20, 2, 1}, // 768 * 20 / 768
        {"drama3", 30, 768, 519, 0, 0, 10, 1, 519, 20, 20, 2, 0}, // over the cap; hot spot 1
        {"drama3", 30, 0, 100, 0, 0, 19, 0, 100, 20, 0, 20, 1},
        {"drama3", 30, 384, 100, 0, 0, 10, 0, 110, 20, -10, 7, 1}, // Slo <= 200: the balance falls
        // The calm group: every even frame, fast strokes with a low meter push the balance down.
        {"drama6", 12, 300, 400, 0, 0, 10, 1, 400, 0, -3, 8, 1},
        {"drama6", 12, 300, 401, 0, 0, 10, 1, 401, 0, 3, 8, 1},
        {"drama6", 15, 768, 0, 49, 0, 10, 1, 20, 50, 0, 2, 1},
        {"losedrama1", 40, 768, 0, 0, 0, 10, 0, 25, 20, -20, 2, 1},
        {"drama2", 30, 768, 0, 0, 0, 10, 0, 0, 0, 0, 10, 0}, // no stroke rules at all
    };
    for (const Case& c : cases) {
        std::snprintf(DramaName, sizeof DramaName, "%s", c.name);
        DOc[0] = c.D;
        Slo = c.slo;
        Fl = c.fl;
        Sli = c.sli;
        FrameWaitMul = c.mul;
        // The result is 0 for drama2, which has no stroke rules, and for the capped hot-spot-1
        // case. Every other case returns 1. With d = 0 the speed 10 becomes 14, but 19 becomes
        // only 20.
        const int32_t r = ApplyStroke(c.hotspot, c.d);
        EXPECT_EQ(Slo, c.wantSlo) << c.name << " D " << c.D;
        EXPECT_EQ(Fl, c.wantFl) << c.name << " D " << c.D;
        EXPECT_EQ(Sli, c.wantSli) << c.name << " D " << c.D;
        EXPECT_EQ(FrameWaitMul, c.wantMul) << c.name << " D " << c.D;
        EXPECT_EQ(r, c.wantResult) << c.name << " D " << c.D;
    }
}

// Each call moves SliShown a fifth of the gap toward Sli, and by at least 1. For Sli 4 the gap 4 /
// 5 is 0, so the step is 1. For Sli 100: 100 / 5 = 20, 80 / 5 = 16 gives 36, and 64 / 5 = 12 gives
// 48.
TEST_F(MetersTest, TheShownBalanceEasesTowardTheBalance) {
    UnlockBits = 0;
    Sli = 4;
    SliShown = 0;
    DrawDramaMeters();
    EXPECT_EQ(SliShown, 1);
    Sli = 100;
    SliShown = 0;
    std::vector<int32_t> seen;
    for (int i = 0; i < 3; ++i) {
        DrawDramaMeters();
        seen.push_back(SliShown);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{20, 36, 48}));
    // The bar meter is held at 500 only while the extra content is open.
    Fl = 600;
    DrawDramaMeters();
    EXPECT_EQ(Fl, 600);
    UnlockBits = 1;
    DrawDramaMeters();
    EXPECT_EQ(Fl, 500);
    Fl = -700;
    DrawDramaMeters();
    EXPECT_EQ(Fl, -500);
}

class RulesTest : public StoryTest {
protected:
    // Names the drama, puts actor 0 on frame D and runs that frame's rules once.
    static void Play(const char* name, int32_t D) {
        std::snprintf(DramaName, sizeof DramaName, "%s", name);
        DOc[0] = D;
        RunDramaScript(0);
    }
};

TEST_F(RulesTest, Drama3JumpsTwiceInOneCall) {
    Fl = 250;
    Slo = 250;
    Play("drama3", 24);
    // Frame 24 with both meters at 250 ends on 43, with each meter 100 lower and Sli at 1, all in
    // one call.
    EXPECT_EQ(DOc[0], 43);
    EXPECT_EQ(Fl, 150);
    EXPECT_EQ(Slo, 150);
    EXPECT_EQ(Sli, 1);
    EXPECT_STREQ(DramaName, "drama3");
}

TEST_F(RulesTest, ABranchRunsTheNewDramasRulesInTheSameCall) {
    Slo = 300;
    DOcRepeat[0] = 0;
    DramaNo = 3;
    Play("drama3", 30);
    EXPECT_STREQ(DramaName, "drama16");
    EXPECT_EQ(DramaNo, 16);
    EXPECT_EQ(DOc[0], 1);
    // Frame 1, code 216, Slo 200 and the 'D' effect from folder "3A0" all belong to drama16, whose
    // rules run within the same call as the branch.
    EXPECT_EQ(EventPictureNo, 1);
    EXPECT_EQ(DramaCode, 216);
    EXPECT_EQ(Slo, 200);
    ASSERT_NE(EnemyOptionList, nullptr);
    EXPECT_EQ(EnemyOptionList->Letter, 'D');
    EXPECT_STREQ(EnemyOptionList->Folder, "3A0");
}

TEST_F(RulesTest, TheBalanceChoosesEffectAndFixedLine) {
    struct Case {
        int32_t sli;
        char letter;
        int line;
    } cases[] = {{0, 'B', 2}, {1, 'D', 1}, {299, 'D', 1}, {300, 'F', 3}, {-50, 'B', 2}};
    for (const Case& c : cases) {
        // The effect list and the talk list are emptied per case so that their heads are this
        // call's effect and line.
        FreeOptionList(&EnemyOptionList);
        ResetTalk();
        Sli = c.sli;
        Slo = 0;
        DOcRepeat[0] = 0;
        Play("drama10", 5);
        ASSERT_NE(EnemyOptionList, nullptr) << c.sli;
        EXPECT_EQ(EnemyOptionList->Letter, c.letter) << c.sli;
        ASSERT_NE(Talk_head, nullptr) << c.sli;
        EXPECT_STREQ(Talk_head->Text, kFixedTalkLines[c.line - 1]) << c.sli;
        EXPECT_EQ(Talk_head->TimeToLive, 30);
        EXPECT_EQ(Talk_head->SrcLeft, 390);
    }
}

TEST_F(RulesTest, BadBranchesByDramaAndFrame) {
    struct Case {
        const char* name;
        int32_t D;
        const char* to;
        int32_t drama;
    } cases[] = {
        {"drama3", 20, "drama3", 3},   {"drama15", 20, "drama15", 3}, {"drama6", 9, "drama13", 13},
        {"drama5", 61, "drama22", 22}, {"drama5", 60, "drama21", 21}, {"drama4", 52, "drama14", 14},
        {"drama4", 30, "drama13", 13}, {"windrama10", 70, "drama24", 24},
    };
    for (const Case& c : cases) {
        FreeOptionList(&EnemyOptionList);
        // Sli -300 makes the branch rule fire. DramaNo starts at 3 so that the cases that do not
        // branch show it untouched. The target depends on both the drama and the frame: drama5
        // goes to 21 at frame 60 but to 22 at frame 61.
        Sli = -300;
        Slo = 0;
        Fl = 0;
        DramaNo = 3;
        Play(c.name, c.D);
        EXPECT_STREQ(DramaName, c.to) << c.name << " " << c.D;
        EXPECT_EQ(DramaNo, c.drama) << c.name << " " << c.D;
    }
    // Lose dramas go to their own bad scenes.
    Sli = -300;
    LoseDramaNo = 1;
    Play("losedrama1", 80);
    EXPECT_STREQ(DramaName, "losedrama9");
    EXPECT_EQ(LoseDramaNo, 9);
}

TEST_F(RulesTest, ClampsAfterEveryCall) {
    Sli = -9990;
    Slo = 100;
    Play("drama3", 13);
    // Sli is clamped at -10000. Drama3 at frame 13 does not branch, even this far below -300.
    EXPECT_EQ(Sli, -10000);
    EXPECT_STREQ(DramaName, "drama3");
}

TEST_F(RulesTest, TheWheelSetsTheSpeed) {
    struct Case {
        int32_t wheel, mul;
    } cases[] = {{240, 10}, {-960, 20}, {1200, 2}, {5000, 2}, {119, 12}, {0, 7}};
    for (const Case& c : cases) {
        FrameWaitMul = 7;
        WheelTotal = c.wheel;
        Play("drama2", 5);
        EXPECT_EQ(FrameWaitMul, c.mul) << c.wheel;
    }
    // WheelTotal is a shared global, so it is put back for the tests that follow.
    WheelTotal = 0;
}

TEST_F(RulesTest, LoseDrama5BranchesAfterTwoLoops) {
    ResultCode = 0;
    DOcRepeat[0] = 1;
    Play("losedrama5", 9);
    // After one loop nothing happens. The branch to lose drama 2 waits for DOcRepeat to reach 2
    // and then starts it on frame 17 with ResultCode 33.
    EXPECT_STREQ(DramaName, "losedrama5");
    DOcRepeat[0] = 2;
    Sli = 10;
    Play("losedrama5", 9);
    EXPECT_STREQ(DramaName, "losedrama2");
    EXPECT_EQ(ResultCode, 33);
    EXPECT_EQ(LoseDramaNo, 2);
    EXPECT_EQ(DOc[0], 17);
}

TEST_F(RulesTest, TheCalmGroupHalvesTheMeterAndBranchesOnceNoEffectPlays) {
    Slo = 301;
    Play("drama6", 4);
    EXPECT_STREQ(DramaName, "drama11");
    // 301 is halved with integer division to 150.
    EXPECT_EQ(Slo, 150);
    EXPECT_EQ(Sli, 1);
    // drama11 starts its effect on frame 1 and returns after five loops.
    ASSERT_NE(EnemyOptionList, nullptr);
    EXPECT_EQ(EnemyOptionList->Letter, 'F');
    DOcRepeat[0] = 5;
    // Five loops of drama11 return to drama2 on frame 3.
    Play("drama11", 6);
    EXPECT_STREQ(DramaName, "drama2");
    EXPECT_EQ(DOc[0], 3);
}

TEST_F(RulesTest, GoodAndBadEffectsMoveTheHumansGauge) {
    HumanSide = 1;
    Player1.MaxLife = 1000;
    Player1.Gauge = 3000;
    Play("drama13", 7);
    // HumanSide 1 makes Player1 the gauge that changes: drama13 at frame 7 takes one MaxLife
    // (1000) off, and drama25 at frame 11 gives it back.
    EXPECT_EQ(Player1.Gauge, 2000);
    Play("drama25", 11);
    EXPECT_EQ(Player1.Gauge, 3000);
    ASSERT_NE(EnemyOptionList, nullptr);
    EXPECT_EQ(EnemyOptionList->Letter, 'I');
    EXPECT_EQ(EnemyOptionList->Next, nullptr) << "the list was emptied first";
}

} // namespace
