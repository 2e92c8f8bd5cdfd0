// The 64 stage-object slots of a stage (boxes, platforms and other props drawn on the field).
#pragma once
#include <cstdint>

constexpr int StageObjectCount = 64;

struct StageObjectPos {
    int32_t X = 0;
    int32_t Y = 0;
};

struct StageObject {
    int32_t Code = 0;       // 0 = empty slot
    StageObjectPos Pos;     // world position
    int32_t FloorY = 0;     // resting y
};

extern StageObject StageObjectTable[StageObjectCount];

void ResetStageObjects();
