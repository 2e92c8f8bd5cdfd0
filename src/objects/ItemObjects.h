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
};

extern ItemObject ItemObjectTable[ItemObjectCount];

void ResetItemObjects();

// Advances the item slot's frame counter, moves it by its pattern and draws it (window thread).
// Seam: its least form (ItemDrawMin.cpp) draws nothing until the item code fills it.
void DrawItemObject(int slot);
