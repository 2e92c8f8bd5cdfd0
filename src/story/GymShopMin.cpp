/*
 * Holds the gym's score and ends the gym on its first tick by setting both sides' ActionDone.
 */
#include "story/GymShopMin.h"

#include "state/FighterState.h"

Shared<int32_t> GymScore{0};

void GymShop() {
    Player1.ActionDone = 1;
    Player2.ActionDone = 1;
}
