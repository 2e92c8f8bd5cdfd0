// The arithmetic that every hit shares: the power gauge, the combo counter with its damage cut,
// the damage formula, scores and gauge rewards, and the two guard rules (armour break and chip
// damage).
//
// Sides are 1 (player 1) and 2 (player 2). In a routine of one side that side is the attacker
// (or the gauge's owner) and the other player the defender. All arithmetic is signed 32-bit with
// divisions truncating toward zero in the written order (wider intermediates only where a product
// could overflow); scores stop at ScoreCap after every addition; gauges stay in 0..9 x MaxLife.
#pragma once
#include <cstdint>

#include "state/FighterState.h"

constexpr int32_t ScoreCap = 999999999;
constexpr int32_t GaugeUnits = 9;  // a full gauge holds nine bars of MaxLife

// ---- Gauge --------------------------------------------------------------------------------------
// Adds a signed amount to the side's Gauge, then clamps it to 9 x MaxLife and to 0.
void AddGauge(int side, int32_t amount);
void FAddGauge(int32_t amount);
void SAddGauge(int32_t amount);

// ---- Score --------------------------------------------------------------------------------------
// Adds to a score and caps it at ScoreCap (a result below 0 is kept as it is).
void AddScore(FighterState& f, int32_t amount);

// ---- Combo and damage ---------------------------------------------------------------------------
// The defender's actions that continue a combo (hit reactions, thrown, knock-downs).
bool InComboHitState(int32_t action);
// The attacker `side` landed a hit: starts or counts its combo and cuts long combos.
void CountCombo(int side);
void FCountCombo();
void SCountCombo();
// The combo cut of the attacker `side` on its raw Damage; `random` is the tick's FrameRandom.
void ScaleComboDamage(int side, int32_t random);
// Turns the attacker's raw Damage into the damage dealt, in place (at least 1).
void CalcDamage(int side);
void FCalcDamage();
void SCalcDamage();

// ---- Rewards (attacker `side`, defender the other player) ---------------------------------------
// Score of a hit, added to the attacker after CalcDamage (nothing while its Level is 0).
void AddHitScore(int side);
// Gauge amounts; k is 1 or 2 as the calling check states.
int32_t AttackerHitGain(int side, int32_t k);
int32_t DefenderHitGain(int side);
int32_t GuardGain(int side, int32_t k);
int32_t BlockGain(int side);
constexpr int32_t BlockScore = 80;
constexpr int32_t ClashScore = 200;

// ---- Guard rules (guarding side; the other player attacked) -------------------------------------
// Wears the guard's Armour by the attacker's Strength and bursts into the second form at 100 or
// less (only while either fighter has the armour skill).
void BreakArmour(int guardSide);
void FBreakArmour();
void SBreakArmour();
// Chip damage of specials and some attacks of 4A and 5A on a guarding fighter.
void TakeChipDamage(int guardSide);
void FTakeChipDamage();
void STakeChipDamage();
