// Stage-object utilities (see StageObjectUtils.h).
#include "objects/StageObjectUtils.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "state/Zoom.h"
#include "state/SceneState.h"
#include "platform/Clock.h"
#include "state/Camera.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "state/RoundState.h"
#include "territory/Round.h"

HitBoxSet StageObjectBoxes = {};
StageObjectAttack ObjectAttack;

namespace {

// Clamps a 64-bit sum to the int32 range, so an object near the edge stops there instead of
// wrapping.
int32_t Saturate(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
}

// A freeze on either fighter counts as a time stop, which holds both shakes and frame steps.
bool TimeStop() { return Player1.Freeze != 0 || Player2.Freeze != 0; }

// Slots 0 to 31 are numbered in the current room and 32 to 63 in the neighbouring room. For
// example, slot 35 with neighbour room 12 gives 1203.
int32_t ObjectId(int i) { return i < 32 ? RoomNo * 100 + i : NeighbourRoomNo * 100 + i - 32; }

void NameByKind(int i) {
    static const char kLetters[] = "AWHVDMB";
    const int32_t k = StageObjectTable[i].Kind;
    if (k < 1 || k > 7) return;
    // The name is the object id followed by the kind's letter. Object 5 of room 2 with kind 3
    // becomes 205H; kinds outside 1 to 7 keep their old name.
    std::snprintf(StageObjectTable[i].Name, sizeof StageObjectTable[i].Name, "%d%c", static_cast<int>(ObjectId(i)), kLetters[k - 1]);
}

// Counts the numbered box files found in the file cache, stopping at the first gap. Files 1 to 4
// with 5 missing give 4, and none gives 0.
int CountBoxFiles(int i) {
    int n = 0;
    for (int k = 1; k < 10000; ++k) {
        char path[200];
        std::snprintf(path, sizeof path, "%s0\\stage\\%s_%s_%03d.txt", StageFolder, StageObjectTable[i].Name, StageObjectTable[i].Name, k);
        if (!FindCachedBlock(path)) break;
        n = k;
    }
    return n;
}

} // namespace

void ClearBoxTables() {
    for (int b = 0; b < 5; ++b)
        for (int v = 0; v < 4; ++v) {
            Player1.Boxes[b][v] = 0;
            Player2.Boxes[b][v] = 0;
            StageObjectBoxes[b][v] = 0;
        }
}

void ShakeStageObject(int i, int32_t) {
    if (i < 0 || i >= StageObjectCount) return;
    const int64_t t = platform::TimeSeconds();
    if (TimeStop()) return;
    // d is +1 on odd seconds and -1 on even ones. The x step scales with the second mod 4 and the
    // facing, the y step with the second mod 3, each in quarters of PushStep.
    const int64_t d = 2 * (t % 2) - 1;
    const int64_t push = PushStep;
    // 64-bit sums kept within the int range: a damaged frame line can have put the object at its edge.
    StageObject& o = StageObjectTable[i];
    o.Anchor.X = Saturate(o.Anchor.X + (d * (t % 4) * push * o.Facing) / 4);
    o.Anchor.Y = Saturate(o.Anchor.Y + (d * (t % 3) * push) / 4);
}

void StepStageObject(int i) {
    if (i < 0 || i >= StageObjectCount) return;
    int32_t& frame = StageObjectTable[i].Frame;
    int32_t& count = StageObjectTable[i].FrameCount;
    int32_t& kind = StageObjectTable[i].Kind;
    int32_t& repeat = StageObjectTable[i].RepeatCounter;
    // 1, 2.
    if (StageObjectTable[i].PrevKind != kind) frame = 0;
    if (frame == 0 || frame == 1) {
        NameByKind(i);
        count = CountBoxFiles(i);
        // An object without box files falls back to kind 2 with a single frame.
        if (count == 0) {
            kind = 2;
            NameByKind(i);
            count = 1;
        }
    }
    // 3, 4, 5.
    if (frame >= count) frame = 0;
    // During a time stop only frame 0 advances, so a restarted object still reaches frame 1 and
    // its files.
    if (!(TimeStop() && frame != 0)) frame += 1;
    StageObjectTable[i].PrevKind = kind;
    // 6. Repeat table.
    char path[200];
    std::snprintf(path, sizeof path, "%s0\\stage\\%s_repeat_%03d.txt", StageFolder, StageObjectTable[i].Name, static_cast<int>(frame));
    // The repeat file for a frame holds a target frame and a count. With 3 and 2, the object jumps
    // back to frame 3 twice, then the counter resets and it moves on; an unreadable file leaves
    // both 0 and just resets the counter.
    if (std::shared_ptr<const FileBlock> block = FindCachedBlock(path)) {
        int target = 0, times = 0;
        std::sscanf(block->Data, "%d%d", &target, &times);
        if (repeat < times) {
            frame = target;
            repeat = repeat + 1 >= 32767 ? 0 : repeat + 1;
        } else {
            repeat = 0;
        }
    }
    // 7. Attack file on frame 1.
    if (frame == 1) {
        std::snprintf(path, sizeof path, "%s0\\stage\\%s_attack.txt", StageFolder, StageObjectTable[i].Name);
        if (std::shared_ptr<const FileBlock> block = FindCachedBlock(path)) {
            int v[10] = {};
            const int n = std::sscanf(block->Data, "%d%d%d%d%d%d%d%d%d%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                                      &v[6], &v[7], &v[8], &v[9]);
            // The eighth value sets the object's flag. The tenth replaces the frame count only
            // when all ten values were read. The ninth is the hit points.
            StageObjectFlag[i] = v[7] == 1 ? 1 : 0;
            if (n >= 10) count = v[9];
            const int32_t s = v[8];
            // Only kind 1 takes hit points, and a zero value leaves them unchanged. A negative
            // MaxHitPoints gives the new maximum the opposite sign.
            if (kind == 1 && s != 0) {
                // The file's number negated; the least int has no negative and stays the greatest.
                StageObjectTable[i].MaxHitPoints =
                    StageObjectTable[i].MaxHitPoints < 0 ? (s == INT32_MIN ? INT32_MAX : -s) : s;
                StageObjectTable[i].HitPoints = s;
            }
        }
    }
    // 8. End of a cycle.
    if (frame >= count) {
        // The last frame before the count (a count from the file at the least int holds there).
        const int32_t held = count == 1 ? 1 : (count == INT32_MIN ? INT32_MIN : count - 1);
        // At a cycle's end, kinds 1 and 3 become kind 2 from frame 1 and kind 4 becomes 0. Kinds 5
        // and 7 hold their last frame. Kind 6 holds unless neither contact is -1, when it becomes
        // kind 1.
        switch (kind) {
        case 1: case 3: kind = 2; repeat = 0; frame = 1; break;
        case 2: repeat = 0; break;
        case 4: kind = 0; repeat = 0; break;
        case 5: case 7: frame = held; repeat = 0; break;
        case 6:
            if (StageObjectTable[i].ContactP1 == -1 || StageObjectTable[i].ContactP2 == -1) {
                frame = held;
            } else {
                kind = 1;
                repeat = 0;
            }
            break;
        default: break;
        }
        // The name follows the new kind, so the next step reads that kind's files.
        NameByKind(i);
    }
}

void PlaceBackObject(int i, int32_t, float x) {
    if (i < 0 || i >= StageObjectCount) return;
    const int64_t t = platform::TimeSeconds();
    // A zero width, zoom or scale is replaced by 1, so the divisions below always have a nonzero
    // divisor.
    const int64_t w = StageWidth == 0 ? 1 : StageWidth;
    const int64_t z = ZoomDenominator < 1 ? 1 : static_cast<int32_t>(ZoomDenominator);
    const int64_t st = StageScale == 0 ? 1 : static_cast<int32_t>(StageScale);
    // With width 800, zoom 1 and scale 1, k is 500 and 1024/k is 2.
    const int64_t k = ((w / 2) * 1000 / w) * z / st;
    if (k == 0 || x == 0.0f) return;
    const float f = static_cast<float>(1024 / k) * x;
    if (TimeStop()) return;
    const int64_t shift = (t % w) - CameraX + ((w * z / st) / 4 * 1000 / w);
    // Multiplying by f and by 1.0/x cancels x, leaving about shift times 1024/k.
    StageObjectTable[i].ScreenPos.X = static_cast<float>(static_cast<double>(shift) * f * 1.0 / x);
}

// Every object slot, flag, box table and the last attack return to empty, with facing set to 1.
void ResetStageObjectUtils() {
    for (StageObject& o : StageObjectTable) {
        o.Kind = o.PrevKind = o.Frame = o.FrameCount = 0;
        o.RepeatCounter = o.MaxHitPoints = o.HitPoints = 0;
        o.ContactP1 = o.ContactP2 = 0;
        o.Facing = 1;
        o.ScreenPos = {};
        o.Name[0] = '\0';
    }
    for (int32_t& f : StageObjectFlag) f = 0;
    ClearBoxTables();
    ObjectAttack = StageObjectAttack{};
}
