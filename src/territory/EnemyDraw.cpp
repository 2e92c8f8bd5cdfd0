#include "territory/EnemyDraw.h"

void DrawEnemy(int) {}
void DrawEnemyLife(int) {}
