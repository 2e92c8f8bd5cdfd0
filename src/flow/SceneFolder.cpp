/*
 * Chooses the folders and script names that the scene drawing reads, based on which mode thread
 * runs and how the set ended. SetSceneFolder picks the stage folder and the scene kind.
 * NextDramaPage records the set's result in ResultCode (32 after MarkWon, 33 after MarkLost, 0
 * when undecided), turns script pages on a fresh press, then names the script and reads its frame
 * count. PickChallenger advances the drama number and puts a clock-chosen fighter on the computer
 * side. Texts go out through Publish under the render lock, numbers are written directly, and
 * PlaceDramaPicture reads the folder, name and folder number that NextDramaPage last set.
 */
#include "flow/SceneFolder.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "fighter/Animation.h"
#include "state/FighterState.h"
#include "flow/Config.h"
#include "flow/FighterTable.h"
#include "state/GameFlags.h"
#include "flow/ModeThreads.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "state/SceneRecords.h"
#include "state/StageObjects.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "shell/FileCache.h"
#include "shell/Input.h"
#include "shell/Locks.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "state/RoundState.h"
#include "story/EventActor.h"
#include "story/NewGame.h"
#include "fighter/StatusTimers.h"
#include "render/StagePictures.h"


namespace {
FighterState& Side(int side) { return side == 2 ? Player2 : Player1; }
// A side is player-driven when the last decimal digit of its control digits is 0; e.g. 10 is
// player-driven and 13 is not.
bool PlayerDriven(const FighterState& f) { return f.ControlDigits % 10 == 0; }

// The drawing reads these texts under the render lock; they are rewritten only when they
// change, and then under that lock (the mode thread is their only writer, so its own reads
// need no lock).
template <size_t N>
void Publish(char (&dst)[N], const char* value) {
    // Only the first N - 1 characters are compared, which is the most snprintf keeps, so a longer
    // value that matches on them counts as unchanged and takes no lock.
    if (std::strncmp(dst, value, N - 1) == 0) return;
    std::lock_guard<SceneLock> lock(RenderLock);
    std::snprintf(dst, N, "%s", value);
}

// Existence is judged by the file cache alone, not by the disk.
bool CachedFileExists(const char* path) { return FindCachedBlock(path) != nullptr; }

// Who the result of a set is decided for.
enum class Human { Player1ByDigits, Player2BySide, Player2ByDigits, None };

// HumanSide 2 takes precedence over the control digits; otherwise exactly one player-driven side
// names the human, and both or neither give None.
Human HumanForResult() {
    if (HumanSide == 2) return Human::Player2BySide;
    const bool p1 = PlayerDriven(Player1), p2 = PlayerDriven(Player2);
    if (p1 && !p2) return Human::Player1ByDigits;
    if (!p1 && p2) return Human::Player2ByDigits;
    return Human::None;
}

void MarkWon(int side) {
    const FighterState& f = Side(side);
    // The extra-pack rule switches the drama folder to "3A" only for drama numbers below 60.
    if (ExtraPackRule(side) && DramaNo < 60) Publish(DramaFolder, "3A");
    ResultCode = 32;
    // Mode 0, and mode 3 on rounds 1, 26, 51 and so on (RoundCount % 25 == 1), use folder 0; every
    // other win uses the fighter's Form as the folder number.
    if (GameMode == 0 || (GameMode == 3 && RoundCount % 25 == 1))
        DramaFolderNo = 0;
    else
        DramaFolderNo = static_cast<int32_t>(f.Form);
}

void MarkLost(int side) {
    const FighterState& f = Side(side);
    ResultCode = 33;
    // With unlock bit 0, a numbered lose drama (LoseDramaNo % 100 nonzero) uses folder 0 and only
    // a whole-hundreds number uses the form folder; without the bit both values are reset.
    if (UnlockBits & 1) {
        DramaFolderNo = LoseDramaNo % 100 != 0 ? 0 : static_cast<int32_t>(f.Form);
    } else {
        LoseDramaNo = 0;
        DramaFolderNo = 0;
    }
}

// The won value of DramaFolderNo without the extra-pack folder change (the "no single human"
// branch).
void WonFolderNo(int side) {
    if (GameMode == 0 || (GameMode == 3 && RoundCount % 25 == 1))
        DramaFolderNo = 0;
    else
        DramaFolderNo = static_cast<int32_t>(Side(side).Form);
}

bool SetLost(int side) {
    const FighterState& f = Side(side);
    // A side has lost while it has fewer than WinsNeeded wins or no life left; e.g. WinsNeeded 2
    // with WinCount 1 is a loss whatever the life.
    if (f.WinCount < WinsNeeded || f.Life < 1) return true;
    // In mode 0, running out of time also counts as a loss, except while the side's action is 50.
    return GameMode == 0 && TimeLimit - RoundSeconds < 1 && f.Action != 50;
}

// Completes a page text that is still being typed (the drawing clamps the count to the text).
void CompletePageText() { PageTextTyped = static_cast<int32_t>(sizeof PageText) - 1; }

void EndScript() {
    // Closes the script without touching DramaPage; each caller sets the page back itself.
    EventPicFrames = 0;
    StartAllowed = 1;
}

// Gives a number 1..9 from the frame random value; e.g. 23 gives 23 % 9 + 1 = 6.
int32_t FrameRandomPick() { return FrameRandom % 9 + 1; }
} // namespace

bool ExtraPackRule(int side) {
    const FighterState& f = Side(side);
    // Only fighter number 1 with item bit 0x800000 set in its save record follows the extra-pack
    // rule.
    return f.FighterNo == 1 && (f.SaveData.ItemBits & 0x800000) != 0;
}

int ResultHumanSide() {
    switch (HumanForResult()) {
    case Human::Player1ByDigits: return 1;
    case Human::Player2BySide:
    case Human::Player2ByDigits: return 2;
    default: return 0;
    }
}

// ------------------------------------------------------------------ SetSceneFolder
void SetSceneFolder() {
    char folder[52];
    std::snprintf(folder, sizeof folder, "%s", StageFolder);
    // The old folder is published before StageFolder is overwritten at the end.
    Publish(PrevStageFolder, StageFolder);
    BackgroundFlag = 0;
    const char* kind = "stage";

    // Later cases override earlier ones: title thread or status screen first, then the room
    // thread, the select thread, thread 6, and finally a negative story stage, which overrides all
    // of them.
    if (ThreadFunc5Running()) {
        std::snprintf(folder, sizeof folder, "%s", "common\\titleback");
    } else if (FStatusScreen) {
        const FighterState& human = HumanSide > 1 ? Player2 : Player1;
        std::snprintf(folder, sizeof folder, "%s", human.SceneFolder);
        kind = "status";
    }
    // The room case is skipped once both sides have finished their actions after a lost set with
    // ContinueFlag set; otherwise the kind becomes room even when neither side supplies a folder.
    if (ThreadFunc4Running() &&
        !(Player1.ActionDone && Player2.ActionDone && ResultCode == 33 && ContinueFlag)) {
        if (DramaNo == 100)
            std::snprintf(folder, sizeof folder, "%s", "event");
        else if (PlayerDriven(Player1) && Player1.DummyMode == 0)
            std::snprintf(folder, sizeof folder, "%s", Player1.SceneFolder);
        else if (PlayerDriven(Player2) && Player2.DummyMode == 0)
            std::snprintf(folder, sizeof folder, "%s", Player2.SceneFolder);
        kind = "room";
    }
    // The select thread changes only the folder; the kind stays as the earlier cases set it.
    if (hThread2.StillRunning()) std::snprintf(folder, sizeof folder, "%s", "common\\select");
    if (ThreadFunc6Running()) {
        std::snprintf(folder, sizeof folder, "%s", "3A");
        kind = (UnlockBits & 1) ? "room" : "drama0";
    }
    if (StoryStage < 0) std::snprintf(folder, sizeof folder, "%s", "M");

    Publish(StageFolder, folder);
    Publish(SceneKind, kind);
}

// ------------------------------------------------------------------ NextDramaPage
void NextDramaPage() {
    // 1.
    const bool loading = ThreadFunc8Running();

    // 2. The result of the set.
    switch (HumanForResult()) {
    case Human::Player1ByDigits:
    case Human::Player2BySide: {
        // HumanForResult is asked again only to tell the two cases apart, since its inputs have
        // not changed here.
        const int side = HumanForResult() == Human::Player2BySide ? 2 : 1;
        Publish(DramaFolder, Side(side).SceneFolder);
        if (SetLost(side))
            MarkLost(side);
        else
            MarkWon(side);
        break;
    }
    case Human::Player2ByDigits:
        // Only win counts decide here: Player2 wins at WinsNeeded, the set stays undecided
        // (ResultCode 0) while Player1 is also short, and otherwise Player2 lost; life and time
        // are not checked.
        Publish(DramaFolder, Player2.SceneFolder);
        if (Player2.WinCount >= WinsNeeded)
            MarkWon(2);
        else if (Player1.WinCount < WinsNeeded)
            ResultCode = 0;
        else
            MarkLost(2);
        break;
    case Human::None:
        // Player2 is checked first, so it counts as the winner even when Player1 has also reached
        // WinsNeeded.
        if (Player2.WinCount >= WinsNeeded) {
            Publish(DramaFolder, Player2.SceneFolder);
            ResultCode = 32;
            WonFolderNo(2);
        } else if (Player1.WinCount < WinsNeeded) {
            Publish(DramaFolder, Player1.SceneFolder);
            ResultCode = 0;
            // An undecided set keeps Player1's form folder only with unlock bit 0, and it restarts
            // the drama numbering.
            DramaFolderNo = (UnlockBits & 1) ? static_cast<int32_t>(Player1.Form) : 0;
            DramaNo = 0;
        } else {
            Publish(DramaFolder, Player1.SceneFolder);
            ResultCode = 32;
            WonFolderNo(1);
        }
        break;
    }

    // 3. The loading screen shows the human fighter's status script.
    if (loading) {
        // The loading screen shows Player1's script unless Player1 is computer-driven or a dummy;
        // zeroing ResultCode sends the page turn below into its first branch.
        const bool p1Out = !PlayerDriven(Player1) || Player1.DummyMode != 0;
        Publish(DramaFolder, p1Out ? Player2.SceneFolder : Player1.SceneFolder);
        if (GameMode != 0) DramaNo = 0;
        ResultCode = 0;
    }

    // 4. Page turn on a fresh press of a small-punch button.
    const bool okPressed = (ButtonFreshlyPressed(Player1) && Player1.Button == Player1.ButtonConfig[0]) ||
                           (ButtonFreshlyPressed(Player2) && Player2.Button == Player2.ButtonConfig[0]);
    const int humanSide = HumanSide > 1 ? 2 : 1;
    if (okPressed) {
        char path[160];
        // Covers mode 0 dramas and the loading screen, for any result but a loss.
        if (ResultCode != 33 && (GameMode == 0 || loading)) {
            // A press while the page text is still typing only completes it; the next press turns
            // the page.
            if (PageTextLoaded && !PageTextComplete) {
                CompletePageText();
            } else {
                DramaPage += 1;
                const int page = DramaPage;
                if (ResultCode == 32 && DramaNo < 60 && ExtraPackRule(humanSide))
                    std::snprintf(path, sizeof path, "%s0\\losedrama%d_%03d.txt", DramaFolder, FrameRandomPick(), page);
                else if (std::strcmp(DramaName, "windrama10") != 0)
                    std::snprintf(path, sizeof path, "%s0\\drama%d_%03d.txt", DramaFolder, static_cast<int>(DramaNo), page);
                else
                    std::snprintf(path, sizeof path, "%s0\\windrama10_%03d.txt", DramaFolder, page);
                // A missing next page, or any page turn in round 1, ends the script on the last
                // shown page; e.g. with DramaNo 5, page 3 becomes 4, drama5_004.txt is missing, so
                // the page goes back to 3.
                if (!CachedFileExists(path) || RoundCount == 1) {
                    DramaPage -= 1;
                    EndScript();
                }
            }
        } else if (ResultCode == 33) {
            if (!PageTextLoaded || PageTextComplete) {
                DramaPage += 1;
                // Lose pages live in folder DramaFolderNo under the number LoseDramaNo % 100.
                std::snprintf(path, sizeof path, "%s%d\\losedrama%d_%03d.txt", DramaFolder,
                              static_cast<int>(DramaFolderNo), LoseDramaNo % 100, static_cast<int>(DramaPage));
                if (!CachedFileExists(path)) {
                    if (LoseDramaNo % 100 != 0) {
                        DramaPage = 0;
                        EndScript();
                    } else if (Side(humanSide).SaveData.ItemBits & 0x800000) {
                        // A number above 100 keeps only its hundreds; e.g. 300 becomes 3, so
                        // losedrama3_attack.txt in folder 0 is looked for.
                        if (LoseDramaNo > 100) LoseDramaNo = LoseDramaNo / 100;
                        std::snprintf(path, sizeof path, "%s0\\losedrama%d_attack.txt", DramaFolder, static_cast<int>(LoseDramaNo));
                        if (CachedFileExists(path)) {
                            // The script restarts on that variant, its first actor shown again.
                            EventPicTick = 0;
                            DOc[0] = 1;
                            EventPicNo = 1;
                            DramaPage = 0;
                            DramaFolderNo = 0;
                        } else {
                            DramaPage = 0;
                            EndScript();
                        }
                    } else {
                        DramaPage = 0;
                        EndScript();
                    }
                }
            } else {
                CompletePageText();
            }
        } else if (ResultCode == 32 && GameMode != 0) {
            DramaPage += 1;
            // In mode 3 on every 25th round, the win script is numbered RoundCount / 10; e.g.
            // round 26 reads windrama2, and other wins read windrama0.
            if (GameMode == 3 && RoundCount % 25 == 1)
                std::snprintf(path, sizeof path, "%s%d\\windrama%d_%03d.txt", DramaFolder,
                              static_cast<int>(DramaFolderNo), static_cast<int>(RoundCount / 10),
                              static_cast<int>(DramaPage));
            else
                std::snprintf(path, sizeof path, "%s%d\\windrama0_%03d.txt", DramaFolder,
                              static_cast<int>(DramaFolderNo), static_cast<int>(DramaPage));
            // Unlike the first branch, a win page turns at once without waiting for typed text.
            if (!CachedFileExists(path)) {
                DramaPage -= 1;
                EndScript();
            }
        }
    }

    // 5. The script's name.
    char name[64];
    std::snprintf(name, sizeof name, "%s", DramaName);
    if (ResultCode == 33) {
        // Without unlock bit 0 every loss is named losedrama0; with it, a numbered lose drama
        // forces folder 0, matching the page paths above.
        if (!(UnlockBits & 1))
            LoseDramaNo = 0;
        else if (LoseDramaNo % 100 != 0)
            DramaFolderNo = 0;
        std::snprintf(name, sizeof name, "losedrama%d", LoseDramaNo % 100);
    } else if (ResultCode == 32 && GameMode == 3 && RoundCount % 25 == 1) {
        std::snprintf(name, sizeof name, "windrama%d", static_cast<int>(RoundCount / 10));
    } else if (ResultCode == 32 && GameMode != 0) {
        std::snprintf(name, sizeof name, "%s", "windrama0");
    } else if (ResultCode == 32 && DramaNo < 60 && ExtraPackRule(humanSide)) {
        // Only a mode 0 win reaches this case, since wins in other modes are taken above.
        std::snprintf(name, sizeof name, "losedrama%d", FrameRandomPick());
    } else if (std::strcmp(name, "windrama10") == 0) {
        // stays
    } else if (name[0] == 0) {
        std::snprintf(name, sizeof name, "drama%d", static_cast<int>(DramaNo));
    }

    // 6. Overrides by the running thread.
    if (loading) std::snprintf(name, sizeof name, "%s", "status");
    // Thread 6 takes the memories folder only while thread 2 is not running.
    if (ThreadFunc6Running() && !ThreadFunc2Running()) {
        Publish(DramaFolder, "memories");
        std::snprintf(name, sizeof name, "%s", "stage");
        DramaPicOffsetX = 0;
        DramaPicOffsetY = 0;
    }
    // Checked last, so the title's folder and name override both earlier overrides.
    if (ThreadFunc5Running()) {
        Publish(DramaFolder, "common\\titleback");
        std::snprintf(name, sizeof name, "%s", "stand");
        DramaPicOffsetX = 0;
        DramaPicOffsetY = 0;
    }
    Publish(DramaName, name);

    // 7. The script's frame count.
    char attack[160];
    // Uses the name just published and the folder number chosen above.
    std::snprintf(attack, sizeof attack, "%s%d\\%s_attack.txt", DramaFolder, static_cast<int>(DramaFolderNo), DramaName);
    // One frame is the default when the file is not cached or does not start with a number; e.g. a
    // file starting with 12 gives 12 frames.
    int frames = 1;
    if (std::shared_ptr<const FileBlock> block = FindCachedBlock(attack)) {
        int v = 0;
        if (std::sscanf(block->Data, "%d", &v) == 1) frames = v;
    }
    EventPicFrames = frames;
}

// ------------------------------------------------------------------ PickChallenger
void PickChallenger() {
    // Wall-clock seconds choose the fighter; e.g. t = 1004 gives 1004 % 21 + 1 = 18.
    const int64_t t = platform::TimeSeconds();
    DramaNo += 1;
    EventFade = 0;
    DramaPage = 0;
    PageTextLoaded = 0;
    PageTextComplete = 0;
    EventPicTick = 0;
    // The drama folder becomes the fighter id of the side opposite a non-player side; with two
    // player sides it stays unchanged.
    if (!PlayerDriven(Player2))
        Publish(DramaFolder, Player1.FighterId);
    else if (!PlayerDriven(Player1))
        Publish(DramaFolder, Player2.FighterId);

    int32_t n = static_cast<int32_t>(t % 21) + 1;
    if (GameMode == 1) n = 5;
    // Without unlock bit 8, mode 3 never brings fighters 4 or 5: they become 2 and 10.
    if (GameMode == 3 && !(UnlockBits & 8)) {
        if (n == 5)
            n = 10;
        else if (n == 4)
            n = 2;
    }
    // Player2 is preferred as the computer side; when both sides are player-driven, no fighter
    // changes.
    if (!PlayerDriven(Player2)) {
        Player2.FighterNo = n;
        SetFighterParams(2);
        SStepStand();
    } else if (!PlayerDriven(Player1)) {
        Player1.FighterNo = n;
        SetFighterParams(1);
        FStepStand();
    }
}

// ------------------------------------------------------------------ the unreached three
void ScanStageObjects(int half) {
    // Half 2 fills slots 32..63 from the neighbouring room's numbers, and any other half fills
    // slots 0..31 from the current room's; e.g. RoomNo 3, slot 5 gives 305 and looks for
    // 305A_305A_001.txt under the stage folder.
    const int first = half == 2 ? 32 : 0;
    for (int slot = first; slot < first + 32; ++slot) {
        const int n = half == 2 ? slot - 32 + NeighbourRoomNo * 100 : slot + RoomNo * 100;
        char path[160];
        std::snprintf(path, sizeof path, "%s0\\stage\\%dA_%dA_001.txt", StageFolder, n, n);
        StageObjectTable[slot].Kind = CachedFileExists(path) ? 1 : 0;
        // Only present objects restart at frame 0; an absent slot keeps its old frame.
        if (StageObjectTable[slot].Kind != 0) StageObjectTable[slot].Frame = 0;
    }
}

void CheckRoundEnd() {
    // A knock-out gives KoState 32 unless both sides have already finished their actions;
    // otherwise a running speed buff gives 7.
    if ((Player1.Life <= 0 || Player2.Life <= 0) && !(Player1.ActionDone && Player2.ActionDone))
        KoState = 32;
    else if (Player1.SpeedBuffTimer != 0 || Player2.SpeedBuffTimer != 0)
        KoState = 7;
    // A KoState left from before also leads to CountRoundEnd, since the checks above never clear
    // it.
    if (KoState != 0) CountRoundEnd();
}

void PlaceDramaPicture() {
    // The title and memories threads always use folder 0, matching the folders NextDramaPage gives
    // them.
    if (ThreadFunc5Running() || ThreadFunc6Running()) DramaFolderNo = 0;
    char path[200];
    std::snprintf(path, sizeof path, "%s%d\\%s_pt_%03d.txt", DramaFolder, static_cast<int>(DramaFolderNo), DramaName,
                  static_cast<int>(EventPicNo));
    // The file is read from the disk rather than the file cache; when it is missing, the offsets
    // stay as they are.
    FILE* f = platform::OpenFile(path, "r");
    if (!f) return;
    int x = 0, y = 0, absolute = 0, flag = 0;
    float scale = 0;
    const int got = std::fscanf(f, "%d%d%d%f%d", &x, &y, &absolute, &scale, &flag);
    std::fclose(f);
    if (got < 3) return; // a damaged file moves nothing
    // A nonzero third value places the picture absolutely; zero moves it by x and y from where it
    // is.
    if (absolute) {
        DramaPicOffsetX = x;
        DramaPicOffsetY = y;
    } else {
        DramaPicOffsetX += x;
        DramaPicOffsetY += y;
    }
}

void ResetSceneFolder() { ResetSceneNames(); }
