// Overlays of a two-fighter fight drawn over the head-up display: each side's combo counter with
// its display timer, the round-start banners and the perfect banner, fighter 5A's magazine meter
// (from the HUD atlas), the combo-damage pop-up with its remark and the score line (with the
// font). The combo counter and the magazine meter also change the fight: the combo ends when its
// display runs out, and the magazine is clamped in place.
//
// Threads: window thread inside the frame, under the scene lock (they write ComboShowTimer,
// ComboCount, ComboDamage and FighterCounter, which the round thread's hits also write).
#pragma once
#include <cstddef>
#include <cstdint>

void DrawComboCounter();
void DrawAmmoMeter();
// side non-zero: player 1's combo damage on player 2; zero: player 2's on player 1.
void DrawDamageText(int32_t side);
// side non-zero: player 1's score; zero: player 2's.
void DrawScoreText(int32_t side);

// The pop-up's text for a combo damage d against a MaxLife m; player1 chooses the remark table.
// An empty text where no remark applies.
void DamageText(bool player1, int32_t d, int32_t m, bool guardCancel, char* out, size_t size);
