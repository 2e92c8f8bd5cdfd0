// Fuzzes the configuration readers on the disk files as the game reads them: the input is written
// as config.xxx, speed.xxx and a palette file, then the button reader, the three speed-file
// readers (the options dialog's, the initial load's and start-up's own), the palette table and
// the palette dialog's reader run over it. Any bytes must give values or a clear failure.
#include "FuzzReaders.h"

#include "flow/TextIo.h"
#include "flow/Config.h"
#include "flow/Dialogs.h"
#include "flow/FighterTable.h"
#include "shell/Device.h"
#include "state/ConfigValues.h"
#include "state/FighterState.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzread::EnterScratch({"common/config", "palette"});
    flowtext::SetRawWriterForTests(fuzzread::PlainWrite);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzread::WriteGameFile("common\\config\\config.xxx", data, size);
    fuzzread::WriteGameFile("common\\config\\speed.xxx", data, size);
    fuzzread::WriteGameFile("palette\\SPcolor.xxx", data, size);
    ResetConfig();
    ReadButtonConfig();
    int32_t speed = 0, unlock = 0;
    ReadSpeedDialog(speed, unlock);
    ReadSpeedInitialLoad();
    if (std::strlen(SaveName) >= sizeof SaveName) std::abort();
    Init();
    if (GameSpeed < 1 || GameSpeed > 10) std::abort();
    LoadPaletteTable();
    int32_t argb[4] = {};
    int count = 0;
    ReadPaletteFile("SPcolor.xxx", argb, count);
    if (count < 0 || count > 4) std::abort();
    fuzzread::EndInput();
    return 0;
}
