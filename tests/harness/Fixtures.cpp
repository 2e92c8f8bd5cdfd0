#include "harness/Fixtures.h"

#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace harness {
namespace {

// The folders this process made, removed when it ends. A child it forks (a death test) ends
// without touching them.
class TempDirs {
public:
    void Add(const std::string& dir) {
        std::lock_guard<std::mutex> lock(m_);
        for (const std::string& d : dirs_)
            if (d == dir) return;
        dirs_.push_back(dir);
    }
    ~TempDirs() {
        if (::getpid() != owner_) return;
        for (const std::string& d : dirs_) {
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        }
    }

private:
    std::mutex m_;
    std::vector<std::string> dirs_;
    const pid_t owner_ = ::getpid();
};

TempDirs& Made() {
    static TempDirs dirs;
    return dirs;
}

} // namespace

std::string FreshTempDir(const std::string& name) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run side by side out of each other's folders.
    fs::path p = fs::temp_directory_path() / ("vantleaf_test_" + name + "_" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::create_directories(p);
    Made().Add(p.string());
    return p.string();
}
} // namespace harness
