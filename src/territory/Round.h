// A round of the territory game: its set-up from the user's picture folder, the clear, the loss
// and the continue prompt, the tick the round thread runs once per frame, the per-tick dispatch
// of the fighters' work and hit checks, and the drawing of the round on the window thread.
//
// Rounds come in blocks of five; after the fifth a story scene follows. The field picture of a
// round is the N-th picture of the user's folder "pic" and the reward picture (shown wherever the
// player has captured the field) the next one; the fourth and fifth round of a block use the
// human fighter's story pictures instead.
//
// Threads. The round thread runs SetupRound, the tick and everything it calls; the window thread
// draws with DrawCutScene. RoundLock (shell/Locks.h) guards the territory lists, the line, the
// field rectangle, the pictures, ClearFade and the enemy slots: the round thread holds it for the
// work of a tick and gives it up for the repaint request and its sleeps; the window thread holds
// it for every frame it composes while the round thread runs (taken before the render lock).
#pragma once
#include <cstdint>
#include <vector>

#include "state/RoundState.h"
#include "state/Shared.h"
#include "platform/Graphics.h"
#include "platform/Window.h"

struct Rect32;

// The round's records (RoundCount, the clock, the picture paths and the field fit):
// state/RoundState.h.

// Largest picture the round accepts from the folder (a side in pixels, and a file in bytes).
constexpr uint32_t kMaxRoundPictureSide = 8192;
constexpr int64_t kMaxRoundPictureBytes = 64 * 1024 * 1024;

// The nine patterns of the picture folder, searched in this order.
extern const char* const RoundPicturePatterns[9];

// ---------------------------------------------------------------- set-up, clear and continue
// Sets up the round numbered RoundCount: pictures, Init, the starting territory, the clock.
// Runs on the round thread; takes RoundLock itself unless this thread holds it already through a
// RoundLockScope (then it gives it up only for its sleep). Never call it with RoundLock taken
// any other way.
void SetupRound();
// After a confirmed clear: the next round, or the end of the block (the story scene follows).
void EndRound();
// Continues the lost round with the territory kept.
void RetryRound();
// Sets ClearFade to 1, then 0, and ends the round (nothing in the running game calls it).
void ForceEndRound();

// The block's drama number f -> 2, 1, 3, 5, 5, 2, 1, 3, 5, 0 for blocks 1..10.
int32_t BlockDramaNumber(int32_t block);
// Picks FieldPicture and RewardPicture for the round numbered RoundCount (steps 1 to 4 of the
// set-up; the tests call it alone).
void ChooseRoundPictures();
// Fits a W x H picture to the back buffer and derives the field rectangle (step 8 of the set-up).
// False (nothing changed) when the picture is empty or leaves the field without area.
bool FitFieldPicture(uint32_t w, uint32_t h);
// Whether the folder picture at this game path can be a field: it decodes, is not too large and
// its field has an area. Remembered per path and file size.
bool RoundPictureUsable(const char* path);
// Prepares, on a helper thread, what the set-up of round `roundCount` will read from the picture
// folder: every candidate up to its pictures is checked (as RoundPictureUsable) and the field and
// reward candidates are kept decoded, so the set-up and the round's first frame make their
// textures without decoding while the player waits. The pre-round loading starts it before its
// long pause; the set-up waits for it (WaitRoundPicturesPrepared) before it chooses. What the
// round shows is unchanged: the choice is the set-up's own, and a prepared picture is used only
// for the same path and file size.
void PrepareRoundPictures(int32_t roundCount);
void WaitRoundPicturesPrepared();
// Lets go of every prepared picture not taken (a round left before its pictures were made, or
// one that kept its textures): the title holds no round's pixels. Waits for a running helper.
void DropPreparedRoundPictures();
// Takes the prepared pixels of the picture at `path` when its file had `size` bytes; false (and
// nothing taken) otherwise. Each prepared picture is taken once.
bool TakePreparedRoundPicture(const char* path, int64_t size, std::vector<uint32_t>& argb, platform::ImageInfo& info);

// The enemy kind of the current block (21, 22 or 23; 20 + StoryStage while that is not 0).
int32_t BlockEnemyKind();

// Rules of the tick, run under RoundLock (the tick calls them in its steps 11 to 13).
void ConfirmClear();      // a fresh small-punch press skips the fade, or at 255 ends the round
void CheckRoundLoss();    // no life or no time: the lose action and the continue prompt
void RunContinuePrompt(); // the prompt text, and Yes / No

// ---------------------------------------------------------------- the tick
enum class RoundTickResult {
    Continue,  // the loop goes on
    ToTitle,   // F2 or Esc (or the dojo's end): back to the title
    EndOfSet,  // the round set is over: the story scene follows
    Quit,      // the window is closing
};
// One tick of the round loop (the body of the round thread's loop). It takes RoundLock for its
// work and gives it up for the repaint request and the sleep; call it without holding it.
RoundTickResult RoundTick(platform::WindowHandle window);

// ---------------------------------------------------------------- per-tick dispatch
void UpdateStatusTimers();
void UpdateFighters();
void UpdateCollisions();
// Older input decoders (nothing in the running game calls them).
void FDecodeCommand();
void SDecodeCommand();
void DecodeCommand(int side);

// ---------------------------------------------------------------- drawing (window thread)
// The whole round scene, then the frame's pacing. Inside the sprite batch, holding RoundLock
// and the render lock.
void DrawCutScene();
void DrawFieldPicture();
void DrawRewardPicture();
void DrawTerritoryBorder();
void DrawCutLine();
void DrawFieldFrame();
// The field rectangle of the round on the screen, in pixels (the border lines included), once
// a field picture has been fitted: what the round lays its play out on. False while no field
// picture is loaded. Holding RoundLock while the round thread runs.
bool FieldRectOnScreen(Rect32& field);
// The full-screen backdrop the scene composer, the loading screen and the gym screen draw first
// (nothing while the pre-round loading thread runs).
void DrawBackdrop();
// The backdrop's picture itself, whatever runs (the pre-round load's screen).
void DrawBackdropPicture();

// ---------------------------------------------------------------- lock helpers
// True while this thread holds RoundLock through a RoundLockScope.
bool RoundLockHeldHere();
// Holds RoundLock for a scope (unless this thread holds it already) and records that it does.
class RoundLockScope {
public:
    RoundLockScope();
    ~RoundLockScope();
    RoundLockScope(const RoundLockScope&) = delete;
    RoundLockScope& operator=(const RoundLockScope&) = delete;

private:
    bool owns_ = false;
};
// Sleeps, giving RoundLock up meanwhile when this thread holds it.
void RoundSleep(int ms);

// Puts every global of the round back to its start value and releases the field texture
// (tests, return to the title).
void ResetRound();
