#include "state/DramaState.h"

Shared<int32_t> DramaNo{0};
Shared<int32_t> BattleEventStarted{0};
Shared<int32_t> StoryStage{0};

Shared<int32_t> LoseDramaNo{0};
Shared<int32_t> EventStep{0};
Shared<int32_t> DramaCode{0};
Shared<int32_t> DramaEventWord{0};
Shared<int32_t> Sli{0};
Shared<int32_t> ProgressWord2{0};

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
    ProgressWord2 = 0;
}

void ResetGymState() {
    GymMenu = 0;
    GymWork = GymWorkRecord{};
    EventEnd = 0;
}
