#include "story/StoryMin.h"

#include "shell/Device.h"

std::atomic<int32_t> GymMenu{0};
GymWorkRecord GymWork;
std::atomic<uint8_t> EventEnd{0};

void DrawStageMap() { PaceFrame(); }
void DrawStatusScreen() { PaceFrame(); }
void DrawEventActor(int) {}

void ResetStoryMin() {
    GymMenu = 0;
    GymWork = GymWorkRecord{};
    EventEnd = 0;
}
