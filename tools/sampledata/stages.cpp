// Stage pictures and layer files:
//   %dA0 pack set 5 (texts): the loading / status screen layers status_%dpt_%03d.txt (layer 0
//     the whole status picture, layers 1-8 the skill marks) and the stage layers
//     stage_%dpt_%03d.txt (layer 19 the backdrop, layer 0 a drifting cloud with a repeat file)
//   3A0 pack set 5 (pictures): room_002.abdc, the story room and gallery sheet, with its layers
//     room_%dpt_%03d.txt (19 the room, 0 a lamp in front, 10-12 the drama meters, 13-14 the
//     gallery's scroll arrows)
// The status and stage pictures themselves (status_001.abdc, stage_001.abdc) come from
// records.cpp; the rectangles below are cut from their layouts (256 x 192 and 1000 x 750).
// SampleTitleSheet and SampleTitleTexts give the title sheet and its part and stand files in the
// layout the title screen cuts them from.
#include <cstdio>
#include <string>
#include <vector>

#include "Samples.h"
#include "Writers.h"

namespace {

using namespace sampledata;

// One layer file: X Y Left Top Right Bottom Scale Rotation Depth.
PackMember Layer(const char* kind, int layer, int frame, int x, int y, int l, int t, int r, int b, const char* scale,
                 int rotation, int depth) {
    char name[64], text[128];
    std::snprintf(name, sizeof name, "%s_%dpt_%03d.txt", kind, layer, frame);
    std::snprintf(text, sizeof text, "%d %d %d %d %d %d %s %d %d\r\n", x, y, l, t, r, b, scale, rotation, depth);
    return PackMember{name, text};
}

PackMember Repeat(const char* kind, int layer, int frame, int target, int count) {
    char name[64], text[32];
    std::snprintf(name, sizeof name, "%s_%drepeat_%03d.txt", kind, layer, frame);
    std::snprintf(text, sizeof text, "%d %d\r\n", target, count);
    return PackMember{name, text};
}

// The loading screen of a fighter: the status picture fills the screen; eight skill marks cut
// from the field beside the figure sit in a row along its foot, each blinking between two
// frames (shifted by a pixel).
void StatusLayers(std::vector<PackMember>& texts) {
    texts.push_back(Layer("status", 0, 1, 0, 0, 0, 0, 256, 192, "1.0", 0, 0));
    for (int i = 1; i <= 8; ++i) {
        const int x = 128 + (i - 1) * 15;
        texts.push_back(Layer("status", i, 1, x, 120, 140, 90, 152, 102, "1.0", 0, 0));
        texts.push_back(Layer("status", i, 2, x, 121, 140, 90, 152, 102, "1.0", 0, 0));
    }
}

// The fight stage of a fighter: the backdrop (1000 x 750 fitted to the 1024 x 768 screen) and
// a cloud that drifts over three frames, the last shown three times.
void StageLayers(std::vector<PackMember>& texts) {
    texts.push_back(Layer("stage", 19, 1, 0, 0, 0, 0, 1000, 750, "1.024", 0, 0));
    for (int f = 1; f <= 3; ++f) texts.push_back(Layer("stage", 0, f, 200 + 40 * f, 80, 300, 150, 420, 200, "1.0", 0, 0));
    texts.push_back(Repeat("stage", 0, 3, 2, 2));
}

// The story room of fighter 3A (also the drama gallery's room): a 1024 x 1024 sheet whose top
// 768 rows are the room and whose last rows hold the lamp, the meter bars and the arrows.
Canvas RoomSheet(int n) {
    Canvas c(1024, 1024, kBlack);
    FillRect(c, 0, 0, 1024, 768, Rgb(70, 50, 40));
    FillRect(c, 0, 560, 1024, 208, Rgb(110, 80, 50));
    FillRect(c, 120, 140, 260, 200, Rgb(150, 190, 230)); // a window
    FrameRect(c, 120, 140, 260, 200, Rgb(60, 40, 30), 8);
    // A shelf on the wall: books (their colours differ from folder to folder) and a potted plant.
    FillRect(c, 600, 150, 240, 10, Rgb(130, 90, 55));
    const uint32_t books[5] = {Rgb(180, 50, 50), Rgb(50, 90, 170), Rgb(60, 140, 80), Rgb(200, 170, 60), Rgb(130, 70, 150)};
    for (int k = 0; k < 7; ++k) {
        const int tall = 60 + (k * 13) % 25;
        FillRect(c, 610 + k * 22, 150 - tall, 18, tall, books[(k + n) % 5]);
        FillRect(c, 610 + k * 22, 150 - tall + 10, 18, 3, Rgb(240, 220, 150));
    }
    for (int r = 0; r < 30; ++r) FillRect(c, 776 + r / 6, 120 + r, 40 - r / 3, 1, Rgb(180, 95, 60));  // the pot
    FillCircle(c, 796, 100, 20, Rgb(60, 140, 70));
    FillCircle(c, 780, 110, 13, Rgb(50, 120, 60));
    FillCircle(c, 812, 108, 14, Rgb(70, 160, 80));
    // A speech balloon for the dramas' talk lines (400, 900)-(520, 980), and the one the drama
    // rules' fixed lines cut at (390, 620)-(485, 710) is a framed picture on the wall.
    FillRect(c, 400, 900, 120, 64, kWhite);
    FrameRect(c, 400, 900, 120, 64, Rgb(40, 40, 40), 2);
    for (int k = 0; k < 16; ++k) DrawLine(c, 420 + k, 964, 420 + k, 980 - k, kWhite);
    FillRect(c, 390, 620, 95, 90, Rgb(250, 245, 230));
    FrameRect(c, 390, 620, 95, 90, Rgb(60, 40, 30), 3);
    // Lamp, two frames (off, lit).
    FillRect(c, 0, 800, 60, 100, Rgb(90, 90, 60));
    FillRect(c, 60, 800, 60, 100, Rgb(250, 230, 120));
    // Meter bars: white, tinted by the layer colour.
    FillRect(c, 140, 800, 100, 20, kWhite);
    FillRect(c, 140, 830, 100, 20, kWhite);
    FillRect(c, 140, 860, 100, 20, kWhite);
    // Scroll arrows.
    for (int k = 0; k < 20; ++k) {
        DrawLine(c, 280 + k, 820 - k, 280 + k, 820 + k, kWhite);      // left arrow
        DrawLine(c, 339 - k, 820 - k, 339 - k, 820 + k, kWhite);      // right arrow
    }
    return c;
}

void RoomLayers(std::vector<PackMember>& texts) {
    texts.push_back(Layer("room", 19, 1, 0, 0, 0, 0, 1024, 768, "1.0", 0, 0));
    texts.push_back(Layer("room", 0, 1, 880, 420, 0, 800, 60, 900, "1.0", 0, 1));
    texts.push_back(Layer("room", 0, 2, 880, 420, 60, 800, 120, 900, "1.0", 0, 1));
    texts.push_back(Layer("room", 10, 1, 40, 700, 140, 800, 240, 820, "1.0", 0, 0));
    texts.push_back(Layer("room", 11, 1, 40, 730, 140, 830, 240, 850, "1.0", 0, 0));
    texts.push_back(Layer("room", 12, 1, 300, 730, 140, 860, 240, 880, "1.0", 0, 0));
    texts.push_back(Layer("room", 13, 1, 20, 360, 280, 800, 300, 840, "1.0", 0, 3));
    texts.push_back(Layer("room", 14, 1, 984, 360, 320, 800, 340, 840, "1.0", 0, 3));
}

} // namespace

void AddSampleRoom(int n, std::vector<PackMember>& pictures, std::vector<PackMember>& texts) {
    pictures.push_back(PackMember{"room_002.abdc", EncodePng(RoomSheet(n))});
    RoomLayers(texts);
}

Canvas SampleTitleSheet() {
    // 500 x 800: rows 0-374 are the title screen on the 500 x 375 grid; below them the menu
    // highlight cells at the places the title cuts them from, and the moving parts.
    Canvas c(500, 800, kBlack);
    Canvas screen(500, 375, kBlack);
    FillGradient(screen, Rgb(30, 10, 50), Rgb(120, 40, 60));
    for (int y = 0; y < 375; ++y)
        for (int x = 0; x < 500; ++x) c.Set(x, y, screen.At(x, y));
    FillRect(c, 0, 300, 500, 75, Rgb(40, 30, 30));

    struct Cell {
        int l, t, r, b;
        const char* label;
    };
    const Cell cells[] = {
        {23, 377, 224, 434, "STORY"},    {25, 738, 223, 778, "VERSUS"},  {232, 742, 384, 781, "NEW GAME"},
        {394, 743, 494, 785, "ARCADE"},  {262, 377, 486, 425, "BATTLE"}, {6, 437, 245, 494, "TRAINING"},
        {318, 440, 432, 493, "GALLERY"},
    };
    for (const Cell& k : cells) {
        FillRect(c, k.l, k.t, k.r - k.l, k.b - k.t, Rgb(20, 20, 40));
        FrameRect(c, k.l, k.t, k.r - k.l, k.b - k.t, Rgb(220, 200, 160), 2);
        DrawLabel(c, k.l + 8, k.t + (k.b - k.t) / 2 - 7, k.label, kWhite, 2);
    }
    // Title part 0: the name (two frames: dim, bright); part 1: a subtitle; part 2: an emblem;
    // part 3: the prompt that fades in.
    // The parts are drawn over the title screen: everything around their shapes is clear, and
    // each shape lies wholly inside the cell its part file cuts.
    FillRect(c, 0, 495, 500, 242, kClear);
    DrawLabel(c, 6, 510, "VANTLEAF", Rgb(160, 140, 80), 4);
    DrawLabel(c, 6, 560, "VANTLEAF", Rgb(250, 220, 120), 4);
    DrawLabel(c, 310, 504, "CUT AND FIGHT", kWhite, 1);
    FillCircle(c, 60, 650, 28, Rgb(200, 60, 60));
    DrawLabel(c, 140, 690, "PRESS A BUTTON", kWhite, 2);
    return c;
}

std::vector<PackMember> SampleTitleTexts() {
    std::vector<PackMember> t;
    auto part = [&t](int p, int frame, const char* text) {
        char name[48];
        std::snprintf(name, sizeof name, "stage_%dpt_%03d.txt", p, frame);
        t.push_back(PackMember{name, text});
    };
    // X Y Left Top Right Bottom Scale Rotation [StepX StepY] on the 500 x 375 grid.
    part(0, 1, "-200 60 0 500 300 550 1.0 0\r\n");
    part(0, 2, "100 60 0 550 300 600 1.0 0 12 0\r\n"); // slides in from the left
    part(1, 1, "190 120 300 500 420 515 1.0 0\r\n");
    part(2, 1, "40 200 30 620 90 680 1.0 0\r\n");
    for (int f = 2; f <= 4; ++f) {
        char text[64];
        std::snprintf(text, sizeof text, "40 200 30 620 90 680 1.0 %d\r\n", (f - 1) * 90);
        part(2, f, text);
    }
    part(3, 1, "160 330 130 685 330 705 1.0 0\r\n");
    // The standing figure (256 x 384 pictures) at the right of the 1024 x 768 screen.
    t.push_back(PackMember{"stand_0pt_001.txt", "720 300 0 0 256 384 1.0 0 0\r\n"});
    return t;
}

// A stage object of fighter 18A's stage: object 3 of room 0 (a crate cut from the backdrop's
// ground), standing in state A for one frame and then waiting in state W over two frames. The
// multi-screen stages that scan for objects are not started by any mode: these files are read
// by the object drawing when such a stage is driven.
void StageObjectFiles(std::vector<PackMember>& texts) {
    texts.push_back(PackMember{"stage\\3A_pt_001.txt", "600 560 40 600 120 680 1.0 0 0 0\r\n"});
    texts.push_back(PackMember{"stage\\3W_pt_001.txt", "600 560 40 600 120 680 1.0 0 0 0\r\n"});
    texts.push_back(PackMember{"stage\\3W_pt_002.txt", "600 561 40 600 120 680 1.0 0 0 0\r\n"});
}

void WriteSampleStages(const std::string& root) {
    ParallelFor(21, [&root](int i) {
        const int n = i + 1;
        const std::string folder = std::to_string(n) + "A0";
        std::vector<PackMember> texts;
        StatusLayers(texts);
        StageLayers(texts);
        // The status picture also rides in this set, which is loaded before the first status screen.
        std::vector<PackMember> pictures{PackMember{"status_001.abdc", SampleStatusPicture(n)}};
        if (n == 18) StageObjectFiles(texts);
        AddSampleRoom(n, pictures, texts);
        AddSampleDramas(n, pictures, texts);
        WritePack(DataPath(root, folder), 5, pictures, texts);
    });
}
