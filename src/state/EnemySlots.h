// The five enemy slots of a round. A slot is free while its Kind is 0.
//
// Slot 0 is the lead enemy whose point the territory code calls Teki, slot 1 the second enemy,
// Teki2 (the round tick copies positions between the slots and those points every tick). The
// round thread writes the record; the window thread draws from it (the fields it reads while a
// tick runs are Shared<>, the texture is Published<>; ActionName and the attack values are
// handed over under RoundLock like the rest of the round).
#pragma once
#include <cstdint>

#include "state/FighterState.h"
#include "state/Shared.h"

constexpr int EnemySlotCount = 5;

struct EnemySlot {
    Shared<int32_t> Frame;        // frame number of the current action, from 1
    Shared<int32_t> FrameCount;   // frames of the current action (ninth value of its attack file)
    Shared<int32_t> Facing;       // +1 faces -x (drawn as stored), -1 faces +x (mirrored)
    Shared<int32_t> Life;         // max x 10000 + current (current = Life % 10000)
    int32_t RepeatCount = 0;      // counter of the current frame repeat; 100 = cancelled
    int32_t WalkDir = 0;          // keypad direction 2, 4, 6 or 8 of the older behaviour
    Shared<int32_t> Kind;         // form x 100 + fighter number; 0 = free
    Shared<int32_t> GroundY;      // the enemy's ground line
    int32_t Height = 0;           // per-kind body height constant
    int32_t Speed = 0;            // per-kind speed constant of the frame motion
    int32_t AirTicks = 0;         // frozen-frame hold and landing-check counter
    int32_t HitStun = 0;          // length in ticks of the current hit reaction
    Shared<int32_t> Tick;         // ticks since the current action began (1 on its first)
    Shared<int32_t> Action;       // ActionCode of the enemy
    int32_t PrevAction = 0;       // the Action seen by the previous AnimateEnemy
    int32_t JumpAction = 0;       // the jump in progress for the landing check
    Shared<uint8_t> HitLatch;     // an attack has connected on this slot
    Shared<uint8_t> HeldByFighter;  // a fighter holds this enemy in a grab
    Shared<uint8_t> OnObject;     // standing on a stage object
    struct {
        Shared<int32_t> X;
        Shared<int32_t> Y;
    } Pos;                        // centre of the drawn picture
    Shared<int32_t> Scale;        // draw size in percent (divided by ZoomDenominator)
    char ActionName[20] = {};     // file stem of the current action
    FrameImageInfo ImageInfo;     // of the current frame picture (Width and Height are read)
    int32_t AttackData[8] = {};   // Strength, AttackKind, HitReaction, Damage, CancelPhase,
                                  // HoldFlag, EffectKind, CounterFlag
    TextureHandle EnemyTexture;   // the current frame's texture; null when none
};

// Indices into AttackData.
enum EnemyAttackValue : int {
    EnemyStrength = 0, EnemyAttackKind, EnemyHitReaction, EnemyDamage,
    EnemyCancelPhase, EnemyHoldFlag, EnemyEffectKind, EnemyCounterFlag,
};

extern EnemySlot EnemySlots[EnemySlotCount];

// Every field back to zero (the texture handle is forgotten, not released).
void ResetEnemySlots();
