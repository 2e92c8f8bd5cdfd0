// Item counts: one decimal digit per item in a side's four item-count words of its save record
// (items 31-39 are the digits of the first word, item 31 the units digit; 40-48 the second;
// 49-57 the third; 58-66 the fourth).
#pragma once
#include <cstdint>

// The count digit 0..9 of an item (31..66) for side 1 or 2; 0 for any other item or side.
int32_t GetItemCount(int32_t item, int32_t side);
// side 1 or 2: sets the item's digit to value (clamped to 0..9); side -1 or -2: adds value to
// the count of side 1 or 2, clamped to 0..9. Other items or sides do nothing.
void ChangeItemCount(int32_t item, int32_t value, int32_t side);
