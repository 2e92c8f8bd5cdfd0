// What the enemies of a round do every tick: the behaviour that picks an idle enemy's next
// action (by its fighter number), and the per-tick animation, frame motion, body push and frame
// repeats of an enemy slot.
//
// Order of a tick for every occupied slot (the round tick runs it, holding RoundLock):
//   RunEnemyBehaviour(slot)   -> DecideEnemyAction21/22/23 or DecideEnemyAction
//   SetEnemyActionName(slot)  (territory/Enemy.h)
//   AnimateEnemy(slot)        (calls PushEnemy)
//   MoveEnemyByPattern(slot)  (not while either side's Freeze runs)
//   StepEnemyRepeat(slot)
// All of them run on the round thread (or the older fight threads). AnimateEnemy takes the
// render lock itself, briefly, when it has to turn a new picture into a texture: call it with
// RoundLock held (or no lock) but never with the render lock held.
#pragma once
#include <cstdint>

// ---- Behaviours: choose the next action of an idle enemy; shots and grabs.
void DecideEnemyAction(int slot);    // any fighter number but 21, 22, 23
void DecideEnemyAction21(int slot);
void DecideEnemyAction22(int slot);
void DecideEnemyAction23(int slot);
// An older top-view behaviour that nothing in the running game calls.
void DecideEnemyActionOld(int slot);
// The behaviour of the slot's kind (Kind % 100): 21, 22, 23 or the default.
void RunEnemyBehaviour(int slot);

// ---- Per-tick animation of a slot.
// Frame timing, frame texture, end of action (stand / lose / free), frame sounds, body push.
void AnimateEnemy(int slot);
// Body push between the enemy and the human fighter when both stand close together.
void PushEnemy(int slot);
// Frame motion line of the current frame; starts option slots of the computer side.
void MoveEnemyByPattern(int slot);
// Frame repeats of the current frame (and the hold while a Freeze runs).
void StepEnemyRepeat(int slot);

// Releases every enemy picture the animation keeps (the decoded pictures by path and each
// slot's texture) and forgets which frame sounds exist. Takes the render lock itself. Call it
// when the round's data is thrown away (return to the title, tests).
void ReleaseEnemyTextures();
// Forgets the remembered frame-sound look-ups only (after new data was written to disk).
void ResetEnemySoundLookups();
// Whether a frame sound file exists on disk; asked of the disk once per path, then remembered.
bool EnemyFrameSoundExists(const char* path);
