#include "state/FighterState.h"

#include <memory>

constinit FighterState Player1{1};
constinit FighterState Player2{2};

FighterState& Fighter(int side) { return side == 2 ? Player2 : Player1; }

FighterState& OtherFighter(int side) { return side == 2 ? Player1 : Player2; }

void ResetFighters() {
    std::destroy_at(&Player1);
    std::construct_at(&Player1, 1);
    std::destroy_at(&Player2);
    std::construct_at(&Player2, 2);
}
