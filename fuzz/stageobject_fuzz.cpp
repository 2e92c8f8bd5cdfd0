// Fuzzes the readers of stage-object files: an object's box files, frame lines (place, cut,
// scale, turn, depth, motion), repeat tables, attack file (values, flag, hit points, frame
// count) and hit-effect lines, with the fighters' and the enemy's attack, frame and box files
// the object checks read beside them. Every one of those files holds the input after its first
// four bytes (which pick the object's state, the fighters' facings and actions and the camera);
// the object is stepped, checked against both fighters, both players' companions and an enemy,
// and drawn, for a few ticks. Any bytes: no crash, no read past a file, no undefined arithmetic.
#include "FuzzReaders.h"

#include <vector>

#include "combat/StageObjectHits.h"
#include "objects/StageObjectUtils.h"
#include "platform/Graphics.h"
#include "render/StageObjects.h"
#include "render/StagePictures.h"
#include "shell/Screen.h"
#include "state/Camera.h"
#include "state/EnemySlots.h"
#include "state/FighterState.h"
#include "state/RoundState.h"
#include "state/SceneState.h"
#include "state/StageObjects.h"

namespace {
constexpr int kSlot = 3;  // object 3 of room 0: "3A", "3W", ...
constexpr int kFrames = 3;

void PutAll(const uint8_t* data, size_t size) {
    char path[160];
    for (const char letter : {'A', 'W', 'H', 'V', 'D', 'M', 'B'}) {
        char name[8];
        std::snprintf(name, sizeof name, "%d%c", kSlot, letter);
        for (int f = 1; f <= kFrames; ++f) {
            for (const char* stem : {"pt", "repeat", "ept"}) {
                std::snprintf(path, sizeof path, "18A0\\stage\\%s_%s_%03d.txt", name, stem, f);
                fuzzread::PutBlock(path, data, size);
            }
            std::snprintf(path, sizeof path, "18A0\\stage\\%s_%s_%03d.txt", name, name, f);
            fuzzread::PutBlock(path, data, size);
        }
        std::snprintf(path, sizeof path, "18A0\\stage\\%s_attack.txt", name);
        fuzzread::PutBlock(path, data, size);
    }
    for (const char* folder : {"1A0", "3A0"}) {
        for (const char* file : {"act_attack.txt", "act_pt_001.txt", "act_act_001.txt", "stand_stand_001.txt",
                                 "option_option_001.txt"}) {
            std::snprintf(path, sizeof path, "%s\\%s", folder, file);
            fuzzread::PutBlock(path, data, size);
        }
    }
}

platform::Texture* Picture() {
    static const std::vector<uint32_t> px(16 * 16, 0xFFFFFFFFu);
    return platform::CreateTextureFromPixels(px.data(), 16, 16);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzread::EnterScratch({});
    SetupScreenGeometry(1024, 768);
    StageTexture = Picture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    ResetFighters();
    ResetEnemySlots();
    ResetStageObjects();
    ResetStageObjectUtils();
    ResetStageContactCodes();
    std::snprintf(StageFolder, sizeof StageFolder, "%s", "18A");
    RoomNo = 0;
    NeighbourRoomNo = -1;
    CameraX = 512 + (data[3] & 15) * 40;
    CameraY = 384;
    for (int side : {1, 2}) {
        FighterState& f = Fighter(side);
        const uint8_t b = data[side];
        std::snprintf(f.FighterId, sizeof f.FighterId, "%s", side == 1 ? "1A" : "3A");
        std::snprintf(f.ActionName, sizeof f.ActionName, "%s", "act");
        f.Form = 0;
        f.FrameNo = 1;
        f.FrameCounter = b & 1;
        f.Action = b & 2 ? 30 : 0;
        f.Life = 1000;
        f.MaxLife = 1000;
        f.Level = b & 4 ? 3 : 0;
        f.PosX = side == 1 ? 450 : 650;
        f.PosY = 560;
        f.Facing = b & 8 ? -1 : 1;
        f.ImageInfo.Width = 128;
        f.ImageInfo.Height = 256;
        f.Opt1Phase = b & 16 ? 1 : 0;
        f.Opt2Phase = b & 32 ? 1 : 0;
        std::snprintf(f.Opt1Name, sizeof f.Opt1Name, "%s", "option");
        std::snprintf(f.Opt2Name, sizeof f.Opt2Name, "%s", "option");
        f.Opt1FrameCounter = 1;
        f.Opt2FrameCounter = 1;
        f.Opt1Pos[0] = 600;
        f.Opt1Pos[1] = 560;
        f.Opt2Pos[0] = 620;
        f.Opt2Pos[1] = 560;
        f.Opt1Attach[0] = 64;
        f.Opt1Attach[1] = 64;
        f.Opt2Attach[0] = 64;
        f.Opt2Attach[1] = 64;
    }
    EnemySlot& e = EnemySlots[0];
    e.Kind = 1;
    e.Frame = 1;
    e.Facing = 1;
    e.Scale = 100;
    e.Pos.X = 600;
    e.Pos.Y = 500;
    e.Life = 10000 + 300;
    e.ImageInfo.Width = 128;
    e.ImageInfo.Height = 256;
    std::snprintf(e.ActionName, sizeof e.ActionName, "%s", "stand");

    StageObject& o = StageObjectTable[kSlot];
    o.Kind = 1 + data[0] % 7;
    o.Frame = 1;
    o.MaxHitPoints = data[0] & 0x80 ? -100 : 100;

    PutAll(data + 4, size - 4);
    for (int tick = 0; tick < 6; ++tick) {
        StepStageObject(kSlot);
        CheckStageObjectHit(nullptr, kSlot, 0);
        for (int k = 1; k <= 4; ++k) CheckStageObjectOptionHit(kSlot, kFrames + 1, 1.0f, k);
        LandEnemyOnStageObject(kSlot, 0, 1.0f);
        DrawStageObject(kSlot, 0);
    }
    fuzzread::EndInput();
    return 0;
}
