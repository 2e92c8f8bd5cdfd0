// Shared set-up of the round tests: a temporary data folder with the configuration files, a
// picture folder "pic" of small one-colour pictures and the story pictures of fighter "3A", a
// 1024x768 screen, the manual clock, scripted input, and clean round globals.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "state/FighterState.h"
#include "fighter/FrameTextures.h"
#include "fighter/Zoom.h"
#include "flow/Config.h"
#include "state/GameFlags.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "harness/Fixtures.h"
#include "objects/ItemObjects.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "render/Hud.h"
#include "render/StagePictures.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "story/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "territory/Enemy.h"
#include "territory/Round.h"
#include "territory/Territory.h"

namespace round_test {

// A binary PPM of one colour (0xRRGGBB).
inline std::string Ppm(int w, int h, uint32_t rgb) {
    // Builds the header "P6\n<w> <h>\n255\n", then w times h pixels of three bytes each in R, G, B
    // order; an 8 x 6 story picture is this header plus 144 bytes.
    std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int i = 0; i < w * h; ++i) {
        s.push_back(static_cast<char>((rgb >> 16) & 255));
        s.push_back(static_cast<char>((rgb >> 8) & 255));
        s.push_back(static_cast<char>(rgb & 255));
    }
    return s;
}

// A 24-bit BMP of one colour.
inline std::string Bmp(int w, int h, uint32_t rgb) {
    // Each pixel row is padded up to a multiple of four bytes: width 8 gives 24 bytes, width 5
    // gives 15, rounded up to 16. The padding bytes keep the zeros the string starts with.
    const int row = (w * 3 + 3) & ~3;
    const uint32_t dataSize = static_cast<uint32_t>(row * h);
    // The 54 bytes are a 14-byte file header and a 40-byte info header; every field not written
    // stays zero, including compression at offset 30.
    std::string s(54 + dataSize, '\0');
    // Writes v little-endian, lowest byte first, at byte offset at.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 255);
    };
    s[0] = 'B';
    s[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    // A positive height marks the rows as stored bottom-up; since every pixel has the same colour,
    // the row order does not matter here.
    put32(22, static_cast<uint32_t>(h));
    s[26] = 1;
    s[28] = 24;
    put32(34, dataSize);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = 54 + static_cast<size_t>(y) * row + static_cast<size_t>(x) * 3;
            // BMP pixels are stored blue, green, red, the reverse of the 0xRRGGBB argument.
            s[at] = static_cast<char>(rgb & 255);
            s[at + 1] = static_cast<char>((rgb >> 8) & 255);
            s[at + 2] = static_cast<char>((rgb >> 16) & 255);
        }
    return s;
}

// Colour of user picture n (1-based) and of the story pictures.
inline uint32_t PicColour(int n) { return 0x100000u * static_cast<uint32_t>(n) + 0x000840u + static_cast<uint32_t>(n); }
constexpr uint32_t kStory1 = 0x20E020, kStory2 = 0xE02020;

class RoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved so TearDown can return to the working directory the test started in.
        oldDir_ = std::filesystem::current_path().string();
        dir_ = harness::FreshTempDir("round");
        std::filesystem::create_directories(dir_ + "/common/config");
        std::filesystem::create_directories(dir_ + "/pic");
        std::filesystem::create_directories(dir_ + "/3A0");
        ResetFighters();
        Write("common/config/config.xxx", ButtonConfigText(false));
        Write("common/config/speed.xxx", "4\n0\ndefault.sav\n0\n");
        // The story pictures of fighter "3A" go into folder 3A0; they alternate between the two
        // story colours.
        Write("3A0/drama2_001.abdc", Ppm(8, 6, kStory1));
        Write("3A0/drama2_002.abdc", Ppm(8, 6, kStory2));
        Write("3A0/drama1_001.abdc", Ppm(8, 6, kStory1));
        Write("3A0/drama1_002.abdc", Ppm(8, 6, kStory2));
        // The working directory changes only after every file is written, so later relative loads
        // such as "pic/p01.ppm" resolve inside dir_.
        std::filesystem::current_path(dir_);

        platform::ClockSetManual(true);
        platform::input::ScriptEnable(true);
        platform::input::ScriptReset();
        ResetScreen();
        ResetFileCache();
        ResetTerritory();
        ResetEnemySlots();
        ResetRound();
        ResetItemObjects();
        ResetGameFlags();
        ResetFlowState();
        ResetDramaState();
        ResetStory();
        ResetSceneFolder();
        ResetConfig();
        ResetZoom();
        ResetTextWindows();
        ResetModeFlags();
        HumanSide = 1;
        GameMode = 0;
        FrameWaitMs = 1;
        FrameWaitMul = 2;
    }
    void TearDown() override {
        // The device is released only if OpenDevice got past CreateDevice. A batch left open by a
        // failed assertion is ended before the device is destroyed.
        if (device_) {
            if (platform::BatchOpen()) platform::EndBatch();
            platform::ReleaseTexture(HudTexture);
            platform::DestroyDevice();
        }
        ResetStagePictures();
        ResetRound();
        ResetTerritory();
        ResetEnemySlots();
        ResetFrameTextures();
        ResetFileCache();
        platform::input::ScriptReset();
        platform::input::ScriptEnable(false);
        platform::ClockSetManual(false);
        std::filesystem::current_path(oldDir_);
    }

    // Paths are relative to dir_, and the parent folder must already exist. Binary mode keeps the
    // PPM and BMP bytes unchanged.
    void Write(const std::string& rel, const std::string& bytes) {
        std::ofstream out(dir_ + "/" + rel, std::ios::binary);
        out << bytes;
    }
    // n user pictures p01.ppm .. of 64 x 48 (4:3, the screen's own shape).
    void WritePictures(int n) {
        for (int i = 1; i <= n; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "pic/p%02d.ppm", i);
            // Each picture gets its own colour: p01 is 0x100841 and p02 is 0x200842.
            Write(name, Ppm(64, 48, PicColour(i)));
        }
    }

    static void Key(int vk, bool down) { platform::input::ScriptKey(vk, down); }

    // A headless back buffer with the HUD atlas: transparent but for the white border texel.
    void OpenDevice() {
        // If this assertion fails, the method returns before device_ is set, so TearDown does not
        // touch the device.
        ASSERT_TRUE(platform::CreateDevice(ScreenWidth, ScreenHeight));
        device_ = true;
        std::vector<uint32_t> atlas(192u * 700u, 0u);
        // Index 4 x 192 is column 0 of row 4, the only opaque texel in the 192 x 700 atlas.
        atlas[4u * 192u] = 0xFFFFFFFFu;
        HudTexture = platform::CreateTextureFromPixels(atlas.data(), 192, 700);
    }
    // One frame of the round scene (over the backdrop, as the scene composer draws it, when asked);
    // the frame's pixels into pixels_.
    void DrawFrame(bool backdrop = false) {
        // Clears to opaque black, so any pixel the scene leaves undrawn reads 0x000000 through Px.
        platform::ClearBackBuffer(0xFF000000u);
        ASSERT_TRUE(platform::BeginBatch());
        // The backdrop is drawn before the cut scene so the scene lies on top of it.
        if (backdrop) DrawBackdrop();
        DrawCutScene();
        platform::EndBatch();
        ASSERT_TRUE(platform::Present());
        int w = 0, h = 0;
        ASSERT_TRUE(platform::ReadBackBuffer(pixels_, w, h));
        width_ = w;
    }
    // Indexes row-major by the width read back. The mask drops the top byte so results compare
    // directly with 0xRRGGBB colours such as PicColour(n).
    uint32_t Px(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x] & 0xFFFFFFu; }

    std::string dir_, oldDir_;
    bool device_ = false;
    std::vector<uint32_t> pixels_;
    int width_ = 0;
};

} // namespace round_test
