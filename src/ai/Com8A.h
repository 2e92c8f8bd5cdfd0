// What the two computer opponents of fighter 8A (form 0 and form 1) share: the burst between the
// forms, the knock-down reversal with its EX start, the payments and the throw-to-specialA rule.
#pragma once
#include "ai/ComFrame.h"

// The burst into form `toForm`. While the extra content is locked the call ends at once (the
// member decides nothing more). From form 0 it needs two units and pays them unless a burst is
// already running; from form 1 it needs both fighters alive and costs nothing.
void Burst8A(ComCtx& c, int32_t toForm);
// The knock-down reversal: specialB (an EX start with a unit) against a throw, specialD against
// a grounded attacker.
void Reversal8A(ComCtx& c);
// Guard cancel, reversal, the payments of the special throw and the guard-cancel specialB, and a
// special throw asked for outside form 0 turned into specialA.
void Ends8A(ComCtx& c);
// The throw test: the special throw (18) only for variant 11 in form 0, with a unit, and not
// right after another.
bool ThrowTest8A(const ComCtx& c);
// a in form 0, else b.
int32_t FormPick8A(const ComCtx& c, int32_t a, int32_t b);
// The special throw's unit at its first motion frame; the guard-cancel specialB's at its frame 1.
void Payments8A(ComCtx& c);
