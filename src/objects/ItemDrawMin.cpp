// Least form of the item drawing that the scene and the round call (a seam: the item-object code
// replaces it with the pattern movement and the item sprites).
#include "objects/ItemObjects.h"

void DrawItemObject(int) {}
