#include "story/StoryMin.h"

#include "shell/Device.h"

void DrawStageMap() { PaceFrame(); }
void DrawStatusScreen() { PaceFrame(); }
void ReloadEnemy() {}
void SetIntroPosition() {}

void ResetStoryMin() { ResetGymState(); }
