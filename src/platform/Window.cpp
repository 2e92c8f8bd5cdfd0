// The main window and its message loop, on SDL2 or headless (platform/Headless.h).
#include "platform/Window.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Dialog.h"
#include "platform/Graphics.h"
#include "platform/GraphicsInternal.h"
#include "platform/Headless.h"
#include "platform/Sound.h"
#include "platform/Input.h"
#include "platform/Lifeline.h"
#include "platform/InputInternal.h"
#include "platform/Text.h"
#include "platform/WindowInternal.h"

// The handle that callers get is the address of the single g_window; the struct carries no data,
// only an identity that Dispatch passes to the procedure and MainWindow returns.
struct platform::WindowObject {
    int unused = 0;
};

namespace platform {
namespace {

// One waiting entry of the loop: a message for the procedure, a scripted key change, or a task
// another thread wants run on the window thread.
struct Task {
    // Held through a shared_ptr by both the poster and the queue entry, so RunOnWindowThread can
    // still read `done` after the entry has been moved out of the queue and served; `done` is
    // written and read only under g_mutex.
    std::function<void()> fn;
    bool done = false;
};
// Only the member that matches `kind` is used: `m` for Message, `vk` for KeyUp and KeyDown, `task`
// for RunTask.
struct Entry {
    enum Kind { Message, KeyUp, KeyDown, RunTask } kind = Message;
    WindowMessage m;
    uint32_t vk = 0;
    std::shared_ptr<Task> task;
};

std::mutex g_mutex;                 // guards everything below that crosses threads
std::condition_variable g_cv;       // loop wake-ups, lockstep paints, finished tasks
std::deque<Entry> g_queue;
// Requests coalesce: any number of RequestRepaint calls before the loop serves one give a single
// MsgPaint.
bool g_repaintPending = false;
// Lockstep waiters aim at g_paintsTaken + 1, a paint taken after their request. Example: taken 6
// and done 5 means a paint is running; a request then targets 7, so the paint already under way
// does not release it.
uint64_t g_paintsTaken = 0;         // paints the loop has started to serve
uint64_t g_paintsDone = 0;          // paints it has finished
// Posting and taking are kept apart: a quit is taken only once the queue is empty, so messages
// posted before it are still served.
bool g_quitPosted = false;
int g_quitCode = 0;
bool g_quitTaken = false;
bool g_paintFirst = false;          // headless: a pending paint goes before the queue
bool g_loopServing = false;         // a loop thread exists and serves tasks
// Compared with the calling thread to decide whether RunOnWindowThread runs its task inline and
// whether RequestRepaint waits; a default id means no thread holds the role.
std::thread::id g_windowThread;
// Atomic because Wake and IsHeadless read it without holding g_mutex.
std::atomic<bool> g_headless{false};
bool g_lockstep = true;
int32_t g_headlessW = 1024, g_headlessH = 768;
// Counts like g_paintsDone, but headless::Enable resets it to zero, so PaintCount reports paints
// since then.
uint64_t g_paintCount = 0;

// Window-thread state.
WindowObject g_window;
// While false, Dispatch drops every message, so nothing reaches the procedure before
// CreateMainWindow or after DestroyMainWindow.
bool g_windowExists = false;
WindowProcFn g_proc = nullptr;
std::function<void()> g_loopHook;
SDL_Window* g_sdlWindow = nullptr;
// Atomic because Wake reads it from posting threads.
std::atomic<bool> g_videoStarted{false};
// The last outer rectangle that stands, as GetWindowRect returns it.
WinRect g_rect;
bool g_framed = false, g_topmost = false, g_shown = false;
// Placement we set ourselves: the events it causes are not user moves or sizes.
bool g_expectPos = false, g_expectSize = false;
// The client position and size we last asked SDL for, matched against the next MOVED or
// SIZE_CHANGED event.
int g_expectX = 0, g_expectY = 0, g_expectW = 0, g_expectH = 0;
// SDL event type used only to break SDL_WaitEventTimeout; it stays 0 when none is registered, and
// Wake then notifies only the condition variable.
std::atomic<Uint32> g_wakeEvent{0};
// Consecutive corrections of a move or size that the system did not take exactly (a window
// manager may offset or refuse them); after two the system's rectangle is taken as it is, so
// the two never argue without end.
int g_moveBacks = 0, g_sizeBacks = 0;

// Returns 0 without a procedure or a window, so messages arriving in those states are lost
// silently, not queued.
intptr_t Dispatch(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    if (!g_proc || !g_windowExists) return 0;
    return g_proc(&g_window, msg, wParam, lParam);
}

// The condition variable serves headless waits, lockstep painters and task waiters; the SDL event
// serves the SDL loop, which does not wait on g_cv.
void Wake() {
    g_cv.notify_all();
    const Uint32 wake = g_wakeEvent.load();
    if (!g_headless && g_videoStarted && wake != 0) {
        SDL_Event e{};
        e.type = wake;
        SDL_PushEvent(&e); // thread-safe; only wakes the loop
    }
}

// All zero when the window is borderless or there is no SDL window, so outer and client rectangles
// are then the same.
void Borders(int& top, int& left, int& bottom, int& right) {
    top = left = bottom = right = 0;
    if (g_sdlWindow && g_framed) SDL_GetWindowBordersSize(g_sdlWindow, &top, &left, &bottom, &right);
}

// Outer rectangle from SDL's client position and size.
WinRect OuterFromClient(int x, int y, int w, int h) {
    int bt, bl, bb, br;
    Borders(bt, bl, bb, br);
    // Example: client at (100,50), size 640x480, borders top 30 and 1 elsewhere gives
    // {99,20,741,531}.
    return WinRect{x - bl, y - bt, x + w + br, y + h + bb};
}

// How a move or size that the window system reports is answered.
enum class Answer { Echo, Keep, Other };

// The echo of our own move-back (`expect` set and `echoMatches`) is taken as it is. Otherwise the
// window procedure sees the proposed outer rectangle through `msg` and may ask for another one
// (`asked`): the window follows it at most twice in a row (`backs`), else the proposal stands.
// Records the rectangle that stands in g_rect (for Other the caller does, after moving back).
Answer AskProcedure(bool& expect, bool echoMatches, int& backs, uint32_t msg, const WinRect& proposed, WinRect& asked) {
    // Our own move or resize arriving as expected clears the expectation and the correction count
    // without asking the procedure.
    if (expect && echoMatches) {
        expect = false;
        backs = 0;
        g_rect = proposed;
        return Answer::Echo;
    }
    // `asked` starts equal to the proposal, so a procedure that leaves lParam alone yields Keep.
    asked = proposed;
    Dispatch(msg, 0, reinterpret_cast<intptr_t>(&asked));
    // Example: three disagreements in a row: backs goes 0 to 1, then 1 to 2, and the third sees
    // backs == 2, keeps the proposal and resets backs to 0.
    if (!(asked == proposed) && backs < 2) {
        ++backs;
        return Answer::Other;
    }
    backs = 0;
    g_rect = proposed;
    return Answer::Keep;
}

void ServeEntry(Entry& e) {
    switch (e.kind) {
    case Entry::Message:
        // A posted paint becomes a pending request, so it goes through ServePaint's coalescing and
        // counters; called on the window thread, RequestRepaint does not wait.
        if (e.m.msg == MsgPaint) {
            RequestRepaint();
        } else {
            Dispatch(e.m.msg, e.m.wParam, e.m.lParam);
        }
        break;
    case Entry::KeyDown:
        input::ScriptKey(static_cast<int>(e.vk), true);
        // An open dialog has the keyboard, as with the real window's overlay: the key is down
        // for the game's pumps but the window procedure does not see it, and Esc / Enter end
        // the newest dialog as its view does.
        if (OpenDialogCount() == 0) {
            Dispatch(MsgKeyDown, e.vk, 0);
        } else {
            input::OverlayTookPresses(static_cast<int>(e.vk));
            if (e.vk == static_cast<uint32_t>(vk::Escape) || e.vk == static_cast<uint32_t>(vk::Return))
                detail::DialogKey(e.vk == static_cast<uint32_t>(vk::Escape));
        }
        break;
    case Entry::KeyUp:
        input::ScriptKey(static_cast<int>(e.vk), false);
        break;
    case Entry::RunTask:
        // The task runs outside g_mutex; `done` is then set under the lock so the waiter's
        // predicate sees it, and notified after unlocking.
        e.task->fn();
        {
            std::lock_guard<std::mutex> lk(g_mutex);
            e.task->done = true;
        }
        g_cv.notify_all();
        break;
    }
}

void TranslateSdlEvent(const SDL_Event& ev) {
    // Input state sees every event first, including wake events and those the overlay takes.
    detail::InputOnSdlEvent(ev);
    if (ev.type == g_wakeEvent.load()) return;
    if (detail::OverlayActive() && detail::OverlayOnSdlEvent(ev)) {
        detail::InputOnOverlayTook(ev);
        return;
    }
    switch (ev.type) {
    case SDL_QUIT:
        Dispatch(MsgClose, 0, 0);
        break;
    case SDL_KEYDOWN: {
        const int vk = detail::VirtualKeyFromScancode(ev.key.keysym.scancode);
        // Bit 30 of lParam marks an auto-repeated key.
        if (vk != 0) Dispatch(MsgKeyDown, static_cast<uintptr_t>(vk), ev.key.repeat ? (1 << 30) : 0);
        break;
    }
    case SDL_MOUSEWHEEL: {
        int y = ev.wheel.y;
        if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
        if (y != 0) {
            // 120 per notch, placed in the high word of wParam as a 16-bit two's complement value.
            // Example: y = -1 gives -120, which is 0xFF88, so wParam 0xFF880000.
            const int delta = y * 120;
            Dispatch(MsgMouseWheel, static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16, 0);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_RIGHT) {
            // y goes in the high 16 bits and x in the low ones; negative coordinates keep only
            // their low 16 bits.
            const uint32_t lp = (static_cast<uint32_t>(ev.button.y & 0xFFFF) << 16) |
                                static_cast<uint32_t>(ev.button.x & 0xFFFF);
            Dispatch(MsgRButtonDown, 0, static_cast<intptr_t>(lp));
        }
        break;
    case SDL_WINDOWEVENT:
        // Events for any other SDL window are ignored.
        if (ev.window.windowID != SDL_GetWindowID(g_sdlWindow)) break;
        switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Dispatch(MsgClose, 0, 0);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            RequestRepaint();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // In MsgActivate, a wParam high word of 1 marks a minimised window, and a low word of
            // 1 marks it active, 0 inactive.
            Dispatch(MsgActivate, 1u << 16, 0);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN: {
            const bool minimised = (SDL_GetWindowFlags(g_sdlWindow) & SDL_WINDOW_MINIMIZED) != 0;
            Dispatch(MsgActivate, minimised ? (1u << 16) : 1u, 0);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            const bool minimised = (SDL_GetWindowFlags(g_sdlWindow) & SDL_WINDOW_MINIMIZED) != 0;
            Dispatch(MsgActivate, minimised ? (1u << 16) : 0u, 0);
            break;
        }
        case SDL_WINDOWEVENT_MOVED: {
            const int x = ev.window.data1, y = ev.window.data2;
            int w = 0, h = 0;
            // A MOVED event carries only the position, so the size is read from the window to
            // build the outer rectangle.
            SDL_GetWindowSize(g_sdlWindow, &w, &h);
            const WinRect proposed = OuterFromClient(x, y, w, h);
            WinRect asked;
            if (AskProcedure(g_expectPos, x == g_expectX && y == g_expectY, g_moveBacks, MsgMoving, proposed, asked) ==
                Answer::Other) {
                // The procedure kept the window where it was: move it back.
                int bt, bl, bb, br;
                Borders(bt, bl, bb, br);
                g_expectPos = true;
                // SDL places the client area, so the asked outer corner is shifted inward by the
                // borders.
                g_expectX = asked.left + bl;
                g_expectY = asked.top + bt;
                SDL_SetWindowPosition(g_sdlWindow, g_expectX, g_expectY);
                g_rect = asked;
            }
            break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            const int w = ev.window.data1, h = ev.window.data2;
            int x = 0, y = 0;
            SDL_GetWindowPosition(g_sdlWindow, &x, &y);
            const WinRect proposed = OuterFromClient(x, y, w, h);
            // Called before the procedure is asked, so it runs for echoes and corrections alike.
            detail::NotifyWindowResized();
            WinRect asked;
            const Answer answer =
                AskProcedure(g_expectSize, w == g_expectW && h == g_expectH, g_sizeBacks, MsgSizing, proposed, asked);
            // The echo of our own resize ends here and requests no repaint.
            if (answer == Answer::Echo) break;
            if (answer == Answer::Other) {
                int bt, bl, bb, br;
                Borders(bt, bl, bb, br);
                const int cw = asked.right - asked.left - bl - br;
                const int ch = asked.bottom - asked.top - bt - bb;
                // When the asked rectangle is no bigger than the borders, SDL is not resized, yet
                // g_rect still takes the asked rectangle.
                if (cw > 0 && ch > 0) {
                    g_expectSize = true;
                    g_expectW = cw;
                    g_expectH = ch;
                    SDL_SetWindowSize(g_sdlWindow, cw, ch);
                }
                g_rect = asked;
            }
            RequestRepaint();
            break;
        }
        default:
            break;
        }
        break;
    default:
        break;
    }
}

// Takes the pending paint, if any, and serves it.
int g_paintDepth = 0; // window thread: inside the window procedure's paint

void ServePaint() {
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        // The flag is cleared and the paint counted as taken before the dispatch, so a
        // RequestRepaint made during the paint sets it again and aims at the next paint.
        if (!g_repaintPending) return;
        g_repaintPending = false;
        ++g_paintsTaken;
    }
    ++g_paintDepth;
    Dispatch(MsgPaint, 0, 0);
    --g_paintDepth;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        ++g_paintsDone;
        ++g_paintCount;
    }
    // Wakes lockstep waiters in RequestRepaint, whose predicate checks g_paintsDone.
    g_cv.notify_all();
}

// Serves what waits in our own queue (posted messages, script, tasks), at most `limit` entries.
void ServeQueue(size_t limit = SIZE_MAX) {
    // Entries are popped one at a time and served with the lock released, so tasks and messages
    // may queue more entries meanwhile; with no limit those are served in the same call.
    for (; limit > 0; --limit) {
        Entry e;
        {
            std::lock_guard<std::mutex> lk(g_mutex);
            if (g_queue.empty()) return;
            e = std::move(g_queue.front());
            g_queue.pop_front();
        }
        ServeEntry(e);
    }
}

bool TakeQuit() {
    std::lock_guard<std::mutex> lk(g_mutex);
    // A quit waits behind every queued entry.
    if (g_quitPosted && g_queue.empty()) {
        g_quitTaken = true;
        return true;
    }
    return false;
}

void FailPendingTasks() {
    std::deque<Entry> rest;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        // Cleared first so RunOnWindowThread calls made from now on run inline instead of queueing
        // behind a loop that has stopped.
        g_loopServing = false;
        rest.swap(g_queue);
    }
    // Tasks still waiting run here, on the thread that ran the loop.
    for (auto& e : rest)
        if (e.kind == Entry::RunTask) ServeEntry(e);
}

} // namespace

// ------------------------------------------------------------------------------ set-up
bool InitWindowSystem() {
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        // The caller becomes the window thread before any loop runs.
        g_windowThread = std::this_thread::get_id();
        g_quitPosted = g_quitTaken = false;
        g_quitCode = 0;
        g_repaintPending = false;
        // Set here as well as in RunMessageLoop, so tasks posted between set-up and the loop are
        // queued rather than run inline on their posting thread.
        g_loopServing = true;
    }
    if (g_headless) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        detail::SetWindowSystemError(SDL_GetError());
        return false;
    }
    // With no display SDL falls back to drivers that show nothing: the game would run on
    // unseen. Only a player who asks for one of them (SDL_VIDEODRIVER) gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // The driver name is matched case-insensitively against SDL_VIDEODRIVER.
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        detail::SetWindowSystemError("no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set?)");
        return false;
    }
    g_videoStarted = true;
    // Registered once and kept across later set-ups; a failed registration (-1) leaves 0, so Wake
    // then pushes no SDL event.
    if (g_wakeEvent == 0) {
        const Uint32 ev = SDL_RegisterEvents(1);
        if (ev != static_cast<Uint32>(-1)) g_wakeEvent = ev;
    }
    return true;
}

bool DesktopSize(int32_t& w, int32_t& h) {
    if (g_headless) {
        w = g_headlessW;
        h = g_headlessH;
        return true;
    }
    SDL_DisplayMode mode;
    // The desktop mode of display 0 only; on failure w and h are left unchanged.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    w = mode.w;
    h = mode.h;
    return true;
}

bool IsHeadless() { return g_headless; }

bool detail::InPaint() { return g_paintDepth > 0; }

bool IsWindowThread() {
    std::lock_guard<std::mutex> lk(g_mutex);
    // Always false after ShutdownWindowSystem, which resets the id to one that names no thread.
    return g_windowThread == std::this_thread::get_id();
}

WindowHandle CreateMainWindow(const char* sjisTitle, WindowProcFn proc, const WinRect& rect) {
    g_proc = proc;
    g_framed = false;
    g_topmost = false;
    g_shown = false;
    g_rect = rect;
    if (!g_headless) {
        // The title is converted to UTF-8 with SjisToUtf8 before SDL sees it.
        const std::string title = SjisToUtf8(sjisTitle, std::char_traits<char>::length(sjisTitle));
        // Created hidden and borderless, matching g_framed and g_shown being false;
        // SetWindowFramed and ShowMainWindow change that later. With no border, rect is both the
        // outer and the client rectangle.
        g_sdlWindow = SDL_CreateWindow(title.c_str(), rect.left, rect.top, rect.right - rect.left,
                                       rect.bottom - rect.top,
                                       SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!g_sdlWindow) return nullptr;
        g_expectPos = g_expectSize = false;
    }
    // Must be set before MsgCreate, or Dispatch would drop it.
    g_windowExists = true;
    Dispatch(MsgCreate, 0, 0);
    return &g_window;
}

WindowHandle MainWindow() { return g_windowExists ? &g_window : nullptr; }

void DestroyMainWindow() {
    if (!g_windowExists) return;
    // MsgDestroy is sent while the window still exists; after the flag drops, Dispatch delivers
    // nothing more.
    Dispatch(MsgDestroy, 0, 0);
    g_windowExists = false;
    g_shown = false;
    // The SDL window itself stays until ShutdownWindowSystem: the renderer that draws into it
    // is released after the loop, and it must not outlive its window.
    if (g_sdlWindow) SDL_HideWindow(g_sdlWindow);
}

void ShutdownWindowSystem() {
    detail::ReleaseOverlayFont();
    g_windowExists = false;
    if (g_sdlWindow) {
        // The window goes before the video subsystem that made it.
        SDL_DestroyWindow(g_sdlWindow);
        g_sdlWindow = nullptr;
    }
    if (g_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        g_videoStarted = false;
    }
    std::lock_guard<std::mutex> lk(g_mutex);
    g_loopServing = false;
    g_windowThread = std::thread::id();
    g_proc = nullptr;
    g_loopHook = nullptr;
}

// ------------------------------------------------------------------------------ messages
intptr_t DefWindowProc(WindowHandle, uint32_t msg, uintptr_t, intptr_t) {
    // A close destroys the window but posts no quit; the procedure decides that.
    if (msg == MsgClose) DestroyMainWindow();
    return 0;
}

void PostWindowMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    {
        // Callable from any thread; Wake lets a blocked loop see the entry.
        std::lock_guard<std::mutex> lk(g_mutex);
        Entry e;
        e.kind = Entry::Message;
        e.m = WindowMessage{msg, wParam, lParam};
        g_queue.push_back(std::move(e));
    }
    Wake();
}

void PostQuitMessage(int code) {
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        // The queue is left as it is; the loop ends only after it drains, through TakeQuit.
        g_quitPosted = true;
        g_quitCode = code;
    }
    Wake();
}

void RequestRepaint() {
    bool wasPending;
    uint64_t target;
    bool wait;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        wasPending = g_repaintPending;
        // target is a paint that starts after this request, as in g_paintsTaken's rule.
        g_repaintPending = true;
        target = g_paintsTaken + 1;
        // Only headless lockstep from another thread waits; the window thread waiting on itself
        // would never be served.
        wait = g_headless && g_lockstep && g_loopServing && !g_quitTaken &&
               g_windowThread != std::this_thread::get_id();
    }
    // An already pending paint has woken the loop before, so only the condition variable is
    // notified again.
    if (!wasPending) Wake();
    else g_cv.notify_all();
    if (!wait) return;
    // Lockstep (headless tests): the tick waits for its frame, at most a few real seconds.
    std::unique_lock<std::mutex> lk(g_mutex);
    g_cv.wait_for(lk, std::chrono::seconds(3), [&] {
        // The wait also ends when lockstep is turned off, the loop stops serving or a quit is
        // taken, so a tick never hangs past those states.
        return g_paintsDone >= target || !g_lockstep || !g_loopServing || g_quitTaken;
    });
}

void ValidateWindow() {
    // Paints are taken off the pending flag when they are served; nothing else is needed.
}

void SetLoopHook(std::function<void()> hook) { g_loopHook = std::move(hook); }

bool PumpOnce(int waitMs) {
    if (TakeQuit()) return false;
    bool anything;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        // Measured before anything is served: it decides whether this iteration may block waiting
        // for input.
        anything = !g_queue.empty() || g_repaintPending || g_quitPosted;
    }
    if (g_headless && g_paintFirst) {
        // What was queued before this iteration waits for the paint; what comes in meanwhile
        // waits for the next iteration's paint.
        size_t queued;
        {
            std::lock_guard<std::mutex> lk(g_mutex);
            queued = g_queue.size();
        }
        ServePaint();
        // The count taken before the paint limits this call to what was queued earlier; later
        // entries wait for the next iteration.
        ServeQueue(queued);
        if (!anything && waitMs > 0) {
            std::unique_lock<std::mutex> lk(g_mutex);
            g_cv.wait_for(lk, std::chrono::milliseconds(waitMs),
                          [] { return !g_queue.empty() || g_repaintPending || g_quitPosted; });
        }
        // The synthetic wheel is sent after queued entries, in the same form as an SDL wheel
        // event.
        const int wheel = input::TakeSyntheticWheel();
        if (wheel != 0)
            Dispatch(MsgMouseWheel, static_cast<uintptr_t>(static_cast<uint16_t>(wheel)) << 16, 0);
    } else if (g_headless) {
        if (!anything && waitMs > 0) {
            std::unique_lock<std::mutex> lk(g_mutex);
            g_cv.wait_for(lk, std::chrono::milliseconds(waitMs),
                          [] { return !g_queue.empty() || g_repaintPending || g_quitPosted; });
        }
        ServeQueue();
        const int wheel = input::TakeSyntheticWheel();
        if (wheel != 0)
            Dispatch(MsgMouseWheel, static_cast<uintptr_t>(static_cast<uint16_t>(wheel)) << 16, 0);
    } else {
        SDL_Event ev;
        bool got = false;
        // Blocks only when nothing of our own is pending; PostWindowMessage and similar calls
        // break the wait through the registered wake event.
        if (!anything && waitMs > 0) got = SDL_WaitEventTimeout(&ev, waitMs) != 0;
        else got = SDL_PollEvent(&ev) != 0;
        while (got) {
            TranslateSdlEvent(ev);
            got = SDL_PollEvent(&ev) != 0;
        }
        ServeQueue();
    }
    // At most one paint per iteration, after events and queued entries have had their chance to
    // ask for it.
    ServePaint();
    if (g_loopHook) g_loopHook();
    if (!g_headless) ProcessTextureQueue();
    // False once the quit is taken, which also ends RunMessageLoop.
    return !TakeQuit();
}

int RunMessageLoop() {
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        g_windowThread = std::this_thread::get_id();
        g_loopServing = true;
    }
    while (PumpOnce(kLoopIdleWaitMs)) {
    }
    // Any task still queued runs before the loop returns, so no RunOnWindowThread caller waits for
    // ever.
    FailPendingTasks();
    return g_quitCode;
}

bool QuitPosted() {
    std::lock_guard<std::mutex> lk(g_mutex);
    // Reports the taken quit, not the posted one: true only once the loop has seen the quit with
    // an empty queue.
    return g_quitTaken;
}

int QuitCode() {
    std::lock_guard<std::mutex> lk(g_mutex);
    return g_quitCode;
}

void RunOnWindowThread(const std::function<void()>& fn) {
    auto task = std::make_shared<Task>();
    task->fn = fn;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        // Runs inline when no loop serves, when the caller is the window thread (waiting there
        // would wait on itself) or when no window thread is set.
        if (!g_loopServing || g_windowThread == std::this_thread::get_id() ||
            g_windowThread == std::thread::id()) {
            task.reset();
        } else {
            Entry e;
            e.kind = Entry::RunTask;
            e.task = task;
            g_queue.push_back(std::move(e));
        }
    }
    if (!task) {
        fn();
        return;
    }
    Wake();
    std::unique_lock<std::mutex> lk(g_mutex);
    // Waits without a timeout; the loop or FailPendingTasks must serve the task to release it.
    g_cv.wait(lk, [&] { return task->done; });
}

void PostToWindowThread(std::function<void()> fn) {
    // Unlike RunOnWindowThread, the task always queues, even with no loop serving, never runs
    // inline and is not waited for.
    auto task = std::make_shared<Task>();
    task->fn = std::move(fn);
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        Entry e;
        e.kind = Entry::RunTask;
        e.task = task;
        g_queue.push_back(std::move(e));
    }
    Wake();
}

// ------------------------------------------------------------------------------ placement
WinRect GetWindowRect() { return g_rect; }

void SetWindowFramed(bool framed) {
    g_framed = framed;
    if (g_sdlWindow) {
        SDL_SetWindowBordered(g_sdlWindow, framed ? SDL_TRUE : SDL_FALSE);
        // A framed window is also resizable; a borderless one is neither.
        SDL_SetWindowResizable(g_sdlWindow, framed ? SDL_TRUE : SDL_FALSE);
    }
}

void SetWindowTopmost(bool topmost) {
    g_topmost = topmost;
    if (g_sdlWindow) SDL_SetWindowAlwaysOnTop(g_sdlWindow, topmost ? SDL_TRUE : SDL_FALSE);
}

void SetWindowPosSize(int32_t x, int32_t y, int32_t w, int32_t h) {
    // x, y, w, h describe the outer rectangle, which g_rect takes at once, before SDL reports
    // anything.
    g_rect = WinRect{x, y, x + w, y + h};
    if (!g_sdlWindow) return;
    int bt, bl, bb, br;
    Borders(bt, bl, bb, br);
    // Example: outer 800x600 at (0,0) with borders top 30 and 1 elsewhere puts the client at
    // (1,30) with size 798x569.
    const int cw = w - bl - br, ch = h - bt - bb;
    g_expectPos = true;
    g_expectX = x + bl;
    g_expectY = y + bt;
    SDL_SetWindowPosition(g_sdlWindow, g_expectX, g_expectY);
    if (cw > 0 && ch > 0) {
        int curW = 0, curH = 0;
        SDL_GetWindowSize(g_sdlWindow, &curW, &curH);
        // g_expectSize is set only when a size change is actually asked.
        if (curW != cw || curH != ch) {
            g_expectSize = true;
            g_expectW = cw;
            g_expectH = ch;
            SDL_SetWindowSize(g_sdlWindow, cw, ch);
        }
    }
}

void ShowMainWindow() {
    const bool wasShown = g_shown;
    g_shown = true;
    if (g_sdlWindow) {
        SDL_ShowWindow(g_sdlWindow);
        SDL_RaiseWindow(g_sdlWindow);
    }
    // Only the first show queues an activation and prepares the overlay font; every call asks for
    // a repaint.
    if (!wasShown) PostWindowMessage(MsgActivate, 1, 0);
    RequestRepaint();
    if (!wasShown) detail::PrepareOverlayFont();
}

void ClientToScreen(int32_t& x, int32_t& y) {
    // With an SDL window, its reported client position is added; otherwise Borders gives zeros, so
    // only g_rect's top-left corner is added.
    if (g_sdlWindow) {
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(g_sdlWindow, &wx, &wy);
        x += wx;
        y += wy;
        return;
    }
    int bt, bl, bb, br;
    Borders(bt, bl, bb, br);
    x += g_rect.left + bl;
    y += g_rect.top + bt;
}

bool MainWindowFramed() { return g_framed; }
bool MainWindowTopmost() { return g_topmost; }
bool MainWindowShown() { return g_shown; }

namespace {
// Kept after the window takes it, so GetWindowIcon can return it and ApplyIcon can apply it again.
std::vector<uint32_t> g_icon;
int32_t g_iconW = 0, g_iconH = 0;

void ApplyIcon() {
    if (!g_sdlWindow || g_icon.empty()) return;
    // The surface wraps g_icon's pixels with a 4-byte-per-pixel pitch; freeing it leaves g_icon
    // untouched.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(g_icon.data(), g_iconW, g_iconH, 32, g_iconW * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(g_sdlWindow, surface);
    SDL_FreeSurface(surface);
}
} // namespace

void SetWindowIcon(const uint32_t* argb, int32_t w, int32_t h) {
    // Icons from 1x1 up to 256x256 are accepted; anything else is ignored and the previous icon
    // stays.
    if (!argb || w <= 0 || h <= 0 || w > 256 || h > 256) return;
    g_icon.assign(argb, argb + static_cast<size_t>(w) * static_cast<size_t>(h));
    g_iconW = w;
    g_iconH = h;
    ApplyIcon();
}

bool GetWindowIcon(std::vector<uint32_t>& argb, int32_t& w, int32_t& h) {
    if (g_icon.empty()) return false;
    argb = g_icon;
    w = g_iconW;
    h = g_iconH;
    return true;
}

SDL_Window* detail::MainSdlWindow() { return g_sdlWindow; }

// ------------------------------------------------------------------------------ headless
namespace headless {

void Enable(int32_t width, int32_t height) {
    // Clears boxes and popups from an earlier run and records sound events while headless.
    ClearMessageBoxes();
    ClearPopups();
    SetBoxesOnWindowThread(false);
    sound::SetEventRecording(true);
    std::lock_guard<std::mutex> lk(g_mutex);
    g_headless = true;
    g_paintFirst = false;
    g_lockstep = true;
    g_headlessW = width;
    g_headlessH = height;
    // Resets queue, quit and paint count, but not g_paintsTaken or g_paintsDone, which only ever
    // grow.
    g_queue.clear();
    g_repaintPending = false;
    g_paintCount = 0;
    g_quitPosted = g_quitTaken = false;
}

void Disable() {
    std::lock_guard<std::mutex> lk(g_mutex);
    // Only the mode flag changes; queued entries and counters stay as they were.
    g_headless = false;
}

bool Enabled() { return g_headless; }

void SetLockstep(bool on) {
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        g_lockstep = on;
    }
    // Waiters in RequestRepaint re-check their predicate and leave at once when lockstep is turned
    // off.
    g_cv.notify_all();
}

void PushKey(uint32_t vk, bool down) {
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        Entry e;
        e.kind = down ? Entry::KeyDown : Entry::KeyUp;
        e.vk = vk;
        g_queue.push_back(std::move(e));
    }
    // Notifies only the condition variable, since the headless loop waits on it rather than on
    // SDL.
    g_cv.notify_all();
}

void PushMessage(const WindowMessage& m) {
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        Entry e;
        e.kind = Entry::Message;
        e.m = m;
        g_queue.push_back(std::move(e));
    }
    g_cv.notify_all();
}

void PushWheel(int notches) {
    // Example: 2 notches give 240, 0x00F0, so wParam 0x00F00000.
    const int delta = notches * 120;
    PushMessage(WindowMessage{MsgMouseWheel, static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16, 0});
}

void PushRButton(int32_t x, int32_t y) {
    const uint32_t lp = (static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF);
    PushMessage(WindowMessage{MsgRButtonDown, 0, static_cast<intptr_t>(lp)});
}

void PushClose() { PushMessage(WindowMessage{MsgClose, 0, 0}); }
void PushCommand(uint32_t command) { PushMessage(WindowMessage{MsgCommand, command, 0}); }
void PushActivate(bool minimised) {
    // The same wParam rule as SDL activation: high word 1 for minimised, else low word 1 for
    // active.
    PushMessage(WindowMessage{MsgActivate, minimised ? (1u << 16) : 1u, 0});
}

bool Pump(int waitMs) { return PumpOnce(waitMs); }

uint64_t PaintCount() {
    std::lock_guard<std::mutex> lk(g_mutex);
    return g_paintCount;
}

bool RepaintPending() {
    std::lock_guard<std::mutex> lk(g_mutex);
    return g_repaintPending;
}

void SetPaintFirst(bool on) {
    std::lock_guard<std::mutex> lk(g_mutex);
    // Takes effect in the next PumpOnce.
    g_paintFirst = on;
}

int TasksWaiting() {
    std::lock_guard<std::mutex> lk(g_mutex);
    int n = 0;
    // Counts only queued tasks, not messages or keys.
    for (const Entry& e : g_queue)
        if (e.kind == Entry::RunTask) ++n;
    return n;
}

} // namespace headless
} // namespace platform
