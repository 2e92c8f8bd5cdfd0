// Fuzzes the readers of page texts (the room scene's page files, shown through the page-text
// window) and of the texts the message windows show: the input is cached as the current page
// file, loaded by the page-text window's own step and laid out at every typing position the
// window reaches; the same bytes are opened as a message window's text and scanned by the
// layout steps. Two-byte characters at any place, no ';', no zero byte: never a read past the
// text, never a cut inside a character.
#include "FuzzReaders.h"

#include <string>

#include "shell/Device.h"
#include "shell/TextWindow.h"
#include "state/ModeFlags.h"
#include "state/SceneState.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzread::EnterScratch({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetTextWindows();
    GameMode = 5;
    LoadingScreen = 1;  // the layout runs, the font is not asked to draw
    std::snprintf(DramaFolder, sizeof DramaFolder, "common\\event");
    DramaFolderNo = 0;
    std::snprintf(DramaName, sizeof DramaName, "drama1");
    DramaPage = 0;
    fuzzread::PutBlock("common\\event0\\drama1_000.txt", data, size);
    DrawInfoWindow();
    if (PageText[sizeof PageText - 1] != 0 && std::strlen(PageText) >= sizeof PageText) std::abort();
    for (int i = 0; i < 3; ++i) DrawInfoWindow();  // typing on, no reload

    // The layout steps over the text as loaded, at the window's and at odd line widths.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int32_t len = static_cast<int32_t>(size > 1023 ? 1023 : size);
    const int32_t stop = FindTextStop(text.c_str(), len);
    if (stop < 0 || stop > len) std::abort();
    for (int32_t bpl : {2, 3, 48, 94}) {
        (void)CountTextBreaks(text.c_str(), len, bpl);
        for (int32_t n : {0, 1, len / 2, len}) {
            ScrolledText out;
            ScrollText(text.c_str(), n, len, bpl, 3, out);
            if (out.OutLen < 0 || out.OutLen >= static_cast<int32_t>(sizeof out.Out)) std::abort();
            const int32_t whole = WholeCharCount(text.c_str(), len, n);
            if (whole < 0 || whole > n) std::abort();
        }
    }
    MessageWindow w;
    OpenMessageWindow(w, 24, text.c_str(), 10, 10, 500, 200, 255, 255, 255, 0);
    SetMessageText(w, text.c_str());
    CloseMessageWindow(w);
    LoadingScreen = 0;
    fuzzread::EndInput();
    return 0;
}
