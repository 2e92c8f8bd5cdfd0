// The depth-sorted scene composer (see DrawList.h).
#include "territory/DrawList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "state/FighterState.h"
#include "state/Zoom.h"
#include "state/ModeFlags.h"
#include "state/SceneState.h"
#include "state/GameFlags.h"
#include "objects/OptionObjects.h"
#include "platform/Graphics.h"
#include "render/Hud.h"
#include "render/Effects.h"
#include "render/FighterDraw.h"
#include "render/OptionSlots.h"
#include "render/StageObjects.h"
#include "render/StageLayers.h"
#include "state/StageObjects.h"
#include "shell/Device.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "territory/BlockNumbers.h"
#include "territory/Enemy.h"
#include "territory/EnemyDraw.h"
#include "territory/Round.h"
#include "objects/ItemObjects.h"

// Built again each frame by DrawSortedScene and emptied at its end, so it is null between frames.
DrawNode* DrawList_head = nullptr;

namespace {

// Clamped to at least 1 so the sort keys below never divide by zero or by a negative zoom.
int32_t Zoom() {
    const int32_t z = ZoomDenominator;
    return z < 1 ? 1 : z;
}

// An enemy action that shows the human side's hit spark (33 only in its first ticks).
bool SparkAction(int32_t action, int32_t tick) {
    return OneOf(action, {5, 6, 23, 24, 43, 44, 45, 46, 57, 67, 82, 83}) || (action == 33 && tick >= 1 && tick <= 7);
}

// Whether `a`'s spark shows because `b` (the struck side) is hit: the fighters' spark rule.
bool ShowsSpark(const FighterState& struck, const FighterState& striker) {
    // The struck side counts as hit during the first three frames of a hit, down or swing counter
    // (hit and down only outside cancel phase 2), in actions 3 or 22, or on a side blow of ±1; any
    // one of the four tests below then shows the spark.
    const int32_t hit = struck.HitFrameCounter, down = struck.DownFrameCounter, swing = struck.SwingFrameCounter;
    const int32_t side = struck.SideBlowCounter;
    const bool isStruck = (((hit >= 1 && hit <= 3) || (down >= 1 && down <= 3)) && struck.CancelPhase != 2) ||
                          struck.Action == 3 || struck.Action == 22 || side == 1 || side == -1 ||
                          (swing >= 1 && swing <= 3);
    if (isStruck && OneOf(struck.Action, {5, 6, 23, 24, 43, 44, 45})) return true;
    if (striker.CancelPhase == 3 || struck.HitStop != 0) return true;
    if ((struck.Action == 3 || struck.Action == 22) && striker.AttackConnected) return true;
    return (striker.Opt1Connected || striker.Opt2Connected) && striker.OptionCounter > 0;
}

// Draws layers 0 to 18 of the bank whose depth parity matches `front` (odd depth in front, even
// behind); LayerLoopStop can end the pass early and is reset so the next pass starts clear.
void DrawLayers(int room, int bank, bool front) {
    for (int i = 0; i <= 18; ++i) {
        const int32_t depth = StageLayerSet[bank].Depth[i];
        if ((depth % 2 != 0) != front) continue;
        DrawStageLayer(i, room);
        if (LayerLoopStop) break;
    }
    LayerLoopStop = 0;
}

int32_t OptionPictureHeight(platform::Texture* tex) {
    return static_cast<int32_t>(platform::GetTextureInfo(tex).Height);
}

} // namespace

// Keeps the list in ascending key order. A new node goes before the first node whose key is not
// smaller, so it lands ahead of existing equal keys: with keys 10, 20, inserting 20 gives 10,
// 20(new), 20(old), while 25 walks to the last node and is appended. Kind is cut to fit the node's
// buffer, and a null kind is stored as empty.
void InsertDrawNode(DrawNode*& head, int32_t key, const char* kind, int32_t index) {
    auto* node = static_cast<DrawNode*>(my_malloc(sizeof(DrawNode)));
    new (node) DrawNode;
    node->Key = key;
    node->Index = index;
    std::snprintf(node->Kind, sizeof node->Kind, "%s", kind ? kind : "");
    if (!head) {
        head = node;
        return;
    }
    DrawNode* at = head;
    while (at->Key < key && at->Next) at = at->Next;
    if (at->Key < key) {  // walked past the last node: append
        at->Next = node;
        node->Prev = at;
        return;
    }
    node->Next = at;
    node->Prev = at->Prev;
    if (at->Prev) at->Prev->Next = node;
    else head = node;
    at->Prev = node;
}

// Nodes are built by placement new, so each destructor is run by hand before the memory is freed;
// head ends null.
void FreeDrawList(DrawNode*& head) {
    while (head) {
        DrawNode* next = head->Next;
        head->~DrawNode();
        std::free(head);
        head = next;
    }
}

// Draws only this node, not the nodes after it; the Kind text chooses the drawing routine.
void DrawDrawList(const DrawNode* node) {
    if (!node) return;
    const int32_t index = node->Index;
    if (std::strcmp(node->Kind, "enemy") == 0) {
        if (index < 0 || index >= EnemySlotCount) return;
        DrawEnemy(index);
        const EnemySlot& e = EnemySlots[index];
        // The `Tick <= 5` test narrows action 33 to ticks 1 to 5 here, against 1 to 7 for
        // HitInProgress.
        if (SparkAction(e.Action, e.Tick) && e.Tick <= 5) {
            if (HumanSide > 1) SDrawSpark();
            else FDrawSpark();
        }
        if (ShowsSpark(Player1, Player2)) SDrawSpark();
        if (ShowsSpark(Player2, Player1)) FDrawSpark();
        if (e.Kind != 0 && e.Life % 10000 != 0) DrawEnemyLife(index);
    } else if (std::strcmp(node->Kind, "player") == 0) {
        if (index == 1) FDrawBody();
        else if (index == 2) SDrawBody();
    } else if (std::strcmp(node->Kind, "Op") == 0) {
        switch (index) {
        case 1: FDrawOptionSlot1(); break;
        case 2: SDrawOptionSlot1(); break;
        case 3: FDrawOptionSlot2(); break;
        case 4: SDrawOptionSlot2(); break;
        default: break;
        }
    } else if (std::strcmp(node->Kind, "ob") == 0) {
        // Object indices below 32 belong to the current room, the rest to the neighbouring room.
        DrawStageObject(index, index < 32 ? RoomNo : NeighbourRoomNo);
    }
}

void DrawSortedScene() {
    FighterState& human = Fighter(HumanSide > 1 ? 2 : 1);
    const int32_t z = Zoom();

    // 1-2. The enemies.
    human.HitInProgress = 0;
    for (int i = 0; i < EnemySlotCount; ++i) {
        const EnemySlot& e = EnemySlots[i];
        if (e.Kind == 0) continue;
        // Sort key near the foot: Pos.Y plus a quarter of the image height, scaled and divided by
        // the zoom. With Y 200, Height 80, Scale 2 and zoom 1 the key is 200 + 20 * 2 / 1 = 240.
        const int32_t key = e.Pos.Y + (e.ImageInfo.Height / 4) * e.Scale / z;
        InsertDrawNode(DrawList_head, key, "enemy", i);
        if (SparkAction(e.Action, e.Tick)) human.HitInProgress = 1;
    }

    // 3. The human fighter and the companion slots.
    const int side = HumanSide > 1 ? 2 : 1;
    InsertDrawNode(DrawList_head, human.PosY + (human.ImageInfo.Height / 4) * human.Scale / z, "player", side);
    const struct {
        FighterState* F;
        bool Second;
        int Index;
    } options[] = {{&Player1, false, 1}, {&Player2, false, 2}, {&Player1, true, 3}, {&Player2, true, 4}};
    for (const auto& o : options) {
        const FighterState& f = *o.F;
        if ((o.Second ? f.Opt2Phase : f.Opt1Phase) == 0) continue;
        platform::Texture* tex = o.Second ? f.Opt2Texture.load() : f.Opt1Texture.load();
        const int32_t y = o.Second ? f.Opt2Pos[1] : f.Opt1Pos[1];
        // An option is sorted by its y plus half its picture height.
        InsertDrawNode(DrawList_head, y + OptionPictureHeight(tex) / 2, "Op", o.Index);
    }

    // 4. The stage objects.
    static const char kLetters[] = "AWHVDMB";
    for (int i = 0; i < StageObjectCount; ++i) {
        const StageObject& ob = StageObjectTable[i];
        if (ob.Kind == 0) continue;
        char name[32] = "";
        // Only kinds 1 to 7 get a name, e.g. slot 35 in room 2 gives number 3 + 200 = 203 plus its
        // kind's letter; other kinds keep an empty name in the path.
        if (ob.Kind >= 1 && ob.Kind <= 7)
            std::snprintf(name, sizeof name, "%d%c", (i % 32) + 100 * RoomNo, kLetters[ob.Kind - 1]);
        char path[160];
        std::snprintf(path, sizeof path, "%s0\\stage\\%s_pt_%03d.txt", StageFolder, name,
                      static_cast<int>(StageObjectTable[i].Frame));
        int32_t key = 0;
        std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
        double v[10] = {};
        // At least seven numbers are needed, since the key reads v[1], v[3], v[5] and v[6].
        if (block && ReadBlockNumbers(*block, v, 10) >= 7) {
            key = static_cast<int32_t>(static_cast<double>(LetterboxY) + v[1] * ScaleY + (v[5] - v[3]) * ScaleY * v[6]);
        } else {
            // Without its motion line an object is sorted by its own position.
            key = static_cast<int32_t>(static_cast<float>(LetterboxY) + static_cast<float>(ob.Anchor.Y) * ScaleY);
        }
        InsertDrawNode(DrawList_head, key, "ob", i);
    }

    // 5. The layers behind.
    for (int i = 19; i <= 21; ++i) {
        DrawStageLayer(i, RoomNo);
        if (LayerLoopStop) break;
    }
    LayerLoopStop = 0;
    DrawLayers(RoomNo, 0, false);
    // The neighbouring room's layers are only drawn while EventStep is above 99999.
    if (EventStep > 99999) DrawLayers(NeighbourRoomNo, 1, false);

    // 6-7. Items and the head-up display.
    // (A slot whose code equals a player's called item is drawn too; an empty slot never.)
    for (int i = 0; i < ItemObjectCount; ++i) {
        const int32_t code = ItemObjectTable[i].Code;
        if (code != 0) DrawItemObject(i);
    }
    DrawHud();

    // 8. The list.
    for (const DrawNode* n = DrawList_head; n; n = n->Next) DrawDrawList(n);

    // 9. The shots and effects.
    DrawRoundOptions();

    // 10. The layers in front.
    DrawLayers(RoomNo, 0, true);
    if (EventStep > 99999) DrawLayers(NeighbourRoomNo, 1, true);

    // 11-13.
    FreeDrawList(DrawList_head);
    if (MessageWindow1.Shown != 0 && RoomScene == 0) DrawMessageWindow(1);
    PaceFrame();
}
