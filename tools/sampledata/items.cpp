// Sample items: the item sheet "common\I0\stage_001.abdc" (one 32 x 32 cell per kind 21..60,
// eight cells a row, each a coloured token with the mark of what it does) and the pattern files of
// "common\I0\stage": lying items bob up and down on two lines, thrown objects fly forward for
// twelve drawn frames, and an object that strikes flashes on three lines that nobody can touch.
// Every kind has a short description "<kind>_exp0.txt" for the item menu.
#include <cstdio>
#include <string>
#include <vector>

#include "Samples.h"
#include "Writers.h"

namespace {

using namespace sampledata;

constexpr int kCell = 32;
constexpr int kFirstKind = 21, kLastKind = 60;

// Top-left corner of a kind's cell on the sheet.
void CellOf(int kind, int& x, int& y) {
    const int i = kind - kFirstKind;
    x = (i % 8) * kCell;
    y = (i / 8) * kCell;
}

uint32_t KindColour(int kind) {
    switch (kind) {
    case 32: case 36: case 37: case 47: return Rgb(240, 80, 90);    // food and heals: red
    case 34: case 40: case 52: return Rgb(250, 210, 60);             // gauge: gold
    case 38: case 39: case 44: return Rgb(90, 160, 250);             // buffs: blue
    case 41: case 42: return Rgb(170, 90, 230);                      // size: violet
    case 48: case 53: return Rgb(80, 220, 220);                      // time: cyan
    case 49: case 50: return Rgb(90, 220, 110);                      // calls: green
    default: return kind <= 30 ? Rgb(230, 230, 230) : Rgb(230, 150, 60);
    }
}

// The mark on a token, by what the kind does, centred on (cx, cy): a cross on food and heals,
// a bolt on the gauge, an arrow on buffs, rings on size changes, a clock face on time, an
// exclamation mark on calls, a diamond on the rest. Like a game's item, it carries no number.
void KindMark(Canvas& c, int kind, int cx, int cy) {
    const uint32_t ink = Rgb(30, 30, 40);
    switch (kind) {
    case 32: case 36: case 37: case 47:
        FillRect(c, cx - 2, cy - 7, 5, 15, kWhite);
        FillRect(c, cx - 7, cy - 2, 15, 5, kWhite);
        break;
    case 34: case 40: case 52:
        DrawLine(c, cx + 3, cy - 8, cx - 3, cy, ink, 3);
        DrawLine(c, cx - 3, cy, cx + 3, cy, ink, 3);
        DrawLine(c, cx + 3, cy, cx - 3, cy + 8, ink, 3);
        break;
    case 38: case 39: case 44:
        DrawLine(c, cx, cy - 8, cx, cy + 7, kWhite, 3);
        DrawLine(c, cx, cy - 8, cx - 6, cy - 2, kWhite, 3);
        DrawLine(c, cx, cy - 8, cx + 6, cy - 2, kWhite, 3);
        break;
    case 41: case 42:
        DrawCircle(c, cx, cy, 8, kWhite, 2);
        FillCircle(c, cx, cy, 3, kWhite);
        break;
    case 48: case 53:
        DrawCircle(c, cx, cy, 8, ink, 2);
        DrawLine(c, cx, cy, cx, cy - 6, ink, 2);
        DrawLine(c, cx, cy, cx + 5, cy, ink, 2);
        break;
    case 49: case 50:
        FillRect(c, cx - 1, cy - 8, 4, 10, ink);
        FillRect(c, cx - 1, cy + 4, 4, 4, ink);
        break;
    default:
        for (int d = 0; d <= 6; ++d) DrawLine(c, cx - (6 - d), cy - d, cx + (6 - d), cy - d, ink);
        for (int d = 1; d <= 6; ++d) DrawLine(c, cx - (6 - d), cy + d, cx + (6 - d), cy + d, ink);
        break;
    }
}

std::string Sheet() {
    Canvas c(8 * kCell, 5 * kCell, kClear);
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        int x, y;
        CellOf(kind, x, y);
        FillCircle(c, x + kCell / 2, y + kCell / 2, 13, KindColour(kind));
        DrawCircle(c, x + kCell / 2, y + kCell / 2, 14, Rgb(255, 255, 255), 2);
        KindMark(c, kind, x + kCell / 2, y + kCell / 2);
    }
    return EncodePng(c);
}

std::string Line(int dx, int dy, int kind, const char* scale, int angle, int noTouch) {
    int x, y;
    CellOf(kind, x, y);
    char text[120];
    std::snprintf(text, sizeof text, "%d %d %d %d %d %d %s %d 0 %d\r\n", dx, dy, x, y, x + kCell, y + kCell, scale, angle,
                  noTouch);
    return text;
}

} // namespace

void WriteSampleItems(const std::string& root) {
    const std::string sheet = Sheet();
    WriteBytes(DataPath(root, "common\\I0\\stage_001.abdc"), sheet);
    WritePack(DataPath(root, "common\\I0"), 1, {{"stage_001.abdc", sheet}});

    std::vector<PackMember> texts;
    char name[80];
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        // Lying and picked: bob by one step up, one step down.
        std::snprintf(name, sizeof name, "%d_pt_001.txt", kind);
        texts.push_back({name, Line(0, -1, kind, "1.0", 0, 0)});
        std::snprintf(name, sizeof name, "%d_pt_002.txt", kind);
        texts.push_back({name, Line(0, 1, kind, "1.0", 0, 0)});
        // Thrown: forward and spinning.
        for (int f = 1; f <= 12; ++f) {
            std::snprintf(name, sizeof name, "%d_Movept_%03d.txt", kind, f);
            texts.push_back({name, Line(-6, f <= 6 ? -1 : 1, kind, "1.0", f * 30, 0)});
        }
        // Struck: a growing flash nobody can touch.
        for (int f = 1; f <= 3; ++f) {
            std::snprintf(name, sizeof name, "%d_Hitpt_%03d.txt", kind, f);
            texts.push_back({name, Line(0, 0, kind, f == 1 ? "1.2" : f == 2 ? "1.5" : "1.8", 0, 1)});
        }
        std::snprintf(name, sizeof name, "%d_exp0.txt", kind);
        texts.push_back({name, "Item " + std::to_string(kind) + ": small punch uses it, small kick drops it.;\r\n"});
    }
    WritePack(DataPath(root, "common\\I0\\stage"), 1, {}, texts);
    // The chime of the item the dojo master leaves to a student who has learnt every ability.
    WriteWave(DataPath(root, "common\\I0\\stage\\91_Hit001.ot"), 1046.5, 250, 0.4);
}
