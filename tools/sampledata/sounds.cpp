// Fighter voices: a short per-frame voice "%s%d\%s_%03d.ot" on the first frame of the small
// punch ("sp") and the small kick ("sk") of every playable fighter's first form, so the round's
// per-frame voice code has something to find. (The announcer, menu, music and extra-voice sounds
// are written with the common sounds.)
#include "Writers.h"

#include <cstdio>
#include <string>

void WriteSampleSounds(const std::string& root) {
    using namespace sampledata;
    static const char* const kActions[] = {"sp", "sk"};
    for (int n = 1; n <= 21; ++n) {
        for (int a = 0; a < 2; ++a) {
            char path[64];
            std::snprintf(path, sizeof path, "%dA%d\\%s_%03d.ot", n, 0, kActions[a], 1);
            // A pitch per fighter and action, so two fighters' voices can be told apart.
            WriteWave(DataPath(root, path), 300.0 + 15.0 * n + 120.0 * a, 150, 0.4);
        }
    }
}
