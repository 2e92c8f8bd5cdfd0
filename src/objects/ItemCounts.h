// Item counts: one decimal digit per item 31 to 66 in a side's four item-count words of its save
// record (items 31-39 are the digits of the first word, item 31 the units digit; 40-48 the
// second; 49-57 the third; 58-66 the fourth). Items below 31 address item 31's digit.
#pragma once
#include <cstdint>

// The count digit 0..9 of an item for side 1 or 2; 0 for items above 66 and other sides.
int32_t GetItemCount(int32_t item, int32_t side);
// side 1 or 2: sets the item's digit to value (kept within 0..9, so it never spills into the
// next item's digit); side -1 or -2: adds value to the count of side 1 or 2, clamped to 0..9.
// Items above 66 and other sides change nothing.
void ChangeItemCount(int32_t item, int32_t value, int32_t side);
// The story stage at which a fighter's adventure resumes after `cleared` stages.
int32_t GetStoryStageOfFighter(int32_t cleared);
