// Fuzzes the readers of option (shot) files: a shot of the input's letter, movement pattern and
// angle is added to the player's and to the enemy list, and each list is stepped (which moves
// them) and hit-tested against player 1 for a few dozen ticks; every text file the steps read (attack
// records, reaction lines, repeat lines, motion lines) holds the input.
#include "FuzzWrap.h"
#include "FuzzReaders.h"

#include "objects/OptionObjects.h"
#include "state/FighterState.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzread::EnterScratch({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    ResetFighters();
    for (FighterState* f : {&Player1, &Player2}) {
        std::snprintf(f->FighterId, sizeof f->FighterId, "%s", f == &Player1 ? "1A" : "3A");
        f->Life = 1000;
        f->MaxLife = 1000;
        f->PosX = f == &Player1 ? 420 : 700;
        f->PosY = 500;
    }
    fuzzwrap::SetInput(data + 3, size - 3);
    std::lock_guard<std::recursive_mutex> lock(OptionLock());
    for (OptionObject** list : {&PlayerOptionList, &EnemyOptionList}) {
        AddOption(list, "3A0", 'A' + data[0] % 6, 400, 480, 100.0f, (data[1] % 8) * 45, data[1] & 0x80 ? -1 : 1,
                  data[2] % 64);
        // The walk the round's tick makes: step every node, hit-test the live ones, free the
        // list once none is alive.
        for (int tick = 0; tick < 40 && *list; ++tick) {
            bool anyAlive = false;
            for (OptionObject* node = *list; node && *list;) {
                UpdateOption(list, &node);
                if (node->State != OptionGone) {
                    anyAlive = true;
                    if (list == &EnemyOptionList) CheckOptionHitPlayer(&node);
                }
                node = node->Next;
            }
            if (!anyAlive && *list) FreeOptionList(list);
        }
        FreeOptionList(list);
    }
    fuzzwrap::g_input.reset();
    fuzzread::EndInput();
    return 0;
}
