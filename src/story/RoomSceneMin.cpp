// Least form of the story's room-scene drawing (see RoomSceneMin.h): nothing is drawn yet.
#include "story/RoomSceneMin.h"

void DrawDramaMeters() {}
void DrawEndingPicture(int) {}
void ShowTalk() {}
