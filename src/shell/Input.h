// The players' input of one tick: the keyboard, the game pads and the mouse turned into a
// direction code (StickCode), a button code (ButtonCode, with fixed codes for two-button chords)
// and the held flags, in each player's FighterState; and the mouse position and buttons.
//
// Player 1 plays on the keyboard, or on the second game pad when two are attached; player 2 plays
// on the first game pad only.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/Input.h"

// ---------------------------------------------------------------- codes
// StickCode: vertical part (0, 19 down, 34 up) plus horizontal part (0, 1 left, 2 right).
enum StickCode : int32_t {
    StickNone = 0, StickLeft = 1, StickRight = 2,
    StickDown = 19, StickDownLeft = 20, StickDownRight = 21,
    StickUp = 34, StickUpLeft = 35, StickUpRight = 36,
};

// ButtonConfig entries.
enum ButtonSlot : int {
    BtnSmallPunch = 0, BtnBigPunch = 1, BtnPause = 2, BtnSmallKick = 3, BtnBigKick = 4, BtnOption = 5,
};
// ComboCodes entries.
enum ComboSlot : int { ComboPunches = 0, ComboKicks = 1, ComboSmalls = 2, ComboBigs = 3 };

// A configured game-pad code is 100 + the pad's button number (0..31).
constexpr int32_t kPadCodeFirst = 100;
constexpr int32_t kPadCodeLast = 131;

// ---------------------------------------------------------------- game pads
struct PadCaps {
    int32_t Axes = 2;
    int32_t Buttons = 32;
    int32_t Hats = 1;
};
// A pad the game found and set up; Index is its place in the platform's pad order.
struct PadDevice {
    int Index = -1;
    PadCaps Caps;
};

extern std::atomic<bool> pDInput;          // the input system was created
extern std::atomic<PadDevice*> pSPad;      // first attached pad: player 2's
extern std::atomic<PadDevice*> pFPad;      // second attached pad: player 1's
extern PadCaps SPadCaps, FPadCaps;

// When set, the next reader takes PrevButton from its ButtonHistory[0] (then clears it).
extern std::atomic<uint8_t> ReloadPrevButton;

// ---------------------------------------------------------------- mouse
struct MousePointRecord {
    std::atomic<int32_t> x{0};
    std::atomic<int32_t> y{0};
};
struct MouseScaleRecord {
    std::atomic<float> x{1.0f};
    std::atomic<float> y{1.0f};
};

extern MousePointRecord MousePoint;        // client pixels of this tick's read
extern MousePointRecord PrevMousePoint;
extern std::atomic<int32_t> MouseButton;   // 1 left, 2 right (left wins), 0 none
extern std::atomic<int32_t> MousePrevButton;
extern std::atomic<uint8_t> MouseHeld;     // same non-zero button as the previous read
extern MouseScaleRecord MouseScale;        // client size / back-buffer size
extern std::atomic<int32_t> ClipMouse;     // non-zero: the cursor is confined to the client area

// ---------------------------------------------------------------- routines
// Start-up (window thread): finds up to two pads; with two, player 1 switches to pad codes.
int InitDirectInput();
// Shut-down: forgets both pads.
void ReleaseDirectInput();

// Per tick, on the mode thread.
void FPollInput();  // player 1: pad when pFPad exists, else keyboard
void FPollPad();    // player 1's pad
void SPollPad();    // player 2's pad
void ReadMouse();
// Story scenes: both players' codes of this tick as mouse moves, clicks and wheel steps.
void PadToMouse();
// Touch mode ended (by any path): lets go of the left button the pad's mouse still holds for a
// drag, which nothing else would release once the drag's steps stop. Otherwise nothing.
void ReleasePadMouse();

// Enumeration steps of the set-up (kept as the set-up's named steps).
bool EnumPadCallback(int platformIndex);
bool EnumAxesCallback1(int axis);
bool EnumAxesCallback2(int axis);

// The mode threads park the cursor beyond the window's bottom-right corner:
// (left + right, top + bottom) of WindowRect, in screen pixels.
void ParkMouseCursor();
// Moves the cursor to a screen point.
void SetMouseCursorPos(int32_t screenX, int32_t screenY);
// Calls ShowCursor(true) until the show count is at least `count` (a bounded loop); returns it.
int ShowCursorAtLeast(int count);

// ---------------------------------------------------------------- presses since a moment
// A moment to ask later which buttons a player pressed after it.
using ButtonMark = platform::input::PressMark;
ButtonMark MarkButtons();
// True when this tick's read of the player's input (FPollInput, FPollPad, SPollPad) found a
// button down that gives the code of its ButtonConfig[slot] (on the keyboard the configured key
// or one of the keys that give its code too, such as Enter for the small punch; on a pad its
// configured button) by a press that began after the mark, whatever else was held or let go
// meanwhile. A button held since before the mark counts once it has been let go and pressed
// again.
bool ButtonPressedSince(int side, int slot, const ButtonMark& mark);
// True when one key or pad button that gives the codes of both slots (a button file can give one
// key two slots, or give a slot's configured key the code of another, as Enter gives the small
// punch's) was pressed after the mark, as ButtonPressedSince reads it.
bool OnePressGivesBoth(int side, int slotA, int slotB, const ButtonMark& mark);

// ---------------------------------------------------------------- presses anew
// The screens that wait for a press (the title, the story scenes, the gallery, the status pages)
// take a button only when a key or pad button that gives its code was pressed anew: each press
// has its say once, as its own button's code. A key held from an earlier screen, or one left held
// when another key beside it is let go (a chord's code falling back to the held key's own), is no
// press; a key pressed beside a held one that is then let go has its say once the chord is gone.
// The fights keep their own command rules on the codes alone.
//
// True when this tick's read of the side's input (FPollInput, FPollPad, SPollPad) found its
// button code given by a key or pad button down by a press that has not yet given its own
// button's code to a read.
bool ButtonPressedAnew(int side);
struct FighterState;
// The fighter's button is held over from before: the same code as the last tick, or a code no
// new press made.
bool ButtonHeldOver(const FighterState& f);
// The fighter's button was pressed this tick: a code, not held over.
bool ButtonFreshlyPressed(const FighterState& f);

// True when a configured code names a pad button this pad can report (100..131).
bool IsPadCode(int32_t code);

// Tests and start-up: clears the pads, the mouse records and ReloadPrevButton (= 1).
void ResetInput();
