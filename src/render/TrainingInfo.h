// Training mode (game mode -2): one side is a dummy steered by a settings word of three decimal
// digits - units the guard g (0 none, 1 one hit, 2 everything), tens the position t (1 stand,
// 2 crouch, 3 vertical jump, 4 forward jump, 5 back jump, 6 change guard by the attack, 7 record
// and replay the other player's input), hundreds the action a (0 nothing, 1 small button,
// 2 big button, 3..8 special pairs, 9 the throws). Here: the dummy's per-tick stick and action
// routines, the 255-slot input recorder, the gauge refill, the pause loop in which the words are
// edited, and the read-outs drawn with the font (the dummy settings, the input history, and the
// drama gallery's song label).
//
// No title choice starts training; a training mode thread (the harness drives one) runs the
// per-tick routines and the pause loop. Threads: the per-tick routines and the pause loop run on
// that mode thread; the Draw* read-outs on the window thread inside the frame.
#pragma once
#include <cstddef>
#include <cstdint>

#include "state/Shared.h"
#include "platform/Window.h"

constexpr int kRecorderSlots = 255;

// The recorder shared by both sides.
extern int32_t RecordedStick[kRecorderSlots];
extern int32_t RecordedButton[kRecorderSlots];
extern Shared<int32_t> RecIndex;
// 1 in training mode (the title sets it with the game mode).
extern Shared<uint8_t> TrainingRefill;

// Per-side training state kept beside the fighter record.
struct TrainingSideState {
    int32_t DummyGuardCount = 0;  // frames spent in the one-hit guard
    Shared<int32_t> StickLog;     // nine-digit rolling log of the input-history read-out
    Shared<int32_t> ButtonLog;
};
// side 1 = player 1, 2 = player 2.
TrainingSideState& TrainingSide(int side);

// The settings word after one edit: stick 34 up, 19 down, 1 left, 2 right (other sticks: none),
// then the small-kick and small-punch presses, the first that applies. Unchanged when none does.
int32_t EditDummySettings(int32_t word, int32_t stick, bool smallKick, bool smallPunch);

void RecordDummyInput();
void UpdateRecPlayState();
void RefillTrainingGauges();
// r: the tick's random number; only r rem 2 is used (0 or 1 choose, -1 chooses nothing).
void DummyControl(int side, int32_t r);
void FDummyControl(int32_t r);
void SDummyControl(int32_t r);
void DummyAction(int side, int32_t r);
void FDummyAction(int32_t r);
void SDummyAction(int32_t r);

// One pass of the pause loop's settings edit (both words, from the other player's input).
void EditTrainingSettings();
// The pause loop, entered with Paused 1; returns when play resumes (or the program quits).
void TrainingPauseLoop(platform::WindowHandle window);

// Window thread, inside the frame.
void DrawTrainingInfo();
void DrawSongLabel();
void DrawInputHistory();
// The texts the read-out shows for a word: the settings lines of the side (1 or 2) and the
// explanation box (dummy on or not).
void TrainingReadout(int side, int32_t word, char* out, size_t size);
void TrainingExplanation(int32_t word, bool dummyOn, char* out, size_t size);

// Appends "?" to the text (within `size` bytes) when flag is 1 and player 1's oldest logged
// direction is down-left; returns the text.
char* MarkInputHistory(char* text, size_t size, int flag);

void ResetTraining();
