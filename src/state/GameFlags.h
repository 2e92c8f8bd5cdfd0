// Game-wide flags set by the title menu and the mode threads, and the round-end state word.
#pragma once
#include <cstdint>

#include "state/Shared.h"

// 1: player 1 is the human side and player 2 computer-driven; 2: the reverse; 0: both human.
extern Shared<int32_t> HumanSide;
// Pause state of the scenes (1 paused, -1 a frozen step of the older loops, 0 running).
extern Shared<int32_t> Paused;
// 69 while the title has set up the two-fighter stage screens, 0 from the start of the round
// thread, 1 after each round's set-up.
extern Shared<int32_t> ViewMode;

// Old round-end counter state (only the unreachable old round-end test drives it; the round
// sounds read it).
extern Shared<int32_t> KoState;       // 32 knock-out, 7 while a speed state runs, 0 none
extern Shared<int32_t> LastKoState;
extern Shared<int32_t> KoFlashCounter;
// 0, 32 knock-out, 7 speed sparkle (the fighter code's round-end state)
inline Shared<int32_t>& RoundEndState = KoState;

// HumanSide and Paused back to their start values.
void ResetGameFlags();
// KoState, LastKoState and KoFlashCounter back to 0.
void ResetKoState();
