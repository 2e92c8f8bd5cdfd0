// The territory of a round as records: the nodes of the territory polygon and of the line being
// cut, the crossing lists, the edge boxes, the points of the enemies and the cursor, and the
// field rectangle. territory/Territory.h builds, walks and frees them.
//
// Coordinates are back-buffer pixels (ScreenWidth x ScreenHeight), y growing downward.
//
// Threads. Only the round thread builds and changes the lists; the window thread walks
// MyPoint_head and CutLine_head (and reads the cursor, Teki and the field rectangle) while it
// draws. Every change happens while the round thread holds RoundLock (shell/Locks.h), which the
// drawing also holds for each frame it composes, so the drawing never sees a half-linked list or
// a freed node. The plain globals below are guarded by that lock.
#pragma once
#include <cstdint>

// Edge directions: the direction of the edge from a node to its Next.
// The territory runs clockwise on the screen: the inside lies below a top edge (2), to the left
// of a right edge (3), above a bottom edge (0) and to the right of a left edge (1).
enum EdgeDir : int32_t {
    EdgeToMinusX = 0,  // bottom edge
    EdgeToMinusY = 1,  // left edge
    EdgeToPlusX = 2,   // top edge
    EdgeToPlusY = 3,   // right edge
};

// A node of the territory polygon or of the cut line.
struct MyPoint {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Dir = 0;           // EdgeDir of the edge from this node to Next
    MyPoint* Prev = nullptr;   // null at the head
    MyPoint* Next = nullptr;   // null at the last node
};

// A node of a column's or row's crossing list (ascending Value, no duplicates).
struct CrossPoint {
    int32_t Value = 0;         // coordinate of the crossed edge
    int32_t Dir = 0;           // EdgeDir of that edge
    CrossPoint* Next = nullptr;
};

// One edge as the edge searches return it. Node is the node the edge starts at (null: nothing
// found, the bounds mean nothing). A point on the start corner gets MinX = MaxX and MinY = MaxY.
struct EdgeBox {
    int32_t MinX = 0;
    int32_t MaxX = 0;
    int32_t MinY = 0;
    int32_t MaxY = 0;
    MyPoint* Node = nullptr;
};

// A point {x, y} of the round (Teki, Teki2, the results of the crossing search and the snap).
struct TerritoryPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

constexpr int32_t kNoCrossing = -524287;   // "no crossing" in both coordinates
constexpr int32_t kGridStep = 7;           // corners lie on multiples of 7
constexpr int32_t kAreaColumnStep = 5;     // the area samples every fifth pixel column

// ---------------------------------------------------------------- round globals
extern MyPoint* MyPoint_head;        // the territory: closed, the last node repeats the head
extern MyPoint* CutLine_head;        // the line being cut (null: none); open end at the cursor
extern MyPoint* LineCopy_head;       // copies taken while a line closes (null otherwise)
extern MyPoint* TerritoryCopy_head;
extern MyPoint* Split_head;          // the reversed line while a line closes (null otherwise)

extern int32_t CursorX, CursorY;     // the cursor; the human fighter stands there
extern TerritoryPoint Teki;          // enemy 0's point: its side remains when a line closes
extern TerritoryPoint Teki2;         // enemy 1's point
extern int32_t FieldLeft, FieldTop, FieldRight, FieldBottom;  // the field rectangle (grid)
extern int32_t ClearPercent;         // percent of the field area that may remain for a clear
extern int32_t ClearFade;            // 0 while playing; 1 when cleared, then the reward fade-in

// Stall counters of the enemy movers (never reset but by the stall jump).
extern int32_t TekiStall, Teki2Stall, LineStall;

