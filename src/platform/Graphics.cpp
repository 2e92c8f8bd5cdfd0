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

// Draw into the back buffer from now on (the window's render target after Present).
void TargetBackBuffer() {
    if (g_dev.backTex) SDL_SetRenderTarget(g_dev.renderer, g_dev.backTex);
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
    g_dev = d;
    g_deviceExists.store(true);
    TargetBackBuffer();
    ClearBackBuffer(0xFF000000u);
    return true;
}

void DestroyDevice() {
    if (!g_deviceExists.load()) return;
    g_dev.batchOpen = false;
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
    SDL_Rect clip;
    SDL_RenderGetClipRect(g_dev.renderer, &clip);
    SDL_RenderSetClipRect(g_dev.renderer, nullptr);
    TargetBackBuffer();
    SDL_SetRenderDrawColor(g_dev.renderer, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), 255);
    SDL_RenderClear(g_dev.renderer);
    if (clip.w > 0 && clip.h > 0) SDL_RenderSetClipRect(g_dev.renderer, &clip);
}

bool BeginBatch() {
    if (!g_dev.renderer || !OnWindowThread()) return false;
    ProcessTextureQueue();
    TargetBackBuffer();
    SDL_RenderSetClipRect(g_dev.renderer, nullptr);
    if (g_clearPending.exchange(false)) ClearBackBuffer(g_clearColour.load());
    g_dev.batchOpen = true;
    detail::OnBatchBegin();
    return true;
}

void EndBatch() { g_dev.batchOpen = false; }
bool BatchOpen() { return g_dev.batchOpen; }

bool Present() {
    if (!g_dev.renderer || !OnWindowThread()) return false;
    g_dev.batchOpen = false;
    if (!g_dev.window) return true; // headless: the frame is in the surface
    SDL_Renderer* r = g_dev.renderer;
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    if (ow > 0 && oh > 0) {
        const double s = std::min(double(ow) / g_dev.w, double(oh) / g_dev.h);
        SDL_Rect dst;
        dst.w = std::max(1, int(g_dev.w * s));
        dst.h = std::max(1, int(g_dev.h * s));
        dst.x = (ow - dst.w) / 2;
        dst.y = (oh - dst.h) / 2;
        SDL_SetTextureBlendMode(g_dev.backTex, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r, g_dev.backTex, nullptr, &dst);
    }
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lk(g_overlayMutex);
        hook = g_overlay;
    }
    if (hook) hook();
    SDL_RenderPresent(r);
    TargetBackBuffer();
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
    for (Texture* t : dead) FreeTextureNow(t);
    // Textures on the live list are freed only here, on this thread, so the pointers stay good.
    for (Texture* t : pending) Upload(t);
}

bool ReadBackBuffer(std::vector<uint32_t>& argb, int& w, int& h) {
    if (!g_dev.renderer || !OnWindowThread()) return false;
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
        TargetBackBuffer();
        if (SDL_RenderReadPixels(g_dev.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) != 0) return false;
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
    SDL_SetTextureColorMod(tex->gpu, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb));
    SDL_SetTextureAlphaMod(tex->gpu, uint8_t(argb >> 24));
    // Source-alpha blending of a fully opaque part at full alpha leaves exactly the source
    // texels (alpha 255) behind: draw it as a plain copy, which the software renderer stretches
    // many times faster than a blended one. Backdrops and field pictures are such parts.
    const bool opaque = g_opaqueFastPath && (argb >> 24) == 0xFFu && OpaqueRect(*tex, cl, ct, cr, cb);
    SDL_SetTextureBlendMode(tex->gpu, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return SDL_RenderCopyExF(g_dev.renderer, tex->gpu, &srcRect, &dst, degrees, &pivot,
                             static_cast<SDL_RendererFlip>(flip)) == 0;
}

bool SpriteBatch::FillRect(float x, float y, float w, float h, uint32_t argb) {
    if (!g_dev.renderer || !g_dev.batchOpen || !OnWindowThread()) return false;
    if (w <= 0.0f || h <= 0.0f) return true;
    SDL_SetRenderDrawBlendMode(g_dev.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(g_dev.renderer, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24));
    const SDL_FRect r{x, y, w, h};
    return SDL_RenderFillRectF(g_dev.renderer, &r) == 0;
}

bool SpriteBatch::Line(float x0, float y0, float x1, float y1, uint32_t argb) {
    if (!g_dev.renderer || !g_dev.batchOpen || !OnWindowThread()) return false;
    SDL_SetRenderDrawBlendMode(g_dev.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(g_dev.renderer, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24));
    return SDL_RenderDrawLineF(g_dev.renderer, x0, y0, x1, y1) == 0;
}

// ---------------------------------------------------------------------------------- internals
namespace detail {

SDL_Renderer* Renderer() { return g_dev.renderer; }

void SetOpaqueCopyPath(bool on) { g_opaqueFastPath = on; }

void SetOverlayHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lk(g_overlayMutex);
    g_overlay = std::move(hook);
}

void NotifyWindowResized() {}

bool SetClip(const RectI* r) {
    if (!g_dev.renderer) return false;
    if (!r) return SDL_RenderSetClipRect(g_dev.renderer, nullptr) == 0;
    const SDL_Rect c{r->left, r->top, std::max(0, r->right - r->left), std::max(0, r->bottom - r->top)};
    return SDL_RenderSetClipRect(g_dev.renderer, &c) == 0;
}

} // namespace detail
} // namespace platform
