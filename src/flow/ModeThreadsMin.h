// Least form of the mode-thread chain that the window shell needs: the thread handles, the
// "Title" baton, the game mode, the start of the chain and the shut-down. The title thread here
// is a stand-in that only ticks (asks for frames and sleeps) until a quit is requested; the
// full chain replaces this file.
#pragma once
#include <cstdint>

#include "platform/Thread.h"
#include "platform/Window.h"

// One handle per thread routine; replaced when its routine is started again.
extern platform::Thread hThreadLoad; // InitialLoadThread
extern platform::Thread hThread5;    // ThreadFunc5, the title
extern platform::Thread hThread8;    // ThreadFunc8, pre-round loading and status screen
extern platform::Thread hThread;     // ThreadFunc, the territory rounds
extern platform::Thread hThread4;    // ThreadFunc4, the story scene
extern platform::Thread hThreadGym;  // ThreadFunc2, the gym
extern platform::Thread hThread6;    // ThreadFunc6, the drama gallery
extern platform::Thread hThread2;    // never assigned; always reads as not running

// The named baton "Title" that chains the mode loops: the title thread creates it owned on its
// first start and takes it by waiting afterwards; every mode loop owns it while it runs.
extern platform::Baton hTitleMutex;

// 0 story, 2 new game, 12 new game without a save, -3 drama gallery (1, 3, -1, -2 tested
// elsewhere but set by no title choice). Written by the title thread only.
extern int32_t GameMode;

// Starts the chain (window thread at creation, and mode threads on every return to the title).
void StartGameThread(platform::WindowHandle window);
// The title thread (stand-in: ticks until QuitRequested, owning "Title").
uint32_t ThreadFunc5(platform::WindowHandle window);
// Shut-down: runs on the window thread once "Title" is free; waits for the mode threads to end
// (they have, or are in their last steps) and releases what the run still holds.
void EndGame(platform::WindowHandle window);

bool ThreadFunc5Running();
bool ThreadFunc4Running();
bool ThreadFuncRunning();
bool ThreadFunc8Running();
// Any mode thread of the chain still runs.
bool AnyModeThreadRunning();

// One tick of the stand-in title loop (a repaint request and the frame's sleep); false when
// the loop must leave (QuitRequested).
bool TitleTickMin();

// Joins every mode thread and forgets the handles, closes "Title", GameMode := 0 (tests).
void ResetModeThreadsMin();
