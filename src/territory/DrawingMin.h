// Least form of the round drawing's full-screen backdrop. The round drawing replaces this file.
#pragma once

// The full-screen backdrop the scene composer, the loading screen and the gym screen draw first.
void DrawBackdrop();
