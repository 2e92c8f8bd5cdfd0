/*
 * Resetting the least story services only clears the gym state through ResetGymState.
 */
#include "story/StoryMin.h"

#include "shell/Device.h"


void ResetStoryMin() { ResetGymState(); }
