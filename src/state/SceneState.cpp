/*
 * Defines the stage folder, scene kind, event script names and HUD picture, and resets the names
 * to the title backdrop folder and the stage kind.
 */
#include "state/SceneState.h"

#include <cstdio>

char StageFolder[52] = "common\\titleback";
char PrevStageFolder[52] = "";
char SceneKind[20] = "stage";
char DramaFolder[64] = {};
Shared<int32_t> DramaFolderNo;
char DramaName[64] = {};
Shared<int32_t> ResultCode;
Shared<int32_t> DramaPage{0};
Shared<int32_t> EventPicFrames{1};

platform::Texture* HudTexture = nullptr;
platform::ImageInfo HudImageInfo;

void ResetSceneNames() {
    // snprintf bounded by the buffer's size always ends the copy with a terminator.
    std::snprintf(StageFolder, sizeof StageFolder, "%s", "common\\titleback");
    PrevStageFolder[0] = 0;
    std::snprintf(SceneKind, sizeof SceneKind, "%s", "stage");
    DramaFolder[0] = 0;
    DramaFolderNo = 0;
    DramaName[0] = 0;
    ResultCode = 0;
    DramaPage = 0;
    EventPicFrames = 1;
}
