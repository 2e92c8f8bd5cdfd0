// The file cache and the pack loader (the older loaders live in FileCacheOld.cpp).
#include "shell/FileCache.h"

#include <cstdint>

#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_set>


CacheNode* FileCacheTable[FileCacheBuckets];
std::mutex FileCacheLock;

namespace {

// h*31 + c over the bytes taken as signed 8-bit values, in unsigned 32-bit arithmetic, going on
// from a hash already taken of the bytes before them.
inline uint32_t SignedByte(char c) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c))); }
inline uint32_t HashBytes(uint32_t h, const char* p, size_t n) {
    // Eight or four bytes a step, the same sum (h*31^4 + c0*31^3 + c1*31^2 + c2*31 + c3 for
    // four), so the products need not wait for each other.
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        h = h * 2487512833u + SignedByte(p[i]) * 1742810335u + SignedByte(p[i + 1]) * 887503681u +
            SignedByte(p[i + 2]) * 28629151u + SignedByte(p[i + 3]) * 923521u + SignedByte(p[i + 4]) * 29791u +
            SignedByte(p[i + 5]) * 961u + SignedByte(p[i + 6]) * 31u + SignedByte(p[i + 7]);
    for (; i + 4 <= n; i += 4)
        h = h * 923521u + SignedByte(p[i]) * 29791u + SignedByte(p[i + 1]) * 961u + SignedByte(p[i + 2]) * 31u + SignedByte(p[i + 3]);
    for (; i < n; ++i) h = h * 31u + SignedByte(p[i]);
    return h;
}

uint32_t FullHash(const char* path) { return HashBytes(0, path, std::strlen(path)); }

// The lookup index beside the bucket chains (guarded by FileCacheLock, like the table): open
// addressing over every node by its key's full hash, so a lookup probes a slot or two instead of
// walking a bucket chain that grows long once the packs are in. The chains stay the table of
// record; entries only come and go with the table's own insert and clear. The index keeps its
// size across a clear, since the game refills the cache right after each clear.
// A key given as two pieces, the pack's "<folder>\\" and a member name, not yet joined.
struct KeyParts {
    const char* Prefix;
    size_t PrefixLength;
    const char* Name;
    size_t NameLength;
    bool Matches(const char* key) const {
        return std::strncmp(key, Prefix, PrefixLength) == 0 && std::strncmp(key + PrefixLength, Name, NameLength) == 0 &&
               key[PrefixLength + NameLength] == '\0';
    }
};

class NodeIndex {
public:
    // The node whose key is `path`, or null.
    CacheNode* Find(const char* path, uint32_t h) const {
        if (tags_.empty()) return nullptr;
        const uint32_t tag = Tag(h);
        for (size_t i = Start(h); tags_[i]; i = (i + 1) & mask_)
            if (tags_[i] == tag && nodes_[i]->KeyHash == h && std::strcmp(nodes_[i]->Key, path) == 0) return nodes_[i];
        return nullptr;
    }
    // Whether a key of `prefix` followed by `name` is in.
    bool HasParts(const KeyParts& key, uint32_t h) const { return !tags_.empty() && Occupied(ProbeParts(key, h)); }
    // Warms the cache for a coming probe of this hash (the probes of a pack load jump about a
    // table much larger than the processor's nearest caches). Only on an index with room (not
    // Empty); no test of that here, which would lose the hint to the optimiser.
    void Prefetch(uint32_t h) const { __builtin_prefetch(tags_.data() + Start(h)); }
    bool Empty() const { return tags_.empty(); }
    // The slot where a key of these parts belongs: its node's slot (NodeAt not null), or the
    // empty slot where it would go. Room for one more must have been reserved.
    size_t ProbeParts(const KeyParts& key, uint32_t h) const {
        const uint32_t tag = Tag(h);
        size_t i = Start(h);
        for (; tags_[i]; i = (i + 1) & mask_)
            if (tags_[i] == tag && nodes_[i]->KeyHash == h && key.Matches(nodes_[i]->Key)) break;
        return i;
    }
    // The same for a whole key.
    size_t ProbeKey(const char* key, uint32_t h) const {
        const uint32_t tag = Tag(h);
        size_t i = Start(h);
        for (; tags_[i]; i = (i + 1) & mask_)
            if (tags_[i] == tag && nodes_[i]->KeyHash == h && std::strcmp(nodes_[i]->Key, key) == 0) break;
        return i;
    }
    bool Occupied(size_t slot) const { return tags_[slot] != 0; }
    // Fills a slot that ProbeParts or ProbeKey returned empty.
    void Fill(size_t slot, CacheNode* node, uint32_t h) {
        tags_[slot] = Tag(h);
        nodes_[slot] = node;
        ++used_;
    }
    void Insert(CacheNode* node, uint32_t h) {
        Reserve(1);
        Place(node, h);
        ++used_;
    }
    // Room for `more` entries without growing on the way.
    void Reserve(size_t more) {
        while ((used_ + more) * 2 > tags_.size()) Grow();
    }
    void Clear() {
        if (used_ == 0) return;
        std::fill(tags_.begin(), tags_.end(), 0u);
        std::fill(nodes_.begin(), nodes_.end(), nullptr);
        used_ = 0;
    }

private:
    // Probing compares a small tag per slot (never 0, which marks an empty slot) and looks at a
    // node only when the tag agrees, so a probe mostly stays within the dense tag array.
    static uint32_t Tag(uint32_t h) { return h ? h : 1u; }
    size_t Start(uint32_t h) const { return static_cast<size_t>((uint64_t{h} * 0x9E3779B97F4A7C15ull) >> shift_) & mask_; }
    void Place(CacheNode* node, uint32_t h) {
        size_t i = Start(h);
        while (tags_[i]) i = (i + 1) & mask_;
        tags_[i] = Tag(h);
        nodes_[i] = node;
    }
    void Grow() {
        std::vector<CacheNode*> old;
        old.swap(nodes_);
        const size_t size = old.empty() ? 1024 : old.size() * 2;
        tags_.assign(size, 0u);
        nodes_.assign(size, nullptr);
        mask_ = size - 1;
        shift_ = 64;
        for (size_t s = size; s > 1; s >>= 1) --shift_;
        for (CacheNode* n : old)
            if (n) Place(n, n->KeyHash);
    }

    std::vector<uint32_t> tags_;
    std::vector<CacheNode*> nodes_;
    size_t used_ = 0;
    size_t mask_ = 0;
    int shift_ = 64;
};

NodeIndex& Index() {
    static NodeIndex index;
    return index;
}

// Every leading part of a cached key that ends in a backslash byte (guarded by FileCacheLock,
// cleared with the table). A pack whose "<folder>\\" is not among them has none of its members
// cached, so its load need not look each of them up before reading.
std::unordered_set<std::string>& KeyFolders() {
    static std::unordered_set<std::string> folders;
    return folders;
}

// Notes the leading parts of `key` (of `length` bytes) that end in a backslash, from byte `from`
// on (the parts ending before it are known to be noted); the table lock is held.
void NoteKeyFolders(const char* key, size_t length, size_t from) {
    for (const char* p = key + from; (p = static_cast<const char*>(std::memchr(p, '\\', length - static_cast<size_t>(p - key)))); ++p)
        KeyFolders().emplace(key, static_cast<size_t>(p - key) + 1);
}

// Whether anything under "<folder>\\" (the prefix) may be cached; the table lock is held.
bool FolderMayBeCached(const std::string& prefix) { return !Index().Empty() && KeyFolders().count(prefix) != 0; }

// The node of a path whose full hash is already known; the table lock is held.
CacheNode* FindInBucket(const char* path, uint32_t h) { return Index().Find(path, h); }

// Puts a node at the head of its bucket and into the index; the table lock is held.
void LinkNode(CacheNode* node, uint32_t h) {
    node->KeyHash = h;
    const int b = static_cast<int>(h % static_cast<uint32_t>(FileCacheBuckets));
    node->Next = FileCacheTable[b];
    FileCacheTable[b] = node;
    Index().Insert(node, h);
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
    node->Block = std::move(block);
    LinkNode(node, h);
    NoteKeyFolders(key, std::strlen(key), 0);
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

// An open file descriptor, closed with the scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// An index larger than this (or one that is not a regular file) is read pair by pair from the
// stream instead of whole, so a damaged or strange index never costs more memory than its pairs.
constexpr int64_t kWholeIndexBytes = 16 << 20;

// The size of a regular file of 1 to kWholeIndexBytes bytes, or -1 for any other (a file that
// tells no size is read as a stream too).
int64_t WholeIndexSize(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size > kWholeIndexBytes) return -1;
    return static_cast<int64_t>(st.st_size);
}

// Reads `size` bytes of a file from its start into `out`, fewer if it ends early; false on a read
// error.
bool ReadAll(int fd, size_t size, std::vector<char>& out) {
    out.resize(size);
    size_t have = 0;
    while (have < size) {
        const ssize_t n = ::read(fd, out.data() + have, size - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    out.resize(have);
    return true;
}

// The pairs of an index read from its stream, exactly as ParsePackIndex takes them from the whole
// text; the names (up to a zero byte) are gathered in `names`. Takes over the descriptor.
void ScanIndexStream(int fd, int64_t dataBytes, std::vector<char>& names, std::vector<PackIndexEntry>& out) {
    out.clear();
    names.clear();
    FILE* f = ::fdopen(fd, "r");
    if (!f) {
        ::close(fd);
        return;
    }
    char name[256];
    int64_t offset = 0;
    for (;;) {
        std::memset(name, 0, sizeof name);
        long long size = 0;
        if (std::fscanf(f, "%255s %lld", name, &size) != 2) break;
        if (size <= 0 || size > std::numeric_limits<int32_t>::max() || size > dataBytes - offset) break;
        const size_t length = std::strlen(name);
        out.push_back(PackIndexEntry{names.size(), length, static_cast<int32_t>(size), offset});
        names.insert(names.end(), name, name + length);
        offset += size;
    }
    std::fclose(f);
}

// The bytes of a data file that the index may claim: its size when it is a regular file, else 0
// (nothing can be located in it).
int64_t DataBytes(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return 0;
    return static_cast<int64_t>(st.st_size);
}

// The scratch of one pack load, kept per thread so the loads reuse their memory.
struct PackScratch {
    std::vector<char> Index;
    std::vector<PackIndexEntry> Entries;
    std::vector<uint32_t> Hashes;   // per entry: the full hash of its key
    std::vector<uint32_t> Load;     // the entries to read, in index order
    std::vector<char*> Place;       // per entry to read: where its bytes go
    std::vector<char> Chunk;        // the data file passes through here
    std::vector<struct iovec> Iov;  // or straight into the places of large members
};

PackScratch& Scratch() {
    static thread_local PackScratch scratch;
    return scratch;
}

// Bytes read from a data file at a time (small enough to stay in the processor's cache between
// the read and the copies out of it).
constexpr size_t kChunkBytes = 256 * 1024;
// Members of at least this size on average are read straight into their places; smaller ones pass
// through the chunk (each piece of a scattered read costs the system more than copying a few
// hundred bytes).
constexpr int64_t kDirectMemberBytes = 16 * 1024;

// Reads the members Load[j..end), which lie back to back in the data file, into their places,
// each followed by its zero byte. Returns how many of them were read whole; a member cut short by
// the end of the file or a read error, and everything after it, count as not read.
size_t ReadRun(int fd, PackScratch& sc, size_t j, size_t end) {
    int64_t pos = sc.Entries[sc.Load[j]].Offset;
    int64_t left = 0;
    for (size_t q = j; q < end; ++q) left += sc.Entries[sc.Load[q]].Size;
    size_t q = j;
    size_t partial = 0; // bytes of member q already in place
    auto advance = [&](size_t got) {
        while (got > 0) {
            const size_t size = static_cast<size_t>(sc.Entries[sc.Load[q]].Size);
            const size_t take = std::min(got, size - partial);
            got -= take;
            partial += take;
            if (partial == size) {
                sc.Place[q][size] = '\0';
                ++q;
                partial = 0;
            }
        }
    };

    if (left >= kDirectMemberBytes * static_cast<int64_t>(end - j)) {
        // Scattered reads, as many pieces a call as the system takes.
        sc.Iov.resize(end - j);
        for (size_t m = j; m < end; ++m)
            sc.Iov[m - j] = iovec{sc.Place[m], static_cast<size_t>(sc.Entries[sc.Load[m]].Size)};
        while (q < end) {
            struct iovec* first = sc.Iov.data() + (q - j);
            const struct iovec whole = *first;
            first->iov_base = static_cast<char*>(first->iov_base) + partial;
            first->iov_len -= partial;
            const int pieces = static_cast<int>(std::min<size_t>(end - q, IOV_MAX));
            const ssize_t n = ::preadv(fd, first, pieces, static_cast<off_t>(pos));
            *first = whole;
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            pos += n;
            advance(static_cast<size_t>(n));
        }
        return q - j;
    }

    if (sc.Chunk.size() < kChunkBytes) sc.Chunk.resize(kChunkBytes);
    while (q < end && left > 0) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(kChunkBytes)));
        const ssize_t n = ::pread(fd, sc.Chunk.data(), want, static_cast<off_t>(pos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pos += n;
        left -= n;
        // Copy out, member piece by member piece.
        const char* from = sc.Chunk.data();
        size_t have = static_cast<size_t>(n);
        while (have > 0) {
            const size_t size = static_cast<size_t>(sc.Entries[sc.Load[q]].Size);
            const size_t take = std::min(have, size - partial);
            std::memcpy(sc.Place[q] + partial, from, take);
            from += take;
            have -= take;
            advance(take);
        }
    }
    return q - j;
}

} // namespace

// The memory of one pack load: a FileBlock record for each member read, then the members' bytes,
// each followed by its zero byte. One my_malloc; the members' references share its ownership.
struct PackBlocks {
    static std::shared_ptr<FileBlock> Make(size_t count, size_t dataBytes, FileBlock*& records, char*& data) {
        void* raw = my_malloc(count * sizeof(FileBlock) + dataBytes);
        records = static_cast<FileBlock*>(raw);
        for (size_t i = 0; i < count; ++i) new (records + i) FileBlock();
        data = static_cast<char*>(raw) + count * sizeof(FileBlock);
        return std::shared_ptr<FileBlock>(records, [count](FileBlock* r) {
            for (size_t i = 0; i < count; ++i) r[i].~FileBlock();
            std::free(r);
        });
    }
};

namespace {

// The nodes of one pack load with their keys, allocated as one piece; the piece is freed when
// FreeCacheChain has freed the last of its nodes.
struct NodeArena {
    size_t Live; // nodes of this piece still in the table
};

// One pack pair read and parsed, with its nodes built (keys written, each node holding its
// member's block), waiting to go into the table. The nodes and their keys lie in one piece that
// starts with its NodeArena.
struct PreparedPair {
    void* Raw = nullptr;
    CacheNode* Nodes = nullptr;
    size_t Count = 0;
    bool NamesWithBackslash = false; // a member name has a backslash byte in it
};

// Reads one pack pair: the members named by the index, back to back in the data file. The index
// is read whole and parsed within its byte count (ParsePackIndex: it ends at the first pair that
// cannot be located); the members not yet cached are read in large pieces into one allocation,
// and their nodes and keys are made ready in another. Nothing goes into the table here (see
// InstallPair). A member cut short by the end of the data file gets no node, nor anything after
// it. With `lookUp` false the caller knows that nothing under the folder was cached (a member
// cached meanwhile is still caught by InstallPair), and the table is not looked at.
void PreparePair(platform::FolderFiles& files, const std::string& prefix, const char* dataName, const char* indexName,
                 bool lookUp, PreparedPair& out) {
    out = PreparedPair{};
    Fd data(files.Open(dataName));
    if (!data.ok()) return;
    Fd index(files.Open(indexName));
    if (!index.ok()) return;

    PackScratch& sc = Scratch();
    const int64_t dataBytes = DataBytes(data.get());
    const int64_t indexBytes = WholeIndexSize(index.get());
    if (indexBytes >= 0) {
        if (!ReadAll(index.get(), static_cast<size_t>(indexBytes), sc.Index)) sc.Index.clear(); // unreadable: no pairs
        ParsePackIndex(sc.Index.data(), sc.Index.size(), dataBytes, sc.Entries);
    } else {
        ScanIndexStream(index.release(), dataBytes, sc.Index, sc.Entries);
    }
    const size_t n = sc.Entries.size();
    if (n == 0) return;

    // Each member's key is "<folder>\<name>" (the name up to a zero byte in it).
    const uint32_t prefixHash = HashBytes(0, prefix.data(), prefix.size());
    sc.Hashes.resize(n);
    for (size_t i = 0; i < n; ++i)
        sc.Hashes[i] = HashBytes(prefixHash, sc.Index.data() + sc.Entries[i].NameOffset, sc.Entries[i].NameLength);

    // The members to read: those not cached now (all of them when nothing under the folder is).
    sc.Load.clear();
    if (!lookUp) {
        sc.Load.resize(n);
        for (size_t i = 0; i < n; ++i) sc.Load[i] = static_cast<uint32_t>(i);
    } else {
        std::lock_guard<std::mutex> lock(FileCacheLock);
        const NodeIndex& table = Index();
        if (!FolderMayBeCached(prefix)) {
            sc.Load.resize(n);
            for (size_t i = 0; i < n; ++i) sc.Load[i] = static_cast<uint32_t>(i);
        } else {
            constexpr size_t kAhead = 16;
            for (size_t i = 0; i < std::min(n, kAhead); ++i) table.Prefetch(sc.Hashes[i]);
            for (size_t i = 0; i < n; ++i) {
                if (i + kAhead < n) table.Prefetch(sc.Hashes[i + kAhead]);
                const PackIndexEntry& e = sc.Entries[i];
                const KeyParts key{prefix.data(), prefix.size(), sc.Index.data() + e.NameOffset, e.NameLength};
                if (!table.HasParts(key, sc.Hashes[i])) sc.Load.push_back(static_cast<uint32_t>(i));
            }
        }
    }
    const size_t k = sc.Load.size();
    if (k == 0) return;

    size_t bytes = 0;
    for (uint32_t i : sc.Load) bytes += static_cast<size_t>(sc.Entries[i].Size) + 1;
    FileBlock* records = nullptr;
    char* at = nullptr;
    std::shared_ptr<FileBlock> piece = PackBlocks::Make(k, bytes, records, at);
    sc.Place.resize(k);
    for (size_t j = 0; j < k; ++j) {
        const int32_t size = sc.Entries[sc.Load[j]].Size;
        records[j].Header = size;
        records[j].Data = at;
        sc.Place[j] = at;
        at += static_cast<size_t>(size) + 1;
    }

    // Read them run by run (members next to each other in the file are read together).
    size_t whole = 0; // members read whole, in order
    for (size_t j = 0; j < k;) {
        size_t end = j + 1;
        while (end < k && sc.Load[end] == sc.Load[end - 1] + 1) ++end;
        const size_t got = ReadRun(data.get(), sc, j, end);
        whole += got;
        if (got < end - j) break; // the data file ended early: install nothing from here on
        j = end;
    }
    if (whole == 0) return;

    // The nodes and their keys in one piece.
    size_t keyBytes = 0;
    for (size_t j = 0; j < whole; ++j) keyBytes += prefix.size() + sc.Entries[sc.Load[j]].NameLength + 1;
    const size_t head = (sizeof(NodeArena) + alignof(CacheNode) - 1) / alignof(CacheNode) * alignof(CacheNode);
    void* raw = my_malloc(head + whole * sizeof(CacheNode) + keyBytes);
    new (raw) NodeArena{0};
    CacheNode* nodes = reinterpret_cast<CacheNode*>(static_cast<char*>(raw) + head);
    char* keys = static_cast<char*>(raw) + head + whole * sizeof(CacheNode);
    for (size_t j = 0; j < whole; ++j) {
        const uint32_t i = sc.Load[j];
        const PackIndexEntry& e = sc.Entries[i];
        CacheNode* node = new (nodes + j) CacheNode{};
        node->Key = keys;
        node->Arena = raw;
        node->KeyHash = sc.Hashes[i];
        node->Block = std::shared_ptr<FileBlock>(piece, records + j);
        std::memcpy(keys, prefix.data(), prefix.size());
        std::memcpy(keys + prefix.size(), sc.Index.data() + e.NameOffset, e.NameLength);
        keys[prefix.size() + e.NameLength] = '\0';
        keys += prefix.size() + e.NameLength + 1;
    }
    out.Raw = raw;
    out.Nodes = nodes;
    out.Count = whole;
    out.NamesWithBackslash = std::memchr(sc.Index.data(), '\\', sc.Index.size()) != nullptr;
}

// Puts the nodes of a prepared pair into the table, in index order, under one hold of the lock.
// A member cached meanwhile (by another thread or an earlier pair) or named twice in the index
// keeps its first block: its node is dropped. Leaves `p` empty.
void InstallPair(const std::string& prefix, PreparedPair& p) {
    if (!p.Raw) return;
    NodeArena* arena = static_cast<NodeArena*>(p.Raw);
    size_t live = 0; // read under the lock: once it is released, a clear may free the piece
    {
        std::lock_guard<std::mutex> lock(FileCacheLock);
        NodeIndex& table = Index();
        table.Reserve(p.Count);
        constexpr size_t kAhead = 16;
        // The nodes were written on another thread (their lines sit in its core's cache): they are
        // fetched well ahead, their hashes' slots a little less.
        constexpr size_t kNodesAhead = 2 * kAhead;
        for (size_t j = 0; j < std::min(p.Count, kNodesAhead); ++j) __builtin_prefetch(p.Nodes + j, 1);
        for (size_t j = 0; j < std::min(p.Count, kAhead); ++j) table.Prefetch(p.Nodes[j].KeyHash);
        for (size_t j = 0; j < p.Count; ++j) {
            if (j + kNodesAhead < p.Count) __builtin_prefetch(p.Nodes + j + kNodesAhead, 1);
            if (j + kAhead < p.Count) table.Prefetch(p.Nodes[j + kAhead].KeyHash);
            CacheNode* node = p.Nodes + j;
            const uint32_t h = node->KeyHash;
            const size_t slot = table.ProbeKey(node->Key, h);
            if (table.Occupied(slot)) {
                // Never linked, so nothing but this loop sees it: its key is simply left unused.
                node->Block.reset();
                node->Arena = nullptr;
                continue;
            }
            ++arena->Live;
            const int b = static_cast<int>(h % static_cast<uint32_t>(FileCacheBuckets));
            node->Next = FileCacheTable[b];
            FileCacheTable[b] = node;
            table.Fill(slot, node, h);
        }
        if (arena->Live > 0) {
            NoteKeyFolders(prefix.data(), prefix.size(), 0);
            // Member names with a backslash byte in them add folders of their own (rare: a
            // single search of the index text ruled them out).
            if (p.NamesWithBackslash)
                for (size_t j = 0; j < p.Count; ++j)
                    if (p.Nodes[j].Arena) NoteKeyFolders(p.Nodes[j].Key, std::strlen(p.Nodes[j].Key), prefix.size());
        }
        live = arena->Live;
    }
    // With a node in the table the piece is the table's now (FreeCacheChain frees it with the
    // last of them); with none it is still this load's.
    if (live == 0) std::free(p.Raw);
    p = PreparedPair{};
}

const char* const kPackPrefix[6] = {"", "S", "H1", "H2", "H3", "H4"};
// Threads that read the packs of one LoadPacks call (the calling thread among them).
constexpr size_t kMaxPackThreads = 8;

// The two pairs of a pack set in one folder, prepared (both are looked up in one folder scan).
struct PreparedPack {
    std::string Prefix;
    PreparedPair Pairs[2];
};

// Prepares both pairs of a pack; `lookUp` as for PreparePair.
void PreparePack(const std::string& prefix, int set, bool lookUp, PreparedPack& out) {
    platform::FolderFiles files(prefix.substr(0, prefix.size() - 1).c_str());
    out.Prefix = prefix;
    const std::string p = kPackPrefix[set];
    PreparePair(files, out.Prefix, (p + "dataP.abdc").c_str(), (p + "guidP.xxx").c_str(), lookUp, out.Pairs[0]);
    PreparePair(files, out.Prefix, (p + "dataT.xxx").c_str(), (p + "guidT.xxx").c_str(), lookUp, out.Pairs[1]);
}

void InstallPack(PreparedPack& pack) {
    InstallPair(pack.Prefix, pack.Pairs[0]);
    InstallPair(pack.Prefix, pack.Pairs[1]);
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
        if (NodeArena* arena = static_cast<NodeArena*>(node->Arena)) {
            node->~CacheNode(); // drops the block; the key lives in the arena
            if (--arena->Live == 0) std::free(arena);
        } else {
            std::free(node->Key);
            node->Key = nullptr;
            node->Block.reset();
            delete node;
        }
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
        Index().Clear();
        KeyFolders().clear();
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
    if (!folder || set < 0 || set > 5) return;
    // The four files lie in the folder: it is looked up once for all of them.
    platform::FolderFiles files(folder);
    const std::string prefix = std::string(folder) + "\\";
    const std::string p = kPackPrefix[set];
    PreparedPair pair;
    PreparePair(files, prefix, (p + "dataP.abdc").c_str(), (p + "guidP.xxx").c_str(), true, pair);
    InstallPair(prefix, pair);
    PreparePair(files, prefix, (p + "dataT.xxx").c_str(), (p + "guidT.xxx").c_str(), true, pair);
    InstallPair(prefix, pair);
}

namespace {

// The processor cores this process may run on (its affinity, which a container or `taskset` may
// narrow below the machine's count).
size_t UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return static_cast<size_t>(n);
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

// A hint to the processor inside a busy wait.
inline void SpinPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

inline int64_t MonotonicNanos() {
    timespec t;
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// The threads that help LoadPacks read: started on its first call (one fewer than the cores, at
// most kMaxPackThreads - 1) and then parked between calls for the rest of the program, since a
// thread started and ended for each call costs more than the reading it would share.
class PackCrew {
public:
    // How long a crew thread stays awake after a batch before it parks.
    static constexpr int64_t kSpinMicros = 1000;

    static PackCrew& Get() {
        static PackCrew* crew = new PackCrew; // never destroyed: parked threads end with the process
        return *crew;
    }

    // Runs `work` on up to `helpers` crew threads (each calls it until it returns false) while
    // the caller runs `own`; returns once `own` has returned and no crew thread is in `work`.
    // One batch at a time: a caller that finds the crew busy gets no helpers.
    void Run(size_t helpers, const std::function<bool()>& work, const std::function<void()>& own) {
        std::unique_lock<std::mutex> batch(batch_, std::try_to_lock);
        size_t joined = 0;
        if (batch.owns_lock()) {
            std::lock_guard<std::mutex> lock(m_);
            while (threads_ < helpers) {
                try {
                    std::thread(&PackCrew::Serve, this).detach();
                } catch (const std::system_error&) {
                    break; // no more threads to be had: the ones there (and the caller) do it all
                }
                ++threads_;
            }
            joined = std::min(helpers, threads_);
            work_ = &work;
            wanted_ = joined;
            ++generation_;
            generationSeen_.store(generation_, std::memory_order_release);
        }
        if (joined > 0) wake_.notify_all();
        own();
        if (joined > 0) {
            // Crew threads still waking up are not waited for: there is nothing left for them.
            std::unique_lock<std::mutex> lock(m_);
            wanted_ = 0;
            done_.wait(lock, [&] { return busy_ == 0; });
            work_ = nullptr;
        }
    }

private:
    // Stays awake a moment for a batch that follows close behind (waking a parked thread takes
    // the system a good part of a millisecond on some machines), then returns to park.
    void StayAwake(uint64_t seen) const {
        const int64_t until = MonotonicNanos() + kSpinMicros * 1000;
        for (unsigned spin = 1; generationSeen_.load(std::memory_order_acquire) == seen; ++spin) {
            SpinPause();
            if (spin % 256 == 0 && MonotonicNanos() >= until) return;
        }
    }

    void Serve() {
        uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            if (generation_ == seen) {
                lock.unlock();
                StayAwake(seen);
                // Parking for a while: the reading scratch (grown to the largest pack this thread
                // has read) is given back rather than held for the next batch.
                if (generationSeen_.load(std::memory_order_acquire) == seen) Scratch() = PackScratch{};
                lock.lock();
            }
            wake_.wait(lock, [&] { return generation_ != seen; });
            seen = generation_;
            if (wanted_ == 0) continue; // enough of the crew took this batch
            --wanted_;
            ++busy_;
            const std::function<bool()>* work = work_;
            lock.unlock();
            while ((*work)()) {
            }
            lock.lock();
            --busy_;
            if (busy_ == 0) done_.notify_all();
        }
    }

    std::mutex batch_; // held by the caller of a batch
    std::mutex m_;
    std::condition_variable wake_;
    std::condition_variable done_;
    size_t threads_ = 0;
    uint64_t generation_ = 0;
    std::atomic<uint64_t> generationSeen_{0}; // generation_, for threads that wait without the lock
    size_t wanted_ = 0; // crew threads still to join the batch
    size_t busy_ = 0;   // crew threads in it
    const std::function<bool()>* work_ = nullptr;
};

} // namespace

void LoadPacks(const std::vector<std::string>& folders, int set) {
    if (set < 0 || set > 5 || folders.empty()) return;
    const size_t n = folders.size();
    static const size_t cores = UsableCores();
    const size_t helpers = std::min({cores, kMaxPackThreads, n}) - 1;
    if (helpers == 0) {
        for (const std::string& f : folders) LoadPack(f.c_str(), set);
        return;
    }

    // Every thread (this one too) takes the next folder not yet taken and prepares its pack; this
    // thread installs them in the folders' order, each as soon as it is ready, so the table ends
    // as if the folders had been loaded one after another.
    std::vector<PreparedPack> packs(n);
    // Which folders have something cached under them already (their members are looked up before
    // reading); the others are read whole without touching the table.
    std::vector<std::string> prefixes(n);
    std::vector<char> lookUp(n, 0);
    for (size_t i = 0; i < n; ++i) prefixes[i] = folders[i] + "\\";
    {
        std::lock_guard<std::mutex> lock(FileCacheLock);
        for (size_t i = 0; i < n; ++i) lookUp[i] = FolderMayBeCached(prefixes[i]);
    }
    std::unique_ptr<std::atomic<bool>[]> ready(new std::atomic<bool>[n]);
    for (size_t i = 0; i < n; ++i) ready[i].store(false, std::memory_order_relaxed);
    std::atomic<size_t> next{0};
    std::atomic<bool> waiting{false}; // this thread sleeps on `readyChanged`
    std::mutex m;
    std::condition_variable readyChanged;
    const std::function<bool()> prepareOne = [&]() -> bool {
        const size_t i = next.fetch_add(1, std::memory_order_relaxed);
        if (i >= n) return false;
        PreparePack(prefixes[i], set, lookUp[i] != 0, packs[i]);
        ready[i].store(true);
        if (waiting.load()) {
            { std::lock_guard<std::mutex> lock(m); }
            readyChanged.notify_one();
        }
        return true;
    };
    PackCrew::Get().Run(helpers, prepareOne, [&] {
        for (size_t i = 0; i < n; ++i) {
            while (!ready[i].load()) {
                if (prepareOne()) continue; // help with the reading meanwhile
                std::unique_lock<std::mutex> lock(m);
                waiting.store(true);
                readyChanged.wait(lock, [&] { return ready[i].load(); });
                waiting.store(false);
            }
            InstallPack(packs[i]);
        }
    });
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

namespace {

inline bool IndexSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The end of a name that starts at `p`: the first white space at or after it, or `cap`, whichever
// comes first (cap <= length). `zero` becomes the first zero byte before that end, or the end.
// Looks at no byte at or past `length`.
inline size_t NameEnd(const unsigned char* base, size_t p, size_t cap, size_t length, size_t& zero) {
    size_t firstZero = SIZE_MAX;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i four = _mm_set1_epi8(4);
    const __m128i nul = _mm_setzero_si128();
    while (p < cap && p + 16 <= length) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + p));
        const __m128i t = _mm_sub_epi8(v, tab); // '\t'..'\r' become 0..4
        const __m128i ws = _mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(_mm_min_epu8(t, four), t));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(ws));
        const unsigned zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, nul)));
        if (zeros && firstZero == SIZE_MAX) firstZero = p + static_cast<size_t>(__builtin_ctz(zeros));
        if (mask) {
            const size_t end = std::min(p + static_cast<size_t>(__builtin_ctz(mask)), cap);
            zero = std::min(firstZero, end);
            return end;
        }
        p += 16;
    }
    if (p >= cap) {
        zero = std::min(firstZero, cap);
        return cap;
    }
#endif
    for (; p < cap && !IndexSpace(base[p]); ++p)
        if (base[p] == 0 && firstZero == SIZE_MAX) firstZero = p;
    zero = std::min(firstZero, p);
    return p;
}

} // namespace

void ParsePackIndex(const char* text, size_t length, int64_t dataBytes, std::vector<PackIndexEntry>& out) {
    out.clear();
    if (!text) return;
    constexpr size_t kNameMax = 255;
    constexpr int64_t kSizeCap = int64_t{1} << 40; // beyond any size the loader accepts
    const unsigned char* const base = reinterpret_cast<const unsigned char*>(text);
    size_t p = 0;
    int64_t offset = 0;
    for (;;) {
        while (p < length && IndexSpace(base[p])) ++p;
        if (p == length) return;
        // The name: at most kNameMax bytes that are not white space.
        const size_t name = p;
        size_t zero = 0;
        p = NameEnd(base, p, name + std::min(length - name, kNameMax), length, zero);
        const size_t nameLength = zero - name; // the key ends at a zero byte in the name
        // The size: white space, an optional sign, then at least one digit.
        while (p < length && IndexSpace(base[p])) ++p;
        if (p == length) return;
        bool negative = false;
        if (base[p] == '+' || base[p] == '-') {
            negative = base[p] == '-';
            ++p;
        }
        if (p == length || base[p] < '0' || base[p] > '9') return;
        int64_t size = 0;
        for (; p < length && base[p] >= '0' && base[p] <= '9'; ++p)
            if (size < kSizeCap) size = size * 10 + (base[p] - '0');
        if (size == 0) return;
        if (negative || size > std::numeric_limits<int32_t>::max() || size > dataBytes - offset) return;
        out.push_back(PackIndexEntry{name, nameLength, static_cast<int32_t>(size), offset});
        offset += size;
    }
}
