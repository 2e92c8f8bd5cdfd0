// Common sounds: the announcer, menu, round music and cutting sounds under common\ot, the hit and
// guard sounds under common\common\ot, and the extra voices under ot.
#include "Samples.h"
#include "Writers.h"

#include <cstdio>
#include <string>

namespace {

// One effect file to write: its game path under the data root, the pitch of its tone in hertz and
// its length in milliseconds, handed on to WriteWave unchanged.
struct Tone {
    const char* Path;
    double Hz;
    int Ms;
};

// Short effects: a distinct pitch each, so they can be told apart by ear.
const Tone kEffects[] = {
    {"common\\ot\\Ready.ot", 440, 400},        {"common\\ot\\Go!.ot", 660, 300},
    {"common\\ot\\Perfect.ot", 880, 500},      {"common\\ot\\sunrise.ot", 520, 500},
    {"common\\ot\\timeout.ot", 330, 500},      {"common\\ot\\ko.ot", 220, 500},
    {"common\\ot\\ground.ot", 110, 120},       {"common\\ot\\recover.ot", 390, 120},
    {"common\\ot\\decide.ot", 990, 100},       {"common\\ot\\selectmove.ot", 1200, 50},
    {"common\\ot\\deny.ot", 150, 150},         {"common\\ot\\picon.ot", 1500, 80},
    {"common\\ot\\ClearedA.ot", 784, 600},     {"common\\ot\\Ex.ot", 700, 200},
    {"common\\ot\\bad.ot", 180, 200},          {"common\\ot\\bigger.ot", 600, 150},
    {"common\\ot\\minimize.ot", 300, 150},     {"common\\ot\\cutFin.ot", 1046, 200},
    {"common\\ot\\cutmove.ot", 1318, 40},      {"common\\ot\\dofu.ot", 90, 150},
    {"common\\ot\\drink.ot", 500, 150},        {"common\\ot\\eat.ot", 450, 150},
    {"common\\ot\\fire.ot", 250, 250},         {"common\\ot\\gardcancel.ot", 820, 100},
    {"common\\ot\\growl.ot", 80, 300},         {"common\\ot\\gsc.ot", 350, 100},
    {"common\\ot\\gsn.ot", 370, 100},          {"common\\ot\\gsy.ot", 400, 100},
    {"common\\ot\\levelup.ot", 1000, 400},     {"common\\ot\\prrr.ot", 1400, 200},
    {"common\\ot\\skn.ot", 610, 100},          {"common\\ot\\title.ot", 523, 800},
    {"common\\ot\\zu.ot", 120, 150},           {"common\\ot\\fv_003.ot", 640, 200},
    {"common\\ot\\エア.ot", 900, 100},         {"common\\ot\\ガード小.ot", 760, 80},
    {"common\\ot\\ブロ.ot", 840, 80},          {"common\\ot\\打撃小.ot", 200, 80},
    {"common\\ot\\打撃中.ot", 170, 100},       {"common\\ot\\打撃大.ot", 140, 120},
    {"common\\ot\\投げキャッチ.ot", 260, 120}, {"common\\common\\ot\\dofu.ot", 90, 150},
    {"common\\common\\ot\\picon.ot", 1500, 80}, {"common\\common\\ot\\pin.ot", 1700, 60},
    {"common\\common\\ot\\ガード小.ot", 760, 80}, {"common\\common\\ot\\ブロ.ot", 840, 80},
    {"common\\common\\ot\\打撃小.ot", 200, 80}, {"common\\common\\ot\\打撃中.ot", 170, 100},
    {"common\\common\\ot\\打撃大.ot", 140, 120}, {"common\\common\\ot\\投げキャッチ.ot", 260, 120},
};

} // namespace

// Writes the table's effects in order, then twelve round tracks and eleven voices. Each game path
// is joined to the data root by DataPath before writing. Entries that share a name but lie in
// different folders, such as dofu.ot under common\ot and common\common\ot, are separate files.
void WriteSampleCommon(const std::string& root) {
    using namespace sampledata;
    for (const Tone& t : kEffects) WriteWave(DataPath(root, t.Path), t.Hz, t.Ms, 0.5);
    // Round music "common\ot\round_%03d.ot": a low hum per number, 1.5 s (it loops).
    for (int n = 1; n <= 12; ++n) {
        char path[64];
        // %03d pads the number to three digits, so n = 7 gives "common\ot\round_007.ot". That path
        // is about 24 characters, well within the 64-byte buffer.
        std::snprintf(path, sizeof path, "common\\ot\\round_%03d.ot", n);
        // The pitch climbs 20 Hz per round: round 1 gets 110 + 20 = 130 Hz and round 12 gets 350
        // Hz. This keeps every round's hum distinct.
        WriteWave(DataPath(root, path), 110.0 + 20.0 * n, 1500, 0.25);
    }
    // Extra voices "ot\fv_%03d.ot", 1 to 11.
    for (int n = 1; n <= 11; ++n) {
        char path[64];
        // These land in the top-level ot folder, so fv_003 here does not clash with the
        // common\ot\fv_003.ot effect in the table.
        std::snprintf(path, sizeof path, "ot\\fv_%03d.ot", n);
        // The pitch steps by 40 Hz: voice 1 is 540 Hz and voice 11 is 940 Hz.
        WriteWave(DataPath(root, path), 500.0 + 40.0 * n, 250, 0.4);
    }
}
