// A small stand-in for the window system's older drawing interface, which a few routines of the
// game still use: a device context is a CPU surface of ARGB pixels with an optional clip region,
// a path being built and the default pen (black) and brush (white); a bitmap is a CPU image.
// Text output is recorded with its position and background mode (the font draws only on the
// renderer); everything else is drawn into the surface.
//
// Threads: a device context belongs to the thread that uses it; nothing here is shared.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct Bitmap {
    int32_t Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;  // Width x Height, row by row
};

// A clip region: nothing, a closed polygon (filled alternately) or an ellipse in a bounding box.
// A pixel belongs to it when its centre does.
struct Region {
    enum class Kind { Empty, Polygon, Ellipse } Shape = Kind::Empty;
    std::vector<std::pair<int32_t, int32_t>> Points;   // Polygon: the corners, closed implicitly
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // Ellipse: the bounding box
    bool Empty() const { return Shape == Kind::Empty; }
    bool Contains(int32_t x, int32_t y) const;
};

struct TextOutRecord {
    int32_t X = 0, Y = 0;
    std::string Text;   // Shift-JIS bytes as given
    bool Transparent = false;
};

struct DeviceContext {
    int32_t Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    bool HasClip = false;
    Region Clip;
    bool TransparentText = false;        // background mode: transparent when set
    std::vector<TextOutRecord> Texts;
    std::vector<std::pair<int32_t, int32_t>> Path;
    bool PathOpen = false, PathClosed = false;
    uint32_t Pen = 0xFF000000u, Brush = 0xFFFFFFFFu;
};

DeviceContext MakeDeviceContext(int32_t width, int32_t height, uint32_t argb = 0xFF000000u);
uint32_t PixelAt(const DeviceContext& dc, int32_t x, int32_t y);  // 0 outside

void SetTransparentText(DeviceContext& dc, bool transparent);
void TextOut(DeviceContext& dc, int32_t x, int32_t y, const char* sjis, int32_t bytes);

// Copies w x h pixels of the bitmap from (sx, sy) to (dx, dy) through the clip region.
void BitBlit(DeviceContext& dc, int32_t dx, int32_t dy, int32_t w, int32_t h, const Bitmap& src, int32_t sx, int32_t sy);
// Stretches the bitmap's rectangle (sx, sy, sw, sh) over (dx, dy, dw, dh), nearest texel, through
// the clip region.
void StretchBlit(DeviceContext& dc, int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap& src, int32_t sx,
                 int32_t sy, int32_t sw, int32_t sh);

// Paths: BeginPath, MoveTo, LineTo ..., CloseFigure, EndPath, then PathToRegion.
void BeginPath(DeviceContext& dc);
void MoveTo(DeviceContext& dc, int32_t x, int32_t y);
void LineTo(DeviceContext& dc, int32_t x, int32_t y);
void CloseFigure(DeviceContext& dc);
void EndPath(DeviceContext& dc);
// The ended path as a region (empty without a closed path of at least three points); the path
// is used up.
Region PathToRegion(DeviceContext& dc);

Region EllipticRegion(int32_t left, int32_t top, int32_t right, int32_t bottom);
// Selects a copy of the region as the clip region; null removes the clip.
void SelectClipRegion(DeviceContext& dc, const Region* region);
// An ellipse in the bounding box, filled with the brush and outlined with the pen.
void Ellipse(DeviceContext& dc, int32_t left, int32_t top, int32_t right, int32_t bottom);

} // namespace platform
