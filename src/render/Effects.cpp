// Afterimages, shadows, hit sparks and the round-end burst (see Effects.h).
#include "render/Effects.h"

#include <cstring>
#include <memory>
#include <mutex>

#include "state/FighterState.h"
#include "fighter/FrameTextures.h"
#include "state/Zoom.h"
#include "state/SceneState.h"
#include "state/Camera.h"
#include "render/SceneColour.h"
#include "render/Scene.h"
#include "shell/DecodedPictures.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "state/EnemySlots.h"
#include "fighter/Zoom.h"
#include "flow/SceneFolder.h"
#include "shell/FileCache.h"

// Turned through SpriteRadians for the burst rays. It advances 20 per ray and is reset to 0 in
// round-end state 7.
Shared<int32_t> BurstAngle;
platform::Vec2 BurstPoint;

namespace {

// Afterimages come from the frames the fighter showed a moment ago: the same few pictures come
// back again and again, so each is decoded once and kept.
DecodedPictureTable Decoded(64);

constexpr int32_t kLag = 3;          // an afterimage shows the frame drawn three frames ago
constexpr int32_t kSlowLag = 7;      // ... seven under the opponent's lag effect
constexpr int kTrailImages = 10;     // TrailImage entries 0..9
constexpr int kTrailPositions = 11;  // TrailPos entries 0..10

// A zero zoom is counted as 1 so the divisions by it stay defined.
int32_t Zoom() {
    const int32_t z = ZoomDenominator;
    return z != 0 ? z : 1;
}
// Stages narrower than 1000 draw sparks and bursts at a larger multiplier.
bool NarrowStage() { return StageWidth < 1000; }

// The opponent's lag effect holds the side back (while the side itself is not hit or guarding).
bool LagCondition(const FighterState& f, const FighterState& o) {
    // True while the opponent's super effect runs and this side is not hit, down or guarding. The
    // afterimages then lag seven frames instead of three.
    return o.SuperEffectTimer != 0 && f.HitFrameCounter == 0 && f.DownFrameCounter == 0 && f.GuardFrameCounter == 0;
}

// The effect sheet's cell: a fifth of its width, square.
int32_t SheetCell() { return static_cast<int32_t>(EffectSheetInfo.Width) / 5; }
int32_t SheetWidth() { return static_cast<int32_t>(EffectSheetInfo.Width); }

platform::Vec2 V(float x, float y) { return platform::Vec2{x, y}; }

} // namespace

// ------------------------------------------------------------------------- effect slots
void LoadEffectSlot(int side, int32_t slot) {
    // Only slots 0 to 3 exist.
    if (slot < 0 || slot > 3) return;
    FighterState& f = Fighter(side);
    // Slot 2 gives TrailImage index 3 + 4 = 7. Under lag it gives 7 + 4 = 11, which is out of
    // range, so under lag only slots 0 and 1 load.
    const int index = (LagCondition(f, OtherFighter(side)) ? kSlowLag : kLag) + 2 * slot;
    if (index >= kTrailImages) return;
    // A local copy with a forced terminator, so a full path entry cannot run past its buffer.
    char path[sizeof f.Trail.TrailImage[0]];
    std::memcpy(path, f.Trail.TrailImage[index], sizeof path);
    path[sizeof path - 1] = 0;
    if (path[0] == 0) return;
    // Only files already in the cache are used; without a block the slot keeps what it has.
    const std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return;
    // Made first, then put in the slot under the render lock with the old one released: a frame
    // never meets a released texture. A file that is no picture leaves the slot empty.
    const DecodedPicture pic = Decoded.Decode(path, block);
    platform::Texture* fresh = pic.Texture;
    // The swap, the size and the release of the old texture all happen under the render lock, so a
    // frame never sees a size that does not match its texture.
    std::lock_guard<SceneLock> render(RenderLock);
    platform::Texture* old = f.EffectTextures[slot].exchange(fresh);
    platform::ImageInfo info;
    info.Width = static_cast<uint32_t>(fresh ? pic.Width : 0);
    info.Height = static_cast<uint32_t>(fresh ? pic.Height : 0);
    f.EffectImageInfo[slot] = info;
    platform::ReleaseTexture(old);
}

void FLoadEffectSlot(int32_t slot) { LoadEffectSlot(1, slot); }
void SLoadEffectSlot(int32_t slot) { LoadEffectSlot(2, slot); }

// Draws the slot's afterimage at the trail point one entry after its picture's, in the colour of
// EffectKind, then empties the slot.
void DrawEffectSlot(int side, int32_t slot) {
    if (slot < 0 || slot > 3) return;
    FighterState& f = Fighter(side);
    const FighterState& o = OtherFighter(side);
    platform::Texture* tex = f.EffectTextures[slot].load();
    if (f.Action == kActionNone || tex == nullptr) return;

    const int32_t w = f.EffectImageInfo[slot].Width;
    int32_t h = f.EffectImageInfo[slot].Height;
    // For these fighters the whole picture counts as the top half, so the height is doubled before
    // it is halved below.
    if (FighterHasNoTintHalf(f.FighterNo)) h *= 2;
    // Slot 0 normally takes TrailPos 4. Under lag, slot 1 takes 10 and slots 2 and 3 are not
    // drawn, but they are still emptied below.
    const int index = (LagCondition(f, o) ? kSlowLag + 1 : kLag + 1) + 2 * slot;
    if (index < kTrailPositions) {
        const TrailPoint at = f.Trail.TrailPos[index];
        const float z = static_cast<float>(Zoom());
        const float scale = static_cast<float>(f.Scale);
        const int32_t facing = f.Facing, flip = f.FlipY;
        // Centred on the trail point horizontally by facing, and shifted up by a quarter of the
        // scaled height by FlipY.
        const platform::Vec2 t = V(static_cast<float>(at.X) - static_cast<float>(facing) * w * scale / z / 2.0f,
                                   static_cast<float>(at.Y) - static_cast<float>(flip) * h * scale / z / 4.0f);
        f.Translation[0] = t.x;
        f.Translation[1] = t.y;
        const platform::Vec2 s = V(static_cast<float>(facing) * scale / z, static_cast<float>(flip) * scale / z);
        const int32_t half = static_cast<int32_t>(static_cast<uint32_t>(h) / 2u);
        const platform::RectI picture{0, 0, w, half};
        // Per-slot channel value: 252, 214, 176 and 138 for slots 0 to 3.
        const int32_t v = ((4 - slot) * 38 + 100) % 256;
        uint32_t colour = 0;
        bool draw = true;
        switch (static_cast<int32_t>(f.EffectKind)) {
        // Kinds 0 to 7 use fixed colours with alpha 200, kind 8 the scene colour plus a tint pass,
        // and any other kind draws nothing.
        case 0: colour = MakeArgb(200, 79, 122, 231); break;
        case 1: colour = MakeArgb(200, 100, 100, 100); break;
        case 2: colour = MakeArgb(200, 100, 100, v); break;
        case 3: colour = MakeArgb(200, 100, v, 100); break;
        case 4: colour = MakeArgb(200, 100, v, v); break;
        case 5: colour = MakeArgb(200, v, 100, 100); break;
        case 6: colour = MakeArgb(200, v, 100, v); break;
        case 7: colour = MakeArgb(200, v, v, 100); break;
        case 8:
            colour = SceneColour();
            break;
        default: draw = false; break;
        }
        if (draw) {
            platform::Sprite().Draw(tex, &picture, &s, nullptr, 0.0f, &t, colour);
            // The lower half of the picture is drawn over the upper half in the fighter's own
            // tint.
            if (f.EffectKind == 8 && !FighterHasNoTintHalf(f.FighterNo)) {
                const platform::RectI tint{0, half, w, h};
                platform::Sprite().Draw(tex, &tint, &s, nullptr, 0.0f, &t, MakeArgb(f.TintA, f.TintR, f.TintG, f.TintB));
            }
        }
    }
    // Each loaded picture is shown at most once: the slot lets go of the texture it drew.
    if (f.EffectTextures[slot].load() == tex) {
        platform::Texture* drawn = f.EffectTextures[slot].exchange(nullptr);
        platform::ReleaseTexture(drawn);
    }
}

void FDrawEffectSlot(int32_t slot) { DrawEffectSlot(1, slot); }
void SDrawEffectSlot(int32_t slot) { DrawEffectSlot(2, slot); }

// ------------------------------------------------------------------------------ shadows
namespace {

// A shadow offset for each fighter number; 50 for any number not listed. For number 11, throw
// codes whose hundreds are 3 or 4 give 90, and any other code gives 15.
int32_t ShadowOffsetOf(int32_t number, int32_t throwCode) {
    switch (number) {
    case 1: case 2: return 75;
    case 3: return 25;
    case 4: case 9: return 65;
    case 5: return 52;
    case 6: case 8: case 20: return 40;
    case 7: case 10: case 12: case 18: return 70;
    case 11: {
        const int32_t t = throwCode / 100;
        return (t == 3 || t == 4) ? 90 : 15;
    }
    case 13: return 30;
    case 14: return 45;
    case 15: return 60;
    case 16: return 50;
    case 17: return 20;
    case 19: return 72;
    case 21: return -40;
    case 22: case 23: case 24: return 0;
    case 25: return 80;
    default: return 50;
    }
}

// Stages whose shiny floor mirrors the fighters upwards.
bool ReflectionStage() {
    // Compared with StageFolder exactly.
    for (const char* s : {"6A", "8A", "5A", "16A", "4A", "2A", "17A", "3A"})
        if (std::strcmp(StageFolder, s) == 0) return true;
    return false;
}

struct FrameSize {
    int32_t W = 0, H = 0;
};

// Draws the top half of the fighter's frame squashed to a quarter of its height in near-black, at
// floor level. On reflection stages it is flipped upward and moved below the feet.
void DrawShadowOf(int side, int32_t o, int32_t oOther, bool reflect, const FrameSize& mine, const FrameSize& theirs,
                  platform::Texture* tex) {
    FighterState& f = Fighter(side);
    const FighterState& other = OtherFighter(side);
    // Drawn only while the camera is near its rest point or the fighter is on an object, and never
    // without an action.
    if (!((CameraY >= ViewCentreY - EdgeMargin || f.OnGround) && f.Action != kActionNone)) return;
    const int32_t z = Zoom();
    const float s = static_cast<float>(f.Scale) / static_cast<float>(z);
    const int32_t facing = f.Facing;
    const float tx = static_cast<float>(f.PosX) - static_cast<float>(facing) * static_cast<float>(mine.W) * s / 2.0f;

    const bool otherHeld = other.HeldByGrab != 0;
    const bool savedFree = f.SavedScale == 0;
    // On a reflection stage P1 counts as free only when both conditions hold; in every other case
    // one is enough.
    const bool free = (side == 1 && reflect) ? (savedFree && !otherHeld) : (savedFree || !otherHeld);
    const bool airborne = f.PosY < f.GroundY && !f.OnGround && free;
    // A fighter on an object casts its shadow at its floor offset less the shadow offset;
    // otherwise at its ground line.
    const int32_t floor = f.StandOnObject ? f.FloorOffset - o : static_cast<int32_t>(f.GroundY);
    const int32_t lift = static_cast<int32_t>(static_cast<int64_t>(o) * f.Scale / z);
    const int32_t heldLift =
        static_cast<int32_t>(static_cast<int64_t>(oOther + theirs.H / 8 + (reflect ? mine.H / 8 : -(mine.H / 8))) *
                             other.Scale / z);
    // The reflection drops 13/60 of ShadowHeight, scaled, below the chosen point.
    const float below = reflect ? static_cast<float>(f.ShadowHeight * 13 / 60) * s : 0.0f;
    float ty;
    // A held fighter's shadow follows the holder's position, an airborne free one stays at the
    // floor, and any other one is at its own feet.
    if (f.HeldByGrab)
        ty = static_cast<float>(other.PosY + heldLift);
    else if (airborne)
        ty = static_cast<float>(floor + lift) + below;
    else
        ty = static_cast<float>(f.PosY + lift) + below;

    const platform::RectI src{0, 0, mine.W, static_cast<int32_t>(static_cast<uint32_t>(mine.H) / 2u)};
    const platform::Vec2 scale = V(static_cast<float>(facing) * s, (reflect ? -0.25f : 0.25f) * s);
    const platform::Vec2 at = V(tx, ty);
    // The alpha is SceneAlpha less 50, so 255 gives 205.
    DrawRetried(f.FrameTexture, tex, src, scale, platform::Vec2{}, 0.0f, at, MakeArgb((SceneAlpha - 50) % 256, 10, 10, 10));
}

} // namespace

// 1 and 2 select the players. Any other value selects enemy slot who/100, which uses its Kind as
// the number together with P1's throw code. An out-of-range slot gets the default 50.
int32_t GetShadowOffset(int32_t who) {
    if (who == 1) return ShadowOffsetOf(Player1.FighterNo, Player1.ThrowCode);
    if (who == 2) return ShadowOffsetOf(Player2.FighterNo, Player2.ThrowCode);
    const int32_t slot = who / 100;
    if (slot < 0 || slot >= EnemySlotCount) return ShadowOffsetOf(0, 0);
    return ShadowOffsetOf(EnemySlots[slot].Kind, Player1.ThrowCode);
}

// Both frame units are acquired first and kept for the whole draw. If an active side has no
// texture, neither shadow is drawn.
void DrawShadows() {
    const std::shared_ptr<const FrameUnit> units[2] = {AcquireFrameUnit(1), AcquireFrameUnit(2)};
    for (int k = 0; k < 2; ++k)
        if (Fighter(k + 1).Action != kActionNone && !(units[k] && units[k]->Texture)) return;
    int32_t o1 = GetShadowOffset(1), o2 = GetShadowOffset(2);
    // A grab halves the holder's offset.
    if (Player1.HeldByGrab) o2 /= 2;
    if (Player2.HeldByGrab) o1 /= 2;
    const bool reflect = ReflectionStage();
    const FrameSize size[2] = {units[0] ? FrameSize{units[0]->Width, units[0]->Height} : FrameSize{},
                               units[1] ? FrameSize{units[1]->Width, units[1]->Height} : FrameSize{}};
    if (units[0]) DrawShadowOf(1, o1, o2, reflect, size[0], size[1], units[0]->Texture);
    if (units[1]) DrawShadowOf(2, o2, o1, reflect, size[1], size[0], units[1]->Texture);
}

// ------------------------------------------------------------------------------- sparks
void DrawSpark(int side) {
    FighterState& f = Fighter(side);
    const FighterState& o = OtherFighter(side);
    // The sheet column counts 1 to 5 across calls and resets to 0 after the fifth, so the next
    // call draws column 1 again.
    f.SparkColumn += 1;
    // Narrow stages triple the size factor instead of doubling it.
    const int32_t k = NarrowStage() ? 3 : 2;
    int32_t n = 0, row = 0;
    int32_t alpha = 255;
    // The branch picks the size n and the sheet row. A hit stop or cancel draws at alpha 150:
    // blocked hits use the opponent's strength in row 0, and a cancel uses size 100 in row 1 at
    // the fighter's apex. The opponent in action 3 or 22 gives row 4, and any other case gives a
    // damage-sized spark in row 5 or 6.
    if (o.HitStop != 0 || f.CancelPhase == 3) {
        alpha = 150;
        const auto blocking = [](int32_t a) { return a == 51 || a == 52; };
        if (blocking(f.Action) || blocking(f.FinishedAction)) {
            n = o.Strength * 3 * k;
            row = 0;
        } else if (f.CancelPhase == 3) {
            n = 100;
            f.SparkPoint[0] = static_cast<int32_t>(f.PosX);
            f.SparkPoint[1] = static_cast<int32_t>(f.PosY + static_cast<int64_t>(f.ApexY) * f.Scale / Zoom());
            row = 1;
        } else {
            n = f.Strength * 3 * k;
            row = 1;
        }
    } else if (o.Action == 3 || o.Action == 22) {
        n = f.Strength * 3 * k;
        row = 4;
    } else {
        // Damage is capped at 40. For example, damage 25 on a narrow stage gives n = (25 + 15) * 3
        // = 120.
        const int32_t damage = f.Damage < 40 ? static_cast<int32_t>(f.Damage) : 40;
        n = (damage + 15) * k;
        // The first such spark uses row 5 and every later one row 6, until SparkKind is cleared.
        f.SparkKind = f.SparkKind != 0 ? 2 : 1;
        row = f.SparkKind + 4;
    }

    platform::Texture* sheet = EffectSheetTexture;
    if (sheet) {
        const int32_t w = SheetWidth(), cell = SheetCell();
        // For example, n = 120 with StageScale equal to zoom and ScaleY 1 gives m = 4.
        const float m = static_cast<float>(n) / 30.0f * static_cast<float>(StageScale) / static_cast<float>(Zoom()) * ScaleY;
        const int32_t facing = f.Facing, flip = f.FlipY;
        const int32_t col = f.SparkColumn;
        const platform::Vec2 scale = V(static_cast<float>(facing) * m, static_cast<float>(flip) * m);
        const platform::Vec2 at = V(static_cast<float>(f.SparkPoint[0]) - static_cast<float>(facing * (w / 10)) * m,
                                    static_cast<float>(f.SparkPoint[1]) - static_cast<float>(flip * (w / 10)) * m);
        const platform::RectI src{cell * (col - 1), cell * row, cell * col, row == 4 ? w : cell * (row + 1)};
        DrawRetried(EffectSheetTexture, sheet, src, scale, platform::Vec2{}, 0.0f, at, MakeArgb(alpha, 255, 255, 255));
    }
    // Wraps after column 5; see the increment above.
    if (f.SparkColumn >= 5) f.SparkColumn = 0;
}

void FDrawSpark() { DrawSpark(1); }
void SDrawSpark() { DrawSpark(2); }

// ---------------------------------------------------------------------------- KO burst
void DrawKoBurst() {
    // Without the effect sheet no burst is drawn.
    platform::Texture* sheet = EffectSheetTexture;
    if (!sheet) return;
    const int32_t w = SheetWidth(), cell = SheetCell();
    const FighterState& p1 = Player1;
    const FighterState& p2 = Player2;
    // The screen-to-logical height ratio; 1 when LogicalHeight is zero.
    const float screen = LogicalHeight != 0 ? static_cast<float>(ScreenHeight) / static_cast<float>(LogicalHeight) : 1.0f;
    const uint32_t white = MakeArgb(SceneAlpha, 255, 255, 255);
    // State 32 draws 18 rays around the fighters' midpoint while a pose is under way and a finish
    // happened. State 7 draws a flash over each side whose speed buff runs.
    if (RoundEndState == 32) {
        const bool posing = p1.PoseFrameCounter < p1.FrameCount - 3 || p2.PoseFrameCounter < p2.FrameCount - 3;
        const bool started = p1.PoseFrameCounter != 0 || p2.PoseFrameCounter != 0;
        const bool finished = (p1.Life <= 0 && p2.EffectKind > 2) || (p2.Life <= 0 && p1.EffectKind > 2);
        if (!(posing && started && finished)) return;
        const float f = static_cast<float>(NarrowStage() ? 5 : 4) * screen;
        const platform::Vec2 scale = V(f, f);
        const platform::Vec2 centre = V(0.0f, 50.0f * f);
        // The midpoint of both fighters, raised by a tenth of the sheet width times the scale.
        BurstPoint = V(static_cast<float>((p1.PosX + p2.PosX) / 2),
                       static_cast<float>((p1.PosY + p2.PosY) / 2) - static_cast<float>(w / 10) * f);
        const platform::RectI src{0, 2 * cell + 2, w, 3 * cell - 2};
        // The 18 rays of 20 each add exactly 360, so the circle turns by (RoundEndFlash - 1) * 10
        // per frame. Flash 1 leaves it still.
        BurstAngle += (RoundEndFlash - 1) * 10;
        for (int i = 0; i < 18; ++i) {
            BurstAngle += 20;
            platform::Sprite().Draw(sheet, &src, &scale, &centre, SpriteRadians(BurstAngle), &BurstPoint, white);
        }
    } else if (RoundEndState == 7) {
        // The flash column follows RoundEndFlash, and the ray angle restarts from 0 for the next
        // state 32.
        const float f = static_cast<float>(NarrowStage() ? 7 : 3) * screen;
        BurstAngle = 0;
        const int32_t flash = RoundEndFlash;
        const platform::RectI src{cell * (flash - 1), 3 * cell + 1, cell * flash, 4 * cell};
        const platform::Vec2 scale = V(f, f);
        for (const FighterState* s : {&p1, &p2}) {
            if (s->SpeedBuffTimer == 0) continue;
            BurstPoint = V(static_cast<float>(s->PosX) - static_cast<float>(w / 10) * f,
                           static_cast<float>(s->PosY) - static_cast<float>(w / 10) * f);
            DrawRetried(EffectSheetTexture, sheet, src, scale, platform::Vec2{}, 0.0f, BurstPoint, white);
        }
    }
}

// Frees the kept afterimage pictures and clears the burst state.
void ResetEffects() {
    Decoded.Clear();
    BurstAngle = 0;
    BurstPoint = {};
}
