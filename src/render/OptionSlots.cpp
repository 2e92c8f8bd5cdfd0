// Companion (option-slot) sprites (see OptionSlots.h).
#include "render/OptionSlots.h"

#include <cstring>

#include "state/FighterState.h"
#include "fighter/FrameTextures.h"
#include "state/Zoom.h"
#include "render/SceneColour.h"
#include "render/Scene.h"
#include "state/DramaState.h"
#include "fighter/Zoom.h"

namespace {

// At 267, a timer at or above this value overrides every other colour and draws the slot in
// translucent white (alpha 120).
constexpr int32_t kTimerSpent = 719;  // from here on the slot no longer hits

// The fields of one slot of a fighter record.
struct SlotFields {
    TextureHandle& Texture;
    Shared<int32_t>& Phase;
    Shared<int32_t>& Letter;
    Shared<int32_t>* Pos;
    Shared<int32_t>& Angle;
    Shared<int32_t>& Facing;
    Shared<int32_t>& SizePercent;
    int32_t& Timer;
    Shared<float>* Translation;
};

// Slot 2 picks the Opt2 fields, and any other slot value picks Opt1.
SlotFields Fields(FighterState& f, int slot) {
    if (slot == 2)
        return {f.Opt2Texture, f.Opt2Phase, f.Opt2Letter, f.Opt2Pos, f.Opt2Angle, f.Opt2Facing, f.Opt2SizePercent,
                f.Opt2Timer, f.Opt2Translation};
    return {f.Opt1Texture, f.Opt1Phase, f.Opt1Letter, f.Opt1Pos, f.Opt1Angle, f.Opt1Facing, f.Opt1SizePercent,
            f.Opt1Timer, f.Opt1Translation};
}

// True only on an exact match of FighterId with one of the listed ids. An empty list gives false.
bool IdIs(const FighterState& f, std::initializer_list<const char*> ids) {
    for (const char* id : ids)
        if (std::strcmp(f.FighterId, id) == 0) return true;
    return false;
}

} // namespace

// Slot 1 uses counters 100..299 for player 1 and 200..399 for player 2. Slot 2 uses 300 and up for
// player 1 and 400 and up for player 2. For example, a counter of 250 shows the fighter image in
// slot 1 on both sides and in slot 2 on neither.
bool OptionSlotShowsFighterImage(int side, int slot, int32_t c) {
    if (slot == 2) return side == 2 ? c >= 400 : c >= 300;
    return side == 2 ? (c >= 200 && c <= 399) : (c >= 100 && c <= 299);
}

void DrawOptionSlot(int side, int slot) {
    // Any value other than 2 counts as 1, so Fighter and Fields only ever get 1 or 2.
    side = side == 2 ? 2 : 1;
    slot = slot == 2 ? 2 : 1;
    FighterState& owner = Fighter(side);
    SlotFields s = Fields(owner, slot);
    platform::Texture* tex = s.Texture.load();
    if (!tex) return;
    const platform::ImageInfo info = platform::GetTextureInfo(tex);
    const int32_t w = static_cast<int32_t>(info.Width), h = static_cast<int32_t>(info.Height);
    // A zero divisor counts as 1 so the scale below never divides by zero. For example,
    // SizePercent 50, StageScale 100, Scale 2 and ZoomDenominator 1 give f = 50 / 100 * 2 / 1 =
    // 1.0.
    const int32_t stageScale = StageScale != 0 ? static_cast<int32_t>(StageScale) : 1;
    const int32_t zoom = ZoomDenominator != 0 ? static_cast<int32_t>(ZoomDenominator) : 1;
    const float f = static_cast<float>(s.SizePercent) / static_cast<float>(stageScale) * static_cast<float>(owner.Scale) /
                    static_cast<float>(zoom);
    const int32_t facing = s.Facing;
    // The pivot is half the scaled picture. Its x carries the facing sign, so a mirrored sprite
    // turns about the same point.
    const platform::Vec2 centre{static_cast<float>(w) * f / 2.0f * static_cast<float>(facing), static_cast<float>(h) * f / 2.0f};
    const int32_t angle = s.Angle;
    // With facing 1 the angle is negated, so the turn follows the mirrored x scale.
    const float radians = SpriteRadians(facing == 1 ? -angle : angle);
    const float flip = static_cast<float>(owner.FlipY);
    platform::Vec2 at{static_cast<float>(s.Pos[0]) - static_cast<float>(facing) * static_cast<float>(w) * f / 2.0f, 0.0f};
    platform::RectI src{0, 0, w, h};
    // In the fighter-image window only the top half of the picture is drawn (src.bottom = hh / 2).
    // For a fighter with no tint half, hh is doubled, so the whole texture is drawn. The y offset
    // hh*f/4 is half the drawn height: with h 200, the drawn part is 100 rows and the offset is
    // 50*f.
    if (OptionSlotShowsFighterImage(side, slot, owner.OptionCounter)) {
        const int32_t hh = FighterHasNoTintHalf(owner.FighterNo) ? h * 2 : h;
        at.y = static_cast<float>(s.Pos[1]) - flip * static_cast<float>(hh) * f / 4.0f;
        src.bottom = hh / 2;
    } else {
        at.y = static_cast<float>(s.Pos[1]) - flip * static_cast<float>(h) * f / 2.0f;
    }
    const platform::Vec2 scale{static_cast<float>(facing) * f, f};

    uint32_t colour;
    // Colours are checked in this order: spent timer, then a positive option counter (green tint),
    // then the listed ids at SceneAlpha (red for fighter 3 with letter 67 outside drama 100), and
    // otherwise the plain scene colour.
    if (s.Timer >= kTimerSpent) {
        colour = MakeArgb(120, 255, 255, 255);
    } else if (owner.OptionCounter > 0) {
        colour = MakeArgb(200, 200, 255, 200);
    } else if (IdIs(owner, {"3A", "4A", "13A", "10A", "9A", "18A"}) || (IdIs(owner, {"5A"}) && s.Phase != 1)) {
        if (owner.FighterNo == 3 && s.Letter == 67 && DramaNo != 100)
            colour = MakeArgb(SceneAlpha, 150, 0, 0);
        else
            colour = MakeArgb(SceneAlpha, 255, 255, 255);
    } else {
        colour = SceneColour();
    }
    // The top-left placement is stored before drawing; this is the only write the routine makes.
    s.Translation[0] = at.x;
    s.Translation[1] = at.y;
    platform::Sprite().Draw(tex, &src, &scale, &centre, radians, &at, colour);
}

void FDrawOptionSlot1() { DrawOptionSlot(1, 1); }
void SDrawOptionSlot1() { DrawOptionSlot(2, 1); }
void FDrawOptionSlot2() { DrawOptionSlot(1, 2); }
void SDrawOptionSlot2() { DrawOptionSlot(2, 2); }
