// The per-player fighter record: everything the game knows about one fighter.
//
// There are exactly two instances, `Player1` and `Player2`, alive for the whole run and shared by
// every subsystem. A per-player routine works on its own instance and reads (in a few places
// writes) the other one; `Fighter(side)` reaches an instance by side number (1 = player 1,
// 2 = player 2) and `OtherFighter(side)` the opponent of that side.
//
// Threads. The running mode thread writes almost every field; the window thread reads positions,
// sizes, rotation, tint, the action, frame numbers, gauges and textures to draw, and writes a few
// itself (it shifts `Trail`, clears `AfterimageOn` and `StandOnObject`, fills `EffectImageInfo`,
// stores `Translation`). The fields it reads during play are `Shared<>` (one whole relaxed load
// or store per access) and the textures are `Published<>` (a texture is stored only once it is
// complete). The rest are plain values: text buffers, `Boxes`, `Trail`, the histories and the
// heavily computed counters are handed over under the scene lock - in a round the round thread
// holds `RoundLock` for the work of each tick and the window thread holds it while it composes a
// frame, so a frame never sees a half-written name or box set.
//
// `Shared<>` fields cannot be handed to scanf/printf or bound to int&: read into a local first.
// The record is not trivially copyable; never memset or memcpy it.
#pragma once
#include <cstdint>

#include "state/Shared.h"
#include "state/SaveRecord.h"
#include "platform/Graphics.h"

// An action's frame count as an attack file gives it (fighters, enemies, companions). The rules
// count with it a few frames either side and add stun lengths to it, so a damaged file's number
// is held within a million frames (hours of play) either way: no such sum leaves 32 bits.
constexpr int32_t kMaxFileFrameCount = 1000000;
inline int32_t FrameCountFromFile(int32_t v) {
    return v > kMaxFileFrameCount ? kMaxFileFrameCount : v < -kMaxFileFrameCount ? -kMaxFileFrameCount : v;
}

namespace platform {
class Texture;
class SoundSlot;
}  // namespace platform

using TextureHandle = Published<platform::Texture*>;
using SoundHandle = platform::SoundSlot*;

// Fighter codes "1A".."25A"; 1..21 can be played.
constexpr int kFighterCount = 25;
constexpr int kPlayableFighterCount = 21;

// Action codes that many places name.
constexpr int32_t kActionNone = 94;

// One frame's boxes: five boxes of {Top, Bottom, Left, Right} in frame-picture pixels.
// Box 0 is the attack box (Top -1 = no attack box), boxes 1-4 are body boxes.
enum BoxEdge : int { BoxTop = 0, BoxBottom = 1, BoxLeft = 2, BoxRight = 3 };
using HitBoxSet = int32_t[5][4];

// The attack values of an action: the first nine integers of "%s%d\%s_attack.txt", in order.
struct AttackRecord {
    int32_t Strength = 0;     // 1: strength (hit level)
    int32_t AttackKind = 0;   // 2: attack kind
    int32_t HitReaction = 0;  // 3: reaction 0..11 inflicted on the victim
    int32_t Damage = 0;       // 4: damage
    int32_t CancelPhase = 0;  // 5: cancel phase (odd = cancellable)
    int32_t HoldFlag = 0;     // 6: 1 = forward repeats only while the opponent is hit or guarding
    int32_t EffectKind = 0;   // 7: effect kind (0 none, 1..5, 8)
    int32_t CounterFlag = 0;  // 8: counter flag
    int32_t FrameCount = 0;   // 9: number of frames of the action
    static constexpr int kValues = 9;
};

// Per-fighter history of the last drawn frames, shifted once per drawn frame by the body draw.
// For a lag L the readers take TrailStem[L], TrailAttack[L], TrailImage[L] and TrailPos[L + 1].
struct TrailPoint {
    int32_t X = 0;
    int32_t Y = 0;
};
struct MotionTrail {
    TrailPoint TrailPos[11] = {};     // entry k+1 = position k drawn frames ago; 0 unused
    int32_t TrailAttack[10][8] = {};  // CurrentAttack k drawn frames ago
    char TrailStem[10][60] = {};      // box-file path without ".txt" of the frame k frames ago
    char TrailImage[10][100] = {};    // frame image path drawn k frames ago
};

// Image information of a created texture (only Width and Height are used by the game).
// Kept signed: the drawing formulas mix them with negative facings.
struct FrameImageInfo {
    Shared<int32_t> Width;
    Shared<int32_t> Height;
    int32_t Depth = 0;
    int32_t MipLevels = 0;
    int32_t Format = 0;
    int32_t ResourceType = 0;
    int32_t ImageFileFormat = 0;

    // Takes what the texture loader reported.
    FrameImageInfo& operator=(const platform::ImageInfo& info) {
        Width = static_cast<int32_t>(info.Width);
        Height = static_cast<int32_t>(info.Height);
        Depth = static_cast<int32_t>(info.Depth);
        MipLevels = static_cast<int32_t>(info.MipLevels);
        ImageFileFormat = static_cast<int32_t>(info.Format);
        return *this;
    }
};

struct FighterState {
    // side 1 = player 1's start values, 2 = player 2's.
    explicit constexpr FighterState(int side);

    // ---- Identity, control and colour
    char FighterId[20] = {};              // fighter code; with Form names the data folder "%s%d"
    Shared<int32_t> FighterNo;            // 1..25
    Shared<int32_t> Form;                 // 0 normal, 1 after an armour break (6A: 2 and 3)
    int32_t SavedForm = 0;                // form restored after a paired throw or a grab hold
    Shared<int32_t> ControlDigits;        // units digit 0 = player-driven; other digits per side
    Shared<int32_t> DummyMode;            // 0 off, 1 on, 3 recording, 4 playing back
    int32_t DummySettings = 61;           // units guard, tens position, hundreds action
    char SceneFolder[20] = {};            // folder of the story-scene folder chooser
    int32_t PortraitPos[2] = {};          // portrait's top-left in the HUD atlas
    Shared<int32_t> TintA, TintR, TintG, TintB;  // player colour (low 8 bits used)
    // Base colour the tint returns to at every Init. These are also the day cycle's stored
    // channels ("TintStore"): value % 1000 = base colour, thousands = the channel saved when a
    // time stop started.
    int32_t BaseTintA = 0, BaseTintR = 0, BaseTintG = 0, BaseTintB = 0;

    // ---- Input and actions
    Shared<int32_t> Action;               // ActionCode (94 = none)
    Shared<int32_t> PrevAction;
    Shared<int32_t> FinishedAction;
    int32_t RequestedAction = 0;
    int32_t Stick = 0;                    // StickCode of this tick
    int32_t PrevStick = 0;
    int32_t Button = 0;                   // ButtonCode of this tick (0 none)
    int32_t PrevButton = 0;
    int32_t ButtonHistory[3] = {};        // newest at 0
    uint8_t SameButtonHeld = 0;
    uint8_t SameStickHeld = 0;
    int32_t InputHistory[50] = {};        // directions, newest at 0
    int32_t AttackHistory[50] = {};
    int32_t ActionHistory[51] = {};       // entries 1..50 (the option-call recorder)
    int32_t JumpKind = 0;                 // 34-36, 59-61, 78-80
    int32_t LastHitAttack = 0;
    Shared<uint8_t> InAction;
    Shared<uint8_t> ActionDone;
    int32_t IntroPose = 5;
    uint16_t Spnum = 0;                   // N of "special%d"
    int32_t MoveCode = 0;
    Shared<int32_t> ThrowPhase;           // 0 none, 1 appear, 2 wait, 3 hit, 4 vanish
    int32_t PrevThrowPhase = 0;
    Shared<int32_t> ThrowCode{1};
    int32_t SpecialPower = 2;             // 2 small, 3 big, 4 chord (EX)

    // ---- Action names and frame counters
    char ActionName[52] = {};
    char LastActionName[52] = {};
    int32_t NameFrameCount = 0;
    int32_t NameFrame = 0;
    char FramePath[100] = {};
    Shared<int32_t> FrameNo{1};           // 1-based, "%03d" in file names
    Shared<int32_t> FrameCount{1};        // ninth attack value, 1 when the file is missing
    Shared<int32_t> FrameCounter;
    Shared<int32_t> JumpFrameCounter;
    Shared<int32_t> GuardFrameCounter;
    Shared<int32_t> HitFrameCounter;
    Shared<int32_t> DownFrameCounter;
    Shared<int32_t> SideBlowCounter;
    Shared<int32_t> ThrownFrameCounter;
    Shared<int32_t> MotionFrameCounter;
    Shared<int32_t> PoseFrameCounter;
    Shared<int32_t> SwingFrameCounter;
    Shared<int32_t> StandFrameCounter;
    Shared<int32_t> WalkFrameCounter;
    Shared<int32_t> CrouchFrameCounter;
    int32_t JumpCounters[9] = {};         // [0..2] 34-36, [3..5] 59-61, [6..8] 78-80
    int32_t RepeatCount = 0;              // 100 = no further repeats
    int32_t HoldFlag = 0;
    int32_t SlowStepCounter = 0;

    // ---- Position, geometry and drawing
    Shared<int32_t> PosX;
    Shared<int32_t> PosY;
    Shared<int32_t> GroundY;
    int32_t FallStartY = 0;
    Shared<uint8_t> OnGround;
    Shared<int32_t> Facing;               // +1 faces -x (picture as stored), -1 mirrored
    Shared<int32_t> FlipY{1};
    Shared<int32_t> Scale{100};           // percent
    Shared<int32_t> SavedScale;
    Shared<int32_t> SizeChange;
    Shared<int32_t> Rotation;             // degrees
    int32_t Spin = 0;                     // -30..30
    Shared<float> RotationCentre[2];
    Shared<float> Translation[2];
    Shared<int32_t> ApexY;
    Shared<int32_t> SavedApexY;
    Shared<int32_t> DrawOrder;
    FrameImageInfo ImageInfo;
    TextureHandle FrameTexture;
    Shared<int32_t> ShadowHeight;
    Shared<uint8_t> AfterimageOn;
    Shared<uint8_t> StandOnObject;
    Shared<int32_t> FloorOffset;          // stays 0

    // ---- Vitals, gauges and progress
    Shared<int32_t> Life{1};
    Shared<int32_t> MaxLife{1};           // also the gauge unit
    Shared<int32_t> Gauge;                // 0 .. 9 x MaxLife
    Shared<int32_t> Level{1};
    Shared<int32_t> Skills{-10};          // every bit but dash (0x1) and high jump (0x8)
    Shared<int32_t> MaxStamina{100};
    Shared<int32_t> Defence{1};
    Shared<int32_t> Attack{1};
    Shared<int32_t> Armour{200};
    Shared<int32_t> Stamina{100};
    Shared<int32_t> WalkSpeed{5};
    int32_t DefaultWalkSpeed = 12;
    SaveRecord SaveData;                  // Skills and Score live in the fields above while playing
    Shared<int32_t> WinCount;
    Shared<int32_t> Score;                // capped at 999,999,999
    Shared<int32_t> Meter;
    int32_t Variant = 0;                  // 1..3, +10 once decided
    Shared<int32_t> FighterCounter;

    // ---- Attack data, boxes and hits
    Shared<int32_t> Strength{1};
    Shared<int32_t> AttackKind;
    int32_t HitReaction = 0;
    Shared<int32_t> Damage;
    Shared<int32_t> CancelPhase;
    int32_t CounterFlag = 0;
    Shared<int32_t> CurrentAttack[8];     // first eight AttackRecord values
    int32_t StunLength = 1;
    Shared<int32_t> EffectKind;           // 0 none, 1..5, 8 under the opponent's super effect
    HitBoxSet Boxes = {};
    Shared<int32_t> SparkPoint[2];
    Shared<int32_t> SparkKind;            // 1..6
    Shared<int32_t> SparkColumn;          // 1..5
    int32_t PushDirection = 0;            // -1 / 1 by side
    int32_t MoveEvent = 0;
    Shared<uint8_t> AttackConnected;
    Shared<uint8_t> AfterimageConnected;
    Shared<uint8_t> Invulnerable;
    Shared<uint8_t> GuardHit;
    Shared<uint8_t> HitInProgress;
    uint8_t GuardCancel = 0;
    Shared<int32_t> ComboCount;
    Shared<int32_t> ComboDamage;
    Shared<int32_t> ComboShowTimer;       // frames left to show this side's combo counter
    Shared<uint8_t> HeldByGrab;
    Shared<uint8_t> Attached;
    uint8_t AirJumpUsed = 0;
    uint8_t EdgePushLatch = 0;
    int32_t StuckTicks = 0;               // the computer side's stuck breaker (side steps only)
    MotionTrail Trail;

    // ---- Status timers
    Shared<int32_t> HitStop;              // 1..999 short hold; 1000+ counts down to 1000
    Shared<int32_t> Freeze;
    int32_t SlowTimer = 0;
    int32_t SlowPhase = 0;
    Shared<int32_t> SpeedBuffTimer;
    Shared<int32_t> AttackBonus;
    int32_t AttackBuffTimer = 0;
    Shared<int32_t> DefenceBuffTimer;
    Shared<int32_t> SuperTimer;
    Shared<int32_t> SuperEffectTimer;
    Shared<uint8_t> SuperHalf;

    // ---- Companion (option) slots 1 and 2
    Shared<int32_t> Opt1Phase, Opt2Phase;            // 0 none, 1 appear, 2 wait, 3 hit, 4 vanish
    int32_t Opt1PrevPhase = 0, Opt2PrevPhase = 0;
    Shared<int32_t> Opt1Letter{65}, Opt2Letter{65};  // 'A'..'E'
    int32_t Opt1Owner = -1, Opt2Owner = -1;
    Shared<int32_t> Opt1Pos[2], Opt2Pos[2];
    Shared<int32_t> Opt1Angle, Opt2Angle;            // 360..719 = belongs to the other side
    Shared<int32_t> Opt1FrameCounter, Opt2FrameCounter;
    Shared<int32_t> Opt1FrameNo{1}, Opt2FrameNo{1};
    Shared<int32_t> Opt1Facing{1}, Opt2Facing{1};
    int32_t Opt1PhaseLength = 1, Opt2PhaseLength = 1;
    int32_t Opt1RepeatCount = 0, Opt2RepeatCount = 0;
    int32_t Opt1Timer = 0, Opt2Timer = 0;
    int32_t Opt1AttackCode = 0, Opt2AttackCode = 0;
    Shared<int32_t> Opt1SizePercent{100}, Opt2SizePercent{100};
    Shared<int32_t> Opt1Attach[2], Opt2Attach[2];
    Shared<float> Opt1Translation[2], Opt2Translation[2];
    char Opt1Name[100] = {}, Opt2Name[100] = {};
    char Opt1Path[100] = {}, Opt2Path[100] = {};
    TextureHandle Opt1Texture, Opt2Texture;
    Shared<uint8_t> Opt1Connected, Opt2Connected;
    int32_t OptionCounter = 0;
    int32_t OptionCallCode = 0;

    // ---- Buttons, textures, sounds and buffers
    int32_t ButtonConfig[6] = {};         // small punch, big punch, pause, small kick, big kick, option
    int32_t ComboCodes[4] = {};           // SP+BP, SK+BK, SP+SK, BP+BK
    TextureHandle EffectTextures[4];
    FrameImageInfo EffectImageInfo[4];
    int32_t EffectSpin = 0;               // stays 0
    int32_t SparkStatics = 0;             // stays 0
    SoundHandle VoiceSegments[4] = {};    // 0 voice, 1 body, 2 hit, 3 move effect
    SoundHandle ExtraSegments[2] = {};
    char VoicePath[52] = {};
    char LastVoicePath[52] = {};
    char SoundPath2[52] = {};
    char MoveSoundPath[52] = {};
    char ProjectileSoundName[52] = {};
};

// Player 1 is fighter "3A" (number 3), player 2 fighter "2A" (number 1) until set-up.
constexpr FighterState::FighterState(int side)
    : FighterNo(side != 2 ? 3 : 1), GroundY(side != 2 ? 510 : 270), Facing(side != 2 ? 1 : -1) {
    const bool p1 = side != 2;
    FighterId[0] = p1 ? '3' : '2';
    FighterId[1] = 'A';
    PushDirection = p1 ? -1 : 1;
    const int32_t p1Buttons[6] = {81, 87, 90, 65, 83, 32};       // Q W Z A S space
    const int32_t p2Buttons[6] = {102, 103, 104, 100, 101, 105}; // pad buttons 2 3 4 0 1 5
    const int32_t p1Combo[4] = {11, 13, 17, 19};
    const int32_t p2Combo[4] = {1000, 2000, 3000, 4000};
    for (int i = 0; i < 6; ++i) ButtonConfig[i] = p1 ? p1Buttons[i] : p2Buttons[i];
    for (int i = 0; i < 4; ++i) ComboCodes[i] = p1 ? p1Combo[i] : p2Combo[i];
}

extern FighterState Player1;
extern FighterState Player2;

// side 1 = player 1, 2 = player 2 (any other value is treated as player 1).
FighterState& Fighter(int side);
// The opponent of a side: player 2 for side 1, player 1 for side 2.
FighterState& OtherFighter(int side);

// Puts both instances back to their start values (tests and program start only: no other thread
// may be using the records). Textures and sounds are not released here, only forgotten.
void ResetFighters();

// Starts both records' play again for the next game: the vitals, gauges and progress, the intro
// pose, the fighter's own counter and the status timers go back to the values the program starts
// with. Every game starts from here, whichever title choice starts it and whatever games ran
// before it in the run; the save loading and the round set-up then fill in what they give. The
// fighter's identity, buttons, colours and textures are left as they are (the title and the
// loading set them). The title calls it as it hands over to a game, while no screen shows them.
void RestartFighterPlay();
