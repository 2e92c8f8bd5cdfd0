// The territory round's pictures: ten user pictures in "pic" (the fields and rewards of the
// rounds, each of its own look) and the story pictures of every playable fighter
// ("%dA0\drama%d_001.abdc" / "_002.abdc", and "windrama10_001.abdc"), which the fourth and
// fifth round of a block use where the fighter's pack set 5 has no drama frame of the same name
// (the pack is cached first and wins: story.cpp draws those frames as round pictures too). The
// round's sounds (growl, ClearedA) come with the common sounds.
#include "Samples.h"
#include "Scenes.h"
#include "Writers.h"

#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

using namespace sampledata;

namespace {

uint8_t Red(uint32_t c) { return static_cast<uint8_t>((c >> 16) & 255); }
uint8_t Green(uint32_t c) { return static_cast<uint8_t>((c >> 8) & 255); }
uint8_t Blue(uint32_t c) { return static_cast<uint8_t>(c & 255); }

// A 24-bit bottom-up BMP of a canvas.
std::string EncodeBmp(const Canvas& c) {
    const int row = (c.W * 3 + 3) & ~3;
    const uint32_t dataSize = static_cast<uint32_t>(row * c.H);
    std::string s(54 + dataSize, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) s[at + size_t(i)] = static_cast<char>((v >> (8 * i)) & 255);
    };
    s[0] = 'B';
    s[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(c.W));
    put32(22, static_cast<uint32_t>(c.H));
    s[26] = 1;
    s[28] = 24;
    put32(34, dataSize);
    for (int y = 0; y < c.H; ++y) {
        const size_t base = 54 + size_t(c.H - 1 - y) * size_t(row);
        for (int x = 0; x < c.W; ++x) {
            const uint32_t p = c.At(x, y);
            s[base + size_t(x) * 3] = static_cast<char>(Blue(p));
            s[base + size_t(x) * 3 + 1] = static_cast<char>(Green(p));
            s[base + size_t(x) * 3 + 2] = static_cast<char>(Red(p));
        }
    }
    return s;
}

// The words on the story pages of the dramas a block chooses: a greeting on the first page, the
// reward's words on the second.
std::string StoryWords(int drama, int page) {
    static const char* const kFirst[6] = {"HELLO THERE!", "YOU CAME!", "NICE TO SEE YOU", "WHAT A DAY!", "LOOK AT THIS!", "SHALL WE GO?"};
    static const char* const kSecond[6] = {"THANK YOU!", "WELL DONE!", "SEE YOU SOON", "YOU ARE GREAT!", "ONE MORE TIME?", "I AM SO HAPPY!"};
    const int d = ((drama % 6) + 6) % 6;
    return page == 1 ? kFirst[d] : kSecond[d];
}

} // namespace

std::string sampledata::EncodeJpeg(const Canvas& c) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = static_cast<JDIMENSION>(c.W);
    info.image_height = static_cast<JDIMENSION>(c.H);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(c.W) * 3);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < c.W; ++x) {
            const uint32_t p = c.At(x, y);
            row[size_t(x) * 3] = Red(p);
            row[size_t(x) * 3 + 1] = Green(p);
            row[size_t(x) * 3 + 2] = Blue(p);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), outSize);
    jpeg_destroy_compress(&info);
    free(out);
    return bytes;
}

Canvas SampleStoryPage(int fighter, int drama, int page, bool words) {
    // The second page is the fifth round's reward over the first as its field: its words stand low.
    return StoryPage(320, 240, fighter, drama * 2 + page - 1, page == 1 ? 0 : 1, words ? StoryWords(drama, page) : "",
                     page == 2);
}

const std::vector<SampleRoundPicture>& SampleRoundPictures() {
    // Ten user pictures: the folder's patterns are searched jpg, jpeg, jpe, png, bmp, tga, ppm,
    // pnm, abdc, each in name order, so this is the order the rounds take them in.
    // A round shows the N-th picture as its field and the next as its reward, so neighbours write
    // their captions in the two corners of the foot: left, right, left ... (the fourth round of a
    // block plays for a story page, whose words stand at the top).
    constexpr CaptionPlace L = CaptionPlace::Foot, R = CaptionPlace::FootRight;
    static const std::vector<SampleRoundPicture> kPictures = {
        {"pic\\harbour.jpg", 640, 480, Landscape::Harbour, "1 HARBOUR", L},
        {"pic\\a_meadow.png", 640, 480, Landscape::Meadow, "2 MEADOW", R},
        {"pic\\b_desert.png", 800, 600, Landscape::Desert, "3 DESERT", L},
        {"pic\\c_night.png", 640, 480, Landscape::NightTown, "4 NIGHT TOWN", R},
        {"pic\\d_panorama.png", 1800, 300, Landscape::Mountains, "5 MOUNTAINS", L},
        {"pic\\e_tower.png", 300, 1500, Landscape::Tower, "6 TOWER", R},
        {"pic\\f_forest.png", 640, 480, Landscape::Forest, "7 FOREST", L},
        {"pic\\g_snow.png", 640, 480, Landscape::Snow, "8 SNOW", R},
        {"pic\\h_volcano.bmp", 640, 480, Landscape::Volcano, "9 VOLCANO", L},
        {"pic\\i_lagoon.bmp", 512, 384, Landscape::Lagoon, "10 LAGOON", R},
    };
    return kPictures;
}

void WriteSampleUserPictures(const std::string& root) {
    // A round shows its field with the head-up display across the top: the caption goes at the
    // foot. The folder is the player's too: a picture of theirs under one of these names is kept.
    for (const SampleRoundPicture& p : SampleRoundPictures()) {
        const Canvas c = LandscapePicture(p.W, p.H, p.Kind, p.Caption, p.Place);
        const std::string name = p.Name;
        std::string bytes;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0)
            bytes = EncodeJpeg(c);
        else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bmp") == 0)
            bytes = EncodeBmp(c);
        else
            bytes = EncodePng(c);
        WriteSampleOwnFile(root, p.Name, bytes);
    }
}

void WriteSampleRound(const std::string& root) {
    WriteSampleUserPictures(root);

    // Story pictures of every playable fighter's first form: the dramas a block can choose
    // (0, 1, 2, 3, 5; 4 for completeness) with two pages, and the last story picture.
    ParallelFor(21, [&root](int i) {
        const int f = i + 1;
        char path[96];
        for (int d = 0; d <= 5; ++d) {
            for (int page = 1; page <= 2; ++page) {
                std::snprintf(path, sizeof path, "%dA0\\drama%d_%03d.abdc", f, d, page);
                WritePng(DataPath(root, path), SampleStoryPage(f, d, page, true));
            }
        }
        std::snprintf(path, sizeof path, "%dA0\\windrama10_001.abdc", f);
        WritePng(DataPath(root, path), StoryPage(320, 240, f, 4, 1, "YOU WON! THANK YOU!"));
    });
}
