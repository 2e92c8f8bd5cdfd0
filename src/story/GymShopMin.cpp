#include "story/GymShopMin.h"

#include "state/FighterState.h"

void GymShop() {
    Player1.ActionDone = 1;
    Player2.ActionDone = 1;
}
