/*
 * Defines the flow globals with their start values and two routines over them: SetSceneFolder
 * picks StageFolder and SceneKind from the status-screen flags, and ResetFlowStateMin puts every
 * global back to those start values.
 */
#include "flow/FlowStateMin.h"

#include <cstdio>

#include "fighter/FighterState.h"
#include "flow/GameFlags.h"

int32_t ComLevel = 0;
Shared<uint8_t> StartAllowed;
int32_t DramaPage = 0;
int32_t BoutNo = 1;
Shared<uint8_t> InitialLoaded;
Shared<uint8_t> FStatusScreen;
Shared<uint8_t> SStatusScreen;
char StageFolder[52] = "common\\titleback";
char PrevStageFolder[52] = "";
char SceneKind[20] = "stage";

void SetSceneFolder() {
    // The kind goes back to "stage" on every call, so once both status flags are clear StageFolder
    // keeps its last value.
    std::snprintf(SceneKind, sizeof SceneKind, "%s", "stage");
    if (FStatusScreen || SStatusScreen) {
        // HumanSide 2 picks Player2; 1 or 0 picks Player1.
        const FighterState& human = HumanSide > 1 ? Player2 : Player1;
        std::snprintf(StageFolder, sizeof StageFolder, "%s", human.SceneFolder);
        std::snprintf(SceneKind, sizeof SceneKind, "%s", "status");
    }
}

void ResetFlowStateMin() {
    ComLevel = 0;
    StartAllowed = 0;
    DramaPage = 0;
    BoutNo = 1;
    InitialLoaded = 0;
    FStatusScreen = 0;
    SStatusScreen = 0;
    std::snprintf(StageFolder, sizeof StageFolder, "%s", "common\\titleback");
    // Emptied by its first byte alone.
    PrevStageFolder[0] = 0;
    std::snprintf(SceneKind, sizeof SceneKind, "%s", "stage");
}
