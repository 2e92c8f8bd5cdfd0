// Keyboard, game pads and mouse as the game reads them.
//
// Keys are indexed by Windows virtual-key codes (the button configuration files store them):
// 'A'..'Z' = 65..90, '0'..'9' = 48..57, arrows 37..40, Esc 27, Enter 13, space 32, F1.. = 112..,
// Shift 16, Ctrl 17, numpad 0..9 = 96..105, numpad decimal point 110.
// Pads are numbered in the order they were found: pad 0 is the FIRST attached controller
// (player 2's), pad 1 the second (player 1's). Axes read -1000..1000 (the extremes exactly),
// the hat reads hundredths of degrees clockwise from up, 0xFFFFFFFF when centred.
//
// Everything here may be called from any thread. The real backend is fed by the window
// thread (SDL events); the scripted backend by tests and the headless harness.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Virtual-key codes used by the game.
namespace platform::vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
              Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37,
              Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
constexpr int Numpad0 = 96, Numpad1 = 97, Numpad2 = 98, Numpad3 = 99, Numpad4 = 100,
              Numpad5 = 101, Numpad6 = 102, Numpad7 = 103, Numpad8 = 104, Numpad9 = 105,
              Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111;
constexpr int F1 = 112, F2 = 113, F3 = 114, F12 = 123;
constexpr int LShift = 160, RShift = 161, LControl = 162, RControl = 163, LMenu = 164, RMenu = 165;
} // namespace platform::vk

namespace platform {
class Baton;
}

namespace platform::input {

// ---------------------------------------------------------------- keyboard
// True while the key is down at the moment of the call (vk outside 0..255: false), and all
// through the tick after a press that began and ended since the previous tick began (a press
// of no length, which no read could have found held): every press counts at most once. A press
// that follows a press of no length reads up for one tick first, so a quick double tap stays two.
// A press is read by the first or second tick after it was made (the second of a double tap made
// within one tick, by the third), and never more than half a second after it, or not at all:
// taps faster than the ticks can show them (one every two ticks) never wait in line, the ticks
// read the newest of them and drop the rest.
bool KeyDown(int vk);
// The start of a mode thread's tick, before it reads any key or mouse button: the presses of no
// length that came since the last start belong to this tick or the next. Keys and buttons held
// read as they are. A press that waited through a tick gives way to any newer one, and a press
// older than half a second is dropped: no tick reads a press later than that. A press that the
// first tick of the next screen (a tick begun on another thread) finds older than a moment (about
// two ticks, at least 100 ms) was made where nothing read the keys and is dropped: it never acts
// on a later screen. A slow tick of the same screen keeps the presses made meanwhile (up to half
// a second old), unless it took over a second (then the thread read no keys for that while).
// One latch for the whole program: only one thread may begin ticks at a time.
void BeginTick();
// The baton that gives the one-ticker rule above (the game's title baton): from now on a debug
// build checks that whoever begins a tick holds it, or that nobody does (a test that drives the
// ticks by hand). Null: no check. Returns the baton given before.
const Baton* GuardTicksWith(const Baton* baton);
// A dialog, box or menu over the frame took this key's presses so far (it has the keyboard): none
// reaches the game as a press of no length afterwards, under the key's code nor, for a left or
// right modifier, under its generic one. A key still held reads held, as before.
void OverlayTookPresses(int vk);
// A dialog or menu took this key (it closed or confirmed something with it): its presses so far
// as above, and the key now held reads as up until it is released, so the press never reaches
// the game too.
void OverlayTookKey(int vk);

// ---------------------------------------------------------------- pads
constexpr int kMaxPads = 2;
constexpr int kPadButtons = 32;

struct PadState {
    int32_t x = 0, y = 0;          // -1000..1000
    uint32_t hat = 0xFFFFFFFFu;    // hundredths of degrees, 0xFFFFFFFF centred
    uint8_t buttons[kPadButtons] = {}; // 0x80 when pressed
    // How often each button has been pressed since the pad was opened (a read reports it; what a
    // script sets here is ignored: ScriptPad counts the presses of the states it is given).
    uint32_t presses[kPadButtons] = {};
};

enum class PadResult { Ok, InputLost, Failed };

// Opens up to two pads (window thread, at start-up). Returns how many are attached.
int OpenPads();
void ClosePads();
// Number of pads found by OpenPads (or scripted).
int PadCount();
// Poll and read like a device that can be lost: Acquire re-acquires a lost pad.
PadResult PadPoll(int index);
PadResult PadAcquire(int index);
PadResult PadRead(int index, PadState& out);

// ---------------------------------------------------------------- presses since a moment
// Presses are numbered from 1 in the order they come, key by key and pad button by pad button.
// A mark holds every key's and pad button's presses so far: a moment, to ask later whether a key
// or button held then has been let go and pressed again since (a key held from before it has
// not, whatever other keys come and go meanwhile). Any thread.
struct PressMark {
    uint64_t keys[256] = {};
    uint32_t padButtons[kMaxPads][kPadButtons] = {};
};
PressMark MarkPresses();
// Press numbers count on within an epoch; a new one begins when the script's state is reset or
// the input switches between the devices and the script, and numbers of two epochs are not to
// be compared.
uint64_t PressEpoch();
// The number of the press by which the key reads down, read as KeyDown reads it; 0 when it reads
// up.
uint64_t KeyDownBy(int vk);
// True when press number `press` (not 0) of the key began after the mark.
bool KeyPressedSince(int vk, uint64_t press, const PressMark& mark);
// True when the pad's read state shows the button down by a press that began after the mark.
bool PadPressedSince(int pad, const PadState& read, int button, const PressMark& mark);

// ---------------------------------------------------------------- mouse
// Cursor position in client pixels, and the buttons as KeyDown reads the keys: down at this
// moment, or all through the tick after a click of no length.
void MousePosition(int& x, int& y);
bool MouseLeftDown();
bool MouseRightDown();
// Client-area size; false when unknown (no window and none scripted).
bool ClientSize(int& w, int& h);
// Confine the cursor to the client rectangle (true) or release it (false).
void ClipCursorToClient(bool on);
bool CursorClipped();
// Moves the cursor to client pixel (x, y).
void WarpMouse(int x, int y);
// ShowCursor: +1 / -1 on the display count; returns the new count (shown while >= 0).
int ShowCursor(bool show);
int CursorShowCount();
// The cursor picture by its resource number (0 the arrow, kCursorHotSpot over a hot spot,
// kCursorStroke where a stroke is wanted); applied by the window thread.
constexpr int kCursorHotSpot = 112;
constexpr int kCursorStroke = 113;
void SetCursorShape(int resource);
int CursorShape();

// Synthetic input that the game then reads like real input: relative moves, left-button
// presses and releases, and wheel steps (120 per notch). With a window they become SDL events
// that the window loop dispatches; headless they change the scripted state directly and the
// wheel steps wait in a queue for the headless loop (TakeSyntheticWheel).
void SendMouseMove(int dx, int dy);
void SendLeftButton(bool down);
void SendWheel(int delta);
int TakeSyntheticWheel(); // sum of queued wheel steps, then cleared

// A record of what the synthetic input sent (for tests): "move dx dy", "left down",
// "left up", "wheel d".
std::vector<std::string> SyntheticLog();
void ClearSyntheticLog();

// ---------------------------------------------------------------- conversions
// A raw axis value (-32768..32767) scaled so the extremes read exactly -1000 and +1000.
int32_t ScaleAxis(int raw);
// A hat given as direction bits (1 up, 2 right, 4 down, 8 left) in hundredths of degrees
// clockwise from up; 0xFFFFFFFF when centred or impossible.
uint32_t HatHundredths(int bits);
// A keyboard scancode (USB usage number, as SDL numbers them) -> virtual-key code, 0 for none.
int VirtualKeyFromScancode(int scancode);

// ---------------------------------------------------------------- scripting
// Scripted input replaces the devices: keys, pads and mouse read from what the script set.
// Any Script... call switches scripting on; ScriptReset clears every state (and keeps it on).
void ScriptEnable(bool on);
bool ScriptEnabled();
// A key pressed or released as a real window reports it: a press and a release before the next
// tick are a press of no length, seen by that tick.
void ScriptKey(int vk, bool down);
void ScriptReleaseAllKeys();
// The keyboard focus leaves (false) and comes back (true), as a real window reports it: the keys
// down as it leaves are held on for a moment, and while it is away ScriptKey changes what the
// player holds without the game hearing of it until it comes back.
void ScriptFocus(bool focused);
// Number of attached pads as the game will find them (0..2).
void ScriptPadCount(int count);
void ScriptPad(int index, const PadState& state);
// Makes the next n polls / reads of a pad fail as a lost device (and acquisitions too).
void ScriptPadLost(int index, int failures);
void ScriptMouse(int x, int y, bool left, bool right);
void ScriptClientSize(int w, int h);
void ScriptReset();

} // namespace platform::input
