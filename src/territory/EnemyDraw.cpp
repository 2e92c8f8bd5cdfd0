// Drawing an enemy slot (shadow, body, tint layer) and its life bar, on the window thread.
#include "territory/Territory.h"
#include "territory/EnemyDraw.h"

#include <cstring>

#include "state/FighterState.h"
#include "state/Zoom.h"
#include "state/ModeFlags.h"
#include "state/SceneState.h"
#include "state/GameFlags.h"
#include "platform/Graphics.h"
#include "render/SceneColour.h"
#include "render/Effects.h"
#include "shell/Screen.h"
#include "territory/Enemy.h"
#include "render/Hud.h"
#include "render/FighterDraw.h"
#include "render/OptionSlots.h"
#include "render/StageObjects.h"
#include "objects/ItemObjects.h"

namespace {


// Alpha and colour components, each in 0..255, as MakeArgb takes them.
struct Tint {
    int32_t A, R, G, B;
};
// One tint per slot, indexed by slot number; DrawEnemy checks the slot's range before reading it.
constexpr Tint kSlotTint[EnemySlotCount] = {
    {175, 255, 150, 150}, {160, 100, 150, 255}, {150, 100, 255, 255}, {240, 250, 150, 255}, {150, 250, 255, 200},
};

// A zoom denominator below 1 counts as 1, so the divisions by it never divide by zero.
int32_t Zoom() {
    const int32_t z = ZoomDenominator;
    return z < 1 ? 1 : z;
}

// A draw is tried a few times at most: with RoundLock and the render lock held the texture
// cannot change under it, so a failure that repeats is final (no sleeping with locks held).
constexpr int kDrawTries = 3;

bool DrawBounded(platform::Texture* tex, const platform::RectI& src, platform::Vec2 scale, platform::Vec2 centre,
                 float angle, platform::Vec2 at, uint32_t argb) {
    // A null texture returns false without a draw. The loop stops at the first draw that succeeds.
    for (int i = 0; i < kDrawTries && tex; ++i)
        if (platform::Sprite().Draw(tex, &src, &scale, &centre, angle, &at, argb)) return true;
    return false;
}

bool ShadowStage() {
    // On these stage folders the shadow is drawn mirrored below the feet instead of squashed.
    static const char* const kFolders[] = {"6A", "8A", "5A", "4A", "2A", "17A"};
    for (const char* f : kFolders)
        if (std::strcmp(StageFolder, f) == 0) return true;
    return false;
}

// Brightens a colour component by 20 unless it is already 235 or more, so it never goes past 254.
int32_t Lift(int32_t v) { return v < 235 ? v + 20 : v; }

} // namespace

void DrawEnemy(int slot) {
    if (slot < 0 || slot >= EnemySlotCount) return;
    EnemySlot& e = EnemySlots[slot];
    FighterState& h = HumanFighter();

    // 1-2. Colours; a dying enemy fades out over 50 ticks.
    Tint tint = kSlotTint[slot];
    int32_t a = SceneAlpha;
    const int32_t tick = e.Tick;
    // A dying enemy fades over its first 50 ticks: integer steps of a / 50 per tick. An alpha of
    // 255 loses 5 per tick and ends at 5; the tint's 175 loses 3 per tick and ends at 25.
    if (e.Action == 33 && e.Life % 10000 <= 0 && tick <= 50) {
        a -= (a / 50) * tick;
        tint.A -= (tint.A / 50) * tick;
    }

    // 3. Size and the thrown enemy's place.
    int32_t s = e.Scale;
    // During a grab (attack kind 10), the enemy is drawn at the human's scale.
    if (e.AttackData[EnemyAttackKind] == 10) s = h.Scale;
    // A thrown enemy is drawn at the human's position, facing it, and these writes stay in the
    // slot record.
    if (e.Action == 67 || std::strcmp(e.ActionName, "throwed") == 0) {
        e.Pos.X = static_cast<int32_t>(h.PosX);
        e.Pos.Y = static_cast<int32_t>(h.PosY);
        s = h.Scale;
        e.Facing = -h.Facing;
    }

    // 4. Shadow offset.
    int32_t shadow = GetShadowOffset(100 * slot);
    // Kind is compared whole here, not as Kind % 100, so only these exact kinds replace the
    // stage's shadow offset.
    switch (static_cast<int32_t>(e.Kind)) {
    case 21: shadow = -40; break;
    case 22: shadow = -10; break;
    case 23: shadow = -20; break;
    case 25: shadow = 80; break;
    default: break;
    }
    const bool f = ShadowStage();

    // 5. The pictures.
    platform::Texture* tex = e.EnemyTexture;
    if (tex) {
        const int32_t w = e.ImageInfo.Width;
        const int32_t ht = e.ImageInfo.Height;
        const int32_t z = Zoom();
        const int32_t x = e.Pos.X, y = e.Pos.Y;
        const int32_t facing = e.Facing;
        const int32_t attackKind = e.AttackData[EnemyAttackKind];
        const float size = static_cast<float>(s) / static_cast<float>(z);
        const platform::Vec2 centre{static_cast<float>(w) / 2.0f, static_cast<float>(ht) / 4.0f};
        // The top half of the texture is the body picture, and centre lies in the middle of that
        // half. The bottom half is the tint layer drawn over it.
        const platform::RectI body{0, 0, w, ht / 2};
        // The picture's back edge, half the scaled width behind Pos.X along the facing, is the
        // same origin that Shoot uses.
        const float left = static_cast<float>(x - facing * w * s / z / 2);

        if (attackKind != 7) {
            // On shadow stages, the shadow is flipped (a negative quarter-height scale) and pushed
            // down by about 13/60 of the picture height. Elsewhere, it is squashed to a quarter
            // height at half the shadow offset.
            const float sy = f ? static_cast<float>(y + shadow * s / z + (ht * 13 / 60) * s / z)
                               : static_cast<float>(y + (shadow * s / z) / 2);
            // The shadow is 50 less opaque than the body, and never below 0.
            const int32_t sa = a - 50 > 0 ? a - 50 : 0;
            DrawBounded(tex, body, {static_cast<float>(facing) * size, (f ? -0.25f : 0.25f) * size}, centre, 0.0f,
                        {left, sy}, MakeArgb(sa, 10, 10, 10));
        }

        platform::Vec2 at{left, static_cast<float>(y - ht * s / z / 4)};
        platform::Vec2 scale{static_cast<float>(facing) * size, size};
        // Attack kind 7 has no shadow. Its picture is drawn from the top-left corner, scaled so
        // its width fills the screen.
        if (attackKind == 7) {
            at = {0.0f, 0.0f};
            const float full = w > 0 ? static_cast<float>(ScreenWidth) / static_cast<float>(w) : 1.0f;
            scale = {full, full};
        }
        const int32_t action = e.Action;
        const bool reacting = action == 5 || action == 23 || action == 6 || action == 24 || action == 43 ||
                              action == 3 || action == 22 || action == 44 || action == 45 || action == 46;
        // While the human's super effect runs, every enemy not in a reaction action is drawn in
        // one flat colour, without rotation or tint layer.
        if (h.SuperEffectTimer != 0 && !reacting) {
            DrawBounded(tex, body, scale, centre, 0.0f, at, MakeArgb(200, 252, 100, 252));
        } else {
            // The degrees follow Player1's rotation, mirrored by facing; a negative remainder
            // stays negative. 0.017453292 is π / 180, converting them to radians.
            const int32_t degrees = (facing * Player1.Rotation) % 360;
            const float angle = static_cast<float>(degrees) * 0.017453292f;
            DrawBounded(tex, body, scale, centre, angle, at,
                        MakeArgb(a, Lift(SceneTintR), Lift(SceneTintG), Lift(SceneTintB)));
            const platform::RectI tintLayer{0, ht / 2, w, ht};
            DrawBounded(tex, tintLayer, scale, centre, angle, at, MakeArgb(tint.A, tint.R, tint.G, tint.B));
        }
    }

    // 6. The end of an enemy's grab lets the human fighter go.
    const int32_t t = e.Tick;
    // The grab ends at tick 0 or once the tick reaches the frame count, while the human is still
    // held. The human gets action 70 on the ground, loses its invulnerability, and clearing the
    // attack kind makes the release happen once.
    if ((t == 0 || t >= e.FrameCount) && e.AttackData[EnemyAttackKind] == 10 && h.Action == kActionNone &&
        h.HeldByGrab) {
        h.Action = 70;
        h.InAction = 1;
        h.HeldByGrab = 0;
        h.OnGround = 1;
        h.Invulnerable = 0;
        e.AttackData[EnemyAttackKind] = 0;
    }
}

void DrawEnemyLife(int slot) {
    if (slot < 0 || slot >= EnemySlotCount) return;
    EnemySlot& e = EnemySlots[slot];
    platform::Texture* hud = HudTexture;
    // Kind 25 never shows a bar.
    if (!hud || e.Kind == 25) return;
    const int32_t hudW = static_cast<int32_t>(HudImageInfo.Width);
    // A HUD width of 0 would divide by zero in the bar scale.
    if (hudW <= 0) return;
    const int32_t z = Zoom();
    // The bar is an eighth of the logical width, times scale / zoom, halved. A logical width of
    // 800, HUD width 200 and scale equal to zoom give 100 / 200 / 2 = 0.25.
    const float k = static_cast<float>(LogicalWidth / 8) / static_cast<float>(hudW) * static_cast<float>(e.Scale) /
                    static_cast<float>(z) / 2.0f;
    // The bar is centred on the enemy's X, half the enemy's scaled height below Pos.Y.
    const float x0 = static_cast<float>(e.Pos.X) - static_cast<float>(hudW) * k / 2.0f;
    const float y0 = static_cast<float>(e.Pos.Y + e.Height * e.Scale / z / 2);
    const int32_t alpha = SceneAlpha / 2;

    // Frame of the bar.
    const platform::RectI frame{0, 0, hudW, 16};
    DrawBounded(hud, frame, {k, k}, {0.0f, 0.0f}, 0.0f, {x0, y0}, MakeArgb(alpha, 255, 255, 255));

    // A life with no maximum gets a maximum of 1000.
    int32_t life = e.Life;
    // Life holds the maximum times 10000 plus the current value. With no maximum, 1000 is written
    // back to the slot: a Life of 750 becomes 10000750, a full bar of 750 out of 1000.
    if (life / 10000 == 0) {
        life = life % 10000 + 10000000;
        e.Life = life;
    }
    const int32_t current = life % 10000;
    const int32_t max = life / 10000;
    // The fill is the share of life left (a real division; an empty bar below 1).
    const float share = current < 1 || max < 1 ? 0.0f : static_cast<float>(current) / static_cast<float>(max);
    // The fill is drawn from this atlas rectangle, 5 and 3 scaled units inside the frame, with its
    // width scaled by the share. 750 / 1000 draws three quarters of it.
    const platform::RectI fill{4, 19, 181, 28};
    DrawBounded(hud, fill, {share * k, k}, {0.0f, 0.0f}, 0.0f, {x0 + 5.0f * k, y0 + 3.0f * k},
                MakeArgb(alpha, 0, 255, 0));
}
