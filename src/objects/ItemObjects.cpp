#include "objects/ItemObjects.h"

ItemObject ItemObjectTable[ItemObjectCount];

void ResetItemObjects() {
    for (ItemObject& o : ItemObjectTable) o = ItemObject{};
}
