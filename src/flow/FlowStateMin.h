// Flow globals that the configuration, save and fight set-up code needs from the mode threads,
// the title menu and the scene-folder code (the least of them, until those parts hold them).
#pragma once
#include <cstdint>

#include "fighter/Shared.h"

extern int32_t ComLevel;                 // computer side's level 0..99
extern Shared<uint8_t> StartAllowed;     // the loading screen may start the round
extern int32_t DramaPage;                // page number of the page text, from 0
extern int32_t BoutNo;                   // bout of the current match, from 1
extern Shared<uint8_t> InitialLoaded;    // the first load has finished
extern Shared<uint8_t> FStatusScreen;    // player 1's record is on the status screen
extern Shared<uint8_t> SStatusScreen;    // player 2's turn on the status screen
extern char StageFolder[52];             // folder of the scene's stage pictures and layers
extern char PrevStageFolder[52];
extern char SceneKind[20];               // "stage", "status", "room", "drama0"

// Chooses StageFolder and SceneKind for the running mode (least form: the status screen's).
void SetSceneFolder();

void ResetFlowStateMin();
