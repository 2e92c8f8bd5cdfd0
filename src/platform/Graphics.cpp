// Device, back buffer, textures and the sprite batcher over SDL_Renderer.
#include "platform/Graphics.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>

#include "platform/Files.h"
#include "platform/GraphicsInternal.h"
#include "platform/TextureInternal.h"
#include "platform/WindowInternal.h"

namespace platform {

// ------------------------------------------------------------------------------ texture object
class Texture {
public:
    std::atomic<int> refs{1};
    std::atomic<bool> released{false};
    int width = 0, height = 0;
    ImageInfo info;
    std::vector<uint32_t> pixels; // the CPU image; never changes after publication
    // Per row, the first and last column holding a texel that is not fully opaque (first > last:
    // the whole row is opaque). Lets a draw of an opaque part skip the blend (see Draw).
    std::vector<std::pair<int32_t, int32_t>> translucentSpan;
    SDL_Texture* gpu = nullptr;   // window thread only
};

namespace {

struct DeviceState {
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;   // null when headless
    SDL_Surface* surface = nullptr; // headless back buffer
    SDL_Texture* backTex = nullptr; // windowed back buffer (render target)
    int w = 0, h = 0;
    bool batchOpen = false;
    bool truncates = true;          // the software renderer: draws cut to whole pixels
};

DeviceState g_dev;
std::atomic<bool> g_deviceExists{false};
std::atomic<std::thread::id> g_owner{};

std::mutex g_overlayMutex;
std::function<void()> g_overlay;

// Every live texture, and the textures whose last reference is gone, waiting for the window
// thread to free them between frames. The two lists are never destroyed: owners of textures that
// are themselves statics (the decoded picture tables) release them during the program's exit, in
// an order among the statics nobody controls.
std::mutex g_texMutex;
std::unordered_set<Texture*>& g_live = *new std::unordered_set<Texture*>;
std::vector<Texture*>& g_dead = *new std::vector<Texture*>;

SpriteBatch g_sprite;

// A clear asked for by a mode thread (under the render lock); the window thread performs it
// before its next frame, since only it may touch the renderer.
std::atomic<bool> g_clearPending{false};
std::atomic<uint32_t> g_clearColour{0};

bool OnWindowThread() { return g_owner.load() == std::this_thread::get_id(); }

void FreeTextureNow(Texture* t) {
    if (t->gpu) SDL_DestroyTexture(t->gpu);
    t->gpu = nullptr;
    delete t;
}

bool g_opaqueFastPath = true;
bool g_stretchCachePath = true;
bool g_coverSkip = true;
// The clips in force, window thread only: the frame's (SetFrameClip: the picture on a screen of
// another shape) and a text's own (detail::SetClip). Every drawing stays inside both; a clear is not clipped (it paints the whole buffer or the bars).
bool g_frameClipOn = false;
SDL_Rect g_frameClip{};
bool g_textClipOn = false;
SDL_Rect g_textClip{};

// One sprite draw as the renderer is handed it: the part of the picture, the destination
// rectangle, the turn in degrees about the pivot, the mirroring, the colour and whether the part
// is copied (opaque) rather than blended.
struct DrawOp {
    Texture* tex = nullptr;
    SDL_Rect src{};
    SDL_FRect dst{};
    double degrees = 0.0;
    SDL_FPoint pivot{};
    int flip = SDL_FLIP_NONE;
    uint32_t argb = 0;
    bool opaque = false;
};

// Work held back inside an open batch: a clear (of the whole buffer or of the bars beside a
// picture), or a few unturned, unclipped draws. A later copy of an opaque part or a clear
// overwrites every pixel of its rectangle, so held work that lies wholly under such later work
// can never show and is dropped instead of drawn (a round paints a clear and a backdrop, then
// the bars and a field picture over the rest). Anything else first draws what is held, in
// order, so the frame comes out exactly as if nothing had waited.
struct HeldOp {
    bool clear = false;
    uint32_t colour = 0;
    DrawOp draw;
    SDL_Rect area{};              // the back-buffer pixels it can touch
    bool piecewise = false;       // a clear or an opaque copy: it can be drawn in parts
    std::vector<SDL_Rect> pieces; // the parts of area that can still show (drawn alone if piecewise)
};
constexpr size_t kMaxPieces = 8;
constexpr size_t kMaxHeld = 8;
std::vector<HeldOp> g_held;

// Where the window's frame is drawn. A frame whose first drawing paints every pixel (a clear, a
// full-screen opaque picture) in a window of the back buffer's size is drawn straight into the
// window, with no second pass copying a back-buffer texture into it. Any other frame builds on
// what the back buffer held before, so it is drawn into the kept back-buffer texture, which
// Present stretches into the window. Decided at the frame's first drawing, kept until Present.
enum class FrameTarget { Undecided, Window, Kept };
FrameTarget g_target = FrameTarget::Undecided;
// The kept texture holds the back buffer's picture. False from the start of a frame drawn into
// the window: once it is presented the window's pixels are gone.
bool g_keptCurrent = true;
// The drawing of the frame drawn into the window, from its covering start, so that the kept
// texture can be brought up to date when it is wanted again: a refresh that shows the last frame
// once more (the popup menu), a frame that draws over the last one, a read-back after Present.
// A recorded draw holds a reference to its texture until the record is dropped.
struct FrameRecord {
    enum Kind { Clear, Draw, Fill, Line, Clip } kind = Clear;
    DrawOp draw;       // Draw
    uint32_t argb = 0; // Clear, Fill, Line: the colour
    bool all = true;   // Clear: the whole buffer, else area; Clip: no clip, else area
    SDL_Rect area{};
    SDL_FRect f{};     // Fill: the rectangle; Line: from (x, y) to (w, h)
};
std::vector<FrameRecord> g_recorded;
bool g_replaying = false;

bool Recording() { return g_target == FrameTarget::Window && !g_replaying; }
bool ApplyClip();
bool ClipRect(SDL_Rect& clip);
void DropRecord();
void Decide(bool covering);
void BringKeptUpToDate();

void FlushHeld();
void HideUnder(const SDL_Rect& covers);
void ClearNow(uint32_t argb, const SDL_Rect* area);
bool Holdable(const DrawOp& op, SDL_Rect& area, SDL_Rect& covers);
bool Inside(const SDL_Rect& a, const SDL_Rect& b);
void Subtract(const SDL_Rect& a, const SDL_Rect& b, std::vector<SDL_Rect>& out);
bool CanCopyOpaque(const DrawOp& op);
bool RunDraw(const DrawOp& op, const std::vector<SDL_Rect>* pieces = nullptr);

// Stretched (and mirrored) copies of picture parts, made once and copied at 1:1 from then on
// (see StretchedDraw). Window thread only, headless software renderer only.
struct StretchEntry {
    const Texture* tex = nullptr;
    SDL_Rect src{};
    int w = 0, h = 0, flip = 0;
    SDL_Surface* image = nullptr;
    uint64_t lastUse = 0;
};
std::vector<StretchEntry> g_stretch;
size_t g_stretchPixels = 0;
uint64_t g_stretchClock = 0;

// Frees the stretched copies of one texture (null: of every texture).
void DropStretchCache(const Texture* tex) {
    for (size_t i = 0; i < g_stretch.size();) {
        if (tex && g_stretch[i].tex != tex) {
            ++i;
            continue;
        }
        g_stretchPixels -= size_t(g_stretch[i].w) * size_t(g_stretch[i].h);
        SDL_FreeSurface(g_stretch[i].image);
        g_stretch[i] = g_stretch.back();
        g_stretch.pop_back();
    }
}

// Every texel of [l, r) x [t, b) fully opaque.
bool OpaqueRect(const Texture& tex, int l, int t, int r, int b) {
    if (tex.translucentSpan.size() != size_t(tex.height)) return false;
    for (int y = t; y < b; ++y) {
        const auto& span = tex.translucentSpan[size_t(y)];
        if (span.first <= span.second && span.first < r && span.second >= l) return false;
    }
    return true;
}

bool Upload(Texture* t) {
    if (t->gpu) return true;
    if (!g_dev.renderer) return false;
    SDL_Texture* gt = SDL_CreateTexture(g_dev.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                        t->width, t->height);
    if (!gt) return false;
    if (SDL_UpdateTexture(gt, nullptr, t->pixels.data(), t->width * 4) != 0) {
        SDL_DestroyTexture(gt);
        return false;
    }
    SDL_SetTextureBlendMode(gt, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(gt, SDL_ScaleModeNearest);
    t->gpu = gt;
    return true;
}

// Draw into the back buffer from now on: the window itself for a frame drawn straight into it,
// else the kept texture.
void TargetBackBuffer() {
    if (!g_dev.backTex) return;
    SDL_SetRenderTarget(g_dev.renderer, Recording() ? nullptr : g_dev.backTex);
}

Texture* NewTexture(std::vector<uint32_t>&& px, int w, int h, const ImageInfo& info) {
    auto* t = new Texture;
    t->width = w;
    t->height = h;
    t->info = info;
    t->pixels = std::move(px);
    t->translucentSpan.assign(size_t(std::max(h, 0)), {1, 0});
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = t->pixels.data() + size_t(y) * size_t(w);
        auto& span = t->translucentSpan[size_t(y)];
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0xFFu) {
                if (span.first > span.second) span.first = x;
                span.second = x;
            }
    }
    std::lock_guard<std::mutex> lk(g_texMutex);
    g_live.insert(t);
    return t;
}

} // namespace

// ------------------------------------------------------------------------------------ device
bool CreateDevice(int backW, int backH) {
    if (g_deviceExists.load()) DestroyDevice();
    if (backW <= 0 || backH <= 0) return false;
    g_owner.store(std::this_thread::get_id());
    DeviceState d;
    d.w = backW;
    d.h = backH;
    d.window = detail::MainSdlWindow();
    if (d.window) {
        d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!d.renderer) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!d.renderer) return false;
        d.backTex = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, backW, backH);
        if (!d.backTex) {
            SDL_DestroyRenderer(d.renderer);
            return false;
        }
        SDL_SetTextureScaleMode(d.backTex, SDL_ScaleModeLinear);
    } else {
        d.surface = SDL_CreateRGBSurfaceWithFormat(0, backW, backH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!d.surface) return false;
        d.renderer = SDL_CreateSoftwareRenderer(d.surface);
        if (!d.renderer) {
            SDL_FreeSurface(d.surface);
            return false;
        }
    }
    SDL_RendererInfo info;
    d.truncates = !d.window || (SDL_GetRendererInfo(d.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0);
    g_dev = d;
    g_target = FrameTarget::Undecided;
    g_keptCurrent = true;
    // A new device draws on the whole buffer until a frame clips it.
    g_frameClipOn = g_textClipOn = false;
    g_deviceExists.store(true);
    TargetBackBuffer();
    ClearBackBuffer(0xFF000000u);
    return true;
}

void DestroyDevice() {
    if (!g_deviceExists.load()) return;
    g_dev.batchOpen = false;
    g_held.clear();
    DropRecord();
    g_target = FrameTarget::Undecided;
    g_keptCurrent = true;
    DropStretchCache(nullptr);
    {
        std::lock_guard<std::mutex> lk(g_texMutex);
        for (Texture* t : g_dead) {
            g_live.erase(t);
            FreeTextureNow(t);
        }
        g_dead.clear();
        for (Texture* t : g_live) {
            if (t->gpu) SDL_DestroyTexture(t->gpu);
            t->gpu = nullptr;
        }
        g_deviceExists.store(false);
    }
    if (g_dev.backTex) SDL_DestroyTexture(g_dev.backTex);
    if (g_dev.renderer) SDL_DestroyRenderer(g_dev.renderer);
    if (g_dev.surface) SDL_FreeSurface(g_dev.surface);
    g_dev = DeviceState{};
}

bool DeviceExists() { return g_deviceExists.load(); }
bool DeviceIsHeadless() { return g_deviceExists.load() && g_dev.window == nullptr; }
int BackBufferWidth() { return g_dev.w; }
int BackBufferHeight() { return g_dev.h; }

void ClearBackBuffer(uint32_t argb) {
    if (!g_deviceExists.load()) return;
    if (!OnWindowThread()) {
        g_clearColour.store(argb);
        g_clearPending.store(true);
        return;
    }
    if (!g_dev.renderer) return;
    Decide(true);
    if (g_dev.batchOpen && g_coverSkip) {
        // Nothing drawn earlier in the frame can show through a clear.
        g_held.clear();
        HeldOp op;
        op.clear = true;
        op.colour = argb;
        op.area = SDL_Rect{0, 0, g_dev.w, g_dev.h};
        op.piecewise = true;
        op.pieces.push_back(op.area);
        g_held.push_back(op);
        return;
    }
    FlushHeld();
    ClearNow(argb, nullptr);
}

void ClearOutside(const RectI& keep, uint32_t argb) {
    if (!g_deviceExists.load() || !OnWindowThread() || !g_dev.renderer) return;
    const SDL_Rect screen{0, 0, g_dev.w, g_dev.h};
    const SDL_Rect inner{keep.left, keep.top, std::max(0, keep.right - keep.left), std::max(0, keep.bottom - keep.top)};
    std::vector<SDL_Rect> bars;
    Subtract(screen, inner, bars);
    if (bars.empty()) return;
    if (g_dev.batchOpen && g_coverSkip) {
        // Held like a clear, without deciding the frame's target: the bars alone do not paint
        // every pixel, and the frame's next drawing may (see Decide).
        for (const SDL_Rect& b : bars) HideUnder(b);
        if (g_held.size() >= kMaxHeld) FlushHeld();
        HeldOp op;
        op.clear = true;
        op.colour = argb;
        op.area = bars.front();
        for (const SDL_Rect& b : bars) SDL_UnionRect(&op.area, &b, &op.area);
        op.piecewise = true;
        op.pieces = bars;
        g_held.push_back(std::move(op));
        return;
    }
    Decide(false);
    FlushHeld();
    for (const SDL_Rect& b : bars) ClearNow(argb, &b);
}

namespace {
void ClearNow(uint32_t argb, const SDL_Rect* area) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(g_dev.renderer, &clip);
    SDL_RenderSetClipRect(g_dev.renderer, nullptr);
    TargetBackBuffer();
    SDL_SetRenderDrawColor(g_dev.renderer, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), 255);
    const bool all = !area || (area->x == 0 && area->y == 0 && area->w == g_dev.w && area->h == g_dev.h);
    if (Recording()) {
        FrameRecord rec;
        rec.kind = FrameRecord::Clear;
        rec.argb = argb;
        rec.all = all;
        if (!all) rec.area = *area;
        g_recorded.push_back(rec);
    }
    if (!all) {
        // Only part of the buffer still shows the clear: fill that part with the same colour.
        if (area->w > 0 && area->h > 0) {
            SDL_BlendMode mode = SDL_BLENDMODE_NONE;
            SDL_GetRenderDrawBlendMode(g_dev.renderer, &mode);
            SDL_SetRenderDrawBlendMode(g_dev.renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(g_dev.renderer, area);
            SDL_SetRenderDrawBlendMode(g_dev.renderer, mode);
        }
    } else {
        SDL_RenderClear(g_dev.renderer);
    }
    if (clip.w > 0 && clip.h > 0) SDL_RenderSetClipRect(g_dev.renderer, &clip);
}
} // namespace

bool BeginBatch() {
    if (!g_dev.renderer || !OnWindowThread()) return false;
    ProcessTextureQueue();
    TargetBackBuffer();
    g_textClipOn = false;
    ApplyClip();
    if (g_clearPending.exchange(false)) ClearBackBuffer(g_clearColour.load());
    g_dev.batchOpen = true;
    detail::OnBatchBegin();
    return true;
}

void EndBatch() {
    FlushHeld();
    g_dev.batchOpen = false;
}
bool BatchOpen() { return g_dev.batchOpen; }

namespace {
std::atomic<uint64_t> g_framesPresented{0};
} // namespace

uint64_t FramesPresented() { return g_framesPresented.load(); }

bool Present() {
    if (!g_dev.renderer || !OnWindowThread()) return false;
    FlushHeld();
    g_dev.batchOpen = false;
    if (!g_dev.window) {
        g_framesPresented.fetch_add(1); // headless: the frame is in the surface
        return true;
    }
    SDL_Renderer* r = g_dev.renderer;
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lk(g_overlayMutex);
        hook = g_overlay;
    }
    if (g_target == FrameTarget::Window) {
        // Drawn straight into the window: only the overlay goes on top.
        g_target = FrameTarget::Undecided;
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        if (hook) hook();
        SDL_RenderPresent(r);
        g_framesPresented.fetch_add(1);
        TargetBackBuffer();
        ApplyClip();
        return true;
    }
    // The kept texture (a frame drawn into it, or nothing drawn since the last Present: the last
    // frame shown again) stretched into the window.
    g_target = FrameTarget::Undecided;
    BringKeptUpToDate();
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    const bool whole = ow == g_dev.w && oh == g_dev.h;
    if (!whole) {
        // Bars around the stretched picture.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    if (ow > 0 && oh > 0) {
        const double s = std::min(double(ow) / g_dev.w, double(oh) / g_dev.h);
        SDL_Rect dst;
        dst.w = std::max(1, int(g_dev.w * s));
        dst.h = std::max(1, int(g_dev.h * s));
        dst.x = (ow - dst.w) / 2;
        dst.y = (oh - dst.h) / 2;
        SDL_SetTextureBlendMode(g_dev.backTex, SDL_BLENDMODE_NONE);
        // A window of the back buffer's size takes it pixel for pixel (nearest is the same
        // picture there, and a software rasteriser samples it at a fraction of the cost).
        SDL_SetTextureScaleMode(g_dev.backTex, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_RenderCopy(r, g_dev.backTex, nullptr, &dst);
    }
    if (hook) hook();
    SDL_RenderPresent(r);
    g_framesPresented.fetch_add(1);
    TargetBackBuffer();
    ApplyClip();
    return true;
}

void ProcessTextureQueue() {
    if (!g_dev.renderer || !OnWindowThread() || g_dev.batchOpen) return;
    std::vector<Texture*> dead;
    std::vector<Texture*> pending;
    {
        std::lock_guard<std::mutex> lk(g_texMutex);
        dead.swap(g_dead);
        for (Texture* t : dead) g_live.erase(t);
        for (Texture* t : g_live)
            if (!t->gpu && !t->released.load()) pending.push_back(t);
    }
    for (Texture* t : dead) {
        DropStretchCache(t);
        FreeTextureNow(t);
    }
    // Textures on the live list are freed only here, on this thread, so the pointers stay good.
    for (Texture* t : pending) Upload(t);
}

bool ReadBackBuffer(std::vector<uint32_t>& argb, int& w, int& h) {
    if (!g_dev.renderer || !OnWindowThread()) return false;
    FlushHeld();
    w = g_dev.w;
    h = g_dev.h;
    argb.assign(size_t(w) * h, 0);
    if (g_dev.surface) {
        SDL_RenderFlush(g_dev.renderer);
        if (SDL_MUSTLOCK(g_dev.surface)) SDL_LockSurface(g_dev.surface);
        for (int y = 0; y < h; ++y)
            std::memcpy(argb.data() + size_t(y) * w, static_cast<uint8_t*>(g_dev.surface->pixels) + size_t(y) * g_dev.surface->pitch,
                        size_t(w) * 4);
        if (SDL_MUSTLOCK(g_dev.surface)) SDL_UnlockSurface(g_dev.surface);
    } else {
        // A frame being drawn into the window is read from it; else the kept texture, brought up
        // to date first when the last frame went straight into the window.
        if (g_target != FrameTarget::Window) BringKeptUpToDate();
        TargetBackBuffer();
        const SDL_Rect all{0, 0, w, h}; // never more than the buffer, whatever the window's size
        if (SDL_RenderReadPixels(g_dev.renderer, &all, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) != 0) return false;
    }
    for (auto& p : argb) p |= 0xFF000000u; // the back buffer has no alpha of its own
    return true;
}

bool SaveBackBufferPng(const char* utf8Path) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!utf8Path || !ReadBackBuffer(px, w, h)) return false;
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    for (size_t i = 0; i < px.size(); ++i) {
        rgb[i * 3] = uint8_t(px[i] >> 16);
        rgb[i * 3 + 1] = uint8_t(px[i] >> 8);
        rgb[i * 3 + 2] = uint8_t(px[i]);
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = uint32_t(w);
    img.height = uint32_t(h);
    img.format = PNG_FORMAT_RGB;
    FILE* f = std::fopen(utf8Path, "wb");
    if (!f) return false;
    const bool ok = png_image_write_to_stdio(&img, f, 0, rgb.data(), 0, nullptr) != 0;
    const bool closed = std::fclose(f) == 0;
    png_image_free(&img);
    return ok && closed;
}

// ---------------------------------------------------------------------------------- textures
Texture* CreateTextureFromMemory(const void* data, size_t size, const TextureOptions& options, ImageInfo* info) {
    std::vector<uint32_t> px;
    ImageInfo ii;
    if (!DecodeImage(data, size, px, ii)) return nullptr;
    if (options.colourKey != 0)
        for (auto& p : px)
            if (p == options.colourKey) p = 0;
    Texture* t = NewTexture(std::move(px), int(ii.Width), int(ii.Height), ii);
    if (info) *info = ii;
    return t;
}

Texture* CreateTextureFromFile(const char* gamePath, const TextureOptions& options, ImageInfo* info) {
    if (!gamePath) return nullptr;
    std::string bytes;
    if (!ReadWholeFile(gamePath, bytes)) return nullptr;
    return CreateTextureFromMemory(bytes.data(), bytes.size(), options, info);
}

Texture* CreateTextureFromPixels(const uint32_t* argb, int width, int height) {
    if (!argb || width <= 0 || height <= 0) return nullptr;
    std::vector<uint32_t> px(argb, argb + size_t(width) * height);
    ImageInfo ii;
    ii.Width = uint32_t(width);
    ii.Height = uint32_t(height);
    return NewTexture(std::move(px), width, height, ii);
}

Texture* CreateTextureFromDecoded(std::vector<uint32_t>&& argb, const ImageInfo& info) {
    if (info.Width == 0 || info.Height == 0 || argb.size() != size_t(info.Width) * info.Height) return nullptr;
    return NewTexture(std::move(argb), int(info.Width), int(info.Height), info);
}

void TextureAddRef(Texture* tex) {
    if (tex) tex->refs.fetch_add(1);
}

void ReleaseTexture(Texture*& tex) {
    Texture* t = tex;
    tex = nullptr;
    if (!t) return;
    if (t->refs.fetch_sub(1) != 1) return;
    t->released.store(true);
    std::lock_guard<std::mutex> lk(g_texMutex);
    if (g_deviceExists.load()) {
        g_dead.push_back(t); // freed on the window thread between frames
    } else {
        g_live.erase(t);
        FreeTextureNow(t); // no device: there is no GPU copy and nobody draws
    }
}

ImageInfo GetTextureInfo(const Texture* tex) { return tex ? tex->info : ImageInfo{}; }

bool ReadTexturePixels(const Texture* tex, std::vector<uint32_t>& argb, int& w, int& h) {
    if (!tex) return false;
    argb = tex->pixels;
    w = tex->width;
    h = tex->height;
    return true;
}

size_t LiveTextureCount() {
    std::lock_guard<std::mutex> lk(g_texMutex);
    return g_live.size();
}

void CoveredSpan(float start, float length, int& first, int& end) {
    if (!(std::fabs(start) < 1e9f && length < 1e9f) || !(length > 0.0f)) {
        first = end = 0;
        return;
    }
    if (g_dev.truncates) {
        first = int(start);
        end = first + int(length);
    } else {
        first = int(std::ceil(double(start) - 0.5));
        end = int(std::ceil(double(start) + double(length) - 0.5));
    }
}

// ------------------------------------------------------------------- drawing a sprite
namespace {

// The destination rectangle in whole pixels, as the software renderer truncates it.
SDL_Rect WholeRect(const SDL_FRect& f) { return SDL_Rect{int(f.x), int(f.y), int(f.w), int(f.h)}; }

// An unturned, unclipped draw: the back-buffer pixels it can touch (area) and those it surely
// paints over (covers) (false: the draw is not held, see HeldOp). The headless software renderer
// touches exactly the whole-pixel rectangle it truncates the destination to. A renderer that
// rasterises (OpenGL and the like, in the window) paints the pixels whose centres lie in the
// destination: every pixel from the one the rectangle starts in to the one it ends in may be
// touched, and those wholly inside it are surely painted.
bool Holdable(const DrawOp& op, SDL_Rect& area, SDL_Rect& covers) {
    if (op.degrees != 0.0) return false;
    if (!(op.dst.x > -1e6f && op.dst.y > -1e6f && op.dst.w < 1e6f && op.dst.h < 1e6f)) return false;
    // Under a clip only its part of the buffer is touched; the draw, held, is drawn under the
    // same clip (a clip is never changed while work is held).
    SDL_Rect screen{0, 0, g_dev.w, g_dev.h};
    SDL_Rect clip;
    if (ClipRect(clip) && !SDL_IntersectRect(&screen, &clip, &screen)) screen = SDL_Rect{0, 0, 0, 0};
    auto onScreen = [&](int l, int t, int r, int b) {
        const int x0 = std::max(l, screen.x), y0 = std::max(t, screen.y);
        const int x1 = std::min(std::max(r, l), screen.x + screen.w), y1 = std::min(std::max(b, t), screen.y + screen.h);
        return SDL_Rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    };
    if (g_dev.surface) {
        const SDL_Rect d = WholeRect(op.dst);
        area = covers = onScreen(d.x, d.y, d.x + d.w, d.y + d.h);
        return true;
    }
    const double l = op.dst.x, t = op.dst.y, r = double(op.dst.x) + op.dst.w, b = double(op.dst.y) + op.dst.h;
    area = onScreen(int(std::floor(l)), int(std::floor(t)), int(std::ceil(r)), int(std::ceil(b)));
    covers = onScreen(int(std::ceil(l)), int(std::ceil(t)), int(std::floor(r)), int(std::floor(b)));
    return true;
}

// Appends the parts of a outside b (at most four bands).
void Subtract(const SDL_Rect& a, const SDL_Rect& b, std::vector<SDL_Rect>& out) {
    SDL_Rect in;
    if (!SDL_IntersectRect(&a, &b, &in)) {
        out.push_back(a);
        return;
    }
    const int ar = a.x + a.w, ab = a.y + a.h, ir = in.x + in.w, ib = in.y + in.h;
    if (in.y > a.y) out.push_back(SDL_Rect{a.x, a.y, a.w, in.y - a.y});
    if (ib < ab) out.push_back(SDL_Rect{a.x, ib, a.w, ab - ib});
    if (in.x > a.x) out.push_back(SDL_Rect{a.x, in.y, in.x - a.x, in.h});
    if (ir < ar) out.push_back(SDL_Rect{ir, in.y, ar - ir, in.h});
}

bool Inside(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return true;
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

bool SdlDraw(const DrawOp& op) {
    if (Recording()) {
        FrameRecord rec;
        rec.kind = FrameRecord::Draw;
        rec.draw = op;
        TextureAddRef(op.tex);
        g_recorded.push_back(rec);
    }
    SDL_Texture* gt = op.tex->gpu;
    SDL_SetTextureColorMod(gt, uint8_t(op.argb >> 16), uint8_t(op.argb >> 8), uint8_t(op.argb));
    SDL_SetTextureAlphaMod(gt, uint8_t(op.argb >> 24));
    SDL_SetTextureBlendMode(gt, op.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return SDL_RenderCopyExF(g_dev.renderer, gt, &op.src, &op.dst, op.degrees, &op.pivot,
                             static_cast<SDL_RendererFlip>(op.flip)) == 0;
}

// The part stretched to w x h by the software renderer's own nearest-texel rule, then mirrored
// as asked; from the cache when it was made before. Null when it cannot be made.
SDL_Surface* StretchedImage(const DrawOp& op, int w, int h) {
    ++g_stretchClock;
    for (StretchEntry& e : g_stretch)
        if (e.tex == op.tex && e.w == w && e.h == h && e.flip == op.flip && e.src.x == op.src.x &&
            e.src.y == op.src.y && e.src.w == op.src.w && e.src.h == op.src.h) {
            e.lastUse = g_stretchClock;
            return e.image;
        }
    // Room for a few screens' worth of stretched parts; the least recently used go first.
    const size_t budget = size_t(g_dev.w) * size_t(g_dev.h) * 3 + (size_t(1) << 18);
    const size_t need = size_t(w) * size_t(h);
    if (need > budget) return nullptr;
    while (!g_stretch.empty() && g_stretchPixels + need > budget) {
        size_t oldest = 0;
        for (size_t i = 1; i < g_stretch.size(); ++i)
            if (g_stretch[i].lastUse < g_stretch[oldest].lastUse) oldest = i;
        g_stretchPixels -= size_t(g_stretch[oldest].w) * size_t(g_stretch[oldest].h);
        SDL_FreeSurface(g_stretch[oldest].image);
        g_stretch[oldest] = g_stretch.back();
        g_stretch.pop_back();
    }
    Texture& t = *op.tex;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(t.pixels.data(), t.width, t.height, 32, t.width * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = from && img;
    if (ok) {
        SDL_Rect src = op.src;
        SDL_Rect all{0, 0, w, h};
        ok = SDL_SoftStretch(from, &src, img, &all) == 0;
    }
    SDL_FreeSurface(from);
    if (!ok) {
        SDL_FreeSurface(img);
        return nullptr;
    }
    const int pitch = img->pitch / 4;
    auto* px = static_cast<uint32_t*>(img->pixels);
    if (op.flip & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < h; ++y) std::reverse(px + size_t(y) * pitch, px + size_t(y) * pitch + w);
    if (op.flip & SDL_FLIP_VERTICAL)
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(px + size_t(y) * pitch, px + size_t(y) * pitch + w, px + size_t(h - 1 - y) * pitch);
    StretchEntry e;
    e.tex = op.tex;
    e.src = op.src;
    e.w = w;
    e.h = h;
    e.flip = op.flip;
    e.image = img;
    e.lastUse = g_stretchClock;
    g_stretch.push_back(e);
    g_stretchPixels += need;
    return img;
}

// Blends img, placed at d, over the back buffer with the colour's bytes as modulation, with the
// arithmetic of the software renderer's general blitter, texel for texel: the colour and alpha
// multiplied by the modulation and the colour by the alpha, each truncated after a division by
// 255, then the destination kept by (255 - alpha) / 255. A texel left fully transparent changes
// nothing; a fully opaque one replaces the pixel.
void BlendImage(const SDL_Surface* img, const SDL_Rect& d, uint32_t argb) {
    SDL_Surface* back = g_dev.surface;
    const SDL_Rect screen{0, 0, g_dev.w, g_dev.h};
    SDL_Rect r;
    if (!SDL_IntersectRect(&d, &screen, &r)) return;
    const uint32_t mr = (argb >> 16) & 255u, mg = (argb >> 8) & 255u, mb = argb & 255u, ma = argb >> 24;
    const bool modColour = (mr & mg & mb) != 255u, modAlpha = ma != 255u;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(img->pixels) +
                                                              size_t(y - d.y) * size_t(img->pitch)) + (r.x - d.x);
        uint32_t* o = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(back->pixels) + size_t(y) * size_t(back->pitch)) + r.x;
        for (int x = 0; x < r.w; ++x) {
            const uint32_t sp = s[x];
            uint32_t sA = sp >> 24;
            if (modAlpha) sA = sA * ma / 255u;
            if (sA == 0) continue;
            uint32_t sR = (sp >> 16) & 255u, sG = (sp >> 8) & 255u, sB = sp & 255u;
            if (modColour) {
                sR = sR * mr / 255u;
                sG = sG * mg / 255u;
                sB = sB * mb / 255u;
            }
            if (sA == 255u) {
                o[x] = 0xFF000000u | sR << 16 | sG << 8 | sB;
                continue;
            }
            sR = sR * sA / 255u;
            sG = sG * sA / 255u;
            sB = sB * sA / 255u;
            const uint32_t dp = o[x], keep = 255u - sA;
            const uint32_t dR = sR + keep * ((dp >> 16) & 255u) / 255u;
            const uint32_t dG = sG + keep * ((dp >> 8) & 255u) / 255u;
            const uint32_t dB = sB + keep * (dp & 255u) / 255u;
            const uint32_t dA = sA + keep * (dp >> 24) / 255u;
            o[x] = dA << 24 | dR << 16 | dG << 8 | dB;
        }
    }
}

// A stretched or mirrored, unturned, unclipped draw on the headless software renderer, done
// from a cached stretched copy with exactly the steps that renderer takes, so every pixel comes
// out the same: it stretches the part to the destination size texel by texel, mirrors it, then
// blends or copies it at 1:1 -- except an unmirrored blended draw that lies wholly on the
// buffer, which it stretches and blends in one pass (reproduced by a one-pass 1:1 "stretch" of
// the stretched copy, the same blend code). What it cannot reproduce (turns, clips, tinted
// copies, plain 1:1 draws, which are fast already) it leaves to the renderer: false.
bool StretchedDraw(const DrawOp& op, bool& ok) {
    if (!g_stretchCachePath || !g_dev.surface || op.degrees != 0.0) return false;
    if (!(op.dst.x > -1e6f && op.dst.y > -1e6f && op.dst.w < 16384.0f && op.dst.h < 16384.0f)) return false;
    const SDL_Rect d = WholeRect(op.dst);
    if (d.w <= 0 || d.h <= 0) return false;
    {
        // A draw the clip in force cuts is left to the renderer, which clips it.
        const SDL_Rect screen{0, 0, g_dev.w, g_dev.h};
        SDL_Rect clip, on;
        if (ClipRect(clip) && SDL_IntersectRect(&d, &screen, &on) && !Inside(on, clip)) return false;
    }
    if (op.flip == SDL_FLIP_NONE && d.w == op.src.w && d.h == op.src.h) return false;
    if (op.src.w >= 32768 || op.src.h >= 32768) return false;
    if (op.opaque) return false; // tinted copies: the renderer's own path
    const int bw = g_dev.w, bh = g_dev.h;
    ok = true;
    if (d.x >= bw || d.y >= bh || d.x + d.w <= 0 || d.y + d.h <= 0) return true; // off the buffer
    SDL_Surface* img = StretchedImage(op, d.w, d.h);
    if (!img) return false;
    SDL_RenderFlush(g_dev.renderer);
    SDL_Surface* back = g_dev.surface;
    SDL_SetClipRect(back, nullptr);
    const bool inside = d.x >= 0 && d.y >= 0 && d.x + d.w <= bw && d.y + d.h <= bh;
    if ((op.flip == SDL_FLIP_NONE && inside) || op.argb != 0xFFFFFFFFu) {
        // The renderer's general blend (its one-pass stretch, or a tinted 1:1 blit).
        BlendImage(img, d, op.argb);
        return true;
    }
    // An untinted 1:1 blit: the renderer's own per-texel alpha blit.
    SDL_SetSurfaceColorMod(img, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(img, 255);
    SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
    SDL_Rect at = d;
    ok = SDL_BlitSurface(img, nullptr, back, &at) == 0;
    return true;
}

// An untinted, unturned copy of an opaque part on the headless software renderer: the
// renderer copies the texels (stretched and mirrored first when asked) one for one, which
// CopyOpaque does itself from the part or its cached stretched copy -- and only over the given
// pieces of the back buffer when some of it is known to be covered later.
bool CanCopyOpaque(const DrawOp& op) {
    if (!g_stretchCachePath || !g_dev.surface || !op.opaque || op.argb != 0xFFFFFFFFu || op.degrees != 0.0) return false;
    if (!(op.dst.x > -1e6f && op.dst.y > -1e6f && op.dst.w < 16384.0f && op.dst.h < 16384.0f)) return false;
    const SDL_Rect d = WholeRect(op.dst);
    return d.w > 0 && d.h > 0 && op.src.w < 32768 && op.src.h < 32768;
}

bool CopyOpaque(const DrawOp& op, const std::vector<SDL_Rect>* pieces) {
    if (!CanCopyOpaque(op)) return false;
    const SDL_Rect d = WholeRect(op.dst);
    const SDL_Rect screen{0, 0, g_dev.w, g_dev.h};
    SDL_Rect onScreen;
    if (!SDL_IntersectRect(&d, &screen, &onScreen)) return true; // off the buffer: nothing
    // Under a clip that cuts the copy, only the parts inside the clip are copied.
    SDL_Rect clip;
    std::vector<SDL_Rect> clipped;
    if (ClipRect(clip) && !Inside(onScreen, clip)) {
        const std::vector<SDL_Rect> whole{onScreen};
        for (const SDL_Rect& p : pieces ? *pieces : whole) {
            SDL_Rect in;
            if (SDL_IntersectRect(&p, &clip, &in)) clipped.push_back(in);
        }
        if (clipped.empty()) return true; // wholly outside the clip: nothing
        pieces = &clipped;
    }
    const uint8_t* from = nullptr;
    size_t fromPitch = 0;
    if (op.flip == SDL_FLIP_NONE && d.w == op.src.w && d.h == op.src.h) {
        // A plain 1:1 copy: the renderer's own blit unless only parts of it can show.
        if (!pieces || (pieces->size() == 1 && Inside(onScreen, pieces->front()))) return false;
        const Texture& t = *op.tex;
        from = reinterpret_cast<const uint8_t*>(t.pixels.data() + size_t(op.src.y) * size_t(t.width) + size_t(op.src.x));
        fromPitch = size_t(t.width) * 4;
    } else {
        SDL_Surface* img = StretchedImage(op, d.w, d.h);
        if (!img) return false;
        from = static_cast<const uint8_t*>(img->pixels);
        fromPitch = size_t(img->pitch);
    }
    SDL_RenderFlush(g_dev.renderer);
    SDL_Surface* back = g_dev.surface;
    auto copy = [&](const SDL_Rect& r) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(back->pixels) + size_t(y) * size_t(back->pitch)) + r.x;
            const auto* row = reinterpret_cast<const uint32_t*>(from + size_t(y - d.y) * fromPitch) + (r.x - d.x);
            if (r.w < 8) // borders and lines: a few texels a row
                for (int x = 0; x < r.w; ++x) to[x] = row[x];
            else
                std::memcpy(to, row, size_t(r.w) * 4);
        }
    };
    if (!pieces) {
        copy(onScreen);
    } else {
        for (const SDL_Rect& p : *pieces) {
            SDL_Rect r;
            if (SDL_IntersectRect(&p, &onScreen, &r)) copy(r);
        }
    }
    return true;
}

bool RunDraw(const DrawOp& op, const std::vector<SDL_Rect>* pieces) {
    if (CopyOpaque(op, pieces)) return true;
    bool ok = false;
    if (StretchedDraw(op, ok)) return ok;
    return SdlDraw(op);
}

// Later work paints every pixel of covers: held work wholly under it (or under it and earlier
// covers together) is dropped; the rest keeps the parts that can still show.
void HideUnder(const SDL_Rect& covers) {
    if (covers.w <= 0 || covers.h <= 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < g_held.size(); ++i) {
        HeldOp& h = g_held[i];
        if (Inside(h.area, covers)) continue;
        std::vector<SDL_Rect> left;
        for (const SDL_Rect& p : h.pieces) Subtract(p, covers, left);
        if (left.empty()) continue;
        // Too many parts to follow: the older, larger ones still hold everything that shows.
        if (left.size() <= kMaxPieces) h.pieces.swap(left);
        if (kept != i) g_held[kept] = std::move(h);
        ++kept;
    }
    g_held.resize(kept);
}

void FlushHeld() {
    if (g_held.empty()) return;
    // The bars' clear waits without deciding where the frame goes; drawn before anything else
    // decided it, the frame builds on the last one.
    Decide(false);
    // Drawing never holds or flushes again, so one spare list serves every flush.
    static std::vector<HeldOp> held;
    held.swap(g_held);
    for (const HeldOp& h : held) {
        if (h.clear) {
            for (const SDL_Rect& p : h.pieces) ClearNow(h.colour, &p);
        } else {
            RunDraw(h.draw, h.piecewise ? &h.pieces : nullptr);
        }
    }
    held.clear();
}

} // namespace

namespace {

void DropRecord() {
    for (FrameRecord& rec : g_recorded)
        if (rec.kind == FrameRecord::Draw) ReleaseTexture(rec.draw.tex);
    g_recorded.clear();
}

// Called before the first drawing of a frame (and before every covering one): where the frame is
// drawn. covering: the drawing paints every pixel of the back buffer, whatever was there.
void Decide(bool covering) {
    if (!g_dev.window || !g_dev.backTex || g_replaying) return;
    if (g_target == FrameTarget::Window) {
        // Nothing drawn before a covering drawing can show: the record starts anew, with the clip
        // in force.
        if (covering) {
            DropRecord();
            ApplyClip();
        }
        return;
    }
    if (g_target == FrameTarget::Kept) return;
    // The window's own size (with a texture as the target the renderer reports the texture's).
    SDL_SetRenderTarget(g_dev.renderer, nullptr);
    int ow = 0, oh = 0;
    const bool sameSize = SDL_GetRendererOutputSize(g_dev.renderer, &ow, &oh) == 0 && ow == g_dev.w && oh == g_dev.h;
    if (covering && sameSize) {
        g_target = FrameTarget::Window;
        g_keptCurrent = false;
        DropRecord();
    } else {
        g_target = FrameTarget::Kept;
        BringKeptUpToDate();
    }
    TargetBackBuffer();
    ApplyClip();
}

// Redraws the frame last drawn into the window into the kept texture (once), from its record.
void BringKeptUpToDate() {
    if (g_keptCurrent || !g_dev.backTex) return;
    SDL_Renderer* r = g_dev.renderer;
    g_replaying = true;
    SDL_SetRenderTarget(r, g_dev.backTex);
    SDL_RenderSetClipRect(r, nullptr);
    for (const FrameRecord& rec : g_recorded) {
        switch (rec.kind) {
        case FrameRecord::Clear:
            ClearNow(rec.argb, rec.all ? nullptr : &rec.area);
            break;
        case FrameRecord::Draw:
            if (Upload(rec.draw.tex)) SdlDraw(rec.draw);
            break;
        case FrameRecord::Fill:
        case FrameRecord::Line:
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, uint8_t(rec.argb >> 16), uint8_t(rec.argb >> 8), uint8_t(rec.argb),
                                   uint8_t(rec.argb >> 24));
            if (rec.kind == FrameRecord::Fill) SDL_RenderFillRectF(r, &rec.f);
            else SDL_RenderDrawLineF(r, rec.f.x, rec.f.y, rec.f.w, rec.f.h);
            break;
        case FrameRecord::Clip:
            SDL_RenderSetClipRect(r, rec.all ? nullptr : &rec.area);
            break;
        }
    }
    g_replaying = false;
    ApplyClip();
    g_keptCurrent = true;
    DropRecord();
}

} // namespace

// ------------------------------------------------------------------------------ sprite batch
SpriteBatch& Sprite() { return g_sprite; }

namespace {
std::vector<DrawRecord>* g_drawLog = nullptr;
} // namespace

void SetDrawRecorder(std::vector<DrawRecord>* sink) { g_drawLog = sink; }

bool SpriteBatch::Draw(Texture* tex, const RectI* src, const Vec2* scale, const Vec2* centre, float angle,
                       const Vec2* translation, uint32_t argb) {
    if (g_drawLog && OnWindowThread()) {
        DrawRecord r;
        r.texture = tex;
        r.src = src ? *src : RectI{0, 0, tex ? tex->width : 0, tex ? tex->height : 0};
        r.scale = scale ? *scale : Vec2{1.0f, 1.0f};
        r.centre = centre ? *centre : Vec2{};
        r.angle = angle;
        r.translation = translation ? *translation : Vec2{};
        r.argb = argb;
        g_drawLog->push_back(r);
    }
    if (!tex || !g_dev.renderer || !g_dev.batchOpen || !OnWindowThread()) return false;
    if (tex->released.load()) return false;
    const RectI s = src ? *src : RectI{0, 0, tex->width, tex->height};
    if (s.right <= s.left || s.bottom <= s.top) return true; // empty: nothing to draw
    // Only the part of the source rectangle that lies on the picture is drawn.
    const int cl = std::max(s.left, 0), ct = std::max(s.top, 0);
    const int cr = std::min(s.right, tex->width), cb = std::min(s.bottom, tex->height);
    if (cr <= cl || cb <= ct) return true;
    if (!Upload(tex)) return false;

    const float sx = scale ? scale->x : 1.0f, sy = scale ? scale->y : 1.0f;
    const float cx = centre ? centre->x : 0.0f, cy = centre ? centre->y : 0.0f;
    const float tx = translation ? translation->x : 0.0f, ty = translation ? translation->y : 0.0f;
    // The scaled picture S * p covers [min, max] of its corners' images; SDL's copy then maps
    // a point q of that rectangle to D + C + R(q - C), which is T + c + R(S * p - c) when D is
    // T + min and C is c - min. A negative scale becomes a flip of the picture inside D.
    // (SDL's software triangle filler samples mirrored and turned quads a texel off; its
    // rectangle copy is exact in every renderer.)
    for (float f : {sx, sy, cx, cy, tx, ty, angle})
        if (!std::isfinite(f)) return false;
    const float ox = float(cl - s.left), oy = float(ct - s.top);
    const float w0 = float(cr - cl), h0 = float(cb - ct);
    const float xa = sx * ox, xb = sx * (ox + w0), ya = sy * oy, yb = sy * (oy + h0);
    const float minX = std::min(xa, xb), minY = std::min(ya, yb);
    const SDL_FRect dst{tx + minX, ty + minY, std::fabs(xb - xa), std::fabs(yb - ya)};
    if (dst.w <= 0.0f || dst.h <= 0.0f) return true;
    const SDL_FPoint pivot{cx - minX, cy - minY};
    const SDL_Rect srcRect{cl, ct, cr - cl, cb - ct};
    int flip = SDL_FLIP_NONE;
    if (sx < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
    if (sy < 0.0f) flip |= SDL_FLIP_VERTICAL;
    double degrees = double(angle) * (180.0 / 3.14159265358979323846);
    // The game's angles are whole degrees times a float constant: a quarter turn arrives as
    // 89.99999 degrees. Snap such angles so the picture turns exactly, texel for texel.
    const double quarters = std::round(degrees / 90.0);
    if (std::fabs(degrees - quarters * 90.0) < 0.01) degrees = quarters * 90.0;
    DrawOp op;
    op.tex = tex;
    op.src = srcRect;
    op.dst = dst;
    op.degrees = degrees;
    op.pivot = pivot;
    op.flip = flip;
    op.argb = argb;
    // Source-alpha blending of a fully opaque part at full alpha leaves exactly the source
    // texels (alpha 255) behind: draw it as a plain copy, which the software renderer stretches
    // many times faster than a blended one. Backdrops and field pictures are such parts.
    op.opaque = g_opaqueFastPath && (argb >> 24) == 0xFFu && OpaqueRect(*tex, cl, ct, cr, cb);
    SDL_Rect area, covers;
    const bool holdable = Holdable(op, area, covers);
    Decide(holdable && op.opaque && covers.x == 0 && covers.y == 0 && covers.w == g_dev.w && covers.h == g_dev.h);
    if (g_coverSkip && holdable) {
        // This copy overwrites every pixel it covers: held work under it is hidden there.
        if (op.opaque) HideUnder(covers);
        if (g_held.size() >= kMaxHeld) FlushHeld();
        HeldOp h;
        h.draw = op;
        h.area = area;
        h.piecewise = CanCopyOpaque(op);
        h.pieces.push_back(area);
        g_held.push_back(std::move(h));
        return true;
    }
    FlushHeld();
    return RunDraw(op);
}

namespace {
// A filled rectangle or a line is about to be drawn in colour argb: the frame's target is decided,
// held draws go first, the shape is recorded while the frame goes straight into the window (f:
// the rectangle, or the line from (x, y) to (w, h)), and the renderer blends in its colour.
void StartShapeDraw(FrameRecord::Kind kind, uint32_t argb, const SDL_FRect& f) {
    Decide(false);
    FlushHeld();
    if (Recording()) {
        FrameRecord rec;
        rec.kind = kind;
        rec.argb = argb;
        rec.f = f;
        g_recorded.push_back(rec);
    }
    SDL_SetRenderDrawBlendMode(g_dev.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(g_dev.renderer, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24));
}
} // namespace

bool SpriteBatch::FillRect(float x, float y, float w, float h, uint32_t argb) {
    if (!g_dev.renderer || !g_dev.batchOpen || !OnWindowThread()) return false;
    if (w <= 0.0f || h <= 0.0f) return true;
    StartShapeDraw(FrameRecord::Fill, argb, SDL_FRect{x, y, w, h});
    const SDL_FRect r{x, y, w, h};
    return SDL_RenderFillRectF(g_dev.renderer, &r) == 0;
}

bool SpriteBatch::Line(float x0, float y0, float x1, float y1, uint32_t argb) {
    if (!g_dev.renderer || !g_dev.batchOpen || !OnWindowThread()) return false;
    StartShapeDraw(FrameRecord::Line, argb, SDL_FRect{x0, y0, x1, y1});
    return SDL_RenderDrawLineF(g_dev.renderer, x0, y0, x1, y1) == 0;
}

// ---------------------------------------------------------------------------------- internals
namespace detail {

SDL_Renderer* Renderer() { return g_dev.renderer; }

void SetOpaqueCopyPath(bool on) { g_opaqueFastPath = on; }

void SetStretchCachePath(bool on) {
    FlushHeld();
    g_stretchCachePath = on;
    if (!on) DropStretchCache(nullptr);
}

void SetCoverSkip(bool on) {
    FlushHeld();
    g_coverSkip = on;
}

size_t StretchCacheEntries() { return g_stretch.size(); }

void ForgetDrawnCopies() {
    if (!OnWindowThread()) return;
    FlushHeld();
    DropStretchCache(nullptr);
    std::lock_guard<std::mutex> lk(g_texMutex);
    for (Texture* t : g_live)
        if (t->gpu) {
            SDL_DestroyTexture(t->gpu);
            t->gpu = nullptr;
        }
}

void SetOverlayHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lk(g_overlayMutex);
    g_overlay = std::move(hook);
}

void NotifyWindowResized() {}

bool SetClip(const RectI* r) {
    if (!g_dev.renderer) return false;
    if (OnWindowThread()) Decide(false);
    FlushHeld();
    if (!r) {
        g_textClipOn = false;
        return ApplyClip();
    }
    const SDL_Rect want{r->left, r->top, std::max(0, r->right - r->left), std::max(0, r->bottom - r->top)};
    // Nothing of the rectangle lies inside the clip in force: nothing may be drawn, and the clip
    // in force stays.
    g_textClipOn = false;
    SDL_Rect outer, both;
    if (want.w <= 0 || want.h <= 0 || (ClipRect(outer) && !SDL_IntersectRect(&want, &outer, &both))) {
        ApplyClip();
        return false;
    }
    g_textClipOn = true;
    g_textClip = want;
    return ApplyClip();
}

} // namespace detail

namespace {
// The clip in force: the frame's and a text's, as far as they are set, met. False
// when none is set (the whole buffer); an empty meeting is a clip of no pixels.
bool ClipRect(SDL_Rect& clip) {
    bool on = false;
    auto meet = [&](bool set, const SDL_Rect& r) {
        if (!set) return;
        SDL_Rect both{r.x, r.y, 0, 0};
        if (!on) both = r;
        else if (!SDL_IntersectRect(&clip, &r, &both)) both = SDL_Rect{r.x, r.y, 0, 0};
        clip = both;
        on = true;
    };
    meet(g_frameClipOn, g_frameClip);
    meet(g_textClipOn, g_textClip);
    return on;
}

// Hands the clip in force to the renderer (after a change of it, and after a change of the render
// target, which forgets it) and notes it in the record of a frame drawn into the window.
bool ApplyClip() {
    if (!g_dev.renderer) return false;
    SDL_Rect c{};
    const bool on = ClipRect(c);
    // A clip of no pixels lies beyond the buffer's corner (an empty one would switch clipping off).
    if (on && (c.w <= 0 || c.h <= 0)) c = SDL_Rect{-2, -2, 1, 1};
    if (Recording()) {
        FrameRecord rec;
        rec.kind = FrameRecord::Clip;
        rec.all = !on;
        rec.area = c;
        g_recorded.push_back(rec);
    }
    return SDL_RenderSetClipRect(g_dev.renderer, on ? &c : nullptr) == 0;
}
} // namespace

bool ClipDraws(const RectI* r) {
    if (!OnWindowThread()) return false;
    return detail::SetClip(r);
}

void SetFrameClip(const RectI* r) {
    if (!g_dev.renderer || !OnWindowThread()) return;
    // Held work was held under the clip it was given; it is drawn under that one.
    FlushHeld();
    g_frameClipOn = r != nullptr && r->right > r->left && r->bottom > r->top;
    if (g_frameClipOn) g_frameClip = SDL_Rect{r->left, r->top, r->right - r->left, r->bottom - r->top};
    ApplyClip();
}

} // namespace platform
