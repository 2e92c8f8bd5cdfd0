// The scene composer: one frame of every screen that is not a dialog, the loading or status
// screen, the gym menu or the stage map. It picks the composition from the flags the game
// threads set - the loading backdrop, the round's own scene, the two-fighter scene or the room
// scene of dramas, the gallery and the ending show - then adds the text windows and the continue
// icon that every composition shares, marks that a frame was drawn and paces the frame rate.
//
// It also holds the sprite conventions every drawing routine of the scene follows: whole-degree
// angles turned into radians the one way, ARGB built from the low bytes of four integers, and
// the bounded retry of a failed draw.
//
// Threads: DrawScene runs on the window thread inside the frame's sprite batch, holding the
// render lock (and RoundLock while the round thread runs: the scene lock). Under that lock the
// drawing routines change some game state (the thrown fighter's place, the motion trail, the
// camera, spark counters); the game threads see each change whole.
#pragma once
#include <cstdint>

#include "state/FighterState.h"
#include "platform/Graphics.h"

// Which side the drawing order puts first (behind): true = player 1 first.
bool SceneDrawsPlayer1First();
// A fighter is clean when no hit, down, side-blow or swing counter runs.
bool FighterClean(const FighterState& f);

// Composes one frame. Window thread, inside the frame's batch.
void DrawScene();
// Whether DrawScene, drawn now, composes the round's own scene (the round thread runs, the data
// is loaded and no room scene is up).
bool SceneDrawsRound();

// ---------------------------------------------------------------------- sprite conventions
// A whole-degree angle as the batcher takes it: (degrees % 360, sign kept) x 0.017453292.
float SpriteRadians(int32_t degrees);

// How often a failed draw is tried in all: the device rarely fails twice running, and the window
// thread must never stall a frame for long.
constexpr int kSceneDrawAttempts = 3;

// Draws; when the batcher reports a failure and the slot still holds a texture, sleeps the
// frame wait and tries again with the same arguments, at most kSceneDrawAttempts times in all.
// The slot is a fighter's published texture handle or a plain texture pointer (the HUD atlas,
// the effect sheet).
bool DrawRetried(const TextureHandle& slot, platform::Texture* tex, const platform::RectI& src,
                 const platform::Vec2& scale, const platform::Vec2& centre, float radians,
                 const platform::Vec2& at, uint32_t argb);
bool DrawRetried(platform::Texture* const& slot, platform::Texture* tex, const platform::RectI& src,
                 const platform::Vec2& scale, const platform::Vec2& centre, float radians,
                 const platform::Vec2& at, uint32_t argb);
