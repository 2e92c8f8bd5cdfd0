#include "story/DramaState.h"

int32_t DramaNo = 0;
int32_t BattleEventStarted = 0;
int32_t StoryStage = 0;

void ResetDramaState() {
    DramaNo = 0;
    BattleEventStarted = 0;
    StoryStage = 0;
}
