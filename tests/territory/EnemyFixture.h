// Shared set-up of the enemy animation, behaviour and drawing tests: a clean round (from
// TerritoryFixture.h) with an empty file cache, no enemy pictures kept, and helpers that put
// small pictures and data files into the cache.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TerritoryFixture.h"
#include "fighter/Zoom.h"
#include "flow/Config.h"
#include "objects/OptionObjects.h"
#include "state/Camera.h"
#include "shell/FileCache.h"
#include "story/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "territory/EnemyBehaviour.h"
#include "territory/EnemyDraw.h"

namespace enemy_test {

using territory_test::BuildField;
using territory_test::BuildPolygon;

inline void CacheText(const std::string& path, const std::string& bytes) {
    std::shared_ptr<FileBlock> b = NewFileBlock(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(b->Data, bytes.data(), bytes.size());
    ASSERT_TRUE(CacheFile(path.c_str(), b));
}

// A binary PPM of w x h pixels; pixel(x, y) gives 0xRRGGBB.
template <class F>
std::string Ppm(int w, int h, F pixel) {
    std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = pixel(x, y);
            s.push_back(static_cast<char>((c >> 16) & 255));
            s.push_back(static_cast<char>((c >> 8) & 255));
            s.push_back(static_cast<char>(c & 255));
        }
    return s;
}

inline std::string PlainPpm(int w, int h, uint32_t rgb) {
    return Ppm(w, h, [rgb](int, int) { return rgb; });
}

inline void SetActionName(EnemySlot& e, const char* name) {
    std::snprintf(e.ActionName, sizeof e.ActionName, "%s", name);
}

class EnemyTest : public territory_test::TerritoryTest {
protected:
    void SetUp() override {
        TerritoryTest::SetUp();
        ResetFileCache();
        ReleaseEnemyTextures();
        FreeOptionList(&EnemyOptionList);
        ResetZoom();
        UnlockBits = 0;
        DramaFlags = 0;
        LoseDramaNo = 0;
        RoundCount = 1;
        Player1.PosX = 2000;  // far from every enemy unless a test moves it
        Player1.PosY = 2000;
        Player2.PosX = 5000;
        Player2.PosY = 5000;
    }
    void TearDown() override {
        ReleaseEnemyTextures();
        ResetEnemySlots();
        FreeOptionList(&EnemyOptionList);
        ResetFileCache();
        TerritoryTest::TearDown();
    }

    // An occupied slot of the given kind, alive, standing at (x, y) on its ground line.
    static EnemySlot& Occupy(int slot, int32_t kind, int32_t x, int32_t y, int32_t action = 0) {
        EnemySlot& e = EnemySlots[slot];
        e.Kind = kind;
        e.Pos.X = x;
        e.Pos.Y = y;
        e.GroundY = y;
        e.Life = 1000 * 10001;
        e.Action = action;
        e.PrevAction = action;
        e.Facing = 1;
        e.Scale = 100;
        e.Speed = 9;
        e.FrameCount = 4;
        return e;
    }
};

} // namespace enemy_test
