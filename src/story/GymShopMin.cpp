#include "story/GymShopMin.h"

#include "fighter/FighterState.h"

void GymShop() {
    Player1.ActionDone = 1;
    Player2.ActionDone = 1;
}
