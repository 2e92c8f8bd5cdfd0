/*
 * Holds the event actors' frame states and repeat counters, plus the least story services.
 * SetDramaCode only sets FrameWaitMul to 3, MarkDramaSeen sets the current drama's flag bit, and
 * the rest do nothing.
 */
#include "story/StoryServicesMin.h"

#include "state/ConfigValues.h"
#include "shell/Device.h"
#include "state/DramaState.h"
#include "story/InitStateMin.h"

Shared<int32_t> DOc[kEventActors];
int32_t DOcRepeat[kEventActors] = {};

void SetDramaCode(int32_t) { FrameWaitMul = 3; }

void MarkDramaSeen() {
    const int32_t n = DramaNo;
    if (n >= 1 && n <= 27) DramaFlags = DramaFlags | (1 << (n - 1));
}

void SelectGalleryDrama() {}
void ReloadEnemy() {}
int32_t HasOwnDramaMusic() { return 0; }

void ResetStoryServicesMin() {
    for (int i = 0; i < kEventActors; ++i) {
        DOc[i] = 0;
        DOcRepeat[i] = 0;
    }
}
