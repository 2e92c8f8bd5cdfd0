// Placeholder services: the hit-effect application and the time-stop tint belong to the hit
// checks, which are not part of the game yet. They do nothing until those land.
#include "combat/HitEffects.h"

#include "render/DayCycle.h"

void FApplyHitEffect(const char*) {}
void SApplyHitEffect(const char*) {}
// The tint save itself lives with the day cycle, which restores it when the stop ends.
void BeginTimeStopTint() { SaveTimeStopTint(); }
