// Stage-object utilities (see StageObjectUtils.h).
#include "objects/StageObjectUtils.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "state/Zoom.h"
#include "state/SceneState.h"
#include "platform/Clock.h"
#include "state/Camera.h"
#include "render/SceneServicesMin.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "territory/Round.h"

int32_t StageObjectKind[StageObjectCount];
int32_t StageObjectPrevKind[StageObjectCount];
char StageObjectName[StageObjectCount][50];
int32_t StageObjectFrame[StageObjectCount];
int32_t StageObjectFrameCount[StageObjectCount];
int32_t StageObjectRepeatCount[StageObjectCount];
int32_t StageObjectVelocity[StageObjectCount];
int32_t StageObjectSpeed[StageObjectCount];
int32_t StageObjectContact1[StageObjectCount];
int32_t StageObjectContact2[StageObjectCount];
int32_t StageObjectFacing[StageObjectCount];
float StageObjectTranslation[StageObjectCount][2];
HitBoxSet StageObjectBoxes = {};
StageObjectAttack ObjectAttack;

namespace {

bool TimeStop() { return Player1.Freeze != 0 || Player2.Freeze != 0; }

int32_t ObjectId(int i) { return i < 32 ? RoomNo * 100 + i : NeighbourRoomNo * 100 + i - 32; }

void NameByKind(int i) {
    static const char kLetters[] = "AWHVDMB";
    const int32_t k = StageObjectKind[i];
    if (k < 1 || k > 7) return;
    std::snprintf(StageObjectName[i], sizeof StageObjectName[i], "%d%c", static_cast<int>(ObjectId(i)), kLetters[k - 1]);
}

int CountBoxFiles(int i) {
    int n = 0;
    for (int k = 1; k < 10000; ++k) {
        char path[200];
        std::snprintf(path, sizeof path, "%s0\\stage\\%s_%s_%03d.txt", StageFolder, StageObjectName[i], StageObjectName[i], k);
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
    const int64_t d = 2 * (t % 2) - 1;
    const int64_t push = PushStep;
    StageObjectTable[i].Pos.X += static_cast<int32_t>((d * (t % 4) * push * StageObjectFacing[i]) / 4);
    StageObjectTable[i].Pos.Y += static_cast<int32_t>((d * (t % 3) * push) / 4);
}

void StepStageObject(int i) {
    if (i < 0 || i >= StageObjectCount) return;
    int32_t& frame = StageObjectFrame[i];
    int32_t& count = StageObjectFrameCount[i];
    int32_t& kind = StageObjectKind[i];
    int32_t& repeat = StageObjectRepeatCount[i];
    // 1, 2.
    if (StageObjectPrevKind[i] != kind) frame = 0;
    if (frame == 0 || frame == 1) {
        NameByKind(i);
        count = CountBoxFiles(i);
        if (count == 0) {
            kind = 2;
            NameByKind(i);
            count = 1;
        }
    }
    // 3, 4, 5.
    if (frame >= count) frame = 0;
    if (!(TimeStop() && frame != 0)) frame += 1;
    StageObjectPrevKind[i] = kind;
    // 6. Repeat table.
    char path[200];
    std::snprintf(path, sizeof path, "%s0\\stage\\%s_repeat_%03d.txt", StageFolder, StageObjectName[i], static_cast<int>(frame));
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
        std::snprintf(path, sizeof path, "%s0\\stage\\%s_attack.txt", StageFolder, StageObjectName[i]);
        if (std::shared_ptr<const FileBlock> block = FindCachedBlock(path)) {
            int v[10] = {};
            const int n = std::sscanf(block->Data, "%d%d%d%d%d%d%d%d%d%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                                      &v[6], &v[7], &v[8], &v[9]);
            StageObjectFlag[i] = v[7] == 1 ? 1 : 0;
            if (n >= 10) count = v[9];
            const int32_t s = v[8];
            if (kind == 1 && s != 0) {
                StageObjectVelocity[i] = StageObjectVelocity[i] < 0 ? -s : s;
                StageObjectSpeed[i] = s;
            }
        }
    }
    // 8. End of a cycle.
    if (frame >= count) {
        const int32_t held = count - 1 == 0 ? 1 : count - 1;
        switch (kind) {
        case 1: case 3: kind = 2; repeat = 0; frame = 1; break;
        case 2: repeat = 0; break;
        case 4: kind = 0; repeat = 0; break;
        case 5: case 7: frame = held; repeat = 0; break;
        case 6:
            if (StageObjectContact1[i] == -1 || StageObjectContact2[i] == -1) {
                frame = held;
            } else {
                kind = 1;
                repeat = 0;
            }
            break;
        default: break;
        }
        NameByKind(i);
    }
}

void PlaceBackObject(int i, int32_t, float x) {
    if (i < 0 || i >= StageObjectCount) return;
    const int64_t t = platform::TimeSeconds();
    const int64_t w = StageWidth == 0 ? 1 : StageWidth;
    const int64_t z = ZoomDenominator < 1 ? 1 : static_cast<int32_t>(ZoomDenominator);
    const int64_t st = StageScale == 0 ? 1 : static_cast<int32_t>(StageScale);
    const int64_t k = ((w / 2) * 1000 / w) * z / st;
    if (k == 0 || x == 0.0f) return;
    const float f = static_cast<float>(1024 / k) * x;
    if (TimeStop()) return;
    const int64_t shift = (t % w) - CameraX + ((w * z / st) / 4 * 1000 / w);
    StageObjectTranslation[i][0] = static_cast<float>(static_cast<double>(shift) * f * 1.0 / x);
}

void ResetStageObjectUtils() {
    for (int i = 0; i < StageObjectCount; ++i) {
        StageObjectKind[i] = StageObjectPrevKind[i] = StageObjectFrame[i] = StageObjectFrameCount[i] = 0;
        StageObjectRepeatCount[i] = StageObjectVelocity[i] = StageObjectSpeed[i] = 0;
        StageObjectContact1[i] = StageObjectContact2[i] = 0;
        StageObjectFacing[i] = 1;
        StageObjectTranslation[i][0] = StageObjectTranslation[i][1] = 0.0f;
        StageObjectName[i][0] = '\0';
    }
    ClearBoxTables();
    ObjectAttack = StageObjectAttack{};
}
