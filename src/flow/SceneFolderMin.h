// Flow globals that name the running story script and the result of the last set, and the
// room-scene flag of the mode threads (the least of them, until the scene-folder code and the
// mode-thread chain hold them). The page-text window builds its page path from them.
#pragma once
#include <atomic>
#include <cstdint>

#include "fighter/Shared.h"

// Folder prefix of the event script (a side's scene folder, "3A", "memories",
// "common\titleback") and the digit after it; with DramaName and DramaPage they form the page
// path "%s%d\%s_%03d.txt". Both texts hold a hot-spot script name of up to 19 characters and a
// number with room to spare.
extern char DramaFolder[64];
extern Shared<int32_t> DramaFolderNo;
// Event script name ("drama%d", "windrama10", "losedrama%d", "status", "stage", "stand" ...).
extern char DramaName[64];
// Result of the last round set: 32 won, 33 lost, 0 undecided.
extern Shared<int32_t> ResultCode;
// The scene composer draws the room composition (event pictures, actors, balloons).
extern std::atomic<uint8_t> RoomScene;

void ResetSceneFolderMin();
