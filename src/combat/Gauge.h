// The power gauge of the fighters.
#pragma once
#include <cstdint>

// Adds a signed amount to the side's Gauge and clamps it to at most 9 x MaxLife; a result below
// 1 becomes 0. Returns the unclamped sum. side 1 = player 1, 2 = player 2.
int32_t AddGauge(int side, int32_t amount);
int32_t FAddGauge(int32_t amount);
int32_t SAddGauge(int32_t amount);
