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

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    double start = NowSeconds();
    std::string root = argv[1];
    while (root.size() > 1 && root.back() == '/') root.pop_back();

    WriteSampleData(root);

    double secs = NowSeconds() - start;
    int failures = sampledata::WriteFailures();
    std::printf("sample data written to %s in %.2f s%s\n", root.c_str(), secs, failures ? " WITH FAILURES" : "");
    if (failures) {
        std::fprintf(stderr, "%d file(s) could not be written\n", failures);
        return 1;
    }
    return 0;
}
