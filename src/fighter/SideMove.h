// Side-view movement of the older two-fighter duel: walking and steps with screen-edge limits
// and camera scrolling, jumps (Jumps.h), knock-back with the corner rule, gravity, pushing
// overlapping fighters apart, turning both fighters toward each other and an old automatic
// guard. The territory rounds place their fighter on the cursor instead.
#pragma once
#include <cstdint>

// Per-tick walkers of player 1 and player 2.
void FMove();
void SMove();
void SideViewMove(int side);

// Both fighters, once per tick.
void PushApart();
void FaceEachOther();
void FAutoGuardOld();

// Self-contained edge push-back of one side.
void FPushBackAtEdge();
void SPushBackAtEdge();
