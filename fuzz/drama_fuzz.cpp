// Fuzzes the readers of the story's drama files: the event actor's frame count ("_attack"),
// pattern lines, hot-spot lines (rectangle, jumps, branch scripts, meter gates) and repeat
// tables, the drama frame count the scene set-up reads, the picture placement file read from
// the disk, the ending show's layer lines, the adventure map's layer and arrow lines, the
// story's item pattern lines, and the stage's own layer lines, repeat tables and title-part
// lines. Every text file the cache is asked for holds the input after its first four bytes
// (which pick the scene kind, pointer, button and meters), and the placement file on the disk
// holds it too; a few drawn frames of each run over them. Any bytes: no crash, no read past a
// file, no undefined arithmetic.
#include "FuzzWrap.h"
#include "FuzzReaders.h"

#include <vector>

#include "flow/SceneFolder.h"
#include "objects/ItemObjects.h"
#include "platform/Graphics.h"
#include "render/SceneThreads.h"
#include "render/StageLayers.h"
#include "render/StagePictures.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "state/FighterState.h"
#include "state/ConfigValues.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/SceneState.h"
#include "story/AdventureMap.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/EndingShow.h"
#include "story/EventActor.h"
#include "story/ItemDrawAlt.h"

namespace {
platform::Texture* Picture() {
    static const std::vector<uint32_t> px(16 * 16, 0xFFFFFFFFu);
    return platform::CreateTextureFromPixels(px.data(), 16, 16);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzread::EnterScratch({"3A0"});
    SetupScreenGeometry(1024, 768);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    ResetFighters();
    ResetEventActors();
    ResetDramaMeters();
    ResetTextWindows();
    const uint8_t kind = data[0];
    const bool story = kind & 1;
    SetSceneThreadOverride(SceneThread::Story, story ? 1 : 0);
    GameMode = story ? 0 : -3;  // the story thread's scene, or the gallery's
    TouchMode = kind & 2 ? 1 : 0;
    UnlockBits = kind & 4 ? 1 : 0;
    MouseScale.x = 1.0f;
    MouseScale.y = 1.0f;
    MousePoint.x = data[1] * 4;
    MousePoint.y = data[2] * 3;
    PrevMousePoint.x = 0;
    PrevMousePoint.y = 0;
    MouseButton = data[3] & 3;
    Fl = (data[3] >> 2) * 10;
    Slo = (data[3] >> 4) * 40;
    fuzzread::WriteGameFile("3A0\\drama2_pt_001.txt", data + 4, size - 4);
    fuzzread::WriteGameFile("3A0\\losedrama1_pt_001.txt", data + 4, size - 4);
    fuzzwrap::SetInput(data + 4, size - 4);
    auto scene = [&] {
        std::snprintf(DramaFolder, sizeof DramaFolder, "%s", "3A");
        DramaFolderNo = 0;
        std::snprintf(DramaName, sizeof DramaName, "%s", kind & 8 ? "drama2" : "losedrama1");
    };

    // The gallery's choice of a drama reads its frame count; the scene set-up places the picture.
    scene();
    Player1.Stick = kind & 0x40 ? 2 : 0;
    SelectGalleryDrama();
    Player1.Stick = 0;
    scene();
    std::snprintf(MessageWindow1.Text, sizeof MessageWindow1.Text, "%s", "a");
    EventPicNo = 1;
    PlaceDramaPicture();

    // The event actors: a branch may release the picture, each frame starts with one.
    for (int frame = 0; frame < 6; ++frame) {
        if (!EventTexture) EventTexture = Picture();
        DrawEventActor(frame % 2);
        if (frame == 2) MouseButton = 0;
    }

    // The ending show's three layers over a few phases.
    if (!EventTexture) EventTexture = Picture();
    EventFade = 0;
    for (int frame = 0; frame < 4; ++frame)
        for (int layer = 0; layer < 3; ++layer) DrawEndingPicture(layer);

    // The adventure map's layers and arrows, and the story's item patterns.
    if (!StageTexture) StageTexture = Picture();
    for (int layer : {0, 5, 19, 20}) DrawMapLayer(layer);
    for (int arrow = 1; arrow <= 9; ++arrow) DrawMapArrow(arrow);
    for (int slot : {0, 31, 63}) {
        ItemObject& it = ItemObjectTable[slot];
        it = ItemObject{};
        it.Code = (kind >> 4) * 10000 + 7;
        it.Facing = kind & 0x80 ? -1 : 1;
        it.Pos.X = 300;
        it.Pos.Y = 400;
        for (int frame = 0; frame < 3; ++frame) DrawItemObjectAlt(slot);
        it = ItemObject{};
    }

    // The stage's own layers (a room's and the loading screen's, with their repeat tables) and
    // the title's parts, a few frames each.
    std::snprintf(StageFolder, sizeof StageFolder, "%s", "3A");
    std::snprintf(SceneKind, sizeof SceneKind, "%s", kind & 0x20 ? "room" : "stage");
    ResetStageLayers();
    for (int frame = 0; frame < 3; ++frame) {
        for (int layer : {0, 5, 19}) {
            DrawStageLayer(layer, 0);
            DrawLoadingLayer(layer, 1);
        }
        for (int part = 0; part < 4; ++part) AnimateStageParts(part);
    }

    platform::ReleaseTexture(EventTexture);
    EventTexture = nullptr;
    SetSceneThreadOverride(SceneThread::Story, 0);
    fuzzwrap::g_input.reset();
    fuzzread::EndInput();
    return 0;
}
