#include "shell/InitStateMin.h"

#include "shell/Sound.h"

// Declared with the sound code (LoopSound3's count of polls that found the music stopped).
int32_t BgmSilenceCount = 0;

void ResetShellInitStateMin() {
    MessageWindow1.Shown = 0;
    MessageWindow2.Shown = 0;
    PageTextLoaded = 0;
    PageTextComplete = 0;
    PageTextTyped = 0;
    BgmSilenceCount = 0;
}
