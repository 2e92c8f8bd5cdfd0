// Number lists of cached blocks (see BlockNumbers.h).
#include "territory/BlockNumbers.h"

#include <cstdlib>

namespace {

// Reads numbers with `parse` (strtol- or strtod-like) until `max`, the end of the data or the
// first character that starts no number. Every parse stops at the zero byte after the data at
// the latest.
template <typename T, typename Parse>
int ReadNumbers(const FileBlock& block, T* out, int max, Parse parse) {
    int n = 0;
    const char* p = block.Data;
    const char* end = block.Data + (block.Header > 0 ? block.Header : 0);
    while (n < max && p < end) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
        if (p >= end) break;
        char* stop = nullptr;
        const T v = parse(p, &stop);
        if (stop == p) break;
        out[n++] = v;
        p = stop;
    }
    return n;
}

}  // namespace

int ReadBlockInts(const FileBlock& block, int32_t* out, int max) {
    return ScanInts(block.Data, block.Header, out, max);
}

int ReadBlockNumbers(const FileBlock& block, double* out, int max) {
    return ReadNumbers(block, out, max, [](const char* p, char** stop) { return std::strtod(p, stop); });
}
