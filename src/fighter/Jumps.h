// Jump trajectories of the older side-view duel: one routine per jump kind and player, each
// advancing that kind's trajectory by one tick (a rise along a falling parabola, then a capped
// fall, with a sideways drift and a camera scroll for the diagonal kinds).
// Kinds: 34/35/36 normal jump up / up-left / up-right, 59/60/61 high jumps, 78/79/80 air jumps.
#pragma once
#include <cstdint>

void FJumpArc34();
void FJumpArc35();
void FJumpArc36();
void FJumpArc59();
void FJumpArc60();
void FJumpArc61();
void FJumpArc78();
void FJumpArc79();
void FJumpArc80();
void SJumpArc34();
void SJumpArc35();
void SJumpArc36();
void SJumpArc59();
void SJumpArc60();
void SJumpArc61();
void SJumpArc78();
void SJumpArc79();
void SJumpArc80();

// side 1 or 2, kind one of the nine jump kinds (anything else does nothing).
void JumpArc(int side, int32_t kind);
// Index 0..8 of a jump kind in JumpCounters, or -1.
int JumpKindIndex(int32_t kind);
