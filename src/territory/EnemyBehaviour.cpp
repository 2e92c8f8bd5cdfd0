#include "territory/EnemyBehaviour.h"

#include "territory/Enemy.h"

void DecideEnemyAction(int) {}
void DecideEnemyAction21(int) {}
void DecideEnemyAction22(int) {}
void DecideEnemyAction23(int) {}
void DecideEnemyActionOld(int) {}
void RunEnemyBehaviour(int slot) {
    switch (EnemySlots[slot].Kind % 100) {
    case 21: DecideEnemyAction21(slot); break;
    case 22: DecideEnemyAction22(slot); break;
    case 23: DecideEnemyAction23(slot); break;
    default: DecideEnemyAction(slot); break;
    }
}
