#include "story/StoryProgress.h"

#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/EventActor.h"
#include "story/Talk.h"

int32_t ProgressWord2 = 0;
int32_t DojoCount = 0;
Shared<int32_t> EventStep;
int32_t DramaEventWord = 0;
Shared<int32_t> GymScore;

void ResetStoryProgress() {
    ProgressWord2 = 0;
    DojoCount = 0;
    EventStep = 0;
    DramaEventWord = 0;
    GymScore = 0;
}

void ResetStory() {
    ResetStoryProgress();
    ResetDramaState();
    ResetDramaMeters();
    ResetEventActors();
    ResetTalk();
}
