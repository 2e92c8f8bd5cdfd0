// Shift-JIS (CP932) helpers. All text inside the game is Shift-JIS bytes; only the platform
// converts, at its boundary (drawing text, message boxes, window titles, file names).
#pragma once
#include <cstddef>
#include <string>

namespace platform {

// True for a Shift-JIS lead byte (0x81-0x9F, 0xE0-0xFC): the next byte belongs to it.
inline bool IsSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Byte length of the character starting at s[i] within n bytes (1 or 2; a lead byte at
// the very end counts as 1 so a scan never runs past the buffer).
inline size_t SjisCharLen(const char* s, size_t i, size_t n) {
    return (IsSjisLead(static_cast<unsigned char>(s[i])) && i + 1 < n) ? 2 : 1;
}

std::string SjisToUtf8(const char* s, size_t n);
inline std::string SjisToUtf8(const std::string& s) { return SjisToUtf8(s.data(), s.size()); }
std::string Utf8ToSjis(const char* s, size_t n);
inline std::string Utf8ToSjis(const std::string& s) { return Utf8ToSjis(s.data(), s.size()); }

} // namespace platform
