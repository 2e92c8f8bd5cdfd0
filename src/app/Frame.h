// The entry of every painted frame and the loading screen it draws between the modes.
// Window thread only.
#pragma once
#include <cstdint>

// One painted frame: 1, or 0 while the device is missing.
int RenderFrame();
// The loading backdrop and the loading line of the pre-round load (see PreRoundLoading); returns
// the pacing call's time.
uint32_t RenderPreRoundLoading();
// The loading and status screen; returns the pacing call's time.
uint32_t RenderLoadingScreen();

// The loading screen's layer mask: while the pre-round loading thread runs the human side's
// Skills, otherwise the gym's working copy's.
int32_t LoadingLayerMask();
// Whether the loading screen shows layer 0..18 under that mask. Layer i tests bit i - 1; for a
// fighter number 8 without the armour bit layer 16 is left out and 17, 18 test bits 15, 16.
bool LoadingLayerShown(int layer, int32_t mask, bool skipArmourLayer);
// The human side's fighter is number 8 and the gym's copy lacks the armour bit 0x1000000.
bool LoadingSkipsArmourLayer();

