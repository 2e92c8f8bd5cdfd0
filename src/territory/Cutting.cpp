// The cursor on the border, and cutting, losing and closing lines.
#include <vector>

#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "shell/Sound.h"
#include "territory/Enemy.h"
#include "territory/Territory.h"

namespace {

// Stick codes of the four plain directions.
constexpr int32_t kStickLeft = 1, kStickRight = 2, kStickDown = 19, kStickUp = 34;


void PlayOnHumanPool(const char* path) {
    if (HumanSide > 1) PlaySop(path);
    else PlayFop(path);
}

struct CursorMotion {
    int32_t Stick;  // direction (StickCode)
    int32_t Speed;  // pixels per tick
};

// The cursor's direction and speed this tick: the human's stick, or the direction of the dash
// or crouching attack it is doing, at double speed during those actions.
CursorMotion WorkOutMotion() {
    FighterState& h = HumanFighter();
    const int32_t action = h.Action;
    CursorMotion m{h.Stick, h.WalkSpeed};
    switch (action) {
    case 26: case 27: case 29: case 30: case 38: case 40: case 62: case 63: m.Speed *= 2; break;
    default: break;
    }
    switch (action) {
    case 29: case 40: m.Stick = kStickDown; break;
    case 27: case 38: m.Stick = kStickUp; break;
    case 63: case 30: m.Stick = kStickRight; break;
    case 62: case 26: m.Stick = kStickLeft; break;
    default: break;
    }
    return m;
}

// The edge direction of a plain stick direction; -1 for neutral and diagonals.
int32_t EdgeDirOfStick(int32_t stick) {
    switch (stick) {
    case kStickRight: return EdgeToPlusX;
    case kStickDown: return EdgeToPlusY;
    case kStickLeft: return EdgeToMinusX;
    case kStickUp: return EdgeToMinusY;
    default: return -1;
    }
}

int32_t ReverseDir(int32_t dir) { return (dir + 2) & 3; }

bool IsDegenerate(const EdgeBox& e) { return e.MinX == e.MaxX && e.MinY == e.MaxY; }

// The edge that arrives at the corner of a found edge (null when the point is not on the edge's
// start corner): the last edge of the list at the head's point, else the edge before.
MyPoint* ArrivingEdgeAt(const EdgeBox& e) {
    if (!e.Node) return nullptr;
    if (e.Node == MyPoint_head && IsDegenerate(e) && e.MinX == e.Node->X && e.MinY == e.Node->Y) {
        MyPoint* last = LastPoint(MyPoint_head);
        return last ? last->Prev : nullptr;
    }
    if (IsDegenerate(e)) return e.Node->Prev;
    return nullptr;
}

void MoveCursor(int32_t edgeDir, int32_t speed) {
    switch (edgeDir) {
    case EdgeToPlusX: CursorX += speed; break;
    case EdgeToPlusY: CursorY += speed; break;
    case EdgeToMinusX: CursorX -= speed; break;
    case EdgeToMinusY: CursorY -= speed; break;
    default: break;
    }
}

bool StandStillAction(int32_t action, std::initializer_list<int32_t> codes) {
    for (int32_t c : codes)
        if (action == c) return true;
    return false;
}

// ---------------------------------------------------------------- the line touching itself
//
// The line's points N0 .. Nk and the cursor Q make the segments s0 .. sk (sk the open one).
// Two segments may share only the corner between them; any other contact means the line touches
// or crosses itself. Each tick only the segments drawn this tick need testing: the open one, and
// the last closed one when a corner was added. Testing the whole segments (not only the cursor's
// end point) also catches a fast cursor that jumps over one of the line's own segments.
struct Seg {
    int32_t MinX, MaxX, MinY, MaxY;
};

Seg MakeSeg(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return {x1 < x2 ? x1 : x2, x1 < x2 ? x2 : x1, y1 < y2 ? y1 : y2, y1 < y2 ? y2 : y1};
}

// 0: apart; 1: they meet exactly at (px, py) only; 2: any other contact.
int Contact(const Seg& a, const Seg& b, int32_t px, int32_t py) {
    const int32_t x1 = a.MinX > b.MinX ? a.MinX : b.MinX, x2 = a.MaxX < b.MaxX ? a.MaxX : b.MaxX;
    const int32_t y1 = a.MinY > b.MinY ? a.MinY : b.MinY, y2 = a.MaxY < b.MaxY ? a.MaxY : b.MaxY;
    if (x1 > x2 || y1 > y2) return 0;
    if (x1 == x2 && y1 == y2 && x1 == px && y1 == py) return 1;
    return 2;
}

bool LineTouchesItself(bool cornerAddedThisTick) {
    thread_local std::vector<const MyPoint*> nodes;
    nodes.clear();
    for (const MyPoint* p = CutLine_head; p; p = p->Next) nodes.push_back(p);
    const size_t k = nodes.size() - 1;  // index of the last node
    auto seg = [&](size_t i) {
        const MyPoint* a = nodes[i];
        if (i == k) return MakeSeg(a->X, a->Y, CursorX, CursorY);
        return MakeSeg(a->X, a->Y, nodes[i + 1]->X, nodes[i + 1]->Y);
    };
    auto clashes = [&](size_t newer) {
        const Seg s = seg(newer);
        for (size_t j = 0; j < newer; ++j) {
            const int c = Contact(s, seg(j), nodes[newer]->X, nodes[newer]->Y);
            if (c == 2 || (c == 1 && j + 1 != newer)) return true;
        }
        return false;
    };
    if (clashes(k)) return true;
    return cornerAddedThisTick && k >= 1 && clashes(k - 1);
}

// Unlinks and frees the nodes from `from` up to (not including) `stop`, which must follow it.
// Returns false (and changes nothing) when `stop` is not reached from `from`.
bool FreeNodesUpTo(MyPoint* from, MyPoint* stop) {
    for (MyPoint* p = from; p != stop; p = p->Next)
        if (!p) return false;
    for (MyPoint* p = from; p != stop;) {
        MyPoint* next = p->Next;
        FreePoint(p);
        p = next;
    }
    return true;
}

// Builds `out` as the line reversed, from its end point back to its first point: each node takes
// the reverse direction of the line node before it, the first point the start edge's direction.
void BuildReversed(const MyPoint* line, MyPoint*& out, int32_t startEdgeDir) {
    const MyPoint* p = line;
    while (p->Next) p = p->Next;
    for (; p; p = p->Prev) AddPoint(out, p->X, p->Y, p->Prev ? ReverseDir(p->Prev->Dir) : startEdgeDir);
}

bool SamePoint(const MyPoint* a, const MyPoint* b) { return a->X == b->X && a->Y == b->Y; }

// True when `to` is `from` or follows it in the list.
bool Reaches(const MyPoint* from, const MyPoint* to) {
    for (const MyPoint* p = from; p; p = p->Next)
        if (p == to) return true;
    return false;
}

// ---------------------------------------------------------------- the branches of a step

// Whether a line may start from the border point of `h` into edge direction e: across the edge
// into the inside, or the second inward direction at a concave corner.
bool StartsInward(const EdgeBox& h, int32_t e) {
    const MyPoint* n = h.Node;
    if (!n) return false;
    bool start = (e == EdgeToPlusX && n->Dir == EdgeToMinusY) || (e == EdgeToPlusY && n->Dir == EdgeToPlusX) ||
                 (e == EdgeToMinusX && n->Dir == EdgeToPlusY) || (e == EdgeToMinusY && n->Dir == EdgeToMinusX);
    if (!start && IsDegenerate(h)) {
        if (const MyPoint* a = ArrivingEdgeAt(h)) {
            start = (e == EdgeToPlusY && a->Dir == EdgeToPlusX && n->Dir == EdgeToMinusY) ||
                    (e == EdgeToMinusX && a->Dir == EdgeToPlusY && n->Dir == EdgeToPlusX) ||
                    (e == EdgeToMinusY && a->Dir == EdgeToMinusX && n->Dir == EdgeToPlusY) ||
                    (e == EdgeToPlusX && a->Dir == EdgeToMinusY && n->Dir == EdgeToMinusX);
        }
    }
    return start;
}

// The same, and at a corner never along one of the corner's two edges: a line that ran along the
// border would cut nothing and, closed, could leave the territory as a flat spike.
bool StartsIntoTheInside(const EdgeBox& h, int32_t e) {
    if (!StartsInward(h, e)) return false;
    if (!IsDegenerate(h)) return true;
    const MyPoint* a = ArrivingEdgeAt(h);
    return e != h.Node->Dir && !(a && e == ReverseDir(a->Dir));
}

void StartLine(const EdgeBox& h, const CursorMotion& m) {
    const int32_t e = EdgeDirOfStick(m.Stick);
    if (e < 0 || !StartsInward(h, e)) return;
    const TerritoryPoint s = SnapToGrid(CursorX, CursorY);
    // The snap may move the start onto a corner: it must still lead into the inside there.
    if (!StartsIntoTheInside(FindEdgeAt(MyPoint_head, s.X, s.Y), e)) return;
    CursorX = s.X;
    CursorY = s.Y;
    AddPoint(CutLine_head, s.X, s.Y, e);
    MoveCursor(e, m.Speed);
}

void ExtendLine(const CursorMotion& m) {
    const int32_t e = EdgeDirOfStick(m.Stick);
    if (e < 0) return;  // the line waits
    MyPoint* last = LastPoint(CutLine_head);
    const int32_t oldDir = last->Dir;
    const int32_t beforeX = CursorX, beforeY = CursorY;
    MyPoint* corner = nullptr;
    bool reaimed = false;
    if (last->Dir != e) {
        const TerritoryPoint s = SnapToGrid(CursorX, CursorY);
        const bool sideways = (e == EdgeToPlusX || e == EdgeToMinusX) ? s.Y != last->Y : s.X != last->X;
        CursorX = s.X;
        CursorY = s.Y;
        if (sideways && FindEdgeAt(MyPoint_head, s.X, s.Y).Node) {
            // The turn's corner falls on the border: the line has reached the border here and
            // closes there on the next step, instead of running along the border.
            return;
        }
        if (sideways) {
            AddPoint(CutLine_head, s.X, s.Y, e);
            corner = LastPoint(CutLine_head);
        } else if (e != ReverseDir(last->Dir) && s.X == last->X && s.Y == last->Y) {
            // The cursor snapped back onto the last corner: the line now leaves it this way.
            if (last == CutLine_head && !StartsIntoTheInside(FindEdgeAt(MyPoint_head, s.X, s.Y), e)) {
                // Back on its first point and turned along the border: the line has cut
                // nothing yet and is dropped, without loss; the cursor is on the border.
                FreePointList(CutLine_head);
                return;
            }
            last->Dir = e;
            reaimed = true;
        }
    }
    MoveCursor(e, m.Speed);
    PlayOnHumanPool("common\\ot\\cutmove.ot");
    // A defence buff keeps a line that should be lost: this tick's extension is then taken back,
    // so the kept line never touches itself and never runs back past its first point out of the
    // territory.
    auto takeBack = [&]() {
        if (!CutLine_head) return;
        if (corner) {
            corner->Prev->Next = nullptr;
            FreePoint(corner);
            corner = nullptr;
            last->Dir = oldDir;
        }
        if (reaimed) last->Dir = oldDir;
        CursorX = beforeX;
        CursorY = beforeY;
    };
    if (FindEdgeAt(CutLine_head, CursorX, CursorY).Node || LineTouchesItself(corner != nullptr)) {
        AbortCutLine();
        takeBack();
    }
    if (CutLine_head && e == ReverseDir(oldDir) && oldDir >= 0 && oldDir <= 3) {
        AbortCutLine();
        takeBack();
    }
}

void CloseLine(const EdgeBox& h) {
    PlayOnHumanPool("common\\ot\\cutFin.ot");
    AddPoint(CutLine_head, CursorX, CursorY, h.Node->Dir);
    MyPoint* first = CutLine_head;
    MyPoint* end = LastPoint(CutLine_head);
    MyPoint* s = FindEdgeAt(MyPoint_head, first->X, first->Y).Node;
    MyPoint* hEdge = h.Node;
    if (!s) {
        // The line does not start on this territory (cannot happen while the territory only
        // changes here): drop it without touching the territory.
        FreePointList(CutLine_head);
        return;
    }

    // Forward: the end lies on an edge at or after the start edge, and not behind the start
    // when both are on the same edge.
    bool forward = false;
    if (MyPoint* ahead = FindEdgeAt(s, CursorX, CursorY).Node) {
        forward = true;
        if (ahead == s) {
            switch (s->Dir) {
            case EdgeToMinusX: forward = end->X <= first->X; break;
            case EdgeToMinusY: forward = end->Y <= first->Y; break;
            case EdgeToPlusX: forward = end->X >= first->X; break;
            case EdgeToPlusY: forward = end->Y >= first->Y; break;
            default: break;
            }
        }
        if (forward) hEdge = ahead;
    }

    FreePointList(LineCopy_head);
    FreePointList(TerritoryCopy_head);
    CopyPointList(CutLine_head, LineCopy_head);
    CopyPointList(MyPoint_head, TerritoryCopy_head);

    // Candidate A.
    if (forward) {
        MyPoint* afterH = hEdge->Next;
        MyPoint* removeFrom;
        MyPoint* joinBefore;
        if (SamePoint(first, MyPoint_head)) {
            removeFrom = MyPoint_head;
            joinBefore = nullptr;
        } else if (SamePoint(first, s)) {
            removeFrom = s;
            joinBefore = s->Prev;
        } else {
            removeFrom = s->Next;
            joinBefore = s;
        }
        if (!FreeNodesUpTo(removeFrom, afterH)) {
            FreePointList(CutLine_head);
            FreePointList(LineCopy_head);
            FreePointList(TerritoryCopy_head);
            return;
        }
        first->Prev = joinBefore;
        if (joinBefore) joinBefore->Next = first;
        else MyPoint_head = first;
        end->Next = afterH;
        afterH->Prev = end;
        CutLine_head = nullptr;
    } else {
        BuildReversed(CutLine_head, Split_head, s->Dir);
        MyPoint* splitFirst = Split_head;
        MyPoint* splitLast = LastPoint(Split_head);
        MyPoint* afterS = s->Next;
        MyPoint* removeFrom;
        MyPoint* joinBefore;
        if (SamePoint(splitFirst, MyPoint_head)) {
            removeFrom = MyPoint_head;
            joinBefore = nullptr;
        } else if (SamePoint(splitFirst, hEdge)) {
            removeFrom = hEdge;
            joinBefore = hEdge->Prev;
        } else {
            removeFrom = hEdge->Next;
            joinBefore = hEdge;
        }
        if (!FreeNodesUpTo(removeFrom, afterS)) {
            FreePointList(Split_head);
            FreePointList(CutLine_head);
            FreePointList(LineCopy_head);
            FreePointList(TerritoryCopy_head);
            return;
        }
        splitFirst->Prev = joinBefore;
        if (joinBefore) joinBefore->Next = splitFirst;
        else MyPoint_head = splitFirst;
        splitLast->Next = afterS;
        afterS->Prev = splitLast;
        Split_head = nullptr;
        FreePointList(CutLine_head);
    }

    // Candidate B, from the copies, when enemy 0 is not in candidate A.
    if (!IsInPolygon(MyPoint_head, Teki.X, Teki.Y)) {
        MyPoint* lineFirst = LineCopy_head;
        MyPoint* lineEnd = LastPoint(LineCopy_head);
        MyPoint* s2 = FindEdgeAt(TerritoryCopy_head, lineFirst->X, lineFirst->Y).Node;
        MyPoint* h2 = s2 ? FindEdgeAt(forward ? s2 : TerritoryCopy_head, lineEnd->X, lineEnd->Y).Node : nullptr;
        if (s2 && h2 && (forward ? Reaches(s2, h2) : Reaches(h2, s2))) {
            FreePointList(MyPoint_head);
            if (forward) {
                BuildReversed(LineCopy_head, Split_head, s2->Dir);
                MyPoint* splitFirst = Split_head;
                if (s2 == h2) {
                    AddPoint(Split_head, splitFirst->X, splitFirst->Y, splitFirst->Dir);
                    FreePointList(TerritoryCopy_head);
                } else {
                    MyPoint* splitLast = LastPoint(Split_head);
                    MyPoint* used = s2->Next;
                    MyPoint* rest = h2->Next;
                    s2->Next = nullptr;  // copy head .. s2 is not used
                    FreePointList(TerritoryCopy_head);
                    h2->Next = nullptr;  // h2 becomes the last node
                    FreePointList(rest);
                    splitLast->Next = used;
                    used->Prev = splitLast;
                    if (!SamePoint(h2, splitFirst)) AddPoint(Split_head, splitFirst->X, splitFirst->Y, splitFirst->Dir);
                }
                MyPoint_head = Split_head;
                Split_head = nullptr;
                FreePointList(LineCopy_head);
                TerritoryCopy_head = nullptr;
            } else {
                if (s2 == h2) {
                    AddPoint(LineCopy_head, lineFirst->X, lineFirst->Y, lineFirst->Dir);
                    FreePointList(TerritoryCopy_head);
                } else {
                    MyPoint* used = h2->Next;
                    MyPoint* rest = s2->Next;
                    h2->Next = nullptr;  // copy head .. h2 is not used
                    FreePointList(TerritoryCopy_head);
                    s2->Next = nullptr;  // s2 becomes the last node
                    FreePointList(rest);
                    lineEnd->Next = used;
                    used->Prev = lineEnd;
                    if (!SamePoint(s2, lineFirst)) AddPoint(LineCopy_head, lineFirst->X, lineFirst->Y, lineFirst->Dir);
                }
                MyPoint_head = LineCopy_head;
                LineCopy_head = nullptr;
                TerritoryCopy_head = nullptr;
            }
        }
    }
    FreePointList(LineCopy_head);
    FreePointList(TerritoryCopy_head);

    // Clear test against the sampled area (the product can pass 32 bits on a large screen).
    const int32_t area = CalcTerritoryArea(MyPoint_head);
    const int64_t allowed = static_cast<int64_t>(FieldRight - FieldLeft) * (FieldBottom - FieldTop) * ClearPercent / 100;
    if (allowed >= area) ClearFade = 1;

    // Collinear merge: one pass from the head, never comparing the last edge with the first.
    for (MyPoint* p = MyPoint_head; p && p->Next && p->Next->Next;) {
        if (p->Dir == p->Next->Dir) {
            MyPoint* gone = p->Next;
            p->Next = gone->Next;
            gone->Next->Prev = p;
            FreePoint(gone);
        }
        p = p->Next;
    }

    // Enemy 1 cut off.
    if (EnemySlotInUse(1) && !IsInPolygon(MyPoint_head, Teki2.X, Teki2.Y)) {
        EnemySlot& e1 = EnemySlots[1];
        const int32_t life = e1.Life;
        if (life % 10000 > 50) {
            e1.Life = life - 50;
        } else {
            e1.Life = life - life % 10000;
            e1.Action = 33;
        }
    }
}

} // namespace

void MoveOnBorder() {
    const EdgeBox e = FindEdgeAt(MyPoint_head, CursorX, CursorY);
    if (!e.Node || CutLine_head) return;
    const int32_t x0 = CursorX, y0 = CursorY;
    const CursorMotion m = WorkOutMotion();
    const int32_t d = EdgeDirOfStick(m.Stick);
    const MyPoint* n = e.Node;
    if (const MyPoint* a = ArrivingEdgeAt(e)) {
        // On a corner: along the leaving edge, or back along the arriving one.
        switch (d) {
        case EdgeToPlusX:
            if (n->Dir == EdgeToPlusX || a->Dir == EdgeToMinusX) {
                CursorX += m.Speed;
                if (n->Dir == EdgeToPlusX && CursorX > n->Next->X) CursorX = n->Next->X;
                if (a->Dir == EdgeToMinusX && CursorX > a->X) CursorX = a->X;
            }
            break;
        case EdgeToPlusY:
            if (n->Dir == EdgeToPlusY || a->Dir == EdgeToMinusY) {
                CursorY += m.Speed;
                if (n->Dir == EdgeToPlusY && CursorY > n->Next->Y) CursorY = n->Next->Y;
                if (a->Dir == EdgeToMinusY && CursorY > a->Y) CursorY = a->Y;
            }
            break;
        case EdgeToMinusX:
            if (n->Dir == EdgeToMinusX || a->Dir == EdgeToPlusX) {
                CursorX -= m.Speed;
                if (n->Dir == EdgeToMinusX && CursorX < n->Next->X) CursorX = n->Next->X;
                if (a->Dir == EdgeToPlusX && CursorX < a->X) CursorX = a->X;
            }
            break;
        case EdgeToMinusY:
            if (n->Dir == EdgeToMinusY || a->Dir == EdgeToPlusY) {
                CursorY -= m.Speed;
                if (n->Dir == EdgeToMinusY && CursorY < n->Next->Y) CursorY = n->Next->Y;
                if (a->Dir == EdgeToPlusY && CursorY < a->Y) CursorY = a->Y;
            }
            break;
        default:
            break;
        }
    } else {
        // Inside an edge: move and clamp to the edge (a push across it does not move).
        switch (d) {
        case EdgeToPlusX: CursorX += m.Speed; if (CursorX > e.MaxX) CursorX = e.MaxX; break;
        case EdgeToPlusY: CursorY += m.Speed; if (CursorY > e.MaxY) CursorY = e.MaxY; break;
        case EdgeToMinusX: CursorX -= m.Speed; if (CursorX < e.MinX) CursorX = e.MinX; break;
        case EdgeToMinusY: CursorY -= m.Speed; if (CursorY < e.MinY) CursorY = e.MinY; break;
        default: break;
        }
    }
    FighterState& h = HumanFighter();
    if (CursorX == x0 && CursorY == y0 && StandStillAction(h.Action, {38, 40, 62, 63})) {
        h.InAction = 0;
        h.Action = 0;
    }
    Player1.Facing = 1;
    Player2.Facing = 1;
}

void CutMove(platform::WindowObject*) {
    const CursorMotion m = WorkOutMotion();
    const int32_t x0 = CursorX, y0 = CursorY;
    if (MyPoint_head && CutLine_head) {
        const TerritoryPoint c = FindLineCrossing(MyPoint_head, CutLine_head, CursorX, CursorY);
        if (c.X != kNoCrossing) {
            CursorX = c.X;
            CursorY = c.Y;
        }
    }
    const EdgeBox h = FindEdgeAt(MyPoint_head, CursorX, CursorY);
    if (h.Node && !CutLine_head) StartLine(h, m);
    else if (!h.Node && CutLine_head) ExtendLine(m);
    else if (h.Node && CutLine_head) CloseLine(h);

    if (CursorY < FieldTop) CursorY = FieldTop;
    if (CursorY > FieldBottom) CursorY = FieldBottom;
    if (CursorX < FieldLeft) CursorX = FieldLeft;
    if (CursorX > FieldRight) CursorX = FieldRight;

    FighterState& human = HumanFighter();
    if (CursorX == x0 && CursorY == y0 && StandStillAction(human.Action, {26, 27, 29, 30})) {
        human.InAction = 0;
        human.Action = 0;
    }
}

void AbortCutLine() {
    if ((Player1.DefenceBuffTimer != 0 && Player1.Life != 0) || (Player2.DefenceBuffTimer != 0 && Player2.Life != 0))
        return;
    if (CutLine_head) {
        CursorX = CutLine_head->X;
        CursorY = CutLine_head->Y;
    }
    FreePointList(CutLine_head);
    PlayOnHumanPool("common\\ot\\prrr.ot");
    FighterState& h = HumanFighter();
    const int32_t loss = h.MaxLife / 5;
    if (loss >= h.Life) h.Life = 0;
    else h.Life -= loss;
}

namespace {
bool SegmentInBox(int32_t dir, const EdgeBox& b, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    if (left <= b.MinX && b.MaxX <= right && top <= b.MinY && b.MaxY <= bottom) return true;
    if (dir == EdgeToMinusX || dir == EdgeToPlusX)
        return left <= b.MaxX && b.MinX <= right && top < b.MinY && b.MaxY < bottom;
    if (dir == EdgeToMinusY || dir == EdgeToPlusY)
        return top <= b.MaxY && b.MinY <= bottom && left < b.MinX && b.MaxX < right;
    return false;
}
} // namespace

int32_t IsBoxOnLine(MyPoint* line, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    if (!line) return 0;
    MyPoint* p = line;
    for (; p->Next; p = p->Next)
        if (SegmentInBox(p->Dir, GetEdgeBox(p), left, right, top, bottom)) return 1;
    EdgeBox open;
    open.MinX = p->X < CursorX ? p->X : CursorX;
    open.MaxX = p->X < CursorX ? CursorX : p->X;
    open.MinY = p->Y < CursorY ? p->Y : CursorY;
    open.MaxY = p->Y < CursorY ? CursorY : p->Y;
    open.Node = p;
    return SegmentInBox(p->Dir, open, left, right, top, bottom) ? 1 : 0;
}
