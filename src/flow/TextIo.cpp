/*
 * Reads and writes the flow code's text files with text-mode line ends, and scans their content
 * the way fscanf would. Reading drops the CR of each CR LF pair. Writing turns every LF into CR
 * LF, then hands the bytes to the test writer when one is set, else to the file layer's atomic
 * write. Scanner keeps a reference to the text, so that string must outlive it; its reads share
 * one position, which Rewind resets.
 */
#include "flow/TextIo.h"

#include <cctype>
#include <cstring>

#include "platform/Files.h"
#include "platform/Text.h"

namespace flowtext {

namespace {
RawWriter g_writer = nullptr;

bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

bool ReadTextFile(const char* gamePath, std::string& out) {
    std::string raw;
    if (!platform::ReadWholeFile(gamePath, raw)) return false;
    out.clear();
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // Only a CR directly before an LF is dropped, so "a\r\r\nb" reads as "a\r\nb".
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        out.push_back(raw[i]);
    }
    return true;
}

std::string ToCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        // A CR LF already in the text becomes CR CR LF, so callers pass text with LF line ends.
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

bool WriteTextFile(const char* gamePath, const std::string& lfText) {
    const std::string bytes = ToCrLf(lfText);
    if (g_writer) return g_writer(gamePath, bytes);
    return platform::WriteFileAtomic(gamePath, bytes);
}

bool WriteScratchTextFile(const char* gamePath, const std::string& lfText) {
    const std::string bytes = ToCrLf(lfText);
    if (g_writer) return g_writer(gamePath, bytes);
    // The false passed to the file layer is the only difference from WriteTextFile.
    return platform::WriteFileAtomic(gamePath, bytes, false);
}

void SetRawWriterForTests(RawWriter writer) { g_writer = writer; }

bool IsPlainFileName(const char* name, size_t maxLen) {
    if (!name) return false;
    const size_t n = std::strlen(name);
    if (n == 0 || n >= maxLen) return false;
    // ".." is refused anywhere in the bytes, so "a..b" is refused as well.
    if (std::strstr(name, "..")) return false;
    for (size_t i = 0; i < n;) {
        // Stepping by whole Shift-JIS characters means only single-byte characters are tested.
        const size_t len = platform::SjisCharLen(name, i, n);
        if (len == 1) {
            const unsigned char c = static_cast<unsigned char>(name[i]);
            if (c == '\\' || c == '/' || c == ':' || c < 0x20 || c == 0x7F) return false;
        }
        i += len;
    }
    return true;
}

void Scanner::SkipSpace() {
    while (pos_ < s_.size() && IsSpace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
}

ScanResult Scanner::ReadInt(int32_t& out) {
    SkipSpace();
    if (pos_ >= s_.size()) return ScanResult::End;
    size_t p = pos_;
    bool neg = false;
    if (s_[p] == '+' || s_[p] == '-') {
        neg = s_[p] == '-';
        ++p;
    }
    // A sign with no digit after it, or no digit at all, is a mismatch; pos_ then stays after the
    // skipped white space, before any sign.
    if (p >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[p]))) return ScanResult::Mismatch;
    int64_t v = 0;
    while (p < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p]))) {
        // Once v reaches 10^10, further digits are read but no longer added, so v cannot overflow;
        // "99999999999" yields INT32_MAX.
        if (v < 10000000000LL) v = v * 10 + (s_[p] - '0');
        ++p;
    }
    if (neg) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    out = static_cast<int32_t>(v);
    pos_ = p;
    return ScanResult::Ok;
}

ScanResult Scanner::ReadToken(std::string& out, size_t maxChars) {
    SkipSpace();
    if (pos_ >= s_.size()) return ScanResult::End;
    out.clear();
    // At most maxChars bytes are taken; the rest of a longer token stays for the next read.
    while (pos_ < s_.size() && out.size() < maxChars && !IsSpace(static_cast<unsigned char>(s_[pos_]))) {
        out.push_back(s_[pos_++]);
    }
    return ScanResult::Ok;
}

// Unlike the other reads, no white space is skipped here.
ScanResult Scanner::ReadChar(char& out) {
    if (pos_ >= s_.size()) return ScanResult::End;
    out = s_[pos_++];
    return ScanResult::Ok;
}

}  // namespace flowtext
