/*
 * Steps and draws the ending show one layer per call. Each call reads that layer's placement line
 * for the current picture and moves the fade alpha packed into EventFade. It also moves the phase
 * in DOc[0] through its cycle, then draws the layer from the event texture and plays the layer's
 * sound. EndingScale gives the fit factor that both the position and the size of each layer use.
 */
#include "story/EndingShow.h"

#include <cstdio>

#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "flow/ModeThreads.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "render/SceneColour.h"
#include "render/StageLayers.h"
#include "render/StagePictures.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "shell/TextWindow.h"
#include "story/DramaState.h"
#include "story/EventActor.h"

namespace {

// True while either player holds the same button or stick; this doubles the fade step from 2 to 4.
bool Held() {
    return Player1.SameButtonHeld || Player1.SameStickHeld || Player2.SameButtonHeld || Player2.SameStickHeld;
}

bool ReadLine(int layer, int picture, LayerLine& line) {
    char path[96];
    // Layer first, then the picture as three digits: layer 2, picture 3 reads
    // "common\event0\drama100_2pt_003.txt".
    std::snprintf(path, sizeof path, "common\\event0\\drama100_%dpt_%03d.txt", layer, picture);
    line = LayerLine{};
    return ReadLayerFile(path, line);
}

} // namespace

float EndingScale(float lineScale) {
    // Any scale other than exactly 1.0 is used as given.
    if (lineScale != 1.0f) return lineScale;
    const int32_t w = WindowRect.right - WindowRect.left;
    const int32_t h = WindowRect.bottom - WindowRect.top;
    // A window narrower than 4:3 fits the picture's width: for 800x700, 700*4/3 = 933 and 800 <
    // 933, so the factor is ScreenWidth over the picture width, or 1 when that width is 0.
    if (w < h * 4 / 3) {
        const uint32_t pw = EventImageInfo.Width;
        return pw ? static_cast<float>(ScreenWidth) / static_cast<float>(pw) : 1.0f;
    }
    return static_cast<float>(ScreenHeight) / 480.0f;
}

void DrawEndingPicture(int layer) {
    if (!EventTexture) return;
    // 1.
    EventEnd = 0;
    // The first call, while EventFade is still below 1000, starts picture 1 at alpha 0 in phase 0.
    if (EventFade < 1000) {
        EventFade = 1000;
        DOc[0] = 0;
    }
    int32_t k = EventFade / 1000;

    // 2.
    LayerLine line;
    // A picture with no line for this layer borrows picture 1's line, and an empty line when even
    // that is missing.
    if (!ReadLine(layer, k, line)) {
        if (k == 1) {
            EventEnd = 1;
            return;
        }
        if (!ReadLine(layer, 1, line)) line = LayerLine{};
    }

    // 3.
    const float s = EndingScale(line.Scale);
    float x = static_cast<float>(line.X) * s, y = static_cast<float>(line.Y) * s;
    // Only the front layers take the letterbox offset.
    if (layer != 0) {
        x += static_cast<float>(LetterboxX);
        y += static_cast<float>(LetterboxY);
    }

    // 4. Fade step: three per drawn frame.
    int32_t alpha = EventFade % 1000;
    const int32_t P = DOc[0];
    const int32_t step = Held() ? 4 : 2;
    // Not held, in phase 1 at alpha 100 this gives 98. Below 5 it snaps to 1, and from 251 up it
    // snaps to 255. Phases 2 and 3 leave alpha alone.
    if (P == 1 || P == 5) alpha = alpha >= 5 ? alpha - step : 1;
    else if (P == 0 || P == 4) alpha = alpha < 251 ? alpha + step : 255;
    if (alpha < 1) alpha = 1;
    if (alpha > 255) alpha = 255;
    // Packs picture and alpha again: picture 3 at alpha 98 is 3098.
    EventFade = k * 1000 + alpha;

    // 5. Phase changes.
    if (DramaNo == 100 && k <= 10) {
        if (alpha == 255 && P == 0) DOc[0] = 1;
        else if (alpha == 1 && P == 1) DOc[0] = 2;
        else if (alpha == 1 && P == 3) {
            EventFade = (k + 1) * 1000 + 1;
            DOc[0] = 4;
        } else if (alpha == 255 && P == 4) DOc[0] = 5;
        else if (alpha == 1 && P == 5) {
            EventFade = (k + 1) * 1000 + 1;
            DOc[0] = 0;
        }
    }

    // 6. Draw.
    const int32_t phase = DOc[0];
    const platform::RectI src{line.Left, line.Top, line.Right, line.Bottom};
    const platform::Vec2 scale{s, s};
    const platform::Vec2 pos{x, y};
    const float angle = static_cast<float>(line.Rotation % 360) * 0.017453292f;
    const int32_t shownAlpha = EventFade % 1000;
    if (layer == 0) {
        // The backdrop fades only while picture 1 is fading in; otherwise it is opaque.
        const int32_t a = (EventFade / 1000 == 1 && phase == 0) ? shownAlpha : 255;
        platform::Sprite().Draw(EventTexture, &src, &scale, nullptr, angle, &pos,
                                MakeArgb(a, SceneTintR, SceneTintG, SceneTintB));
    } else if (phase != 2 && phase != 3) {
        platform::Sprite().Draw(EventTexture, &src, &scale, nullptr, angle, &pos,
                                MakeArgb(shownAlpha, SceneTintR, SceneTintG, SceneTintB));
    }

    // 7. Debug read-out.
    if (SongNo < 0) {
        char text[160];
        std::snprintf(text, sizeof text, "ADB%d DOc[0]%d Fspnum%d_%d FILM%d all%d", static_cast<int>(k),
                      static_cast<int>(DOc[0]), static_cast<int>(Player1.Spnum), static_cast<int>(Player1.FrameCounter),
                      static_cast<int>(Player1.FrameNo), static_cast<int>(Player1.FrameCount));
        DrawMessage(28, text, 0, 650, 1000, 100, 180, 180, 200, 0, -1);
    }

    // 8. The layer's sound, while the picture is shown.
    if (Player1.Freeze == 0 && Player2.Freeze == 0) {
        char path[96];
        std::snprintf(path, sizeof path, "common\\event0\\drama100_%dpt%03d.ot", layer, static_cast<int>(k));
        if (platform::FileExists(path)) {
            if (HumanSide > 1) PlayFop(path);
            else PlaySop(path);
        }
    }
}
