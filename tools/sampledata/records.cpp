// Sample configuration, saves, palettes, the effect sheet and the per-fighter packs that the
// initial load and the fight set-up read:
//   common\config\config.xxx, config2.xxx, speed.xxx, initial.sav, com_000.sav .. com_099.sav
//   common\save\default.sav
//   palette\*.xxx (the eight presets and two more to choose from)
//   common\effect\effect_001.abdc (spark sheet: six kinds in rows, five frames in columns)
//   for each playable fighter "1A".."21A": pack set 0 of "<code>0" with the status-screen and
//   stage pictures, and pack set 1 of "<code>0\stage" with the stage picture.
#include <cstdio>
#include <string>
#include <vector>

#include "Writers.h"
#include "flow/FighterTable.h"
#include "flow/Save.h"
#include "flow/TextIo.h"

namespace {

using namespace sampledata;

// The record of a fighter at a level, built like a generated computer record.
SaveRecord LevelRecord(int fighterNo, int level, int skills) {
    SaveRecord r;
    std::snprintf(r.Name, sizeof r.Name, "%s", FighterDisplayName(fighterNo)[0] ? FighterDisplayName(fighterNo) : "Guest");
    int life = level / 2;
    if (fighterNo == 11 || fighterNo == 17 || fighterNo == 20 || fighterNo == 21) life = level < 5 ? 1 : level / 5;
    if (life == 0) life = 1;
    int stamina = 5;
    if (level >= 20) stamina = level >= 40 ? 9 : level / 4;
    r.Status = level * 10000000 + life * 100000 + stamina * 10000 + level * 100 + level;
    r.Skills = skills;
    r.Score = 0;
    r.ItemBits = level > 1 ? 24 : 0;
    r.ItemCounts[0] = level > 1 ? (level / 10 ? level / 10 * 11000 : 11000) : 0;
    return r;
}

std::string SaveFileText(int level, int skills) {
    std::string text;
    for (int n = 1; n <= 25; ++n) text += FormatSaveRecord(LevelRecord(n, level, skills));
    return flowtext::ToCrLf(text);
}

uint32_t SampleColour(int n) {
    static const uint32_t kColours[] = {kRed, kBlue, kGreen, kYellow, Rgb(200, 60, 200), Rgb(40, 190, 200),
                                        Rgb(240, 140, 40)};
    return kColours[(n - 1) % 7];
}

// The spark sheet: row k = spark kind k + 1, column j = frame j + 1, 64 x 64 cells.
Canvas EffectSheet() {
    Canvas c(5 * 64, 6 * 64, kClear);
    const uint32_t kinds[6] = {kWhite, kYellow, Rgb(255, 140, 40), kBlue, kGreen, Rgb(230, 60, 230)};
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 5; ++col) {
            const int cx = col * 64 + 32, cy = row * 64 + 32, r = 6 + col * 5;
            for (int ray = 0; ray < 8; ++ray) {
                static const int dx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
                static const int dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
                DrawLine(c, cx, cy, cx + dx[ray] * r, cy + dy[ray] * r, kinds[row], 2);
            }
            FillCircle(c, cx, cy, 4 + (4 - col), kWhite);
        }
    }
    return c;
}

// The status screen's backdrop of a fighter: the figure large on a dark field with its name.
Canvas StatusPicture(int n) {
    Canvas c(256, 192, kBlack);
    FillGradient(c, Rgb(20, 20, 60), Rgb(60, 60, 120));
    DrawFighter(c, 64, 170, 140, SampleColour(n), Rgb(240, 210, 170), 0);
    DrawLabel(c, 130, 20, std::to_string(n) + "A", kWhite, 3);
    DrawLabel(c, 130, 60, FighterDisplayName(n), kYellow, 2);
    DrawLabel(c, 130, 150, "STATUS", kGrey, 2);
    return c;
}

// A stage: sky, floor and a few posts so the camera's movement can be seen.
Canvas StagePicture(int n) {
    Canvas c(1000, 750, kBlack);
    FillGradient(c, Rgb(90, 140, 220), Rgb(200, 220, 240));
    FillRect(c, 0, 600, 1000, 150, Rgb(90, 70, 50));
    for (int x = 50; x < 1000; x += 150) FillRect(c, x, 480, 20, 120, Rgb(60, 50, 40));
    DrawLabel(c, 20, 20, "STAGE " + std::to_string(n) + "A", kWhite, 3);
    return c;
}

}  // namespace

void WriteSampleRecords(const std::string& root) {
    // Buttons: keyboard file with the defaults; pad file with player 1's pad buttons.
    WritePlayerFile(DataPath(root, "common\\config\\config.xxx"), "102\r\n100\r\n103\r\n101\r\n105\r\n104QAWS Z");
    WritePlayerFile(DataPath(root, "common\\config\\config2.xxx"),
               "102\r\n100\r\n103\r\n101\r\n105\r\n104\r\n102\r\n100\r\n103\r\n101\r\n105\r\n104");
    WritePlayerFile(DataPath(root, "common\\config\\speed.xxx"), "4\r\n0\r\ndefault.sav\r\n0\r\n");

    // Saves: the template and the player's save start every fighter at level 1 with guard.
    const std::string fresh = SaveFileText(1, 0x10);
    WriteBytes(DataPath(root, "common\\config\\initial.sav"), fresh);
    WritePlayerFile(DataPath(root, "common\\save\\default.sav"), fresh);
    // Computer records by level, every fighter in each.
    for (int level = 0; level <= 99; ++level) {
        char name[64];
        std::snprintf(name, sizeof name, "common\\config\\com_%03d.sav", level);
        WriteBytes(DataPath(root, name), SaveFileText(level < 1 ? 1 : level, 0x7FFFF));
    }

    // Palettes: the eight presets with their defaults, and two more for the colour dialog.
    for (int i = 0; i < kPaletteSlots; ++i) {
        char text[80];
        std::snprintf(text, sizeof text, "%d\r\n%d\r\n%d\r\n%d", kPaletteDefaults[i][0], kPaletteDefaults[i][1],
                      kPaletteDefaults[i][2], kPaletteDefaults[i][3]);
        WritePlayerFile(DataPath(root, std::string("palette\\") + kPaletteFileNames[i]), text);
    }
    WritePlayerFile(DataPath(root, "palette\\crimson.xxx"), "255\r\n220\r\n40\r\n40");
    WritePlayerFile(DataPath(root, "palette\\sea.xxx"), "255\r\n40\r\n120\r\n220");

    // The spark sheet, read from disk by the initial load.
    WritePng(DataPath(root, "common\\effect\\effect_001.abdc"), EffectSheet());

    // Per fighter: pack set 0 of "<code>0" (status screen and stage pictures, read from the cache
    // by the stage background loader), pack set 1 of "<code>0\stage" (the stage picture).
    for (int n = 1; n <= 21; ++n) {
        const std::string code = std::to_string(n) + "A";
        const std::string stage = EncodePng(StagePicture(n));
        WritePack(DataPath(root, code + "0"), 0,
                  {PackMember{"status_001.abdc", EncodePng(StatusPicture(n))}, PackMember{"stage_001.abdc", stage}});
        WritePack(DataPath(root, code + "0\\stage"), 1, {PackMember{"stage_001.abdc", stage}});
    }
}

std::string SampleStatusPicture(int n) { return sampledata::EncodePng(StatusPicture(n)); }
