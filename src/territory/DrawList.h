// A scene composer that draws the round's actors in the order of their feet on the screen: the
// enemies, the human fighter, the companion slots and the stage objects go into a list sorted by
// a depth key (the screen y of their lower part), so what stands lower is drawn in front.
// Nothing in the running game uses it; the live scene composer and the round's own drawing are
// what the player sees.
#pragma once
#include <cstdint>

// One node of the draw list (allocated through my_malloc; 68 bytes as the game lays it out).
struct DrawNode {
    int32_t Key = 0;          // depth key; the list is ascending by Key
    int32_t Index = 0;        // enemy slot 0..4, player 1 or 2, option slot 1..4, stage object 0..63
    char Kind[52] = {};       // "enemy", "player", "Op" or "ob"
    DrawNode* Prev = nullptr; // null at the head
    DrawNode* Next = nullptr; // null at the last node
};

// The list of one DrawSortedScene call (null outside it).
extern DrawNode* DrawList_head;

// Links a new node in ascending order of key; it goes before nodes with the same key.
void InsertDrawNode(DrawNode*& head, int32_t key, const char* kind, int32_t index);
// Frees every node and empties the head.
void FreeDrawList(DrawNode*& head);
// Draws what one node names.
void DrawDrawList(const DrawNode* node);
// Builds, draws and frees the list and draws the rest of the scene around it; paces the frame.
// Window thread, inside the frame's sprite batch.
void DrawSortedScene();
