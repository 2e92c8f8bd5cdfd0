// A headless adventure: no title choice reaches the adventure, so this driver runs it in the
// order the adventure gives: the map (choose a location), the encounter (the opponent and the
// location's enemy kinds), the fight (the duel driver's ticks with the computer turn; the game's
// fight ending decides it), the event script, called every tick from the fight's first tick on
// (win pose end, item drop, new location, new fighter, after-fight line), and back to the map.
// The human is player 2 on a scripted pad (the fight ending counts player 2's wins); its hands
// in the fight are the computer member's. Frames are drawn through the frame entry.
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
    int32_t opponentLevel = 99, opponentLife = 1000;
    int fightTicks = 20000;     // the tick budget of the fight and its script
    // The human's hands in the fight: the scripted pad attacks (true) or rests (false).
    bool humanFights = true;
};

struct AdventureLog {
    std::vector<std::string> phases; // "map", "encounter", "fight", "script", "map"
    int32_t chosenLocation = 0;
    int32_t opponent = 0;
    int winner = 0;            // the side whose win the game counted
    int32_t opponentLife = 0;  // the computer side's Life when the win was counted
    int32_t humanLife = 0;     // the human's Life then
    int32_t humanSpecialTicks = 0;  // fight ticks the human spent in its special A (13)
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
