// Combo counter, banners, magazine meter, damage pop-up and score line (see Overlays.h).
#include "render/Overlays.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "combat/Gauge.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "render/Hud.h"
#include "render/SceneColour.h"
#include "render/Scene.h"
#include "shell/Device.h"
#include "shell/Screen.h"
#include "state/RoundState.h"
#include "flow/ModeThreads.h"
#include "territory/Round.h"

namespace {

// The counter is held to 99 so two digit cells always suffice, and a count of exactly 99 switches
// to the longer label.
constexpr int32_t kMaxCombo = 99;

// A stage width of 1000 or more selects the large cell set of the atlas everywhere in this file.
bool Large() { return StageWidth >= 1000; }
uint32_t White() { return MakeArgb(SceneAlpha, 255, 255, 255); }
bool WinPose(int32_t a) { return a == 32 || a == 48 || a == 49 || a == 50; }

// One atlas cell at a logical place and scale (converted by the screen scale and letterbox).
void Cell(const platform::RectI& src, float x, float y, float sx, float sy, uint32_t colour) {
    // Logical coordinates become back-buffer pixels by the screen scale plus the letterbox offset,
    // and the cell's scale is multiplied the same way.
    const platform::Vec2 pos{x * ScaleX + static_cast<float>(LetterboxX), y * ScaleY + static_cast<float>(LetterboxY)};
    const platform::Vec2 scale{sx * ScaleX, sy * ScaleY};
    platform::Sprite().Draw(HudTexture, &src, &scale, nullptr, 0.0f, &pos, colour);
}

// A cell placed in back-buffer pixels (the combo digits sit at the spark point as it is).
void RawCell(const platform::RectI& src, float x, float y, float s, uint32_t colour) {
    const platform::Vec2 pos{x, y};
    const platform::Vec2 scale{s, s};
    platform::Sprite().Draw(HudTexture, &src, &scale, nullptr, 0.0f, &pos, colour);
}

platform::RectI Digit(int32_t d) {
    // Large digits are 19 pixels wide on row 360, small ones 15 wide on row 287. For example, the
    // large digit 7 is {133, 360, 152, 385}.
    return Large() ? platform::RectI{19 * d, 360, 19 * d + 19, 385} : platform::RectI{15 * d, 287, 15 * d + 15, 308};
}

// While the opponent's previous action is a combo-hit state, or this fighter's hit is in progress,
// the timer is refreshed to twice the count. For example, 5 hits keep the counter shown for 10
// calls after the combo ends. The count and damage are cleared when the timer reaches 0.
void ComboOf(int side) {
    FighterState& f = Fighter(side);
    const FighterState& o = OtherFighter(side);
    if (InComboHitState(o.PrevAction) || f.HitInProgress) {
        f.ComboShowTimer = 2 * f.ComboCount;
    } else {
        f.ComboShowTimer -= 1;
        if (f.ComboShowTimer <= 0) {
            f.ComboShowTimer = 0;
            f.ComboCount = 0;
            f.ComboDamage = 0;
        }
    }
    if (f.ComboShowTimer == 0) return;
    // The counter is hidden once either fighter in action 32 is past half its frames.
    for (const FighterState* s : {&Player1, &Player2})
        if (s->Action == 32 && s->PoseFrameCounter >= s->FrameCount / 2) return;
    // An idle fighter hides its counter unless its side is the human's: player 1 hides when
    // HumanSide > 1, player 2 when HumanSide <= 1.
    if (f.Action == kActionNone && (side == 1 ? HumanSide > 1 : HumanSide <= 1)) return;
    if (f.ComboCount > kMaxCombo) f.ComboCount = kMaxCombo;
    const int32_t n = f.ComboCount;
    const float k = 0.8f * ScaleX;
    const float x = static_cast<float>(f.SparkPoint[0]), y = static_cast<float>(f.SparkPoint[1]);
    // The digits sit at the spark point in raw back-buffer pixels. A count of 7 draws 0 and then
    // 7, the second 19*k to the right.
    RawCell(Digit(n / 10), x, y, k, White());
    RawCell(Digit(n % 10), x + 19 * k, y, k, White());
    const bool large = Large();
    const platform::RectI label = n == kMaxCombo ? (large ? platform::RectI{0, 386, 143, 411} : platform::RectI{0, 309, 114, 329})
                                                 : (large ? platform::RectI{0, 386, 45, 411} : platform::RectI{0, 309, 36, 329});
    RawCell(label, x + 38 * k, y + 10 * k, 0.5f * ScaleX, White());
}

// Clock seconds 1 and 2 pick two banners, and a win pose at full life replaces the picture with
// the perfect banner. The win-pose case also needs Life == MaxLife, so it always has src set when
// it forces the banner on.
void Banners() {
    const bool large = Large();
    const float s = large ? 2.0f : 2.5f;
    const float y = static_cast<float>(LogicalHeight / 2);
    const float mid = static_cast<float>(LogicalWidth / 2);
    platform::RectI src{};
    float x = 0;
    const int32_t seconds = ClockSeconds;
    if (seconds == 1) {
        src = large ? platform::RectI{0, 412, 72, 436} : platform::RectI{0, 330, 58, 350};
        x = mid - 34 * s;
    } else if (seconds == 2) {
        src = large ? platform::RectI{76, 412, 130, 433} : platform::RectI{61, 330, 104, 347};
        x = mid - 28 * s;
    }
    bool perfect = false;
    for (const FighterState* f : {&Player1, &Player2})
        if (WinPose(f->Action) && f->Life >= f->MaxLife) perfect = true;
    if (perfect) {
        src = large ? platform::RectI{0, 437, 117, 460} : platform::RectI{0, 350, 94, 369};
        x = mid - 60 * s;
    }
    bool shown = (seconds == 1 || seconds == 2) && GameMode != -2 && GameMode != 1;
    for (const FighterState* f : {&Player1, &Player2})
        if (WinPose(f->Action) && f->Life == f->MaxLife && f->PoseFrameCounter >= f->FrameCount - 2 &&
            TimeLimit - ClockSeconds > 0 && GameMode != 1)
            shown = true;
    if (shown) Cell(src, x, y, s, s, White());
}

// Scales a logical value to screen pixels in 64 bits. For example, 710 with ScreenHeight 1080 and
// LogicalHeight 768 gives 766800 / 768 = 998. With LogicalHeight 0 the value passes unchanged. It
// is applied to x as well as y.
int32_t ToScreen(int32_t v) {
    return LogicalHeight != 0 ? static_cast<int32_t>(static_cast<int64_t>(v) * ScreenHeight / LogicalHeight) : v;
}

void FontText(const char* text, int32_t l, int32_t t, int32_t r, int32_t b, uint32_t argb) {
    if (!pFont) return;
    platform::DrawText(pFont, text, -1, platform::RectI{l, t, r, b}, platform::TextNoClip, argb);
}

} // namespace

// The ammo meter appears only when a "5A" fighter is present and neither side is in throw phase 3
// with attack kind 7.
void DrawComboCounter() {
    if (!HudTexture) return;
    const bool throwHit = (Player1.ThrowPhase == 3 && Player1.AttackKind == 7) ||
                          (Player2.ThrowPhase == 3 && Player2.AttackKind == 7);
    if ((std::strcmp(Player1.FighterId, "5A") == 0 || std::strcmp(Player2.FighterId, "5A") == 0) && !throwHit)
        DrawAmmoMeter();
    ComboOf(1);
    ComboOf(2);
    Banners();
}

void DrawAmmoMeter() {
    if (!HudTexture) return;
    const int32_t W = static_cast<int32_t>(HudImageInfo.Width);
    const bool large = Large();
    for (int side = 1; side <= 2; ++side) {
        FighterState& f = Fighter(side);
        if (std::strcmp(f.FighterId, "5A") != 0) continue;
        const int32_t c = f.FighterCounter;
        // The low two digits of the counter are clamped to 0..20 and the hundreds are kept. For
        // example, 137 becomes 120 and 205 stays 205.
        if (c % 100 <= 0) f.FighterCounter = (c / 100) * 100;
        else if (c % 100 >= 20) f.FighterCounter = (c / 100) * 100 + 20;
        const int32_t n = f.FighterCounter % 100;
        // A count of 20 spans the full atlas width. For example, W 192 and n 10 give a right edge
        // of 96.
        const int32_t right = static_cast<int32_t>(static_cast<float>(W) / 20.0f * static_cast<float>(n));
        const platform::RectI src = large ? platform::RectI{0, 461, right, 485} : platform::RectI{0, 369, right, 388};
        const int32_t stageH = StageHeight != 0 ? StageHeight : 1;
        const float y = static_cast<float>(ScreenHeight - static_cast<int32_t>(static_cast<int64_t>(ScreenHeight) * 30 / stageH));
        const float k = static_cast<float>(ScreenHeight) * 25.0f / 12.0f / static_cast<float>(LogicalHeight != 0 ? LogicalHeight : 1);
        // The human's meter sits left of the middle with a negative x scale (mirrored); the other
        // side's sits to the right.
        const bool human = side == (HumanSide == 2 ? 2 : 1);
        // The meter's x is a back-buffer coordinate beside the screen's middle; on back buffers
        // wider than 1024 it keeps that distance from the middle of the back buffer.
        const float mid = static_cast<float>(ScreenWidth / 2);
        const platform::Vec2 pos{human ? mid - 100 : mid + 100, y};
        const platform::Vec2 scale{human ? -k : k, k};
        DrawRetried(HudTexture, HudTexture, src, scale, platform::Vec2{}, 0.0f, pos, White());
    }
}

// For m 1000, the results are: below 200, plain "d damage"; 200..249, the first remark; 250..332,
// the second; 333..499, the third; 500..665, no text; 666 and up, the last. A guard cancel
// overrides them all. Player 1 gets the English set, player 2 the other. A zero size writes
// nothing.
void DamageText(bool player1, int32_t d, int32_t m, bool guardCancel, char* out, size_t size) {
    if (size == 0) return;
    out[0] = 0;
    const char* remark = nullptr;
    if (guardCancel) remark = "\nGardCancel";
    else if (d < m / 5) remark = "";
    else if (d < m / 4) remark = player1 ? "\nnice combo!" : "\nえぇですなぁ";
    else if (d < m / 3) remark = player1 ? "\nmonster!" : "\n化物か!!";
    else if (d < m / 2) remark = player1 ? "\nOh My God!!" : "\n神様!?";
    else if (d >= 2 * (m / 3)) remark = player1 ? "\nincredible!!!" : "\nえげつなぁ～";
    // Between half and two thirds no remark applies: the pop-up shows nothing.
    if (remark) std::snprintf(out, size, "%d damage%s", static_cast<int>(d), remark);
}

// A non-zero side means player 1 is the dealer. The box runs from the spark point to a fixed right
// edge (1040 or 190) in logical units, each converted by ToScreen.
void DrawDamageText(int32_t side) {
    const bool p1 = side != 0;
    const FighterState& dealer = p1 ? Player1 : Player2;
    const FighterState& victim = p1 ? Player2 : Player1;
    char text[96];
    DamageText(p1, dealer.ComboDamage, victim.MaxLife, dealer.GuardCancel != 0, text, sizeof text);
    const int32_t x = dealer.SparkPoint[0], y = dealer.SparkPoint[1];
    FontText(text, ToScreen(x - 50), ToScreen(y + 50), ToScreen(p1 ? 1040 : 190), ToScreen(y + 100), 0xFFFA9664u);
}

void DrawScoreText(int32_t side) {
    const FighterState& f = side != 0 ? Player1 : Player2;
    // The score goes on the human's side: logical x 10..220 for the human, 800..1010 for the
    // other, at y 710. %9ld pads the number to nine places.
    const bool human = (side != 0) == (HumanSide != 2);
    char text[32];
    std::snprintf(text, sizeof text, "SCORE %9ld", static_cast<long>(f.Score));
    const int32_t l = human ? 10 : 800, r = human ? 220 : 1010;
    FontText(text, ToScreen(l), ToScreen(710), ToScreen(r), ToScreen(760), 0xFF009600u);
}
