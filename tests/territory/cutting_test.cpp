// The cursor on the border, starting, extending, losing and closing lines.
#include "TerritoryFixture.h"

using namespace territory_test;

namespace {

class CuttingTest : public TerritoryTest {
protected:
    void SetUp() override {
        TerritoryTest::SetUp();
        BuildField(70, 70, 770, 560);
        Teki = {200, 300};
    }
    // Runs ticks with one stick direction until the line is gone (closed or lost) or n ticks.
    static int RunUntilNoLine(int32_t stick, int n = 500) {
        for (int i = 0; i < n; ++i) {
            Tick(stick);
            if (!CutLine_head) return i + 1;
        }
        return n;
    }
};

// A straight cut from the top edge to the bottom edge
// leaves the left part, where the lead enemy is.
TEST_F(CuttingTest, StraightCutKeepsTheEnemySideAndMeasuresIt) {
    CursorX = 427;
    CursorY = 70;
    ClearPercent = 40;
    Tick(kStickDown);
    ASSERT_NE(CutLine_head, nullptr);
    RunUntilNoLine(kStickDown);
    EXPECT_EQ(CutLine_head, nullptr);
    EXPECT_EQ(CalcTerritoryArea(MyPoint_head), 176400);
    EXPECT_EQ(IsInPolygon(MyPoint_head, 600, 300), 0);
    EXPECT_EQ(IsInPolygon(MyPoint_head, 200, 300), 1);
    EXPECT_EQ(ClearFade, 0);
    EXPECT_EQ(CursorX, 427);
    EXPECT_EQ(CursorY, 560);
    EXPECT_EQ(Points(MyPoint_head), (std::vector<std::pair<int32_t, int32_t>>{
                                         {70, 70}, {427, 70}, {427, 560}, {70, 560}, {70, 70}}));
}

TEST_F(CuttingTest, ClearTestComparesTheSampledAreaWithThePercentOfTheField) {
    struct Case { int32_t percent; int32_t fade; };
    // 700 x 490 x 51 / 100 = 174930 < 176400; x 52 / 100 = 178360.
    const Case cases[] = {{40, 0}, {51, 0}, {52, 1}, {99, 1}};
    for (const Case& c : cases) {
        SetUp();
        ClearPercent = c.percent;
        CursorX = 427;
        CursorY = 70;
        Tick(kStickDown);
        RunUntilNoLine(kStickDown);
        EXPECT_EQ(ClearFade, c.fade) << c.percent;
    }
}

// On a very large field the product of the clear test passes 32 bits.
TEST_F(CuttingTest, ClearTestProductDoesNotOverflow) {
    ScreenWidth = 60000;
    BuildField(7, 7, 49000, 49000);
    Teki = {100, 100};
    ClearPercent = 99;
    CursorX = 140;
    CursorY = 7;
    Player1.WalkSpeed = 700;
    Tick(kStickDown);
    RunUntilNoLine(kStickDown, 200);
    EXPECT_EQ(CutLine_head, nullptr);
    EXPECT_EQ(ClearFade, 1);
}

TEST_F(CuttingTest, StartOnATopEdgeSnapsAndStepsIn) {
    CursorX = 423;  // remainder 3: rounds up to 427
    CursorY = 70;
    Player1.WalkSpeed = 5;
    Tick(kStickDown);
    ASSERT_NE(CutLine_head, nullptr);
    EXPECT_EQ(CutLine_head->X, 427);
    EXPECT_EQ(CutLine_head->Y, 70);
    EXPECT_EQ(CutLine_head->Dir, 3);
    EXPECT_EQ(CursorX, 427);
    EXPECT_EQ(CursorY, 75);
    // A dash doubles the speed.
    SetUp();
    CursorX = 420;
    CursorY = 70;
    Player1.WalkSpeed = 5;
    Player1.Action = 29;  // a crouching kick moves down at double speed
    Tick(kStickNone);
    ASSERT_NE(CutLine_head, nullptr);
    EXPECT_EQ(CursorY, 80);
    // A dash that cannot move along the border ends before the cut step sees it.
    SetUp();
    CursorX = 420;
    CursorY = 70;
    Player1.Action = 40;
    Tick(kStickNone);
    EXPECT_EQ(CutLine_head, nullptr);
    EXPECT_EQ(Player1.Action, 0);
}

TEST_F(CuttingTest, StartDirectionsOnEachEdge) {
    struct Case { int32_t x, y, stick; bool starts; const char* what; };
    const Case cases[] = {
        {420, 70, kStickDown, true, "top edge, down"},
        {420, 70, kStickUp, false, "top edge, up"},
        {770, 301, kStickLeft, true, "right edge, left"},
        {770, 301, kStickRight, false, "right edge, right"},
        {420, 560, kStickUp, true, "bottom edge, up"},
        {70, 301, kStickRight, true, "left edge, right"},
        {420, 70, kStickNone, false, "no direction"},
    };
    for (const Case& c : cases) {
        SetUp();
        CursorX = c.x;
        CursorY = c.y;
        Tick(c.stick);
        EXPECT_EQ(CutLine_head != nullptr, c.starts) << c.what;
    }
}

// A concave corner where a top edge meets a left edge going up: down and right both start;
// at a convex corner the same push runs along the border instead.
TEST_F(CuttingTest, ConcaveAndConvexCorners) {
    for (int32_t stick : {kStickDown, kStickRight}) {
        SetUp();
        BuildPolygon(MyPoint_head, {{70, 280}, {420, 280}, {420, 70}, {770, 70}, {770, 560}, {70, 560}});
        CursorX = 420;
        CursorY = 280;
        Tick(stick);
        EXPECT_NE(CutLine_head, nullptr) << stick;
    }
    SetUp();
    CursorX = 770;  // convex top-right corner
    CursorY = 70;
    Tick(kStickDown);
    EXPECT_EQ(CutLine_head, nullptr);
    EXPECT_EQ(CursorX, 770);
    EXPECT_EQ(CursorY, 77);
}

TEST_F(CuttingTest, MoveOnBorderStopsAtEveryCorner) {
    Player1.WalkSpeed = 50;
    CursorX = 740;
    CursorY = 70;
    Tick(kStickRight);
    EXPECT_EQ(CursorX, 770);  // clamped to the corner
    Tick(kStickRight);
    EXPECT_EQ(CursorX, 770);  // a push off the field does nothing
    Tick(kStickDown);
    EXPECT_EQ(CursorY, 120);
    Tick(kStickLeft);         // across the right edge, into the inside: a line starts
    EXPECT_NE(CutLine_head, nullptr);
    EXPECT_EQ(Player1.Facing, 1);
    EXPECT_EQ(Player2.Facing, 1);
}

TEST_F(CuttingTest, MoveOnBorderBackAlongTheArrivingEdge) {
    Player1.WalkSpeed = 7;
    CursorX = 770;
    CursorY = 560;  // start corner of the bottom edge; the right edge arrives here
    Player1.Stick = kStickUp;
    MoveOnBorder();
    EXPECT_EQ(CursorX, 770);
    EXPECT_EQ(CursorY, 553);
    CursorX = 70;
    CursorY = 70;  // the head corner: the last edge (left, going up) arrives here
    Player1.Stick = kStickDown;
    MoveOnBorder();
    EXPECT_EQ(CursorY, 77);
}

TEST_F(CuttingTest, StandingStillEndsADash) {
    CursorX = 770;
    CursorY = 70;
    Player1.Action = 63;  // runs right: blocked by the corner
    Player1.InAction = 1;
    MoveOnBorder();
    EXPECT_EQ(Player1.Action, 0);
    EXPECT_EQ(Player1.InAction, 0);
}

TEST_F(CuttingTest, TurnAddsACornerOnlyWhenItDiffers) {
    CursorX = 420;
    CursorY = 70;
    Player1.WalkSpeed = 7;
    Tick(kStickDown);  // line starts, cursor (420, 77)
    Tick(kStickDown);  // (420, 84)
    Player1.WalkSpeed = 2;
    Tick(kStickDown);  // (420, 86): remainder 2 rounds back to 84
    Tick(kStickRight);
    ASSERT_EQ(Count(CutLine_head), 2);
    EXPECT_EQ(CutLine_head->Next->X, 420);
    EXPECT_EQ(CutLine_head->Next->Y, 84);
    EXPECT_EQ(CutLine_head->Next->Dir, 2);
    EXPECT_EQ(CursorX, 422);
    EXPECT_EQ(CursorY, 84);
    // Turning down again right away snaps back onto that corner: no new corner, and the line
    // now leaves the corner downward.
    Tick(kStickDown);
    EXPECT_EQ(Count(CutLine_head), 2);
    EXPECT_EQ(CutLine_head->Next->Dir, 3);
    EXPECT_EQ(CursorX, 420);
    EXPECT_EQ(CursorY, 86);
}

TEST_F(CuttingTest, TurningBackLosesTheLine) {
    // Also when the turn snaps the cursor right back onto the first point.
    for (int32_t speed : {7, 1}) {
        SetUp();
        Player1.WalkSpeed = speed;
        CursorX = 420;
        CursorY = 70;
        Tick(kStickDown);
        Tick(kStickDown);
        Tick(kStickUp);
        EXPECT_EQ(CutLine_head, nullptr) << speed;
        EXPECT_EQ(CursorX, 420);
        EXPECT_EQ(CursorY, 70);
        EXPECT_EQ(Player1.Life, 80) << speed;
    }
}

// A line that has not left its first point yet and turns along the border cuts nothing: it is
// dropped without loss instead of running along the border.
TEST_F(CuttingTest, TurningAlongTheBorderAtTheFirstPointDropsTheLine) {
    Player1.WalkSpeed = 1;
    CursorX = 420;
    CursorY = 70;
    Tick(kStickDown);   // (420, 71)
    ASSERT_NE(CutLine_head, nullptr);
    Tick(kStickRight);  // snaps back to (420, 70)
    EXPECT_EQ(CutLine_head, nullptr);
    EXPECT_EQ(Player1.Life, 100);
    EXPECT_EQ(CursorX, 420);
    EXPECT_EQ(CursorY, 70);
    EXPECT_EQ(Count(MyPoint_head), 5);
}

// A start snapped onto a convex corner would run along the border: no line starts there.
TEST_F(CuttingTest, NoStartAlongTheBorderFromASnappedCorner) {
    CursorX = 72;  // on the top edge, snaps to the top-left corner (70, 70)
    CursorY = 70;
    Player1.WalkSpeed = 0;  // MoveOnBorder does not move it away first
    Tick(kStickDown);
    EXPECT_EQ(CutLine_head, nullptr);
    EXPECT_EQ(CursorX, 72);
    // From a corner that the snap does not reach, the line starts as usual.
    CursorX = 78;
    Player1.WalkSpeed = 7;
    Tick(kStickDown);
    ASSERT_NE(CutLine_head, nullptr);
    EXPECT_EQ(CutLine_head->X, 77);
}

// A turn whose corner would fall on the border stops there and closes on the next step.
TEST_F(CuttingTest, TurnSnappedOntoTheBorderClosesThere) {
    CursorX = 420;
    CursorY = 70;
    Tick(kStickDown);
    for (int i = 0; i < 68; ++i) Tick(kStickDown);  // (420, 553)
    Player1.WalkSpeed = 4;
    Tick(kStickDown);                               // (420, 557): 3 short of the bottom edge
    Tick(kStickRight);                              // the corner would be (420, 560)
    ASSERT_NE(CutLine_head, nullptr);
    EXPECT_EQ(Count(CutLine_head), 1);
    EXPECT_EQ(CursorY, 560);
    Tick(kStickRight);
    EXPECT_EQ(CutLine_head, nullptr);
    EXPECT_EQ(Points(MyPoint_head), (std::vector<std::pair<int32_t, int32_t>>{
                                         {70, 70}, {420, 70}, {420, 560}, {70, 560}, {70, 70}}));
}

TEST_F(CuttingTest, TouchingItselfLosesTheLine) {
    CursorX = 420;
    CursorY = 70;
    Tick(kStickDown);
    for (int i = 0; i < 20; ++i) Tick(kStickDown);   // down to y=217
    for (int i = 0; i < 10; ++i) Tick(kStickRight);  // right to x=490
    for (int i = 0; i < 10; ++i) Tick(kStickUp);     // up to y=147
    ASSERT_NE(CutLine_head, nullptr);
    for (int i = 0; i < 9; ++i) Tick(kStickLeft);    // left to x=427
    ASSERT_NE(CutLine_head, nullptr);
    Tick(kStickLeft);                                // onto its own first segment at x=420
    EXPECT_EQ(CutLine_head, nullptr);
    EXPECT_EQ(Player1.Life, 80);
}

// A cursor fast enough to jump over one of the line's own segments between two ticks loses the
// line instead of crossing it.
TEST_F(CuttingTest, JumpingOverItsOwnSegmentLosesTheLine) {
    CursorX = 420;
    CursorY = 70;
    Tick(kStickDown);
    for (int i = 0; i < 20; ++i) Tick(kStickDown);
    for (int i = 0; i < 10; ++i) Tick(kStickRight);
    for (int i = 0; i < 10; ++i) Tick(kStickUp);
    for (int i = 0; i < 8; ++i) Tick(kStickLeft);    // x=434
    Player1.WalkSpeed = 20;
    Tick(kStickLeft);                                // would land at x=414, beyond the segment
    EXPECT_EQ(CutLine_head, nullptr);
    EXPECT_EQ(Player1.Life, 80);
}

TEST_F(CuttingTest, DefenceBuffKeepsTheLineButNotTheCrossing) {
    CursorX = 420;
    CursorY = 70;
    Tick(kStickDown);
    for (int i = 0; i < 20; ++i) Tick(kStickDown);
    for (int i = 0; i < 10; ++i) Tick(kStickRight);
    for (int i = 0; i < 10; ++i) Tick(kStickUp);
    for (int i = 0; i < 8; ++i) Tick(kStickLeft);
    Player1.DefenceBuffTimer = 100;
    Player1.WalkSpeed = 20;
    Tick(kStickLeft);
    ASSERT_NE(CutLine_head, nullptr);
    EXPECT_EQ(Player1.Life, 100);
    EXPECT_EQ(CursorX, 434);  // the move was taken back
    EXPECT_EQ(CursorY, 147);
}

// Turning back is refused the same way under a defence buff: the step is taken back, so the line
// never runs back past its first point into the captured part (which a later closure would give
// back to the territory).
TEST_F(CuttingTest, DefenceBuffKeepsTheLineButNotTheStepBack) {
    BuildPolygon(MyPoint_head, {{70, 140}, {770, 140}, {770, 560}, {70, 560}});  // top 70..140 taken
    Teki = {300, 400};
    CursorX = 420;
    CursorY = 140;
    Tick(kStickDown);
    Tick(kStickDown);  // (420, 154)
    Player1.DefenceBuffTimer = 5;
    for (int32_t speed : {20, 3}) {  // past the first point, and back along the open segment
        Player1.WalkSpeed = speed;
        Tick(kStickUp);
        ASSERT_NE(CutLine_head, nullptr) << speed;
        EXPECT_EQ(Count(CutLine_head), 1) << speed;
        EXPECT_EQ(CutLine_head->Dir, 3) << speed;
        EXPECT_EQ(CursorX, 420) << speed;
        EXPECT_EQ(CursorY, 154) << speed;
        EXPECT_EQ(Player1.Life, 100) << speed;
    }
    Player1.DefenceBuffTimer = 0;
    Player1.WalkSpeed = 7;
    for (int i = 0; i < 10; ++i) Tick(kStickLeft);  // (350, 154)
    RunUntilNoLine(kStickDown);
    EXPECT_EQ(CutLine_head, nullptr);
    EXPECT_EQ(Points(MyPoint_head), (std::vector<std::pair<int32_t, int32_t>>{
                                         {70, 140}, {420, 140}, {420, 154}, {350, 154}, {350, 560}, {70, 560}, {70, 140}}));
    // Without the buff the step back loses the line.
    SetUp();
    CursorX = 420;
    CursorY = 70;
    Tick(kStickDown);
    Tick(kStickDown);
    Player1.WalkSpeed = 3;
    Tick(kStickUp);
    EXPECT_EQ(CutLine_head, nullptr);
    EXPECT_EQ(Player1.Life, 80);
}

// A fast cursor passing a captured slot and the border beyond it stops at the first border.
TEST_F(CuttingTest, OvershootIsPulledBackToTheNearestBorder) {
    BuildPolygon(MyPoint_head, {{70, 70}, {770, 70}, {770, 560}, {427, 560}, {427, 280}, {420, 280}, {420, 560}, {70, 560}});
    Teki = {200, 300};
    CursorX = 700;
    CursorY = 70;
    Player1.WalkSpeed = 7;
    Tick(kStickDown);
    for (int i = 0; i < 40; ++i) Tick(kStickDown);  // y=357
    Player1.WalkSpeed = 300;
    Tick(kStickLeft);  // corner at (700, 357), cursor far left at 400
    ASSERT_NE(CutLine_head, nullptr);
    Tick(kStickLeft);  // pulled back to the slot's right edge at x=427 and closed there
    EXPECT_EQ(CutLine_head, nullptr);
    EXPECT_EQ(CursorX, 427);
    EXPECT_EQ(CursorY, 357);
    EXPECT_EQ(IsInPolygon(MyPoint_head, 200, 300), 1);
    EXPECT_EQ(IsInPolygon(MyPoint_head, 600, 450), 0);
}

TEST_F(CuttingTest, ClosingOnTheStartEdgeForwardAndReversed) {
    struct Case { int32_t turn; int32_t tekiX, tekiY; int32_t keptX, keptY, goneX, goneY; const char* what; };
    const Case cases[] = {
        // Down from x=420, over, and back up: ahead (right) of the start is forward.
        {kStickRight, 450, 100, 450, 100, 300, 300, "forward, enemy in the pocket"},
        {kStickRight, 300, 300, 300, 300, 450, 100, "forward, enemy outside the pocket"},
        {kStickLeft, 380, 100, 380, 100, 300, 300, "reversed, enemy in the pocket"},
        {kStickLeft, 300, 300, 300, 300, 380, 100, "reversed, enemy outside the pocket"},
    };
    for (const Case& c : cases) {
        SetUp();
        Teki = {c.tekiX, c.tekiY};
        CursorX = 420;
        CursorY = 70;
        Tick(kStickDown);
        for (int i = 0; i < 9; ++i) Tick(kStickDown);   // (420, 140)
        for (int i = 0; i < 10; ++i) Tick(c.turn);      // 70 px across
        RunUntilNoLine(kStickUp);
        EXPECT_EQ(CutLine_head, nullptr) << c.what;
        EXPECT_EQ(IsInPolygon(MyPoint_head, c.keptX, c.keptY), 1) << c.what;
        EXPECT_EQ(IsInPolygon(MyPoint_head, c.goneX, c.goneY), 0) << c.what;
        // The 15 columns of the pocket (its two sides included) hold 70 pixels each; on the
        // rest of the field the sides count from the line's bottom only.
        const int32_t pocket = 5 * 15 * 70;
        const int32_t whole = 5 * 490 * 141;
        const int32_t area = CalcTerritoryArea(MyPoint_head);
        if (c.keptY == 100) EXPECT_EQ(area, pocket) << c.what;
        else EXPECT_EQ(area, whole - pocket) << c.what;
    }
}

TEST_F(CuttingTest, ClosingAcrossTheHeadCorner) {
    // A line from the left edge to the top edge cuts the head corner off.
    for (bool enemyInCorner : {false, true}) {
        SetUp();
        Teki = enemyInCorner ? TerritoryPoint{100, 100} : TerritoryPoint{400, 400};
        CursorX = 70;
        CursorY = 140;
        Tick(kStickRight);
        for (int i = 0; i < 9; ++i) Tick(kStickRight);  // (140, 140)
        RunUntilNoLine(kStickUp);
        EXPECT_EQ(CutLine_head, nullptr);
        EXPECT_EQ(IsInPolygon(MyPoint_head, 100, 100), enemyInCorner ? 1 : 0);
        EXPECT_EQ(IsInPolygon(MyPoint_head, 400, 400), enemyInCorner ? 0 : 1);
        const MyPoint* last = LastPoint(MyPoint_head);
        EXPECT_EQ(last->X, MyPoint_head->X);
        EXPECT_EQ(last->Y, MyPoint_head->Y);
    }
}

TEST_F(CuttingTest, CollinearMergeIsOnePassAndNeverWraps) {
    // A territory with a run of collinear corners along the top, and a head in the middle of
    // its left side; any closure runs the merge.
    BuildPolygon(MyPoint_head, {{70, 300}, {70, 70}, {140, 70}, {210, 70}, {280, 70}, {770, 70}, {770, 560}, {70, 560}});
    Teki = {400, 300};
    CursorX = 500;
    CursorY = 560;
    Tick(kStickUp);
    for (int i = 0; i < 10; ++i) Tick(kStickUp);  // (500, 483)
    RunUntilNoLine(kStickRight);
    ASSERT_EQ(CutLine_head, nullptr);
    // The run 70,140,210,280,770 along the top loses every other corner in one pass; the head
    // corner and the last edge (left, collinear with the first left edge) are never merged.
    std::vector<std::pair<int32_t, int32_t>> top;
    for (const MyPoint* p = MyPoint_head->Next; p && p->Y == 70; p = p->Next) top.emplace_back(p->X, p->Y);
    EXPECT_EQ(top, (std::vector<std::pair<int32_t, int32_t>>{{70, 70}, {210, 70}, {770, 70}}));
    EXPECT_EQ(MyPoint_head->X, 70);
    EXPECT_EQ(MyPoint_head->Y, 300);
    EXPECT_EQ(LastPoint(MyPoint_head)->Prev->X, 70);
    EXPECT_EQ(LastPoint(MyPoint_head)->Prev->Y, 560);
}

TEST_F(CuttingTest, EnemyOneCutOffLosesFiftyOrIsKnockedOut) {
    struct Case { int32_t kind; int32_t life; int32_t lifeAfter; int32_t actionAfter; const char* what; };
    const Case cases[] = {
        {21, 100 * 10000 + 80, 100 * 10000 + 30, 0, "80 -> 30"},
        {21, 100 * 10000 + 50, 100 * 10000 + 0, 33, "50 -> knocked out"},
        {21, 100 * 10000 + 20, 100 * 10000 + 0, 33, "20 -> knocked out"},
        {0, 100 * 10000 + 80, 100 * 10000 + 80, 0, "an empty slot is left alone"},
    };
    for (const Case& c : cases) {
        SetUp();
        EnemySlots[1].Kind = c.kind;
        EnemySlots[1].Life = c.life;
        EnemySlots[1].Action = 0;
        Teki2 = {600, 300};
        CursorX = 427;
        CursorY = 70;
        Tick(kStickDown);
        RunUntilNoLine(kStickDown);
        EXPECT_EQ(EnemySlots[1].Life, c.lifeAfter) << c.what;
        EXPECT_EQ(EnemySlots[1].Action, c.actionAfter) << c.what;
    }
    // Enemy 1 on the kept side is not hurt.
    SetUp();
    EnemySlots[1].Kind = 21;
    EnemySlots[1].Life = 100 * 10000 + 80;
    Teki2 = {300, 300};
    CursorX = 427;
    CursorY = 70;
    Tick(kStickDown);
    RunUntilNoLine(kStickDown);
    EXPECT_EQ(EnemySlots[1].Life, 100 * 10000 + 80);
}

TEST_F(CuttingTest, AbortCutLineCostsAFifthOfTheMaximumLife) {
    struct Case { int32_t life, after; int32_t buff1, buff2; int32_t life2; };
    const Case cases[] = {
        {15, 0, 0, 0, 100}, {30, 10, 0, 0, 100}, {20, 0, 0, 0, 100},
        {30, 30, 50, 0, 100},  // player 1's buff
        {30, 30, 0, 50, 100},  // player 2's buff
        {30, 10, 0, 50, 0},    // a buff on a side without life does not protect
    };
    for (const Case& c : cases) {
        SetUp();
        Player1.Life = c.life;
        Player1.DefenceBuffTimer = c.buff1;
        Player2.DefenceBuffTimer = c.buff2;
        Player2.Life = c.life2;
        AddPoint(CutLine_head, 420, 70, 3);
        CursorX = 420;
        CursorY = 140;
        AbortCutLine();
        EXPECT_EQ(Player1.Life, c.after);
        const bool kept = c.after == c.life;
        EXPECT_EQ(CutLine_head != nullptr, kept);
        EXPECT_EQ(CursorY, kept ? 140 : 70);
    }
}

TEST_F(CuttingTest, CutMoveClampsTheCursorToTheField) {
    CursorX = 420;
    CursorY = 553;
    BuildField(70, 70, 770, 560);
    AddPoint(CutLine_head, 420, 70, 3);
    FreePointList(MyPoint_head);  // no territory: nothing to cross, nothing to close
    Player1.WalkSpeed = 50;
    Tick(kStickDown);
    EXPECT_EQ(CursorY, 560);
}

TEST_F(CuttingTest, IsBoxOnLine) {
    AddPoint(CutLine_head, 140, 70, 3);
    AddPoint(CutLine_head, 140, 140, 2);
    CursorX = 210;
    CursorY = 140;
    struct Case { int32_t l, r, t, b, on; const char* what; };
    const Case cases[] = {
        {130, 150, 90, 100, 1, "across the vertical segment"},
        {100, 200, 60, 150, 1, "holds a whole segment"},
        {141, 150, 90, 100, 0, "right of the vertical segment"},
        {140, 150, 90, 100, 0, "touching it only on its edge"},
        {180, 190, 130, 150, 1, "across the open segment"},
        {220, 230, 130, 150, 0, "beyond the cursor"},
    };
    for (const Case& c : cases) EXPECT_EQ(IsBoxOnLine(CutLine_head, c.l, c.r, c.t, c.b), c.on) << c.what;
    EXPECT_EQ(IsBoxOnLine(nullptr, 0, 1000, 0, 1000), 0);
}

} // namespace
