// Least form of the option lists and textures (see OptionListsMin.h), until the option code
// holds them.
#include "objects/OptionListsMin.h"

OptionObject* PlayerOptionList = nullptr;
TextureHandle OptionTexture[11];
