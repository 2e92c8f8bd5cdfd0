// The territory polygon, the cut line and their geometry.
#include "territory/Territory.h"

#include <cstdlib>
#include <vector>

#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "platform/MessageBox.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"


void ResetTerritory() {
    FreePointList(MyPoint_head);
    FreePointList(CutLine_head);
    FreePointList(LineCopy_head);
    FreePointList(TerritoryCopy_head);
    FreePointList(Split_head);
    CursorX = CursorY = 0;
    Teki = {};
    Teki2 = {};
    FieldLeft = FieldTop = FieldRight = FieldBottom = 0;
    ClearPercent = 40;
    ClearFade = 0;
    TekiStall = Teki2Stall = LineStall = 0;
}

// ---------------------------------------------------------------- lists

MyPoint* NewPoint(int32_t x, int32_t y, int32_t dir) {
    MyPoint* node = static_cast<MyPoint*>(my_malloc(sizeof(MyPoint)));
    node->X = x;
    node->Y = y;
    node->Dir = dir;
    node->Prev = nullptr;
    node->Next = nullptr;
    return node;
}

void FreePoint(MyPoint* node) { std::free(node); }

namespace {
CrossPoint* NewCross(int32_t value, int32_t dir, CrossPoint* next) {
    CrossPoint* node = static_cast<CrossPoint*>(my_malloc(sizeof(CrossPoint)));
    node->Value = value;
    node->Dir = dir;
    node->Next = next;
    return node;
}
} // namespace

MyPoint* LastPoint(MyPoint* head) {
    if (!head) return nullptr;
    while (head->Next) head = head->Next;
    return head;
}

void AddPoint(MyPoint*& head, int32_t x, int32_t y, int32_t dir) {
    MyPoint* node = NewPoint(x, y, dir);
    if (!head) {
        head = node;
        return;
    }
    MyPoint* last = LastPoint(head);
    // Later tests override earlier ones: a change in y wins.
    if (last->X < x) last->Dir = EdgeToPlusX;
    if (x < last->X) last->Dir = EdgeToMinusX;
    if (last->Y < y) last->Dir = EdgeToPlusY;
    if (y < last->Y) last->Dir = EdgeToMinusY;
    node->Prev = last;
    last->Next = node;
}

void CopyPointList(const MyPoint* source, MyPoint*& destination) {
    for (const MyPoint* p = source; p; p = p->Next) AddPoint(destination, p->X, p->Y, p->Dir);
}

void FreePointList(MyPoint*& head) {
    MyPoint* p = head;
    while (p) {
        MyPoint* next = p->Next;
        FreePoint(p);
        p = next;
    }
    head = nullptr;
}

void InsertCross(CrossPoint*& head, int32_t value, int32_t dir) {
    if (!head) {
        head = NewCross(value, dir, nullptr);
        return;
    }
    if (value < head->Value) {
        head = NewCross(value, dir, head);
        return;
    }
    CrossPoint* last = head;
    while (last->Next) last = last->Next;
    if (last->Value < value) {
        last->Next = NewCross(value, dir, nullptr);
        return;
    }
    for (CrossPoint* a = head; a->Next; a = a->Next) {
        if (a->Value < value && value < a->Next->Value) {
            a->Next = NewCross(value, dir, a->Next);
            return;
        }
    }
    // The value is already in the list.
}

void FreeCrossList(CrossPoint*& head) {
    CrossPoint* p = head;
    while (p) {
        CrossPoint* next = p->Next;
        std::free(p);
        p = next;
    }
    head = nullptr;
}

void DropDuplicatePoints(MyPoint*& head) {
    // After a removal the walk goes on from the node's new Next without comparing the node
    // again, so of three equal points in a row two remain.
    MyPoint* p = head;
    while (p && p->Next) {
        if (p->X == p->Next->X && p->Y == p->Next->Y) {
            MyPoint* gone = p->Next;
            p->Next = gone->Next;
            if (gone->Next) gone->Next->Prev = p;
            FreePoint(gone);
        }
        p = p->Next;
    }
}

// ---------------------------------------------------------------- crossing lists in one call
//
// The area and the inside test build short sorted crossing lists many times per tick. They keep
// exactly the rules of InsertCross (ascending, a value already present is dropped, so the first
// edge in list order wins) in a reused array instead of heap nodes.
namespace {

struct Cross {
    int32_t Value;
    int32_t Dir;
};

class CrossList {
public:
    void Clear() { items_.clear(); }
    void Insert(int32_t value, int32_t dir) {
        size_t lo = 0, hi = items_.size();
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            if (items_[mid].Value < value) lo = mid + 1;
            else hi = mid;
        }
        if (lo < items_.size() && items_[lo].Value == value) return;
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(lo), Cross{value, dir});
    }
    // Sum of b - a over the consecutive pairs (a, b) with a.Dir = 2 and b.Dir = 0.
    int64_t SpanSum() const {
        int64_t sum = 0;
        for (size_t i = 0; i + 1 < items_.size(); ++i) {
            if (items_[i].Dir == EdgeToPlusX && items_[i + 1].Dir == EdgeToMinusX)
                sum += static_cast<int64_t>(items_[i + 1].Value) - items_[i].Value;
        }
        return sum;
    }

private:
    std::vector<Cross> items_;
};

struct HorizontalEdge {
    int32_t Y;
    int32_t Dir;
    int32_t Lo, Hi;  // x range, both ends included
};

} // namespace

// ---------------------------------------------------------------- geometry

int32_t CalcTerritoryArea(const MyPoint* polygon) {
    // The horizontal edges in list order, each with its x range as the column test reads it.
    thread_local std::vector<HorizontalEdge> edges;
    thread_local CrossList column;
    edges.clear();
    for (const MyPoint* p = polygon; p && p->Next; p = p->Next) {
        if (p->Dir == EdgeToPlusX && p->X <= p->Next->X)
            edges.push_back({p->Y, p->Dir, p->X, p->Next->X});
        else if (p->Dir == EdgeToMinusX && p->Next->X <= p->X)
            edges.push_back({p->Y, p->Dir, p->Next->X, p->X});
    }
    int64_t sum = 0;
    for (int32_t x = 0; x <= ScreenWidth; x += kAreaColumnStep) {
        column.Clear();
        for (const HorizontalEdge& e : edges)
            if (e.Lo <= x && x <= e.Hi) column.Insert(e.Y, e.Dir);
        sum += column.SpanSum();
    }
    return static_cast<int32_t>(sum * kAreaColumnStep);
}

int32_t IsInPolygon(const MyPoint* polygon, int32_t x, int32_t y) {
    // The border (corners included) counts as inside. Off the border, a point is inside when a
    // ray from it toward -y crosses the territory's horizontal edges an odd number of times.
    // Each edge's x range is taken half-open, so a ray through a corner counts exactly one of
    // the two edges that meet there. This is exact for every simple axis-parallel polygon,
    // notches and hooks included: nearest-edge-above tests fail where a captured hook lies
    // between the point and the field's top.
    bool inside = false;
    for (const MyPoint* p = polygon; p && p->Next; p = p->Next) {
        const MyPoint* n = p->Next;
        const int32_t loX = p->X < n->X ? p->X : n->X, hiX = p->X < n->X ? n->X : p->X;
        const int32_t loY = p->Y < n->Y ? p->Y : n->Y, hiY = p->Y < n->Y ? n->Y : p->Y;
        if (loX <= x && x <= hiX && loY <= y && y <= hiY && (p->X == n->X || p->Y == n->Y)) return 1;
        if (p->Y == n->Y && p->Y < y && loX <= x && x < hiX) inside = !inside;
    }
    return inside ? 1 : 0;
}

EdgeBox FindEdgeAt(MyPoint* list, int32_t x, int32_t y) {
    EdgeBox box;
    for (MyPoint* p = list; p && p->Next; p = p->Next) {
        const MyPoint* n = p->Next;
        bool on = false;
        switch (p->Dir) {
        case EdgeToMinusX:
            on = y == p->Y && n->X < x && x <= p->X;
            if (on) box = {n->X, p->X, p->Y, p->Y, p};
            break;
        case EdgeToMinusY:
            on = x == p->X && n->Y < y && y <= p->Y;
            if (on) box = {p->X, p->X, n->Y, p->Y, p};
            break;
        case EdgeToPlusX:
            on = y == p->Y && p->X <= x && x < n->X;
            if (on) box = {p->X, n->X, p->Y, p->Y, p};
            break;
        case EdgeToPlusY:
            on = x == p->X && p->Y <= y && y < n->Y;
            if (on) box = {p->X, p->X, p->Y, n->Y, p};
            break;
        default:
            break;
        }
        if (on) {
            if (x == p->X && y == p->Y) box = {x, x, y, y, p};  // on the start corner
            return box;
        }
    }
    return EdgeBox{};
}

EdgeBox FindEdgeAtLine(MyPoint* line, int32_t x, int32_t y) {
    EdgeBox box = FindEdgeAt(line, x, y);
    if (box.Node || !line) return box;
    MyPoint* last = LastPoint(line);
    const bool between_y = (last->Y <= y && y <= CursorY) || (CursorY <= y && y <= last->Y);
    const bool between_x = (last->X <= x && x <= CursorX) || (CursorX <= x && x <= last->X);
    if ((last->X == CursorX && CursorX == x && between_y) ||
        (last->Y == CursorY && CursorY == y && between_x))
        box.Node = last;
    return box;
}

EdgeBox FindNearestEdge(MyPoint* list, int32_t x, int32_t y) {
    EdgeBox box;
    int64_t best = static_cast<int64_t>(ScreenWidth) + ScreenHeight;
    for (MyPoint* p = list; p; p = p->Next) {
        const int64_t d = std::llabs(static_cast<int64_t>(p->X) - x) + std::llabs(static_cast<int64_t>(p->Y) - y);
        if (d >= best) continue;
        best = d;
        const int32_t nx = p->Next ? p->Next->X : CursorX;
        const int32_t ny = p->Next ? p->Next->Y : CursorY;
        switch (p->Dir) {
        case EdgeToMinusX: box = {nx, p->X, p->Y, p->Y, p}; break;
        case EdgeToMinusY: box = {p->X, p->X, ny, p->Y, p}; break;
        case EdgeToPlusX: box = {p->X, nx, p->Y, p->Y, p}; break;
        case EdgeToPlusY: box = {p->X, p->X, p->Y, ny, p}; break;
        default: break;  // a node without an edge direction keeps the previous box, node and all
        }
    }
    return box;
}

EdgeBox GetEdgeBox(MyPoint* node) {
    EdgeBox box;
    if (!node || !node->Next) return box;
    const MyPoint* n = node->Next;
    box.MinX = node->X < n->X ? node->X : n->X;
    box.MaxX = node->X < n->X ? n->X : node->X;
    box.MinY = node->Y < n->Y ? node->Y : n->Y;
    box.MaxY = node->Y < n->Y ? n->Y : node->Y;
    box.Node = node;
    return box;
}

TerritoryPoint FindLineCrossing(const MyPoint* territory, const MyPoint* line, int32_t x, int32_t y) {
    TerritoryPoint found{kNoCrossing, kNoCrossing};
    if (!territory || !line) return found;
    const MyPoint* last = line;
    while (last->Next) last = last->Next;
    const int32_t sMinX = x < last->X ? x : last->X, sMaxX = x < last->X ? last->X : x;
    const int32_t sMinY = y < last->Y ? y : last->Y, sMaxY = y < last->Y ? last->Y : y;
    const bool vertical = last->Dir == EdgeToMinusY || last->Dir == EdgeToPlusY;
    const bool horizontal = last->Dir == EdgeToMinusX || last->Dir == EdgeToPlusX;
    // The open segment may pass several edges in one tick (a fast cursor over a thin part of the
    // territory): the crossing that counts is the first one along the segment.
    int64_t bestDistance = -1;
    for (const MyPoint* p = territory; p->Next; p = p->Next) {
        const EdgeBox e = GetEdgeBox(const_cast<MyPoint*>(p));
        TerritoryPoint c{kNoCrossing, kNoCrossing};
        if ((p->Dir == EdgeToMinusX || p->Dir == EdgeToPlusX) && vertical) {
            if (e.MinX <= sMinX && sMaxX <= e.MaxX && sMinY < e.MinY && e.MaxY < sMaxY) c = {sMinX, e.MinY};
        } else if ((p->Dir == EdgeToMinusY || p->Dir == EdgeToPlusY) && horizontal) {
            if (sMinX < e.MinX && e.MaxX < sMaxX && e.MinY <= sMinY && sMaxY <= e.MaxY) c = {e.MinX, sMinY};
        }
        if (c.X == kNoCrossing) continue;
        const int64_t d = std::llabs(static_cast<int64_t>(c.X) - last->X) + std::llabs(static_cast<int64_t>(c.Y) - last->Y);
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            found = c;
        }
    }
    return found;
}

namespace {
int32_t RoundToGrid(int32_t v) {
    const int32_t r = v % kGridStep;
    return r <= 2 ? v - r : v + kGridStep - r;
}
} // namespace

TerritoryPoint SnapToGrid(int32_t x, int32_t y) {
    TerritoryPoint p{x, y};
    if (CutLine_head) {
        const MyPoint* last = LastPoint(CutLine_head);
        if (last->Dir == EdgeToMinusX || last->Dir == EdgeToPlusX) p.X = RoundToGrid(x);
        else if (last->Dir == EdgeToMinusY || last->Dir == EdgeToPlusY) p.Y = RoundToGrid(y);
        return p;
    }
    const EdgeBox e = FindEdgeAt(MyPoint_head, x, y);
    if (!e.Node) return p;
    if (e.Node->Dir == EdgeToMinusX || e.Node->Dir == EdgeToPlusX) p.X = RoundToGrid(x);
    else if (e.Node->Dir == EdgeToMinusY || e.Node->Dir == EdgeToPlusY) p.Y = RoundToGrid(y);
    return p;
}

// ---------------------------------------------------------------- older helpers

namespace {
// Moves v to a multiple of 5 inside [lo, hi]: up when that stays inside, else down.
bool ToMultipleOfFive(int32_t& v, int32_t lo, int32_t hi) {
    const int32_t r = v % 5;
    if (r == 0) return true;
    const int32_t up = v + 5 - r, down = v - r;
    if (lo <= up && up <= hi) { v = up; return true; }
    if (lo <= down && down <= hi) { v = down; return true; }
    return false;
}
} // namespace

bool FindTekiEdge(EdgeBox& box, MyPoint* list) {
    bool haveTop = false, haveRight = false;
    EdgeBox top, right;
    for (MyPoint* p = list; p && p->Next; p = p->Next) {
        const EdgeBox e = GetEdgeBox(p);
        if (!haveTop && p->Dir == EdgeToPlusX && e.MinX <= Teki.X && Teki.X <= e.MaxX) {
            int32_t v = Teki.X;
            if (ToMultipleOfFive(v, e.MinX, e.MaxX)) {
                top = {v, v, p->Y, p->Y, p};
                haveTop = true;
            }
        }
        if (!haveRight && p->Dir == EdgeToPlusY && e.MinY <= Teki.Y && Teki.Y <= e.MaxY) {
            int32_t v = Teki.Y;
            if (ToMultipleOfFive(v, e.MinY, e.MaxY)) {
                right = {p->X, p->X, v, v, p};
                haveRight = true;
            }
        }
    }
    if (haveTop) box = top;
    else if (haveRight) box = right;
    else box = EdgeBox{};
    return haveTop || haveRight;
}

bool FindTekiEdgeOld(EdgeBox& box, MyPoint* list) { return FindTekiEdge(box, list); }

void RerootAtTeki() {
    EdgeBox box;
    if (!FindTekiEdge(box, MyPoint_head)) {
        platform::MessageBox("本当にTekiがMyPoint_head内にありません", nullptr);
        std::exit(0);
    }
    MyPoint* edge = box.Node;
    const int32_t x = box.MinX, y = box.MinY;
    if (edge == MyPoint_head && x == edge->X && y == edge->Y) return;  // already the head
    // The old closing node (a repeat of the old head) goes; the old head follows the old
    // second-to-last node, and the new head's point closes the list again.
    MyPoint* last = LastPoint(MyPoint_head);
    MyPoint* beforeLast = last->Prev;
    MyPoint* oldHead = MyPoint_head;
    beforeLast->Next = oldHead;
    oldHead->Prev = beforeLast;
    FreePoint(last);
    MyPoint* node = NewPoint(x, y, edge->Dir);
    node->Next = edge->Next;
    if (edge->Next) edge->Next->Prev = node;
    // The chain now runs around from the node back to the edge's start.
    edge->Next = nullptr;
    MyPoint_head = node;
    if (x != edge->X || y != edge->Y) AddPoint(MyPoint_head, x, y, edge->Dir);
    else {
        // The edge's start is the new point itself: drop it and close on the new head.
        MyPoint* prev = edge->Prev;
        if (prev) prev->Next = nullptr;
        FreePoint(edge);
        AddPoint(MyPoint_head, x, y, node->Dir);
    }
}

FighterState& HumanFighter() { return Fighter(HumanSide > 1 ? 2 : 1); }
