// The two enemies' walk over the territory: enemy 0 chases the cursor, enemy 1 wanders and
// follows it along the border, and both go for the line while the player cuts one.
#include "territory/Enemy.h"
#include "territory/Round.h"
#include "territory/Territory.h"

namespace {

enum class Axis { Both, MinusOnly, PlusOnly };

struct StepRules {
    Axis X;
    Axis Y;
};

bool IsDegenerate(const EdgeBox& e) { return e.MinX == e.MaxX && e.MinY == e.MaxY; }

// Which way a point may step from where it stands: anywhere inside; from the border only into
// the territory or along it.
StepRules RulesAt(const EdgeBox& e) {
    if (!e.Node) return {Axis::Both, Axis::Both};
    const int32_t n = e.Node->Dir;
    if (IsDegenerate(e)) {
        int32_t p = -1;  // the edge that ends at this corner
        if (e.Node == MyPoint_head) {
            const MyPoint* last = LastPoint(MyPoint_head);
            if (last && last->Prev) p = last->Prev->Dir;
        } else if (e.Node->Prev) {
            p = e.Node->Prev->Dir;
        }
        if (p == EdgeToPlusX && n == EdgeToPlusY) return {Axis::MinusOnly, Axis::PlusOnly};
        if (p == EdgeToPlusY && n == EdgeToMinusX) return {Axis::MinusOnly, Axis::MinusOnly};
        if (p == EdgeToMinusX && n == EdgeToMinusY) return {Axis::PlusOnly, Axis::MinusOnly};
        if (p == EdgeToMinusY && n == EdgeToPlusX) return {Axis::PlusOnly, Axis::PlusOnly};
        if (p == EdgeToPlusX && n == EdgeToPlusX) return {Axis::Both, Axis::PlusOnly};
        if (p == EdgeToPlusY && n == EdgeToPlusY) return {Axis::MinusOnly, Axis::Both};
        if (p == EdgeToMinusX && n == EdgeToMinusX) return {Axis::Both, Axis::MinusOnly};
        if (p == EdgeToMinusY && n == EdgeToMinusY) return {Axis::PlusOnly, Axis::Both};
        return {Axis::Both, Axis::Both};
    }
    switch (n) {
    case EdgeToMinusX: return {Axis::Both, Axis::MinusOnly};   // bottom edge
    case EdgeToMinusY: return {Axis::PlusOnly, Axis::Both};    // left edge
    case EdgeToPlusX: return {Axis::Both, Axis::PlusOnly};     // top edge
    case EdgeToPlusY: return {Axis::MinusOnly, Axis::Both};    // right edge
    default: return {Axis::Both, Axis::Both};
    }
}

void StepAxis(int32_t& v, int32_t goal, int32_t d, Axis rule) {
    switch (rule) {
    case Axis::Both:
        if (v < goal) v += d;
        else if (goal < v) v -= d;
        break;
    case Axis::MinusOnly:
        if (goal < v) v -= d;
        break;
    case Axis::PlusOnly:
        if (v < goal) v += d;
        break;
    }
}

void StepToward(TerritoryPoint& t, int32_t gx, int32_t gy, int32_t d, const StepRules& r) {
    StepAxis(t.X, gx, d, r.X);
    StepAxis(t.Y, gy, d, r.Y);
}

// The common end of every mover: undo a step out of the territory, count a blocked tick and
// jump after 150 of them, and face the way of travel when far from the cursor.
void FinishMove(TerritoryPoint& t, TerritoryPoint start, int32_t& stall, int slot) {
    if (!IsInPolygon(MyPoint_head, t.X, t.Y)) t = start;
    if (t.X == start.X && t.Y == start.Y) {
        stall += 1;
        if (stall >= 150) {
            stall = 0;
            const int32_t jx = CutLine_head ? CutLine_head->X : CursorX;
            const int32_t jy = CutLine_head ? CutLine_head->Y : CursorY;
            const EdgeBox e2 = FindEdgeAt(MyPoint_head, jx, jy);
            if (e2.Node && e2.Node->Next) {
                t.X = e2.Node->Next->X;
                t.Y = e2.Node->Next->Y;
            }
        }
    }
    const int64_t dx = static_cast<int64_t>(CursorX) - t.X;
    if (dx * dx >= 2500) {
        if (t.X > start.X) EnemySlots[slot].Facing = -1;
        else if (t.X < start.X) EnemySlots[slot].Facing = 1;
    }
}

} // namespace

void MoveTeki(TerritoryPoint& teki) {
    const TerritoryPoint start = teki;
    const StepRules r = RulesAt(FindEdgeAt(MyPoint_head, teki.X, teki.Y));
    StepToward(teki, CursorX, CursorY, 1, r);
    FinishMove(teki, start, TekiStall, 0);
}

void MoveTeki2(TerritoryPoint& teki2) {
    const TerritoryPoint start = teki2;
    const EdgeBox e = FindEdgeAt(MyPoint_head, teki2.X, teki2.Y);
    if (!e.Node) {
        // Inside: wander one way per second (FrameRandom changes once a second).
        const int32_t r = FrameRandom % 16;
        if (r < 4) teki2.X -= 2;
        else if (r < 8) teki2.X += 2;
        else if (r < 12) teki2.Y -= 2;
        else teki2.Y += 2;
    } else {
        StepToward(teki2, CursorX, CursorY, 2, RulesAt(e));
    }
    FinishMove(teki2, start, Teki2Stall, 1);
}

void MoveTekiToLine(TerritoryPoint& teki) {
    if (!CutLine_head) return;
    const TerritoryPoint start = teki;
    const StepRules r = RulesAt(FindEdgeAt(MyPoint_head, teki.X, teki.Y));
    const EdgeBox n = FindNearestEdge(CutLine_head, teki.X, teki.Y);
    int32_t gx = teki.X, gy = teki.Y;
    if (n.Node) {
        switch (n.Node->Dir) {
        case EdgeToMinusX:
        case EdgeToPlusX:
            gy = n.MinY;
            if (gx < n.MinX) gx = n.MinX;
            if (gx > n.MaxX) gx = n.MaxX;
            break;
        case EdgeToMinusY:
        case EdgeToPlusY:
            gx = n.MinX;
            if (gy < n.MinY) gy = n.MinY;
            if (gy > n.MaxY) gy = n.MaxY;
            break;
        default:
            gx = n.Node->X;
            gy = n.Node->Y;
            break;
        }
    }
    StepToward(teki, gx, gy, 1, r);
    StepToward(teki, gx, gy, 1, r);
    if (FindEdgeAtLine(CutLine_head, teki.X, teki.Y).Node) AbortCutLine();
    FinishMove(teki, start, LineStall, &teki == &Teki2 ? 1 : 0);
}
