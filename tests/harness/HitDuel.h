// The hit tests' duel: two fighters trading scripted attacks through the game's own fight tick.
// The duel data of both fighters (attack files, box files, hit-effect lines and one-colour frame
// pictures for every named action) is cached in memory; the match, the round and every tick are
// the game's (flow/FightRound.h), run by the duel driver. The only thing the tests add is the
// scripted attack of each side, started between the tick's commit step and its command step, and
// the arrows each player holds, pressed through the input layer. No game mode starts a duel; the
// driver is for tests only.
#pragma once
#include <cstdint>
#include <functional>

namespace harness {

// What a side does in one tick, decided by the test's script: an attack action to start when
// the fighter is free (7, 8, 10, 11, ...; 0 none), and the arrows its player holds (x -1 left,
// 1 right; y -1 up, 1 down), pressed through the input layer.
struct HitDuelInput {
    int32_t Attack = 0;
    int StickX = 0;
    int StickY = 0;
};

// A duel of player 1 ("3A", form 0, on the keyboard) against player 2 ("2A", form 0, on the
// pad), both played by hand, set up by the duel driver (its clock driven by hand, the duel data
// of both fighters cached) and its first round started by the game. Both players then walk
// towards each other until the push between two standing fighters holds them.
void SetUpHitDuel();

// Caches one fighter's duel data (attack files, box files, hit-effect lines, one-colour frame
// pictures for every named action) under its data folder, e.g. "3A0".
void CacheHitDuelFighter(const char* folder);

// Caches the item sheet "common\I0\stage_001.abdc" (one 32 x 32 picture in one colour) and a
// lying item's pattern line for every item and status kind 1..60: the item rests where it was
// put, can be touched, and is drawn from the whole sheet.
void CacheHitDuelItems();

// Ends the duel (the driver releases what it made and resets the records and the cache).
void TearDownHitDuel();

// One tick of the duel: the game's fight tick, with each side's input from `script` (side 1 or
// 2, tick number): the arrows are held before the tick; an attack starts between the tick's
// commit step and its command step, where a command interpreter would start it, when the fighter
// is free (not in an action) and its command step runs.
void HitDuelTick(int tick, const std::function<HitDuelInput(int side, int tick)>& script);

}  // namespace harness
