// Least form of the story code's new-game prompt (the story code replaces this file).
#pragma once
#include <cstdint>

// 0 when the player declines, else 1. In GameMode 12 it asks nothing; otherwise it asks
// "Are you sure to start new game?" (Yes / No). On Yes (or in mode 12) it resets the progress
// values, writes the speed file and opens the save dialog MYDLG4 while GameMode is still 2 / 12.
int32_t NewGame();
