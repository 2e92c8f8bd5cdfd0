// Least form of the option lists and textures (see OptionListsMin.h). Weak, so the option
// code's own definitions replace them without a clash.
#include "objects/OptionListsMin.h"

__attribute__((weak)) OptionObject* PlayerOptionList = nullptr;
__attribute__((weak)) TextureHandle OptionTexture[11];
