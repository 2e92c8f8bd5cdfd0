// The one-line files of stage layers and stage objects: parsed from a cached block's bytes on a
// terminated copy, so a parse never reads past the block, whatever the block holds.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "render/StageLayers.h"
#include "render/StageObjects.h"

namespace {

constexpr size_t kLineBuffer = 256;

// A terminated copy of at most kLineBuffer - 1 of the bytes (the numbers sit on the first line).
void Terminated(const char* data, size_t size, char (&buf)[kLineBuffer]) {
    const size_t len = size < kLineBuffer - 1 ? size : kLineBuffer - 1;
    if (data && len) std::memcpy(buf, data, len);
    buf[len] = 0;
}

// Numbers far outside any picture or screen are held to a range in which the placement
// arithmetic (products with the scale, float to integer) cannot overflow; a scale that is not a
// finite number counts as the default 1.0.
constexpr int32_t kCoordLimit = 1000000;
constexpr float kScaleLimit = 1000.0f;
int32_t Coord(int32_t v) { return v < -kCoordLimit ? -kCoordLimit : (v > kCoordLimit ? kCoordLimit : v); }
float Scale(float v) {
    if (!(v == v) || v > 3.0e38f || v < -3.0e38f) return 1.0f;  // NaN or infinite
    return v < -kScaleLimit ? -kScaleLimit : (v > kScaleLimit ? kScaleLimit : v);
}

} // namespace

int ParseLayerLine(const char* data, size_t size, LayerLine& line) {
    char buf[kLineBuffer];
    Terminated(data, size, buf);
    const int got = std::sscanf(buf, "%d%d%d%d%d%d%f%d%d", &line.X, &line.Y, &line.Left, &line.Top, &line.Right,
                                &line.Bottom, &line.Scale, &line.Rotation, &line.Depth);
    for (int32_t* v : {&line.X, &line.Y, &line.Left, &line.Top, &line.Right, &line.Bottom}) *v = Coord(*v);
    line.Scale = Scale(line.Scale);
    return got < 0 ? 0 : got;
}

int ParseObjectLine(const char* data, size_t size, ObjectLine& line) {
    char buf[kLineBuffer];
    Terminated(data, size, buf);
    const int got = std::sscanf(buf, "%d%d%d%d%d%d%f%d%d%d", &line.X, &line.Y, &line.Left, &line.Top, &line.Right,
                                &line.Bottom, &line.Scale, &line.Rotation, &line.Depth, &line.Motion);
    for (int32_t* v : {&line.X, &line.Y, &line.Left, &line.Top, &line.Right, &line.Bottom}) *v = Coord(*v);
    line.Scale = Scale(line.Scale);
    return got < 0 ? 0 : got;
}
