// The enemies' walk over the territory.
#include "TerritoryFixture.h"

using namespace territory_test;

namespace {

class EnemyMoveTest : public TerritoryTest {
protected:
    void SetUp() override {
        TerritoryTest::SetUp();
        BuildField(70, 70, 770, 560);
        EnemySlots[0].Kind = 21;
        EnemySlots[0].Life = 200 * 10000 + 200;
        EnemySlots[0].Facing = 7;  // a marker: "not set"
        EnemySlots[1].Facing = 7;
    }
};

TEST_F(EnemyMoveTest, BoundedStepsFromTheBorder) {
    struct Case { int32_t x, y, cursorX, cursorY, toX, toY; const char* what; };
    const Case cases[] = {
        {300, 300, 100, 100, 299, 299, "inside: both axes"},
        {300, 70, 100, 60, 299, 70, "top edge, cursor up-left: -x only, not upward"},
        {300, 70, 400, 300, 301, 71, "top edge, cursor down-right"},
        {770, 70, 100, 60, 769, 70, "convex top-right corner: -x"},
        {770, 70, 900, 300, 770, 71, "convex top-right corner: +y, never +x"},
        {770, 300, 900, 200, 770, 299, "right edge: along it, never outward"},
        {70, 560, 40, 600, 70, 560, "bottom-left corner, cursor outside: blocked"},
        {300, 560, 300, 560, 300, 560, "on the cursor: stays"},
    };
    for (const Case& c : cases) {
        Teki = {c.x, c.y};
        CursorX = c.cursorX;
        CursorY = c.cursorY;
        MoveTeki(Teki);
        EXPECT_EQ(Teki.X, c.toX) << c.what;
        EXPECT_EQ(Teki.Y, c.toY) << c.what;
    }
}

// A corner between two edges of one direction (before the merge takes it out) lets the enemy
// along the border both ways and only inward across it.
TEST_F(EnemyMoveTest, StraightCornersLetAlongAndInward) {
    BuildPolygon(MyPoint_head, {{70, 70}, {420, 70}, {770, 70}, {770, 300}, {770, 560}, {420, 560}, {70, 560}, {70, 300}});
    struct Case { int32_t x, y, goalX, goalY, toX, toY; const char* what; };
    const Case cases[] = {
        {420, 70, 100, 40, 419, 70, "top (2, 2): along -x, never up"},
        {420, 70, 600, 300, 421, 71, "top (2, 2): along +x and down"},
        {770, 300, 900, 100, 770, 299, "right (3, 3): up, never +x"},
        {770, 300, 600, 400, 769, 301, "right (3, 3): -x and down"},
        {420, 560, 500, 600, 421, 560, "bottom (0, 0): along +x, never down"},
        {420, 560, 300, 300, 419, 559, "bottom (0, 0): -x and up"},
        {70, 300, 40, 400, 70, 301, "left (1, 1): down, never -x"},
        {70, 300, 300, 200, 71, 299, "left (1, 1): +x and up"},
    };
    for (const Case& c : cases) {
        Teki = {c.x, c.y};
        CursorX = c.goalX;
        CursorY = c.goalY;
        MoveTeki(Teki);
        EXPECT_EQ(Teki.X, c.toX) << c.what;
        EXPECT_EQ(Teki.Y, c.toY) << c.what;
    }
}

TEST_F(EnemyMoveTest, ConcaveCornerLetsBothWaysIn) {
    // A concave corner at (420, 280): a top edge arrives, a left edge leaves upward.
    BuildPolygon(MyPoint_head, {{70, 280}, {420, 280}, {420, 70}, {770, 70}, {770, 560}, {70, 560}});
    Teki = {420, 280};
    CursorX = 700;
    CursorY = 500;
    MoveTeki(Teki);
    EXPECT_EQ(Teki.X, 421);
    EXPECT_EQ(Teki.Y, 281);
}

TEST_F(EnemyMoveTest, StallJumpAfter150BlockedTicksNotNecessarilyInARow) {
    // Blocked: the enemy sits in the bottom-left corner and the cursor lies beyond it.
    Teki = {70, 560};
    CursorX = 40;
    CursorY = 600;
    for (int i = 0; i < 149; ++i) MoveTeki(Teki);
    EXPECT_EQ(TekiStall, 149);
    EXPECT_EQ(Teki.X, 70);
    // One move (toward a cursor above) does not reset the count.
    CursorX = 70;
    CursorY = 300;
    MoveTeki(Teki);
    EXPECT_EQ(Teki.Y, 559);
    EXPECT_EQ(TekiStall, 149);
    // Blocked once more (the cursor on the enemy): the jump goes to the end corner of the edge
    // under the cursor, here the left edge, whose end is the top-left corner.
    CursorX = 70;
    CursorY = 559;
    MoveTeki(Teki);
    EXPECT_EQ(TekiStall, 0);
    EXPECT_EQ(Teki.X, 70);
    EXPECT_EQ(Teki.Y, 70);
}

TEST_F(EnemyMoveTest, AStepOutOfTheTerritoryIsUndoneAndCountsAsBlocked) {
    // An L-shaped territory; enemy 1 wandering inside near the notch steps 2 pixels into it.
    BuildPolygon(MyPoint_head, {{70, 70}, {420, 70}, {420, 280}, {770, 280}, {770, 560}, {70, 560}});
    Teki2 = {500, 281};  // just below the notch
    FrameRandom = 8;  // 8..11: y -= 2 -> (500, 279), in the captured notch
    MoveTeki2(Teki2);
    EXPECT_EQ(Teki2.X, 500);
    EXPECT_EQ(Teki2.Y, 281);
    EXPECT_EQ(Teki2Stall, 1);
}

TEST_F(EnemyMoveTest, EnemyOneWandersInsideAndFollowsOnTheBorder) {
    struct Case { int32_t random; int32_t dx, dy; };
    const Case cases[] = {{0, -2, 0}, {3, -2, 0}, {4, 2, 0}, {7, 2, 0}, {8, 0, -2}, {11, 0, -2}, {12, 0, 2}, {15, 0, 2}, {16 + 5, 2, 0}};
    for (const Case& c : cases) {
        Teki2 = {300, 300};
        CursorX = 70;   // the cursor does not matter inside
        CursorY = 70;
        FrameRandom = c.random;
        MoveTeki2(Teki2);
        EXPECT_EQ(Teki2.X, 300 + c.dx) << c.random;
        EXPECT_EQ(Teki2.Y, 300 + c.dy) << c.random;
    }
    // On the top edge it follows the cursor 2 pixels along the edge.
    Teki2 = {300, 70};
    CursorX = 200;
    CursorY = 70;
    MoveTeki2(Teki2);
    EXPECT_EQ(Teki2.X, 298);
    EXPECT_EQ(Teki2.Y, 70);
}

TEST_F(EnemyMoveTest, FacingFollowsTheWayOfTravelOnlyFarFromTheCursor) {
    struct Case { int32_t x, cursorX; int32_t facing; const char* what; };
    const Case cases[] = {
        {300, 400, -1, "moves toward +x, 99 away"},
        {300, 200, 1, "moves toward -x, 99 away"},
        {300, 351, -1, "50 away after the step"},
        {300, 350, 7, "49 away after the step: kept"},
        {300, 300, 7, "no move"},
    };
    for (const Case& c : cases) {
        EnemySlots[0].Facing = 7;
        Teki = {c.x, 300};
        CursorX = c.cursorX;
        CursorY = 300;
        MoveTeki(Teki);
        EXPECT_EQ(EnemySlots[0].Facing, c.facing) << c.what;
    }
}

TEST_F(EnemyMoveTest, WalkingToTheLineBreaksItOnTouch) {
    AddPoint(CutLine_head, 420, 70, 3);
    AddPoint(CutLine_head, 420, 280, 2);
    CursorX = 500;
    CursorY = 280;
    // Enemy 0 one pixel below the open segment: two steps up reach it.
    Teki = {460, 282};
    Teki2 = {600, 400};
    MoveTekiToLine(Teki);
    EXPECT_EQ(Teki.X, 460);
    EXPECT_EQ(Teki.Y, 280);
    EXPECT_EQ(CutLine_head, nullptr);
    EXPECT_EQ(CursorX, 420);
    EXPECT_EQ(CursorY, 70);
    EXPECT_EQ(Player1.Life, 80);
    // The line is gone: enemy 1 does not move on this tick.
    MoveTekiToLine(Teki2);
    EXPECT_EQ(Teki2.X, 600);
    EXPECT_EQ(Teki2.Y, 400);
}

// Walking to the line shares one stall counter between both enemies; the stall jump goes to the
// end corner of the border edge under the line's first point, and the jump counts as a move for
// the facing.
TEST_F(EnemyMoveTest, WalkingToTheLineStallsAndJumpsBesideTheLineStart) {
    // An L-shaped territory: the top-right quarter is captured.
    BuildPolygon(MyPoint_head, {{70, 70}, {420, 70}, {420, 280}, {770, 280}, {770, 560}, {70, 560}});
    AddPoint(CutLine_head, 210, 70, 3);
    CursorX = 210;
    CursorY = 200;
    // Enemy 1 just below the foot's top edge, the line up and to the left: the second of its two
    // diagonal steps enters the captured quarter, so the whole move is undone.
    Teki2 = {496, 281};
    LineStall = 148;
    MoveTekiToLine(Teki2);
    EXPECT_EQ(Teki2.X, 496);
    EXPECT_EQ(Teki2.Y, 281);
    EXPECT_EQ(LineStall, 149);
    EXPECT_EQ(TekiStall, 0);
    EXPECT_EQ(Teki2Stall, 0);
    EXPECT_EQ(EnemySlots[1].Facing, 7);
    MoveTekiToLine(Teki2);
    EXPECT_EQ(LineStall, 0);
    EXPECT_EQ(Teki2.X, 420);  // the end of the top edge (70..420) under (210, 70)
    EXPECT_EQ(Teki2.Y, 70);
    EXPECT_EQ(EnemySlots[1].Facing, 1);  // 210 from the cursor, moved toward -x
    EXPECT_EQ(EnemySlots[0].Facing, 7);
    EXPECT_NE(CutLine_head, nullptr);
}

TEST_F(EnemyMoveTest, WalkingToTheLineAimsAtTheNearestPointOfTheNearestSegment) {
    AddPoint(CutLine_head, 420, 70, 3);
    AddPoint(CutLine_head, 420, 280, 2);
    CursorX = 500;
    CursorY = 280;
    Teki2 = {300, 150};  // nearest node: the first (120 + 80 = 200 vs 120 + 130)
    MoveTekiToLine(Teki2);
    EXPECT_EQ(Teki2.X, 302);  // toward (420, 150), two 1-pixel steps
    EXPECT_EQ(Teki2.Y, 150);
    EXPECT_EQ(EnemySlots[1].Facing, -1);
    EXPECT_NE(CutLine_head, nullptr);
    FreePointList(CutLine_head);
    MoveTekiToLine(Teki2);  // no line: nothing
    EXPECT_EQ(Teki2.X, 302);
}

} // namespace
