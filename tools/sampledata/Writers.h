// Writers of the sample data builder: pictures (PNG, stored under .abdc), Shift-JIS texts, packs,
// short RIFF waves (stored under .ot) and folders, plus a small ARGB canvas to draw on.
//
// Paths: every writer takes a disk path (UTF-8, '/'). Build it from the data root and the game's
// own path with DataPath(root, "1A0\\stand_001.abdc"): this file is compiled with
// -fexec-charset=CP932 like the game, so a game path literal is Shift-JIS with backslashes, just
// as the game builds it. Writers create missing parent folders. A writer that fails prints the
// path to stderr and returns false; the builder's main counts failures.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sampledata {

// ---------------------------------------------------------------- paths and folders
// Disk path under root for a Shift-JIS backslash game path ("common\\ot\\cutmove.ot").
std::string DataPath(const std::string& root, const std::string& gamePath);
// Creates a folder and its parents (disk path). True when it exists afterwards.
bool EnsureDir(const std::string& diskPath);

// ---------------------------------------------------------------- colours
constexpr uint32_t Argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
constexpr uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return Argb(255, r, g, b); }
constexpr uint32_t kClear = 0x00000000u;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFE02020u;
constexpr uint32_t kGreen = 0xFF20C040u;
constexpr uint32_t kBlue = 0xFF2050E0u;
constexpr uint32_t kYellow = 0xFFF0D020u;
constexpr uint32_t kGrey = 0xFF808080u;

// ---------------------------------------------------------------- canvas and drawing
// An ARGB picture, row-major, top row first. Drawing clips to the canvas; colours with alpha
// below 255 are written as given (no blending), so transparent holes can be cut.
struct Canvas {
    int W = 0, H = 0;
    std::vector<uint32_t> Px;
    Canvas() = default;
    Canvas(int w, int h, uint32_t fill = kClear);
    uint32_t At(int x, int y) const { return Px[size_t(y) * size_t(W) + size_t(x)]; }
    void Set(int x, int y, uint32_t argb); // clipped
};

void FillRect(Canvas& c, int x, int y, int w, int h, uint32_t argb);
void FrameRect(Canvas& c, int x, int y, int w, int h, uint32_t argb, int thickness = 1);
void FillCircle(Canvas& c, int cx, int cy, int r, uint32_t argb);
void DrawCircle(Canvas& c, int cx, int cy, int r, uint32_t argb, int thickness = 1);
void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, uint32_t argb, int thickness = 1);
// Vertical gradient from top colour to bottom colour over the whole canvas.
void FillGradient(Canvas& c, uint32_t topArgb, uint32_t bottomArgb);

// A fighter: a stick figure standing on baseY, centred on cx, `height` tall, with a filled head,
// a thick body in `bodyArgb` and limbs set by `pose` (0 stand, 1 walk, 2 punch, 3 kick, 4 crouch,
// 5 jump, 6 hit, 7 down; others fall back to stand). Facing left like the stored pictures.
void DrawFighter(Canvas& c, int cx, int baseY, int height, uint32_t bodyArgb, uint32_t headArgb, int pose);
// An enemy: a round blob with two eyes and little feet, centred on (cx, cy), radius r; `frame`
// squashes it a little so animation frames differ.
void DrawBlob(Canvas& c, int cx, int cy, int r, uint32_t bodyArgb, int frame = 0);
// Label text in a built-in 5x7 font: digits, A-Z (lower case drawn as upper case), space and
// - . : _ / ! ? + = ( ) #. Each glyph cell is 6x8 pixels times `scale`. Unknown characters draw a
// box. Returns the width drawn.
int DrawLabel(Canvas& c, int x, int y, const std::string& text, uint32_t argb, int scale = 1);

// ---------------------------------------------------------------- files
// PNG bytes of an ARGB picture (libpng, 8-bit RGBA).
std::string EncodePng(int w, int h, const std::vector<uint32_t>& argbPixels);
inline std::string EncodePng(const Canvas& c) { return EncodePng(c.W, c.H, c.Px); }
// JPEG bytes of a canvas (libjpeg, quality 90; the alpha is dropped).
std::string EncodeJpeg(const Canvas& c);
// Writes a PNG file (the game reads it under any extension, e.g. .abdc).
bool WritePng(const std::string& diskPath, int w, int h, const std::vector<uint32_t>& argbPixels);
inline bool WritePng(const std::string& diskPath, const Canvas& c) { return WritePng(diskPath, c.W, c.H, c.Px); }

// Writes the bytes exactly (binary). For text the caller gives Shift-JIS bytes and CR LF.
bool WriteBytes(const std::string& diskPath, const std::string& bytes);
bool WriteTextSjis(const std::string& diskPath, const std::string& sjisText);
// The player's own files (configuration, speed file, saves, palettes): written only when they
// are not there yet, so building the sample data again never undoes what the player saved.
bool WritePlayerFile(const std::string& diskPath, const std::string& bytes);
// A sample file in a folder the player shares (the pictures in pic): the builder writes it when
// it is missing, and replaces it only when it is still the builder's own, that is exactly the
// bytes the builder wrote there last time or already the bytes it would write. A file of that
// name that the player put there or changed is kept. What the builder wrote is recorded in
// "<root>/.sampledata-own" (a hash of each file's bytes and its game path, one per line); a
// name whose file it kept stays recorded too (with the hash of sample bytes, never the kept
// file's), so the record names every sample file and the play command can tell one is missing.
// Game path as for DataPath. False only when a write fails.
bool WriteSampleOwnFile(const std::string& root, const std::string& gamePath, const std::string& bytes);

// A 16-bit mono RIFF wave at 22050 Hz: a sine of freqHz for ms milliseconds at volume 0..1,
// with short fades at both ends (no clicks). freqHz 0 writes silence.
std::string EncodeWave(double freqHz, int ms, double volume);
bool WriteWave(const std::string& diskPath, double freqHz, int ms, double volume);

// ---------------------------------------------------------------- packs
// One member of a pack: its name in the index (Shift-JIS, no white space) and its bytes.
struct PackMember {
    std::string Name;
    std::string Bytes;
};
// Writes one pack pair: the data file (members back to back) and the index ("name size" CR LF
// per member). A member with no bytes or a name with white space would break the index: it is
// refused (reported, not written) and the function returns false.
bool WritePackPair(const std::string& dataDiskPath, const std::string& indexDiskPath,
                   const std::vector<PackMember>& members);
// Writes a pack set (0..5: no prefix, "S", "H1".."H4") into a folder (disk path): the P pair
// ("dataP.abdc", "guidP.xxx") with pictureMembers and the T pair ("dataT.xxx", "guidT.xxx") with
// textMembers. A pair with no members is not written (the game skips a missing pair).
bool WritePack(const std::string& folderDiskPath, int set, const std::vector<PackMember>& pictureMembers,
               const std::vector<PackMember>& textMembers = {});

// Failures counted by the writers so far (the builder's exit code depends on it).
int WriteFailures();

// Runs fn(0) .. fn(count - 1) on a few threads at once and returns when all have run. The calls
// must write files of their own.
void ParallelFor(int count, const std::function<void(int)>& fn);

} // namespace sampledata
