// Geometry of a turned fighter sprite: the rotation centre that the body draw turns about,
// the spin that advances the angle tick by tick, and the rotation of a grip point of a frame
// so that a held fighter stays on the turned body.
#pragma once
#include <cstdint>

// The conversion factor from degrees to radians used by the body draw and by the grip points.
constexpr float DegreesToRadians = 0.017453292f;

// One tick of player 1's / player 2's rotation centre and spin step.
void FUpdateRotationCentre();
void SUpdateRotationCentre();
// side: 1 player 1, 2 player 2.
void UpdateRotationCentre(int side);

// The band limit of a spin value: 360 for |spin| 1..6, 720 for 7..12, ... 1800 for 25..30;
// 0 for a spin of 0 or of magnitude above 30 (no spin).
int32_t SpinLimit(int32_t spin);

// The drawn angle in radians of a side: ((Facing * Rotation) % 360) * DegreesToRadians, the
// remainder keeping the sign of the product. The body draw uses exactly this.
float SpriteAngleRadians(int32_t facing, int32_t rotation);

// Rotates a point of the side's current frame picture (pixels) about (Width/2, Height/4) by
// the side's drawn angle. side: non-zero player 1, 0 player 2. Also maps the held fighter's
// knock-down and airborne reactions to plain hit reactions (24 -> 23, 6 -> 5, 43 -> 23).
void RotateFramePoint(int side, int32_t& x, int32_t& y);
