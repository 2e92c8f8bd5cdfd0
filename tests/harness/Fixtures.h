// Small helpers shared by the test suites.
#pragma once
#include <string>

namespace harness {
// A fresh, empty temporary folder for one test (removed at the next call with the same name, and
// when the process ends).
std::string FreshTempDir(const std::string& name);
} // namespace harness
