/*
 * Runs the older two-fighter loops: a select thread that steps character, level and variant for
 * each side, a round-start loop that fades the scene and resets both fighters, and an intro loop
 * that requests action 47 until each side is done. Each loop is a set-up function plus a tick that
 * returns an OldTickResult, and its caller repeats the tick while it returns Continue; the two
 * round loops also stop after kOldLoopTickLimit ticks. The ticks share the Player1 and Player2
 * states with OldSelect, as well as SelectCursor and the select-done flags. The select tick hands
 * "Title" on by releasing it on each way out.
 */
#include "flow/OldFight.h"

#include <cstdio>
#include <cstring>

#include "fighter/Actions.h"
#include "fighter/Animation.h"
#include "state/DojoState.h"
#include "state/FighterState.h"
#include "fighter/FrameMotion.h"
#include "fighter/FrameTextures.h"
#include "fighter/SideMove.h"
#include "state/Zoom.h"
#include "flow/Config.h"
#include "flow/Dialogs.h"
#include "flow/FighterTable.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "state/GameFlags.h"
#include "flow/OldSelect.h"
#include "flow/TextIo.h"
#include "objects/ItemCounts.h"
#include "objects/Items.h"
#include "objects/StageObjectUtils.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "state/SceneState.h"
#include "state/SceneRecords.h"
#include "render/DayCycle.h"
#include "render/OptionSlots.h"
#include "render/StageObjects.h"
#include "render/StagePictures.h"
#include "state/StageObjects.h"
#include "shell/Device.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "territory/EnemyBehaviour.h"
#include "state/EnemySlots.h"
#include "state/RoundState.h"
#include "objects/Companions.h"
#include "objects/ItemObjects.h"
#include "objects/OptionObjects.h"
#include "objects/SizeChange.h"
#include "render/Effects.h"
#include "render/FighterDraw.h"
#include "render/Hud.h"

// The command normalisers and the commit steps (fighter/Commit.h, whose stick names clash with
// the input header's).
void FNormaliseCommand();
void SNormaliseCommand();
void FCommitAction();
void SCommitAction();
void CheckStageObjectHit(platform::WindowHandle window, int object, int32_t room);
void SetEnemyActionName(int slot);

// Indexed by stage-object slot. StageObjectsAndEnemies sets both bytes for slots of kind 0 or 4,
// and ResetOldFight clears the whole table. Only the first 32 rows are touched unless EventStep
// passes 99999.
uint8_t StageObjectSkipFlags[64][2] = {};

namespace {

// A side is player-driven when the last decimal digit of ControlDigits is 0: 0 and 10 are, 1 and
// 11 are not.
bool PlayerDriven(const FighterState& f) { return f.ControlDigits % 10 == 0; }
// Side 1 reads FSelectDone; any other side reads SSelectDone.
bool Decided(int side) { return side == 1 ? FSelectDone != 0 : SSelectDone != 0; }

bool BackKeyHeld() {
    return platform::input::KeyDown(platform::vk::F2) || platform::input::KeyDown(platform::VkEscape);
}

void Frame() {
    platform::RequestRepaint();
    platform::SleepMs(FrameWaitMs.load() * FrameWaitMul.load());
}

void ParkScaledCursor() {
    // The mouse cursor beyond the window's bottom-right corner, scaled by MouseScale.
    const Rect32 r = WindowRect;
    // With the rect at 100,100,900,700 and both scales 1, the cursor goes to 1000,800.
    SetMouseCursorPos(static_cast<int32_t>((r.left + r.right) * MouseScale.x.load()),
                      static_cast<int32_t>((r.top + r.bottom) * MouseScale.y.load()));
}

// The level read-out of the older versus and training select screens.
void ShowLevels() {
    // A cursor ending in 3 (3 or 13) hides that side's level; when both sides end in 3, the window
    // is hidden and nothing is drawn.
    const bool p1 = SelectCursor[0] % 10 != 3, p2 = SelectCursor[1] % 10 != 3;
    if (!p1 && !p2) {
        MessageWindow1.Shown = 0;
        return;
    }
    char text[96];
    int32_t left = LogicalWidth / 4;
    const int l1 = Player1.Level, l2 = Player2.Level;
    if (p1 && p2) {
        // With HumanSide 2 the order swaps, so the second player's level is written first.
        if (HumanSide == 2) std::snprintf(text, sizeof text, "2PLevel : %d       1PLevel : %d", l2, l1);
        else std::snprintf(text, sizeof text, "1PLevel : %d       2PLevel : %d", l1, l2);
    } else if (p1) {
        std::snprintf(text, sizeof text, "1PLevel : %d ", l1);
    } else {
        std::snprintf(text, sizeof text, "2PLevel : %d ", l2);
        // A lone 2P read-out sits at three quarters of the width instead of one quarter.
        left = LogicalWidth * 3 / 4;
    }
    const int32_t size = MessageWindow1.FontSize;
    // The window is 400 wide around left and one font size tall, with its bottom three sizes above
    // the logical bottom: size 40 and height 600 give 440 to 480.
    const int32_t bottom = LogicalHeight - 3 * size;
    OpenMessageWindow(MessageWindow1, size, text, left - 200, bottom - size, left + 200, bottom, 100, 150, 100, 0);
}

// One side's step of the select screen in the modes that choose characters.
void SelectStepStory(int side, int64_t t) {
    FighterState& f = Fighter(side);
    const int idx = side - 1;
    // Cursor 0 with Variant 0 is the character step and cursor 1 to 3 the level step; anything
    // else, while Variant is 3 or less, is the variant step.
    if (SelectCursor[idx] == 0 && f.Variant == 0) {
        // A computer side waits until the other side has decided, then sets its request from the
        // current second modulo 4 before the character step runs.
        if (!PlayerDriven(f) && Decided(side == 1 ? 2 : 1)) {
            static const int32_t kRandomAttack[4] = {11, 7, 8, 10}; // t % 4 = 0, 1, 2, 3
            f.RequestedAction = kRandomAttack[t % 4];
        }
        SelectCharacter(side);
        // PickFighterColours runs only in modes 0 and 3.
        if (GameMode == 0 || GameMode == 3) PickFighterColours();
        SetFighterParams(side);
        // Keeps the fighter on its ground line while it is being chosen.
        f.PosY = f.GroundY.load();
    } else if (SelectCursor[idx] >= 1 && SelectCursor[idx] <= 3 && f.Variant == 0) {
        // The level step is skipped: a computer side goes to cursor 11 with ControlDigits 1 and a
        // player side to 13 with ControlDigits 0, the same codes SelectLevel sets for those rows.
        if (!PlayerDriven(f)) {
            f.ControlDigits = 1;
            SelectCursor[idx] = 11;
        } else {
            f.ControlDigits = 0;
            SelectCursor[idx] = 13;
        }
        f.DummyMode = 0;
        f.Variant = 1;
    } else if (f.Variant <= 3) {
        if (!PlayerDriven(f)) {
            // A computer side decides at once on variant 11, 12 or 13 from the second modulo 3,
            // marks itself done and sets Meter 1; SelectVariant still runs afterwards.
            f.Variant = 11 + static_cast<int32_t>(t % 3);
            f.DummyMode = 0;
            (side == 1 ? FSelectDone : SSelectDone) = 1;
            f.Meter = 1;
        }
        SelectVariant(side);
    }
}

// One side's step in the versus and training modes: character, level, variant in turn.
void SelectStepVersus(int side) {
    // Side 1 steps when HumanSide is 0 or 1 or side 2 has decided. Side 2 steps when HumanSide is
    // 0 or 2 or side 1 has decided. So with one human, the human's side is chosen first and the
    // other side after it.
    const bool turn = side == 1 ? (HumanSide < 2 || Decided(2)) : (HumanSide == 0 || HumanSide == 2 || Decided(1));
    if (!turn) return;
    const int32_t cursor = SelectCursor[side - 1];
    // Cursor 0 selects a character, 1 to 3 a level, and any other value a variant.
    if (cursor == 0) SelectCharacter(side);
    else if (cursor >= 1 && cursor <= 3) SelectLevel(side);
    else SelectVariant(side);
}

// The stage objects and the enemy slots of one fight tick.
void StageObjectsAndEnemies(platform::WindowHandle window, bool stepObjects) {
    // Stage-object slots 32 to 63 are visited only once EventStep passes 99999.
    const int last = EventStep > 99999 ? 64 : 32;
    for (int i = 0; i < last; ++i) {
        const int32_t code = StageObjectTable[i].Kind;
        // Kinds 0 and 4 get no hit check; their skip flags are raised instead.
        if (code != 0 && code != 4) {
            CheckStageObjectHit(window, i, RoomNo);
        } else {
            StageObjectSkipFlags[i][0] = 1;
            StageObjectSkipFlags[i][1] = 1;
        }
        // Only the intro loop passes stepObjects, so the round-start loop checks hits without
        // stepping objects.
        if (stepObjects && code != 0) StepStageObject(i);
    }
    for (int s = 0; s < EnemySlotCount; ++s) {
        // Empty enemy slots (kind 0) are skipped.
        if (EnemySlots[s].Kind == 0) continue;
        SetEnemyActionName(s);
        AnimateEnemy(s);
        MoveEnemyByPattern(s);
    }
}

bool ThrowHolds() { return Player1.ThrowPhase == 3 || Player2.ThrowPhase == 3; }

void Commits() {
    // A side commits a new action only when it is idle and the other side is not holding a phase-3
    // throw.
    if (!Player1.InAction && Player2.ThrowPhase != 3) FCommitAction();
    if (!Player2.InAction && Player1.ThrowPhase != 3) SCommitAction();
}

void RoundSounds() {
    // A side held in a throw by fighter "1A" makes no round sounds of its own.
    if (!(Player2.ThrowPhase == 3 && std::strcmp(Player2.FighterId, "1A") == 0)) FRoundSounds();
    if (!(Player1.ThrowPhase == 3 && std::strcmp(Player1.FighterId, "1A") == 0)) SRoundSounds();
}

void StageChange() {
    // The background reloads only when StageFolder differs from PrevStageFolder.
    if (std::strcmp(StageFolder, PrevStageFolder) != 0) LoadStageBackground(BackgroundFlag);
}

// Reads the button file of the pad rule into both ButtonConfig blocks (InitRound's own reader).
void ReadButtonsForRound() {
    if (!ReadButtonConfig()) platform::MessageBox("can't open config.xxx", "InitRound", platform::MbOk);
}

} // namespace

bool InputOfSideAllowed(int side) {
    const FighterState& me = Fighter(side);
    const FighterState& other = OtherFighter(side);
    // While the other side's time stop runs, this side reads no input (fighter "3A" moves in it).
    return !(other.Freeze != 0 && me.Freeze == 0 && std::strcmp(me.FighterId, "3A") != 0);
}

// ------------------------------------------------------------------ select thread
int32_t HumanSideAfterSelect() {
    const bool p1Human = PlayerDriven(Player1), p2Human = PlayerDriven(Player2);
    // Returns 1 when only side 1 is human or side 2 is in dummy mode. Returns 0 when neither side
    // is human, or both are and side 1 is not a dummy. Otherwise returns 2: for example, both
    // human with side 1 in dummy mode gives 2.
    if (p1Human && (!p2Human || Player2.DummyMode != 0)) return 1;
    if ((!p1Human && !p2Human) || (p1Human && p2Human && Player1.DummyMode == 0)) return 0;
    return 2;
}

void SelectSetUp() {
    // Waits three frame periods before the screen starts.
    platform::SleepMs(3 * FrameWaitMs.load() * FrameWaitMul.load());
    ParkMouseCursor();
    SelectCursor[0] = SelectCursor[1] = 0;
    Player1.Variant = Player2.Variant = 0;
    Init();
    SceneStyle = 69;
    if (SoundMode & 1) {
        BgmNumber = 10;
        LoadSegment1("common\\ot\\round_010.ot");
        PlayMusicSegment(-1, false, "ThreadFunc2");
    }
    // In mode 1 the computer side gets a fixed fighter: 3 for side 1 when HumanSide is above 1,
    // otherwise 1 for side 2.
    if (GameMode == 1) {
        if (HumanSide > 1) {
            Player1.FighterNo = 3;
            SetFighterParams(1);
        } else {
            Player2.FighterNo = 1;
            SetFighterParams(2);
        }
    }
    MessageWindow1.FontSize = 40;
}

OldTickResult SelectTick(platform::WindowHandle window) {
    const int64_t t = platform::TimeSeconds();
    Player1.PosY = Player1.GroundY.load();
    Player2.PosY = Player2.GroundY.load();
    platform::input::BeginTick();
    // No input is polled while the option dialog is open, but the normalisers still run.
    if (!OptionDialogOpen()) {
        FPollInput();
        SPollPad();
    }
    DialogPumps();
    FNormaliseCommand();
    SNormaliseCommand();
    // Non-negative modes use the story step for undecided sides; negative modes show levels and
    // use the versus step.
    if (GameMode >= 0) {
        for (int side = 1; side <= 2; ++side)
            if (!Decided(side)) SelectStepStory(side, t);
    } else {
        ShowLevels();
        for (int side = 1; side <= 2; ++side)
            if (!Decided(side)) SelectStepVersus(side);
    }
    FSetActionName();
    SSetActionName();
    SetSceneFolder();
    // Animation and background work runs only once the device exists.
    if (D3DDeviceExists()) {
        FAnimate();
        SAnimate();
        LoadStageBackground(BackgroundFlag);
    }
    if (SoundMode & 1) LoopSound3();
    Frame();

    // Both sides decided: stand counters and input histories are cleared, the pre-round thread is
    // started, HumanSide is recomputed, and "Title" is released.
    if (Decided(1) && Decided(2)) {
        Player1.StandFrameCounter = 0;
        Player2.StandFrameCounter = 0;
        std::memset(Player1.InputHistory, 0, sizeof Player1.InputHistory);
        std::memset(Player2.InputHistory, 0, sizeof Player2.InputHistory);
        MessageWindow1.Shown = 0;
        StopMusic();
        StartModeThread(hThread8, ThreadFunc8, window);
        HumanSide = HumanSideAfterSelect();
        RoomScene = 1;
        hTitleMutex.Release();
        return OldTickResult::Done;
    }
    // F2 or Escape returns to the title unless the option dialog is open; "Title" is released
    // before StartGameThread so the new title thread can take it.
    if (BackKeyHeld() && !OptionDialogOpen()) {
        StopMusic();
        hTitleMutex.Release();
        ReleaseFightTextures();
        StartGameThread(window);
        return OldTickResult::Title;
    }
    if (QuitRequested.load()) {
        hTitleMutex.Release();
        return OldTickResult::Quit;
    }
    return OldTickResult::Continue;
}

uint32_t ThreadFunc2Select(platform::WindowHandle window) {
    // Waits for the title thread, then takes "Title", so set-up runs only while this thread owns
    // the baton.
    WaitPredecessor(hThread5);
    hTitleMutex.Wait();
    SelectSetUp();
    // Each non-Continue result from SelectTick has already released "Title", so the thread returns
    // without releasing it again.
    while (SelectTick(window) == OldTickResult::Continue) {
    }
    return 1;
}

// ------------------------------------------------------------------ round start
void ResetFighterForRound(FighterState& f) {
    f.Action = 0;
    f.RequestedAction = 0;
    f.InAction = 0;
    f.Opt1Phase = 0;
    f.Opt2Phase = 0;
    f.Opt1Angle = 0;
    f.Opt2Angle = 0;
    f.ThrowPhase = 0;
    f.FrameCounter = 0;
    f.HitFrameCounter = 0;
    f.DownFrameCounter = 0;
    f.ComboCount = 0;
    f.ComboDamage = 0;
    f.Damage = 0;
    f.ActionDone = 0;
    f.Armour = 200;
}

int32_t OldMaxStamina(int side) {
    const FighterState& f = Fighter(side);
    // V is the fifth digit from the right of the status word: status 123456 gives 2, and level 20
    // adds 400/5 = 80, so MaxStamina is 280.
    int32_t v = (f.SaveData.Status % 100000) / 10000;
    if (!PlayerDriven(f) && f.Level <= 19) v = 5;
    const int32_t level = f.Level;
    return v * 100 + level * level / 5;
}

void InitRoundSetUp() {
    ParkScaledCursor();
    SSENames[0][0] = SSENames[1][0] = 0;
    for (FighterState* f : {&Player1, &Player2}) {
        // The current tint alpha becomes the target that fade-in climbs back to.
        f->BaseTintA = f->TintA;
        f->MoveCode = 0;
        f->OptionCounter = 0;
        // Every trail point starts at the fighter's position.
        for (auto& p : f->Trail.TrailPos) {
            p.X = f->PosX;
            p.Y = f->PosY;
        }
        std::memset(f->Trail.TrailStem, 0, sizeof f->Trail.TrailStem);
        std::memset(f->Trail.TrailImage, 0, sizeof f->Trail.TrailImage);
    }
    TimeLimit = 100;
}

void ResetBetweenRounds() {
    ReadButtonsForRound();
    int32_t speed = GameSpeed.load(), unlock = UnlockBits;
    // Speed and unlock bits change only when the dialog file is read; otherwise the old values
    // stay and a box is shown.
    if (ReadSpeedDialog(speed, unlock)) {
        GameSpeed = speed;
        UnlockBits = unlock;
    } else {
        platform::MessageBox("can't open speed.xxx", "InitRound", platform::MbOk);
    }
    // GameSpeed is clamped to 1..10 either way: 0 becomes 1 and 15 becomes 10.
    GameSpeed = GameSpeed < 1 ? 1 : (GameSpeed > 10 ? 10 : GameSpeed.load());
    for (FighterState* f : {&Player1, &Player2}) {
        ResetFighterForRound(*f);
        f->Form = 0;
        f->SavedForm = 0;
    }
    FrameWaitMul = 2;
    FSelectDone = SSelectDone = 0;
    ZoomDenominator = 100;
    StageScale = 100;
    // The fighters' distance from the stage edges, in screen pixels.
    EdgeMargin = static_cast<int32_t>(static_cast<float>(StageScale * 30 / ZoomDenominator * ScreenHeight /
                                                         (LogicalHeight == 0 ? 1 : LogicalHeight)) *
                                      ScaleX);
    EventPictureOffset = PictureOffset{};
    for (int side = 1; side <= 2; ++side) {
        FighterState& f = Fighter(side);
        const int32_t word = f.SaveData.Status;
        f.MaxStamina = OldMaxStamina(side);
        // Attack is the hundreds and thousands digits of the status word and defence the last two:
        // 123456 gives attack 34 and defence 56.
        f.Attack = (word % 10000) / 100;
        f.Defence = word % 100;
        GetPortraitPos(f.FighterId, side == 1 ? 1 : 0);
        // Outside modes 0 and 3, life is refilled to MaxLife between rounds.
        if (GameMode != 0 && GameMode != 3 && f.Life < f.MaxLife) f.Life = f.MaxLife.load();
    }
}

OldTickResult InitRoundTick(platform::WindowHandle window) {
    // Edge push.
    for (FighterState* f : {&Player1, &Player2}) {
        // A fighter within EdgeMargin of either edge is pushed inward by a quarter of PushStep per
        // tick.
        if (f->PosX < EdgeMargin) f->PosX += PushStep / 4;
        if (f->PosX > LogicalWidth - EdgeMargin) f->PosX -= PushStep / 4;
    }
    // Fade out while a side has finished.
    if (Player1.ActionDone || Player2.ActionDone) {
        // Alpha falls by 10 per tick down to 0; a fighter's tint falls with it only while the tint
        // is at or above the scene alpha.
        SceneAlpha = SceneAlpha - 10 < 0 ? 0 : SceneAlpha - 10;
        for (FighterState* f : {&Player1, &Player2})
            if (f->TintA >= SceneAlpha && f->TintA > 0) f->TintA = f->TintA - 10 < 0 ? 0 : f->TintA - 10;
    }
    // The reset clears ActionDone, so the fade-in below starts in this same tick and the reset
    // runs once per fade-out.
    if (SceneAlpha == 0) ResetBetweenRounds();
    // Fade in.
    const bool lifeShort = Player1.Life < Player1.MaxLife || Player2.Life < Player2.MaxLife;
    // Fade-in continues while alpha is below 255 or a life is short. Each tick adds 10 to alpha
    // and raises each tint toward BaseTintA.
    if (!Player1.ActionDone && !Player2.ActionDone && (SceneAlpha < 255 || lifeShort)) {
        SceneAlpha = SceneAlpha + 10 > 255 ? 255 : SceneAlpha + 10;
        for (FighterState* f : {&Player1, &Player2}) {
            if (f->TintA < f->BaseTintA) f->TintA = f->TintA + 10 > f->BaseTintA ? f->BaseTintA : f->TintA + 10;
            if (GameMode != 0 && GameMode != 3 && f->Life < f->MaxLife) {
                // Life refills by a tenth of MaxLife per tick, at least 1: MaxLife 1000 fills from
                // 0 in 10 ticks.
                const int32_t step = f->MaxLife / 10 < 1 ? 1 : f->MaxLife / 10;
                f->Life = f->Life + step > f->MaxLife ? f->MaxLife.load() : f->Life + step;
            }
        }
    }
    const bool livesFull = Player1.Life >= Player1.MaxLife && Player2.Life >= Player2.MaxLife;
    // Mode 3 finishes at full alpha even with short lives; other modes also wait for both lives to
    // be full.
    if (SceneAlpha == 255 && (GameMode == 3 || livesFull)) return OldTickResult::Done;

    // The fight tick.
    platform::input::BeginTick();
    DialogPumps();
    // A side frozen by the other side's time stop is not polled.
    if (InputOfSideAllowed(1)) FPollInput();
    if (InputOfSideAllowed(2)) SPollPad();
    // Only player-driven sides have their commands normalised.
    if (PlayerDriven(Player1)) FNormaliseCommand();
    if (PlayerDriven(Player2)) SNormaliseCommand();
    Commits();
    FSetActionName();
    SSetActionName();
    SetSceneFolder();
    CheckRoundEnd();
    // While either side holds a phase-3 throw, neither fighter moves and they are not pushed
    // apart.
    if (!ThrowHolds()) {
        FMove();
        SMove();
        PushApart();
    }
    RepeatFrames();
    FAnimate();
    SAnimate();
    StageChange();
    FFrameMotion();
    SFrameMotion();
    RoundSounds();
    if (SoundMode & 1) LoopSound3();
    StageObjectsAndEnemies(window, false);
    FaceEachOther();
    Frame();
    UpdateTint();
    return QuitRequested.load() ? OldTickResult::Quit : OldTickResult::Continue;
}

void InitRound(platform::WindowHandle window) {
    InitRoundSetUp();
    for (int i = 0; i < kOldLoopTickLimit; ++i) {
        const OldTickResult r = InitRoundTick(window);
        if (r != OldTickResult::Continue) return;
    }
}

// ------------------------------------------------------------------ intro
void InitRound2SetUp() {
    ParkScaledCursor();
    SSENames[0][0] = 0;
    if (GameMode == 1) {
        ProgressValue = 1;
        ProgressWord2 = 1;
        BgmSilenceCount = 1;
        DojoCount = 1;  // the greeting's bound: a new visit starts at lesson 1
    }
}

OldTickResult InitRound2Tick(platform::WindowHandle window) {
    // In mode -1, a player-driven side with fighter 5 applies items 34 and 35 whenever it holds 4
    // or fewer of them.
    if (GameMode == -1) {
        for (int side = 1; side <= 2; ++side) {
            const FighterState& f = Fighter(side);
            if (!PlayerDriven(f) || f.FighterNo != 5) continue;
            for (int32_t item : {34, 35})
                if (GetItemCount(item, side) <= 4) ApplyItem(item, side);
        }
    }
    DialogPumps();
    if (PlayerDriven(Player1)) FNormaliseCommand();
    if (PlayerDriven(Player2)) SNormaliseCommand();
    // Each side requests action 47 every tick until it is done, then 0.
    for (FighterState* f : {&Player1, &Player2}) f->RequestedAction = f->ActionDone ? 0 : 47;
    Commits();
    FSetActionName();
    SSetActionName();
    SetSceneFolder();
    CheckRoundEnd();
    ScanStageObjects(1);
    for (FighterState* f : {&Player1, &Player2})
        if (f->Action == 94) f->ActionDone = 1;
    StageObjectsAndEnemies(window, true);
    if (!ThrowHolds()) {
        FMove();
        SMove();
        PushApart();
    }
    RepeatFrames();
    if (Player1.Action != 94) FAnimate();
    if (Player2.Action != 94) SAnimate();
    StageChange();
    FFrameMotion();
    SFrameMotion();
    RoundSounds();
    if (SoundMode & 1) RotateMusic();
    FaceEachOther();
    Frame();
    LoadingScreen = 0;
    // Done needs both sides finished; otherwise only a quit ends the loop early.
    if (Player1.ActionDone && Player2.ActionDone) return OldTickResult::Done;
    return QuitRequested.load() ? OldTickResult::Quit : OldTickResult::Continue;
}

void InitRound2(platform::WindowHandle window) {
    InitRound2SetUp();
    for (int i = 0; i < kOldLoopTickLimit; ++i)
        if (InitRound2Tick(window) != OldTickResult::Continue) break;
    // Requests and pose counters are cleared however the loop ended, including at the tick limit.
    for (FighterState* f : {&Player1, &Player2}) {
        f->RequestedAction = 0;
        f->PoseFrameCounter = 0;
    }
}

// Only the skip flags are cleared; the select state lives in OldSelect.
void ResetOldFight() { std::memset(StageObjectSkipFlags, 0, sizeof StageObjectSkipFlags); }
