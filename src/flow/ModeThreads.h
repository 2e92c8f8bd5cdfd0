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

#include "state/ModeFlags.h"
#include "state/Shared.h"
#include "platform/Thread.h"
#include "platform/Window.h"

// ------------------------------------------------------------------ thread routines
// Starts the chain (window thread at creation; every mode thread that returns to the title).
void StartGameThread(platform::WindowHandle window);
uint32_t InitialLoadThread(platform::WindowHandle window);
uint32_t ThreadFunc5(platform::WindowHandle window); // the title (TitleMenu.cpp)
uint32_t ThreadFunc8(platform::WindowHandle window); // pre-round loading (LoadingThread.cpp)
uint32_t ThreadFunc(platform::WindowHandle window);  // the territory rounds
uint32_t ThreadFunc2(platform::WindowHandle window); // the gym
// The way out of a dojo visit: true when the visit that ended at `step` goes on to the gym (the
// step was 105, the game mode is the dojo and the human side has won the match); otherwise the
// round thread goes back to the title.
bool DojoVisitStartsGym(int32_t step);
// Starts a thread routine into its handle (a routine that ends through QuitThreadStillActive
// ends with that exit code).
void StartModeThread(platform::Thread& handle, uint32_t (*routine)(platform::WindowHandle),
                     platform::WindowHandle window);
// Shut-down: runs on the window thread once every mode thread has ended.
void EndGame(platform::WindowHandle window);
// The files a quit writes (the speed file; the temporary save copies go): EndGame's steps 2-4,
// also used when the game must end without its window.
void SaveAtQuit();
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
// The round loop's end at the end of a round set: the hand-over to the story scene (called by
// the round thread holding "Title"; it releases it and starts the story thread).
uint32_t RoundToStory(platform::WindowHandle window);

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

// ------------------------------------------------------------------ tests
// Number of mode loops that own "Title" and run their loop right now, and the largest number
// seen since the last reset (the chain keeps it at most 1).
int ModeLoopsRunning();
int MaxModeLoopsRunning();
// Marks the calling mode loop as running / left (every loop does this around its loop).
void EnterModeLoop();
void LeaveModeLoop();

// The game mode, the decision's results and the hand-over flags back to their start values,
// and the scene names (ResetSceneFolder).
void ResetFlowState();
// Asks every mode thread to leave, joins them, forgets the handles, closes "Title", then
// ResetModeFlags() and ResetFlowState().
void ResetModeThreads();
