// Shell globals that the configuration reset touches (the least of them, until the text-window
// code holds them).
#pragma once
#include <cstdint>

#include "state/Shared.h"
#include "shell/TextWindow.h" // the text windows' records, which the configuration reset clears

void ResetShellInitStateMin();
