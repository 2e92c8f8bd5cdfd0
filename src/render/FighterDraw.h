// The fighters' bodies: the current frame picture of each player in the scene colour with its
// tint half in the player's colour, the cover pieces that put part of a fighter in front of the
// opponent, and the motion trail that every drawn frame pushes onto a fighter's history.
//
// Drawing also does a little game work, on the window thread under the scene lock: a thrown
// fighter is kept on its thrower, the motion trail is shifted once per drawn frame (the
// afterimage and lag hit checks read it), and a grabbed opponent is let go when the grab ends.
#pragma once
#include <cstdint>

// Player 1's / player 2's body. side: 1 player 1, 2 player 2.
void FDrawBody();
void SDrawBody();
void DrawBody(int side);

// Player 1's / player 2's cover pieces (the listed part of the frame drawn again on top).
void FDrawCover();
void SDrawCover();
void DrawCover(int side);

// The size (percent) the side's body is drawn at this frame. Keeps a thrown fighter that is
// not yet attached on its thrower (position and facing written) as the body draw does.
int32_t PlaceThrownBody(int side);

// The colour of the side's picture half (ARGB), and whether the opponent's lag effect marks
// the body (then no tint half is drawn).
uint32_t BodyColour(int side, bool& lagMark);

// Pushes the frame just drawn onto the side's motion trail (the body draw calls it while the
// game is not paused).
void ShiftMotionTrail(int side);
