// The 64 item-object slots (items lying or flying on the field).
#pragma once
#include <cstdint>

constexpr int ItemObjectCount = 64;

struct ItemObjectPos {
    int32_t X = 0;
    int32_t Y = 0;
};

struct ItemObject {
    int32_t Code = 0;   // 0 = empty; group x 10000 + kind
    ItemObjectPos Pos;
    int32_t Frame = 0;
    int32_t Facing = 1;
    struct {
        float X = 0.0f, Y = 0.0f;
    } DrawPos;          // where the object was last drawn
};

extern ItemObject ItemObjectTable[ItemObjectCount];

void ResetItemObjects();
