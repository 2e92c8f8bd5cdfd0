// Option object lists: appending, freeing, the per-tick step of a node and its drawing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "state/FighterState.h"
#include "state/Zoom.h"
#include "objects/OptionObjects.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "state/SceneRecords.h"
#include "state/SceneState.h"
#include "shell/DecodedPictures.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "state/RoundState.h"
#include "render/Hud.h"
#include "shell/FileCache.h"
#include "territory/Round.h"

OptionObject* EnemyOptionList = nullptr;
OptionObject* PlayerOptionList = nullptr;
OptionObject* SpareOptionList = nullptr;
TextureHandle OptionTexture[kOptionPoolSize];
OptionPictureSize OptionImageInfo[kOptionPoolSize];

namespace {

// Option pictures, decoded once per cached block.
DecodedPictureTable OptionPictures(128);

// Nodes that a full list dropped; freed at the next node step or list free.
std::vector<OptionObject*>& DroppedNodes() {
    static std::vector<OptionObject*> nodes;
    return nodes;
}

// Pairs with AddOption's placement construction in my_malloc memory: the destructor runs first,
// then std::free returns the memory.
void FreeNode(OptionObject* node) {
    node->~OptionObject();
    std::free(node);
}

void ReclaimDropped() {
    for (OptionObject* n : DroppedNodes()) FreeNode(n);
    DroppedNodes().clear();
}

bool EitherFreeze() { return Player1.Freeze != 0 || Player2.Freeze != 0; }

// "option%cAPPEAR" ... by state; empty for any other state.
void StateName(const OptionObject* node, char (&name)[32]) {
    // Indexed by State - 1, so APPEAR is State 1; letter 'A' in WAIT gives "optionAWAIT". For
    // State 0 or anything above 4 the name stays empty.
    static const char* const suffix[] = {"APPEAR", "WAIT", "HIT", "VANISH"};
    name[0] = '\0';
    if (node->State >= 1 && node->State <= 4)
        std::snprintf(name, sizeof name, "option%c%s", static_cast<char>(node->Letter), suffix[node->State - 1]);
}

// Replaces pool entry `slot` with the picture of `block` (caller holds the render lock).
void ReplacePoolTexture(int slot, const char* path, const std::shared_ptr<const FileBlock>& block) {
    // The old texture leaves the entry before it is released and before decoding starts. A failed
    // decode therefore leaves the entry null, and OptionImageInfo keeps its earlier size.
    platform::Texture* old = OptionTexture[slot].exchange(nullptr);
    platform::ReleaseTexture(old);
    const DecodedPicture pic = OptionPictures.Decode(path, block);
    if (!pic.Texture) return; // not a picture: the entry stays empty
    OptionImageInfo[slot].Width = pic.Width;
    OptionImageInfo[slot].Height = pic.Height;
    OptionTexture[slot] = pic.Texture;
}

// The repeat line of the shown frame: a line whose target lies ahead takes effect only with a
// count above 100.
void FollowRepeatLine(OptionObject* node, const char* name) {
    char path[128];
    // Example: folder "21A0", name "optionAWAIT" and frame 7 give 21A0\optionAWAIT_repeat_007.txt,
    // the line for the frame just shown.
    std::snprintf(path, sizeof path, "%s\\%s_repeat_%03d.txt", node->Folder, name, static_cast<int>(node->Frame));
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return;
    int target = 0, count = 0;
    // The block holds the target frame, then the count. A number that fails to parse stays 0, and
    // with a count of 0 no jump happens.
    std::sscanf(block->Data, "%d%d", &target, &count);
    // Trace with "3 2" read at frame 6: Repeat 0 < 2, so it jumps to frame 3 (Repeat 1) and the
    // next tick shows frame 4. Back at 6 it jumps again (Repeat 2). The third time Repeat resets
    // to 0 and play goes on to frame 7. With "9 2" at frame 6, Repeat becomes 100 and nothing
    // jumps.
    if (node->Frame < target) node->Repeat = 100;
    if (node->Repeat < count) {
        node->Frame = target;
        node->Repeat += 1;
    } else {
        node->Repeat = 0;
    }
}

} // namespace

// Recursive because one thread takes it twice: UpdateOption holds it while MoveOption's patterns
// call AddOption, which locks again.
std::recursive_mutex& OptionLock() {
    static std::recursive_mutex lock;
    return lock;
}

void ReleaseOptionTextures() {
    std::lock_guard<SceneLock> render(RenderLock);
    std::lock_guard<std::recursive_mutex> lock(OptionLock());
    for (int i = 0; i < kOptionPoolSize; ++i) {
        platform::Texture* tex = OptionTexture[i].exchange(nullptr);
        platform::ReleaseTexture(tex);
        OptionImageInfo[i] = OptionPictureSize{};
    }
    OptionPictures.Clear();
}

bool OptionIsNamed(const OptionObject* node, const char* folder, char letter) {
    return node && std::strcmp(node->Folder, folder) == 0 && node->Letter == letter;
}

int CountOptions(const OptionObject* head) {
    int n = 0;
    for (const OptionObject* p = head; p; p = p->Next) ++n;
    return n;
}

// Slot example: on a list of three nodes the walk stops at position 2, so the new fourth node gets
// Slot 2. The second node of any list gets Slot 0, like its head.
OptionObject* AddOption(OptionObject** list, const char* folder, int32_t letter, int32_t x, int32_t y, float scale,
                        int32_t angle, int32_t direction, int32_t pattern) {
    // Built in place in memory from the game's allocator (which ends the game when memory runs out).
    auto* node = new (my_malloc(sizeof(OptionObject))) OptionObject;
    std::snprintf(node->Folder, sizeof node->Folder, "%s", folder ? folder : "");
    node->State = OptionAppear;
    node->Letter = letter;
    node->X = node->StartX = node->CentreX = x;
    node->Y = node->StartY = node->CentreY = y;
    node->Scale = scale;
    node->Angle = angle;
    node->Direction = direction;
    node->Pattern = pattern;
    if (!list) return node; // nowhere to link: the caller owns it (never happens in the game)

    std::lock_guard<std::recursive_mutex> lock(OptionLock());
    if (*list == nullptr) {
        node->Slot = 0;
        *list = node;
        return node;
    }
    OptionObject* at = *list;
    int32_t counter = 0;
    // The walk stops at the last node or after ten steps. So `at` is at most position 10, and
    // counter equals its position.
    while (at->Next && counter <= 9) {
        at = at->Next;
        ++counter;
    }
    // On a full list `at` is the eleventh node: the twelfth leaves the list.
    if (OptionObject* dropped = at->Next) {
        at->Next = nullptr;
        for (OptionObject* p = dropped; p;) { // only ever one node, but never lose a tail
            OptionObject* next = p->Next;
            DroppedNodes().push_back(p);
            p = next;
        }
    }
    // Next stays null from the struct default, so the new node is the tail. On a list already
    // holding 12 it becomes the twelfth, with Slot 10.
    node->Prev = at;
    node->Slot = counter;
    at->Next = node;
    return node;
}

void FreeOptionList(OptionObject** list) {
    if (!list) return;
    std::lock_guard<std::recursive_mutex> lock(OptionLock());
    OptionObject* p = *list;
    *list = nullptr;
    while (p) {
        OptionObject* next = p->Next;
        FreeNode(p);
        p = next;
    }
    ReclaimDropped();
}

void DeleteOption(OptionObject** node) {
    if (!node || !*node) return;
    std::lock_guard<std::recursive_mutex> lock(OptionLock());
    OptionObject* n = *node;
    if (n->Prev) n->Prev->Next = n->Next;
    if (n->Next) n->Next->Prev = n->Prev;
    // When the node heads the enemy list, the head moves to its successor, which is null for a
    // one-node list.
    if (EnemyOptionList == n) EnemyOptionList = n->Next;
    FreeNode(n);
    *node = nullptr;
}

// Takes the render lock, then OptionLock, for the whole tick, so the draw walks, which take
// OptionLock, never run in the middle of a tick.
void UpdateOption(OptionObject** list, OptionObject** nodeRef) {
    if (!nodeRef || !*nodeRef) return;
    std::lock_guard<SceneLock> render(RenderLock);
    std::lock_guard<std::recursive_mutex> lock(OptionLock());
    ReclaimDropped(); // the walk has moved past any node dropped earlier
    OptionObject* node = *nodeRef;

    // 1. The state's name, fixed before the move.
    char name[32];
    // The name is taken before MoveOption, which can change State: Children sets VANISH at age 9,
    // and spirals and chains reset it to WAIT. This tick's picture and repeat line therefore use
    // the state the tick began with.
    StateName(node, name);

    // 2. Advance and move, unless a time stop holds the enemy side's nodes.
    const bool exempt = list == &PlayerOptionList || list == &SpareOptionList;
    if (!EitherFreeze() || exempt) {
        node->Frame += 1;
        node->Age += 1;
        MoveOption(list, node);
    }

    // 3. The frame's picture.
    char path[128];
    std::snprintf(path, sizeof path, "%s\\%s_%03d.abdc", node->Folder, name, static_cast<int>(node->Frame));
    std::shared_ptr<const FileBlock> image = FindCachedBlock(path);
    if (image) {
        const int slot = std::clamp(node->Slot, 0, kOptionPoolSize - 1);
        ReplacePoolTexture(slot, path, image);
        FollowRepeatLine(node, name);
        // The cue sound is a file beside the picture with the .ot ending. It plays only if that
        // file exists, the node is not GONE and no fighter is frozen, even for player-list nodes,
        // which still move.
        if (node->State != OptionGone && !EitherFreeze()) {
            std::snprintf(path, sizeof path, "%s\\%s_%03d.ot", node->Folder, name, static_cast<int>(node->Frame));
            if (platform::FileExists(path)) PlayFop(path);
        }
        return;
    }
    // 5. The state's pictures ran out.
    switch (node->State) {
    case OptionAppear:
        node->State = OptionWait;
        node->Frame = 0;
        node->Repeat = 0;
        break;
    case OptionWait:
    case OptionHit:
        node->State = OptionVanish;
        node->Frame = 0;
        node->Repeat = 0;
        break;
    case OptionVanish:
        node->State = OptionGone;
        break;
    default:
        break;
    }
}

void OptionColour(int32_t mode, int32_t age, uint8_t& r, uint8_t& g, uint8_t& b) {
    auto c = [](int64_t v) { return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255)); };
    const int64_t a = age;
    // Example: age 10 in mode 1 gives r 100, g 50, b 0. From age 26 red stays 255, and green
    // reaches 255 at age 51.
    const int64_t ten = a * 10, five = a * 5;
    r = g = b = 0;
    switch (mode) {
    case 0: r = c(ten); break;
    case 1: r = c(ten); g = c(five); break;
    case 2: r = c(five); g = c(ten); break;
    case 3: g = c(ten); break;
    case 4: g = c(ten); b = c(five); break;
    case 5: g = c(five); b = c(ten); break;
    case 6: b = c(ten); break;
    case 7: r = c(five); b = c(ten); break;
    case 8: r = c(ten); b = c(five); break;
    case 9: {
        // Mode 9 uses the tick's random number and the clock. A negative remainder clamps to 0.
        const int64_t fr = FrameRandom;
        r = c(fr % 255);
        g = c((a * fr) % 255);
        b = c((fr - static_cast<int64_t>(ClockSeconds)) % 255);
        break;
    }
    default:
        if (mode >= 10) r = g = b = 255;
        break;
    }
}

void DrawOption(OptionObject* node, int32_t colourMode) {
    if (!node) return;
    const int slot = std::clamp(node->Slot, 0, kOptionPoolSize - 1);
    platform::Texture* tex = OptionTexture[slot].load();
    if (!tex) return;
    const float w = static_cast<float>(OptionImageInfo[slot].Width);
    const float h = static_cast<float>(OptionImageInfo[slot].Height);
    const int32_t zi = ZoomDenominator;
    // A zoom denominator below 1 counts as 1, so the divisions below never divide by zero or flip
    // the picture.
    const float z = static_cast<float>(zi < 1 ? 1 : zi);
    const float dir = static_cast<float>(node->Direction);
    const float s = node->Scale;
    const platform::RectI src{0, 0, OptionImageInfo[slot].Width, OptionImageInfo[slot].Height};
    // Trace: width 64, height 32, Scale 1, zoom 2, Direction 1 and ScaleX, ScaleY 1 give scale
    // (0.5, 0.5), centre (16, 8) and draw point (X - 16, Y - 8). Direction -1 makes the x scale
    // negative, which mirrors the picture.
    const platform::Vec2 scale{dir * s / z * ScaleX, s / z * ScaleY};
    const platform::Vec2 centre{dir * w * s / z / 2.0f, h * s / z / 2.0f};
    const float angle = static_cast<float>(node->Angle % 360) * 0.01745329f;
    const platform::Vec2 at{static_cast<float>(node->X) - dir * w * s / z / 2.0f * ScaleX,
                            static_cast<float>(node->Y) - h * s / z / 2.0f * ScaleY};
    uint8_t r, g, b;
    OptionColour(colourMode < 0 ? node->Slot : colourMode, node->Age, r, g, b);
    const uint32_t alpha = static_cast<uint32_t>(std::clamp<int32_t>(SceneAlpha, 0, 255));
    const uint32_t argb = alpha << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    platform::Sprite().Draw(tex, &src, &scale, &centre, angle, &at, argb);
}

void DrawRoundOptions() {
    std::lock_guard<std::recursive_mutex> lock(OptionLock());
    // GONE nodes are skipped; the player list is drawn after the enemy list.
    for (OptionObject* n = EnemyOptionList; n; n = n->Next)
        if (n->State != OptionGone) DrawOption(n, OptionIsNamed(n, "23A0", 'B') ? 10 : -1);
    for (OptionObject* n = PlayerOptionList; n; n = n->Next)
        if (n->State != OptionGone) DrawOption(n, 10);
}

void DrawStoryOptions() {
    std::lock_guard<std::recursive_mutex> lock(OptionLock());
    for (OptionObject* n = EnemyOptionList; n; n = n->Next)
        if (n->State != OptionGone) DrawOption(n, 10);
}
