#include "commands/CommandsMin.h"

__attribute__((weak)) void FCommandStep() {}
__attribute__((weak)) void SCommandStep() {}
