// One round tick's territory work on a territory of about 1,000 nodes: the cursor on the border,
// both enemies' walk, the cut step and the per-tick area measure, with and without a line.
#include <benchmark/benchmark.h>

#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "shell/Screen.h"
#include "territory/Enemy.h"
#include "territory/Round.h"
#include "territory/Territory.h"

namespace {

// A field whose top and bottom sides are combs of 7-pixel teeth: 1,001 nodes.
void BuildCombTerritory() {
    ResetTerritory();
    SetupScreenGeometry(1920, 1080);
    FieldLeft = 14;
    FieldTop = 70;
    FieldRight = 1764;
    FieldBottom = 1000;
    for (int i = 0; i < 125; ++i) {
        AddPoint(MyPoint_head, 14 + 14 * i, 70, 2);
        AddPoint(MyPoint_head, 21 + 14 * i, 70, 3);
        AddPoint(MyPoint_head, 21 + 14 * i, 140, 2);
        AddPoint(MyPoint_head, 28 + 14 * i, 140, 3);
    }
    for (int j = 0; j < 125; ++j) {
        AddPoint(MyPoint_head, 1764 - 14 * j, 1000, 0);
        AddPoint(MyPoint_head, 1757 - 14 * j, 1000, 1);
        AddPoint(MyPoint_head, 1757 - 14 * j, 930, 0);
        AddPoint(MyPoint_head, 1750 - 14 * j, 930, 1);
    }
    AddPoint(MyPoint_head, 14, 70, 2);
    ResetFighters();
    ResetEnemySlots();
    HumanSide = 1;
    Player1.WalkSpeed = 7;
    EnemySlots[0].Kind = 21;
    EnemySlots[1].Kind = 21;
}

int32_t RoundTick() {
    MoveOnBorder();
    if (CutLine_head) {
        MoveTekiToLine(Teki);
        MoveTekiToLine(Teki2);
    } else {
        MoveTeki(Teki);
        MoveTeki2(Teki2);
    }
    CutMove();
    // The tick's measure for the enemy size, and an item's inside test.
    return CalcTerritoryArea(MyPoint_head) + IsInPolygon(MyPoint_head, 900, 500);
}

void BM_RoundTickOnTheBorder(benchmark::State& state) {
    BuildCombTerritory();
    Player1.Stick = 0;
    for (auto _ : state) {
        CursorX = 1764;
        CursorY = 500;
        Teki = {900, 500};
        Teki2 = {600, 600};
        FrameRandom = 5;
        benchmark::DoNotOptimize(RoundTick());
    }
    ResetTerritory();
}
BENCHMARK(BM_RoundTickOnTheBorder);

void BM_RoundTickCutting(benchmark::State& state) {
    BuildCombTerritory();
    AddPoint(CutLine_head, 1764, 504, 0);
    Player1.Stick = 1;  // extending the line to the left
    for (auto _ : state) {
        CursorX = 1000;
        CursorY = 504;
        Teki = {900, 300};
        Teki2 = {600, 700};
        benchmark::DoNotOptimize(RoundTick());
    }
    ResetTerritory();
}
BENCHMARK(BM_RoundTickCutting);

} // namespace
