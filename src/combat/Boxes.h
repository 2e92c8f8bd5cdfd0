// Hit and body boxes: the box files of every frame, their placement on the screen and the
// strict overlap test that every contact check of the game is made of.
//
// A box file lists one attack box (box 0) and up to four body boxes (1-4) of one frame, each
// {Top, Bottom, Left, Right} in pixels of the frame picture (origin top-left, x as the picture is
// stored). A check loads the files of the frames it needs, places the boxes from each
// participant's position, facing, scale and image size, and looks for the first body box of the
// defender that the attack box overlaps.
#pragma once
#include <cstdint>

#include "state/FighterState.h"

// A fighter under the opponent's lag effect is hit-tested from its state this many drawn frames
// ago (the motion trail).
constexpr int LagFrames = 7;

// One box placed on the logical screen. For a box with Left <= Right, X1 <= X2 in both facings.
struct ScreenBox {
    int32_t Top = 0;
    int32_t Bottom = 0;
    int32_t X1 = 0;
    int32_t X2 = 0;
};

// Where and how a participant's frame is drawn: the centre of the drawn frame, facing (+1 as
// stored, -1 mirrored), scale in percent, and the width and height of the whole frame texture
// (the picture fills its upper half). `HeightDiv` is the vertical offset's divisor: 4 (a
// quarter of the scaled texture height, the picture's half height) for nearly every check, 2 for
// the afterimage checks.
struct BoxPlacement {
    int32_t PosX = 0;
    int32_t PosY = 0;
    int32_t Facing = 1;
    int32_t Scale = 100;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t HeightDiv = 4;
};

// ---- Box files ------------------------------------------------------------------------------
// Parses a box file's bytes (size bytes, no terminator needed) into `set`: up to twenty
// whitespace-separated integers in file order, stopping at the first thing that is not one.
// Values the text does not reach keep what they held. Returns the number of boxes the file
// offers: size / 16, at most 5 (0 for an empty file).
int ParseBoxFile(const char* data, int32_t size, HitBoxSet& set);
// Reads the cached file at `path` into `set`; -1 when the path is not cached (set unchanged),
// otherwise the file's box count.
int LoadBoxPath(const char* path, HitBoxSet& set);
// A fighter's box file "<code><form>\<action>_<action>_<nnn>.txt", falling back to frame 001 of
// the action; returns the box count, 0 when neither file is cached (set unchanged).
int LoadBoxFile(const char* fighterId, int32_t form, const char* actionName, int32_t frameNo, HitBoxSet& set);
// The same for an enemy slot's frame, from its Kind (folder "<Kind%100>A<Kind/100>").
int LoadEnemyBoxFile(int32_t kind, const char* actionName, int32_t frameNo, HitBoxSet& set);
// A fighter's current frame into its own Boxes, or, while it is lagged, the frame of the motion
// trail LagFrames back (fallback: frame 001 of the current action). Returns the box count.
int LoadFighterBoxes(int side);

// ---- Placement and overlap ----------------------------------------------------------------------
// Box k of the set placed on the screen (signed 32-bit, every division truncating, in order), at
// the shared ZoomDenominator / at a given zoom (0 counts as 1).
ScreenBox PlaceBox(const HitBoxSet& set, int k, const BoxPlacement& at);
ScreenBox PlaceBoxAtZoom(const HitBoxSet& set, int k, const BoxPlacement& at, int32_t zoom);
// Strict overlap: boxes that only touch along an edge do not overlap.
bool BoxesOverlap(const ScreenBox& a, const ScreenBox& b);
// The first of a defender's boxes that an attack may strike: 1 during the specials 13-16, 55, 56,
// 70-73 or when the frame has no attack box, otherwise 0 (its own attack box).
int FirstHurtBox(int32_t action, const HitBoxSet& set);
// Searches the defender's boxes from `first` for the first one the attack box overlaps; returns
// its index, or -1 for no contact. `count` is the defender's box count. A defender whose box 1
// Top is -1 cannot be struck; a degenerate box (Top = Bottom and Left = Right) past box 0 ends
// the list.
int FindContact(const ScreenBox& attack, const HitBoxSet& defender, int count, int first, const BoxPlacement& at);

// ---- Fighters ---------------------------------------------------------------------------------
// The fighter is hit-tested from its trail while the opponent's lag effect runs and it is in no
// hit, down or guard reaction.
bool IsLagged(int side);
// Where a fighter's boxes are placed now: its position (the trail's when lagged) and its current
// frame's facing, scale and image size, with the quarter-height offset.
BoxPlacement FighterPlacement(int side);
