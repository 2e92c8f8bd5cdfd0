/*
 * Defines the mode threads' handles, the baton, the mode words and hand-over flags, and the
 * queries over them. Each running query asks its thread handle whether the body still runs. The
 * round and loading queries also answer true while their forced flag is set, so a caller can hold
 * that answer without a thread. The two resets split the state: ResetModeFlags clears the
 * window-facing atomics and the forced answers, and ResetModeWords restores the mode words to the
 * values their definitions start with.
 */
#include "state/ModeFlags.h"

platform::WindowHandle hMainWnd = nullptr;

platform::Thread hThreadLoad;
platform::Thread hThread5;
platform::Thread hThread8;
platform::Thread hThread;
platform::Thread hThread4;
platform::Thread hThreadGym;
platform::Thread hThread6;
platform::Thread hThread2;

platform::Baton hTitleMutex("Title");

Shared<int32_t> GameMode;
Shared<int32_t> SoundMode{0};
Shared<int32_t> TrainingMode{0};
Shared<int32_t> WinsNeeded{1};
Shared<int32_t> ComLevel{0};
Shared<int32_t> MatchRound{1};
Shared<int32_t> SongNo{0};
Shared<uint8_t> FightRoundRuns{0};

std::atomic<uint8_t> RoomScene{0};
Shared<uint8_t> StartAllowed;
Shared<uint8_t> InitialLoaded;
Shared<uint8_t> FStatusScreen;
Shared<uint8_t> SStatusScreen;
std::atomic<uint8_t> FirstFrameDrawn{0};
std::atomic<int32_t> ContinueIconPulse{0};

std::atomic<uint8_t> ButtonDlgOpen{0};
std::atomic<uint8_t> ColourDlgOpen{0};
std::atomic<uint8_t> DataDlgOpen{0};

// Any one of the three flags being non-zero is enough; each is read with a plain atomic load.
bool OptionDialogOpen() { return ButtonDlgOpen.load() || ColourDlgOpen.load() || DataDlgOpen.load(); }

namespace {
// The forced answers for RoundThreadRunning and LoadingThreadRunning; relaxed order is used
// because they carry no other data with them.
std::atomic<bool> g_roundForced{false};
std::atomic<bool> g_loadingForced{false};
} // namespace

// "Running" is the thread body still running. (A thread ended with the exit code 259 would
// read as running forever by its exit code; the body's own state never lies.)
bool ThreadFunc5Running() { return hThread5.StillRunning(); }
bool ThreadFunc4Running() { return hThread4.StillRunning(); }
bool ThreadFuncRunning() { return hThread.StillRunning(); }
bool ThreadFunc8Running() { return hThread8.StillRunning(); }
bool ThreadFunc6Running() { return hThread6.StillRunning(); }
// Reads hThreadGym, the handle the gym routine ThreadFunc2 runs on, not hThread2.
bool ThreadFunc2Running() { return hThreadGym.StillRunning(); }
bool InitialLoadRunning() { return hThreadLoad.StillRunning(); }

bool AnyModeThreadRunning() {
    // Checks the handles in this order and stops at the first one still running.
    const platform::Thread* all[] = {&hThread, &hThread4, &hThread5, &hThread8,
                                     &hThreadLoad, &hThread6, &hThreadGym, &hThread2};
    for (const platform::Thread* t : all)
        if (t->StillRunning()) return true;
    return false;
}

bool RoundThreadRunning() { return g_roundForced.load(std::memory_order_relaxed) || ThreadFuncRunning(); }
bool LoadingThreadRunning() { return g_loadingForced.load(std::memory_order_relaxed) || ThreadFunc8Running(); }
void SetRoundThreadRunning(bool running) { g_roundForced.store(running, std::memory_order_relaxed); }
void SetLoadingThreadRunning(bool running) { g_loadingForced.store(running, std::memory_order_relaxed); }

void ResetModeFlags() {
    ButtonDlgOpen = 0;
    ColourDlgOpen = 0;
    DataDlgOpen = 0;
    FirstFrameDrawn = 0;
    ContinueIconPulse = 0;
    RoomScene = 0;
    SetRoundThreadRunning(false);
    SetLoadingThreadRunning(false);
}

void ResetModeWords() {
    GameMode = 0;
    SoundMode = 0;
    TrainingMode = 0;
    // WinsNeeded and MatchRound go back to 1, as in their definitions; every other word goes back
    // to 0.
    WinsNeeded = 1;
    ComLevel = 0;
    MatchRound = 1;
    SongNo = 0;
    FightRoundRuns = 0;
    StartAllowed = 0;
    InitialLoaded = 0;
    FStatusScreen = 0;
    SStatusScreen = 0;
}
