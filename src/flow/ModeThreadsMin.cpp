/*
 * Holds the handles of the mode threads, the "Title" baton and GameMode, and runs a title loop
 * that only asks for repaints and sleeps until QuitRequested is set. StartGameThread records the
 * window and launches ThreadFunc5 on hThread5. EndGame waits on every handle, clears the file
 * cache under RenderLock and closes the baton. ResetModeThreadsMin raises QuitRequested so the
 * title loop leaves, resets all handles, then lowers the flag and clears the mode. The Running
 * queries compare a handle's exit code with StillActive.
 */
#include "flow/ModeThreadsMin.h"

#include "platform/Clock.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Locks.h"
#include "shell/Screen.h"

platform::Thread hThreadLoad;
platform::Thread hThread5;
platform::Thread hThread8;
platform::Thread hThread;
platform::Thread hThread4;
platform::Thread hThreadGym;
platform::Thread hThread6;
platform::Thread hThread2;

platform::Baton hTitleMutex("Title");

int32_t GameMode = 0;

namespace {
platform::WindowHandle g_window = nullptr;
}

bool TitleTickMin() {
    // Checked before the tick as well as after, so a quit raised between ticks ends the loop
    // without one more repaint and sleep.
    if (QuitRequested.load(std::memory_order_relaxed)) return false;
    platform::RequestRepaint();
    // The frame wait is FrameWaitMs times FrameWaitMul; with 16 and 2 each tick sleeps 32 ms.
    platform::SleepMs(FrameWaitMs.load(std::memory_order_relaxed) *
                      FrameWaitMul.load(std::memory_order_relaxed));
    return !QuitRequested.load(std::memory_order_relaxed);
}

uint32_t ThreadFunc5(platform::WindowHandle) {
    // The first start creates "Title" owned; later starts take it like every other mode loop.
    if (hTitleMutex.Create(true)) hTitleMutex.Wait();
    while (TitleTickMin()) {
    }
    // Released once, when the loop leaves, so the next loop waiting on "Title" can take it.
    hTitleMutex.Release();
    return 1;
}

void StartGameThread(platform::WindowHandle window) {
    g_window = window;
    hThread5.Start([window] { return ThreadFunc5(window); });
}

bool ThreadFunc5Running() { return hThread5.ExitCode() == platform::StillActive; }
bool ThreadFunc4Running() { return hThread4.ExitCode() == platform::StillActive; }
bool ThreadFuncRunning() { return hThread.ExitCode() == platform::StillActive; }
bool ThreadFunc8Running() { return hThread8.ExitCode() == platform::StillActive; }

bool AnyModeThreadRunning() {
    const platform::Thread* all[] = {&hThread, &hThread4, &hThread5, &hThread8,
                                     &hThreadLoad, &hThread6, &hThreadGym, &hThread2};
    // Returns at the first handle still active; all eight are checked only when none runs.
    for (const platform::Thread* t : all)
        if (t->ExitCode() == platform::StillActive) return true;
    return false;
}

void EndGame(platform::WindowHandle) {
    // The shell calls this only once every mode loop has left, so these waits are short.
    platform::Thread* all[] = {&hThread, &hThread4, &hThread5, &hThread8,
                               &hThreadLoad, &hThread6, &hThreadGym, &hThread2};
    for (platform::Thread* t : all) t->Wait();
    {
        // The cache is cleared while RenderLock is held, so no other holder of that lock sees it
        // half cleared.
        std::lock_guard<std::mutex> lk(RenderLock);
        ClearFileCache();
    }
    hTitleMutex.Close();
    platform::ReapThreads();
}

void ResetModeThreadsMin() {
    // QuitRequested stays raised while the handles are reset and retired threads joined, so a
    // title loop still ticking leaves; it is lowered only afterwards, ready for the next run.
    QuitRequested = 1;
    platform::Thread* all[] = {&hThread, &hThread4, &hThread5, &hThread8,
                               &hThreadLoad, &hThread6, &hThreadGym, &hThread2};
    for (platform::Thread* t : all) t->Reset();
    platform::JoinRetiredThreads();
    QuitRequested = 0;
    hTitleMutex.Close();
    GameMode = 0;
    g_window = nullptr;
}
