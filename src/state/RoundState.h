// The records of the current territory round: its number and clock, the continue prompt, the
// picture paths and the field picture's fit to the back buffer. territory/Round.h sets up, runs
// and draws the round. RoundLock (shell/Locks.h) guards the plain fields while the round thread
// runs; the window thread reads the Shared<> ones at any time.
#pragma once
#include <cstdint>

#include "platform/Graphics.h"
#include "state/Shared.h"

extern Shared<uint8_t> ContinueFlag;   // a loss happened and the continue prompt is pending
extern Shared<int32_t> RoundCount;     // number of the current round, from 1
extern Shared<int32_t> RoundAnnounce;  // round announcer on
extern Shared<int32_t> TimeLimit;              // seconds of a round
extern Shared<int32_t> RoomNo;                 // room of the stage
extern Shared<int32_t> NeighbourRoomNo;        // neighbouring room, -1 none

// The round clock: start time (timer milliseconds) and elapsed seconds (advanced by the
// head-up display drawing); the tick's random number (one draw per tick).
extern Shared<int32_t> ClockStartTime;
extern Shared<int32_t> RoundSeconds;
extern Shared<int32_t> FrameRandom;

// Picture paths. Outside the round the scene loaders use the same buffers as the request paths
// of the stage picture (RewardPicture) and of the event picture (FieldPicture).
constexpr int RoundPicturePathSize = 256;
extern char RewardPicture[RoundPicturePathSize];
extern char FieldPicture[RoundPicturePathSize];

// The field picture as loaded, and the fit of the field and reward pictures to the back buffer.
struct RoundPoint {
    int32_t x = 0;
    int32_t y = 0;
};
extern platform::Texture* FieldTexture;     // guarded by RoundLock (and RenderLock for the swap)
extern platform::ImageInfo FieldImageInfo;  // W x H of the field picture
extern char FieldTextureName[256];          // the path FieldTexture was loaded from
extern float FieldFitScale;                 // the field picture's scale on the back buffer
extern RoundPoint FieldPicOffset;           // top-left of the fitted field picture
extern RoundPoint FieldGridRest;            // right and bottom edge of the picture mod 7
extern RoundPoint FieldCorners[3];          // (R, T), (R, B), (L, B)
extern RoundPoint RewardPicOffset;          // top-left of the fitted reward picture
extern float RewardFitScale;                // the reward picture's scale

// Every field back to its start value (the field texture is forgotten, not released).
void ResetRoundRecords();
