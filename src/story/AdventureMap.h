// The adventure map: 18 locations joined by a fixed neighbour graph, of which only the open ones
// (the human's StageFlags) can be visited. A cursor moves along the graph with the stick, the
// location's name is shown, and confirm chooses it. While StoryStage is negative the frame entry
// draws DrawStageMap in place of every other screen.
//
// Files (StageFolder "M" while the map is up, SceneKind as set): the layers
// "%s0\%s_%dpt_%03d.txt" (19 the background, i = 1..18 location i) and the arrows
// "%s0\%s_%darrow.txt" (x y left top right bottom, arrow 1..9 laid out like a keypad).
#pragma once
#include <cstdint>

#include "platform/Window.h"

// The location the stick leads to from `from` (0 when none, or when the target is closed in
// `stageFlags`); arrowOut receives the arrow number of that passage.
int32_t MapMoveTarget(int32_t from, int32_t stick, int32_t stageFlags, int* arrowOut = nullptr);
// The arrows around location `from` toward open neighbours, in graph order (at most 6).
int MapArrows(int32_t from, int32_t stageFlags, int arrows[6]);

enum class StageMapResult { Continue, Chosen, Left, Quit };
// The entry of the map loop (cursor, StoryStage, ComLevel, camera, message windows).
void StageMapEnter();
// One tick of the map loop (repaint and sleep included).
StageMapResult StageMapTick();
// The whole map loop on the calling mode thread.
void StageMap(platform::WindowHandle window);

// One painted frame of the map (window thread).
uint32_t DrawStageMap();
void DrawMapLayer(int layer);
void DrawMapArrow(int arrow);
// Counts the frames of layers screen * 100 + i (i = 0..21) into the first layer bank.
void CountMapLayerFrames(int screen);
