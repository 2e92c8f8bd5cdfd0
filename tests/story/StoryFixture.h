// Clean story globals, a 1024 x 768 screen, an empty file cache, a small event picture and no
// mode thread running; helpers to put drama files into the cache.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "state/FighterState.h"
#include "flow/Config.h"
#include "state/GameFlags.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "objects/OptionObjects.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "state/SceneRecords.h"
#include "render/SceneThreads.h"
#include "render/StageLayers.h"
#include "render/StagePictures.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/EventActor.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "territory/Round.h"

namespace story_test {

// Wraps the bytes in a new file block and registers it under the path. The copy is skipped for an
// empty string, so a zero-length file can still be cached. The ASSERT_TRUE returns only from this
// helper; the calling test goes on after a failed cache.
inline void Cache(const std::string& path, const std::string& bytes) {
    auto block = NewFileBlock(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(block->Data, bytes.data(), bytes.size());
    ASSERT_TRUE(CacheFile(path.c_str(), block));
}

// Formats up to two ints into a 160-byte buffer, cutting off anything longer. For example,
// Name("_0pt_%03d.txt", 7) gives "_0pt_007.txt".
inline std::string Name(const char* fmt, int a, int b = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// Each story test starts from reset globals, a 1024 x 768 screen, every listed scene thread
// override at 0, scene "3A"/0/"drama3" and a 64 x 64 event texture.
class StoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen is reset before its geometry is set; the geometry set after the reset is the
        // one the tests see.
        ResetScreen();
        SetupScreenGeometry(1024, 768);
        ResetFileCache();
        ResetStagePictures();
        ResetStageLayers();
        ResetFighters();
        ResetGameFlags();
        ResetSceneFolder();
        ResetModeFlags();
        ResetTextWindows();
        ResetStory();
        FreeOptionList(&EnemyOptionList);
        ResetInput();
        ResetSceneThreadOverrides();
        // The overrides are cleared first, and then each scene thread is given an explicit
        // override of 0.
        for (SceneThread t : {SceneThread::Round, SceneThread::Gym, SceneThread::Story, SceneThread::Title,
                              SceneThread::Gallery, SceneThread::Loading})
            SetSceneThreadOverride(t, 0);
        GameMode = 0;
        UnlockBits = 1;
        DramaFlags = 0;
        SongNo = 0;
        FrameWaitMul = 2;
        MouseScale.x = 1.0f;
        MouseScale.y = 1.0f;
        SetScene("3A", 0, "drama3");
        // A non-empty text nobody reveals: the actor restarts only at its last frame.
        std::snprintf(MessageWindow1.Text, sizeof MessageWindow1.Text, "%s", "a");
        MessageWindow1.Shown = 0;
        // Every pixel has all bits set. EventImageInfo is read back from the texture just made, so
        // the two stay consistent.
        const std::vector<uint32_t> px(64 * 64, 0xFFFFFFFFu);
        EventTexture = platform::CreateTextureFromPixels(px.data(), 64, 64);
        EventImageInfo = platform::GetTextureInfo(EventTexture);
    }
    // The story is reset before the option list and the pictures are freed, and the screen is
    // reset last.
    void TearDown() override {
        ResetStory();
        FreeOptionList(&EnemyOptionList);
        ResetStagePictures();
        ResetFileCache();
        ResetSceneThreadOverrides();
        ResetInput();
        ResetScreen();
    }
    // Each copy goes through "%s" with the buffer size, so an over-long folder or name is cut to
    // fit.
    static void SetScene(const char* folder, int folderNo, const char* name) {
        std::snprintf(DramaFolder, sizeof DramaFolder, "%s", folder);
        DramaFolderNo = folderNo;
        std::snprintf(DramaName, sizeof DramaName, "%s", name);
    }
    // Frames 1..n of actor 0 of the current drama, and its frame count.
    static void Frames(int n, int count) {
        // With the default scene, frame 1 is cached as "3A0\drama3_0pt_001.txt". Every frame gets
        // the same one-line pattern, and the count file may name more frames than are cached.
        for (int f = 1; f <= n; ++f)
            Cache(std::string(DramaFolder) + "0\\" + DramaName + Name("_0pt_%03d.txt", f), "10 20 0 0 32 32 1.0 0 0\r\n");
        Cache(std::string(DramaFolder) + "0\\" + DramaName + "_attack.txt", std::to_string(count) + "\r\n");
    }
    // A negative previous coordinate makes the previous point equal the current one, so there is
    // no movement. Passing a previous point simulates a stroke from it.
    static void Mouse(int x, int y, int button, int prevX = -1, int prevY = -1) {
        PrevMousePoint.x = prevX < 0 ? x : prevX;
        PrevMousePoint.y = prevY < 0 ? y : prevY;
        MousePoint.x = x;
        MousePoint.y = y;
        MouseButton = button;
    }
};

} // namespace story_test
