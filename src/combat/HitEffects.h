// Hit effects applied to a fighter by the opponent's attack frame, and the time stop's start.
#pragma once

// Applies the first line of the hit-effect file named by path (the opponent's current attack
// frame) to player 1 / player 2: push, facing and vertical flips, spin and reaction. Nothing
// when the file is not cached.
void FApplyHitEffect(const char* path);
void SApplyHitEffect(const char* path);

// Called just before a side starts a time stop while neither side has one running: saves the
// scene tint and both fighters' tints for restoring and notes the round clock's seconds.
void BeginTimeStopTint();
