// Fuzzes the readers of enemy files: the number lists of cached blocks (ReadBlockInts and
// ReadBlockNumbers, which the enemy tables and the stage-object motion lines use) and the enemy
// action's attack, pattern, repeat and throw-repeat files as an enemy's tick reads them. The
// input is each of those files; the enemy's kind and action come from its first two bytes.
#include "FuzzReaders.h"

#include "state/EnemySlots.h"
#include "state/FighterState.h"
#include "territory/BlockNumbers.h"
#include "territory/Enemy.h"
#include "territory/EnemyBehaviour.h"

namespace {
void Put(const char* stem, const EnemySlot& e, const uint8_t* data, size_t size) {
    char path[100];
    const int32_t kind = e.Kind;
    std::snprintf(path, sizeof path, "%dA%d\\%s_%s.txt", kind % 100, kind / 100, e.ActionName, stem);
    fuzzread::PutBlock(path, data, size);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzread::EnterScratch({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::shared_ptr<FileBlock> b = NewFileBlock(static_cast<int32_t>(size > 65536 ? 65536 : size));
        if (b->Header) std::memcpy(b->Data, data, static_cast<size_t>(b->Header));
        int32_t ints[10];
        double numbers[10];
        if (ReadBlockInts(*b, ints, 10) > 10 || ReadBlockNumbers(*b, numbers, 10) > 10) std::abort();
    }
    ResetEnemySlots();
    ResetFighters();
    EnemySlot& e = EnemySlots[0];
    e.Kind = size > 0 ? 1 + data[0] % 21 : 1;
    e.Action = size > 1 ? data[1] % 90 : 1;
    e.Frame = 1;
    e.Facing = 1;
    e.Speed = 30;
    e.Pos.X = 400;
    e.Pos.Y = 300;
    // The name the action gets; then its files hold the input.
    SetEnemyActionName(0);
    Put("attack", e, data, size);
    Put("pt_001", e, data, size);
    Put("repeat_001", e, data, size);
    Put("srepeat_001", e, data, size);
    SetEnemyActionName(0);
    MoveEnemyByPattern(0);
    StepEnemyRepeat(0);
    fuzzread::EndInput();
    return 0;
}
