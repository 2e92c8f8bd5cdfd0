/*
 * Runs two mode threads: the story scene (ThreadFunc4) and the drama gallery (ThreadFunc6). Each
 * takes the title mutex, sets up its scene, counts itself into the mode loop, and then calls its
 * tick until the tick returns something other than Continue. Each tick polls input, steps touch
 * mode and the scene, draws a frame, and then decides whether to advance, leave or go back to the
 * title. The scene, touch-mode, pause and continue state is held in shared globals (DramaNo,
 * EventFade, TouchMode, Paused, ContinueFlag and others). Before starting its successor thread, a
 * leaving thread always gives the title mutex up through ReleaseTitle.
 */
#include "flow/StoryThreads.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "fighter/Actions.h"
#include "state/FighterState.h"
#include "fighter/FrameTextures.h"
#include "state/Zoom.h"
#include "flow/Config.h"
#include "flow/Dialogs.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "state/GameFlags.h"
#include "flow/Save.h"
#include "flow/Secret.h"
#include "objects/Companions.h"
#include "objects/OptionObjects.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "state/SceneRecords.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "shell/TextWindow.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "state/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "story/EventActor.h"
#include "story/NewGame.h"
#include "story/Reload.h"
#include "state/RoundState.h"
#include "state/TerritoryState.h"
#include "objects/ItemObjects.h"
#include "objects/SizeChange.h"
#include "render/StagePictures.h"

// The command normalisers and the commit step (fighter/Commit.h, whose stick names clash with
// the input header's).
void FNormaliseCommand();
void SNormaliseCommand();
void FCommitAction();


namespace {

// Dramas in which leaving touch mode doesn't swallow the press. In the gallery, the same press
// also leaves the scene.
const char* const kLeaveTouch[] = {"drama13", "drama14", "losedrama8", "losedrama9",
                                   "drama21", "drama22", "drama23", "drama24"};
// Dramas whose advance starts the ending show first.
const char* const kEnding[] = {"windrama10", "drama19", "drama20", "drama23", "drama24", "drama27"};

// The gallery loads its extra packs once, after its first tick.
bool g_galleryPacksLoaded = false;

// Set on the story or gallery thread while its loop runs (counted by the chain's loop counter).
thread_local bool t_inModeLoop = false;

// Each EnterLoop is matched by exactly one LeaveModeLoop in ReleaseTitle. The flag keeps a second
// release from leaving the count twice.
void EnterLoop() {
    EnterModeLoop();
    t_inModeLoop = true;
}

// Gives "Title" up, leaving the loop count first so the successor never overlaps it.
void ReleaseTitle() {
    if (t_inModeLoop) {
        LeaveModeLoop();
        t_inModeLoop = false;
    }
    hTitleMutex.Release();
}

// ------------------------------------------------------------------ input helpers
bool Pressed(const FighterState& f, int slot) { return f.Button != 0 && f.Button == f.ButtonConfig[slot]; }
// OK is the small punch and cancel the small kick, and both players' buttons count. A button code
// of 0 never matches.
bool OkPressed() { return Pressed(Player1, BtnSmallPunch) || Pressed(Player2, BtnSmallPunch); }
bool CancelPressed() { return Pressed(Player1, BtnSmallKick) || Pressed(Player2, BtnSmallKick); }
// A press of its own: not held from the last tick, and made by a key pressed anew (one left held
// when a key beside it is let go makes no press).
bool FreshPressed(const FighterState& f, int slot) { return Pressed(f, slot) && !ButtonHeldOver(f); }
// Unlike CancelPressed, this ignores a button held over from the last tick.
bool FreshCancel() { return FreshPressed(Player1, BtnSmallKick) || FreshPressed(Player2, BtnSmallKick); }
bool FreshOption() { return FreshPressed(Player1, BtnOption) || FreshPressed(Player2, BtnOption); }
bool AnyButtonHeld() { return ButtonHeldOver(Player1) || ButtonHeldOver(Player2); }

// Either F2 or Escape held takes the player back to the title.
bool BackKeyHeld() {
    return platform::input::KeyDown(platform::vk::F2) || platform::input::KeyDown(platform::VkEscape);
}

// The horizontal part of a stick code is left (1) or right (2).
bool StickSideways(int32_t stick) {
    // The code is reduced to its horizontal part by removing the up (34) or down (19) offset. For
    // example, 36 gives 2, which counts as sideways, and 19 gives 0, which doesn't.
    const int32_t h = stick >= 34 ? stick - 34 : (stick >= 19 ? stick - 19 : stick);
    return h == 1 || h == 2;
}

// A side is player-driven when the last decimal digit of its control digits is 0.
bool PlayerDriven(const FighterState& f) { return f.ControlDigits % 10 == 0; }
bool HumanNonDummy(const FighterState& f) { return PlayerDriven(f) && f.DummyMode == 0; }

void SaveHumanSides() {
    // Each side saves through its own routine under the same save name.
    if (HumanNonDummy(Player1)) Fsave(SaveName);
    if (HumanNonDummy(Player2)) Ssave(SaveName);
}

void PlayLoopedMusic(int32_t number, int repeats, bool onPath, const char* caption) {
    BgmNumber = number;
    char path[64];
    // Number 9 gives "common\ot\round_009.ot".
    std::snprintf(path, sizeof path, "common\\ot\\round_%03d.ot", static_cast<int>(number));
    StartModeMusic(path, 0, repeats, onPath, caption);
}

// Steps the scene's effect objects as the round steps its enemy shots; a list without a live
// node is freed.
void StepEffectObjects() {
    bool alive = false;
    // UpdateOption receives both the list head and the node, so it can change either. The loop
    // also stops as soon as the list head becomes empty.
    for (OptionObject* node = EnemyOptionList; node && EnemyOptionList;) {
        UpdateOption(&EnemyOptionList, &node);
        if (node->State != OptionGone) {
            alive = true;
            // Hits are checked only while CutLine_head is set.
            if (CutLine_head) CheckOptionHitPlayer(&node);
        }
        node = node->Next;
    }
    // An empty list also counts as having no live node.
    if (!alive) FreeOptionList(&EnemyOptionList);
}

void PauseBoxAndOption(bool optionToggles) {
    // A left click counts only when it is new (the mouse is not held) and lands inside the pause
    // box.
    if (!MouseHeld.load() && MouseButton.load() == 1 &&
        InPauseBox(MousePoint.x.load(), MousePoint.y.load()))
        Paused = Paused == 0 ? 1 : 0;
    // The story lets a fresh option press toggle pause here. The gallery passes false and handles
    // the option press itself, and only for the extra content.
    if (optionToggles && FreshOption()) Paused = Paused == 0 ? 1 : 0;
}

void EnterTouchMode() {
    // Touch mode always pauses the scene, and both entering and leaving it clear the wheel total.
    TouchMode = 1;
    Paused = 1;
    WheelTotal = 0;
}

void LeaveTouchMode() {
    TouchMode = 0;
    Paused = 0;
    WheelTotal = 0;
}

// The ending show's fireworks of one side.
void Fireworks(int side, int64_t t) {
    struct Rule {
        int32_t divisor;
        int32_t x, y, size;
    };
    // All positions and sizes come from the time in seconds. For t = 1239, side 1 slot 1 launches
    // because 1239 % 7 == 0, at (239, 39) with size 9 * 100 + 100 = 1000.
    const int32_t a = static_cast<int32_t>(t % 500), b = static_cast<int32_t>(t % 300);
    const int32_t c = static_cast<int32_t>(t % 1000), d = static_cast<int32_t>(t % 400);
    const int32_t e = static_cast<int32_t>(t % 10);
    const Rule rules[2][2] = {
        {{7, a, b, e * 100 + 100}, {13, 1000 - c, d, 1000 - e * 100}},
        {{5, 1000 - a, 600 - b, 1000 - e * 100}, {11, 700 - a, 800 - b, 1000 - e * 100}},
    };
    FighterState& f = Fighter(side);
    // Each side has two option slots. An idle slot (phase 0) launches only when t is divisible by
    // its rule's divisor, and an active slot is stepped and moved on every call.
    for (int slot = 1; slot <= 2; ++slot) {
        const Rule& r = rules[side - 1][slot - 1];
        Shared<int32_t>& phase = slot == 1 ? f.Opt1Phase : f.Opt2Phase;
        if (phase == 0) {
            if (t % r.divisor != 0) continue;
            phase = 2;
            (slot == 1 ? f.Opt1Letter : f.Opt2Letter) = 67;
            (slot == 1 ? f.Opt1Angle : f.Opt2Angle) = 0;
            Shared<int32_t>* pos = slot == 1 ? f.Opt1Pos : f.Opt2Pos;
            pos[0] = r.x;
            pos[1] = r.y;
            (slot == 1 ? f.Opt1SizePercent : f.Opt2SizePercent) = r.size;
            const char* fire = "common\\ot\\fire.ot";
            // Each side and slot plays the firework sound on its own channel.
            if (side == 1 && slot == 1) PlayFop(fire);
            else if (side == 1) PlayFirst(fire, 0);
            else if (slot == 1) PlaySop(fire);
            else PlaySecond(fire, 0);
        } else if (side == 1) {
            if (slot == 1) { FStepOptionSlot1(); FMoveOptionSlot1(); }
            else { FStepOptionSlot2(); FMoveOptionSlot2(); }
        } else {
            if (slot == 1) { SStepOptionSlot1(); SMoveOptionSlot1(); }
            else { SStepOptionSlot2(); SMoveOptionSlot2(); }
        }
    }
}

// Only the file cache is searched, so a script that isn't in the cache counts as absent.
bool CachedFileExists(const char* path) { return FindCachedBlock(path) != nullptr; }

} // namespace

// ------------------------------------------------------------------ lists and the pause box
bool InLeaveTouchList(const char* name) {
    // A null name is never in either list.
    for (const char* n : kLeaveTouch)
        if (name && std::strcmp(name, n) == 0) return true;
    return false;
}

bool InEndingList(const char* name) {
    for (const char* n : kEnding)
        if (name && std::strcmp(name, n) == 0) return true;
    return false;
}

bool InPauseBox(int32_t x, int32_t y) {
    const float mx = MouseScale.x.load(), my = MouseScale.y.load();
    // The pause box is 20 by 20 design units, from (1003, 626) to (1023, 646). It is scaled to the
    // screen, moved by the letterbox and converted to mouse coordinates, and its edges count as
    // inside.
    const float left = (LetterboxX + 1003 * ScaleX) * mx, right = (LetterboxX + 1023 * ScaleX) * mx;
    const float top = (LetterboxY + 626 * ScaleY) * my, bottom = (LetterboxY + 646 * ScaleY) * my;
    return x >= left && x <= right && y >= top && y <= bottom;
}

// ------------------------------------------------------------------ story scene
void StoryStart() {
    // In modes 0 and 3, each computer-driven side gets variant 11, 12 or 13 from the time in
    // seconds modulo 3. For example, t % 3 == 2 gives 13.
    if (GameMode == 0 || GameMode == 3) {
        const int64_t t = platform::TimeSeconds();
        for (int side = 1; side <= 2; ++side) {
            FighterState& f = Fighter(side);
            if (f.ControlDigits % 10 != 0) f.Variant = 11 + static_cast<int32_t>(t % 3);
        }
    }
    if (EnemyOptionList) FreeOptionList(&EnemyOptionList);
    SetModeFontHeight(28);
    // Clearing input keeps the press that opened the scene from acting on its first tick.
    for (FighterState* f : {&Player1, &Player2}) {
        f->ActionDone = 0;
        f->Stick = 0;
        f->Button = 0;
        f->SameButtonHeld = 0;
        f->SameStickHeld = 0;
    }
    WheelTotal = 0;
    // This sets ResultCode and the script name, which the music and picture tests below read.
    NextDramaPage();
    if (SoundMode & 1) {
        // The story thread always plays its default music: no drama has music of its own.
        if (ResultCode == 33 || !HasOwnDramaMusic()) PlayLoopedMusic(9, -1, false, "ThreadFunc2");
    }
    const FighterState& human = HumanSide > 1 ? Player2 : Player1;
    // A human side whose save has item bit 0x800000 gets the "3A0" pack loaded.
    if (human.SaveData.ItemBits & 0x800000) LoadPack("3A0", 5);
    // Every result except a loss (33) opens on event picture state 3.
    if (ResultCode != 33) {
        DOc[0] = 3;
        EventPicNo = 3;
    }
    // With Scale 100, SizeChange becomes 100900 and SavedScale becomes 150.
    Player1.SizeChange = Player1.Scale * 1000 + 900;
    Player1.SavedScale = Player1.Scale * 3 / 2;
    SetDramaCode(1);
    ZoomDenominator = 100;
}

void StartEndingShow(bool parkCursorAndFreeEffects) {
    // DramaNo 100 marks the ending show, and the tick routes to EndingShowStep while it lasts.
    DramaNo = 100;
    if (parkCursorAndFreeEffects) {
        ParkMouseCursor();
        FreeOptionList(&EnemyOptionList);
    }
    // The ending music loops forever (-1 repeats) and plays only when sound bit 0 is set.
    if (SoundMode & 1) PlayLoopedMusic(12, -1, true, "ThreadFunc4");
}

void EndingShowStep() {
    FrameWaitMul = 7;
    // When player 2 is human, player 1 takes player 2's fighter number and id, so the show always
    // draws player 1.
    if (HumanSide > 1) {
        Player1.FighterNo = Player2.FighterNo.load();
        std::memcpy(Player1.FighterId, Player2.FighterId, sizeof Player1.FighterId);
    }
    Paused = 0;
    ZoomDenominator = 120;
    FCommitAction();
    const int64_t t = platform::TimeSeconds();
    Player1.Action = 81;
    Player1.Facing = 1;
    Player1.PosX = ScreenWidth / 2;
    Player1.PosY = ScreenHeight / 2;
    Player1.Scale = 200;
    // The fade is counted in thousandths. For example, EventFade 5400 gives p = 5 and Spnum (5 +
    // 1) / 2 = 3.
    const int32_t p = EventFade / 1000;
    Player1.Spnum = static_cast<uint16_t>((p + 1) / 2);
    // After p 9, action 32 is requested unless the fighter is already in 32, 48 or 49. Before
    // that, a fresh cancel skips ahead to EventFade 9000.
    if (p > 9) {
        const int32_t a = Player1.Action;
        if (a != 32 && a != 48 && a != 49) Player1.RequestedAction = 32;
    } else if (FreshCancel() && EventFade < 9000) {
        EventFade = 9000;
    }
    FSetActionName();
    // States 0 and 1 show frame 1. State 2 advances one frame per tick and moves to state 3 at the
    // last frame. States 4 and 5 hold the last frame. Any other state loads nothing.
    const int32_t state = DOc[0];
    int32_t frame = -1;
    if (state == 0 || state == 1) {
        frame = 1;
    } else if (state == 2) {
        int32_t next = Player1.FrameCounter + 1;
        // A frame count below 1 is treated as 1, so the frame number is never 0.
        const int32_t count = Player1.FrameCount < 1 ? 1 : Player1.FrameCount.load();
        if (next >= count) {
            next = count;
            DOc[0] = 3;
        }
        Player1.FrameCounter = next;
        frame = next;
    } else if (state == 4 || state == 5) {
        frame = Player1.FrameCount < 1 ? 1 : Player1.FrameCount.load();
    }
    if (frame > 0) {
        char path[160];
        // The frame file name follows the pattern "<fighter id><form>\<action name>_<frame>.abdc",
        // with the frame written as three digits.
        std::snprintf(path, sizeof path, "%s%d\\%s_%03d.abdc", Player1.FighterId, static_cast<int>(Player1.Form),
                      Player1.ActionName, static_cast<int>(frame));
        FLoadFrameTexture(path, 7);
    }
    // After p 10, green falls by 1 per tick down to 160 and blue down to 90, while red is held at
    // 255.
    if (p > 10) {
        SceneTintR = 255;
        if (SceneTintG > 160) SceneTintG -= 1;
        if (SceneTintB > 90) SceneTintB -= 1;
        // Once green drops below 165, the other side becomes fighter 3 ("3A"). Each side whose
        // fighter number is 3 or 1 then shows fireworks.
        if (SceneTintG < 165) {
            FighterState& other = HumanSide > 1 ? Player1 : Player2;
            other.FighterNo = 3;
            std::snprintf(other.FighterId, sizeof other.FighterId, "%s", "3A");
            for (int side = 1; side <= 2; ++side) {
                const int32_t no = Fighter(side).FighterNo;
                if (no == 3 || no == 1) Fireworks(side, t);
            }
        }
    }
}

StoryTickResult StoryTick(platform::WindowHandle window) {
    // 1. Input, touch-mode mouse, dialog pumps.
    platform::input::BeginTick();
    // Fighter input isn't polled while an option dialog is open.
    if (!OptionDialogOpen()) {
        FPollInput();
        SPollPad();
    }
    // Touch mode may have ended since the last tick by any path (a leave, the gallery's lock on
    // an entry not yet seen, the scene's own drawing): a drag's left button goes with it.
    if (TouchMode) PadToMouse();
    else ReleasePadMouse();
    DialogPumps();

    // 2. The ending show, or touch mode on and off.
    if (DramaNo == 100) {
        EndingShowStep();
    } else if (!AnyButtonHeld() && !MouseHeld.load()) {
        // Touch mode is entered by OK or by a left click made without wheel movement, but only
        // when no button or mouse press is held over, so a held press doesn't switch it back and
        // forth.
        if (OkPressed() || (MouseButton.load() == 1 && WheelDelta.load() == 0)) EnterTouchMode();
        // A cancel press or a right click leaves touch mode.
        if (TouchMode && (CancelPressed() || MouseButton.load() == 2)) {
            LeaveTouchMode();
            // The same press must not also act on the scene, except in these dramas.
            if (!InLeaveTouchList(DramaName)) MouseHeld = 1;
        }
    }

    // 3. The scene itself.
    SetSceneFolder();
    NextDramaPage();
    LoadStageBackground(BackgroundFlag);
    LoadEventPicture(ResultCode);
    if (SoundMode & 1) ReplayMusic();

    // 4. Effect objects.
    StepEffectObjects();

    // 5. The frame.
    RepaintAndSleep();

    // 6, 7.
    if ((DramaNo == 100 && EventFade / 1000 <= 10) || (PageTextLoaded && !PageTextComplete))
        ContinueIconPulse = 0;
    else if (ContinueIconPulse.load() == 0)
        ContinueIconPulse = 255;
    // ContinueFlag is cleared on every tick and set again only by the branches below.
    ContinueFlag = 0;

    // 8. Advance.
    const bool cancel = CancelPressed() || MouseButton.load() == 2;
    const bool ok = OkPressed();
    // Advancing needs no held buttons, no held mouse and touch mode off. One of these must then
    // hold: cancel once StartAllowed is set; cancel in mode 0; OK in mode 0 during the ending
    // show; or OK in other modes once no page text is loaded.
    if (!AnyButtonHeld() && !MouseHeld.load() && !TouchMode &&
        ((StartAllowed && cancel) || (GameMode == 0 && cancel) || (GameMode == 0 && DramaNo == 100 && ok) ||
         (!PageTextLoaded && GameMode != 0 && ok))) {
        if (InEndingList(DramaName) && DramaNo != 100) StartEndingShow(true);
        // A mode 3 win at round count 101 sets DramaNo to 100 directly, without StartEndingShow's
        // music.
        if (GameMode == 3 && RoundCount == 101 && ResultCode == 32 && DramaNo != 100) {
            DramaNo = 100;
        } else if (DramaNo > 30 && DramaNo % 10 != 0 && ResultCode != 33) {
            // The next adventure drama with a script; the search ends at the next multiple of ten.
            for (int i = 0; i < kAdventureSearchLimit && DramaNo % 10 != 0; ++i) {
                // From drama 33, if drama 34 has no script but drama 35 does, the search stops at
                // 35. If none up to 40 has a script, it stops at 40.
                DramaNo = DramaNo + 1;
                char path[160];
                std::snprintf(path, sizeof path, "%s0\\drama%d_000.txt", DramaFolder, static_cast<int>(DramaNo));
                if (CachedFileExists(path)) break;
            }
            // A new drama starts from fade 0, state 0 and page 0, with StartAllowed cleared, and
            // is marked as seen.
            EventFade = 0;
            DOc[0] = 0;
            DramaPage = 0;
            StartAllowed = 0;
            MarkDramaSeen();
            // Dramas 40 and 50 set ContinueFlag as well. Dramas 60, 70, 80 and 90 instead start
            // the ending show without parking, once their page text is complete.
            if (DramaNo != 60 && DramaNo != 70 && DramaNo != 80 && DramaNo != 90) ContinueFlag = 1;
            else if (PageTextComplete) StartEndingShow(false);
        } else if (DramaNo != 100 || EventFade / 1000 > 10) {
            // Outside the ending show, or once it has passed p 10, both sides are marked done, and
            // the scene ends at the next check.
            if (DramaNo == 100) ContinueFlag = 1;
            Player1.ActionDone = 1;
            Player2.ActionDone = 1;
        }
    }

    // 9. The scene ended.
    if (Player1.ActionDone && Player2.ActionDone) return StoryTickResult::Leave;

    // 10. Pause.
    PauseBoxAndOption(true);

    // 11. Back to the title.
    if (BackKeyHeld() && !OptionDialogOpen()) {
        // Only mode 0 saves the human sides on the way back to the title.
        if (GameMode == 0) SaveHumanSides();
        ContinueFlag = 1;
        if (SoundMode & 1) StopMusic();
        ReleasePadMouse();
        // The title lock is given up before the game thread starts, so that thread can take it.
        ReleaseTitle();
        ReleaseFightTextures();
        StartGameThread(window);
        return StoryTickResult::Title;
    }
    // A quit request is seen only after the scene and title tests have run on this tick.
    if (QuitRequested.load()) return StoryTickResult::Quit;
    return StoryTickResult::Continue;
}

void StoryExit(platform::WindowHandle window) {
    // This runs after Leave. It hands the title lock over, and then starts either the retry fight
    // thread or the game thread.
    ReleasePadMouse();
    RoomScene = 0;
    ContinueIconPulse = 0;
    FrameWaitMul = 2;
    if (SoundMode & 1) StopMusic();
    ReleaseTitle();

    FighterState& human = HumanSide > 1 ? Player2 : Player1;
    FighterState& com = HumanSide > 1 ? Player1 : Player2;
    // A loss with ContinueFlag set retries the fight instead of returning to the title.
    if (Player1.ActionDone && Player2.ActionDone && ResultCode == 33 && ContinueFlag) {
        // At story stage 17, a human fighter 7 against computer fighter 1 gets fighter 13. With
        // ComLevel 10, that gives 10 - 6 - 1 = 3 after the general decrement below.
        if (StoryStage == 17) {
            if (human.FighterNo == 3 && com.FighterNo == 5) {
                com.FighterNo = 1;
                ReloadEnemy();
            } else if (human.FighterNo == 7 && com.FighterNo == 1) {
                com.FighterNo = 13;
                ComLevel -= 6;
                ReloadEnemy();
            }
        }
        // Each retry lowers the computer level by 1.
        ComLevel -= 1;
        Init();
        DOc[0] = 1;
        EventPicNo = 1;
        ZoomDenominator = 150;
        BackgroundFlag = 0;
        StartModeThread(hThread, ThreadFunc, window);
        ContinueFlag = 0;
        return;
    }

    const bool p1Human = HumanNonDummy(Player1), p2Human = HumanNonDummy(Player2);
    // A side counts as human only when it isn't a dummy. A single human against a computer side in
    // mode 0 has its progress saved.
    const bool oneHuman = (p1Human && !PlayerDriven(Player2)) || (p2Human && !PlayerDriven(Player1));
    if (oneHuman && GameMode == 0) {
        SaveHumanSides();
    } else if (!(StoryStage == 17 && RoomNo == 3 && GameMode == 0)) {
        // A mode 3 win at round count 101 sets skill bit 0x1000000 on the human side and saves
        // only that side.
        if (GameMode == 3 && RoundCount == 101 && ResultCode == 32) {
            human.Skills = human.Skills | 0x1000000;
            if (&human == &Player1) Fsave(SaveName);
            else Ssave(SaveName);
        }
        if (DramaNo == 100) ContinueFlag = 1;
    } else {
        // Stage 17 in room 3 in mode 0 always saves the human sides.
        SaveHumanSides();
    }
    StartGameThread(window);
}

uint32_t ThreadFunc4(platform::WindowHandle window) {
    // The story thread waits for the thread on hThread to finish, and only then for the title
    // lock.
    WaitPredecessor(hThread);
    hTitleMutex.Wait();
    StoryStart();
    EnterLoop();
    for (;;) {
        const StoryTickResult r = StoryTick(window);
        if (r == StoryTickResult::Continue) continue;
        // The Title result has already released everything in StoryTick, and StoryExit releases
        // the lock on the Leave path, so only Quit releases it here.
        if (r == StoryTickResult::Leave) StoryExit(window);
        if (r == StoryTickResult::Quit) {
            ReleasePadMouse();
            ReleaseTitle();
        }
        return 1;
    }
}

// ------------------------------------------------------------------ gallery
void GalleryStart() {
    const bool extra = (UnlockBits & 1) != 0;
    // With the extra content, round 9 plays, otherwise round 7. Both play three times, and only
    // when sound is on.
    if (SoundMode != 0) PlayLoopedMusic(extra ? 9 : 7, 3, true, "ThreadFunc6");
    SetModeFontHeight(28);
    if (extra) {
        // The extra content starts drama code 101 on its first page, at event picture state 3 and
        // unpaused.
        DramaCode = 101;
        EventFade = 0;
        StartAllowed = 0;
        DOc[0] = 3;
        DOcRepeat[0] = 0;
        EventPicNo = 3;
        Paused = 0;
        DramaPage = 0;
    } else {
        DramaCode = 0;
        // The fixed scene: its backdrop lies with fighter 3's story pictures, its two pictures,
        // page text and frame count in the memories folder. Nothing before has to have loaded
        // them (straight from the title on a new save nothing has), so they are loaded here,
        // before the first frame; the cache keeps what is already there.
        LoadPack("3A0", 5);
        LoadPack("memories0", 1);
    }
    // RoomScene 1 makes the composer draw the room composition. Both fighters stand on their
    // ground line.
    RoomScene = 1;
    Player1.PosY = Player1.GroundY.load();
    Player2.PosY = Player2.GroundY.load();
    FrameWaitMul = 2;
    WheelTotal = 0;
    TouchMode = 0;
    SetDramaCode(0);
    ZoomDenominator = 100;
    // This makes the first extra-content tick of this visit load the extra packs.
    g_galleryPacksLoaded = false;
}

StoryTickResult GalleryTick(platform::WindowHandle window) {
    platform::input::BeginTick();
    if (!OptionDialogOpen()) {
        FPollInput();
        SPollPad();
    }
    // Touch mode may have ended since the last tick by any path (a leave, the gallery's lock on
    // an entry not yet seen, the scene's own drawing): a drag's left button goes with it.
    if (TouchMode) PadToMouse();
    else ReleasePadMouse();
    DialogPumps();
    // The commands are normalised before the hidden-sequence test reads the human side's stick and
    // button.
    FNormaliseCommand();
    SNormaliseCommand();
    commandSecret();
    // Read after the hidden sequences: one of them may have just opened or closed the extra
    // content, and the rest of this tick already follows it.
    const bool extra = (UnlockBits & 1) != 0;
    SetSceneFolder();
    // The extra content picks its drama through SelectGalleryDrama, while the fixed scene only
    // pages its script.
    if (extra) SelectGalleryDrama();
    else NextDramaPage();
    LoadStageBackground(BackgroundFlag);
    LoadEventPicture(ResultCode);
    // The gallery loops its sound for any non-zero sound mode, while the story scene tests only
    // bit 0.
    if (SoundMode != 0) LoopSound3();
    StepEffectObjects();
    RepaintAndSleep();

    // The packs load after this tick's frame. If the extra content is opened by a hidden sequence
    // partway through, they load on that tick.
    if (extra && !g_galleryPacksLoaded) {
        g_galleryPacksLoaded = true;
        LoadPack("3A0", 5);
        LoadPack("11A0", 4);
        LoadPack("21A0", 4);
    }
    // The gallery passes false, so the option button toggles pause only in the extra-content
    // branch below.
    PauseBoxAndOption(false);

    bool leave = false;
    if (extra) {
        if (PageTextLoaded && !PageTextComplete) ContinueIconPulse = 0;
        else if (ContinueIconPulse.load() == 0) ContinueIconPulse = 255;
        if (FreshOption()) Paused = Paused == 0 ? 1 : 0;
        if (!AnyButtonHeld() && !MouseHeld.load()) {
            if (OkPressed() || (MouseButton.load() == 1 && WheelDelta.load() == 0)) EnterTouchMode();
            const bool cancel = CancelPressed() || MouseButton.load() == 2;
            // Cancel outside touch mode leaves the gallery. Inside touch mode it only leaves touch
            // mode, and leaves the gallery too for the dramas in kLeaveTouch.
            if (cancel && !TouchMode) {
                leave = true;
            } else if (cancel) {
                LeaveTouchMode();
                if (InLeaveTouchList(DramaName)) leave = true;
            }
        }
    } else {
        // In the fixed scene, any cancel leaves, even a held one. A new sideways push on each side
        // flips ContinueFlag, so if both sides push on the same tick, the flag ends up unchanged.
        if (CancelPressed()) leave = true;
        for (FighterState* f : {&Player1, &Player2})
            if (StickSideways(f->Stick) && !f->SameStickHeld) ContinueFlag = ContinueFlag ? 0 : 1;
    }
    // Leaving by button plays the deny sound, while the back key leaves without it.
    if (leave) PlayWave4(window, "common\\ot\\deny.ot");

    // No path leaves the gallery while an option dialog is open.
    if ((leave || BackKeyHeld()) && !OptionDialogOpen()) {
        GalleryLeave(window);
        return StoryTickResult::Leave;
    }
    if (QuitRequested.load()) return StoryTickResult::Quit;
    return StoryTickResult::Continue;
}

void GalleryLeave(platform::WindowHandle window) {
    // Drama numbers, meters, effect objects, talk and page text are all cleared, so the next mode
    // starts without gallery state.
    ReleaseEventPicture();
    DramaNo = 0;
    LoseDramaNo = 0;
    Player1.Meter = 0;
    Player2.Meter = 0;
    Sli = 0;
    FreeOptionList(&EnemyOptionList);
    DeleteTalk(&Talk_head);
    ContinueFlag = 0;
    FrameWaitMul = 2;
    PageTextLoaded = 0;
    PageTextComplete = 0;
    // After any gallery visit, the extra content is on.
    UnlockBits = UnlockBits | 1;
    // Kept in the speed file, so the title's reload of it keeps the extra content open.
    WriteSpeedFile("ThreadFunc6");
    TouchMode = 0;
    ReleasePadMouse();
    ShowCursorAtLeast(0);
    if (SoundMode != 0) StopMusic();
    ReleaseTitle();
    // The title lock is given up before the successor thread on hThread5 starts.
    StartModeThread(hThread5, ThreadFunc5, window);
}

uint32_t ThreadFunc6(platform::WindowHandle window) {
    // Unlike the story thread, the gallery waits for no predecessor, only for the title lock.
    hTitleMutex.Wait();
    GalleryStart();
    EnterLoop();
    for (;;) {
        const StoryTickResult r = GalleryTick(window);
        if (r == StoryTickResult::Continue) continue;
        // On Leave, GalleryLeave has already run inside the tick, so only Quit needs the release
        // here.
        if (r == StoryTickResult::Quit) {
            ReleasePadMouse();
            ReleaseTitle();
        }
        return 1;
    }
}

void ResetStoryThreads() {
    // This only clears the pack flag, so the next extra-content visit loads its packs again.
    g_galleryPacksLoaded = false;
}
