/*
 * Runs the adventure map. StageMapEnter sets the cursor, the negated StoryStage, the computer
 * level, the camera and two message windows; StageMapTick then polls input on the mode thread,
 * moves the cursor along the fixed passage graph, animates the fighters and reports when a
 * location is chosen, the map is left or the program quits. On the window thread DrawStageMap
 * paints the background layer, the open locations, the cursor's location last with its arrows, the
 * human fighter and the message windows. The two threads share the cursor through StoryStage,
 * which holds its negation while the map is up and is made positive when a location is chosen.
 */
#include "story/AdventureMap.h"

#include <cstdio>
#include <cstring>

#include "flow/Dialogs.h"
#include "flow/ModeThreads.h"
#include "flow/Save.h"
#include "fighter/Actions.h"
#include "fighter/Animation.h"
#include "fighter/FrameTextures.h"
#include "fighter/SideMove.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "render/FighterDraw.h"
#include "objects/Items.h"
#include "objects/ItemCounts.h"
#include "objects/ItemObjects.h"
#include "render/Hud.h"
#include "render/SceneThreads.h"
#include "render/SceneColour.h"
#include "render/StageLayers.h"
#include "render/StagePictures.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "shell/TextWindow.h"
#include "state/Camera.h"
#include "state/ConfigValues.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/SceneState.h"
#include "story/Adventure.h"
#include "story/DramaState.h"

// The normalisers and commit steps (fighter/Commit.h, whose stick names clash with the input
// header's).
void FNormaliseCommand();
void SNormaliseCommand();
void FCommitAction();
void SCommitAction();
void SetSceneFolder();

namespace {

// Stick is matched against the fighter's Stick value, Arrow is the arrow file number 1..9 and To
// the target location; kGraph is indexed by location number with entry 0 empty, and one location
// may list several sticks to the same target (location 10 has three to 11).
struct Passage {
    int32_t Stick;
    int Arrow;
    int32_t To;
};

// The neighbour graph: from each location the sticks that lead on, with the arrow drawn.
const std::initializer_list<Passage> kGraph[kLocationCount + 1] = {
    {},
    {{34, 8, 14}, {35, 7, 5}, {19, 2, 9}, {20, 1, 2}, {21, 3, 10}, {2, 6, 12}},  // 1
    {{19, 2, 3}, {36, 9, 1}},                                                   // 2
    {{34, 8, 2}, {1, 4, 4}},                                                    // 3
    {{2, 6, 3}},                                                                // 4
    {{35, 7, 8}, {20, 1, 7}, {1, 4, 17}},                                       // 5
    {{2, 6, 17}, {36, 9, 8}, {21, 3, 7}},                                       // 6
    {{34, 8, 17}, {36, 9, 5}, {35, 7, 6}},                                      // 7
    {{19, 2, 17}, {21, 3, 5}, {20, 1, 6}},                                      // 8
    {{34, 8, 1}, {19, 2, 18}},                                                  // 9
    {{2, 3, 11}, {19, 3, 11}, {21, 3, 11}, {1, 7, 1}, {34, 7, 1}, {35, 7, 1}},  // 10
    {{1, 7, 10}, {34, 7, 10}, {35, 7, 10}},                                     // 11
    {{2, 6, 13}, {1, 4, 1}},                                                    // 12
    {{1, 4, 12}, {2, 6, 17}},                                                   // 13
    {{19, 2, 1}, {2, 9, 15}, {34, 9, 15}, {36, 9, 15}},                         // 14
    {{19, 1, 14}, {20, 1, 14}, {1, 4, 16}},                                     // 15
    {{2, 6, 15}, {1, 4, 17}},                                                   // 16
    {{2, 6, 5}, {1, 4, 6}, {34, 8, 8}, {19, 2, 7}},                             // 17
    {{34, 8, 9}},                                                               // 18
};

// The LocationOpen test applied to any given flags instead of the human's save.
bool Open(int32_t n, int32_t flags) {
    const int32_t bit = LocationBit(n);
    return bit != 0 && (flags & bit) != 0;
}

// The human's StageFlags for drawing: player 1's with HumanSide 1, player 2's with 2, none else.
int32_t DrawFlags() {
    // Unlike HumanSideNo, a HumanSide of 0 or above 2 yields no flags, so no location but the
    // cursor's is drawn.
    if (HumanSide == 1) return Player1.SaveData.StageFlags;
    if (HumanSide == 2) return Player2.SaveData.StageFlags;
    return 0;
}

// The scene tint colour with the given alpha.
uint32_t Tint(int32_t alpha) { return MakeArgb(alpha, SceneTintR, SceneTintG, SceneTintB); }


// The location under the cursor as a positive number, re-read from StoryStage at the start of
// every tick.
int32_t g_cursor = 0;

} // namespace

int32_t MapMoveTarget(int32_t from, int32_t stick, int32_t stageFlags, int* arrowOut) {
    // An out-of-range start, a stick with no passage or a closed target all give 0 and leave
    // arrowOut untouched; from 1 with stick 20 and flags 0x3 gives location 2 and arrow 1.
    if (from < 1 || from > kLocationCount) return 0;
    for (const Passage& p : kGraph[from])
        if (p.Stick == stick) {
            if (!Open(p.To, stageFlags)) return 0;
            if (arrowOut) *arrowOut = p.Arrow;
            return p.To;
        }
    return 0;
}

int MapArrows(int32_t from, int32_t stageFlags, int arrows[6]) {
    int n = 0;
    if (from < 1 || from > kLocationCount) return 0;
    // seen keeps one arrow per target, so from 10 with 1 and 11 open the six passages yield only
    // arrows 3 and 7 and a count of 2.
    int32_t seen[kLocationCount + 1] = {};
    for (const Passage& p : kGraph[from]) {
        if (!Open(p.To, stageFlags) || seen[p.To]) continue;
        seen[p.To] = 1;
        if (n < 6) arrows[n++] = p.Arrow;
    }
    return n;
}

void StageMapEnter() {
    FighterState& h = AdventureHuman();
    // 1.
    const float ms = MouseScale.x.load();
    // Moves the mouse pointer to a place computed from the window rectangle's edge sums and
    // MouseScale.
    SetMouseCursorPos(static_cast<int32_t>(static_cast<float>(WindowRect.left + WindowRect.right) * ms),
                      static_cast<int32_t>(static_cast<float>(WindowRect.top + WindowRect.bottom) * ms));
    SSENames[1][0] = 0; // its next sound is loaded anew
    // 2.
    const int32_t flags = h.SaveData.StageFlags;
    // Counts the set bits 0..18 and notes one past the highest; flags 0x201 give count 2 and
    // highest 10, and bit 17 counts though it names no location.
    int32_t count = 0, highest = 0;
    for (int b = 0; b <= 18; ++b)
        if (flags & (1 << b)) {
            ++count;
            highest = b + 1;
        }
    // Bit 18 (location 18) gives 19, which is cut back to location 18.
    if (highest > 18) highest = 18;
    // 3.
    if (StoryStage == 0) {
        // A fresh map asks for the fighter's start location by the open count, falls back to the
        // highest open location, and stores it negated; a positive StoryStage is negated too, a
        // negative one kept.
        int32_t start = GetStoryStageOfFighter(count);
        if (start == 0) start = highest;
        StoryStage = -start;
    } else if (StoryStage > 0) {
        StoryStage = -StoryStage;
    }
    // 4.
    ComLevel = 5 * count;
    if (5 * count - h.Level > count / 5 || h.Defence + h.Attack >= 2 * h.Level) ComLevel = h.Level + count / 5;
    // 5.
    CameraX = CameraHomeX.load();
    CameraY = CameraHomeY.load();
    // 6.
    MessageWindow1.FontSize = 52;
    MessageWindow1.Left = LogicalWidth / 2 - 195;
    MessageWindow1.Top = LogicalHeight - 110;
    MessageWindow1.Right = MessageWindow1.Left + 390;
    MessageWindow1.Bottom = MessageWindow1.Top + 102;
    MessageWindow1.Red = 50;
    MessageWindow1.Green = 130;
    MessageWindow1.Blue = 50;
    MessageWindow1.Style = 0;
    MessageWindow2.FontSize = 52;
    MessageWindow2.Left = LogicalWidth / 2 - 250;
    MessageWindow2.Top = 60;
    MessageWindow2.Right = MessageWindow2.Left + 500;
    MessageWindow2.Bottom = 162;
    MessageWindow2.Red = 50;
    MessageWindow2.Green = 130;
    MessageWindow2.Blue = 50;
    MessageWindow2.Style = 0;
}

StageMapResult StageMapTick() {
    // 1.
    g_cursor = -StoryStage;
    // 2.
    if (Player1.ActionDone && Player2.ActionDone) {
        CloseMessageWindow(MessageWindow1);
        CloseMessageWindow(MessageWindow2);
        MessageWindow1.FontSize = 26;
        MessageWindow2.FontSize = 26;
        StoryStage = g_cursor;
        return StageMapResult::Chosen;
    }
    // 3.
    platform::input::BeginTick();
    // While a button or colour dialog is open the sides are not polled; only the dialogs are
    // pumped.
    if (!ButtonDlgOpen && !ColourDlgOpen) {
        FPollInput();
        SPollPad();
    } else {
        DialogPumps();
    }
    // Only sides whose units digit is 0, those not driven by the computer, have their commands
    // normalised.
    if (Player1.ControlDigits % 10 == 0) FNormaliseCommand();
    if (Player2.ControlDigits % 10 == 0) SNormaliseCommand();
    // 4, 5.
    if (HumanSide == 1 || HumanSide == 2) {
        FighterState& h = Fighter(HumanSide);
        // A button or stick still held from an earlier tick does nothing, so each press moves or
        // confirms once.
        if (!h.SameButtonHeld && !h.SameStickHeld) {
            const int32_t to = MapMoveTarget(g_cursor, h.Stick, h.SaveData.StageFlags);
            if (to != 0) g_cursor = to;
            // Confirm is either player's configured small punch; either player's small kick only
            // closes the top window.
            if (h.Button != 0 && (h.Button == Player1.ButtonConfig[BtnSmallPunch] ||
                                  h.Button == Player2.ButtonConfig[BtnSmallPunch])) {
                if (StoryStage < 0) StoryStage = -StoryStage;
                Player1.ActionDone = 1;
                Player2.ActionDone = 1;
            } else if (h.Button != 0 && (h.Button == Player1.ButtonConfig[BtnSmallKick] ||
                                         h.Button == Player2.ButtonConfig[BtnSmallKick])) {
                CloseMessageWindow(MessageWindow2);
            }
        }
    }
    // 6.
    Player1.RequestedAction = 0;
    Player2.RequestedAction = 0;
    // Each commit is skipped while the other player's ThrowPhase is 3.
    if (Player2.ThrowPhase != 3) FCommitAction();
    if (Player1.ThrowPhase != 3) SCommitAction();
    FSetActionName();
    SSetActionName();
    SetSceneFolder();
    RepeatFrames();
    FAnimate();
    SAnimate();
    LoadStageBackground(0); // reloads only when the folder changed
    if (SoundMode & 1) RotateMusic();
    // 7.
    if (StoryStage != -g_cursor) {
        PlaySSE("common\\ot\\selectmove.ot");
        CloseMessageWindow(MessageWindow1);
        CloseMessageWindow(MessageWindow2);
        StoryStage = -g_cursor;
    }
    // 8.
    if (MessageWindow1.Shown.load() == 0 && !Player1.ActionDone && !Player2.ActionDone)
        OpenMessageWindow(MessageWindow1, MessageWindow1.FontSize, LocationName(g_cursor), MessageWindow1.Left,
                          MessageWindow1.Top, MessageWindow1.Right, MessageWindow1.Bottom, MessageWindow1.Red,
                          MessageWindow1.Green, MessageWindow1.Blue, MessageWindow1.Style);
    // 9.
    if (platform::input::KeyDown(platform::vk::F2) || platform::input::KeyDown(platform::VkEscape)) {
        if (Player1.ControlDigits % 10 == 0 && Player1.DummyMode == 0) Fsave(SaveName);
        if (Player2.ControlDigits % 10 == 0 && Player2.DummyMode == 0) Ssave(SaveName);
        ReleaseFightTextures();
        return StageMapResult::Left;
    }
    // 10.
    FaceEachOther();
    RepaintAndSleep();
    if (QuitRequested.load()) return StageMapResult::Quit;
    return StageMapResult::Continue;
}

// The loop ends on Chosen, Left or Quit alike; the result is not passed on.
void StageMap(platform::WindowHandle) {
    StageMapEnter();
    while (StageMapTick() == StageMapResult::Continue) {
    }
}

void CountMapLayerFrames(int screen) {
    StageLayerBank& bank = StageLayerSet[0];
    for (int i = 0; i < StageLayerCount; ++i) {
        int32_t n = 0;
        char path[200];
        // Counts consecutive cached frame files from 001 and stops at the first gap: files 001 to
        // 004 present and 005 missing give FrameCount 4.
        for (int f = 1; f < 1000; ++f) {
            std::snprintf(path, sizeof path, "%s0\\%s_%dpt_%03d.txt", StageFolder, SceneKind, screen * 100 + i, f);
            if (!FindCachedBlock(path)) break;
            n = f;
        }
        // The other counters restart, so the next draw of each layer begins at frame 1.
        bank.Counter[i] = 0;
        bank.Frame[i] = 0;
        bank.Depth[i] = 0;
        bank.FrameCount[i] = n;
    }
}

void DrawMapArrow(int n) {
    // An arrow outside 1..9, a missing file or a file with fewer than six numbers draws nothing.
    if (n < 1 || n > 9) return;
    char path[200];
    std::snprintf(path, sizeof path, "%s0\\%s_%darrow.txt", StageFolder, SceneKind, n);
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return;
    int x = 0, y = 0, l = 0, t = 0, r = 0, b = 0;
    if (std::sscanf(block->Data, "%d%d%d%d%d%d", &x, &y, &l, &t, &r, &b) != 6) return;
    const platform::RectI src{l, t, r, b};
    // In 64 bits: the arrow file's place can lie anywhere in the int range.
    const platform::Vec2 pos{static_cast<float>(int64_t(LogicalWidth / 2) + x - 166) * ScaleX + static_cast<float>(LetterboxX),
                             static_cast<float>(int64_t(LogicalHeight / 2) + y - 124) * ScaleY + static_cast<float>(LetterboxY)};
    const platform::Vec2 scale{ScaleX, ScaleY};
    platform::Sprite().Draw(StageTexture, &src, &scale, nullptr, 0.0f, &pos, Tint(SceneAlpha));
}

void DrawMapLayer(int a) {
    if (a < 0 || a >= StageLayerCount) return;
    StageLayerBank& bank = StageLayerSet[0];
    const int32_t cursor = -StoryStage;
    // 1.
    LayerLoopStop = 0;
    // Wraps after the last frame: with FrameCount 3 the frames run 1, 2, 3, 1; with FrameCount 0
    // the layer shows frame 1 every time.
    if (bank.Frame[a] >= bank.FrameCount[a]) {
        bank.Frame[a] = 0;
        bank.Counter[a] = 0;
    }
    bank.Frame[a] += 1;
    char path[200];
    std::snprintf(path, sizeof path, "%s0\\%s_%dpt_%03d.txt", StageFolder, SceneKind, a, static_cast<int>(bank.Frame[a]));
    LayerLine line;
    const bool have = ReadLayerFile(path, line);
    if (!have) {
        LayerLoopStop = 1;
    } else {
        bank.Depth[a] = line.Depth;
        const float s = line.Scale;
        platform::RectI src{line.Left, line.Top, line.Right, line.Bottom};
        float px, py, sc;
        // Layers 0..18 are location pictures drawn at twice the file's scale; 19 and above use the
        // file's scale unchanged.
        if (a <= 18) {
            // 2. Locations: twice the file's scale, cut to the camera's view.
            const float s2 = 2.0f * s;
            const float x0 = static_cast<float>(line.X), y0 = static_cast<float>(line.Y);
            // x1 and y1 are the far corner of the picture at scale s; the view is a logical screen
            // centred on the camera.
            const int32_t x1 = static_cast<int32_t>(x0 + s * static_cast<float>(line.Right - line.Left));
            const int32_t y1 = static_cast<int32_t>(y0 + s * static_cast<float>(line.Bottom - line.Top));
            const float vl = static_cast<float>(CameraX - LogicalWidth / 2), vr = static_cast<float>(CameraX + LogicalWidth / 2);
            const float vt = static_cast<float>(CameraY - LogicalHeight / 2), vb = static_cast<float>(CameraY + LogicalHeight / 2);
            float ox = 0.0f, oy = 0.0f;
            // A picture wholly outside the view, or with scale 0, keeps an empty source rectangle,
            // which also keeps the divisions by s below from running with 0.
            if (s == 0.0f || static_cast<float>(x1) < vl || x0 > vr || static_cast<float>(y1) < vt || y0 > vb) {
                src = platform::RectI{0, 0, 0, 0};
            } else {
                // A picture starting inside the view is offset on screen; one starting left of it
                // loses (vl - x0) / s texture pixels instead: s 1, x0 20 and vl 40 cut 20 pixels,
                // while x0 100 gives an offset of 60, doubled to 120 below.
                if (x0 > vl) ox = x0 - vl;
                else src.left = line.Left + static_cast<int32_t>((vl - x0) / s);
                if (static_cast<float>(x1) > vr) src.right = line.Left + static_cast<int32_t>((vr - x0) / s);
                if (y0 > vt) oy = y0 - vt;
                else src.top = line.Top + static_cast<int32_t>((vt - y0) / s);
                if (static_cast<float>(y1) > vb) src.bottom = line.Top + static_cast<int32_t>((vb - y0) / s);
                ox *= 2.0f;
                oy *= 2.0f;
            }
            px = ox;
            py = oy;
            sc = s2;
            // The cursor's layer recentres the camera at its place plus its source size (X 100 and
            // width 50 give CameraX 150), which only the next frame's view uses.
            if (a == cursor) {
                CameraX = line.X + (line.Right - line.Left);
                CameraY = line.Y + (line.Bottom - line.Top);
            }
        } else {
            // 3. The background.
            px = static_cast<float>(line.X) * s;
            py = static_cast<float>(line.Y) * s;
            sc = s;
            // The background's source height is kept for later drawing.
            if (a == 19) Layer19Height = line.Bottom - line.Top;
        }
        // 4.
        uint32_t colour;
        // A running story scene fades every layer with EventFade; otherwise the background and the
        // cursor's location get the scene tint and other locations a grey.
        if (SceneThreadRunning(SceneThread::Story)) colour = MakeArgb(EventFade, SceneTintR, SceneTintG, SceneTintB);
        else if (a == 19) colour = Tint(SceneAlpha);
        else if (a == cursor) colour = Tint(SceneAlpha);
        else colour = MakeArgb(SceneAlpha, 100, 100, 100);
        // Layers above 19 are hidden while the scene alpha is below full.
        const bool skip = a > 19 && SceneAlpha < 255;
        if (!skip) {
            const platform::Vec2 pos{px * ScaleX + static_cast<float>(LetterboxX), py * ScaleY + static_cast<float>(LetterboxY)};
            const platform::Vec2 scale{sc * ScaleX, sc * ScaleY};
            // Rotation in degrees, taken mod 360 and converted to radians by pi / 180.
            const float angle = static_cast<float>(line.Rotation % 360) * 0.017453292f;
            platform::Sprite().Draw(StageTexture, &src, &scale, nullptr, angle, &pos, colour);
        }
    }
    // 5. The cursor's arrows.
    if (a == cursor) {
        int arrows[6];
        const int n = MapArrows(cursor, DrawFlags(), arrows);
        for (int i = 0; i < n; ++i) DrawMapArrow(arrows[i]);
    }
}

uint32_t DrawStageMap() {
    const int32_t cursor = -StoryStage;
    const int32_t flags = DrawFlags();
    DrawMapLayer(19);
    for (int i = 1; i <= 18; ++i) {
        // The cursor's location is skipped here and drawn last so it lies on top; a stop left by
        // any earlier layer also ends the loop.
        if (Open(i, flags) && i != cursor) DrawMapLayer(i);
        if (LayerLoopStop) break;
    }
    // Drawn whether or not the cursor's location is open in the flags.
    if (cursor >= 1 && cursor <= 18) DrawMapLayer(cursor);
    if (HumanSide == 1) FDrawBody();
    else if (HumanSide == 2) SDrawBody();
    for (MessageWindow* w : {&MessageWindow1, &MessageWindow2}) {
        if (w->Shown.load() == 0) continue;
        char text[1024];
        {
            std::lock_guard<std::mutex> lock(TextWindowLock);
            std::memcpy(text, w->Text, sizeof text);
        }
        text[sizeof text - 1] = 0;
        DrawMessage(w->FontSize, text, w->Left, w->Top, w->Right, w->Bottom, w->Red, w->Green, w->Blue, w->Style, -1);
    }
    if (ContinueIconPulse != 0) DrawContinueIcon();
    // The value of PaceFrame is returned to the frame entry.
    return PaceFrame();
}
