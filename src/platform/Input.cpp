// Keyboard, game pads and mouse: the real backend fed by SDL events on the window thread, and
// the scripted backend that tests and the headless harness drive.
#include "platform/Input.h"
#include "platform/InputInternal.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cstring>
#include <functional>
#include <mutex>

#include "platform/Clock.h"
#include "platform/Thread.h"

namespace platform::input {
namespace {

struct PadSlot {
    SDL_Joystick* joy = nullptr;
    SDL_JoystickID id = -1;
    bool attached = false;
    PadState state;
};

struct MouseData {
    int x = 0, y = 0;
    int clientW = 0, clientH = 0;
};

constexpr size_t kLogLimit = 1024;

// How long keys that were down when the keyboard focus went keep reading down while it is away
// (a notification that takes it for a moment, a quick look at another window): long enough for
// such a moment, short enough that a key let go meanwhile is not felt as stuck.
constexpr uint32_t kFocusGraceMs = 500;
// After a moment's absence, how long the keys not reported held still read down once the focus
// is back.
constexpr uint32_t kFocusSettleMs = 150;

// How a tick reads a key: as it is at the moment of the read, as down all through the tick (a
// press of no length), or as up all through the tick (the up between two presses).
enum TickRead : uint8_t { kAsItIs = 0, kPressOfNoLength = 1, kUpBetweenPresses = 2 };

// How many of a key's latest presses keep the time they were made at (a power of two). The ticks
// only ever look at the presses made since the last tick and one before: more than this between
// two ticks would take 16 taps a second and a tick of half a second. A press older than the
// latest kPressTimes counts as old (a newer one is read in its place).
constexpr uint64_t kPressTimes = 8;

// One key or mouse button as the game reads it: a small record with two writers, each of which
// writes only its own fields, so that however the two threads interleave no press is lost and
// none is counted twice.
//
// Presses are numbered 1, 2, 3, ... in the order the device reports them; `presses` below is the
// number of the latest. A tick reads each press once: a press that began and ended between two
// ticks (a touchpad's tap gives a click of no length) makes the whole next tick read the key
// down; a press after it waits for a tick that reads the key up, so a quick double tap stays two
// presses and never becomes one long hold. (A key a tick found held, let go and pressed again
// before the next tick, was never seen up: it reads held on.) So the ticks show at most one press
// every two ticks, and taps faster than that never wait in line: a press that waited for a tick
// already gives way to a newer one, and none is read more than kPressWaitMaxMs after it was made.
// A press is read by the first or second tick after it (the second of a double tap within one
// tick, by the third), or dropped; the presses read are the newest.
//
// The device's side (the window thread's events, or the script):
//   downAndPresses   bit 0: down now; the bits above: presses. A press sets both in one atomic
//                    step, a release clears bit 0; the reader's reads never write it.
//   pressTimes       the clock at each of the latest presses: press n in slot n % kPressTimes,
//                    beside the low 32 bits of n (a slot a newer press took tells that it is not
//                    n's). Written before the press is counted in downAndPresses.
//   givenAway        presses up to this number went to a dialog, box or menu over the frame.
//   ignoredUntilUp   a dialog or menu took the key held now: it reads up until it is let go.
//   heldOverAbsence  the key was down as keyboard-focus absence number n began, and was let go
//                    on the device then; it reads down, as that same press, while the absence's
//                    hold lasts (see FocusState). 0: none.
//   playerHolds      scripted backend only: the key as the player holds it while unfocused.
// The tick reader's side (the one thread that begins the ticks, see BeginTick):
//   taken            presses up to this number are done with: read by a tick, or dropped.
//   tickRead         how this tick reads the key.
//   tickPress        with kPressOfNoLength, the press this tick reads.
//   pressesAtTick    presses as this tick began.
// Invariants (each number only grows, until the record is cleared):
//   taken, givenAway and pressesAtTick are at most presses; tickPress is at most taken;
//   the presses still waiting for a tick are those above the larger of taken and givenAway;
//   a press counted in downAndPresses has its time in pressTimes until kPressTimes newer presses
//   are (a reader that finds a press finds its time, or finds it old);
//   as a tick begins, the presses still waiting are at most kPressWaitMaxMs old, and all made
//   since the last tick began, but for at most one (the latest) that waited for it;
//   a read that finds the key down by its latest press, on a tick that reads it as it is, takes
//   that press at once (the device never looks at `taken`, so a press the read saw is never
//   handed to a later tick as a press of no length).
struct Switch {
    // The device's side.
    std::atomic<uint64_t> downAndPresses{0};
    std::array<std::atomic<uint64_t>, kPressTimes> pressTimes{};
    std::atomic<uint64_t> givenAway{0};
    std::atomic<uint8_t> ignoredUntilUp{0};
    std::atomic<uint32_t> heldOverAbsence{0};
    std::atomic<uint8_t> playerHolds{0};
    // The reader's side.
    std::atomic<uint64_t> taken{0};
    std::atomic<uint8_t> tickRead{kAsItIs};
    std::atomic<uint64_t> tickPress{0};
    std::atomic<uint64_t> pressesAtTick{0};
};

// The keyboard focus as the key table sees it. Each absence has a number; the keys down as it
// begins are held over it (read down) until `holdUntil`, which the return may move. Once the
// reader has seen a hold end it notes that in `holdOverFor`, its own field: an ended hold never
// comes back, however the wrapping clock comes round to `holdUntil` again.
struct FocusState {
    // The device's side.
    std::atomic<bool> away{false};
    std::atomic<uint32_t> absence{0};   // the number of the latest absence (from 1)
    std::atomic<uint32_t> holdUntil{0};
    // The reader's side.
    std::atomic<uint32_t> holdOverFor{0};
};

// The keys and buttons of one backend (the devices, or the script).
struct Device {
    std::array<Switch, 256> keys;
    Switch left, right;
    FocusState focus;
};

// The ticks as their one reader has begun them.
struct TickClock {
    std::atomic<bool> started{false};
    std::atomic<uint32_t> at{0};       // the clock as the last tick began
    std::atomic<uint32_t> interval{0}; // from the tick before it to that one
    std::atomic<uint64_t> reader{0};   // the thread that began it (see ReaderId)
};

// A number of the calling thread's own, never given to another thread (the address of a
// thread-local could be, once a thread has ended).
uint64_t ReaderId() {
    static std::atomic<uint64_t> next{1};
    thread_local const uint64_t id = next.fetch_add(1);
    return id;
}

struct InputStore {
    std::atomic<bool> scripted{false};
    std::atomic<uint64_t> scriptResets{0}; // see PressEpoch

    Device real, script;
    TickClock ticks;
    std::atomic<const Baton*> tickGuard{nullptr};

    std::mutex mutex; // pads, mouse, synthetic log
    PadSlot realPads[kMaxPads];
    int realPadCount = 0;
    PadState scriptPads[kMaxPads];
    int scriptPadCount = 0;
    int scriptLost[kMaxPads] = {};
    MouseData realMouse;
    MouseData scriptMouse;
    std::vector<std::string> log;

    std::atomic<int> wheelQueue{0};
    std::atomic<bool> clip{false};
    std::atomic<int> showCount{0};
    std::atomic<int> cursorShape{0};
    int appliedShape = 0;              // window thread only
    SDL_Cursor* shapeCursor = nullptr; // window thread only
    // Window-thread requests (real backend).
    std::atomic<bool> warpPending{false};
    std::atomic<int> warpX{0}, warpY{0};
    std::atomic<uint32_t> requestEvent{0};
    std::atomic<SDL_Window*> window{nullptr}; // written by the window thread
};

InputStore& Store() {
    static InputStore s;
    return s;
}

std::atomic<void (*)()> g_stepHook{nullptr};
void StepHook() {
    if (auto hook = g_stepHook.load()) hook();
}

bool VideoRunning() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// The event type of the input layer's own requests to the window thread (0 = none yet).
uint32_t RequestEventType() {
    InputStore& s = Store();
    uint32_t type = s.requestEvent.load();
    if (type == 0) {
        type = SDL_RegisterEvents(1);
        if (type == static_cast<uint32_t>(-1)) return 0;
        uint32_t expected = 0;
        if (!s.requestEvent.compare_exchange_strong(expected, type)) type = expected;
    }
    return type;
}

// Asks the window thread to apply the cursor state (clip, warp, show count).
void RequestWindowWork() {
    InputStore& s = Store();
    if (s.scripted.load() || !VideoRunning()) return;
    uint32_t type = RequestEventType();
    if (type == 0) return;
    SDL_Event ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = type;
    SDL_PushEvent(&ev);
}

void AddLog(InputStore& s, std::string line) {
    if (s.log.size() >= kLogLimit) s.log.erase(s.log.begin());
    s.log.push_back(std::move(line));
}

uint32_t HatToHundredths(uint8_t hat) {
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return 0xFFFFFFFFu;
    }
}

void ReadJoystickNow(PadSlot& p) {
    if (!p.joy) return;
    if (SDL_JoystickNumAxes(p.joy) > 0) p.state.x = ScaleAxis(SDL_JoystickGetAxis(p.joy, 0));
    if (SDL_JoystickNumAxes(p.joy) > 1) p.state.y = ScaleAxis(SDL_JoystickGetAxis(p.joy, 1));
    p.state.hat = SDL_JoystickNumHats(p.joy) > 0 ? HatToHundredths(SDL_JoystickGetHat(p.joy, 0)) : 0xFFFFFFFFu;
    int nb = std::min(SDL_JoystickNumButtons(p.joy), kPadButtons);
    for (int b = 0; b < nb; ++b) p.state.buttons[b] = SDL_JoystickGetButton(p.joy, b) ? 0x80 : 0;
}

PadSlot* FindPad(InputStore& s, SDL_JoystickID id) {
    for (int i = 0; i < s.realPadCount; ++i)
        if (s.realPads[i].joy && s.realPads[i].id == id) return &s.realPads[i];
    return nullptr;
}

Device& Active(InputStore& s) { return s.scripted.load() ? s.script : s.real; }

// Wrapping millisecond times: true while `now` is before `until`.
bool Before(uint32_t now, uint32_t until) { return static_cast<int32_t>(until - now) > 0; }

// Milliseconds from `then` to `now` on the wrapping clock; 0 when `then` is later.
uint32_t Since(uint32_t now, uint32_t then) {
    const int32_t d = static_cast<int32_t>(now - then);
    return d > 0 ? static_cast<uint32_t>(d) : 0;
}

// ---------------------------------------------------------------- one key or button
// Raises a count of presses to n (never lowers it).
void RaiseTo(std::atomic<uint64_t>& count, uint64_t n) {
    uint64_t v = count.load();
    while (v < n && !count.compare_exchange_weak(v, n)) {
    }
}

uint64_t PressesOf(uint64_t downAndPresses) { return downAndPresses >> 1; }
bool DownIn(uint64_t downAndPresses) { return (downAndPresses & 1) != 0; }
bool IsDown(const Switch& k) { return DownIn(k.downAndPresses.load()); }

// The device's side.

// Notes the clock at press number `press`, in its slot of the latest presses' times.
void NotePressTime(Switch& k, uint64_t press, uint32_t at) {
    k.pressTimes[press % kPressTimes].store(uint64_t{at} << 32 | static_cast<uint32_t>(press));
}

// A new press: down, and one press more; false when the key is down already (a repeat, or a
// key held). Its time is noted before it counts, so a reader that finds the press finds when it
// was made.
bool CountPress(Switch& k) {
    const uint32_t now = TimeMs();
    uint64_t v = k.downAndPresses.load();
    do {
        if (DownIn(v)) return false;
        NotePressTime(k, PressesOf(v) + 1, now);
    } while (!k.downAndPresses.compare_exchange_weak(v, v + 3)); // one more press, and down
    return true;
}

// Down again as the press it was down by (a key held through a focus change): no new press.
void DownAgainWithoutPress(Switch& k) { k.downAndPresses.fetch_or(1); }

void LetGo(Switch& k) { k.downAndPresses.fetch_and(~uint64_t{1}); }

// Every press so far went to a dialog, box or menu: no tick reads it. A key still held reads held.
void GiveAwayPressesSoFar(Switch& k) { RaiseTo(k.givenAway, PressesOf(k.downAndPresses.load())); }

// The reader's side.

// True while the hold over focus absence `absence` lasts; notes its end, for good.
bool HoldLasts(FocusState& f, uint32_t absence) {
    if (absence == 0 || f.absence.load() != absence || f.holdOverFor.load() == absence) return false;
    if (Before(TimeMs(), f.holdUntil.load())) return true;
    f.holdOverFor.store(absence);
    return false;
}

// What a read finds: the key down or up, and when down, the number of the press it reads.
struct KeyRead {
    bool down;
    uint64_t press;
};

// The key as this tick reads it (a key a dialog took reads up). A press it finds held is taken,
// on a tick that reads the key as it is (one that reads an earlier press leaves it to a later
// tick, after the up between them).
KeyRead ReadAndTake(Switch& k, FocusState& f) {
    if (k.ignoredUntilUp.load()) return {false, 0};
    const uint8_t how = k.tickRead.load();
    if (how == kUpBetweenPresses) return {false, 0};
    const uint64_t tickPress = k.tickPress.load();
    if (how == kPressOfNoLength && tickPress > k.givenAway.load()) return {true, tickPress};
    const uint64_t v = k.downAndPresses.load();
    StepHook();
    if (DownIn(v)) {
        if (how == kAsItIs) RaiseTo(k.taken, PressesOf(v));
        return {true, PressesOf(v)};
    }
    // Held over a focus change: still the press it was held by as the focus went.
    if (HoldLasts(f, k.heldOverAbsence.load())) return {true, PressesOf(v)};
    return {false, 0};
}

// The start of a tick, for one key: which of the presses waiting since the last tick this one
// reads, and how.
//
// A press waits for a tick for a while. The game ticks every 20 to 60 ms: its sleep adapts until
// a frame takes about 36 ms at the usual speed and 60 at the slowest, so on a screen that reads
// the keys a press is taken well within 100 ms. A machine too slow for that pace ticks less
// often, and a press waits for two of its ticks instead; never more than half a second, though:
// a press is read by then or not at all, since a press read later acts on what the player no
// longer looks at (a fresh tap waits behind a line of old ones, and answers a question seconds
// after the player gave up on it). Taps faster than the ticks can show them (one every two ticks:
// down, then up before the next) would otherwise pile up in that line, so a press that waited
// for a tick already gives way to a newer one: the ticks show the newest presses, each within a
// tick or two, and a quick double tap still shows as two. A press older than a tick's wait,
// found by the first tick of the next screen (each screen ticks on a thread of its own), was
// made where nothing read the keys (the wait between two screens, a pose that reads none): it
// belongs to no screen, and the next one never sees it. A tick of the same screen that took
// longer than its pace (a picture decoded, a loaded machine's hitch) keeps the presses made
// meanwhile, up to half a second old, since the screen still showed and the player pressed at
// it; a gap of more than a second on one thread is no hitch, though: the thread was on
// something that reads no keys.
constexpr uint32_t kPressWaitMinMs = 100;
constexpr uint32_t kPressWaitMaxMs = 500;
constexpr uint32_t kTickStallMaxMs = 1000;

struct TickStart {
    uint32_t now;
    uint32_t wait; // a moment by the pace of the last ticks (two of them, kept within 100..500 ms):
                   // how old a press the next screen's first tick still takes
    bool late;     // no tick of this screen came for longer than a press waits (see above)
};

// True when the key's press number `press` was made at most `ms` before `now`; false too when
// the key's latest press times no longer hold it (it is older than kPressTimes presses).
bool MadeWithin(const Switch& k, uint64_t press, uint32_t now, uint32_t ms) {
    const uint64_t slot = k.pressTimes[press % kPressTimes].load();
    if (static_cast<uint32_t>(slot) != static_cast<uint32_t>(press)) return false;
    return Since(now, static_cast<uint32_t>(slot >> 32)) <= ms;
}

void StartTick(Switch& k, const TickStart& t) {
    const uint64_t v = k.downAndPresses.load();
    const bool down = DownIn(v);
    const uint64_t presses = PressesOf(v);
    const uint64_t atLastTick = k.pressesAtTick.load();
    const bool afterPressOfNoLength = k.tickRead.load() == kPressOfNoLength;
    uint64_t done = std::max(k.taken.load(), k.givenAway.load());
    if (presses > done && t.late) {
        // Dropped: only the latest press, made a moment ago (during the last tick), is this
        // screen's.
        const bool latestRecent = presses > atLastTick && MadeWithin(k, presses, t.now, t.wait);
        done = latestRecent ? presses - 1 : presses;
    }
    if (presses > done) {
        // Dropped: the presses that waited for the last tick, but the latest (a newer one takes
        // their place), and any press older than the longest wait.
        done = std::max({done, std::min(atLastTick, presses - 1), presses > kPressTimes ? presses - kPressTimes : 0});
        while (presses > done && !MadeWithin(k, done + 1, t.now, kPressWaitMaxMs)) ++done;
    }
    TickRead how = kAsItIs;
    if (presses > done) {
        if (afterPressOfNoLength) {
            how = kUpBetweenPresses; // the next press waits for this up
        } else if (down && presses - done == 1) {
            done = presses; // the one press waiting is held now: read as it is
        } else {
            how = kPressOfNoLength; // the next press, down all through this tick
            ++done;
            k.tickPress.store(done);
        }
    }
    k.tickRead.store(how);
    RaiseTo(k.taken, done);
    k.pressesAtTick.store(presses);
}

void Clear(Switch& k) {
    k.downAndPresses.store(0);
    for (std::atomic<uint64_t>& slot : k.pressTimes) slot.store(0);
    k.givenAway.store(0);
    k.ignoredUntilUp.store(0);
    k.heldOverAbsence.store(0);
    k.playerHolds.store(0);
    k.taken.store(0);
    k.tickRead.store(kAsItIs);
    k.tickPress.store(0);
    k.pressesAtTick.store(0);
}

void ClearTicks(TickClock& c) {
    c.started.store(false);
    c.at.store(0);
    c.interval.store(0);
    c.reader.store(0);
}

void Clear(Device& d) {
    for (Switch& k : d.keys) Clear(k);
    Clear(d.left);
    Clear(d.right);
    d.focus.away.store(false);
    d.focus.absence.store(0);
    d.focus.holdUntil.store(0);
    d.focus.holdOverFor.store(0);
}

// ---------------------------------------------------------------- keys and the focus
//
// Losing the keyboard focus ends the key events: the window system reports every key released at
// once and reports none of what happens meanwhile. Taken at their word, a key held through a
// moment's focus change would read released and pressed anew (a double tap, a press the player
// never made), and a key let go meanwhile would stay down for good. So the keys down when the
// focus goes are held over the absence, briefly: they read down while it lasts. When the focus
// comes back, those the window system reports still held are down again as the same press, and
// the rest read down a moment longer and then up. After a longer absence the held keys have been
// let go, and one still held when the focus comes back reads up until it is let go: the absence
// makes no press either way. A key let go meanwhile is a key like any other from then on, so a
// press of it after the return is a press, however soon it comes.
constexpr int kGeneric[3][3] = {{vk::Shift, vk::LShift, vk::RShift},
                                {vk::Control, vk::LControl, vk::RControl},
                                {vk::Menu, vk::LMenu, vk::RMenu}};

// The generic code (Shift, Control, Alt) of a left or right modifier; 0 for any other key.
int GenericOf(int vk) {
    for (const auto& g : kGeneric)
        if (vk == g[1] || vk == g[2]) return g[0];
    return 0;
}

// The focus has begun to go (the first of its events): a new absence, whose hold begins now.
// Keys held over an earlier absence are old news (their number is not this one's).
void BeginAbsence(Device& d) {
    if (d.focus.away.exchange(true)) return;
    // The hold's end before the absence's number: a reader that finds the new number finds its end.
    d.focus.holdUntil.store(TimeMs() + kFocusGraceMs);
    uint32_t next = d.focus.absence.load() + 1;
    if (next == 0) next = 1;
    d.focus.absence.store(next);
}

// A key down as the focus goes: let go on the device, held over the absence.
void HoldOverAbsence(Device& d, Switch& k) {
    if (!IsDown(k)) return;
    k.heldOverAbsence.store(d.focus.absence.load()); // before the release: a read in between still finds the key held
    LetGo(k);
}

// The window system reports the key still held as the focus comes back: down again as the same
// press, before its hold over the absence ends, so no read in between finds it up. After a long
// absence (`lapsed`) it reads up until it is let go.
void HeldThroughAbsence(Switch& k, bool lapsed) {
    if (lapsed) k.ignoredUntilUp.store(1);
    DownAgainWithoutPress(k);
    StepHook();
    k.heldOverAbsence.store(0);
}

// A key's press as the window system reports it. A key it knew held as the focus came back was
// held through then; one it did not was let go while away, and its press now is a press, however
// soon after the return it comes. (Counted before its hold over the absence ends: no read in
// between finds the key up.) A dialog's mark on the key's last hold is gone with that hold.
void KeyPressed(Device& d, int vk) {
    if (vk <= 0 || vk > 255) return;
    Switch& k = d.keys[vk];
    if (CountPress(k)) k.ignoredUntilUp.store(0);
    k.heldOverAbsence.store(0);
    if (const int g = GenericOf(vk)) KeyPressed(d, g);
}

// Neither the left nor the right key of this generic modifier is down.
bool BothUp(const Device& d, int generic) {
    for (const auto& g : kGeneric)
        if (g[0] == generic) return !IsDown(d.keys[g[1]]) && !IsDown(d.keys[g[2]]);
    return true;
}

void KeyReleased(Device& d, int vk) {
    if (vk <= 0 || vk > 255) return;
    Switch& k = d.keys[vk];
    k.heldOverAbsence.store(0);
    LetGo(k);
    k.ignoredUntilUp.store(0);
    if (const int g = GenericOf(vk); g && BothUp(d, g)) KeyReleased(d, g);
}

// A release the window system reports because the focus goes: held over the absence.
void KeyLostWithFocus(Device& d, int vk) {
    if (vk <= 0 || vk > 255) return;
    BeginAbsence(d);
    HoldOverAbsence(d, d.keys[vk]);
    if (const int g = GenericOf(vk); g && BothUp(d, g)) HoldOverAbsence(d, d.keys[g]);
}

void FocusLost(Device& d) {
    BeginAbsence(d);
    for (Switch& k : d.keys) HoldOverAbsence(d, k);
}

// The focus is back; heldKey tells the keys the window system knows to be held at this moment
// (a generic modifier is held while its left or right key is).
void FocusGained(Device& d, const std::function<bool(int)>& heldKey) {
    const auto heldNow = [&heldKey](int vk) {
        if (heldKey(vk)) return true;
        for (const auto& g : kGeneric)
            if (vk == g[0]) return heldKey(g[1]) || heldKey(g[2]);
        return false;
    };
    if (!d.focus.away.exchange(false)) return;
    const uint32_t now = TimeMs();
    const uint32_t absence = d.focus.absence.load();
    const bool lapsed = d.focus.holdOverFor.load() == absence || !Before(now, d.focus.holdUntil.load());
    // Keys the window system does not report held read down a moment longer: one it reports held
    // a moment late then reads held all through (its report counts as a press, which no read of
    // an up before it shows). After a long absence they have read up already.
    d.focus.holdUntil.store(lapsed ? now : now + kFocusSettleMs);
    for (int vk = 1; vk < 256; ++vk) {
        Switch& k = d.keys[vk];
        if (k.heldOverAbsence.load() != absence) continue;
        if (heldNow(vk)) {
            HeldThroughAbsence(k, lapsed);
        } else if (lapsed) {
            // Let go while away, and read up for a while already: its next press is a press.
            k.heldOverAbsence.store(0);
            k.ignoredUntilUp.store(0);
        }
    }
}

// A dialog, box or menu took the presses of this key so far, under its generic code too.
void GiveAwayPressesSoFar(Device& d, int vk) {
    if (vk <= 0 || vk > 255) return;
    GiveAwayPressesSoFar(d.keys[vk]);
    if (const int g = GenericOf(vk)) GiveAwayPressesSoFar(d.keys[g]);
}

void ApplyWindowWork(InputStore& s) {
    SDL_Window* w = s.window.load() ? s.window.load() : SDL_GetMouseFocus();
    if (w) {
        SDL_SetWindowGrab(w, s.clip.load() ? SDL_TRUE : SDL_FALSE);
        if (s.warpPending.exchange(false)) SDL_WarpMouseInWindow(w, s.warpX.load(), s.warpY.load());
    }
    SDL_ShowCursor(s.showCount.load() >= 0 ? SDL_ENABLE : SDL_DISABLE);
    const int shape = s.cursorShape.load();
    if (shape != s.appliedShape) {
        // The two story cursors: a pointing hand over a hot spot, a cross-hair where a stroke
        // is wanted; anything else is the arrow.
        const SDL_SystemCursor id = shape == kCursorStroke  ? SDL_SYSTEM_CURSOR_CROSSHAIR
                                    : shape == kCursorHotSpot ? SDL_SYSTEM_CURSOR_HAND
                                                              : SDL_SYSTEM_CURSOR_ARROW;
        SDL_Cursor* c = SDL_CreateSystemCursor(id);
        if (c) {
            SDL_SetCursor(c);
            if (s.shapeCursor) SDL_FreeCursor(s.shapeCursor);
            s.shapeCursor = c;
        }
        s.appliedShape = shape;
    }
}

} // namespace

int32_t ScaleAxis(int raw) {
    raw = std::clamp(raw, -32768, 32767);
    // The extremes read exactly -1000 and +1000.
    if (raw >= 0) return raw * 1000 / 32767;
    return raw * 1000 / 32768;
}

uint32_t HatHundredths(int bits) { return HatToHundredths(static_cast<uint8_t>(bits & 0xF)); }

int VirtualKeyFromScancode(int scancode) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return detail::VirtualKeyFromScancode(static_cast<SDL_Scancode>(scancode));
}

// ---------------------------------------------------------------- keyboard
bool KeyDown(int vk) {
    if (vk < 0 || vk > 255) return false;
    InputStore& s = Store();
    Device& d = Active(s);
    return ReadAndTake(d.keys[vk], d.focus).down;
}

PressMark MarkPresses() {
    InputStore& s = Store();
    PressMark mark;
    Device& d = Active(s);
    for (int vk = 0; vk < 256; ++vk) mark.keys[vk] = PressesOf(d.keys[vk].downAndPresses.load());
    std::lock_guard<std::mutex> lock(s.mutex);
    for (int i = 0; i < kMaxPads; ++i) {
        const PadState& pad = s.scripted.load() ? s.scriptPads[i] : s.realPads[i].state;
        std::copy(std::begin(pad.presses), std::end(pad.presses), mark.padButtons[i]);
    }
    return mark;
}

uint64_t KeyDownBy(int vk) {
    if (vk < 0 || vk > 255) return 0;
    Device& d = Active(Store());
    const KeyRead r = ReadAndTake(d.keys[vk], d.focus);
    return r.down ? std::max<uint64_t>(r.press, 1) : 0;
}

uint64_t PressEpoch() {
    InputStore& s = Store();
    return (s.scriptResets.load() << 1) | (s.scripted.load() ? 1u : 0u);
}

bool KeyPressedSince(int vk, uint64_t press, const PressMark& mark) {
    return vk >= 0 && vk <= 255 && press != 0 && press > mark.keys[vk];
}

bool PadPressedSince(int pad, const PadState& read, int button, const PressMark& mark) {
    if (pad < 0 || pad >= kMaxPads || button < 0 || button >= kPadButtons) return false;
    return (read.buttons[button] & 0x80) != 0 && read.presses[button] > mark.padButtons[pad][button];
}

// The latch of the ticks' presses. It is one for the whole program: it hands every press to one
// tick, and the reads of that tick note what they found in the same one record, so it is right
// only while one thread ticks at a time. The game's mode threads tick only while they hold the
// title baton, which gives that; a debug build checks it here (see GuardTicksWith).
void BeginTick() {
    InputStore& s = Store();
#ifndef NDEBUG
    if (const Baton* guard = s.tickGuard.load())
        assert((!guard->Held() || guard->OwnedByCaller()) && "a tick begun beside the thread that holds the ticks' baton");
#endif
    TickClock& c = s.ticks;
    const uint32_t now = TimeMs();
    const uint32_t elapsed = Since(now, c.at.load());
    TickStart t;
    t.now = now;
    t.wait = std::clamp(2 * c.interval.load(), kPressWaitMinMs, kPressWaitMaxMs);
    const uint64_t reader = ReaderId();
    const bool sameScreen = c.reader.exchange(reader) == reader;
    t.late = !c.started.load() || (elapsed > t.wait && (!sameScreen || elapsed > kTickStallMaxMs));
    for (Device* d : {&s.real, &s.script}) {
        for (Switch& k : d->keys) StartTick(k, t);
        StartTick(d->left, t);
        StartTick(d->right, t);
    }
    c.interval.store(c.started.load() ? std::min(elapsed, kPressWaitMaxMs) : 0);
    c.at.store(now);
    c.started.store(true);
}

const Baton* GuardTicksWith(const Baton* baton) { return Store().tickGuard.exchange(baton); }

void OverlayTookPresses(int vk) { GiveAwayPressesSoFar(Active(Store()), vk); }

void OverlayTookKey(int vk) {
    if (vk <= 0 || vk > 255) return;
    Device& d = Active(Store());
    // The press is the overlay's: it never reaches the game as a press of no length either.
    GiveAwayPressesSoFar(d, vk);
    // A key still down reads up until it is released; one already released has nothing left.
    for (const int code : {vk, GenericOf(vk)})
        if (code != 0 && IsDown(d.keys[code])) d.keys[code].ignoredUntilUp.store(1);
}

// ---------------------------------------------------------------- pads
int OpenPads() {
    InputStore& s = Store();
    if (s.scripted.load()) {
        std::lock_guard<std::mutex> lock(s.mutex);
        return s.scriptPadCount;
    }
    RequestEventType(); // registered here, on the window thread, before any mode thread asks
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return 0;
    SDL_JoystickEventState(SDL_ENABLE);
    std::lock_guard<std::mutex> lock(s.mutex);
    s.realPadCount = 0;
    int n = SDL_NumJoysticks();
    for (int i = 0; i < n && s.realPadCount < kMaxPads; ++i) {
        SDL_Joystick* j = SDL_JoystickOpen(i);
        if (!j) continue; // like a device that cannot be created: keep looking
        PadSlot& p = s.realPads[s.realPadCount++];
        p.joy = j;
        p.id = SDL_JoystickInstanceID(j);
        p.attached = true;
        p.state = PadState{};
        ReadJoystickNow(p);
    }
    return s.realPadCount;
}

void ClosePads() {
    InputStore& s = Store();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (int i = 0; i < s.realPadCount; ++i) {
        if (s.realPads[i].joy) SDL_JoystickClose(s.realPads[i].joy);
        s.realPads[i] = PadSlot{};
    }
    s.realPadCount = 0;
}

int PadCount() {
    InputStore& s = Store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.scripted.load() ? s.scriptPadCount : s.realPadCount;
}

namespace {
PadResult PadAccess(int index, PadState* out) {
    InputStore& s = Store();
    if (index < 0 || index >= kMaxPads) return PadResult::Failed;
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.scripted.load()) {
        if (index >= s.scriptPadCount) return PadResult::Failed;
        if (s.scriptLost[index] > 0) {
            --s.scriptLost[index];
            return PadResult::InputLost;
        }
        if (out) *out = s.scriptPads[index];
        return PadResult::Ok;
    }
    if (index >= s.realPadCount) return PadResult::Failed;
    if (!s.realPads[index].attached || !s.realPads[index].joy) return PadResult::InputLost;
    if (out) *out = s.realPads[index].state;
    return PadResult::Ok;
}
} // namespace

PadResult PadPoll(int index) { return PadAccess(index, nullptr); }
PadResult PadAcquire(int index) { return PadAccess(index, nullptr); }
PadResult PadRead(int index, PadState& out) { return PadAccess(index, &out); }

// ---------------------------------------------------------------- mouse
void MousePosition(int& x, int& y) {
    InputStore& s = Store();
    std::lock_guard<std::mutex> lock(s.mutex);
    const MouseData& m = s.scripted.load() ? s.scriptMouse : s.realMouse;
    x = m.x;
    y = m.y;
}

bool MouseLeftDown() {
    Device& d = Active(Store());
    return ReadAndTake(d.left, d.focus).down;
}

bool MouseRightDown() {
    Device& d = Active(Store());
    return ReadAndTake(d.right, d.focus).down;
}

bool ClientSize(int& w, int& h) {
    InputStore& s = Store();
    std::lock_guard<std::mutex> lock(s.mutex);
    const MouseData& m = s.scripted.load() ? s.scriptMouse : s.realMouse;
    if (m.clientW <= 0 || m.clientH <= 0) return false;
    w = m.clientW;
    h = m.clientH;
    return true;
}

void ClipCursorToClient(bool on) {
    InputStore& s = Store();
    if (s.clip.exchange(on) != on) RequestWindowWork();
}

bool CursorClipped() { return Store().clip.load(); }

void WarpMouse(int x, int y) {
    InputStore& s = Store();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        MouseData& m = s.scripted.load() ? s.scriptMouse : s.realMouse;
        m.x = x;
        m.y = y;
    }
    if (!s.scripted.load() && VideoRunning()) {
        s.warpX.store(x);
        s.warpY.store(y);
        s.warpPending.store(true);
        RequestWindowWork();
    }
}

int ShowCursor(bool show) {
    InputStore& s = Store();
    int n = show ? s.showCount.fetch_add(1) + 1 : s.showCount.fetch_sub(1) - 1;
    RequestWindowWork();
    return n;
}

int CursorShowCount() { return Store().showCount.load(); }

void SetCursorShape(int resource) {
    InputStore& s = Store();
    if (s.cursorShape.exchange(resource) != resource) RequestWindowWork();
}

int CursorShape() { return Store().cursorShape.load(); }

void SendMouseMove(int dx, int dy) {
    InputStore& s = Store();
    int nx, ny;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        AddLog(s, "move " + std::to_string(dx) + " " + std::to_string(dy));
        MouseData& m = s.scripted.load() ? s.scriptMouse : s.realMouse;
        nx = m.x + dx;
        ny = m.y + dy;
        if (m.clientW > 0) nx = std::clamp(nx, 0, m.clientW - 1);
        if (m.clientH > 0) ny = std::clamp(ny, 0, m.clientH - 1);
        if (s.scripted.load() || !VideoRunning()) {
            m.x = nx;
            m.y = ny;
            return;
        }
    }
    WarpMouse(nx, ny);
}

void SendLeftButton(bool down) {
    InputStore& s = Store();
    int x, y;
    uint32_t windowId = 0;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        AddLog(s, down ? "left down" : "left up");
        MouseData& m = s.scripted.load() ? s.scriptMouse : s.realMouse;
        if (s.scripted.load() || !VideoRunning()) {
            Switch& left = Active(s).left;
            if (down) CountPress(left);
            else LetGo(left);
            return;
        }
        x = m.x;
        y = m.y;
        if (SDL_Window* w = s.window.load()) windowId = SDL_GetWindowID(w);
    }
    SDL_Event ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.windowID = windowId;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.button.clicks = 1;
    ev.button.x = x;
    ev.button.y = y;
    SDL_PushEvent(&ev);
}

void SendWheel(int delta) {
    InputStore& s = Store();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        AddLog(s, "wheel " + std::to_string(delta));
    }
    if (s.scripted.load() || !VideoRunning()) {
        s.wheelQueue.fetch_add(delta);
        return;
    }
    SDL_Event ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = SDL_MOUSEWHEEL;
    SDL_Window* w = s.window.load();
    ev.wheel.windowID = w ? SDL_GetWindowID(w) : 0;
    ev.wheel.y = delta / 120;
    ev.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&ev);
}

int TakeSyntheticWheel() { return Store().wheelQueue.exchange(0); }

std::vector<std::string> SyntheticLog() {
    InputStore& s = Store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.log;
}

void ClearSyntheticLog() {
    InputStore& s = Store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.log.clear();
}

// ---------------------------------------------------------------- scripting
void ScriptEnable(bool on) { Store().scripted.store(on); }
bool ScriptEnabled() { return Store().scripted.load(); }

void ScriptKey(int vk, bool down) {
    InputStore& s = Store();
    s.scripted.store(true);
    if (vk <= 0 || vk > 255) return;
    Device& d = s.script;
    d.keys[vk].playerHolds.store(down ? 1 : 0);
    // While the focus is away the game hears nothing of the keys, as with a real window.
    if (d.focus.away.load()) return;
    if (down) KeyPressed(d, vk);
    else KeyReleased(d, vk);
}

void ScriptFocus(bool focused) {
    InputStore& s = Store();
    s.scripted.store(true);
    Device& d = s.script;
    if (!focused) {
        FocusLost(d);
        return;
    }
    if (!d.focus.away.load()) return;
    FocusGained(d, [&d](int vk) { return d.keys[vk].playerHolds.load() != 0; });
    // Keys pressed while the focus was away are reported pressed as it comes back.
    for (int vk = 1; vk < 256; ++vk)
        if (d.keys[vk].playerHolds.load() && !IsDown(d.keys[vk]) && !d.keys[vk].ignoredUntilUp.load()) KeyPressed(d, vk);
}

void ScriptReleaseAllKeys() {
    InputStore& s = Store();
    for (int vk = 1; vk < 256; ++vk)
        if (IsDown(s.script.keys[vk]) || s.script.keys[vk].playerHolds.load()) ScriptKey(vk, false);
    for (Switch& k : s.script.keys) k.ignoredUntilUp.store(0);
}

void ScriptPadCount(int count) {
    InputStore& s = Store();
    s.scripted.store(true);
    std::lock_guard<std::mutex> lock(s.mutex);
    s.scriptPadCount = std::clamp(count, 0, kMaxPads);
}

void ScriptPad(int index, const PadState& state) {
    InputStore& s = Store();
    s.scripted.store(true);
    if (index < 0 || index >= kMaxPads) return;
    std::lock_guard<std::mutex> lock(s.mutex);
    // The presses are the pad's own count: a button that goes down is one more press.
    PadState& pad = s.scriptPads[index];
    uint32_t presses[kPadButtons];
    for (int b = 0; b < kPadButtons; ++b)
        presses[b] = pad.presses[b] + ((state.buttons[b] & 0x80) && !(pad.buttons[b] & 0x80) ? 1 : 0);
    pad = state;
    std::copy(std::begin(presses), std::end(presses), pad.presses);
}

void ScriptPadLost(int index, int failures) {
    InputStore& s = Store();
    s.scripted.store(true);
    if (index < 0 || index >= kMaxPads) return;
    std::lock_guard<std::mutex> lock(s.mutex);
    s.scriptLost[index] = std::max(failures, 0);
}

void ScriptMouse(int x, int y, bool left, bool right) {
    InputStore& s = Store();
    s.scripted.store(true);
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.scriptMouse.x = x;
        s.scriptMouse.y = y;
    }
    for (auto [button, down] : {std::pair<Switch*, bool>{&s.script.left, left}, {&s.script.right, right}}) {
        if (down) CountPress(*button);
        else LetGo(*button);
    }
}

void ScriptClientSize(int w, int h) {
    InputStore& s = Store();
    s.scripted.store(true);
    std::lock_guard<std::mutex> lock(s.mutex);
    s.scriptMouse.clientW = w;
    s.scriptMouse.clientH = h;
}

void ScriptReset() {
    InputStore& s = Store();
    s.scripted.store(true);
    s.scriptResets.fetch_add(1);
    Clear(s.script);
    ClearTicks(s.ticks);
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        for (int i = 0; i < kMaxPads; ++i) {
            s.scriptPads[i] = PadState{};
            s.scriptLost[i] = 0;
        }
        s.scriptPadCount = 0;
        s.scriptMouse = MouseData{};
        s.log.clear();
    }
    s.wheelQueue.store(0);
    s.clip.store(false);
    s.showCount.store(0);
    s.cursorShape.store(0);
}

} // namespace platform::input

// ---------------------------------------------------------------- SDL side
namespace platform::detail {

int VirtualKeyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_RETURN: return 13;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_PAUSE: return 19;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_LSHIFT: return 160;
    case SDL_SCANCODE_RSHIFT: return 161;
    case SDL_SCANCODE_LCTRL: return 162;
    case SDL_SCANCODE_RCTRL: return 163;
    case SDL_SCANCODE_LALT: return 164;
    case SDL_SCANCODE_RALT: return 165;
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return 187;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return 189;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    default: return 0;
    }
}

namespace {
using input::InputStore;
using input::Store;

// A key release is the window system letting go of every key because the keyboard focus leaves,
// not the player's. SDL makes those releases while it still has the focus in our window (they
// name it), then queues its focus-lost event and has no focus; so such a release names the
// window, and the focus is gone by the time it is handed on or its focus-lost event still waits.
// A release that names no window came while SDL had no keyboard focus at all (the window never
// had it, or lost it before): there was no focus to leave, and it is the player's.
bool FocusGoing(const SDL_KeyboardEvent& key) {
    if (key.windowID == 0) return false;
    if (SDL_GetKeyboardFocus() == nullptr) return true;
    SDL_Event waiting[32];
    const int n = SDL_PeepEvents(waiting, 32, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i)
        if (waiting[i].window.event == SDL_WINDOWEVENT_FOCUS_LOST) return true;
    return false;
}

// The keys the window system knows to be held now (it has asked the server as the focus came).
bool HeldNow(int vk) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (!state) return false;
    for (int sc = 0; sc < count; ++sc) {
        if (!state[sc]) continue;
        if (VirtualKeyFromScancode(static_cast<SDL_Scancode>(sc)) == vk) return true;
    }
    return false;
}
}  // namespace

void SetInputStepHook(void (*hook)()) { input::g_stepHook.store(hook); }

void ResetInputDevices() {
    InputStore& s = Store();
    input::Clear(s.real);
    input::ClearTicks(s.ticks);
}

void InputOnOverlayTook(const SDL_Event& e) {
    InputStore& s = Store();
    if (e.type == SDL_KEYDOWN) {
        input::GiveAwayPressesSoFar(s.real, VirtualKeyFromScancode(e.key.keysym.scancode));
    } else if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (e.button.button == SDL_BUTTON_LEFT) input::GiveAwayPressesSoFar(s.real.left);
        if (e.button.button == SDL_BUTTON_RIGHT) input::GiveAwayPressesSoFar(s.real.right);
    }
}

void InputOnSdlEvent(const SDL_Event& e) {
    using namespace platform::input;
    InputStore& s = Store();
    uint32_t req = s.requestEvent.load();
    if (req != 0 && e.type == req) {
        ApplyWindowWork(s);
        return;
    }
    switch (e.type) {
    case SDL_KEYDOWN:
        KeyPressed(s.real, VirtualKeyFromScancode(e.key.keysym.scancode));
        break;
    case SDL_KEYUP: {
        const int vk = VirtualKeyFromScancode(e.key.keysym.scancode);
        if (FocusGoing(e.key)) KeyLostWithFocus(s.real, vk);
        else KeyReleased(s.real, vk);
        break;
    }
    case SDL_WINDOWEVENT: {
        SDL_Window* w = SDL_GetWindowFromID(e.window.windowID);
        if (w) s.window.store(w);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) FocusLost(s.real);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) FocusGained(s.real, HeldNow);
        if (w) {
            int cw = 0, ch = 0;
            SDL_GetWindowSize(w, &cw, &ch);
            std::lock_guard<std::mutex> lock(s.mutex);
            s.realMouse.clientW = cw;
            s.realMouse.clientH = ch;
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ApplyWindowWork(s);
        break;
    }
    case SDL_MOUSEMOTION: {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.realMouse.x = e.motion.x;
        s.realMouse.y = e.motion.y;
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        std::lock_guard<std::mutex> lock(s.mutex);
        Switch* button = e.button.button == SDL_BUTTON_LEFT    ? &s.real.left
                         : e.button.button == SDL_BUTTON_RIGHT ? &s.real.right
                                                               : nullptr;
        if (button && e.type == SDL_MOUSEBUTTONDOWN) CountPress(*button);
        if (button && e.type == SDL_MOUSEBUTTONUP) LetGo(*button);
        s.realMouse.x = e.button.x;
        s.realMouse.y = e.button.y;
        break;
    }
    case SDL_JOYAXISMOTION: {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (PadSlot* p = FindPad(s, e.jaxis.which)) {
            if (e.jaxis.axis == 0) p->state.x = ScaleAxis(e.jaxis.value);
            if (e.jaxis.axis == 1) p->state.y = ScaleAxis(e.jaxis.value);
        }
        break;
    }
    case SDL_JOYHATMOTION: {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (PadSlot* p = FindPad(s, e.jhat.which))
            if (e.jhat.hat == 0) p->state.hat = HatToHundredths(e.jhat.value);
        break;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (PadSlot* p = FindPad(s, e.jbutton.which))
            if (e.jbutton.button < kPadButtons) {
                uint8_t& button = p->state.buttons[e.jbutton.button];
                if (e.type == SDL_JOYBUTTONDOWN && !(button & 0x80)) ++p->state.presses[e.jbutton.button];
                button = e.type == SDL_JOYBUTTONDOWN ? 0x80 : 0;
            }
        break;
    }
    case SDL_JOYDEVICEREMOVED: {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (PadSlot* p = FindPad(s, e.jdevice.which)) {
            // A pad pulled out reads as lost until it comes back.
            SDL_JoystickClose(p->joy);
            p->joy = nullptr;
            p->attached = false;
            // Its presses keep counting on: a press after it comes back is a new one.
            PadState empty;
            std::copy(std::begin(p->state.presses), std::end(p->state.presses), empty.presses);
            p->state = empty;
            p->id = -1;
        }
        break;
    }
    case SDL_JOYDEVICEADDED: {
        std::lock_guard<std::mutex> lock(s.mutex);
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.jdevice.which);
        if (FindPad(s, id)) break;
        // A pad plugged back in takes the place of one that was lost.
        for (int i = 0; i < s.realPadCount; ++i) {
            PadSlot& p = s.realPads[i];
            if (p.joy == nullptr && !p.attached) {
                p.joy = SDL_JoystickOpen(e.jdevice.which);
                if (!p.joy) break;
                p.id = SDL_JoystickInstanceID(p.joy);
                p.attached = true;
                ReadJoystickNow(p);
                break;
            }
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace platform::detail
