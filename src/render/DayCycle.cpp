// The day cycle and the time-stop tint (see DayCycle.h).
#include "render/DayCycle.h"

#include <cstring>

#include "combat/Gauge.h"
#include "combat/HitEffects.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/SceneState.h"
#include "platform/Clock.h"
#include "render/Hud.h"
#include "state/SceneRecords.h"
#include "state/DramaState.h"
#include "flow/SceneFolder.h"

namespace {

// One step of a channel toward a bound: down while above it, up while below it.
void StepDown(Shared<int32_t>& v, int32_t bound) {
    // One unit per call, so a channel at 255 takes 65 calls to reach 190.
    if (v > bound) v -= 1;
}
// Mirrors StepDown: one unit up per call, stopping at the bound.
void StepUp(Shared<int32_t>& v, int32_t bound) {
    if (v < bound) v += 1;
}
// The stored tint keeps its base colour in the last three decimal digits; 128255 gives 255.
int32_t Base(int32_t stored) { return stored % 1000; }

// Either side's freeze, any of the listed stage folders, or folder "3A" with any drama other than
// 100 holds the cycle.
bool CycleHeld() {
    if (Player1.Freeze != 0 || Player2.Freeze != 0) return true;
    for (const char* s : {"9A", "1A", "23A", "11A", "21A", "22A"})
        if (std::strcmp(StageFolder, s) == 0) return true;
    return std::strcmp(StageFolder, "3A") == 0 && DramaNo != 100;
}

// For c <= 0 the fighters get their base tints back. From 60 to 119 is evening, up to 239 night,
// up to 299 dawn and up to 359 day. Below 60 and at exactly 360 nothing changes.
void DayStep(int64_t c) {
    FighterState* both[2] = {&Player1, &Player2};
    if (c <= 0) {
        for (FighterState* f : both) {
            f->TintR = Base(f->BaseTintR);
            f->TintG = Base(f->BaseTintG);
            f->TintB = Base(f->BaseTintB);
        }
        return;
    }
    if (c < 60 || c == 360) return;
    if (c < 120) {  // evening
        SceneTintR = 255;
        StepDown(SceneTintG, 190);
        StepDown(SceneTintB, 120);
        for (FighterState* f : both) {
            // The fighters' targets are fractions of their base: a base green of 255 falls to 210
            // in the evening.
            StepDown(f->TintG, Base(f->BaseTintG) * 210 / 255);
            StepDown(f->TintB, Base(f->BaseTintB) * 140 / 255);
        }
    } else if (c < 240) {  // night
        StepDown(SceneTintR, 120);
        StepUp(SceneTintB, 170);
        for (FighterState* f : both) {
            StepDown(f->TintR, Base(f->BaseTintR) * 140 / 255);
            StepUp(f->TintB, Base(f->BaseTintB) * 190 / 255);
        }
    } else if (c < 300) {  // dawn
        StepUp(SceneTintR, 255);
        StepDown(SceneTintB, 120);
        for (FighterState* f : both) {
            StepUp(f->TintR, Base(f->BaseTintR));
            StepDown(f->TintB, Base(f->BaseTintB) * 140 / 255);
        }
    } else {  // day
        StepUp(SceneTintB, 255);
        StepUp(SceneTintG, 255);
        for (FighterState* f : both) {
            StepUp(f->TintB, Base(f->BaseTintB));
            StepUp(f->TintG, Base(f->BaseTintG));
        }
    }
}

// Darkening: red and green by 10 down to 50, blue by 12 down to 100 (a channel may dip below
// its floor for one tick before it is set to it).
void Darken(Shared<int32_t>& v, int32_t step, int32_t floor) { v = v > floor ? v - step : floor; }

// One tick of side's time stop. Unless the other side is also frozen, the scene darkens, or
// brightens once the gauge is down to MaxLife. The gauge then drains by MaxLife/20, and the stop
// ends at MaxLife/10 or below. For example, MaxLife 1000 drains 50 per call and ends at 100 or
// below.
void TimeStopStep(int side) {
    FighterState& f = Fighter(side);
    const FighterState& o = OtherFighter(side);
    FighterState* both[2] = {&Player1, &Player2};
    if (o.Freeze == 0) {
        if (f.Gauge <= f.MaxLife) {
            // The last gauge unit: the scene brightens again (no upper bound; colours keep
            // their low byte).
            SceneTintR += 20;
            SceneTintG += 20;
            SceneTintB += 12;
            for (FighterState* p : both) {
                p->TintR += 20;
                p->TintG += 20;
                p->TintB += 12;
            }
        } else {
            Darken(SceneTintR, 10, 50);
            Darken(SceneTintG, 10, 50);
            Darken(SceneTintB, 12, 100);
            for (FighterState* p : both) {
                Darken(p->TintR, 10, 50);
                Darken(p->TintG, 10, 50);
                Darken(p->TintB, 12, 100);
            }
        }
    }
    // The drain applies even while the other side is frozen, so both stops still run down.
    AddGauge(side, -(f.MaxLife / 20));
    if (f.Gauge <= f.MaxLife / 10) {
        f.Freeze = 0;
        if (o.Freeze == 0) {
            // The scene gets back the colours saved when the stop began, the fighters get their
            // BaseTint divided by 1000, and the clock restarts from now.
            SceneTintR = SavedSceneTint[0];
            SceneTintG = SavedSceneTint[1];
            SceneTintB = SavedSceneTint[2];
            for (FighterState* p : both) {
                p->TintR = p->BaseTintR / 1000;
                p->TintG = p->BaseTintG / 1000;
                p->TintB = p->BaseTintB / 1000;
            }
            ClockStartTime = static_cast<int32_t>(platform::TimeMs());
        }
    }
}

} // namespace

int64_t DayCyclePhase() {
    // The unsigned subtraction gives the right elapsed time across a wrap of TimeMs.
    const uint32_t elapsed = platform::TimeMs() - static_cast<uint32_t>(TintClockStart.load());
    int64_t c = static_cast<int64_t>(ClockBase) + static_cast<int64_t>(elapsed / 1000u);
    // ClockBase 300 plus 90 seconds gives 390, which becomes 30. Exactly 360 stays 360, which
    // DayStep leaves alone.
    if (c > 360) c %= 360;
    return c;
}

// When the cycle is not held it takes one day step. When it is held, only an unpaused time stop
// changes colours, with one step for each frozen side. A hold from the stage folders alone changes
// nothing.
void UpdateTint() {
    const int64_t c = DayCyclePhase();
    if (!CycleHeld()) {
        DayStep(c);
        return;
    }
    if (Paused != 0) return;
    for (int side = 1; side <= 2; ++side)
        if (Fighter(side).Freeze != 0) TimeStopStep(side);
}

// A zero origin makes the phase count from the start of TimeMs.
void ResetDayCycle() { TintClockStart = 0; }
