// Multi-screen stages: a grid of rooms (column RoomNo % 10, row RoomNo / 10). While the fighter
// moves into a neighbouring room both rooms are present: the stage size doubles, the neighbour's
// stage objects occupy slots 32..63 and EventStep carries 1000000 until the transition ends.
// Also the follow camera and the side shadow of the stage scenes.
//
// No game loop calls these; a stage loop that runs them turns the feature on (the adventure's
// harness driver does).
#pragma once
#include <cstdint>

// The room test: room r exists when its layer r * 100, frame 001, is cached.
bool RoomExists(int32_t room);
// direction 6, 4, 8, 2 starts a transition right, left, up, down; -6, -4, -8, -2 ends one.
void ChangeScreen(int32_t direction);
// Once per frame of a stage seen through the fight camera: edge pans and transitions.
void CheckScreenEdge();
// Once per tick of a room drawn in screen coordinates.
void ScrollRoom();
// Once per tick: the two fixed rooms of story stage 7.
void WarpRoom();
// The follow camera, once per tick; returns the new PushStep.
int32_t FollowCamera();
// The drop shadow of one side (window thread).
void DrawSideShadow(int side);

extern int32_t PanState;
extern int32_t VPanState;
extern int32_t WarpReturnPos[2];
void ResetRooms();
