// Item and status codes and their use: ApplyItem adds a code to a side's progress (status
// steps, abilities, held items, with each item's pick-up rule), UseItem carries out one item's
// use and consumes it, plus the replacement downgrade, the ability caps of the story progress,
// and the item menu with its discard (which nothing in the running game calls).
//
// Codes: 21 life step, 22 stamina step, 23 attack, 24 defence, 26 level; 1 to 20, 25 and 27 to 30
// abilities (Skills bit code - 1); 31 to 60 items (ItemBits bit code - 31).
#pragma once
#include <cstdint>

void ApplyItem(int32_t code, int32_t side);
void UseItem(int32_t code, int32_t side);
// A lower kind while the kind's unlocking fighter is not unlocked.
int32_t DowngradeItemKind(int32_t kind);
// Lowers the story progress values when certain abilities are acquired.
void CapShopValue(int32_t bitValue);
// The item menu of both sides (one tick) and the discard.
void ItemMenu();
void RemoveRecordItem(int32_t code, int32_t side);
