#include "platform/Files.h"

#include "platform/Text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cctype>
#include <cstring>

namespace platform {
namespace {

bool Exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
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

// Creates a new temporary file of its own beside `name` in the folder: a fresh name each time,
// created exclusively and never through a link, so neither a stray entry of any kind nor a
// second writer of the same file can share it, redirect it or block it.
int CreateTempBeside(int dirFd, const std::string& name, std::string& tmpName) {
    static std::atomic<uint64_t> counter{0};
    // The target's name helps a person tell what a leftover was for; a long one is cut (at a
    // character's start) so the temporary name stays within a file name's limit.
    size_t keep = std::min<size_t>(name.size(), 64);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    const std::string stem = "." + name.substr(0, keep) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec ts{};
        ::clock_gettime(CLOCK_REALTIME, &ts);
        uint64_t x = (static_cast<uint64_t>(::getpid()) << 32) ^ static_cast<uint64_t>(ts.tv_nsec) ^
                     (static_cast<uint64_t>(ts.tv_sec) << 20) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
        // splitmix64 finish: neighbouring inputs give unrelated names.
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        x ^= x >> 31;
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "%012llx.tmp", static_cast<unsigned long long>(x & 0xFFFFFFFFFFFFull));
        tmpName = stem + suffix;
        const int fd = ::openat(dirFd, tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool SameFileName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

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
                        if (SameFileName(e->d_name, comp)) {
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
        if (SameFileName(e, name)) return ::open((mapped_ + e).c_str(), O_RDONLY | O_CLOEXEC);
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
    const std::string disk(buf);
    // The game's text can spell only some names: a character Shift-JIS lacks (é, an emoji)
    // comes out as '?', a yen sign as the separator '\\', a wave dash back as a fullwidth
    // tilde, and a backslash in a name reads as a separator. Such a spelling would name
    // another folder or none; the folder is then spelled relative to itself.
    if (disk.find('\\') != std::string::npos) return ".";
    std::string text = Utf8ToSjis(disk);
    if (SjisToUtf8(text) != disk) return ".";
    return text;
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
    const std::string target = MapPath(gamePath);
    std::string dir, name;
    SplitLast(target, dir, name);
    if (name.empty() || name == "." || name == "..") return false;
    // Everything happens relative to the folder opened once, so the temporary file and the
    // rename stay in the same folder even if its path is changed meanwhile.
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return false;
    std::string tmpName;
    const int fd = CreateTempBeside(dirFd, name, tmpName);
    if (fd < 0) {
        ::close(dirFd);
        return false;
    }
    bool ok = WriteAll(fd, data);
    // A rewrite keeps the permissions the file had.
    struct stat old;
    if (ok && ::fstatat(dirFd, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
        ok = ::fchmod(fd, old.st_mode & 0777) == 0;
    if (ok && durable) ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    // The rename replaces whatever has the target's name, a link included (never the file a
    // link points to).
    if (ok) ok = ::renameat(dirFd, tmpName.c_str(), dirFd, name.c_str()) == 0;
    if (!ok) {
        ::unlinkat(dirFd, tmpName.c_str(), 0);
    } else if (durable) {
        // The rename itself reaches the disk with the folder.
        ::fsync(dirFd);
    }
    ::close(dirFd);
    return ok;
}

} // namespace platform
