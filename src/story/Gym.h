// The gym shop: a menu in which the human side spends its score on abilities (Skills bits),
// status points (HP, VP, AP, GP) and, for fighter 5, bullets and bombs, and sells abilities back;
// and the status screen that shows it.
//
// GymMenu: 0 while the shop is not open, else phase * 100 + item (1..24); phase 0 browsing,
// 1 explaining, 2 asking (the next confirm trades). GymScore and GymWork are the working copies
// of the human side's score and status; they are written back when the shop is left.
//
// Threads: the gym thread runs GymShop once per tick; the window thread draws the status screen
// from the same values without a lock (each a single whole value; a text is rewritten before its
// window is reopened).
#pragma once
#include <cstdint>

// One tick of the shop.
void GymShop();
// The price of item 1..24 for the current ownership (buy, buy-back, 20000 or 0).
int32_t GymPrice(int32_t item, bool owned);
// Repacks GymWork.Status from its five numbers.
void RepackGymStatus();
// One painted frame of the gym's menu screen (window thread).
uint32_t DrawStatusScreen();
