// The head-up display of a fight, drawn from one picture, the HUD atlas
// "common\cock\cock_001.abdc" (192 pixels wide: frame strips, bars, digits, status markers,
// win markers, Meter gauges, portraits and the continue icon): the frame strips, life, stamina
// and gauge bars, the capture bars of the territory round, stock digits, portraits, the round
// timer, win markers, Meter gauges and status markers; it also advances the round clock. And
// the pulsing continue icon of the text windows.
//
// Threads: DrawHud and DrawContinueIcon run on the window thread inside the frame (under the
// render lock); they write the round clock (ClockSeconds, ClockBase, ClockStartTime), a side's
// Meter (clamped), PortraitPos, StatusMarkerFrame and ContinueIconPulse.
#pragma once
#include <cstdint>

#include "state/Shared.h"
#include "platform/Graphics.h"
#include "state/SceneState.h"
#include "state/RoundState.h"

struct FighterState;

// HudTexture and HudImageInfo: state/SceneState.h.
// Row 0..7 of the status markers' blink cycle.
extern Shared<int32_t> StatusMarkerFrame;
// The round clock's elapsed seconds (the round code's RoundSeconds).
inline Shared<int32_t>& ClockSeconds = RoundSeconds;

// Loads the atlas from disk once (a failure leaves HudTexture unset). Takes the render lock for
// the store: do not call while holding it.
void LoadHudTexture();
// Stores the portrait cell's top-left of a fighter code into the side's PortraitPos (player1
// non-zero: player 1) and returns it; (0, 0) for a code not in the table.
const int32_t* GetPortraitPos(const char* fighterCode, int32_t player1);
// The portrait cell of a code and form in the large (stage width 1000 or more) or small cell
// set; (0, 0) for a code not in the table.
void PortraitCell(const char* fighterCode, int32_t form, bool large, int32_t& x, int32_t& y);
// Draws the fight HUD and advances the round clock.
void DrawHud();
// The round clock runs in this mode: versus, and the story and the endless challenge while the
// fight phase lets it (SMF[0] 1). Elsewhere (the dojo, training) it stands at 0.
bool RoundClockRuns();
// The round clock of the fight modes (versus; story and endless challenge with the clock on):
// counts from ClockStartTime, holds at the round's end, in the poses and during a time stop.
// DrawHud steps it once per frame; the fight tick steps it instead while it owns the camera.
void StepRoundClock(const FighterState& human);
// Steps ContinueIconPulse and draws the continue icon.
void DrawContinueIcon();

void ResetHud();
