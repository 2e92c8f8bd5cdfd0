/*
 * Keeps the drama name table and the seen-flag bits in DramaFlags, and runs the drama gallery's
 * selection. A name lookup gives a gallery code and a playing speed. SetDramaCode turns the
 * current name into DramaCode, FrameWaitMul and a set flag, while IsDramaSeen and MarkDramaSeen
 * count flags by drama number instead. SelectGalleryDrama, each tick, reads the code of the shown
 * name, steps it by stick or wheel, rewrites folder, name and drama numbers for that code, and
 * loads the picture frame count from the cached attack file. Flags are only ever added by or-ing
 * into the one shared integer; nothing here clears them.
 */
#include "story/DramaState.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "state/FighterState.h"
#include "flow/Config.h"
#include "state/GameFlags.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "state/SceneRecords.h"
#include "render/StageLayers.h"
#include "render/StagePictures.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "shell/Sound.h"

namespace {

// Name, gallery code, flag by code (above 27: none), playing speed.
constexpr DramaNameRow kNames[] = {
    {"drama1", 101, 1, 14},      {"drama2", 102, 2, 14},      {"drama3", 103, 3, 14},
    {"drama4", 104, 4, 14},      {"drama5", 105, 5, 3},       {"drama6", 106, 6, 14},
    {"drama7", 107, 7, 14},      {"drama8", 108, 8, 7},       {"windrama10", 201, 9, 3},
    {"drama0", 202, 10, 14},     {"losedrama0", 203, 11, 14}, {"losedrama1", 204, 12, 7},
    {"losedrama2", 205, 13, 14}, {"losedrama3", 206, 14, 7},  {"losedrama4", 207, 15, 14},
    {"losedrama5", 208, 16, 14}, {"drama9", 209, 17, 7},      {"drama10", 210, 18, 7},
    {"drama11", 211, 19, 7},     {"drama12", 212, 20, 7},     {"drama13", 213, 21, 14},
    {"drama14", 214, 22, 14},    {"drama15", 215, 23, 14},    {"drama16", 216, 24, 14},
    {"drama17", 217, 25, 14},    {"drama18", 218, 26, 14},    {"drama19", 219, 27, 14},
    {"drama20", 220, 28, 14},    {"drama21", 221, 29, 14},    {"drama22", 222, 30, 14},
    {"drama23", 223, 31, 14},    {"drama24", 224, 32, 14},    {"drama25", 225, 33, 14},
    {"drama26", 226, 34, 14},    {"drama27", 227, 35, 14},    {"losedrama6", 228, 36, 14},
    {"losedrama7", 229, 37, 14}, {"losedrama8", 230, 38, 14}, {"losedrama9", 231, 39, 14},
    {"losedrama10", 232, 40, 14}, {"losedrama11", 233, 41, 14}, {"losedrama12", 234, 42, 14},
    {"losedrama13", 235, 43, 14},
};

// The mask of flag n: bit n - 1 of 32; nothing above 32, bit 0 for n below 1 (as the flag
// routines have always treated a negative number).
uint32_t FlagMask(int32_t n) {
    // Examples: n = 1 gives 1, n = 5 gives 0x10 and n = 32 gives 0x80000000, while 33 and above
    // give 0, so setting them changes nothing and testing them reads clear.
    if (n > 32) return 0;
    if (n < 1) return 1u;
    return 1u << (n - 1);
}

// Drama numbers 71 and 72 would lie above the 32 bits, so they are folded onto flags 13 and 14;
// every other number maps to itself.
int32_t SeenFlagOfDrama(int32_t d) {
    if (d == 71) return 13;
    if (d == 72) return 14;
    return d;
}

void SetBits(uint32_t mask) {
    DramaFlags = static_cast<int32_t>(static_cast<uint32_t>(DramaFlags.load()) | mask);
}

// Flag 0 reads clear even though FlagMask would give bit 0 for it.
int32_t TestFlag(int32_t n) {
    if (n == 0) return 0;
    const uint32_t mask = FlagMask(n);
    return (static_cast<uint32_t>(DramaFlags.load()) & mask) != 0 ? 1 : 0;
}

// A press counts only on the tick the stick value appears and not while SameStickHeld reports it
// held, so holding a direction steps only once.
bool Pressed(const FighterState& f, int32_t stick) { return f.Stick == stick && !f.SameStickHeld; }

} // namespace

// The search is linear and the first exact match wins; a null name finds nothing.
const DramaNameRow* FindDramaName(const char* name) {
    if (!name) return nullptr;
    for (const DramaNameRow& r : kNames)
        if (std::strcmp(r.Name, name) == 0) return &r;
    return nullptr;
}

// Codes are unique in the table, so at most one row matches.
const DramaNameRow* FindDramaCode(int32_t code) {
    for (const DramaNameRow& r : kNames)
        if (r.Code == code) return &r;
    return nullptr;
}

// Example: DramaNo 72 tests flag 14 (mask 0x2000), and LoseDramaNo 3 tests flag 17; LoseDramaNo 0
// also lands on flag 14.
int32_t IsDramaSeen(int32_t type) {
    int32_t n;
    if (type == 1) n = SeenFlagOfDrama(DramaNo);
    else if (type == 2) n = LoseDramaNo + 14;
    else return 0;
    return TestFlag(n);
}

// DramaNo takes precedence: when both numbers are set, only the drama's flag is marked, e.g.
// DramaNo 71 sets mask 0x1000.
void MarkDramaSeen() {
    int32_t n;
    if (DramaNo != 0) n = SeenFlagOfDrama(DramaNo);
    else if (LoseDramaNo != 0) n = LoseDramaNo + 14;
    else return;
    if (n == 0) return;
    SetBits(FlagMask(n));
}

int32_t IsDramaFlagSet(int32_t n) {
    if (n == 0) return 0;
    // Numbers above 27 have no flag by code, so they read as seen; e.g. code 228 gives 28 + 8 = 36
    // and reads 1.
    if (n > 27) return 1;
    return TestFlag(n);
}

void SetDramaFlag(int32_t n) {
    if (n == 0 || n > 27) return;
    SetBits(FlagMask(n));
}

int32_t GalleryEntrySeen(int32_t code) {
    // Examples: code 105 gives flag 5; code 203 gives 3 + 8 = 11, the Flag column of losedrama0's
    // row.
    return IsDramaFlagSet(code / 100 == 1 ? code % 100 : code % 100 + 8);
}

// The zero path follows a gallery step that has already moved DramaCode: code 105 gives
// FrameWaitMul 3, and a code outside the table falls back to 14 without touching any flag.
void SetDramaCode(int32_t mark) {
    if (mark == 0) {
        const DramaNameRow* row = FindDramaCode(DramaCode);
        FrameWaitMul = row ? row->Speed : 14;
        return;
    }
    // The name is copied and terminated locally, so the lookup reads a bounded string even when
    // DramaName fills its buffer.
    char name[sizeof DramaName];
    std::memcpy(name, DramaName, sizeof name);
    name[sizeof name - 1] = 0;
    if (const DramaNameRow* row = FindDramaName(name)) {
        DramaCode = row->Code;
        FrameWaitMul = row->Speed;
    }
    // An unknown name keeps the previous DramaCode, and that code's flag is set again; e.g. drama8
    // gives code 108 and flag 8.
    const int32_t code = DramaCode;
    if (code == 0) return; // no name looked up yet: no flag
    SetDramaFlag(code / 100 == 1 ? code % 100 : code % 100 + 8);
}

namespace {
// A scene text that the drawing reads, written whole by a mode thread under RenderLock.
void WriteSceneText(char* dst, size_t size, const char* text) {
    // Equal text returns before the lock is taken, so a tick that rewrites the same name does not
    // wait on the window thread's frame; only size - 1 characters are compared, since only those
    // fit.
    if (std::strncmp(dst, text, size - 1) == 0) return;
    std::lock_guard<SceneLock> lock(RenderLock);
    std::snprintf(dst, size, "%s", text);
}
} // namespace

void SetDramaName(const char* name) {
    // This is the same early return as WriteSceneText, but without RenderLock, which the caller
    // already holds.
    if (std::strncmp(DramaName, name, sizeof DramaName - 1) == 0) return;
    std::snprintf(DramaName, sizeof DramaName, "%s", name);
}

// Step 1 re-derives DramaCode from whatever name is shown, so a name set elsewhere decides where
// stepping starts.
void SelectGalleryDrama() {
    // 1. The code of the shown drama.
    {
        char name[sizeof DramaName];
        std::memcpy(name, DramaName, sizeof name);
        name[sizeof name - 1] = 0;
        if (const DramaNameRow* row = FindDramaName(name)) DramaCode = row->Code;
    }

    // 2. Left, right or the wheel step through the ten entries of the cycle.
    if (!TouchMode) {
        // The wheel is read once, so both directions test the same value; if both fire in one tick
        // they cancel (105 → 201 → 105) and the reset runs twice.
        const int32_t wheel = WheelDelta.load();
        const bool forward = Pressed(Player1, 2) || Pressed(Player2, 2) || wheel > 0;
        const bool back = Pressed(Player1, 1) || Pressed(Player2, 1) || wheel < 0;
        // Every step returns the scene to page 0 and picture 3, unpaused and with start not yet
        // allowed; SetDramaCode(0) then loads the new code's speed.
        auto restart = [] {
            WheelTotal = 0;
            PlaySSE("common\\ot\\selectmove.ot");
            EventFade = 0;
            StartAllowed = 0;
            StageLayerSet[1].Frame[0] = 3;
            EventPictureNo = 3;
            StageLayerSet[1].Counter[0] = 0;
            Paused = 0;
            DramaPage = 0;
            SetDramaCode(0);
        };
        if (forward) {
            const int32_t c = DramaCode;
            // The ten codes form one ring, 101..105 then 201..205, joined by 105 → 201 and 205 →
            // 101; back runs the ring the other way.
            DramaCode = c == 105 ? 201 : (c == 205 ? 101 : c + 1);
            restart();
        }
        if (back) {
            const int32_t c = DramaCode;
            DramaCode = c == 101 ? 205 : (c == 201 ? 105 : c - 1);
            restart();
        }
    }

    // 3. The scene of the code.
    const int32_t code = DramaCode;
    // name stays empty for codes outside both ranges, so DramaName is then left as it was.
    char name[32];
    name[0] = 0;
    if (code / 100 == 1) {
        WriteSceneText(DramaFolder, sizeof DramaFolder, "3A");
        DramaFolderNo = 0;
        ResultCode = 0;
        // Codes 1xx set only DramaNo; LoseDramaNo keeps its old value.
        DramaNo = code % 100;
        std::snprintf(name, sizeof name, "drama%d", static_cast<int>(code % 100));
    } else if (code / 100 == 2) {
        WriteSceneText(DramaFolder, sizeof DramaFolder, "3A");
        DramaFolderNo = 0;
        switch (code % 100) {
        // Codes 201 and 202 set DramaNo to 99 and 0; codes 203..205 set LoseDramaNo to 0..2 and
        // leave DramaNo unchanged, e.g. 204 gives losedrama1 with ResultCode 33.
        case 1: ResultCode = 32; DramaNo = 99; std::snprintf(name, sizeof name, "%s", "windrama10"); break;
        case 2: ResultCode = 0; DramaNo = 0; std::snprintf(name, sizeof name, "%s", "drama0"); break;
        case 3: case 4: case 5:
            ResultCode = 33;
            LoseDramaNo = code % 100 - 3;
            std::snprintf(name, sizeof name, "losedrama%d", static_cast<int>(code % 100 - 3));
            break;
        default: break;
        }
    }
    if (name[0]) WriteSceneText(DramaName, sizeof DramaName, name);

    // 4, 5.
    EventPictureOffset = {};
    char attack[160];
    // For example, folder 3A, folder number 0 and drama3 build the path 3A0\drama3_attack.txt.
    std::snprintf(attack, sizeof attack, "%s%d\\%s_attack.txt", DramaFolder, static_cast<int>(DramaFolderNo), DramaName);
    // Only a file already in the cache is read; a missing file, or one that does not start with an
    // integer, leaves one frame.
    int frames = 1;
    if (std::shared_ptr<const FileBlock> block = FindCachedBlock(attack)) {
        int v = 0;
        if (std::sscanf(block->Data, "%d", &v) == 1) frames = v;
    }
    EventPicFrames = frames;
}
