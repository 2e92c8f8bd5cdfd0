// A headless two-fighter duel for the computer opponents.
//
// No mode of the game runs a duel with a computer side; this driver is that duel's tick, built
// once, so that tests can run the computer opponents without a window. Each tick, in this order:
//   seed the random generator from the clock's seconds and draw FrameRandom;
//   input polling; the human side's normaliser; ComTurn (and the autopilot of a player side);
//   the commit step of both sides;
//   the command interpreters; action names, repeat tables, status timers, animation;
//   side-view movement and facing; the fighters' per-frame update; the tick's sleep
//   (FrameWaitMs x FrameWaitMul); the collision checks, whose last step is the game's fight
//   ending (player 1 put down, player 2's win counted and posed).
// The driver owns the clock (manual mode): the tick's sleep advances it, so the knock-out runs
// at the ending's slower pace, and the same start seconds give the same fight tick by tick.
// No win is counted here: a round is decided when the game's ending has raised a WinCount.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace harness {

struct DuelSide {
    std::string id = "2A";  // fighter code
    int32_t fighterNo = 2;
    int32_t control = 1;    // ControlDigits units digit: 0 = a player, 1 = the computer
    // A player side (control 0) whose hands are the computer member: the driver runs that side's
    // step right after ComTurn, since the computer turn itself steps only one computer side.
    bool autopilot = false;
    int32_t level = 99;
    int32_t maxLife = 1000;
    int32_t form = 0;       // the form digit the fighter starts the round in
};

struct DuelOptions {
    DuelSide p1{"3A", 3, 1};
    DuelSide p2{"2A", 2, 0, true};
    int64_t startSeconds = 1700000000;  // the seed: FrameRandom follows the clock's seconds
    int32_t gameMode = -1;              // versus (the level test then uses each side's Level)
    int32_t winsNeeded = 2;
    int32_t storyStage = 0;
    int32_t roundCount = 1;   // the first round's number; each further round adds 1
    // Before the fight a player side presses small punch every this many ticks (a fresh press,
    // so it reaches the pre-fight message's start test); 0 = never.
    int32_t pressEvery = 20;
    // The computer side's turn of the tick, in its place after the normaliser and before the
    // commit step: ComTurn when empty (the dojo puts its lesson tick here).
    std::function<void()> turn;
};

// One tick's record, for comparing runs.
struct DuelTrace {
    int32_t frameRandom, fightStarted;
    int32_t action[2], requested[2], stick[2], posX[2], life[2];
    bool operator==(const DuelTrace&) const = default;
};

class DuelDriver {
public:
    explicit DuelDriver(DuelOptions options = {});
    ~DuelDriver();
    DuelDriver(const DuelDriver&) = delete;
    DuelDriver& operator=(const DuelDriver&) = delete;

    // Set-up of one round (what the duel's round set-up and Init do): both fighters at their
    // start marks, full life, the pre-fight message phase; the match's round count (MatchRound)
    // is 1 for the first round and each further round adds 1.
    void StartRound();
    // One duel tick.
    DuelTrace Tick();
    // Runs ticks until the round is over (a win counted by the game and both sides' poses run
    // to their end) or maxTicks ran; returns the ticks run.
    int RunRound(int maxTicks, std::vector<DuelTrace>* trace = nullptr);
    // The side whose WinCount the game raised in this round: 1, 2, or 0 while none.
    int RoundWinner() const;
    // A win was counted and both sides' ActionDone are set.
    bool RoundOver() const;
    // Hands a player side to the computer member or back to its input (after a fight the
    // adventure's human walks and reads lines by its own hands).
    void SetAutopilot(int side, bool on) { (side == 1 ? options_.p1 : options_.p2).autopilot = on; }

private:
    DuelOptions options_;
    int64_t tick_ = 0;
    int32_t rounds_ = 0;
    int32_t winsAtStart_[2] = {};
    int32_t savedFrameWaitMs_ = 0;
};

}  // namespace harness
