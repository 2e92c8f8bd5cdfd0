// Random cutting: thousands of seeded sequences of stick pushes, speeds and attack presses on
// random fields, with the lead enemy walking as in a round. Whatever the player does, the
// territory stays a simple clockwise polygon, the lead enemy stays in it, and it never grows.
#include <cstdlib>
#include <string>

#include "TerritoryFixture.h"
#include "shell/Random.h"

using namespace territory_test;

namespace {

struct Edge {
    int32_t x1, y1, x2, y2;
};

std::vector<Edge> NonZeroEdges(const MyPoint* head) {
    std::vector<Edge> edges;
    for (const MyPoint* p = head; p && p->Next; p = p->Next)
        if (p->X != p->Next->X || p->Y != p->Next->Y) edges.push_back({p->X, p->Y, p->Next->X, p->Next->Y});
    return edges;
}

// Why the polygon is not a simple, closed, clockwise, axis-parallel polygon ("" when it is).
std::string PolygonFault(const MyPoint* head) {
    if (!head || !head->Next) return "empty";
    const MyPoint* last = head;
    while (last->Next) last = last->Next;
    if (last->X != head->X || last->Y != head->Y) return "not closed";
    for (const MyPoint* p = head; p->Next; p = p->Next) {
        const MyPoint* n = p->Next;
        if (p->X != n->X && p->Y != n->Y) return "diagonal edge";
        if (n->Prev != p) return "broken Prev link";
        if (p->X == n->X && p->Y == n->Y) continue;
        const int32_t dir = n->X > p->X ? 2 : n->X < p->X ? 0 : n->Y > p->Y ? 3 : 1;
        if (p->Dir != dir) return "Dir does not match the edge";
    }
    const std::vector<Edge> e = NonZeroEdges(head);
    const size_t m = e.size();
    if (m < 4) return "fewer than four edges";
    for (size_t i = 0; i < m; ++i) {
        for (size_t j = i + 1; j < m; ++j) {
            const Edge& a = e[i];
            const Edge& b = e[j];
            const int32_t x1 = std::max(std::min(a.x1, a.x2), std::min(b.x1, b.x2));
            const int32_t x2 = std::min(std::max(a.x1, a.x2), std::max(b.x1, b.x2));
            const int32_t y1 = std::max(std::min(a.y1, a.y2), std::min(b.y1, b.y2));
            const int32_t y2 = std::min(std::max(a.y1, a.y2), std::max(b.y1, b.y2));
            if (x1 > x2 || y1 > y2) continue;
            const bool point = x1 == x2 && y1 == y2;
            if (j == i + 1 && point && x1 == a.x2 && y1 == a.y2) continue;
            if (i == 0 && j == m - 1 && point && x1 == a.x1 && y1 == a.y1) continue;
            return "edges " + std::to_string(i) + " and " + std::to_string(j) + " touch";
        }
    }
    int64_t twice = 0;
    for (const Edge& x : e) twice += static_cast<int64_t>(x.x1) * x.y2 - static_cast<int64_t>(x.x2) * x.y1;
    if (twice <= 0) return "not clockwise";
    return "";
}

int64_t ExactArea(const MyPoint* head) {
    int64_t twice = 0;
    for (const Edge& x : NonZeroEdges(head)) twice += static_cast<int64_t>(x.x1) * x.y2 - static_cast<int64_t>(x.x2) * x.y1;
    return twice / 2;
}

// Exact point-in-polygon (border counts as inside), independent of the game's own test.
bool ExactlyInside(const MyPoint* head, int32_t x, int32_t y) {
    bool inside = false;
    for (const Edge& e : NonZeroEdges(head)) {
        if (std::min(e.x1, e.x2) <= x && x <= std::max(e.x1, e.x2) && std::min(e.y1, e.y2) <= y && y <= std::max(e.y1, e.y2))
            return true;
        // Vertical edges crossing the ray toward +x, half-open in y.
        if (e.x1 == e.x2 && e.x1 > x && ((e.y1 <= y && y < e.y2) || (e.y2 <= y && y < e.y1))) inside = !inside;
    }
    return inside;
}

std::string Dump(const MyPoint* h) {
    std::string s;
    for (const MyPoint* p = h; p; p = p->Next) s += "(" + std::to_string(p->X) + "," + std::to_string(p->Y) + ")";
    return s;
}

// What the sampled area may gain from a cut: 5 x the span of every vertical edge that lies on a
// sampled column.
int64_t QuirkAllowance(const MyPoint* head) {
    int64_t allowance = 0;
    for (const MyPoint* p = head; p && p->Next; p = p->Next)
        if (p->X == p->Next->X && p->X % 5 == 0) allowance += 5 * std::llabs(static_cast<int64_t>(p->Next->Y) - p->Y);
    return allowance;
}

int32_t Rand(int32_t n) { return MyRand() % n; }

class CutPropertyTest : public TerritoryTest {};

TEST_F(CutPropertyTest, RandomCutsKeepASimpleTerritoryAroundTheLeadEnemy) {
    MySrand(20261212);
    const int kSequences = 3000;
    const int kTicks = 300;
    int closures = 0;
    for (int seq = 0; seq < kSequences; ++seq) {
        SetUp();
        // A random field on the grid, at least 8 grid steps each way.
        const int32_t l = 7 * (1 + Rand(40)), t = 7 * (1 + Rand(30));
        const int32_t r = std::min(l + 7 * (8 + Rand(100)), 7 * 146), b = std::min(t + 7 * (8 + Rand(70)), 7 * 109);
        BuildField(l, t, r, b);
        Teki = {l + 1 + Rand(r - l - 1), t + 1 + Rand(b - t - 1)};
        EnemySlots[0].Kind = 21;
        EnemySlots[0].Life = 200 * 10000 + 200;
        CursorX = l;
        CursorY = t;
        int32_t stick = kStickNone;
        int64_t sampled = CalcTerritoryArea(MyPoint_head);
        int64_t exact = ExactArea(MyPoint_head);
        std::string before = Dump(MyPoint_head);
        MyPoint* beforeList = nullptr;
        CopyPointList(MyPoint_head, beforeList);
        for (int tick = 0; tick < kTicks; ++tick) {
            // Keep a direction for a while, as a player does; change speed and buffs now and then.
            if (Rand(6) == 0) {
                const int32_t sticks[] = {kStickNone, kStickLeft, kStickRight, kStickDown, kStickUp, 20, 36};
                stick = sticks[Rand(7)];
            }
            if (Rand(40) == 0) Player1.WalkSpeed = 1 + Rand(Rand(4) == 0 ? 40 : 10);
            Player1.DefenceBuffTimer = Rand(10) == 0 ? 1 : 0;
            Player1.Life = 100;
            Player1.Stick = stick;
            FrameRandom = MyRand();
            const bool button = Rand(3) == 0;

            MoveOnBorder();
            if (CutLine_head) MoveTekiToLine(Teki);
            else MoveTeki(Teki);
            const bool hadLine = CutLine_head != nullptr;
            if (CutLine_head || button) CutMove();
            if (hadLine && !CutLine_head) {
                const std::string fault = PolygonFault(MyPoint_head);
                ASSERT_EQ(fault, "") << "sequence " << seq << " tick " << tick << "\n" << before << "\n" << Dump(MyPoint_head);
                const int64_t nowSampled = CalcTerritoryArea(MyPoint_head);
                const int64_t nowExact = ExactArea(MyPoint_head);
                ASSERT_LE(nowExact, exact) << "sequence " << seq << " tick " << tick;
                // The sample may gain where a column ran along a vertical edge that the cut
                // took away (that column counted only from the lower of the two top edges).
                ASSERT_LE(nowSampled, sampled + QuirkAllowance(beforeList)) << "sequence " << seq << " tick " << tick << "\n" << before << "\n" << Dump(MyPoint_head) << " exact " << exact << " -> " << nowExact;
                before = Dump(MyPoint_head);
                FreePointList(beforeList);
                CopyPointList(MyPoint_head, beforeList);
                if (nowExact < exact) ++closures;
                sampled = nowSampled;
                exact = nowExact;
            }
            ASSERT_TRUE(ExactlyInside(MyPoint_head, Teki.X, Teki.Y)) << "sequence " << seq << " tick " << tick;
            ASSERT_EQ(IsInPolygon(MyPoint_head, Teki.X, Teki.Y), 1) << "sequence " << seq << " tick " << tick;
            ASSERT_GE(CursorX, l);
            ASSERT_LE(CursorX, r);
            ASSERT_GE(CursorY, t);
            ASSERT_LE(CursorY, b);
            if (!CutLine_head) {
                ASSERT_NE(FindEdgeAt(MyPoint_head, CursorX, CursorY).Node, nullptr) << "cursor off the border";
            }
            // The line's corners never leave the territory (the cursor may overshoot the border
            // for a tick; the next step pulls it back).
            for (const MyPoint* p = CutLine_head; p; p = p->Next)
                ASSERT_TRUE(ExactlyInside(MyPoint_head, p->X, p->Y)) << "sequence " << seq << " tick " << tick << " line corner (" << p->X << "," << p->Y << ")";
        }
        FreePointList(beforeList);
    }
    // The sequences really cut.
    EXPECT_GT(closures, kSequences / 2);
    RecordProperty("closures", closures);
}


// The start rectangle with its head on any of the four corners (still clockwise).
void BuildFieldFromCorner(int32_t l, int32_t t, int32_t r, int32_t b, int corner) {
    BuildField(l, t, r, b);
    const std::pair<int32_t, int32_t> c[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
    FreePointList(MyPoint_head);
    for (int i = 0; i <= 4; ++i) AddPoint(MyPoint_head, c[(corner + i) % 4].first, c[(corner + i) % 4].second, 0);
}

// A walker as the enemy animation moves an enemy's picture: a random step, undone when it
// leaves the territory.
void Walk(TerritoryPoint& w, int32_t step) {
    const TerritoryPoint start = w;
    w.X += Rand(2 * step + 1) - step;
    w.Y += Rand(2 * step + 1) - step;
    if (!IsInPolygon(MyPoint_head, w.X, w.Y)) w = start;
}

// Long runs of purposeful cuts (hold the button, go in, turn, turn again) make many closures in
// a row on one territory, so hooks, notches and spirals appear; the enemies keep moving. After
// every closure enemy 0 stands in the exact territory, and the game's inside test agrees with an
// exact one on the corners and on random points; no enemy ever steps into a captured part (only
// enemy 1 may be cut off by a closure: it is hurt and stays until its stall jump puts it back on
// the border).
TEST_F(CutPropertyTest, ChainedClosuresKeepEveryEnemyInTheExactTerritory) {
    MySrand(20261213);
    const int kSequences = 400;
    const int kTicks = 3000;
    int closures = 0, mostInOneRun = 0;
    for (int seq = 0; seq < kSequences; ++seq) {
        SetUp();
        const int32_t l = 7 * (1 + Rand(20)), t = 7 * (1 + Rand(20));
        const int32_t r = std::min(l + 7 * (40 + Rand(80)), 7 * 146), b = std::min(t + 7 * (30 + Rand(60)), 7 * 109);
        BuildFieldFromCorner(l, t, r, b, Rand(4));
        Teki = {l + 1 + Rand(r - l - 1), t + 1 + Rand(b - t - 1)};
        Teki2 = {l + 1 + Rand(r - l - 1), t + 1 + Rand(b - t - 1)};
        TerritoryPoint walkers[3];
        for (TerritoryPoint& w : walkers) w = {l + 1 + Rand(r - l - 1), t + 1 + Rand(b - t - 1)};
        EnemySlots[0].Kind = 21;
        EnemySlots[0].Life = 200 * 10000 + 200;
        EnemySlots[1].Kind = 22;
        EnemySlots[1].Life = 200 * 10000 + 200;
        ClearPercent = 1;  // keep cutting long after a round would be cleared
        bool teki2Inside = true;
        CursorX = MyPoint_head->X;
        CursorY = MyPoint_head->Y;
        Player1.WalkSpeed = 7;
        int32_t stick = kStickNone;
        int32_t hold = 0;
        int runClosures = 0;
        int64_t exact = ExactArea(MyPoint_head);
        for (int tick = 0; tick < kTicks && ClearFade == 0; ++tick) {
            // On the border: run a while, then press and cut inward; while cutting, keep a
            // direction for a while and turn now and then.
            if (--hold <= 0) {
                const int32_t sticks[] = {kStickLeft, kStickRight, kStickDown, kStickUp};
                stick = sticks[Rand(4)];
                hold = 3 + Rand(CutLine_head ? 25 : 12);
            }
            if (Rand(60) == 0) Player1.WalkSpeed = 2 + Rand(12);
            Player1.Life = 100;
            Player1.Stick = stick;
            FrameRandom = MyRand();
            MoveOnBorder();
            if (CutLine_head) MoveTekiToLine(Teki);
            else MoveTeki(Teki);
            const TerritoryPoint teki2Before = Teki2;
            MoveTeki2(Teki2);
            if (!teki2Inside && (Teki2.X != teki2Before.X || Teki2.Y != teki2Before.Y)) {
                // A cut-off enemy 1 cannot step; after its stall it jumps back onto the border.
                ASSERT_TRUE(ExactlyInside(MyPoint_head, Teki2.X, Teki2.Y)) << "a cut-off enemy 1 moved within the captured part";
                teki2Inside = true;
            }
            for (TerritoryPoint& w : walkers) {
                const bool was = ExactlyInside(MyPoint_head, w.X, w.Y);
                Walk(w, 6);
                if (was) {
                    ASSERT_TRUE(ExactlyInside(MyPoint_head, w.X, w.Y)) << "sequence " << seq << " tick " << tick << " a walker stepped out";
                }
            }
            const bool hadLine = CutLine_head != nullptr;
            CutMove();
            if (hadLine && !CutLine_head && Count(MyPoint_head) > 0) {
                const std::string fault = PolygonFault(MyPoint_head);
                ASSERT_EQ(fault, "") << "sequence " << seq << " tick " << tick << "\n" << Dump(MyPoint_head);
                ASSERT_TRUE(ExactlyInside(MyPoint_head, Teki.X, Teki.Y)) << "sequence " << seq << " tick " << tick << " enemy 0 (" << Teki.X << "," << Teki.Y << ") outside " << Dump(MyPoint_head);
                const bool now = ExactlyInside(MyPoint_head, Teki2.X, Teki2.Y);
                ASSERT_EQ(IsInPolygon(MyPoint_head, Teki2.X, Teki2.Y), now ? 1 : 0);
                if (teki2Inside && !now) {
                    ASSERT_LT(EnemySlots[1].Life % 10000, 200) << "enemy 1 cut off without harm";
                }
                teki2Inside = teki2Inside && now;
                // The inside test against the exact one: every corner and its neighbours, and
                // random points of the field.
                for (const MyPoint* p = MyPoint_head; p; p = p->Next)
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy)
                            ASSERT_EQ(IsInPolygon(MyPoint_head, p->X + dx, p->Y + dy), ExactlyInside(MyPoint_head, p->X + dx, p->Y + dy) ? 1 : 0)
                                << "(" << p->X + dx << "," << p->Y + dy << ") in " << Dump(MyPoint_head);
                for (int k = 0; k < 64; ++k) {
                    const int32_t x = l - 3 + Rand(r - l + 7), y = t - 3 + Rand(b - t + 7);
                    ASSERT_EQ(IsInPolygon(MyPoint_head, x, y), ExactlyInside(MyPoint_head, x, y) ? 1 : 0)
                        << "(" << x << "," << y << ") in " << Dump(MyPoint_head);
                }
                const int64_t nowExact = ExactArea(MyPoint_head);
                if (nowExact < exact) ++runClosures;
                exact = nowExact;
            }
            if (!CutLine_head) {
                ASSERT_TRUE(ExactlyInside(MyPoint_head, Teki.X, Teki.Y)) << "sequence " << seq << " tick " << tick;
            }
        }
        closures += runClosures;
        mostInOneRun = std::max(mostInOneRun, runClosures);
    }
    EXPECT_GT(closures, 2000);
    EXPECT_GT(mostInOneRun, 20);
    RecordProperty("closures", closures);
    RecordProperty("most_in_one_run", mostInOneRun);
}

} // namespace
