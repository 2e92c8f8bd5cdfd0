// For the targets that run a whole step of the game (a companion's or a shot's tick): every text
// file the step looks up in the file cache holds the input, whatever its name, so the real
// readers of all the step's files (attack records, repeat lines, reaction lines, motion lines)
// parse the fuzzer's bytes. Pictures and sounds are looked up as usual (absent: nothing is
// decoded). The target links with -Wl,--wrap=_Z15FindCachedBlockPKc (see CMakeLists.txt).
#pragma once
#include <cstring>
#include <memory>

#include "shell/FileCache.h"

namespace fuzzwrap {
inline std::shared_ptr<const FileBlock> g_input;
inline long g_lookups = 0;

inline void SetInput(const uint8_t* data, size_t size) {
    const int32_t n = size > 1u << 16 ? 1 << 16 : static_cast<int32_t>(size);
    std::shared_ptr<FileBlock> b = NewFileBlock(n);
    if (n) std::memcpy(b->Data, data, static_cast<size_t>(n));
    g_input = b;
}
} // namespace fuzzwrap

std::shared_ptr<const FileBlock> RealFindCachedBlock(const char* path) __asm__("__real__Z15FindCachedBlockPKc");
std::shared_ptr<const FileBlock> WrappedFindCachedBlock(const char* path) __asm__("__wrap__Z15FindCachedBlockPKc");

std::shared_ptr<const FileBlock> WrappedFindCachedBlock(const char* path) {
    const size_t n = path ? std::strlen(path) : 0;
    if (fuzzwrap::g_input && n >= 4 && std::strcmp(path + n - 4, ".txt") == 0) {
        ++fuzzwrap::g_lookups;
        return fuzzwrap::g_input;
    }
    return RealFindCachedBlock(path);
}
