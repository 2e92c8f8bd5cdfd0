// Fuzzes the readers of companion files: a companion (the option item's partner fighter) is
// started on player 1's first slot with the input's phase, letter and angle, and both slots are
// stepped and moved for a few dozen ticks; every text file the steps read (attack records with
// the stamina cost, repeat tables, motion lines) holds the input. Any bytes: no crash, no
// undefined arithmetic.
#include "FuzzWrap.h"
#include "FuzzReaders.h"

#include "objects/Companions.h"
#include "state/EnemySlots.h"
#include "state/FighterState.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzread::EnterScratch({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    ResetFighters();
    ResetEnemySlots();
    for (FighterState* f : {&Player1, &Player2}) {
        std::snprintf(f->FighterId, sizeof f->FighterId, "%s", f == &Player1 ? "1A" : "3A");
        f->Form = 0;
        f->Life = 1000;
        f->MaxLife = 1000;
        f->Stamina = 500;
        f->MaxStamina = 500;
        f->PosX = f == &Player1 ? 300 : 700;
        f->PosY = 500;
    }
    const char letters[] = {'A', 'B', 'C', 'D', 'E'};
    Player1.Opt1Phase = 1 + data[0] % 4;
    Player1.Opt1Letter = letters[data[1] % 5];
    Player1.Opt1Owner = -1;
    Player1.Opt1Angle = (data[2] % 16) * 45;
    Player1.OptionCounter = data[2] >> 4;
    fuzzwrap::SetInput(data + 3, size - 3);
    for (int tick = 0; tick < 40; ++tick) {
        for (int slot : {1, 2}) {
            StepOptionSlot(1, slot);
            MoveOptionSlot(1, slot);
        }
    }
    ReleaseCompanionTextures();
    fuzzwrap::g_input.reset();
    fuzzread::EndInput();
    return 0;
}
