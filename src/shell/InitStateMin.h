// Shell globals that the configuration reset touches (the least of them, until the text-window
// code holds them).
#pragma once
#include <cstdint>

#include "fighter/Shared.h"

// A typewriter text window (channel 1 or 2).
struct MessageWindow {
    int32_t FontSize = 0;
    char Text[1024] = {};
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    int32_t Red = 0, Green = 0, Blue = 0;
    int32_t Style = 0;
    Shared<int32_t> Shown;  // bytes revealed; 0 = closed
    int32_t StopIndex = 0;
};
extern MessageWindow MessageWindow1;
extern MessageWindow MessageWindow2;

// Page-text window state.
extern uint8_t PageTextLoaded;
extern uint8_t PageTextComplete;
extern int32_t PageTextTyped;


void ResetShellInitStateMin();
