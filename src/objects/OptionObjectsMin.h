// Least form of the option-object services the enemy behaviours and the depth-sorted scene use
// (until the option-object code holds them): adding a shot to a list and drawing one.
#pragma once
#include <cstdint>

#include "objects/InitStateMin.h"

// Most nodes a list holds; AddOption adds nothing to a full list.
constexpr int kOptionListLimit = 64;

// Appends a new node in its APPEAR state (State 1) with the given picture folder, letter,
// position (also its start and centre point), scale, angle, direction and movement pattern.
// Returns the node, or null when the list is full.
OptionObject* AddOption(OptionObject** head, const char* folder, int32_t letter, int32_t x, int32_t y, float scale,
                        int32_t angle, int32_t direction, int32_t pattern);
// Number of nodes in a list.
int CountOptions(const OptionObject* head);
// Draws one option object (colour mode 10 or -1). Least form: draws nothing.
void DrawOption(OptionObject* node, int32_t colourMode);
