// Round globals that the round set-up and the configuration reset touch (the least of them,
// until the round code holds them).
#pragma once
#include <cstdint>

#include "fighter/Shared.h"

extern Shared<uint8_t> ContinueFlag;   // a loss happened and the continue prompt is pending
extern Shared<int32_t> RoundCount;     // number of the current round, from 1
extern Shared<int32_t> RoundAnnounce;  // round announcer on
extern int32_t TimeLimit;              // seconds of the coming round
extern int32_t RoomNo;                 // room of the stage
extern int32_t NeighbourRoomNo;        // neighbouring room, -1 none
extern char FieldTextureName[256];     // picture last loaded as the field

void ResetTerritoryInitStateMin();
