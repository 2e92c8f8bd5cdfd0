#include "fighter/Zoom.h"

#include "fighter/FighterAccess.h"

#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "objects/ItemObjects.h"
#include "state/Camera.h"
#include "state/StageObjects.h"
#include "shell/Device.h"
#include "shell/Screen.h"
#include "state/DramaState.h"
#include "state/EnemySlots.h"


namespace {

int32_t Positive(int32_t v) { return v < 1 ? 1 : v; }

bool IsPoseAction(int32_t a) { return a == 32 || a == 48 || a == 49 || a == 50 || a == 33; }

// A throw finishing: the throw is in its hit phase with attack kind 7.
bool IsThrowFinish(const FighterState& f) { return f.ThrowPhase == 3 && f.CurrentAttack[1] == 7; }

// A special D with an effect.
bool IsSpecialD(const FighterState& f) { return f.Action == 16 && f.EffectKind != 0; }

// x moved away from (or toward) a centre by the zoom change d.
int32_t Rescale(int32_t x, int32_t centre, int32_t d, int32_t s) {
    return static_cast<int32_t>(x - static_cast<int64_t>(centre - x) * d / s);
}

// The zoom target rules; returns the new denominator.
int32_t ChooseZoom(int32_t z) {
    FighterState& p1 = Player1;
    FighterState& p2 = Player2;
    const int32_t s = Positive(StageScale);

    // Distance measure: horizontal, plus vertical while exactly one fighter stands on something.
    const int64_t dx = static_cast<int64_t>(p1.PosX) - p2.PosX;
    const int64_t dy = static_cast<int64_t>(p1.PosY) - p2.PosY;
    int64_t d = dx * dx * z / s;
    if ((p1.OnGround != 0) != (p2.OnGround != 0)) d = (dx * dx + dy * dy) * z / s;
    if (z >= 100) d += 250000;

    if (DramaNo == 100) return 300;

    if (!DuelSceneRuns()) {
        // The single-fighter scenes: poses, knock-downs, the intro and the wide rest view.
        if (IsPoseAction(p1.Action) || IsPoseAction(p2.Action)) {
            if (z > 70) z -= 5;
            if (z < 70) {
                z = 70;
                ZoomState = 0;
            }
        } else if (p1.DownFrameCounter != 0 || p2.DownFrameCounter != 0 || p1.HeldByGrab != 0 ||
                   p2.HeldByGrab != 0) {
            if (z > 90) z -= 5;
            if (z < 90) {
                z = 90;
                ZoomState = 0;
            }
        } else if ((HumanSide > 1 ? p1 : p2).Action == 47) {
            if (z > 100) {
                z -= 10;
                ZoomState = -1;
                if (z < 100) {
                    z = 100;
                    ZoomState = 0;
                }
            }
        } else if (z < 150) {
            z += 10;
            if (p1.Action == 47 || p2.Action == 47) z = 150;
            if (z > 150) {
                z = 150;
                ZoomState = 0;
            }
        }
        return z;
    }

    // The duel.
    if ((p2.Life <= 0 && p1.PoseFrameCounter > 0) ||
        (p1.Life <= 0 && p2.PoseFrameCounter > 0 && ZoomState <= 0)) {
        if (z > 60) z -= 5;  // knock-out zoom; may end between 56 and 60
        return z;
    }
    const bool throwFinish = IsThrowFinish(p1) || IsThrowFinish(p2);
    const bool specialD = IsSpecialD(p1) || IsSpecialD(p2);
    const int64_t near = static_cast<int64_t>(LogicalWidth) * 5 / 8;
    const bool close = d < near * near && p1.StandOnObject == p2.StandOnObject;
    if (ZoomState <= 0 && (throwFinish || specialD || close)) {
        auto inSpecialD = [](const FighterState& f) {
            return IsSpecialD(f) && f.FrameCounter > 0 && f.FrameCounter < f.FrameCount - 3;
        };
        if (inSpecialD(p1) || inSpecialD(p2)) {
            z -= 4;
            if (z <= 62) z = 62;
        } else if (throwFinish) {
            FrameWaitMul = 10;  // the finishing throw runs at a fifth of the speed
            if (z > 90) {
                z -= 2;
                if (z <= 90) {
                    z = 90;
                    ZoomState = 0;
                }
            }
        } else {
            if (z > 100) {
                z -= 2;
                if (z <= 100) {
                    z = 100;
                    ZoomState = 0;
                }
            }
            if (z < 100) {
                z += 2;
                if (z >= 100) z = 100;
            }
            if (FrameWaitMul == 10) FrameWaitMul = 2;
        }
        return z;
    }
    if (p1.Life > 0 && p2.Life > 0 && ZoomState >= 0 && p1.Action != 47 && p2.Action != 47) {
        if (FrameWaitMul == 10) FrameWaitMul = 2;
        if (z < 120) {
            z += 2;
            if (z >= 120) {
                z = 120;
                ZoomState = 0;
            }
        }
        if (z > 120) {
            z -= 2;
            if (z <= 120) {
                z = 120;
                ZoomState = 0;
            }
        }
    }
    return z;
}

void UpdateLatch(int32_t z, int32_t z0) {
    const FighterState& p1 = Player1;
    const FighterState& p2 = Player2;
    if (ZoomState == 0) {
        if (z < z0 && p1.Action == 16) ZoomState = -4;
        else if (z < z0 && p2.Action == 16) ZoomState = -5;
        else if (z < z0 && p1.PoseFrameCounter != 0) ZoomState = -6;
        else if (z < z0 && p2.PoseFrameCounter != 0) ZoomState = -7;
        else if (z < z0 && z != 100) ZoomState = -1;
        else if (z > z0 && z < 100) ZoomState = -1;
        else if (z > z0 && z < 120) ZoomState = 1;
    }
    const int32_t st = ZoomState;
    if ((st == -1 && z == 100) || (st == -4 && p1.Action != 16) || (st == -5 && p2.Action != 16) ||
        ((st == -6 || st == -7) && z <= 60))
        ZoomState = 0;
}

void RescalePositions(int32_t d) {
    if (d == 0) return;
    const int32_t s = Positive(StageScale);
    for (FighterState* f : {&Player1, &Player2}) {
        if (f->SideBlowCounter != 5 && f->SideBlowCounter != -5) f->PosX = Rescale(f->PosX, 500, d, s);
        if (f->Opt1Phase != 0) f->Opt1Pos[0] = Rescale(f->Opt1Pos[0], 500, d, s);
        if (f->Opt2Phase != 0) f->Opt2Pos[0] = Rescale(f->Opt2Pos[0], 500, d, s);
    }
    const int32_t cx = CameraX;
    const int32_t cy = CameraY;
    for (StageObject& o : StageObjectTable) {
        if (o.Kind == 0) continue;
        o.FloorY = Rescale(o.FloorY, cy, d, s);
        o.Anchor.X = Rescale(o.Anchor.X, cx, d, s);
        o.Anchor.Y = Rescale(o.Anchor.Y, cy, d, s);
    }
    for (ItemObject& it : ItemObjectTable) {
        if (it.Code < 1 || it.Code > 9999) continue;
        it.Pos.X = Rescale(it.Pos.X, 500, d, s);
        it.Pos.Y = Rescale(it.Pos.Y, 375, d, s);
    }
}

// The ground line of a body of the given height and size at zoom z.
int32_t GroundLine(int32_t height, int32_t scale, int32_t z) {
    const int32_t s = StageScale;
    const int64_t line = static_cast<int64_t>(LogicalHeight) - static_cast<int64_t>(FloorMargin) * s / z -
                         static_cast<int64_t>(height) * scale / z +
                         (static_cast<int64_t>(CameraHomeY) - CameraY) * 2 * s / z;
    return static_cast<int32_t>(static_cast<float>(line) * ScaleY);
}

void UpdateGroundLines(int32_t z) {
    for (FighterState* f : {&Player1, &Player2}) {
        const int32_t oldGround = f->GroundY;
        const int32_t ground = GroundLine(f->ApexY, f->Scale, z);
        f->GroundY = ground;
        if (f->PosY >= oldGround && f->Attached == 0 && f->Rotation == 0 && f->Action != 89) {
            f->PosY = ground;
            if (f->Action != 87) f->JumpFrameCounter = 0;
        }
    }
    for (EnemySlot& e : EnemySlots)
        if (e.Kind != 0) e.GroundY = GroundLine(e.Height, e.Scale, z);
}

}  // namespace

void UpdateZoom() {
    // Runs on the window thread once per painted frame (and once on the mode thread at the end
    // of a round block): the whole step, from reading the fighters to writing their positions
    // and ground lines, holds ZoomLock so a mode thread that holds it around its own moves never
    // interleaves with a rescale.
    std::lock_guard<std::mutex> guard(ZoomLock);

    const int32_t z0 = Positive(ZoomDenominator);
    const int32_t z = Positive(ChooseZoom(z0));
    ZoomDenominator = z;
    UpdateLatch(z, z0);
    RescalePositions(z0 - z);

    const int32_t s = Positive(StageScale);
    CameraHomeY = static_cast<int32_t>(StageHeight - (static_cast<int64_t>(750) * z / s) / 4);
    if (z != z0 || CameraY == CameraHomeY) UpdateGroundLines(z);
    PushStep = PushStepOfZoom();
}

int32_t PushStepOfZoom() {
    const int32_t z = Positive(ZoomDenominator);
    const int32_t s = Positive(StageScale);
    return static_cast<int32_t>(static_cast<float>(static_cast<int64_t>(s) * 12 / z) * ScaleX);
}

void ResetZoom() { ResetZoomValues(); }
