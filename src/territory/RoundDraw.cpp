// Drawing of the round on the window thread: the field picture over the part still in play, the
// reward picture over every captured part (and over the whole field as it fades in after a
// clear), the enemies, the border, the line being cut, items, the frame, the head-up display,
// the human fighter, companions, shots and the continue prompt.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "state/FighterState.h"
#include "state/ModeFlags.h"
#include "state/SceneState.h"
#include "objects/ItemObjects.h"
#include "objects/Companions.h"
#include "objects/OptionObjects.h"
#include "state/GameFlags.h"
#include "platform/Graphics.h"
#include "render/SceneColour.h"
#include "render/Effects.h"
#include "render/FighterDraw.h"
#include "render/OptionSlots.h"
#include "objects/ItemObjects.h"
#include "render/StageObjects.h"
#include "render/StagePictures.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "shell/TextWindow.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "territory/Enemy.h"
#include "territory/EnemyDraw.h"
#include "territory/Round.h"
#include "territory/RoundInternal.h"
#include "territory/Territory.h"
#include "render/DayCycle.h"
#include "render/Hud.h"

namespace {

// A reward picture that could not be made: not tried again every frame.
std::string g_failedReward;

uint32_t White(int32_t alpha) { return MakeArgb(alpha, 255, 255, 255); }

void DrawSprite(platform::Texture* tex, const platform::RectI& src, float sx, float sy, float x, float y,
                uint32_t argb) {
    const platform::Vec2 scale{sx, sy};
    const platform::Vec2 pos{x, y};
    platform::Sprite().Draw(tex, &src, &scale, nullptr, 0.0f, &pos, argb);
}

// A one-pixel line from the HUD atlas's white texel (0, 4), stretched.
void DrawBorderTexel(float x, float y, float sx, float sy, uint32_t argb) {
    if (!HudTexture) return;
    DrawSprite(HudTexture, platform::RectI{0, 4, 1, 5}, sx, sy, x, y, argb);
}

// One closed segment of the border or the line, by its direction.
void DrawSegment(const MyPoint* p, uint32_t argb) {
    const MyPoint* n = p->Next;
    switch (p->Dir) {
    case 0: DrawBorderTexel(float(n->X), float(p->Y), float(p->X - n->X), 1.0f, argb); break;
    case 1: DrawBorderTexel(float(p->X), float(n->Y), 1.0f, float(p->Y - n->Y), argb); break;
    case 2: DrawBorderTexel(float(p->X), float(p->Y), float(n->X - p->X), 1.0f, argb); break;
    default: DrawBorderTexel(float(p->X), float(p->Y), 1.0f, float(n->Y - p->Y), argb); break;
    }
}

bool Horizontal(const MyPoint* p) { return p->Dir == 0 || p->Dir == 2; }
bool Overlaps(int32_t minA, int32_t maxA, int32_t minB, int32_t maxB) { return minA < maxB && minB < maxA; }

// Where the reward picture goes: its scale and offset are RewardFitScale and RewardPicOffset;
// `Origin` is the top-left of the rectangle it covers (the strips' picture edges are measured
// from it), and nothing of the reward is drawn outside the screen pixels [X0, X1) x [Y0, Y1).
struct RewardCover {
    RoundPoint Origin;
    int32_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool Whole = true;  // the fitted reward is exactly the covered rectangle
};
RewardCover g_cover;

// The cover: the pixels a picture drawn at `at`, w x h on the screen, paints.
void SetCover(RoundPoint at, float w, float h, bool whole) {
    g_cover.Origin = at;
    platform::CoveredSpan(float(at.x), w, g_cover.X0, g_cover.X1);
    platform::CoveredSpan(float(at.y), h, g_cover.Y0, g_cover.Y1);
    g_cover.Whole = whole;
}

// The reward fitted to the back buffer by its own shape, as the field is.
void FitRewardByItsOwnShape() {
    FieldFit fit;
    if (ComputeFieldFit(StageImageInfo.Width, StageImageInfo.Height, fit)) {
        RewardFitScale = fit.Scale;
        RewardPicOffset = fit.Offset;
    } else if (StageImageInfo.Width > 0 && StageImageInfo.Height > 0) {
        // A picture too thin for a field is still drawn at its fit.
        const uint64_t sw = static_cast<uint64_t>(ScreenWidth > 0 ? ScreenWidth : 1);
        const uint64_t sh = static_cast<uint64_t>(ScreenHeight > 0 ? ScreenHeight : 1);
        const uint32_t w = StageImageInfo.Width, h = StageImageInfo.Height;
        RewardFitScale = static_cast<uint64_t>(h) * sw / sh < w ? float(ScreenWidth) / float(w) : float(ScreenHeight) / float(h);
        RewardPicOffset.y = static_cast<int32_t>(float(ScreenHeight) - float(h) * RewardFitScale) / 2;
        RewardPicOffset.x = static_cast<int32_t>(float(ScreenWidth) - float(w) * RewardFitScale) / 2;
    }
    SetCover(RewardPicOffset, float(StageImageInfo.Width) * RewardFitScale,
             float(StageImageInfo.Height) * RewardFitScale, true);
}

// The captured parts show the reward in place of the field picture, so the reward covers exactly
// the pixels the field picture paints. A reward of the field's own size has the field's own fit
// and paints the same pixels. Any other is scaled to cover those pixels, centred on them, and cut
// off at their edges: two pictures of one shape but two sizes, each fitted alone, can land a whole
// pixel apart (the fit truncates its offsets), and a scale that fits one side exactly can come out
// a float step short of it, which the renderer that draws in whole pixels would leave a pixel
// short. So the scale is raised by float steps until the reward's own pixels hold the field's.
void FitReward() {
    FitRewardByItsOwnShape();
    const uint32_t fw = FieldImageInfo.Width, fh = FieldImageInfo.Height;
    const uint32_t rw = StageImageInfo.Width, rh = StageImageInfo.Height;
    if (!FieldTexture || FieldFitScale <= 0.0f || fw == 0 || fh == 0 || rw == 0 || rh == 0) return;
    if (fw == rw && fh == rh) return;  // one size: one fit
    int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    platform::CoveredSpan(float(FieldPicOffset.x), float(fw) * FieldFitScale, x0, x1);
    platform::CoveredSpan(float(FieldPicOffset.y), float(fh) * FieldFitScale, y0, y1);
    if (x1 <= x0 || y1 <= y0) return;
    const int32_t w = x1 - x0, h = y1 - y0;
    float s = std::max(float(w) / float(rw), float(h) / float(rh));
    for (int step = 0; step < 64; ++step) {
        const float pw = float(rw) * s, ph = float(rh) * s;
        // The overflow split evenly, truncated toward the covered pixels' corner, so the reward
        // starts at or before their first pixel on both axes.
        const RoundPoint at{x0 - static_cast<int32_t>((pw - float(w)) / 2.0f),
                            y0 - static_cast<int32_t>((ph - float(h)) / 2.0f)};
        RewardFitScale = s;
        RewardPicOffset = at;
        int32_t rx0 = 0, rx1 = 0, ry0 = 0, ry1 = 0;
        platform::CoveredSpan(float(at.x), pw, rx0, rx1);
        platform::CoveredSpan(float(at.y), ph, ry0, ry1);
        if (rx0 <= x0 && rx1 >= x1 && ry0 <= y0 && ry1 >= y1) break;
        s = std::nextafter(s, 2.0f * s);
    }
    g_cover.Origin = FieldPicOffset;
    g_cover.X0 = x0;
    g_cover.X1 = x1;
    g_cover.Y0 = y0;
    g_cover.Y1 = y1;
    g_cover.Whole = false;
}

void LoadRewardPictureIfChanged() {
    if (StageTexture && std::strcmp(LoadedStagePath, RewardPicture) == 0) return;
    if (!StageTexture && g_failedReward == RewardPicture) return;
    std::shared_ptr<const FileBlock> block = FindCachedBlock(RewardPicture);
    if (!block) return;
    platform::ImageInfo info;
    platform::Texture* tex = nullptr;
    std::vector<uint32_t> prepared;
    if (block->Header > 0 && TakePreparedRoundPicture(RewardPicture, block->Header, prepared, info))
        tex = platform::CreateTextureFromDecoded(std::move(prepared), info);
    if (!tex && block->Header > 0)
        tex = platform::CreateTextureFromMemory(block->Data, static_cast<size_t>(block->Header), {}, &info);
    if (tex && (info.Width > kMaxRoundPictureSide || info.Height > kMaxRoundPictureSide)) platform::ReleaseTexture(tex);
    platform::Texture* old = StageTexture;
    StageTexture = tex;
    StageImageInfo = tex ? info : platform::ImageInfo{};
    platform::ReleaseTexture(old);
    std::snprintf(LoadedStagePath, sizeof LoadedStagePath, "%s", RewardPicture);
    g_failedReward = tex ? std::string() : std::string(RewardPicture);
}

// The screen pixels [x0, x1) x [y0, y1) of the fitted reward, cut to the rectangle it covers:
// the whole picture drawn where it always is, clipped, so every texel is where the whole picture
// puts it and the part ends exactly at the rectangle's pixels on every renderer.
void DrawRewardRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t argb) {
    const platform::RectI part{std::max(x0, g_cover.X0), std::max(y0, g_cover.Y0), std::min(x1, g_cover.X1),
                               std::min(y1, g_cover.Y1)};
    if (part.right <= part.left || part.bottom <= part.top) return;
    if (platform::ClipDraws(&part)) {
        const platform::RectI src{0, 0, static_cast<int32_t>(StageImageInfo.Width),
                                  static_cast<int32_t>(StageImageInfo.Height)};
        DrawSprite(StageTexture, src, RewardFitScale, RewardFitScale, float(RewardPicOffset.x),
                   float(RewardPicOffset.y), argb);
    }
    platform::ClipDraws(nullptr);
}

// The strip of the reward picture outside one territory edge (see DrawRewardPicture).
void DrawRewardStrip(const MyPoint* e) {
    const EdgeBox eb = GetEdgeBox(const_cast<MyPoint*>(e));
    const int32_t ox = g_cover.Origin.x, oy = g_cover.Origin.y;
    const int32_t picRight = ScreenWidth - ox;
    const int32_t picBottom = ScreenHeight - oy;
    int32_t x0 = 0, y0 = 0, right = 0, bottom = 0;

    // The other edges: those not starting at E's start point.
    auto others = [&](auto fn) {
        for (const MyPoint* f = MyPoint_head; f && f->Next; f = f->Next) {
            if (f->X == e->X && f->Y == e->Y) continue;
            fn(f, GetEdgeBox(const_cast<MyPoint*>(f)));
        }
    };

    switch (e->Dir) {
    case 0: {  // bottom edge: captured below
        if (e->Y >= FieldBottom) return;
        bool foundB = false, foundR = false;
        int32_t b = picBottom, r = picRight;
        others([&](const MyPoint* f, const EdgeBox& fb) {
            if (Horizontal(f) && f->Y > e->Y && Overlaps(fb.MinX, fb.MaxX, eb.MinX, eb.MaxX) && (!foundB || f->Y < b)) {
                b = f->Y;
                foundB = true;
            }
            if (!Horizontal(f) && f->X > e->X && fb.MinY <= e->Y && e->Y < fb.MaxY && (!foundR || f->X < r)) {
                r = f->X;
                foundR = true;
            }
        });
        x0 = eb.MinX > ox ? eb.MinX : ox;
        y0 = e->Y > oy ? e->Y : oy;
        right = (!foundB && !foundR) ? r : eb.MaxX;
        bottom = b;
        break;
    }
    case 1: {  // left edge: captured to the left
        if (e->X <= FieldLeft) return;
        bool foundL = false, foundB = false;
        int32_t l = ox, b = picBottom;
        others([&](const MyPoint* f, const EdgeBox& fb) {
            if (!Horizontal(f) && f->X < e->X && Overlaps(fb.MinY, fb.MaxY, eb.MinY, eb.MaxY) && (!foundL || f->X > l)) {
                l = f->X;
                foundL = true;
            }
            if (Horizontal(f) && f->Y > e->Y && ((fb.MinX < e->X && e->X < fb.MaxX) || f->X == e->X) &&
                (!foundB || f->Y < b)) {
                b = f->Y;
                foundB = true;
            }
        });
        x0 = l;
        y0 = eb.MinY;
        right = e->X;
        bottom = (!foundL && !foundB) ? b : eb.MaxY;
        break;
    }
    case 2: {  // top edge: captured above
        if (e->Y <= FieldTop) return;
        bool foundT = false, foundL = false;
        int32_t t = oy, l = ox;
        others([&](const MyPoint* f, const EdgeBox& fb) {
            if (Horizontal(f) && f->Y < e->Y && Overlaps(fb.MinX, fb.MaxX, eb.MinX, eb.MaxX) && (!foundT || f->Y > t)) {
                t = f->Y;
                foundT = true;
            }
            if (!Horizontal(f) && f->X < e->X && ((fb.MinY < e->Y && e->Y < fb.MaxY) || f->Y == e->Y) &&
                (!foundL || f->X > l)) {
                l = f->X;
                foundL = true;
            }
        });
        x0 = (!foundT && !foundL) ? l : e->X;
        y0 = t;
        right = eb.MaxX;
        bottom = e->Y;
        break;
    }
    default: {  // right edge: captured to the right
        if (e->X >= FieldRight) return;
        bool foundR = false, foundT = false;
        int32_t r = picRight, t = oy;
        others([&](const MyPoint* f, const EdgeBox& fb) {
            if (!Horizontal(f) && f->X > e->X && Overlaps(fb.MinY, fb.MaxY, eb.MinY, eb.MaxY) && (!foundR || f->X < r)) {
                r = f->X;
                foundR = true;
            }
            if (Horizontal(f) && f->Y < e->Y && ((fb.MinX < e->X && e->X < fb.MaxX) || f->X == e->X) &&
                (!foundT || f->Y > t)) {
                t = f->Y;
                foundT = true;
            }
        });
        x0 = eb.MinX;
        y0 = (!foundR && !foundT) ? t : eb.MinY;
        right = r;
        bottom = eb.MaxY;
        break;
    }
    }

    DrawRewardRect(x0, y0, right, bottom, White(EventFade));
}

// The hit spark of a hit the human received: drawn from the other side's spark routine.
bool HumanShowsSpark(const FighterState& h) {
    const int32_t hit = h.HitFrameCounter, down = h.DownFrameCounter, swing = h.SwingFrameCounter;
    const int32_t side = h.SideBlowCounter;
    return (hit != 0 || down != 0 || swing != 0 || side > 0) && !h.HeldByGrab && h.Action != 33 && hit <= 5 &&
           down <= 5 && swing <= 5 && side <= 3;
}

} // namespace

void ResetRoundDrawing() {
    g_failedReward.clear();
    g_cover = RewardCover{};
}

void DrawFieldPicture() {
    LoadFieldPictureIfChanged(false);
    if (!FieldTexture) return;
    EventFade = 255;
    // After a clear the field fades out as the reward fades in over it: a cross-fade, so the
    // field stays opaque beneath the reward and nothing from under both shows through. Without a
    // reward to fade in, the field itself fades.
    const bool rewardOver = MyPoint_head && StageTexture && std::strcmp(LoadedStagePath, RewardPicture) == 0;
    const int32_t alpha = rewardOver ? 255 : 255 - ClearFade;
    const platform::RectI src{0, 0, static_cast<int32_t>(FieldImageInfo.Width), static_cast<int32_t>(FieldImageInfo.Height)};
    DrawSprite(FieldTexture, src, FieldFitScale, FieldFitScale, float(FieldPicOffset.x), float(FieldPicOffset.y),
               White(alpha));
}

void DrawRewardPicture() {
    LoadRewardPictureIfChanged();
    bool drawable = StageTexture != nullptr;
    if (drawable) FitReward();
    const float s = RewardFitScale;
    drawable = drawable && s > 0.0f;
    if (drawable) EventFade = 255;

    if (ClearFade != 0) {
        // The fade runs one step per drawn frame whether or not there is a reward to fade in (a
        // picture that would not load): then the field itself fades, and the player goes on as
        // after any clear.
        if (ClearFade == 1) {
            if (HumanSide > 1)
                PlaySop("common\\ot\\ClearedA.ot");
            else
                PlayFop("common\\ot\\ClearedA.ot");
        }
        ClearFade = ClearFade > 249 ? 255 : ClearFade + 5;
        if (!drawable) return;
        if (g_cover.Whole) {
            const platform::RectI src{0, 0, static_cast<int32_t>(StageImageInfo.Width),
                                      static_cast<int32_t>(StageImageInfo.Height)};
            DrawSprite(StageTexture, src, s, s, float(RewardPicOffset.x), float(RewardPicOffset.y), White(ClearFade));
        } else {
            DrawRewardRect(g_cover.X0, g_cover.Y0, g_cover.X1, g_cover.Y1, White(ClearFade));
        }
        // Only the part still in play fades from the field into the reward: what the player had
        // captured stays the reward on every frame of the fade.
        if (ClearFade >= 255) return;
    }
    if (!drawable) return;
    for (const MyPoint* e = MyPoint_head; e && e->Next; e = e->Next) DrawRewardStrip(e);
}

void DrawTerritoryBorder() {
    const uint32_t argb = White(SceneAlpha);
    for (const MyPoint* p = MyPoint_head; p && p->Next; p = p->Next) DrawSegment(p, argb);
}

void DrawCutLine() {
    const uint32_t argb = MakeArgb(SceneAlpha, 255, 100, 50);
    const MyPoint* last = nullptr;
    for (const MyPoint* p = CutLine_head; p; p = p->Next) {
        if (p->Next) DrawSegment(p, argb);
        last = p;
    }
    if (!last) return;
    const float lx = float(last->X), ly = float(last->Y);
    if (last->X < CursorX)
        DrawBorderTexel(lx, ly, float(CursorX - last->X), 1.0f, argb);
    else if (last->Y < CursorY)
        DrawBorderTexel(lx, ly, 1.0f, float(CursorY - last->Y), argb);
    else if (last->X > CursorX)
        DrawBorderTexel(float(CursorX), ly, float(last->X - CursorX), 1.0f, argb);
    else
        DrawBorderTexel(lx, float(CursorY), 1.0f, float(last->Y - CursorY), argb);
}

void DrawFieldFrame() {
    if (!HudTexture) return;
    const uint32_t argb = White(SceneAlpha);
    // Top and bottom bands.
    const int32_t c = FieldRight + 32 - FieldLeft;
    const int32_t whole = c / 190;
    for (int32_t i = 1; i <= whole; ++i) {
        const float x = float(FieldLeft + (i - 1) * 190 - 16);
        DrawSprite(HudTexture, platform::RectI{0, 570, 190, 586}, 1.0f, 1.0f, x, float(FieldTop - 15), argb);
        DrawSprite(HudTexture, platform::RectI{0, 570, 190, 586}, 1.0f, 1.0f, x, float(FieldBottom), argb);
    }
    if (c % 190 != 0) {
        const float x = float(FieldLeft + whole * 190 - 16);
        const platform::RectI part{0, 570, c % 190, 586};
        DrawSprite(HudTexture, part, 1.0f, 1.0f, x, float(FieldTop - 15), argb);
        DrawSprite(HudTexture, part, 1.0f, 1.0f, x, float(FieldBottom), argb);
    }
    // Left and right bands, each a stretched middle tile with its two corners.
    const float tall = float(FieldBottom - FieldTop) / 68.0f;
    const int32_t xs[2] = {0, 130};
    const float at[2] = {float(FieldLeft - 6), float(FieldRight - 10)};
    for (int k = 0; k < 2; ++k) {
        const int32_t tx = xs[k];
        DrawSprite(HudTexture, platform::RectI{tx, 605, tx + 50, 673}, 0.32f, tall, at[k], float(FieldTop), argb);
        DrawSprite(HudTexture, platform::RectI{tx, 590, tx + 50, 605}, 0.32f, 0.32f, at[k], float(FieldTop), argb);
        DrawSprite(HudTexture, platform::RectI{tx, 674, tx + 50, 686}, 0.32f, 0.32f, at[k], float(FieldBottom) - 3.84f,
                   argb);
    }
}

void DrawBackdrop() {
    if (LoadingThreadRunning()) return;
    DrawBackdropPicture();
}

void DrawBackdropPicture() {
    if (!HudTexture) return;
    DrawSprite(HudTexture, platform::RectI{0, 486, 192, 560}, float(ScreenWidth) / 192.0f, float(ScreenHeight) / 74.0f,
               0.0f, 0.0f, White(SceneAlpha));
    // The backdrop is stretched over the whole screen; beside the picture it would show cut at
    // the picture's edge under every screen, so the bars stay black.
    ClearBars();
}

bool FieldRectOnScreen(Rect32& field) {
    if (!FieldTexture || FieldRight <= FieldLeft || FieldBottom <= FieldTop) return false;
    field = Rect32{FieldLeft, FieldTop, FieldRight + 1, FieldBottom + 1};
    return true;
}

void DrawCutScene() {
    DrawFieldPicture();
    if (MyPoint_head) DrawRewardPicture();
    if (MyPoint_head && ClearFade == 0) {
        const bool p1Human = HumanSide <= 1;
        for (int i = 0; i < EnemySlotCount; ++i) {
            if (!EnemySlotInUse(i)) continue;
            DrawEnemy(i);
            if (p1Human ? HumanShowsSpark(Player1) : HumanShowsSpark(Player2)) {
                if (p1Human)
                    SDrawSpark();
                else
                    FDrawSpark();
            }
            if (EnemyCurrentLife(i) != 0) DrawEnemyLife(i);
        }
        DrawTerritoryBorder();
    }
    if (CutLine_head) DrawCutLine();
    if (ClearFade == 0) {
        // Every object, the items shown by the item menu included (an empty slot has nothing
        // to draw).
        for (int j = 0; j < ItemObjectCount; ++j) {
            if (ItemObjectTable[j].Code != 0) DrawItemObject(j);
        }
        DrawFieldFrame();
        DrawHud();
        if (HumanSide <= 1)
            FDrawBody();
        else
            SDrawBody();
        if (Player1.Opt1Phase != 0) FDrawOptionSlot1();
        if (Player2.Opt1Phase != 0) SDrawOptionSlot1();
        if (Player1.Opt2Phase != 0) FDrawOptionSlot2();
        if (Player2.Opt2Phase != 0) SDrawOptionSlot2();
        DrawRoundOptions();
    }
    if (MessageWindow1.Shown != 0 && RoomScene == 0) DrawMessageWindow(1);
    PaceFrame();
}
