// The window loop's headless backend, threads and the "Title" baton, the single-instance guard,
// menu texts and message boxes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "harness/Fixtures.h"
#include "platform/Clock.h"
#include "platform/Headless.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "platform/Thread.h"
#include "platform/Window.h"

namespace {

// ------------------------------------------------------------------ threads and the baton
TEST(ThreadWrapper, ExitCodeReadsStillActiveUntilTheBodyReturns) {
    // A thread that was never started reports not running, and its exit code is not the
    // still-active mark.
    platform::Thread never;
    EXPECT_FALSE(never.StillRunning());
    EXPECT_NE(never.ExitCode(), platform::StillActive);

    std::atomic<bool> go{false};
    platform::Thread t;
    // The body spins until go is set, so the test decides when it returns.
    t.Start([&] {
        while (!go.load()) std::this_thread::yield();
        return 7u;
    });
    EXPECT_TRUE(t.StillRunning());
    EXPECT_EQ(t.ExitCode(), platform::StillActive);
    // Wait returns false when the timeout passes with the body still running.
    EXPECT_FALSE(t.Wait(10));
    go = true;
    EXPECT_TRUE(t.Wait(5000));
    EXPECT_FALSE(t.StillRunning());
    EXPECT_EQ(t.ExitCode(), 7u);
    // After Reset no thread is counted as live.
    t.Reset();
    EXPECT_EQ(platform::LiveThreadCount(), 0);
}

TEST(ThreadWrapper, AThreadMayRestartItsOwnHandle) {
    platform::Thread t;
    std::atomic<int> runs{0};
    std::function<uint32_t()> body = [&]() -> uint32_t {
        // The first run starts a new body on the same handle it runs under; runs counts both, so
        // exactly two runs are expected.
        if (runs.fetch_add(1) == 0) t.Start(body); // replaces the handle it runs under
        return 1;
    };
    t.Start(body);
    // Polls for up to about five seconds until the second run has begun.
    for (int i = 0; i < 5000 && runs.load() < 2; ++i) platform::SleepMs(1);
    t.Wait(5000);
    EXPECT_EQ(runs.load(), 2);
    t.Reset();
    // The handle replaced from inside the body is joined here before the test expects no live
    // threads.
    platform::JoinRetiredThreads();
    EXPECT_EQ(platform::LiveThreadCount(), 0);
}

TEST(ThreadBaton, ThreadEndingWhileHoldingItGivesItUp) {
    platform::Baton baton("TestBatonAbandon");
    // Create returns false when it makes a new baton; false as its argument leaves the baton
    // unowned.
    ASSERT_FALSE(baton.Create(false));
    platform::Thread t;
    t.Start([&] {
        EXPECT_EQ(baton.Wait(), platform::WaitResult::Acquired);
        return 0u; // ends without releasing
    });
    ASSERT_TRUE(t.Wait(5000));
    // The thread ended while holding the baton, and after that the baton is not reported as held.
    EXPECT_FALSE(baton.Held());
    // The first wait after the owner ended reports Abandoned and still makes the caller the owner.
    EXPECT_EQ(baton.Wait(1000), platform::WaitResult::Abandoned);
    EXPECT_TRUE(baton.OwnedByCaller());
    EXPECT_TRUE(baton.Release());
    EXPECT_EQ(baton.Wait(0), platform::WaitResult::Acquired); // the abandoned mark is spent
    EXPECT_TRUE(baton.Release());
    baton.Close();
}

TEST(ThreadBaton, TimedWaitFailsWhileAnotherThreadOwnsIt) {
    platform::Baton baton("TestBatonTimed");
    ASSERT_FALSE(baton.Create(false));
    std::atomic<bool> holding{false}, letGo{false};
    platform::Thread t;
    t.Start([&] {
        baton.Wait();
        holding = true;
        while (!letGo.load()) std::this_thread::yield();
        baton.Release();
        return 1u;
    });
    while (!holding.load()) std::this_thread::yield();
    // Both a zero and a short timeout fail while the other thread holds the baton.
    EXPECT_EQ(baton.Wait(0), platform::WaitResult::Timeout);
    EXPECT_EQ(baton.Wait(20), platform::WaitResult::Timeout);
    // Release by a thread that does not own the baton returns false.
    EXPECT_FALSE(baton.Release()); // not ours
    letGo = true;
    // Succeeds once the other thread has released it.
    EXPECT_EQ(baton.Wait(5000), platform::WaitResult::Acquired);
    baton.Release();
    t.Wait();
    baton.Close();
}

TEST(Baton, RecursiveOwnershipAndNamedExistence) {
    EXPECT_FALSE(platform::NamedObjectExists("TestBatonNamed"));
    platform::Baton baton("TestBatonNamed");
    EXPECT_FALSE(platform::NamedObjectExists("TestBatonNamed"));
    // Create(true) makes and owns the baton; the name becomes visible only from this point, not at
    // construction.
    EXPECT_FALSE(baton.Create(true)); // made, owned
    EXPECT_TRUE(platform::NamedObjectExists("TestBatonNamed"));
    // A second Create on an existing name returns true.
    EXPECT_TRUE(baton.Create(true));  // existed already
    // An owner may wait again; each acquisition needs its own Release, so Held stays true after
    // the first Release.
    EXPECT_EQ(baton.Wait(0), platform::WaitResult::Acquired); // owner again: depth 2
    EXPECT_TRUE(baton.Release());
    EXPECT_TRUE(baton.Held());
    EXPECT_TRUE(baton.Release());
    EXPECT_FALSE(baton.Held());
    // A Release with no ownership left fails.
    EXPECT_FALSE(baton.Release());
    baton.Close();
    EXPECT_FALSE(platform::NamedObjectExists("TestBatonNamed"));
    // Closing removes the name, and a closed baton grants nothing, even with a zero timeout.
    EXPECT_EQ(baton.Wait(0), platform::WaitResult::Timeout); // a closed baton grants nothing
}

// ------------------------------------------------------------------ single instance
TEST(SingleInstance, SecondAcquisitionFailsInAnotherProcessAndInThisOne) {
    const std::string dir = harness::FreshTempDir("single_instance");
    // The guard is kept under a fresh temporary directory, so this test does not meet a guard from
    // another run.
    platform::SetSingleInstanceDir(dir.c_str());
    // The child uses ready to report whether it took the guard, and done to block until the parent
    // lets it exit.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first copy: takes the guard, says so, and keeps it until told to end.
        const char ok = platform::AcquireSingleInstance("velka_moveQ") ? 1 : 0;
        // Exit codes 2 and 3 flag a broken pipe, so the parent's status check fails.
        if (write(ready[1], &ok, 1) != 1) _exit(2);
        char c;
        if (read(done[0], &c, 1) != 1) _exit(3);
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    // The child still holds the guard here, because it is blocked reading done.
    EXPECT_FALSE(platform::AcquireSingleInstance("velka_moveQ")) << "a second copy got the guard";
    const char c = 'x';
    ASSERT_EQ(write(done[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Passes only if the child exited normally with code 0, which means both of its pipe
    // operations succeeded.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);

    // The first copy has ended: its guard went with it.
    ASSERT_TRUE(platform::AcquireSingleInstance("velka_moveQ"));
    // Acquiring again in the same process fails until ReleaseSingleInstance is called.
    EXPECT_FALSE(platform::AcquireSingleInstance("velka_moveQ")); // held by this process now
    platform::ReleaseSingleInstance();
    EXPECT_TRUE(platform::AcquireSingleInstance("velka_moveQ"));
    platform::ReleaseSingleInstance();
    // Restores the default directory for later tests.
    platform::SetSingleInstanceDir(nullptr);
}

// ------------------------------------------------------------------ menu texts
TEST(MenuText, AcceleratorMarksAreShownAsImGuiCan) {
    // An "&" before a letter marks the accelerator and is dropped from the shown text, while "&&"
    // shows one "&". A lower-case mark is reported in upper case, text without a mark gives 0, and
    // "&(" marks the parenthesis itself.
    struct Case {
        const char* text;
        const char* shown;
        char accel;
    } cases[] = {
        {"button config(&B)", "button config(B)", 'B'},
        {"speed && volume(&S)", "speed & volume(S)", 'S'},
        {"load && save&(L)", "load & save(L)", '('}, // the resource marks "(" itself
        {"ボタン設定(&B)", "ボタン設定(B)", 'B'},
        {"exit(&e)", "exit(e)", 'E'},
        {"dammy", "dammy", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::MenuDisplayText(c.text), c.shown) << c.text;
        EXPECT_EQ(platform::MenuAccelerator(c.text), c.accel) << c.text;
    }
}

// ------------------------------------------------------------------ headless loop
std::vector<platform::WindowMessage> g_seen;
intptr_t RecordingProc(platform::WindowHandle w, uint32_t msg, uintptr_t wp, intptr_t lp) {
    g_seen.push_back(platform::WindowMessage{msg, wp, lp});
    // Quit code 3 is what the close test expects from QuitCode.
    if (msg == platform::MsgDestroy) platform::PostQuitMessage(3);
    return platform::DefWindowProc(w, msg, wp, lp);
}

struct HeadlessLoop : ::testing::Test {
    void SetUp() override {
        g_seen.clear();
        // The headless backend is enabled with an 800 x 600 desktop before the window system
        // starts, and DesktopSize reports that desktop.
        platform::headless::Enable(800, 600);
        ASSERT_TRUE(platform::InitWindowSystem());
        ASSERT_NE(platform::CreateMainWindow("Vantleaf", RecordingProc, platform::WinRect{0, 20, 800, 620}),
                  nullptr);
    }
    void TearDown() override {
        platform::ShutdownWindowSystem();
        platform::headless::Disable();
    }
    int Count(uint32_t msg) const {
        int n = 0;
        for (auto& m : g_seen) n += m.msg == msg;
        return n;
    }
};

TEST_F(HeadlessLoop, ScriptedEventsBecomeMessagesInOrder) {
    int32_t w = 0, h = 0;
    ASSERT_TRUE(platform::DesktopSize(w, h));
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // Creating the window delivers exactly one message, MsgCreate.
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].msg, platform::MsgCreate);
    g_seen.clear();

    platform::headless::PushKey(platform::VkF3, true);
    // Five events are pushed but a key up gives no message, so one pump yields four messages in
    // push order.
    platform::headless::PushKey(platform::VkF3, false); // key up: no message
    platform::headless::PushWheel(-2);
    platform::headless::PushRButton(70, 300);
    platform::headless::PushCommand(40006);
    EXPECT_TRUE(platform::PumpOnce(0));
    ASSERT_EQ(g_seen.size(), 4u);
    EXPECT_EQ(g_seen[0].msg, platform::MsgKeyDown);
    EXPECT_EQ(g_seen[0].wParam, platform::VkF3);
    EXPECT_EQ(g_seen[1].msg, platform::MsgMouseWheel);
    // Wheel steps of -2 arrive as -240 in the signed high word of wParam, 120 per step.
    EXPECT_EQ(platform::SignedHiWord(g_seen[1].wParam), -240);
    EXPECT_EQ(g_seen[2].msg, platform::MsgRButtonDown);
    // The click position is packed into lParam, x in the low word and y in the high word.
    EXPECT_EQ(platform::LoWord(static_cast<uintptr_t>(g_seen[2].lParam)), 70u);
    EXPECT_EQ(platform::HiWord(static_cast<uintptr_t>(g_seen[2].lParam)), 300u);
    EXPECT_EQ(g_seen[3].msg, platform::MsgCommand);
    // The command id arrives in the low word of wParam.
    EXPECT_EQ(platform::LoWord(g_seen[3].wParam), 40006u);
}

TEST_F(HeadlessLoop, RepaintRequestsCoalesceIntoOnePaint) {
    platform::RequestRepaint();
    platform::RequestRepaint();
    platform::RequestRepaint();
    // Three requests leave one pending repaint, not three.
    EXPECT_TRUE(platform::headless::RepaintPending());
    EXPECT_TRUE(platform::PumpOnce(0));
    EXPECT_EQ(Count(platform::MsgPaint), 1);
    EXPECT_TRUE(platform::PumpOnce(0));
    // A pump with no request pending sends no paint.
    EXPECT_EQ(Count(platform::MsgPaint), 1); // nothing asked, nothing painted
    EXPECT_EQ(platform::headless::PaintCount(), 1u);
}

TEST_F(HeadlessLoop, CloseDestroysTheWindowAndTheQuitCodeEndsTheLoop) {
    platform::headless::PushClose();
    // PumpOnce returns false once the quit message posted on destroy is seen.
    EXPECT_FALSE(platform::PumpOnce(0));
    EXPECT_EQ(platform::MainWindow(), nullptr);
    EXPECT_EQ(Count(platform::MsgClose), 1);
    EXPECT_EQ(Count(platform::MsgDestroy), 1);
    EXPECT_EQ(platform::QuitCode(), 3);
}

TEST_F(HeadlessLoop, ThreadRepaintWaitsForItsFrameInLockstep) {
    std::atomic<int> ticks{0};
    platform::Thread mode;
    mode.Start([&] {
        for (int i = 0; i < 5; ++i) {
            platform::RequestRepaint();
            ticks.fetch_add(1);
        }
        return 1u;
    });
    int paints = 0;
    // Pumps at most 200 times at 20 ms each, stopping once the mode thread ends.
    for (int i = 0; i < 200 && mode.StillRunning(); ++i) {
        const int before = ticks.load();
        const uint64_t p = platform::headless::PaintCount();
        platform::PumpOnce(20);
        if (platform::headless::PaintCount() > p) ++paints;
        // A tick never runs ahead of the frames served.
        EXPECT_LE(ticks.load(), static_cast<int>(platform::headless::PaintCount()));
        (void)before;
    }
    EXPECT_TRUE(mode.Wait(5000));
    EXPECT_EQ(ticks.load(), 5);
    // Each of the five requests is served by a separate paint.
    EXPECT_EQ(paints, 5);
    mode.Reset();
}

TEST_F(HeadlessLoop, ThreadTaskRunsOnTheWindowThread) {
    std::thread::id ranOn;
    platform::Thread mode;
    mode.Start([&] {
        // The mode thread hands the task over, and the test thread runs it inside PumpOnce.
        platform::RunOnWindowThread([&] { ranOn = std::this_thread::get_id(); });
        return 1u;
    });
    // Keeps pumping so the handed-over task gets run and the mode thread can end.
    for (int i = 0; i < 500 && mode.StillRunning(); ++i) platform::PumpOnce(5);
    ASSERT_TRUE(mode.Wait(5000));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    mode.Reset();
}

// ------------------------------------------------------------------ message boxes
TEST(MessageBoxHeadless, ThreadAnswersComeFromTheScriptAndBoxesAreRecorded) {
    // Enable is called without a size here, because these boxes need no window.
    platform::headless::Enable();
    // The queued answer is used by the next box only.
    platform::headless::PushMessageBoxAnswer(platform::IdNo);
    EXPECT_EQ(platform::MessageBox("セーブしますか", "Fsave", platform::MbYesNo), platform::IdNo);
    int fromThread = 0;
    std::thread t([&] { fromThread = platform::MessageBox("can't open config.xxx", "Init", platform::MbOk); });
    t.join();
    // With no answer queued, a box answers with its first button, even when shown from another
    // thread.
    EXPECT_EQ(fromThread, platform::IdOk); // none queued: the first button
    // A null caption is accepted and recorded as an empty string.
    EXPECT_EQ(platform::MessageBox("x", nullptr, platform::MbYesNo), platform::IdYes);
    const auto boxes = platform::headless::MessageBoxes();
    // Every box is recorded in the order shown, with its text, caption and answer.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "セーブしますか");
    EXPECT_EQ(boxes[0].caption, "Fsave");
    EXPECT_EQ(boxes[0].answer, platform::IdNo);
    EXPECT_EQ(boxes[1].caption, "Init");
    EXPECT_EQ(boxes[2].caption, "");
    platform::headless::Disable();
}

} // namespace
