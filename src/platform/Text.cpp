/*
 * Converts text between CP932 and UTF-8 through iconv, opening a fresh converter for every call.
 */
#include "platform/Text.h"

#include <iconv.h>

#include <mutex>

namespace platform {
namespace {

std::string Convert(const char* to, const char* from, const char* s, size_t n) {
    std::string out;
    if (n == 0) return out;
    // If the converter cannot be opened, the input bytes come back unconverted.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(s, n);
    // Room for four output bytes per input byte plus slack; the unused tail is cut off before
    // returning.
    out.resize(n * 4 + 8);
    char* in = const_cast<char*>(s);
    size_t inLeft = n;
    char* o = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
        if (r == static_cast<size_t>(-1)) {
            // An invalid or cut byte: emit '?' and go on with the next byte.
            if (outLeft == 0) break;
            *o++ = '?';
            --outLeft;
            ++in;
            --inLeft;
        }
    }
    // Whatever iconv did not fill is trimmed away.
    out.resize(out.size() - outLeft);
    iconv_close(cd);
    return out;
}

} // namespace

std::string SjisToUtf8(const char* s, size_t n) { return Convert("UTF-8", "CP932", s, n); }
std::string Utf8ToSjis(const char* s, size_t n) { return Convert("CP932", "UTF-8", s, n); }

} // namespace platform
