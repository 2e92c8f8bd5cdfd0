// Keyboard, game pads and mouse read once per tick into the players' codes.
#include "shell/Input.h"

#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "platform/Input.h"
#include "shell/Screen.h"

namespace in = platform::input;
namespace vk = platform::vk;

std::atomic<bool> pDInput{false};
std::atomic<PadDevice*> pSPad{nullptr};
std::atomic<PadDevice*> pFPad{nullptr};
PadCaps SPadCaps, FPadCaps;
std::atomic<uint8_t> ReloadPrevButton{1};

MousePointRecord MousePoint;
MousePointRecord PrevMousePoint;
std::atomic<int32_t> MouseButton{0};
std::atomic<int32_t> MousePrevButton{0};
std::atomic<uint8_t> MouseHeld{0};
MouseScaleRecord MouseScale;
std::atomic<int32_t> ClipMouse{0};

namespace {

PadDevice SPadStore, FPadStore;

// A lost pad is acquired again while the window is not minimised; the loop gives up after this
// many tries instead of spinning while the pad stays lost.
constexpr int kReacquireLimit = 16;
// ShowCursor loops give up after this many calls.
constexpr int kShowCursorLimit = 64;

bool Key(int code) { return in::KeyDown(code); }

// The keys that give a button's code besides its configured key, by ButtonConfig slot (0: none).
// The chords take only the configured keys.
constexpr int kAlternateKeys[6][2] = {
    {vk::Return, vk::Numpad1}, // small punch
    {vk::Numpad3, 0},          // big punch
    {0, 0},                    // pause
    {vk::Numpad0, 0},          // small kick
    {vk::Decimal, 0},          // big kick
    {vk::Numpad5, 0},          // option
};

// What player 1's last keyboard read found of the keys that give each slot's code (the
// configured key, then its alternates): each key's code and the press it read down by (0: up).
// And each side's pad as its last successful read found it. Mode thread only.
struct SlotKeyRead {
    int key = 0;
    uint64_t press = 0;
};
SlotKeyRead g_slotKeys[6][3];
in::PadState g_padRead[3];

// Whether each side's last read found its button code given by a key or pad button pressed anew,
// and, for each key and pad button, the press that has given its own button's code (not a chord's)
// to a read: that press has had its say, and never counts as new again, whatever codes it gives
// later beside other keys. Written by the mode thread's reads; the flags are read by drawing too
// (the story's actors), so they are atomic.
std::atomic<bool> g_pressedAnew[3];
uint64_t g_keyReadBy[256];
uint32_t g_padReadBy[3][in::kPadButtons];
uint64_t g_readByEpoch = 0;

// The presses noted above belong to the input layer's current numbering.
void NoteEpoch() {
    const uint64_t epoch = in::PressEpoch();
    if (epoch == g_readByEpoch) return;
    g_readByEpoch = epoch;
    for (uint64_t& p : g_keyReadBy) p = 0;
    for (auto& pad : g_padReadBy)
        for (uint32_t& p : pad) p = 0;
}

// The two slots whose buttons make each chord, in the ComboCodes order.
constexpr int kChordSlots[4][2] = {{BtnSmallPunch, BtnBigPunch},
                                   {BtnSmallKick, BtnBigKick},
                                   {BtnSmallPunch, BtnSmallKick},
                                   {BtnBigPunch, BtnBigKick}};

// Calls give(slot) for every slot whose button gives `code`: the slots configured with it, and
// both slots of a chord that reports it.
template <typename Give>
void ForSlotsGiving(const FighterState& f, int32_t code, Give give) {
    if (code == 0) return;
    for (int slot = 0; slot < 6; ++slot)
        if (f.ButtonConfig[slot] == code) give(slot, false);
    for (int chord = 0; chord < 4; ++chord)
        if (f.ComboCodes[chord] == code) {
            give(kChordSlots[chord][0], true);
            give(kChordSlots[chord][1], true);
        }
}

// Player 1's keyboard read: a key giving the code reads down by a press that has not had its say
// (a chord takes only the configured keys). Then the presses that gave their own button's code
// have had it.
bool KeysPressedAnew(const FighterState& f) {
    NoteEpoch();
    bool anew = false;
    auto newPress = [](const SlotKeyRead& r) {
        return r.key > 0 && r.key < 256 && r.press != 0 && r.press != g_keyReadBy[r.key];
    };
    ForSlotsGiving(f, f.Button, [&](int slot, bool chord) {
        for (int i = 0; i < (chord ? 1 : 3); ++i) anew = anew || newPress(g_slotKeys[slot][i]);
    });
    ForSlotsGiving(f, f.Button, [](int slot, bool chord) {
        if (chord) return;
        for (const SlotKeyRead& r : g_slotKeys[slot])
            if (r.key > 0 && r.key < 256 && r.press != 0) g_keyReadBy[r.key] = r.press;
    });
    return anew;
}

// The same for a pad's read.
bool PadPressedAnew(int side, const FighterState& f, const in::PadState& s) {
    NoteEpoch();
    bool anew = false;
    auto button = [&f](int slot) {
        const int32_t code = f.ButtonConfig[slot];
        return IsPadCode(code) ? code - kPadCodeFirst : -1;
    };
    ForSlotsGiving(f, f.Button, [&](int slot, bool) {
        const int b = button(slot);
        anew = anew || (b >= 0 && (s.buttons[b] & 0x80) != 0 && s.presses[b] != g_padReadBy[side][b]);
    });
    ForSlotsGiving(f, f.Button, [&](int slot, bool chord) {
        const int b = button(slot);
        if (!chord && b >= 0 && (s.buttons[b] & 0x80) != 0) g_padReadBy[side][b] = s.presses[b];
    });
    return anew;
}

// Reads the keys that give a slot's code; true when one of them is down.
bool ReadSlotKeys(const FighterState& f, int slot) {
    const int keys[3] = {static_cast<int>(f.ButtonConfig[slot]), kAlternateKeys[slot][0], kAlternateKeys[slot][1]};
    bool down = false;
    for (int i = 0; i < 3; ++i) {
        SlotKeyRead& r = g_slotKeys[slot][i];
        r.key = keys[i];
        r.press = keys[i] != 0 ? in::KeyDownBy(keys[i]) : 0;
        down = down || r.press != 0;
    }
    return down;
}

// PrevButton: the history's newest entry right after a mode change, else last tick's button.
void TakePrevButton(FighterState& f) {
    if (ReloadPrevButton.exchange(0) != 0) f.PrevButton = f.ButtonHistory[0];
    else f.PrevButton = f.Button;
}

void SetHeldFlags(FighterState& f) {
    f.SameButtonHeld = (f.Button == f.PrevButton && f.Button != 0) ? 1 : 0;
    f.SameStickHeld = (f.Stick == f.PrevStick && f.Stick != 0) ? 1 : 0;
}

int32_t StickFromKeys() {
    const bool up = Key(vk::Up), down = Key(vk::Down), left = Key(vk::Left), right = Key(vk::Right);
    if (up) return left ? StickUpLeft : right ? StickUpRight : StickUp;
    if (down) return left ? StickDownLeft : right ? StickDownRight : StickDown;
    if (left) return StickLeft;
    if (right) return StickRight;
    const bool n8 = Key(vk::Numpad8), n2 = Key(vk::Numpad2), n4 = Key(vk::Numpad4), n6 = Key(vk::Numpad6);
    if (n8) return n4 ? StickUpLeft : n6 ? StickUpRight : StickUp;
    if (n2) return n4 ? StickDownLeft : n6 ? StickDownRight : StickDown;
    if (n4) return StickLeft;
    if (n6) return StickRight;
    return StickNone;
}

int32_t StickFromPad(const in::PadState& s) {
    const bool l = s.x == -1000, r = s.x == 1000;
    if (s.y == -1000) return l ? StickUpLeft : r ? StickUpRight : StickUp;
    if (s.y == 1000) return l ? StickDownLeft : r ? StickDownRight : StickDown;
    if (l) return StickLeft;
    if (r) return StickRight;
    switch (s.hat) {
    case 0: return StickUp;
    case 4500: return StickUpRight;
    case 9000: return StickRight;
    case 13500: return StickDownRight;
    case 18000: return StickDown;
    case 22500: return StickDownLeft;
    case 27000: return StickLeft;
    case 31500: return StickUpLeft;
    default: return StickNone;
    }
}

// A configured pad code counts as pressed when its button reports pressed. A code that is not a
// pad button (a keyboard code left in the configuration) never reads as pressed.
bool PadPressed(const in::PadState& s, int32_t code) {
    if (!IsPadCode(code)) return false;
    return (s.buttons[code - kPadCodeFirst] & 0x80) != 0;
}

// Poll and read one pad; false when this tick's codes must not change.
bool ReadPadState(const PadDevice* pad, in::PadState& out) {
    if (in::PadPoll(pad->Index) != in::PadResult::Ok) {
        in::PadResult r = in::PadAcquire(pad->Index);
        for (int tries = 1; r == in::PadResult::InputLost && AppActive.load() != 0 && tries < kReacquireLimit;
             ++tries)
            r = in::PadAcquire(pad->Index);
    }
    in::PadResult r = in::PadRead(pad->Index, out);
    if (r != in::PadResult::Ok) {
        if (AppActive.load() != 0 && r == in::PadResult::InputLost) in::PadAcquire(pad->Index);
        return false;
    }
    return true;
}

void PollPad(int side, PadDevice* pad) {
    if (!pad) return;
    in::PadState s;
    if (!ReadPadState(pad, s)) return;
    g_padRead[side] = s;
    FighterState& f = Fighter(side);
    f.PrevStick = f.Stick;
    f.Stick = StickFromPad(s);
    TakePrevButton(f);
    const int32_t* c = f.ButtonConfig;
    const int32_t* k = f.ComboCodes;
    auto down = [&](int slot) { return PadPressed(s, c[slot]); };
    int32_t b = 0;
    if (side == 1) {
        // Player 1: the keyboard's order, so option and pause beat the chords.
        if (down(BtnSmallPunch)) b = c[BtnSmallPunch];
        if (down(BtnBigPunch)) b = c[BtnBigPunch];
        if (down(BtnSmallKick)) b = c[BtnSmallKick];
        if (down(BtnBigKick)) b = c[BtnBigKick];
        if (down(BtnSmallPunch) && down(BtnBigPunch)) b = k[ComboPunches];
        if (down(BtnSmallKick) && down(BtnBigKick)) b = k[ComboKicks];
        if (down(BtnSmallPunch) && down(BtnSmallKick)) b = k[ComboSmalls];
        if (down(BtnBigPunch) && down(BtnBigKick)) b = k[ComboBigs];
        if (down(BtnOption)) b = c[BtnOption];
        if (down(BtnPause)) b = c[BtnPause];
    } else {
        // Player 2: the chords come last and beat pause and option.
        if (down(BtnSmallPunch)) b = c[BtnSmallPunch];
        if (down(BtnBigPunch)) b = c[BtnBigPunch];
        if (down(BtnPause)) b = c[BtnPause];
        if (down(BtnSmallKick)) b = c[BtnSmallKick];
        if (down(BtnBigKick)) b = c[BtnBigKick];
        if (down(BtnOption)) b = c[BtnOption];
        if (down(BtnSmallPunch) && down(BtnBigPunch)) b = k[ComboPunches];
        if (down(BtnSmallKick) && down(BtnBigKick)) b = k[ComboKicks];
        if (down(BtnSmallPunch) && down(BtnSmallKick)) b = k[ComboSmalls];
        if (down(BtnBigPunch) && down(BtnBigKick)) b = k[ComboBigs];
    }
    f.Button = b;
    SetHeldFlags(f);
    g_pressedAnew[side].store(PadPressedAnew(side, f, s));
    if (side == 1 ? HumanSide <= 1 : HumanSide >= 2) ReadMouse();
}

// The set-up of one pad, in the order the devices want it; false at the first failing step.
bool SetUpPad(PadDevice* pad, bool (*axesCallback)(int)) {
    // Data format, cooperation and axis mode are fixed by the platform layer.
    for (int axis = 0; axis < pad->Caps.Axes; ++axis)
        if (!axesCallback(axis)) break;
    return in::PadAcquire(pad->Index) == in::PadResult::Ok;
}

} // namespace

bool IsPadCode(int32_t code) { return code >= kPadCodeFirst && code <= kPadCodeLast; }

bool EnumPadCallback(int platformIndex) {
    PadCaps caps; // the platform reports the standard layout: two axes, one hat, 32 buttons
    if (!pSPad.load()) {
        SPadStore.Index = platformIndex;
        SPadStore.Caps = caps;
        SPadCaps = caps;
        pSPad.store(&SPadStore);
        return true; // look for a second pad
    }
    FPadStore.Index = platformIndex;
    FPadStore.Caps = caps;
    FPadCaps = caps;
    pFPad.store(&FPadStore);
    return false; // two pads: stop
}

// Axes read -1000..1000 as the platform scales them; the range needs no setting.
bool EnumAxesCallback1(int axis) { return axis >= 0; }
bool EnumAxesCallback2(int axis) { return axis >= 0; }

int InitDirectInput() {
    pDInput.store(true);
    const int count = in::OpenPads();
    for (int i = 0; i < count && i < in::kMaxPads; ++i)
        if (!EnumPadCallback(i)) break;
    PadDevice* s = pSPad.load();
    PadDevice* f = pFPad.load();
    if (s && !SetUpPad(s, EnumAxesCallback1)) {
        // The set-up ends here: the second pad is never set up, so it is not used. The first
        // stays; its reader acquires it again later.
        pFPad.store(nullptr);
        return 1;
    }
    if (f) {
        if (!SetUpPad(f, EnumAxesCallback2)) return 1; // kept; its reader acquires it again later
        static const int32_t kPadButtons[6] = {102, 103, 104, 100, 101, 105};
        for (int i = 0; i < 6; ++i) Player1.ButtonConfig[i] = kPadButtons[i];
    }
    return 1;
}

void ReleaseDirectInput() {
    pFPad.store(nullptr);
    pSPad.store(nullptr);
    if (pDInput.exchange(false)) in::ClosePads();
}

void FPollInput() {
    if (pFPad.load()) {
        FPollPad();
        return;
    }
    FighterState& f = Player1;
    f.PrevStick = f.Stick;
    f.Stick = StickFromKeys();
    TakePrevButton(f);
    const int32_t* c = f.ButtonConfig;
    const int32_t* k = f.ComboCodes;
    auto key = [&](int slot) { return Key(c[slot]); };
    auto anyKey = [&](int slot) { return ReadSlotKeys(f, slot); };
    int32_t b = 0;
    if (anyKey(BtnSmallPunch)) b = c[BtnSmallPunch];
    if (anyKey(BtnBigPunch)) b = c[BtnBigPunch];
    if (anyKey(BtnSmallKick)) b = c[BtnSmallKick];
    if (anyKey(BtnBigKick)) b = c[BtnBigKick];
    if (key(BtnSmallPunch) && key(BtnBigPunch)) b = k[ComboPunches];
    if (key(BtnSmallKick) && key(BtnBigKick)) b = k[ComboKicks];
    if (key(BtnSmallPunch) && key(BtnSmallKick)) b = k[ComboSmalls];
    if (key(BtnBigPunch) && key(BtnBigKick)) b = k[ComboBigs];
    if (anyKey(BtnOption)) b = c[BtnOption];
    if (anyKey(BtnPause)) b = c[BtnPause];
    f.Button = b;
    SetHeldFlags(f);
    g_pressedAnew[1].store(KeysPressedAnew(f));
    if (HumanSide <= 1) ReadMouse();
}

ButtonMark MarkButtons() { return in::MarkPresses(); }

namespace {
// True when a key or pad button that gives the slot's code (and, when `alsoSlot` is a slot, that
// one's too) reads down by a press that began after the mark, as this tick's read found it.
bool SlotPressedSince(int side, int slot, int alsoSlot, const ButtonMark& mark) {
    if ((side != 1 && side != 2) || slot < 0 || slot >= 6 || alsoSlot >= 6) return false;
    const FighterState& f = Fighter(side);
    const PadDevice* pad = side == 1 ? pFPad.load() : pSPad.load();
    if (!pad) {
        // Player 1's keyboard; player 2 plays on a pad only.
        if (side != 1) return false;
        auto givesAlso = [alsoSlot](int key) {
            if (alsoSlot < 0) return true;
            for (const SlotKeyRead& r : g_slotKeys[alsoSlot])
                if (r.key == key) return true;
            return false;
        };
        for (const SlotKeyRead& r : g_slotKeys[slot])
            if (in::KeyPressedSince(r.key, r.press, mark) && givesAlso(r.key)) return true;
        return false;
    }
    const int32_t code = f.ButtonConfig[slot];
    if (alsoSlot >= 0 && f.ButtonConfig[alsoSlot] != code) return false;
    return IsPadCode(code) && in::PadPressedSince(pad->Index, g_padRead[side], code - kPadCodeFirst, mark);
}
} // namespace

bool ButtonPressedSince(int side, int slot, const ButtonMark& mark) { return SlotPressedSince(side, slot, -1, mark); }

bool OnePressGivesBoth(int side, int slotA, int slotB, const ButtonMark& mark) {
    return slotB >= 0 && SlotPressedSince(side, slotA, slotB, mark);
}

bool ButtonPressedAnew(int side) { return (side == 1 || side == 2) && g_pressedAnew[side].load(); }

bool ButtonHeldOver(const FighterState& f) {
    const int side = &f == &Player2 ? 2 : 1;
    return f.SameButtonHeld != 0 || (f.Button != 0 && !ButtonPressedAnew(side));
}

bool ButtonFreshlyPressed(const FighterState& f) { return f.Button != 0 && !ButtonHeldOver(f); }

void FPollPad() { PollPad(1, pFPad.load()); }
void SPollPad() { PollPad(2, pSPad.load()); }

void ReadMouse() {
    int cw = 0, ch = 0;
    if (!in::ClientSize(cw, ch)) {
        cw = ScreenWidth;
        ch = ScreenHeight;
    }
    MouseScale.x.store(ScreenWidth != 0 ? static_cast<float>(cw) / static_cast<float>(ScreenWidth) : 1.0f);
    MouseScale.y.store(ScreenHeight != 0 ? static_cast<float>(ch) / static_cast<float>(ScreenHeight) : 1.0f);
    in::ClipCursorToClient(ClipMouse.load() != 0);
    MouseHeld.store(0);
    PrevMousePoint.x.store(MousePoint.x.load());
    PrevMousePoint.y.store(MousePoint.y.load());
    int x = 0, y = 0;
    in::MousePosition(x, y);
    MousePoint.x.store(x);
    MousePoint.y.store(y);
    int32_t button = in::MouseLeftDown() ? 1 : in::MouseRightDown() ? 2 : 0;
    MouseButton.store(button);
    if (button != 0 && button == MousePrevButton.load()) MouseHeld.store(1);
    MousePrevButton.store(button);
}

namespace {
// The pad's mouse pressed the left button for a drag with the small punch and has not let it go.
std::atomic<bool> g_padHoldsLeft{false};
} // namespace

void PadToMouse() {
    const FighterState& a = Player1;
    const FighterState& b = Player2;
    auto either = [&](int32_t stick) { return a.Stick == stick || b.Stick == stick; };
    if (either(StickUp)) in::SendMouseMove(0, -20);
    else if (either(StickDown)) in::SendMouseMove(0, 20);
    else if (either(StickLeft)) in::SendMouseMove(-20, 0);
    else if (either(StickRight)) in::SendMouseMove(20, 0);

    auto pressed = [](const FighterState& f, int slot) { return f.Button == f.ButtonConfig[slot]; };
    // The small punch held last tick and not this one lets the left button go: let go of alone
    // (code 0), or rolled into another button or a chord. Were only code 0 a release, a player
    // who goes from a drag with it straight to the small kick would leave the left button down
    // for good, and a held left button shuts out the small kick and the right click (both wait
    // for no mouse button held) until a real click lets it go.
    auto released = [](const FighterState& f, int slot) {
        return f.PrevButton == f.ButtonConfig[slot] && f.Button != f.ButtonConfig[slot];
    };
    if (pressed(a, BtnSmallPunch) || pressed(b, BtnSmallPunch)) {
        in::SendLeftButton(true);
        g_padHoldsLeft.store(true);
    } else if (released(a, BtnSmallPunch) || released(b, BtnSmallPunch)) {
        in::SendLeftButton(false);
        g_padHoldsLeft.store(false);
    } else if (pressed(a, BtnBigPunch) || pressed(b, BtnBigPunch)) {
        in::SendWheel(120);
    } else if (pressed(a, BtnBigKick) || pressed(b, BtnBigKick)) {
        in::SendWheel(-120);
    }
}

void ReleasePadMouse() {
    if (g_padHoldsLeft.exchange(false)) in::SendLeftButton(false);
}

void SetMouseCursorPos(int32_t screenX, int32_t screenY) {
    // The client area sits at WindowRect's corner in the full-screen layout, at the desktop's
    // corner in the framed window.
    int32_t ox = WindowedMode.load() ? 0 : WindowRect.left;
    int32_t oy = WindowedMode.load() ? 0 : WindowRect.top;
    in::WarpMouse(screenX - ox, screenY - oy);
}

void ParkMouseCursor() {
    SetMouseCursorPos(WindowRect.left + WindowRect.right, WindowRect.top + WindowRect.bottom);
}

int ShowCursorAtLeast(int count) {
    int n = in::CursorShowCount();
    for (int i = 0; n < count && i < kShowCursorLimit; ++i) n = in::ShowCursor(true);
    return n;
}

void ResetInput() {
    g_padHoldsLeft.store(false);
    for (in::PadState& s : g_padRead) s = in::PadState{};
    for (std::atomic<bool>& b : g_pressedAnew) b.store(false);
    for (uint64_t& p : g_keyReadBy) p = 0;
    for (auto& pad : g_padReadBy)
        for (uint32_t& p : pad) p = 0;
    for (auto& slot : g_slotKeys)
        for (SlotKeyRead& r : slot) r = SlotKeyRead{};
    pFPad.store(nullptr);
    pSPad.store(nullptr);
    pDInput.store(false);
    SPadCaps = PadCaps{};
    FPadCaps = PadCaps{};
    ReloadPrevButton.store(1);
    MousePoint.x.store(0);
    MousePoint.y.store(0);
    PrevMousePoint.x.store(0);
    PrevMousePoint.y.store(0);
    MouseButton.store(0);
    MousePrevButton.store(0);
    MouseHeld.store(0);
    MouseScale.x.store(1.0f);
    MouseScale.y.store(1.0f);
    ClipMouse.store(0);
}
