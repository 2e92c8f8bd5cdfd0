/*
 * Draws one item object per call: advances its frame counter, builds a pattern file name from the
 * code's group and kind, and reads that pattern line from the file cache. It then either places
 * the object relative to the camera (codes below 10000) or moves it by the line's offsets, draws
 * it from the item sheet, and plays the frame's sound file if one exists. The object's Code also
 * serves as its life state. An unknown group, or a missing pattern in groups 3 to 6, sets Code to
 * 0.
 */
#include "story/ItemDrawAlt.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#include "objects/ItemObjects.h"
#include "objects/Items.h"
#include "objects/ItemCounts.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "render/SceneColour.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "state/Camera.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/Zoom.h"

namespace {

// Clamps a 64-bit value into the int32 range; for example, 3000000000 becomes INT32_MAX.
int32_t Saturate(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
}

// The pattern and sound names of a group: 0..2 plain, 3/4 Move, 5/6 Hit; null above 6.
const char* PatternFormat(int32_t group) {
    if (group <= 2) return "common\\I0\\stage\\%d_pt_%03d.txt";
    if (group <= 4) return "common\\I0\\stage\\%d_Movept_%03d.txt";
    if (group <= 6) return "common\\I0\\stage\\%d_Hitpt_%03d.txt";
    return nullptr;
}
const char* SoundFormat(int32_t group) {
    if (group <= 2) return "common\\I0\\stage\\%d_%03d.ot";
    if (group <= 4) return "common\\I0\\stage\\%d_Move%03d.ot";
    return "common\\I0\\stage\\%d_Hit%03d.ot";
}

} // namespace

void DrawItemObjectAlt(int slot) {
    if (slot < 0 || slot >= ItemObjectCount) return;
    ItemObject& it = ItemObjectTable[slot];
    // Code 30012 splits into group 3 (a Move pattern) and kind 12; any code below 10000 has group
    // 0.
    const int32_t group = it.Code / 10000, kind = it.Code % 10000;
    // 1.
    it.Frame = it.Frame < 32766 ? it.Frame + 1 : 1;
    // 2.
    const char* fmt = PatternFormat(group);
    // A group above 6 has no format, and a negative code gives a negative group; both clear Code
    // so the slot stops.
    if (!fmt || group < 0) {
        it.Code = 0;
        return;
    }
    char path[128];
    std::snprintf(path, sizeof path, fmt, static_cast<int>(kind), static_cast<int>(it.Frame));
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) {
        // Only plain patterns (groups 0 to 2) loop: when the next frame's file is missing they
        // restart at frame 1, while Move and Hit groups end the object instead.
        if (group > 2) {
            it.Code = 0;
            return;
        }
        it.Frame = 1;
        std::snprintf(path, sizeof path, "common\\I0\\stage\\%d_pt_%03d.txt", static_cast<int>(kind), 1);
        block = FindCachedBlock(path);
        // With no frame 1 either, the slot keeps its code and Frame stays 1, but nothing is drawn
        // or played in this call.
        if (!block) return;
    }
    // 3.
    int dx = 0, dy = 0, l = 0, t = 0, r = 0, b = 0, rot = 0, u1 = 0, u2 = 0;
    float scale = 1.0f;
    // sscanf leaves fields the line lacks at the defaults above, so a short line draws with zero
    // offsets, scale 1 and no rotation.
    std::sscanf(block->Data, "%d%d%d%d%d%d%f%d%d%d", &dx, &dy, &l, &t, &r, &b, &scale, &rot, &u1, &u2);
    // Facing multiplies only the x scale, so a negative facing mirrors the sprite horizontally.
    const platform::Vec2 sv{static_cast<float>(it.Facing) * scale, scale};
    // 4.
    float x, y;
    // A zero StageScale falls back to 100, so the divisions below never divide by zero.
    const int32_t S = StageScale != 0 ? static_cast<int32_t>(StageScale) : 100;
    if (it.Code < 10000) {
        const int32_t sw = StageWidth != 0 ? StageWidth : 1;
        x = static_cast<float>((it.Pos.X - CameraX + (StageWidth * ZoomDenominator / S) / 4 * 1000 / sw) * it.Facing);
        y = static_cast<float>(it.Pos.Y - CameraY + (StageHeight * ZoomDenominator / S) / 4);
    } else {
        // 64-bit steps kept within the int range: a damaged pattern line cannot overflow them.
        it.Pos.X = Saturate(static_cast<int64_t>(it.Pos.X) + static_cast<int64_t>(it.Facing) * dx * PushStep / 4);
        it.Pos.Y = Saturate(static_cast<int64_t>(it.Pos.Y) + static_cast<int64_t>(dy) * PushStep / 4);
        // Slots 31 and 63 are pinned to player 1 and player 2, overriding the movement just
        // applied.
        if (slot == 31) {
            it.Pos.X = Player1.PosX;
            it.Pos.Y = Player1.PosY;
        } else if (slot == 63) {
            it.Pos.X = Player2.PosX;
            it.Pos.Y = Player2.PosY;
        }
        // The point drawn is Pos less half the scaled source rectangle, so Pos is the sprite's
        // centre; for example, l=0, r=40, scale 1 and facing 1 give x = Pos.X - 20.
        x = static_cast<float>(it.Pos.X) -
            static_cast<float>((static_cast<int64_t>(r) - l) * it.Facing) * scale / 2.0f;
        y = static_cast<float>(it.Pos.Y) - static_cast<float>(static_cast<int64_t>(b) - t) * scale / 2.0f;
    }
    it.DrawPos[0] = x;
    it.DrawPos[1] = y;
    // 5.
    const platform::RectI src{l, t, r, b};
    const platform::Vec2 centre{0.0f, 0.0f};
    const platform::Vec2 pos{x, y};
    // Without a loaded sheet nothing is drawn, but the sound step still runs; the rotation is
    // turned from degrees (modulo 360) into radians.
    if (platform::Texture* sheet = ItemTexture.load())
        platform::Sprite().Draw(sheet, &src, &sv, &centre, static_cast<float>(rot % 360) * 0.017453292f, &pos,
                                MakeArgb(SceneAlpha, 255, 255, 255));
    // 6.
    if (Player1.Freeze != 0 || Player2.Freeze != 0) return;
    // The sound uses the same kind and the already advanced frame; no sound plays while either
    // fighter is frozen.
    std::snprintf(path, sizeof path, SoundFormat(group), static_cast<int>(kind), static_cast<int>(it.Frame));
    if (platform::FileExists(path)) {
        if (HumanSide > 1) PlayFop(path);
        else PlaySop(path);
    }
}
