// The new game of the title menu and the story thread's music question.
//
// NewGame resets the player's progress to a fresh start (after asking, unless the title started
// without a save), writes the speed file and opens the save-data dialog so the player chooses or
// creates the save; the save chosen there starts afresh (from the template) only after a yes: to
// the question here, or to the dialog's own when this one asked none. The speed file's fourth
// line is written as 1, not as the progress value the other writers store: at the next start the
// game reads that 1 into the dojo cursor and the drama flags, so the dojo starts at its first
// lesson and the first drama counts as seen.
#pragma once
#include <cstdint>

// Low byte 0: the player refused (nothing changed); 1: the reset was done.
int32_t NewGame();
// Whether the human's fighter has drama music of its own: no fighter has.
int32_t HasOwnDramaMusic();
