/*
 * Compares the current back buffer with a golden PNG frame under the source tree's tests folder,
 * region by region, and returns a googletest assertion result. The root is VANTLEAF_SOURCE_DIR
 * when set and non-empty, otherwise the compiled default. With VANTLEAF_UPDATE_GOLDEN set to 1 the
 * frame is written as the new golden and the check fails on purpose, so a rewrite never passes
 * unnoticed. Otherwise the golden is decoded, must match the frame's size, and each region fails
 * when its share of differing pixels exceeds maxBadFraction.
 */
#include "harness/Golden.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/Graphics.h"

#ifndef VANTLEAF_SOURCE_DIR_DEFAULT
// The "." fallback is resolved against the working folder of the test run.
#define VANTLEAF_SOURCE_DIR_DEFAULT "."
#endif

namespace harness {

std::string TestsPath(const std::string& relative) {
    const char* env = std::getenv("VANTLEAF_SOURCE_DIR");
    // An empty variable counts as unset and falls back to the default root.
    const std::string root = (env && *env) ? env : VANTLEAF_SOURCE_DIR_DEFAULT;
    return root + "/tests/" + relative;
}

namespace {
int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255u); }
}  // namespace

::testing::AssertionResult MatchesGoldenFrame(const std::string& relative, const std::vector<GoldenRegion>& regions,
                                              int pixelTolerance, double maxBadFraction) {
    std::vector<uint32_t> frame;
    int w = 0, h = 0;
    if (!platform::ReadBackBuffer(frame, w, h)) return ::testing::AssertionFailure() << "no back buffer to compare";
    const std::string path = TestsPath(relative);
    const char* update = std::getenv("VANTLEAF_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        if (!platform::SaveBackBufferPng(path.c_str())) return ::testing::AssertionFailure() << "cannot write " << path;
        // A rewrite always reports failure, so the run must be repeated without the flag to
        // compare.
        return ::testing::AssertionFailure() << "golden frame rewritten: " << path << " (run again without the flag)";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return ::testing::AssertionFailure() << "no golden frame " << path << " (make it with tools/update_golden.sh)";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint32_t> ref;
    platform::ImageInfo info;
    if (!platform::DecodeImage(bytes.data(), bytes.size(), ref, info))
        return ::testing::AssertionFailure() << "golden frame " << path << " is not a picture";
    // The size check must come first: the pixel loop indexes both buffers with the frame's width
    // w.
    if (static_cast<int>(info.Width) != w || static_cast<int>(info.Height) != h)
        return ::testing::AssertionFailure() << "golden frame is " << info.Width << "x" << info.Height << ", frame is " << w
                                             << "x" << h;
    std::vector<GoldenRegion> areas = regions;
    // No regions given means one region covering the whole frame.
    if (areas.empty()) areas.push_back({0, 0, w, h});
    for (const GoldenRegion& r : areas) {
        long bad = 0, total = 0;
        int firstX = -1, firstY = -1;
        uint32_t got = 0, want = 0;
        // Regions are clipped to the frame; pixels at negative coordinates are skipped and not
        // counted in total.
        for (int y = r.y; y < r.y + r.h && y < h; ++y)
            for (int x = r.x; x < r.x + r.w && x < w; ++x) {
                if (x < 0 || y < 0) continue;
                ++total;
                const uint32_t a = frame[static_cast<size_t>(y) * w + x], b = ref[static_cast<size_t>(y) * w + x];
                // Only the three colour channels at shifts 0, 8 and 16 are compared, so alpha
                // never matters; a pixel counts as bad once, as soon as any channel differs by
                // more than pixelTolerance (tolerance 2, green off by 3: bad).
                for (int s : {0, 8, 16})
                    if (std::abs(Channel(a, s) - Channel(b, s)) > pixelTolerance) {
                        if (bad == 0) {
                            firstX = x;
                            firstY = y;
                            got = a;
                            want = b;
                        }
                        ++bad;
                        break;
                    }
            }
        // Example: 10000 pixels with maxBadFraction 0.01 fail from 101 bad pixels; a region
        // clipped to nothing (total 0) never fails.
        if (total > 0 && static_cast<double>(bad) > maxBadFraction * static_cast<double>(total)) {
            char buf[160];
            // The first differing pixel and both of its colours are reported to locate the change.
            std::snprintf(buf, sizeof buf, "region (%d,%d %dx%d): %ld of %ld pixels differ; first at (%d,%d) 0x%06X, want 0x%06X",
                          r.x, r.y, r.w, r.h, bad, total, firstX, firstY, unsigned(got & 0xFFFFFFu), unsigned(want & 0xFFFFFFu));
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace harness
