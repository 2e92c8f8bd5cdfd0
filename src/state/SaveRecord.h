// One fighter's saved progress, as one record of a save file holds it (ten lines).
// The loaded values are unpacked into the side's FighterState (Level, MaxLife, MaxStamina,
// Attack, Defence, Skills, Score) and packed back into Status when the side is saved.
#pragma once
#include <cstdint>

struct SaveRecord {
    char Name[20] = {};         // display name token, no white space, at most 19 characters
    int32_t Status = 0;         // packed decimal status: LL HH V AA GG (see StatusWord in Save.h)
    int32_t Skills = 0;         // learned-skill bits as stored in the file
    int32_t Score = 0;          // score as stored in the file
    int32_t ItemBits = 0;       // bit (k - 31) set = item k owned
    int32_t ItemCounts[4] = {}; // one decimal digit per item: items 31-39, 40-48, 49-57, 58-66
    int32_t StageFlags = 0;     // bit (i - 1) set = stage i cleared
};
