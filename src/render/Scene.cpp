// The scene composer: which composition a frame gets, and the drawing order inside it.
#include "render/Scene.h"

#include "fighter/Animation.h"
#include "fighter/Zoom.h"
#include "state/Camera.h"
#include "state/GameFlags.h"
#include "flow/ModeThreads.h"
#include "objects/ItemObjects.h"
#include "objects/OptionObjects.h"
#include "platform/Clock.h"
#include "render/Background.h"
#include "render/Effects.h"
#include "render/FighterDraw.h"
#include "render/Hud.h"
#include "state/SceneRecords.h"
#include "render/OptionSlots.h"
#include "render/Overlays.h"
#include "render/SceneThreads.h"
#include "render/StageLayers.h"
#include "render/StageObjects.h"
#include "render/StagePictures.h"
#include "render/TrainingInfo.h"
#include "shell/Device.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "story/DramaMeters.h"
#include "story/EventActor.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "state/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "story/EndingShow.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "territory/Enemy.h"
#include "territory/EnemyDraw.h"
#include "state/EnemySlots.h"
#include "territory/Round.h"

namespace {

// The forced drawing order while a hold runs (the fighter code's name for it).
int32_t& HoldDrawOrder = FrontOverride;

constexpr int32_t kRoomLayers = 19;       // layers 0..18 of a room; 19 is its background
constexpr int32_t kBackgroundLayer = 19;
constexpr int32_t kNeighbourStep = 100000; // EventStep from which the neighbouring room shows
constexpr int kHalfObjects = StageObjectCount / 2;

bool Running(SceneThread t) { return SceneThreadRunning(t); }

bool In(int32_t v, std::initializer_list<int32_t> set) {
    for (int32_t s : set)
        if (s == v) return true;
    return false;
}

// The human side is player 1 when HumanSide is 1 or less.
bool HumanIsPlayer1() { return HumanSide <= 1; }
FighterState& HumanFighterOfScene() { return HumanIsPlayer1() ? Player1 : Player2; }
void HumanSpark() {
    if (HumanIsPlayer1())
        FDrawSpark();
    else
        SDrawSpark();
}

void DrawSparkOf(int side) {
    if (side == 2)
        SDrawSpark();
    else
        FDrawSpark();
}
void DrawEffectSlotOf(int side) {
    if (side == 2)
        SDrawEffectSlot(0);
    else
        FDrawEffectSlot(0);
}

// ------------------------------------------------------------------ stage-object passes
// Calls fn(slot, room) for slots 0..31 of RoomNo and, while the stage scrolls to the
// neighbouring room, for slots 32..63 of NeighbourRoomNo.
template <class F>
void ForSceneObjects(F fn) {
    for (int i = 0; i < kHalfObjects; ++i) fn(i, static_cast<int>(RoomNo));
    if (EventStep >= kNeighbourStep)
        for (int i = kHalfObjects; i < StageObjectCount; ++i) fn(i, static_cast<int>(NeighbourRoomNo));
}

bool BackObjectShown(const StageObject& o) {
    if (o.Kind == 0 || o.Depth % 2 != 0) return false;
    return o.ContactP1 == -1 || o.ContactP2 == -1 || (o.ContactP1 != -3 && o.ContactP2 != -3) || o.Depth < 0;
}

bool FrontObjectShown(int i) {
    const StageObject& o = StageObjectTable[i];
    if (o.Kind == 0 || o.Depth < 0 || o.ContactP1 == -1 || o.ContactP2 == -1) return false;
    if (o.Depth % 2 != 0) return true;
    if (o.ContactP1 == -3 || o.ContactP2 == -3) return true;
    if (o.ContactP1 == -2 && Player1.Action != 89 && HumanSide <= 1) return true;
    if (o.ContactP2 == -2 && Player2.Action != 89 && HumanSide >= 2) return true;
    if (i >= 1) {
        const StageObject& p = StageObjectTable[i - 1];
        if ((p.ContactP1 == -3 || p.ContactP2 == -3) && o.ScreenPos.X >= p.ScreenPos.X) return true;
        if ((p.ContactP1 == -2 || p.ContactP2 == -2) && (o.ScreenPos.X >= p.ScreenPos.X || o.ScreenPos.Y <= p.ScreenPos.Y))
            return true;
    }
    for (int k = 2; k <= 4; ++k) {
        if (i - k < 0) break;
        const StageObject& p = StageObjectTable[i - k];
        if (p.ContactP1 == -3 && static_cast<float>(Player1.PosX) <= o.ScreenPos.X) return true;
        if (p.ContactP2 == -3 && static_cast<float>(Player2.PosX) <= o.ScreenPos.X) return true;
    }
    return false;
}

// --------------------------------------------------------------------------- fighters
bool BodyShown(int side) {
    if (GameMode < 0) return true;
    return side == 2 ? (HumanSide == 2 || HumanSide == 0) : HumanSide <= 1;
}

bool EffectSlotShown(const FighterState& f, const FighterState& o) {
    return f.EffectTextures[0].load() != nullptr && f.HitFrameCounter == 0 && f.DownFrameCounter == 0 &&
           (f.GuardFrameCounter == 0 || !o.AttackConnected);
}

// A fighter reacts while it is in the first frames of a hit or down, guards, is blown sideways or
// swings back from a hit.
bool Reacts(const FighterState& f) {
    const int32_t hit = f.HitFrameCounter, down = f.DownFrameCounter, swing = f.SwingFrameCounter;
    return (((hit >= 1 && hit <= 3) || (down >= 1 && down <= 3)) && f.CancelPhase != 2) || f.Action == 22 ||
           f.Action == 3 || f.SideBlowCounter == 1 || f.SideBlowCounter == -1 || (swing >= 1 && swing <= 3);
}

// The spark of `other` drawn right after `me`'s body (where `me` was struck or `other` cancels).
bool SparkAfterBody(const FighterState& me, const FighterState& other) {
    return (Reacts(me) && In(me.Action, {5, 6, 23, 24, 43, 44, 45})) || other.CancelPhase == 3 || me.HitStop != 0 ||
           ((me.Action == 3 || me.Action == 22) && other.AttackConnected) ||
           (other.OptionCounter > 0 && (other.Opt1Connected || other.Opt2Connected));
}

// The fighters, `first` behind `second`.
void DrawFighters(int first) {
    const int second = first == 2 ? 1 : 2;
    FighterState& a = Fighter(first);
    FighterState& b = Fighter(second);
    if (EffectSlotShown(a, b)) DrawEffectSlotOf(first);
    if (BodyShown(first)) DrawBody(first);
    if (SparkAfterBody(a, b)) DrawSparkOf(second);
    if (EffectSlotShown(b, a)) DrawEffectSlotOf(second);
    if (BodyShown(second)) DrawBody(second);
    DrawCover(first);
    if (b.HitStop != 0 || a.CancelPhase == 3) DrawSparkOf(first);
}

void DrawOptionSlots() {
    if (Player1.Opt1Phase != 0) FDrawOptionSlot1();
    if (Player2.Opt1Phase != 0) SDrawOptionSlot1();
    if (Player1.Opt2Phase != 0) FDrawOptionSlot2();
    if (Player2.Opt2Phase != 0) SDrawOptionSlot2();
}

// ----------------------------------------------------------------------------- enemies
// An enemy in one of these actions is being struck: the human side's spark shows on it.
bool EnemyStruck(const EnemySlot& e) {
    const int32_t a = e.Action, tick = e.Tick;
    return In(a, {5, 6, 23, 24, 43, 44, 45, 46, 57, 67, 82, 83}) || (a == 33 && tick != 0 && tick <= 7);
}

// Enemies go behind the fighters while the human fighter is clean or held.
bool EnemiesBehind() {
    const bool p1 = FighterClean(Player1) || HumanSide >= 2 || Player1.HeldByGrab;
    const bool p2 = FighterClean(Player2) || HumanSide <= 1 || Player2.HeldByGrab;
    return p1 && p2;
}

bool FreshHitSpark(const FighterState& f) {
    const int32_t hit = f.HitFrameCounter, down = f.DownFrameCounter, swing = f.SwingFrameCounter;
    const int32_t blow = f.SideBlowCounter;
    return (hit != 0 || down != 0 || swing != 0 || blow > 0) && !f.HeldByGrab && f.Action != 33 && hit <= 5 &&
           down <= 5 && swing <= 5 && blow <= 3;
}

void FirstEnemyPass(bool behind) {
    FighterState& human = HumanFighterOfScene();
    for (int i = 0; i < EnemySlotCount; ++i) {
        const EnemySlot& e = EnemySlots[i];
        if (e.Kind == 0) continue;
        if (behind) DrawEnemy(i);
        if (EnemyStruck(e)) {
            if (e.Tick <= 5) HumanSpark();
            human.HitInProgress = 1;
        }
        if (EnemyCurrentLife(i) != 0) DrawEnemyLife(i);
    }
}

void SecondEnemyPass(bool behind) {
    for (int i = 0; i < EnemySlotCount; ++i) {
        if (EnemySlots[i].Kind == 0) continue;
        if (!behind) DrawEnemy(i);
        if (HumanSide <= 1 && FreshHitSpark(Player1)) SDrawSpark();
        if (HumanSide >= 2 && FreshHitSpark(Player2)) FDrawSpark();
    }
}

// --------------------------------------------------------------------------- compositions
// roundRunning: the round thread's state as read at the start of the frame.
void DrawTwoFighterScene(bool roundRunning) {
    if (Player1.SideBlowCounter == 0 && Player2.SideBlowCounter == 0 && !FightTickOwnsCamera) UpdateZoom();
    DrawBackground();
    if (RoundEndState != 0) DrawKoBurst();
    ForSceneObjects([](int i, int room) {
        if (BackObjectShown(StageObjectTable[i])) DrawStageObject(i, room);
    });
    if (Paused == 1 && GameMode == -2) DrawTrainingInfo();
    DrawShadows();
    const bool p1First = SceneDrawsPlayer1First();
    HumanFighterOfScene().HitInProgress = 0;
    const bool behind = EnemiesBehind();
    FirstEnemyPass(behind);
    DrawFighters(p1First ? 1 : 2);
    DrawOptionSlots();
    SecondEnemyPass(behind);
    ForSceneObjects([](int i, int room) {
        if (FrontObjectShown(i)) DrawStageObject(i, room);
    });
    const int32_t call1 = Player1.OptionCallCode, call2 = Player2.OptionCallCode;
    for (int j = 0; j < ItemObjectCount; ++j) {
        const int32_t code = ItemObjectTable[j].Code;
        if (code != 0 || code == call1 || code == call2) DrawItemObject(j);
    }
    // The fight overlays belong to a two-fighter fight drawn while the round thread runs; this
    // scene is composed only while it does not, so they stay hidden (as the game has them).
    if (roundRunning) {
        DrawHud();
        DrawComboCounter();
        if (GameMode == -2 && Paused == 0 && SoundMode >= 2) DrawInputHistory();
    }
}

// Room layers 0..18 of one depth parity (behind: even, in front: odd), in room 0, until a layer
// has no file.
void DrawRoomLayers(bool front) {
    LayerLoopStop = 0;
    for (int i = 0; i < kRoomLayers; ++i) {
        const int32_t depth = StageLayerSet[0].Depth[i];
        if ((depth % 2 != 0) != front) continue;
        DrawStageLayer(i, 0);
        if (LayerLoopStop) break;
    }
}

void DrawRoomScene() {
    const bool layers = Running(SceneThread::Story) || GameMode == -3;
    if (layers) {
        RoomNo = 0;
        DrawStageLayer(kBackgroundLayer, 0);
        DrawRoomLayers(false);
    }
    DrawDramaMeters();
    if (DramaNo == 100) {
        for (int layer = 0; layer < 3; ++layer) {
            DrawEndingPicture(layer);
            if (layer != 0) continue;
            FDrawBody();
            DrawOptionSlots();
        }
    } else {
        DrawEventActor(0);
    }
    // The story thread steps and frees these nodes; the walk holds the lists' lock.
    DrawStoryOptions();
    if (layers && Paused == 0) DrawRoomLayers(true);
    if (!Running(SceneThread::Title)) {
        // The page window lies in back-buffer pixels, where it may reach beyond the picture; the
        // frame's clip keeps it off the bars.
        if (Paused == 0) DrawInfoWindow();
        if (TouchMode) ShowTalk();
    }
}

} // namespace

bool FighterClean(const FighterState& f) {
    return f.HitFrameCounter == 0 && f.DownFrameCounter == 0 && f.SideBlowCounter == 0 && f.SwingFrameCounter == 0;
}

bool SceneDrawsPlayer1First() {
    if (HoldDrawOrder == 1) return true;
    if (HoldDrawOrder == -1) return false;
    const FighterState& p1 = Player1;
    const FighterState& p2 = Player2;
    const bool p2Still = p2.HitFrameCounter == 0 && p2.DownFrameCounter == 0 && p2.SideBlowCounter == 0 &&
                         p2.GuardFrameCounter == 0 && p1.FrameCounter == 0;
    if (!p2Still) return false;
    return p1.DrawOrder > p2.DrawOrder || p1.HitFrameCounter > 0 || p1.DownFrameCounter > 0 ||
           p1.SideBlowCounter != 0 || (p1.GuardFrameCounter > 0 && p2.AttackConnected) || p2.FrameCounter != 0 ||
           (p1.MotionFrameCounter != 0 && p1.ThrowPhase == 3);
}

bool SceneDrawsRound() {
    return InitialLoaded != 0 && QuitRequested != 1 && RoomScene == 0 && Running(SceneThread::Round);
}

void DrawScene() {
    // The back buffer starts black: a composition that covers only part of the screen (no
    // backdrop picture) does not show the previous frame around it.
    platform::ClearBackBuffer(0xFF000000u);
    if (StageTexture) DrawBackdrop();
    if (InitialLoaded == 0 || QuitRequested == 1) {
        DrawLoadingBackdrop();
    } else {
        const bool roundRunning = Running(SceneThread::Round);
        // On a screen of another shape, what a scene lays out beyond the 4:3 picture (a title
        // part sliding in, a wide layer, the frame around a field inside the picture) is cut at
        // its edges by the frame's clip, and the bars stay black; a round's field that reaches
        // beyond the picture widens what the frame shows (ShowFrameArea).
        if (RoomScene == 0) {
            if (roundRunning)
                DrawCutScene();
            else
                DrawTwoFighterScene(roundRunning);
        }
        if (RoomScene != 0) DrawRoomScene();
        if (Running(SceneThread::Gallery)) DrawSongLabel();
        if (RoomScene == 0) {
            DrawMessageWindow(1);
            DrawMessageWindow(2);
        }
        if (ContinueIconPulse != 0 && Paused == 0) DrawContinueIcon();
    }
    FirstFrameDrawn = 1;
    PaceFrame();
}

float SpriteRadians(int32_t degrees) { return static_cast<float>(degrees % 360) * 0.017453292f; }

namespace {
template <class Present>
bool DrawWithRetry(Present present, platform::Texture* tex, const platform::RectI& src, const platform::Vec2& scale,
                   const platform::Vec2& centre, float radians, const platform::Vec2& at, uint32_t argb) {
    for (int attempt = 1;; ++attempt) {
        if (platform::Sprite().Draw(tex, &src, &scale, &centre, radians, &at, argb)) return true;
        if (!present() || attempt >= kSceneDrawAttempts) return false;
        platform::SleepMs(FrameWaitMs.load());
    }
}
} // namespace

bool DrawRetried(const TextureHandle& slot, platform::Texture* tex, const platform::RectI& src,
                 const platform::Vec2& scale, const platform::Vec2& centre, float radians, const platform::Vec2& at,
                 uint32_t argb) {
    return DrawWithRetry([&slot] { return slot.load() != nullptr; }, tex, src, scale, centre, radians, at, argb);
}

bool DrawRetried(platform::Texture* const& slot, platform::Texture* tex, const platform::RectI& src,
                 const platform::Vec2& scale, const platform::Vec2& centre, float radians, const platform::Vec2& at,
                 uint32_t argb) {
    return DrawWithRetry([&slot] { return slot != nullptr; }, tex, src, scale, centre, radians, at, argb);
}
