// Option-object globals that the configuration reset and the initial load touch (the least of
// them, until the option-object code holds them).
#pragma once

struct OptionObject {
    OptionObject* Next = nullptr;
};
extern OptionObject* EnemyOptionList;

// Frees every node of the list and nulls the head; an empty list is left unchanged.
void FreeOptionList(OptionObject** head);
// The item sheet (least form: does nothing until the items exist).
void LoadItemTexture();

void ResetObjectsInitStateMin();
