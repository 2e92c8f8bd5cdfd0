// The older two-fighter form of the game: a select-and-fight thread with character, level and
// variant choice, a round-start loop that fades the scene out and in and resets the fighters
// between rounds, and an intro loop in which both fighters play their intro action. The title
// chain leads to the territory rounds instead, so nothing in the running game starts them; they
// are kept, each tick a function of its own, for the side-view duel.
#pragma once
#include <cstdint>

#include "platform/Window.h"

struct FighterState;

// What one tick of these loops asks of its caller.
enum class OldTickResult { Continue, Done, Title, Quit };

// The thread: waits for the title thread, runs the select screen, starts the pre-round thread.
// Returns 1.
uint32_t ThreadFunc2Select(platform::WindowHandle window);
// Its set-up after "Title" was taken, and one tick.
void SelectSetUp();
OldTickResult SelectTick(platform::WindowHandle window);
// HumanSide from the two sides' driving once both have decided.
int32_t HumanSideAfterSelect();

// Fades the scene out and in, resetting the fighters between rounds; returns when faded in.
void InitRound(platform::WindowHandle window);
void InitRoundSetUp();
// One tick; Done when the scene has faded in (and, outside mode 3, both lives are full).
OldTickResult InitRoundTick(platform::WindowHandle window);
// The reset between rounds at SceneAlpha 0.
void ResetBetweenRounds();
// Its part for one fighter: actions, requests, option slots, throw, frame and hit counters,
// combo and damage cleared, the round over flag cleared, the armour back at 200.
void ResetFighterForRound(FighterState& f);
// A side reads its input this tick: not while the other side's time stop runs (fighter "3A"
// moves in it).
bool InputOfSideAllowed(int side);
// MaxStamina of a side from its status word (V x 100 + Level^2 / 5, V = 5 for a computer side of
// level 19 or below).
int32_t OldMaxStamina(int side);

// Both fighters play their intro; returns when both have finished.
void InitRound2(platform::WindowHandle window);
void InitRound2SetUp();
OldTickResult InitRound2Tick(platform::WindowHandle window);

// Per-slot flags of the stage objects that the older loops raise for slots they do not check.
extern uint8_t StageObjectSkipFlags[64][2];

// Upper bound of ticks InitRound and InitRound2 run before they give up (a fade or an intro that
// never finishes must not hold the thread for ever).
constexpr int kOldLoopTickLimit = 100000;

void ResetOldFight();
