#include "render/SceneMin.h"

#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "flow/ModeThreads.h"
#include "state/FighterState.h"
#include "objects/InitStateMin.h"
#include "objects/OptionObjectsMin.h"
#include "render/Background.h"
#include "render/FighterDraw.h"
#include "render/SceneServicesMin.h"
#include "render/SceneThreads.h"
#include "shell/Device.h"
#include "shell/TextWindow.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/EndingShow.h"
#include "story/EventActor.h"
#include "story/Talk.h"
#include "territory/Round.h"

namespace {

// The room layers of depth parity `odd` (even: behind the actors, odd: in front), stopping at the
// first layer without files.
void RoomLayers(bool odd) {
    LayerLoopStop = 0;
    for (int i = 0; i <= 18; ++i) {
        const int32_t depth = StageLayerSet[0].Depth[i];
        if ((depth % 2 != 0) != odd) continue;
        DrawStageLayer(i, 0);
        if (LayerLoopStop) break;
    }
}

// The room composition of the story scene, the gallery and the ending show.
void DrawRoomScene() {
    const bool roomLayers = SceneThreadRunning(SceneThread::Story) || GameMode == -3;
    if (roomLayers) {
        RoomNo = 0;
        DrawStageLayer(19, 0);
        RoomLayers(false);
    }
    DrawDramaMeters();
    if (DramaNo == 100) {
        DrawEndingPicture(0);
        FDrawBody();
        if (Player1.Opt1Phase != 0) FDrawOptionSlot1();
        if (Player2.Opt1Phase != 0) SDrawOptionSlot1();
        if (Player1.Opt2Phase != 0) FDrawOptionSlot2();
        if (Player2.Opt2Phase != 0) SDrawOptionSlot2();
        DrawEndingPicture(1);
        DrawEndingPicture(2);
    } else {
        DrawEventActor(0);
    }
    for (OptionObject* node = EnemyOptionList; node; node = node->Next)
        if (node->State != 0) DrawOption(node, 10);
    if (roomLayers && Paused == 0) RoomLayers(true);
    if (!SceneThreadRunning(SceneThread::Title)) {
        if (Paused == 0) DrawInfoWindow();
        if (TouchMode) ShowTalk();
    }
}

} // namespace

void DrawScene() {
    platform::ClearBackBuffer(0xFF000000u);
    DrawBackdrop();
    // While the round thread runs the frame is the round's own scene.
    if (RoomScene == 0 && RoundThreadRunning())
        DrawCutScene();
    else if (RoomScene != 0 && !SceneThreadRunning(SceneThread::Title))
        DrawRoomScene();
    else
        DrawBackground(); // the title picture, the loading backdrop
    // Outside the room composition both message windows are drawn (the adventure's balloons);
    // the round draws its own.
    if (RoomScene == 0 && !RoundThreadRunning()) {
        DrawMessageWindow(1);
        DrawMessageWindow(2);
    }
    FirstFrameDrawn = 1;
    PaceFrame();
}
