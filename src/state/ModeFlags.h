// The mode threads' shared words: the thread handles and the baton "Title", the game mode and
// the title decision's results, the hand-over flags between the mode threads and the frame, the
// option dialogs' open flags and the main window.
//
// Plain records: the mode-thread chain (flow/ModeThreads.h) starts the threads and sets the
// words; the frame, the text windows and the sound read them. Flags the window thread reads
// while a mode thread writes them are atomic.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/Thread.h"
#include "platform/Window.h"
#include "state/Shared.h"

// The main window (also the parameter of every mode thread); null until it is created.
extern platform::WindowHandle hMainWnd;

// ------------------------------------------------------------------ thread handles
// One handle per thread routine; replaced when its routine is started again.
extern platform::Thread hThreadLoad; // InitialLoadThread
extern platform::Thread hThread5;    // ThreadFunc5, the title
extern platform::Thread hThread8;    // ThreadFunc8, pre-round loading and status screen
extern platform::Thread hThread;     // ThreadFunc, the territory rounds
extern platform::Thread hThread4;    // ThreadFunc4, the story scene
extern platform::Thread hThreadGym;  // ThreadFunc2, the gym
extern platform::Thread hThread6;    // ThreadFunc6, the drama gallery
extern platform::Thread hThread2;    // never assigned; always reads as not running

// The baton "Title": the title thread creates it owned on its first start and takes it by
// waiting afterwards; every mode loop owns it while it runs.
extern platform::Baton hTitleMutex;

// ------------------------------------------------------------------ the game mode and shared flags
// 0 story (continue), 2 new game, 12 new game without a save, -3 drama gallery; 1 dojo,
// 3 endless challenge, -1 versus, -2 training are tested in places but set by no title choice.
// Written by the title thread only.
extern Shared<int32_t> GameMode;
// Set by the title's decision: odd = the mode threads play background music (0..3).
// (Written by the title thread before it hands "Title" on; read by the frame and the sound.)
extern Shared<int32_t> SoundMode;
extern Shared<int32_t> TrainingMode;           // 1 in training mode
extern Shared<int32_t> WinsNeeded;             // rounds a side must win to take the set (2 in versus)
extern Shared<int32_t> ComLevel;               // the computer side's level 0..99
// Rounds started in the current match: Init sets 1, each further round set-up of the match adds
// 1. The fight ending counts a win only while the two WinCounts add up to less, so the dojo sets
// 0 where no round is to be scored and the adventure's script sets WinsNeeded when a fight ends.
extern Shared<int32_t> MatchRound;
extern Shared<int32_t> SongNo;                 // fixed round music (its absolute value), 0 = by time
// A two-fighter fight's round runs: the fight's round set-up raises it, the end of the match
// lowers it. (The territory rounds run on their own thread, hThread.)
extern Shared<uint8_t> FightRoundRuns;

extern std::atomic<uint8_t> RoomScene;      // the scene composer draws the room composition
extern Shared<uint8_t> StartAllowed;        // the pre-round screen may start the round
extern Shared<uint8_t> InitialLoaded;       // the first load has finished
extern Shared<uint8_t> FStatusScreen;       // player 1's record is on the status screen
extern Shared<uint8_t> SStatusScreen;       // player 2's turn on the status screen
extern std::atomic<uint8_t> FirstFrameDrawn; // set by the scene composer once a frame was drawn
extern std::atomic<int32_t> ContinueIconPulse; // non-zero while the continue icon pulses

// An option dialog is open: the mode threads read no input, the frame draws no scene.
extern std::atomic<uint8_t> ButtonDlgOpen;
extern std::atomic<uint8_t> ColourDlgOpen;
extern std::atomic<uint8_t> DataDlgOpen;
// Any option dialog is open (the mode threads then skip their input polling).
bool OptionDialogOpen();

// ------------------------------------------------------------------ running queries
bool ThreadFunc5Running();
bool ThreadFunc4Running();
bool ThreadFuncRunning();
bool ThreadFunc8Running();
bool ThreadFunc6Running();
bool ThreadFunc2Running();
bool InitialLoadRunning();
bool AnyModeThreadRunning();
// The round thread / the pre-round thread runs (tests may force the answer).
bool RoundThreadRunning();
bool LoadingThreadRunning();
void SetRoundThreadRunning(bool running);
void SetLoadingThreadRunning(bool running);

// The window-facing flags back to their start values: the option dialogs' open flags,
// FirstFrameDrawn, ContinueIconPulse, RoomScene and the forced running answers.
void ResetModeFlags();
// The game mode and the decision's results and the hand-over flags back to their start values.
void ResetModeWords();
