/*
 * Defines the round globals with their start values; the reset writes the same values back.
 */
#include "territory/InitStateMin.h"

Shared<uint8_t> ContinueFlag;
Shared<int32_t> RoundCount{1};
Shared<int32_t> RoundAnnounce;
int32_t TimeLimit = 250;
int32_t RoomNo = 0;
int32_t NeighbourRoomNo = 0;
char FieldTextureName[256] = "";

void ResetTerritoryInitStateMin() {
    ContinueFlag = 0;
    RoundCount = 1;
    RoundAnnounce = 0;
    TimeLimit = 250;
    RoomNo = 0;
    NeighbourRoomNo = 0;
    // Clearing only the first character empties the name.
    FieldTextureName[0] = 0;
}
