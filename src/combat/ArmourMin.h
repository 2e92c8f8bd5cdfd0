// Least form of the armour rule (until the hit subsystem holds it): a guarding fighter's armour
// wears down by the attacker's strength, and at 100 or less a fighter in its first form bursts
// into its second form. The command interpreters call it for a voluntary break.
#pragma once

// Player 1 / player 2 is the guarding fighter, the other player the attacker.
void FBreakArmour();
void SBreakArmour();
void BreakArmour(int side);
