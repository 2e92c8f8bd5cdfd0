#include "story/StoryServicesMin.h"

#include "flow/Config.h"
#include "shell/Device.h"
#include "story/DramaState.h"
#include "story/InitStateMin.h"

__attribute__((weak)) Shared<int32_t> DOc[kEventActors];
__attribute__((weak)) int32_t DOcRepeat[kEventActors] = {};

__attribute__((weak)) void SetDramaCode(int32_t) { FrameWaitMul = 3; }

__attribute__((weak)) void MarkDramaSeen() {
    const int32_t n = DramaNo;
    if (n >= 1 && n <= 27) DramaFlags = DramaFlags | (1 << (n - 1));
}

__attribute__((weak)) void SelectGalleryDrama() {}
__attribute__((weak)) void ReloadEnemy() {}
__attribute__((weak)) int32_t HasOwnDramaMusic() { return 0; }

__attribute__((weak)) void ResetStoryServicesMin() {
    for (int i = 0; i < kEventActors; ++i) {
        DOc[i] = 0;
        DOcRepeat[i] = 0;
    }
}
