// The names the scene composer and the page-text window build their file names from, and the
// head-up display's picture that the text windows' balloons are cut from.
//
// The stage folder and scene kind of the running mode are set by SetSceneFolder, the result of
// the last round set and the folder and name of the event script and its page by NextDramaPage
// (flow/SceneFolder.h); both run once per tick on the mode thread. The window thread reads the
// folder and name texts while it draws (under the render lock); they are rewritten only when
// they change, and then under the render lock.
#pragma once
#include <cstdint>

#include "platform/Graphics.h"
#include "state/Shared.h"

extern char StageFolder[52];     // folder of the scene's stage pictures and layers
extern char PrevStageFolder[52]; // StageFolder of the previous call
extern char SceneKind[20];       // "stage", "status", "room", "drama0"

// Folder prefix of the event script and the digit after it; with DramaName and DramaPage they
// form the page path "%s%d\%s_%03d.txt".
extern char DramaFolder[64];
extern Shared<int32_t> DramaFolderNo;
extern char DramaName[64];       // "drama%d", "windrama10", "losedrama%d", "status", "stage", "stand"
extern Shared<int32_t> ResultCode;   // result of the last set: 32 won, 33 lost, 0 undecided
extern Shared<int32_t> DramaPage;            // page number of the page text, from 0 (mode thread writes)
extern Shared<int32_t> EventPicFrames; // frame count of the event script

// The HUD atlas "common\cock\cock_001.abdc" (render/Hud.h loads and releases it; written under
// the render lock).
extern platform::Texture* HudTexture;
extern platform::ImageInfo HudImageInfo;

// The scene names back to their start values.
void ResetSceneNames();
