// The landscapes and story pages of Scenes.h. Everything is drawn from flat shapes and vertical
// gradients (they keep the PNG files small), with a small fixed-seed generator scattering the
// details, so every build writes the same pictures.
#include "Scenes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace sampledata {
namespace {

struct Pt {
    int X, Y;
};

// A fixed-seed generator for scattering details (never the game's generator).
struct Scatter {
    uint32_t State;
    // The seed is scaled and offset before use, so even seed 0 starts from a nonzero state
    // (12345).
    explicit Scatter(uint32_t seed) : State(seed * 2654435761u + 12345u) {}
    // Each call advances State once, even when n <= 0 and the result is 0, so the number of calls
    // made by earlier drawing steps shifts every later scattered position. The value comes from
    // bits 8 and up of the state, reduced modulo n; unsigned arithmetic wraps modulo 2^32. Next(1)
    // is always 0.
    int Next(int n) {  // 0 .. n-1
        State = State * 1103515245u + 12345u;
        return n > 0 ? static_cast<int>((State >> 8) % static_cast<uint32_t>(n)) : 0;
    }
};

// Extracts one 8-bit channel of a packed colour: shift 16 for red, 8 for green, 0 for blue, 24 for
// alpha, matching the ARGB order built by Argb and tested by the >> 24 alpha checks further down.
uint8_t Ch(uint32_t c, int shift) { return static_cast<uint8_t>((c >> shift) & 255); }

// a blended toward b by t of 255.
uint32_t Mix(uint32_t a, uint32_t b, int t) {
    // Clamping stops an out-of-range weight from overshooting: a t of 300 gives plain b, and a
    // negative t gives plain a.
    t = std::clamp(t, 0, 255);
    // Per channel, a weighted average with integer division that truncates. For a channel of 200
    // in a, 0 in b and t = 70: 200 * 185 / 255 = 145.
    auto m = [&](int shift) { return uint32_t((Ch(a, shift) * (255 - t) + Ch(b, shift) * t) / 255) << shift; };
    // The result is always fully opaque, whatever alpha a and b carry.
    return 0xFF000000u | m(16) | m(8) | m(0);
}
uint32_t Darker(uint32_t c, int t = 70) { return Mix(c, kBlack, t); }
uint32_t Lighter(uint32_t c, int t = 70) { return Mix(c, kWhite, t); }
// A colour that stands out on c: darker on a light colour, lighter on a dark one.
uint32_t Contrast(uint32_t c) {
    // Brightness weights red, green and blue 3:6:1 and stays in 0..255. Pure blue (0, 0, 255)
    // gives 25 and so gets a lighter colour; yellow (255, 255, 0) gives 229 and gets a darker one.
    const int luma = (Ch(c, 16) * 3 + Ch(c, 8) * 6 + Ch(c, 0)) / 10;
    return luma > 110 ? Darker(c, 100) : Lighter(c, 100);
}

// Recolours the pixels of one colour inside a box where pattern(x, y) holds: stripes on a shirt,
// strands in hair, without touching anything drawn over them.
template <typename Pattern>
void Restyle(Canvas& c, int x0, int y0, int x1, int y1, uint32_t col, uint32_t to, Pattern pattern) {
    // The box is clipped to the canvas and is half-open, so x1 and y1 are never visited and
    // neither At nor the pattern sees a coordinate off the canvas. Only pixels that still hold
    // exactly col are recoloured; a shape drawn in any other colour, even one shade off, is left
    // alone.
    for (int y = std::max(y0, 0); y < std::min(y1, c.H); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, c.W); ++x)
            if (c.At(x, y) == col && pattern(x, y)) c.Set(x, y, to);
}

void VGradient(Canvas& c, int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
    // Draws one row at a time, with the blend weight running from 0 on the first row to 255 on the
    // last. For h = 5 the rows get 0, 63, 127, 191 and 255. With h = 1 the single row is the top
    // colour, and with h <= 0 nothing is drawn.
    for (int r = 0; r < h; ++r) FillRect(c, x, y + r, w, 1, Mix(top, bottom, h > 1 ? r * 255 / (h - 1) : 0));
}

void FillEllipse(Canvas& c, int cx, int cy, int rx, int ry, uint32_t col) {
    // A zero or negative radius draws nothing, which also keeps the division by ry below away from
    // zero.
    if (rx <= 0 || ry <= 0) return;
    for (int dy = -ry; dy <= ry; ++dy) {
        // f is 1 - (dy/ry)^2, the ellipse equation solved for the squared half-width of row dy.
        // With rx = 4 and ry = 2, row 0 is 9 pixels wide, rows ±1 (f = 0.75) are 7 pixels wide,
        // and rows ±2 are 1 pixel wide.
        const double f = 1.0 - double(dy) * dy / (double(ry) * ry);
        // Clamping f at zero keeps the square root's argument nonnegative.
        const int half = static_cast<int>(std::lround(rx * std::sqrt(std::max(f, 0.0))));
        FillRect(c, cx - half, cy + dy, 2 * half + 1, 1, col);
    }
}

// Even-odd scanline fill; with two colours the fill runs as a vertical gradient over the
// polygon's height.
void FillPolygon(Canvas& c, const std::vector<Pt>& pts, uint32_t top, uint32_t bottom) {
    // Fewer than three corners enclose no area, so nothing is drawn.
    if (pts.size() < 3) return;
    int minY = pts[0].Y, maxY = pts[0].Y;
    for (const Pt& p : pts) {
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    // The scanned rows are clipped to the canvas. Any gradient is then spread over the visible
    // rows only, not over the polygon's full height.
    minY = std::max(minY, 0);
    maxY = std::min(maxY, c.H - 1);
    std::vector<int> xs;
    for (int y = minY; y <= maxY; ++y) {
        xs.clear();
        // Each row is sampled at its centre. Because corners sit on whole pixels, the sample line
        // never passes exactly through a corner.
        const double sy = y + 0.5;
        for (size_t i = 0; i < pts.size(); ++i) {
            const Pt& a = pts[i];
            const Pt& b = pts[(i + 1) % pts.size()];
            // The half-open test counts an edge for sample lines from its lower Y up to, but not
            // including, its higher Y. A corner shared by two edges is therefore crossed once or
            // twice as the even-odd rule needs, and horizontal edges never match.
            if ((a.Y <= sy && b.Y > sy) || (b.Y <= sy && a.Y > sy))
                xs.push_back(static_cast<int>(std::lround(a.X + (sy - a.Y) * (b.X - a.X) / double(b.Y - a.Y))));
        }
        // Once sorted, the crossings pair up into inside spans: first with second, third with
        // fourth, and so on.
        std::sort(xs.begin(), xs.end());
        // A single colour skips the blend. For a gradient, a polygon spanning rows 10..20 gets
        // weight 127 on row 15.
        const uint32_t col = top == bottom ? top : Mix(top, bottom, maxY > minY ? (y - minY) * 255 / (maxY - minY) : 0);
        // Each span covers [xs[i], xs[i+1]). An odd leftover crossing is ignored, and a span that
        // rounds to zero width draws nothing.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) FillRect(c, xs[i], y, xs[i + 1] - xs[i], 1, col);
    }
}
void FillPolygon(Canvas& c, const std::vector<Pt>& pts, uint32_t col) { FillPolygon(c, pts, col, col); }

// Words with a dark outline, readable on any background.
int Words(Canvas& c, int x, int y, const std::string& text, uint32_t col, int scale) {
    // A near-black outline colour, drawn under the text.
    const uint32_t shadow = Argb(255, 20, 20, 30);
    // Eight copies at the surrounding offsets, spaced half the scale apart but at least one pixel
    // (3 pixels at scale 6), are drawn before the main text so the text lands on top of its
    // outline.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) DrawLabel(c, x + dx * std::max(1, scale / 2), y + dy * std::max(1, scale / 2), text, shadow, scale);
    // Passes on whatever DrawLabel returns for the main, unshifted copy.
    return DrawLabel(c, x, y, text, col, scale);
}

// ---------------------------------------------------------------- scenery pieces

void Cloud(Canvas& c, int cx, int cy, int s) {
    const uint32_t shade = Argb(255, 200, 210, 230);
    // The shaded base ellipse hangs lower than the white ellipse drawn later. Its bottom sits at
    // cy + 3s/4 and the white one's at cy + 2s/3, so only its lower rim shows as the cloud's
    // shadow.
    FillEllipse(c, cx, cy + s / 4, s * 2, s / 2, shade);
    FillCircle(c, cx - s, cy, s * 2 / 3, kWhite);
    FillCircle(c, cx, cy - s / 3, s, kWhite);
    FillCircle(c, cx + s, cy, s * 3 / 4, kWhite);
    FillEllipse(c, cx, cy + s / 3, s * 2, s / 3, kWhite);
    // The puffs' outlines inside the cloud.
    DrawCircle(c, cx - s, cy, s * 2 / 3, shade, 2);
    DrawCircle(c, cx + s, cy, s * 3 / 4, shade, 2);
    DrawCircle(c, cx, cy - s / 3, s / 2, shade, 2);
}

void Bird(Canvas& c, int x, int y, int s, uint32_t col) {
    // Two 2-pixel strokes meet at (x, y), with their outer ends s/2 higher, giving an upturned V.
    DrawLine(c, x - s, y - s / 2, x, y, col, 2);
    DrawLine(c, x, y, x + s, y - s / 2, col, 2);
}

// Birds over a stretch of sky, about one to every `spacing` square, each placed at random in its
// square, so no part of the sky stays bare.
void Flock(Canvas& c, int x0, int y0, int x1, int y1, int spacing, uint32_t col, Scatter& s) {
    // The spacing is at least 12, so each random offset range (spacing / 2) is at least 6 and each
    // bird is at least 4 wide.
    spacing = std::max(spacing, 12);
    // A new row starts only while more than half a cell remains above y1. Each bird sits in the
    // middle half of its cell, at spacing/4 plus up to spacing/2 - 1. With spacing 24, offsets
    // fall in 6..17 and birds are 6 wide. Every bird uses two calls of the generator.
    for (int y = y0; y + spacing / 2 < y1; y += spacing)
        for (int x = x0; x < x1; x += spacing)
            Bird(c, x + spacing / 4 + s.Next(spacing / 2), y + spacing / 4 + s.Next(spacing / 2), spacing / 6 + 2, col);
}

void Sun(Canvas& c, int cx, int cy, int r, uint32_t col) {
    // Twelve rays at 30-degree steps run from 1.3r to 1.7r, so a gap stays between them and the
    // disc. Their thickness is r/8, at least 2.
    for (int k = 0; k < 12; ++k) {
        const double a = k * 3.14159265 / 6;
        DrawLine(c, cx + int(std::cos(a) * r * 1.3), cy + int(std::sin(a) * r * 1.3), cx + int(std::cos(a) * r * 1.7),
                 cy + int(std::sin(a) * r * 1.7), col, std::max(2, r / 8));
    }
    FillCircle(c, cx, cy, r, col);
    // A paler disc a third of the radius, set up and left of the centre, gives a highlight.
    FillCircle(c, cx - r / 3, cy - r / 3, r / 3, Lighter(col, 120));
}

void Moon(Canvas& c, int cx, int cy, int r, uint32_t sky) {
    FillCircle(c, cx, cy, r, Argb(255, 250, 245, 210));
    // The crescent comes from painting a full disc in the sky colour over the moon, shifted right
    // and up. The bite only disappears where that colour matches what lies behind it.
    FillCircle(c, cx + r / 2, cy - r / 4, r, sky);  // a crescent
}

void Stars(Canvas& c, int x, int y, int w, int h, int count, Scatter& s) {
    // The cell is a fourteenth of the shorter side, but never under 12 pixels. A 700 x 500 canvas
    // gets cells of 35.
    const int cell = std::max(12, std::min(c.W, c.H) / 14);  // at least one star to every cell
    // One 3 x 3 star per cell, at a random spot in that cell, so no stretch of sky is left empty.
    // The loop stops before the last 2 rows of the band.
    for (int yy = y; yy + 2 < y + h; yy += cell)
        for (int xx = x; xx < x + w; xx += cell) FillRect(c, xx + s.Next(cell), yy + s.Next(cell), 3, 3, kWhite);
    for (int i = 0; i < count; ++i) {
        const int sx = x + s.Next(std::max(w, 1)), sy = y + s.Next(std::max(h, 1));
        // One chance in five (Next(5) == 0) for a big star; big is then 1 and the star grows from
        // 2 to 3 pixels.
        const int big = s.Next(5) == 0;
        // The blue channel varies from 200 to 254, so stars range from warm to plain white.
        FillRect(c, sx, sy, 2 + big, 2 + big, Argb(255, 255, 255, uint8_t(200 + s.Next(55))));
        if (big) {
            // Big stars get a thin 9-pixel cross through them.
            FillRect(c, sx - 3, sy + 1, 9, 1, Argb(255, 255, 255, 200));
            FillRect(c, sx + 1, sy - 3, 1, 9, Argb(255, 255, 255, 200));
        }
    }
}

void Tree(Canvas& c, int x, int baseY, int h) {
    // h is the whole tree's height above baseY. The trunk fills the lower half and is h/7 wide (at
    // least 2). For h = 90 the trunk is 12 wide and the crown's centre sits 67 above the base,
    // with radius 22.
    FillRect(c, x - h / 14, baseY - h / 2, std::max(2, h / 7), h / 2, Argb(255, 110, 70, 40));
    const uint32_t leaf = Argb(255, 40, 140, 50);
    // The crown circles go back to front: the main one, two darker side ones, a lighter highlight,
    // then the apple over them.
    FillCircle(c, x, baseY - h * 3 / 4, h / 4, leaf);
    FillCircle(c, x - h / 5, baseY - h * 3 / 5, h / 5, Darker(leaf, 40));
    FillCircle(c, x + h / 5, baseY - h * 3 / 5, h / 5, Darker(leaf, 30));
    FillCircle(c, x + h / 12, baseY - h * 5 / 6, h / 8, Lighter(leaf, 60));
    FillCircle(c, x - h / 10, baseY - h * 7 / 10, std::max(2, h / 22), kRed);  // an apple
}

void Pine(Canvas& c, int x, int baseY, int h, uint32_t col, bool snowy = false) {
    // The trunk is the bottom sixth of the height, a tenth of h wide (at least 2).
    FillRect(c, x - h / 20, baseY - h / 6, std::max(2, h / 10), h / 6, Argb(255, 90, 60, 35));
    for (int k = 0; k < 3; ++k) {
        // Three tiers from top to bottom, each starting h/4 lower and h/12 wider than the last.
        // Later tiers overlap the ones above. For h = 120 the tiers span 120..50, 90..35 and
        // 60..20 above the base, with half-widths 24, 34 and 44.
        const int top = baseY - h + k * h / 4, bottom = baseY - h / 6 - (2 - k) * h / 8;
        const int half = h / 5 + k * h / 12;
        FillPolygon(c, {{x, top}, {x + half, bottom}, {x - half, bottom}}, Lighter(col, 20), Darker(col, 40));
        // On a snowy pine, a white triangle covers the top third of each tier.
        if (snowy) FillPolygon(c, {{x, top}, {x + half / 3, top + (bottom - top) / 3}, {x - half / 3, top + (bottom - top) / 3}}, kWhite);
    }
}

void House(Canvas& c, int x, int baseY, int w, uint32_t wall, uint32_t roof) {
    // The wall is three quarters as tall as it is wide. The roof overhangs by w/8 on each side and
    // peaks w/2 above the wall.
    const int h = w * 3 / 4;
    FillRect(c, x, baseY - h, w, h, wall);
    FillPolygon(c, {{x - w / 8, baseY - h}, {x + w / 2, baseY - h - w / 2}, {x + w + w / 8, baseY - h}}, roof, Darker(roof));
    FillRect(c, x + w * 2 / 5, baseY - h / 2, w / 5, h / 2, Argb(255, 120, 70, 40));  // door
    for (int k = 0; k < 2; ++k) {
        // Two windows, each w/5 square, at w/10 and at w/10 + 3w/5 from the left.
        const int wx = x + w / 10 + k * w * 3 / 5;
        FillRect(c, wx, baseY - h * 3 / 4, w / 5, w / 5, Argb(255, 250, 230, 120));
        FrameRect(c, wx, baseY - h * 3 / 4, w / 5, w / 5, Darker(wall), 2);
    }
    // The chimney is drawn after the roof, so it stands in front of it. Its lower end, w/12 above
    // the wall's top, lies within the roof's outline at that x.
    FillRect(c, x + w * 3 / 4, baseY - h - w / 3, w / 8, w / 4, Darker(wall, 90));  // chimney
}

void Flower(Canvas& c, int x, int y, int r, uint32_t petal) {
    // The stem runs 3r down from the flower's centre. Five petals at 72-degree steps, then the
    // yellow centre over them.
    DrawLine(c, x, y, x, y + r * 3, Argb(255, 40, 120, 40), std::max(1, r / 3));
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * 3.14159265 / 5;
        FillCircle(c, x + int(std::cos(a) * r), y + int(std::sin(a) * r), std::max(1, r * 2 / 3), petal);
    }
    FillCircle(c, x, y, std::max(1, r / 2), kYellow);
}

// Rows of short strokes over a band (grass, ripples, sand ripples, snow drifts).
void Texture(Canvas& c, int y0, int y1, int step, uint32_t col, int kind, Scatter& s) {
    // Rows are one step apart, and odd rows start one step further right, so the strokes stagger.
    for (int y = y0 + step / 2, row = 0; y < y1; y += step, ++row) {
        // Strokes lengthen with depth into the band. For y0 = 300, y1 = 500 and step 20, the first
        // row (y = 310) gets length 5 and the last (y = 490) gets 23.
        const int len = std::max(3, step * (y - y0 + step) / std::max(1, (y1 - y0)) + 2);
        for (int x = (row % 2) * step; x < c.W; x += step * 2) {
            // Each stroke is jittered up to a step to the right and half a step down, using two
            // calls of the generator.
            const int jx = x + s.Next(std::max(1, step)), jy = y + s.Next(std::max(1, step / 2));
            // Kind 0 draws three strokes fanning up from one root. Any other kind draws a dash
            // twice the length wide and a fifth of it tall.
            if (kind == 0)  // grass tufts
                for (int k = -1; k <= 1; ++k) DrawLine(c, jx, jy, jx + k * len / 3, jy - len, col, 1);
            else            // ripples and drifts: short horizontal dashes
                FillRect(c, jx, jy, len * 2, std::max(1, len / 5), col);
        }
    }
}

// A ridge of hills or mountains across the picture, filled down to `floorY`.
void Ridge(Canvas& c, int baseY, int amplitude, int period, int floorY, uint32_t top, uint32_t bottom, bool peaks,
           Scatter& s) {
    std::vector<Pt> pts;
    // The outline starts at the floor just left of the picture and, after the ridge points, closes
    // at the floor one step past the right edge, so the fill covers the full width.
    pts.push_back({-10, floorY});
    // Ridge points are half a period apart, and never closer than 8 pixels.
    const int step = std::max(8, period / 2);
    for (int x = -10, k = 0; x <= c.W + step; x += step, ++k) {
        // With peaks, odd points rise to the full amplitude and even points to a fifth of it, so
        // peaks alternate with saddles. Each is then lowered by up to a third of the amplitude, so
        // a saddle may dip below baseY. Without peaks, heights fall between half the amplitude and
        // one less than the full amplitude. Every point uses one call of the generator.
        const int a = peaks ? (k % 2 ? amplitude : amplitude / 5) : amplitude / 2 + s.Next(std::max(1, amplitude / 2));
        pts.push_back({x, baseY - (peaks ? a - s.Next(std::max(1, amplitude / 3)) : a)});
    }
    pts.push_back({c.W + step, floorY});
    FillPolygon(c, pts, top, bottom);
    // Only interior points above both neighbours (smaller Y) get a cap, so the first and last
    // points and the saddles are skipped.
    if (peaks)  // snow caps: the top third of every peak's two slopes
        for (size_t i = 1; i + 1 < pts.size(); ++i) {
            const Pt& p = pts[i];
            const Pt& a = pts[i - 1];
            const Pt& b = pts[i + 1];
            if (p.Y >= a.Y || p.Y >= b.Y) continue;
            // The cap runs from the peak to one third of the way down each slope. Its middle
            // corner, a quarter of the shorter drop below the peak, gives the snow's lower edge a
            // notch.
            FillPolygon(c, {p, {p.X + (a.X - p.X) / 3, p.Y + (a.Y - p.Y) / 3}, {p.X, p.Y + std::min(a.Y - p.Y, b.Y - p.Y) / 4},
                            {p.X + (b.X - p.X) / 3, p.Y + (b.Y - p.Y) / 3}},
                        kWhite);
        }
}

void Boat(Canvas& c, int x, int y, int s, uint32_t hull, uint32_t sail) {
    // The hull is a trapezoid below y, 2s wide at the deck and 3s/2 wide at the keel.
    FillPolygon(c, {{x - s, y}, {x + s, y}, {x + s * 3 / 4, y + s / 3}, {x - s * 3 / 4, y + s / 3}}, hull);
    FillRect(c, x - 1, y - s * 3 / 2, 3, s * 3 / 2, Argb(255, 90, 60, 30));
    // The main sail goes right of the 3-pixel mast and a smaller, darker jib to its left. Both
    // stop 4 pixels above the deck.
    FillPolygon(c, {{x + 3, y - s * 3 / 2}, {x + 3, y - 4}, {x + s, y - 4}}, sail);
    FillPolygon(c, {{x - 2, y - s * 5 / 4}, {x - 2, y - 4}, {x - s * 2 / 3, y - 4}}, Darker(sail, 30));
}

void Lighthouse(Canvas& c, int x, int baseY, int h) {
    // The tower is a sixth of h wide, at least 6. It is built from six bands, red and white in
    // turn, each narrowing by w/24 per side. For h = 240, w is 40 and the top is 20 wide.
    const int w = std::max(6, h / 6);
    for (int k = 0; k < 6; ++k)
        FillPolygon(c, {{x - w / 2 + k * w / 24, baseY - k * h / 6}, {x + w / 2 - k * w / 24, baseY - k * h / 6},
                        {x + w / 2 - (k + 1) * w / 24, baseY - (k + 1) * h / 6}, {x - w / 2 + (k + 1) * w / 24, baseY - (k + 1) * h / 6}},
                    k % 2 ? kWhite : kRed);
    // The lamp room sits on top, under a dark red cap.
    FillRect(c, x - w / 3, baseY - h - w / 2, w * 2 / 3, w / 2, Argb(255, 255, 240, 150));
    FillPolygon(c, {{x - w / 2, baseY - h - w / 2}, {x, baseY - h - w}, {x + w / 2, baseY - h - w / 2}}, Darker(kRed));
    // A pale beam runs left from the lamp, h long, widening from its tip at the lamp.
    FillPolygon(c, {{x, baseY - h - w / 4}, {x - h, baseY - h - w}, {x - h, baseY - h + w / 2}}, Argb(255, 255, 250, 190));
}

void Building(Canvas& c, int x, int baseY, int w, int h, uint32_t col, Scatter& s) {
    FillRect(c, x, baseY - h, w, h, col);
    // The right fifth of the front is shaded to suggest depth.
    FillRect(c, x + w - w / 5, baseY - h, w / 5, h, Darker(col, 40));
    // Windows are ws square on a grid of 2ws, with ws a sixth of the width and at least 4.
    const int ws = std::max(4, w / 6);
    for (int yy = baseY - h + ws; yy < baseY - ws; yy += ws * 2)
        for (int xx = x + ws / 2; xx < x + w - ws; xx += ws * 2)
            FillRect(c, xx, yy, ws, ws, s.Next(3) ? Argb(255, 255, 220, 110) : Darker(col, 60));
}

void Cactus(Canvas& c, int x, int baseY, int h) {
    const uint32_t g = Argb(255, 50, 140, 70);
    // The trunk is a sixth of h wide, at least 4, and rounded by a circle at its top.
    const int w = std::max(4, h / 6);
    FillRect(c, x - w / 2, baseY - h, w, h, g);
    FillCircle(c, x, baseY - h, w / 2, g);
    // The left arm runs out at half height and turns up; the right arm sits higher and turns up
    // further out.
    FillRect(c, x - w * 2, baseY - h / 2, w * 3 / 2, w / 2 + 1, g);
    FillRect(c, x - w * 2, baseY - h * 3 / 4, w / 2 + 1, h / 4, g);
    FillRect(c, x + w / 2, baseY - h * 2 / 3, w * 3 / 2, w / 2 + 1, g);
    FillRect(c, x + w * 3 / 2, baseY - h * 7 / 8, w / 2 + 1, h / 4, g);
    // A lighter stripe down the trunk's middle.
    FillRect(c, x - w / 6, baseY - h, std::max(1, w / 6), h, Lighter(g, 50));
}

void Palm(Canvas& c, int x, int baseY, int h) {
    // Eight overlapping circles, each h/8 higher and h/40 further right, build a leaning trunk in
    // two alternating browns.
    for (int k = 0; k < 8; ++k)
        FillCircle(c, x + k * h / 40, baseY - k * h / 8, std::max(2, h / 18), k % 2 ? Argb(255, 150, 100, 50) : Argb(255, 120, 80, 40));
    // The crown sits at x + h/5, near the top trunk circle at x + 7h/40.
    const int tx = x + h / 5, ty = baseY - h;
    for (int k = 0; k < 6; ++k) {
        // Six fronds at angles from 0.1 to 0.95 of pi. Because the x offset is cos(a + pi) =
        // -cos(a), fronds below 90 degrees point left and those above point right. Most droop
        // below the crown, since sin(a) * h/6 outgrows the h/12 lift.
        const double a = 3.14159265 * (0.1 + k * 0.17);
        DrawLine(c, tx, ty, tx + int(std::cos(a + 3.14159265) * h / 2), ty + int(std::sin(a) * h / 6) - h / 12,
                 Argb(255, 40, 150, 60), std::max(3, h / 14));
    }
    FillCircle(c, tx, ty + h / 20, std::max(2, h / 16), Argb(255, 110, 70, 30));
}

void Fish(Canvas& c, int x, int y, int s, uint32_t col) {
    // The fish faces left: the eye is at x - s/2 and the tail fans out past x + s.
    FillEllipse(c, x, y, s, s / 2, col);
    FillPolygon(c, {{x + s - 2, y}, {x + s * 3 / 2, y - s / 2}, {x + s * 3 / 2, y + s / 2}}, col);
    FillCircle(c, x - s / 2, y - s / 6, std::max(1, s / 6), kBlack);
}

void Snowman(Canvas& c, int x, int baseY, int h) {
    // Three snowballs with radii h/4, h/6 and h/8, the lowest resting on baseY. Then eyes, a
    // carrot nose pointing right, a hat with a brim, raised stick arms and three buttons down the
    // middle ball.
    FillCircle(c, x, baseY - h / 4, h / 4, kWhite);
    FillCircle(c, x, baseY - h * 5 / 8, h / 6, kWhite);
    FillCircle(c, x, baseY - h * 7 / 8, h / 8, kWhite);
    FillCircle(c, x - h / 20, baseY - h * 9 / 10, std::max(1, h / 50), kBlack);
    FillCircle(c, x + h / 20, baseY - h * 9 / 10, std::max(1, h / 50), kBlack);
    FillPolygon(c, {{x, baseY - h * 7 / 8}, {x + h / 6, baseY - h * 17 / 20}, {x, baseY - h * 33 / 40}}, Argb(255, 240, 130, 30));
    FillRect(c, x - h / 8, baseY - h - h / 10, h / 4, h / 10, Argb(255, 40, 40, 50));  // hat
    FillRect(c, x - h / 6, baseY - h + h / 60, h / 3, std::max(2, h / 40), Argb(255, 40, 40, 50));
    DrawLine(c, x - h / 6, baseY - h * 5 / 8, x - h / 3, baseY - h * 3 / 4, Argb(255, 110, 70, 40), 3);
    DrawLine(c, x + h / 6, baseY - h * 5 / 8, x + h / 3, baseY - h * 3 / 4, Argb(255, 110, 70, 40), 3);
    for (int k = 0; k < 3; ++k) FillCircle(c, x, baseY - h * 5 / 8 + (k - 1) * h / 16, std::max(1, h / 60), kBlack);
}

// The caption: large at the top left, or at the foot. At the foot the letters are sized for the
// picture as a round shows it, fitted whole to the 1024 x 768 screen: about five screen pixels a
// dot, 28 screen pixels in from the bottom edge and the left (or right) edge (inside the field's frame), never
// wider than the picture and never taller than a fifth of it.
void Caption(Canvas& c, const std::string& text, CaptionPlace place) {
    // Empty text draws nothing. This also keeps text.size() above zero for the divisions below.
    if (text.empty()) return;
    if (place == CaptionPlace::TopLeft) {
        // At the top left, the dot size is a seventieth of the shorter side (at least 2), and the
        // inset is a fortieth (at least 8).
        const int scale = std::max(2, std::min(c.W, c.H) / 70);
        const int x = std::max(8, std::min(c.W, c.H) / 40);
        Words(c, x, x, text, kWhite, scale);
        return;
    }
    // fit is the factor that scales the picture to fit whole on the 1024 x 768 screen. Dividing
    // screen distances by it converts them to picture pixels.
    const double fit = std::min(1024.0 / c.W, 768.0 / c.H);
    const int margin = std::max(8, static_cast<int>(std::lround(28.0 / fit)));
    // Letter cells are taken as 6 dots wide and 7 tall. widest is the largest dot size that keeps
    // the text between the margins and no taller than 7/40 of the picture.
    const int widest = std::min((c.W - 2 * margin) / (6 * static_cast<int>(text.size())), c.H / 40);
    // Aims for about 5 screen pixels a dot (at least 2 picture pixels), capped by widest, and
    // never below 1. For a 2048 x 1536 picture, fit is 0.5 and margin 56. A 20-character caption
    // gets widest = min(16, 38), so scale 10; it is 1190 wide and its top sits at y 1410.
    const int scale = std::max(1, std::min(std::max(2, static_cast<int>(std::lround(5.0 / fit))), widest));
    const int width = (6 * static_cast<int>(text.size()) - 1) * scale;  // the last cell's gap is not drawn
    const int x = place == CaptionPlace::FootRight ? c.W - margin - width : margin;
    Words(c, x, c.H - margin - 7 * scale, text, kWhite, scale);
}

// ---------------------------------------------------------------- landscapes

void Harbour(Canvas& c, Scatter& s) {
    // u is a tenth of the shorter side and serves as the unit for every size in this scene.
    const int w = c.W, h = c.H, u = std::min(w, h) / 10, sea = h * 3 / 5;
    VGradient(c, 0, 0, w, sea, Argb(255, 250, 150, 80), Argb(255, 255, 210, 140));
    Flock(c, 0, 0, w, sea - u / 2, u * 3 / 2, Argb(255, 70, 50, 60), s);
    // The sun is centred just above the sea line. Its lower part is painted over by the sea
    // gradient drawn next.
    Sun(c, w / 2, sea - u / 2, u * 3 / 2, Argb(255, 255, 230, 120));
    for (int x = u; x < w; x += u * 4) Cloud(c, x + s.Next(u * 2), u + s.Next(sea / 3), u / 2 + s.Next(u / 2));
    VGradient(c, 0, sea, w, h - sea, Argb(255, 60, 90, 160), Argb(255, 20, 40, 90));
    Texture(c, sea, h, std::max(6, u / 3), Argb(255, 150, 180, 230), 1, s);
    // Boats are 5u apart, placed in the upper half of the water.
    for (int x = u * 2; x < w; x += u * 5) Boat(c, x + s.Next(u * 2), sea + u / 2 + s.Next(std::max(1, (h - sea) / 2)), u, Argb(255, 150, 60, 40), kWhite);
    // The pier on the left and the lighthouse on its end.
    FillRect(c, 0, sea - u / 3, w / 4, u / 3, Argb(255, 120, 80, 50));
    // Piles go every u/2 under the pier, reaching u down into the water.
    for (int x = 0; x < w / 4; x += u / 2) FillRect(c, x, sea, std::max(2, u / 8), u, Argb(255, 90, 60, 40));
    // The lighthouse stands near the pier's right end, on the deck.
    Lighthouse(c, w / 4 - u / 2, sea - u / 3, u * 3);
}

void Meadow(Canvas& c, Scatter& s) {
    const int w = c.W, h = c.H, u = std::min(w, h) / 10, horizon = h / 2;
    VGradient(c, 0, 0, w, horizon, Argb(255, 90, 170, 250), Argb(255, 200, 235, 255));
    Sun(c, w - u * 2, u * 2, u, Argb(255, 255, 220, 60));
    for (int x = u; x < w; x += u * 4) Cloud(c, x + s.Next(u * 2), u + s.Next(horizon / 2), u / 2 + s.Next(u / 2));
    // Two hill ridges, each filled to the bottom edge. The second sits u lower and darker and
    // covers the first's lower part.
    Ridge(c, horizon, u, u * 4, h, Argb(255, 120, 200, 90), Argb(255, 70, 150, 60), false, s);
    Ridge(c, horizon + u, u, u * 3, h, Argb(255, 90, 180, 70), Argb(255, 40, 110, 40), false, s);
    Texture(c, horizon + u, h, std::max(6, u / 2), Argb(255, 30, 100, 30), 0, s);
    const uint32_t petals[] = {kRed, kWhite, Argb(255, 240, 120, 200), Argb(255, 150, 120, 250), kYellow};
    // Flower rows every u/2, starting 2u below the horizon, at random gaps of u to 2u - 1. Petal
    // colours are picked from the five listed.
    for (int y = horizon + u * 2; y < h - u / 3; y += u / 2)
        for (int x = s.Next(u); x < w; x += u + s.Next(u)) Flower(c, x, y, std::max(2, u / 7), petals[s.Next(5)]);
    House(c, w / 8, horizon + u * 2, u * 2, Argb(255, 240, 230, 200), Argb(255, 190, 60, 50));
    // Trees every 5u, starting right of the house, with bases jittered up to u lower.
    for (int x = w / 8 + u * 4; x < w; x += u * 5) Tree(c, x + s.Next(u), horizon + u * 2 + s.Next(u), u * 3);
    // A butterfly.
    const int bx = w * 3 / 5, by = horizon + u;
    // Two wing ellipses either side of a thin black body make the butterfly.
    FillEllipse(c, bx - u / 4, by, u / 4, u / 6, Argb(255, 250, 150, 40));
    FillEllipse(c, bx + u / 4, by, u / 4, u / 6, Argb(255, 250, 150, 40));
    FillRect(c, bx - 1, by - u / 6, 3, u / 3, kBlack);
}

void Desert(Canvas& c, Scatter& s) {
    const int w = c.W, h = c.H, u = std::min(w, h) / 10, horizon = h * 11 / 20;
    VGradient(c, 0, 0, w, horizon, Argb(255, 120, 180, 240), Argb(255, 250, 230, 180));
    Sun(c, u * 2, u * 2, u * 3 / 2, Argb(255, 255, 240, 150));
    for (int x = u * 3; x < w; x += u * 5) Bird(c, x + s.Next(u), u + s.Next(horizon / 2), u / 3, Argb(255, 80, 60, 50));
    // Pyramids.
    for (int k = 0; k < 3; ++k) {
        // Three pyramids, 3u apart around the centre. Their half-widths (equal to their heights)
        // are 4u, 3u and 4u, and their bases sit u/2 below the horizon.
        const int px = w / 2 + (k - 1) * u * 3, ph = u * (3 - (k % 2)) + u;
        // The left half is lit and the right half shaded. Four lines mark the stone courses.
        FillPolygon(c, {{px - ph, horizon + u / 2}, {px, horizon - ph + u / 2}, {px, horizon + u / 2}}, Argb(255, 240, 200, 120));
        FillPolygon(c, {{px, horizon - ph + u / 2}, {px + ph, horizon + u / 2}, {px, horizon + u / 2}}, Argb(255, 200, 150, 80));
        for (int r = 1; r < 5; ++r) DrawLine(c, px - ph + r * ph / 5, horizon + u / 2 - r * ph / 5, px + ph - r * ph / 5, horizon + u / 2 - r * ph / 5, Argb(255, 170, 120, 60), 1);
    }
    // The dune ridge comes after the pyramids and covers their bases.
    Ridge(c, horizon + u, u, u * 5, h, Argb(255, 250, 210, 130), Argb(255, 230, 160, 80), false, s);
    Texture(c, horizon + u, h, std::max(6, u / 2), Argb(255, 200, 140, 70), 1, s);
    // Cacti every 4u, jittered sideways and down within the sand.
    for (int x = u; x < w; x += u * 4) Cactus(c, x + s.Next(u * 2), horizon + u * 2 + s.Next(std::max(1, h - horizon - u * 3)), u * 2);
    // A camel: body, hump, neck, head, legs.
    const int cx = w * 3 / 4, cy = h - u * 2;
    const uint32_t camel = Argb(255, 190, 130, 70);
    // A camel: body, hump, neck, head ellipse, and four darker legs below.
    FillEllipse(c, cx, cy, u, u / 2, camel);
    FillCircle(c, cx, cy - u / 2, u / 2, camel);
    FillRect(c, cx - u, cy - u, u / 4, u, camel);
    FillEllipse(c, cx - u - u / 6, cy - u, u / 3, u / 6, camel);
    for (int k = 0; k < 4; ++k) FillRect(c, cx - u * 3 / 4 + k * u / 2, cy, std::max(2, u / 8), u, Darker(camel, 40));
}

void NightTown(Canvas& c, Scatter& s) {
    const int w = c.W, h = c.H, u = std::min(w, h) / 10;
    const uint32_t top = Argb(255, 10, 10, 50), low = Argb(255, 60, 40, 110);
    VGradient(c, 0, 0, w, h, top, low);
    // The star count grows with the area: an 800 x 600 picture gets 212 stars.
    Stars(c, 0, 0, w, h * 2 / 3, w * h / 2500 + 20, s);
    // The moon's sky colour is the gradient's colour near the top, where the moon sits.
    Moon(c, w * 3 / 4, u * 2, u * 3 / 2, Mix(top, low, 40));
    // The back row of buildings rests u above the bottom edge and is partly hidden by the nearer
    // row drawn after it.
    for (int x = -u; x < w; x += u * 2) Building(c, x + s.Next(u / 2), h - u, u + u / 2 + s.Next(u), u * 2 + s.Next(h / 2), Argb(255, 40, 40, 70), s);
    for (int x = 0; x < w; x += u * 3) Building(c, x + s.Next(u), h, u * 2, u * 2 + s.Next(h / 3), Argb(255, 60, 50, 90), s);
    // A road band fills the bottom u/2, with dashed yellow marks u apart.
    VGradient(c, 0, h - u / 2, w, u / 2, Argb(255, 50, 50, 60), Argb(255, 30, 30, 40));
    for (int x = 0; x < w; x += u) FillRect(c, x, h - u / 4, u / 2, 2, kYellow);  // road marks
}

void Mountains(Canvas& c, Scatter& s) {
    const int w = c.W, h = c.H, u = std::min(w, h) / 10, lake = h * 3 / 4;
    VGradient(c, 0, 0, w, lake, Argb(255, 70, 140, 220), Argb(255, 190, 220, 245));
    Flock(c, 0, 0, w, lake - u * 3, u * 3 / 2, Argb(255, 40, 50, 80), s);
    for (int x = u; x < w; x += u * 5) Cloud(c, x + s.Next(u * 3), u + s.Next(u * 2), u / 2 + s.Next(u / 2));
    // Far peaks with amplitude 5u, then nearer, greener peaks with amplitude 3u, both filled down
    // to the lake line.
    Ridge(c, lake - u, u * 5, u * 4, lake, Argb(255, 130, 140, 170), Argb(255, 80, 90, 120), true, s);
    Ridge(c, lake, u * 3, u * 3, lake, Argb(255, 90, 120, 100), Argb(255, 50, 90, 60), true, s);
    // The lake gradient then covers everything below the line.
    VGradient(c, 0, lake, w, h - lake, Argb(255, 60, 120, 180), Argb(255, 30, 70, 130));
    Texture(c, lake, h, std::max(5, u / 2), Argb(255, 160, 200, 240), 1, s);
    // Pines every u along the shore, based u/3 inside the lake band and 2u to 3u - 1 tall.
    for (int x = 0; x < w; x += u) Pine(c, x + s.Next(u / 2), lake + u / 3, u * 2 + s.Next(u), Argb(255, 30, 100, 50));
    // Boats every 9u, starting at 3u.
    for (int x = u * 3; x < w; x += u * 9) Boat(c, x, lake + u, u * 2 / 3, Argb(255, 200, 80, 40), Argb(255, 250, 250, 200));
}

void TowerScene(Canvas& c, Scatter& s) {
    const int w = c.W, h = c.H, u = std::min(w, h) / 10;
    VGradient(c, 0, 0, w, h, Argb(255, 200, 120, 200), Argb(255, 255, 225, 240));
    Flock(c, 0, u * 2, w, h, u * 3 / 2, Argb(255, 90, 40, 90), s);
    for (int y = u * 2; y < h; y += u * 5) Cloud(c, s.Next(w), y + s.Next(u * 2), u + s.Next(u));
    // The tower: stones, windows, a pointed roof and a flag.
    const int tx = w / 2, tw = w / 3, top = h / 8;
    VGradient(c, tx - tw / 2, top, tw, h - top, Argb(255, 190, 170, 150), Argb(255, 120, 100, 90));
    // Stone courses are u/2 tall. Every other course is offset half a stone by the parity of y /
    // (u/2 + 1); the +1 keeps the divisor above zero when u is under 2.
    for (int y = top; y < h; y += u / 2)
        for (int x = tx - tw / 2 + ((y / (u / 2 + 1)) % 2) * u / 2; x < tx + tw / 2; x += u)
            FrameRect(c, x, y, u, u / 2, Argb(255, 100, 80, 70), 1);
    // Arched windows every 3u: a dark rectangle, a dark circle for the arch, and a lit pane.
    for (int y = top + u * 2; y < h - u; y += u * 3) {
        FillRect(c, tx - u / 3, y, u * 2 / 3, u, Argb(255, 60, 40, 40));
        FillCircle(c, tx, y, u / 3, Argb(255, 60, 40, 40));
        FillRect(c, tx - u / 4, y + u / 4, u / 2, u / 2, Argb(255, 255, 220, 120));
    }
    // The roof overhangs the walls by u/2 on each side and rises 3u. A 3-pixel pole above it
    // carries a yellow flag.
    FillPolygon(c, {{tx - tw / 2 - u / 2, top}, {tx, top - u * 3}, {tx + tw / 2 + u / 2, top}}, Argb(255, 150, 50, 120), Argb(255, 90, 30, 80));
    FillRect(c, tx - 1, top - u * 4, 3, u, kBlack);
    FillPolygon(c, {{tx + 2, top - u * 4}, {tx + u, top - u * 7 / 2}, {tx + 2, top - u * 3}}, kYellow);
    // Balloons rising beside it.
    const uint32_t colours[] = {kRed, kBlue, kGreen, kYellow, Argb(255, 250, 130, 40)};
    // Balloons every 2u down the picture, each on a side of the tower chosen by Next(2), trailing
    // a string with some sway.
    for (int y = u * 3; y < h; y += u * 2) {
        const int bx = s.Next(2) ? tx - tw / 2 - u : tx + tw / 2 + u;
        FillEllipse(c, bx, y, u / 2, u * 2 / 3, colours[s.Next(5)]);
        DrawLine(c, bx, y + u * 2 / 3, bx + s.Next(u / 2 + 1) - u / 4, y + u * 2, Argb(255, 80, 80, 80), 1);
    }
}

void Forest(Canvas& c, Scatter& s) {
    const int w = c.W, h = c.H, u = std::min(w, h) / 10;
    VGradient(c, 0, 0, w, h / 2, Argb(255, 150, 200, 140), Argb(255, 230, 240, 180));
    for (int x = u / 2; x < w; x += u * 3) Bird(c, x + s.Next(u), u + s.Next(h / 4), u / 3, Argb(255, 60, 60, 60));
    VGradient(c, 0, h / 2, w, h - h / 2, Argb(255, 80, 130, 60), Argb(255, 40, 80, 30));
    for (int row = 0; row < 3; ++row) {
        // Row r of pines has its base at h/2 + 2ru + u and is 3u + ru tall, so nearer rows are
        // lower and bigger. They are drawn back to front so the near rows cover the far ones.
        const int baseY = h / 2 + row * u * 2 + u;
        // Each row is darker than the one behind it: weights 0, 100 and 200.
        const uint32_t col = Mix(Argb(255, 40, 110, 60), Argb(255, 20, 70, 30), row * 100);
        for (int x = (row % 2) * u; x < w + u; x += u * 2) Pine(c, x + s.Next(u / 2), baseY, u * 3 + row * u, col);
    }
    Texture(c, h - u * 2, h, std::max(6, u / 2), Argb(255, 120, 170, 80), 0, s);
    for (int x = u; x < w; x += u * 3) {  // mushrooms
        // Mushrooms every 3u near the bottom edge: a white stem, a red cap and one white spot.
        const int mx = x + s.Next(u), my = h - u / 2 - s.Next(u);
        FillRect(c, mx - u / 10, my - u / 3, std::max(2, u / 5), u / 3, kWhite);
        FillEllipse(c, mx, my - u / 3, u / 3, u / 5, kRed);
        FillCircle(c, mx - u / 8, my - u / 3 - u / 12, std::max(1, u / 16), kWhite);
    }
    // An owl on a stump.
    const int ox = w * 2 / 3, oy = h - u * 2;
    // The owl sits on a stump 2u tall: a body ellipse, two eyes of white and black, and a beak.
    FillRect(c, ox - u / 2, oy, u, u * 2, Argb(255, 110, 70, 40));
    FillEllipse(c, ox, oy - u / 2, u / 2, u * 2 / 3, Argb(255, 150, 110, 70));
    for (int k = -1; k <= 1; k += 2) {
        FillCircle(c, ox + k * u / 5, oy - u * 3 / 4, u / 5, kWhite);
        FillCircle(c, ox + k * u / 5, oy - u * 3 / 4, u / 10, kBlack);
    }
    FillPolygon(c, {{ox - u / 12, oy - u / 2}, {ox + u / 12, oy - u / 2}, {ox, oy - u / 3}}, Argb(255, 240, 180, 40));
}

void Snow(Canvas& c, Scatter& s) {
    const int w = c.W, h = c.H, u = std::min(w, h) / 10, ground = h * 3 / 5;
    VGradient(c, 0, 0, w, ground, Argb(255, 150, 180, 230), Argb(255, 225, 235, 250));
    // The peak ridge fills down to one row past the ground line. The snowfield gradient drawn next
    // then starts at the ground line.
    Ridge(c, ground, u * 3, u * 4, ground + 1, Argb(255, 250, 250, 255), Argb(255, 200, 210, 235), true, s);
    VGradient(c, 0, ground, w, h - ground, Argb(255, 245, 248, 255), Argb(255, 200, 210, 235));
    Texture(c, ground, h, std::max(6, u / 2), Argb(255, 180, 195, 225), 1, s);
    // Snowy pines every 2u, with bases u to 2u - 1 below the ground line.
    for (int x = 0; x < w; x += u * 2) Pine(c, x + s.Next(u), ground + u + s.Next(u), u * 2 + s.Next(u), Argb(255, 30, 90, 60), true);
    // A cabin with smoke.
    const int hx = w * 3 / 5;
    House(c, hx, ground + u * 2, u * 2, Argb(255, 150, 90, 50), Argb(255, 250, 250, 255));
    // Four smoke puffs, each higher, further right and larger than the last, rising from near the
    // cabin's chimney.
    for (int k = 0; k < 4; ++k) FillCircle(c, hx + u * 2 - u / 4 + k * u / 3, ground - u / 2 - k * u / 2, u / 5 + k * u / 10, Argb(255, 220, 220, 225));
    Snowman(c, w / 4, h - u / 2, u * 3);
    // Snowfall comes last, over everything. An 800 x 600 picture gets 330 flakes.
    for (int i = 0; i < w * h / 1500 + 10; ++i) FillCircle(c, s.Next(w), s.Next(h), 1 + s.Next(2), kWhite);
}

void Volcano(Canvas& c, Scatter& s) {
    const int w = c.W, h = c.H, u = std::min(w, h) / 10, ground = h * 3 / 4;
    VGradient(c, 0, 0, w, ground, Argb(255, 60, 20, 30), Argb(255, 230, 90, 40));
    Stars(c, 0, 0, w, ground / 2, w * h / 6000 + 10, s);
    const int vx = w / 2;
    // The cone is a trapezoid: the crater rim is 2u wide and 5u above the ground, and the base is
    // 12u wide.
    FillPolygon(c, {{vx - u * 6, ground}, {vx - u, ground - u * 5}, {vx + u, ground - u * 5}, {vx + u * 6, ground}}, Argb(255, 90, 50, 40), Argb(255, 40, 25, 25));
    // Ledges and boulders all over the slopes.
    for (int y = ground - u * 5 + u / 2; y < ground; y += u / 2) {
        // The half-width follows the cone's slope, from u at the rim to 6u at the ground. At y =
        // ground - 2u it is 4u, as on the cone's edge.
        const int half = u + (y - ground + u * 5) * 5 / 5;
        for (int x = vx - half + s.Next(u); x < vx + half - u / 2; x += u + s.Next(u))
            FillRect(c, x, y, u / 2 + s.Next(u / 2 + 1), 2, Argb(255, 120, 70, 50));
    }
    for (int k = 0; k < 12; ++k) {
        // Boulders use the same half-width as the ledges, so they land on the slope.
        const int by = ground - s.Next(u * 4), half = u + (by - ground + u * 5);
        FillCircle(c, vx - half + u / 2 + s.Next(std::max(1, 2 * half - u)), by, u / 8 + s.Next(u / 6 + 1), Argb(255, 70, 45, 40));
    }
    // Lava: the crater's glow, fountains and a river down the side.
    FillEllipse(c, vx, ground - u * 5, u, u / 4, Argb(255, 255, 200, 40));
    for (int k = 0; k < 9; ++k) FillCircle(c, vx - u + s.Next(u * 2), ground - u * 5 - s.Next(u * 2), u / 6 + s.Next(u / 5 + 1), k % 2 ? kYellow : Argb(255, 255, 120, 20));
    // A lava river slants right by a third of a pixel per row and widens by a twentieth. Its green
    // channel cycles through 80..139 with y, giving bands.
    for (int y = ground - u * 5; y < ground; y += 2) FillRect(c, vx + (y - ground + u * 5) / 3 - u / 6, y, u / 3 + (y - ground + u * 5) / 20, 2, Argb(255, 255, uint8_t(80 + (y % 60)), 20));
    // Six smoke puffs climb above the crater, each u higher and larger.
    for (int k = 0; k < 6; ++k) FillCircle(c, vx - u + k * u / 2 + s.Next(u / 2), ground - u * 6 - k * u, u / 2 + k * u / 6, Argb(255, 110, 90, 90));
    VGradient(c, 0, ground, w, h - ground, Argb(255, 60, 40, 35), Argb(255, 25, 15, 15));
    Texture(c, ground, h, std::max(6, u / 2), Argb(255, 230, 100, 30), 1, s);
    for (int x = u / 2; x < w; x += u * 3) {  // rocks
        const int rx = x + s.Next(u), ry = ground + u / 2 + s.Next(std::max(1, h - ground - u));
        FillPolygon(c, {{rx - u / 2, ry}, {rx - u / 4, ry - u / 3}, {rx + u / 3, ry - u / 4}, {rx + u / 2, ry}}, Argb(255, 80, 70, 70));
    }
}

void Lagoon(Canvas& c, Scatter& s) {
    const int w = c.W, h = c.H, u = std::min(w, h) / 10, sea = h / 2;
    VGradient(c, 0, 0, w, sea, Argb(255, 40, 170, 240), Argb(255, 180, 235, 250));
    Sun(c, u * 2, u * 2, u, Argb(255, 255, 250, 160));
    for (int x = u * 4; x < w; x += u * 4) Cloud(c, x + s.Next(u), u + s.Next(sea / 3), u / 2 + s.Next(u / 2));
    VGradient(c, 0, sea, w, h - sea, Argb(255, 40, 200, 200), Argb(255, 10, 90, 140));
    Texture(c, sea, h, std::max(6, u / 2), Argb(255, 180, 250, 250), 1, s);
    // The island with palms.
    const int ix = w * 3 / 5;
    // The sandy island ellipse straddles the water line; the two palms stand on it.
    FillEllipse(c, ix, sea + u, u * 3, u, Argb(255, 250, 220, 150));
    Palm(c, ix - u, sea + u / 2, u * 4);
    Palm(c, ix + u, sea + u / 2, u * 3);
    const uint32_t fish[] = {Argb(255, 250, 140, 30), kYellow, Argb(255, 250, 100, 150), kRed};
    // Fish rows every u, starting 2u below the water line, at random gaps of 3u to 5u - 1.
    for (int y = sea + u * 2; y < h; y += u)
        for (int x = s.Next(u * 2); x < w; x += u * 3 + s.Next(u * 2)) Fish(c, x, y + s.Next(u / 2), u / 3 + s.Next(u / 4), fish[s.Next(4)]);
}

void SunsetScene(Canvas& c, Scatter& s) {
    const int w = c.W, h = c.H, u = std::min(w, h) / 10, ground = h * 3 / 4;
    VGradient(c, 0, 0, w, ground, Argb(255, 80, 30, 90), Argb(255, 250, 140, 60));
    // Stars only in the top third of the sky, with birds below them.
    Stars(c, 0, 0, w, ground / 3, w * h / 8000 + 10, s);
    Flock(c, 0, ground / 3, w, ground, u, Argb(255, 40, 20, 40), s);
    Sun(c, w / 2, ground - u, u * 2, Argb(255, 255, 200, 90));
    // A dark hill silhouette over the lower sun, with dark pines along it.
    Ridge(c, ground, u * 2, u * 3, h, Argb(255, 40, 25, 50), Argb(255, 20, 10, 25), false, s);
    Texture(c, ground + u / 2, h, std::max(6, u / 2), Argb(255, 130, 80, 110), 0, s);
    for (int x = u; x < w; x += u * 4) Pine(c, x + s.Next(u), ground + u / 2 + s.Next(u), u * 2, Argb(255, 25, 15, 30));
}

} // namespace

Canvas LandscapePicture(int w, int h, Landscape kind, const std::string& caption, CaptionPlace place) {
    // The canvas starts black. The chosen scene draws over it, then the white frame, then the
    // caption over the frame.
    Canvas c(w, h, kBlack);
    // The seed mixes the kind with the size, so the same arguments always give the same picture.
    // Kind 2 at 640 x 480 seeds with 36158.
    Scatter s(static_cast<uint32_t>(kind) * 7919u + static_cast<uint32_t>(w) * 31u + static_cast<uint32_t>(h));
    switch (kind) {
    case Landscape::Harbour: Harbour(c, s); break;
    case Landscape::Meadow: Meadow(c, s); break;
    case Landscape::Desert: Desert(c, s); break;
    case Landscape::NightTown: NightTown(c, s); break;
    case Landscape::Mountains: Mountains(c, s); break;
    case Landscape::Tower: TowerScene(c, s); break;
    case Landscape::Forest: Forest(c, s); break;
    case Landscape::Snow: Snow(c, s); break;
    case Landscape::Volcano: Volcano(c, s); break;
    case Landscape::Lagoon: Lagoon(c, s); break;
    // Any kind not listed above, the sunset among them, draws the sunset scene.
    default: SunsetScene(c, s); break;
    }
    FrameRect(c, 0, 0, w, h, kWhite, 2);
    Caption(c, caption, place);
    return c;
}

namespace {

// The fighter's colours: hair and clothes.
uint32_t HairColour(int n) {
    static const uint32_t k[] = {Argb(255, 60, 40, 30), Argb(255, 230, 200, 90), Argb(255, 200, 60, 40), Argb(255, 30, 30, 40),
                                 Argb(255, 150, 80, 200), Argb(255, 240, 240, 250), Argb(255, 120, 70, 40)};
    // Seven hair colours for fighters counted from 1: fighter 1 gets the first, fighter 7 the
    // last, and fighter 8 the first again.
    return k[(n - 1 + 7) % 7];
}
uint32_t ClothesColour(int n) {
    static const uint32_t k[] = {kRed, kBlue, kGreen, kYellow, Argb(255, 200, 60, 200), Argb(255, 40, 190, 200),
                                 Argb(255, 230, 130, 30), Argb(255, 90, 90, 200)};
    // Index (3n + 1) mod 8. Since 3 and 8 share no factor, any eight consecutive fighters get all
    // eight colours. Fighter 1 gets index 4 and fighter 3 gets kGreen.
    return k[(n * 3 + 1) % 8];
}

// The backdrop of a story page by drama: a room by day, a room by night, a park, a beach, a
// festival night and a rooftop at dusk.
void StoryBackdrop(Canvas& c, int drama, Scatter& s) {
    const int w = c.W, h = c.H, u = std::min(w, h) / 10;
    // variant picks one of three palettes within a backdrop, advancing each time drama passes
    // another multiple of six.
    const int variant = (drama / 6) % 3;
    // Taken modulo 6 and made nonnegative, so negative values still pick one of the six backdrops.
    switch (((drama % 6) + 6) % 6) {
    case 0:
    case 1: {  // a room: wallpaper stripes, a window with the sky, a floor of boards and a lamp
        // night is true only when drama % 6 is exactly 1.
        const bool night = drama % 6 == 1;
        static const uint32_t kDay[3] = {Argb(255, 240, 220, 190), Argb(255, 200, 230, 210), Argb(255, 250, 205, 215)};
        static const uint32_t kNight[3] = {Argb(255, 70, 60, 110), Argb(255, 50, 80, 90), Argb(255, 100, 50, 70)};
        const uint32_t wall = night ? kNight[variant] : kDay[variant];
        VGradient(c, 0, 0, w, h * 3 / 4, wall, Darker(wall, 50));
        // Wallpaper: stripes with a row of little diamonds in each.
        const uint32_t motif = Contrast(wall);
        for (int x = 0; x < w; x += u) {
            FillRect(c, x, 0, 2, h * 3 / 4, motif);
            for (int y = u / 2; y < h * 3 / 4; y += u)
                FillPolygon(c, {{x + u / 2, y - u / 5}, {x + u / 2 + u / 6, y}, {x + u / 2, y + u / 5}, {x + u / 2 - u / 6, y}}, motif);
        }
        VGradient(c, 0, h * 3 / 4, w, h / 4, Argb(255, 170, 110, 60), Argb(255, 110, 70, 40));
        // Floor boards are lines u/2 apart over the bottom quarter.
        for (int y = h * 3 / 4; y < h; y += u / 2) FillRect(c, 0, y, w, 1, Argb(255, 90, 55, 30));
        // The window is 3u square at (u, 2u). The moon and stars or the cloud are drawn inside it
        // before the frame, mullion and curtains go on top.
        const int wx = u, wy = u * 2, ww = u * 3, wh = u * 3;
        VGradient(c, wx, wy, ww, wh, night ? Argb(255, 10, 10, 50) : Argb(255, 100, 180, 250), night ? Argb(255, 50, 40, 100) : Argb(255, 220, 240, 255));
        if (night) {
            FillCircle(c, wx + ww * 2 / 3, wy + wh / 3, u / 2, Argb(255, 250, 245, 210));
            for (int i = 0; i < 12; ++i) FillRect(c, wx + s.Next(ww), wy + s.Next(wh), 2, 2, kWhite);
        } else {
            Cloud(c, wx + ww / 2, wy + wh / 3, u / 3);
        }
        FrameRect(c, wx, wy, ww, wh, Argb(255, 110, 70, 40), 4);
        FillRect(c, wx + ww / 2 - 2, wy, 4, wh, Argb(255, 110, 70, 40));
        FillRect(c, wx - u / 3, wy, u / 3, wh + u / 2, Argb(255, 200, 60, 80));  // curtains
        FillRect(c, wx + ww, wy, u / 3, wh + u / 2, Argb(255, 200, 60, 80));
        FillRect(c, w - u * 2, h * 3 / 4 - u * 3, u / 8 + 1, u * 3, Argb(255, 60, 60, 60));  // a lamp
        // The lamp's shade is a trapezoid, wider at its foot, at the top of the pole. It glows at
        // night.
        FillPolygon(c, {{w - u * 2 - u / 2, h * 3 / 4 - u * 3}, {w - u * 2 + u / 2, h * 3 / 4 - u * 3}, {w - u * 2 + u / 4, h * 3 / 4 - u * 4}, {w - u * 2 - u / 4, h * 3 / 4 - u * 4}},
                    night ? Argb(255, 255, 230, 120) : Argb(255, 240, 200, 150));
        break;
    }
    case 2: {  // a park: sky (blue, or an autumn evening), trees, a bench and flowers
        // Variant 0 gets a blue sky; the other variants get an evening one.
        if (variant == 0) VGradient(c, 0, 0, w, h * 2 / 3, Argb(255, 110, 190, 250), Argb(255, 210, 240, 255));
        else VGradient(c, 0, 0, w, h * 2 / 3, Argb(255, 240, 150, 90), Argb(255, 250, 220, 160));
        Flock(c, 0, 0, w, h / 3, u * 2, Argb(255, 60, 60, 80), s);
        Cloud(c, w * 3 / 4, u * 2, u / 2);
        VGradient(c, 0, h * 2 / 3, w, h / 3, Argb(255, 110, 190, 80), Argb(255, 60, 130, 50));
        // Trees every 3u, based u/2 below the grass line, 4u tall.
        for (int x = u; x < w; x += u * 3) Tree(c, x + s.Next(u), h * 2 / 3 + u / 2, u * 4);
        FillRect(c, w / 2 - u * 2, h - u * 2, u * 4, u / 3, Argb(255, 150, 90, 50));
        // Flower dots in rows every u/2, each white or yellow.
        for (int y = h * 2 / 3 + u; y < h; y += u / 2)
            for (int x = s.Next(u); x < w; x += u + s.Next(u)) FillCircle(c, x, y, std::max(1, u / 8), s.Next(2) ? kWhite : kYellow);
        break;
    }
    case 3: {  // a beach: sea, sand, a parasol (by day or at sunset)
        if (variant == 0) VGradient(c, 0, 0, w, h / 2, Argb(255, 60, 170, 250), Argb(255, 200, 240, 255));
        else VGradient(c, 0, 0, w, h / 2, Argb(255, 120, 60, 130), Argb(255, 250, 170, 90));
        Flock(c, 0, 0, w, h / 2 - u / 2, u * 2, Argb(255, 60, 60, 80), s);
        Sun(c, u * 2, u * 2, u, Argb(255, 255, 240, 120));
        // The sea fills the band from h/2 to 3h/4, with white dashes for wave crests.
        VGradient(c, 0, h / 2, w, h / 4, Argb(255, 40, 160, 210), Argb(255, 20, 110, 170));
        for (int x = 0; x < w; x += u) FillRect(c, x + s.Next(u / 2), h / 2 + s.Next(h / 4), u / 2, 2, kWhite);
        VGradient(c, 0, h * 3 / 4, w, h / 4, Argb(255, 250, 225, 160), Argb(255, 230, 190, 120));
        // Shells and pebbles in rows every u/2 over the sand, white or brown at random.
        for (int y = h * 3 / 4 + u / 4; y < h; y += u / 2)  // shells and pebbles
            for (int x = s.Next(u / 2 + 1); x < w; x += u / 2 + s.Next(u / 2 + 1))
                FillCircle(c, x, y + s.Next(u / 4 + 1), std::max(1, u / 10), s.Next(2) ? Argb(255, 250, 250, 240) : Argb(255, 180, 130, 90));
        const int px = w - u * 2;
        FillRect(c, px, h / 2, 3, h / 2, Argb(255, 120, 80, 50));
        // The parasol: six wedges, red and white in turn, spanning 4u from an apex u above the top
        // of the pole.
        for (int k = 0; k < 6; ++k)
            FillPolygon(c, {{px, h / 2 - u}, {px - u * 2 + k * u * 2 / 3, h / 2}, {px - u * 2 + (k + 1) * u * 2 / 3, h / 2}}, k % 2 ? kWhite : kRed);
        break;
    }
    case 4: {  // a festival night: lanterns, fireworks and the stalls below
        VGradient(c, 0, 0, w, h, Argb(255, 15, 10, 50), variant == 0 ? Argb(255, 70, 30, 80) : Argb(255, 20, 60, 90));
        Stars(c, 0, 0, w, h, 10, s);
        // Stalls every 2u along the bottom, each with a striped awning and a lit counter.
        for (int x = 0; x < w; x += u * 2) {
            FillRect(c, x + u / 4, h - u * 2, u * 3 / 2, u * 2, Argb(255, 120, 60, 40));
            for (int k = 0; k < 6; ++k)
                FillRect(c, x + u / 4 + k * u / 4, h - u * 5 / 2, u / 4, u / 2, k % 2 ? kWhite : kRed);
            FillRect(c, x + u / 2, h - u * 3 / 2, u, u / 2, Argb(255, 255, 220, 120));
        }
        for (int k = 0; k < 7; ++k) {
            // Seven fireworks, each with 16 spokes from a third of its radius out to the full
            // radius.
            const int fx = u + s.Next(w - u * 2), fy = u + s.Next(h / 2), r = u + s.Next(u);
            const uint32_t col = k % 2 ? Argb(255, 255, 120, 200) : Argb(255, 120, 220, 255);
            for (int a = 0; a < 16; ++a) {
                const double t = a * 3.14159265 / 8;
                DrawLine(c, fx + int(std::cos(t) * r / 3), fy + int(std::sin(t) * r / 3), fx + int(std::cos(t) * r), fy + int(std::sin(t) * r), col, 2);
            }
        }
        DrawLine(c, 0, u * 2, w, u * 3, Argb(255, 40, 30, 30), 2);
        for (int x = u / 2; x < w; x += u) {
            // The lantern string slopes from 2u at the left edge to 3u at the right. Each lantern
            // hangs u/2 below the string, at its x. The max keeps the divisor above zero.
            const int ly = u * 2 + x * u / std::max(1, w) + u / 2;
            FillEllipse(c, x, ly, u / 3, u / 2, Argb(255, 250, 90, 50));
            FillRect(c, x - u / 3, ly - 1, u * 2 / 3, 2, Argb(255, 255, 220, 100));
        }
        break;
    }
    default: {  // a rooftop at dusk (or under a green northern sky)
        VGradient(c, 0, 0, w, h * 3 / 4, Argb(255, 90, 50, 120), variant == 0 ? Argb(255, 250, 150, 90) : Argb(255, 90, 220, 160));
        Stars(c, 0, 0, w, h / 4, 6, s);
        Flock(c, 0, h / 4, w, h * 3 / 4, u * 2, Argb(255, 40, 30, 60), s);
        // Buildings every 2u form a skyline behind the roof. They use the generator for their
        // sizes and windows.
        for (int x = 0; x < w; x += u * 2) Building(c, x, h * 3 / 4, u + s.Next(u), u * 2 + s.Next(u * 3), Argb(255, 60, 50, 80), s);
        VGradient(c, 0, h * 3 / 4, w, h / 4, Argb(255, 120, 120, 130), Argb(255, 80, 80, 90));
        // A grid of lines u/2 apart draws the roof tiles. Posts every u/2 and a rail along the top
        // make the railing.
        for (int y = h * 3 / 4; y < h; y += u / 2) FillRect(c, 0, y, w, 1, Argb(255, 170, 170, 180));  // tiles
        for (int x = 0; x < w; x += u / 2) FillRect(c, x, h * 3 / 4, 1, h / 4, Argb(255, 170, 170, 180));
        for (int x = 0; x < w; x += u / 2) FillRect(c, x, h * 3 / 4 - u / 2, 2, u / 2, Argb(255, 200, 200, 210));
        FillRect(c, 0, h * 3 / 4 - u / 2, w, 2, Argb(255, 200, 200, 210));
        break;
    }
    }
}

// Fighter n's portrait in clothes of the given colour: shoulders, neck, face, hair, eyes, mouth;
// `frame` changes the tilt, the blink, the mouth and a waving hand.
void Portrait(Canvas& c, int cx, int baseY, int size, int n, int frame, uint32_t clothes) {
    const uint32_t skin = Argb(255, 250, 215, 180), hair = HairColour(n);
    // frame % 3 tilts the head by -1, 0 or +1 times size/30. Only the head moves; the shoulders
    // stay at cx.
    const int tilt = (frame % 3 - 1) * size / 30;
    // The head's radius is a quarter of the size, and its centre sits 3/5 of the size above baseY.
    const int r = size / 4, hx = cx + tilt, hy = baseY - size * 3 / 5;
    // Shoulders and body.
    FillEllipse(c, cx, baseY, size / 2, size / 4, clothes);
    // The shoulders are an ellipse plus a rectangle below baseY, with a lighter collar triangle
    // that the pattern below leaves alone.
    FillRect(c, cx - size / 2, baseY, size, size / 4, clothes);
    FillPolygon(c, {{cx - size / 10, baseY - size / 4}, {cx + size / 10, baseY - size / 4}, {cx, baseY - size / 10}}, Lighter(clothes, 100));
    FillRect(c, cx - size / 14, hy + r - 2, size / 7, size / 6, skin);  // neck
    // Hair behind (long locks down to the shoulders for every other fighter), face, fringe.
    FillEllipse(c, hx, hy - r / 8, r + r / 5, r + r / 8, hair);
    if (n % 2)
        for (int side = -1; side <= 1; side += 2) FillRect(c, hx + side * (r + r / 8) - r / 4, hy - r / 4, r / 2, r + r / 2, hair);
    FillEllipse(c, hx, hy, r, r + r / 8, skin);
    // The fringe comes last, as an ellipse and five circles over the forehead.
    FillEllipse(c, hx, hy - r * 2 / 3, r + r / 6, r / 2, hair);
    for (int k = -2; k <= 2; ++k) FillCircle(c, hx + k * r / 3, hy - r / 2, r / 4, hair);
    // Strands in the hair, stripes and polka dots on the clothes.
    const int strand = std::max(4, r / 5);
    // Strands are diagonal lines, one every `strand` pixels, and only on pixels still in the hair
    // colour. Adding 64 * strand keeps the left side of % positive across the whole box, since it
    // outweighs the largest negative offset of about 2.7r.
    Restyle(c, hx - 2 * r, hy - 2 * r, hx + 2 * r, hy + 2 * r, hair, Contrast(hair),
            [&](int x, int y) { return (x - hx + (y - hy) / 3 + 64 * strand) % strand == 0; });
    const int stripe = std::max(6, size / 8);
    // Clothes get vertical stripes a quarter-cell wide for odd fighters, and for even ones a dot
    // in each cell, where the squared distance from the cell's centre is under a twelfth of the
    // cell size squared. Both run before any arm is drawn, so arms in the clothes colour stay
    // plain.
    Restyle(c, cx - size, baseY - size / 2, cx + size, c.H, clothes, Contrast(clothes), [&](int x, int y) {
        const int dx = (x - cx + 64 * stripe) % stripe, dy = (y - baseY + 64 * stripe) % stripe;
        return n % 2 ? dx < stripe / 4 : (dx - stripe / 2) * (dx - stripe / 2) + (dy - stripe / 2) * (dy - stripe / 2) < stripe * stripe / 12;
    });
    // Eyes: open, or closed on every fourth frame.
    for (int side = -1; side <= 1; side += 2) {
        const int ex = hx + side * r * 2 / 5, ey = hy + r / 10;
        // Eyes are closed whenever frame % 4 == 3.
        if (frame % 4 == 3) {
            DrawLine(c, ex - r / 6, ey, ex + r / 6, ey, Argb(255, 40, 30, 30), 2);
        } else {
            FillEllipse(c, ex, ey, r / 6, r / 4, kWhite);
            FillEllipse(c, ex, ey + r / 20, r / 9, r / 6, Argb(255, 60, 90, 160));
            FillCircle(c, ex - r / 20, ey - r / 12, std::max(1, r / 18), kWhite);
        }
        FillEllipse(c, hx + side * r * 3 / 5, hy + r / 2, r / 7, r / 12, Argb(255, 250, 160, 160));  // blush
    }
    // Mouth: a smile, or open on even frames.
    if (frame % 2 == 0) FillEllipse(c, hx, hy + r / 2, r / 6, r / 8, Argb(255, 190, 60, 70));
    else
        for (int k = -r / 4; k <= r / 4; ++k) FillRect(c, hx + k, hy + r / 2 + r / 8 - (k * k) * 8 / std::max(1, r), 1, 3, Argb(255, 150, 50, 60));
    // A hand waving on odd frames.
    if (frame % 2 == 1) {
        // The waving arm runs from the body to a hand at the upper right.
        const int ax = cx + size / 2, ay = baseY - size / 2;
        DrawLine(c, cx + size / 3, baseY, ax, ay, clothes, std::max(3, size / 10));
        FillCircle(c, ax, ay - size / 20, size / 12, skin);
    }
}

// A speech balloon with one or two lines of words at (x, y), pointing down-left.
// A speech balloon with its top left at (x, y) and its tail pointing down; `low`: at the foot of
// the page instead (y is not used), its tail pointing up.
void Balloon(Canvas& c, int x, int y, const std::string& words, int scale, bool low) {
    std::string a = words, b;
    // Words over 10 characters split at the last space at or before the middle plus 2. "HELLO
    // THERE FRIEND" (18 characters) splits at index 11 into "HELLO THERE" and "FRIEND". With no
    // space found, it stays on one line.
    if (words.size() > 10) {
        const size_t cut = words.rfind(' ', words.size() / 2 + 2);
        if (cut != std::string::npos) {
            a = words.substr(0, cut);
            b = words.substr(cut + 1);
        }
    }
    // Letter cells are 6 dots wide, and each line takes 9 dots. The text is padded by one cell on
    // each side. At scale 4, "HELLO THERE" gives a balloon 312 by 120.
    const int cw = 6 * scale, lines = b.empty() ? 1 : 2;
    const int tw = int(std::max(a.size(), b.size())) * cw, th = lines * 9 * scale;
    const int bw = tw + cw * 2, bh = th + cw * 2;
    // x is pulled left so the balloon, one more cell and 4 pixels fit on the page. A balloon wider
    // than the page starts at 0.
    x = std::max(0, std::min(x, c.W - bw - cw - 4));  // the whole balloon on the page
    if (low) {
        y = c.H - bh - cw - 4;
        // The tail is drawn before the balloon, so the outline ellipse covers its base and only
        // its point sticks out.
        FillPolygon(c, {{x + bw / 5, y + 2}, {x + bw / 3, y + 2}, {x + bw / 8, y - bh / 2}}, kWhite);
    } else {
        FillPolygon(c, {{x + bw / 5, y + bh - 2}, {x + bw / 3, y + bh - 2}, {x + bw / 8, y + bh + bh / 2}}, kWhite);
    }
    // The dark ellipse is 2 pixels larger than the white one drawn over it, leaving a 2-pixel
    // outline.
    FillEllipse(c, x + bw / 2, y + bh / 2, bw / 2 + cw, bh / 2 + cw / 2, Argb(255, 40, 40, 50));
    FillEllipse(c, x + bw / 2, y + bh / 2, bw / 2 + cw - 2, bh / 2 + cw / 2 - 2, kWhite);
    DrawLabel(c, x + cw, y + cw, a, Argb(255, 30, 30, 60), scale);
    if (!b.empty()) DrawLabel(c, x + cw, y + cw + 9 * scale, b, Argb(255, 30, 30, 60), scale);
}

void Hearts(Canvas& c, int count, Scatter& s) {
    const int u = std::min(c.W, c.H) / 20;
    for (int i = 0; i < count; ++i) {
        // Hearts land at random, at least u from the sides and 3u from the top and bottom.
        const int x = u + s.Next(std::max(1, c.W - 2 * u)), y = u * 3 + s.Next(std::max(1, c.H - 6 * u));
        FillCircle(c, x - u / 3, y, u / 3, Argb(255, 250, 80, 120));
        FillCircle(c, x + u / 3, y, u / 3, Argb(255, 250, 80, 120));
        FillPolygon(c, {{x - u * 2 / 3, y + u / 8}, {x + u * 2 / 3, y + u / 8}, {x, y + u * 3 / 4}}, Argb(255, 250, 80, 120));
    }
}

} // namespace

Canvas StoryPage(int w, int h, int fighter, int drama, int frame, const std::string& words, bool balloonLow) {
    Canvas c(w, h, kBlack);
    // The seed comes from the fighter, the drama and the frame, so each page is repeatable.
    Scatter s(static_cast<uint32_t>(fighter * 131 + drama * 17 + frame));
    StoryBackdrop(c, drama, s);
    // The portrait is three quarters of the shorter side and moves right by w/60 for each step of
    // frame % 5. Its shoulders sit size/6 above the bottom edge, so its lower body reaches past
    // the bottom edge.
    const int size = std::min(w, h) * 3 / 4;
    Portrait(c, w * 2 / 5 + (frame % 5) * w / 60, h - size / 6, size, fighter, frame, ClothesColour(fighter));
    // Zero to three hearts (frame % 4), drawn before the balloon and frame so these cover them.
    Hearts(c, frame % 4, s);
    // Balloon letters use a dot a 120th of the shorter side, at least 1.
    const int scale = std::max(1, std::min(w, h) / 120);
    if (!words.empty()) Balloon(c, w / 2 + w / 12, h / 6, words, scale, balloonLow);
    FrameRect(c, 0, 0, w, h, Argb(255, 250, 220, 120), 3);
    return c;
}

Canvas StoryFigure(int w, int h, int fighter, uint32_t clothes, int frame) {
    // The canvas starts clear, so only the figure's own pixels carry alpha. StoryFigureScene
    // depends on this.
    Canvas c(w, h, kClear);
    // The seed uses only the low 16 bits of the clothes colour.
    Scatter s(static_cast<uint32_t>(fighter * 131 + static_cast<int>(clothes & 0xFFFF) + frame));
    const uint32_t skin = Argb(255, 250, 215, 180), shoes = Argb(255, 70, 40, 35);
    // The upper body is the story pages' portrait (size tall from the shoulders' middle at
    // baseY up to the top of the hair); skirt, arms and legs go on below it.
    const int size = h / 2, baseY = h * 13 / 24, waist = baseY + size / 4;
    // The figure sways by -2..+2 times w/40 across frame % 5.
    const int cx = w / 2 + (frame % 5 - 2) * w / 40;
    const int foot = h - h / 30, legTop = waist + size / 3;
    for (int side = -1; side <= 1; side += 2) {
        // The legs are drawn first and start 4 pixels above legTop, so the skirt covers their
        // tops.
        FillRect(c, cx + side * size / 6 - size / 20, legTop - 4, size / 10, foot - legTop, skin);
        FillEllipse(c, cx + side * size / 6 + side * size / 40, foot, size / 10, size / 22, shoes);
    }
    // The skirt flares from the waist to legTop, with a dark gradient. Its pleats are drawn in a
    // still darker colour that the portrait's clothes pattern does not match.
    FillPolygon(c, {{cx - size * 2 / 5, waist - 2}, {cx + size * 2 / 5, waist - 2}, {cx + size / 2 + size / 8, legTop},
                    {cx - size / 2 - size / 8, legTop}},
                Darker(clothes, 50), Darker(clothes, 90));
    for (int k = 1; k <= 3; ++k)  // the skirt's pleats
        for (int side = -1; side <= 1; side += 2)
            DrawLine(c, cx + side * k * size / 10, waist, cx + side * k * size * 3 / 20, legTop - 2, Darker(clothes, 110), 2);
    // The portrait goes over the skirt's top, its shoulder rectangle ending at the waist.
    Portrait(c, cx, baseY, size, fighter, frame, clothes);
    // The arms hang at the sides; on odd frames the portrait's right hand waves instead.
    for (int side = -1; side <= 1; side += 2) {
        // On odd frames Portrait already draws a waving arm on the right, so the hanging right arm
        // is skipped.
        if (side == 1 && frame % 2 == 1) continue;
        const int sx = cx + side * (size / 2 - size / 12), sy = baseY - size / 10;
        const int hx = cx + side * (size / 2 + size / 10), hy = waist + size / 6;
        DrawLine(c, sx, sy, hx, hy, clothes, std::max(3, size / 9));
        FillCircle(c, hx, hy + size / 20, size / 14, skin);
    }
    Hearts(c, frame % 4, s);
    return c;
}

Canvas StoryFigureScene(int w, int h, int fighter, int scene, uint32_t clothes, int frame, const std::string& words,
                        bool balloonLow) {
    Canvas c(w, h, kBlack);
    // This seed is used only for the backdrop. StoryFigure seeds its own generator for its hearts.
    Scatter s(static_cast<uint32_t>(fighter * 131 + scene * 17 + frame));
    StoryBackdrop(c, scene, s);
    // The figure left of the middle, so that the balloon on the right leaves its face clear.
    const Canvas figure = StoryFigure(w, h, fighter, clothes, frame);
    // The figure moves left by an eighth of the width.
    const int shift = w / 8;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((figure.At(x, y) >> 24) != 0) c.Set(x - shift, y, figure.At(x, y) | 0xFF000000u);
    const int scale = std::max(1, std::min(w, h) / 120);
    // The balloon comes after the figure, so it is drawn over it.
    if (!words.empty()) Balloon(c, w / 2 + w / 12, h / 6, words, scale, balloonLow);
    FrameRect(c, 0, 0, w, h, Argb(255, 250, 220, 120), 3);
    return c;
}

} // namespace sampledata
