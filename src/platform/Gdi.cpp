// The older drawing interface on a CPU surface (see Gdi.h).
#include "platform/Gdi.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Divides the offset by the radii so the ellipse becomes the unit circle. A zero or negative
// radius contains no point. Example: centre (2, 2), radii (2, 1), point (3, 2.5) gives u = 0.5, v
// = 0.5, and 0.5 <= 1, so the point is inside.
bool InsideEllipse(double cx, double cy, double rx, double ry, double x, double y) {
    if (rx <= 0.0 || ry <= 0.0) return false;
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0;
}

// A pixel must lie on the surface and, while a clip is selected, inside the clip region, which is
// tested at the pixel's centre.
bool Visible(const DeviceContext& dc, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= dc.Width || y >= dc.Height) return false;
    return !dc.HasClip || dc.Clip.Contains(x, y);
}

// Every drawing here writes through this check, so blits and ellipses obey the same bounds and
// clip.
void Put(DeviceContext& dc, int32_t x, int32_t y, uint32_t argb) {
    if (Visible(dc, x, y)) dc.Pixels[static_cast<size_t>(y) * static_cast<size_t>(dc.Width) + static_cast<size_t>(x)] = argb;
}

} // namespace

bool Region::Contains(int32_t x, int32_t y) const {
    // Tests the pixel's centre, so a pixel that a shape's edge only grazes stays outside.
    const double px = x + 0.5, py = y + 0.5;
    switch (Shape) {
    case Kind::Polygon: {
        bool inside = false;
        const size_t n = Points.size();
        // Even-odd rule: each edge that straddles the centre's row and crosses that row to the
        // right of the centre flips the result. j trails i, so the last corner joins the first.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const double xi = Points[i].first, yi = Points[i].second;
            const double xj = Points[j].first, yj = Points[j].second;
            // The straddle test holds only when yi and yj differ, so the division never divides by
            // zero.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside;
    }
    case Kind::Ellipse:
        // Example: the box (0, 0, 4, 2) gives centre (2, 1) and radii (2, 1).
        return InsideEllipse((Left + Right) / 2.0, (Top + Bottom) / 2.0, (Right - Left) / 2.0, (Bottom - Top) / 2.0, px, py);
    default:
        return false;
    }
}

DeviceContext MakeDeviceContext(int32_t width, int32_t height, uint32_t argb) {
    DeviceContext dc;
    // Negative sizes clamp to 0, so the pixel count never wraps.
    dc.Width = std::max(width, 0);
    dc.Height = std::max(height, 0);
    dc.Pixels.assign(static_cast<size_t>(dc.Width) * static_cast<size_t>(dc.Height), argb);
    return dc;
}

uint32_t PixelAt(const DeviceContext& dc, int32_t x, int32_t y) {
    // Reads ignore the clip. A pixel outside reads as 0, which looks the same as a stored 0.
    if (x < 0 || y < 0 || x >= dc.Width || y >= dc.Height) return 0;
    return dc.Pixels[static_cast<size_t>(y) * static_cast<size_t>(dc.Width) + static_cast<size_t>(x)];
}

void SetTransparentText(DeviceContext& dc, bool transparent) { dc.TransparentText = transparent; }

void TextOut(DeviceContext& dc, int32_t x, int32_t y, const char* sjis, int32_t bytes) {
    if (!sjis || bytes < 0) return;
    // Text is not rasterised here. Each record keeps the background mode set at the time of the
    // call.
    dc.Texts.push_back({x, y, std::string(sjis, static_cast<size_t>(bytes)), dc.TransparentText});
}

void BitBlit(DeviceContext& dc, int32_t dx, int32_t dy, int32_t w, int32_t h, const Bitmap& src, int32_t sx, int32_t sy) {
    for (int32_t y = 0; y < h; ++y) {
        // Source coordinates are summed in 64 bits. Rows and columns that fall outside the bitmap
        // leave the destination unchanged.
        const int64_t ty = int64_t(sy) + y;
        if (ty < 0 || ty >= src.Height) continue;
        for (int32_t x = 0; x < w; ++x) {
            const int64_t tx = int64_t(sx) + x;
            if (tx < 0 || tx >= src.Width) continue;
            Put(dc, dx + x, dy + y, src.Pixels[static_cast<size_t>(ty * src.Width + tx)]);
        }
    }
}

void StretchBlit(DeviceContext& dc, int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap& src, int32_t sx,
                 int32_t sy, int32_t sw, int32_t sh) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    for (int32_t y = 0; y < dh; ++y) {
        // Nearest texel by truncation. Example: sh = 4 and dh = 8 map destination rows 0..7 to
        // source rows sy + 0, 0, 1, 1, 2, 2, 3, 3.
        const int64_t ty = sy + int64_t(y) * sh / dh;
        if (ty < 0 || ty >= src.Height) continue;
        for (int32_t x = 0; x < dw; ++x) {
            const int64_t tx = sx + int64_t(x) * sw / dw;
            if (tx < 0 || tx >= src.Width) continue;
            Put(dc, dx + x, dy + y, src.Pixels[static_cast<size_t>(ty * src.Width + tx)]);
        }
    }
}

void BeginPath(DeviceContext& dc) {
    // Starting a path drops any unfinished figure and clears its closed mark.
    dc.Path.clear();
    dc.PathOpen = true;
    dc.PathClosed = false;
}

void MoveTo(DeviceContext& dc, int32_t x, int32_t y) {
    if (!dc.PathOpen) return;
    // Clears the points gathered so far, so only the figure after the last MoveTo reaches the
    // region.
    dc.Path.clear();
    dc.Path.emplace_back(x, y);
}

void LineTo(DeviceContext& dc, int32_t x, int32_t y) {
    if (dc.PathOpen) dc.Path.emplace_back(x, y);
}

void CloseFigure(DeviceContext& dc) {
    if (dc.PathOpen) dc.PathClosed = true;
}

void EndPath(DeviceContext& dc) { dc.PathOpen = false; }

Region PathToRegion(DeviceContext& dc) {
    Region r;
    // The region is made only after EndPath, with CloseFigure called and at least three points.
    // The path is cleared either way, so a second call returns an empty region.
    if (!dc.PathOpen && dc.PathClosed && dc.Path.size() >= 3) {
        r.Shape = Region::Kind::Polygon;
        r.Points = dc.Path;
    }
    dc.Path.clear();
    dc.PathClosed = false;
    return r;
}

Region EllipticRegion(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Region r;
    // An empty or inverted box gives an empty region.
    if (right <= left || bottom <= top) return r;
    r.Shape = Region::Kind::Ellipse;
    r.Left = left;
    r.Top = top;
    r.Right = right;
    r.Bottom = bottom;
    return r;
}

void SelectClipRegion(DeviceContext& dc, const Region* region) {
    dc.HasClip = region != nullptr;
    // Keeps a copy, so the caller's region may change or go away. A null region leaves the clip
    // empty and switched off.
    dc.Clip = region ? *region : Region{};
}

void Ellipse(DeviceContext& dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Fills pixels whose centres lie inside. Example: in a 4 x 2 box, the centres at (0.5, 0.5)
    // lie outside.
    if (right <= left || bottom <= top) return;
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            if (!InsideEllipse(cx, cy, rx, ry, px, py)) continue;
            // The outline: a pixel inside whose neighbour in some direction lies outside.
            const bool edge = !InsideEllipse(cx, cy, rx, ry, px + 1, py) || !InsideEllipse(cx, cy, rx, ry, px - 1, py) ||
                              !InsideEllipse(cx, cy, rx, ry, px, py + 1) || !InsideEllipse(cx, cy, rx, ry, px, py - 1);
            // A pixel is drawn with the pen when a neighbour one pixel away along either axis
            // falls outside, so the outline is one pixel thick.
            Put(dc, x, y, edge ? dc.Pen : dc.Brush);
        }
    }
}

} // namespace platform
