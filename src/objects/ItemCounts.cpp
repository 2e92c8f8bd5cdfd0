/*
 * Reads and writes item counts packed as one decimal digit per item, nine items to a word, in each
 * side's save record. It also maps a number of cleared stages to the story stage at which the
 * human side's fighter resumes.
 */
#include "objects/ItemCounts.h"

#include "state/DramaState.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"

namespace {
// Word index and place of an item's digit; false above 66.
bool ItemDigit(int32_t item, int& word, int32_t& place) {
    // Item 45 gives offset 14, so word 1 and place 10^5 = 100000. Item 66, the highest, gives word
    // 3 and place 10^8, which still fits in 32 bits.
    if (item > 66) return false;
    if (item < 31) item = 31;
    word = (item - 31) / 9;
    place = 1;
    for (int i = 0; i < (item - 31) % 9; ++i) place *= 10;
    return true;
}
int32_t DigitOf(int32_t w, int32_t place) {
    // The arithmetic runs in 64 bits, so place * 10 (up to 10^9) cannot overflow.
    return static_cast<int32_t>((static_cast<int64_t>(w) % (static_cast<int64_t>(place) * 10)) / place);
}
}  // namespace

int32_t GetItemCount(int32_t item, int32_t side) {
    int word;
    int32_t place;
    if ((side != 1 && side != 2) || !ItemDigit(item, word, place)) return 0;
    return DigitOf(Fighter(side).SaveData.ItemCounts[word], place);
}

void ChangeItemCount(int32_t item, int32_t value, int32_t side) {
    int word;
    int32_t place;
    // A negative side selects the adding mode for side -side.
    const int32_t s = side < 0 ? -side : side;
    if ((s != 1 && s != 2) || !ItemDigit(item, word, place)) return;
    int32_t& w = Fighter(s).SaveData.ItemCounts[word];
    const int32_t old = DigitOf(w, place);
    int64_t v = side < 0 ? static_cast<int64_t>(old) + value : value;
    if (v < 0) v = 0;
    if (v > 9) v = 9;
    // Example: old digit 3, new 5, place 100: the word grows by 200. v stays within 0..9, so there
    // is no carry into the next digit.
    w = static_cast<int32_t>(static_cast<int64_t>(w) + (v - old) * place);
}

int32_t GetStoryStageOfFighter(int32_t n) {
    // The fighter comes from the human side: player 2's when HumanSide is above 1, otherwise
    // player 1's.
    const int32_t f = HumanSide > 1 ? Player2.FighterNo : Player1.FighterNo;
    if (n <= 0) return StoryStage;
    switch (f) {
    case 1: case 3: case 13: {
        static const int32_t stages[] = {7, 6, 8, 5, 17};
        return n <= 5 ? stages[n - 1] : StoryStage;
    }
    case 5: return n == 1 ? 10 : StoryStage;
    case 8: case 18: return n == 1 ? 2 : StoryStage;
    case 12: {
        static const int32_t stages[] = {9, 18, 1, 2, 5};
        if (n <= 5) return stages[n - 1];
        // Past the table, stages 6 to 8 map to themselves and anything higher maps to stage 1.
        if (n <= 8) return n;
        return 1;
    }
    default: return n == 1 ? 1 : StoryStage;
    }
}
