// Fuzzes the pack index parser: the input is the index text; the data file is a fixed 4 KiB of
// bytes, so sizes up to that load and the parser's handling of names, numbers, white space and
// line ends is exercised on its own.
#include "FuzzCommon.h"

#include <vector>

namespace {
constexpr size_t kDataBytes = 4096;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzpack::EnterScratch();
    std::vector<uint8_t> bytes(kDataBytes);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t('a' + i % 26);
    fuzzpack::WriteFile("p/dataP.abdc", bytes.data(), bytes.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzpack::WriteFile("p/guidP.xxx", data, size);
    ResetFileCache();
    LoadPack("p", 0);
    fuzzpack::CheckCache(kDataBytes);
    ResetFileCache();
    return 0;
}
