// Story globals that the configuration reset touches (the least of them, until the story code
// holds them).
#pragma once
#include <cstdint>

#include "state/DramaState.h"

// LoseDramaNo, EventStep, DramaCode, DramaEventWord, Sli, ProgressWord2: state/DramaState.h.

// Speech-balloon list.
struct TalkNode {
    TalkNode* Next = nullptr;
    char Text[256] = {};
};
extern TalkNode* Talk_head;
// Unlinks *node from the talk list, frees it and nulls the pointer; nothing for null.
void DeleteTalk(TalkNode** node);

void ResetStoryInitStateMin();
