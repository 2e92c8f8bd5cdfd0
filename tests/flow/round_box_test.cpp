// A message box asked for by the round thread while it sets up a round must never wait for the
// window thread while the round lock is held: the window thread needs that lock for every frame
// it paints. Here boxes travel the real path (handed to the window thread's loop, which paints a
// pending frame first), frames are asked for all the while, and the button file is missing when
// the round is set up.
#include <unistd.h>

#include <filesystem>

#include "harness/Harness.h"
#include "mode_fixture.h"
#include "platform/Headless.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "shell/Locks.h"

namespace {

class RoundBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = std::filesystem::current_path();
        dir_ = harness::FreshTempDir("round_box_" + std::to_string(::getpid()));
        std::filesystem::current_path(dir_);
        WriteDataFile("common/config/config.xxx", "102\r\n100\r\n103\r\n101\r\n105\r\n104QAWS Z");
        WriteDataFile("common/config/speed.xxx", "4\r\n0\r\ndefault.sav\r\n0\r\n");
        std::filesystem::create_directories("common/save");
    }
    void TearDown() override { std::filesystem::current_path(oldDir_); }

    // Pumps with a repaint asked for before every iteration, so frames are painted all the
    // time, until pred holds or about ten real seconds have passed.
    static bool PaintUntil(harness::HeadlessGame& game, const std::function<bool()>& pred) {
        for (int i = 0; i < 20000; ++i) {
            platform::RequestRepaint();
            if (pred()) return true;
            if (!game.Pump(0)) return pred();
            ::usleep(500);
        }
        return pred();
    }

    std::filesystem::path oldDir_;
    std::string dir_;
};

int BoxCount(const char* text, const char* caption) {
    int n = 0;
    for (const auto& b : platform::headless::MessageBoxes())
        if (b.text == text && b.caption == caption) ++n;
    return n;
}

TEST_F(RoundBoxTest, MissingButtonFileAtRoundSetUpIsShownAfterTheRoundLockIsFree) {
    harness::Watchdog watchdog(15, "a box asked for under the round lock waits for the painting window thread");
    harness::HeadlessOptions options;
    options.boxesOnWindowThread = true;
    harness::HeadlessGame game(options);
    ASSERT_TRUE(game.Start());

    // Title, decision (new game: the save dialog is cancelled), pre-round screen.
    ASSERT_TRUE(PaintUntil(game, [] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; }));
    game.KeyDown('Q');
    ASSERT_TRUE(PaintUntil(game, [] { return platform::FindOpenDialog("MYDLG4") != 0; }));
    game.KeyUp('Q');
    platform::DialogClick(platform::FindOpenDialog("MYDLG4"), platform::IdDlgCancel);
    ASSERT_TRUE(PaintUntil(game, [] { return ThreadFunc8Running() && ModeLoopsRunning() == 1; }));
    platform::headless::ClearMessageBoxes();

    // The button file goes missing; the round starts.
    std::filesystem::remove("common/config/config.xxx");
    // The pre-round thread's last step reloads the files (its box comes without any lock held);
    // the round's set-up reloads them again under the round lock.
    game.KeyDown('5');
    ASSERT_TRUE(PaintUntil(game, [] { return BoxCount("can't open config.xxx", "Init") >= 2; }));
    game.KeyUp('5');

    // The round goes on and keeps painting.
    const uint64_t painted = game.Paints();
    ASSERT_TRUE(PaintUntil(game, [&] { return game.Paints() >= painted + 5; }));
    EXPECT_TRUE(ThreadFuncRunning());
}

// The hold itself: OK boxes asked for under either scene lock are shown, in order, once the
// thread holds neither; a box that needs an answer is not held.
TEST(SceneLockBoxes, OkBoxesWaitForTheLastSceneLockQuestionsDoNot) {
    platform::headless::Enable();
    {
        std::lock_guard<SceneLock> round(RoundLock);
        EXPECT_EQ(platform::MessageBox("first", "A"), platform::IdOk);
        {
            std::lock_guard<SceneLock> render(RenderLock);
            EXPECT_EQ(platform::MessageBox("second", "B"), platform::IdOk);
            platform::headless::PushMessageBoxAnswer(platform::IdNo);
            EXPECT_EQ(platform::MessageBox("question", "C", platform::MbYesNo), platform::IdNo);
        }
        EXPECT_EQ(platform::HeldBoxCount(), 2);
        ASSERT_EQ(platform::headless::MessageBoxes().size(), 1u);
    }
    EXPECT_EQ(platform::HeldBoxCount(), 0);
    const auto boxes = platform::headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "question");
    EXPECT_EQ(boxes[1].text, "first");
    EXPECT_EQ(boxes[2].text, "second");
    platform::headless::Disable();
}

} // namespace
