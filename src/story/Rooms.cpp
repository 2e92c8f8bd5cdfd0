/*
 * Handles scrolling between story rooms by joining two rooms into one stage of double width or
 * height during a crossing and splitting them again when it ends. Adding 1000000 to EventStep
 * marks a transition; the Start functions begin one and the End functions finish it, restoring the
 * stage size. Where the neighbour becomes current, the End functions copy its 32 stage object
 * records from slots 32 to 63 into slots 0 to 31. ChangeScreen drives this by direction codes,
 * CheckScreenEdge by camera position and ScrollRoom by the human's position. FollowCamera zooms
 * and tracks the camera and shifts the scene's objects by the change, and WarpRoom jumps between
 * two rooms of story stage 7.
 */
#include "story/Rooms.h"

#include <cstdio>
#include <mutex>

#include "flow/SceneFolder.h"
#include "objects/OptionObjects.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "render/SceneColour.h"
#include "render/Effects.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "state/Camera.h"
#include "state/EnemySlots.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "objects/ItemObjects.h"
#include "state/RoundState.h"
#include "state/SceneState.h"
#include "state/StageObjects.h"
#include "state/Zoom.h"
#include "story/Adventure.h"

// Horizontal pan of CheckScreenEdge: 1 or -1 keeps a pan running on later calls. With 0, a pan
// starts whenever the human nears an edge; with 2 or -2, it starts only if the human also faces
// the required way.
int32_t PanState = 0;
// Set to -1 or 1 when an upward or downward transition starts in CheckScreenEdge or ScrollRoom,
// and cleared again by CheckScreenEdge's camera thresholds.
int32_t VPanState = 0;
// The human's position saved on the warp from room 11 to room 3 and restored on the way back.
int32_t WarpReturnPos[2] = {};

namespace {

// During a transition EventStep carries 1000000 on top of its own value, so any value at or above
// that means one is under way.
bool InTransition() { return EventStep >= 1000000; }

// The record is copied whole: its kind, previous kind, frames, centre, base height and both
// contact states with the rest.
void BankCurrentToNeighbour() {
    // Keeps the room being left in the neighbour slots 32 to 63 before ScanStageObjects(1) runs.
    for (int i = 0; i < 32; ++i) StageObjectTable[32 + i] = StageObjectTable[i];
}

void BankNeighbourToCurrent() {
    for (int i = 0; i < 32; ++i) {
        StageObjectTable[i] = StageObjectTable[32 + i];
        // The neighbour slots keep their records, but both contact states are set to 1.
        StageObjectTable[32 + i].ContactP1 = 1;
        StageObjectTable[32 + i].ContactP2 = 1;
    }
}

// Trail points 1 to 10 of both fighters move by the same dy as the camera.
void ShiftTrails(int32_t dy) {
    for (FighterState* f : {&Player1, &Player2})
        for (int k = 1; k <= 10; ++k) f->Trail.TrailPos[k].Y += dy;
}

// Starts: each only with no transition in progress and the room there; true when it happened.
bool StartRight() {
    // Rooms are numbered +1 to the right and +10 upwards. Right keeps the current room, makes the
    // next one the neighbour and doubles the width.
    if (InTransition() || !RoomExists(RoomNo + 1)) return false;
    StageWidth *= 2;
    NeighbourRoomNo = RoomNo + 1;
    EventStep += 1000000;
    ScanStageObjects(2);
    return true;
}
// Left makes the left room current and the old room the neighbour, so in every horizontal pair
// NeighbourRoomNo == RoomNo + 1; the old room's objects are banked before the scan.
bool StartLeft() {
    if (InTransition() || !RoomExists(RoomNo - 1)) return false;
    StageWidth *= 2;
    NeighbourRoomNo = RoomNo;
    RoomNo = RoomNo - 1;
    EventStep += 1000000;
    BankCurrentToNeighbour();
    ScanStageObjects(1);
    return true;
}
// Up makes the upper room current and the old room the neighbour, so in every vertical pair RoomNo
// - NeighbourRoomNo == 10.
bool StartUp() {
    if (InTransition() || !RoomExists(RoomNo + 10)) return false;
    StageHeight *= 2;
    NeighbourRoomNo = RoomNo;
    RoomNo = RoomNo + 10;
    EventStep += 1000000;
    BankCurrentToNeighbour();
    ScanStageObjects(1);
    return true;
}
bool StartDown() {
    if (InTransition() || !RoomExists(RoomNo - 10)) return false;
    StageHeight *= 2;
    NeighbourRoomNo = RoomNo - 10;
    EventStep += 1000000;
    // Down keeps the upper room current, and both ground levels move by the doubled stage height.
    Player1.GroundY += StageHeight;
    Player2.GroundY += StageHeight;
    ScanStageObjects(2);
    return true;
}

void EndCommon() {
    EventStep -= 1000000;
}
// Ending on the right makes the right room current and copies its records from slots 32 to 63 into
// 0 to 31.
void EndOnRight() {
    EndCommon();
    RoomNo = NeighbourRoomNo;
    NeighbourRoomNo = -1;
    StageWidth /= 2;
    BankNeighbourToCurrent();
}
// Ending on the left keeps RoomNo, which is the left room of the pair whichever way the transition
// started.
void EndOnLeft() {
    EndCommon();
    NeighbourRoomNo = -1;
    StageWidth /= 2;
}
// Ending on the upper room keeps RoomNo, which already is the upper room, and lowers both ground
// levels by the restored height.
void EndOnUpper() {
    EndCommon();
    NeighbourRoomNo = -1;
    StageHeight /= 2;
    Player1.GroundY -= StageHeight;
    Player2.GroundY -= StageHeight;
}
// Ending on the lower room makes it current and copies its records back from the neighbour slots.
void EndOnLower() {
    EndCommon();
    RoomNo = NeighbourRoomNo;
    NeighbourRoomNo = -1;
    StageHeight /= 2;
    BankNeighbourToCurrent();
}

// Also true when either number is -1, so the horizontal branch is taken whenever no neighbour is
// set.
bool HorizontalPair() { return NeighbourRoomNo - RoomNo == 1 || NeighbourRoomNo == -1 || RoomNo == -1; }
bool VerticalPair() { return RoomNo - NeighbourRoomNo == 10; }

// Moves every object of the scene by (dx, dy) (the fighters too when withFighters).
void MoveScene(int32_t dx, int32_t dy, bool withFighters) {
    // Spark points always move; option positions move only while their phase is nonzero.
    for (FighterState* f : {&Player1, &Player2}) {
        if (withFighters) {
            f->PosX += dx;
            f->PosY += dy;
        }
        f->SparkPoint[0] += dx;
        f->SparkPoint[1] += dy;
        if (f->Opt1Phase != 0) {
            f->Opt1Pos[0] += dx;
            f->Opt1Pos[1] += dy;
        }
        if (f->Opt2Phase != 0) {
            f->Opt2Pos[0] += dx;
            f->Opt2Pos[1] += dy;
        }
    }
    for (EnemySlot& e : EnemySlots) {
        e.Pos.X += dx;
        e.Pos.Y += dy;
    }
    for (ItemObject& it : ItemObjectTable)
        if (it.Code != 0 || it.Code == Player1.OptionCallCode || it.Code == Player2.OptionCallCode) {
            it.Pos.X += dx;
            it.Pos.Y += dy;
        }
    // The option lists are walked under OptionLock, and inactive options (State 0) stay where they
    // are.
    std::lock_guard<std::recursive_mutex> lock(OptionLock());
    for (OptionObject* list : {EnemyOptionList, PlayerOptionList})
        for (OptionObject* o = list; o; o = o->Next) {
            if (o->State == 0) continue;
            o->X += dx;
            o->StartX += dx;
            o->CentreX += dx;
            o->Y += dy;
            o->StartY += dy;
            o->CentreY += dy;
        }
}

} // namespace

bool RoomExists(int32_t room) {
    char path[160];
    // A room exists when its first pattern file is cached; room 12 looks for StageFolder, "0\\",
    // SceneKind and "_1200pt_001.txt".
    std::snprintf(path, sizeof path, "%s0\\%s_%dpt_001.txt", StageFolder, SceneKind, static_cast<int>(room * 100));
    return FindCachedBlock(path) != nullptr;
}

// Directions 6, 4, 8 and 2 start a transition right, left, up or down. The negated codes end one,
// and only an ending on the current pair's axis has any effect.
void ChangeScreen(int32_t direction) {
    const int32_t Z = ZoomDenominator, S = StageScale != 0 ? static_cast<int32_t>(StageScale) : 100;
    if (!InTransition()) {
        switch (direction) {
        case 6: StartRight(); break;
        case 4:
            if (StartLeft()) {
                // The old room now lies in the right half, so the camera moves by half the doubled
                // width to keep the same view; a 640-wide room gives CameraX += 640.
                CameraX += StageWidth / 2;
                PrevCameraX = CameraX.load();
            }
            break;
        case 8:
            if (StartUp()) {
                CameraY += StageHeight / 2;
                CameraRefY = CameraY.load();
                ShiftTrails(StageHeight / 2);
            }
            break;
        case 2: StartDown(); break;
        default: break;
        }
        return;
    }
    if (NeighbourRoomNo - RoomNo == 1) {
        if (direction == -6) {
            EndOnRight();
            // The camera moves to Z*250/S, which is 250 at Z = S, and PrevCameraX moves back by
            // one room width.
            CameraX = Z * 250 / S;
            PrevCameraX -= StageWidth;
        } else if (direction == -4) {
            EndOnLeft();
        }
    } else if (RoomNo - NeighbourRoomNo == 10) {
        if (direction == -8) {
            EndOnUpper();
            // CameraY moves to StageHeight - Z*150/S of the upper room, for example StageHeight -
            // 150 at Z = S.
            CameraY = StageHeight - Z * 150 / S;
        } else if (direction == -2) {
            EndOnLower();
            CameraY = Z * 150 / S;
            CameraRefY -= StageHeight;
        }
    }
}

// Pans the camera horizontally while fighters are near the screen edges and releases VPanState.
// For SceneStyle 0 it also starts or ends room transitions from the camera and human positions.
void CheckScreenEdge() {
    const int32_t Z = ZoomDenominator, S = StageScale != 0 ? static_cast<int32_t>(StageScale) : 100;
    FighterState& h = AdventureHuman();
    FighterState& o = HumanSide > 1 ? Player1 : Player2;
    const bool humanIsP1 = &h == &Player1;
    // 1. Horizontal pan.
    bool enemyFalls = false;
    // Any enemy in action 44, or either fighter in action 32, blocks panning.
    for (const EnemySlot& e : EnemySlots)
        if (e.Kind != 0 && e.Action == 44) enemyFalls = true;
    if (!enemyFalls && Player1.Action != 32 && Player2.Action != 32) {
        const bool atOnce = (WinPoseDone == 1 && (Player1.Action == 33 || Player2.Action == 33)) ||
                            (SceneStyle != 69 && Z == 150);
        const bool outside = (Player1.PosX < EdgeMargin || Player1.PosX > LogicalWidth - EdgeMargin ||
                              Player2.PosX < EdgeMargin || Player2.PosX > LogicalWidth - EdgeMargin) &&
                             Player1.Action != 33 && Player2.Action != 33;
        if ((atOnce || outside) && Player1.SideBlowCounter == 0 && Player2.SideBlowCounter == 0) {
            // m is eight edge margins, and step is 2*PushStep*Z/S; for example, PushStep 12 and Z
            // = S give 24 per call.
            const int32_t m = 8 * EdgeMargin;
            const int32_t step = 2 * PushStep * Z / S;
            const int32_t W = StageWidth;
            if ((h.PosX > LogicalWidth - m && (h.Facing == -1 || PanState == 0)) || PanState == 1) {
                CameraX += step;
                // The pan stays at 1 only while the human is past mid-screen, the other fighter is
                // not inside the left margin and the camera is short of W - Z*250/S.
                if (h.PosX > ScreenWidth / 2 && o.PosX >= EdgeMargin && CameraX < W - Z * 250 / S) PanState = 1;
                else PanState = humanIsP1 && h.Facing != 1 ? 2 : 0;
            } else if ((h.PosX < m && (h.Facing == 1 || PanState == 0)) || PanState == -1) {
                CameraX -= step;
                // The left pan stops when the human is past mid-screen, the other fighter is near
                // the right edge, or the camera reaches Z*250/S.
                if (h.PosX > ScreenWidth / 2 || o.PosX > LogicalWidth - EdgeMargin || CameraX <= Z * 250 / S)
                    PanState = humanIsP1 && h.Facing != -1 ? -2 : 0;
                else
                    PanState = -1;
            }
        }
    }
    // 2.
    if ((CameraY >= 692 && VPanState == 1) || (CameraY <= 675 && VPanState == -1)) VPanState = 0;
    // 3.
    if (SceneStyle != 0) return;
    // Room changes driven by the camera happen only for SceneStyle 0.
    const int32_t W = StageWidth, H = StageHeight;
    if (!InTransition()) {
        // 4.
        if (CameraY < Z * 150 / S) {
            // A camera above the top margin tries to go up; otherwise a human on or below its
            // ground tries to go down.
            if (StartUp()) {
                VPanState = -1;
                CameraY += StageHeight / 2;
                CameraRefY = CameraY.load();
                ShiftTrails(StageHeight / 2);
            }
        } else if (h.PosY >= h.GroundY) {
            if (StartDown()) VPanState = 1;
        }
        if (!InTransition()) {
            // A horizontal start happens only if no vertical one began: either the camera is at
            // the right limit with the human near the right screen edge, or the mirror case on the
            // left.
            if (CameraX >= W - Z * 250 / S && h.PosX >= ScreenWidth - 2 * EdgeMargin) {
                StartRight();
            } else if (CameraX <= Z * 250 / S && h.PosX <= 2 * EdgeMargin) {
                if (StartLeft()) {
                    CameraX += StageWidth / 2;
                    PrevCameraX = CameraX.load();
                }
            }
        }
        return;
    }
    // 5.
    if (HorizontalPair()) {
        // For a 1280-wide pair at Z = S, CameraX 890 or more ends on the right room and 390 or
        // less on the left, unless the pan is running the other way.
        if (CameraX >= W / 2 + Z * 250 / S && PanState != -1) {
            EndOnRight();
            // The camera is placed at Z*500/S inside the room that is now current.
            CameraX = Z * 500 / S;
            PrevCameraX -= StageWidth;
        } else if (CameraX <= W / 2 - Z * 250 / S && PanState != 1) {
            EndOnLeft();
        }
    } else if (VerticalPair()) {
        // Ending on either room needs the camera past the pair's middle by Z*150/S, the human in
        // the matching screen half, and both fighters in range or either fighter in action 94.
        if (CameraY <= H / 2 - Z * 150 / S && h.PosY < ScreenHeight / 2 &&
            ((Player1.PosY < ScreenHeight && Player2.PosY < ScreenHeight) || Player1.Action == 94 ||
             Player2.Action == 94)) {
            EndOnUpper();
            CameraY = StageHeight - Z * 150 / S;
        } else if (CameraY >= H / 2 + Z * 150 / S && h.PosY > ScreenHeight / 2 &&
                   ((Player1.PosY != 0 && Player2.PosY != 0) || Player1.Action == 94 || Player2.Action == 94)) {
            EndOnLower();
            VPanState = 0;
            CameraY = Z * 150 / S;
            CameraRefY -= StageHeight;
        }
    }
}

// Works from the human's position rather than the camera. Leaving the letterboxed stage area
// starts a transition and moves the whole scene, fighters included, by half the new stage size,
// scaled; with no room there, the human is held at the border.
void ScrollRoom() {
    FighterState& h = AdventureHuman();
    const int32_t x = h.PosX, y = h.PosY;
    const int32_t W = StageWidth, H = StageHeight;
    bool started = false;
    if (!InTransition()) {
        // 1. Vertical.
        if (y < LetterboxY) {
            if (StartUp()) {
                VPanState = -1;
                // dy is half the doubled height, scaled: a 480 height doubles to 960, giving 480,
                // and ScaleY 1.5 makes dy 720.
                const int32_t dy = static_cast<int32_t>(static_cast<float>(StageHeight / 2) * ScaleY);
                ShiftTrails(dy);
                MoveScene(0, dy, true);
                started = true;
            } else {
                h.PosY = LetterboxY;
            }
        } else if (y > LetterboxY + static_cast<int32_t>(static_cast<float>(H) * ScaleY)) {
            if (StartDown()) {
                VPanState = 1;
                MoveScene(0, -static_cast<int32_t>(static_cast<float>(StageHeight / 2) * ScaleY), true);
                started = true;
            } else {
                h.PosY = LetterboxY + static_cast<int32_t>(static_cast<float>(LogicalHeight) * ScaleY);
            }
        }
        // 2. Horizontal.
        if (!started) {
            // Horizontal moves are tried only when no vertical transition began in this call.
            if (x >= LetterboxX + static_cast<int32_t>(static_cast<float>(W) * ScaleX)) {
                if (StartRight()) MoveScene(-static_cast<int32_t>(static_cast<float>(StageWidth / 2) * ScaleX), 0, true);
                else h.PosX = LetterboxX + static_cast<int32_t>(static_cast<float>(LogicalWidth) * ScaleX);
            } else if (x < LetterboxX) {
                if (StartLeft()) MoveScene(static_cast<int32_t>(static_cast<float>(StageWidth / 2) * ScaleX), 0, true);
                else h.PosX = LetterboxX;
            }
        }
        return;
    }
    // 3.
    if (HorizontalPair()) {
        // The ending side depends on x: within a quarter of the doubled width (scaled) it ends on
        // the right room, otherwise on the left.
        if (x <= static_cast<int32_t>(static_cast<float>(W / 4) * ScaleX)) EndOnRight();
        else EndOnLeft();
    } else if (VerticalPair()) {
        // y past a quarter of the doubled height (scaled) ends on the upper room; otherwise it
        // ends on the lower room and VPanState clears.
        if (y > static_cast<int32_t>(static_cast<float>(H / 4) * ScaleY)) {
            EndOnUpper();
        } else {
            EndOnLower();
            VPanState = 0;
        }
    }
}

// Acts only in story stage 7. From room 11, with contact -52 and action 34 or 38, the human goes
// to room 3 at the bottom centre. From room 3, with contact % 10 == -1 and action 19 or 40, it
// returns to the saved spot, one margin lower.
void WarpRoom() {
    if (StoryStage != 7) return;
    FighterState& h = AdventureHuman();
    const int32_t contact = HumanSideNo() == 1 ? StageObjectTable[0].ContactP1 : StageObjectTable[0].ContactP2;
    const int32_t before = RoomNo;
    if (RoomNo == 11 && contact == -52 && (h.Action == 34 || h.Action == 38)) {
        WarpReturnPos[0] = h.PosX;
        WarpReturnPos[1] = h.PosY;
        RoomNo = 3;
        h.PosX = LetterboxX + static_cast<int32_t>(ScaleX * static_cast<float>(LogicalWidth) / 2);
        h.PosY = LetterboxY + static_cast<int32_t>(ScaleY * static_cast<float>(LogicalHeight - EdgeMargin));
        ScanStageObjects(1);
    } else if (RoomNo == 3 && contact % 10 == -1 && (h.Action == 19 || h.Action == 40)) {
        RoomNo = 11;
        h.PosX = WarpReturnPos[0];
        h.PosY = WarpReturnPos[1] + static_cast<int32_t>(ScaleY * static_cast<float>(EdgeMargin));
        h.Action = 19;
        h.IntroPose = 2;
        ScanStageObjects(1);
    }
    if (RoomNo != before) {
        const int32_t a = before, b = RoomNo;
        // Going from 11 to 3 gives dx = (1 - 3)*StageWidth*ScaleX and dy = (0 -
        // 1)*StageHeight*ScaleY; fighters are skipped because the human was placed directly.
        const int32_t dx = static_cast<int32_t>(static_cast<float>((a % 10 - b % 10) * StageWidth) * ScaleX);
        const int32_t dy = static_cast<int32_t>(static_cast<float>((b / 10 - a / 10) * StageHeight) * ScaleY);
        MoveScene(dx, dy, false);
    }
}

// Saves the old camera and picks a zoom: in to 50 while a fighter is in a listed action, in to 30
// while one is down or grabbed, and back to 100 otherwise. It eases the camera towards its target
// and clamps it, rescales objects about the screen centre for the zoom change, shifts them by half
// the camera movement, and returns the new PushStep.
int32_t FollowCamera() {
    const int32_t S = StageScale != 0 ? static_cast<int32_t>(StageScale) : 100;
    // 1.
    PrevCameraX = CameraX.load();
    CameraRefY = CameraY.load();
    const int32_t z0 = ZoomDenominator;
    const int32_t ws = static_cast<int32_t>(static_cast<float>(LogicalWidth) * ScaleX);
    const int32_t hs = static_cast<int32_t>(static_cast<float>(LogicalHeight) * ScaleY);
    FighterState& h = AdventureHuman();
    // 2.
    int32_t Z = z0;
    // With no zoom-in the camera target is the logical screen centre.
    int32_t tx = LogicalWidth / 2, ty = LogicalHeight / 2;
    auto posed = [](const FighterState& f) {
        const int32_t a = f.Action;
        return a == 32 || a == 48 || a == 49 || a == 50 || a == 33;
    };
    auto zoomIn = [&](int32_t floor) {
        if (Z > floor) {
            // Zooming in steps by 5 and zooming out by 10; reaching the floor or 100 resets
            // ZoomState to 0.
            Z -= 5;
            if (Z < floor) {
                Z = floor;
                ZoomState = 0;
            }
        }
        tx = h.PosX;
        ty = h.PosY;
    };
    if (posed(Player1) || posed(Player2)) zoomIn(50);
    else if (Player1.DownFrameCounter != 0 || Player2.DownFrameCounter != 0 || Player1.HeldByGrab || Player2.HeldByGrab)
        zoomIn(30);
    else if (Z < 100) {
        Z += 10;
        if (Z > 100) {
            Z = 100;
            ZoomState = 0;
        }
    }
    if (Z < 1) Z = 1;
    ZoomDenominator = Z;
    // Integer easing covers a tenth of the gap, so CameraX 100 heading for 300 moves by 20, and a
    // gap under 10 makes no move.
    CameraX += (tx - CameraX) / 10;
    CameraY += (ty - CameraY) / 10;
    // 3.
    const int32_t vw = (ws * Z / S) / 2, vh = (hs * Z / S) / 2;
    if (CameraX - vw < 0) CameraX = vw;
    if (CameraX + vw > LogicalWidth) CameraX = LogicalWidth - vw;
    if (CameraY - vh < 0) CameraY = vh;
    if (CameraY + vh > LogicalHeight) CameraY = LogicalHeight - vh;
    // 4. Follow the zoom change about the screen centre.
    const int32_t dz = z0 - Z;
    // Worked example: p = 100, ws/2 = 320, dz = 5 and S = 100 give 100 - 220*5/100 = 89.
    auto zx = [&](int32_t p) { return p - (ws / 2 - p) * dz / S; };
    auto zy = [&](int32_t p) { return p - (hs / 2 - p) * dz / S; };
    if (dz != 0) {
        for (FighterState* f : {&Player1, &Player2}) {
            // Fighters with SideBlowCounter 5 or -5 keep their position through the rescale.
            if (f->SideBlowCounter != 5 && f->SideBlowCounter != -5) {
                f->PosX = zx(f->PosX);
                f->PosY = zy(f->PosY);
            }
            if (f->Opt1Phase != 0) {
                f->Opt1Pos[0] = zx(f->Opt1Pos[0]);
                f->Opt1Pos[1] = zy(f->Opt1Pos[1]);
            }
            if (f->Opt2Phase != 0) {
                f->Opt2Pos[0] = zx(f->Opt2Pos[0]);
                f->Opt2Pos[1] = zy(f->Opt2Pos[1]);
            }
        }
        // Only items with nonzero codes below 10000 are rescaled, and only enemies not in action
        // 44.
        for (ItemObject& it : ItemObjectTable)
            if (it.Code != 0 && it.Code < 10000) {
                it.Pos.X = zx(it.Pos.X);
                it.Pos.Y = zy(it.Pos.Y);
            }
        for (EnemySlot& e : EnemySlots)
            if (e.Kind != 0 && e.Action != 44) {
                e.Pos.X = zx(e.Pos.X);
                e.Pos.Y = zy(e.Pos.Y);
            }
        std::lock_guard<std::recursive_mutex> lock(OptionLock());
        for (OptionObject* list : {EnemyOptionList, PlayerOptionList})
            for (OptionObject* o = list; o; o = o->Next) {
                if (o->State == 0) continue;
                o->X = zx(o->X);
                o->StartX = zx(o->StartX);
                o->CentreX = zx(o->CentreX);
                o->Y = zy(o->Y);
                o->StartY = zy(o->StartY);
                o->CentreY = zy(o->CentreY);
            }
    }
    // 5. Follow half the camera's movement.
    int32_t dx = (CameraX - PrevCameraX) * S / Z, dy = (CameraY - CameraRefY) * S / Z;
    // The camera movement is converted to scene units by S/Z and halved; a camera move of +20 at Z
    // = S shifts objects by -10.
    if (dx != 0 || dy != 0) {
        dx /= 2;
        dy /= 2;
        for (FighterState* f : {&Player1, &Player2}) {
            // X shifts only while SideBlowCounter is 0, but Y always shifts.
            if (f->SideBlowCounter == 0) f->PosX -= dx;
            f->PosY -= dy;
            if (f->Opt1Phase != 0) {
                f->Opt1Pos[0] -= dx;
                f->Opt1Pos[1] -= dy;
            }
            if (f->Opt2Phase != 0) {
                f->Opt2Pos[0] -= dx;
                f->Opt2Pos[1] -= dy;
            }
        }
        // Stage objects of nonzero kind shift their anchors.
        for (StageObject& so : StageObjectTable)
            if (so.Kind != 0) {
                so.Anchor.X -= dx;
                so.Anchor.Y -= dy;
            }
        for (ItemObject& it : ItemObjectTable)
            if (it.Code < 10000) {
                it.Pos.X -= dx;
                it.Pos.Y -= dy;
            }
        for (EnemySlot& e : EnemySlots)
            if (e.Kind != 0 && e.Action != 44) {
                e.Pos.X -= dx;
                e.Pos.Y -= dy;
            }
        std::lock_guard<std::recursive_mutex> lock(OptionLock());
        for (OptionObject* list : {EnemyOptionList, PlayerOptionList})
            for (OptionObject* o = list; o; o = o->Next) {
                if (o->State == 0) continue;
                o->X -= dx;
                o->StartX -= dx;
                o->CentreX -= dx;
                o->Y -= dy;
                o->StartY -= dy;
                o->CentreY -= dy;
            }
    }
    // 6.
    PushStep = static_cast<int32_t>(static_cast<float>(S * 12 / Z) * ScaleX);
    // Worked example: S 100, Z 50 and ScaleX 1 give PushStep 24.
    return PushStep;
}

// Draws a fighter's shadow from the top half of its frame texture at quarter height scale and near
// black, and stores its position in Translation. A fighter in action 94 or without a texture gets
// no shadow.
void DrawSideShadow(int side) {
    if (side != 1 && side != 2) return;
    FighterState& f = Fighter(side);
    FighterState& g = Fighter(side == 1 ? 2 : 1);
    if (f.Action == 94) return;
    TextureHandle& tex = f.FrameTexture;
    if (!tex.load()) return;
    int32_t o1 = GetShadowOffset(1), o2 = GetShadowOffset(2);
    // A grabbed player 1 halves player 2's offset, and a grabbed player 2 halves player 1's.
    if (Player1.HeldByGrab) o2 /= 2;
    if (Player2.HeldByGrab) o1 /= 2;
    const int32_t of = side == 1 ? o1 : o2, og = side == 1 ? o2 : o1;
    const int32_t Z = ZoomDenominator != 0 ? static_cast<int32_t>(ZoomDenominator) : 100;
    const int32_t w = static_cast<int32_t>(f.ImageInfo.Width), h = static_cast<int32_t>(f.ImageInfo.Height);
    const float k = static_cast<float>(f.Scale) / static_cast<float>(Z);
    const float tx = static_cast<float>(f.PosX) - static_cast<float>(f.Facing) * static_cast<float>(w) * k / 2.0f;
    float ty;
    // A grabbed fighter's shadow is placed from the other fighter's position, offset and image
    // height.
    if (f.HeldByGrab)
        ty = static_cast<float>(g.PosY + (og + static_cast<int32_t>(g.ImageInfo.Height) / 8 - h / 8) * g.Scale / Z);
    else
        ty = static_cast<float>(f.PosY + of * f.Scale / Z);
    f.Translation[0] = static_cast<int32_t>(tx);
    f.Translation[1] = static_cast<int32_t>(ty);
    const platform::RectI src{0, 0, w, h / 2};
    const platform::Vec2 scale{static_cast<float>(f.Facing) * k, 0.25f * static_cast<float>(f.Scale) / static_cast<float>(Z)};
    const platform::Vec2 centre{static_cast<float>(w) * k / 2.0f * static_cast<float>(f.Facing), static_cast<float>(h) * k / 4.0f};
    const platform::Vec2 pos{tx, ty};
    // The alpha is SceneAlpha - 50, so 255 gives 205; below 50 it wraps through & 255.
    const uint32_t colour = MakeArgb((SceneAlpha - 50) & 255, 10, 10, 10);
    // Makes up to three tries: it stops when the texture is gone or Draw returns true, and
    // otherwise sleeps FrameWaitMs (at least 1 ms) between tries.
    for (int attempt = 0; attempt < 3; ++attempt) {
        platform::Texture* t = tex.load();
        if (!t || platform::Sprite().Draw(t, &src, &scale, &centre, 0.0f, &pos, colour)) break;
        platform::SleepMs(static_cast<uint32_t>(FrameWaitMs > 0 ? FrameWaitMs.load() : 1));
    }
}

// Clears only the pan states and the warp position; room numbers and stage size are left as they
// are.
void ResetRooms() {
    PanState = 0;
    VPanState = 0;
    WarpReturnPos[0] = WarpReturnPos[1] = 0;
}
