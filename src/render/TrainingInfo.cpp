// Training dummy, recorder, refill, pause loop and read-outs (see TrainingInfo.h).
#include "render/TrainingInfo.h"

#include <cstdio>
#include <cstring>

#include "combat/Gauge.h"
#include "state/FighterState.h"
#include "fighter/SideMove.h"
#include "flow/Dialogs.h"  // the pause loop pumps an open option dialog (a call its rules name)
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "render/DayCycle.h"
#include "shell/Device.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "state/DramaState.h"
#include "state/RoundState.h"
#include "flow/ModeThreads.h"
#include "territory/Round.h"

// The fighter code's stick normaliser (its header's stick names clash with the input layer's).
void NormaliseCommand(int side);

// Recorder slots shared by both sides. A side in mode 3 writes the other player's copied input
// here each tick, and a side in mode 4 replays it, so one recording serves whichever side holds
// position 7.
int32_t RecordedStick[kRecorderSlots] = {};
int32_t RecordedButton[kRecorderSlots] = {};
// Next slot for Record or PlayBack. Record leaves it at 254 once it gets there, and
// UpdateRecPlayState takes that as the end of the recording.
Shared<int32_t> RecIndex;
Shared<uint8_t> TrainingRefill;

namespace {

// Index 0 is player 1 and index 1 is player 2. It is reached only through TrainingSide, which
// sends every side number except 2 to index 0.
TrainingSideState g_sides[2];

constexpr uint32_t kReadoutColour = 0xFFFA9664u;  // (255, 250, 150, 100)
constexpr int32_t kReadoutFont = 28;
constexpr int32_t kLastRecordSlot = 254;
// Ceiling for DummyGuardCount, so the per-tick increment in the one-hit guard cannot overflow.
constexpr int32_t kGuardCountLimit = 32767;

// Digit readers of the settings word; for w = 421 they give guard 1, position 2 and action 4.
int32_t Guard(int32_t w) { return w % 10; }
int32_t Position(int32_t w) { return (w / 10) % 10; }
int32_t ActionDigit(int32_t w) { return (w / 100) % 10; }

// A fighter counts as player-driven when the units digit of ControlDigits is 0.
bool PlayerDriven(const FighterState& f) { return f.ControlDigits % 10 == 0; }

bool In(int32_t v, std::initializer_list<int32_t> set) {
    for (int32_t s : set)
        if (s == v) return true;
    return false;
}

// Both tests must hold: the fighter is above its ground line and is not flagged as on the ground.
bool Airborne(const FighterState& f) { return f.PosY < f.GroundY && !f.OnGround; }

// True while the previous action is one of the listed codes, while guard frames remain, or once
// the side's one-hit guard count has started, so a guard that has begun keeps running on later
// ticks.
bool BeingHit(const FighterState& f, int side) {
    return In(f.PrevAction, {5, 6, 44, 23, 24, 43}) || f.GuardFrameCounter > 0 || TrainingSide(side).DummyGuardCount >= 1;
}

// The opponent's companion slots: active when their phase is not 0; class = attack code / 10.
bool SlotActive(const FighterState& o, int slot) { return (slot == 1 ? o.Opt1Phase : o.Opt2Phase) != 0; }
int32_t SlotClass(const FighterState& o, int slot) { return (slot == 1 ? o.Opt1AttackCode : o.Opt2AttackCode) / 10; }
bool AnySlotActive(const FighterState& o) { return SlotActive(o, 1) || SlotActive(o, 2); }
bool ActiveSlotOfClass(const FighterState& o, int32_t cls) {
    return (SlotActive(o, 1) && SlotClass(o, 1) == cls) || (SlotActive(o, 2) && SlotClass(o, 2) == cls);
}

// Stick codes away from the opponent: 2 and 21 when standing to its right, 1 and 20 when to its
// left (StickDigit shows them as 6, 3, 4 and 1).
int32_t Back(const FighterState& me, const FighterState& o) { return me.PosX > o.PosX ? 2 : 1; }
int32_t DownBack(const FighterState& me, const FighterState& o) { return me.PosX > o.PosX ? 21 : 20; }

// The stick of the dummy's position; false for RecPlay (the stick is left as it is).
bool PositionStick(const FighterState& me, const FighterState& o, int32_t t, int32_t& stick) {
    const bool right = me.PosX > o.PosX;
    switch (t) {
    case 1: case 6: stick = 0; return true;
    case 2: stick = 19; return true;
    case 3: stick = 34; return true;
    // Codes 35 and 36 swap with the dummy's side of the opponent, so positions 4 and 5 keep the
    // same meaning whichever side the dummy is on.
    case 4: stick = right ? 35 : 36; return true;
    case 5: stick = right ? 36 : 35; return true;
    default: return false;
    }
}

// Position digits outside 1 to 6, including 7, leave the stick untouched, so a recorded or
// replayed stick survives.
void SetPositionStick(FighterState& me, const FighterState& o, int32_t t) {
    int32_t stick = 0;
    if (PositionStick(me, o, t, stick)) me.Stick = stick;
}

// The button entries of a config word, in the order small punch, big punch, pause, small kick,
// big kick, option.
constexpr int kSmallPunch = 0, kBigPunch = 1, kPause = 2, kSmallKick = 3, kBigKick = 4;

// Player 2's own code for player 1's button (or the reverse): same entry of ButtonConfig or
// ComboCodes; 0 stays 0; anything else is not mapped.
bool MapButton(const FighterState& from, const FighterState& to, int32_t code, int32_t& out) {
    // A released button maps to released without any table lookup.
    if (code == 0) {
        out = 0;
        return true;
    }
    // The pause entry is not searched, so a pause code finds no mapping and Record leaves the
    // dummy's previous button in place.
    for (int i : {kSmallPunch, kBigPunch, kSmallKick, kBigKick})
        if (from.ButtonConfig[i] == code) {
            out = to.ButtonConfig[i];
            return true;
        }
    for (int i = 0; i < 4; ++i)
        if (from.ComboCodes[i] == code) {
            out = to.ComboCodes[i];
            return true;
        }
    return false;
}

// Copies the human's stick and mapped button into the dummy and into the current recorder slot. It
// then clears the human's inputs, so that fighter takes no action of its own while it drives the
// recording.
void Record(FighterState& dummy, FighterState& human) {
    if (RecIndex > kLastRecordSlot) return;
    dummy.Stick = human.Stick;
    int32_t mapped = 0;
    if (MapButton(human, dummy, human.Button, mapped)) dummy.Button = mapped;
    // A button still held from the previous tick is stored as released, so one press is recorded
    // once rather than on every held frame.
    if (human.SameButtonHeld) dummy.Button = 0;
    const int32_t i = RecIndex;
    RecordedStick[i] = dummy.Stick;
    RecordedButton[i] = dummy.Button;
    // The index stops at slot 254 instead of wrapping. Further ticks keep overwriting slot 254
    // until UpdateRecPlayState switches to playback.
    if (i <= kLastRecordSlot - 1) RecIndex = i + 1;
    human.Stick = 0;
    human.Button = 0;
}

// Replays one slot per tick in a loop. With RecIndex 253 it plays slot 253 and sets 254, then
// plays slot 254 and wraps to 0.
void PlayBack(FighterState& dummy) {
    int32_t i = RecIndex;
    if (i < 0 || i > kLastRecordSlot) i = 0;  // an index from outside the recorder starts over
    dummy.Stick = RecordedStick[i];
    dummy.Button = RecordedButton[i];
    RecIndex = i <= kLastRecordSlot - 1 ? i + 1 : 0;
}

// The font at the read-outs' size (made anew only when its height differs).
void UseReadoutFont() {
    // Scales the 28-unit size by the back buffer: a ScreenHeight of 1200 over a LogicalHeight of
    // 600 gives 56. The font is rebuilt only when that height changes.
    const int32_t h = LogicalHeight != 0 ? ScreenHeight * kReadoutFont / LogicalHeight : kReadoutFont;
    if (!pFont || LogFont.Height != h) RecreateFont(h);
}

// Converts logical to back-buffer pixels by the same height ratio, multiplying in 64 bits before
// dividing. With a LogicalHeight of 0 the value passes through unchanged.
int32_t Screen(int32_t v) { return LogicalHeight != 0 ? static_cast<int32_t>(static_cast<int64_t>(v) * ScreenHeight / LogicalHeight) : v; }

void Text(const char* text, int32_t l, int32_t t, int32_t r, int32_t b, uint32_t argb) {
    if (!pFont) return;
    // A length of -1 draws up to the terminator. Nothing is drawn until a font exists.
    platform::DrawText(pFont, text, -1, platform::RectI{l, t, r, b}, platform::TextNoClip, argb);
}

// Appends s after the terminated text already in out, truncating it to fit. When out is already
// full it does nothing.
void Append(char* out, size_t size, const char* s) {
    const size_t n = std::strlen(out);
    if (n + 1 >= size) return;
    std::snprintf(out + n, size - n, "%s", s);
}

// Indexed by the position digit. Entry 0 is empty and never shown, because the read-out uses only
// digits 1 to 7.
const char* const kPositionLines[8] = {"", "position:stand", "position:crouch", "position:Vjump", "position:Fjump",
                                       "position:Bjump", "position:change", "position:RecPlay"};
const char* const kGuardLines[3] = {"motion:no gard", "motion:1hit gard", "motion:gard"};
const char* const kActionLines[10] = {"",
                                      "action:SPorSK",
                                      "action:MPorMK",
                                      "action:SPECIAL1orSPECIAL2",
                                      "action:SPECIAL3orSPECIAL4",
                                      "action:SPECIAL5orSPECIAL6",
                                      "action:SPECIAL7orSPECIAL8",
                                      "action:SPECIAL9orSPECIAL10",
                                      "action:SPECIAL11",
                                      "action:ThrowAorThrowB"};
const char* const kPositionHelp[8] = {"",
                                      "常に立ちます",
                                      "常にしゃがみます",
                                      "常に垂直ジャンプします",
                                      "常に前ジャンプします",
                                      "常に後方ジャンプします",
                                      "ガード時に中・下段に対応します",
                                      "255フレーム分入力した動きを再生します"};
// The guard and action help texts start with a line break, so each lands on its own line after the
// text before it.
const char* const kGuardHelp[3] = {"\nガードしません", "\n連携をガードします", "\n全てガードします"};
const char* const kActionHelp[10] = {"",
                                     "\nSPorSKを出します",
                                     "\nMPorMKを出します",
                                     "\nSPECIAL1orSPECIAL2を出します",
                                     "\nSPECIAL3orSPECIAL4を出します",
                                     "\nSPECIAL5orSPECIAL6を出します",
                                     "\nSPECIAL7orSPECIAL8を出します",
                                     "\nSPECIAL9orSPECIAL10を出します",
                                     "\nSPECIAL11を出します",
                                     "\nThrowAorThrowBを出します"};

// Converts a stick code to the digit shown in the input history. Codes not listed give 0 and so
// are not logged.
int32_t StickDigit(int32_t stick) {
    switch (stick) {
    case 1: return 4;
    case 2: return 6;
    case 19: return 2;
    case 20: return 1;
    case 21: return 3;
    case 34: return 8;
    case 35: return 7;
    case 36: return 9;
    default: return 0;
    }
}

// Numbers the pressed button for the history: 1 small punch, 2 small kick, 3 big punch, 4 big
// kick, and 5 to 8 the four combo codes. Unmatched codes give 0.
int32_t ButtonNumber(const FighterState& f) {
    const int32_t b = f.Button;
    if (b == 0) return 0;
    if (b == f.ButtonConfig[kSmallPunch]) return 1;
    if (b == f.ButtonConfig[kSmallKick]) return 2;
    if (b == f.ButtonConfig[kBigPunch]) return 3;
    if (b == f.ButtonConfig[kBigKick]) return 4;
    for (int i = 0; i < 4; ++i)
        if (b == f.ComboCodes[i]) return 5 + i;
    return 0;
}

} // namespace

TrainingSideState& TrainingSide(int side) { return g_sides[side == 2 ? 1 : 0]; }

// Each input steps one digit with wrap-around. Up (34) lowers the position and down (19) raises
// it; left (1) and right (2) cycle the guard through 0, 1 and 2; the two small buttons cycle the
// action through 0 to 9. For w = 212, up gives 272 and down then gives 212 again.
int32_t EditDummySettings(int32_t w, int32_t stick, bool smallKick, bool smallPunch) {
    switch (stick) {
    // The test looks at the last two digits, so a position of 1 (w % 100 from 10 to 19) wraps to 7
    // by adding 60.
    case 34: return w % 100 >= 20 ? w - 10 : w + 60;
    case 19: return w % 100 > 62 ? w - 60 : w + 10;
    case 1: return Guard(w) >= 1 ? w - 1 : w + 2;
    case 2: return Guard(w) > 1 ? w - 2 : w + 1;
    default: break;
    }
    // Small kick counts the action down, with 0 wrapping to 9 by adding 900. Small punch counts it
    // up, with 9 wrapping to 0.
    if (smallKick) return w >= 100 ? w - 100 : w + 900;
    if (smallPunch) return ActionDigit(w) < 9 ? w + 100 : w - 900;
    return w;
}

// Player 2 is handled first. Each side in mode 3 records the other player's input, and each side
// in mode 4 replays the shared recorder.
void RecordDummyInput() {
    if (Player2.DummyMode == 3) Record(Player2, Player1);
    if (Player1.DummyMode == 3) Record(Player1, Player2);
    if (Player2.DummyMode == 4) PlayBack(Player2);
    if (Player1.DummyMode == 4) PlayBack(Player1);
}

// For a side whose position is 7, recording starts from slot 0 when its mode is below 3 and
// RecIndex is under 254, and recording turns into playback once RecIndex reaches 254. Any other
// position sends a side with a nonzero mode back to mode 1.
void UpdateRecPlayState() {
    for (FighterState* f : {&Player1, &Player2}) {
        if (Position(f->DummySettings) == 7) {
            if (RecIndex < kLastRecordSlot && f->DummyMode < 3) {
                f->DummyMode = 3;
                RecIndex = 0;
            }
            if (RecIndex >= kLastRecordSlot && f->DummyMode == 3) f->DummyMode = 4;
        } else if (f->DummyMode != 0) {
            f->DummyMode = 1;
        }
    }
}

// Three refills run each tick: life and armour, then stamina, then gauge.
void RefillTrainingGauges() {
    for (FighterState* f : {&Player1, &Player2}) {
        // Life refills only during one of the listed previous actions, or in any action when
        // GameMode is 1, and only while TrainingRefill is set.
        const bool idle = In(f->PrevAction, {0, 1, 2, 19}) || GameMode == 1;
        if (idle && f->Life < f->MaxLife && TrainingRefill) {
            const int32_t life = f->Life + 10;
            // Adds 10 per tick capped at MaxLife, so 995 of 1000 becomes 1000, not 1005. In
            // GameMode 1 armour is set to 200 at the same time.
            f->Life = life < f->MaxLife ? life : static_cast<int32_t>(f->MaxLife);
            if (GameMode == 1) f->Armour = 200;
        }
    }
    // Stamina is filled every tick, whatever the action and whatever TrainingRefill holds.
    for (FighterState* f : {&Player1, &Player2}) f->Stamina = static_cast<int32_t>(f->MaxStamina);
    for (int side : {2, 1}) {
        const FighterState& f = Fighter(side);
        // Adds MaxLife / 50 per tick while the gauge is under five MaxLife units and neither
        // fighter is frozen; with MaxLife 1000 that is 20 a tick until 5000. A MaxLife of 0 is
        // treated as 1 for the division.
        const int32_t unit = f.MaxLife != 0 ? static_cast<int32_t>(f.MaxLife) : 1;
        if (f.Gauge / unit < 5 && Player1.Freeze == 0 && Player2.Freeze == 0) AddGauge(side, f.MaxLife / 50);
    }
}

// Sets the dummy's stick, and sometimes a button, for one tick. The one-hit guard takes priority,
// then the full guard, then the position stick with a small or big button for action digits 1 and
// 2.
void DummyControl(int side, int32_t r) {
    FighterState& me = Fighter(side);
    FighterState& o = OtherFighter(side);
    TrainingSideState& st = TrainingSide(side);
    const int32_t w = me.DummySettings;
    const int32_t g = Guard(w), t = Position(w), a = ActionDigit(w);
    const int32_t unit = o.MaxLife != 0 ? static_cast<int32_t>(o.MaxLife) : 1;
    // While the opponent's gauge is under one MaxLife unit, adds a hundredth of the opponent's
    // MaxLife to the opponent's side each tick.
    if (o.Gauge / unit < 1) AddGauge(side == 2 ? 1 : 2, o.MaxLife / 100);

    // One-hit guard.
    if (g == 1 && BeingHit(me, side)) {
        // After more than StunLength + 40 ticks of guarding, the count resets and the dummy
        // returns to its position stick, so a one-hit guard lasts a bounded span.
        if (st.DummyGuardCount > me.StunLength + 40) {
            st.DummyGuardCount = 0;
            SetPositionStick(me, o, t);
            return;
        }
        // Against AttackKind 1 or a class-1 companion the stick is back, unless a grounded dummy
        // is in position 2. Against anything else it is down-back when the dummy is airborne or in
        // position 2 or 6, and back otherwise.
        const bool overhead = o.AttackKind == 1 || ActiveSlotOfClass(o, 1);
        if (overhead)
            me.Stick = Airborne(me) ? Back(me, o) : (t == 2 ? DownBack(me, o) : Back(me, o));
        else
            me.Stick = (Airborne(me) || t == 2 || t == 6) ? DownBack(me, o) : Back(me, o);
        if (st.DummyGuardCount < kGuardCountLimit) st.DummyGuardCount += 1;
        return;
    }
    // Player 2's routine forgets its guard count whenever it is not guarding one hit.
    if (side == 2) st.DummyGuardCount = 0;

    // Full guard.
    const bool attacking = (o.FrameCounter >= 1 && !In(o.Action, {62, 63, 25})) || AnySlotActive(o);
    // An attack counts as under way while the opponent's FrameCounter is positive outside actions
    // 62, 63 and 25, or while either companion slot is active.
    if (g == 2 && attacking) {
        if (t == 1 || (t == 6 && o.AttackKind != 2))
            me.Stick = Back(me, o);
        else if (t == 2 || (t == 6 && o.AttackKind == 2))
            me.Stick = DownBack(me, o);
        else
            me.Stick = Airborne(me) ? DownBack(me, o) : (o.AttackKind == 1 ? Back(me, o) : DownBack(me, o));
        // While both fighters are alive, an active companion close by horizontally overrides the
        // stick choice above. The test dx² ≤ 100000 holds for a gap of 316 (99856) but not for 317
        // (100489). The override is down-back in position 2, or in position 6 against a class-2
        // companion, and back otherwise.
        if (me.Life > 0 && o.Life > 0) {
            bool near = false;
            for (int slot : {1, 2}) {
                if (!SlotActive(o, slot)) continue;
                const int64_t dx = static_cast<int64_t>(slot == 1 ? o.Opt1Pos[0] : o.Opt2Pos[0]) - me.PosX;
                if (dx * dx <= 100000) near = true;
            }
            if (near) me.Stick = (t == 2 || (t == 6 && ActiveSlotOfClass(o, 2))) ? DownBack(me, o) : Back(me, o);
        }
        return;
    }

    // Outside both guards the position stick is applied first, so the button chosen below is added
    // on top of it.
    SetPositionStick(me, o, t);
    // Buttons are pressed only from a position digit of 2 or less or of 6, or after at least five
    // jump frames in the air.
    if (!(t <= 2 || t == 6 || (Airborne(me) && me.JumpFrameCounter >= 5))) return;
    // r % 2 is 0 or 1 for r ≥ 0 and -1 for a negative r, which selects no entry.
    const int32_t pick = r % 2;
    int entry = -1;
    // Action 1 picks small punch or small kick and action 2 picks big punch or big kick. Other
    // action digits are left to DummyAction.
    if (a == 1) entry = pick == 0 ? kSmallPunch : (pick == 1 ? kSmallKick : -1);
    if (a == 2) entry = pick == 0 ? kBigPunch : (pick == 1 ? kBigKick : -1);
    if (entry < 0) return;
    const int32_t code = me.ButtonConfig[entry];
    // The button is set only when ButtonHistory[1] holds a different code; otherwise Button keeps
    // its value.
    if (me.ButtonHistory[1] != code) me.Button = code;
}

void FDummyControl(int32_t r) { DummyControl(1, r); }
void SDummyControl(int32_t r) { DummyControl(2, r); }

// Requests a special or throw action for action digits 3 to 9, held back while a guard is running.
void DummyAction(int side, int32_t r) {
    FighterState& me = Fighter(side);
    const FighterState& o = OtherFighter(side);
    const TrainingSideState& st = TrainingSide(side);
    const int32_t w = me.DummySettings;
    const int32_t g = Guard(w), t = Position(w), a = ActionDigit(w);
    // With the one-hit guard the request waits until the guard count passes StunLength + 20, which
    // is within the + 40 span after which DummyControl ends the guard. With the full guard, any
    // opponent frame or active companion blocks the request.
    if (g == 1 && (In(me.PrevAction, {5, 6, 44, 23, 24, 43}) || st.DummyGuardCount >= 1)) {
        if (st.DummyGuardCount <= me.StunLength + 20) return;
    } else if (g == 2 && (o.FrameCounter >= 1 || AnySlotActive(o))) {
        return;
    }
    // Uses the same stance rule as DummyControl's button press.
    if (!(t <= 2 || t == 6 || (Airborne(me) && me.JumpFrameCounter >= 5))) return;
    const int32_t pick = r % 2;
    // Action codes per action digit, one for each pick value. Rows 0 to 2 are never read, because
    // those digits return earlier.
    static const int32_t kPairs[10][2] = {{0, 0},   {0, 0},   {0, 0},   {13, 14}, {15, 16},
                                          {55, 56}, {70, 71}, {72, 73}, {74, 74}, {17, 18}};
    if (a < 3) return;
    // Digit 8 requests 74 whatever r is, including a negative r.
    if (a == 8) {
        me.RequestedAction = 74;
        return;
    }
    // A negative r (pick -1) requests nothing.
    if (pick == 0 || pick == 1) me.RequestedAction = kPairs[a][pick];
}

void FDummyAction(int32_t r) { DummyAction(1, r); }
void SDummyAction(int32_t r) { DummyAction(2, r); }

void EditTrainingSettings() {
    // Player 1's word with player 2's input, then player 2's word with player 1's input.
    for (int side : {1, 2}) {
        FighterState& dummy = Fighter(side);
        const FighterState& input = OtherFighter(side);
        // A fighter in dummy mode 0 that is player-driven is skipped; the settings word of any
        // other fighter is edited.
        if (dummy.DummyMode == 0 && PlayerDriven(dummy)) continue;
        // A held stick or button edits only once, on the tick it is first pressed.
        if (input.SameButtonHeld || input.SameStickHeld) continue;
        const int32_t b = input.Button;
        const bool smallKick = b != 0 && b == input.ButtonConfig[kSmallKick];
        const bool smallPunch = b != 0 && b == input.ButtonConfig[kSmallPunch];
        dummy.DummySettings = EditDummySettings(dummy.DummySettings, input.Stick, smallKick, smallPunch);
    }
}

// Runs the paused game at frame pace until a pause press, F2 or Escape resumes play, or until
// QuitRequested is set. The window handle is not used.
void TrainingPauseLoop(platform::WindowHandle) {
    // Warps the pointer to the sum of the window rectangle's left and right and the sum of its top
    // and bottom, each scaled by MouseScale.x.
    const float m = MouseScale.x.load();
    platform::input::WarpMouse(static_cast<int>(static_cast<float>(WindowRect.left + WindowRect.right) * m),
                               static_cast<int>(static_cast<float>(WindowRect.top + WindowRect.bottom) * m));
    while (!QuitRequested.load()) {
        platform::input::BeginTick();
        // While the button or colour dialog is open the fighters' input is not polled, so
        // keystrokes meant for the dialog are not read as fighter input.
        if (!ButtonDlgOpen && !ColourDlgOpen) {
            FPollInput();
            SPollPad();
        }
        DialogPumps();
        EditTrainingSettings();
        for (int side : {1, 2})
            if (PlayerDriven(Fighter(side))) NormaliseCommand(side);
        // Applies an edit to or from position 7 while paused, so the recorder mode has already
        // switched when play resumes.
        UpdateRecPlayState();
        auto pausePressed = [](const FighterState& f) {
            return f.Button == f.ButtonConfig[kPause] && !f.SameButtonHeld;
        };
        const bool leave = platform::input::KeyDown(platform::vk::F2) || platform::input::KeyDown(platform::vk::Escape);
        // Resuming requires Paused to be set; otherwise the loop keeps running.
        if (Paused != 0 && (pausePressed(Player1) || pausePressed(Player2) || leave)) {
            // The clock start is set to the current time on resume.
            ClockStartTime = static_cast<int32_t>(platform::TimeMs());
            Paused = 0;
            return;
        }
        FaceEachOther();
        platform::RequestRepaint();
        // FrameWaitMs × FrameWaitMul is computed in 64 bits and clamped to 0–60000 ms, so a
        // negative or huge product never reaches SleepMs.
        const int64_t ms = static_cast<int64_t>(FrameWaitMs.load()) * FrameWaitMul.load();
        platform::SleepMs(static_cast<int>(ms < 0 ? 0 : (ms > 60000 ? 60000 : ms)));
        UpdateTint();
    }
}

// Builds up to three lines, each prefixed with the side's tag. For side 1 and w = 212 they are
// "1Pposition:stand", "1Pmotion:gard" and "1Paction:MPorMK".
void TrainingReadout(int side, int32_t w, char* out, size_t size) {
    if (size == 0) return;
    out[0] = 0;
    const char* who = side == 2 ? "2P" : "1P";
    const int32_t t = Position(w), g = Guard(w), a = ActionDigit(w);
    char line[96];
    if (t >= 1 && t <= 7) {
        std::snprintf(line, sizeof line, "%s%s", who, kPositionLines[t]);
        Append(out, size, line);
    }
    // Guard digits 3 to 9 produce no line.
    if (g <= 2) {
        std::snprintf(line, sizeof line, "\n%s%s", who, kGuardLines[g]);
        Append(out, size, line);
    }
    if (a >= 1) {
        std::snprintf(line, sizeof line, "\n%s%s", who, kActionLines[a]);
        Append(out, size, line);
    }
}

void TrainingExplanation(int32_t w, bool dummyOn, char* out, size_t size) {
    if (size == 0) return;
    out[0] = 0;
    const int32_t t = Position(w), g = Guard(w), a = ActionDigit(w);
    if (t >= 1 && t <= 7) Append(out, size, kPositionHelp[t]);
    // The help for guard 0 appears only when a dummy is on; the help for guards 1 and 2 always
    // appears.
    if (g <= 2 && (g != 0 || dummyOn)) Append(out, size, kGuardHelp[g]);
    if (a >= 1) Append(out, size, kActionHelp[a]);
    Append(out, size, "\n\nPAUSE");
}

// Shows the settings read-out beside each dummy, then the explanation box. The box uses player 1's
// word if player 1 is a dummy, else player 2's, and otherwise word 0 with the dummy off.
void DrawTrainingInfo() {
    UseReadoutFont();
    char text[512];
    struct Box {
        int32_t l, t, r, b;
    };
    const Box left{10, 110, 100, 160}, right{650, 110, 750, 160};
    if (Player1.DummyMode != 0) {
        // Player 1's read-out goes in the right box when the human is on side 2 and in the left
        // box otherwise; player 2's is placed the opposite way.
        const Box& b = HumanSide == 2 ? right : left;
        TrainingReadout(1, Player1.DummySettings, text, sizeof text);
        Text(text, Screen(b.l), Screen(b.t), Screen(b.r), Screen(b.b), kReadoutColour);
    }
    if (Player2.DummyMode != 0) {
        const Box& b = HumanSide > 1 ? left : right;
        TrainingReadout(2, Player2.DummySettings, text, sizeof text);
        Text(text, Screen(b.l), Screen(b.t), Screen(b.r), Screen(b.b), kReadoutColour);
    }
    int32_t w = 0;
    bool on = false;
    if (Player1.DummyMode != 0) {
        w = Player1.DummySettings;
        on = true;
    } else if (Player2.DummyMode != 0) {
        w = Player2.DummySettings;
        on = true;
    }
    TrainingExplanation(w, on, text, sizeof text);
    // The box is 200 logical pixels square about the middle of the screen (placed on the logical
    // screen and scaled like the other read-outs, so it stays centred on any back buffer).
    const int32_t cx = LogicalWidth / 2, cy = LogicalHeight / 2;
    Text(text, Screen(cx - 100), Screen(cy - 100), Screen(cx + 100), Screen(cy + 100), kReadoutColour);
}

void DrawSongLabel() {
    UseReadoutFont();
    if (StoryStage > 0) {
        // Only story stages 1 to 3 have a label; any later stage draws an empty one.
        const char* label = StoryStage == 1 ? "21A" : StoryStage == 2 ? "22A" : StoryStage == 3 ? "23A" : "";
        Text(label, Screen(850), Screen(110), Screen(950), Screen(160), kReadoutColour);
    }
    if (SongNo != 0) {
        char text[32];
        std::snprintf(text, sizeof text, "song:No.%d", static_cast<int>(SongNo));
        Text(text, Screen(10), Screen(110), Screen(100), Screen(160), kReadoutColour);
    }
}

// For each player-driven side that is not a dummy, logs a digit pair on any tick with a known
// stick or button. Both logs are then shown as nine digits.
void DrawInputHistory() {
    for (int side : {1, 2}) {
        const FighterState& f = Fighter(side);
        if (!PlayerDriven(f) || f.DummyMode != 0) continue;
        TrainingSideState& st = TrainingSide(side);
        const int32_t stick = StickDigit(f.Stick), button = ButtonNumber(f);
        if (stick != 0 || button != 0) {
            // Keeps the last eight digits and appends the new one, so a log of 123456789 with
            // stick digit 6 becomes 234567896.
            st.StickLog = (st.StickLog % 100000000) * 10 + stick;
            st.ButtonLog = (st.ButtonLog % 100000000) * 10 + button;
        }
        char text[32];
        std::snprintf(text, sizeof text, "%09d\n%09d", static_cast<int>(st.StickLog), static_cast<int>(st.ButtonLog));
        // The human side's history spans a sixth to a third of the width; the other side's spans
        // two thirds to five sixths.
        const bool human = side == (HumanSide == 2 ? 2 : 1);
        // Left and right as fractions of the logical width, scaled like the top and bottom so
        // the read-out keeps its place on any back buffer.
        const int32_t l = human ? LogicalWidth / 6 : 2 * LogicalWidth / 3;
        const int32_t r = human ? LogicalWidth / 3 : 5 * LogicalWidth / 6;
        Text(text, Screen(l), Screen(110), Screen(r), Screen(160), 0xFF00C800u);
    }
}

char* MarkInputHistory(char* text, size_t size, int flag) {
    // StickLog / 100000000 is the oldest of the nine logged digits, and a 1 there comes from stick
    // code 20.
    if (text && flag == 1 && TrainingSide(1).StickLog / 100000000 == 1) Append(text, size, "?");
    return text;
}

// Empties the recorder and rewinds it to slot 0, clears the refill flag, and zeroes both sides'
// guard counts and history logs.
void ResetTraining() {
    for (int32_t& v : RecordedStick) v = 0;
    for (int32_t& v : RecordedButton) v = 0;
    RecIndex = 0;
    TrainingRefill = 0;
    for (TrainingSideState& s : g_sides) {
        s.DummyGuardCount = 0;
        s.StickLog = 0;
        s.ButtonLog = 0;
    }
}
