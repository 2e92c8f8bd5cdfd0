// A headless adventure: no title choice reaches the adventure, so this driver runs it in the
// order the adventure gives: the map (choose a location), the encounter (the opponent and the
// location's enemy kinds), the fight (the duel driver's ticks with the computer turn), the event
// script after the fight (item drop, new location, new fighter, after-fight line), and back to
// the map. Each tick also draws a headless frame through the frame entry.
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
};

struct AdventureLog {
    std::vector<std::string> phases; // "map", "encounter", "fight", "script", "map"
    int32_t chosenLocation = 0;
    int32_t opponent = 0;
    int winner = 0;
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
