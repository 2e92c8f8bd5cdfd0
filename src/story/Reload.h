// Reload of the computer side after its fighter changed in the middle of a fight sequence: its
// parameters, tint, data packs and save record.
#pragma once
#include <cstddef>
#include <cstdint>

// The side that is not the human's (player 1 when HumanSide > 1, else player 2).
void ReloadEnemy();
// The narrower loader that nothing calls (forms 0 and 1 only, no tints, stops on quit). 1.
int32_t ReloadEnemyTwoForms();
// The save file the reloaded side reads (part of the reload, exposed for tests).
void ReloadSaveName(int side, char* out, size_t size);
