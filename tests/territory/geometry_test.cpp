// The territory polygon: lists, sampled area, inside test, edge searches, crossing and snap.
#include "TerritoryFixture.h"

using namespace territory_test;

namespace {

class GeometryTest : public TerritoryTest {};

// The column sampling of the starting rectangle: 5 x height x the multiples of 5 in [L, R].
TEST_F(GeometryTest, StartRectangleAreaIsTheColumnSample) {
    struct Case { int32_t l, t, r, b; };
    const Case cases[] = {{70, 70, 770, 560}, {7, 14, 21, 28}, {14, 7, 994, 763}, {71, 70, 74, 77}, {0, 0, 5, 7}};
    for (const Case& c : cases) {
        BuildField(c.l, c.t, c.r, c.b);
        int32_t columns = 0;
        for (int32_t x = 0; x <= ScreenWidth; x += 5)
            if (c.l <= x && x <= c.r) ++columns;
        EXPECT_EQ(CalcTerritoryArea(MyPoint_head), 5 * (c.b - c.t) * columns) << c.l << "," << c.t << "," << c.r << "," << c.b;
    }
    FreePointList(MyPoint_head);
    EXPECT_EQ(CalcTerritoryArea(MyPoint_head), 0);
}

// A column on a vertical edge counts the horizontal edges at both its ends; of two crossings at
// one y only the first in list order counts.
TEST_F(GeometryTest, AreaSampleQuirksAreKept) {
    // A step: top at y=70 for x<=140, top at y=140 for x>=140, bottom at 350.
    BuildPolygon(MyPoint_head, {{70, 70}, {140, 70}, {140, 140}, {210, 140}, {210, 350}, {70, 350}});
    // Column x=140 sees tops at 70 and 140: it counts 350-140 only.
    int64_t sum = 0;
    for (int32_t x = 70; x <= 210; x += 5) sum += (x < 140) ? 280 : 210;
    EXPECT_EQ(CalcTerritoryArea(MyPoint_head), sum * 5);
}

TEST_F(GeometryTest, AddPointSetsTheDirectionOfThePreviousNode) {
    struct Case { int32_t x, y; int32_t dir; };
    // From (70, 70): right, down, left, up, diagonal (y wins), same point (unchanged).
    const Case cases[] = {{77, 70, 2}, {70, 77, 3}, {63, 70, 0}, {70, 63, 1}, {77, 77, 3}, {63, 63, 1}, {70, 70, 9}};
    for (const Case& c : cases) {
        MyPoint* list = nullptr;
        AddPoint(list, 70, 70, 9);
        AddPoint(list, c.x, c.y, 5);
        EXPECT_EQ(list->Dir, c.dir) << c.x << "," << c.y;
        EXPECT_EQ(list->Next->Dir, 5);
        EXPECT_EQ(list->Next->Prev, list);
        EXPECT_EQ(Count(list), 2);
        FreePointList(list);
        EXPECT_EQ(list, nullptr);
    }
}

TEST_F(GeometryTest, CopyPointListFollowsTheCoordinates) {
    BuildField(70, 70, 140, 140);
    MyPoint* copy = nullptr;
    CopyPointList(MyPoint_head, copy);
    EXPECT_EQ(Points(copy), Points(MyPoint_head));
    std::vector<int32_t> dirs;
    for (MyPoint* p = copy; p; p = p->Next) dirs.push_back(p->Dir);
    EXPECT_EQ(dirs, (std::vector<int32_t>{2, 3, 0, 1, 2}));
    FreePointList(copy);
}

TEST_F(GeometryTest, InsertCrossKeepsAscendingOrderWithoutDuplicates) {
    CrossPoint* list = nullptr;
    for (auto [v, d] : std::vector<std::pair<int32_t, int32_t>>{{50, 2}, {10, 0}, {90, 0}, {30, 2}, {50, 0}, {10, 2}, {90, 2}, {70, 2}})
        InsertCross(list, v, d);
    std::vector<std::pair<int32_t, int32_t>> got;
    for (CrossPoint* p = list; p; p = p->Next) got.emplace_back(p->Value, p->Dir);
    // The first insertion of a value stays, with its direction.
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, int32_t>>{{10, 0}, {30, 2}, {50, 2}, {70, 2}, {90, 0}}));
    FreeCrossList(list);
    EXPECT_EQ(list, nullptr);
}

TEST_F(GeometryTest, InsideTest) {
    // An L: the top-right quarter of the 70..770 x 70..560 field is captured.
    BuildPolygon(MyPoint_head, {{70, 70}, {420, 70}, {420, 280}, {770, 280}, {770, 560}, {70, 560}});
    struct Case { int32_t x, y, inside; const char* what; };
    const Case cases[] = {
        {200, 200, 1, "inside the upright"},
        {600, 400, 1, "inside the foot"},
        {600, 200, 0, "in the notch"},
        {70, 70, 1, "on the head corner"},
        {420, 280, 1, "on the concave corner"},
        {770, 420, 1, "on the right edge"},
        {300, 560, 1, "on the bottom edge"},
        {69, 300, 0, "left of the field"},
        {300, 561, 0, "below the field"},
        {800, 100, 0, "right of everything"},
    };
    for (const Case& c : cases) EXPECT_EQ(IsInPolygon(MyPoint_head, c.x, c.y), c.inside) << c.what;
    EXPECT_EQ(IsInPolygon(nullptr, 100, 100), 0);
}

TEST_F(GeometryTest, InsideTestIsExactInHooksAndSpirals) {
    struct Case { int32_t x, y, inside; const char* what; };
    // A hook captured from the left edge: the part 0..500 x 400..500 and, bending up from it,
    // 200..500 x 200..500. Its bend has a top edge above and a bottom edge below in its column,
    // and a left and a right edge in its row, yet it is outside.
    BuildPolygon(MyPoint_head, {{0, 0}, {700, 0}, {700, 700}, {0, 700}, {0, 500}, {500, 500}, {500, 200}, {200, 200}, {200, 400}, {0, 400}});
    const Case hook[] = {
        {300, 300, 0, "in the hook's bend"},
        {100, 450, 0, "in the hook's foot"},
        {499, 499, 0, "in the hook next to its inner corner"},
        {600, 300, 1, "right of the hook"},
        {100, 300, 1, "inside the hook's arm"},
        {300, 100, 1, "above the hook"},
        {300, 600, 1, "below the hook"},
        {500, 200, 1, "on the hook's corner"},
        {200, 400, 1, "on the hook's concave corner"},
        {350, 200, 1, "on the hook's top border"},
        {500, 350, 1, "on the hook's right border"},
        {0, 450, 0, "on the field's edge where the hook opens"},
    };
    for (const Case& c : hook) EXPECT_EQ(IsInPolygon(MyPoint_head, c.x, c.y), c.inside) << c.what;
    // The same hook with its head on another corner: the list order does not matter.
    BuildPolygon(MyPoint_head, {{500, 500}, {500, 200}, {200, 200}, {200, 400}, {0, 400}, {0, 0}, {700, 0}, {700, 700}, {0, 700}, {0, 500}});
    for (const Case& c : hook) EXPECT_EQ(IsInPolygon(MyPoint_head, c.x, c.y), c.inside) << c.what << " (rotated)";

    // A spiral corridor 100 wide winding inward clockwise; everything between its turns is
    // captured.
    BuildPolygon(MyPoint_head, {{0, 0}, {700, 0}, {700, 700}, {0, 700}, {0, 200}, {500, 200}, {500, 500}, {300, 500},
                                {300, 400}, {400, 400}, {400, 300}, {100, 300}, {100, 600}, {600, 600}, {600, 100}, {0, 100}});
    const Case spiral[] = {
        {50, 50, 1, "first corridor"},
        {650, 400, 1, "right corridor"},
        {350, 650, 1, "bottom corridor"},
        {50, 400, 1, "left corridor"},
        {300, 250, 1, "inner corridor"},
        {450, 400, 1, "innermost turn"},
        {350, 150, 0, "between the first and the inner corridor"},
        {550, 400, 0, "between the right corridors"},
        {200, 400, 0, "captured core"},
        {350, 450, 1, "corridor end"},
        {250, 450, 0, "beside the corridor end"},
    };
    for (const Case& c : spiral) EXPECT_EQ(IsInPolygon(MyPoint_head, c.x, c.y), c.inside) << c.what;
}

TEST_F(GeometryTest, FindEdgeAtOwnsACornerByItsLeavingEdge) {
    BuildField(70, 70, 770, 560);
    MyPoint* top = MyPoint_head;
    MyPoint* right = top->Next;
    MyPoint* bottom = right->Next;
    MyPoint* left = bottom->Next;
    struct Case { int32_t x, y; MyPoint* node; EdgeBox box; };
    const Case cases[] = {
        {300, 70, top, {70, 770, 70, 70, top}},
        {770, 300, right, {770, 770, 70, 560, right}},
        {300, 560, bottom, {70, 770, 560, 560, bottom}},
        {70, 300, left, {70, 70, 70, 560, left}},
        {770, 70, right, {770, 770, 70, 70, right}},    // start corner of the right edge
        {70, 70, top, {70, 70, 70, 70, top}},           // the head corner
        {70, 560, left, {70, 70, 560, 560, left}},
        {300, 300, nullptr, {}},
    };
    for (const Case& c : cases) {
        const EdgeBox e = FindEdgeAt(MyPoint_head, c.x, c.y);
        EXPECT_EQ(e.Node, c.node) << c.x << "," << c.y;
        if (!c.node) continue;
        EXPECT_EQ(e.MinX, c.box.MinX);
        EXPECT_EQ(e.MaxX, c.box.MaxX);
        EXPECT_EQ(e.MinY, c.box.MinY);
        EXPECT_EQ(e.MaxY, c.box.MaxY);
    }
    EXPECT_EQ(FindEdgeAt(nullptr, 1, 1).Node, nullptr);
}

TEST_F(GeometryTest, FindEdgeAtLineIncludesTheOpenSegment) {
    AddPoint(CutLine_head, 140, 70, 3);
    AddPoint(CutLine_head, 140, 140, 2);
    CursorX = 210;
    CursorY = 140;
    EXPECT_EQ(FindEdgeAtLine(CutLine_head, 140, 100).Node, CutLine_head);
    EXPECT_EQ(FindEdgeAtLine(CutLine_head, 180, 140).Node, CutLine_head->Next);
    EXPECT_EQ(FindEdgeAtLine(CutLine_head, 210, 140).Node, CutLine_head->Next);
    EXPECT_EQ(FindEdgeAtLine(CutLine_head, 211, 140).Node, nullptr);
    EXPECT_EQ(FindEdgeAtLine(CutLine_head, 180, 141).Node, nullptr);
}

TEST_F(GeometryTest, FindNearestEdgeTakesTheEarlierNodeOnATieAndTheCursorForTheOpenEnd) {
    AddPoint(CutLine_head, 140, 70, 3);
    AddPoint(CutLine_head, 140, 140, 2);
    CursorX = 210;
    CursorY = 140;
    // (140, 105) is 35 from both nodes.
    EdgeBox e = FindNearestEdge(CutLine_head, 140, 105);
    EXPECT_EQ(e.Node, CutLine_head);
    EXPECT_EQ(e.MinY, 70);
    EXPECT_EQ(e.MaxY, 140);
    e = FindNearestEdge(CutLine_head, 200, 150);
    EXPECT_EQ(e.Node, CutLine_head->Next);
    EXPECT_EQ(e.MinX, 140);
    EXPECT_EQ(e.MaxX, 210);
    EXPECT_EQ(e.MinY, 140);
    // A nearer node without an edge direction leaves the box found before it, node and all.
    CutLine_head->Next->Dir = 7;
    e = FindNearestEdge(CutLine_head, 200, 150);
    EXPECT_EQ(e.Node, CutLine_head);
    EXPECT_EQ(e.MinX, 140);
    EXPECT_EQ(e.MinY, 70);
    EXPECT_EQ(e.MaxY, 140);
    // Nothing nearer than the screen's width plus height: no node.
    EXPECT_EQ(FindNearestEdge(CutLine_head, 140 + ScreenWidth, 140 + ScreenHeight).Node, nullptr);
}

TEST_F(GeometryTest, GetEdgeBoxOrdersTheBounds) {
    AddPoint(CutLine_head, 140, 70, 3);
    AddPoint(CutLine_head, 70, 70, 0);
    const EdgeBox e = GetEdgeBox(CutLine_head);
    EXPECT_EQ(e.MinX, 70);
    EXPECT_EQ(e.MaxX, 140);
    EXPECT_EQ(e.Node, CutLine_head);
}

TEST_F(GeometryTest, FindLineCrossing) {
    BuildField(70, 70, 770, 560);
    AddPoint(CutLine_head, 427, 70, 3);
    struct Case { int32_t x, y, cx, cy; const char* what; };
    const Case cases[] = {
        {427, 300, kNoCrossing, kNoCrossing, "inside"},
        {427, 560, kNoCrossing, kNoCrossing, "ends on the bottom edge"},
        {427, 570, 427, 560, "passes the bottom edge"},
    };
    for (const Case& c : cases) {
        const TerritoryPoint p = FindLineCrossing(MyPoint_head, CutLine_head, c.x, c.y);
        EXPECT_EQ(p.X, c.cx) << c.what;
        EXPECT_EQ(p.Y, c.cy) << c.what;
    }
}

// A fast cursor may pass two edges in one tick; the border it meets first is the one it reached.
TEST_F(GeometryTest, FindLineCrossingTakesTheNearestCrossing) {
    // A field with a captured slot cut into it from the bottom: x 420..427 up to y=280, listed so
    // that the far edge comes first in list order.
    BuildPolygon(MyPoint_head, {{70, 70}, {770, 70}, {770, 560}, {427, 560}, {427, 280}, {420, 280}, {420, 560}, {70, 560}});
    FreePointList(CutLine_head);
    AddPoint(CutLine_head, 700, 350, 0);  // a line running left at y=350
    const TerritoryPoint p = FindLineCrossing(MyPoint_head, CutLine_head, 400, 350);
    EXPECT_EQ(p.X, 427);
    EXPECT_EQ(p.Y, 350);
    FreePointList(CutLine_head);
    AddPoint(CutLine_head, 140, 350, 2);  // running right
    const TerritoryPoint q = FindLineCrossing(MyPoint_head, CutLine_head, 500, 350);
    EXPECT_EQ(q.X, 420);
}

TEST_F(GeometryTest, SnapToGrid) {
    BuildField(70, 70, 770, 560);
    struct Case { int32_t x, y, sx, sy; const char* what; };
    // No line: along the edge under the point.
    const Case border[] = {
        {423, 70, 427, 70, "top edge, remainder 3 rounds up"},
        {422, 70, 420, 70, "top edge, remainder 2 rounds down"},
        {770, 303, 770, 301, "right edge rounds y"},
        {300, 300, 300, 300, "off the border: unchanged"},
    };
    for (const Case& c : border) {
        const TerritoryPoint p = SnapToGrid(c.x, c.y);
        EXPECT_EQ(p.X, c.sx) << c.what;
        EXPECT_EQ(p.Y, c.sy) << c.what;
    }
    // A vertical line segment rounds y only.
    AddPoint(CutLine_head, 427, 7, 3);
    const Case line[] = {{427, 16, 427, 14, "16 -> 14"}, {427, 17, 427, 21, "17 -> 21"}, {430, 28, 430, 28, "on the grid"}};
    for (const Case& c : line) {
        const TerritoryPoint p = SnapToGrid(c.x, c.y);
        EXPECT_EQ(p.X, c.sx) << c.what;
        EXPECT_EQ(p.Y, c.sy) << c.what;
    }
}

// After dropping a repeat the walk goes on from the next node without looking back, so a run of
// three equal points keeps two.
TEST_F(GeometryTest, DropDuplicatePoints) {
    using Pts = std::vector<std::pair<int32_t, int32_t>>;
    struct Case { Pts in, out; const char* what; };
    const Case cases[] = {
        {{{70, 70}, {70, 70}, {140, 70}, {140, 140}}, {{70, 70}, {140, 70}, {140, 140}}, "a pair"},
        {{{70, 70}, {140, 70}, {140, 70}, {140, 70}, {140, 140}}, {{70, 70}, {140, 70}, {140, 70}, {140, 140}}, "a run of three"},
        {{{70, 70}, {70, 70}, {70, 70}, {70, 70}}, {{70, 70}, {70, 70}}, "a run of four"},
        {{{70, 70}, {140, 70}, {140, 140}, {140, 140}}, {{70, 70}, {140, 70}, {140, 140}}, "a repeat at the end"},
        {{{70, 70}}, {{70, 70}}, "one node"},
    };
    for (const Case& c : cases) {
        FreePointList(CutLine_head);
        for (auto [x, y] : c.in) AddPoint(CutLine_head, x, y, 0);
        DropDuplicatePoints(CutLine_head);
        EXPECT_EQ(Points(CutLine_head), c.out) << c.what;
        for (const MyPoint* p = CutLine_head; p && p->Next; p = p->Next) EXPECT_EQ(p->Next->Prev, p) << c.what;
    }
    MyPoint* none = nullptr;
    DropDuplicatePoints(none);
    EXPECT_EQ(none, nullptr);
}

TEST_F(GeometryTest, FindTekiEdgeMovesToAMultipleOfFive) {
    BuildField(70, 70, 770, 560);
    Teki = {423, 300};
    EdgeBox box;
    ASSERT_TRUE(FindTekiEdge(box, MyPoint_head));
    EXPECT_EQ(box.Node, MyPoint_head);
    EXPECT_EQ(box.MinX, 425);
    EXPECT_EQ(box.MinY, 70);
    Teki = {900, 302};  // beside the right edge only
    ASSERT_TRUE(FindTekiEdge(box, MyPoint_head));
    EXPECT_EQ(box.Node, MyPoint_head->Next);
    EXPECT_EQ(box.MinY, 305);
}

TEST_F(GeometryTest, RerootAtTekiMakesTheEdgePointTheHead) {
    BuildField(70, 70, 770, 560);
    Teki = {900, 300};
    RerootAtTeki();
    EXPECT_EQ(Points(MyPoint_head), (std::vector<std::pair<int32_t, int32_t>>{
                                         {770, 300}, {770, 560}, {70, 560}, {70, 70}, {770, 70}, {770, 300}}));
    EXPECT_EQ(CalcTerritoryArea(MyPoint_head), 5 * 490 * 141);
    EXPECT_EQ(IsInPolygon(MyPoint_head, 400, 300), 1);
}

} // namespace
