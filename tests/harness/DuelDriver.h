// A headless two-fighter duel: the game's fight (flow/FightRound.h) run without a window.
//
// No title choice reaches the duel. The driver chooses the sides (as the select screen would),
// starts the match and its rounds through the game's round set-up and runs the game's fight
// tick; the only things of its own are the clock it drives by hand (each tick's sleep advances
// it, so the same start seconds give the same fight tick by tick) and the human's hands: key or
// pad presses through the input layer before each tick. No win is counted here: a round is
// decided when the game's fight ending has raised a WinCount.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace harness {

struct DuelSide {
    std::string id = "2A";  // fighter code
    int32_t fighterNo = 2;
    int32_t control = 1;    // ControlDigits units digit: 0 = a player, 1 = the computer
    int32_t level = 99;
    int32_t maxLife = 1000;
    int32_t form = 0;       // the form digit the fighter starts the match in
};

struct DuelOptions {
    DuelSide p1{"3A", 3, 1};
    DuelSide p2{"2A", 2, 1};
    int64_t startSeconds = 1700000000;  // the seed: FrameRandom follows the clock's seconds
    int32_t gameMode = -1;              // versus (the level test then uses each side's Level)
    int32_t winsNeeded = 2;
    int32_t storyStage = 0;
    int32_t roundCount = 1;   // the first round's number; each further round adds 1
    // The human's hands, called before every tick with the tick number (from 1): presses keys
    // or the pad through the input layer (HoldPad, HoldKeys). Empty: nothing is pressed.
    std::function<void(int64_t tick)> hands;
    // The duel sets the scripted input layer up and releases it; false: its caller runs the
    // layer before, during and after the duel (the adventure's map reads the same pad).
    bool ownsInputLayer = true;
};

// The human's pad in this tick (player 2 plays the first pad): the stick (x -1 left, 1 right;
// y -1 up, 1 down) and the buttons held, by their place in the side's button set-up (0 small
// punch, 1 big punch, 3 small kick, 4 big kick).
void HoldPad(int x, int y, std::initializer_list<int> buttons = {});
// The keyboard in this tick (player 1 without a pad): the arrows and the buttons held, as above.
void HoldKeys(int x, int y, std::initializer_list<int> buttons = {});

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

    // A round through the game's round set-up (FightRoundStart): both fighters at their start
    // marks, the pre-fight message phase; the match's round count (MatchRound) is 1 for the first
    // round and each further round adds 1. RoundCount follows the options' first round.
    void StartRound();
    // One duel tick. `betweenPhases`, when given, runs between the tick's commit step and its
    // command step (where a command interpreter would start an attack).
    DuelTrace Tick(const std::function<void()>& betweenPhases = {});
    // Runs ticks until the round is over (a win counted by the game and both sides' poses run
    // to their end) or maxTicks ran; returns the ticks run.
    int RunRound(int maxTicks, std::vector<DuelTrace>* trace = nullptr);
    // The side whose WinCount the game raised in this round: 1, 2, or 0 while none.
    int RoundWinner() const;
    // A win was counted and both sides' ActionDone are set.
    bool RoundOver() const;
    // Replaces the human's hands (the adventure's human reads lines and walks after a fight).
    void SetHands(std::function<void(int64_t tick)> hands) { options_.hands = std::move(hands); }

private:
    DuelOptions options_;
    int64_t tick_ = 0;
    int32_t rounds_ = 0;
    int32_t savedFrameWaitMs_ = 0;
};

}  // namespace harness
