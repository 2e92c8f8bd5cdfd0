// The sample data builder shares the picture folder with the player: building again replaces
// only the pictures that are still the builder's own, never a picture of the player's that
// carries one of the sample's names.
#include <gtest/gtest.h>

#include "harness/Fixtures.h"
#include "sampledata/Samples.h"
#include "sampledata/Writers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) { return harness::FileBytes(p.string()); }

// The game paths the builder's record of its own files names (one "<hash> <path>" a line).
std::vector<std::string> RecordedNames(const fs::path& root) {
    std::vector<std::string> names;
    std::istringstream in(Slurp(root / ".sampledata-own"));
    for (std::string line; std::getline(in, line);)
        if (line.size() > 17) names.push_back(line.substr(17));
    return names;
}

void Put(const fs::path& p, const std::string& bytes) { harness::PutFileBytes(p.string(), bytes); }

TEST(SampleOwnFiles, RebuildReplacesOnlyTheBuildersOwnPictures) {
    const fs::path top = harness::FreshTempDir("sample_own_files");
    const int failuresBefore = sampledata::WriteFailures();
    // What the builder writes today.
    const fs::path reference = top / "reference";
    WriteSampleUserPictures(reference.string());
    const std::string sample = Slurp(reference / "pic" / "harbour.jpg");
    const std::string meadow = Slurp(reference / "pic" / "a_meadow.png");
    ASSERT_FALSE(sample.empty());
    const std::string photo = "\xFF\xD8\xFF\xE0 the player's own harbour photo";
    std::vector<std::string> sampleNames;
    for (const SampleRoundPicture& p : SampleRoundPictures()) sampleNames.push_back(p.Name);
    std::sort(sampleNames.begin(), sampleNames.end());

    struct Case {
        const char* what;
        // Prepares the folder (the builder may have run before).
        void (*before)(const fs::path& root, const std::string& photo);
        bool playersKept;
        // Builds after the preparation: a second one finds what the first one left.
        int builds;
    } cases[] = {
        {"the player's picture, the folder never built",
         [](const fs::path& root, const std::string& p) {
             fs::create_directories(root / "pic");
             Put(root / "pic" / "harbour.jpg", p);
         },
         true, 1},
        {"the player's picture saved over the built sample",
         [](const fs::path& root, const std::string& p) {
             WriteSampleUserPictures(root.string());
             Put(root / "pic" / "harbour.jpg", p);
         },
         true, 2},
        {"an older version of the builder's own picture",
         [](const fs::path& root, const std::string&) {
             fs::create_directories(root / "pic");
             ASSERT_TRUE(sampledata::WriteSampleOwnFile(root.string(), "pic\\harbour.jpg", "an older sample"));
         },
         false, 1},
        {"the builder's own picture, its record lost",
         [](const fs::path& root, const std::string&) {
             WriteSampleUserPictures(root.string());
             fs::remove(root / ".sampledata-own");
         },
         false, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = top / ("case" + std::to_string(n++));
        fs::create_directories(root);
        c.before(root, photo);
        for (int build = 0; build < c.builds; ++build) {
            WriteSampleUserPictures(root.string());
            EXPECT_EQ(Slurp(root / "pic" / "harbour.jpg"), c.playersKept ? photo : sample) << "build " << build;
            EXPECT_EQ(Slurp(root / "pic" / "a_meadow.png"), meadow) << "build " << build;
            // Every sample picture stays named in the record, a kept one of the player's too:
            // the play command builds again when a file it names is missing, so a sample picture
            // comes back once the file under its name is deleted.
            EXPECT_EQ(RecordedNames(root), sampleNames) << "build " << build;
        }
    }
    EXPECT_EQ(sampledata::WriteFailures(), failuresBefore);
    std::error_code ec;
    fs::remove_all(top, ec);
}

} // namespace
