// Least form of the gym shop (the story code replaces this file).
#pragma once
#include <cstdint>

#include "state/Shared.h"

// The gym's score the status points are bought with.
extern Shared<int32_t> GymScore;
// One tick of the gym shop (least form: the player leaves at once: both ActionDone set).
void GymShop();
