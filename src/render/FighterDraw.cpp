// Fighter bodies, cover pieces and the motion trail (see FighterDraw.h).
#include "render/FighterDraw.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "state/Camera.h"
#include "state/FighterState.h"
#include "fighter/FrameTextures.h"
#include "fighter/Rotation.h"
#include "state/Zoom.h"
#include "state/GameFlags.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Text.h"
#include "render/Hud.h"
#include "render/SceneColour.h"
#include "render/Scene.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "state/DramaState.h"
#include "story/EventActor.h"
#include "story/NewGame.h"
#include "shell/Device.h"

namespace {

constexpr int32_t kActionThrown = 67;

// The losing fade and the mirror darkening treat a side as computer-driven by this rule.
bool ComputerDriven(int side) { return side == 2 ? HumanSide <= 1 : HumanSide >= 2; }

bool NarrowStage() { return StageWidth < 1000; }

int32_t Zoom() {
    const int32_t z = ZoomDenominator;
    return z != 0 ? z : 1;
}

// A channel brightened a little for the plain body colour.
int32_t Bright(int32_t v) { return v < 235 ? v + 20 : v; }
int32_t AtLeastZero(int32_t v) { return v < 0 ? 0 : v; }

// Everything the picture and tint draws of one body share.
struct BodySprite {
    int32_t Size = 100;
    int32_t Width = 0, Height = 0;
    platform::Vec2 Scaling;
    platform::Vec2 Centre;
    float Angle = 0.0f;
    platform::Vec2 Translation;
};

BodySprite BodyGeometry(const FighterState& f, int32_t size, int32_t w, int32_t h) {
    BodySprite s;
    s.Size = size;
    s.Width = w;
    s.Height = h;
    const float z = static_cast<float>(Zoom());
    const int32_t facing = f.Facing, flip = f.FlipY, rotation = f.Rotation;
    const int32_t turned = rotation % 360;
    const bool upsideDown = flip == -1 || (turned >= 135 && turned <= 225) || (turned >= -225 && turned <= -135);
    const float k = (upsideDown && f.Attached == 0) ? 2.0f : 4.0f;
    const float fs = static_cast<float>(size);
    s.Translation.x = static_cast<float>(f.PosX) - static_cast<float>(facing) * static_cast<float>(w) * fs / z / 2.0f;
    s.Translation.y = static_cast<float>(f.PosY) - static_cast<float>(flip) * static_cast<float>(h) * fs / z / k;
    s.Scaling = {static_cast<float>(facing) * fs / z, static_cast<float>(flip) * fs / z};
    s.Centre = {f.RotationCentre[0], f.RotationCentre[1]};
    s.Angle = SpriteAngleRadians(facing, rotation);
    return s;
}

// The paired-throw badge: a HUD cell over the thrown fighter that grows as the throw ends.
void DrawThrowBadge(const FighterState& f, const FighterState& o, const BodySprite& body) {
    const int32_t left = o.FrameCount - o.FrameNo;
    // On the throw's last frame the divisor is 0: the badge is left out there.
    if (left == 0 || HudTexture == nullptr) return;
    const platform::RectI src = NarrowStage() ? platform::RectI{130, 345, 154, 368} : platform::RectI{162, 431, 192, 460};
    const float s = 3.0f / static_cast<float>(left);
    const platform::Vec2 scale{s, s};
    const platform::Vec2 at{static_cast<float>(f.PosX - f.Facing * 100), static_cast<float>(f.PosY)};
    const int32_t red = (255 - 10 * (f.FrameCount - f.FrameNo)) % 256;
    DrawRetried(f.FrameTexture, HudTexture, src, scale, body.Centre, 0.0f, at, MakeArgb(255, red, 215, 215));
}

// Lets a grabbed opponent go once the grab has ended.
void ReleaseGrab(FighterState& f, FighterState& o) {
    const int32_t kind = f.CurrentAttack[1];
    const bool grabEnded = f.FrameCounter == 0 && kind == 10 && o.Action == kActionNone && o.HeldByGrab != 0;
    const bool holdEnded = o.Action == kActionNone && SMF[1] == 69 && kind != 10;
    if (!grabEnded && !holdEnded) return;
    o.Action = f.Action == 17 ? 24 : 70;
    o.InAction = 1;
    o.HeldByGrab = 0;
    const int32_t saved = f.SavedApexY;
    if (saved != 0) f.ApexY = saved;
    f.SavedApexY = 0;
    f.AttackKind = 0;
    f.CurrentAttack[1] = 0;
    o.Invulnerable = 0;
}

// The cover rectangle of the side's current frame: top, bottom, left, right in picture-half
// texels. False when the frame has no cover file (or the file does not hold four numbers).
bool FindCover(const FighterState& f, platform::RectI& rect) {
    char path[200];
    const int32_t form = f.Form, frameNo = f.FrameNo;
    std::snprintf(path, sizeof path, "%s%d\\%s_cover_%03d.txt", f.FighterId, form, f.ActionName, frameNo);
    const std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return false;
    int top = 0, bottom = 0, left = 0, right = 0;
    if (std::sscanf(block->Data, "%d%d%d%d", &top, &bottom, &left, &right) != 4) return false;
    rect = platform::RectI{left, top, right, bottom};
    return true;
}

} // namespace

int32_t PlaceThrownBody(int side) {
    FighterState& f = Fighter(side);
    const FighterState& o = OtherFighter(side);
    const int32_t action = f.Action;
    int32_t size;
    if ((action == kActionThrown || std::strcmp(f.ActionName, "throwed") == 0) && f.Attached == 0) {
        f.PosX = o.PosX.load();
        f.PosY = o.PosY.load();
        f.Facing = -o.Facing;
        const bool small1A = NarrowStage() && std::strcmp(f.FighterId, "1A") != 0 && std::strcmp(o.FighterId, "1A") == 0;
        size = small1A ? 150 : o.Scale.load();
    } else {
        size = (action == kActionThrown && NarrowStage()) ? 150 : f.Scale.load();
    }
    const int32_t throwKind = o.ThrowCode / 100;
    if (throwKind == 3 || throwKind == 4) size = o.Scale;
    return size;
}

uint32_t BodyColour(int side, bool& lagMark) {
    const FighterState& f = Fighter(side);
    const FighterState& o = OtherFighter(side);
    const int32_t sceneAlpha = SceneAlpha;
    int32_t alpha = sceneAlpha;
    int32_t r = SceneTintR, g = SceneTintG, b = SceneTintB;
    if (f.Freeze != 0) r = g = b = 255;

    // A beaten computer fighter fades a little more with every opponent it has lost to.
    const int32_t beaten = (EventStep % 10000) / 100;
    if (ComputerDriven(side) && f.Action == 33 && beaten != 0) {
        const int32_t frames = o.FrameCount;
        const int32_t d = frames != 0 ? frames : 10;
        alpha -= (sceneAlpha / d) * beaten;
        if (alpha < 0) alpha = 0;
    }
    // The ending show fades player 1 in and out with the show.
    if (side != 2 && DramaNo == 100 && (DOc[0] == 0 || DOc[0] == 5)) alpha = EventFade % 1000;

    lagMark = o.SuperEffectTimer != 0 && f.HitFrameCounter == 0 && f.DownFrameCounter == 0 && f.GuardFrameCounter == 0;
    if (lagMark) return MakeArgb(200, 252, 100, 252);
    const int32_t bonus = f.AttackBonus;
    const int32_t maxLife = f.MaxLife != 0 ? static_cast<int32_t>(f.MaxLife) : 1;
    if (bonus > 0) {
        const int32_t drop = static_cast<int32_t>(static_cast<int64_t>(bonus) * 1666 / maxLife);
        return MakeArgb(alpha, Bright(r), AtLeastZero(g - drop), AtLeastZero(b - drop));
    }
    if (f.DefenceBuffTimer > 0) return MakeArgb(alpha, Bright(r), AtLeastZero(g - 100), AtLeastZero(b - 100));
    if (bonus < 0) {
        const int32_t drop = static_cast<int32_t>(static_cast<int64_t>(bonus) * 1666 / maxLife);
        return MakeArgb(alpha, AtLeastZero(r + drop), Bright(g), Bright(b));
    }
    if (f.FighterNo == o.FighterNo && ComputerDriven(side)) {
        auto darker = [](int32_t v) { return v > 100 ? v - 100 : v; };
        return MakeArgb(alpha, darker(r), darker(g), darker(b));
    }
    return MakeArgb(alpha, Bright(r), Bright(g), Bright(b));
}

void ShiftMotionTrail(int side) {
    FighterState& f = Fighter(side);
    MotionTrail& t = f.Trail;
    for (int g = 8; g >= 1; --g) {
        std::memcpy(t.TrailImage[g], t.TrailImage[g - 1], sizeof t.TrailImage[g]);
        t.TrailPos[g + 1] = t.TrailPos[g];
        std::memcpy(t.TrailStem[g], t.TrailStem[g - 1], sizeof t.TrailStem[g]);
        std::memcpy(t.TrailAttack[g], t.TrailAttack[g - 1], sizeof t.TrailAttack[g]);
    }
    std::memcpy(t.TrailImage[0], f.FramePath, sizeof t.TrailImage[0]);
    t.TrailImage[0][sizeof t.TrailImage[0] - 1] = 0;
    const int32_t form = f.Form, frameNo = f.FrameNo;
    char stem[200];
    std::snprintf(stem, sizeof stem, "%s%d\\%s_%s_%03d", f.FighterId, form, f.ActionName, f.ActionName, frameNo);
    // The stem field holds 59 bytes: a longer stem is cut at a character boundary.
    size_t n = 0;
    while (stem[n] != 0) {
        const size_t len = platform::IsSjisLead(static_cast<unsigned char>(stem[n])) ? 2 : 1;
        if (n + len > sizeof t.TrailStem[0] - 1 || (len == 2 && stem[n + 1] == 0)) break;
        n += len;
    }
    std::memcpy(t.TrailStem[0], stem, n);
    t.TrailStem[0][n] = 0;
    t.TrailPos[1] = TrailPoint{f.PosX.load(), f.PosY.load()};
    for (int i = 0; i < 8; ++i) t.TrailAttack[0][i] = f.CurrentAttack[i];
}

void DrawBody(int side) {
    side = side == 2 ? 2 : 1;
    FighterState& f = Fighter(side);
    FighterState& o = OtherFighter(side);
    if (f.Action == kActionNone) return;

    bool lagMark = false;
    const uint32_t colour = BodyColour(side, lagMark);
    const int32_t size = PlaceThrownBody(side);

    // The frame is held for the whole draw so that a swap on the mode thread cannot free it.
    const std::shared_ptr<const FrameUnit> unit = AcquireFrameUnit(side);
    const int32_t w = unit ? unit->Width : 0;
    const int32_t h = unit ? unit->Height : 0;
    const BodySprite body = BodyGeometry(f, size, w, h);
    f.Translation[0] = body.Translation.x;
    f.Translation[1] = body.Translation.y;

    if (unit && unit->Texture) {
        const int32_t half = static_cast<int32_t>(static_cast<uint32_t>(h) / 2u);
        DrawRetried(f.FrameTexture, unit->Texture, platform::RectI{0, 0, w, half}, body.Scaling, body.Centre, body.Angle,
                    body.Translation, colour);
        if (!lagMark && !FighterHasNoTintHalf(f.FighterNo)) {
            DrawRetried(f.FrameTexture, unit->Texture, platform::RectI{0, half, w, h}, body.Scaling, body.Centre, body.Angle,
                        body.Translation, MakeArgb(f.TintA, f.TintR, f.TintG, f.TintB));
        }
    }
    if (f.Action == kActionThrown && o.FrameNo >= o.FrameCount - 10) DrawThrowBadge(f, o, body);

    if (Paused == 0 && !FightTickOwnsCamera) ShiftMotionTrail(side);
    ReleaseGrab(f, o);
}

void FDrawBody() { DrawBody(1); }
void SDrawBody() { DrawBody(2); }

void DrawCover(int side) {
    side = side == 2 ? 2 : 1;
    FighterState& f = Fighter(side);
    const FighterState& o = OtherFighter(side);
    if (f.Action == kActionNone || f.FrameTexture.load() == nullptr) return;
    const int32_t size = PlaceThrownBody(side);
    platform::RectI rect;
    if (!FindCover(f, rect)) return;
    const std::shared_ptr<const FrameUnit> unit = AcquireFrameUnit(side);
    if (!unit || !unit->Texture) return;
    const int32_t w = unit->Width, h = unit->Height;
    const int32_t half = static_cast<int32_t>(static_cast<uint32_t>(h) / 2u);
    // The piece stays inside the picture half: the tint half is never drawn in scene colours.
    if (rect.left < 0) rect.left = 0;
    if (rect.top < 0) rect.top = 0;
    if (rect.right > w) rect.right = w;
    if (rect.bottom > half) rect.bottom = half;
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;

    const BodySprite body = BodyGeometry(f, size, w, h);
    // The piece's corner sits where the body put that texel: the translation moves by the
    // scaled corner and the turning centre moves back by the same amount, so a turned body's
    // piece is turned about the body's own pivot.
    const platform::Vec2 corner{static_cast<float>(rect.left) * body.Scaling.x,
                                static_cast<float>(rect.top) * body.Scaling.y};
    const platform::Vec2 at{body.Translation.x + corner.x, body.Translation.y + corner.y};
    const platform::Vec2 centre{body.Centre.x - corner.x, body.Centre.y - corner.y};

    const bool lagMark =
        o.SuperEffectTimer != 0 && f.HitFrameCounter == 0 && f.DownFrameCounter == 0 && f.GuardFrameCounter == 0;
    if (lagMark) {
        platform::Sprite().Draw(unit->Texture, &rect, &body.Scaling, &centre, body.Angle, &at, MakeArgb(200, 252, 100, 252));
        return;
    }
    platform::Sprite().Draw(unit->Texture, &rect, &body.Scaling, &centre, body.Angle, &at,
                            MakeArgb(SceneAlpha, Bright(SceneTintR), Bright(SceneTintG), Bright(SceneTintB)));
    if (!FighterHasNoTintHalf(f.FighterNo)) {
        const platform::RectI tint{rect.left, rect.top + half, rect.right, rect.bottom + half};
        platform::Sprite().Draw(unit->Texture, &tint, &body.Scaling, &centre, body.Angle, &at,
                                MakeArgb(f.TintA, f.TintR, f.TintG, f.TintB));
    }
}

void FDrawCover() { DrawCover(1); }
void SDrawCover() { DrawCover(2); }
