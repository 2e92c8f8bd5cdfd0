// The text font: SDL2_ttf with the IPA gothic face. Text arrives as Shift-JIS bytes and is
// converted to UTF-8 here; each rendered line is kept as a white texture and drawn through the
// sprite batcher with the caller's colour.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Text.h"
#include "platform/TextureInternal.h"

namespace platform {
namespace {

// SDL_ttf shares one FreeType library between all fonts: every call into it is serialised.
std::recursive_mutex g_ttfMutex;
bool g_ttfReady = false;
uint64_t g_frame = 0; // window thread: frames begun, for the line cache's ageing
std::atomic<size_t> g_lineTextures{0}; // textures held by every font's line cache
std::string g_fontPath;

constexpr size_t kMaxCachedLines = 256;
constexpr size_t kMaxCachedLayouts = 128;

bool FileReadable(const char* p) {
    FILE* f = std::fopen(p, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// The proportional IPA gothic stands in for the system's proportional gothic.
std::string FindFontFile() {
    static const char* const kKnown[] = {
        "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
        "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
        "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    };
    for (const char* p : kKnown)
        if (FileReadable(p)) return p;
    std::string found;
    if (FcInit()) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("IPAPGothic:lang=ja"));
        if (pat) {
            FcConfigSubstitute(nullptr, pat, FcMatchPattern);
            FcDefaultSubstitute(pat);
            FcResult res = FcResultNoMatch;
            FcPattern* m = FcFontMatch(nullptr, pat, &res);
            if (m) {
                FcChar8* file = nullptr;
                if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch && file)
                    found = reinterpret_cast<const char*>(file);
                FcPatternDestroy(m);
            }
            FcPatternDestroy(pat);
        }
    }
    return found;
}

struct CachedLine {
    Texture* tex = nullptr; // null for a line that renders to nothing
    int w = 0, h = 0;
    uint64_t used = 0;
};

} // namespace

class Font {
public:
    TTF_Font* ttf = nullptr;
    int height = 0;
    int lineHeight = 0;
    std::unordered_map<std::string, CachedLine> lines;                // UTF-8 line -> picture
    std::unordered_map<std::string, std::vector<std::string>> layouts; // text+width+flags -> lines

    // Lets go of a cached line's picture.
    static void ReleaseLine(CachedLine& line) {
        if (!line.tex) return;
        ReleaseTexture(line.tex);
        line.tex = nullptr;
        g_lineTextures.fetch_sub(1, std::memory_order_relaxed);
    }

    ~Font() {
        for (auto& kv : lines) ReleaseLine(kv.second);
        if (ttf) TTF_CloseFont(ttf);
    }

    int WidthOf(const std::string& utf8) {
        if (utf8.empty()) return 0;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(ttf, utf8.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    // Splits Shift-JIS text into display lines (UTF-8). Line feeds break lines (CR is dropped);
    // with word break, a line is broken before the word or full-width character that would
    // pass the width, trailing spaces are dropped at the break.
    const std::vector<std::string>& Layout(const char* s, int n, int width, uint32_t flags) {
        const bool wrap = (flags & TextWordBreak) && !(flags & TextSingleLine) && width > 0;
        std::string key(s, size_t(n));
        key.push_back('\0');
        key += std::to_string(wrap ? width : 0);
        key.push_back(char(flags & TextSingleLine ? 1 : 0));
        auto it = layouts.find(key);
        if (it != layouts.end()) return it->second;
        if (layouts.size() >= kMaxCachedLayouts) layouts.clear();

        std::vector<std::string> out;
        std::string cur;  // Shift-JIS bytes of the line being built
        bool afterWrap = false; // the line being built starts at a word-break
        auto flush = [&](bool trimSpaces) {
            afterWrap = trimSpaces;
            if (trimSpaces)
                while (!cur.empty() && cur.back() == ' ') cur.pop_back();
            out.push_back(SjisToUtf8(cur));
            cur.clear();
        };
        size_t i = 0;
        const size_t len = size_t(n);
        while (i < len) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            if (c == '\r') { ++i; continue; }
            if (c == '\n') {
                if (!(flags & TextSingleLine)) flush(false);
                ++i;
                continue;
            }
            // The next unit: a full-width character, a run of spaces, or a word.
            size_t j = i;
            if (IsSjisLead(c)) {
                j += SjisCharLen(s, i, len);
            } else if (c == ' ') {
                while (j < len && s[j] == ' ') ++j;
            } else {
                while (j < len) {
                    const unsigned char d = static_cast<unsigned char>(s[j]);
                    if (d == ' ' || d == '\n' || d == '\r' || IsSjisLead(d)) break;
                    ++j;
                }
            }
            const std::string unit(s + i, j - i);
            i = j;
            if (!wrap || cur.empty()) {
                if (!(afterWrap && cur.empty() && unit[0] == ' ')) cur += unit;
                continue;
            }
            const std::string cand = cur + unit;
            if (WidthOf(SjisToUtf8(cand)) <= width) {
                cur = cand;
            } else if (unit[0] == ' ') {
                flush(true); // the spaces at the break vanish
            } else {
                flush(true);
                cur = unit;
            }
        }
        if (!cur.empty() || out.empty()) flush(false);
        return layouts.emplace(std::move(key), std::move(out)).first->second;
    }

    CachedLine* Line(const std::string& utf8) {
        auto it = lines.find(utf8);
        if (it != lines.end()) {
            it->second.used = g_frame;
            return &it->second;
        }
        if (lines.size() >= kMaxCachedLines) {
            // Drop what was not drawn in this frame (a typewriter text makes a new line each frame).
            for (auto e = lines.begin(); e != lines.end();) {
                if (e->second.used != g_frame) {
                    ReleaseLine(e->second);
                    e = lines.erase(e);
                } else {
                    ++e;
                }
            }
        }
        CachedLine cl;
        cl.used = g_frame;
        cl.h = lineHeight;
        if (!utf8.empty()) {
            SDL_Surface* surf = TTF_RenderUTF8_Blended(ttf, utf8.c_str(), SDL_Color{255, 255, 255, 255});
            if (surf) {
                SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(surf);
                if (conv) {
                    std::vector<uint32_t> px(size_t(conv->w) * conv->h);
                    for (int y = 0; y < conv->h; ++y)
                        std::memcpy(px.data() + size_t(y) * conv->w,
                                    static_cast<uint8_t*>(conv->pixels) + size_t(y) * conv->pitch, size_t(conv->w) * 4);
                    cl.w = conv->w;
                    cl.h = conv->h;
                    cl.tex = CreateTextureFromPixels(px.data(), conv->w, conv->h);
                    if (cl.tex) g_lineTextures.fetch_add(1, std::memory_order_relaxed);
                    SDL_FreeSurface(conv);
                }
            }
        }
        return &lines.emplace(utf8, cl).first->second;
    }
};

namespace detail {
void OnBatchBegin() { ++g_frame; }
} // namespace detail

Font* CreateFont(int height, int weight) {
    if (height <= 0) height = 1;
    std::lock_guard<std::recursive_mutex> lk(g_ttfMutex);
    if (!g_ttfReady) {
        if (TTF_Init() != 0) return nullptr;
        g_ttfReady = true;
        g_fontPath = FindFontFile();
    }
    if (g_fontPath.empty()) return nullptr;
    TTF_Font* f = TTF_OpenFont(g_fontPath.c_str(), height);
    if (!f) return nullptr;
    // The height asked for is the cell height (ascent + descent), as a LOGFONT height is.
    const int fh = TTF_FontHeight(f);
    if (fh > 0 && fh != height) {
        const int pt = std::max(1, height * height / fh);
        TTF_SetFontSize(f, pt);
    }
    if (weight >= 600) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    auto* font = new Font;
    font->ttf = f;
    font->height = height;
    font->lineHeight = std::max(1, TTF_FontHeight(f));
    return font;
}

void DestroyFont(Font*& font) {
    Font* f = font;
    font = nullptr;
    if (!f) return;
    std::lock_guard<std::recursive_mutex> lk(g_ttfMutex);
    delete f;
}

int FontHeight(const Font* font) { return font ? font->height : 0; }

size_t CachedTextLineTextures() { return g_lineTextures.load(std::memory_order_relaxed); }

bool MeasureText(Font* font, const char* sjis, int byteCount, int width, uint32_t flags, int& w, int& h) {
    w = h = 0;
    if (!font || !sjis) return false;
    if (byteCount < 0) byteCount = int(std::strlen(sjis));
    std::lock_guard<std::recursive_mutex> lk(g_ttfMutex);
    const auto& lines = font->Layout(sjis, byteCount, width, flags);
    for (const auto& l : lines) w = std::max(w, font->WidthOf(l));
    h = int(lines.size()) * font->lineHeight;
    return true;
}

int DrawText(Font* font, const char* sjis, int byteCount, const RectI& rect, uint32_t flags, uint32_t argb) {
    if (!font || !sjis || !BatchOpen()) return 0;
    if (byteCount < 0) byteCount = int(std::strlen(sjis));
    if (byteCount == 0) return 0;
    std::lock_guard<std::recursive_mutex> lk(g_ttfMutex);
    const int rw = rect.right - rect.left, rh = rect.bottom - rect.top;
    const std::vector<std::string> lines = font->Layout(sjis, byteCount, rw, flags);
    const int total = int(lines.size()) * font->lineHeight;
    int y = rect.top;
    if (flags & TextBottom)
        y = rect.bottom - total;
    else if (flags & TextVCenter)
        y = rect.top + (rh - total) / 2;
    const bool clip = !(flags & TextNoClip);
    if (clip) {
        if (rw <= 0 || rh <= 0) return 0;
        if (!detail::SetClip(&rect)) {
            detail::SetClip(nullptr);
            return 0;
        }
    }
    for (const auto& l : lines) {
        CachedLine* cl = font->Line(l);
        if (cl && cl->tex) {
            int x = rect.left;
            if (flags & TextRight)
                x = rect.right - cl->w;
            else if (flags & TextCenter)
                x = rect.left + (rw - cl->w) / 2;
            const Vec2 t{float(x), float(y)};
            Sprite().Draw(cl->tex, nullptr, nullptr, nullptr, 0.0f, &t, argb);
        }
        y += font->lineHeight;
    }
    if (clip) detail::SetClip(nullptr);
    return total;
}

} // namespace platform
