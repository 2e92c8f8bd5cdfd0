// Small helpers shared by the test suites.
#pragma once
#include <string>

namespace harness {
// A fresh, empty temporary folder for one test (removed at the next call with the same name, and
// when the process ends).
std::string FreshTempDir(const std::string& name);

// A whole file's bytes ("" when it cannot be read).
std::string FileBytes(const std::string& path);
// Writes a whole file of these bytes, replacing one of that name.
void PutFileBytes(const std::string& path, const std::string& bytes);

// The sample data tree that the build writes once (the build folder's "sample_data", made by the
// sample data builder of the same build; $VANTLEAF_SAMPLE_DATA names another). Tests copy it and
// never change it. Where the build has not written it (a test program run by hand elsewhere), the
// tree is written once per process into a temporary folder.
const std::string& SampleDataMaster();
// Copies the sample data tree into the folder dir (which exists; files already there are replaced).
void CopySampleData(const std::string& dir);

// One tick's read of player 1's keyboard (scripted input): the key pressed (0: none) is down as a
// new press when the tick begins and FPollInput reads it, and let go after the read, so the
// players' codes are this tick's as a screen that waits for a press reads them.
void ReadKeyPress(int vk);
} // namespace harness
