// Least form of the scene renderer's services that the territory round calls (the fighter,
// spark and companion sprites, the head-up display with the round clock, the portrait cell, the
// effect-slot textures and the day-cycle tint). The definitions are weak: the scene renderer's
// own replace them.
#pragma once
#include <cstdint>

// The head-up display; here only its round clock: RoundSeconds := the seconds since
// ClockStartTime, at most TimeLimit, held while a time stop runs.
void DrawHud();
void FDrawBody();
void SDrawBody();
void FDrawSpark();
void SDrawSpark();
void FDrawOptionSlot1();
void SDrawOptionSlot1();
void FDrawOptionSlot2();
void SDrawOptionSlot2();
// The fighter's portrait cell in the atlas, stored in the side's PortraitPos and returned.
const int32_t* GetPortraitPos(const char* fighterCode, int32_t player1);
void FLoadEffectSlot(int32_t slot);
void SLoadEffectSlot(int32_t slot);
void UpdateTint();
