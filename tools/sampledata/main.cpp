// Sample data builder: writes a complete small data tree in the layout the game reads.
// Usage: vantleaf_sampledata <data folder>
#include "Samples.h"
#include "Writers.h"

#include <ctime>
#include <cstdio>
#include <string>

namespace {

// Seconds on a monotonic clock (<chrono> does not build with the Shift-JIS execution charset).
double NowSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The data folders of the game's layout (game paths, Shift-JIS with backslashes).
void MakeFolderTree(const std::string& root) {
    static const char* const kFolders[] = {
        "common\\ot",       "common\\common\\ot", "common\\config", "common\\save", "common\\event0",
        "common\\I0",       "common\\I0\\stage",  "common\\cock",   "palette",      "pic",
        "ot",
    };
    sampledata::EnsureDir(root);
    for (const char* f : kFolders) sampledata::EnsureDir(sampledata::DataPath(root, f));
    // Fighter folders "1A0".."21A0" (the playable fighters' first form).
    for (int n = 1; n <= 21; ++n) sampledata::EnsureDir(sampledata::DataPath(root, std::to_string(n) + "A0"));
    // Enemy kinds' folders "%dA%d" (kinds 22 to 25 occur only as enemies).
    for (int n = 22; n <= 25; ++n) sampledata::EnsureDir(sampledata::DataPath(root, std::to_string(n) + "A0"));
}

struct SampleWriter {
    const char* Name;
    void (*Write)(const std::string& root);
};

// Every sample writer, in the order they run. Writers of other parts of the game are added here
// as they arrive (declared in Samples.h).
const SampleWriter kWriters[] = {
    {"common", WriteSampleCommon},
    {"records", WriteSampleRecords},
    {"hud", WriteSampleHud},
    {"sounds", WriteSampleSounds},
    {"fighters", WriteSampleFighters},
    {"enemies", WriteSampleEnemies},
    {"items", WriteSampleItems},
    {"title", WriteSampleTitle},
    {"stages", WriteSampleStages},
    {"round", WriteSampleRound},
    {"story", WriteSampleStory},
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    double start = NowSeconds();
    std::string root = argv[1];
    while (root.size() > 1 && root.back() == '/') root.pop_back();

    MakeFolderTree(root);
    for (const SampleWriter& w : kWriters) w.Write(root);

    double secs = NowSeconds() - start;
    int failures = sampledata::WriteFailures();
    std::printf("sample data written to %s in %.2f s%s\n", root.c_str(), secs, failures ? " WITH FAILURES" : "");
    if (failures) {
        std::fprintf(stderr, "%d file(s) could not be written\n", failures);
        return 1;
    }
    return 0;
}
