// Game-wide flags set by the title menu and the mode threads.
#pragma once
#include <cstdint>


// 1: player 1 is the human side and player 2 computer-driven; 2: the reverse; 0: both human.
extern int32_t HumanSide;
// Pause state of the scenes (1 paused, -1 a frozen step of the older loops, 0 running).
extern int32_t Paused;

void ResetGameFlags();
