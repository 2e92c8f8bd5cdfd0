// Option-object globals that the configuration reset and the initial load touch (the least of
// them, until the option-object code holds them).
#pragma once
#include <cstdint>

// A shot or effect node of an option list (the fields the round and the enemies use).
struct OptionObject {
    OptionObject* Next = nullptr;
    OptionObject* Prev = nullptr;
    char Folder[20] = {};      // fighter folder of its pictures ("23A0")
    int32_t Letter = 0;        // 'A', 'B' ...
    int32_t State = 0;         // 0 dead, 1 APPEAR, 4 VANISH; other values alive
    int32_t X = 0, Y = 0;      // position
    int32_t StartX = 0, StartY = 0;
    int32_t CentreX = 0, CentreY = 0;
    float Scale = 100.0f;
    int32_t Angle = 0;
    int32_t Direction = 0;
    int32_t Pattern = 0;
    int32_t Frame = 0, Repeat = 0, Age = 0;
    int32_t Slot = 0;          // position in its list, counted up to 10
};
extern OptionObject* EnemyOptionList;

// Frees every node of the list and nulls the head; an empty list is left unchanged.
void FreeOptionList(OptionObject** head);
// The item sheet (least form: does nothing until the items exist).
void LoadItemTexture();

void ResetObjectsInitStateMin();
