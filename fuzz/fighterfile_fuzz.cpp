// Fuzzes the readers of a fighter's per-action files: attack, motion, repeat and grip files and
// the command engine's attack records all read their numbers through ReadCachedInts, and the
// motion line through ReadMotionLine, whose values the frame motion then applies. The input is
// cached as the current action's attack file and motion line of player 1; the numbers are read at
// every count the callers use, and one frame of motion and scale runs on them.
#include "FuzzReaders.h"

#include "fighter/Actions.h"
#include "fighter/FrameMotion.h"
#include "state/FighterState.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzread::EnterScratch({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFighters();
    std::snprintf(Player1.FighterId, sizeof Player1.FighterId, "fz");
    std::snprintf(Player1.ActionName, sizeof Player1.ActionName, "act");
    Player1.Form = 0;
    Player1.FrameNo = 1;
    fuzzread::PutBlock("fz0\\act_attack.txt", data, size);
    fuzzread::PutBlock("fz0\\act_pt_001.txt", data, size);

    // Every count a reader asks for: repeat files 2, grips 5, body hits 4, records 8, attacks 9.
    for (int count : {1, 2, 3, 4, 5, 8, 9}) {
        int32_t values[9];
        for (int32_t& v : values) v = 0x5a5a5a5a;
        const int n = ReadCachedInts("fz0\\act_attack.txt", values, count);
        if (n < 0 || n > count) std::abort();
        for (int i = count; i < 9; ++i)
            if (values[i] != 0x5a5a5a5a) std::abort();  // nothing written past the asked count
    }
    MotionLine line;
    if (!ReadMotionLine(1, line) || line.Count < 0 || line.Count > 5) std::abort();
    FrameScale(1);
    FrameMotion(1);
    fuzzread::EndInput();
    return 0;
}
