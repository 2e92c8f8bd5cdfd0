// Fuzzes the readers of talk files (the speech balloons of a story scene in touch mode): a first
// line of text, then the balloon's place, its rectangle of the stage picture, turn, time to live
// and colour. Every text file the balloons look up (the meter variants A..D, EX, KL and the
// frame's plain file) holds the input after its first four bytes, which pick the drama frame,
// the meters, the pointer and the font height; the balloons are added, fitted to their text,
// placed, faded and aged over a few dozen drawn frames. The same bytes go through the talk-line
// parser and the balloon's text scan directly. Any bytes: no crash, no read past the text, no
// undefined arithmetic in the fitting and placing.
#include "FuzzWrap.h"
#include "FuzzReaders.h"

#include <vector>

#include "platform/Graphics.h"
#include "render/StagePictures.h"
#include "shell/Device.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "state/FighterState.h"
#include "state/SceneState.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/EventActor.h"
#include "story/Talk.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzread::EnterScratch({});
    SetupScreenGeometry(1024, 768);
    static const std::vector<uint32_t> px(16 * 16, 0xFFFFFFFFu);
    StageTexture = platform::CreateTextureFromPixels(px.data(), 16, 16);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const char* text = reinterpret_cast<const char*>(data + 4);
    const size_t n = size - 4;
    {
        // An exact-size copy: a read past the end is caught by the address sanitizer.
        std::vector<char> bytes(text, text + n);
        TalkLine line;
        if (ParseTalkLine(bytes.empty() ? nullptr : bytes.data(), bytes.size(), line) &&
            strnlen(line.Text, sizeof line.Text) >= sizeof line.Text)
            std::abort();
        TalkNode node;
        std::memcpy(node.Text, line.Text, sizeof node.Text);
        ScanTalkText(node);
        if (node.Length < 0 || node.Length >= static_cast<int32_t>(sizeof node.Text)) std::abort();
    }

    ResetTalk();
    ResetFighters();
    ResetDramaMeters();
    std::snprintf(DramaFolder, sizeof DramaFolder, "%s", "3A");
    DramaFolderNo = 0;
    std::snprintf(DramaName, sizeof DramaName, "%s", "drama2");
    GymScore = 0;
    DOc[0] = data[0];
    static const int32_t kMeters[] = {0, 100, 200, 260, 300, -1, -260, -300};
    Slo = kMeters[data[1] & 7];
    Sli = kMeters[(data[1] >> 3) & 7];
    LogFont.Height = 8 + (data[2] & 31);
    fuzzwrap::SetInput(data + 4, n);
    for (int frame = 0; frame < 40; ++frame) {
        // The pointer's sum picks the variant (odd), the plain file (even) and how often a line
        // is read; the frame moves on every few draws.
        const int32_t s = data[3] + frame;
        MousePoint.x = s;
        MousePoint.y = 0;
        if (frame % 8 == 7) DOc[0] = DOc[0] + 1;
        ShowTalk();
        if (CountTalk() > kTalkListLimit) std::abort();
    }
    ResetTalk();
    LogFont.Height = 16;
    fuzzwrap::g_input.reset();
    fuzzread::EndInput();
    return 0;
}
