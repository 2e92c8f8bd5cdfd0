// Least form of the gym shop (the story code replaces this file).
#pragma once
#include <cstdint>

#include "state/DramaState.h"

// One tick of the gym shop (least form: the player leaves at once: both ActionDone set).
void GymShop();
