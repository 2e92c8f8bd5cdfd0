/*
 * Defines the round's territory globals: every list head starts null, the cursor, enemy points and
 * field rectangle start at zero, and the clear threshold at 40.
 */
#include "state/TerritoryState.h"

MyPoint* MyPoint_head = nullptr;
MyPoint* CutLine_head = nullptr;
MyPoint* LineCopy_head = nullptr;
MyPoint* TerritoryCopy_head = nullptr;
MyPoint* Split_head = nullptr;

int32_t CursorX = 0, CursorY = 0;
TerritoryPoint Teki;
TerritoryPoint Teki2;
int32_t FieldLeft = 0, FieldTop = 0, FieldRight = 0, FieldBottom = 0;
int32_t ClearPercent = 40;
int32_t ClearFade = 0;
int32_t TekiStall = 0, Teki2Stall = 0, LineStall = 0;
