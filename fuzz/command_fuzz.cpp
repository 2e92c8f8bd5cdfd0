// Fuzzes the attack records the command engine and the action naming read: for a fighter code
// with its own command rules (from the first byte) on both sides, a few dozen ticks run the
// action naming (attack files: frame count and record), the command step (its attack values)
// and the action commit, with stick and button codes taken from the input. Every text file the
// ticks read holds the input after its first eight bytes.
#include "FuzzWrap.h"
#include "FuzzReaders.h"

#include "commands/CommandStep.h"
#include "fighter/Actions.h"
#include "fighter/Commit.h"
#include "state/FighterState.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzread::EnterScratch({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    static const char* const kCodes[] = {"1A", "2A", "3A", "7A", "9A", "10A", "12A", "21A"};
    ResetFighters();
    for (int side : {1, 2}) {
        FighterState& f = Fighter(side);
        std::snprintf(f.FighterId, sizeof f.FighterId, "%s", kCodes[(data[side - 1] >> 4) % 8]);
        f.FighterNo = std::atoi(f.FighterId);
        f.Form = 0;
        f.Life = 1000;
        f.MaxLife = 1000;
        f.Gauge = (data[side - 1] & 0xF) * 500;
        f.Stamina = 500;
        f.MaxStamina = 500;
        f.PosX = side == 1 ? 400 : 600;
        f.PosY = 500;
        f.GroundY = 500;
        f.OnGround = 1;
        f.Facing = side == 1 ? 1 : -1;
        f.Skills = -1;
    }
    fuzzwrap::SetInput(data + 8, size - 8);
    for (int tick = 0; tick < 24; ++tick) {
        for (int side : {1, 2}) {
            FighterState& f = Fighter(side);
            f.PrevStick = f.Stick;
            f.PrevButton = f.Button;
            f.Stick = data[2 + (tick + side) % 3] % 10;
            f.Button = data[5 + (tick + side) % 3] % 12;
            f.FrameCounter = f.FrameCounter + 1;
        }
        FSetActionName();
        SSetActionName();
        if (CommandStepRuns(1)) FCommandStep();
        if (CommandStepRuns(2)) SCommandStep();
        FCommitAction();
        SCommitAction();
    }
    fuzzwrap::g_input.reset();
    fuzzread::EndInput();
    return 0;
}
