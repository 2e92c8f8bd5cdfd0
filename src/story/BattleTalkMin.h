// Least form of the adventure's pre-fight talk that the computer turn uses: the fight-start
// state, the balloon set-up and the pre-battle line. The line table itself comes with the
// adventure dialogue; until then no pairing has a line and every fight starts at once.
#pragma once
#include <cstdint>

// 0 while the pre-fight line holds the fight, 1 while fighting, 2 after the adventure brought in
// the next opponent. Cleared by the round-state reset.
extern int32_t FightStarted;

// Puts a text into the balloon window of the computer side's channel (MessageWindow2 while the
// human side is player 1, else MessageWindow1) and lays it out; type 1 a left balloon, type 2 a
// right one, any other type only resets size, top and colour. An open window keeps its
// typewriter position. Returns the new Bottom.
int32_t SetMessage(const char* text, int32_t type);

// The pre-battle line: 0 = no line (the fight need not wait), 1 or 2 = a line was put up.
int32_t TalkBeforeBattle();

// Puts FightStarted back to 0 (tests).
void ResetBattleTalkMin();
