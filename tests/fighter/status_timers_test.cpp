// Status timers (hit-stop, time stop, slow motion, haste, buffs, super drains) and the
// ControlDigits setter.
#include "MotionFixture.h"

namespace {

using StatusTimers = MotionTest;

// The generic stepper as the animation runs it after the timers: one frame per tick.
void StepFrame(FighterState& f) { f.FrameCounter += 1; }

TEST_F(StatusTimers, HitStopHoldsOnOddValuesThenEnds) {
    for (int side : {1, 2}) {
        FighterState& f = Fighter(side);
        f.HitStop = 4;
        f.FrameCounter = 10;
        // HitStop reads 4, 3, 2, 1 on the four calls: the frame is held where it reads 3 and 1.
        const int32_t expectCounter[] = {10, 9, 9, 8};
        const int32_t expectStop[] = {3, 2, 1, 0};
        for (int i = 0; i < 4; ++i) {
            CountHitStop();
            EXPECT_EQ(f.FrameCounter, expectCounter[i]) << "side " << side << " call " << i;
            EXPECT_EQ(f.HitStop, expectStop[i]) << "side " << side << " call " << i;
        }
        f.HitStop = 1003;
        f.FrameCounter = 10;
        const int32_t longStop[] = {1002, 1001, 1000, 0};
        for (int32_t v : longStop) {
            CountHitStop();
            EXPECT_EQ(f.HitStop, v);
        }
        EXPECT_EQ(f.FrameCounter, 10);  // the long countdown holds no frame
        f.HitStop = 0;
    }
}

TEST_F(StatusTimers, HitStopNeverDrivesTheCounterNegative) {
    Player1.HitStop = 1;
    Player1.FrameCounter = 0;
    CountHitStop();
    EXPECT_EQ(Player1.FrameCounter, 0);
    Player1.HitStop = -7;  // a negative timer is cleared by the next call
    CountHitStop();
    EXPECT_EQ(Player1.HitStop, 0);
}

TEST_F(StatusTimers, SlowMotionAdvancesOneTickInFourThreeThenTwo) {
    for (int side : {1, 2}) {
        ResetAll();
        FighterState& f = Fighter(side);
        f.Action = 7;
        f.SlowTimer = 400;
        f.WalkSpeed = 2;
        f.DefaultWalkSpeed = 12;
        f.FrameCounter = 10;
        int advanced[3] = {0, 0, 0};  // > 300 left, 201..300 left, <= 200 left
        while (f.SlowTimer > 0) {
            const int32_t left = f.SlowTimer;
            const int32_t before = f.FrameCounter;
            CountSlowDown();
            StepFrame(f);
            const int band = left > 300 ? 0 : (left > 200 ? 1 : 2);
            if (f.FrameCounter != before) advanced[band] += 1;
        }
        EXPECT_EQ(advanced[0], 25);   // 100 ticks at quarter speed
        EXPECT_EQ(advanced[1], 34);   // 100 ticks at third speed (the cycle restarts at 300)
        EXPECT_EQ(advanced[2], 100);  // 200 ticks at half speed
        EXPECT_EQ(f.SlowPhase, 0);
        EXPECT_EQ(f.WalkSpeed, 12);
    }
}

TEST_F(StatusTimers, HasteSkipsFramesAndIsEndedBySlowDownInTheSameTick) {
    FighterState& f = Player1;
    f.Action = 7;
    f.FrameCount = 8;
    f.SlowTimer = -100;
    std::vector<int32_t> shown;
    f.FrameCounter = 0;
    for (int tick = 0; tick < 6; ++tick) {
        CountHaste();
        StepFrame(f);
        shown.push_back(f.FrameCounter);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 3, 4, 5, 7, 8}));
    EXPECT_EQ(f.SlowTimer, -94);

    f.WalkSpeed = 20;
    f.DefaultWalkSpeed = 12;
    CountSlowDown();
    EXPECT_EQ(f.SlowTimer, 0);
    EXPECT_EQ(f.WalkSpeed, 12);
}

TEST_F(StatusTimers, TimeStopHoldsTheFrozenSide) {
    Player2.Freeze = 100;  // player 2 stopped time: player 1 is frozen
    Player1.Action = 5;
    Player1.HitFrameCounter = 9;
    Player1.JumpCounters[4] = 6;
    Player1.Opt1Phase = 2;
    Player1.Opt1FrameCounter = 5;
    Player1.Opt2FrameCounter = 5;  // phase 0: not held
    StageLayerSet[0].Frame[3] = 7;
    StageLayerSet[1].Frame[21] = 1;
    for (int tick = 0; tick < 3; ++tick) {
        HoldFrozenFrames();
        Player1.HitFrameCounter += 1;  // the hit stepper
        EXPECT_EQ(Player1.HitFrameCounter, 4);
    }
    EXPECT_EQ(Player1.JumpCounters[4], 3);
    EXPECT_EQ(Player1.Opt1FrameCounter, 2);
    EXPECT_EQ(Player1.Opt2FrameCounter, 5);
    EXPECT_EQ(StageLayerSet[0].Frame[3], 4);
    EXPECT_EQ(StageLayerSet[1].Frame[21], 1);

    // Fighter "3A" in action 71 keeps moving; the side that stopped time is never held.
    std::snprintf(Player1.FighterId, sizeof Player1.FighterId, "3A");
    Player1.Action = 71;
    Player1.FrameCounter = 6;
    Player2.Action = 7;
    Player2.FrameCounter = 6;
    HoldFrozenFrames();
    EXPECT_EQ(Player1.FrameCounter, 6);
    EXPECT_EQ(Player2.FrameCounter, 6);
}

TEST_F(StatusTimers, TimeStopRulesByAction) {
    struct Case {
        int32_t action;
        int32_t FighterState::*plain;        // a plain field to check, or null
        Shared<int32_t> FighterState::*counter;
        int32_t before, after;
    };
    const Case cases[] = {
        {23, nullptr, &FighterState::HitFrameCounter, 2, 2},
        {43, nullptr, &FighterState::HitFrameCounter, 12, 7},
        {44, nullptr, &FighterState::SideBlowCounter, -9, -5},
        {6, nullptr, &FighterState::DownFrameCounter, 30, 14},  // FrameCount 20 - 6
        {0, nullptr, &FighterState::StandFrameCounter, 1, 1},  // held, never below 1
        {19, nullptr, &FighterState::CrouchFrameCounter, 5, 4},
        {2, nullptr, &FighterState::WalkFrameCounter, 5, 4},
        {32, nullptr, &FighterState::FrameCounter, 5, 5},
        {12, nullptr, &FighterState::FrameCounter, 5, 4},
        {22, &FighterState::RequestedAction, nullptr, 3, 0},
    };
    for (int side : {1, 2}) {
        for (const Case& c : cases) {
            ResetAll();
            FighterState& x = Fighter(side);
            OtherFighter(side).Freeze = 50;
            x.Action = c.action;
            x.FrameCount = 20;
            if (c.plain) x.*c.plain = c.before;
            else x.*c.counter = c.before;
            HoldFrozenFrames();
            const int32_t got = c.plain ? x.*c.plain : static_cast<int32_t>(x.*c.counter);
            EXPECT_EQ(got, c.after) << "side " << side << " action " << c.action;
        }
    }
}

TEST_F(StatusTimers, ControlDigitSetter) {
    struct Case {
        int32_t word, place, value, expect;
    };
    const Case cases[] = {
        {234, 10, 0, 204},         // clear the tens digit
        {100, 100, -100, 100},     // 1 is the floor
        {300, 100, -100, 200},     // one step down
        {9000, 1000, 1000, 9000},  // 9 is the ceiling
        {8000, 1000, 1000, 9000},  // one step up
        {1, 100, 5, 501},          // a 0 raised becomes 5
        {123456, 100000, 4, 423456},
    };
    for (const Case& c : cases) {
        Player1.ControlDigits = c.word;
        Player2.ControlDigits = c.word;
        FSetControlDigit(c.place, c.value);
        SSetControlDigit(c.place, c.value);
        EXPECT_EQ(Player1.ControlDigits, c.expect) << c.word << " " << c.place << " " << c.value;
        EXPECT_EQ(Player2.ControlDigits, c.expect);
    }
    EXPECT_EQ(ControlDigitAt(123456, 1000), 3);
}

TEST_F(StatusTimers, BuffsRestoreWhenTheyRunOut) {
    FighterState& f = Player2;
    f.DefaultWalkSpeed = 12;
    f.WalkSpeed = 20;
    f.SpeedBuffTimer = 2;
    f.AttackBonus = 30;
    f.AttackBuffTimer = 1;
    f.DefenceBuffTimer = -4;  // negative: cleared by the next call
    CountSpeedBuff();
    CountAttackBuff();
    CountDefenceBuff();
    EXPECT_EQ(f.WalkSpeed, 20);
    EXPECT_EQ(f.AttackBonus, 0);
    EXPECT_EQ(f.DefenceBuffTimer, 0);
    CountSpeedBuff();
    EXPECT_EQ(f.WalkSpeed, 12);
    EXPECT_EQ(f.SpeedBuffTimer, 0);
}

TEST_F(StatusTimers, SuperModeDrainsAndEnds) {
    FighterState& f = Player1;
    f.MaxLife = 1000;
    f.Gauge = 500;
    f.SuperTimer = 1;
    f.EffectKind = 3;
    DrainSuperMode();
    EXPECT_EQ(f.Gauge, 490);
    EXPECT_EQ(f.SuperTimer, 0);
    EXPECT_EQ(f.EffectKind, 0);

    f.SuperTimer = 5;
    f.FrameCounter = 4;
    f.FrameCount = 8;
    f.MaxLife = 50;  // less than 100: still one per call
    f.Gauge = 300;
    DrainSuperMode();
    EXPECT_EQ(f.Gauge, 299);
    EXPECT_EQ(f.SuperHalf, 1);
}

TEST_F(StatusTimers, SuperEffectAlwaysEnds) {
    // With a maximum life below 100 the drain would be 0 per call; it takes at least 1.
    Player2.MaxLife = 40;
    Player2.Gauge = 100;
    Player2.SuperEffectTimer = 3;
    Player1.EffectKind = 8;
    for (int i = 0; i < 3; ++i) DrainSuperEffect();
    EXPECT_EQ(Player2.SuperEffectTimer, 0);
    EXPECT_EQ(Player1.EffectKind, 0);
    EXPECT_EQ(Player2.Gauge, 97);

    Player1.MaxLife = 1000;
    Player1.Gauge = 1000;
    Player1.SuperEffectTimer = 2000;
    Player2.EffectKind = 8;
    DrainSuperEffect();
    EXPECT_EQ(Player1.SuperEffectTimer, 1990);
    EXPECT_EQ(Player1.Gauge, 990);
    EXPECT_EQ(Player2.EffectKind, 8);
}

TEST_F(StatusTimers, OldRoundEndCounter) {
    KoState = 32;
    std::vector<int32_t> seen;
    for (int i = 0; i < 5; ++i) {
        CountRoundEnd();
        seen.push_back(KoFlashCounter);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 0, 1, 2}));
    KoState = 7;
    int calls = 0;
    while (KoState == 7 && calls < 10) {
        CountRoundEnd();
        ++calls;
    }
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(KoFlashCounter, 0);
}

TEST_F(StatusTimers, OldStaminaSpendAndExhaustion) {
    FighterState& f = Player1;
    SceneStyle = 69;
    f.MaxStamina = 400;  // u = 2
    f.Stamina = 10;
    f.FrameCounter = 1;
    f.WalkSpeed = 5;
    FRecoverStamina(15);
    EXPECT_EQ(f.Stamina, -5 - 400);
    EXPECT_EQ(f.WalkSpeed, 4);
    EXPECT_EQ(f.SlowTimer, 100);

    // Recovery while standing: 2u a tick, capped at the maximum.
    f.Stamina = 390;
    f.Action = 0;
    f.FrameCounter = 5;
    FRecoverStamina(0);
    EXPECT_EQ(f.Stamina, 394);
    f.Stamina = 399;
    FRecoverStamina(0);
    EXPECT_EQ(f.Stamina, 400);
}

}  // namespace
