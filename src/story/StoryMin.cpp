#include "story/StoryMin.h"

#include "shell/Device.h"

void DrawStageMap() { PaceFrame(); }
void DrawStatusScreen() { PaceFrame(); }
void DrawEventActor(int) {}

void ResetStoryMin() { ResetGymState(); }
