// The players' codes from scripted keys, pads and mouse.
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "platform/Input.h"
#include "shell/Input.h"
#include "shell/Screen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <thread>
#include <string>
#include <vector>

namespace in = platform::input;
namespace vk = platform::vk;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFighters();
        ResetInput();
        ResetGameFlags();
        in::ScriptReset();
        AppActive.store(1);
        ReloadPrevButton.store(0);
    }
    void TearDown() override {
        in::ScriptReset();
        ResetInput();
        ResetFighters();
    }
    static void Hold(std::initializer_list<int> keys) {
        in::ScriptReleaseAllKeys();
        for (int k : keys) in::ScriptKey(k, true);
    }
    static in::PadState Pad(int x, int y, uint32_t hat, std::initializer_list<int> buttons) {
        in::PadState s;
        s.x = x;
        s.y = y;
        s.hat = hat;
        for (int b : buttons) s.buttons[b] = 0x80;
        return s;
    }
};

struct KeyCase {
    const char* name;
    std::vector<int> keys;
    int32_t stick;
    int32_t button;
};

TEST_F(InputTest, KeyboardSnapshotsGiveTheCodes) {
    const KeyCase cases[] = {
        {"Q+W chord", {'Q', 'W'}, 0, 11},
        {"Q+W+Z pause wins", {'Q', 'W', 'Z'}, 0, 90},
        {"Enter+W big punch later", {vk::Return, 'W'}, 0, 87},
        {"A+S chord", {'A', 'S'}, 0, 13},
        {"Q+A chord", {'Q', 'A'}, 0, 17},
        {"W+S chord", {'W', 'S'}, 0, 19},
        {"Q+A+S last chord holding", {'Q', 'A', 'S'}, 0, 17},
        {"Q+W+space option beats chord", {'Q', 'W', ' '}, 0, 32},
        {"keypad alternates make no chord", {vk::Numpad1, vk::Numpad3}, 0, 87},
        {"keypad 0", {vk::Numpad0}, 0, 65},
        {"keypad point", {vk::Decimal}, 0, 83},
        {"keypad 5 option", {vk::Numpad5}, 0, 32},
        {"nothing", {}, 0, 0},
        {"up+left", {vk::Up, vk::Left}, 35, 0},
        {"up+right", {vk::Up, vk::Right}, 36, 0},
        {"left+right: left", {vk::Left, vk::Right}, 1, 0},
        {"up+down: up", {vk::Up, vk::Down}, 34, 0},
        {"down+right", {vk::Down, vk::Right}, 21, 0},
        {"down+left", {vk::Down, vk::Left}, 20, 0},
        {"arrow up with keypad 4", {vk::Up, vk::Numpad4}, 34, 0},
        {"keypad 8+6", {vk::Numpad8, vk::Numpad6}, 36, 0},
        {"keypad 2+4", {vk::Numpad2, vk::Numpad4}, 20, 0},
        {"keypad 6", {vk::Numpad6}, 2, 0},
        {"right and Q", {vk::Right, 'Q'}, 2, 81},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        in::ScriptReleaseAllKeys();
        for (int k : c.keys) in::ScriptKey(k, true);
        FPollInput();
        EXPECT_EQ(Player1.Stick, c.stick);
        EXPECT_EQ(Player1.Button, c.button);
    }
}

TEST_F(InputTest, HeldFlagsCompareWithTheLastTick) {
    Hold({'Q', vk::Left});
    FPollInput();
    EXPECT_EQ(Player1.SameButtonHeld, 0);
    EXPECT_EQ(Player1.SameStickHeld, 0);
    FPollInput();
    EXPECT_EQ(Player1.PrevButton, 81);
    EXPECT_EQ(Player1.SameButtonHeld, 1);
    EXPECT_EQ(Player1.SameStickHeld, 1);
    Hold({'W'});
    FPollInput();
    EXPECT_EQ(Player1.SameButtonHeld, 0);
    EXPECT_EQ(Player1.PrevStick, 1);
    EXPECT_EQ(Player1.SameStickHeld, 0);
    Hold({});
    FPollInput();
    FPollInput();
    EXPECT_EQ(Player1.SameButtonHeld, 0); // nothing held is never "the same button"
}

// Every key that gives a button's code (the configured one and its keypad or Enter alternates)
// answers whether this tick's read found it down by a press made after a mark, key by key: a key
// held from before the mark answers nothing until it is let go and pressed again, whatever other
// keys do meanwhile. `before`: held from before the mark (read by a tick before it); `tapped`:
// pressed and let go just before the mark, so that only the tick after it reads the press;
// `after`: what happens before the next tick's read (a key code pressed, or its negative let go).
TEST_F(InputTest, AButtonPressedSinceAMarkIsANewPressOfOneOfItsKeys) {
    struct Case {
        const char* what;
        std::vector<int> before, tapped, after;
        bool punch, kick;  // small punch, small kick pressed since the mark
    };
    const Case cases[] = {
        {"keypad 1 pressed after the mark", {}, {}, {vk::Numpad1}, true, false},
        {"Enter held from before", {vk::Return}, {}, {}, false, false},
        {"Enter held from before, keypad 1 pressed", {vk::Return}, {}, {vk::Numpad1}, true, false},
        {"keypad 0 pressed after the mark", {}, {}, {vk::Numpad0}, false, true},
        {"Q held from before, let go and pressed again", {'Q'}, {}, {-'Q', 'Q'}, true, false},
        {"Q held from before, A pressed beside it", {'Q'}, {}, {'A'}, false, true},
        {"Q held from before, W pressed and let go beside it", {'Q'}, {}, {'W', -'W'}, false, false},
        {"A tapped just before the mark", {}, {'A'}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in::ScriptReset();
        ResetInput();
        ReloadPrevButton.store(0);
        for (const int k : c.before) in::ScriptKey(k, true);
        in::BeginTick();
        FPollInput();
        for (const int k : c.tapped) {
            in::ScriptKey(k, true);
            in::ScriptKey(k, false);
        }
        const ButtonMark mark = MarkButtons();
        for (const int k : c.after) in::ScriptKey(k < 0 ? -k : k, k > 0);
        in::BeginTick();
        FPollInput();
        EXPECT_EQ(ButtonPressedSince(1, BtnSmallPunch, mark), c.punch);
        EXPECT_EQ(ButtonPressedSince(1, BtnSmallKick, mark), c.kick);
        EXPECT_FALSE(ButtonPressedSince(2, BtnSmallPunch, mark)) << "player 2 has no pad";
        if (!c.tapped.empty()) {
            EXPECT_EQ(Player1.Button, Player1.ButtonConfig[BtnSmallKick]) << "the tap was not read after the mark";
        }
    }
}

// The screens that wait for a press take a button only when a key (or pad button) that gives its
// code was pressed anew: each press has its say once, as its own button's code. Each row is a run
// of ticks: the keys pressed (+) and let go (-) before each tick's read, and whether that read
// finds a button pressed anew. A key let go beside a held one that has had its say (a chord's
// code falling back to the held key's own) is no press; a key pressed beside a held one has its
// say once the held one is let go.
TEST_F(InputTest, AButtonIsPressedAnewOnlyByAPressThatHasNotHadItsSay) {
    struct Case {
        const char* what;
        int side;  // 1: player 1's keyboard, 2: player 2's pad (buttons: 2 small punch, 0 small kick)
        std::vector<std::vector<int>> ticks;
        std::vector<bool> anew;
        std::vector<bool> heldOver;
    };
    const Case cases[] = {
        {"Q pressed, held, let go, pressed again", 1, {{'Q'}, {}, {-'Q'}, {'Q'}}, {true, false, false, true},
         {false, true, false, false}},
        {"Q held, A tapped beside it, then let go", 1, {{'Q'}, {'A'}, {-'A'}, {}}, {true, true, false, false},
         {false, false, true, true}},
        {"Q and A together, Q let go", 1, {{'Q', 'A'}, {-'Q'}, {}}, {true, true, false}, {false, false, true}},
        {"Q held, A pressed beside it, Q let go", 1, {{'Q'}, {'A'}, {-'Q'}, {}}, {true, true, true, false},
         {false, false, false, true}},
        {"Q held, Enter pressed beside it", 1, {{'Q'}, {vk::Return}, {-'Q'}}, {true, true, false},
         {false, true, true}},
        {"Q held from the tick before the read began", 1, {{}, {'Q'}, {}}, {false, true, false},
         {false, false, true}},
        {"Q tapped between two reads", 1, {{'Q', -'Q'}, {}}, {true, false}, {false, false}},
        {"pad: small punch held, small kick tapped beside it, then let go", 2, {{2}, {0}, {-100}, {}},
         {true, true, false, false}, {false, false, true, true}},
    };
    in::ScriptPadCount(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in::ScriptReset();
        ResetInput();
        in::ScriptPadCount(1);
        InitDirectInput();
        ReloadPrevButton.store(0);
        in::PadState pad;
        FighterState& f = Fighter(c.side);
        Player1.Button = 0;
        Player2.Button = 0;
        for (size_t t = 0; t < c.ticks.size(); ++t) {
            for (const int k : c.ticks[t]) {
                if (c.side == 1) {
                    in::ScriptKey(k < 0 ? -k : k, k > 0);
                } else {
                    // Pad buttons: b pressed, -100 - b let go.
                    if (k <= -100) pad.buttons[-100 - k] = 0;
                    else pad.buttons[k] = 0x80;
                    in::ScriptPad(0, pad);
                }
            }
            in::BeginTick();
            FPollInput();
            SPollPad();
            EXPECT_EQ(ButtonPressedAnew(c.side), c.anew[t]) << "tick " << t << ", code " << f.Button;
            EXPECT_EQ(ButtonHeldOver(f), c.heldOver[t]) << "tick " << t << ", code " << f.Button;
            EXPECT_EQ(ButtonFreshlyPressed(f), f.Button != 0 && !c.heldOver[t]) << "tick " << t;
        }
    }
}

TEST_F(InputTest, ReloadPrevButtonTakesTheHistoryOnce) {
    Player1.Button = 0;
    Player1.ButtonHistory[0] = 81;
    ReloadPrevButton.store(1);
    Hold({'Q'});
    FPollInput();
    EXPECT_EQ(Player1.PrevButton, 81);
    EXPECT_EQ(Player1.SameButtonHeld, 1); // still held from before the mode change
    EXPECT_EQ(ReloadPrevButton.load(), 0);
    // Player 2's reader in the same tick no longer sees the flag.
    in::ScriptPadCount(1);
    InitDirectInput();
    Player2.ButtonHistory[0] = 55;
    Player2.Button = 7;
    SPollPad();
    EXPECT_EQ(Player2.PrevButton, 7);
}

struct PadCase {
    const char* name;
    in::PadState state;
    int32_t stick;
    int32_t button;
};

TEST_F(InputTest, PlayerTwoPadSnapshotsGiveTheCodes) {
    in::ScriptPadCount(1);
    InitDirectInput();
    ASSERT_NE(pSPad.load(), nullptr);
    ASSERT_EQ(pFPad.load(), nullptr);
    const PadCase cases[] = {
        {"x 999 is neutral", Pad(999, 0, 0xFFFFFFFFu, {}), 0, 0},
        {"x -999 is neutral", Pad(-999, -999, 0xFFFFFFFFu, {}), 0, 0},
        {"x full right", Pad(1000, 0, 0xFFFFFFFFu, {}), 2, 0},
        {"up-left", Pad(-1000, -1000, 0xFFFFFFFFu, {}), 35, 0},
        {"down", Pad(0, 1000, 0xFFFFFFFFu, {}), 19, 0},
        {"down-right", Pad(1000, 1000, 0xFFFFFFFFu, {}), 21, 0},
        {"hat 4500", Pad(0, 0, 4500, {}), 36, 0},
        {"hat 27000", Pad(0, 0, 27000, {}), 1, 0},
        {"hat 22500", Pad(0, 0, 22500, {}), 20, 0},
        {"hat centred", Pad(0, 0, 0xFFFFFFFFu, {}), 0, 0},
        {"hat 100 is no direction", Pad(0, 0, 100, {}), 0, 0},
        {"axis beats hat", Pad(1000, 0, 0, {}), 2, 0},
        {"SP+BP+pause: chord last", Pad(0, 0, 0xFFFFFFFFu, {2, 3, 4}), 0, 1000},
        {"pause alone", Pad(0, 0, 0xFFFFFFFFu, {4}), 0, 104},
        {"SK+BK", Pad(0, 0, 0xFFFFFFFFu, {0, 1}), 0, 2000},
        {"SP+SK", Pad(0, 0, 0xFFFFFFFFu, {2, 0}), 0, 3000},
        {"BP+BK", Pad(0, 0, 0xFFFFFFFFu, {3, 1}), 0, 4000},
        {"SP+option", Pad(0, 0, 0xFFFFFFFFu, {2, 5}), 0, 105},
        {"SP+BP+option", Pad(0, 0, 0xFFFFFFFFu, {2, 3, 5}), 0, 1000},
        {"unassigned button", Pad(0, 0, 0xFFFFFFFFu, {9}), 0, 0},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.name);
        in::ScriptPad(0, c.state);
        SPollPad();
        EXPECT_EQ(Player2.Stick, c.stick);
        EXPECT_EQ(Player2.Button, c.button);
    }
}

TEST_F(InputTest, TwoPadsPutPlayerOneOnTheSecondPad) {
    in::ScriptPadCount(2);
    InitDirectInput();
    ASSERT_NE(pFPad.load(), nullptr);
    EXPECT_EQ(pFPad.load()->Index, 1);
    EXPECT_EQ(pSPad.load()->Index, 0);
    const int32_t expected[6] = {102, 103, 104, 100, 101, 105};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Player1.ButtonConfig[i], expected[i]);

    // The keyboard does nothing now.
    Hold({'Q', vk::Left});
    FPollInput();
    EXPECT_EQ(Player1.Button, 0);
    EXPECT_EQ(Player1.Stick, 0);

    // Player 1's pad keeps the keyboard's order: pause beats the chord.
    in::ScriptPad(1, Pad(0, -1000, 0xFFFFFFFFu, {2, 3, 4}));
    FPollInput();
    EXPECT_EQ(Player1.Stick, 34);
    EXPECT_EQ(Player1.Button, 104);
    in::ScriptPad(1, Pad(0, 0, 0xFFFFFFFFu, {2, 3}));
    FPollInput();
    EXPECT_EQ(Player1.Button, 11);
    // Player 2 reads the first pad only.
    in::ScriptPad(0, Pad(0, 0, 0xFFFFFFFFu, {0}));
    SPollPad();
    EXPECT_EQ(Player2.Button, 100);
}

TEST_F(InputTest, SetUpStopsAtTheFirstPadThatCannotBeAcquired) {
    in::ScriptPadCount(2);
    in::ScriptPadLost(0, 1); // the first pad's acquisition fails once
    InitDirectInput();
    EXPECT_NE(pSPad.load(), nullptr); // kept: its reader acquires it again
    EXPECT_EQ(pFPad.load(), nullptr); // never set up: player 1 stays on the keyboard
    EXPECT_EQ(Player1.ButtonConfig[0], 81);
    Hold({'Q'});
    FPollInput();
    EXPECT_EQ(Player1.Button, 81);
    in::ScriptPad(0, Pad(0, 0, 0xFFFFFFFFu, {2}));
    SPollPad();
    EXPECT_EQ(Player2.Button, 102);
}

TEST_F(InputTest, CodesOutsideThePadRangeNeverPress) {
    in::ScriptPadCount(1);
    InitDirectInput();
    // A keyboard code, a code past the last button and a negative one in player 2's set.
    Player2.ButtonConfig[0] = 81;
    Player2.ButtonConfig[1] = 132;
    Player2.ButtonConfig[3] = -5;
    Player2.ButtonConfig[4] = 131;
    in::PadState all = Pad(0, 0, 0xFFFFFFFFu, {});
    for (auto& b : all.buttons) b = 0x80;
    in::ScriptPad(0, all);
    SPollPad();
    // Only pause (104), big kick (131) and option (105) can press; option is tested last.
    EXPECT_EQ(Player2.Button, 105);
    EXPECT_FALSE(IsPadCode(99));
    EXPECT_TRUE(IsPadCode(100));
    EXPECT_TRUE(IsPadCode(131));
    EXPECT_FALSE(IsPadCode(132));
}

TEST_F(InputTest, ALostPadKeepsLastTicksCodesAndStopsRetrying) {
    in::ScriptPadCount(1);
    InitDirectInput();
    in::ScriptPad(0, Pad(1000, 0, 0xFFFFFFFFu, {2}));
    SPollPad();
    ASSERT_EQ(Player2.Button, 102);
    // The pad stays lost: the reader gives up after a bounded number of tries.
    in::ScriptPadLost(0, 1000000);
    in::ScriptPad(0, Pad(0, 0, 0xFFFFFFFFu, {}));
    SPollPad();
    EXPECT_EQ(Player2.Button, 102);
    EXPECT_EQ(Player2.Stick, 2);
    // Lost for a few tries only: the re-acquisition finds it again within the tick.
    in::ScriptPadLost(0, 3);
    SPollPad();
    EXPECT_EQ(Player2.Button, 0);
    // Minimised: no retry loop at all.
    AppActive.store(0);
    in::ScriptPadLost(0, 1000000);
    in::ScriptPad(0, Pad(0, 0, 0xFFFFFFFFu, {3}));
    SPollPad();
    EXPECT_EQ(Player2.Button, 0);
}

TEST_F(InputTest, MouseReadScaleClipAndHeld) {
    ScreenWidth = 1024;
    ScreenHeight = 768;
    in::ScriptClientSize(768, 576);
    in::ScriptMouse(10, 20, true, true);
    ClipMouse.store(1);
    FPollInput(); // player 1 is the human side: its reader reads the mouse
    EXPECT_FLOAT_EQ(MouseScale.x.load(), 0.75f);
    EXPECT_FLOAT_EQ(MouseScale.y.load(), 0.75f);
    EXPECT_TRUE(in::CursorClipped());
    EXPECT_EQ(MousePoint.x.load(), 10);
    EXPECT_EQ(MousePoint.y.load(), 20);
    EXPECT_EQ(MouseButton.load(), 1); // left wins
    EXPECT_EQ(MouseHeld.load(), 0);
    in::ScriptMouse(30, 40, true, false);
    FPollInput();
    EXPECT_EQ(PrevMousePoint.x.load(), 10);
    EXPECT_EQ(MouseHeld.load(), 1);
    in::ScriptMouse(30, 40, false, true);
    ClipMouse.store(0);
    FPollInput();
    EXPECT_EQ(MouseButton.load(), 2);
    EXPECT_EQ(MouseHeld.load(), 0);
    EXPECT_FALSE(in::CursorClipped());

    // With player 2 as the human side, player 1's reader leaves the mouse alone.
    HumanSide = 2;
    in::ScriptMouse(99, 99, false, false);
    FPollInput();
    EXPECT_EQ(MousePoint.x.load(), 30);
    in::ScriptPadCount(1);
    InitDirectInput();
    SPollPad();
    EXPECT_EQ(MousePoint.x.load(), 99);
}

TEST_F(InputTest, PadToMouseSendsMovesClicksAndWheel) {
    in::ScriptClientSize(1024, 768);
    in::ScriptMouse(500, 500, false, false);
    in::ClearSyntheticLog();

    Player1.Stick = 35; // diagonals do not move
    PadToMouse();
    EXPECT_TRUE(in::SyntheticLog().empty());

    Player2.Stick = 34;
    Player1.Button = Player1.ButtonConfig[BtnSmallPunch];
    PadToMouse();
    int x, y;
    in::MousePosition(x, y);
    EXPECT_EQ(y, 480);
    EXPECT_TRUE(in::MouseLeftDown());

    Player2.Stick = 0;
    Player1.Stick = 1;
    Player1.PrevButton = Player1.Button;
    Player1.Button = 0;
    PadToMouse();
    in::MousePosition(x, y);
    EXPECT_EQ(x, 480);
    EXPECT_FALSE(in::MouseLeftDown());

    Player1.Stick = 0;
    Player1.PrevButton = 0;
    Player2.Button = Player2.ButtonConfig[BtnBigPunch];
    PadToMouse();
    Player2.Button = Player2.ButtonConfig[BtnBigKick];
    PadToMouse();
    PadToMouse();
    EXPECT_EQ(in::TakeSyntheticWheel(), 120 - 240);

    const std::vector<std::string> expected = {"move 0 -20", "left down", "move -20 0", "left up",
                                               "wheel 120", "wheel -120", "wheel -120"};
    EXPECT_EQ(in::SyntheticLog(), expected);
}

// A drag with the small punch that rolls into another code, the small kick or a chord, lets the
// left button go at once: a left button left down would shut out the small kick and the right
// click in touch mode.
TEST_F(InputTest, PadToMouseLetsTheLeftButtonGoWhenTheSmallPunchRollsIntoAnotherCode) {
    in::ScriptClientSize(1024, 768);
    in::ScriptMouse(500, 500, false, false);
    const int32_t smallPunch = Player1.ButtonConfig[BtnSmallPunch];
    const int32_t others[] = {Player1.ButtonConfig[BtnSmallKick], Player1.ComboCodes[2], Player1.ComboCodes[0]};
    for (const int32_t next : others) {
        SCOPED_TRACE(next);
        Player1.PrevButton = 0;
        Player1.Button = smallPunch;
        PadToMouse();
        ASSERT_TRUE(in::MouseLeftDown());
        Player1.PrevButton = smallPunch;
        PadToMouse();  // still held: still down
        ASSERT_TRUE(in::MouseLeftDown());
        Player1.Button = next;
        PadToMouse();
        EXPECT_FALSE(in::MouseLeftDown());
        Player1.PrevButton = next;
        PadToMouse();
        EXPECT_FALSE(in::MouseLeftDown());
    }
}

// Touch mode ends while the small punch still drags (the story's steps for it stop there): the
// left button the pad's mouse pressed is let go once, and a left button it never pressed (a real
// click) is left alone.
TEST_F(InputTest, ReleasePadMouseLetsGoOnlyOfTheLeftButtonThePadPressed) {
    in::ScriptClientSize(1024, 768);
    in::ScriptMouse(500, 500, false, false);
    in::ClearSyntheticLog();
    ReleasePadMouse();
    EXPECT_TRUE(in::SyntheticLog().empty());

    Player1.PrevButton = 0;
    Player1.Button = Player1.ButtonConfig[BtnSmallPunch];
    PadToMouse();
    ASSERT_TRUE(in::MouseLeftDown());
    ReleasePadMouse();
    EXPECT_FALSE(in::MouseLeftDown());
    ReleasePadMouse();
    const std::vector<std::string> expected = {"left down", "left up"};
    EXPECT_EQ(in::SyntheticLog(), expected);

    // Let go of by the small punch's own release: nothing left to let go of.
    in::ClearSyntheticLog();
    PadToMouse();
    Player1.PrevButton = Player1.Button;
    Player1.Button = 0;
    PadToMouse();
    in::ScriptMouse(500, 500, true, false);  // the player's own click
    ReleasePadMouse();
    EXPECT_TRUE(in::MouseLeftDown());
    const std::vector<std::string> released = {"left down", "left up"};
    EXPECT_EQ(in::SyntheticLog(), released);
}

TEST_F(InputTest, CursorParkAndShowCount) {
    WindowRect = Rect32{0, 20, 1024, 788};
    WindowedMode.store(0);
    ParkMouseCursor();
    int x, y;
    in::MousePosition(x, y);
    EXPECT_EQ(x, 1024);
    EXPECT_EQ(y, 788);
    in::ShowCursor(false);
    in::ShowCursor(false);
    EXPECT_EQ(ShowCursorAtLeast(0), 0);
    EXPECT_EQ(ShowCursorAtLeast(1), 1);
}

TEST(InputThread, ScriptWritesWhileAModeThreadReads) {
    ResetFighters();
    ResetInput();
    in::ScriptReset();
    in::ScriptPadCount(1);
    InitDirectInput();
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop.load()) {
            FPollInput();
            SPollPad();
        }
    });
    for (int i = 0; i < 2000; ++i) {
        in::ScriptKey('Q', i % 2 == 0);
        in::PadState s;
        s.x = (i % 3 == 0) ? 1000 : 0;
        s.buttons[2] = (i % 2) ? 0x80 : 0;
        in::ScriptPad(0, s);
        in::ScriptMouse(i, i, i % 2 == 0, false);
    }
    stop.store(true);
    reader.join();
    in::ScriptReset();
    ResetInput();
    ResetFighters();
}

} // namespace
