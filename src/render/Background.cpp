/*
 * Draws the frame's backdrop and moves the fight camera. DrawBackground takes one of two paths. On
 * the title screen, DrawTitle scales the top 375 rows of StageTexture to the screen, draws the
 * stand and the animated parts, and overlays the highlight cell of GameMode. It sets TouchMode
 * when a fresh left click lands on that cell. Otherwise Camera, holding ZoomLock, eases
 * CameraX/CameraY toward the fighters and clamps them. It then shifts fighters, option slots,
 * stage objects, items and enemies by twice the camera's change, scaled by
 * StageScale/ZoomDenominator, so the world scrolls the other way. PrevCameraX/Y must be latched
 * after every step, because the next step's scroll is measured from them.
 */
#include "render/Background.h"

#include <mutex>

#include "state/FighterState.h"
#include "state/Zoom.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "objects/ItemObjects.h"
#include "state/Camera.h"
#include "render/SceneColour.h"
#include "render/SceneThreads.h"
#include "render/StageLayers.h"
#include "state/StageObjects.h"
#include "render/StagePictures.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "state/EnemySlots.h"
#include "state/RoundState.h"

// Set to the letterbox origin on the title path and to zero by the camera step. The picture draws
// take it as their translation.
platform::Vec2 BackgroundPos;

namespace {

// The title picture's top 375 rows are the screen; the highlight cells lie below them.
constexpr int32_t kTitleRows = 375;

// One title menu highlight: the game mode it belongs to, its position on the 500x375 title grid,
// and its source rectangle in the part of the title picture below row 375.
struct HighlightCell {
    int32_t mode;
    int32_t x, y;
    platform::RectI src;
};
// TitleHighlightCell searches this table in order and returns the first match for a mode. Modes 2
// and 12 share one cell, and the negative modes have cells of their own.
constexpr HighlightCell kHighlights[] = {
    {0, 160, 255, {23, 377, 224, 434}},   {1, 156, 261, {25, 738, 223, 778}},
    {2, 185, 261, {232, 742, 384, 781}},  {12, 185, 261, {232, 742, 384, 781}},
    {3, 185, 250, {394, 743, 494, 785}},  {-1, 150, 256, {262, 377, 486, 425}},
    {-2, 149, 257, {6, 437, 245, 494}},   {-3, 203, 259, {318, 440, 432, 493}},
};

// Compares the window's aspect with 4:3 using integer arithmetic. For example, 800x600 gives 800 <
// 800, which is false; 700x600 gives 700 < 800, which is true.
bool WindowNarrowerThan43() {
    const int32_t w = WindowRect.right - WindowRect.left;
    const int32_t h = WindowRect.bottom - WindowRect.top;
    return w < h * 4 / 3;
}

// Draws the title picture, the stand, the animated parts and the current mode's highlight, then
// tests the mouse against the highlight.
void DrawTitle() {
    BackgroundPos = {static_cast<float>(LetterboxX), static_cast<float>(LetterboxY)};
    const bool gym = SceneThreadRunning(SceneThread::Gym);
    const int32_t W = static_cast<int32_t>(StageImageInfo.Width);
    const int32_t H = static_cast<int32_t>(StageImageInfo.Height);
    const uint32_t colour = SceneColour();
    // The scale that fits the title grid to the screen. It works by width (500 columns) when the
    // window is narrower than 4:3 and by height (375 rows) otherwise; a ScreenHeight of 750 gives
    // s = 2.
    const float s = WindowNarrowerThan43() ? static_cast<float>(ScreenWidth) / 500.0f
                                           : static_cast<float>(ScreenHeight) / static_cast<float>(kTitleRows);
    // While the Gym scene thread runs, the whole picture is stretched to LogicalWidth x
    // (ScreenHeight - 250). Nothing else is drawn: no stand, no highlight, no click test.
    if (gym) {
        const platform::RectI src{0, 0, W, H};
        // A zero width or height gives a scale of zero instead of a division by zero.
        const platform::Vec2 scale{W ? static_cast<float>(LogicalWidth) / static_cast<float>(W) : 0.0f,
                                   H ? static_cast<float>(ScreenHeight - 250) / static_cast<float>(H) : 0.0f};
        platform::Sprite().Draw(StageTexture, &src, &scale, nullptr, 0.0f, &BackgroundPos, colour);
        return;
    }
    // Only the top kTitleRows rows form the screen; the highlight cells below them are drawn
    // separately.
    const platform::RectI src{0, 0, W, kTitleRows};
    const platform::Vec2 scale{s, s};
    platform::Sprite().Draw(StageTexture, &src, &scale, nullptr, 0.0f, &BackgroundPos, colour);

    DrawTitleStand();
    for (int p = 0; p < 4; ++p) AnimateStageParts(p);

    int32_t x = 0, y = 0;
    platform::RectI cell;
    // A mode without a cell ends the draw here. TouchMode keeps the 0 that DrawBackground set.
    if (!TitleHighlightCell(GameMode, x, y, cell)) return;
    // Mode 3's cell is drawn at 1.5 times the height-based scale, but its position below still
    // uses s.
    const float hs = GameMode == 3 ? 1.5f * static_cast<float>(ScreenHeight) / static_cast<float>(kTitleRows) : s;
    // The grid position is scaled by s and shifted by the letterbox. For example, x = 160 with s =
    // 2 and LetterboxX = 40 gives 360.
    const platform::Vec2 pos{static_cast<float>(x) * s + static_cast<float>(LetterboxX),
                             static_cast<float>(y) * s + static_cast<float>(LetterboxY)};
    const platform::Vec2 hscale{hs, hs};
    platform::Sprite().Draw(StageTexture, &cell, &hscale, nullptr, 0.0f, &pos, colour);

    // A fresh left click on the highlight confirms the item.
    const float msx = MouseScale.x.load(), msy = MouseScale.y.load();
    // A zero mouse scale would make the divisions below meaningless, so the click test is skipped.
    if (msx == 0.0f || msy == 0.0f) return;
    // Dividing by MouseScale brings the mouse point into the same screen pixels as pos.
    const float mx = static_cast<float>(MousePoint.x.load()) / msx;
    const float my = static_cast<float>(MousePoint.y.load()) / msy;
    // The far edges of the drawn cell. For example, the mode 0 cell {23,377,224,434} at hs = 2
    // covers 402 x 114 pixels from pos.
    const float x1 = pos.x + static_cast<float>(cell.right - cell.left) * hs;
    const float y1 = pos.y + static_cast<float>(cell.bottom - cell.top) * hs;
    // Only a press of button 1 while MouseHeld is clear counts. TouchMode then stays 1 until the
    // next DrawBackground clears it.
    if (mx >= pos.x && mx <= x1 && my >= pos.y && my <= y1 && MouseButton == 1 && !MouseHeld) TouchMode = 1;
}

// A zero last decimal digit of ControlDigits marks the side as driven here: 20 counts, 21 does
// not.
bool PlayerDriven(const FighterState& f) { return f.ControlDigits % 10 == 0; }
// True when no hit, down, swing or side-blow counter is running.
bool Clean(const FighterState& f) {
    return f.HitFrameCounter == 0 && f.DownFrameCounter == 0 && f.SwingFrameCounter == 0 && f.SideBlowCounter == 0;
}

// Case 3.2 / 3.3: a fighter in the air high up takes the camera along with it.
bool FollowUp(const FighterState& f, int32_t zd) {
    // The height threshold is h/3 minus the top of box 1, scaled by Scale/zd. For example, h = 300
    // and top = 20 at Scale = zd give PosY <= 80. The fighter must also be off the ground, neither
    // side frozen, neither in action 47, and SMF[1] must be 69.
    const int32_t h = f.ImageInfo.Height;
    const int32_t top = f.Boxes[1][BoxTop];
    return f.PosY <= static_cast<int32_t>(static_cast<int64_t>(h / 3 - top) * f.Scale / zd) && !f.OnGround &&
           f.PosY < f.GroundY && Player1.Freeze == 0 && Player2.Freeze == 0 && Player1.Action != 47 &&
           Player2.Action != 47 && SMF[1] == 69;
}

// Changes CameraY by the first case that matches, in priority order: a pull-up of 12 during
// afterimages, following an airborne fighter (P2 is tested before P1), easing toward the grounded
// floor offsets, and finally easing toward the fighters or ViewCentreY. Each ease moves a seventh
// of the gap with integer division, so a gap under 7 is left as it is.
void Vertical(FighterState& focus, const bool stood[2], int32_t zd) {
    FighterState& p1 = Player1;
    FighterState& p2 = Player2;
    auto nearTop = [&](const FighterState& f) {
        // A fighter counts as near the top when PosY is within three times EdgeMargin scaled by
        // Scale/zd.
        return f.PosY <= static_cast<int32_t>(static_cast<int64_t>(EdgeMargin) * f.Scale / zd) * 3;
    };
    auto busy = [](const FighterState& f) { return !Clean(f) || f.Action == 57 || f.ThrowPhase == 3; };
    // A room number exactly 10 above the neighbour's raises the grounded targets: the sum times
    // 2/3 (four thirds of the mean) instead of the mean.
    const bool roomAbove = RoomNo - NeighbourRoomNo == 10;

    if ((nearTop(p1) || nearTop(p2)) && p1.Freeze == 0 && p2.Freeze == 0 && (busy(p1) || busy(p2)) &&
        (p1.AfterimageOn || p2.AfterimageOn)) {
        CameraY -= 12;
    } else if (FollowUp(p2, zd)) {
        // Follows by a sixth of the distance the fighter has risen or fallen since TrailPos[1].
        CameraY += (p2.PosY - p2.Trail.TrailPos[1].Y) / 6;
    } else if (FollowUp(p1, zd)) {
        CameraY += (p1.PosY - p1.Trail.TrailPos[1].Y) / 6;
    } else if (p1.OnGround && p2.OnGround &&
               ((PlayerDriven(p1) && PlayerDriven(p2) && p1.DummyMode == 0 && p2.DummyMode == 0) ||
                (!PlayerDriven(p1) && !PlayerDriven(p2)))) {
        // The grounded cases switch the afterimages off.
        p1.AfterimageOn = 0;
        p2.AfterimageOn = 0;
        const int32_t sum = p1.FloorOffset + p2.FloorOffset;
        // For example, floor offsets of 100 and 140 give a target of 120, or 160 when roomAbove is
        // true.
        const int32_t target = roomAbove ? sum * 2 / 3 : sum / 2;
        CameraY += (target - CameraY) / 7;
    } else if (p1.OnGround && PlayerDriven(p1) && p1.DummyMode == 0) {
        p1.AfterimageOn = 0;
        const int32_t target = roomAbove ? p1.FloorOffset * 4 / 3 : static_cast<int32_t>(p1.FloorOffset);
        CameraY += (target - CameraY) / 7;
    } else if (p2.OnGround && PlayerDriven(p2) && p2.DummyMode == 0) {
        p2.AfterimageOn = 0;
        const int32_t target = roomAbove ? p2.FloorOffset * 4 / 3 : static_cast<int32_t>(p2.FloorOffset);
        CameraY += (target - CameraY) / 7;
    } else if (CameraY != ViewCentreY) {
        // The focus's index picks its entry in stood.
        const int focusIndex = &focus == &p1 ? 0 : 1;
        // Easing applies only when the focus is low on screen, at or below its ground line, or
        // stood before the move.
        const bool nearFloor =
            focus.PosY >= ScreenHeight - 4 * EdgeMargin || focus.PosY >= focus.GroundY || stood[focusIndex];
        if (nearFloor) {
            // An afterimage on one side while the other is hit drops the camera by 12 per call.
            // Otherwise the camera eases toward the mean height when both sides are airborne, or
            // back to ViewCentreY.
            if ((p1.AfterimageOn && p2.HitFrameCounter != 0) || (p2.AfterimageOn && p1.HitFrameCounter != 0))
                CameraY += 12;
            else if (p1.PosY < p1.GroundY && p2.PosY < p2.GroundY)
                CameraY += ((p1.PosY + p2.PosY) / 2 - CameraY) / 7;
            else
                CameraY += (ViewCentreY - CameraY) / 7;
        }
    }
}

// Case 6.2 to 6.5: a side pressing a screen edge pans the camera, unless the other side holds
// the opposite edge (in the duel scene), a side blow runs or the camera is at its bound.
// Returns true when the case matched (panned or not).
bool EdgePan(FighterState& me, FighterState& other, bool meIsP1, int32_t zd, int32_t ss) {
    // HumanSide 0 or 1 counts as P1's side, and 2 or more as P2's.
    const bool humanMine = meIsP1 ? HumanSide <= 1 : HumanSide >= 2;
    const bool moved = me.Trail.TrailPos[3].X != me.PosX;
    // The case applies only when this side moved horizontally since TrailPos[3], is not in action
    // 33, and either SMF[1] is 69 or the side is the human's.
    if (!moved || me.Action == 33 || !(SMF[1] == 69 || humanMine)) return false;
    const int32_t margin = 2 * EdgeMargin;
    // Half the walk speed in logical pixels. For example, WalkSpeed 20 at LogicalWidth 640 gives
    // 12800/1000 = 12, then 6.
    const int32_t step = (me.WalkSpeed * LogicalWidth / 1000) / 2;
    const bool blowFree = Player1.SideBlowCounter == 0 && Player2.SideBlowCounter == 0;
    if (me.PosX <= margin) {
        const bool otherFree = other.PosX < LogicalWidth - margin || (SMF[1] != 69 && humanMine);
        // The left bound is a quarter of LogicalWidth scaled by zd/ss; 640 at zd = ss gives 160.
        if (otherFree && blowFree && CameraX > static_cast<int32_t>(static_cast<int64_t>(LogicalWidth / 4) * zd / ss))
            CameraX -= step;
        // Returns true even without a pan, so the other side is not tried.
        return true;
    }
    if (me.PosX >= LogicalWidth - margin) {
        const bool otherFree = other.PosX > margin || (SMF[1] != 69 && humanMine);
        // The right bound lies a quarter of the scaled LogicalWidth short of StageWidth. For
        // example, 2000 - 640/4 gives 1840.
        const int32_t bound = StageWidth - static_cast<int32_t>(static_cast<int64_t>(LogicalWidth) * zd / ss) / 4;
        if (otherFree && blowFree && CameraX < bound) CameraX += step;
        return true;
    }
    return false;
}

// Runs the whole camera step under ZoomLock. Steps 2 to 10 (follow, limits, vertical scroll,
// ground lines, landing) are skipped while Paused is 1. The horizontal and vertical world scroll
// of steps 11 and 12 always runs, because it works from the difference to PrevCameraX/Y.
void Camera() {
    FighterState& p1 = Player1;
    FighterState& p2 = Player2;
    // The camera follows the human's side.
    FighterState& focus = HumanSide <= 1 ? p1 : p2;
    // The data may make the zoom or the stage scale zero: count it as 1.
    const int32_t zd = ZoomDenominator != 0 ? static_cast<int32_t>(ZoomDenominator) : 1;
    const int32_t ss = StageScale != 0 ? static_cast<int32_t>(StageScale) : 1;

    // Held until the function returns, so it covers every move of the world. The caller must not
    // already hold it.
    std::lock_guard<std::mutex> zoom(ZoomLock);

    // 1. Who stood on their ground line before the camera moved.
    const bool stood[2] = {p1.PosY == p1.GroundY, p2.PosY == p2.GroundY};
    // Snapshotted before anything moves, so step 12 can set these enemies back onto their shifted
    // ground lines.
    bool enemyStood[EnemySlotCount];
    for (int k = 0; k < EnemySlotCount; ++k)
        enemyStood[k] = EnemySlots[k].Kind != 0 && EnemySlots[k].Pos.Y == EnemySlots[k].GroundY;

    if (Paused != 1) {
        // 2-3. Vertical follow.
        if ((p1.Action == kActionNone || p2.Action == kActionNone) && (p1.HeldByGrab || p2.HeldByGrab || zd < 150)) {
            // With a side that has no action, and a grab or a zoom under 150, the camera moves a
            // fifth of the way to the focus on both axes instead of running the vertical cases.
            CameraX += (focus.PosX - CameraX) / 5;
            CameraY += (focus.PosY - CameraY) / 5;
        } else {
            Vertical(focus, stood, zd);
        }
        // 4. Never below the rest point.
        if (CameraY > ViewCentreY) CameraY = static_cast<int32_t>(ViewCentreY);
        // 5. Broken objects settle while the camera rests.
        if (CameraY == ViewCentreY)
            for (StageObject& o : StageObjectTable)
                if ((o.Kind == 5 || o.Kind == 7) && o.Anchor.Y < o.FloorY) {
                    // Raised broken objects of kinds 5 and 7 fall three quarters of PushStep per
                    // frame and stop at their floor.
                    o.Anchor.Y += PushStep * 3 / 4;
                    if (o.Anchor.Y > o.FloorY) o.Anchor.Y = o.FloorY;
                }
        // 6. Horizontal.
        auto winPose = [](int32_t a) { return a == 32 || a == 48 || a == 49 || a == 50; };
        // During these actions the camera moves a tenth of the way to the focus instead of panning
        // at an edge.
        if (winPose(p1.Action) || winPose(p2.Action)) {
            CameraX += (focus.PosX - CameraX) / 10;
        } else if (!EdgePan(p1, p2, true, zd, ss)) {
            // P2's edge case is tried only when P1's did not match.
            EdgePan(p2, p1, false, zd, ss);
        }
        // 7. Limits.
        const int32_t low = static_cast<int32_t>(static_cast<int64_t>(250) * zd / ss);
        // The lower limit is 250 scaled by zd/ss: 250 at zd = ss, and 375 at zd = 150 with ss =
        // 100.
        if (CameraX < low) CameraX = low;
        // A zero StageWidth is counted as 1 so the division below stays defined.
        const double sw = StageWidth != 0 ? StageWidth : 1;
        // This equals sw - (zd/ss)/4*1000. For example, sw = 2000 at zd = ss gives 2000 - 250 =
        // 1750.
        const double high = sw * (1.0 - (static_cast<double>(zd) / ss / 4 * 1000) / sw);
        if (CameraX >= high) CameraX = static_cast<int32_t>(high);

        // 8. Vertical world scroll.
        const int32_t dY =
            2 * static_cast<int32_t>(static_cast<int64_t>(CameraY - PrevCameraY) * ss / zd);
        // dY is twice the camera's vertical change scaled by ss/zd. For example, the camera rising
        // by 5 at zd = ss gives dY = -10, which moves everything 10 down.
        FighterState* both[2] = {&p1, &p2};
        for (int k = 0; k < 2; ++k) {
            both[k]->PosY -= dY;
            // A side that stood before the move stays on its ground line unless its action is 89.
            if (stood[k] && both[k]->Action != 89) both[k]->PosY = static_cast<int32_t>(both[k]->GroundY);
        }
        // 9. Ground lines.
        for (FighterState* f : both) {
            // The new ground line is LogicalHeight minus the scaled FloorMargin and apex, plus
            // twice the camera's height above ViewCentreY, all times ScaleY. A fighter exactly on
            // the old line is put on the new one.
            const int32_t oldGround = f->GroundY;
            const int64_t inner = static_cast<int64_t>(LogicalHeight) - static_cast<int64_t>(FloorMargin) * ss / zd -
                                  static_cast<int64_t>(f->ApexY) * f->Scale / zd +
                                  2 * static_cast<int64_t>(ViewCentreY - CameraY) * ss / zd;
            f->GroundY = static_cast<int32_t>(ScaleY * static_cast<float>(inner));
            if (f->PosY == oldGround) f->PosY = static_cast<int32_t>(f->GroundY);
        }
        // 10. Landing clears the object flags and the afterimages.
        for (int k = 0; k < 2; ++k) {
            FighterState& f = *both[k];
            // Reaching the ground line clears OnGround and StandOnObject and switches both
            // afterimages off.
            if (f.PosY == f.GroundY) {
                f.OnGround = 0;
                f.StandOnObject = 0;
                p1.AfterimageOn = 0;
                p2.AfterimageOn = 0;
            }
            // A side that is on the ground or has no action switches the other side's afterimage
            // off.
            if (f.OnGround || f.Action == kActionNone) both[1 - k]->AfterimageOn = 0;
        }
    }

    // 11-12. Horizontal world scroll (also while paused).
    BackgroundPos = {0.0f, 0.0f};
    // Both deltas are recomputed here because this part also runs while paused, when step 8 was
    // skipped.
    const int32_t dX = 2 * static_cast<int32_t>(static_cast<int64_t>(CameraX - PrevCameraX) * ss / zd);
    const int32_t dY = 2 * static_cast<int32_t>(static_cast<int64_t>(CameraY - PrevCameraY) * ss / zd);
    // A side-blow counter pins that fighter's X.
    if (p1.SideBlowCounter == 0) p1.PosX -= dX;
    if (p2.SideBlowCounter == 0) p2.PosX -= dX;
    struct Slot {
        Shared<int32_t>* phase;
        Shared<int32_t>* pos;
    };
    // The two option slots of each fighter. A non-zero phase marks the slot as active; pos[0] is
    // its X and pos[1] its Y.
    const Slot slots[4] = {{&p1.Opt1Phase, p1.Opt1Pos}, {&p2.Opt1Phase, p2.Opt1Pos},
                           {&p1.Opt2Phase, p1.Opt2Pos}, {&p2.Opt2Phase, p2.Opt2Pos}};
    for (const Slot& s : slots)
        if (*s.phase != 0) s.pos[0] -= dX;
    for (const Slot& s : slots)
        if (*s.phase != 0) s.pos[1] -= dY;
    // Kind 0 entries are empty. Anchors are kept no lower than their shifted floor.
    for (StageObject& o : StageObjectTable) {
        if (o.Kind == 0) continue;
        o.FloorY -= dY;
        o.Anchor.X -= dX;
        o.Anchor.Y -= dY;
        if (o.Anchor.Y > o.FloorY) o.Anchor.Y = o.FloorY;
    }
    // Items with code 10000 or above do not scroll.
    for (ItemObject& it : ItemObjectTable)
        if (it.Code < 10000) {
            it.Pos.X -= dX;
            it.Pos.Y -= dY;
        }
    for (int k = 0; k < EnemySlotCount; ++k) {
        EnemySlot& e = EnemySlots[k];
        // Empty slots and enemies in action 44 stay where they are.
        if (e.Kind == 0 || e.Action == 44) continue;
        e.GroundY -= dY;
        e.Pos.X -= dX;
        e.Pos.Y -= dY;
        // An enemy held by a fighter is neither set onto nor clamped to its ground line.
        if (!e.HeldByFighter) {
            if (enemyStood[k]) e.Pos.Y = static_cast<int32_t>(e.GroundY);
            if (e.Pos.Y > e.GroundY) e.Pos.Y = static_cast<int32_t>(e.GroundY);
        }
    }
}

} // namespace

// A linear search that returns the first entry of the mode. The outputs are left untouched when it
// returns false.
bool TitleHighlightCell(int32_t gameMode, int32_t& x, int32_t& y, platform::RectI& src) {
    for (const HighlightCell& c : kHighlights)
        if (c.mode == gameMode) {
            x = c.x;
            y = c.y;
            src = c.src;
            return true;
        }
    return false;
}

// The previous position is latched after Camera, so the next step scrolls the world only by what
// moves from here on. The intro positions follow the moved camera.
void StepFightCamera() {
    Camera();
    PrevCameraX = static_cast<int32_t>(CameraX);
    PrevCameraY = static_cast<int32_t>(CameraY);
    SetIntroPosition();
}

// TouchMode is cleared on every call with a texture, so only a click seen in this frame's title
// draw sets it. The title path latches the camera without moving it, so no stale difference
// scrolls the world once fighting starts.
void DrawBackground() {
    if (!StageTexture) return;
    TouchMode = 0;
    if (SceneThreadRunning(SceneThread::Title)) {
        DrawTitle();
        PrevCameraX = static_cast<int32_t>(CameraX);
        PrevCameraY = static_cast<int32_t>(CameraY);
        SetIntroPosition();
    } else if (!FightTickOwnsCamera) {
        // Skipped while the fight tick steps the camera itself, so the camera never moves twice in
        // one frame.
        StepFightCamera();
    }
}

// Clears only the translation; the camera itself is left as it is.
void ResetBackground() { BackgroundPos = {0.0f, 0.0f}; }
