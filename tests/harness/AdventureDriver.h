// A headless adventure: no title choice reaches the adventure, so this driver runs one location
// in the order the adventure gives: the map (choose a location), the encounter (the opponent and
// the location's enemy kinds), the fight with its event script after it (the game's fight tick,
// which also runs the script: win pose end, item drop, new location, new fighter, after-fight
// line), and back to the map. Frames are drawn through the frame entry, so the balloons type out.
//
// The human is player 2 on the first pad (the fight ending counts player 2's wins) and plays as a
// person does: every press is held at least five ticks, and it acts only on what the screen
// shows - the fighters' and the items' positions, a lying opponent, a balloon that has finished
// typing, which it answers a moment later with a small punch. It walks to the item the beaten
// opponent dropped; the game's own pick-up takes it. The driver writes no game field to move
// anything on: it chooses the sides before the fight, orders the game's calls and presses the pad.
//
// The driver runs its own scripted input layer and manual clock for its whole life; the duel of
// a location borrows the input layer and leaves it to the driver.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace harness {

struct AdventureOptions {
    int32_t humanFighter = 3;
    std::string humanId = "3A";
    int64_t startSeconds = 1700000000;
    int32_t scriptStart = 10;  // the step number where the event script starts
    int32_t humanLevel = 99, humanLife = 1000;
    int32_t opponentLife = 1000;  // the opponent's level is the computer level (ComLevel)
    int fightTicks = 20000;     // the tick budget of the fight and its script
    // The human's hands: it fights (walks up and punches) or rests; after the fight it walks to
    // the dropped item or leaves it lying.
    bool humanFights = true;
    bool humanPicksUp = true;
};

struct AdventureLog {
    std::vector<std::string> phases; // "map", "encounter", "fight", "script", "map"
    int32_t chosenLocation = 0;
    int32_t opponent = 0;
    int winner = 0;            // the side whose win the game counted
    int32_t opponentLife = 0;  // the computer side's Life when the win was counted
    int32_t humanLife = 0;     // the human's Life then
    int32_t humanAttacks = 0;  // fight ticks in which the human started a punch (action 7)
    int32_t droppedKind = 0;   // the kind of the item the beaten opponent dropped (0 none seen)
    int32_t itemBitsBefore = 0, itemBitsAfter = 0;  // the human's ItemBits before and after
    std::string lineRead;      // the last balloon text the human confirmed
    int32_t confirms = 0;      // small punches pressed to confirm a balloon
    int32_t shortestPress = 0; // the shortest press of the human, in ticks
    int32_t fightTicks = 0;
    int32_t finalStep = 0;
    int32_t mapStageAfter = 0;
};

class AdventureDriver {
public:
    explicit AdventureDriver(AdventureOptions options = {});
    ~AdventureDriver();
    AdventureDriver(const AdventureDriver&) = delete;
    AdventureDriver& operator=(const AdventureDriver&) = delete;

    // One location end to end; false when a phase did not finish within its tick budget.
    bool RunLocation(AdventureLog& log);

private:
    bool MapPhase(AdventureLog& log);
    AdventureOptions options_;
    bool ownHud_ = false;
};

} // namespace harness
