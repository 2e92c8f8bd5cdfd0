// The older select screen: character, level and fight-variant choice per side. Only the older
// select-and-fight thread uses it; no mode of the running game starts that thread.
//
// Each routine reads the requested action, the button and the held flags of the side whose
// input it takes (see InputSideOf...): a held stick or button does nothing.
#pragma once
#include <cstdint>

// Per side (index side - 1): page of the select screen: 0 character choice, 1..3 level entries,
// 11..13 after the level step.
extern int32_t SelectCursor[2];
// The side has decided.
extern uint8_t FSelectDone;
extern uint8_t SSelectDone;

// The side (1 or 2) whose input a side's routine takes.
int InputSideOfCharacterAndLevel(int side);
int InputSideOfVariant(int side);

void SelectCharacter(int side);
void SelectLevel(int side);
void SelectVariant(int side);
void FSelectCharacter();
void SSelectCharacter();
void FSelectLevel();
void SSelectLevel();
void FSelectVariant();
void SSelectVariant();

void ResetOldSelect();
