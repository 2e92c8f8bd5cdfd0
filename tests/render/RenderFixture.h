// Shared set-up of the scene drawing tests: clean globals, small pictures and layer files
// cached in memory, and a headless back buffer to probe.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "state/FighterState.h"
#include "fighter/Zoom.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "state/GameFlags.h"
#include "objects/ItemObjects.h"
#include "platform/Graphics.h"
#include "render/Background.h"
#include "state/Camera.h"
#include "render/SceneColour.h"
#include "render/SceneThreads.h"
#include "render/StageLayers.h"
#include "state/StageObjects.h"
#include "render/StagePictures.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "state/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "state/EnemySlots.h"
#include "territory/Round.h"

namespace render_test {

inline void CacheBytes(const std::string& path, const std::string& bytes) {
    auto block = NewFileBlock(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(block->Data, bytes.data(), bytes.size());
    ASSERT_TRUE(CacheFile(path.c_str(), block));
}

// A binary PPM picture; pixel (x, y) coloured by colourAt(x, y) as 0xRRGGBB.
template <class F>
std::string PpmOf(int w, int h, F colourAt) {
    std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = colourAt(x, y);
            s.push_back(static_cast<char>((c >> 16) & 255));
            s.push_back(static_cast<char>((c >> 8) & 255));
            s.push_back(static_cast<char>(c & 255));
        }
    return s;
}
inline std::string Ppm(int w, int h, uint32_t rgb = 0xFFFFFF) {
    return PpmOf(w, h, [rgb](int, int) { return rgb; });
}

// A texture of one colour (for slots that only need to be present, or a plain sheet to cut).
inline platform::Texture* PlainTexture(int w, int h, uint32_t argb = 0xFFFFFFFFu) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, argb);
    return platform::CreateTextureFromPixels(px.data(), w, h);
}

inline int Chan(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255); }

inline ::testing::AssertionResult Near(uint32_t got, uint32_t want, int tol = 3) {
    for (int s : {0, 8, 16})
        if (std::abs(Chan(got, s) - Chan(want, s)) > tol) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "got 0x%08X want 0x%08X", unsigned(got), unsigned(want));
            return ::testing::AssertionFailure() << buf;
        }
    return ::testing::AssertionSuccess();
}

// Clean scene globals: a 1024 x 768 screen, an empty cache, no pictures, camera at rest,
// fighters at their start values, no thread running.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetScreen();
        ResetFileCache();
        ResetStagePictures();
        ResetStageLayers();
        ResetCamera();
        ResetBackground();
        ResetSceneLook();
        ResetZoom();
        ResetFighters();
        ResetEnemySlots();
        ResetItemObjects();
        ResetStageObjects();
        ResetGameFlags();
        ResetStory();
        ResetDramaState();
        ResetStory();
        ResetRound();
        ResetSceneFolder();
        ResetModeFlags();
        ResetSceneThreadOverrides();
        SetSceneThreadOverride(SceneThread::Round, 0);
        SetSceneThreadOverride(SceneThread::Gym, 0);
        SetSceneThreadOverride(SceneThread::Story, 0);
        SetSceneThreadOverride(SceneThread::Title, 0);
        SetSceneThreadOverride(SceneThread::Gallery, 0);
        SetSceneThreadOverride(SceneThread::Loading, 0);
        MouseButton = 0;
        MouseHeld = 0;
        MousePoint.x = 0;
        MousePoint.y = 0;
        MouseScale.x = 1.0f;
        MouseScale.y = 1.0f;
        SetFolder("3A", "stage");
        baseline_ = platform::LiveTextureCount();
    }
    void TearDown() override {
        if (device_) {
            if (platform::BatchOpen()) platform::EndBatch();
            platform::DestroyDevice();
        }
        ResetStagePictures();
        ResetFileCache();
        ResetSceneThreadOverrides();
        ResetScreen();
        EXPECT_EQ(platform::LiveTextureCount(), baseline_);
    }
    static void SetFolder(const char* folder, const char* kind) {
        std::snprintf(StageFolder, sizeof StageFolder, "%s", folder);
        std::snprintf(SceneKind, sizeof SceneKind, "%s", kind);
    }
    // A headless back buffer of the screen size, cleared to black, with the batch open.
    void OpenFrame(int w = 1024, int h = 768) {
        if (!device_) {
            ASSERT_TRUE(platform::CreateDevice(w, h));
            device_ = true;
        }
        platform::ClearBackBuffer(0xFF000000u);
        ASSERT_TRUE(platform::BeginBatch());
    }
    void CloseFrame() {
        platform::EndBatch();
        ASSERT_TRUE(platform::Present());
        int w = 0, h = 0;
        ASSERT_TRUE(platform::ReadBackBuffer(pixels_, w, h));
        width_ = w;
        height_ = h;
    }
    uint32_t Px(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
        return pixels_[static_cast<size_t>(y) * width_ + x];
    }
    // Installs a picture as the stage picture (as the loader would).
    void SetStagePicture(platform::Texture* tex) {
        platform::ReleaseTexture(StageTexture);
        StageTexture = tex;
        StageImageInfo = platform::GetTextureInfo(tex);
    }

    bool device_ = false;
    std::vector<uint32_t> pixels_;
    int width_ = 0, height_ = 0;
    size_t baseline_ = 0;
};

} // namespace render_test
