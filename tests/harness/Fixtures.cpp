#include "harness/Fixtures.h"

#include "sampledata/Samples.h"
#include "platform/Input.h"
#include "shell/Input.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace harness {
namespace {

// The folders made here, each removed when the process that made it ends (a child forked for a
// death test removes its own, never its parent's).
class TempDirs {
public:
    void Add(const std::string& dir) {
        std::lock_guard<std::mutex> lock(m_);
        const pid_t pid = ::getpid();
        for (const auto& d : dirs_)
            if (d.first == dir && d.second == pid) return;
        dirs_.emplace_back(dir, pid);
    }
    ~TempDirs() {
        for (const auto& d : dirs_) {
            if (d.second != ::getpid()) continue;
            std::error_code ec;
            std::filesystem::remove_all(d.first, ec);
        }
    }

private:
    std::mutex m_;
    std::vector<std::pair<std::string, pid_t>> dirs_;
};

TempDirs& Made() {
    static TempDirs dirs;
    return dirs;
}

} // namespace

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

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

const std::string& SampleDataMaster() {
    static const std::string master = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        const char* env = std::getenv("VANTLEAF_SAMPLE_DATA");
        std::string dir = env && *env ? env : VANTLEAF_SAMPLE_DATA_DEFAULT;
        // The build writes its stamp after the whole tree, so a half-written tree is never used.
        if (fs::exists(fs::path(dir) / "sample_data.stamp", ec)) return dir;
        dir = FreshTempDir("sample_master");
        WriteSampleData(dir);
        return dir;
    }();
    return master;
}

void CopySampleData(const std::string& dir) {
    namespace fs = std::filesystem;
    fs::copy(SampleDataMaster(), dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::error_code ec;
    fs::remove(fs::path(dir) / "sample_data.stamp", ec);
}

void ReadKeyPress(int vk) {
    if (vk != 0) platform::input::ScriptKey(vk, true);
    platform::input::BeginTick();
    FPollInput();
    if (vk != 0) platform::input::ScriptKey(vk, false);
}

} // namespace harness
