#include "territory/EnemyBehaviour.h"

void AnimateEnemy(int) {}
void PushEnemy(int) {}
void MoveEnemyByPattern(int) {}
void StepEnemyRepeat(int) {}
void ReleaseEnemyTextures() {}
void ResetEnemySoundLookups() {}
