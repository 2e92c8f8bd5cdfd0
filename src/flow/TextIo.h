// Text files of the flow code (configuration, speed file, saves): read and written the way the
// game's text-mode streams see them, plus a small scanf-style reader over a whole file.
//
// Reading turns CR LF into LF (a lone CR stays), like a text-mode stream. Writing turns every
// LF into CR LF and goes through a temporary file that is renamed over the target, so a failed
// or interrupted write never loses the previous file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace flowtext {

// Whole file through the file layer, CR LF -> LF. False when it cannot be opened.
bool ReadTextFile(const char* gamePath, std::string& out);
// LF -> CR LF.
std::string ToCrLf(const std::string& text);
// Writes the text (LF line ends, turned into CR LF) atomically. False on any failure; the old
// file is then unchanged.
bool WriteTextFile(const char* gamePath, const std::string& lfText);
// The same for a scratch file of the game's own (the working copy of a loaded save): atomic,
// but not waited onto the disk.
bool WriteScratchTextFile(const char* gamePath, const std::string& lfText);

// Test hook: replaces the low-level atomic writer (null restores the real one).
using RawWriter = bool (*)(const char* gamePath, const std::string& bytes);
void SetRawWriterForTests(RawWriter writer);

// A plain file name that may be joined to a folder: non-empty, shorter than `maxLen`, no path
// separator ('\\' or '/', found character by character so a Shift-JIS trail byte 0x5C is not
// taken for one), no ':' and no "..", no control characters.
bool IsPlainFileName(const char* name, size_t maxLen);

// Sequential reader with the conventions of fscanf over the file's text.
enum class ScanResult { Ok, Mismatch, End };
class Scanner {
public:
    explicit Scanner(const std::string& text) : s_(text), pos_(0) {}
    // "%d" / "%ld": skips white space, reads an optional sign and decimal digits. A value out of
    // the 32-bit range is clamped. Mismatch leaves the position at the offending character.
    ScanResult ReadInt(int32_t& out);
    // "%Ns": skips white space, then takes up to maxChars non-white characters into out.
    ScanResult ReadToken(std::string& out, size_t maxChars);
    // "%c": the very next character, white space included.
    ScanResult ReadChar(char& out);
    // Back to the start (rewind).
    void Rewind() { pos_ = 0; }
    bool AtEnd() const { return pos_ >= s_.size(); }

private:
    void SkipSpace();
    const std::string& s_;
    size_t pos_;
};

}  // namespace flowtext
