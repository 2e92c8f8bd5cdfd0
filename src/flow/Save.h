// Save records: a fighter's progress per fighter number in a save file.
//
// A save file is text (Shift-JIS, CR LF) with the records of fighter numbers 1, 2, 3, ... back to
// back, ten lines each: the name token, then Status, Skills, Score, ItemBits, ItemCounts[0..3]
// and StageFlags as nine-digit numbers. Loading a side keeps a temporary copy of the whole file
// ("common\save\Ftemporary.sav" / "Stemporary.sav"); saving rebuilds the save from that copy with
// the side's record replaced.
//
// Safety: names are accepted only as plain file names; every file is written through a
// temporary file renamed over the old one; a temporary copy is kept when the save could not be
// written; a fighter beyond the file's last record is appended instead of dropped. A save goes
// back into the save the side's load read: a save chosen while a game runs is used from the next
// game on and never receives the running game's records. It is built from the working copy only
// when this game's load wrote that copy (else from the save itself): a copy on the disk may be a
// crash's leftover or the copy of another save. A player's save that is missing when it is loaded
// is made from the starting save.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "state/SaveRecord.h"

// StatusWord: Status = LL x 10,000,000 + HH x 100,000 + V x 10,000 + AA x 100 + GG.
struct StatusValues {
    int32_t Level = 0;
    int32_t MaxLife = 0;
    int32_t MaxStamina = 0;
    int32_t Attack = 0;
    int32_t Defence = 0;
};
// Loading's unpacking (MaxLife 1 when its digits are 0; MaxStamina adds Level x Level / 5).
StatusValues UnpackStatus(int32_t status);
// Saving's packing: Level x 10^7 + MaxLife x 1000 + (MaxStamina - Level x Level / 5) x 100
// + Attack x 100 + Defence, in integer arithmetic.
int32_t PackStatus(const StatusValues& v);

// One routine per side (1 or 2) and the per-player names.
void LoadSide(int side, const char* name);
void SaveSide(int side, const char* name);
void Fload(const char* name);
void Sload(const char* name);
void Fsave(const char* name);
void Ssave(const char* name);

// The record a computer-driven or dummy side gets when it has no record file.
void GenerateComRecord(int side);

// Sets the 19 skill bits 0x1..0x40000 of the side.
void GrantAllSkills(int side);
void FGrantAllSkills();
void SGrantAllSkills();

// Complete records of a save file's text (LF or CR LF), in file order.
std::vector<SaveRecord> ParseSaveRecords(const std::string& text);
// The text of one record (LF line ends).
std::string FormatSaveRecord(const SaveRecord& r);

// Creates "common\save\<name>" from "common\config\initial.sav" when it does not exist yet.
// True when the save exists afterwards. Never overwrites an existing save.
bool CreateSaveFromTemplate(const char* name);

// Paths of the temporary copies.
const char* TemporaryCopyPath(int side);
// Whether a file name in the save folder is one of the two temporary copies ("Ftemporary.sav",
// "Stemporary.sav"), compared without regard to case as the disk finds files. Such a name is
// never a save: the game rewrites the copies at every load and deletes them at the end.
bool IsScratchCopyName(const char* name);
// Forgets which save each temporary copy was made from (the copies are gone: shut-down, tests).
void ForgetSaveCopies();
