// The 64 stage-object slots of a stage (boxes, platforms and other props drawn on the field).
#pragma once
#include <cstdint>

constexpr int StageObjectCount = 64;

struct StageObjectPos {
    int32_t X = 0;
    int32_t Y = 0;
};

struct StageObject {
    int32_t Code = 0;       // kind: 0 = empty slot, 1..7
    StageObjectPos Pos;     // centre (world position)
    int32_t FloorY = 0;     // resting y (base height)
    int32_t PrevCode = 0;   // previous kind
    int32_t Frame = 0;
    int32_t FrameCount = 0;
    float WorldX = 0.0f, WorldY = 0.0f; // the centre as two floats
    int32_t SignedSpeed = 0;
    int32_t Speed = 0;
    int32_t Contact1 = 0;   // player 1's contact state (0, -1, -2, -3, -4, -51, -52)
    int32_t Contact2 = 0;   // player 2's contact state
};

extern StageObject StageObjectTable[StageObjectCount];

void ResetStageObjects();
