/*
 * Draws the fight HUD from one atlas texture: frame strips, life, gauge, stamina and capture bars,
 * stock and clock digits, portraits, win markers, meter gauges, status markers and a debug line,
 * plus the pulsing continue icon. LoadHudTexture creates the atlas once under RenderLock, and
 * DrawHud and DrawContinueIcon draw nothing until it exists. Every HUD cell goes through Cell,
 * which maps logical coordinates to the back buffer by ScaleX/ScaleY and the letterbox offset.
 * DrawHud also steps the round clock through StepRoundClock unless the fight tick owns the frame's
 * steps, and advances StatusMarkerFrame once per call.
 */
#include "render/Hud.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "state/Camera.h"
#include "state/FighterState.h"
#include "state/ConfigValues.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/Zoom.h"
#include "platform/Clock.h"
#include "render/SceneColour.h"
#include "shell/Input.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "state/EnemySlots.h"
#include "state/RoundState.h"
#include "state/TerritoryState.h"

// The row of the status marker cells, cycling 0..7 with one step per DrawHud call and reset to 0
// by ResetHud.
Shared<int32_t> StatusMarkerFrame;

namespace {

// The atlas that every HUD cell and the continue icon are cut from.
constexpr const char* kHudAtlas = "common\\cock\\cock_001.abdc";
// Win markers are drawn one per win; more than fit on the screen are not drawn.
constexpr int32_t kMaxWinMarkers = 64;

// lx/ly is the cell's corner on large stages (StageWidth 1000 or more) and sx/sy on narrow ones.
struct PortraitRow {
    const char* code;
    int form; // -1 any form, else 0 = form 0 (or 0 and 1 for 6A), 1 = the other forms
    int lx, ly, sx, sy;
};
// Fighter 6A's first row covers forms 0 and 1; 2A, 3A and 5A split at form 0.
constexpr PortraitRow kPortraits[] = {
    {"1A", -1, 0, 485, 0, 389},      {"7A", -1, 64, 485, 51, 389},   {"6A", 0, 128, 485, 102, 389},
    {"6A", 1, 0, 519, 0, 417},       {"4A", -1, 64, 519, 51, 417},   {"8A", -1, 128, 519, 102, 417},
    {"2A", 0, 0, 553, 0, 444},       {"2A", 1, 64, 553, 51, 444},    {"5A", 0, 128, 553, 102, 444},
    {"5A", 1, 0, 587, 0, 471},       {"3A", 0, 64, 587, 51, 471},    {"3A", 1, 128, 587, 102, 471},
    {"9A", -1, 0, 621, 0, 498},      {"10A", -1, 65, 621, 52, 498},  {"11A", -1, 128, 621, 128, 621},
    {"12A", -1, 0, 655, 0, 655},     {"13A", -1, 64, 655, 64, 655},  {"14A", -1, 128, 655, 128, 655},
    {"15A", -1, 0, 689, 0, 689},     {"16A", -1, 64, 689, 64, 689},  {"17A", -1, 128, 689, 128, 689},
    {"18A", -1, 0, 723, 0, 723},     {"19A", -1, 64, 723, 64, 723},  {"20A", -1, 128, 723, 128, 723},
    {"21A", -1, 0, 757, 0, 757},
};

// A grabbed fighter whose action is none still counts, so its stock, portrait and bars stay drawn.
bool InPlay(const FighterState& f) { return f.Action != kActionNone || f.HeldByGrab; }

// White with the scene's alpha, so these cells fade with the scene.
uint32_t White() { return MakeArgb(SceneAlpha, 255, 255, 255); }

// One atlas cell at a logical place with a logical scale.
void Cell(const platform::RectI& src, float x, float y, float sx, float sy, uint32_t colour) {
    // Example: logical x 70 with ScaleX 2 and LetterboxX 32 lands at back-buffer x 172.
    const platform::Vec2 pos{x * ScaleX + static_cast<float>(LetterboxX), y * ScaleY + static_cast<float>(LetterboxY)};
    const platform::Vec2 scale{sx * ScaleX, sy * ScaleY};
    // There is no centre and no angle, so a negative sx or sy mirrors the cell about its position.
    platform::Sprite().Draw(HudTexture, &src, &scale, nullptr, 0.0f, &pos, colour);
}

// A zero divisor is treated as 1, so a missing maximum gives the plain numerator instead of a
// division by zero.
float Ratio(int32_t a, int32_t b) { return static_cast<float>(a) / static_cast<float>(b != 0 ? b : 1); }

// The gauge bar's fill by the first rule that applies.
float GaugeFill(const FighterState& f) {
    // The special timers take the bar over from the gauge. Example: SuperTimer 50 fills half the
    // bar. The last rule shows only the part above whole multiples: gauge 2500 with MaxLife 1000
    // wraps to 500 and fills half, while the whole multiples show as stock digits.
    const int32_t maxLife = f.MaxLife != 0 ? static_cast<int32_t>(f.MaxLife) : 1;
    if (f.SuperEffectTimer != 0) return Ratio(f.SuperEffectTimer, maxLife) / 2;
    if (f.SuperTimer != 0) return static_cast<float>(f.SuperTimer) / 100;
    if (f.SizeChange != 0) return static_cast<float>(std::abs(f.SizeChange % 1000)) / 600;
    if (f.OptionCounter < 0) return static_cast<float>(-(f.OptionCounter / 100)) / 50;
    return Ratio(f.Gauge % (maxLife + 1), maxLife);
}

float StaminaFill(const FighterState& f) {
    // A non-positive stamina counts back from full. Example: stamina -200 with MaxStamina 1000
    // gives 0.8.
    if (f.Stamina <= 0) return Ratio(f.MaxStamina + f.Stamina, f.MaxStamina);
    return Ratio(f.Stamina, f.MaxStamina);
}

// `strip` picks the frame-strip colour, otherwise the gauge-bar colour. Variants other than 11, 12
// and 13 get 0, and callers check HasVariant first.
uint32_t VariantColour(int32_t variant, bool strip) {
    switch (variant) {
    case 11: return strip ? MakeArgb(SceneAlpha, 255, 100, 50) : MakeArgb(SceneAlpha, 84, 206, 236);
    case 12: return strip ? MakeArgb(SceneAlpha, 50, 100, 255) : MakeArgb(SceneAlpha, 255, 152, 5);
    case 13: return strip ? MakeArgb(SceneAlpha, 100, 255, 200) : MakeArgb(SceneAlpha, 203, 200, 182);
    default: return 0;
    }
}
bool HasVariant(const FighterState& f) { return f.Variant == 11 || f.Variant == 12 || f.Variant == 13; }

// Actions that freeze the round clock as round-end poses.
bool WinPose(int32_t a) { return a == 32 || a == 48 || a == 49 || a == 50; }

// Alpha ramps 5 per remaining tick and is opaque above 50. Example: t 20 gives alpha 100. Cap255
// limits the channel that grows with t.
int32_t Fade(int32_t t) { return t > 50 ? 255 : 5 * t; }
int32_t Cap255(int32_t t) { return t < 255 ? t : 255; }

// Up to six markers per side, each at its own index k. On the human's side they step right from
// EdgeMargin by a third of the atlas width, and on the other side they step left from the right
// edge. The source row comes from StatusMarkerFrame: large cells are 30 texels tall from y 31,
// small ones 24 tall from y 25.
void StatusMarkers(FighterState& f, const FighterState& opponent, bool left, bool large, int32_t W, float u) {
    const int32_t c = StatusMarkerFrame;
    const float y = 16 * u;
    const float s = large ? 2.0f : 2.5f;
    const int32_t third = W / 3;
    for (int k = 0; k < 6; ++k) {
        uint32_t colour = 0;
        bool shown = false;
        int32_t t = 0;
        switch (k) {
        case 0:
            if (f.SlowTimer < 0) {
                t = -f.SlowTimer;
                colour = MakeArgb(Fade(t), 215, 215, Cap255(t));
                shown = true;
            }
            break;
        case 1:
            if (f.SlowTimer > 0) {
                t = f.SlowTimer;
                colour = MakeArgb(Fade(t), 215, 215, Cap255(t));
                shown = true;
            }
            break;
        case 2:
        case 3:
            if (k == 2 ? f.AttackBonus > 0 : f.AttackBonus < 0) {
                t = f.AttackBuffTimer;
                colour = MakeArgb(Fade(t), Cap255(t), 215, 215);
                shown = true;
            }
            break;
        case 4:
            if (opponent.Freeze != 0) {
                // Alpha is the opponent's gauge as a share of its Freeze value, and the case only
                // runs when Freeze is nonzero. Example: gauge 500 with Freeze 1000 gives 127.
                const int64_t a = static_cast<int64_t>(opponent.Gauge) * 255 / opponent.Freeze;
                colour = MakeArgb(static_cast<int32_t>(a), 255, 255, 255);
                shown = true;
            }
            break;
        case 5:
            if (f.SpeedBuffTimer > 0) {
                t = f.SpeedBuffTimer;
                colour = MakeArgb(Fade(t), 215, Cap255(t), 215);
                shown = true;
            }
            break;
        }
        if (!shown) continue;
        platform::RectI src;
        if (large) {
            // Large markers split the atlas width into even sixths. Small markers use fixed
            // columns, with the fourth and sixth ending at half and full width.
            const int32_t edges[7] = {0, W / 6, W / 3, W / 2, 2 * (W / 3), 5 * (W / 6), W};
            src = {edges[k], 31 + 30 * c, edges[k + 1], 61 + 30 * c};
        } else {
            const int32_t l[6] = {0, 26, 52, W / 2 + 1, 103, 129};
            const int32_t r[6] = {25, 51, W / 2, 103, 127, W};
            src = {l[k], 25 + 24 * c, r[k], 49 + 24 * c};
        }
        const float x = left ? static_cast<float>(EdgeMargin + k * third)
                             : static_cast<float>(LogicalWidth - EdgeMargin - (k + 1) * third);
        Cell(src, x, y, s, s, colour);
    }
}

// Fighter codes drawn with no meter gauge. Any other code has one.
bool HasMeterGauge(const char* code) {
    static const char* const kWithout[] = {"1A",  "7A",  "9A", "18A", "12A", "13A", "16A",
                                           "17A", "20A", "21A", "6A", "10A", "15A", "11A"};
    for (const char* c : kWithout)
        if (std::strcmp(code, c) == 0) return false;
    return true;
}

void MeterGauge(FighterState& f, bool left, bool large, float u) {
    // The gauge needs a nonzero meter, a code not in the list above and bit 0 of UnlockBits.
    if (f.Meter == 0 || !HasMeterGauge(f.FighterId) || !(UnlockBits & 1)) return;
    const float s = large ? 2.5f : 3.75f;
    const int32_t m = f.Meter;
    const float fill = std::min(static_cast<float>(m) / 100, 1.0f);
    // The cell's height grows with the meter up to 100. Example: meter 50 on a large stage shows
    // 14 of 29 texel rows.
    const int32_t h = static_cast<int32_t>((large ? 29 : 23) * fill);
    // Red is 51 below 100, else meter*51/100 (300 gives 153). From 500 up red is full and the
    // fighter's meter itself is written back as 500.
    int32_t red = m / 100 <= 0 ? 51 : static_cast<int32_t>(static_cast<int64_t>(m) * 51 / 100);
    if (m / 100 >= 5) {
        red = 255;
        f.Meter = 500;
    }
    const platform::RectI src = large ? platform::RectI{162, 431, 192, 431 + h} : platform::RectI{130, 345, 154, 345 + h};
    const float x = left ? static_cast<float>(LogicalWidth / 3) - 30 * s : static_cast<float>(2 * LogicalWidth / 3);
    Cell(src, x, 16 * u, s, s, MakeArgb(255, red, 215, 215));
}

} // namespace

// The clock runs in mode -1, and in modes 0 and 3 only while SMF[0] is 1.
bool RoundClockRuns() { return GameMode == -1 || ((GameMode == 0 || GameMode == 3) && SMF[0] == 1); }

// The round clock: runs in the fight modes, holds at the round's end and during a time stop.
void StepRoundClock(const FighterState& human) {
    // When the clock does not run it reads 0, so the timer shows the whole TimeLimit.
    if (!RoundClockRuns()) {
        ClockSeconds = 0;
        return;
    }
    // While a side is down, the scene fades or a win pose plays, the clock holds. On the human's
    // pose frame 1 it saves its seconds as the base, and on the pose's next-to-last frame it
    // restarts its start time, so counting resumes from the base afterwards.
    if (Player1.Life <= 0 || Player2.Life <= 0 || SceneAlpha < 255 || WinPose(Player1.Action) ||
        WinPose(Player2.Action)) {
        if (human.PoseFrameCounter == 1)
            ClockBase = static_cast<int32_t>(ClockSeconds);
        else if (human.PoseFrameCounter == human.FrameCount - 1)
            ClockStartTime = static_cast<int32_t>(platform::TimeMs());
        return;
    }
    // A time stop shows the saved base seconds.
    if (Player1.Freeze != 0 || Player2.Freeze != 0) {
        ClockSeconds = static_cast<int32_t>(ClockBase);
        return;
    }
    // A start time of 0 means the clock has not started. The unsigned difference keeps working
    // across a wrap of the millisecond counter. Example: base 10 and 25300 ms elapsed give 35,
    // capped at TimeLimit.
    if (ClockStartTime != 0) {
        const uint32_t elapsed = platform::TimeMs() - static_cast<uint32_t>(static_cast<int32_t>(ClockStartTime));
        const int64_t seconds = static_cast<int64_t>(ClockBase) + elapsed / 1000u;
        ClockSeconds = static_cast<int32_t>(seconds > TimeLimit ? TimeLimit : seconds);
    }
}


// Takes the first row for the code whose form rule fits. A null or unknown code leaves the cell at
// 0,0.
void PortraitCell(const char* code, int32_t form, bool large, int32_t& x, int32_t& y) {
    x = y = 0;
    if (!code) return;
    for (const PortraitRow& r : kPortraits) {
        if (std::strcmp(code, r.code) != 0) continue;
        if (r.form >= 0) {
            const bool firstRow = std::strcmp(code, "6A") == 0 ? (form == 0 || form == 1) : form == 0;
            if ((r.form == 0) != firstRow) continue;
        }
        x = large ? r.lx : r.sx;
        y = large ? r.ly : r.sy;
        return;
    }
}

// Writes the cell into the fighter's own PortraitPos, so the returned pointer stays valid. A
// nonzero player1 selects player 1, and the stage width picks the large or small cell.
const int32_t* GetPortraitPos(const char* fighterCode, int32_t player1) {
    FighterState& f = Fighter(player1 ? 1 : 2);
    PortraitCell(fighterCode, f.Form, StageWidth >= 1000, f.PortraitPos[0], f.PortraitPos[1]);
    return f.PortraitPos;
}

// The file is read outside the lock so drawing is not held up. The recheck after the load releases
// this texture if another caller stored one first.
void LoadHudTexture() {
    {
        std::lock_guard<SceneLock> lock(RenderLock);
        if (HudTexture) return;
    }
    platform::ImageInfo info;
    platform::Texture* tex = platform::CreateTextureFromFile(kHudAtlas, {}, &info);
    std::lock_guard<SceneLock> lock(RenderLock);
    if (HudTexture) {
        platform::ReleaseTexture(tex);
        return;
    }
    HudTexture = tex;
    // A failed load clears the info, and DrawHud then stops at its width check.
    HudImageInfo = tex ? info : platform::ImageInfo{};
}

void DrawHud() {
    if (!HudTexture) return;
    const int32_t W = static_cast<int32_t>(HudImageInfo.Width);
    if (W <= 0) return;
    const bool large = StageWidth >= 1000;
    // Scales the atlas width W to span from logical x 70 to 25 short of the middle. Example:
    // LogicalWidth 800 and W 200 give u 1.525.
    const float u = static_cast<float>(LogicalWidth / 2 - 70 - 25) / static_cast<float>(W);
    const float LW = static_cast<float>(LogicalWidth);
    // The human's side is always drawn on the left, so with HumanSide 2 player 2 takes the left.
    FighterState& human = HumanSide == 2 ? Player2 : Player1;
    FighterState& other = HumanSide == 2 ? Player1 : Player2;
    const bool otherIn = InPlay(other);
    const platform::RectI strip{0, 0, W, large ? 16 : 13};
    const platform::RectI bar = large ? platform::RectI{4, 19, 181, 28} : platform::RectI{3, 15, 145, 23};
    const float barLen = large ? 181.0f : 145.0f;

    // 1-2. Frame strips and the fight-mode strips.
    Cell(strip, 70, 0, u, u, White());
    // The negative x scale mirrors the strip against the right edge.
    Cell(strip, LW - 70, 0, -u, u, White());
    const float modeY = (large ? 16 : 13) * u;
    if (HasVariant(human)) Cell(strip, 70, modeY, 0.5f * u, 0.5f * u, VariantColour(human.Variant, true));
    if (otherIn && HasVariant(other)) Cell(strip, LW - 70, modeY, -0.5f * u, 0.5f * u, VariantColour(other.Variant, true));

    // 3. Life bar: keeps its inner end, empties from the outer end.
    const float life = human.Life <= 0 ? 0.0f : Ratio(human.Life, human.MaxLife);
    Cell(bar, barLen * u + 70.5f, 4 * u - 1, -life * u, u, MakeArgb(SceneAlpha, 0, 255, 0));
    // 4. Gauge bar.
    const float gaugeY = large ? 18 * u - 1 : 14.5f * u - 1;
    if (HasVariant(human))
        Cell(bar, (large ? 90 : 72) * u + 70, gaugeY, -GaugeFill(human) * u / 2, u / 2, VariantColour(human.Variant, false));
    // 5. Stamina bar.
    Cell(bar, barLen * u + 71, u, -StaminaFill(human) * u, u / 4, MakeArgb(SceneAlpha, 254, 151, 20));
    // 6-7. Capture bars.
    const float capX = LW - 70 - barLen * u - 0.5f;
    const float capY = large ? 4 * u - 1 : 3 * u - 0.8f;
    // The translucent bar is (100 - ClearPercent)% long. The opaque one is how far enemy slot 0's
    // Scale lies above ClearPercent, never negative.
    Cell(bar, capX, capY, static_cast<float>(100 - ClearPercent) / 100 * u, u, MakeArgb(100, 0, 255, 0));
    float remaining = static_cast<float>(EnemySlots[0].Scale - ClearPercent) / 100;
    if (remaining < 0) remaining = 0;
    Cell(bar, capX, capY, remaining * u, u, MakeArgb(255, 0, 255, 0));
    // 8-9. The other side's gauge and stamina.
    if (otherIn && HasVariant(other))
        Cell(bar, LW - 70 - (large ? 90.5f : 72.5f) * u, gaugeY, GaugeFill(other) * u / 2, u / 2,
             VariantColour(other.Variant, false));
    if (otherIn) Cell(bar, LW - 70 - barLen * u - 1, u, StaminaFill(other) * u, u / 4, MakeArgb(SceneAlpha, 254, 151, 20));

    // 10. Stock digits.
    const float one = large ? 1.0f : 1.25f;
    auto digitCell = [large](int32_t d) {
        return large ? platform::RectI{19 * d, 360, 19 * d + 19, 385} : platform::RectI{15 * d, 287, 15 * d + 15, 308};
    };
    auto stock = [](const FighterState& f) {
        // Stock is how many whole MaxLife fit in the gauge, kept within 0..9. Example: gauge 2500
        // with MaxLife 1000 shows 2.
        int32_t d = f.Gauge / (f.MaxLife != 0 ? static_cast<int32_t>(f.MaxLife) : 1);
        return d < 1 ? 0 : (d >= 9 ? 9 : d);
    };
    if (InPlay(human)) Cell(digitCell(stock(human)), 70, 16 * u + 4, one, one, White());
    if (otherIn) Cell(digitCell(stock(other)), LW - 89, 16 * u + 4, one, one, White());

    // 11-12. Portraits (player 2's first), refreshed while a side's form may change.
    for (int side = 1; side <= 2; ++side) {
        FighterState& f = Fighter(side);
        // Actions 47 and 25 recompute the portrait cell, since the form may change in them.
        if (f.Action == 47 || f.Action == 25) GetPortraitPos(f.FighterId, side == 1);
    }
    const float ps = large ? 20.0f / 9.0f : 25.0f / 9.0f;
    for (int side = 2; side >= 1; --side) {
        FighterState& f = Fighter(side);
        if (f.FighterNo >= 22 || !InPlay(f)) continue;
        // A hurt, downed or thrown fighter uses the neighbouring cell to the right in the atlas.
        const bool hurt = f.HitFrameCounter > 0 || f.DownFrameCounter > 0 || OtherFighter(side).ThrowPhase == 3;
        const int32_t x = f.PortraitPos[0], y = f.PortraitPos[1];
        const int32_t cw = large ? 32 : 26, ch = large ? 34 : 27;
        const platform::RectI src = hurt ? platform::RectI{x + cw, y, x + (large ? 64 : 51), y + ch}
                                         : platform::RectI{x, y, x + cw, y + ch};
        const bool left = &f == &human;
        Cell(src, left ? 70 : LW - 70, 0, left ? -ps : ps, ps, 0xFFFFFFFFu);
    }

    // 13-14. Round clock and timer (the fight tick steps the clock itself while it owns the frame's
    // steps).
    if (!FightTickOwnsCamera) StepRoundClock(human);
    // Example: 95 seconds left gives digits 0, 9, 5. A negative remainder gives negative digits,
    // which are drawn as 0.
    const int32_t r = TimeLimit - ClockSeconds;
    int32_t digits[3] = {r / 100, (r % 100) / 10, r % 10};
    // The atlas has digit cells 0..9 only: a hundreds digit of 10 or more shows 9.
    if (digits[0] > 9) digits[0] = 9;
    for (int k = 0; k < 3; ++k) {
        if (digits[k] < 0) digits[k] = 0;
        Cell(digitCell(digits[k]), static_cast<float>(LogicalWidth / 2 - 27 + 18 * k), 0, one, one, White());
    }

    // 15. Win markers.
    if (Player1.Action != kActionNone && Player2.Action != kActionNone) {
        const platform::RectI marker = large ? platform::RectI{0, 271, W / 3, 360} : platform::RectI{0, 218, W / 3, 288};
        const float y = static_cast<float>(LogicalHeight / 35) * u;
        for (int side = 2; side >= 1; --side) {
            FighterState& f = Fighter(side);
            const bool left = &f == &human;
            // Example: with 3 wins on the left, markers sit 4, 3 and 2 marker widths plus
            // EdgeMargin left of the middle.
            const int32_t wins = f.WinCount < kMaxWinMarkers ? static_cast<int32_t>(f.WinCount) : kMaxWinMarkers;
            for (int32_t i = wins; i >= 1; --i) {
                const int32_t x = left ? LogicalWidth / 2 - EdgeMargin - (W / 3) * (i + 1)
                                       : LogicalWidth / 2 + EdgeMargin + (W / 3) * i;
                Cell(marker, static_cast<float>(x), y, one, one, White());
            }
        }
    }

    // 16. Meter gauges.
    if (Player1.Meter != 0 || Player2.Meter != 0) {
        MeterGauge(Player2, &Player2 == &human, large, u);
        MeterGauge(Player1, &Player1 == &human, large, u);
    }

    // 17. Status markers.
    StatusMarkers(Player2, Player1, &Player2 == &human, large, W, u);
    StatusMarkers(Player1, Player2, &Player1 == &human, large, W, u);
    // Wraps after row 7.
    StatusMarkerFrame = StatusMarkerFrame >= 7 ? 0 : StatusMarkerFrame + 1;

    // 18. Debug line.
    if (SongNo < 0) {
        const int32_t y = static_cast<int32_t>(16 * u + 4);
        char text[160];
        if (HumanSide == 2)
            std::snprintf(text, sizeof text, "%d/%d％", 100 - static_cast<int32_t>(EnemySlots[0].Scale), 100 - ClearPercent);
        else
            std::snprintf(text, sizeof text, "Fad%d Sad%d MZ%d [%d,%d] %lf %lf", static_cast<int>(RoomNo), static_cast<int>(NeighbourRoomNo),
                          static_cast<int32_t>(ZoomDenominator), static_cast<int32_t>(Player1.PosX),
                          static_cast<int32_t>(Player1.PosY), static_cast<double>(MouseScale.x.load()),
                          static_cast<double>(MouseScale.y.load()));
        const int32_t len = static_cast<int32_t>(std::strlen(text));
        DrawMessage(26, text, LogicalWidth / 4 + 30, y - 5, LogicalWidth / 4 + 30 + 26 * len, y + 65, 0, 200, 0, -1, 0);
    }
}

void DrawContinueIcon() {
    if (!HudTexture) return;
    int32_t p = ContinueIconPulse;
    // Values under 1026 rise by 25 and jump to 1251 once they reach 251. Values from 1026 fall by
    // 25 and return to 1 at 1001 or below. The low byte is the red channel, so red climbs to 251,
    // restarts at 227 (1251 & 255) and falls back down.
    if (p < 1026) {
        p += 25;
        if (p >= 251) p = 1251;
    } else {
        p -= 25;
        if (p <= 1001) p = 1;
    }
    ContinueIconPulse = p;
    // Back-buffer pixels, 55 from the right edge of the 4:3 picture (969 on a 1024-wide screen;
    // on a wider one the picture ends before the screen does, and the icon stays on it).
    const platform::RectI src{152, 389, 188, 427};
    const platform::Vec2 scale{2.0f, 2.0f};
    const platform::Vec2 pos{static_cast<float>(PictureRect().right - 55), static_cast<float>(ScreenHeight - 80)};
    platform::Sprite().Draw(HudTexture, &src, &scale, nullptr, 0.0f, &pos, MakeArgb(255, p & 255, 255, 255));
}

// Releases the atlas and clears its size, so DrawHud's width check draws nothing until a new load.
// It also restarts the marker row.
void ResetHud() {
    std::lock_guard<SceneLock> lock(RenderLock);
    platform::ReleaseTexture(HudTexture);
    HudImageInfo = {};
    StatusMarkerFrame = 0;
}
