// Threads with an exit code, and the baton that chains the game's mode threads.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

// The exit code a thread reports while it still runs.
constexpr uint32_t StillActive = 259;

// A std::thread with an exit code and a "still active" query. A handle that never started a
// thread, or whose thread has ended, reads as not running. Starting again replaces the handle:
// the earlier thread (possibly still in its last steps) is retired and joined later, so a thread
// may even restart its own handle. Nothing here touches SDL.
class Thread {
public:
    Thread() = default;
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts fn on a new thread; its return value becomes the exit code.
    void Start(std::function<uint32_t()> fn);
    // True while the thread body runs.
    bool StillRunning() const;
    // StillActive while running; the body's result after; 0 for a handle never started.
    uint32_t ExitCode() const;
    // Waits until the thread has ended (timeoutMs < 0: no limit). True when it has ended.
    // Never call it on the window thread for a mode thread.
    bool Wait(int timeoutMs = -1) const;
    // Joins and forgets the thread (tests and shut-down).
    void Reset();

    struct State;

private:
    std::shared_ptr<State> Current() const;
    mutable std::mutex handleMutex_; // the handle may be replaced while other threads query it
    std::shared_ptr<State> state_;
};

// Number of platform::Thread bodies running right now in the process.
int LiveThreadCount();
// Joins every retired thread that has ended (cheap; called now and then).
void ReapThreads();
// Joins every retired thread, waiting for those still running (tests and shut-down).
void JoinRetiredThreads();

// The result of a wait on a baton.
enum class WaitResult { Acquired, Abandoned, Timeout };

// A named baton: a mutex with an owner thread, recursive like a Windows mutex, with timed waits.
// A thread that ends while owning it gives it up (the next wait reports Abandoned but owns it).
// "Existence" is the named-object notion: Create makes it exist, Close ends that.
class Baton {
public:
    explicit Baton(const char* name);
    ~Baton();
    Baton(const Baton&) = delete;
    Baton& operator=(const Baton&) = delete;

    // Makes the named object exist, optionally owned by the caller. Returns true when it
    // existed already (then ownership is not taken, like the named-mutex rule).
    bool Create(bool initiallyOwned);
    // Ends its existence (owner, if any, is forgotten; waiters are woken and fail).
    void Close();
    bool Exists() const;
    // Waits for ownership (timeoutMs < 0: no limit; 0: try only).
    WaitResult Wait(int timeoutMs = -1);
    // Gives up one level of ownership; false when the caller does not own it.
    bool Release();
    // True when some thread owns it right now.
    bool Held() const;
    bool OwnedByCaller() const;
    const std::string& Name() const { return name_; }

    struct State;

private:
    std::string name_;
    std::shared_ptr<State> state_;
};

// Does a named object of this name exist (a baton created and not closed)?
bool NamedObjectExists(const char* name);

} // namespace platform
