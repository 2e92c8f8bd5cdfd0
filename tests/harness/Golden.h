// Golden frames: a composed frame compared with a small reference picture kept under tests/.
//
//   EXPECT_TRUE(harness::MatchesGoldenFrame("render/golden/two_fighters.png", regions));
//
// The comparison is by region with a tolerance (sampling and blending may differ by a few
// levels between renderers), strict enough that a sprite drawn at the wrong place, facing or
// colour fails it: in each region at most `maxBadFraction` of the pixels may differ by more
// than `pixelTolerance` in any channel.
//
// A reference is written only on purpose: run the test with VANTLEAF_UPDATE_GOLDEN=1 (see
// tools/update_golden.sh); the test then saves the frame over the reference and fails, so an
// update never passes silently. A missing reference fails the same way.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harness {

struct GoldenRegion {
    int x = 0, y = 0, w = 0, h = 0;
};

// The absolute path of a file under tests/ (from VANTLEAF_SOURCE_DIR, else the build's source).
std::string TestsPath(const std::string& relative);

// Compares the current back buffer with tests/<relative> in the given regions (the whole frame
// when none are given).
::testing::AssertionResult MatchesGoldenFrame(const std::string& relative, const std::vector<GoldenRegion>& regions,
                                              int pixelTolerance = 24, double maxBadFraction = 0.004);

}  // namespace harness
