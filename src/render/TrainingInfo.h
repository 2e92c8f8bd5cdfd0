// Training and debug read-outs of the two-fighter scene, and the gallery's song label.
#pragma once

// The training read-outs shown while the training mode is paused.
void DrawTrainingInfo();
// The name of the song the drama gallery plays.
void DrawSongLabel();
