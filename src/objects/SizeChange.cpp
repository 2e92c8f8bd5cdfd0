// Timed size changes of the fighters (see SizeChange.h).
#include "objects/SizeChange.h"

#include "fighter/FighterAccess.h"
#include "flow/FighterTable.h"
#include "shell/Screen.h"
#include "state/Camera.h"

void StartSizeChange(int side, bool grow, int32_t walkChange) {
    if (side != 1 && side != 2) return;
    FighterState& f = Fighter(side);
    const int64_t scale = f.Scale;
    // The start scale times 1000, plus 600 ticks. Scale 100 gives 100600, and the sign then marks
    // grow or shrink for StepSide.
    const int64_t held = scale * 1000 + 600;
    f.SizeChange = ClampToInt32(grow ? held : -held);
    f.SavedScale = static_cast<int32_t>(grow ? scale * 2 : scale / 2);
    const int64_t z = ZoomDivisor();
    const int64_t s = StageScale.load();
    // The ground line for the target scale: the logical height, less the floor margin and the
    // fighter's apex at SavedScale, shifted by twice the camera's offset from home. The terms are
    // divided by the zoom and then scaled by ScaleY.
    const int64_t g = LogicalHeight - int64_t(FloorMargin) * s / z - int64_t(f.SavedScale.load()) * f.ApexY / z +
                      2 * (int64_t(CameraHomeY) - CameraY) * s / z;
    f.GroundY = ClampToInt32(static_cast<int64_t>(static_cast<float>(g) * ScaleY));
    f.DrawOrder = f.DrawOrder + (grow ? 2 : -2);
    f.DefaultWalkSpeed = f.WalkSpeed;
    f.WalkSpeed = f.WalkSpeed + walkChange;
}

namespace {

void StepSide(int side) {
    FighterState& f = Fighter(side);
    int32_t v = f.SizeChange;
    if (v == 0) return;
    int32_t scale = f.Scale;
    // Held phase: move toward (and hold) double or half of the start scale.
    if (v % 1000 != 0) {
        // When shrinking from scale 100, v becomes -100599 after the first tick. Half is then 50,
        // and each tick takes 5 (-v/20000) off the scale until it sits at 50.
        if (v < 0) {
            v += 1;
            f.SavedScale = 0;
            const int32_t half = -v / 2000;
            if (scale > half) scale -= -v / 20000;
            if (scale <= half) scale = half;
        } else {
            v -= 1;
            f.SavedScale = 0;
            const int32_t twice = v / 500;
            if (scale < twice) scale += v / 5000;
            if (scale >= twice) scale = twice;
        }
        f.SizeChange = v;
    }
    // Return phase (also on the tick whose step brought the ticks to 0).
    if (v % 1000 == 0 && v != 0) {
        // Once the ticks reach a multiple of 1000, v/1000 is the start scale again. The scale
        // steps back by a tenth of it each tick (10 for 100) and stops exactly there.
        bool done = false;
        if (v < 0) {
            const int32_t base = -v / 1000;
            if (scale < base) scale += -v / 10000;
            done = scale >= base;
            if (done) scale = base;
        } else {
            const int32_t base = v / 1000;
            if (scale > base) scale -= v / 10000;
            done = scale <= base;
            if (done) scale = base;
        }
        f.Scale = scale;
        if (done) {
            f.SizeChange = 0;
            // The change ends, and the fighter's parameters are set again for the restored scale.
            SetFighterParams(side);
        }
        return;
    }
    f.Scale = scale;
}

} // namespace

void UpdateSizeChange() {
    StepSide(1);
    StepSide(2);
}
