// The file cache: almost every data file of the game is read whole into memory once and then
// parsed from there. A hash table of 101 buckets maps an exact path string (Shift-JIS, with
// backslashes, case-sensitive, byte for byte as the readers build it) to a block holding the
// file's bytes. Packs (a data file of members back to back plus a text index of "name size"
// lines) fill it in bulk; single files are added by CacheFileSized.
//
// Threads: the mode threads insert and clear, the window thread looks files up while drawing.
// One short lock (the cache's table lock, after "Title" -> RoundLock -> RenderLock) guards every
// lookup, insertion and clear. Blocks have shared ownership: FindCachedBlock hands out a counted
// reference, and a replacement or a clear only drops the table's reference, so a reader can keep
// parsing a block it holds even while another thread replaces or clears the entry. Never keep a
// raw pointer into a block beyond the reference that keeps it alive.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct PackBlocks;

// One cached file: Header data bytes at Data, followed by one zero byte that Header does not
// count, so text scans (sscanf and friends) stop at the end of the data. Allocated as one piece
// (record and bytes together) through my_malloc; create blocks with NewFileBlock. The members of
// one pack share one such piece (each member its own record and bytes in it): the piece is
// freed when the last reference to any of its members goes.
struct FileBlock {
    int32_t Header; // number of data bytes
    char* Data;     // the bytes exactly as stored, then one zero byte (Data[Header] == 0)

    FileBlock(const FileBlock&) = delete;
    FileBlock& operator=(const FileBlock&) = delete;

private:
    FileBlock() = default;
    friend std::shared_ptr<FileBlock> NewFileBlock(int32_t size);
    friend struct PackBlocks;
};

// A fresh block for `size` data bytes (size >= 0): Header = size, Data[size] = 0, the data bytes
// zeroed. Allocates through my_malloc (never null: see my_malloc). A negative size is treated as 0.
std::shared_ptr<FileBlock> NewFileBlock(int32_t size);

// Reads up to `max` whitespace-separated decimal integers (an optional sign, then digits) from
// `size` bytes of data, never past them; stops at the end or at the first thing that is not a
// number. Values beyond 32 bits are held at the nearest 32-bit value. Returns how many it read.
int ScanInts(const char* data, int32_t size, int32_t* out, int max);

// One entry of a bucket chain. The node owns its key and holds the table's reference to the
// block. A node made by CacheFile is allocated alone with its key (DupString, freed with free);
// the nodes of one pack load are allocated together with their keys (Arena, freed with the last
// of them). FreeCacheChain frees both kinds.
struct CacheNode {
    CacheNode* Next;
    char* Key;
    std::shared_ptr<FileBlock> Block;
    uint32_t KeyHash = 0;  // the key's full 32-bit hash (before the bucket's mod): a quick mismatch test
    void* Arena = nullptr; // the shared allocation of a pack's nodes, or null for a node of its own
};

constexpr int FileCacheBuckets = 101;
// The bucket heads. Walk them only while holding FileCacheLock.
extern CacheNode* FileCacheTable[FileCacheBuckets];
// The cache's table lock (a short lock: held for one lookup, insertion or clear, never while
// reading a file or waiting for anything).
extern std::mutex FileCacheLock;

// Bucket 0..100 of a path: h = h*31 + c over the bytes taken as signed 8-bit values, in unsigned
// 32-bit arithmetic; bucket = h mod 101. The bucket of "a" is 97.
int HashPath(const char* path);

// --- Reading (every reader uses this) -------------------------------------------------------
// The block cached under exactly this path, or null when absent. The returned reference keeps
// the block alive however the table changes meanwhile.
std::shared_ptr<const FileBlock> FindCachedBlock(const char* path);

// The node whose Key equals the path, or null. Takes no lock: the caller must hold FileCacheLock
// for as long as it uses the node (readers use FindCachedBlock instead).
CacheNode* FindCachedFile(const char* path);

// --- Writing ----------------------------------------------------------------------------------
// Installs a block under a path. If the path is cached, the node and key stay and the old block
// is dropped (freed when its last reader lets go); otherwise a new node with its own copy of the
// path goes to the head of its bucket. Returns false (nothing installed) when the node or the key
// copy cannot be allocated, or when path or block is null.
bool CacheFile(const char* path, std::shared_ptr<FileBlock> block);

// A freshly malloc'd copy of the text (length + 1 bytes), or null (also for a null text).
char* DupString(const char* text);

// Frees a node's key and drops its block, then the rest of its chain after it, node by node.
// The nodes must already be unreachable from the table (or the caller holds FileCacheLock).
void FreeCacheChain(CacheNode* node);

// Drops every entry: all 101 chains are freed and the heads nulled. Blocks still held by
// readers live on until released. Called on the return to the title and at shut-down.
void ClearFileCache();
// Same as ClearFileCache; the cache's part of resetting globals between tests.
void ResetFileCache();

// Allocation used by every loader and by the territory lists; release with free(). Never returns
// null: on failure shows "メモリが足りません!" (caption "my_malloc") and ends the program with
// exit code 1. A size of 0 is allocated as 1 byte.
void* my_malloc(size_t size);

// --- Loaders ----------------------------------------------------------------------------------
// Loads both pairs of a pack set (0: "dataP.abdc"/"guidP.xxx" and "dataT.xxx"/"guidT.xxx";
// 1..5: the same with the prefixes "S", "H1", "H2", "H3", "H4") from the folder. Each member is
// cached under "<folder>\<name>"; a member already cached keeps its bytes (the first load wins).
// A missing pair is skipped silently. A size of 0 ends an index, and so does a pair that cannot
// be located in the data file (ParsePackIndex); a member that the data file cuts short is not
// installed, nor anything after it. Sets outside 0..5 load nothing. The members of one pair that
// go in together share one allocation (see FileBlock).
void LoadPack(const char* folder, int set);

// Loads the same set from each of the folders: the cache ends as after LoadPack on each folder in
// turn (members go in folder by folder, in this order, the first load of a name winning), but the
// folders' files are read and parsed on several threads at once (up to one per processor core,
// at most 8, the calling thread among them; none are left running when it returns).
void LoadPacks(const std::vector<std::string>& folders, int set);

// One "name size" pair of a pack index as LoadPack takes it.
struct PackIndexEntry {
    size_t NameOffset;   // where the name starts in the index text
    size_t NameLength;   // its bytes before the first zero byte, if any (at most 255)
    int32_t Size;        // the member's size in bytes, 1 or more
    int64_t Offset;      // where the member starts in the data file
};

// Parses a pack index of `length` bytes (never reading past them) into its pairs, for a data file
// of `dataBytes` bytes. A name is a run of up to 255 bytes other than white space (a longer run
// goes on as the next field); the size is a decimal integer with an optional sign after white
// space. The index ends at its end, at a pair that cannot be read (a name without a number), at a
// size of 0, and at a size that is negative, above 32 bits or past the end of the data: nothing
// after such a pair can be located. Line ends (LF or CR LF) are white space like any other.
void ParsePackIndex(const char* text, size_t length, int64_t dataBytes, std::vector<PackIndexEntry>& out);

// Caches one file as a block unless it is cached already or empty (or cannot be opened).
void CacheFileSized(const char* path);

// Older loaders of a previous folder layout. Nothing in the running game calls them.
// CacheImageFile: caches a picture whose first data byte was stored shifted by a constant.
void CacheImageFile(const char* path);
// Header := value instead of the file length (the second argument is ignored).
void CacheFileCounted(const char* path, int ignored, int value);
// The file's bytes alone.
void CacheFileRaw(const char* path);
// Decimal integers four per row into 40 int32 (10 rows at most); Header := the number of rows.
void CacheIntTable(const char* path);
// Flag word (decimal digits): thousands = attack file counted, hundreds = base pack, tens = int
// tables "<base>_*.xxx", units = raw "*.xxx".
void LoadFolderSets(const char* folder, int flags);
void LoadActionFiles(const char* code, int form, const char* action);
void LoadActionSubFiles(const char* code, int form, const char* action, const char* sub);
void LoadImageSeries(const char* prefix);
void LoadImageSeries2(const char* prefix);
// Stage picture 1 of player 1's fighter: "<code>0\stage\stage_001.abdc".
void LoadStageImages(const char* p1FighterCode);
