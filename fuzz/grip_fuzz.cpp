// Fuzzes the readers of grip files: the holder's grip line ("_Smag": point, the turn it gives
// the held body, draw-behind flag, hold damage) and the held body's grip point ("_Nmag"), as the
// holds of the fight read them. Every text file the holds look up holds the input after its
// first six bytes, which set the fighters' turns, facings, scales and frame sizes; then every
// kind of hold runs: fighter on fighter both ways, companions riding and holding, enemy holding
// a fighter (the gated and the older rule) and a fighter holding an enemy. Any bytes: no crash,
// no undefined arithmetic in the placement, the turn of the grip points or the damage.
#include "FuzzWrap.h"
#include "FuzzReaders.h"

#include "combat/Contacts.h"
#include "state/EnemySlots.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzread::EnterScratch({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) return 0;
    ResetFighters();
    ResetEnemySlots();
    static const int32_t kScales[] = {100, 50, 150, 200};
    static const int32_t kTurns[] = {0, 90, 180, 270, 45, -30, 720, 359};
    for (int side : {1, 2}) {
        FighterState& f = Fighter(side);
        const uint8_t b = data[side - 1];
        std::snprintf(f.FighterId, sizeof f.FighterId, "%s", side == 1 ? "1A" : "3A");
        std::snprintf(f.ActionName, sizeof f.ActionName, "%s", "throw");
        f.Form = 0;
        f.FrameNo = 1 + (b & 3);
        f.Life = 1000;
        f.MaxLife = 1000;
        f.Level = b & 8 ? 5 : 0;
        f.Attack = 10;
        f.Defence = 5;
        f.PosX = side == 1 ? 400 : 460;
        f.PosY = 500;
        f.Facing = b & 4 ? -1 : 1;
        f.FlipY = b & 16 ? -1 : 1;
        f.Scale = kScales[(b >> 5) & 3];
        f.Rotation = kTurns[(data[2] >> (side == 1 ? 0 : 3)) & 7];
        f.Action = (b & 0x80) ? 67 : 30;
        f.ImageInfo.Width = 64 << (data[3] & 3);
        f.ImageInfo.Height = 64 << ((data[3] >> 2) & 3);
        f.Opt1Phase = 1;
        f.Opt2Phase = 1;
        std::snprintf(f.Opt1Name, sizeof f.Opt1Name, "%s", "option");
        std::snprintf(f.Opt2Name, sizeof f.Opt2Name, "%s", "option");
        f.Opt1FrameCounter = 1;
        f.Opt2FrameCounter = 2;
        f.Opt1Angle = (data[3] & 0x10) ? 400 : 0;
        f.Opt1Attach[0] = 80;
        f.Opt1Attach[1] = 120;
        f.Opt2Attach[0] = 80;
        f.Opt2Attach[1] = 120;
    }
    EnemySlot& e = EnemySlots[0];
    e.Kind = 1 + data[4] % 21;
    e.Frame = 1 + (data[4] >> 5);
    e.Facing = data[5] & 1 ? -1 : 1;
    e.Scale = kScales[(data[5] >> 1) & 3];
    e.Pos.X = 430;
    e.Pos.Y = 500;
    e.Life = 3 * 10000 + 500;
    e.ImageInfo.Width = 128;
    e.ImageInfo.Height = 256;
    std::snprintf(e.ActionName, sizeof e.ActionName, "%s", "throw");
    Paused = (data[5] & 0x80) ? -1 : 0;

    fuzzwrap::SetInput(data + 6, size - 6);
    FAttachToHolder();
    SAttachToHolder();
    FAttachOptionSlots();
    SAttachOptionSlots();
    FAttachToEnemy(0);
    SAttachToEnemy(0);
    AttachToEnemyOld(1, 0);
    AttachToEnemyOld(2, 0);
    FAttachEnemy(0);
    SAttachEnemy(0);
    Paused = 0;
    fuzzwrap::g_input.reset();
    fuzzread::EndInput();
    return 0;
}
