// A headless visit of the tutorial dojo.
//
// No title choice starts the dojo; this driver is the dojo mode's fight tick, built on the duel
// driver's tick and its order: the dojo puts its turn where the duel calls the computer turn:
//   the student's hands (the test's script), the recorder of Rec&Play, DojoLesson, the master's
//   computer side step while the exam has handed him to the computer rules (ControlDigits units
//   digit 1), and the training refill;
// then the duel's commit step, interpreters, animation, movement and collision checks. Between
// two ticks the driver plays the dojo's round flow and the window thread's part:
//   the pause steps 10, 20 and 100 start a new round that goes on at 11, 21 and 101;
//   the exam sets 103 once the game's fight ending has counted the student's win, 104 when the
//   student has no life left;
//   step 105 ends the visit as the fight thread does (a step above 100 is stored as 101) and
//   asks the flow whether the gym follows;
//   the typewriter of MessageWindow1 reveals one more byte (the whole text in the dojo).
#pragma once
#include <cstdint>
#include <functional>

#include "harness/DuelDriver.h"

struct FighterState;

namespace harness {

struct DojoOptions {
    DuelSide master{"3A", 3, 2};         // player 1, computer-driven (units digit 2)
    DuelSide student{"2A", 2, 0};        // player 2, the human side
    int32_t bound = 1;                   // DojoCount on entering the greeting
    int64_t startSeconds = 1700000000;
};

class DojoDriver {
public:
    explicit DojoDriver(DojoOptions options = {});
    ~DojoDriver();
    DojoDriver(const DojoDriver&) = delete;
    DojoDriver& operator=(const DojoDriver&) = delete;

    // The student's hands: called every tick after the student's normaliser and before the
    // lesson, with the tick number; may write the student's RequestedAction, SameButtonHeld,
    // Stick and Button.
    std::function<void(FighterState& student, int64_t tick)> hands;

    void Tick();
    // Ticks until pred() holds or the visit ended or maxTicks ran; true when pred() held.
    bool RunUntil(const std::function<bool()>& pred, int maxTicks);

    bool VisitEnded() const { return ended_; }
    bool GymStarted() const { return gym_; }
    DuelDriver& Duel() { return duel_; }

private:
    DojoOptions options_;
    DuelDriver duel_;
    int64_t tick_ = 0;
    bool ended_ = false;
    bool gym_ = false;
};

}  // namespace harness
