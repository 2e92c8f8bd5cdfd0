// The platform's input conversions and its scripted backend.
#include "platform/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/InputInternal.h"
#include "platform/Thread.h"

namespace in = platform::input;

TEST(PlatformInput, AxisExtremesReadExactlyPlusMinusThousand) {
    EXPECT_EQ(in::ScaleAxis(32767), 1000);
    EXPECT_EQ(in::ScaleAxis(-32768), -1000);
    EXPECT_EQ(in::ScaleAxis(0), 0);
    EXPECT_EQ(in::ScaleAxis(32766), 999); // almost full is not full
    EXPECT_EQ(in::ScaleAxis(-32767), -999);
    EXPECT_EQ(in::ScaleAxis(100000), 1000);
}

TEST(PlatformInput, HatInHundredthsOfDegrees) {
    const struct {
        int bits;
        uint32_t expected;
    } cases[] = {{1, 0},     {3, 4500},  {2, 9000},  {6, 13500}, {4, 18000},
                 {12, 22500}, {8, 27000}, {9, 31500}, {0, 0xFFFFFFFFu}, {5, 0xFFFFFFFFu}};
    for (const auto& c : cases) EXPECT_EQ(in::HatHundredths(c.bits), c.expected) << c.bits;
}

TEST(PlatformInput, ScancodesMapToVirtualKeys) {
    // USB usage numbers: A = 4, 1 = 30, 0 = 39, Enter = 40, Esc = 41, space = 44, F1 = 58,
    // right/left/down/up = 79..82, keypad 1 = 89, keypad 0 = 98, keypad point = 99, LShift = 225.
    const struct {
        int scancode;
        int vk;
    } cases[] = {{4, 'A'},   {29, 'Z'},  {30, '1'},  {39, '0'},  {40, 13},  {41, 27},  {44, 32},
                 {58, 112},  {60, 114},  {79, 39},   {80, 37},   {81, 40},  {82, 38},  {89, 97},
                 {96, 104},  {98, 96},   {99, 110},  {225, 160}, {224, 162}, {0, 0},   {-1, 0}, {100000, 0}};
    for (const auto& c : cases) EXPECT_EQ(in::VirtualKeyFromScancode(c.scancode), c.vk) << c.scancode;
}

TEST(PlatformInput, ScriptedKeysPadsAndLostPads) {
    in::ScriptReset();
    in::ScriptKey('Q', true);
    EXPECT_TRUE(in::KeyDown('Q'));
    EXPECT_FALSE(in::KeyDown('W'));
    EXPECT_FALSE(in::KeyDown(-1));
    EXPECT_FALSE(in::KeyDown(256));
    in::ScriptPadCount(5);
    EXPECT_EQ(in::PadCount(), 2);
    in::PadState s;
    s.x = 1000;
    in::ScriptPad(1, s);
    in::PadState got;
    EXPECT_EQ(in::PadRead(1, got), in::PadResult::Ok);
    EXPECT_EQ(got.x, 1000);
    EXPECT_EQ(in::PadRead(2, got), in::PadResult::Failed);
    in::ScriptPadLost(1, 2);
    EXPECT_EQ(in::PadPoll(1), in::PadResult::InputLost);
    EXPECT_EQ(in::PadAcquire(1), in::PadResult::InputLost);
    EXPECT_EQ(in::PadAcquire(1), in::PadResult::Ok);
    in::ScriptPadCount(1);
    EXPECT_EQ(in::PadPoll(1), in::PadResult::Failed);
    in::ScriptReset();
    EXPECT_FALSE(in::KeyDown('Q'));
    EXPECT_EQ(in::PadCount(), 0);
}

TEST(PlatformInput, SyntheticMovesStayInsideTheClientArea) {
    in::ScriptReset();
    in::ScriptClientSize(100, 50);
    in::ScriptMouse(90, 5, false, false);
    in::SendMouseMove(20, -20);
    int x, y;
    in::MousePosition(x, y);
    EXPECT_EQ(x, 99);
    EXPECT_EQ(y, 0);
    in::SendLeftButton(true);
    EXPECT_TRUE(in::MouseLeftDown());
    in::SendWheel(120);
    in::SendWheel(120);
    EXPECT_EQ(in::TakeSyntheticWheel(), 240);
    EXPECT_EQ(in::TakeSyntheticWheel(), 0);
    in::ScriptReset();
}

// Every press counts once: a key or button pressed and let go between two ticks (a press of no
// length) reads down all through the next tick and not in the one after; a held one reads as it
// is, never a tick longer; a press a dialog took never reaches the game.
TEST(PlatformInput, APressOfNoLengthCountsOnceInTheNextTick) {
    namespace vk = platform::vk;
    struct Case {
        const char* what;
        std::function<void()> act;    // between two ticks
        std::function<bool()> read;   // the game's read
        bool beforeTick, inTick, nextTick;
    };
    auto key = [](bool down) { in::ScriptKey(vk::Escape, down); };
    auto esc = [] { return in::KeyDown(vk::Escape); };
    const Case cases[] = {
        {"a key of no length", [&] { key(true); key(false); }, esc, false, true, false},
        {"a key held", [&] { key(true); }, esc, true, true, true},
        {"a right click of no length", [] { in::ScriptMouse(5, 5, false, true); in::ScriptMouse(5, 5, false, false); },
         [] { return in::MouseRightDown(); }, false, true, false},
        {"a left click of no length", [] { in::ScriptMouse(5, 5, true, false); in::ScriptMouse(5, 5, false, false); },
         [] { return in::MouseLeftDown(); }, false, true, false},
        {"a key of no length a dialog took", [&] { key(true); in::OverlayTookKey(vk::Escape); key(false); }, esc, false, false, false},
        {"a key of no length over a dialog", [&] { key(true); in::OverlayTookPresses(vk::Escape); key(false); }, esc, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in::ScriptReset();
        in::BeginTick();
        c.act();
        EXPECT_EQ(c.read(), c.beforeTick);
        in::BeginTick();
        EXPECT_EQ(c.read(), c.inTick);
        EXPECT_EQ(c.read(), c.inTick) << "every read of the tick sees it alike";
        in::BeginTick();
        EXPECT_EQ(c.read(), c.nextTick);
    }
    // A key seen held by a read and let go before the next tick is not seen again.
    in::ScriptReset();
    in::BeginTick();
    key(true);
    EXPECT_TRUE(esc());
    key(false);
    in::BeginTick();
    EXPECT_FALSE(esc()) << "one press counted twice";
    in::ScriptReset();
    in::ScriptEnable(false);
}

// The keyboard focus leaves and comes back: keys held through a moment's absence stay held and
// make no new press; a key let go meanwhile is let go (at the latest after a moment while the
// focus stays away); after a long absence a key still held reads up until it is let go.
TEST(PlatformInput, AFocusChangeIsNoPressAndLeavesNoKeyStuck) {
    namespace vk = platform::vk;
    platform::ClockSetManual(true);
    auto down = [] { return in::KeyDown(vk::Down); };
    struct Case {
        const char* what;
        uint32_t awayMs;
        bool letGoWhileAway;
        bool whileAway, afterReturn;  // reads (after the return: once the window system has settled)
    };
    const Case cases[] = {
        {"held through a moment", 150, false, true, true},
        {"let go during a moment", 150, true, true, false},
        {"held through a long absence", 2000, false, false, false},
        {"let go during a long absence", 2000, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in::ScriptReset();
        in::BeginTick();
        in::ScriptKey(vk::Down, true);
        EXPECT_TRUE(down());
        in::ScriptFocus(false);
        if (c.letGoWhileAway) in::ScriptKey(vk::Down, false);
        platform::ClockAdvance(c.awayMs);
        in::BeginTick();
        EXPECT_EQ(down(), c.whileAway);
        in::ScriptFocus(true);
        platform::ClockAdvance(500);
        in::BeginTick();
        EXPECT_EQ(down(), c.afterReturn);
        // No press came of it: let go now, the next tick finds the key up.
        in::ScriptKey(vk::Down, false);
        in::BeginTick();
        EXPECT_FALSE(down()) << "the focus change made a press";
        // And the key works as before.
        in::ScriptKey(vk::Down, true);
        EXPECT_TRUE(down());
    }
    in::ScriptReset();
    in::ScriptEnable(false);
    platform::ClockSetManual(false);
}

namespace {

namespace vk = platform::vk;

// The reads of the next `ticks` ticks, one letter a tick: D down, U up. Every read of a tick sees
// the same, or the letter is '?'.
std::string TickReads(const std::function<bool()>& read, int ticks) {
    std::string out;
    for (int i = 0; i < ticks; ++i) {
        in::BeginTick();
        const bool first = read();
        out += first == read() ? (first ? 'D' : 'U') : '?';
    }
    return out;
}

void Tap(int key) {
    in::ScriptKey(key, true);
    in::ScriptKey(key, false);
}

// Keys pressed and let go between ticks reach the game tick by tick: a press of no length reads
// down for one tick, and a press after it reads up for one tick first, so a quick double tap stays
// two presses and never becomes one long hold. More taps than that between two ticks is faster
// than the ticks show them: the first and the newest are read, and no line of them waits. A key a
// tick found held and that was let go and pressed again before the next one reads held on: no
// read saw it up.
TEST(PlatformInput, PressesBetweenTwoTicksComeOneATickWithAnUpBetween) {
    auto esc = [] { return in::KeyDown(vk::Escape); };
    auto right = [] { return in::MouseRightDown(); };
    auto click = [](bool down) { in::ScriptMouse(5, 5, false, down); };
    struct Case {
        const char* what;
        std::function<void()> before;  // before the first tick
        std::function<void()> act;     // between the first tick and the next
        std::function<bool()> read;
        const char* reads;             // the ticks after the act
    };
    const Case cases[] = {
        {"a press of no length", [] {}, [] { Tap(vk::Escape); }, esc, "DUU"},
        {"two presses of no length", [] {}, [] { Tap(vk::Escape); Tap(vk::Escape); }, esc, "DUDUU"},
        {"three presses of no length: the first and the newest", [] {}, [] { Tap(vk::Escape); Tap(vk::Escape); Tap(vk::Escape); }, esc, "DUDUUUU"},
        {"a press of no length, then one held", [] {}, [] { Tap(vk::Escape); in::ScriptKey(vk::Escape, true); }, esc, "DUDD"},
        {"a key held let go and pressed again", [] { in::ScriptKey(vk::Escape, true); },
         [] { in::ScriptKey(vk::Escape, false); in::ScriptKey(vk::Escape, true); }, esc, "DDD"},
        {"a key held let go, then a press of no length", [] { in::ScriptKey(vk::Escape, true); },
         [] { in::ScriptKey(vk::Escape, false); Tap(vk::Escape); }, esc, "DUU"},
        {"a key held let go, then two presses of no length", [] { in::ScriptKey(vk::Escape, true); },
         [] { in::ScriptKey(vk::Escape, false); Tap(vk::Escape); Tap(vk::Escape); }, esc, "DUDU"},
        {"a double right click of no length", [] {}, [&] { click(true); click(false); click(true); click(false); }, right, "DUDUU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in::ScriptReset();
        c.before();
        in::BeginTick();
        c.read();
        c.act();
        EXPECT_EQ(TickReads(c.read, static_cast<int>(std::string(c.reads).size())), c.reads);
    }
    in::ScriptReset();
    in::ScriptEnable(false);
}

// The window thread goes on while a mode thread reads: a release, a new press and its release
// that come between a read's look at the key and the rest of the read (a quick double tap in one
// batch of events) still reach the game: the next tick reads the new press.
TEST(PlatformInput, AReadNeverLosesAPressTheWindowThreadMakesMeanwhile) {
    static int hooks = 0;
    in::ScriptReset();
    in::ScriptKey(vk::Escape, true);
    in::BeginTick();
    hooks = 0;
    platform::detail::SetInputStepHook([] {
        if (hooks++ == 0) {
            in::ScriptKey(vk::Escape, false);
            Tap(vk::Escape);
        }
    });
    EXPECT_TRUE(in::KeyDown(vk::Escape));
    platform::detail::SetInputStepHook(nullptr);
    EXPECT_EQ(hooks, 1) << "the read has no step between its look and the rest";
    EXPECT_EQ(TickReads([] { return in::KeyDown(vk::Escape); }, 3), "DUU");
    in::ScriptReset();
    in::ScriptEnable(false);
}

// The window thread taps on while the mode thread begins its ticks and reads: each press is read
// at most once and in order, and once the taps stop no line of them is left (at most the first
// and the newest of those made during the last tick come after).
TEST(PlatformInputThread, TapsWhileTicksBeginAreReadOnceEachAndLeaveNoLine) {
    in::ScriptReset();
    in::BeginTick();
    std::atomic<bool> stop{false};
    std::atomic<bool> tapping{false};
    std::thread window([&] {
        while (!stop.load()) {
            Tap('Q');
            tapping.store(true);
        }
    });
    while (!tapping.load()) std::this_thread::yield();
    uint64_t last = 0;
    bool wasUp = true;
    for (int i = 0; i < 300; ++i) {
        in::BeginTick();
        const uint64_t by = in::KeyDownBy('Q');
        if (by != 0) {
            EXPECT_GE(by, last) << "a press read out of turn";
            if (wasUp) {
                EXPECT_GT(by, last) << "a press read twice";
            }
            last = by;
        }
        wasUp = by == 0;
    }
    stop.store(true);
    window.join();
    const std::string after = TickReads([] { return in::KeyDown('Q'); }, 8);
    EXPECT_LE(std::count(after.begin(), after.end(), 'D'), 2) << after;
    EXPECT_EQ(after.substr(5), "UUU") << after;
    in::ScriptReset();
    in::ScriptEnable(false);
}

// A press that no tick takes within a moment belongs to a screen that no longer reads the keys
// (a pose that reads none, the wait between two screens): the next screen (whose ticks run on a
// thread of their own) never sees it. A key still held reads held, and a game that ticks slowly,
// or a screen whose tick hitches, loses no press made within half a second; none older is read.
TEST(PlatformInput, APressNoTickTakesSoonIsDropped) {
    platform::ClockSetManual(true);
    auto esc = [] { return in::KeyDown(vk::Escape); };
    auto tick = [](uint32_t ms) {
        platform::ClockAdvance(ms);
        in::BeginTick();
    };
    struct Case {
        const char* what;
        std::function<void()> act;  // ends right before a tick
        bool nextScreen;            // that tick is the first of another thread's
        const char* reads;
    };
    const Case cases[] = {
        {"a press of no length a moment before", [] { Tap(vk::Escape); platform::ClockAdvance(30); }, false, "DU"},
        {"a press of no length a moment before the next screen", [] { Tap(vk::Escape); platform::ClockAdvance(30); }, true, "DU"},
        {"a press of no length long before the next screen", [] { Tap(vk::Escape); platform::ClockAdvance(1000); }, true, "UU"},
        {"a key pressed long before and held", [] { in::ScriptKey(vk::Escape, true); platform::ClockAdvance(1000); }, true, "DD"},
        {"a double tap long before", [] { Tap(vk::Escape); Tap(vk::Escape); platform::ClockAdvance(1000); }, true, "UUU"},
        {"a tap long before and a tap just now", [] { Tap(vk::Escape); platform::ClockAdvance(1000); Tap(vk::Escape); platform::ClockAdvance(20); }, true, "DUU"},
        {"a tap just after a tick of a slow game", [&] {
             for (int i = 0; i < 4; ++i) tick(150);
             Tap(vk::Escape);
             platform::ClockAdvance(150);
         }, false, "DU"},
        {"a tap at the start of a tick that hitches", [] { Tap(vk::Escape); platform::ClockAdvance(400); }, false, "DU"},
        {"a tap at the start of a tick that hitches for over half a second", [] { Tap(vk::Escape); platform::ClockAdvance(700); }, false, "UU"},
        {"a key held through a tick that hitches for over half a second", [] { in::ScriptKey(vk::Escape, true); platform::ClockAdvance(700); }, false, "DD"},
        {"a tap as one thread stops reading for seconds", [] { Tap(vk::Escape); platform::ClockAdvance(2000); }, false, "UU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in::ScriptReset();
        for (int i = 0; i < 4; ++i) tick(40);
        c.act();
        std::string got;
        auto read = [&] {
            for (size_t i = 0; i < std::string(c.reads).size(); ++i) {
                in::BeginTick();
                got += esc() ? 'D' : 'U';
                platform::ClockAdvance(40);
            }
        };
        if (c.nextScreen) std::thread(read).join();
        else read();
        EXPECT_EQ(got, c.reads);
    }
    in::ScriptReset();
    in::ScriptEnable(false);
    platform::ClockSetManual(false);
}

// Taps faster than the ticks can show them (a tick shows one press, and a press after it waits
// for a tick that shows the key up): the ticks show the newest presses and drop the rest, so no
// press is read more than half a second after it was made, nor later than the third tick after it
// (the second of a quick double tap made within one tick), and no line of old presses builds up.
// A quick double tap is still two presses, a tap between two reads counts, a key held reads held
// all through, and a fresh tap a while after the mashing is read by the first or second tick
// after it. The same for a mouse button, which shares the key's rules.
TEST(PlatformInput, TapsFasterThanTheTicksAreReadSoonOrDropped) {
    platform::ClockSetManual(true);
    constexpr uint32_t kWaitMaxMs = 500;
    struct Taps {
        uint32_t from, every, length;  // ms, from the first tick after a few to set the pace
        int count;
    };
    struct Case {
        const char* what;
        std::vector<uint32_t> tickGaps;  // the gaps between ticks, over and over
        Taps taps;
        int minReads, maxReads;          // presses the ticks read
        bool fresh;                      // then a fresh tap, 400 ms after the last one ends
        bool mouse;                      // the right mouse button instead of a key
    };
    const std::vector<uint32_t> game{77};  // about 13 ticks a second, as a real window runs it
    const std::vector<uint32_t> loaded{200, 250, 230, 210};
    const std::vector<uint32_t> hitching{200, 250, 230, 600, 210, 250, 240, 450};
    const Case cases[] = {
        {"13 taps of 30 ms in a second, a tick every 100 ms", {100}, {0, 77, 30, 13}, 5, 13, true, false},
        {"mashing at 12 taps a second for 3 s, 13 ticks a second", game, {0, 83, 40, 36}, 15, 36, true, false},
        {"mashing on a loaded machine", loaded, {0, 83, 40, 36}, 5, 36, true, false},
        {"mashing on a loaded machine that hitches", hitching, {0, 83, 40, 36}, 4, 36, true, false},
        {"mashing the right button, 13 ticks a second", game, {0, 83, 40, 36}, 12, 36, true, true},
        {"a quick double tap at the game's own pace", {36}, {10, 70, 30, 2}, 2, 2, false, false},
        {"a quick double tap within one tick of 100 ms", {100}, {10, 70, 20, 2}, 2, 2, false, false},
        {"a tap between two reads", {100}, {20, 0, 30, 1}, 1, 1, false, false},
        {"a tap between two reads on a loaded machine", loaded, {20, 0, 30, 1}, 1, 1, false, false},
        {"a key held", game, {20, 0, 1500, 1}, 1, 1, false, false},
        {"a key held on a loaded machine that hitches", hitching, {20, 0, 1500, 1}, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The run as a list of moments: presses and releases, then ticks (at one moment, the
        // device's events come first).
        enum Kind { kDown, kUp, kTick };
        struct Moment {
            uint32_t at;
            Kind kind;
        };
        std::vector<Moment> run;
        std::vector<uint32_t> madeAt;  // press n made at madeAt[n - 1]
        uint32_t end = 0;
        auto tap = [&](uint32_t at, uint32_t length) {
            run.push_back({at, kDown});
            run.push_back({at + length, kUp});
            madeAt.push_back(at);
            end = std::max(end, at + length);
        };
        for (int i = 0; i < c.taps.count; ++i) tap(c.taps.from + i * c.taps.every, c.taps.length);
        const uint32_t freshAt = end + 400;
        if (c.fresh) tap(freshAt, 30);
        size_t gap = 0;
        for (uint32_t t = 0; t <= end + 1500; t += c.tickGaps[gap++ % c.tickGaps.size()]) run.push_back({t, kTick});
        std::stable_sort(run.begin(), run.end(), [](const Moment& a, const Moment& b) {
            return a.at != b.at ? a.at < b.at : a.kind < b.kind;
        });

        in::ScriptReset();
        for (int i = 0; i < 4; ++i) {  // the pace is set
            in::BeginTick();
            platform::ClockAdvance(c.tickGaps[0]);
        }
        const uint32_t base = platform::TimeMs();
        auto press = [&](bool down) {
            if (c.mouse) in::ScriptMouse(5, 5, false, down);
            else in::ScriptKey('Q', down);
        };
        bool down = false;
        std::vector<uint32_t> tickAt;
        std::vector<uint64_t> readBy;  // per tick: the press it read down by (keys), 1 (mouse) or 0: up
        for (const Moment& m : run) {
            platform::ClockAdvance(base + m.at - platform::TimeMs());
            if (m.kind != kTick) {
                down = m.kind == kDown;
                press(down);
                continue;
            }
            in::BeginTick();
            const uint64_t by = c.mouse ? (in::MouseRightDown() ? 1 : 0) : in::KeyDownBy('Q');
            EXPECT_EQ(c.mouse ? in::MouseRightDown() : in::KeyDown('Q'), by != 0) << "a second read of the tick at " << m.at;
            tickAt.push_back(m.at);
            readBy.push_back(by);
            if (down && c.taps.count == 1) {
                EXPECT_NE(by, 0u) << "a key held read up at " << m.at;
            }
        }

        // The presses read: a tick that reads the key down by another press than the tick before
        // (or after an up).
        int reads = 0;
        uint64_t lastPress = 0;
        for (size_t i = 0; i < tickAt.size(); ++i) {
            const bool newRead = readBy[i] != 0 && (i == 0 || readBy[i - 1] == 0 || (!c.mouse && readBy[i - 1] != readBy[i]));
            if (!newRead) continue;
            ++reads;
            // The press read: its own number for a key; for the button, at best the newest press.
            uint32_t made = 0;
            if (!c.mouse) {
                ASSERT_GE(readBy[i], 1u);
                ASSERT_LE(readBy[i], madeAt.size());
                EXPECT_GT(readBy[i], lastPress) << "a press read twice, or out of turn, at " << tickAt[i];
                lastPress = readBy[i];
                made = madeAt[readBy[i] - 1];
            } else {
                for (const uint32_t at : madeAt)
                    if (at <= tickAt[i]) made = at;
            }
            EXPECT_LE(tickAt[i] - made, kWaitMaxMs) << "a press made at " << made << " read at " << tickAt[i];
            const auto ticksAfter = std::count_if(tickAt.begin(), tickAt.begin() + static_cast<long>(i) + 1,
                                                  [made](uint32_t t) { return t >= made; });
            EXPECT_LE(ticksAfter, 3) << "a press made at " << made << " read at " << tickAt[i];
            if (c.fresh && made == freshAt) {
                EXPECT_LE(ticksAfter, 2) << "the fresh tap waited behind old ones";
            }
        }
        EXPECT_GE(reads, c.minReads);
        EXPECT_LE(reads, c.maxReads);
        // The fresh tap is read, unless a hitch puts the second tick after it (which it may need,
        // to show the key up after an old press first) more than half a second after it.
        const auto firstAfterFresh = std::lower_bound(tickAt.begin(), tickAt.end(), freshAt);
        if (c.fresh && tickAt.end() - firstAfterFresh >= 2 && firstAfterFresh[1] - freshAt <= kWaitMaxMs) {
            const auto last = std::find_if(readBy.rbegin(), readBy.rend(), [](uint64_t b) { return b != 0; });
            ASSERT_NE(last, readBy.rend());
            const uint32_t lastReadAt = tickAt[readBy.size() - 1 - static_cast<size_t>(last - readBy.rbegin())];
            EXPECT_GE(lastReadAt, freshAt) << "the fresh tap was never read";
            if (!c.mouse) {
                EXPECT_EQ(*last, madeAt.size()) << "the fresh tap was never read";
            }
        }
    }
    in::ScriptReset();
    in::ScriptEnable(false);
    platform::ClockSetManual(false);
}

// The states of a key through a focus change, for a moment's absence and a long one. The key
// (and, for a left or right modifier, its generic code too) is read after the absence, just after
// the focus returns, and once the window system has settled; then it is let go, which leaves it
// up (the focus change made no press), and pressed, which reads down (nothing left it swallowed).
TEST(PlatformInput, AKeyThroughAFocusChange) {
    platform::ClockSetManual(true);
    enum JustBack { kNothing, kPressed, kTapped };  // what the player does just after the return
    struct Case {
        const char* what;
        int key;
        bool heldBefore, letGoAway, pressedAway;
        JustBack justBack;
        const char* shortAbsence;  // reads away, just back, settled
        const char* longAbsence;
    };
    const Case cases[] = {
        {"held through", vk::Down, true, false, false, kNothing, "DDD", "UUU"},
        {"let go while away", vk::Down, true, true, false, kNothing, "DDU", "UUU"},
        {"pressed while away", vk::Down, false, false, true, kNothing, "UDD", "UDD"},
        {"let go while away, pressed again just after the return", vk::Down, true, true, false, kPressed, "DDD", "UDD"},
        {"let go while away, tapped just after the return", vk::Down, true, true, false, kTapped, "DDU", "UDU"},
        {"a modifier held through", vk::LShift, true, false, false, kNothing, "DDD", "UUU"},
        {"a modifier let go while away", vk::LShift, true, true, false, kNothing, "DDU", "UUU"},
        {"a modifier pressed again just after the return", vk::LShift, true, true, false, kPressed, "DDD", "UDD"},
        {"a modifier tapped just after the return", vk::LShift, true, true, false, kTapped, "DDU", "UDU"},
    };
    for (const Case& c : cases) {
        for (const bool longAbsence : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (longAbsence ? ", a long absence" : ", a moment's absence"));
            const std::string expected = longAbsence ? c.longAbsence : c.shortAbsence;
            const bool modifier = c.key == vk::LShift;
            auto read = [&] {
                in::BeginTick();
                const bool down = in::KeyDown(c.key);
                if (modifier) {
                    EXPECT_EQ(in::KeyDown(vk::Shift), down) << "the generic code reads otherwise";
                }
                return down ? 'D' : 'U';
            };
            in::ScriptReset();
            in::BeginTick();
            if (c.heldBefore) {
                in::ScriptKey(c.key, true);
                ASSERT_EQ(read(), 'D');
            }
            in::ScriptFocus(false);
            if (c.letGoAway) in::ScriptKey(c.key, false);
            if (c.pressedAway) in::ScriptKey(c.key, true);
            platform::ClockAdvance(longAbsence ? 2000 : 150);
            std::string got(1, read());
            in::ScriptFocus(true);
            platform::ClockAdvance(30);
            if (c.justBack != kNothing) in::ScriptKey(c.key, true);
            if (c.justBack == kTapped) in::ScriptKey(c.key, false);
            got += read();
            platform::ClockAdvance(500);
            got += read();
            EXPECT_EQ(got, expected);
            in::ScriptKey(c.key, false);
            EXPECT_EQ(std::string(1, read()) + read() + read(), "UUU") << "the focus change made a press";
            in::ScriptKey(c.key, true);
            EXPECT_EQ(read(), 'D') << "the key no longer works";
            in::ScriptKey(c.key, false);
        }
    }
    in::ScriptReset();
    in::ScriptEnable(false);
    platform::ClockSetManual(false);
}

// Focus changes one after another: a key held through a long absence reads up until let go; let
// go during a second absence, it is a key like any other afterwards.
TEST(PlatformInput, TwoFocusChangesLeaveNoKeySwallowed) {
    platform::ClockSetManual(true);
    for (const uint32_t secondAbsence : {150u, 2000u}) {
        SCOPED_TRACE(secondAbsence);
        in::ScriptReset();
        in::BeginTick();
        in::ScriptKey(vk::Down, true);
        in::ScriptFocus(false);
        platform::ClockAdvance(2000);
        in::ScriptFocus(true);
        platform::ClockAdvance(500);
        in::BeginTick();
        EXPECT_FALSE(in::KeyDown(vk::Down)) << "held through a long absence";
        in::ScriptFocus(false);
        in::ScriptKey(vk::Down, false);
        platform::ClockAdvance(secondAbsence);
        in::ScriptFocus(true);
        platform::ClockAdvance(500);
        in::BeginTick();
        EXPECT_FALSE(in::KeyDown(vk::Down));
        in::ScriptKey(vk::Down, true);
        in::BeginTick();
        EXPECT_TRUE(in::KeyDown(vk::Down)) << "a press after the second return reads up";
    }
    in::ScriptReset();
    in::ScriptEnable(false);
    platform::ClockSetManual(false);
}

// What a focus change holds on ends with its hold, for good: a key let go while the focus was
// away for a moment, and neither pressed nor let go since, reads up however far the millisecond
// clock runs on (round past its wrap too), and a tap of it is a press at any time.
TEST(PlatformInput, AFocusChangesHoldNeverComesBack) {
    platform::ClockSetManual(true);
    in::ScriptReset();
    in::BeginTick();
    in::ScriptKey(vk::Down, true);
    ASSERT_TRUE(in::KeyDown(vk::Down));
    in::ScriptFocus(false);
    in::ScriptKey(vk::Down, false);
    platform::ClockAdvance(150);
    in::ScriptFocus(true);
    platform::ClockAdvance(500);
    std::string got, want;
    // Once round the 32-bit clock in eighths; a tap before the tick of the sixth eighth.
    for (int eighth = 1; eighth <= 8; ++eighth) {
        platform::ClockAdvance(1u << 29);
        const bool tap = eighth == 6;
        if (tap) Tap(vk::Down);
        in::BeginTick();
        got += in::KeyDown(vk::Down) ? 'D' : 'U';
        want += tap ? 'D' : 'U';
    }
    EXPECT_EQ(got, want);
    in::ScriptReset();
    in::ScriptEnable(false);
    platform::ClockSetManual(false);
}

// A mark of the presses so far answers, key by key and pad button by pad button, whether what a
// tick reads down was pressed after it: a key or button held since before the mark is not, until
// it has been let go and pressed again (also between two reads, never read up); a press before
// the mark that a tick after it reads is not either; a focus change that the key was held
// through makes no press. The script, one letter a step: d / u the key (or the pad button) down
// and up, m the mark, t a tick that reads it (Y: down by a press after the mark), a and b the
// focus away for a moment and back.
TEST(PlatformInput, APressSinceAMarkIsTheKeysOwnNewPress) {
    platform::ClockSetManual(true);
    struct Case {
        const char* what;
        bool pad;
        const char* script;
        const char* reads;
    };
    const Case cases[] = {
        {"held from before the mark", false, "dtmtt", "NN"},
        {"held from before, let go and pressed again between two ticks", false, "dtmudtt", "YY"},
        {"held from before, let go, then pressed", false, "dtmutdt", "NY"},
        {"a press of no length before the mark, read after it", false, "dumt", "N"},
        {"a press of no length after the mark", false, "tmdutt", "YN"},
        {"pressed after the mark and held", false, "tmdttt", "YYY"},
        {"held from before through a moment's focus change", false, "dtmabtt", "NN"},
        {"pad: held from before the mark", true, "dtmtt", "NN"},
        {"pad: held from before, let go and pressed again between two reads", true, "dtmudtt", "YY"},
        {"pad: pressed after the mark, then let go", true, "tmdtut", "YN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in::ScriptReset();
        in::ScriptPadCount(1);
        in::PadState pad;
        in::PressMark mark;
        std::string got;
        for (const char* p = c.script; *p; ++p) {
            switch (*p) {
            case 'd':
            case 'u':
                if (c.pad) {
                    pad.buttons[0] = *p == 'd' ? 0x80 : 0;
                    in::ScriptPad(0, pad);
                } else {
                    in::ScriptKey('Q', *p == 'd');
                }
                break;
            case 'm': mark = in::MarkPresses(); break;
            case 'a': in::ScriptFocus(false); platform::ClockAdvance(150); break;
            case 'b': in::ScriptFocus(true); platform::ClockAdvance(30); break;
            case 't': {
                platform::ClockAdvance(40);
                in::BeginTick();
                in::PadState read;
                const bool fresh = c.pad ? in::PadRead(0, read) == in::PadResult::Ok && in::PadPressedSince(0, read, 0, mark)
                                         : in::KeyPressedSince('Q', in::KeyDownBy('Q'), mark);
                if (std::strchr(c.script, 'm') < p) got += fresh ? 'Y' : 'N';
                break;
            }
            }
        }
        EXPECT_EQ(got, c.reads);
    }
    in::ScriptReset();
    in::ScriptEnable(false);
    platform::ClockSetManual(false);
}

// A key held through a moment's absence reads held at every step of the focus's return, whether
// the window system knows it held as the focus comes back or reports it a moment later.
TEST(PlatformInput, AKeyHeldThroughReadsHeldAtEveryStepOfTheReturn) {
    platform::ClockSetManual(true);
    static int upReads = 0;
    static bool inHook = false;
    for (const bool reportedLate : {false, true}) {
        SCOPED_TRACE(reportedLate ? "reported a moment later" : "known held as the focus returns");
        in::ScriptReset();
        in::ScriptKey(vk::Down, true);
        in::BeginTick();
        in::ScriptFocus(false);
        if (reportedLate) in::ScriptKey(vk::Down, false);  // the window system does not know it held yet
        platform::ClockAdvance(100);
        in::BeginTick();
        if (reportedLate) in::ScriptFocus(true);
        upReads = 0;
        platform::detail::SetInputStepHook([] {
            if (inHook) return;
            inHook = true;
            if (!in::KeyDown(vk::Down)) ++upReads;
            inHook = false;
        });
        if (reportedLate) in::ScriptKey(vk::Down, true);
        else in::ScriptFocus(true);
        platform::detail::SetInputStepHook(nullptr);
        EXPECT_EQ(upReads, 0);
        EXPECT_TRUE(in::KeyDown(vk::Down));
    }
    in::ScriptReset();
    in::ScriptEnable(false);
    platform::ClockSetManual(false);
}

// Presses a dialog or menu over the frame took never reach the game, neither as the left or right
// modifier nor as its generic code (Shift, Control, Alt).
TEST(PlatformInput, APressADialogTookIsForgottenWithItsGenericCode) {
    struct Case {
        const char* what;
        std::function<void(int)> take;
    };
    const Case cases[] = {
        {"over a headless dialog", [](int key) { in::OverlayTookPresses(key); }},
        {"taken by a dialog", [](int key) { in::OverlayTookKey(key); }},
    };
    for (const Case& c : cases) {
        for (const int key : {vk::LShift, vk::RControl, vk::LMenu}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(key));
            in::ScriptReset();
            in::BeginTick();
            in::ScriptKey(key, true);
            c.take(key);
            in::ScriptKey(key, false);
            const int generic = key == vk::LShift ? vk::Shift : key == vk::RControl ? vk::Control : vk::Menu;
            EXPECT_EQ(TickReads([key] { return in::KeyDown(key); }, 2), "UU");
            in::ScriptKey(key, true);
            c.take(key);
            in::ScriptKey(key, false);
            EXPECT_EQ(TickReads([generic] { return in::KeyDown(generic); }, 2), "UU");
        }
    }
    in::ScriptReset();
    in::ScriptEnable(false);
}

// The ticks' presses have one reader: a debug build stops a tick begun while another thread holds
// the baton that guards the ticks. Its holder ticks, and so may anyone while nobody holds it.
TEST(PlatformInput, ATickBegunBesideTheGuardsHolderIsCaught) {
    platform::Baton guard("input test ticks");
    guard.Create(false);
    const platform::Baton* before = in::GuardTicksWith(&guard);
    in::BeginTick();
    EXPECT_EQ(guard.Wait(0), platform::WaitResult::Acquired);
    in::BeginTick();
    guard.Release();
    auto tickBesideTheHolder = [&guard] {
        std::atomic<bool> held{false};
        std::atomic<bool> done{false};
        std::thread holder([&] {
            guard.Wait();
            held = true;
            while (!done) std::this_thread::yield();
            guard.Release();
        });
        while (!held) std::this_thread::yield();
        in::BeginTick();
        done = true;
        holder.join();
    };
    EXPECT_DEBUG_DEATH(tickBesideTheHolder(), "beside the thread that holds");
    in::GuardTicksWith(before);
}

// The real devices, fed SDL's events as the window loop hands them on.
class PlatformInputDevices : public ::testing::Test {
protected:
    void SetUp() override {
        in::ScriptReset();
        in::ScriptEnable(false);
        platform::detail::ResetInputDevices();
        in::BeginTick();
    }
    void TearDown() override {
        platform::detail::ResetInputDevices();
        in::ScriptReset();
        in::ScriptEnable(false);
    }
    // A key event; windowID 0 is how SDL reports a key while it has no keyboard focus.
    static void Key(SDL_Scancode sc, bool down, uint32_t windowId) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        platform::detail::InputOnSdlEvent(e);
    }
    static SDL_Event OverlayKey(SDL_Scancode sc) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = sc;
        return e;
    }
};

// A release SDL reports while it has no keyboard focus at all (the window never had it) is the
// player's: the key is up at once, not held on as if the focus were leaving.
TEST_F(PlatformInputDevices, AReleaseWithoutKeyboardFocusIsThePlayers) {
    ASSERT_EQ(SDL_GetKeyboardFocus(), nullptr);
    Key(SDL_SCANCODE_DOWN, true, 0);
    in::BeginTick();
    EXPECT_TRUE(in::KeyDown(vk::Down));
    Key(SDL_SCANCODE_DOWN, false, 0);
    EXPECT_EQ(TickReads([] { return in::KeyDown(vk::Down); }, 2), "UU");
    // A press of no length so reported counts once.
    Key(SDL_SCANCODE_DOWN, true, 0);
    Key(SDL_SCANCODE_DOWN, false, 0);
    EXPECT_EQ(TickReads([] { return in::KeyDown(vk::Down); }, 2), "DU");
}

// The releases SDL makes as the keyboard focus leaves our window come while it still names the
// window, and it has no focus once they are handed on: those keys are held on for a moment.
TEST_F(PlatformInputDevices, TheReleasesAsTheFocusLeavesHoldTheKeysOn) {
    ASSERT_EQ(SDL_GetKeyboardFocus(), nullptr);
    Key(SDL_SCANCODE_DOWN, true, 1);
    in::BeginTick();
    Key(SDL_SCANCODE_DOWN, false, 1);
    EXPECT_EQ(TickReads([] { return in::KeyDown(vk::Down); }, 2), "DD");
}

// The overlay took a modifier's press: neither its own code nor the generic one reaches the game.
TEST_F(PlatformInputDevices, AModifierTheOverlayTookReachesTheGameUnderNoCode) {
    Key(SDL_SCANCODE_LSHIFT, true, 0);
    platform::detail::InputOnOverlayTook(OverlayKey(SDL_SCANCODE_LSHIFT));
    Key(SDL_SCANCODE_LSHIFT, false, 0);
    in::BeginTick();
    EXPECT_FALSE(in::KeyDown(vk::LShift));
    EXPECT_FALSE(in::KeyDown(vk::Shift));
}

}  // namespace
