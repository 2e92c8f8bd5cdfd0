// Shared set-up of the option-object, companion and item tests: a clean round on a 1024x768
// back buffer with player 1 as the human side, empty lists, an empty file cache, and helpers
// that put small pictures and text files into the cache.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "state/FighterState.h"
#include "fighter/Zoom.h"
#include "state/Zoom.h"
#include "state/GameFlags.h"
#include "objects/OptionObjects.h"
#include "platform/Graphics.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "territory/Enemy.h"
#include "territory/Round.h"
#include "territory/Territory.h"

namespace objects_test {

inline void CacheText(const std::string& path, const std::string& bytes) {
    std::shared_ptr<FileBlock> b = NewFileBlock(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(b->Data, bytes.data(), bytes.size());
    ASSERT_TRUE(CacheFile(path.c_str(), b));
}

// A plain binary PPM picture of w x h pixels.
inline std::string Picture(int w, int h) {
    std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    s.append(static_cast<size_t>(w) * h * 3, '\x40');
    return s;
}

inline void ReleasePool() { ReleaseOptionTextures(); }

class ObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetScreen();
        ResetTerritory();
        ResetFighters();
        ResetEnemySlots();
        ResetRound();
        ResetFileCache();
        ResetZoom();
        FreeOptionList(&EnemyOptionList);
        FreeOptionList(&PlayerOptionList);
        FreeOptionList(&SpareOptionList);
        ReleasePool();
        HumanSide = 1;
        FrameRandom = 5;
        Player1.Freeze = 0;
        Player2.Freeze = 0;
    }
    void TearDown() override {
        FreeOptionList(&EnemyOptionList);
        FreeOptionList(&PlayerOptionList);
        FreeOptionList(&SpareOptionList);
        ReleasePool();
        ResetFileCache();
        ResetEnemySlots();
        ResetTerritory();
    }
    static void Field() {
        FreePointList(MyPoint_head);
        AddPoint(MyPoint_head, 0, 0, 2);
        AddPoint(MyPoint_head, 1000, 0, 3);
        AddPoint(MyPoint_head, 1000, 700, 0);
        AddPoint(MyPoint_head, 0, 700, 1);
        AddPoint(MyPoint_head, 0, 0, 2);
    }
};

} // namespace objects_test
