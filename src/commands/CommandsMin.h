// Least form of the command interpreters' dispatch: one step per tick over the human side's
// input history. Nothing is recognised yet; the interpreters replace the weak definitions.
#pragma once

void FCommandStep();
void SCommandStep();
