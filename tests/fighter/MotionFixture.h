// A clean fight state for the motion, zoom, timer and chain tests: both fighter records at their
// start values, the zoom and camera at 1:1, empty stage tables and an empty file cache.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "combat/Gauge.h"
#include "state/FighterState.h"
#include "fighter/StatusTimers.h"
#include "fighter/Zoom.h"
#include "state/GameFlags.h"
#include "objects/ItemObjects.h"
#include "state/Camera.h"
#include "render/StageLayers.h"
#include "state/StageObjects.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "state/DramaState.h"
#include "state/EnemySlots.h"

class MotionTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        ResetFighters();
        ResetZoom();
        ResetCamera();
        ResetStageLayers();
        ResetStageObjects();
        ResetItemObjects();
        ResetEnemySlots();
        ResetDramaState();
        ResetGameFlags();
        ResetStatusTimers();
        ResetFileCache();
        SetupScreenGeometry(1024, 768);
        FrameWaitMul = 2;
    }

    // Caches a text file under an exact game path.
    static void CacheText(const std::string& path, const std::string& text) {
        auto block = NewFileBlock(static_cast<int32_t>(text.size()));
        std::memcpy(block->Data, text.data(), text.size());
        ASSERT_TRUE(CacheFile(path.c_str(), block));
    }

    static void SetActionName(FighterState& f, const char* name) {
        std::snprintf(f.ActionName, sizeof f.ActionName, "%s", name);
    }
};
