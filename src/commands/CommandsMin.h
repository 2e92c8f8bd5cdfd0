// Least form of the command interpreters' dispatch: one step per tick over the human side's
// input history. Nothing is recognised yet, until the interpreters hold it.
#pragma once

void FCommandStep();
void SCommandStep();
