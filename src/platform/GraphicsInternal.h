// Drawing internals shared inside the platform layer only (the window loop, the ImGui view).
#pragma once
#include <functional>

struct SDL_Renderer;

namespace platform::detail {

// The renderer of the device; nullptr without a device. Window thread only.
SDL_Renderer* Renderer();

// Called by Present after the back buffer has been drawn into the window and before the frame
// is shown; the render target is the window then. Used to draw dialogs and menus over the game.
// Not called in headless runs. Pass an empty function to remove it.
void SetOverlayHook(std::function<void()> hook);

// The window's drawable size changed (nothing to do today: Present reads it every frame).
void NotifyWindowResized();

}  // namespace platform::detail
