/*
 * Defines the zoom values with their start values; ResetZoomValues writes the same values back,
 * with ZoomState and SceneStyle set to 0.
 */
#include "state/Zoom.h"

Shared<int32_t> ZoomDenominator{100};
Shared<int32_t> StageScale{100};
Shared<int32_t> ZoomState;
Shared<int32_t> SceneStyle;
Shared<int32_t> PushStep{12};
int32_t EdgeMargin = 42;
int32_t FloorMargin = 60;
std::mutex ZoomLock;

void ResetZoomValues() {
    ZoomDenominator = 100;
    StageScale = 100;
    ZoomState = 0;
    SceneStyle = 0;
    PushStep = 12;
    EdgeMargin = 42;
    FloorMargin = 60;
}
