/*
 * Moves and draws the drama meters. ApplyStroke finds the current DramaName in kRules. On every
 * fifth drama frame inside that rule's window it adds the rule's gains to Slo and Fl, then moves
 * Sli by the rule's balance kind and resets FrameWaitMul from the stroke distance. DrawDramaMeters
 * draws Sli and Fl from HudTexture, eases SliShown toward Sli and pins Fl at ±500 once its size
 * reaches 500. ResetDramaMeters zeroes all four values.
 */
#include "story/DramaMeters.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "flow/Config.h"
#include "flow/SceneFolder.h"
#include "platform/Graphics.h"
#include "render/Hud.h"
#include "render/SceneColour.h"
#include "render/StageLayers.h"
#include "shell/Device.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "story/DramaState.h"

namespace {

// None skips the meter, Fixed adds the value, and Stroke adds PerHeight(d, value).
enum class Gain { None, Fixed, Stroke };
// B moves Sli on fifth frames according to Slo; E moves it on even frames according to the stroke
// length.
enum class Balance { None, B, E };

// The stroke rules of one drama: the frame window, the main meter's gain (a fixed step, or the
// stroke distance times SloMul / screen height) below its cap, the bar meter's gain below its cap,
// and the balance step. First = -1 means every 5th frame at any frame.
struct StrokeRule {
    // Compared exactly with DramaName; a drama missing from the table gets no gains at all.
    const char* Name;
    int32_t First, Last;
    Gain SloGain;
    int32_t SloValue; // the fixed step or the multiplier
    int32_t SloCap;   // INT_MAX: no cap
    Gain FlGain;
    int32_t FlValue;
    int32_t FlCap;
    Balance Bal;
    bool Calm;        // the calm group: every hot spot keeps stroking
};

constexpr int32_t kNoCap = INT_MAX;
// Rows with a window run only between First and Last; rows with First = -1 are the calm group.
constexpr StrokeRule kRules[] = {
    {"drama0", 37, 63, Gain::Fixed, 5, 295, Gain::None, 0, 0, Balance::None, false},
    {"drama3", 24, 47, Gain::Stroke, 20, 500, Gain::Fixed, 20, 380, Balance::B, false},
    {"drama4", 33, 45, Gain::Stroke, 20, 500, Gain::Fixed, 20, 380, Balance::B, false},
    {"drama5", 11, 53, Gain::Stroke, 25, 500, Gain::Fixed, 20, 380, Balance::B, false},
    {"losedrama0", 22, 38, Gain::Fixed, 5, 295, Gain::None, 0, 0, Balance::None, false},
    {"losedrama1", 38, 67, Gain::Stroke, 25, 500, Gain::Stroke, 20, 380, Balance::B, false},
    {"losedrama2", 43, 60, Gain::Stroke, 25, kNoCap, Gain::Fixed, 20, 380, Balance::B, false},
    {"windrama10", 19, 59, Gain::Stroke, 25, 500, Gain::Fixed, 20, 380, Balance::B, false},
    {"drama6", -1, -1, Gain::Stroke, 20, kNoCap, Gain::Fixed, 1, 49, Balance::E, true},
    {"drama7", -1, -1, Gain::Stroke, 20, kNoCap, Gain::Fixed, 1, 49, Balance::E, true},
    {"drama8", -1, -1, Gain::Stroke, 20, kNoCap, Gain::Fixed, 1, 49, Balance::E, true},
    {"losedrama3", -1, -1, Gain::Stroke, 20, kNoCap, Gain::Fixed, 1, 49, Balance::E, true},
    {"losedrama4", -1, -1, Gain::Stroke, 20, kNoCap, Gain::Fixed, 1, 49, Balance::E, true},
    {"drama15", -1, -1, Gain::Stroke, 20, kNoCap, Gain::Fixed, 1, 49, Balance::E, true},
    {"losedrama12", -1, -1, Gain::Stroke, 20, kNoCap, Gain::Fixed, 1, 49, Balance::E, true},
};

// Scales the stroke by the screen height in 64 bits and truncates; for example, d = 120, mul = 20
// and h = 600 gives 4. A zero height gives 0.
int32_t PerHeight(int32_t d, int32_t mul) {
    const int32_t h = ScreenHeight;
    if (h == 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(d) * mul / h);
}

void ApplyGain(Shared<int32_t>& meter, Gain gain, int32_t value, int32_t cap, int32_t d) {
    // The cap is tested before adding, so a meter can pass it by one step: at 295 with step 5 and
    // cap 295 it reaches 300, then stops.
    if (gain == Gain::None || meter > cap) return;
    meter += gain == Gain::Fixed ? value : PerHeight(d, value);
}

} // namespace

int32_t StrokeDistance() {
    const int64_t dx = MousePoint.x.load() - PrevMousePoint.x.load();
    const int64_t dy = MousePoint.y.load() - PrevMousePoint.y.load();
    // The squares are taken in 64 bits so that a long jump does not overflow before the square
    // root.
    return static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

int32_t ApplyStroke(int32_t hotspot, int32_t d) {
    // A local copy with a forced terminator keeps strcmp inside the buffer.
    char name[sizeof DramaName];
    std::memcpy(name, DramaName, sizeof name);
    name[sizeof name - 1] = 0;
    const StrokeRule* rule = nullptr;
    for (const StrokeRule& r : kRules)
        if (std::strcmp(r.Name, name) == 0) rule = &r;
    if (!rule) return 0;

    // The drama frame, shared with DrawDramaMeters for the bar's wobble.
    const int32_t D = StageLayerSet[1].Frame[0];
    const bool fifth = D % 5 == 0;
    // For example, drama3 (window 24 to 47) gains on frames 25, 30, 35, 40 and 45.
    if (fifth && (rule->First < 0 || (D >= rule->First && D <= rule->Last))) {
        ApplyGain(Slo, rule->SloGain, rule->SloValue, rule->SloCap, d);
        ApplyGain(Fl, rule->FlGain, rule->FlValue, rule->FlCap, d);
    }
    if (rule->Bal == Balance::B && fifth) {
        if (Slo > 200) {
            // Sli stops only once it is past ±395, so it can overshoot by one step.
            if (Sli <= 395) Sli += PerHeight(d, 20);
        } else if (Sli >= -395) {
            Sli -= PerHeight(d, 20);
        }
    } else if (rule->Bal == Balance::E && D % 2 == 0) {
        // A long stroke (d of 300 or more) while Slo is at most 400 pulls Sli down; any other
        // stroke pushes it up.
        if (d >= 300 && Slo <= 400) Sli -= PerHeight(d, 10);
        else Sli += PerHeight(d, 10);
    }
    // A still pointer adds 4 to the wait multiplier and fast strokes lower it; for example, 10
    // with d = 400 becomes 10 + 4 - 8 = 6. The result is kept between 2 and 20.
    int32_t mul = FrameWaitMul + 4 - d / 50;
    if (mul < 2) mul = 2;
    if (mul > 20) mul = 20;
    FrameWaitMul = mul;
    return rule->Calm || hotspot == 0 ? 1 : 0;
}

int32_t ApplyMouseStroke(int32_t hotspot) { return ApplyStroke(hotspot, StrokeDistance()); }

void DrawDramaMeters() {
    // The values are read once so that one frame draws consistent meters; Fl itself may be
    // rewritten below.
    const int32_t fl0 = Fl, sli = Sli;
    // Bit 0 of UnlockBits gates both drawings; SliShown eases either way.
    const bool extra = (UnlockBits & 1) != 0;
    float b = 3.0f;
    float y = 0.0f;
    const int32_t hudW = static_cast<int32_t>(HudImageInfo.Width);
    if (fl0 != 0 || sli != 0) {
        b = StageWidth < 1000 ? 3.75f : 3.0f;
        // For example, with LogicalWidth 1024 and a HUD image 256 wide: (512 - 95) * 16 / 256 =
        // 26.
        y = hudW ? static_cast<float>((LogicalWidth / 2 - 70 - 25) * 16 / hudW) : 0.0f;
    }
    const float sy = y * ScaleY + static_cast<float>(LetterboxY);
    auto sx = [](float logicalX) { return logicalX * ScaleX + static_cast<float>(LetterboxX); };

    // Balance bar and arrow.
    if (sli != 0 && extra) {
        const int32_t a = std::abs(sli);
        // The source strip is 0 to 29 pixels tall, growing with |sli| up to 100; for example, sli
        // = -50 gives e = 14.
        const int32_t e = static_cast<int32_t>(29.0f * std::min(static_cast<float>(a) / 100.0f, 1.0f));
        const platform::RectI src = sli > 0 ? platform::RectI{162, 431, 192, 431 + e} : platform::RectI{60, 630, 90, 630 + e};
        const int32_t g = a / 2;
        const uint32_t colour = sli > 0 ? MakeArgb(255, g, 215, std::max(g - 40, 0)) : MakeArgb(255, 0, 215, g);
        const platform::Vec2 pos{sx(static_cast<float>(LogicalWidth * 2 / 3)), sy};
        const platform::Vec2 scale{b * ScaleX, b * ScaleY};
        platform::Sprite().Draw(HudTexture, &src, &scale, nullptr, 0.0f, &pos, colour);
        const int32_t shown = SliShown;
        // The arrow shows which way Sli is moving relative to the shown value.
        if (sli != shown) {
            const platform::RectI arrow = sli > shown ? platform::RectI{130, 460, 150, 480} : platform::RectI{150, 460, 170, 470};
            const platform::Vec2 apos{sx(static_cast<float>(LogicalWidth * 2 / 3) + 30.0f * b), sy};
            const platform::Vec2 ascale{b / 2 * ScaleX, b / 2 * ScaleY};
            platform::Sprite().Draw(HudTexture, &arrow, &ascale, nullptr, 0.0f, &apos, 0xFFFFFFFFu);
        }
    }

    // The shown balance follows by a fifth of the gap (one step when it is small).
    {
        const int32_t gap = sli - SliShown;
        // For example, a gap of 20 (400 > 25) moves 4; a gap of 3 or 5 moves 1; a gap of 0 moves
        // nothing.
        if (gap * gap > 25 || gap == 0) SliShown += gap / 5;
        else SliShown += gap > 0 ? 1 : -1;
    }

    // Bar meter.
    if (fl0 != 0 && extra) {
        const int32_t a = std::abs(fl0);
        const int32_t e = static_cast<int32_t>(29.0f * std::min(static_cast<float>(a) / 100.0f, 1.0f));
        const platform::RectI src{100, 630, 130, 630 + e};
        // Brightness is 51 below 100, otherwise a * 51 / 100 (300 gives 153). From 500 up it is
        // 255 and Fl is pinned at ±500.
        int32_t c = a < 100 ? 51 : a * 51 / 100;
        if (a / 100 >= 5) {
            c = 255;
            Fl = fl0 < 0 ? -500 : 500;
        }
        const int32_t fl = Fl;
        const int32_t D = StageLayerSet[1].Frame[0];
        float angle = 0.0f;
        // On frames 17 to 19 of every 20 the bar tilts by 10, 0 or -10 degrees, depending on D %
        // 3, converted to radians.
        if (fl >= 100 && D % 20 >= 17) angle = static_cast<float>(10 - (D % 3) * 10) * 0.017453292f;
        const float s = b / 2;
        const platform::Vec2 pos{sx(static_cast<float>(LogicalWidth / 3) - 30.0f * b / 2), sy};
        const platform::Vec2 scale{s * ScaleX, s * ScaleY};
        const platform::Vec2 centre{15.0f * scale.x, 15.0f * scale.y};
        // Values between -99 and 99 draw nothing.
        if (fl >= 100)
            platform::Sprite().Draw(HudTexture, &src, &scale, &centre, angle, &pos, MakeArgb(255, c, 215, c - 40));
        else if (fl <= -100)
            platform::Sprite().Draw(HudTexture, &src, &scale, &centre, angle, &pos, MakeArgb(255, c - 40, 215, c));
    }
}

void ResetDramaMeters() {
    Fl = 0;
    Slo = 0;
    Sli = 0;
    SliShown = 0;
}
