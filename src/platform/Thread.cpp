/*
 * Runs functions on std::threads behind Thread handles, and provides batons: recursive locks owned
 * by one thread that can be created, closed and looked up by name. A Thread's State is shared
 * between the handle and the running lambda. Starting again retires the previous State, and
 * ReapThreads or JoinRetiredThreads join retired threads later, never on the thread itself. Each
 * thread keeps a thread-local list of the batons it owns. When its function returns or the thread
 * ends, those batons are freed and marked abandoned, so the next Wait on them returns Abandoned.
 * Closing a baton bumps its generation, which makes pending waits fail.
 */
#include "platform/Thread.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// ------------------------------------------------------------------------------ threads
struct Thread::State {
    std::thread thread;
    std::mutex m;
    std::condition_variable cv;
    // Set before the thread launches and cleared only after the function returns, both under m, so
    // waiters on cv see a consistent flag.
    bool running = false;
    uint32_t exitCode = 0;
};

namespace {
void AbandonHeldBatons();
std::mutex g_threadsMutex;
// Handles whose thread may still run or is the calling thread; a thread cannot join itself without
// std::thread::join throwing.
std::vector<std::shared_ptr<Thread::State>> g_retired; // replaced handles, joined later
// Counts threads started whose function has not finished yet.
std::atomic<int> g_live{0};

// A handle of the calling thread is parked. A thread that has already ended is joined right away,
// since that join returns at once. A still-running one is parked so Start never blocks on it.
void Retire(std::shared_ptr<Thread::State> s) {
    if (!s || !s->thread.joinable()) return;
    if (s->thread.get_id() == std::this_thread::get_id()) {
        std::lock_guard<std::mutex> lk(g_threadsMutex);
        g_retired.push_back(std::move(s));
        return;
    }
    bool ended;
    {
        std::lock_guard<std::mutex> lk(s->m);
        ended = !s->running;
    }
    if (ended) {
        s->thread.join();
        return;
    }
    std::lock_guard<std::mutex> lk(g_threadsMutex);
    g_retired.push_back(std::move(s));
}
} // namespace

// Reset joins the thread, so destroying a Thread waits for its function unless the destructor runs
// on that very thread.
Thread::~Thread() { Reset(); }

std::shared_ptr<Thread::State> Thread::Current() const {
    std::lock_guard<std::mutex> lk(handleMutex_);
    return state_;
}

// handleMutex_ stays held until the std::thread is stored, so Reset, which takes the same mutex,
// never finds the new State without its thread. The lambda holds its own reference to s, so the
// State outlives the handle.
void Thread::Start(std::function<uint32_t()> fn) {
    ReapThreads();
    auto s = std::make_shared<State>();
    s->running = true;
    g_live.fetch_add(1);
    std::shared_ptr<State> old;
    std::lock_guard<std::mutex> lk(handleMutex_);
    old = std::move(state_);
    state_ = s;
    Retire(std::move(old));
    s->thread = std::thread([s, fn = std::move(fn)]() {
        const uint32_t code = fn();
        AbandonHeldBatons(); // before the thread reads as ended
        {
            std::lock_guard<std::mutex> lk(s->m);
            s->exitCode = code;
            s->running = false;
        }
        // Decremented after running is cleared, so LiveThreadCount never drops before StillRunning
        // turns false.
        g_live.fetch_sub(1);
        s->cv.notify_all();
    });
}

bool Thread::StillRunning() const {
    auto s = Current();
    if (!s) return false;
    std::lock_guard<std::mutex> lk(s->m);
    return s->running;
}

uint32_t Thread::ExitCode() const {
    auto s = Current();
    if (!s) return 0;
    std::lock_guard<std::mutex> lk(s->m);
    // While running this is StillActive; with no thread started it is 0.
    return s->running ? StillActive : s->exitCode;
}

// With no thread it returns true at once. A negative timeout waits without limit; otherwise the
// result is false on timeout.
bool Thread::Wait(int timeoutMs) const {
    auto s = Current();
    if (!s) return true;
    std::unique_lock<std::mutex> lk(s->m);
    if (timeoutMs < 0) {
        s->cv.wait(lk, [&] { return !s->running; });
        return true;
    }
    return s->cv.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return !s->running; });
}

// The handle is taken out under handleMutex_ but joined outside it, so other calls on this Thread
// do not block during the join.
void Thread::Reset() {
    std::shared_ptr<State> s;
    {
        std::lock_guard<std::mutex> lk(handleMutex_);
        s = std::move(state_);
        state_.reset();
    }
    if (!s || !s->thread.joinable()) return;
    if (s->thread.get_id() == std::this_thread::get_id()) {
        std::lock_guard<std::mutex> lk(g_threadsMutex);
        g_retired.push_back(std::move(s));
        return;
    }
    s->thread.join();
}

int LiveThreadCount() { return g_live.load(); }

// Only threads that have ended are taken, and they are joined outside g_threadsMutex so a slow
// join cannot stall Retire.
void ReapThreads() {
    std::vector<std::shared_ptr<Thread::State>> done;
    {
        std::lock_guard<std::mutex> lk(g_threadsMutex);
        for (auto it = g_retired.begin(); it != g_retired.end();) {
            bool ended;
            {
                std::lock_guard<std::mutex> lk2((*it)->m);
                ended = !(*it)->running;
            }
            if (ended && (*it)->thread.get_id() != std::this_thread::get_id()) {
                done.push_back(std::move(*it));
                it = g_retired.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& s : done)
        if (s->thread.joinable()) s->thread.join();
}

// Joins even running threads. It loops because joined threads may retire further handles while it
// waits; entries of the calling thread are left in place.
void JoinRetiredThreads() {
    for (;;) {
        std::vector<std::shared_ptr<Thread::State>> all;
        {
            std::lock_guard<std::mutex> lk(g_threadsMutex);
            for (auto it = g_retired.begin(); it != g_retired.end();) {
                if ((*it)->thread.get_id() != std::this_thread::get_id()) {
                    all.push_back(std::move(*it));
                    it = g_retired.erase(it);
                } else {
                    ++it;
                }
            }
        }
        if (all.empty()) return;
        for (auto& s : all)
            if (s->thread.joinable()) s->thread.join();
    }
}

// ------------------------------------------------------------------------------ batons
struct Baton::State {
    std::mutex m;
    std::condition_variable cv;
    // Set by Create and cleared by Close; Wait on a baton that does not exist fails at once.
    bool exists = false;
    std::thread::id owner;
    int depth = 0;           // recursion count of the owner
    bool abandoned = false;  // the last owner ended while holding it
    uint64_t generation = 0; // bumped by Close, so waiters of a closed baton fail
};

namespace {
// The name registry; function-local so batons that are globals of other files can register
// during static initialisation.
struct NameRegistry {
    std::mutex mutex;
    std::multimap<std::string, std::shared_ptr<Baton::State>> names;
};
NameRegistry& Names() {
    // Registering a baton lets NamedObjectExists find it by name.
    static NameRegistry* r = new NameRegistry; // never destroyed: globals unregister at exit
    return *r;
}

// Batons the current thread owns; given up when the thread ends.
struct HeldBatons {
    // Holds each baton once however deep the recursion; Add skips duplicates and Remove drops the
    // single entry.
    std::vector<std::shared_ptr<Baton::State>> held;
    ~HeldBatons() { GiveUpAll(); }
    // Only batons this thread still owns are touched; each is freed and marked abandoned. Waiters
    // are woken in every case.
    void GiveUpAll() {
        const auto me = std::this_thread::get_id();
        for (auto& s : held) {
            {
                std::lock_guard<std::mutex> lk(s->m);
                if (s->depth > 0 && s->owner == me) {
                    s->owner = std::thread::id();
                    s->depth = 0;
                    s->abandoned = true;
                }
            }
            s->cv.notify_all();
        }
        held.clear();
    }
    void Add(const std::shared_ptr<Baton::State>& s) {
        for (auto& h : held)
            if (h == s) return;
        held.push_back(s);
    }
    void Remove(const std::shared_ptr<Baton::State>& s) {
        for (auto it = held.begin(); it != held.end(); ++it)
            if (*it == s) {
                held.erase(it);
                return;
            }
    }
};
// Its destructor runs when any thread ends, so batons are given up even by threads not started
// through Thread.
thread_local HeldBatons t_held;
void AbandonHeldBatons() { t_held.GiveUpAll(); }
} // namespace

// Several batons may share a name; each gets its own registry entry.
Baton::Baton(const char* name) : name_(name ? name : ""), state_(std::make_shared<State>()) {
    NameRegistry& r = Names();
    std::lock_guard<std::mutex> lk(r.mutex);
    r.names.emplace(name_, state_);
}

// Removes only this baton's entry, leaving others of the same name.
Baton::~Baton() {
    NameRegistry& r = Names();
    std::lock_guard<std::mutex> lk(r.mutex);
    for (auto it = r.names.begin(); it != r.names.end(); ++it)
        if (it->second == state_) {
            r.names.erase(it);
            break;
        }
}

// Returns true when the baton already existed and false when this call created it. Creating it
// anew clears any abandoned mark.
bool Baton::Create(bool initiallyOwned) {
    {
        std::lock_guard<std::mutex> lk(state_->m);
        if (state_->exists) return true;
        state_->exists = true;
        state_->abandoned = false;
        state_->owner = std::thread::id();
        state_->depth = 0;
        if (initiallyOwned) {
            state_->owner = std::this_thread::get_id();
            state_->depth = 1;
        }
    }
    if (initiallyOwned) t_held.Add(state_);
    return false;
}

// The generation bump wakes every waiter and makes it return Timeout. The baton leaves only the
// caller's held list.
void Baton::Close() {
    {
        std::lock_guard<std::mutex> lk(state_->m);
        state_->exists = false;
        state_->owner = std::thread::id();
        state_->depth = 0;
        state_->abandoned = false;
        ++state_->generation;
    }
    t_held.Remove(state_);
    state_->cv.notify_all();
}

bool Baton::Exists() const {
    std::lock_guard<std::mutex> lk(state_->m);
    return state_->exists;
}

// Returns Timeout when the baton does not exist, when it was closed during the wait, or when
// timeoutMs runs out. The owner re-entering only deepens the count. The abandoned mark is reported
// once and then cleared. The lock is dropped before t_held is updated, because that list belongs
// to the calling thread.
WaitResult Baton::Wait(int timeoutMs) {
    const auto me = std::this_thread::get_id();
    std::unique_lock<std::mutex> lk(state_->m);
    if (!state_->exists) return WaitResult::Timeout;
    if (state_->depth > 0 && state_->owner == me) {
        ++state_->depth;
        return WaitResult::Acquired;
    }
    const uint64_t gen = state_->generation;
    auto ready = [&] { return state_->depth == 0 || state_->generation != gen; };
    if (timeoutMs < 0) {
        state_->cv.wait(lk, ready);
    } else if (!state_->cv.wait_for(lk, std::chrono::milliseconds(timeoutMs), ready)) {
        return WaitResult::Timeout;
    }
    if (state_->generation != gen || !state_->exists) return WaitResult::Timeout;
    state_->owner = me;
    state_->depth = 1;
    const bool abandoned = state_->abandoned;
    state_->abandoned = false;
    lk.unlock();
    t_held.Add(state_);
    return abandoned ? WaitResult::Abandoned : WaitResult::Acquired;
}

// Returns false for any thread other than the owner. Only the release that brings depth to 0 frees
// the baton and wakes waiters.
bool Baton::Release() {
    bool freed = false;
    {
        std::lock_guard<std::mutex> lk(state_->m);
        if (state_->depth == 0 || state_->owner != std::this_thread::get_id()) return false;
        if (--state_->depth == 0) {
            state_->owner = std::thread::id();
            freed = true;
        }
    }
    if (freed) {
        t_held.Remove(state_);
        state_->cv.notify_all();
    }
    return true;
}

bool Baton::Held() const {
    std::lock_guard<std::mutex> lk(state_->m);
    return state_->depth > 0;
}

bool Baton::OwnedByCaller() const {
    std::lock_guard<std::mutex> lk(state_->m);
    return state_->depth > 0 && state_->owner == std::this_thread::get_id();
}

// True when any baton registered under the name currently exists. The registry lock is taken
// before each baton's lock, in that order.
bool NamedObjectExists(const char* name) {
    if (!name) return false;
    NameRegistry& r = Names();
    std::lock_guard<std::mutex> lk(r.mutex);
    auto range = r.names.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        std::lock_guard<std::mutex> lk2(it->second->m);
        if (it->second->exists) return true;
    }
    return false;
}

} // namespace platform
