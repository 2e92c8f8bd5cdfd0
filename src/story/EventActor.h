// The event actor of a story scene and its mouse hot spots.
//
// A drama is played as the frame-by-frame sequence of an event actor: each frame shows a rectangle
// of the event picture, placed, scaled and turned by a pattern line of its own small text file.
// Frames advance, loop through repeat tables, play voices, and marked frames carry mouse hot
// spots that jump to other frames or branch to another drama, gated by the drama meters.
// DrawEventActor does all of this for one actor each time the scene is drawn, then runs the
// drama rules and draws the actor.
//
// Files of an actor (folder number f = DramaFolderNo while the story thread runs, else 0; a the
// actor, n the frame, h the hot spot):
//   "%s%d\%s_attack.txt"         the actor's last frame (1 without the file)
//   "%s%d\%s_%dpt_%03d.txt"      pattern line: X Y SrcLeft SrcTop SrcRight SrcBottom Scale Rotation -
//   "%s%d\%s_%drepeat_%03d.txt"  repeat table of frame n: target frame, count
//   "%s%d\%s_%dpt%03d.ot"        voice of frame n (looked for on disk)
//   "%s%d\%s_H%dpt_%03d.txt"     hot spot h of frame n: Top Bottom Left Right PressFrame
//                                PressScript PressNumber IdleFrame IdleScript IdleNumber NeedFl NeedSlo
//
// Threads: DrawEventActor runs on the window thread inside the scene drawing (RenderLock held),
// while the drama thread reads and writes the same globals once per tick.
#pragma once
#include <cstdint>

#include "render/StageLayers.h"

// The event actors are the second bank of the stage layer set: Frame is the actor's frame (DOc;
// DOc[0] is the drama frame that the rules, meters and talk files key on), Counter its repeat
// counter, FrameCount its last frame and Depth its shown flag on the loading and gym screens.
inline Shared<int32_t> (&DOc)[StageLayerCount] = StageLayerSet[1].Frame;
inline Shared<int32_t> (&DOcRepeat)[StageLayerCount] = StageLayerSet[1].Counter;
constexpr int kEventActors = 19;

struct HotSpot {
    int32_t Top = 0, Bottom = 0, Left = 0, Right = 0; // mouse coordinates, inclusive
    int32_t PressFrame = 0;
    char PressScript[20] = {}; // "0" = no branch
    int32_t PressNumber = 0;
    int32_t IdleFrame = 0;     // below 1 = no jump
    char IdleScript[20] = {};
    int32_t IdleNumber = 0;
    int32_t NeedFl = 0;
    int32_t NeedSlo = 0;
    int32_t Stroking = 0;
    int32_t Hovering = 0;
};
extern HotSpot HotSpots[4];

// Steps and draws actor a (0..21). Nothing without an event picture. Raises EventEnd when the
// actor's frame 1 has no pattern line.
void DrawEventActor(int actor);
// The cursor over hot spot h: the stroke cursor for hot spot 1 of "drama5" and "windrama10", and
// of "drama4", "losedrama1" and "losedrama2" while it needs the bar meter; else the hot-spot one.
void SetDramaCursor(int hotspot);
// The gym's event picture: loads `path` (cache first, then disk) when it changed and counts the
// frames of the 22 actors of DramaFolder/DramaName.
void SetEventBackground(const char* path);
// Preloads the lose drama's folder set for some pairs of fighters (nothing in the game calls it).
void LoadLoseDramaSet();
// Branches the scene to drama stem + number ("%s%d") as a hot spot does: the name, the result and
// drama numbers that go with it, the drama code and the event picture.
void BranchToDrama(const char* stem, int32_t number);
// Parses a hot-spot file of `size` bytes into h (the Stroking and Hovering fields are kept).
// False when the twelve values are not all there.
bool ParseHotSpot(const char* data, size_t size, HotSpot& h);

void ResetEventActors();
