// The per-tick dispatch of a round: status timers, the fighters' per-frame updates with their
// companions, shots and holds, and the hit checks, each in its fixed order and under its
// conditions.
#include "combat/Contacts.h"
#include "combat/RoundHits.h"
#include "combat/StageObjectHits.h"
#include "state/FighterState.h"
#include "fighter/FrameMotion.h"
#include "fighter/Rotation.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "objects/Companions.h"
#include "objects/SizeChange.h"
#include "render/DayCycle.h"
#include "render/Effects.h"
#include "state/SceneState.h"
#include "state/StageObjects.h"
#include "shell/Input.h"
#include "shell/Sound.h"
#include "state/DramaState.h"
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

    // 8. The fight ending needs both sides in play: never in a territory round, where the
    // computer side stands out of play with action 94.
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
