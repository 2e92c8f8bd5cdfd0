// Fuzzes the pack loader with a whole damaged pack: the input is split into an index and a data
// file (the first two bytes give the split), written as the P pair, and the same two files in
// swapped roles as the T pair.
#include "FuzzCommon.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzpack::EnterScratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t split = (size_t(data[0]) | (size_t(data[1]) << 8));
    data += 2;
    size -= 2;
    if (split > size) split = size;
    const uint8_t* index = data;
    const uint8_t* bytes = data + split;
    size_t nBytes = size - split;
    fuzzpack::WriteFile("p/guidP.xxx", index, split);
    fuzzpack::WriteFile("p/dataP.abdc", bytes, nBytes);
    fuzzpack::WriteFile("p/guidT.xxx", bytes, nBytes);
    fuzzpack::WriteFile("p/dataT.xxx", index, split);
    ResetFileCache();
    LoadPack("p", 0);
    fuzzpack::CheckCache(split > nBytes ? split : nBytes);
    // A second load over a filled cache takes the skip path for every member.
    LoadPack("p", 0);
    fuzzpack::CheckCache(split > nBytes ? split : nBytes);
    ResetFileCache();
    return 0;
}
