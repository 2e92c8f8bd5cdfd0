// Popup menus as an ImGui popup drawn over the frame, with our own small renderer of ImGui's
// draw lists on SDL_RenderGeometryRaw.
#include "platform/Menu.h"
#include "platform/Input.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <atomic>
#include <cctype>
#include <cstddef>
#include <deque>
#include <future>
#include <mutex>
#include <vector>

#include "platform/Dialog.h"
#include "platform/GraphicsInternal.h"
#include "platform/Headless.h"
#include "platform/InputInternal.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "platform/WindowInternal.h"

namespace platform {

std::string MenuDisplayText(const char* s) {
    std::string out;
    if (!s) return out;
    const size_t n = std::char_traits<char>::length(s);
    for (size_t i = 0; i < n;) {
        const size_t len = SjisCharLen(s, i, n);
        if (len == 1 && s[i] == '&') {
            if (i + 1 < n && s[i + 1] == '&') {
                out += '&';
                i += 2;
            } else {
                ++i; // the accelerator mark itself is not shown
            }
            continue;
        }
        out.append(s + i, len);
        i += len;
    }
    return out;
}

char MenuAccelerator(const char* s) {
    if (!s) return 0;
    const size_t n = std::char_traits<char>::length(s);
    for (size_t i = 0; i < n;) {
        const size_t len = SjisCharLen(s, i, n);
        if (len == 1 && s[i] == '&') {
            if (i + 1 < n && s[i + 1] == '&') {
                i += 2;
                continue;
            }
            if (i + 1 < n && !IsSjisLead(static_cast<unsigned char>(s[i + 1])))
                return static_cast<char>(std::toupper(static_cast<unsigned char>(s[i + 1])));
            return 0;
        }
        i += len;
    }
    return 0;
}

namespace {
// ---------------------------------------------------------------- headless script
std::mutex g_scriptMutex;
std::deque<uint32_t> g_choices;
std::vector<uint32_t> g_shown;

// ---------------------------------------------------------------- ImGui view
bool g_imguiReady = false;
// Whether the last overlay frame showed anything. The overlay sees the keyboard only while it
// shows: a key that closed the last dialog on its way down (Enter, Esc) comes up unseen, and
// ImGui would hold it down into the next dialog, where a held Enter keeps ending every edit.
// So each showing starts with every key up. Window thread.
bool g_overlayShowing = false;
SDL_Texture* g_fontTexture = nullptr;
SDL_Renderer* g_fontRenderer = nullptr;

struct PopupState {
    const MenuItem* popup = nullptr;
    float x = 0, y = 0;
    bool active = false;
    bool opened = false;
    uint32_t chosen = 0;
    uint32_t framesDrawn = 0;
} g_popup;

std::function<void()> g_refresh; // window thread only

const char* kFontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

} // namespace

namespace {
// The overlay's font into an atlas: the IPA gothic with the Japanese glyphs, or ImGui's own.
void AddOverlayFont(ImFontAtlas& atlas) {
    ImFont* font = nullptr;
    if (SDL_RWops* probe = SDL_RWFromFile(kFontPath, "rb")) {
        SDL_RWclose(probe);
        font = atlas.AddFontFromFileTTF(kFontPath, 18.0f, nullptr, atlas.GetGlyphRangesJapanese());
    }
    if (!font) atlas.AddFontDefault();
}

// The game's atlas, built off the window thread once the window shows: rasterising a few
// thousand Japanese glyphs takes most of a second, which the first box or dialog (a new game's
// question) would otherwise spend with the window frozen. No ImGui context exists while it is
// built (EnsureImGui waits for it before making one).
std::mutex g_atlasMutex;
std::future<ImFontAtlas*> g_atlasBuild;
ImFontAtlas* g_atlas = nullptr;  // window thread, once built

ImFontAtlas* BuildOverlayAtlas() {
    ImFontAtlas* atlas = IM_NEW(ImFontAtlas)();
    AddOverlayFont(*atlas);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas->GetTexDataAsRGBA32(&pixels, &w, &h);
    return atlas;
}

// The built atlas (building it here when nobody started it). Window thread.
ImFontAtlas* OverlayAtlas() {
    if (!g_atlas) {
        std::future<ImFontAtlas*> build;
        {
            std::lock_guard<std::mutex> lk(g_atlasMutex);
            build = std::move(g_atlasBuild);
        }
        g_atlas = build.valid() ? build.get() : BuildOverlayAtlas();
    }
    return g_atlas;
}
} // namespace

void detail::PrepareOverlayFont() {
    if (headless::Enabled()) return;
    std::lock_guard<std::mutex> lk(g_atlasMutex);
    if (!g_atlas && !g_atlasBuild.valid()) g_atlasBuild = std::async(std::launch::async, BuildOverlayAtlas);
}

void detail::ReleaseOverlayFont() {
    {
        std::lock_guard<std::mutex> lk(g_atlasMutex);
        if (g_atlasBuild.valid()) {
            ImFontAtlas* built = g_atlasBuild.get();
            if (g_atlas) IM_DELETE(built);
            else g_atlas = built;
        }
    }
    if (!g_imguiReady && g_atlas) {
        IM_DELETE(g_atlas);
        g_atlas = nullptr;
    }
}

void detail::SetUpOverlayFontAndStyle() {
    AddOverlayFont(*ImGui::GetIO().Fonts);
    ImGui::StyleColorsLight();
}

namespace {

bool EnsureImGui() {
    SDL_Renderer* r = detail::Renderer();
    SDL_Window* w = detail::MainSdlWindow();
    if (!r || !w) return false;
    if (g_imguiReady && g_fontRenderer == r) return true;
    if (!g_imguiReady) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext(OverlayAtlas());
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        ImGui::StyleColorsLight();
        ImGui_ImplSDL2_InitForSDLRenderer(w);
        g_imguiReady = true;
    }
    // The font atlas as a texture of this renderer.
    if (g_fontTexture) SDL_DestroyTexture(g_fontTexture);
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int fw = 0, fh = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &fw, &fh);
    g_fontTexture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, fw, fh);
    if (!g_fontTexture) return false;
    SDL_UpdateTexture(g_fontTexture, nullptr, pixels, fw * 4);
    SDL_SetTextureBlendMode(g_fontTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(g_fontTexture, SDL_ScaleModeLinear);
    io.Fonts->SetTexID(static_cast<ImTextureID>(g_fontTexture));
    g_fontRenderer = r;
    return true;
}

// Draws ImGui's lists with the renderer (the window is the render target).
void RenderDrawData(ImDrawData* dd) {
    SDL_Renderer* r = detail::Renderer();
    if (!r || !dd || dd->CmdListsCount == 0) return;
    SDL_Rect oldClip;
    const bool hadClip = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
    SDL_RenderGetClipRect(r, &oldClip);
    SDL_Rect oldViewport;
    SDL_RenderGetViewport(r, &oldViewport);
    SDL_RenderSetViewport(r, nullptr);
    float sx = 1.0f, sy = 1.0f;
    {
        int ow = 0, oh = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(r, &ow, &oh);
        if (SDL_Window* w = detail::MainSdlWindow()) SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0 && ow > 0 && oh > 0) {
            sx = static_cast<float>(ow) / static_cast<float>(ww);
            sy = static_cast<float>(oh) / static_cast<float>(wh);
        }
    }
    SDL_RenderSetScale(r, sx, sy);
    const ImVec2 off = dd->DisplayPos;
    for (int n = 0; n < dd->CmdListsCount; ++n) {
        const ImDrawList* list = dd->CmdLists[n];
        const ImDrawVert* vtx = list->VtxBuffer.Data;
        const ImDrawIdx* idx = list->IdxBuffer.Data;
        for (int c = 0; c < list->CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list->CmdBuffer[c];
            if (cmd.UserCallback) {
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            const float x1 = cmd.ClipRect.x - off.x, y1 = cmd.ClipRect.y - off.y;
            const float x2 = cmd.ClipRect.z - off.x, y2 = cmd.ClipRect.w - off.y;
            if (x2 <= x1 || y2 <= y1) continue;
            SDL_Rect clip{static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1),
                          static_cast<int>(y2 - y1)};
            SDL_RenderSetClipRect(r, &clip);
            const ImDrawVert* base = vtx + cmd.VtxOffset;
            const float* xy = reinterpret_cast<const float*>(reinterpret_cast<const char*>(base) +
                                                             offsetof(ImDrawVert, pos));
            const float* uv = reinterpret_cast<const float*>(reinterpret_cast<const char*>(base) +
                                                             offsetof(ImDrawVert, uv));
            const SDL_Color* col = reinterpret_cast<const SDL_Color*>(
                reinterpret_cast<const char*>(base) + offsetof(ImDrawVert, col));
            SDL_RenderGeometryRaw(r, static_cast<SDL_Texture*>(cmd.GetTexID()), xy,
                                  static_cast<int>(sizeof(ImDrawVert)), col,
                                  static_cast<int>(sizeof(ImDrawVert)), uv,
                                  static_cast<int>(sizeof(ImDrawVert)),
                                  static_cast<int>(list->VtxBuffer.Size - cmd.VtxOffset),
                                  idx + cmd.IdxOffset, static_cast<int>(cmd.ElemCount),
                                  static_cast<int>(sizeof(ImDrawIdx)));
        }
    }
    SDL_RenderSetScale(r, 1.0f, 1.0f);
    SDL_RenderSetViewport(r, &oldViewport);
    SDL_RenderSetClipRect(r, hadClip ? &oldClip : nullptr);
}

void DrawPopup();

// The overlay hook: one ImGui frame over the game's frame while a popup or a dialog is open.
void DrawOverlay() {
    const bool dialogs = detail::DialogViewActive();
    if ((!g_popup.active && !dialogs) || !g_imguiReady) {
        g_overlayShowing = false;
        return;
    }
    if (!g_overlayShowing) {
        ImGui::GetIO().ClearInputKeys();
        g_overlayShowing = true;
    }
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (dialogs) detail::DrawDialogViews();
    if (g_popup.active) DrawPopup();
    ImGui::Render();
    RenderDrawData(ImGui::GetDrawData());
}

// The popup menu's part of the overlay frame.
void DrawPopup() {
    if (!g_popup.opened) {
        ImGui::OpenPopup("##popupmenu");
        g_popup.opened = true;
    }
    ImGui::SetNextWindowPos(ImVec2(g_popup.x, g_popup.y), ImGuiCond_Appearing);
    if (ImGui::BeginPopup("##popupmenu")) {
        const MenuItem& p = *g_popup.popup;
        for (size_t i = 0; i < p.childCount; ++i) {
            const MenuItem& item = p.children[i];
            const std::string label = SjisToUtf8(MenuDisplayText(item.text));
            if (ImGui::MenuItem(label.c_str())) g_popup.chosen = item.command;
        }
        if (g_popup.chosen != 0) {
            ImGui::CloseCurrentPopup();
            g_popup.active = false;
        }
        ImGui::EndPopup();
    } else if (g_popup.framesDrawn > 0) {
        g_popup.active = false; // clicked outside: dismissed
    }
    ++g_popup.framesDrawn;
}

} // namespace

bool detail::OverlayActive() { return g_popup.active || detail::DialogViewActive(); }

bool detail::InstallOverlay() {
    if (!EnsureImGui()) return false;
    detail::SetOverlayHook(DrawOverlay);
    return true;
}

void detail::RemoveOverlayIfIdle() {
    if (!g_popup.active && !detail::DialogViewActive()) {
        detail::SetOverlayHook(nullptr);
        g_overlayShowing = false;
    }
}

// Keyboard, text and mouse events: an open dialog or popup keeps them from the game.
static bool IsInputEvent(const SDL_Event& ev) {
    switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return true;
    default:
        return false;
    }
}

bool detail::OverlayOnSdlEvent(const SDL_Event& ev) {
    if (!g_popup.active) {
        // An open dialog takes the keyboard and the mouse, like a modal dialog's own window.
        if (!detail::DialogViewActive() || !g_imguiReady) return false;
        ImGui_ImplSDL2_ProcessEvent(&ev);
        if (ev.type == SDL_KEYDOWN && !ev.key.repeat) {
            const SDL_Keycode k = ev.key.keysym.sym;
            // Letters as the layout types them (a box's Y and N), the other keys by their place.
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER) detail::DialogKeyDown(static_cast<uint32_t>(vk::Return));
            else if (k >= SDLK_a && k <= SDLK_z) detail::DialogKeyDown(static_cast<uint32_t>('A' + (k - SDLK_a)));
            else if (const int v = detail::VirtualKeyFromScancode(ev.key.keysym.scancode); v > 0)
                detail::DialogKeyDown(static_cast<uint32_t>(v));
        }
        return IsInputEvent(ev);
    }
    ImGui_ImplSDL2_ProcessEvent(&ev);
    if (ev.type == SDL_KEYDOWN) {
        const SDL_Keycode k = ev.key.keysym.sym;
        // The keys the menu takes (Esc, an accelerator letter) do not reach the game afterwards.
        if (k == SDLK_ESCAPE) {
            g_popup.active = false;
            input::OverlayTookKey(vk::Escape);
        } else if (k >= SDLK_a && k <= SDLK_z && g_popup.popup) {
            const char letter = static_cast<char>('A' + (k - SDLK_a));
            const MenuItem& p = *g_popup.popup;
            for (size_t i = 0; i < p.childCount; ++i)
                if (MenuAccelerator(p.children[i].text) == letter) {
                    g_popup.chosen = p.children[i].command;
                    g_popup.active = false;
                    input::OverlayTookKey(letter);
                    break;
                }
        }
        return true;
    }
    return IsInputEvent(ev);
}

uint32_t TrackPopupMenu(const MenuItem& popup, int32_t x, int32_t y) {
    uint32_t chosen = 0;
    if (headless::Enabled()) {
        {
            std::lock_guard<std::mutex> lk(g_scriptMutex);
            g_shown.push_back(popup.childCount > 0 ? popup.children[0].command : 0);
            if (!g_choices.empty()) {
                chosen = g_choices.front();
                g_choices.pop_front();
            }
        }
        if (chosen != 0) PostWindowMessage(MsgCommand, chosen, 0);
        return chosen;
    }
    if (g_popup.active || !EnsureImGui()) return 0;
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(detail::MainSdlWindow(), &wx, &wy);
    g_popup = PopupState{};
    g_popup.popup = &popup;
    g_popup.x = static_cast<float>(x - wx);
    g_popup.y = static_cast<float>(y - wy);
    g_popup.active = true;
    detail::SetOverlayHook(DrawOverlay);
    // A modal loop on the window thread: messages and the game's paints go on; the popup needs
    // frames of its own, about 60 a second. Without any frame drawn for a second (no device)
    // the popup gives up.
    const Uint32 start = SDL_GetTicks();
    Uint32 lastRefresh = 0;
    while (g_popup.active) {
        const Uint32 now = SDL_GetTicks();
        if (now - lastRefresh >= 16) {
            lastRefresh = now;
            detail::RefreshOverlay();
        }
        if (!PumpOnce(16) || !MainWindow()) break;
        if (g_popup.framesDrawn == 0 && SDL_GetTicks() - start > 1000) break;
    }
    g_popup.active = false;
    chosen = g_popup.chosen;
    detail::RemoveOverlayIfIdle();
    if (chosen != 0) PostWindowMessage(MsgCommand, chosen, 0);
    return chosen;
}

bool PopupMenuOpen() { return g_popup.active; }

void SetMenuRefresh(std::function<void()> refresh) { g_refresh = std::move(refresh); }

void detail::RefreshOverlay() {
    if (g_refresh) g_refresh();
    else RequestRepaint();
}

void detail::QueueOverlayRefresh() {
    // One refresh waits in the window thread's queue at a time.
    static std::atomic<bool> queued{false};
    if (queued.exchange(true)) return;
    PostToWindowThread([] {
        queued = false;
        detail::RefreshOverlay();
    });
}

void ShutdownMenus() {
    if (g_fontTexture) {
        SDL_DestroyTexture(g_fontTexture);
        g_fontTexture = nullptr;
    }
    g_fontRenderer = nullptr;
    if (g_imguiReady) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        g_imguiReady = false;
    }
    // The atlas is shared with the context, not owned by it (one still being built is waited for).
    {
        std::lock_guard<std::mutex> lk(g_atlasMutex);
        if (g_atlasBuild.valid()) g_atlas = g_atlasBuild.get();
    }
    if (g_atlas) IM_DELETE(g_atlas);
    g_atlas = nullptr;
}

namespace headless {
void PushMenuChoice(uint32_t command) {
    std::lock_guard<std::mutex> lk(g_scriptMutex);
    g_choices.push_back(command);
}
int PopupCount() {
    std::lock_guard<std::mutex> lk(g_scriptMutex);
    return static_cast<int>(g_shown.size());
}
void ClearPopups() {
    std::lock_guard<std::mutex> lk(g_scriptMutex);
    g_shown.clear();
    g_choices.clear();
}
std::vector<uint32_t> PopupsShown() {
    std::lock_guard<std::mutex> lk(g_scriptMutex);
    return g_shown;
}
} // namespace headless

} // namespace platform
