// Hidden button sequences of the drama gallery.
//
// Every gallery tick the human side's stick goes into a 50-entry history (player 1's
// InputHistory, newest at 0, whichever side is human); a press of either player's OK (small
// punch) button then looks for the first of eleven stick sequences whose codes appear in order
// among the newest entries of its window. Each sequence opens a hidden feature: the extra
// gallery content on or off, the background music number, the story stage.
#pragma once
#include <cstdint>

constexpr int kSecretCodes = 10;
constexpr int kSecretRecords = 11;

struct SecretSequence {
    uint8_t Window;                 // newest history entries searched (4..20); 0 ends the table
    int32_t Codes[kSecretCodes];    // StickCodes in time order, then 94 and zeros
};
// The eleven sequences and the end record.
extern const SecretSequence kSecretTable[kSecretRecords + 1];

// One gallery tick: history update, then the OK-press test and the winning sequence's effect.
void commandSecret();

// Parts of the routine (tests).
// Shifts the history and enters this tick's folded stick code of the human side.
void SecretUpdateHistory();
// Computer-opponent codes folded to plain directions (53 -> 1, 54 -> 2, 64 -> 19, 65 -> 20,
// 66 -> 21); other codes unchanged.
int32_t FoldStickCode(int32_t code);
// Index of the first matching record in player 1's history, -1 when none matches.
int SecretMatch();
// Applies record index's effect and sound.
void SecretEffect(int index);
