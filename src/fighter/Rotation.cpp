#include "fighter/Rotation.h"

#include <cmath>
#include <cstdint>

#include "state/FighterState.h"
#include "fighter/Zoom.h"

namespace {
int32_t SaturateToInt32(float v) {
    if (!(v > -2147483648.0f)) return v != v ? 0 : INT32_MIN;
    if (v >= 2147483648.0f) return INT32_MAX;
    return static_cast<int32_t>(v);
}
} // namespace

int32_t SpinLimit(int32_t spin) {
    const int32_t m = spin < 0 ? -spin : spin;
    if (m < 1 || m > 30) return 0;
    return ((m - 1) / 6 + 1) * 360;
}

float SpriteAngleRadians(int32_t facing, int32_t rotation) {
    const int64_t product = static_cast<int64_t>(facing) * rotation;
    return static_cast<float>(static_cast<int32_t>(product % 360)) * DegreesToRadians;
}

void UpdateRotationCentre(int side) {
    FighterState& f = Fighter(side);
    // The centre: half the drawn width (mirrored by the facing) and a quarter of the drawn
    // height from the frame's top-left corner, from this tick's values before the spin step.
    int32_t z = ZoomDenominator;
    if (z < 1) z = 1;
    const double w = static_cast<double>(f.ImageInfo.Width.load());
    const double h = static_cast<double>(f.ImageInfo.Height.load());
    const double scale = f.Scale;
    f.RotationCentre[0] = static_cast<float>(w * scale / z / 2.0 * f.Facing);
    f.RotationCentre[1] = static_cast<float>(h * scale / z / 4.0);

    // Spin band k (|Spin| 6k-5 .. 6k) turns the sprite k whole turns, then stops.
    const int32_t spin = f.Spin;
    const int32_t limit = SpinLimit(spin);
    if (limit == 0) return;
    const int32_t r = f.Rotation + spin * 15;
    if (r >= limit || r <= -limit) {
        f.Rotation = 0;
        f.Spin = 0;
    } else {
        f.Rotation = r;
    }
}

void FUpdateRotationCentre() { UpdateRotationCentre(1); }
void SUpdateRotationCentre() { UpdateRotationCentre(2); }

void RotateFramePoint(int side, int32_t& x, int32_t& y) {
    FighterState& f = side != 0 ? Player1 : Player2;
    // A held, turned fighter plays its plain hit reactions, never a knock-down or air one.
    const int32_t a = f.Action;
    if (a == 24 || a == 43)
        f.Action = 23;
    else if (a == 6)
        f.Action = 5;

    const int32_t cx = f.ImageInfo.Width / 2;
    const int32_t cy = f.ImageInfo.Height / 4;
    const float theta = SpriteAngleRadians(f.Facing, f.Rotation);
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    // A grip point far off the frame (a damaged grip file) can land outside the int range: it
    // stays at the range's edge.
    const float dx = static_cast<float>(static_cast<int64_t>(x) - cx);
    const float dy = static_cast<float>(static_cast<int64_t>(y) - cy);
    // Screen y grows downward, so a positive angle turns clockwise on screen, like the sprite.
    const float nx = static_cast<float>(cx) + dx * c - dy * s;
    const float ny = static_cast<float>(cy) + dy * c + dx * s;
    x = SaturateToInt32(nx);
    y = SaturateToInt32(ny);
}
