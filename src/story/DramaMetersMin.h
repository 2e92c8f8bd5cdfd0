// Story globals that the scene drawing reads and writes (the least of them, until the story
// code holds them): the drama meters, the story pictures' fade, the drama's page count, the
// gallery's touch mode and the intro placement hook.
#pragma once
#include <cstdint>

#include "state/Shared.h"
#include "state/SceneState.h"

// The drama meters shown by the room layers 10 to 12 (Sli lives in state/DramaState.h).
extern Shared<int32_t> Fl;
extern Shared<int32_t> Slo;
// Alpha of the story scene's pictures (picture x 1000 + alpha during the ending show).
extern Shared<int32_t> EventFade;
// The drama's page number is the page text's DramaPage; its page count comes from the drama's
// attack file.
inline Shared<int32_t>& DramaPageNo = DramaPage;
extern Shared<int32_t> DramaPageCount;
// While set the gallery's scroll arrows are hidden and the talk balloon runs; the title's
// background sets it to 1 when the mouse confirms the highlighted menu item.
extern Shared<int32_t> TouchMode;

// Places the human fighter for the intro action on some adventure stages (no effect here).
void SetIntroPosition();

void ResetDramaMetersMin();
