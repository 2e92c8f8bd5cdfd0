// Ending on a termination signal or on the loss of the display (see Lifeline.h).
#include "platform/Lifeline.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// A quit asked by a signal must be over by then; a normal quit takes well under a second.
constexpr auto kQuitGrace = std::chrono::seconds(8);

std::mutex g_errorMutex;
std::string g_windowError;

LifelineCallbacks g_callbacks;
std::atomic<bool> g_installed{false};
std::atomic<bool> g_ending{false};   // one abrupt end at a time
// Written by the signal handler: a pipe wakes the watchdog (write() is safe in a handler).
int g_wakePipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    if (g_wakePipe[1] >= 0) {
        const ssize_t ignored = write(g_wakePipe[1], &byte, 1);
        (void)ignored;
    }
}

// Saves and ends the process; never returns. The first caller wins, later ones wait for it.
[[noreturn]] void SaveAndEnd(int code) {
    if (g_ending.exchange(true)) {
        for (;;) pause();
    }
    if (g_callbacks.SaveBeforeAbruptEnd) g_callbacks.SaveBeforeAbruptEnd();
    std::fflush(nullptr);
    _exit(code);
}

void Watchdog() {
    char byte = 0;
    while (read(g_wakePipe[0], &byte, 1) != 1) {
    }
    std::fprintf(stderr, "vantleaf: ending on a termination signal\n");
    if (g_callbacks.RequestQuit) g_callbacks.RequestQuit();
    // A normal quit ends the process meanwhile; this thread only acts when it did not.
    std::this_thread::sleep_for(kQuitGrace);
    std::fprintf(stderr, "vantleaf: the quit did not finish; saving and ending\n");
    SaveAndEnd(0);
}

// Xlib calls this when the connection to the display broke (the server ended); returning would
// make Xlib exit() while the mode threads still run.
int OnDisplayLost(Display*) {
    std::fprintf(stderr, "vantleaf: the display closed; saving and ending\n");
    SaveAndEnd(1);
}

} // namespace

void InstallLifeline(const LifelineCallbacks& callbacks) {
    if (g_installed.exchange(true)) return;
    g_callbacks = callbacks;
    if (pipe(g_wakePipe) == 0) {
        struct sigaction sa {};
        sa.sa_handler = OnSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGINT, &sa, nullptr);
        sigaction(SIGHUP, &sa, nullptr);
        std::thread(Watchdog).detach();
    }
    // The same libX11 that SDL opened: the handler is process-wide.
    XSetIOErrorHandler(OnDisplayLost);
}

std::string WindowSystemError() {
    std::lock_guard<std::mutex> lk(g_errorMutex);
    return g_windowError;
}

void detail::SetWindowSystemError(const std::string& why) {
    std::lock_guard<std::mutex> lk(g_errorMutex);
    g_windowError = why;
}

} // namespace platform
