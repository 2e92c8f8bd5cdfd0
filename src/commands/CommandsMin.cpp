/*
 * Both sides' per-tick command steps, each defined to do nothing.
 */
#include "commands/CommandsMin.h"

void FCommandStep() {}
void SCommandStep() {}
