// The drawing half of the platform layer: one device with a back buffer, textures decoded from
// picture files, the sprite batcher every picture goes through, and the text font.
//
// Threads. The window thread (the thread that called CreateDevice) owns the renderer and every
// GPU texture: it is the only thread that draws, presents or uploads. Any thread may create a
// Texture (the picture is decoded on the calling thread into a CPU image; the GPU copy is made
// lazily at its first draw) and release one (the GPU side is freed later on the window thread,
// between frames). The game guards texture slots with its render lock: a mode thread creates,
// replaces or releases a texture only while holding it, and the window thread holds it from
// BeginBatch to Present, so a frame never sees a slot change under it. On top of that a texture
// is never freed while a frame is open, so a stale pointer can at worst draw nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// --------------------------------------------------------------------------------- geometry
struct Vec2 {
    float x = 0.0f, y = 0.0f;
};

// A rectangle by its edges; right and bottom are exclusive.
struct RectI {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// ----------------------------------------------------------------------------------- device
// Creates the renderer and a backW x backH back buffer. With a main window (see
// WindowInternal.h) the renderer draws into the window (accelerated, else software): a frame
// that paints every pixel in a window of the back buffer's size straight into it, any other into
// a kept render target stretched into the window at Present (the back buffer keeps its picture
// from frame to frame either way). Without a window (headless runs,
// tests) a software renderer draws into a memory surface; no display is needed.
// The calling thread becomes the window thread. False when anything fails (nothing is left).
bool CreateDevice(int backW, int backH);
// Frees the renderer and every GPU copy (textures keep their CPU images and can be drawn again
// after a new CreateDevice). Window thread only.
void DestroyDevice();
bool DeviceExists();
bool DeviceIsHeadless();
int BackBufferWidth();
int BackBufferHeight();

// Fills the whole back buffer with one colour (no blending). On the window thread at once; from
// another thread (which holds the game's render lock) the clear is done by the window thread
// before its next frame's drawing.
void ClearBackBuffer(uint32_t argb);

// Fills the back buffer outside `keep` with one colour (no blending): the bars beside a picture
// that does not fill the screen. Inside a batch it may wait, like a clear, and what a later
// opaque copy paints over is never drawn. Window thread only.
void ClearOutside(const RectI& keep, uint32_t argb);

// Opens / closes the frame's sprite batch. BeginBatch first runs the texture queue.
bool BeginBatch();
void EndBatch();
bool BatchOpen();

// Shows the back buffer: with a window, letterboxed into the window with a uniform scale and
// black bars, then the overlay hook (dialogs, menus) is drawn over it, then the frame is
// presented. Headless: only ends the frame. False when presentation failed (device lost).
bool Present();
// How many frames have been presented since the program started (headless too): a question put
// on screen by a tick has been seen once a frame presented after that tick. Any thread.
uint64_t FramesPresented();

// Uploads pending textures and frees queued releases; a no-op while a batch is open or off the
// window thread. The window loop calls it when idle; BeginBatch calls it too.
void ProcessTextureQueue();

// Frame read-back for tests and screenshots: the back buffer as ARGB words, row by row.
bool ReadBackBuffer(std::vector<uint32_t>& argb, int& w, int& h);

// The back-buffer pixels [first, end) along one axis that an unturned draw from `start`, `length`
// long, paints: the software renderer (headless, and the window's fallback) truncates the start
// and the length to whole pixels; a rasterising renderer paints the pixels whose centres lie
// inside. A draw with whole-pixel start and length paints the same pixels on both.
void CoveredSpan(float start, float length, int& first, int& end);
bool SaveBackBufferPng(const char* utf8Path);

// Keeps every drawing from now on, of this frame and the next ones, inside a back-buffer
// rectangle (null: the whole back buffer): the picture on a screen of another shape, so that
// nothing is ever drawn on the bars beside it. Set where a frame starts, after BeginBatch; every
// other clip lies within it. Clears are not clipped, and neither is the overlay (dialogs, menus)
// that Present draws over the frame. Window thread only.
void SetFrameClip(const RectI* rect);
// Keeps the sprite draws that follow inside a back-buffer rectangle as well, until
// ClipDraws(nullptr): a part of a picture is then the whole picture drawn where it always is, cut
// to the part, the same on every renderer. False, with nothing drawn until the next call, when
// no pixel of the rectangle lies inside the frame's clip. Text drawing sets and ends this clip
// too: draw no text meanwhile. Window thread only.
bool ClipDraws(const RectI* rect);


// --------------------------------------------------------------------------------- textures
enum class ImageFileFormat { Unknown = 0, Bmp, Jpeg, Tga, Png, Pnm };

// What the picture file said (the game reads Width and Height).
struct ImageInfo {
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t Depth = 1;
    uint32_t MipLevels = 1;
    ImageFileFormat Format = ImageFileFormat::Unknown;
};

// A decoded picture; refcounted. Created with a count of 1.
class Texture;

struct TextureOptions {
    // A colour (ARGB, compared exactly with the decoded pixel, alpha included: opaque pictures
    // decode with alpha 0xFF) that becomes fully transparent black. 0 = no colour key.
    uint32_t colourKey = 0;
};

// Decodes a picture file held in memory (PNG, JPEG, BMP, TGA, PPM/PNM, found by content).
// nullptr when the bytes are not a picture this layer can read; never throws or aborts.
Texture* CreateTextureFromMemory(const void* data, size_t size, const TextureOptions& options = {},
                                 ImageInfo* info = nullptr);
// Same from a file on disk; gamePath is a game path (Shift-JIS, backslashes; see Files.h).
Texture* CreateTextureFromFile(const char* gamePath, const TextureOptions& options = {},
                               ImageInfo* info = nullptr);
// A texture from ARGB words (row by row, width*height of them).
Texture* CreateTextureFromPixels(const uint32_t* argb, int width, int height);
// A texture from a picture DecodeImage decoded (as CreateTextureFromMemory makes it of the file's
// bytes, with no colour key), taking over its pixels. nullptr when they do not fill the size.
Texture* CreateTextureFromDecoded(std::vector<uint32_t>&& argb, const ImageInfo& info);

// Another owner of the texture (a holder drawing it while another thread may release it).
void TextureAddRef(Texture* tex);
// Drops one reference and sets the pointer to null; the last reference frees the texture (its
// GPU copy on the window thread between frames). Null is fine.
void ReleaseTexture(Texture*& tex);
// The texture's picture information; zeroes for null.
ImageInfo GetTextureInfo(const Texture* tex);
// Copies the CPU image (tests). False for null.
bool ReadTexturePixels(const Texture* tex, std::vector<uint32_t>& argb, int& w, int& h);
// Number of live textures (tests).
size_t LiveTextureCount();

// Decodes a picture without making a texture (ARGB words). Exposed for tools and tests.
bool DecodeImage(const void* data, size_t size, std::vector<uint32_t>& argb, ImageInfo& info);

// ------------------------------------------------------------------------------ sprite batch
// All pictures go through one sprite batcher. Draw maps a texel p of the source rectangle
// (measured from its corner) to the back-buffer point  T + c + R(angle) * (S * p - c):
// scale about the corner (a negative scale mirrors), turn about the already scaled centre c
// (which may lie anywhere), then move by T. The colour's bytes multiply the picture's alpha,
// red, green and blue; the result is blended by its alpha. Sampling is nearest; draws land in
// call order. Null arguments mean: whole texture, scale (1, 1), centre (0, 0), translation
// (0, 0). The part of the source rectangle outside the picture draws nothing; an empty source
// rectangle draws nothing and succeeds. False when the draw failed (no device, no open batch,
// not on the window thread, a released texture, a renderer error).
// Headless, the software renderer's pixels are reproduced faster without changing one of them:
// stretched and mirrored parts are stretched once and kept; unturned, unclipped draws may wait
// until the next draw of another kind, a clip, EndBatch, Present or a read-back, and one that
// lands wholly under a later copy of an opaque part is never drawn (a waiting draw reports
// success once its texture is ready).
class SpriteBatch {
public:
    bool Begin() { return BeginBatch(); }
    void End() { EndBatch(); }
    bool Draw(Texture* tex, const RectI* src, const Vec2* scale, const Vec2* centre, float angle,
              const Vec2* translation, uint32_t argb);
    // Filled rectangle in back-buffer pixels, source-alpha blended (borders, lines, boxes).
    bool FillRect(float x, float y, float w, float h, uint32_t argb);
    // One-pixel-wide line from (x0, y0) to (x1, y1).
    bool Line(float x0, float y0, float x1, float y1, uint32_t argb);
};
// The one sprite batcher.
SpriteBatch& Sprite();

// The recording side of the batcher, for tests: while a sink is set, every Draw call made on the
// window thread is appended to it with its arguments as given (null arguments filled with their
// defaults), whether or not the draw then succeeds. Set and read it on the window thread.
struct DrawRecord {
    const Texture* texture = nullptr;
    RectI src;
    Vec2 scale;
    Vec2 centre;
    float angle = 0.0f;
    Vec2 translation;
    uint32_t argb = 0;
};
void SetDrawRecorder(std::vector<DrawRecord>* sink);

// Short forms of the sprite batcher's primitives.
inline bool FillRect(float x, float y, float w, float h, uint32_t argb) { return Sprite().FillRect(x, y, w, h, argb); }

// -------------------------------------------------------------------------------------- font
// Text layout flags (the values of the system's DrawText flags).
enum TextFlags : uint32_t {
    TextLeft = 0x000,
    TextCenter = 0x001,
    TextRight = 0x002,
    TextVCenter = 0x004,
    TextBottom = 0x008,
    TextWordBreak = 0x010,
    TextSingleLine = 0x020,
    TextNoClip = 0x100,
};

// The text font: a Japanese gothic face at a pixel height (the cell height of a LOGFONT with a
// positive height). Rendered lines are cached. Create and destroy it on any thread under the
// render lock; draw it on the window thread inside a batch.
class Font;

// nullptr when no font file can be found or opened. weight: 400 normal, 700 bold.
Font* CreateFont(int height, int weight = 400);
void DestroyFont(Font*& font);
int FontHeight(const Font* font);
// Textures held by the fonts' caches of rendered lines (at most 256 lines a font; part of
// LiveTextureCount).
size_t CachedTextLineTextures();

// Draws Shift-JIS text (byteCount bytes; -1 = up to the zero byte) into rect (back-buffer
// pixels) with the flags: horizontal alignment, word break at the rectangle's width (between
// words and between full-width characters), line feeds break lines (CR is ignored), clipped to
// the rectangle unless TextNoClip. Returns the height of the drawn text, 0 when nothing drew.
int DrawText(Font* font, const char* sjis, int byteCount, const RectI& rect, uint32_t flags, uint32_t argb);
// Size the text would take laid out as DrawText does in a rectangle of the given width
// (width <= 0: no word break).
bool MeasureText(Font* font, const char* sjis, int byteCount, int width, uint32_t flags, int& w, int& h);

} // namespace platform
