// Game-wide flags set by the title menu and the mode threads.
#pragma once
#include <cstdint>


// 1: player 1 is the human side and player 2 computer-driven; 2: the reverse; 0: both human.
extern int32_t HumanSide;
// Pause state of the scenes (1 paused, -1 a frozen step of the older loops, 0 running).
extern int32_t Paused;
// 69 while the title has set up the two-fighter stage screens, 0 from the start of the round
// thread, 1 after each round's set-up.
extern int32_t ViewMode;

void ResetGameFlags();
