// Shared set-up of the territory tests: a clean round on a 1024x768 back buffer, player 1 as the
// human side, and small builders for polygons and lines.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "shell/Screen.h"
#include "territory/Enemy.h"
#include "territory/Round.h"
#include "territory/Territory.h"

namespace territory_test {

inline constexpr int32_t kStickNone = 0, kStickLeft = 1, kStickRight = 2, kStickDown = 19, kStickUp = 34;

// Appends the points in order and closes the polygon on its first point.
inline void BuildPolygon(MyPoint*& head, std::initializer_list<std::pair<int32_t, int32_t>> pts) {
    FreePointList(head);
    for (const auto& p : pts) AddPoint(head, p.first, p.second, 0);
    AddPoint(head, pts.begin()->first, pts.begin()->second, 0);
}

// The starting rectangle of a round, as the round set-up builds it.
inline void BuildField(int32_t l, int32_t t, int32_t r, int32_t b) {
    FieldLeft = l;
    FieldTop = t;
    FieldRight = r;
    FieldBottom = b;
    FreePointList(MyPoint_head);
    AddPoint(MyPoint_head, l, t, 2);
    AddPoint(MyPoint_head, r, t, 3);
    AddPoint(MyPoint_head, r, b, 0);
    AddPoint(MyPoint_head, l, b, 1);
    AddPoint(MyPoint_head, l, t, 2);
}

inline std::vector<std::pair<int32_t, int32_t>> Points(const MyPoint* head) {
    std::vector<std::pair<int32_t, int32_t>> v;
    for (const MyPoint* p = head; p; p = p->Next) v.emplace_back(p->X, p->Y);
    return v;
}

inline int Count(const MyPoint* head) {
    int n = 0;
    for (const MyPoint* p = head; p; p = p->Next) ++n;
    return n;
}

class TerritoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetScreen();
        ResetTerritory();
        ResetFighters();
        ResetEnemySlots();
        ResetRound();
        HumanSide = 1;
        Player1.WalkSpeed = 7;
        Player1.MaxLife = 100;
        Player1.Life = 100;
        Player1.Action = 0;
        Player1.Stick = 0;
    }
    void TearDown() override { ResetTerritory(); }

    // One tick of the cursor as the round tick runs it: along the border, then the cut step.
    static void Tick(int32_t stick) {
        Player1.Stick = stick;
        MoveOnBorder();
        CutMove();
    }
};

} // namespace territory_test
