// The adventure's speech balloons: the balloon set-up, the line before a fight (by the pairing
// of the human's fighter and the computer's, the location and the progress), the line after a
// won fight, and the entrance of a further opponent.
//
// The balloon is MessageWindow2 while the human side is player 1, else MessageWindow1.
#pragma once
#include <cstddef>
#include <cstdint>

// Puts the text into the balloon and lays it out; type 1 a left balloon, 2 a right one, any
// other type only resets the size, top and colour. An open window keeps its typewriter position.
// Returns the new Bottom.
int32_t SetMessage(const char* text, int32_t type);
// The pre-fight line: 0 = none (the fight need not wait), 1 or 2 = a line in a left or right
// balloon.
int32_t TalkBeforeBattle();
// While the event step is `step`: the after-fight line (or none), then the step advances.
int32_t TalkAfterBattle(int32_t step);
// Places the entering side for its entrance (and at two locations adds a line and an item).
void SetEntryPosition(int32_t side);
// The missing-item line of location 17 (names of the items not held), "" when all are held.
void MissingItemLine(char* out, size_t size, int32_t itemBits);
