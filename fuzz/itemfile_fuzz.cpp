// Fuzzes the readers of item-object pattern files: the input is cached as the stand, move and
// hit pattern lines of one object kind, and each group's line is read. The scale is a float read
// from the file: whatever it holds, the reader returns it and the values as parsed.
#include "FuzzReaders.h"

#include "objects/ItemObjects.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzread::EnterScratch({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const char* stem : {"pt_", "Movept_", "Hitpt_"}) {
        char path[96];
        std::snprintf(path, sizeof path, "common\\I0\\stage\\7_%s001.txt", stem);
        fuzzread::PutBlock(path, data, size);
    }
    for (int32_t group = 0; group <= 6; ++group) {
        ItemPatternLine line;
        if (!ReadItemPatternLine(group, 7, 1, line)) std::abort();
    }
    fuzzread::EndInput();
    return 0;
}
