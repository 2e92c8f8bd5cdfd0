// The parts of the box and hit-effect code that only read bytes and do arithmetic: the parsers
// of the data files, the box placement at a given zoom and the overlap test.
// They touch no global state (the fuzz target links this file alone).
#include "combat/Boxes.h"
#include "combat/CombatInternal.h"
#include "combat/HitEffects.h"
#include "shell/FileCache.h"

using combat::Clamp32;

int ParseBoxFile(const char* data, int32_t size, HitBoxSet& set) {
    int32_t values[20];
    const int n = ScanInts(data, size, values, 20);
    for (int i = 0; i < n; ++i) set[i / 4][i % 4] = values[i];
    if (size <= 0) return 0;
    const int32_t boxes = size / 16;
    return boxes > 5 ? 5 : static_cast<int>(boxes);
}

int ParseHitEffect(const char* data, int32_t size, HitEffectRecord& rec) {
    int32_t v[HitEffectRecord::kValues];
    const int n = ScanInts(data, size, v, HitEffectRecord::kValues);
    int32_t* fields[HitEffectRecord::kValues] = {&rec.PushX,    &rec.PushY,    &rec.Turn,       &rec.Flip,
                                                  &rec.Spin,     &rec.Reaction, &rec.EffectCode, &rec.SparkKind};
    for (int i = 0; i < n; ++i) *fields[i] = v[i];
    return n;
}

ScreenBox PlaceBoxAtZoom(const HitBoxSet& set, int k, const BoxPlacement& at, int32_t zoom) {
    ScreenBox out;
    if (k < 0 || k > 4) return out;
    const int64_t z = zoom == 0 ? 1 : zoom;
    const int64_t s = at.Scale;
    const int64_t f = at.Facing;
    const int64_t div = at.HeightDiv == 0 ? 4 : at.HeightDiv;
    // Each step is a 32-bit value in the game; the 64-bit products only keep absurd data from
    // overflowing, every truncation stays where it is.
    const int64_t halfW = Clamp32(Clamp32(f * at.Width * s) / z) / 2;
    const int64_t offH = Clamp32(Clamp32(static_cast<int64_t>(at.Height) * s) / z) / div;
    const int32_t* b = set[k];
    out.Top = Clamp32(at.PosY - offH + Clamp32(b[BoxTop] * s) / z);
    out.Bottom = Clamp32(at.PosY - offH + Clamp32(b[BoxBottom] * s) / z);
    out.X1 = Clamp32(at.PosX - halfW + Clamp32(f * (f > 0 ? b[BoxLeft] : b[BoxRight]) * s) / z);
    out.X2 = Clamp32(at.PosX - halfW + Clamp32(f * (f > 0 ? b[BoxRight] : b[BoxLeft]) * s) / z);
    return out;
}

bool BoxesOverlap(const ScreenBox& a, const ScreenBox& b) {
    return a.Top < b.Bottom && b.Top < a.Bottom && a.X1 < b.X2 && b.X1 < a.X2;
}
