// Fuzzes the readers of a fighter's per-action files: attack, motion, repeat and grip files and
// the command engine's attack records all read their numbers through ReadCachedInts, and the
// motion line through ReadMotionLine, whose values the frame motion then applies. The input is
// cached as the current action's attack file, motion line and cover file of player 1; the numbers
// are read at every count the callers use, one frame of motion and scale runs on them, and the
// cover piece is cut from a small frame picture and drawn.
#include "FuzzReaders.h"

#include <string>

#include "fighter/Actions.h"
#include "fighter/FrameMotion.h"
#include "fighter/FrameTextures.h"
#include "render/FighterDraw.h"
#include "state/FighterState.h"

namespace {
// A 4 x 8 picture (24-bit BMP): the frame the cover piece is cut from.
std::string FramePicture() {
    std::string b(54 + 8 * 12, '\x40');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(b.size()));
    put32(6, 0);
    put32(10, 54);
    put32(14, 40);
    put32(18, 4);
    put32(22, 8);
    put32(26, 1 | (24u << 16));
    put32(30, 0);
    put32(34, 8 * 12);
    put32(38, 2835);
    put32(42, 2835);
    put32(46, 0);
    put32(50, 0);
    return b;
}
const std::string g_picture = FramePicture();
} // namespace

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

    // The cover file: four numbers, the piece of the frame drawn over the held body.
    fuzzread::PutBlock("fz0\\act_cover_001.txt", data, size);
    fuzzread::PutBlock("fz0\\act_001.abdc", reinterpret_cast<const uint8_t*>(g_picture.data()), g_picture.size());
    if (ReplaceFrameTexture(1, "fz0\\act_001.abdc")) {
        Player1.Action = 30;
        Player1.FrameNo = 1;
        DrawCover(1);
    }
    ResetFrameTextures();
    fuzzread::EndInput();
    return 0;
}
