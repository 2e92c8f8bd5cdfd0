// The territory of a round: the part of the picture field that the player has not captured yet,
// held as a closed, clockwise, axis-parallel polygon of MyPoint nodes, and the line being cut,
// an open chain of the same nodes. This header holds the lists and the round globals that the
// cutting, the enemies and the drawing share, and the geometry everything else works with.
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

#include "state/TerritoryState.h"

// The polygon records, the round globals and the grid constants: state/TerritoryState.h.

// Frees every list and puts the round globals of the territory back to their start values.
void ResetTerritory();

struct FighterState;
// The round's human fighter: player 2 when HumanSide is above 1, else player 1.
FighterState& HumanFighter();

// ---------------------------------------------------------------- lists
// Nodes come from my_malloc (which ends the program with its out-of-memory message on failure)
// and go back with FreePoint.
MyPoint* NewPoint(int32_t x, int32_t y, int32_t dir);
void FreePoint(MyPoint* node);
// Appends (x, y, dir); the node that was last gets its Dir from the coordinates (a change in y
// wins over a change in x; an equal point leaves it as it was).
void AddPoint(MyPoint*& head, int32_t x, int32_t y, int32_t dir);
// Appends every node of source, in order, to destination with AddPoint.
void CopyPointList(const MyPoint* source, MyPoint*& destination);
// Frees every node and empties the head.
void FreePointList(MyPoint*& head);
MyPoint* LastPoint(MyPoint* head);
// Inserts keeping ascending order; a value already present is not inserted.
void InsertCross(CrossPoint*& head, int32_t value, int32_t dir);
void FreeCrossList(CrossPoint*& head);
// Where a node and its Next have the same coordinates, unlinks and frees the Next and goes on
// from the node's new Next (a run of three equal points keeps two).
void DropDuplicatePoints(MyPoint*& head);

// ---------------------------------------------------------------- geometry
// Sampled area: 5 x the sum over the columns x = 0, 5, ... <= ScreenWidth of the spans from a
// top edge to the bottom edge that follows it. The clear test compares against this sample.
int32_t CalcTerritoryArea(const MyPoint* polygon);
// 1 when (x, y) is on the border or inside, else 0.
int32_t IsInPolygon(const MyPoint* polygon, int32_t x, int32_t y);
// The first edge in list order that holds the point (start corner in, end corner out).
EdgeBox FindEdgeAt(MyPoint* list, int32_t x, int32_t y);
// As FindEdgeAt on the line, then the open segment from the last node to the cursor.
EdgeBox FindEdgeAtLine(MyPoint* line, int32_t x, int32_t y);
// The node whose start point is nearest (Manhattan) to (x, y); on the line the last node's
// segment runs to the cursor.
EdgeBox FindNearestEdge(MyPoint* list, int32_t x, int32_t y);
// Bounds of the edge from node to node->Next.
EdgeBox GetEdgeBox(MyPoint* node);
// Where the open segment from the line's last node to (x, y) crosses a territory edge: the
// crossing nearest to the last node; (kNoCrossing, kNoCrossing) when there is none. A segment
// that only ends on an edge, or runs along one, does not cross it.
TerritoryPoint FindLineCrossing(const MyPoint* territory, const MyPoint* line, int32_t x, int32_t y);
// The point with one coordinate rounded to the 7-pixel grid: along the line's last segment
// while a line exists, else along the territory edge under the point.
TerritoryPoint SnapToGrid(int32_t x, int32_t y);

// Older helpers that the running game does not call.
// First top edge over Teki's x and first right edge beside Teki's y, moved to a multiple of 5.
bool FindTekiEdge(EdgeBox& box, MyPoint* list);
bool FindTekiEdgeOld(EdgeBox& box, MyPoint* list);
// Makes a new node at Teki's edge point the head of the territory.
void RerootAtTeki();

// ---------------------------------------------------------------- cutting (Cutting.cpp)
namespace platform {
struct WindowObject;
}

// While the cursor is on the border and no line exists: moves it along the border by the human
// fighter's stick; sets both fighters' Facing to 1.
void MoveOnBorder();
// One cutting step: start, extend, lose or close the line; then the cursor clamp.
void CutMove(platform::WindowObject* window = nullptr);
// Loses the line being cut: the cursor goes back to its first point and the human fighter loses
// a fifth of its maximum life (nothing while a defence buff runs on a side that has life).
void AbortCutLine();
// 1 when the rectangle (inclusive bounds) touches the line, the open segment included.
int32_t IsBoxOnLine(MyPoint* line, int32_t left, int32_t right, int32_t top, int32_t bottom);

// ---------------------------------------------------------------- enemy movement (EnemyMove.cpp)
// Enemy 0 chases the cursor 1 pixel per axis.
void MoveTeki(TerritoryPoint& teki);
// Enemy 1 wanders inside 2 pixels at a time and follows the cursor on the border.
void MoveTeki2(TerritoryPoint& teki2);
// While a line exists: two 1-pixel steps toward the nearest point of the line; breaks the line
// on touch.
void MoveTekiToLine(TerritoryPoint& teki);
