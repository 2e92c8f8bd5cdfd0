// The builder's sample writers. Each one writes the data files that its part of the game reads,
// under the data root (a UTF-8 disk folder), using the writers of Writers.h. main.cpp calls them
// in the order of the list there.
#pragma once
#include <string>

// Common sounds under common\ot (cut, menu and announcer sounds).
void WriteSampleCommon(const std::string& root);
