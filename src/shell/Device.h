// The device, the shared sprite batcher and font, and the frame pacing that adapts the mode
// threads' sleep to the display. (The entry of every painted frame is app/Frame.h.)
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/Graphics.h"
#include "shell/Screen.h"

// The font description the text font is made from (height in pixels as the cell height).
struct LogFontDesc {
    int32_t Height = 16;
    int32_t Width = 0;
    int32_t Escapement = 0;
    int32_t Orientation = 0;
    int32_t Weight = 400;
    uint8_t Italic = 0;
    uint8_t Underline = 0;
    uint8_t StrikeOut = 0;
    uint8_t CharSet = 128; // Shift-JIS
    uint8_t OutPrecision = 0;
    uint8_t ClipPrecision = 0;
    uint8_t Quality = 0;
    uint8_t PitchAndFamily = 0;
    char FaceName[32] = {}; // empty: the default Japanese gothic
};

// ------------------------------------------------------------------ device, sprite, font
// The device exists (our stand-in for the device pointer): true between InitD3D and ReleaseD3D.
bool D3DDeviceExists();
// The one sprite batcher (null until InitD3D).
extern platform::SpriteBatch* pSprite;
// The one text font (null until InitD3D, or when no font could be made). Replaced only under
// RenderLock.
extern platform::Font* pFont;
extern LogFontDesc LogFont;

// Releases the font and makes it anew with the fixed description at this height (LogFont is
// updated). The caller holds RenderLock (the window thread inside a frame already does).
// False when the font could not be made (pFont is then null and text draws nothing).
bool RecreateFont(int32_t height);

// ------------------------------------------------------------------------ frame pacing
extern std::atomic<int32_t> FrameWaitMs;   // the mode threads' sleep unit per tick (40 at start)
extern std::atomic<int32_t> FrameWaitMul;  // per-mode multiplier of that sleep (4 at start)
extern std::atomic<uint32_t> LastFrameTime; // timer ms of the previous pacing call; 0 = none yet
extern std::atomic<int32_t> GameSpeed;     // 1..10 (4 at start)
extern std::atomic<uint8_t> LoadingScreen; // the pre-round loading screen is up
// The pre-round load runs: from the end of the status screen (the packs are being loaded) until
// the round's first tick. Several seconds of the mode threads' own pacing pass in it with no
// frame requested; every frame drawn meanwhile is the loading backdrop with the loading line, so
// the screen never sits black.
extern std::atomic<uint8_t> PreRoundLoading;

// Creates the back buffer (ScreenWidth x ScreenHeight), the sprite batcher and the font.
// 1 on success, 0 on failure.
int InitD3D();
// Releases what InitD3D made (the font, then the device); used on the way out.
void ReleaseDeviceObjects();
// The part of the screen a frame shows; beside it lie the bars, black. It is the 4:3 picture,
// except while the frame draws a round whose field reaches beyond it: the round lays its field
// out in screen pixels over the whole screen, so on each axis where the field rectangle `field`
// reaches beyond the picture, the part shown spans the whole screen, and the field's picture, its
// frame and whatever stands on its border (the fighter, the line, enemies, items, effects) is seen
// as far as the screen goes. A field inside the picture (a 4:3 or narrower picture) leaves the
// picture alone: the frame's band around it is cut at the picture's edge like any screen's.
// `field` null: no round field is drawn.
Rect32 FrameAreaFor(const Rect32* field);
// Where a frame starts, after the batch begins: this frame shows FrameAreaFor(field), so every
// drawing from now on stays inside it and ClearBars paints outside it. Window thread only.
void ShowFrameArea(const Rect32* field);
// The part of the screen the current frame shows (the picture until a frame says otherwise).
Rect32 FrameArea();
// Paints the bars beside the part of the screen the frame shows black; nothing on a 4:3 screen.
// The frame entry does it before every scene and the backdrop after drawing itself over the
// whole screen, so the bars never keep an earlier screen's pixels nor show the backdrop cut at
// the picture's edge. Window thread, inside a frame.
void ClearBars();
// Adapts FrameWaitMs to the last frame's duration and the game speed; returns the timer's now.
// Frames painted while a box, dialog or popup menu is open leave the pacing alone.
uint32_t PaceFrame();

// Puts the globals of this file back to their start values (tests).
void ResetDevice();
