// The file cache and the pack loader (the older loaders live in FileCacheOld.cpp).
#include "shell/FileCache.h"

#include <cstdint>

#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <unordered_set>


CacheNode* FileCacheTable[FileCacheBuckets];
std::mutex FileCacheLock;

namespace {

uint32_t FullHash(const char* path) {
    uint32_t h = 0;
    for (const char* p = path; *p; ++p) h = h * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
    return h;
}

// The full hashes of every key in the table (guarded by FileCacheLock, like the table): a
// path whose hash is not among them is not cached, and its bucket chain, long once the packs
// are in, need not be walked. Entries only come and go with the table's own insert and clear.
std::unordered_set<uint32_t>& CachedHashes() {
    static std::unordered_set<uint32_t> hashes;
    return hashes;
}

// The node of a path whose full hash is already known; the table lock is held.
CacheNode* FindInBucket(const char* path, uint32_t h) {
    if (CachedHashes().count(h) == 0) return nullptr;
    for (CacheNode* n = FileCacheTable[h % static_cast<uint32_t>(FileCacheBuckets)]; n; n = n->Next)
        if (n->KeyHash == h && std::strcmp(n->Key, path) == 0) return n;
    return nullptr;
}

void DestroyBlock(FileBlock* b) {
    b->~FileBlock();
    std::free(b);
}

void ShowOutOfMemory() {
    static const char kText[] = "メモリが足りません!";
    static const char kCaption[] = "my_malloc";
    // Also on the error stream: the box may not be seen if the program is ending in a hurry.
    std::fprintf(stderr, "%s: %s\n", kCaption, platform::SjisToUtf8(kText, sizeof kText - 1).c_str());
    platform::MessageBox(kText, kCaption, platform::MbOk);
}

// Installs a block; with `replace` false a path that is already cached keeps its block.
// Returns true when the block went into the table.
bool InstallBlock(const char* path, std::shared_ptr<FileBlock> block, bool replace) {
    if (!path || !block) return false;
    std::shared_ptr<FileBlock> old; // dropped after the lock is released
    const uint32_t h = FullHash(path);
    std::lock_guard<std::mutex> lock(FileCacheLock);
    if (CacheNode* node = FindInBucket(path, h)) {
        if (!replace) return false;
        old = std::move(node->Block);
        node->Block = std::move(block);
        return true;
    }
    char* key = DupString(path);
    if (!key) return false;
    CacheNode* node = new (std::nothrow) CacheNode{};
    if (!node) {
        std::free(key);
        return false;
    }
    node->Key = key;
    node->KeyHash = h;
    CachedHashes().insert(h);
    node->Block = std::move(block);
    const int b = static_cast<int>(h % static_cast<uint32_t>(FileCacheBuckets));
    node->Next = FileCacheTable[b];
    FileCacheTable[b] = node;
    return true;
}

bool IsCached(const char* path) {
    std::lock_guard<std::mutex> lock(FileCacheLock);
    return FindCachedFile(path) != nullptr;
}

// Length of an open binary file, leaving the position at the start; -1 when unknown.
long long FileLength(FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    long len = std::ftell(f);
    if (len < 0 || std::fseek(f, 0, SEEK_SET) != 0) return -1;
    return len;
}

// Reads one pack pair: the members named by the index, back to back in the data file.
// Stops at the index's end, at a pair that cannot be read, at a size of 0, and (for damaged
// packs) at a negative size or a member that runs past the end of the data file: nothing
// after such a member can be located, and nothing is ever read past the data.
void LoadPair(const std::string& folder, const std::string& dataPath, const std::string& indexPath) {
    FILE* data = platform::OpenFile(dataPath.c_str(), "rb");
    if (!data) return;
    FILE* index = platform::OpenFile(indexPath.c_str(), "r");
    if (!index) {
        std::fclose(data);
        return;
    }
    long long remaining = FileLength(data);
    if (remaining < 0) remaining = 0;

    char name[256];
    for (;;) {
        std::memset(name, 0, sizeof name);
        long long size = 0;
        if (std::fscanf(index, "%255s %lld", name, &size) != 2) break;
        if (size == 0) break;
        if (size < 0 || size > remaining || size > std::numeric_limits<int32_t>::max()) break;
        std::string key = folder + "\\" + name;
        if (IsCached(key.c_str())) {
            if (std::fseek(data, static_cast<long>(size), SEEK_CUR) != 0) break;
            remaining -= size;
            continue;
        }
        std::shared_ptr<FileBlock> block = NewFileBlock(static_cast<int32_t>(size));
        size_t got = std::fread(block->Data, 1, static_cast<size_t>(size), data);
        if (got != static_cast<size_t>(size)) break; // the data file ended early: install nothing
        remaining -= size;
        InstallBlock(key.c_str(), std::move(block), false);
    }
    std::fclose(index);
    std::fclose(data);
}

} // namespace

std::shared_ptr<FileBlock> NewFileBlock(int32_t size) {
    if (size < 0) size = 0;
    void* raw = my_malloc(sizeof(FileBlock) + static_cast<size_t>(size) + 1);
    FileBlock* b = new (raw) FileBlock();
    b->Header = size;
    b->Data = static_cast<char*>(raw) + sizeof(FileBlock);
    std::memset(b->Data, 0, static_cast<size_t>(size) + 1);
    return std::shared_ptr<FileBlock>(b, DestroyBlock);
}


int HashPath(const char* path) {
    if (!path) return 0;
    return static_cast<int>(FullHash(path) % static_cast<uint32_t>(FileCacheBuckets));
}

CacheNode* FindCachedFile(const char* path) {
    if (!path) return nullptr;
    return FindInBucket(path, FullHash(path));
}

std::shared_ptr<const FileBlock> FindCachedBlock(const char* path) {
    std::lock_guard<std::mutex> lock(FileCacheLock);
    CacheNode* n = FindCachedFile(path);
    return n ? std::shared_ptr<const FileBlock>(n->Block) : nullptr;
}

bool CacheFile(const char* path, std::shared_ptr<FileBlock> block) {
    return InstallBlock(path, std::move(block), true);
}

char* DupString(const char* text) {
    if (!text) return nullptr;
    size_t n = std::strlen(text) + 1;
    char* s = static_cast<char*>(std::malloc(n));
    if (s) std::memcpy(s, text, n);
    return s;
}

void FreeCacheChain(CacheNode* node) {
    while (node) {
        CacheNode* next = node->Next;
        std::free(node->Key);
        node->Key = nullptr;
        node->Block.reset();
        delete node;
        node = next;
    }
}

void ClearFileCache() {
    CacheNode* chains[FileCacheBuckets];
    {
        std::lock_guard<std::mutex> lock(FileCacheLock);
        for (int i = 0; i < FileCacheBuckets; ++i) {
            chains[i] = FileCacheTable[i];
            FileCacheTable[i] = nullptr;
        }
        CachedHashes().clear();
    }
    // The chains are unreachable now; free them outside the lock.
    for (int i = 0; i < FileCacheBuckets; ++i) FreeCacheChain(chains[i]);
}

void ResetFileCache() { ClearFileCache(); }

void* my_malloc(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) {
        ShowOutOfMemory();
        std::exit(1);
    }
    return p;
}

void LoadPack(const char* folder, int set) {
    static const char* const kPrefix[6] = {"", "S", "H1", "H2", "H3", "H4"};
    if (!folder || set < 0 || set > 5) return;
    std::string f = folder;
    std::string pre = std::string(f) + "\\" + kPrefix[set];
    LoadPair(f, pre + "dataP.abdc", pre + "guidP.xxx");
    LoadPair(f, pre + "dataT.xxx", pre + "guidT.xxx");
}

void CacheFileSized(const char* path) {
    if (!path) return;
    FILE* f = platform::OpenFile(path, "rb");
    if (!f) return;
    long long size = FileLength(f);
    if (size > 0 && size <= std::numeric_limits<int32_t>::max() && !IsCached(path)) {
        std::shared_ptr<FileBlock> block = NewFileBlock(static_cast<int32_t>(size));
        if (std::fread(block->Data, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size))
            InstallBlock(path, std::move(block), false);
    }
    std::fclose(f);
}

int ScanInts(const char* data, int32_t size, int32_t* out, int max) {
    if (!data || size <= 0) return 0;
    const char* p = data;
    const char* end = data + size;
    int count = 0;
    while (count < max) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f')) ++p;
        if (p >= end) break;
        const char* q = p;
        bool negative = false;
        if (*q == '+' || *q == '-') {
            negative = *q == '-';
            ++q;
        }
        if (q >= end || *q < '0' || *q > '9') break;
        int64_t v = 0;
        while (q < end && *q >= '0' && *q <= '9') {
            if (v < 100000000000LL) v = v * 10 + (*q - '0');
            ++q;
        }
        if (negative) v = -v;
        out[count++] = static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v));
        p = q;
    }
    return count;
}
