// What the benchmark files share.
#pragma once
#include <string>

// The sample data tree, written once per run into a temporary folder.
const std::string& BenchSampleRoot();
