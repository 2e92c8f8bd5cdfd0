// The mode-thread chain: the game logic runs in one mode thread at a time (initial load, title,
// pre-round loading, territory rounds, story scene, drama gallery, gym). Each runs one tick per
// frame and, when its mode ends, starts its successor and ends.
//
// The baton "Title" keeps one mode loop running at a time: a mode thread waits for its
// predecessor to end, takes "Title", owns it for its whole loop and releases it before it
// starts its successor. A thread that ends while owning it gives it up (the next wait succeeds).
//
// The window thread never waits on a mode thread: a close request sets QuitRequested; the shell
// keeps serving the window until the running loop has left and every mode thread has ended, and
// only then calls EndGame.
//
// Every mode loop keeps its per-tick body as a function (…Tick) so that a test can step one
// tick directly, without the thread around it.
#pragma once
#include <atomic>
#include <cstdint>

#include "fighter/Shared.h"
#include "platform/Thread.h"
#include "platform/Window.h"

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
// (These four are plain words: written by the title thread before it hands "Title" on.)
extern int32_t SoundMode;
extern int32_t TrainingMode;           // 1 in training mode
extern int32_t WinsNeeded;             // rounds a side must win to take the set (2 in versus)
extern int32_t ComLevel;               // the computer side's level 0..99
extern int32_t BoutNo;                 // bout of the current match, from 1
extern int32_t SongNo;                 // fixed round music (its absolute value), 0 = by time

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

// ------------------------------------------------------------------ thread routines
// Starts the chain (window thread at creation; every mode thread that returns to the title).
void StartGameThread(platform::WindowHandle window);
uint32_t InitialLoadThread(platform::WindowHandle window);
uint32_t ThreadFunc5(platform::WindowHandle window); // the title (TitleMenu.cpp)
uint32_t ThreadFunc8(platform::WindowHandle window); // pre-round loading (LoadingThread.cpp)
uint32_t ThreadFunc(platform::WindowHandle window);  // the territory rounds
uint32_t ThreadFunc2(platform::WindowHandle window); // the gym
// Starts a thread routine into its handle (a routine that ends through QuitThreadStillActive
// ends with that exit code).
void StartModeThread(platform::Thread& handle, uint32_t (*routine)(platform::WindowHandle),
                     platform::WindowHandle window);
// Shut-down: runs on the window thread once every mode thread has ended.
void EndGame(platform::WindowHandle window);
// Frees the file cache and the option lists.
void FreeCaches();
// Ends the calling thread with the exit code 259. Nothing in the game calls it.
[[noreturn]] void QuitThreadStillActive();

// ------------------------------------------------------------------ per-tick bodies
// What a mode loop does after its tick: go on, leave to the title (F2 / Esc), leave to the
// successor, or end at a quit request.
enum class TickResult { Continue, ToTitle, Successor, Quit };

// The title's tick (input, menu, decision, scene names, repaint, sleep).
TickResult TitleTick();
// The pre-round screen's tick (scene names, repaint, sleep, the start tests).
TickResult LoadingTick();
// One tick of the round loop: the round's tick (RoundTick) and what it asks of the chain.
TickResult RoundLoopTick();
// One tick of the gym loop.
TickResult GymTick();

// ------------------------------------------------------------------ pieces of every frame
// Input of a tick, unless an option dialog is open (always = read even then), and the pumps of
// an open option dialog (withDataPump: the save dialog's pump too).
void ReadTickInput(bool always);
void PumpOptionDialogs(bool withDataPump);
// Repaint request and the frame's sleep (FrameWaitMs x FrameWaitMul).
void RepaintAndSleep();
// F2 or Esc held while no option dialog is open.
bool TitleKeyHeld();
// Waits until a predecessor's thread has ended (blocking; no busy loop).
void WaitPredecessor(const platform::Thread& t);
// The round thread's check that no earlier mode thread still runs: a live one is waited for
// (it can only be in its last steps); one that does not end within a few seconds is reported
// with "<name> was alive" and the round goes on.
void PredecessorCheck();
// Font height of a mode (re-created only when it differs), under the render lock.
void SetModeFontHeight(int32_t height);
// Starts the music of a mode: loads the path, loop end `loopEnd` (0 = the segment's own length),
// repeats (-1 without end), on the music path or not; caption for the failure messages.
void StartModeMusic(const char* path, int32_t loopEnd, int repeats, bool onAudioPath, const char* caption);
// Releases the event picture under the render lock.
void ReleaseEventPicture();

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

// ------------------------------------------------------------------ tests
// Number of mode loops that own "Title" and run their loop right now, and the largest number
// seen since the last reset (the chain keeps it at most 1).
int ModeLoopsRunning();
int MaxModeLoopsRunning();
// Marks the calling mode loop as running / left (every loop does this around its loop).
void EnterModeLoop();
void LeaveModeLoop();

// The window-facing flags back to their start values: the option dialogs' open flags,
// FirstFrameDrawn, ContinueIconPulse, RoomScene and the forced running answers.
void ResetModeFlags();
// The game mode, the decision's results and the hand-over flags back to their start values,
// and the scene names (ResetSceneFolder).
void ResetFlowState();
// Asks every mode thread to leave, joins them, forgets the handles, closes "Title", then
// ResetModeFlags() and ResetFlowState().
void ResetModeThreads();
