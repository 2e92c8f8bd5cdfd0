// Window-thread internals shared inside the platform layer only.
#pragma once

struct SDL_Window;

namespace platform::detail {

// The game's main SDL window; nullptr while no window exists and always in headless runs.
SDL_Window* MainSdlWindow();

}  // namespace platform::detail

union SDL_Event;

namespace platform::detail {

// The ImGui layer (menus, boxes drawn over the frame) sees every SDL event first while it is
// active; true when it took the event (the game then does not get it as a message).
bool OverlayOnSdlEvent(const SDL_Event& event);
// True while the ImGui layer wants frames and events (a popup or modal is open).
bool OverlayActive();
// True on the window thread while it paints (a nested loop must not start from inside a paint).
bool InPaint();
// Starts building the overlay's font (platform/Menu.cpp) off the window thread, so the first box
// or dialog shows at once; not in headless runs. Called when the main window shows.
void PrepareOverlayFont();
// Waits for a font still being built and frees it unless the overlay uses it (the window goes).
void ReleaseOverlayFont();

}  // namespace platform::detail
