// How the game ends when it is not asked through its window: a termination signal (SIGTERM,
// SIGINT, SIGHUP) or the loss of its display (the X server ended or the connection broke).
//
// A signal becomes a close request served by the window thread, exactly like the window's close
// button; if the game has not ended some seconds later (the window thread sits in a message box,
// or the quit itself is stuck), a watchdog thread saves what a normal quit saves and ends the
// process. A lost display can't be answered through the window any more: the game saves and ends
// at once, from the thread that noticed it. Neither path ever returns to the game.
//
// Threads: Install on the window thread after the window system started; the callbacks run on
// the watchdog thread or on the thread that found the display gone, while mode threads may still
// run: they must only write files (no SDL, no window, no locks that a mode thread may hold long).
#pragma once
#include <functional>
#include <string>

namespace platform {

struct LifelineCallbacks {
    // Asks the game to quit the normal way (runs on the watchdog thread; may post messages).
    std::function<void()> RequestQuit;
    // Saves what a normal quit saves; the process ends right after it.
    std::function<void()> SaveBeforeAbruptEnd;
};

// Installs the signal handlers, the watchdog and (on X11) the lost-display handler.
void InstallLifeline(const LifelineCallbacks& callbacks);
// Why the window system could not start (see InitWindowSystem), for the player's stderr.
std::string WindowSystemError();

namespace detail {
void SetWindowSystemError(const std::string& why);
}

} // namespace platform
