// Small routines of the stage objects (the up to 64 moving and changing props of a stage:
// objects 0 to 31 of the current room, 32 to 63 of the neighbouring room), with the per-object
// fields they and the item strikes use. The fields live in StageObjectTable (state/StageObjects.h).
#pragma once
#include <cstdint>

#include "state/FighterState.h"
#include "state/StageObjects.h"

// The per-object fields (kind, name, frame, contacts, hit points, facing, place) are the
// StageObject records of state/StageObjects.h.
// The boxes of the stage object being tested.
extern HitBoxSet StageObjectBoxes;
// The last attack on a stage object.
struct StageObjectAttack {
    int32_t Strength = 0;
    int32_t Damage = 0;
    int32_t HitStop = 0;
};
extern StageObjectAttack ObjectAttack;

// Every value of player 1's and player 2's Boxes and of StageObjectBoxes := 0.
void ClearBoxTables();
// Jitters an object by the clock's second (nothing during a time stop); the mode is not used.
void ShakeStageObject(int object, int32_t movementMode);
// The frame step of one object (the older round loop's).
void StepStageObject(int object);
// Places an object of the back layer by the clock (nothing calls it).
void PlaceBackObject(int object, int32_t unused, float scale);
// Clears the per-object fields.
void ResetStageObjectUtils();
