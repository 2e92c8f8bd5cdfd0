// Fuzzes the older cache loaders (the previous folder layout's counted pack pair, int tables,
// counted attack tables and raw tables): the input is split into an index and a data file (the
// first two bytes give the split) written as the folder's pair, and the whole input is written
// as an int table, the counted attack table and a raw table; then the folder set is loaded with
// every loader, and the same again over the filled cache. (The action loader only lists names
// and calls these same readers; its walk over missing files made the target ten times slower.)
// Every cached block must stay within its bytes; no crash, no undefined arithmetic.
#include "FuzzReaders.h"

namespace {
// Every cached block has a non-negative count and its bytes up to the count can be read (the
// address sanitizer sees a count past the block).
void CheckCache() {
    std::lock_guard<std::mutex> lock(FileCacheLock);
    for (int i = 0; i < FileCacheBuckets; ++i)
        for (CacheNode* n = FileCacheTable[i]; n; n = n->Next) {
            const FileBlock* b = n->Block.get();
            if (!n->Key || !b || b->Header < 0) __builtin_trap();
            volatile unsigned sum = 0;
            for (int32_t k = 0; k < b->Header; ++k) sum = sum + static_cast<unsigned char>(b->Data[k]);
        }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzread::EnterScratch({"op"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t split = size_t(data[0]) | (size_t(data[1]) << 8);
    data += 2;
    size -= 2;
    if (split > size) split = size;
    fuzzread::WriteGameFile("op\\b.xxx", data, split);
    fuzzread::WriteGameFile("op\\b.abdc", data + split, size - split);
    fuzzread::WriteGameFile("op\\b_001.xxx", data, size);
    fuzzread::WriteGameFile("op\\attack.xxx", data, size);
    ResetFileCache();
    LoadFolderSets("op", 1111);
    CheckCache();
    LoadFolderSets("op", 1111);  // every member already cached: the skip path
    CheckCache();
    fuzzread::EndInput();
    return 0;
}
