/*
 * Implements the per-side steps of the older select screen: fighter and colour, then level row and
 * control, then variant. Each step reads its input from the FighterState that the InputSideOf
 * functions choose, which is the other side's when a pad exists and HumanSide routes that input to
 * this side. Progress lives in SelectCursor (0 character, 1 to 3 level row, 11 to 13 control
 * chosen) and the two done flags, and the caller picks the step from the cursor. Separate sounds
 * mark a move, a decision and backing out.
 */
#include "flow/OldSelect.h"

#include "state/FighterState.h"
#include "flow/Config.h"
#include "flow/FighterTable.h"
#include "state/GameFlags.h"
#include "flow/ModeThreads.h"
#include "shell/Input.h"
#include "shell/Sound.h"

#include <cstring>

int32_t SelectCursor[2] = {};
uint8_t FSelectDone = 0;
uint8_t SSelectDone = 0;

namespace {

const char kMoveSound[] = "common\\ot\\selectmove.ot";
const char kDecideSound[] = "common\\ot\\decide.ot";
const char kDenySound[] = "common\\ot\\deny.ot";

// Side 2 maps to SSelectDone and any other value to FSelectDone.
uint8_t& DoneOf(int side) { return side == 2 ? SSelectDone : FSelectDone; }
// Side 2 maps to slot 1 and any other value to slot 0.
int32_t& CursorOf(int side) { return SelectCursor[side == 2 ? 1 : 0]; }
int Other(int side) { return side == 2 ? 1 : 2; }

bool IsLeft(int32_t a) { return a == 1 || a == 53; }
bool IsRight(int32_t a) { return a == 2 || a == 54; }

// The two buttons of chord k (small+big punch, small+big kick, small punch+small kick,
// big punch+big kick) in a side's configuration.
void ChordButtons(const FighterState& f, int k, int32_t& a, int32_t& b) {
    // Indices into ButtonConfig in the order of the chord list above: 0 small punch, 1 big punch,
    // 3 small kick, 4 big kick.
    static const int kParts[4][2] = {{0, 1}, {3, 4}, {0, 3}, {1, 4}};
    a = f.ButtonConfig[kParts[k][0]];
    b = f.ButtonConfig[kParts[k][1]];
}

// In the level and variant steps a chord whose previous button was one of its two counts as
// held, so the press that began the chord is not taken twice.
bool ButtonHeldForSteps(const FighterState& in) {
    if (in.SameButtonHeld) return true;
    for (int k = 0; k < 4; ++k) {
        // Only the chord whose code matches this tick's Button is checked.
        if (in.Button != in.ComboCodes[k]) continue;
        int32_t a = 0, b = 0;
        ChordButtons(in, k, a, b);
        if (in.PrevButton == a || in.PrevButton == b) return true;
    }
    return false;
}

void SetTint(FighterState& f, const int32_t* colour) {
    f.TintA = colour[0];
    f.TintR = colour[1];
    f.TintG = colour[2];
    f.TintB = colour[3];
}

}  // namespace

int InputSideOfCharacterAndLevel(int side) {
    const bool pad = pSPad.load() != nullptr;
    // Side 2 reads side 2's input when a pad exists and HumanSide is not 1. Side 1 reads side 2's
    // input only when HumanSide is above 1 and a pad exists.
    if (side == 2) return (HumanSide != 1 && pad) ? 2 : 1;
    return (HumanSide > 1 && pad) ? 2 : 1;
}

int InputSideOfVariant(int side) {
    const bool pad = pSPad.load() != nullptr;
    // In non-negative modes side 2's variant is always read from side 2, and side 1 reads from
    // side 2 only in negative modes.
    if (side == 2) return ((HumanSide != 1 && pad) || GameMode >= 0) ? 2 : 1;
    return (HumanSide > 1 && pad && GameMode < 0) ? 2 : 1;
}

void SelectCharacter(int side) {
    FighterState& me = Fighter(side);
    FighterState& other = OtherFighter(side);
    const int inSide = InputSideOfCharacterAndLevel(side);
    FighterState& in = Fighter(inSide);
    const bool othersInput = inSide != side;

    // Fighter choice by the stick.
    const int32_t req = in.RequestedAction;
    const bool otherOnlyHuman = HumanSide == Other(side);
    // The stick changes the fighter only on a fresh press, before this side is done, and in
    // non-negative modes only when the other side is not the only human.
    if (!in.SameStickHeld && (IsLeft(req) || IsRight(req)) && !DoneOf(side) && (GameMode < 0 || !otherOnlyHuman)) {
        // Left raises the number and right lowers it, wrapping 21 to 1 and 1 to 21.
        const int32_t step = IsLeft(req) ? 1 : -1;
        int32_t no = me.FighterNo;
        // At most one lap: in story mode locked fighters are passed over.
        for (int tries = 0; tries < 21; ++tries) {
            no += step;
            if (no > 21) no = 1;
            if (no < 1) no = 21;
            // Outside mode 0 the first step is kept. In mode 0 fighters whose UnlockBits bit is
            // clear are passed over, and if none is unlocked the 21 steps end back at the starting
            // fighter.
            if (GameMode != 0 || (UnlockBits & (1 << no)) != 0) break;
        }
        me.FighterNo = no;
        me.StandFrameCounter = 0;
        me.FrameCounter = 0;
        PlaySSE(kMoveSound);
    }

    // Colour choice by a button or chord.
    bool buttonsIgnored = in.SameButtonHeld != 0;
    if (othersInput) {
        // When input comes from the other side, that side's Meter 1 (set as it decided) blocks
        // buttons; Meter is cleared once it presses no button.
        if (in.Meter == 1) buttonsIgnored = true;
        if (in.Button == 0) in.Meter = 0;
    }
    if (!buttonsIgnored && in.Button != 0) {
        int slot = -1;
        // Chords are matched first and give slots 4 to 7; single buttons give slots 0 to 3; both
        // are checked against both sides' configurations.
        for (int k = 0; k < 4 && slot < 0; ++k) {
            if (in.Button == Player1.ComboCodes[k] || in.Button == Player2.ComboCodes[k]) slot = 4 + k;
        }
        static const int kButtonSlots[4][2] = {{0, 0}, {3, 1}, {1, 2}, {4, 3}};  // SP, SK, BP, BK
        for (int b = 0; b < 4 && slot < 0; ++b) {
            const int idx = kButtonSlots[b][0];
            if (in.Button == Player1.ButtonConfig[idx] || in.Button == Player2.ButtonConfig[idx]) slot = kButtonSlots[b][1];
        }
        if (slot >= 0) {
            SetTint(me, PaletteTable[slot]);
            CursorOf(side) = 3;
            // In mode 0 the decide sound is skipped when the other side is already done.
            if (GameMode != 0 || !DoneOf(Other(side))) PlaySSE(kDecideSound);
        }
    }

    // Twins that would look alike: this side takes the complementary colour.
    const bool otherChose = DoneOf(Other(side)) || CursorOf(Other(side)) != 0;
    // Example: same fighter and equal TintB, with the other side at 255,200,100,50, gives this
    // side 0,55,155,205.
    if (otherChose && std::strcmp(me.FighterId, other.FighterId) == 0 && me.TintB == other.TintB) {
        me.TintA = 255 - other.TintA;
        me.TintR = 255 - other.TintR;
        me.TintG = 255 - other.TintG;
        me.TintB = 255 - other.TintB;
    }
    // The base tints follow the final tint; BaseTintA is left as it was.
    me.BaseTintR = me.TintR;
    me.BaseTintG = me.TintG;
    me.BaseTintB = me.TintB;
}

void SelectLevel(int side) {
    FighterState& me = Fighter(side);
    const FighterState& in = Fighter(InputSideOfCharacterAndLevel(side));
    int32_t& cursor = CursorOf(side);
    const int32_t req = in.RequestedAction;
    const bool stickFree = !in.SameStickHeld;
    const bool buttonFree = !ButtonHeldForSteps(in);

    // The stick moves the level row or changes the level only on a fresh press.
    if (cursor <= 3 && stickFree) {
        if (IsLeft(req) || IsRight(req)) {
            cursor += IsLeft(req) ? 1 : -1;
            if (cursor > 3) cursor = 1;
            if (cursor < 1) cursor = 3;
            PlaySSE(kMoveSound);
        } else if (req == 34 || req == 19) {
            // Levels wrap: up from 99 gives 1, down from 1 gives 99.
            int32_t level = me.Level + (req == 34 ? 1 : -1);
            if (level > 99) level = 1;
            if (level < 1) level = 99;
            me.Level = level;
            PlaySSE(kMoveSound);
        }
    }
    // A held button, or a chord begun with one of its own buttons, makes no decision this tick.
    if (!buttonFree) return;
    if (cursor <= 3 && (req == 7 || req == 8 || req == 11 || req == 37 || req == 38 || req == 41)) {
        // Rows 1 to 3 become 11 to 13, each setting its control codes, and Variant 1 hands the
        // side on to the variant step.
        cursor += 10;
        if (cursor == 11) {
            me.ControlDigits = 1;
            me.DummyMode = 0;
        } else if (cursor == 12) {
            me.ControlDigits = 0;
            me.DummyMode = 1;
        } else if (cursor == 13) {
            me.ControlDigits = 0;
            me.DummyMode = 0;
        }
        me.Variant = 1;
        PlaySSE(kDecideSound);
    } else if (req == 10 || req == 40) {
        // Backing out returns this side to the character step.
        cursor = 0;
        PlaySSE(kDenySound);
    }
}

void SelectVariant(int side) {
    FighterState& me = Fighter(side);
    const FighterState& in = Fighter(InputSideOfVariant(side));
    const int32_t req = in.RequestedAction;
    // The variant wraps through 1 to 3 while undecided.
    if (!in.SameStickHeld && me.Variant <= 3 && (IsLeft(req) || IsRight(req))) {
        int32_t v = me.Variant + (IsLeft(req) ? 1 : -1);
        if (v > 3) v = 1;
        if (v < 1) v = 3;
        me.Variant = v;
        PlaySSE(kMoveSound);
    }
    if (ButtonHeldForSteps(in) || in.Button == 0) return;
    auto isButton = [&](int idx) { return in.Button == Player1.ButtonConfig[idx] || in.Button == Player2.ButtonConfig[idx]; };
    if (me.Variant <= 3 && (isButton(0) || isButton(1) || isButton(4))) {
        // A decided variant becomes 11 to 13; Meter 1 makes SelectCharacter ignore buttons when it
        // reads this side's input for the other side.
        me.Variant += 10;
        DoneOf(side) = 1;
        me.Meter = 1;
        PlaySSE(kDecideSound);
    } else if (isButton(3)) {
        me.Variant = 0;
        // Backing out returns to level row 3 outside mode 0, and to the character step in mode 0.
        CursorOf(side) = GameMode != 0 ? 3 : 0;
        PlaySSE(kDenySound);
    }
}

void FSelectCharacter() { SelectCharacter(1); }
void SSelectCharacter() { SelectCharacter(2); }
void FSelectLevel() { SelectLevel(1); }
void SSelectLevel() { SelectLevel(2); }
void FSelectVariant() { SelectVariant(1); }
void SSelectVariant() { SelectVariant(2); }

void ResetOldSelect() {
    // Puts both sides back at the character step, with neither decided.
    SelectCursor[0] = SelectCursor[1] = 0;
    FSelectDone = SSelectDone = 0;
}
