/*
 * Defines the territory round's records with their start values and resets them all in one call.
 * ResetRoundRecords writes each field back to its defined start: RoundCount 1, TimeLimit 250, the
 * rest zero or empty.
 */
#include "state/RoundState.h"

#include <cstring>

Shared<uint8_t> ContinueFlag;
Shared<int32_t> RoundCount{1};
Shared<int32_t> RoundAnnounce;
Shared<int32_t> TimeLimit{250};
Shared<int32_t> RoomNo{0};
Shared<int32_t> NeighbourRoomNo{0};

Shared<int32_t> ClockStartTime;
Shared<int32_t> RoundSeconds;
Shared<int32_t> FrameRandom;

char RewardPicture[RoundPicturePathSize] = {};
char FieldPicture[RoundPicturePathSize] = {};

platform::Texture* FieldTexture = nullptr;
platform::ImageInfo FieldImageInfo;
char FieldTextureName[256] = "";
float FieldFitScale = 0.0f;
RoundPoint FieldPicOffset;
RoundPoint FieldGridRest;
RoundPoint FieldCorners[3];
RoundPoint RewardPicOffset;
float RewardFitScale = 0.0f;

void ResetRoundRecords() {
    // Only the pointer is cleared, so a loaded texture must be released by its owner before this
    // call or its handle is lost.
    FieldTexture = nullptr;
    FieldImageInfo = {};
    ContinueFlag = 0;
    RoundCount = 1;
    RoundAnnounce = 0;
    TimeLimit = 250;
    RoomNo = 0;
    NeighbourRoomNo = 0;
    ClockStartTime = 0;
    RoundSeconds = 0;
    FrameRandom = 0;
    std::memset(RewardPicture, 0, sizeof RewardPicture);
    std::memset(FieldPicture, 0, sizeof FieldPicture);
    // Clearing the first byte is enough for the name to read as empty.
    FieldTextureName[0] = 0;
    FieldFitScale = 0.0f;
    FieldPicOffset = {};
    FieldGridRest = {};
    for (RoundPoint& c : FieldCorners) c = {};
    RewardPicOffset = {};
    RewardFitScale = 0.0f;
}
