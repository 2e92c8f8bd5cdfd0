#include "objects/InitStateMin.h"

OptionObject* EnemyOptionList = nullptr;

void FreeOptionList(OptionObject** head) {
    if (!head) return;
    while (*head) {
        OptionObject* next = (*head)->Next;
        delete *head;
        *head = next;
    }
}

void LoadItemTexture() {}

void ResetObjectsInitStateMin() { FreeOptionList(&EnemyOptionList); }
