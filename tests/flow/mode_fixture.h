// A clean temporary data folder and clean globals for the mode-thread, title, loading and scene
// folder tests. Input is scripted, the clock is manual, message boxes are answered by the
// headless backend, and repaint requests do not wait for a paint.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "state/FighterState.h"
#include "flow/Config.h"
#include "flow/Dialogs.h"
#include "platform/Dialog.h"
#include "flow/FighterTable.h"
#include "state/GameFlags.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "harness/Fixtures.h"
#include "platform/Clock.h"
#include "platform/Headless.h"
#include "platform/Input.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "story/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "territory/Round.h"
#include "territory/Territory.h"

// Writes a file relative to the current folder (UTF-8 path with '/'), creating its folders.
inline void WriteDataFile(const std::string& path, const std::string& bytes) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Puts one block into the file cache under an exact game path.
inline void CacheText(const char* path, const std::string& text) {
    std::shared_ptr<FileBlock> b = NewFileBlock(static_cast<int32_t>(text.size()));
    std::copy(text.begin(), text.end(), b->Data);
    CacheFile(path, b);
}

class ModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = std::filesystem::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = harness::FreshTempDir(std::string("mode_") + info->test_suite_name() + "_" + info->name() + "_" +
                                     std::to_string(::getpid()));
        std::filesystem::current_path(dir_);
        std::filesystem::create_directories("common/config");
        std::filesystem::create_directories("common/save");
        platform::headless::Enable();
        platform::headless::SetLockstep(false);
        platform::headless::ClearMessageBoxes();
        platform::ClockSetManual(true);
        platform::input::ScriptReset();
        platform::input::ScriptEnable(true);
        ResetScreen();
        ResetFighters();
        ResetConfig();
        ResetModeThreads();
        ResetDialogs();
        platform::CloseAllDialogs();
        platform::ClearDialogsOpenedLog();
        ResetGameFlags();
        ResetFileCache();
        ResetTextWindows();
        ResetDramaState();
        ResetRound();
        ResetInput();
        pFPad = nullptr;
        FrameWaitMs = 1;
        FrameWaitMul = 1;
        QuitRequested = 0;
        std::snprintf(SaveName, sizeof SaveName, "%s", "default.sav");
    }
    void TearDown() override {
        platform::CloseAllDialogs();
        ResetModeThreads();
        ResetFileCache();
        platform::input::ScriptReset();
        platform::input::ScriptEnable(false);
        platform::ClockSetManual(false);
        platform::headless::SetLockstep(true);
        platform::headless::Disable();
        std::filesystem::current_path(oldDir_);
    }
    // Sets the scripted keys of the next input read (every other key up).
    void Keys(std::initializer_list<int> down) {
        platform::input::ScriptReleaseAllKeys();
        for (int vk : down) platform::input::ScriptKey(vk, true);
    }
    // Resource names of the dialogs opened so far.
    static std::vector<std::string> Opened() { return platform::DialogsOpenedLog(); }
    std::filesystem::path oldDir_;
    std::string dir_;
};

// A clean game (ModeTest) in a fresh copy of the sample data, with no territory, line or clear
// fade of an earlier game left.
class SampleGameTest : public ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        ResetDevice();
        ResetTerritory();
        StoryStage = 0;
        harness::CopySampleData(std::filesystem::current_path().string());
    }
};
