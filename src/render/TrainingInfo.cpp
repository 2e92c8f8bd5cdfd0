#include "render/TrainingInfo.h"

void DrawTrainingInfo() {}
void DrawSongLabel() {}
