// The head-up display atlas "common\cock\cock_001.abdc": one 192-pixel-wide picture whose
// fixed cells the HUD, the text windows' speech balloons and the continue icon cut out.
//
// Cells drawn here (atlas pixels, left, top, right, bottom):
//   frame strip (0, 0, 192, 16), with the white texel (0, 4) the territory border stretches
//   bar (4, 19, 181, 28), white so that the colour of each bar tints it
//   status markers: six 32-pixel columns, eight 30-pixel rows from y 31
//   win marker (0, 271, 64, 360)
//   digits 0..9 at (19d, 360, 19d + 19, 385)
//   continue icon (152, 389, 188, 427)
//   Meter gauge (162, 431, 192, 460)
//   balloon frame (120, 441, 129, 456) and tail (127, 437, 156, 456); the small-screen set's
//   (96, 352, 103, 456) and (101, 437, 124, 456) where they do not cover a larger cell
//   portraits: normal and hurt face pairs 64 wide, 34 high, rows from y 485
#include <algorithm>
#include "Samples.h"
#include "Writers.h"

#include <string>

namespace {

using namespace sampledata;

constexpr int kW = 192;
constexpr int kH = 800;

// The balloon body: a white box with a dark rim along its top and bottom (it is stretched
// sideways over the whole window, so side rims would become bands). The rim leaves out the
// last `open` columns, where the tail joins the body.
void BalloonBody(Canvas& c, int left, int top, int right, int bottom, int open) {
    FillRect(c, left, top, right - left, bottom - top, kWhite);
    FillRect(c, left, top, right - left - open, 1, Rgb(40, 40, 40));
    FillRect(c, left, bottom - 1, right - left - open, 1, Rgb(40, 40, 40));
}

// The tail: its base on the cell's left edge, its point at the right edge near the bottom.
void BalloonTail(Canvas& c, int left, int top, int right, int bottom) {
    const int w = right - left;
    const int h = bottom - top;
    for (int x = 0; x < w; ++x) {
        // The tail narrows from the full height at the base to one row at the point.
        const int rows = h - (h - 1) * x / (w > 1 ? w - 1 : 1);
        const int y0 = bottom - rows;
        FillRect(c, left + x, y0, 1, rows, kWhite);
        c.Set(left + x, y0, Rgb(40, 40, 40));
    }
}

void ContinueIcon(Canvas& c, int left, int top, int right, int bottom) {
    const int w = right - left;
    const int h = bottom - top;
    FillRect(c, left, top, w, h, kClear);
    // A downward arrow: a stem and a triangle, white so the pulse's colour shows. The game draws
    // the cell twice its size 55 pixels from the picture's right edge, so the arrow keeps to the
    // cell's left 27 columns and the rest stays clear.
    const int mid = left + 13;
    FillRect(c, mid - 3, top + 2, 7, h / 2, kWhite);
    for (int y = 0; y < h / 2 - 4; ++y) {
        const int half = std::min(13, h / 2 - 4 - y);
        FillRect(c, mid - half, top + h / 2 + y, 2 * half + 1, 1, kWhite);
    }
}

void Portrait(Canvas& c, int x, int y, uint32_t skin, bool hurt) {
    FillRect(c, x, y, 32, 34, Rgb(30, 30, 50));
    FillCircle(c, x + 16, y + 17, 13, skin);
    if (hurt) {
        DrawLine(c, x + 9, y + 11, x + 13, y + 15, kBlack);
        DrawLine(c, x + 13, y + 11, x + 9, y + 15, kBlack);
        DrawLine(c, x + 19, y + 11, x + 23, y + 15, kBlack);
        DrawLine(c, x + 23, y + 11, x + 19, y + 15, kBlack);
        DrawCircle(c, x + 16, y + 24, 3, kBlack);
    } else {
        FillRect(c, x + 10, y + 12, 3, 3, kBlack);
        FillRect(c, x + 19, y + 12, 3, 3, kBlack);
        DrawLine(c, x + 11, y + 23, x + 21, y + 23, kBlack);
    }
}

} // namespace

void WriteSampleHud(const std::string& root) {
    Canvas c(kW, kH, kClear);

    // Frame strip: a dark band with a light rim; the texel (0, 4) is white for the border lines.
    FillRect(c, 0, 0, kW, 16, Rgb(40, 50, 90));
    FrameRect(c, 0, 0, kW, 16, Rgb(180, 190, 230));
    c.Set(0, 4, kWhite);

    // Bar: white with a slightly darker lower half, tinted by each bar's colour.
    FillRect(c, 4, 19, 177, 5, kWhite);
    FillRect(c, 4, 24, 177, 4, Rgb(210, 210, 210));

    // Status markers: haste, slow, attack up, attack down, frozen, speed up; eight pulse rows.
    static const char* const kMarks[6] = {"H", "S", "A+", "A-", "F", "S+"};
    for (int row = 0; row < 8; ++row) {
        for (int k = 0; k < 6; ++k) {
            const int x = k * 32, y = 31 + row * 30;
            const uint8_t v = static_cast<uint8_t>(140 + row * 15);
            FillCircle(c, x + 16, y + 15, 13, Rgb(v, v, v));
            DrawLabel(c, x + (k == 2 || k == 3 || k == 5 ? 9 : 13), y + 11, kMarks[k], kBlack);
        }
    }

    // Win marker: a star-like burst in a 64 x 89 cell.
    FillCircle(c, 32, 315, 26, kYellow);
    DrawCircle(c, 32, 315, 26, Rgb(120, 90, 0), 2);
    DrawLabel(c, 20, 308, "WIN", kBlack, 1);

    // The small-screen balloon cells first: the larger cells drawn after them win where they meet.
    BalloonBody(c, 96, 352, 103, 456, 2);
    BalloonTail(c, 101, 437, 124, 456);

    // Digits 0..9: white with a dark rim, so the round timer reads over any field picture.
    for (int d = 0; d < 10; ++d) {
        FillRect(c, 19 * d, 360, 19, 25, kClear);
        const std::string digit(1, char('0' + d));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0) DrawLabel(c, 19 * d + 2 + dx, 361 + dy, digit, kBlack, 3);
        DrawLabel(c, 19 * d + 2, 361, digit, kWhite, 3);
    }

    ContinueIcon(c, 152, 389, 188, 427);

    // Meter gauge: white, tinted by the gauge's colour.
    FillRect(c, 162, 431, 30, 29, kWhite);

    // Balloon of the large cell set: the tail's cell begins inside the body's last two columns.
    BalloonBody(c, 120, 441, 129, 456, 2);
    BalloonTail(c, 127, 437, 156, 456);

    // Portraits: rows of three normal/hurt pairs from y 485, 34 high (the 10A pair sits at 65).
    static const uint32_t kSkins[] = {Rgb(240, 200, 160), Rgb(200, 160, 120), Rgb(250, 220, 190),
                                      Rgb(180, 140, 100), Rgb(230, 190, 200), Rgb(220, 210, 150)};
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 8 && col > 0) break; // 21A is the last
            const int x = col * 64 + (row == 4 && col == 1 ? 1 : 0);
            const int y = 485 + row * 34;
            const uint32_t skin = kSkins[(row * 3 + col) % 6];
            Portrait(c, x, y, skin, false);
            Portrait(c, x + 32, y, skin, true);
        }
    }

    WritePng(DataPath(root, "common\\cock\\cock_001.abdc"), c);
}
