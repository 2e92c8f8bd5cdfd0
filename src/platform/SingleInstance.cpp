#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>

namespace platform {
namespace {
std::mutex g_mutex;
std::string g_dir;   // override (tests)
std::string g_path;  // last path built
int g_fd = -1;

std::string LockPath(const char* name) {
    std::string dir = g_dir;
    std::string file = std::string(name ? name : "instance") + ".lock";
    if (dir.empty()) {
        const char* rt = std::getenv("XDG_RUNTIME_DIR");
        if (rt && *rt) {
            dir = rt;
        } else {
            // /tmp is shared by every user: keep one lock per user.
            dir = "/tmp";
            file = std::string(name ? name : "instance") + "-" + std::to_string(getuid()) + ".lock";
        }
    }
    return dir + "/" + file;
}
} // namespace

bool AcquireSingleInstance(const char* name) {
    std::lock_guard<std::mutex> lk(g_mutex);
    if (g_fd >= 0) return false; // this process holds it already
    g_path = LockPath(name);
    const int fd = open(g_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true; // no place for the lock: do not keep the game from starting
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    g_fd = fd;
    return true;
}

void ReleaseSingleInstance() {
    std::lock_guard<std::mutex> lk(g_mutex);
    if (g_fd < 0) return;
    flock(g_fd, LOCK_UN);
    close(g_fd);
    g_fd = -1;
}

void SetSingleInstanceDir(const char* dir) {
    std::lock_guard<std::mutex> lk(g_mutex);
    g_dir = dir ? dir : "";
}

const char* SingleInstancePath(const char* name) {
    std::lock_guard<std::mutex> lk(g_mutex);
    g_path = LockPath(name);
    return g_path.c_str();
}

} // namespace platform
