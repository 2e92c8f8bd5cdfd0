#include "harness/Fixtures.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace harness {
std::string FreshTempDir(const std::string& name) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run side by side out of each other's folders.
    fs::path p = fs::temp_directory_path() / ("vantleaf_test_" + name + "_" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::create_directories(p);
    return p.string();
}
} // namespace harness
