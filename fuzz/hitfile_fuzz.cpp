// Fuzzes the readers of box files and hit-effect files: the input is one file's bytes, parsed as
// a box file into a set that already holds values and as a hit-effect line, and the parsed boxes
// are placed at a few facings, scales and zooms and searched for contacts. Every path must stay
// within the bytes and free of undefined arithmetic.
#include <cstdint>
#include <cstdlib>

#include "combat/Boxes.h"
#include "combat/HitEffects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int32_t n = size > 100000 ? 100000 : static_cast<int32_t>(size);
    const char* text = reinterpret_cast<const char*>(data);

    HitBoxSet set;
    for (int k = 0; k < 5; ++k)
        for (int i = 0; i < 4; ++i) set[k][i] = k * 10 + i;
    const int count = ParseBoxFile(text, n, set);
    if (count < 0 || count > 5) std::abort();
    if (n < 16 && count != 0) std::abort();

    HitEffectRecord rec;
    const int values = ParseHitEffect(text, n, rec);
    if (values < 0 || values > HitEffectRecord::kValues) std::abort();

    const int32_t facings[] = {1, -1};
    const int32_t scales[] = {100, 150, -50};
    const int32_t zooms[] = {100, 70, 0, -1};
    for (int32_t f : facings) {
        for (int32_t s : scales) {
            for (int32_t z : zooms) {
                BoxPlacement at{rec.PushX, rec.PushY, f, s, rec.Spin, rec.Reaction, 4};
                const ScreenBox attack = PlaceBoxAtZoom(set, 0, at, z);
                for (int k = 0; k < count; ++k) (void)BoxesOverlap(attack, PlaceBoxAtZoom(set, k, at, z));
            }
        }
    }
    return 0;
}
