#include "story/InitStateMin.h"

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
    ResetStoryWords();
    while (Talk_head) DeleteTalk(&Talk_head);
}
