// Story globals that the configuration reset touches (the least of them, until the story code
// holds them).
#pragma once
#include <cstdint>

extern int32_t LoseDramaNo;     // drama after a lost round
extern int32_t EventStep;       // packed decimal event progress
extern int32_t DramaCode;       // code of the running drama
extern int32_t DramaEventWord;  // the word kept beside DramaCode and BattleEventStarted
extern int32_t Sli;             // drama balance meter
extern int32_t ProgressWord2;   // second progress word (line 4 of the speed file)

// Speech-balloon list.
struct TalkNode {
    TalkNode* Next = nullptr;
    char Text[256] = {};
};
extern TalkNode* Talk_head;
// Unlinks *node from the talk list, frees it and nulls the pointer; nothing for null.
void DeleteTalk(TalkNode** node);

void ResetStoryInitStateMin();
