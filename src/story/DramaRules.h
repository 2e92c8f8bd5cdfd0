// The per-drama rules: meters that drift or jump on given frames, frame jumps when the meters are
// high enough, branches to other dramas, short effects, fixed speech balloons and sounds, and the
// human side's power gauge. They run once per drawn frame of an event actor, after its hot spots
// and before it is drawn; the mouse wheel's speed control is part of them.
//
// Notation of the rules (D the drama frame DOc[0], read afresh at every test; C the repeat
// counter of the actor): "m -k (> j)" takes k from meter m when m > j; "m +k (<= j)" adds k
// when m <= j.
#pragma once
#include <cstdint>

// Applies the rules of DramaName once for `actor`.
void RunDramaScript(int actor);

// The three fixed lines of the drama rules (balance 1..299, 0 or less, 300 or more).
extern const char* const kFixedTalkLines[3];
