#include "harness/Fixtures.h"

#include <filesystem>

namespace harness {
std::string FreshTempDir(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path p = fs::temp_directory_path() / ("vantleaf_test_" + name);
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::create_directories(p);
    return p.string();
}
} // namespace harness
