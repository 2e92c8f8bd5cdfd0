// The territory round's pictures: ten user pictures in "pic" (the fields and rewards of the
// rounds, each of its own look) and the story pictures of every playable fighter
// ("%dA0\drama%d_001.abdc" / "_002.abdc", and "windrama10_001.abdc"), which the fourth and
// fifth round of a block use. The round's sounds (growl, ClearedA) come with the common sounds.
#include "Samples.h"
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

// JPEG bytes of a canvas (libjpeg, quality 90; the alpha is dropped).
std::string EncodeJpeg(const Canvas& c) {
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

// A user picture: a gradient sky, a ground band, a sun or moon, a few shapes and a big label,
// so that each picture is easy to tell from the next.
Canvas UserPicture(int w, int h, int n, uint32_t top, uint32_t bottom, uint32_t accent) {
    Canvas c(w, h, kBlack);
    FillGradient(c, top, bottom);
    FillRect(c, 0, h * 3 / 4, w, h - h * 3 / 4, Argb(255, Red(accent) / 2, Green(accent) / 2, Blue(accent) / 2));
    const int r = (w < h ? w : h) / 8;
    FillCircle(c, w * 3 / 4, h / 4, r, accent);
    for (int k = 0; k < 5; ++k) {
        const int x = w / 10 + k * w / 6;
        const int y = h * 3 / 4 - (k % 3 + 1) * h / 12;
        FillRect(c, x, y, w / 12, h * 3 / 4 - y, Argb(255, Red(top) / 3 + 40, Green(top) / 3 + 40, Blue(top) / 3 + 40));
    }
    FrameRect(c, 0, 0, w, h, kWhite, 2);
    const int scale = (w < h ? w : h) / 60 > 1 ? (w < h ? w : h) / 60 : 1;
    DrawLabel(c, 12, 12, "PICTURE " + std::to_string(n), kWhite, scale);
    return c;
}

// A story picture: a framed page with the fighter's number, the drama and the page.
Canvas StoryPicture(int fighter, const std::string& drama, int page) {
    Canvas c(320, 240, kBlack);
    const uint32_t top = page == 1 ? Rgb(60, 30, 90) : Rgb(120, 40, 40);
    FillGradient(c, top, Rgb(10, 10, 20));
    FrameRect(c, 8, 8, 304, 224, kYellow, 3);
    DrawFighter(c, 240, 210, 150, Rgb(uint8_t(80 + fighter * 8), 120, uint8_t(200 - fighter * 6)), Rgb(240, 210, 170),
                page == 1 ? 0 : 2);
    DrawLabel(c, 20, 24, std::to_string(fighter) + "A " + drama, kWhite, 2);
    DrawLabel(c, 20, 50, "PAGE " + std::to_string(page), kYellow, 2);
    return c;
}

} // namespace

void WriteSampleRound(const std::string& root) {
    // Ten user pictures: the folder's patterns are searched jpg, jpeg, jpe, png, bmp, tga, ppm,
    // pnm, abdc, each in name order.
    struct Pic {
        const char* Name;
        int W, H;
        uint32_t Top, Bottom, Accent;
    };
    const Pic pics[10] = {
        {"pic\\harbour.jpg", 640, 480, Rgb(250, 150, 80), Rgb(60, 40, 120), Rgb(255, 230, 120)},
        {"pic\\a_meadow.png", 640, 480, Rgb(120, 200, 255), Rgb(200, 240, 255), Rgb(60, 200, 60)},
        {"pic\\b_desert.png", 800, 600, Rgb(255, 220, 140), Rgb(240, 180, 90), Rgb(255, 120, 20)},
        {"pic\\c_night.png", 640, 480, Rgb(10, 10, 50), Rgb(40, 40, 90), Rgb(230, 230, 255)},
        {"pic\\d_panorama.png", 1800, 300, Rgb(80, 160, 220), Rgb(180, 220, 240), Rgb(30, 90, 160)},
        {"pic\\e_tower.png", 300, 1500, Rgb(200, 120, 200), Rgb(255, 220, 240), Rgb(120, 40, 120)},
        {"pic\\f_forest.png", 640, 480, Rgb(30, 90, 40), Rgb(120, 180, 90), Rgb(250, 250, 150)},
        {"pic\\g_snow.png", 640, 480, Rgb(220, 230, 245), Rgb(255, 255, 255), Rgb(120, 160, 220)},
        {"pic\\h_volcano.bmp", 640, 480, Rgb(60, 20, 20), Rgb(230, 80, 30), Rgb(255, 200, 40)},
        {"pic\\i_lagoon.bmp", 512, 384, Rgb(20, 180, 200), Rgb(0, 90, 140), Rgb(255, 255, 180)},
    };
    for (int i = 0; i < 10; ++i) {
        const Pic& p = pics[i];
        const Canvas c = UserPicture(p.W, p.H, i + 1, p.Top, p.Bottom, p.Accent);
        const std::string path = DataPath(root, p.Name);
        const std::string name = p.Name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0)
            WriteBytes(path, EncodeJpeg(c));
        else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bmp") == 0)
            WriteBytes(path, EncodeBmp(c));
        else
            WritePng(path, c);
    }

    // Story pictures of every playable fighter's first form: the dramas a block can choose
    // (0, 1, 2, 3, 5; 4 for completeness) with two pages, and the last story picture.
    for (int f = 1; f <= 21; ++f) {
        char path[96];
        for (int d = 0; d <= 5; ++d) {
            for (int page = 1; page <= 2; ++page) {
                std::snprintf(path, sizeof path, "%dA0\\drama%d_%03d.abdc", f, d, page);
                WritePng(DataPath(root, path), StoryPicture(f, "DRAMA " + std::to_string(d), page));
            }
        }
        std::snprintf(path, sizeof path, "%dA0\\windrama10_001.abdc", f);
        WritePng(DataPath(root, path), StoryPicture(f, "WIN", 1));
    }
}
