// The per-tick dispatch of a round: status timers, the fighters' per-frame updates with their
// companions, shots and holds, and the hit checks, each in its fixed order and under its
// conditions.
#include <algorithm>
#include <cstdint>

#include "combat/Contacts.h"
#include "combat/Gauge.h"
#include "combat/RoundHits.h"
#include "combat/StageObjectHits.h"
#include "state/FighterState.h"
#include "fighter/Animation.h"
#include "fighter/FrameMotion.h"
#include "fighter/Rotation.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "objects/Companions.h"
#include "objects/Items.h"
#include "objects/SizeChange.h"
#include "render/DayCycle.h"
#include "render/Effects.h"
#include "state/SceneState.h"
#include "state/StageObjects.h"
#include "shell/Device.h"
#include "shell/Input.h"
#include "shell/Sound.h"
#include "state/DramaState.h"
#include "state/RoundState.h"
#include "territory/Enemy.h"
#include "territory/Round.h"
#include "territory/Territory.h"
#include "fighter/StatusTimers.h"
#include "objects/ItemObjects.h"
#include "objects/OptionObjects.h"
#include "render/FighterDraw.h"
#include "render/Hud.h"
#include "render/OptionSlots.h"
#include "render/StageObjects.h"

namespace {

// Any of the five reaction counters runs.
bool InReaction(const FighterState& f) {
    return f.HitFrameCounter != 0 || f.DownFrameCounter != 0 || f.SideBlowCounter != 0 || f.ThrownFrameCounter != 0 ||
           f.SwingFrameCounter != 0;
}

// The enemy actions of a hit reaction.
bool EnemyInHitReaction(int32_t a) {
    switch (a) {
    case 5: case 6: case 23: case 24: case 43: case 44: case 45: case 46: case 57: case 67: case 82: case 83:
        return true;
    default:
        return false;
    }
}

// One option slot of a side: its step, then its move (held while a connected attack waits).
void RunOptionSlot(FighterState& f, bool slot2, void (*step)(), void (*move)()) {
    const int32_t phase = slot2 ? f.Opt2Phase : f.Opt1Phase;
    if (phase == 0) {
        if (slot2)
            f.Opt2Owner = -1;
        else
            f.Opt1Owner = -1;
        return;
    }
    step();
    const bool connected = slot2 ? f.Opt2Connected != 0 : f.Opt1Connected != 0;
    const int32_t code = slot2 ? f.Opt2AttackCode : f.Opt1AttackCode;
    const int32_t now = slot2 ? f.Opt2Phase : f.Opt1Phase; // as the step left it
    if (now == 2 && connected && !(code % 10 >= 2 || f.OptionCounter >= 1)) return;
    move();
}

// Steps every node of an option list, runs the hit work on each node still alive, and frees
// the list when no node was alive.
template <class AliveWork>
void WalkOptionList(OptionObject*& head, AliveWork work) {
    bool anyAlive = false;
    for (OptionObject* node = head; node && head;) {
        UpdateOption(&head, &node);
        if (node->State != OptionGone) {
            anyAlive = true;
            work(node);
        }
        node = node->Next;
    }
    if (!anyAlive && head) FreeOptionList(&head);
}

// The stage-object contact scan of one fighter (index 0 player 1, 1 player 2).
void ScanContacts(FighterState& f, const int32_t (&codes)[64]) {
    const int32_t action = f.Action;
    const int32_t facing = f.Facing;
    for (int k = 0; k < 64; ++k) {
        const int32_t c = codes[k];
        if (c == -1) return;
        if ((c == -3 && action == 89 && facing == -1) || (c == -4 && action == 89 && facing == 1)) {
            f.OnGround = 0;
            return;
        }
    }
    f.OnGround = 0;
    if (action == 89 && f.FrameCounter <= 9) f.Action = 87;
}

// ---------------------------------------------------------------- the fight ending
// Only player 1 is ever put down here and only player 2's wins are counted: the side that loses
// a fight is player 1 (the computer side of the adventure and the dojo, where the human is
// player 2).

constexpr int32_t kActionWin = 32;
constexpr int32_t kActionLose = 33;
constexpr int32_t kActionIntro = 47;
constexpr int32_t kActionOutOfPlay = 94;
constexpr int32_t kEndingWaitMul = 4;  // the knock-out runs at half the rounds' pace
constexpr int32_t kMaxComLevel = 99;
constexpr int32_t kFullWinBonus = 20000;

bool PlayerDrivenSide(const FighterState& f) { return f.ControlDigits % 10 == 0; }

// Life as a share of MaxLife, as a real number (a MaxLife of 0 counts as 1).
float LifeShare(const FighterState& f) {
    const int32_t max = f.MaxLife;
    return static_cast<float>(f.Life.load()) / static_cast<float>(max != 0 ? max : 1);
}

// At least nine tenths of MaxLife left.
bool NineTenthsLeft(const FighterState& f) {
    return static_cast<int64_t>(f.Life.load()) >= static_cast<int64_t>(f.MaxLife.load()) * 9 / 10;
}

// Half the distance from `from` to `to`, at least 1 (the computer level's step after a round).
int32_t HalfStep(int32_t from, int32_t to) {
    const int32_t half = static_cast<int32_t>((static_cast<int64_t>(to) - from) / 2);
    return half < 1 ? 1 : half;
}

// A fighter above its ground line drops by its walking speed per tick (alive and not standing on
// something) and is put on the line when it passes it; true while it stands on the line.
bool FallToGroundLine(FighterState& f, bool falls) {
    if (falls && f.PosY < f.GroundY && !f.OnGround && f.Life > 0) f.PosY = f.PosY + f.WalkSpeed;
    if (f.PosY > f.GroundY) f.PosY = f.GroundY.load();
    return f.PosY == f.GroundY;
}

// The winner's score: the level ratio of loser to winner times 1000, the seconds left and its
// life, each times 10 and the same ratio (64-bit, capped by AddScore).
void ScoreTheWin(FighterState& winner, const FighterState& loser) {
    const int64_t l1 = loser.Level, l2 = winner.Level;
    const int64_t left = static_cast<int64_t>(TimeLimit) - RoundSeconds;
    int64_t gain = l1 * 1000 / l2 + left * 10 * l1 / l2 + static_cast<int64_t>(winner.Life.load()) * 10 * l1 / l2;
    gain = std::clamp<int64_t>(gain, INT32_MIN, ScoreCap);
    AddScore(winner, static_cast<int32_t>(gain));
}

// Step 8 of the collision step: player 1 put down, player 2's win counted and posed, rewards.
void FightEnding() {
    FighterState& p1 = Player1;
    FighterState& p2 = Player2;
    // 8.1 Both sides in play, and player 1 beaten: out of life, or behind on life when the time
    // is up outside training.
    const bool timeLeft = TimeLimit - RoundSeconds > 0;
    if (p1.Life > 0 && (GameMode < -1 || timeLeft || LifeShare(p1) >= LifeShare(p2))) return;
    if (p1.Action == kActionOutOfPlay || p2.Action == kActionOutOfPlay || p1.Action == kActionIntro ||
        p2.Action == kActionIntro || BattleEventStarted != 0)
        return;

    // 8.2 Player 1 falls to its ground line and lies down there.
    if (FallToGroundLine(p1, true)) {
        const bool freeToDie = p1.Life < 1 && p1.Action != 57 && !p1.Attached && p2.MotionFrameCounter == 0;
        if (!p1.InAction || freeToDie) p1.Action = kActionLose;
        p1.InAction = 1;
        FrameWaitMul = kEndingWaitMul;
    }

    // 8.3 Once its lose pose has run: player 2's win (one per round started in the match).
    if (!p1.ActionDone) return;
    if (p1.WinCount + p2.WinCount < MatchRound && p1.Action == kActionLose) {
        p2.WinCount += 1;
        if (!PlayerDrivenSide(p2) && PlayerDrivenSide(p1) && NineTenthsLeft(p2)) {
            const int32_t step = HalfStep(p1.Level, ComLevel);
            ComLevel = std::max(ComLevel - step, 1);
        }
    }

    // 8.4 Player 2 comes down (not in win pose 50) and takes its win pose.
    if (FallToGroundLine(p2, p2.Action != 50)) {
        FrameWaitMul = kEndingWaitMul;
        if (!p2.InAction) p2.Action = kActionWin;
        if (PlayerDrivenSide(p2) && p2.DummyMode % 10 == 0 && p2.Level != 0 && GameMode != -2 && GameMode != 1 &&
            p2.PoseFrameCounter == 0)
            ScoreTheWin(p2, p1);
        if (NineTenthsLeft(p2) && p2.PoseFrameCounter == 0 && PlayerDrivenSide(p2) && !PlayerDrivenSide(p1)) {
            if (p2.Life == p2.MaxLife && timeLeft) AddScore(p2, kFullWinBonus);
            if (GameMode != 3) {
                const int32_t step = HalfStep(ComLevel, p2.Level);
                ComLevel = std::min(ComLevel + step, kMaxComLevel);
                ApplyItem(26, 2);
                ApplyItem(23, 2);
                ApplyItem(24, 2);
            }
        }
    }

    // 8.5 Player 2 held in its pose, player 1's counters and super mode cleared.
    p2.InAction = 1;
    FResetActionCounters();
    p1.SuperTimer = 0;
    p1.EffectKind = 0;
    // The endless challenge gives the human winner back life over its win pose (never a loss:
    // past 100 seconds there is nothing to give).
    const int32_t a2 = p2.Action;
    if (GameMode == 3 && HumanSide > 1 && (a2 == kActionWin || a2 == 48 || a2 == 49 || a2 == 50)) {
        const int32_t frames = p2.FrameCount > 0 ? static_cast<int32_t>(p2.FrameCount) : 1;
        const int64_t gain = (100 - static_cast<int64_t>(RoundSeconds)) * 4 / frames;
        if (gain > 0) p2.Life = static_cast<int32_t>(std::min<int64_t>(p2.Life + gain, p2.MaxLife));
    }
}

} // namespace

// ---------------------------------------------------------------- status timers
void UpdateStatusTimers() {
    const bool freeze = Player1.Freeze != 0 || Player2.Freeze != 0;
    if (!freeze && (Player1.SlowTimer > 0 || Player2.SlowTimer > 0)) CountSlowDown();
    if (Player1.SuperTimer != 0 || Player2.SuperTimer != 0) DrainSuperMode();
    if (Player1.SlowTimer < 0 || Player2.SlowTimer < 0) CountHaste();
    if (Player1.SpeedBuffTimer != 0 || Player2.SpeedBuffTimer != 0) CountSpeedBuff();
    if (Player1.AttackBuffTimer != 0 || Player2.AttackBuffTimer != 0) CountAttackBuff();
    if (Player1.DefenceBuffTimer != 0 || Player2.DefenceBuffTimer != 0) CountDefenceBuff();
    if (Player1.HitStop != 0 || Player2.HitStop != 0) CountHitStop();
    if (Player1.SuperEffectTimer != 0 || Player2.SuperEffectTimer != 0) DrainSuperEffect();
}

// ---------------------------------------------------------------- per-frame updates
void UpdateFighters() {
    // 1, 2.
    if (Player1.SizeChange != 0 || Player2.SizeChange != 0) UpdateSizeChange();
    if (Player1.Action != 94) FFrameScale();
    if (Player2.Action != 94) SFrameScale();

    // 3. Companion slots: player 1 slot 1, player 2 slot 1, player 1 slot 2, player 2 slot 2.
    RunOptionSlot(Player1, false, FStepOptionSlot1, FMoveOptionSlot1);
    RunOptionSlot(Player2, false, SStepOptionSlot1, SMoveOptionSlot1);
    RunOptionSlot(Player1, true, FStepOptionSlot2, FMoveOptionSlot2);
    RunOptionSlot(Player2, true, SStepOptionSlot2, SMoveOptionSlot2);

    // 4. Enemy-side shots: against the line being cut and the human fighter.
    WalkOptionList(EnemyOptionList, [](OptionObject*& node) {
        if (CutLine_head) CheckOptionHitPlayer(&node);
    });
    // 5. Player-side shots: against the enemy shots and enemies 0 and 1.
    WalkOptionList(PlayerOptionList, [](OptionObject*& node) {
        if (EnemyOptionList) CheckOptionHitOption(&node);
        for (int e = 0; e < 2; ++e)
            if (node->State != OptionGone && node->State != OptionVanish && EnemySlotInUse(e)) CheckOptionHitEnemy(&node, e);
    });

    // 6, 7. Sounds.
    if (!(Player2.Freeze != 0 && Player1.Freeze == 0)) FRoundSounds();
    if (!(Player1.Freeze != 0 && Player2.Freeze == 0)) SRoundSounds();
    if (SoundMode % 2 != 0) LoopSound3();

    // 8. Spin.
    if (Player1.Spin != 0 && Player1.Action != 94) FUpdateRotationCentre();
    if (Player2.Spin != 0 && Player2.Action != 94) SUpdateRotationCentre();

    // 9. Holds between the fighters.
    if ((Player1.HitFrameCounter != 0 && Player2.HitFrameCounter != 0) || (Player1.Action == 5 && Player2.Action == 5)) {
        Player1.Attached = 0;
        Player2.Attached = 0;
    } else if ((InReaction(Player1) && Player2.LastHitAttack == Player2.Action) ||
               (InReaction(Player2) && Player1.LastHitAttack == Player1.Action)) {
        if (Player1.Action != 94) FAttachToHolder();
        if (Player2.Action != 94) SAttachToHolder();
    } else {
        Player1.Attached = 0;
        Player2.Attached = 0;
    }

    // 10. Companions holding an opponent.
    if (Player1.Opt1Phase == 3 || Player1.Opt2Phase == 3) FAttachOptionSlots();
    if (Player2.Opt1Phase == 3 || Player2.Opt2Phase == 3) SAttachOptionSlots();
}

// ---------------------------------------------------------------- hit checks
void UpdateCollisions() {
    platform::WindowHandle window = hMainWnd;
    auto effectReady = [](const FighterState& f) {
        return (f.EffectKind > 0 || f.AfterimageOn != 0) && f.HitFrameCounter == 0 && f.DownFrameCounter == 0 &&
               f.GuardFrameCounter == 0;
    };
    // 1, 2.
    if (effectReady(Player1)) FLoadEffectSlot(0);
    if (effectReady(Player2)) SLoadEffectSlot(0);
    UpdateTint();

    // 3, 4, 5.
    if (Player1.Action != 94 && Player2.Action != 94) CheckBodyHits(window);
    if (Player1.EffectKind != 0 && Player1.EffectKind != 8) FCheckEffectSlotHit(window);
    if (Player2.EffectKind != 0 && Player2.EffectKind != 8) SCheckEffectSlotHit(window);
    if (Player1.Opt1Phase != 0 && Player1.Opt1Timer < 719) FCheckOptionSlot1Hit(window);
    if (Player2.Opt1Phase != 0 && Player2.Opt1Timer < 719) SCheckOptionSlot1Hit(window);
    if (Player1.Opt2Phase != 0 && Player1.Opt2Timer < 719) FCheckOptionSlot2Hit(window);
    if (Player2.Opt2Phase != 0 && Player2.Opt2Timer < 719) SCheckOptionSlot2Hit(window);

    // 6. The enemy slots.
    const bool p1Human = HumanSide <= 1;
    const FighterState& human = p1Human ? Player1 : Player2;
    for (int i = 0; i < EnemySlotCount; ++i) {
        if (!EnemySlotInUse(i)) continue;
        EnemySlot& e = EnemySlots[i];
        // 6.1, 6.2.
        if (EnemyCurrentLife(i) != 0) {
            if (p1Human)
                FCheckAttackOnEnemy(i);
            else
                SCheckAttackOnEnemy(i);
        }
        if (CutLine_head && !EnemyInHitReaction(e.Action)) {
            if (p1Human)
                FCheckEnemyAttack(i);
            else
                SCheckEnemyAttack(i);
        }
        // 6.3, 6.4.
        CheckEffectSlotOnEnemy(i);
        struct {
            const FighterState& f;
            bool slot2;
        } const slots[4] = {{Player1, false}, {Player2, false}, {Player1, true}, {Player2, true}};
        for (int k = 0; k < 4; ++k) {
            const FighterState& f = slots[k].f;
            const int32_t phase = slots[k].slot2 ? f.Opt2Phase : f.Opt1Phase;
            const int32_t owner = slots[k].slot2 ? f.Opt2Owner : f.Opt1Owner;
            if (phase != 0 && e.Action != 33 && i != owner) CheckOptionSlotOnEnemy(i, k + 1);
        }
        // 6.5 Holds with the enemy.
        const bool bothInFive = e.Action == 5 && human.Action == 5;
        if ((InReaction(Player1) || InReaction(Player2)) && !bothInFive) {
            FAttachToEnemy(i);
            SAttachToEnemy(i);
            e.HeldByFighter = 0;
            if (p1Human)
                FAttachEnemy(i);
            else
                SAttachEnemy(i);
        } else if (bothInFive || !EnemyInHitReaction(e.Action)) {
            e.HeldByFighter = 0;
        } else {
            if (p1Human)
                FAttachEnemy(i);
            else
                SAttachEnemy(i);
        }
    }

    // 7. Stage objects and items, unless a throw of attack kind 7 is in its hit phase.
    const bool throwHit = (Player1.ThrowPhase == 3 && Player1.AttackKind == 7) ||
                          (Player2.ThrowPhase == 3 && Player2.AttackKind == 7);
    if (!throwHit) {
        for (int i = 0; i < 32; ++i) {
            const int32_t code = StageObjectTable[i].Kind;
            if (code != 0 && code != 4) {
                CheckStageObjectHit(window, i, RoomNo);
            } else {
                StageContactCodes[0][i] = 1;
                StageContactCodes[1][i] = 1;
            }
        }
        for (int i = 0; i < ItemObjectCount; ++i) {
            if (ItemObjectTable[i].Code == 0) continue;
            if (i == 31 && Player1.OptionCallCode != 0) continue;
            if (i == 63 && Player2.OptionCallCode != 0) continue;
            UpdateItemObject(i);
        }
        if (EventStep > 99999) {
            for (int i = 32; i < 64; ++i) {
                const int32_t code = StageObjectTable[i].Kind;
                if (code != 0 && code != 4) {
                    CheckStageObjectHit(window, i, NeighbourRoomNo);
                } else {
                    StageContactCodes[0][i] = 1;
                    StageContactCodes[1][i] = 1;
                }
            }
        }
        ScanContacts(Player1, StageContactCodes[0]);
        ScanContacts(Player2, StageContactCodes[1]);
    }

    // 8. The fight ending (never in a territory round: the computer side stands out of play).
    FightEnding();
}

// ---------------------------------------------------------------- older input decoders
void DecodeCommand(int side) {
    FighterState& f = Fighter(side);
    const bool onGround = side == 1 ? (f.PosY >= f.GroundY || f.OnGround != 0) : (f.PosY == f.GroundY || f.OnGround != 0);
    const int32_t stick = f.Stick;
    // 1. The stick.
    int32_t request = 0;
    switch (stick) {
    case StickDown: case StickDownLeft: case StickDownRight: case StickLeft: case StickRight:
        request = onGround ? stick : 0;
        break;
    case StickUp: case StickUpLeft: case StickUpRight:
        request = stick;
        break;
    default:
        request = 0;
        break;
    }
    // 2. The buttons: crouching on the ground / in the air / standing.
    const bool crouching = onGround && (stick == StickDown || stick == StickDownLeft || stick == StickDownRight);
    const int32_t b = f.Button;
    struct ButtonMap {
        int slot;
        int32_t crouch, air, stand;
    };
    static const ButtonMap kMap[4] = {
        {BtnSmallPunch, 26, 37, 7}, {BtnBigPunch, 27, 38, 8}, {BtnSmallKick, 29, 40, 10}, {BtnBigKick, 30, 41, 11}};
    for (const ButtonMap& m : kMap) {
        if (b != f.ButtonConfig[m.slot]) continue;
        request = crouching ? m.crouch : (!onGround ? m.air : m.stand);
        break;
    }
    if ((f.Action == 51 || f.Action == 52 || f.SuperHalf != 0) && !(f.SameButtonHeld && request == f.Action))
        f.InAction = 0;
    // 3. The same button three ticks running.
    if (f.PrevAction != 58 && f.ButtonHistory[0] == b && f.ButtonHistory[1] == b) {
        switch (request) {
        case 7: case 8: case 10: case 11: case 37: case 38: case 40: case 41: request = 0; break;
        case 26: case 27: case 29: case 30: request = 19; break;
        default: break;
        }
        if (f.Button == f.ButtonConfig[BtnPause]) f.Button = 0;
    }
    f.RequestedAction = request;
    // 4. The button history.
    f.ButtonHistory[2] = f.ButtonHistory[1];
    f.ButtonHistory[1] = f.ButtonHistory[0];
    f.ButtonHistory[0] = f.Button;
}

void FDecodeCommand() { DecodeCommand(1); }
void SDecodeCommand() { DecodeCommand(2); }
