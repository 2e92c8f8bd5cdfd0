/*
 * Draws a whole Shift-JIS text at once into a logical rectangle, which is mapped to the back
 * buffer through the letterbox offset and scale; the font is rebuilt only when its scaled height
 * changes.
 */
#include "shell/TextWindowMin.h"

#include <cstring>

#include "platform/Graphics.h"
#include "render/SceneMin.h"
#include "shell/Device.h"
#include "shell/Screen.h"

void DrawMessage(int32_t size, const char* text, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 int32_t red, int32_t green, int32_t blue, int32_t style, int32_t) {
    if (!HudTexture || !text) return;
    // The pixel height is size times ScaleX, truncated; at scale 1.5 a size of 15 gives 22.
    const int32_t h = static_cast<int32_t>(static_cast<float>(size) * ScaleX);
    if (h != LogFont.Height) RecreateFont(h);
    if (!pFont) return;
    uint32_t flags = platform::TextWordBreak;
    switch (style % 10) {
    case 0: flags |= platform::TextCenter; break;
    case 1: flags |= platform::TextRight; break;
    case 2:
    case -1: flags |= platform::TextLeft; break;
    // Any other last digit, such as 3 or -2, draws nothing.
    default: return;
    }
    size_t n = strnlen(text, 1023);
    // The drawn length stops at 1023 bytes or at the first ';', so "AB;C" draws 2 bytes.
    if (const void* semi = std::memchr(text, ';', n)) n = static_cast<size_t>(static_cast<const char*>(semi) - text);
    platform::RectI r;
    r.left = static_cast<int32_t>(static_cast<float>(LetterboxX) + static_cast<float>(left) * ScaleX);
    r.top = static_cast<int32_t>(static_cast<float>(LetterboxY) + static_cast<float>(top) * ScaleY);
    r.right = static_cast<int32_t>(static_cast<float>(LetterboxX) + static_cast<float>(right) * ScaleX);
    r.bottom = static_cast<int32_t>(static_cast<float>(LetterboxY) + static_cast<float>(bottom) * ScaleY);
    // Each channel keeps only its low 8 bits, so 256 becomes 0; alpha is always opaque.
    const uint32_t argb = 0xFF000000u | (uint32_t(red & 255) << 16) | (uint32_t(green & 255) << 8) | uint32_t(blue & 255);
    platform::DrawText(pFont, text, static_cast<int>(n), r, flags, argb);
}
