/*
 * Defines the story, adventure and gym globals, with three resets that each clear a separate
 * group, so that a caller can clear only its own group.
 */
#include "state/DramaState.h"

Shared<int32_t> DramaNo;
int32_t BattleEventStarted = 0;
Shared<int32_t> StoryStage{0};

Shared<int32_t> LoseDramaNo;
Shared<int32_t> EventStep;
Shared<int32_t> DramaCode;
int32_t DramaEventWord = 0;
Shared<int32_t> Sli;
Shared<int32_t> SliShown;
int32_t ProgressWord2 = 0;
int32_t DojoCount = 0;
// EventFade starts at 255, the actor fully opaque, and ResetStoryWords restores that value rather
// than 0.
Shared<int32_t> EventFade{255};
Shared<int32_t> TouchMode;
Shared<int32_t> GymScore;

int32_t FightStarted = 0;
int32_t KindSpawnCount = 0;

std::atomic<int32_t> GymMenu{0};
GymWorkRecord GymWork;
std::atomic<uint8_t> EventEnd{0};

void ResetDramaState() {
    DramaNo = 0;
    BattleEventStarted = 0;
    StoryStage = 0;
}

void ResetStoryWords() {
    LoseDramaNo = 0;
    EventStep = 0;
    DramaCode = 0;
    DramaEventWord = 0;
    Sli = 0;
    SliShown = 0;
    ProgressWord2 = 0;
    DojoCount = 0;
    EventFade = 255;
    TouchMode = 0;
    GymScore = 0;
}

void ResetGymState() {
    GymMenu = 0;
    // Assigning a fresh record zeroes all seven fields in one step.
    GymWork = GymWorkRecord{};
    EventEnd = 0;
}
