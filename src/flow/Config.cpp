#include "flow/Config.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "state/FighterState.h"
#include "state/Zoom.h"
#include "flow/FighterTable.h"
#include "flow/ModeThreads.h"
#include "flow/Save.h"
#include "flow/SceneFolder.h"
#include "state/GameFlags.h"
#include "flow/TextIo.h"
#include "objects/OptionObjects.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "state/SceneRecords.h"
#include "state/StageLayerBanks.h"
#include "state/StageObjects.h"
#include "shell/Device.h"
#include "shell/Input.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "state/DojoState.h"
#include "state/DramaState.h"
#include "story/Dialogue.h"
#include "story/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "state/EnemySlots.h"
#include "state/RoundState.h"
#include "objects/ItemObjects.h"
#include "render/StageLayers.h"
#include "state/Camera.h"
#include "render/StagePictures.h"
#include "shell/TextWindow.h"

void PutCameraAtRest() {
    CameraHomeX = StageWidth / 2;
    CameraHomeY = StageHeight / 2;
    CameraX = static_cast<int32_t>(CameraHomeX);
    CameraY = static_cast<int32_t>(CameraHomeY);
    CameraRefX = static_cast<int32_t>(CameraHomeX);
    CameraRefY = static_cast<int32_t>(CameraHomeY);
}

namespace {

// The order of the twelve values in the button files: player 2's block first, each block
// small punch, small kick, big punch, big kick, option, pause.
constexpr int kFileOrder[6] = {0, 3, 1, 4, 5, 2};
// The name token of the speed file is read whole (a longer one is refused, never cut).
constexpr size_t kLongestToken = 4096;

void ShowBox(const char* text, const char* caption) { platform::MessageBox(text, caption, platform::MbOk); }

std::string SpeedFileText(int32_t line4) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d\n%d\n%s\n%d\n", static_cast<int>(GameSpeed.load()),
                  static_cast<int>(UnlockBits.load()), SaveName, static_cast<int>(line4));
    return buf;
}

bool WriteSpeedText(const std::string& text, const char* caption) {
    RefreshBaseDir();
    char path[400];
    if (BaseDirPath(path, sizeof path, "common\\config\\speed.xxx") && flowtext::WriteTextFile(path, text))
        return true;
    ShowBox("can't write speed.xxx", caption);
    return false;
}

int32_t ClampSpeed(int32_t s) { return s < 1 ? 1 : (s > 10 ? 10 : s); }

// Step 5 of Init: every per-round value back to its start.
void ResetRoundState() {
    // Game flags.
    Paused = 0;
    MessageWindow1.Shown = 0;
    MessageWindow2.Shown = 0;
    PageTextComplete = 0;
    PageTextLoaded = 0;
    PageTextTyped = 0;
    StartAllowed = 0;
    KoState = 0;
    LoseDramaNo = 0;
    EventStep = 0;
    EventPicTick = 0;
    DramaPage = 0;
    RoundAnnounce = 0;
    SceneStyle = 0;
    DramaCode = 0;
    DramaEventWord = 0;
    BattleEventStarted = 0;
    KindSpawnCount = 0;
    MatchRound = 1;
    DramaPicOffsetX = 0;
    DramaPicOffsetY = 0;
    Sli = 0;
    BgmSilenceCount = 0;
    DojoCount = 0;
    BackgroundFlag = 0;
    StageBackgroundRequest = 0;
    ClockBase = 0;
    EventPicNo = 1;
    FrameWaitMul = 2;
    RoundEndState = 0;
    for (int i = 1; i <= 4; ++i) SMF[i] = 0;

    // Camera and stage.
    StageScale = 100;
    ZoomDenominator = 70;
    CopyScreenHeight = ScreenHeight;
    PutCameraAtRest();
    {
        const int32_t z = ZoomDenominator > 0 ? static_cast<int32_t>(ZoomDenominator) : 1;
        const int32_t lh = LogicalHeight > 0 ? LogicalHeight : 768;
        const int64_t margin = static_cast<int64_t>(StageScale * 30 / z) * ScreenHeight / lh;
        EdgeMargin = static_cast<int32_t>(static_cast<float>(margin) * ScaleX);
    }
    PushStep = static_cast<int32_t>(12.0f * ScaleY);
    SceneTintR = 255;
    SceneTintG = 255;
    SceneTintB = 255;

    // Fighter state of both sides.
    for (int side = 1; side <= 2; ++side) {
        FighterState& f = Fighter(side);
        f.Action = 0;
        f.RequestedAction = 0;
        f.Stick = 0;
        f.Button = 0;
        f.JumpKind = 0;
        f.EffectKind = 0;
        f.InAction = 0;
        f.ActionDone = 0;
        f.Opt1Phase = 0;
        f.Opt2Phase = 0;
        f.ThrowPhase = 0;
        f.Rotation = 0;
        f.Opt1Angle = 0;
        f.Opt2Angle = 0;
        f.FrameCounter = 0;
        f.Opt1FrameCounter = 0;
        f.Opt2FrameCounter = 0;
        f.MoveCode = 0;
        f.MotionFrameCounter = 0;
        f.PoseFrameCounter = 0;
        f.HitFrameCounter = 0;
        f.DownFrameCounter = 0;
        f.SparkColumn = 0;
        for (int32_t& c : f.JumpCounters) c = 0;
        f.SuperEffectTimer = 0;
        f.HeldByGrab = 0;
        f.ComboCount = 0;
        f.ComboDamage = 0;
        f.ComboShowTimer = 0;
        f.SlowTimer = 0;
        f.SlowPhase = 0;
        f.SpeedBuffTimer = 0;
        f.SizeChange = 0;
        f.Freeze = 0;
        f.AttackBonus = 0;
        f.OptionCounter = 0;
        f.SavedScale = 0;
        f.Form = 0;
        f.SavedForm = 0;
        f.WinCount = 0;
        f.Meter = 0;
        f.WalkSpeed = f.DefaultWalkSpeed;
        f.Stamina = static_cast<int32_t>(f.MaxStamina);
        f.Armour = 200;
        f.DummySettings = 61;
        f.OnGround = 1;
        f.ControlDigits = f.ControlDigits % 10;
        f.TintR = f.BaseTintR % 1000;
        f.TintG = f.BaseTintG % 1000;
        f.TintB = f.BaseTintB % 1000;

        // Life and gauge.
        const bool keepLife = GameMode == 3 || (GameMode == 0 && !ContinueFlag);
        if (!keepLife) f.Life = static_cast<int32_t>(f.MaxLife);
        if (f.Gauge <= 1) f.Gauge = static_cast<int32_t>(f.MaxLife);

        // Motion trail at rest at the current position.
        MotionTrail& t = f.Trail;
        for (int k = 1; k <= 10; ++k) {
            t.TrailPos[k].X = f.PosX;
            t.TrailPos[k].Y = f.PosY;
        }
        std::memset(t.TrailAttack, 0, sizeof t.TrailAttack);
        for (int k = 0; k < 10; ++k) {
            t.TrailStem[k][0] = 0;
            t.TrailImage[k][0] = 0;
        }
    }

    // Enemy slots.
    for (EnemySlot& e : EnemySlots) {
        e.Kind = 0;
        e.Action = 0;
        e.Life = 0;
    }

    // Object tables.
    for (ItemObject& it : ItemObjectTable) it.Code = 0;
    for (StageObject& so : StageObjectTable) so.Kind = 0;
    for (int i = 0; i < StageLayerCount; ++i) {
        StageLayerSet[1].Counter[i] = 0;
        StageLayerSet[1].Frame[i] = 0;
    }

    // Lists.
    if (EnemyOptionList) FreeOptionList(&EnemyOptionList);
    if (Talk_head) DeleteTalk(&Talk_head);

    // Effect textures: taken out of the records first, released under the render lock so that
    // no frame is drawing with them.
    {
        std::lock_guard<SceneLock> lock(RenderLock);
        for (int side = 1; side <= 2; ++side) {
            for (TextureHandle& slot : Fighter(side).EffectTextures) {
                platform::Texture* old = slot.exchange(nullptr);
                platform::ReleaseTexture(old);
            }
        }
    }

    // Path and name buffers of the sound and picture code: the next request reloads.
    Player1.LastVoicePath[0] = 0;
    Player2.LastVoicePath[0] = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
        SSENames[0][0] = 0;
        SSENames[1][0] = 0;
    }
    FieldTextureName[0] = 0;
}

}  // namespace

bool Player1PadExists() { return pFPad.load() != nullptr; }

const char* ButtonFileName() {
    return Player1PadExists() ? "common\\config\\config2.xxx" : "common\\config\\config.xxx";
}

bool ReadButtonConfig() {
    const bool pad = Player1PadExists();
    std::string text;
    if (!flowtext::ReadTextFile(ButtonFileName(), text)) return false;
    flowtext::Scanner in(text);
    // Values 1-6: player 2's block as numbers.
    for (int i = 0; i < 6; ++i) {
        int32_t v = 0;
        if (in.ReadInt(v) != flowtext::ScanResult::Ok) return true;
        Player2.ButtonConfig[kFileOrder[i]] = v;
    }
    // Values 7-12: player 1's block, six raw characters in config.xxx, numbers in config2.xxx.
    for (int i = 0; i < 6; ++i) {
        int32_t v = 0;
        if (pad) {
            if (in.ReadInt(v) != flowtext::ScanResult::Ok) return true;
        } else {
            char c = 0;
            if (in.ReadChar(c) != flowtext::ScanResult::Ok) return true;
            v = static_cast<unsigned char>(c);
        }
        Player1.ButtonConfig[kFileOrder[i]] = v;
    }
    return true;
}

std::string ButtonConfigText(bool padFile) {
    std::string out;
    char buf[32];
    for (int i = 0; i < 6; ++i) {
        std::snprintf(buf, sizeof buf, i < 5 ? "%d\n" : "%d", static_cast<int>(Player2.ButtonConfig[kFileOrder[i]]));
        out += buf;
    }
    if (padFile) {
        for (int i = 0; i < 6; ++i) {
            std::snprintf(buf, sizeof buf, "\n%d", static_cast<int>(Player1.ButtonConfig[kFileOrder[i]]));
            out += buf;
        }
    } else {
        for (int i = 0; i < 6; ++i) out.push_back(static_cast<char>(Player1.ButtonConfig[kFileOrder[i]] & 0xFF));
    }
    return out;
}

bool WriteButtonConfig() {
    RefreshBaseDir();
    const bool pad = Player1PadExists();
    char path[400];
    if (BaseDirPath(path, sizeof path, ButtonFileName()) && flowtext::WriteTextFile(path, ButtonConfigText(pad)))
        return true;
    ShowBox("can't open config.xxx", "Init");
    return false;
}

bool WriteSpeedFile(const char* caption) {
    const int32_t line4 = ProgressValue > DramaFlags ? ProgressValue : static_cast<int32_t>(DramaFlags);
    return WriteSpeedText(SpeedFileText(line4), caption);
}

bool WriteSpeedFileNewGame(const char* caption) { return WriteSpeedText(SpeedFileText(1), caption); }

bool ReadSpeedDialog(int32_t& speed, int32_t& unlock) {
    std::string text;
    if (!flowtext::ReadTextFile("common\\config\\speed.xxx", text)) return false;
    flowtext::Scanner in(text);
    int32_t v = 0;
    if (in.ReadInt(v) != flowtext::ScanResult::Ok) return true;
    speed = v;
    if (in.ReadInt(v) != flowtext::ScanResult::Ok) return true;
    unlock = v;
    return true;
}

bool IsValidSaveName(const char* name) {
    if (!flowtext::IsPlainFileName(name, sizeof SaveName)) return false;
    // The speed file holds the name as one token: a space would cut it there.
    if (std::strchr(name, ' ') != nullptr) return false;
    // The working copies of a loaded save are rewritten and deleted by the game itself.
    return !IsScratchCopyName(name);
}

bool ReadSpeedInitialLoad() {
    std::string text;
    if (!flowtext::ReadTextFile("common\\config\\speed.xxx", text)) return false;
    flowtext::Scanner in(text);
    int32_t v = 0;
    if (in.ReadInt(v) != flowtext::ScanResult::Ok) return true;
    GameSpeed = v;
    if (in.ReadInt(v) != flowtext::ScanResult::Ok) return true;
    UnlockBits = v;
    std::string name;
    if (in.ReadToken(name, kLongestToken) != flowtext::ScanResult::Ok) return true;
    // A name that is not a plain file name of the save folder is not taken.
    if (IsValidSaveName(name.c_str())) std::snprintf(SaveName, sizeof SaveName, "%s", name.c_str());
    return true;
}

int Init() {
    // 1. Base of the absolute paths.
    RefreshBaseDir();

    // 2. Button file.
    if (!ReadButtonConfig()) ShowBox("can't open config.xxx", "Init");

    // 3. Speed file: speed, unlock bits, a name token (dropped), the story-progress value.
    {
        char path[400];
        std::string text;
        if (!BaseDirPath(path, sizeof path, "common\\config\\speed.xxx") || !flowtext::ReadTextFile(path, text)) {
            ShowBox("can't open speed.xxx", "Init");
        } else {
            flowtext::Scanner in(text);
            int32_t v = 0;
            std::string name;
            if (in.ReadInt(v) == flowtext::ScanResult::Ok) {
                GameSpeed = v;
                if (in.ReadInt(v) == flowtext::ScanResult::Ok) {
                    UnlockBits = v;
                    // The name token is dropped here, so it is skipped whole whatever its
                    // length and the fourth number still follows it.
                    if (in.ReadToken(name, std::string::npos) == flowtext::ScanResult::Ok &&
                        in.ReadInt(v) == flowtext::ScanResult::Ok) {
                        DramaFlags = v;
                        ProgressWord2 = v;  // also the dojo's lesson cursor (DojoCursor)
                    }
                }
            }
        }
    }

    // 4. Speed within 1..10.
    GameSpeed = ClampSpeed(GameSpeed);

    // 5. Round state; a duel waits for its pre-fight message again.
    ResetRoundState();
    FightStarted = 0;

    // 6. Fighter table values and ground lines.
    SetFighterParams(1);
    SetFighterParams(2);

    // 7. A retried round keeps the fighters where they are.
    if (ContinueFlag) return 0;

    // 8. Start positions: the human side of HumanSide 2 (player 2) starts on the left.
    const int32_t left = static_cast<int32_t>(static_cast<float>(LogicalWidth) * ScaleX / 4.0f);
    const int32_t right = static_cast<int32_t>(static_cast<float>(LogicalWidth) * ScaleX * 3.0f / 4.0f);
    if (HumanSide == 2) {
        Player1.PosX = right;
        Player1.Facing = -1;
        Player2.PosX = left;
        Player2.Facing = 1;
    } else {
        Player1.PosX = left;
        Player1.Facing = 1;
        Player2.PosX = right;
        Player2.Facing = -1;
    }
    Player1.PosY = static_cast<int32_t>(Player1.GroundY);
    Player2.PosY = static_cast<int32_t>(Player2.GroundY);
    return 0;
}

void ResetConfig() { ResetConfigValues(); }
