#include "story/InitStateMin.h"

int32_t LoseDramaNo = 0;
int32_t EventStep = 0;
int32_t DramaCode = 0;
int32_t DramaEventWord = 0;
int32_t Sli = 0;
int32_t ProgressWord2 = 0;
TalkNode* Talk_head = nullptr;

void DeleteTalk(TalkNode** node) {
    if (!node || !*node) return;
    TalkNode* victim = *node;
    if (Talk_head == victim) {
        Talk_head = victim->Next;
    } else {
        for (TalkNode* n = Talk_head; n; n = n->Next) {
            if (n->Next == victim) {
                n->Next = victim->Next;
                break;
            }
        }
    }
    victim->Text[0] = 0;
    delete victim;
    // Deleting through the head pointer itself leaves the next node as the head.
    if (node != &Talk_head) *node = nullptr;
}

void ResetStoryInitStateMin() {
    LoseDramaNo = 0;
    EventStep = 0;
    DramaCode = 0;
    DramaEventWord = 0;
    Sli = 0;
    ProgressWord2 = 0;
    while (Talk_head) DeleteTalk(&Talk_head);
}
