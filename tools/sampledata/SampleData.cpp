// The whole sample data tree (see Samples.h).
#include "Samples.h"
#include "Writers.h"

#include <string>
#include <thread>
#include <vector>

namespace {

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

// Every sample writer. They write files of their own (no two write the same file), so they run
// side by side, each on its own thread. Writers of other parts of the game are added here as they
// arrive (declared in Samples.h).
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

void WriteSampleData(const std::string& root) {
    MakeFolderTree(root);
    std::vector<std::thread> running;
    for (const SampleWriter& w : kWriters) running.emplace_back(w.Write, root);
    for (std::thread& t : running) t.join();
}
