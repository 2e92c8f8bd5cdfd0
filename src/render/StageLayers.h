// The stage layers: moving picture layers of a scene, each frame a rectangle of the stage
// picture placed by one small text file "%s0\%s_%dpt_%03d.txt" (folder, kind, layer number,
// frame). 22 layers per room, in two banks of counters (bank A = RoomNo, bank B =
// NeighbourRoomNo, also the story's event-actor bank). Layer 19 is the scene's background; a
// frame's Depth puts the layer behind (even) or in front of the actors (odd), and tints it
// (below 2) or draws it white (2 or more). Also the loading-screen layers and the four moving
// parts of the title screen.
//
// Threads: the draw routines run on the window thread inside the frame (under the render
// lock); the mode threads reset the banks (the layer counting of LoadStageBackground, the event
// code) and the time-stop hold steps the frames back; every counter is a Shared value.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "state/Shared.h"
#include "state/StageLayerBanks.h"

// StageLayerCount, StageLayerBank and StageLayerSet: state/StageLayerBanks.h.

// One frame of a layer: the nine numbers of a layer file.
struct LayerLine {
    int32_t X = 0, Y = 0;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    float Scale = 1.0f;
    int32_t Rotation = 0;
    int32_t Depth = 0;
};

// Parses a layer line from a cached block's bytes (at most `size` bytes are read). Values the
// text does not hold keep their defaults. Returns the number of values read.
int ParseLayerLine(const char* data, size_t size, LayerLine& line);
// Reads the layer line cached under `path`; false (line left at its defaults) when not cached.
bool ReadLayerFile(const char* path, LayerLine& line);

// Set by a layer routine whose layer has no file at all; cleared at the start of every call.
extern std::atomic<uint8_t> LayerLoopStop;
// The backdrop extent: layer 19's source height (stage layers) or layer 0's width or height
// (loading screen). 750 at start.
extern Shared<int32_t> Layer19Height;

// The moving parts of the title screen.
constexpr int TitlePartSlots = 32;
extern Shared<int32_t> TitlePartFrame[TitlePartSlots]; // 1 at start
extern Shared<int32_t> TitlePartClock[TitlePartSlots]; // 0 at start
extern const int32_t TitlePartLastFrame[4];             // {2, 1, 4, 1}

// Draws layer i (0..21) of `room` (RoomNo: bank A, NeighbourRoomNo: bank B) and advances it.
void DrawStageLayer(int i, int room);
// Draws layer i (0..18) of the loading or status screen with bank A, fitted to the window;
// colour mode 0 plain, 1 not owned, 2 cursor on a layer not owned, 3 cursor on an owned one.
void DrawLoadingLayer(int i, int mode);
// Draws title part p (0..3).
void AnimateStageParts(int p);
// The title thread's start: every part clock 0, every part frame 1.
void ResetTitleParts();

void ResetStageLayers();
