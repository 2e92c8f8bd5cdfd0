/*
 * Turns generated data into files on disk: it maps game paths to disk paths, creates folders,
 * draws on an ARGB canvas (clipped rectangles, circles, thick lines, gradients, stick fighters,
 * blobs and 5x7 text), and encodes pictures as PNG through libpng and tones as 16-bit mono WAV.
 * Each file writer ends in WriteBytes, which creates the parent folder first; every problem goes
 * through Fail, whose atomic count WriteFailures returns once ParallelFor's threads have joined.
 * WriteSampleOwnFile keeps a record of hashes, under one mutex, so that a file the builder did not
 * write is kept rather than overwritten. Packs concatenate members into a data file beside an
 * index of "name size" lines.
 */
#include "Writers.h"

#include "platform/Text.h"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace sampledata {
namespace {

// Fail increments this from any thread, and WriteFailures reads it.
std::atomic<int> g_failures{0};  // the writers run on several threads

// Returns false so a caller can report, count and fail in one statement: return Fail(...).
bool Fail(const std::string& what, const std::string& path) {
    ++g_failures;
    std::fprintf(stderr, "sampledata: %s: %s\n", what.c_str(), path.c_str());
    return false;
}

// Everything before the last '/', or empty when there is none: "a/b/c.png" gives "a/b", and "/x"
// gives "" because the slash is at index 0.
std::string ParentOf(const std::string& p) {
    size_t s = p.find_last_of('/');
    return s == std::string::npos ? std::string() : p.substr(0, s);
}

// Little-endian byte order, as the WAV header needs.
void PutLE16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}
void PutLE32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// 5x7 glyphs: seven rows of five bits each (bit 4 = leftmost column).
struct Glyph {
    // The character this entry draws, matched after lower case is folded to upper.
    char Ch;
    // Top row first; only the low five bits are read.
    uint8_t Rows[7];
};
// Searched linearly; a character missing here draws as kUnknownGlyph.
const Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},                      {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'_', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}}, {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}}, {'=', {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}}, {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
    {'#', {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}},
};
const uint8_t kUnknownGlyph[7] = {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F};

// Folds a-z to A-Z so lower-case text uses the upper-case shapes, then returns the first matching
// entry.
const uint8_t* GlyphRows(char ch) {
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    for (const Glyph& g : kGlyphs)
        if (g.Ch == ch) return g.Rows;
    return kUnknownGlyph;
}

// libpng's write callback: it appends each chunk of output to the std::string handed to
// png_set_write_fn as the io pointer.
void PngWriteToString(png_structp png, png_bytep data, png_size_t len) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), len);
}
// The output is built in memory, so there is nothing to flush.
void PngFlush(png_structp) {}

} // namespace

// ---------------------------------------------------------------- paths and folders

std::string DataPath(const std::string& root, const std::string& gamePath) {
    // Example: root "out" and game path "DATA\\A.PNG" give "out/DATA/A.PNG"; a root already ending
    // in '/' gets no second slash.
    std::string u = platform::SjisToUtf8(gamePath);
    // After conversion to UTF-8 the byte 0x5C is always the separator, never half a character.
    std::replace(u.begin(), u.end(), '\\', '/');
    if (root.empty()) return u;
    if (root.back() == '/') return root + u;
    return root + "/" + u;
}

// Creates the folder and any missing ancestors, parents first, by recursion on ParentOf; true when
// the folder exists afterwards.
bool EnsureDir(const std::string& diskPath) {
    // An empty path means the current folder, which needs nothing.
    if (diskPath.empty()) return true;
    struct stat st;
    // The path exists: success only if it is a folder; a plain file of that name is a failure.
    if (::stat(diskPath.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? true : Fail("not a folder", diskPath);
    std::string parent = ParentOf(diskPath);
    // The parent != diskPath test stops the recursion should ParentOf ever return its input.
    if (!parent.empty() && parent != diskPath && !EnsureDir(parent)) return false;
    if (::mkdir(diskPath.c_str(), 0755) == 0) return true;
    // mkdir can fail because another writer thread created the same folder meanwhile; a folder now
    // in place still counts as success.
    if (::stat(diskPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    return Fail("cannot create folder", diskPath);
}

// ---------------------------------------------------------------- canvas and drawing

Canvas::Canvas(int w, int h, uint32_t fill) : W(std::max(w, 0)), H(std::max(h, 0)), Px(size_t(W) * size_t(H), fill) {}

// Row-major index; points off the canvas are ignored silently, so shapes may run over the edges.
void Canvas::Set(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    Px[size_t(y) * size_t(W) + size_t(x)] = argb;
}

// Clips the rectangle to the canvas before looping; a zero or negative width or height fills
// nothing. Example: x = -3, w = 5 fills only columns 0 and 1.
void FillRect(Canvas& c, int x, int y, int w, int h, uint32_t argb) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, c.W), y1 = std::min(y + h, c.H);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) c.Px[size_t(yy) * size_t(c.W) + size_t(xx)] = argb;
}

// Four bands of thickness t inside the rectangle's outline; the corners are painted twice, which
// is harmless with one colour.
void FrameRect(Canvas& c, int x, int y, int w, int h, uint32_t argb, int t) {
    FillRect(c, x, y, w, t, argb);
    FillRect(c, x, y + h - t, w, t, argb);
    FillRect(c, x, y, t, h, argb);
    FillRect(c, x + w - t, y, t, h, argb);
}

// The bound r*r + r, rather than r*r, rounds off the edge pixels; r = 0 sets one pixel, and r = 1
// fills a full 3x3 square, since the corners have d = 2.
void FillCircle(Canvas& c, int cx, int cy, int r, uint32_t argb) {
    if (r < 0) return;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= r * r + r) c.Set(cx + dx, cy + dy, argb);
}

// A ring: the pixels inside radius r but outside radius r - t, using the same rounded bound as
// FillCircle.
void DrawCircle(Canvas& c, int cx, int cy, int r, uint32_t argb, int t) {
    if (r < 0) return;
    int inner = std::max(r - t, 0);
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            int d = dx * dx + dy * dy;
            if (d <= r * r + r && d > inner * inner + inner) c.Set(cx + dx, cy + dy, argb);
        }
}

// Bresenham's stepping with one error term for both axes; each step stamps a pixel, or a disc of
// radius (t-1)/2 for thicker lines, so t = 5 stamps discs of radius 2.
void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, uint32_t argb, int t) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int half = (t - 1) / 2;
    for (;;) {
        if (t <= 1)
            c.Set(x0, y0, argb);
        else
            FillCircle(c, x0, y0, half, argb);
        // Tested after drawing, so both end points are always painted.
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Interpolates each of the four bytes separately, alpha included, with integer division per row.
// Example: a byte going from 0 to 255 over H = 3 rows reads 0, 127, 255.
void FillGradient(Canvas& c, uint32_t top, uint32_t bottom) {
    for (int y = 0; y < c.H; ++y) {
        uint32_t col = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            int a = int((top >> sh) & 0xFF), b = int((bottom >> sh) & 0xFF);
            // Working per byte stops a carry in one channel from spilling into the next; a canvas
            // one row high takes the top colour.
            int v = c.H > 1 ? a + (b - a) * y / (c.H - 1) : a;
            col |= uint32_t(v & 0xFF) << sh;
        }
        FillRect(c, 0, y, c.W, 1, col);
    }
}

// A stick figure facing left whose feet rest on baseY, measured in units of height/8. Example:
// height 64 gives u = 8, t = 5, hips at baseY-32, neck at baseY-52, head radius 10. Poses: 1 walk,
// 2 punch, 3 kick, 4 crouch, 5 jump, 6 hit, 7 down; any other value stands still.
void DrawFighter(Canvas& c, int cx, int baseY, int height, uint32_t body, uint32_t head, int pose) {
    // Keeps u at 1 or more so every limb has length.
    if (height < 8) height = 8;
    int u = height / 8; // one unit
    int t = std::max(2, u / 2 + 1);
    int hipY = baseY - 4 * u, neckY = baseY - 6 * u - u / 2, headR = u + u / 4;
    int shY = neckY + u / 2;
    int hipX = cx, neckX = cx;
    if (pose == 4) { // crouch: everything lower
        hipY = baseY - 2 * u;
        neckY = hipY - 2 * u - u / 2;
        shY = neckY + u / 2;
    } else if (pose == 5) { // jump: lifted
        hipY -= 2 * u;
        neckY -= 2 * u;
        shY -= 2 * u;
        // The feet are lifted with the body, so the legs drawn below end in the air.
        baseY -= 2 * u;
    } else if (pose == 6) { // hit: leaning back (away from the facing side, i.e. to the right)
        // Only the neck moves and the hips stay, so the torso slants back.
        neckX = cx + u * 3 / 2;
    } else if (pose == 7) { // down: lying
        int y = baseY - u;
        DrawLine(c, cx - 3 * u, y, cx + 3 * u, y, body, t + 2);
        FillCircle(c, cx - 4 * u, y - u / 2, headR, head);
        DrawLine(c, cx + 3 * u, y, cx + 5 * u, y + u / 2, body, t);
        DrawLine(c, cx - u, y, cx + u, y - u, body, t);
        // The lying figure draws its own limbs and must skip the arm and leg switches, which
        // assume an upright body.
        return;
    }
    // body and head
    DrawLine(c, hipX, hipY, neckX, neckY, body, t + 2);
    // The head's centre sits headR above the neck, so the circle touches the top of the torso.
    FillCircle(c, neckX, neckY - headR, headR, head);
    // arms (facing left: the leading hand is on the left)
    switch (pose) {
    case 2: // punch: leading arm straight out
        DrawLine(c, neckX, shY, neckX - 4 * u, shY, body, t);
        DrawLine(c, neckX, shY, neckX + u, shY + 2 * u, body, t);
        FillCircle(c, neckX - 4 * u, shY, t + 1, head);
        break;
    case 6:
        DrawLine(c, neckX, shY, neckX + 2 * u, shY - 2 * u, body, t);
        DrawLine(c, neckX, shY, neckX - u, shY - 2 * u, body, t);
        break;
    default:
        DrawLine(c, neckX, shY, neckX - 2 * u, shY + u, body, t);
        DrawLine(c, neckX - 2 * u, shY + u, neckX - 2 * u, shY - u / 2, body, t);
        DrawLine(c, neckX, shY, neckX + u, shY + 2 * u, body, t);
        break;
    }
    // legs
    switch (pose) {
    case 1: // walk: wide stride
        DrawLine(c, hipX, hipY, cx - 2 * u, baseY, body, t);
        DrawLine(c, hipX, hipY, cx + 2 * u, baseY, body, t);
        break;
    case 3: // kick: leading leg out at hip height
        DrawLine(c, hipX, hipY, cx - 4 * u, hipY - u / 2, body, t);
        DrawLine(c, hipX, hipY, cx + u, baseY, body, t);
        break;
    case 4: // crouch: knees bent
        DrawLine(c, hipX, hipY, cx - 2 * u, hipY + u / 2, body, t);
        DrawLine(c, cx - 2 * u, hipY + u / 2, cx - 2 * u, baseY, body, t);
        DrawLine(c, hipX, hipY, cx + u, baseY, body, t);
        break;
    case 5: // jump: legs tucked
        DrawLine(c, hipX, hipY, cx - u, hipY + u, body, t);
        DrawLine(c, cx - u, hipY + u, cx, hipY + 2 * u, body, t);
        DrawLine(c, hipX, hipY, cx + u, hipY + 2 * u, body, t);
        break;
    default:
        DrawLine(c, hipX, hipY, cx - u, baseY, body, t);
        DrawLine(c, hipX, hipY, cx + u, baseY, body, t);
        break;
    }
}

// On odd frames the body squashes by r/8, growing wider and shorter, and its centre drops by the
// same amount, so the bottom edge stays at cy + r on every frame. Example: r = 16 on an odd frame
// gives rx 18, ry 14, centre cy+2, bottom cy+16.
void DrawBlob(Canvas& c, int cx, int cy, int r, uint32_t body, int frame) {
    // A floor of 4 keeps the feet (r/4) and the mouth a visible size.
    if (r < 4) r = 4;
    int squash = (frame % 2) ? r / 8 : 0;
    // Body: an ellipse, wider when squashed.
    int rx = r + squash, ry = r - squash;
    // The test multiplies four radii, which overflows int once the radii reach a few hundred
    // pixels, hence the int64_t.
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx)
            if (int64_t(dx) * dx * ry * ry + int64_t(dy) * dy * rx * rx <= int64_t(rx) * rx * ry * ry)
                c.Set(cx + dx, cy + squash + dy, body);
    // Feet.
    FillCircle(c, cx - r / 2, cy + squash + ry, r / 4, body);
    FillCircle(c, cx + r / 2, cy + squash + ry, r / 4, body);
    // Eyes looking left.
    int ey = cy + squash - r / 4, er = std::max(r / 5, 2);
    FillCircle(c, cx - r / 3, ey, er, kWhite);
    FillCircle(c, cx + r / 6, ey, er, kWhite);
    FillCircle(c, cx - r / 3 - er / 2, ey, std::max(er / 2, 1), kBlack);
    FillCircle(c, cx + r / 6 - er / 2, ey, std::max(er / 2, 1), kBlack);
    // Mouth.
    DrawLine(c, cx - r / 2, cy + squash + r / 3, cx + r / 4, cy + squash + r / 3, kBlack, 2);
}

// Draws text in one line from the top left at (x, y): each glyph takes 5 columns and 1 blank
// column, so it advances 6*scale, and it stands 7*scale high. Returns the width drawn, with the
// trailing gap: "AB" at scale 2 returns 24. A '\n' has no entry and draws as the unknown glyph.
int DrawLabel(Canvas& c, int x, int y, const std::string& text, uint32_t argb, int scale) {
    if (scale < 1) scale = 1;
    int cx = x;
    for (char ch : text) {
        const uint8_t* rows = GlyphRows(ch);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (rows[row] & (0x10 >> col)) FillRect(c, cx + col * scale, y + row * scale, scale, scale, argb);
        cx += 6 * scale;
    }
    return cx - x;
}

// ---------------------------------------------------------------- files

std::string EncodePng(int w, int h, const std::vector<uint32_t>& argb) {
    std::string out;
    // An empty string is the failure value that WritePng checks; too few pixels for w x h fails
    // here rather than reading past the vector.
    if (w <= 0 || h <= 0 || argb.size() < size_t(w) * size_t(h)) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    std::vector<png_byte> row(size_t(w) * 4);
    // libpng reports errors by a longjmp back to this point; the structures are freed and the
    // result is empty.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        // A fresh empty string, because out may already hold a partial stream.
        return std::string();
    }
    png_set_write_fn(png, &out, PngWriteToString, PngFlush);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // One filter and a quick compression: the pictures are flat shapes and gradients, which this
    // packs nearly as well as the slow default search over every filter.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t p = argb[size_t(y) * size_t(w) + size_t(x)];
            // The canvas holds ARGB in one word; PNG wants R, G, B, A bytes, so alpha moves from
            // the top byte to the end.
            row[size_t(x) * 4 + 0] = png_byte((p >> 16) & 0xFF);
            row[size_t(x) * 4 + 1] = png_byte((p >> 8) & 0xFF);
            row[size_t(x) * 4 + 2] = png_byte(p & 0xFF);
            row[size_t(x) * 4 + 3] = png_byte(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// An encoding failure is counted here; write failures are counted in WriteBytes.
bool WritePng(const std::string& diskPath, int w, int h, const std::vector<uint32_t>& argbPixels) {
    std::string bytes = EncodePng(w, h, argbPixels);
    if (bytes.empty()) return Fail("cannot encode picture", diskPath);
    return WriteBytes(diskPath, bytes);
}

// Creates the parent folder first, then writes the whole buffer; an existing file is truncated.
bool WriteBytes(const std::string& diskPath, const std::string& bytes) {
    std::string parent = ParentOf(diskPath);
    if (!parent.empty() && !EnsureDir(parent)) return false;
    FILE* f = std::fopen(diskPath.c_str(), "wb");
    if (!f) return Fail("cannot write", diskPath);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is checked as well, since buffered bytes may only reach the disk, and fail, when the
    // file closes.
    ok = (std::fclose(f) == 0) && ok;
    return ok ? true : Fail("write failed", diskPath);
}

// The text is written as given, with no conversion; the caller supplies Shift-JIS bytes.
bool WriteTextSjis(const std::string& diskPath, const std::string& sjisText) { return WriteBytes(diskPath, sjisText); }

// Writes only when the file is missing; a file that can be opened for reading is left as it is and
// counts as success.
bool WritePlayerFile(const std::string& diskPath, const std::string& bytes) {
    if (FILE* f = std::fopen(diskPath.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    return WriteBytes(diskPath, bytes);
}

namespace {

// The record of the files the builder wrote into folders it shares with the player.
const char kOwnRecord[] = ".sampledata-own";
// Guards the whole read-compare-write of the record in WriteSampleOwnFile, so that threads writing
// different files cannot lose each other's entries.
std::mutex g_ownLock;

// A file whose hash differs from the recorded one is treated as the player's.
uint64_t BytesHash(const std::string& bytes) {
    // FNV-1a, 64 bits: tells the builder's own bytes from any other file a player may put there.
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

// Reads the whole file in 64 KiB chunks; false when it cannot be opened or a read error occurs,
// and then out may be partial.
bool ReadBytes(const std::string& diskPath, std::string& out) {
    FILE* f = std::fopen(diskPath.c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Game path -> hash of the bytes the builder wrote there. A line that cannot be read is dropped
// (its file then counts as the player's).
std::map<std::string, uint64_t> ReadOwnRecord(const std::string& root) {
    // Each line is 16 hex digits, a space, then the game path; if a path appears twice, the later
    // line wins.
    std::map<std::string, uint64_t> out;
    std::string text;
    if (!ReadBytes(root + "/" + kOwnRecord, text)) return out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        const size_t space = line.find(' ');
        // The space must sit exactly at index 16, and a path must follow it.
        if (space != 16 || line.size() <= 17) continue;
        const std::string digits = line.substr(0, 16);
        char* stop = nullptr;
        const unsigned long long h = std::strtoull(digits.c_str(), &stop, 16);
        // All 16 characters must be hex digits, or the line is dropped.
        if (!stop || *stop != '\0') continue;
        out[line.substr(17)] = h;
    }
    return out;
}

// Writes the record in the format ReadOwnRecord parses, sorted by path as the std::map is;
// "%016llx " is 17 characters, which fits the 24-byte buffer.
bool WriteOwnRecord(const std::string& root, const std::map<std::string, uint64_t>& record) {
    std::string text;
    char hash[24];
    for (const auto& [path, h] : record) {
        std::snprintf(hash, sizeof hash, "%016llx ", static_cast<unsigned long long>(h));
        text += hash + path + "\n";
    }
    // Replaced whole, so an interrupted build never leaves half a record.
    const std::string file = root + "/" + kOwnRecord;
    // Writes a side file, then renames it over the record.
    if (!WriteBytes(file + ".new", text)) return false;
    if (std::rename((file + ".new").c_str(), file.c_str()) != 0) return Fail("cannot replace", file);
    return true;
}

} // namespace

// Decides per file: absent is written; identical bytes are only recorded; different bytes whose
// hash matches the record are the builder's older output and are replaced; any other existing file
// is kept. Every path ends with the new bytes' hash in the record, except a kept file that is
// already recorded, which returns at once.
bool WriteSampleOwnFile(const std::string& root, const std::string& gamePath, const std::string& bytes) {
    const std::string diskPath = DataPath(root, gamePath);
    // Empty bytes are refused up front; an empty sample is never written or recorded.
    if (bytes.empty()) return Fail("nothing to write", diskPath);
    std::lock_guard<std::mutex> lock(g_ownLock);
    std::map<std::string, uint64_t> record = ReadOwnRecord(root);
    const uint64_t want = BytesHash(bytes);
    std::string there;
    if (ReadBytes(diskPath, there)) {
        const auto it = record.find(gamePath);
        if (there == bytes) {
            // Already the bytes it would write: nothing to replace.
            if (it != record.end() && it->second == want) return true;
            record[gamePath] = want;
            return WriteOwnRecord(root, record);
        }
        // The file on disk differs from the new bytes and is not what the builder last recorded,
        // so a player wrote or changed it.
        if (it == record.end() || it->second != BytesHash(there)) {
            std::printf("kept %s: not the sample data's own file\n", diskPath.c_str());
            // The name stays in the record (with a hash that is not the player's file's): the
            // play command builds again when a recorded file is missing, so deleting the
            // player's file brings the sample back.
            if (it != record.end()) return true;
            // A player's file not yet recorded gets its name entered, with the sample's hash, for
            // the rebuild rule above.
            record[gamePath] = want;
            return WriteOwnRecord(root, record);
        }
    }
    // Reached when no file exists, when it cannot be read, or when it still holds the builder's
    // last recorded bytes.
    if (!WriteBytes(diskPath, bytes)) return false;
    record[gamePath] = want;
    return WriteOwnRecord(root, record);
}

// A sine tone as a 44-byte RIFF header plus 16-bit mono PCM at 22050 Hz. Example: 100 ms gives n =
// 2205 samples, 4410 data bytes and a RIFF size field of 4446.
std::string EncodeWave(double freqHz, int ms, double volume) {
    const uint32_t rate = 22050;
    if (ms < 1) ms = 1;
    volume = std::clamp(volume, 0.0, 1.0);
    // The product is taken in 64 bits so long durations do not overflow before the division.
    uint32_t n = uint32_t(uint64_t(rate) * uint32_t(ms) / 1000);
    if (n == 0) n = 1;
    uint32_t dataBytes = n * 2;
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    PutLE32(s, 36 + dataBytes);
    s += "WAVE";
    s += "fmt ";
    PutLE32(s, 16);
    PutLE16(s, 1);        // PCM
    PutLE16(s, 1);        // mono
    PutLE32(s, rate);     // sample rate
    PutLE32(s, rate * 2); // byte rate
    PutLE16(s, 2);        // block align
    PutLE16(s, 16);       // bits per sample
    s += "data";
    PutLE32(s, dataBytes);
    const double kPi = 3.14159265358979323846;
    // 22050 / 200 = 110 samples ramp in and out, at most half the samples, so very short tones
    // still rise and fall; a frequency of 0 or less gives silence.
    uint32_t fade = std::min<uint32_t>(rate / 200, n / 2); // 5 ms
    for (uint32_t i = 0; i < n; ++i) {
        double env = 1.0;
        if (fade > 0) {
            if (i < fade) env = double(i) / fade;
            else if (n - 1 - i < fade) env = double(n - 1 - i) / fade;
        }
        double v = freqHz > 0 ? std::sin(2.0 * kPi * freqHz * double(i) / rate) * volume * env : 0.0;
        int sample = int(std::lround(v * 32767.0));
        // Clamped to ±32767, which keeps the wave symmetric and inside int16_t.
        PutLE16(s, uint16_t(int16_t(std::clamp(sample, -32767, 32767))));
    }
    return s;
}

// Encoding cannot fail, so only WriteBytes' failures reach the caller.
bool WriteWave(const std::string& diskPath, double freqHz, int ms, double volume) {
    return WriteBytes(diskPath, EncodeWave(freqHz, ms, volume));
}

// ---------------------------------------------------------------- packs

bool WritePackPair(const std::string& dataDiskPath, const std::string& indexDiskPath,
                   const std::vector<PackMember>& members) {
    // Members are concatenated in order, and the index lists "name size\r\n" in the same order, so
    // a member's offset is the sum of the sizes before it. A bad member is reported and left out,
    // the rest are still written, and the result is false.
    std::string data, index;
    bool ok = true;
    for (const PackMember& m : members) {
        // The index separates name and size by a space, so a name holding whitespace could not be
        // read back.
        bool badName = m.Name.empty() || m.Name.size() > 255 ||
                       m.Name.find_first_of(" \t\r\n\v\f") != std::string::npos;
        if (badName || m.Bytes.empty()) {
            ok = Fail(badName ? "pack member name unusable" : "pack member empty (would end the index)",
                      dataDiskPath + " : " + platform::SjisToUtf8(m.Name));
            continue;
        }
        data += m.Bytes;
        index += m.Name + " " + std::to_string(m.Bytes.size()) + "\r\n";
    }
    ok = WriteBytes(dataDiskPath, data) && ok;
    ok = WriteBytes(indexDiskPath, index) && ok;
    return ok;
}

// set picks the name prefix: 0 none, 1 "S", 2 to 5 "H1" to "H4". Example: folder "d" and set 2
// write "d/H1dataP.abdc" with "d/H1guidP.xxx". An empty member list writes no files of that kind.
bool WritePack(const std::string& folder, int set, const std::vector<PackMember>& pictureMembers,
               const std::vector<PackMember>& textMembers) {
    static const char* const kPrefix[6] = {"", "S", "H1", "H2", "H3", "H4"};
    if (set < 0 || set > 5) return Fail("pack set out of range " + std::to_string(set), folder);
    std::string pre = folder + "/" + kPrefix[set];
    bool ok = true;
    if (!pictureMembers.empty()) ok = WritePackPair(pre + "dataP.abdc", pre + "guidP.xxx", pictureMembers) && ok;
    if (!textMembers.empty()) ok = WritePackPair(pre + "dataT.xxx", pre + "guidT.xxx", textMembers) && ok;
    return ok;
}

// Total since the program started; it is never reset.
int WriteFailures() { return g_failures; }

// Runs fn(0) to fn(count-1), each exactly once, in no set order, on up to min(threads, count)
// threads, the calling thread included; fn must therefore be callable concurrently. With count 0
// or less nothing runs.
void ParallelFor(int count, const std::function<void(int)>& fn) {
    // hardware_concurrency may return 0 when unknown; the clamp still gives one thread, and never
    // more than eight.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic next hands out each index to exactly one thread.
        for (int i = next++; i < count; i = next++) fn(i);
    };
    std::vector<std::thread> crew;
    for (int t = 1; t < std::min(threads, count); ++t) crew.emplace_back(work);
    work();
    // Joined before returning, because the workers hold references to fn and next.
    for (std::thread& t : crew) t.join();
}

} // namespace sampledata
