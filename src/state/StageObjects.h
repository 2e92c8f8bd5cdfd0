// The stage objects: props of a stage that take part in the fight (crates, platforms, walls),
// each cut frame by frame out of the stage picture like a stage layer, with a state, hit points,
// boxes, an attack and a motion of its own. 64 slots: 0..31 belong to the current room, 32..63
// to the neighbouring room while the stage scrolls there.
// This is the record; the files and the drawing are the scene's (render/StageObjects.h).
//
// Files of an object, in the stage sub-folder of the stage folder (looked up in the file cache):
// frame "%s0\stage\%s_pt_%03d.txt" (one ObjectLine), boxes "%s0\stage\%s_%s_%03d.txt", attack
// "%s0\stage\%s_attack.txt", hit effect "%s0\stage\%s_ept_%03d.txt", repeat
// "%s0\stage\%s_repeat_%03d.txt" and the cue sound "%s0\stage\%s_%03d.ot" (on disk), where the
// name is the object number (room x 100 + slot mod 32) followed by the state letter.
//
// Threads: DrawStageObject runs on the window thread inside the frame and writes ScreenPos; the
// hit checks write the same records on the round thread. Both run under the scene lock.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int StageObjectCount = 64;

// Object states; the letter of Kind k is kStageObjectLetters[k - 1].
enum StageObjectKind : int32_t {
    ObjectNone = 0,
    ObjectA = 1,  // appearing (the room scan; the end of M)
    ObjectW = 2,  // waiting (loops)
    ObjectH = 3,  // its own attack struck a fighter
    ObjectV = 4,  // vanishing: the slot empties at its end
    ObjectD = 5,  // damaged below half its hit points
    ObjectM = 6,  // moved: struck by a companion or an item, or landed on
    ObjectB = 7,  // broken below 0 hit points
};
inline constexpr char kStageObjectLetters[] = "AWHVDMB";

struct StageObjectPos {
    int32_t X = 0;
    int32_t Y = 0;
};
struct StageObjectScreenPos {
    float X = 0.0f;
    float Y = 0.0f;
};

struct StageObject {
    int32_t Kind = 0;             // StageObjectKind
    char Name[50] = {};           // "%d" object number + state letter
    int32_t Frame = 0;            // frame of the current state from 1; 0 = not started
    int32_t FrameCount = 0;
    int32_t PrevKind = 0;
    int32_t RepeatCounter = 0;
    int32_t Depth = 0;            // even behind the fighters, odd in front; 6 behind, no sides
    StageObjectScreenPos ScreenPos;  // top-left of the drawn object (logical pixels)
    StageObjectPos Anchor;        // middle of a moving object (logical pixels)
    int32_t Facing = 1;
    int32_t HitPoints = 100;
    int32_t MaxHitPoints = 100;   // negative: struck this tick (hit flash)
    uint8_t StruckByP1 = 0, StruckByP2 = 0;
    int32_t ContactP1 = 1, ContactP2 = 1;  // ObjectContact of each player
    int32_t FloorY = 0;           // resting line
};

extern StageObject StageObjectTable[StageObjectCount];
// A flag per object from the eighth value of its attack file (1 or 0), kept by the object step.
extern int32_t StageObjectFlag[StageObjectCount];

// The initial load's start values for every slot.
void ResetStageObjects();
