// Shared set-up of the hit tests: clean fighter records, cache and zoom, and small cached files.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "combat/Hits.h"
#include "state/FighterState.h"
#include "fighter/Zoom.h"
#include "state/Zoom.h"
#include "state/GameFlags.h"
#include "state/Camera.h"
#include "shell/FileCache.h"
#include "state/EnemySlots.h"

namespace combat_test {

inline void CacheBytes(const std::string& path, const std::string& bytes) {
    auto block = NewFileBlock(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(block->Data, bytes.data(), bytes.size());
    ASSERT_TRUE(CacheFile(path.c_str(), block));
}

inline void SetName(FighterState& f, const char* name) {
    std::snprintf(f.ActionName, sizeof f.ActionName, "%s", name);
}

inline void SetId(FighterState& f, const char* id, int32_t no) {
    std::snprintf(f.FighterId, sizeof f.FighterId, "%s", id);
    f.FighterNo = no;
}

// Two plain fighters for a hit: 3A and 2A, 64 x 128 frames at scale 100, 1000 life, level,
// attack and defence 1.
inline void SetUpPlainFighters() {
    SetId(Player1, "3A", 3);
    SetId(Player2, "2A", 2);
    for (FighterState* f : {&Player1, &Player2}) {
        f->ImageInfo.Width = 64;
        f->ImageInfo.Height = 128;
        f->Scale = 100;
        f->MaxLife = 1000;
        f->Life = 1000;
        f->Level = 1;
        f->Attack = 1;
        f->Defence = 1;
    }
}

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    static void ResetAll() {
        ResetFighters();
        ResetFileCache();
        ResetZoom();
        ResetCamera();
        ResetEnemySlots();
        ResetGameFlags();
    }
};

}  // namespace combat_test
