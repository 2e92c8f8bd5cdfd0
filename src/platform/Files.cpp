#include "platform/Files.h"

#include "platform/Text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace platform {
namespace {

bool Exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Splits a UTF-8 disk path into its folder and last component.
void SplitLast(const std::string& p, std::string& dir, std::string& name) {
    size_t s = p.find_last_of('/');
    if (s == std::string::npos) {
        dir = "";
        name = p;
    } else {
        dir = p.substr(0, s + 1);
        name = p.substr(s + 1);
    }
}

// A game path as written on disk, before any case matching: Shift-JIS -> UTF-8 and '\\' -> '/'.
// Plain ASCII paths (nearly all of the game's) are the same in both encodings and skip the
// converter.
std::string DirectPath(const char* gamePath) {
    const size_t n = std::strlen(gamePath);
    bool ascii = true;
    for (size_t i = 0; i < n && ascii; ++i) ascii = static_cast<unsigned char>(gamePath[i]) < 0x80;
    std::string u = ascii ? std::string(gamePath, n) : SjisToUtf8(gamePath, n);
    // In UTF-8 the byte 0x5C is always the ASCII backslash, never part of another character.
    std::replace(u.begin(), u.end(), '\\', '/');
    return u;
}

} // namespace

std::string MapPath(const char* gamePath) {
    std::string u = DirectPath(gamePath);
    if (u.empty() || Exists(u)) return u;

    // Walk the components, matching each case-insensitively where the exact name is missing.
    std::string out;
    size_t i = 0;
    if (u[0] == '/') {
        out = "/";
        i = 1;
    }
    bool lost = false;
    while (i <= u.size()) {
        size_t j = u.find('/', i);
        if (j == std::string::npos) j = u.size();
        std::string comp = u.substr(i, j - i);
        bool last = (j >= u.size());
        if (!comp.empty()) {
            std::string base = out.empty() ? "." : out;
            std::string cand = out + comp;
            if (!lost && !Exists(cand) && comp != "." && comp != "..") {
                bool found = false;
                if (DIR* d = ::opendir(base.c_str())) {
                    while (dirent* e = ::readdir(d)) {
                        if (EqualNoCase(e->d_name, comp)) {
                            cand = out + e->d_name;
                            found = true;
                            break;
                        }
                    }
                    ::closedir(d);
                }
                if (!found) lost = true;
            }
            out = cand;
            if (!last) out += '/';
        } else if (!last) {
            // doubled separator: keep going
        }
        if (last) break;
        i = j + 1;
    }
    return out;
}

FILE* OpenFile(const char* gamePath, const char* mode) { return std::fopen(MapPath(gamePath).c_str(), mode); }

FolderFiles::FolderFiles(const char* gameFolder) : game_(gameFolder ? gameFolder : "") {
    direct_ = DirectPath(game_.c_str()) + "/";
}

int FolderFiles::Open(const char* name) {
    // The exact name first: one system call when it is there, which it nearly always is.
    const std::string exact = direct_ + name;
    const int fd = ::open(exact.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 || (errno != ENOENT && errno != ENOTDIR)) return fd;
    // Then the folder matched case by case (once), the name exactly in it, and else the first
    // name in it that differs only in case.
    if (mapped_.empty()) mapped_ = MapPath((game_ + "\\").c_str());
    if (mapped_ != direct_) {
        const int m = ::open((mapped_ + name).c_str(), O_RDONLY | O_CLOEXEC);
        if (m >= 0 || (errno != ENOENT && errno != ENOTDIR)) return m;
    }
    if (!listed_) {
        listed_ = true;
        if (DIR* d = ::opendir(mapped_.c_str())) {
            while (dirent* e = ::readdir(d)) entries_.emplace_back(e->d_name);
            ::closedir(d);
        }
    }
    for (const std::string& e : entries_)
        if (EqualNoCase(e, name)) return ::open((mapped_ + e).c_str(), O_RDONLY | O_CLOEXEC);
    return -1;
}

bool FileExists(const char* gamePath) { return Exists(MapPath(gamePath)); }

bool RemoveFile(const char* gamePath) { return ::unlink(MapPath(gamePath).c_str()) == 0; }

bool RenameFile(const char* fromGamePath, const char* toGamePath) {
    std::string to = MapPath(toGamePath);
    return std::rename(MapPath(fromGamePath).c_str(), to.c_str()) == 0;
}

bool MakeDir(const char* gamePath) {
    std::string p = MapPath(gamePath);
    return ::mkdir(p.c_str(), 0755) == 0 || Exists(p);
}

std::string CurrentDirectory() {
    char buf[4096];
    if (!::getcwd(buf, sizeof buf)) return ".";
    return Utf8ToSjis(buf, std::strlen(buf));
}

bool SetCurrentDirectory(const char* gamePath) { return ::chdir(MapPath(gamePath).c_str()) == 0; }

bool WildcardMatch(const char* p, const char* s) {
    // Iterative '*' backtracking.
    const char* star = nullptr;
    const char* ss = nullptr;
    while (*s) {
        if (*p == '?' || (*p != '*' && std::tolower(static_cast<unsigned char>(*p)) ==
                                         std::tolower(static_cast<unsigned char>(*s)))) {
            ++p;
            ++s;
        } else if (*p == '*') {
            star = p++;
            ss = s;
        } else if (star) {
            p = star + 1;
            s = ++ss;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == 0;
}

std::vector<std::string> ListFiles(const char* gamePattern) {
    std::vector<std::string> out;
    std::string u = SjisToUtf8(gamePattern, std::strlen(gamePattern));
    std::replace(u.begin(), u.end(), '\\', '/');
    std::string dir, pat;
    SplitLast(u, dir, pat);
    std::string sjisDir = Utf8ToSjis(dir);
    std::string diskDir = dir.empty() ? "." : MapPath(sjisDir.c_str());
    if (DIR* d = ::opendir(diskDir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
            if (WildcardMatch(pat.c_str(), e->d_name)) out.push_back(Utf8ToSjis(e->d_name, std::strlen(e->d_name)));
        }
        ::closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool ReadWholeFile(const char* gamePath, std::string& out) {
    FILE* f = OpenFile(gamePath, "rb");
    if (!f) return false;
    out.clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return true;
}

bool WriteFileAtomic(const char* gamePath, const std::string& data, bool durable) {
    std::string target = MapPath(gamePath);
    std::string tmp = target + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = (std::fflush(f) == 0) && ok;
    if (durable) ok = (::fsync(::fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), target.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

} // namespace platform
