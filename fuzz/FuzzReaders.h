// Shared set-up of the reader fuzz targets: a private scratch folder that becomes the current
// directory (game paths are relative to it), files written into it by game path, blocks put into
// the file cache under the exact key a reader looks up, and the headless backend so that any
// message box a reader raises is answered and recorded instead of shown, and a manual clock.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "shell/FileCache.h"

namespace fuzzread {

inline std::string g_scratch;

inline void RemoveScratch() {
    if (g_scratch.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(g_scratch, ec);
}

// Makes the scratch folder (with the given game folders inside) the current directory.
inline void EnterScratch(std::initializer_list<const char*> folders) {
    // In memory where the machine has a tmpfs (the readers' own file reads and writes stay, without
    // the disk's cost per input), else under /tmp.
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/vantleaf_readfuzz_XXXXXX";
    std::vector<char> tmpl(pattern.begin(), pattern.end());
    tmpl.push_back(0);
    if (!::mkdtemp(tmpl.data())) std::abort();
    g_scratch = tmpl.data();
    if (::chdir(g_scratch.c_str()) != 0) std::abort();
    for (const char* f : folders) std::filesystem::create_directories(f);
    std::atexit(RemoveScratch);
    platform::headless::Enable();
    platform::ClockSetManual(true);  // the readers' pauses advance a clock instead of waiting
}

// Writes the bytes to a game path (backslashes) under the scratch folder.
inline void WriteGameFile(const char* gamePath, const uint8_t* bytes, size_t n) {
    FILE* f = platform::OpenFile(gamePath, "wb");
    if (!f) std::abort();
    if (n && std::fwrite(bytes, 1, n, f) != n) std::abort();
    std::fclose(f);
}

// The game writes its files atomically with a flush to the disk; here a plain write is enough
// (the readers read them back) and keeps the target fast.
inline bool PlainWrite(const char* gamePath, const std::string& bytes) {
    FILE* f = platform::OpenFile(gamePath, "wb");
    if (!f) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Puts the bytes into the file cache under exactly this key, as the loaders would.
inline void PutBlock(const char* path, const uint8_t* bytes, size_t n) {
    const int32_t size = n > 1u << 20 ? 1 << 20 : static_cast<int32_t>(n);
    std::shared_ptr<FileBlock> b = NewFileBlock(size);
    if (size) std::memcpy(b->Data, bytes, static_cast<size_t>(size));
    if (!CacheFile(path, b)) std::abort();
}

// Message boxes raised by a reader are recorded; keep the record from growing across inputs.
inline void EndInput() {
    platform::headless::ClearMessageBoxes();
    ResetFileCache();
}

} // namespace fuzzread
