// Fuzz target: the one-line files of stage layers and stage objects (any bytes, any length).
// The parses must stay inside the bytes given, keep their values in range and never crash.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "render/StageLayers.h"
#include "render/StageObjects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy: a read past the end is caught by the address sanitizer.
    std::vector<char> bytes(data, data + size);
    const char* p = bytes.empty() ? nullptr : bytes.data();
    LayerLine layer;
    const int a = ParseLayerLine(p, bytes.size(), layer);
    ObjectLine object;
    const int b = ParseObjectLine(p, bytes.size(), object);
    if (a < 0 || a > 9 || b < 0 || b > 10) std::abort();
    for (float s : {layer.Scale, object.Scale})
        if (!std::isfinite(s) || std::fabs(s) > 1000.0f) std::abort();
    // The placement arithmetic the drawing does with the values must stay defined.
    const int64_t w = static_cast<int64_t>(layer.Right) - layer.Left;
    const float x2 = static_cast<float>(layer.X) + layer.Scale * static_cast<float>(w);
    if (std::fabs(x2) > 2.1e9f) std::abort();  // within int32 after truncation
    return 0;
}
