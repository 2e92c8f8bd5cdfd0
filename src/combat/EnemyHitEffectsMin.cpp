#include "combat/EnemyHitEffectsMin.h"

__attribute__((weak)) void FApplyHitEffectToEnemy(const char*, int) {}
__attribute__((weak)) void SApplyHitEffectToEnemy(const char*, int) {}
