/*
 * Builds the 32 x 32 ARGB lantern icon once, on the first call to ProgramIcon, and keeps it for
 * the program's life. Each pixel is chosen in turn: a ribbed elliptical body with a round glow,
 * dark caps above and below it, a hanging stem, and a tassel.
 */
#include "resources/Icons.h"

namespace {

constexpr uint32_t kClear = 0x00000000u;
constexpr uint32_t kCap = 0xFF2A1A10u;     // dark wooden caps
constexpr uint32_t kPaper = 0xFFB0142Cu;   // crimson paper
constexpr uint32_t kRib = 0xFF7A0C1Eu;     // the paper's ribs
constexpr uint32_t kGlow = 0xFFF2B84Au;    // the light inside
constexpr uint32_t kTassel = 0xFFE0A020u;  // the tassel below

struct IconPixels {
    uint32_t px[ProgramIconSize * ProgramIconSize];
    IconPixels() {
        const int n = ProgramIconSize;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                uint32_t c = kClear;
                // For n = 32 both offsets use 31, so x = 0 gives dx = -31 and x = 31 gives dx =
                // 31, with no half-pixel bias between the two axes.
                const int dx = 2 * x - (n - 1);  // doubled offsets from the centre
                const int dy = 2 * y - 31;
                // An ellipse with doubled half-axes 26 and 22 (13 x 11 pixels). Each term is
                // truncated separately: at x = 15, y = 6 this gives 0 + 74 <= 100, which is
                // inside.
                const bool body = y >= 6 && y <= 25 && dx * dx * 100 / (26 * 26) + dy * dy * 100 / (22 * 22) <= 100;
                if (body) {
                    c = (y % 4 == 1) ? kRib : kPaper;
                    // The doubled distance is at most 8, so the glow is a disc of radius 4 pixels
                    // at the centre.
                    if (dx * dx + dy * dy <= 64) c = kGlow;
                }
                if ((y == 4 || y == 5 || y == 26 || y == 27) && x >= 10 && x <= 21) c = kCap;
                if (y <= 3 && x >= 15 && x <= 16) c = kCap;
                if (y >= 28 && x >= 15 && x <= 16) c = kTassel;
                px[y * n + x] = c;
            }
    }
};

} // namespace

const uint32_t* ProgramIcon() {
    // This static local is built once, and C++ makes that first build thread-safe. The returned
    // pointer stays valid until exit.
    static const IconPixels icon;
    return icon.px;
}
