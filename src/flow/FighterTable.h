// The fighter parameter table and the set-up of a fight around it: the initial preload, the
// per-fight loading of both fighters' packs and records, the computer sides' colours, the stage
// of the fight scene and the fighters' display names.
#pragma once
#include <cstdint>

// One row of the built-in table.
struct FighterRow {
    const char* Id;     // fighter code, "" for numbers outside 1..25
    int32_t Size;       // percent (fighter 1A: 110 on the human's side, 120 otherwise)
    int32_t ApexY;      // height reference of the ground-line formula
    int32_t Walk;       // walk speed
    int32_t DrawOrder;  // draw-order weight
};
// The row of a fighter number (the default row for any number outside 1..25).
const FighterRow& FighterTableRow(int32_t fighterNo);

// Applies the table to side 1 or 2 from its FighterNo and recomputes its ground line.
void SetFighterParams(int side);

// The eight preset colours {A, R, G, B} and their files in "palette".
constexpr int kPaletteSlots = 8;
extern int32_t PaletteTable[kPaletteSlots][4];
extern const char* const kPaletteFileNames[kPaletteSlots];
extern const int32_t kPaletteDefaults[kPaletteSlots][4];
// Reads the eight preset files; a missing or unreadable file gives that slot its default.
void LoadPaletteTable();

// The preload of every game start.
void InitialLoad();
// Step 6 of InitialLoad: the effect sheet "%s\common\effect\effect_001.abdc" (BaseDir), once.
// Decodes it without the render lock and takes the lock only to store it.
void LoadEffectSheet();
// Loads a fighter folder's packs of one form and, at form 0, the side's record and the status
// screen. folder = a side's SceneFolder (its fighter code).
void LoadFighterSet(const char* folder, int form);
// Colours of computer-driven and dummy sides from the palette by the clock.
void PickFighterColours();
// The fixed stage of the fight scene.
void SelectStage();
// Writes the display name of the side's FighterNo into its save record's Name.
void GetFighterName(int side);
// The display name of a fighter number ("" outside 1..23).
const char* FighterDisplayName(int32_t fighterNo);

// Upper bound of the status-screen wait of LoadFighterSet, in passes.
constexpr int kStatusWaitPasses = 200;

void ResetFighterTable();
