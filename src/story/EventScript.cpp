/*
 * Keeps three fields packed in EventStep as decimal digits: the script step in the last two
 * digits, a fade counter in the hundreds and thousands, and a drop slot in the ten- and
 * hundred-thousands. For example, EventStep 30512 is step 12, fade counter 5 and drop slot 3. The
 * script routines read and rewrite these fields in place. StepOpponentSwap and AfterBattleEvent
 * store the slot returned by DropItem so later steps can look up the dropped item's code.
 */
#include "story/EventScript.h"

#include <cstring>
#include <mutex>

#include "fighter/Animation.h"
#include "objects/ItemObjects.h"
#include "render/Hud.h"
#include "shell/TextWindow.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"
#include "state/Zoom.h"
#include "story/Adventure.h"
#include "story/Dialogue.h"
#include "story/Reload.h"
#include "story/Unlocks.h"

namespace {

// Example: SetFadeCounter(7) on 30512 removes 5 * 100 and adds 7 * 100, giving 30712. Keep v
// within 0..99, or it carries into the drop slot digits.
int32_t FadeCounter() { return EventStep / 100 % 100; }
void SetFadeCounter(int32_t v) {
    const int32_t e = EventStep;
    EventStep = e - (e / 100 % 100) * 100 + v * 100;
}
// Digits 10^4 and 10^5 only, so slot must stay within 0..99. SetDropSlot(4) on 30512 gives 40512.
int32_t DropSlot() { return EventStep % 1000000 / 10000; }
void SetDropSlot(int32_t slot) {
    const int32_t e = EventStep;
    EventStep = e - (e % 1000000 / 10000) * 10000 + slot * 10000;
}

// Compares the typed-out count with the text's length under TextWindowLock, so the text is not
// read while another thread rewrites it. strnlen stops at the buffer's size even without a
// terminator.
bool FullyShown(const MessageWindow& w) {
    std::lock_guard<std::mutex> lock(TextWindowLock);
    return w.Shown.load() >= static_cast<int32_t>(strnlen(w.Text, sizeof w.Text));
}

// True when both last control digits are nonzero, or one side's control digit and the other side's
// dummy digit are both nonzero. AfterBattleEvent uses it to skip the human-only item steps.
bool NoHumanSide() {
    const int32_t c1 = Player1.ControlDigits % 10, c2 = Player2.ControlDigits % 10;
    const int32_t d1 = Player1.DummyMode % 10, d2 = Player2.DummyMode % 10;
    return (c1 != 0 && c2 != 0) || (c1 != 0 && d2 != 0) || (d1 != 0 && c2 != 0);
}

// The computer side is player 1 only when HumanSide is above 1. Balloon returns the message window
// of that same computer side.
FighterState& Computer() { return HumanSide > 1 ? Player1 : Player2; }
int ComputerNo() { return HumanSide > 1 ? 1 : 2; }
MessageWindow& Balloon() { return HumanSide <= 1 ? MessageWindow2 : MessageWindow1; }

// The computer side back to a fresh fighter record between opponents.
void FreshOpponent(FighterState& c) {
    FighterState& h = AdventureHuman();
    h.ComboShowTimer = 0;
    h.ComboCount = 0;
    h.ComboDamage = 0;
    c.Meter = 0;
    c.SlowTimer = 0;
    // Life is refilled from MaxLife. The round and both win counts restart, so the next opponent
    // is fought from round 1.
    c.Life = c.MaxLife.load();
    c.Form = 0;
    MatchRound = 1;
    Player1.WinCount = 0;
    Player2.WinCount = 0;
}

} // namespace

int32_t ScriptStep() { return EventStep % 100; }
// Keeps everything from the hundreds up and replaces the last two digits. SetScriptStep(13) on
// 30512 gives 30513. s must be 0..99.
void SetScriptStep(int32_t s) { EventStep = EventStep / 100 * 100 + s; }

bool ConfirmPress() {
    const FighterState& h = AdventureHuman();
    // A button still held from an earlier tick never confirms, so one press advances only one
    // step.
    if (h.SameButtonHeld) return false;
    switch (h.RequestedAction) {
    case 7: case 26: case 37: case 8: case 27: case 38: case 11: case 30: case 41: return true;
    default: return false;
    }
}

void WaitMessageKey(int32_t s) {
    if (ScriptStep() != s) return;
    // With both windows closed there is nothing to read, so the step passes on the same tick.
    if (MessageWindow1.Shown.load() == 0 && MessageWindow2.Shown.load() == 0) {
        SetScriptStep(s + 1);
        return;
    }
    // Either window being fully typed out is enough. Both windows are then closed so neither
    // lingers into the next step.
    if (ConfirmPress() && (FullyShown(MessageWindow2) || FullyShown(MessageWindow1))) {
        CloseMessageWindow(MessageWindow1);
        CloseMessageWindow(MessageWindow2);
        SetScriptStep(s + 1);
    }
}

void StepOpponentSwap(int32_t s, int32_t next) {
    FighterState& c = Computer();
    FighterState& h = AdventureHuman();
    // 1. The time bonus at each knock-down.
    if (c.DownFrameCounter == 1) AddItemObject(c.PosX, c.PosY, 53);
    // 2.
    if (ScriptStep() != s) return;
    // 3.
    MessageWindow& w = Balloon();
    // FightStarted becomes 1 once the computer's balloon is closed or fully typed out. Shown is
    // zeroed so the balloon does not reopen.
    if (FightStarted != 1 && (w.Shown.load() == 0 || FullyShown(w))) {
        w.Shown = 0;
        FightStarted = 1;
    }
    // 4. Entrance.
    if (c.Action == 94 && !c.HeldByGrab) {
        if (next != c.FighterNo) {
            c.FighterNo = next;
            ResetActionCounters(ComputerNo());
            FreshOpponent(c);
            ReloadEnemy();
        }
        Paused = 0;
        Player1.Freeze = 0;
        Player2.Freeze = 0;
        h.ActionDone = 1;
        c.Action = 47;
        c.InAction = 1;
        c.RequestedAction = 0;
        c.ActionDone = 0;
        Player1.PoseFrameCounter = 0;
        Player2.PoseFrameCounter = 0;
        SetEntryPosition(ComputerNo());
        FightStarted = 2;
    } else {
        // Runs on every tick of this step that is not an entrance, keeping the human's ActionDone
        // clear.
        h.ActionDone = 0;
    }
    // 5. Defeat.
    const bool beaten = c.Life < 1 || (TimeLimit - ClockSeconds < 1 && c.Action == 33);
    if (beaten && h.WinCount >= WinsNeeded && c.ActionDone) {
        // The fade counter restarts on the human's first pose frame and counts up to the human's
        // FrameCount. With FrameCount 3 it counts 1, 2, 3, and the next tick advances the step.
        if (h.PoseFrameCounter == 1) SetFadeCounter(0);
        if (FadeCounter() < h.FrameCount) {
            SetFadeCounter(FadeCounter() + 1);
        } else {
            SetFadeCounter(0);
            SetScriptStep(s + 1);
            // The drop slot is saved in EventStep before the counters are reset. Action 94 then
            // holds the computer until the entrance branch above brings in `next`.
            SetDropSlot(DropItem(ComputerNo()));
            ResetActionCounters(ComputerNo());
            c.Action = 94;
            c.PoseFrameCounter = 0;
            FreshOpponent(c);
            Player1.ActionDone = 0;
            Player2.ActionDone = 0;
        }
    }
    // 6.
    if (Player1.Action != 47 && Player2.Action != 47 && (ZoomState == -6 || ZoomState == -7)) {
        Player1.ActionDone = 0;
        Player2.ActionDone = 0;
        ZoomState = 0;
    }
}

void AfterBattleEvent(int32_t a) {
    FighterState& h = AdventureHuman();
    const int humanNo = HumanSideNo();
    // 1. The end of the win pose.
    const int32_t act = h.Action;
    // The pose counts as ended one frame before its last. WinPoseDone makes the drop happen once.
    if (h.WinCount >= WinsNeeded && WinPoseDone == 0 && (act == 32 || act == 48 || act == 49 || act == 50) &&
        h.PoseFrameCounter >= h.FrameCount - 1) {
        h.Action = 0;
        WinPoseDone = 1;
        SetDropSlot(DropItem(ComputerNo()));
    }
    // 2.
    const int32_t slot = DropSlot();
    // A slot outside the item table counts as code 0, no item.
    const int32_t code = slot >= 0 && slot < ItemObjectCount ? ItemObjectTable[slot].Code : 0;
    if (ScriptStep() == a) {
        // The code's ten-thousands digit names the side the item belongs to. For example, code
        // 20005 is group 2 and advances the step only when the human is side 2.
        const int32_t group = code / 10000;
        if ((group == 1 && humanNo == 1) || (group == 2 && humanNo == 2) || NoHumanSide()) SetScriptStep(a + 1);
    }
    // 3.
    if ((code == 0 || slot == 0) && ScriptStep() <= a + 1 && WinPoseDone == 1) SetScriptStep(a + 2);
    else if (NoHumanSide()) SetScriptStep(a + 2);
    // 4 .. 9.
    if (ScriptStep() == a + 2) GetNewStage(a + 2);
    if (ScriptStep() == a + 3) WaitMessageKey(a + 3);
    if (ScriptStep() == a + 4) {
        if (GetNewCharacter(0) != 0) SetMessage("Got New Character !!", 1);
        WaitMessageKey(a + 4);
    }
    if (ScriptStep() == a + 5) TalkAfterBattle(a + 5);
    if (ScriptStep() == a + 6) WaitMessageKey(a + 6);
    // Any step from a + 7 on forces the fight to end: both sides are done, the human holds the
    // needed wins and the computer's life is zero.
    if (ScriptStep() >= a + 7) {
        Player1.ActionDone = 1;
        Player2.ActionDone = 1;
        MatchRound = WinsNeeded;
        h.WinCount = WinsNeeded;
        Computer().Life = 0;
    }
}
