// Menus drawn by the platform: the game keeps its menu tables as data (Shift-JIS texts with "&"
// accelerators and command ids) and the platform shows them as an ImGui popup over the frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// One item: a command (children == nullptr) or a popup with its own items.
struct MenuItem {
    const char* text;        // Shift-JIS, "&" marks the accelerator, "&&" is a literal "&"
    uint32_t command;        // command id; 0 for a popup
    const MenuItem* children;
    size_t childCount;
};

// The text as shown: "&x" -> "x", "&&" -> "&" (Shift-JIS in, Shift-JIS out; a trail byte is
// never taken for "&").
std::string MenuDisplayText(const char* sjisText);
// The accelerator letter of a text (upper case), 0 when it has none.
char MenuAccelerator(const char* sjisText);

// Shows the items of `popup` as a popup menu at the screen point (x, y), left- and top-aligned,
// and runs it modally on the window thread (frames keep painting). A choice posts MsgCommand
// with its id to the window; dismissing posts nothing. Returns the chosen id or 0.
// Headless: the choice comes from the test script and the popup is recorded.
uint32_t TrackPopupMenu(const MenuItem& popup, int32_t x, int32_t y);

// True while a popup menu is open.
bool PopupMenuOpen();

} // namespace platform

namespace platform {
// How a popup's, a dialog's or a message box's loop shows itself between the game's own paints:
// the shell presents the last frame again (with the overlay over it) under its render lock,
// without drawing a new scene, so the game's frame pacing only sees the frames the game asked
// for (a box read for a few seconds must not stretch the ticks that follow it). Without it the
// overlay asks for ordinary repaints.
void SetMenuRefresh(std::function<void()> refresh);
// Frees the menu layer's drawing resources (before the device goes). Window thread.
void ShutdownMenus();
} // namespace platform
