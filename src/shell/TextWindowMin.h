// Least form of the text windows: DrawMessage drawing a whole text at once (no typewriter,
// scrolling or balloon yet). The text windows replace it.
#pragma once
#include <cstdint>

#include "shell/InitStateMin.h"

// Draws text (Shift-JIS, up to its first ';') into a logical rectangle; style's last digit:
// 0 centred, 1 right, 2 and -1 left, others nothing. Nothing while the atlas is not loaded.
void DrawMessage(int32_t size, const char* text, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 int32_t red, int32_t green, int32_t blue, int32_t style, int32_t channel);
