// Configuration files and start-up settings.
//
// Three small text files in "common\config": the button assignment ("config.xxx" while player 1
// plays on the keyboard, "config2.xxx" while player 1 has a game pad of its own) and the speed
// file "speed.xxx" (game speed, unlock bits, the current save's name and a story-progress
// value). `Init` reloads the button and speed files and puts the round state back to its start
// values before every game, round and story scene.
//
// Every write goes to a temporary file that is then renamed over the old one, so a crash or a
// full disk never loses a configuration file.
#pragma once
#include <cstdint>
#include <string>

#include "state/ConfigValues.h"
#include "state/Shared.h"

// The values themselves: state/ConfigValues.h (game speed: shell/Device.h).

// Button file rule: "config2.xxx" while player 1's pad (the second pad found) exists.
bool Player1PadExists();
// "common\config\config2.xxx" or "common\config\config.xxx" by the pad rule.
const char* ButtonFileName();

// Reads the button file of the current pad rule into both sides' ButtonConfig. A value that
// cannot be read leaves it and the following ones unchanged. False when the file is missing
// (no message; Init shows it).
bool ReadButtonConfig();
// Writes all twelve codes to the button file of the current pad rule (under BaseDir). On
// failure shows "can't open config.xxx" captioned "Init" and returns false.
bool WriteButtonConfig();
// The exact text (LF line ends) of the button file for the current codes.
std::string ButtonConfigText(bool padFile);

// Writes the speed file "%s\common\config\speed.xxx" (BaseDir) with GameSpeed, UnlockBits,
// SaveName and the larger of ProgressValue and DramaFlags. On failure shows
// "can't write speed.xxx" with the given caption and returns false.
bool WriteSpeedFile(const char* caption);
// The new-game variant: line 4 is the fixed 1.
bool WriteSpeedFileNewGame(const char* caption);
// The speed dialog's reader ("%d%d": speed and unlock bits); false when the file is missing.
bool ReadSpeedDialog(int32_t& speed, int32_t& unlock);
// The initial load's reader ("%d%d%s": speed, unlock bits, save name). False when missing.
// The name is taken only when it is a plain file name for "common\save".
bool ReadSpeedInitialLoad();

// Accepts a save name: a plain file name (no separators, no "..", not empty, below 56 bytes)
// without spaces (the speed file holds it as one token) and not one of the temporary copies.
bool IsValidSaveName(const char* name);

// Reloads both files and resets the round state (see Config.cpp for the order).
int Init();

// Start values of this file's globals (tests).
// The fight camera at the stage's rest point: the centre of the stage, and the previous camera
// there too (Init's camera, and every match of a fight).
void PutCameraAtRest();

void ResetConfig();
