/*
 * Both hit-effect routines ignore their path and slot and return.
 */
#include "combat/EnemyHitEffectsMin.h"

void FApplyHitEffectToEnemy(const char*, int) {}
void SApplyHitEffectToEnemy(const char*, int) {}
