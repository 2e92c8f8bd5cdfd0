// A headless two-fighter duel for the hit tests: both fighters' data (attack files, box files,
// hit-effect lines and one-colour frame pictures for every named action) cached in memory, and
// one round tick run in the round's order - the commit step, a scripted command step, the
// action names, repeat tables, frozen-frame hold, status timers and frame steppers, the
// fighters' per-frame update with the holds, then (after the tick's sleep) the collision
// checks. No game mode starts a duel; the driver is for tests only.
#pragma once
#include <cstdint>
#include <functional>

namespace harness {

// What a side does in one tick, decided by the test's script: an attack action to start when
// the fighter is free (7, 8, 10, 11, ...; 0 none) and the stick it holds (guards).
struct HitDuelInput {
    int32_t Attack = 0;
    int32_t Stick = 0;
};

// Resets the records and the file cache and caches the duel data of player 1 ("3A", form 0) and
// player 2 ("2A", form 0), standing `distance` pixels apart and facing each other.
void SetUpHitDuel(int32_t distance);

// Caches one fighter's duel data (attack files, box files, hit-effect lines, one-colour frame
// pictures for every named action) under its data folder, e.g. "3A0".
void CacheHitDuelFighter(const char* folder);

// Caches the item sheet "common\I0\stage_001.abdc" (one 32 x 32 picture in one colour) and a
// lying item's pattern line for every item and status kind 1..60: the item rests where it was
// put, can be touched, and is drawn from the whole sheet.
void CacheHitDuelItems();

// Releases the frame textures the steppers created and clears the records and the cache.
void TearDownHitDuel();

// One tick of the duel; `script` gives each side's input (side 1 or 2, tick number).
void HitDuelTick(int tick, const std::function<HitDuelInput(int side, int tick)>& script);

}  // namespace harness
