// Shared set-up of the fighter action and animation tests: clean globals, and small cached
// files (attack files, repeat files, frame pictures) built in memory.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fighter/Animation.h"
#include "state/FighterState.h"
#include "fighter/FrameTextures.h"
#include "fighter/StatusTimers.h"
#include "fighter/Zoom.h"
#include "flow/Config.h"
#include "state/GameFlags.h"
#include "flow/ModeThreads.h"
#include "state/Camera.h"
#include "shell/FileCache.h"
#include "state/DramaState.h"
#include "state/EnemySlots.h"

namespace fighter_test {

// Caches a text (or any bytes) under a game path.
inline void CacheBytes(const std::string& path, const std::string& bytes) {
    auto block = NewFileBlock(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(block->Data, bytes.data(), bytes.size());
    ASSERT_TRUE(CacheFile(path.c_str(), block));
}

// A w x h binary PPM picture of one colour.
inline std::string Ppm(int w, int h, unsigned char r = 200, unsigned char g = 80, unsigned char b = 40) {
    std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int i = 0; i < w * h; ++i) {
        s.push_back(static_cast<char>(r));
        s.push_back(static_cast<char>(g));
        s.push_back(static_cast<char>(b));
    }
    return s;
}

inline void CachePicture(const std::string& path, int w = 4, int h = 8) { CacheBytes(path, Ppm(w, h)); }

// An action of a fighter folder ("3A0"): its attack file (nine values, frame count last) and
// frames 001..frames.
inline void CacheAction(const std::string& folder, const std::string& name, int frames, int strength = 2,
                        int attackKind = 1, int holdFlag = 0) {
    char text[200];
    std::snprintf(text, sizeof text, "%d %d 3 40 1 %d 0 0 %d\r\n", strength, attackKind, holdFlag, frames);
    CacheBytes(folder + "\\" + name + "_attack.txt", text);
    for (int f = 1; f <= frames; ++f) {
        char path[120];
        std::snprintf(path, sizeof path, "%s\\%s_%03d.abdc", folder.c_str(), name.c_str(), f);
        CachePicture(path);
    }
}

inline void SetName(FighterState& f, const char* name) {
    std::snprintf(f.ActionName, sizeof f.ActionName, "%s", name);
    std::snprintf(f.LastActionName, sizeof f.LastActionName, "%s", name);
}

class FighterTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    static void ResetAll() {
        ResetFrameTextures();
        ResetFighters();
        ResetFileCache();
        ResetAnimation();
        ResetZoom();
        ResetStatusTimers();
        ResetCamera();
        ResetDramaState();
        ResetGameFlags();
        ResetEnemySlots();
        ResetConfig();
        ResetModeFlags();
        SetRoundThreadRunning(true);
    }
};

} // namespace fighter_test
