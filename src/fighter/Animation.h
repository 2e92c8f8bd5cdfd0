// Animation dispatch and the frame steppers of the fighters.
//
// Each tick the round calls the dispatcher of the human side (FAnimate / SAnimate). It looks at
// the fighter's Action and runs one frame stepper: the stepper advances the frame counter of
// its action family, sets FrameNo, builds the frame path and loads the frame texture, and at
// the last frame marks the action finished so that the commit step may start the next one.
//
// The steppers live in three files: Animation.cpp (generic, stand, airborne, loop, hold pose,
// crouch, counter reset), Reactions.cpp (hit, knock-down, side blow, reaction reset, the "4A"
// follow-up) and ThrowSteppers.cpp (thrown, swung, throw phases, guard, fall). RepeatTables.cpp
// holds the frame repeat tables that run before the steppers.
//
// Every routine exists once per player: F for player 1, S for player 2; both are thin entry
// points of one routine taking the side (1 or 2). Mode thread only; the steppers load frames
// through FrameTextures.h, which takes the render lock: never call them while holding it.
#pragma once
#include <cstdint>

// Forces which fighter the scene draws on top: 1 player 2 over player 1, -1 player 1 over
// player 2, 0 the scene composer decides.
extern int32_t FrontOverride;

// --- Dispatch (Animation.cpp) ------------------------------------------------------------------
void FAnimate();
void SAnimate();

// --- Generic and ground/air steppers (Animation.cpp) -------------------------------------------
void StepAction(int side, int32_t code);
void FStepAction(int32_t code);
void SStepAction(int32_t code);
void ResetActionCounters(int side);
void FResetActionCounters();
void SResetActionCounters();
void StepStand(int side);
void FStepStand();
void SStepStand();
void StepAirborne(int side);
void FStepAirborne();
void SStepAirborne();
void StepLoopAction(int side, int32_t code);
void FStepLoopAction(int32_t code);
void SStepLoopAction(int32_t code);
void StepHoldAction(int side, int32_t code);
void FStepHoldAction(int32_t code);
void SStepHoldAction(int32_t code);
void StepCrouch(int side);
void FStepCrouch();
void SStepCrouch();

// Upper bound of the fighter-preview search of the stand stepper (one full cycle).
constexpr int kPreviewSearchLimit = 21;

// --- Reactions (Reactions.cpp) -------------------------------------------------------------------
void ResetForReaction(int side);
void FResetForReaction();
void SResetForReaction();
// Follow-up of fighter "4A": `victimSide` is the side that was just stepped; the attacker is
// the other side (FFollowUp4A runs after player 1's reaction and serves player 2's fighter).
void FollowUp4A(int victimSide);
void FFollowUp4A();
void SFollowUp4A();
void StepHitReaction(int side);
void FStepHitReaction();
void SStepHitReaction();
void StepDownReaction(int side);
void FStepDownReaction();
void SStepDownReaction();
void StepSideBlow(int side);
void FStepSideBlow();
void SStepSideBlow();

// --- Throws, guard and fall (ThrowSteppers.cpp) -------------------------------------------------
void StepThrowed(int side);
void FStepThrowed();
void SStepThrowed();
void StepSwinged(int side);
void FStepSwinged();
void SStepSwinged();
void StepThrow(int side);
void FStepThrow();
void SStepThrow();
void StepGuardPose(int side, int32_t guardAction);
void FStepGuardPose(int32_t guardAction);
void SStepGuardPose(int32_t guardAction);
void StepFall(int side);
void FStepFall();
void SStepFall();
// Per-player rising flag of the guard pose (1 while the guard frames rise).
extern int32_t GuardRising[2];

// --- Frame repeat tables (RepeatTables.cpp) -----------------------------------------------------
// Once per tick, player 1 then player 2: jumps a fighter's frame counter back (or ahead) as the
// repeat file of the frame it shows asks.
void RepeatFrames();

// Clears FrontOverride and the guard flags (tests start clean).
void ResetAnimation();
