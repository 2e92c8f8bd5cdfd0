// Object globals that the configuration reset and the initial load touch.
#pragma once
#include "objects/OptionObjects.h"

// The item sheet (least form: does nothing until the items exist).
void LoadItemTexture();

void ResetObjectsInitStateMin();
