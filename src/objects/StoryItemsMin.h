// Least form of the item services the story's gym and adventure use (until the item code holds
// them): the shop's cap of the dojo progress and the adventure's start location by fighter.
#pragma once
#include <cstdint>

#include "platform/Graphics.h"

// For the skill bits 0x2, 0x4, 0x40 and 0x80: when ProgressValue is above 33, 31, 35 or 37
// respectively, ProgressValue, DojoCount, DojoCursor and DramaFlags all become that number.
void CapShopValue(int32_t skillBit);
// The adventure map's start location from the human's fighter number and the number of open
// locations; the current StoryStage for a count the fighter has no rule for.
int32_t GetStoryStageOfFighter(int32_t count);
// The item sheet "common\I0\stage_001.abdc" (null until the item code loads it).
extern platform::Texture* ItemTexture;
