/*
 * Defines the story globals with their start values, and ResetDramaMetersMin restores those
 * values.
 */
#include "story/DramaMetersMin.h"

Shared<int32_t> Fl;
Shared<int32_t> Slo;
Shared<int32_t> EventFade{255};
Shared<int32_t> DramaPageCount{0};
Shared<int32_t> TouchMode;

void SetIntroPosition() {}

void ResetDramaMetersMin() {
    Fl = 0;
    Slo = 0;
    EventFade = 255;
    DramaPageCount = 0;
    TouchMode = 0;
}
