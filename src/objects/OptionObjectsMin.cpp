// Least form of the option-object services (see OptionObjectsMin.h), until the option code
// holds them.
#include "objects/OptionObjectsMin.h"

#include <cstdio>

int CountOptions(const OptionObject* head) {
    int n = 0;
    for (const OptionObject* p = head; p; p = p->Next) ++n;
    return n;
}

// Walks to the tail counting nodes, then appends there. A null head, or a list already holding 64,
// returns null and allocates nothing.
OptionObject* AddOption(OptionObject** head, const char* folder, int32_t letter, int32_t x,
                                              int32_t y, float scale, int32_t angle, int32_t direction,
                                              int32_t pattern) {
    if (!head) return nullptr;
    OptionObject* last = nullptr;
    int count = 0;
    for (OptionObject* p = *head; p; p = p->Next) {
        last = p;
        ++count;
    }
    if (count >= kOptionListLimit) return nullptr;
    auto* node = new OptionObject;
    std::snprintf(node->Folder, sizeof node->Folder, "%s", folder ? folder : "");
    node->Letter = letter;
    node->X = node->StartX = node->CentreX = x;
    node->Y = node->StartY = node->CentreY = y;
    node->Scale = scale;
    node->Angle = angle;
    node->Direction = direction;
    node->Pattern = pattern;
    node->State = 1;
    // Slot is the node's position capped at 10: the sixth node gets 5, and every node from the
    // eleventh on gets 10.
    node->Slot = count < 10 ? count : 10;
    node->Prev = last;
    if (last) last->Next = node;
    else *head = node;
    return node;
}

// Uses neither argument, so any node or colour mode may be passed.
void DrawOption(OptionObject*, int32_t) {}
