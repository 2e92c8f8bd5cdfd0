// A clean data folder and clean globals for the configuration, save and fighter-table tests.
// The test runs inside a fresh temporary folder holding "common\config" and "common\save";
// message boxes are recorded by the headless backend; the clock is manual so waits cost nothing.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "state/FighterState.h"
#include "fighter/Zoom.h"
#include "flow/Config.h"
#include "flow/FighterTable.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "state/GameFlags.h"
#include "flow/TextIo.h"
#include "harness/Fixtures.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "state/Camera.h"
#include "shell/Device.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "territory/Round.h"

// Each test runs in its own folder, named from the suite, the test and the process id so parallel
// or repeated runs never share files; SetUp resets the globals and TearDown undoes the folder
// change and deletes the folder.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved so TearDown can return here before deleting the test folder.
        oldDir_ = std::filesystem::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = harness::FreshTempDir(std::string("records_") + info->test_suite_name() + "_" + info->name() + "_" +
                                     std::to_string(::getpid()));
        // The folder must be current before the relative "common/..." and "palette" folders are
        // created, so they land inside it.
        std::filesystem::current_path(dir_);
        std::filesystem::create_directories("common/config");
        std::filesystem::create_directories("common/save");
        std::filesystem::create_directories("palette");
        platform::headless::Enable();
        platform::headless::ClearMessageBoxes();
        // With the clock manual, timed waits in the code under test do not stall the test.
        platform::ClockSetManual(true);
        ResetScreen();
        ResetFighters();
        ResetConfig();
        ResetFlowState();
        ResetRound();
        ResetFighterTable();
        ResetZoom();
        ResetCamera();
        ResetGameFlags();
        // These globals are set after the Reset calls so every test starts from the same mode,
        // speed and wait values.
        GameMode = 0;
        GameSpeed = 4;
        FrameWaitMs = 40;
        FrameWaitMul = 4;
        pFPad = nullptr;
        flowtext::SetRawWriterForTests(nullptr);
    }
    // Undoes SetUp's global changes, then leaves the folder before removing it.
    void TearDown() override {
        flowtext::SetRawWriterForTests(nullptr);
        pFPad = nullptr;
        GameMode = 0;
        ResetFighters();
        platform::ClockSetManual(false);
        platform::headless::ClearMessageBoxes();
        platform::headless::Disable();
        std::filesystem::current_path(oldDir_);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::filesystem::remove_all(dir_, ec);
    }

    // Raw bytes of a file under the test folder ('/' separators).
    static std::string Bytes(const std::string& rel) {
        // A missing file yields an empty string rather than an error.
        std::ifstream in(rel, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void Put(const std::string& rel, const std::string& bytes) {
        // Binary and trunc write exactly the given bytes, so "\r\n" line ends stay as written.
        std::ofstream out(rel, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static bool Exists(const std::string& rel) { return std::filesystem::exists(rel); }

    static std::vector<platform::headless::MessageBoxRecord> Boxes() { return platform::headless::MessageBoxes(); }

    std::filesystem::path oldDir_;
    std::string dir_;
};
