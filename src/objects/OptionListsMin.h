// Least form of the option-object globals that the fighters' texture release reads (until the
// option-object code holds them): the player side's list head and the eleven option textures.
#pragma once
#include "state/FighterState.h"
#include "objects/InitStateMin.h"

extern OptionObject* PlayerOptionList;
extern TextureHandle OptionTexture[11];
