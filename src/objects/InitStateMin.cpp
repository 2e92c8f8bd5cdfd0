/*
 * Empty item-sheet loader, and an object reset that frees the enemy option list.
 */
#include "objects/InitStateMin.h"

void LoadItemTexture() {}

void ResetObjectsInitStateMin() { FreeOptionList(&EnemyOptionList); }
