// The 64 item-object slots: items lying on the field, items just picked up and waiting to be
// applied, objects thrown by a player, and thrown objects that struck the other player. Each
// slot steps through pattern lines from "common\I0\stage" and is drawn from one picture sheet,
// "common\I0\stage_001.abdc".
//
// Code = group x 10000 + kind: group 0 lying, 1 / 2 picked by player 1 / 2, 3 / 4 thrown facing
// like player 1 / 2, 5 / 6 struck player 2 / 1, 7 spent. Slots 31 and 63 are the display slots
// of player 1 and player 2 (pinned to their fighter by the draw step).
//
// Threads: the mode thread adds, ticks and applies touches; the window thread's draw step
// advances frames, moves the objects and ends finished sequences. Fields that both touch are
// single 32-bit words.
#pragma once
#include <cstdint>

#include "state/Shared.h"
#include "state/FighterState.h"

constexpr int ItemObjectCount = 64;
constexpr int ItemDisplaySlot1 = 31;
constexpr int ItemDisplaySlot2 = 63;

struct ItemObjectPos {
    int32_t X = 0;
    int32_t Y = 0;
};

struct ItemObject {
    int32_t Code = 0;        // 0 = free; group x 10000 + kind
    ItemObjectPos Pos;       // centre in screen pixels
    int32_t Frame = 0;       // current pattern line, from 1; 0 right after adding
    int32_t Facing = 1;      // +1 / -1
    float DrawPos[2] = {};   // top-left of the drawn picture
};

extern ItemObject ItemObjectTable[ItemObjectCount];
extern TextureHandle ItemTexture;

// One line of an item pattern file.
struct ItemPatternLine {
    int32_t Dx = 0, Dy = 0;  // step per drawn frame in quarters of PushStep (Dx times Facing)
    int32_t SrcLeft = 0, SrcTop = 0, SrcRight = 0, SrcBottom = 0;  // rectangle of the sheet
    float Scale = 1.0f;
    int32_t Angle = 0;
    int32_t Spare = 0;
    int32_t NoTouch = 0;     // 1 = nobody can touch the object on this line
};
// The pattern line of a group, kind and frame; false when its file is not cached.
bool ReadItemPatternLine(int32_t group, int32_t kind, int32_t frame, ItemPatternLine& line);

// Frees every slot.
void ResetItemObjects();
// Fills the first free slot 1..63; -1 when an earlier slot holds the same kind or none is free.
int32_t AddItemObject(int32_t x, int32_t y, int32_t code);
// The same over the side's half (0..31 for side 1, 32..63 otherwise); adds nothing on a match.
void AddItemObjectHalf(int32_t x, int32_t y, int32_t code, int32_t side);
// Writes the object into the side's display slot unless that slot already holds the kind.
void AddItemObjectFixed(int32_t x, int32_t y, int32_t code, int32_t side);
// The item sheet from the file cache (initial load).
void LoadItemTexture();
// Releases the item sheet (shut-down).
void ReleaseItemTexture();
// The tick step of one slot: apply a picked item, or test both fighters' touches.
void UpdateItemObject(int slot);
// The effect of a touch of `side` on the slot's object.
void ApplyItemObjectEffect(int slot, int32_t code, int32_t side);
// One moving or hitting object against one stage object.
void CheckItemObjectHit(int object, int boxCount, float objectScale, int slot);
// Advances, moves and draws one slot (window thread).
void DrawItemObject(int slot);
