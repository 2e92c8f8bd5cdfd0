#include "story/StoryMin.h"

#include "shell/Device.h"

std::atomic<int32_t> GymMenu{0};
GymWorkRecord GymWork;

void DrawStageMap() { PaceFrame(); }
void DrawStatusScreen() { PaceFrame(); }
void ReloadEnemy() {}
void SetIntroPosition() {}

void ResetStoryMin() {
    GymMenu = 0;
    GymWork = GymWorkRecord{};
}
