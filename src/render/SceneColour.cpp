/*
 * Builds the scene sprite colour from the shared alpha and tint as one ARGB value, and puts the
 * renderer's between-frame state back to its start values.
 */
#include "render/SceneColour.h"

#include "render/StagePictures.h"
#include "state/Camera.h"
#include "state/GameFlags.h"

uint32_t SceneColour() { return MakeArgb(SceneAlpha, SceneTintR, SceneTintG, SceneTintB); }

void ResetSceneLook() {
    ResetSceneRecords();
    CameraRefX = 0;
    CameraRefY = 0;
    RoundEndState = 0;
    EventPicNo = 1;
    DramaPicOffsetX = DramaPicOffsetY = 0;
}
