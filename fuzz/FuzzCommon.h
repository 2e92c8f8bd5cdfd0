// Shared set-up of the pack fuzz targets: a private scratch folder that becomes the current
// directory (the cache's paths are relative to it), file writing, and the cache's invariants.
#pragma once
#include "shell/FileCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace fuzzpack {

inline std::string g_scratch;

inline void RemoveScratch() {
    if (g_scratch.empty()) return;
    for (const char* f : {"p/dataP.abdc", "p/guidP.xxx", "p/dataT.xxx", "p/guidT.xxx"})
        std::remove((g_scratch + "/" + f).c_str());
    ::rmdir((g_scratch + "/p").c_str());
    ::rmdir(g_scratch.c_str());
}

inline void EnterScratch() {
    // In memory where the machine has a tmpfs (the readers' own file reads and writes stay, without
    // the disk's cost per input), else under /tmp.
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/vantleaf_packfuzz_XXXXXX";
    std::vector<char> tmpl(pattern.begin(), pattern.end());
    tmpl.push_back(0);
    if (!::mkdtemp(tmpl.data())) std::abort();
    g_scratch = tmpl.data();
    if (::chdir(g_scratch.c_str()) != 0 || ::mkdir("p", 0755) != 0) std::abort();
    std::atexit(RemoveScratch);
}

inline void WriteFile(const char* path, const uint8_t* bytes, size_t n) {
    FILE* f = std::fopen(path, "wb");
    if (!f) std::abort();
    if (n && std::fwrite(bytes, 1, n, f) != n) std::abort();
    std::fclose(f);
}

// Every cached block: a key under the folder, a count within the bytes the pack files hold,
// and the zero byte after the data.
inline void CheckCache(size_t maxBytes) {
    std::lock_guard<std::mutex> lock(FileCacheLock);
    for (int i = 0; i < FileCacheBuckets; ++i)
        for (CacheNode* n = FileCacheTable[i]; n; n = n->Next) {
            if (!n->Key || std::strncmp(n->Key, "p\\", 2) != 0) __builtin_trap();
            if (HashPath(n->Key) != i) __builtin_trap();
            const FileBlock* b = n->Block.get();
            if (!b || b->Header <= 0 || static_cast<size_t>(b->Header) > maxBytes) __builtin_trap();
            if (b->Data[b->Header] != 0) __builtin_trap();
            // Touch every byte so the address sanitizer sees any overrun of the block.
            volatile unsigned sum = 0;
            for (int32_t k = 0; k < b->Header; ++k) sum = sum + static_cast<unsigned char>(b->Data[k]);
        }
}

} // namespace fuzzpack
