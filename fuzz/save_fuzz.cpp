// Fuzzes the save-record readers: the input is a save file. The record parser runs over it, every
// record's status word is unpacked, and the side loader reads it from "common\save" for a fighter
// number taken from the first byte (so records past the first are reached), then saves the side
// back, which reads the temporary copy the load wrote.
#include "FuzzReaders.h"

#include "flow/TextIo.h"
#include <string>

#include "flow/Save.h"
#include "state/ConfigValues.h"
#include "state/FighterState.h"
#include "state/ModeFlags.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzread::EnterScratch({"common/config", "common/save"});
    flowtext::SetRawWriterForTests(fuzzread::PlainWrite);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const SaveRecord& r : ParseSaveRecords(text)) {
        if (r.Name[sizeof r.Name - 1] != 0) std::abort();
        (void)UnpackStatus(r.Status);
    }
    fuzzread::WriteGameFile("common\\save\\fz.sav", data, size);
    ResetFighters();
    GameMode = 0;
    Player1.FighterNo = size ? 1 + data[0] % 24 : 1;
    LoadSide(1, "fz.sav");
    if (Player1.SaveData.Name[sizeof Player1.SaveData.Name - 1] != 0) std::abort();
    SaveSide(1, "fz.sav");
    fuzzread::EndInput();
    return 0;
}
