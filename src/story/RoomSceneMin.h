// Least form of the story's drawing routines that the room composition of the scene calls
// (a seam: the drama code fills these with the meters, the ending show and the speech balloons).
#pragma once

// The drama meters: the first draw of the room composition.
void DrawDramaMeters();
// One picture layer (0, 1 or 2) of the ending show.
void DrawEndingPicture(int layer);
// The speech balloons of the gallery while TouchMode is set.
void ShowTalk();
