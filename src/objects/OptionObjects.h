// Option objects: the short-lived shots and effects that fly over the scene. The round's enemy
// shots, the shots the option item calls for the human fighter and the story scenes' effects
// are nodes of doubly linked lists. Every tick the mode thread steps each node (frame, age,
// movement pattern, picture, repeat line, cue sound, state change), hit-tests it, and frees a
// list whose nodes have all ended; the window thread draws the live nodes.
//
// Threads. One recursive lock, OptionLock, guards the three lists, their nodes and the texture
// pool. The mode thread holds it while it appends, steps, hit-tests or frees nodes; the window
// thread holds it while it walks a list to draw. Pool textures are replaced only while the
// render lock is held as well (render lock first, then OptionLock), as for every texture slot.
// A node dropped from a full list is unlinked at once (so no draw can reach it) but kept until
// the next step of any node or the next free of a list, because the node whose movement spawned
// the newcomer may be the one dropped, and its step is still running.
#pragma once
#include <cstdint>
#include <mutex>

#include "state/FighterState.h" // TextureHandle

// One shot or effect node.
struct OptionObject {
    char Folder[12] = {};   // data folder of its files ("21A0", "3A0"); at most 11 characters
    int32_t State = 0;      // 0 gone, 1 APPEAR, 2 WAIT, 3 HIT, 4 VANISH
    int32_t Letter = 0;     // option letter of its file names ('A' = 65)
    int32_t Frame = 0;      // current picture number, from 1
    int32_t Repeat = 0;     // jumps made by the current repeat line
    int32_t Age = 0;        // ticks on which it has moved
    int32_t X = 0, Y = 0;   // sprite centre in screen pixels
    int32_t StartX = 0, StartY = 0;  // start point of the movement (or a radius vector)
    int32_t CentreX = 0, CentreY = 0;  // centre of an orbit or chain link
    float Scale = 100.0f;   // size in percent
    int32_t Angle = 0;      // drawing rotation in degrees
    int32_t Direction = 1;  // +1 / -1 (-1 mirrors the picture)
    int32_t Pattern = 0;    // movement pattern 1..62; anything else stands still
    int32_t Slot = 0;       // texture pool entry 0..10
    OptionObject* Prev = nullptr;
    OptionObject* Next = nullptr;
};

enum OptionStateCode : int32_t { OptionGone = 0, OptionAppear = 1, OptionWait = 2, OptionHit = 3, OptionVanish = 4 };

// The list heads (null = empty).
extern OptionObject* EnemyOptionList;  // enemy shots, story effects and their children
extern OptionObject* PlayerOptionList; // the option item's shots and their children
extern OptionObject* SpareOptionList;  // nothing fills it; freed at shut-down

constexpr int kOptionPoolSize = 11;
constexpr int kOptionListMax = 12;
// The texture pool shared by every list, indexed by a node's Slot, with the picture size of
// each entry's texture.
struct OptionPictureSize {
    int32_t Width = 0;
    int32_t Height = 0;
};
extern TextureHandle OptionTexture[kOptionPoolSize];
extern OptionPictureSize OptionImageInfo[kOptionPoolSize];

// Releases every pool texture and forgets the decoded option pictures (shut-down, tests).
void ReleaseOptionTextures();

// Guards the lists, their nodes and the pool (see the top of this file).
std::recursive_mutex& OptionLock();

// Appends a node in APPEAR at frame 0. The first node of a list gets Slot 0, a node appended
// behind the node at position p gets Slot p; a list never holds more than 12 nodes: on a full
// list the new node takes the twelfth node's place (the dropped node is reclaimed later, see
// above). Returns the new node.
OptionObject* AddOption(OptionObject** list, const char* folder, int32_t letter, int32_t x, int32_t y, float scale,
                        int32_t angle, int32_t direction, int32_t pattern);
// Frees every node of the list and empties the head; also reclaims dropped nodes.
void FreeOptionList(OptionObject** list);
// Unlinks one node of the enemy list and frees it; the reference becomes null.
void DeleteOption(OptionObject** node);
// One tick of one node: advance and move (held for enemy-list nodes during a time stop),
// picture, repeat line, cue sound, and the state change when the state's pictures ran out.
// `*node` is left as it is.
void UpdateOption(OptionObject** list, OptionObject** node);
// Draws one node (window thread, inside the frame's batch). A negative colour mode stands for
// the node's Slot.
void DrawOption(OptionObject* node, int32_t colourMode);
// The colour (RGB bytes) of a colour mode for a node of this age.
void OptionColour(int32_t mode, int32_t age, uint8_t& r, uint8_t& g, uint8_t& b);

// Draws the round's nodes: the enemy list (the "23A0" 'B' shots white, the rest coloured by
// their slot), then the player list in white. Window thread.
void DrawRoundOptions();
// Draws the live nodes of the enemy list in white (story scenes). Window thread.
void DrawStoryOptions();

// Moves a node by its pattern; may append children to the same list.
void MoveOption(OptionObject** list, OptionObject* node);

// Offset helpers of the orbit and chain patterns (degrees; results truncated toward zero).
struct OptionPoint {
    int32_t X = 0, Y = 0;
};
OptionPoint RotateAboutCentre(int32_t x, int32_t y, int32_t degrees, int32_t cx, int32_t cy);
OptionPoint RotateOffset(int32_t x, int32_t y, int32_t degrees, int32_t dx, int32_t dy);
OptionPoint RotateAndShift(int32_t x, int32_t y, int32_t degrees, int32_t dx, int32_t dy);
OptionPoint RotateAndAdd(int32_t x, int32_t y, int32_t degrees, int32_t dx, int32_t dy);
// The point a node steers for: the human fighter for enemy-list nodes; for the other lists the
// nearer of enemy slots 0 and 1 in use (slot 0 on a tie). With neither enemy in the round the
// node aims at its own position, so a homing shot holds where it is.
OptionPoint OptionTarget(const OptionObject* const* list, const OptionObject* node);

// Hit tests (see OptionHits.cpp).
void CheckOptionHitPlayer(OptionObject** node);
void CheckOptionHitEnemy(OptionObject** node, int enemySlot);
void CheckOptionHitOption(OptionObject** node);

// Small readers for the callers' walks.
inline int32_t OptionState(const OptionObject* node) { return node ? node->State : 0; }
bool OptionIsNamed(const OptionObject* node, const char* folder, char letter);
int CountOptions(const OptionObject* head);
