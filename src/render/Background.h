// The background of the two-fighter composition: on the title screen the title picture with
// the highlight of the current menu item (and its mouse confirmation), otherwise the fight
// camera that follows the fighters and scrolls the world the other way.
#pragma once
#include <cstdint>

#include "platform/Graphics.h"

// Translation of the title picture and backdrop draws (screen pixels).
extern platform::Vec2 BackgroundPos;

// Draws the title picture or runs the fight camera; nothing at all while StageTexture is
// absent. Window thread inside the frame (and once from EndRound on the round thread), under
// the render lock either way. The camera step takes ZoomLock (fighter/Zoom.h) around its moves
// of the world: do not call it while holding ZoomLock.
void DrawBackground();
// The fight camera's step of a frame without the title or the picture test: follow, limits,
// world scroll, ground lines, then the previous camera and the intro positions. The fight tick
// runs it once per tick while it owns the camera (state/Camera.h); DrawBackground then leaves
// the camera alone.
void StepFightCamera();

// The title highlight cell of a game mode: its logical position on the 500x375 title grid and
// its source rectangle in the title picture. False for a mode without a highlight.
bool TitleHighlightCell(int32_t gameMode, int32_t& x, int32_t& y, platform::RectI& src);

void ResetBackground();
