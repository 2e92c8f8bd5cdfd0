// Older loaders of the file cache: they cache files of a previous folder layout (per-action
// sub-folders with .xxx tables). Nothing in the running game calls them; they are kept working.
#include "shell/FileCache.h"

#include "platform/Files.h"
#include "shell/Screen.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The first data byte of an old-style picture is stored shifted up by this much.
constexpr unsigned char kImageByteShift = 0x17;

// An int table holds at most 10 rows of four numbers.
constexpr int kIntTableRows = 10;

std::string Num3(int k) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", k);
    return buf;
}

// Reads a whole file into a block of max(length, minBytes) data bytes (Header = length);
// null when it cannot be opened or read, or is too large for a block.
std::shared_ptr<FileBlock> ReadFileBlock(const char* path, long long minBytes = 0) {
    FILE* f = platform::OpenFile(path, "rb");
    if (!f) return nullptr;
    long long len = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) len = std::ftell(f);
    if (len < 0 || std::fseek(f, 0, SEEK_SET) != 0 || len > std::numeric_limits<int32_t>::max() ||
        minBytes > std::numeric_limits<int32_t>::max()) {
        std::fclose(f);
        return nullptr;
    }
    std::shared_ptr<FileBlock> b = NewFileBlock(static_cast<int32_t>(len > minBytes ? len : minBytes));
    size_t got = std::fread(b->Data, 1, static_cast<size_t>(len), f);
    std::fclose(f);
    if (got != static_cast<size_t>(len)) return nullptr;
    b->Header = static_cast<int32_t>(len);
    return b;
}

bool Cached(const char* path) { return FindCachedBlock(path) != nullptr; }

// Counted pack pair of the old layout: members "name size" in the index, bytes back to back in
// the data file, cached under "<folder>\<name>". Returns the number of members cached or skipped.
// The same guards as the current pack loader: a member past the data's end ends the index.
int LoadCountedPair(const std::string& folder, const std::string& dataPath, const std::string& indexPath) {
    FILE* data = platform::OpenFile(dataPath.c_str(), "rb");
    if (!data) return 0;
    FILE* index = platform::OpenFile(indexPath.c_str(), "r");
    if (!index) {
        std::fclose(data);
        return 0;
    }
    long long remaining = 0;
    if (std::fseek(data, 0, SEEK_END) == 0) remaining = std::ftell(data);
    if (remaining < 0 || std::fseek(data, 0, SEEK_SET) != 0) remaining = 0;
    int count = 0;
    char name[256];
    for (;;) {
        std::memset(name, 0, sizeof name);
        long long size = 0;
        if (std::fscanf(index, "%255s %lld", name, &size) != 2) break;
        if (size <= 0 || size > remaining || size > std::numeric_limits<int32_t>::max()) break;
        std::string key = folder + "\\" + name;
        if (Cached(key.c_str())) {
            if (std::fseek(data, static_cast<long>(size), SEEK_CUR) != 0) break;
        } else {
            std::shared_ptr<FileBlock> b = NewFileBlock(static_cast<int32_t>(size));
            if (std::fread(b->Data, 1, static_cast<size_t>(size), data) != static_cast<size_t>(size)) break;
            CacheFile(key.c_str(), std::move(b));
        }
        remaining -= size;
        ++count;
    }
    std::fclose(index);
    std::fclose(data);
    return count;
}

std::string BaseFolder() { return std::string(BaseDir, strnlen(BaseDir, sizeof BaseDir)); }

} // namespace

void CacheImageFile(const char* path) {
    if (!path || Cached(path)) return;
    std::shared_ptr<FileBlock> b = ReadFileBlock(path);
    if (!b) return;
    if (b->Header > 0) b->Data[0] = static_cast<char>(static_cast<unsigned char>(b->Data[0]) - kImageByteShift);
    CacheFile(path, std::move(b));
}

void CacheFileCounted(const char* path, int /*ignored*/, int value) {
    if (!path || Cached(path)) return;
    // The block is made at least `value` bytes long (zeros after the file), so a reader that
    // trusts the count never runs past the block.
    std::shared_ptr<FileBlock> b = ReadFileBlock(path, value > 0 ? value : 0);
    if (!b) return;
    b->Header = value;
    CacheFile(path, std::move(b));
}

void CacheFileRaw(const char* path) {
    if (!path || Cached(path)) return;
    std::shared_ptr<FileBlock> b = ReadFileBlock(path);
    if (b) CacheFile(path, std::move(b));
}

void CacheIntTable(const char* path) {
    if (!path || Cached(path)) return;
    FILE* f = platform::OpenFile(path, "r");
    if (!f) return;
    std::shared_ptr<FileBlock> b = NewFileBlock(static_cast<int32_t>(kIntTableRows * 4 * sizeof(int32_t)));
    int rows = 0;
    int v[4];
    // Rows past the tenth have no room in the table and are not read.
    while (rows < kIntTableRows && std::fscanf(f, "%d %d %d %d", &v[0], &v[1], &v[2], &v[3]) == 4) {
        for (int i = 0; i < 4; ++i) {
            int32_t x = v[i];
            std::memcpy(b->Data + (rows * 4 + i) * sizeof(int32_t), &x, sizeof x);
        }
        ++rows;
    }
    std::fclose(f);
    b->Header = rows;
    CacheFile(path, std::move(b));
}

void LoadFolderSets(const char* folder, int flags) {
    if (!folder) return;
    std::string f = folder;
    int units = flags % 10, tens = flags / 10 % 10, hundreds = flags / 100 % 10, thousands = flags / 1000 % 10;
    std::vector<std::string> pics = platform::ListFiles((f + "\\*.abdc").c_str());
    bool haveBase = !pics.empty();
    std::string base;
    if (haveBase) {
        base = pics.front();
        size_t dot = base.find_last_of('.');
        if (dot != std::string::npos) base.resize(dot);
    }
    int members = 0;
    if (hundreds != 0 && haveBase)
        members = LoadCountedPair(f, f + "\\" + base + ".abdc", f + "\\" + base + ".xxx");
    if (thousands != 0 && haveBase) CacheFileCounted((f + "\\attack.xxx").c_str(), 0, members);
    if (tens != 0)
        for (const std::string& n : platform::ListFiles((f + "\\" + base + "_*.xxx").c_str()))
            CacheIntTable((f + "\\" + n).c_str());
    if (units != 0)
        for (const std::string& n : platform::ListFiles((f + "\\*.xxx").c_str())) CacheFileRaw((f + "\\" + n).c_str());
}

void LoadActionFiles(const char* code, int form, const char* action) {
    if (!code || !action) return;
    std::string folder = std::string(code) + std::to_string(form) + "\\" + action;
    int n = static_cast<int>(platform::ListFiles((BaseFolder() + "\\" + folder + "\\" + action + "*.xxx").c_str()).size());
    CacheFileCounted((folder + "\\attack.xxx").c_str(), 0, n - 1);
    LoadFolderSets(folder.c_str(), 100);
    for (int k = n; k >= 1; --k) {
        CacheIntTable((folder + "\\" + action + "_" + Num3(k) + ".xxx").c_str());
        for (const char* kind : {"pt_", "ept_", "repeat_", "Nmag0_", "Smag0_"})
            CacheFileRaw((folder + "\\" + kind + Num3(k) + ".xxx").c_str());
    }
}

void LoadActionSubFiles(const char* code, int form, const char* action, const char* sub) {
    if (!code || !action || !sub) return;
    std::string folder = std::string(code) + std::to_string(form) + "\\" + action + "\\" + sub;
    int n = static_cast<int>(platform::ListFiles((BaseFolder() + "\\" + folder + "\\" + sub + "*.xxx").c_str()).size());
    CacheFileCounted((folder + "\\attack.xxx").c_str(), 0, n);
    LoadFolderSets(folder.c_str(), 100);
    for (int k = n; k >= 1; --k) {
        CacheIntTable((folder + "\\" + sub + "_" + Num3(k) + ".xxx").c_str());
        CacheFileRaw((folder + "\\pt_" + Num3(k) + ".xxx").c_str());
    }
}

void LoadImageSeries(const char* prefix) {
    if (!prefix) return;
    int n = static_cast<int>(platform::ListFiles((BaseFolder() + "\\" + prefix + "*.abdc").c_str()).size());
    for (int k = n; k >= 1; --k) CacheImageFile((std::string(prefix) + "_" + Num3(k) + ".abdc").c_str());
}

void LoadImageSeries2(const char* prefix) {
    if (!prefix) return;
    int n = static_cast<int>(platform::ListFiles((std::string(prefix) + "*.abdc").c_str()).size());
    for (int k = n; k >= 1; --k) CacheImageFile((std::string(prefix) + "_" + Num3(k)).c_str());
}

void LoadStageImages(const char* p1FighterCode) {
    if (!p1FighterCode) return;
    CacheImageFile((std::string(p1FighterCode) + "0\\stage\\stage_" + Num3(1) + ".abdc").c_str());
}
