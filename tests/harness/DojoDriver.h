// A headless visit of the tutorial dojo.
//
// No title choice starts the dojo. The driver does what the dojo mode's set-up and its fight
// thread would: it chooses the master (player 1, computer-driven) and the student (player 2, the
// first pad), sets the dojo mode (GameMode 1) and starts the visit (DojoVisitStart); then, per
// tick, it runs the game's fight tick through the duel driver (whose dojo turn calls the lesson)
// and the game's dojo round flow (DojoRoundFlow: the pause steps' next round, the exam's end, the
// end of the visit), and plays the window thread's typewriter: one more byte of MessageWindow1
// per drawn frame. The student is the test's hands: pad presses through the input layer
// (HoldPad) before each tick. Nothing here writes a fighter's or the dojo's state after set-up.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "harness/DuelDriver.h"

namespace harness {

struct DojoOptions {
    DuelSide master{"3A", 3, 2};   // player 1, computer-driven (units digit 2)
    DuelSide student{"2A", 2, 0};  // player 2, the human side (the first pad)
    int32_t skills = 0;            // the student's abilities (Skills), as the save leaves them
    int32_t bound = 1;             // DojoCount on entering the greeting: the highest step reached
    int64_t startSeconds = 1700000000;
};

class DojoDriver {
public:
    explicit DojoDriver(DojoOptions options = {});
    ~DojoDriver();
    DojoDriver(const DojoDriver&) = delete;
    DojoDriver& operator=(const DojoDriver&) = delete;

    // The student's hands: called before every tick with the tick number; presses the pad
    // (HoldPad) and nothing else.
    std::function<void(int64_t tick)> hands;

    void Tick();
    // Ticks until pred() holds or the visit ended or maxTicks ran; true when pred() held.
    bool RunUntil(const std::function<bool()>& pred, int maxTicks);

    bool VisitEnded() const { return ended_; }
    bool GymStarted() const { return gym_; }
    int64_t Ticks() const { return tick_; }

private:
    DojoOptions options_;
    DuelDriver duel_;
    int64_t tick_ = 0;
    bool ended_ = false;
    bool gym_ = false;
};

// What the player sees of the master's window: the bytes the typewriter has revealed (empty
// while the window is closed).
std::string DojoShownText();

}  // namespace harness
