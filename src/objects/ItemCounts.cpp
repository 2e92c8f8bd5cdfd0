#include "objects/ItemCounts.h"

#include "state/FighterState.h"

namespace {
// Word index and place of an item's digit; false outside 31..66.
bool ItemDigit(int32_t item, int& word, int32_t& place) {
    if (item < 31 || item > 66) return false;
    word = (item - 31) / 9;
    place = 1;
    for (int i = 0; i < (item - 31) % 9; ++i) place *= 10;
    return true;
}
int32_t DigitOf(int32_t w, int32_t place) {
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
    const int32_t s = side < 0 ? -side : side;
    if ((s != 1 && s != 2) || !ItemDigit(item, word, place)) return;
    int32_t& w = Fighter(s).SaveData.ItemCounts[word];
    const int32_t old = DigitOf(w, place);
    int64_t v = side < 0 ? static_cast<int64_t>(old) + value : value;
    if (v < 0) v = 0;
    if (v > 9) v = 9;
    w = static_cast<int32_t>(static_cast<int64_t>(w) + (v - old) * place);
}
