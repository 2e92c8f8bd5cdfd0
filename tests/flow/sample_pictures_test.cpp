// The sample pictures a player plays for (the rounds' field and reward pictures, the story pages,
// the drama frames, the gallery's and the ending's pictures) show something wherever a capture
// uncovers them, no two pages of a story look alike, and a round picture's caption stays clear of
// the head-up display drawn over the field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <string>
#include <vector>

#include "harness/Fixtures.h"
#include "platform/Graphics.h"
#include "sampledata/Samples.h"
#include "sampledata/Scenes.h"
#include "sampledata/Writers.h"
#include "shell/Screen.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"
#include "territory/Round.h"
#include "territory/RoundInternal.h"

namespace {

struct Picture {
    std::string Name;
    int W = 0, H = 0;
    std::vector<uint32_t> Px;
};

bool Decode(const std::string& name, const std::string& bytes, Picture& out) {
    platform::ImageInfo info{};
    out.Name = name;
    if (!platform::DecodeImage(bytes.data(), bytes.size(), out.Px, info)) return false;
    out.W = static_cast<int>(info.Width);
    out.H = static_cast<int>(info.Height);
    return out.W > 0 && out.H > 0 && out.Px.size() >= size_t(out.W) * size_t(out.H);
}

std::string ReadFile(const std::string& path) { return harness::FileBytes(path); }

int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 255); }

// A clear edge between two neighbouring pixels: a shape's outline, a letter, a detail.
bool Edge(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(Channel(a, shift) - Channel(b, shift)));
    return d >= 40;
}

// The share (in thousandths) of edge pixels in the cell with the fewest of them, over a grid of
// cells about a sixth of the picture's shorter side wide.
int LeastDetailedCell(const Picture& p, int& cellX, int& cellY) {
    const int side = std::max(8, std::min(p.W, p.H) / 6);
    int least = 1000;
    for (int y0 = 0; y0 + side <= p.H; y0 += side)
        for (int x0 = 0; x0 + side <= p.W; x0 += side) {
            int edges = 0;
            for (int y = y0; y < y0 + side; ++y)
                for (int x = x0; x < x0 + side; ++x) {
                    const uint32_t c = p.Px[size_t(y) * size_t(p.W) + size_t(x)];
                    if ((x + 1 < p.W && Edge(c, p.Px[size_t(y) * size_t(p.W) + size_t(x) + 1])) ||
                        (y + 1 < p.H && Edge(c, p.Px[size_t(y + 1) * size_t(p.W) + size_t(x)])))
                        ++edges;
                }
            const int share = edges * 1000 / (side * side);
            if (share < least) {
                least = share;
                cellX = x0;
                cellY = y0;
            }
        }
    return least;
}

// The share (in percent) of pixels where two pictures of one size differ clearly.
int DifferentPercent(const Picture& a, const Picture& b) {
    if (a.W != b.W || a.H != b.H) return 100;
    size_t differ = 0;
    for (size_t i = 0; i < a.Px.size(); ++i)
        if (Edge(a.Px[i], b.Px[i])) ++differ;
    return static_cast<int>(differ * 100 / a.Px.size());
}

class SamplePicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new std::string(harness::FreshTempDir("sample_pictures"));
        WriteSampleRound(*root_);
        WriteSampleStory(*root_);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(*root_, ec);
        delete root_;
        root_ = nullptr;
    }
    static Picture Load(const char* gamePath) {
        Picture p;
        EXPECT_TRUE(Decode(gamePath, ReadFile(sampledata::DataPath(*root_, gamePath)), p)) << gamePath;
        return p;
    }
    static std::string* root_;
};
std::string* SamplePicturesTest::root_ = nullptr;

// Every part of every picture has shapes or words in it: no flat field, no bare gradient.
TEST_F(SamplePicturesTest, EveryPartOfAPicturePlayedForShowsSomething) {
    std::vector<Picture> pictures;
    for (const char* path : {"pic\\harbour.jpg", "pic\\a_meadow.png", "pic\\b_desert.png", "pic\\c_night.png",
                             "pic\\d_panorama.png", "pic\\e_tower.png", "pic\\f_forest.png", "pic\\g_snow.png",
                             "pic\\h_volcano.bmp", "pic\\i_lagoon.bmp", "1A0\\drama2_001.abdc", "1A0\\drama2_002.abdc",
                             "memories0\\stage_001.abdc", "memories0\\stage_002.abdc", "common\\event0\\drama100_001.abdc"})
        pictures.push_back(Load(path));
    for (const Picture& p : pictures) {
        int x = 0, y = 0;
        const int least = LeastDetailedCell(p, x, y);
        EXPECT_GE(least, 3) << p.Name << ": the part at (" << x << ", " << y << ") is nearly plain";
    }
}

// A round fits its field whole to the screen and draws the head-up display over the field's top:
// the portrait, the life, gauge and capture bars and the clock, with the stock digit and the
// status and meter marks under them, all within the top 112 rows of the 1024 x 768 screen. The
// caption of every round picture (where the written picture differs from the same landscape
// drawn without it) lies below them, so the clock's digits never stand on lettering.
TEST_F(SamplePicturesTest, RoundPictureCaptionsStayClearOfTheHeadUpDisplay) {
    constexpr int kHudRows = 112;
    struct Screen1024 {
        int32_t W = ScreenWidth, H = ScreenHeight;
        Screen1024() { ScreenWidth = 1024, ScreenHeight = 768; }
        ~Screen1024() { ScreenWidth = W, ScreenHeight = H; }
    } screen;
    for (const SampleRoundPicture& r : SampleRoundPictures()) {
        const Picture written = Load(r.Name);
        const sampledata::Canvas plain = sampledata::LandscapePicture(r.W, r.H, r.Kind, "");
        ASSERT_EQ(written.W, plain.W) << r.Name;
        ASSERT_EQ(written.H, plain.H) << r.Name;
        FieldFit fit;
        ASSERT_TRUE(ComputeFieldFit(static_cast<uint32_t>(r.W), static_cast<uint32_t>(r.H), fit)) << r.Name;
        int lettered = 0, underHud = 0;
        for (int y = 0; y < r.H; ++y)
            for (int x = 0; x < r.W; ++x) {
                const uint32_t a = written.Px[size_t(y) * size_t(r.W) + size_t(x)], b = plain.At(x, y);
                int d = 0;
                for (int shift : {0, 8, 16}) d = std::max(d, std::abs(Channel(a, shift) - Channel(b, shift)));
                if (d < 100) continue;  // the same scene (a JPEG's ringing stays well below)
                ++lettered;
                if (static_cast<float>(fit.Offset.y) + static_cast<float>(y) * fit.Scale < kHudRows) ++underHud;
            }
        EXPECT_GT(lettered, 50) << r.Name << ": no caption";
        EXPECT_EQ(underHud, 0) << r.Name << ": caption under the head-up display";
    }
}

// The lettering of a picture a round shows (a caption, a balloon's words): the pixels where the
// written picture differs clearly from the same picture drawn without it.
struct Lettering {
    int W = 0, H = 0;
    std::vector<uint8_t> On;
    int Count = 0;
};

Lettering LetteringOf(const Picture& written, const Picture& plain) {
    Lettering l;
    l.W = written.W;
    l.H = written.H;
    l.On.assign(size_t(l.W) * size_t(l.H), 0);
    if (plain.W != written.W || plain.H != written.H) return l;
    for (size_t i = 0; i < l.On.size(); ++i) {
        int d = 0;
        for (int shift : {0, 8, 16}) d = std::max(d, std::abs(Channel(written.Px[i], shift) - Channel(plain.Px[i], shift)));
        if (d >= 100) {  // the same scene where below (a JPEG's ringing stays well below)
            l.On[i] = 1;
            ++l.Count;
        }
    }
    return l;
}

// Every screen pixel that a lettered texel of a picture fitted to the screen (as a round fits its
// field and its reward) touches.
void MarkOnScreen(const Lettering& l, std::vector<uint8_t>& screen, int sw, int sh, uint8_t bit) {
    FieldFit fit;
    ASSERT_TRUE(ComputeFieldFit(static_cast<uint32_t>(l.W), static_cast<uint32_t>(l.H), fit));
    for (int y = 0; y < l.H; ++y)
        for (int x = 0; x < l.W; ++x) {
            if (!l.On[size_t(y) * size_t(l.W) + size_t(x)]) continue;
            const int x0 = static_cast<int>(std::floor(float(fit.Offset.x) + float(x) * fit.Scale));
            const int y0 = static_cast<int>(std::floor(float(fit.Offset.y) + float(y) * fit.Scale));
            const int x1 = std::max(x0 + 1, static_cast<int>(std::ceil(float(fit.Offset.x) + float(x + 1) * fit.Scale)));
            const int y1 = std::max(y0 + 1, static_cast<int>(std::ceil(float(fit.Offset.y) + float(y + 1) * fit.Scale)));
            for (int sy = std::max(0, y0); sy < std::min(sh, y1); ++sy)
                for (int sx = std::max(0, x0); sx < std::min(sw, x1); ++sx) screen[size_t(sy) * size_t(sw) + size_t(sx)] |= bit;
        }
}

// Every round of the sample data shows a field and plays for a reward that shows through each
// captured part. Where both pictures carried lettering at one place of the screen, a capture
// line through it would show half of each ("2 MEADOUR"). Over three blocks of rounds, as the
// game picks their pictures (for human fighters whose packs hold their dramas, which the round
// then shows, and for the folder's story pictures), and on screens of several shapes, no screen
// pixel is lettered in both pictures of a round.
TEST_F(SamplePicturesTest, TheTwoPicturesOfARoundNeverLetterOnePlace) {
    struct Cwd {
        std::filesystem::path old = std::filesystem::current_path();
        explicit Cwd(const std::string& to) { std::filesystem::current_path(to); }
        ~Cwd() { std::filesystem::current_path(old); }
    } cwd(*root_);
    struct Screen {
        int32_t W = ScreenWidth, H = ScreenHeight;
        ~Screen() { SetupScreenGeometry(W, H); }
    } keep;
    const int kScreens[][2] = {{1024, 768}, {1280, 800}, {1920, 1080}, {1280, 1024}};

    for (int fighter : {3, 1}) {
        for (bool pack : {true, false}) {
            std::vector<sampledata::PackMember> frames, texts;
            if (pack) AddSampleDramas(fighter, frames, texts);
            std::map<std::string, Lettering> letterings;
            auto lettering = [&](const std::string& path) -> const Lettering& {
                auto it = letterings.find(path);
                if (it != letterings.end()) return it->second;
                Picture written, plain;
                for (const SampleRoundPicture& r : SampleRoundPictures())
                    if (path == r.Name) {
                        written = Load(r.Name);
                        const sampledata::Canvas c = sampledata::LandscapePicture(r.W, r.H, r.Kind, "");
                        plain = Picture{path, c.W, c.H, c.Px};
                    }
                const std::string folder = std::to_string(fighter) + "A0\\";
                int drama = -1, page = 0;
                if (written.W == 0 && path.rfind(folder, 0) == 0 &&
                    std::sscanf(path.c_str() + folder.size(), "drama%d_00%d.abdc", &drama, &page) == 2) {
                    const std::string member = path.substr(folder.size());
                    for (const sampledata::PackMember& m : frames)
                        if (m.Name == member) {
                            EXPECT_TRUE(Decode(path, m.Bytes, written));
                            EXPECT_TRUE(Decode(path, SampleRoundFrame(fighter, "drama" + std::to_string(drama), page, false), plain));
                        }
                    if (written.W == 0) {
                        written = Load(path.c_str());
                        const sampledata::Canvas c = SampleStoryPage(fighter, drama, page, false);
                        plain = Picture{path, c.W, c.H, c.Px};
                    }
                }
                EXPECT_GT(written.W, 0) << path << ": not a picture of the sample data";
                const Lettering l = LetteringOf(written, plain);
                EXPECT_GT(l.Count, 20) << path << ": no lettering found";
                return letterings.emplace(path, l).first->second;
            };

            ResetRoundRecords();
            FieldPicture[0] = RewardPicture[0] = 0;
            SongNo = 0;
            HumanSide = 1;
            std::snprintf(Player1.FighterId, sizeof Player1.FighterId, "%dA", fighter);
            Player1.Form = 0;
            for (int round = 1; round <= 15; ++round) {
                RoundCount = round;
                ChooseRoundPictures();
                const std::string field = FieldPicture, reward = RewardPicture;
                // With the folder run out, the fourth round of a block keeps the last field and
                // plays for the same picture: its words read the same through a capture.
                if (field == reward) continue;
                const Lettering& a = lettering(field);
                const Lettering& b = lettering(reward);
                if (a.Count == 0 || b.Count == 0) continue;
                for (const auto& size : kScreens) {
                    SetupScreenGeometry(size[0], size[1]);
                    std::vector<uint8_t> screen(size_t(size[0]) * size_t(size[1]), 0);
                    ASSERT_NO_FATAL_FAILURE(MarkOnScreen(a, screen, size[0], size[1], 1));
                    ASSERT_NO_FATAL_FAILURE(MarkOnScreen(b, screen, size[0], size[1], 2));
                    const auto both = std::count(screen.begin(), screen.end(), uint8_t{3});
                    EXPECT_EQ(both, 0) << "round " << round << " of fighter " << fighter << (pack ? " (pack)" : " (folder)")
                                       << " on " << size[0] << "x" << size[1] << ": " << field << " and " << reward
                                       << " letter the same place";
                }
            }
        }
    }
    ResetRoundRecords();
}

// Whether a drama frame is one a block's fourth or fifth round plays for (frame 1 the fourth's
// reward and the fifth's field, frame 2 the fifth's reward), over every drama a block can choose.
bool RoundPlaysFor(const std::string& member) {
    for (int block = 1; block <= 10; ++block)
        for (int frame = 1; frame <= 2; ++frame)
            if (member == "drama" + std::to_string(BlockDramaNumber(block)) + "_00" + std::to_string(frame) + ".abdc")
                return true;
    return false;
}

// Fighter 3A's drama frames stand in the gallery's room: a figure on a clear ground, so that a
// drama not yet seen (drawn as a black silhouette of its picture, from frame 3 on) is a figure,
// not a black box. The frames a round plays for are pictures of their own (below).
TEST_F(SamplePicturesTest, GalleryDramaFramesAreFiguresOnAClearGround) {
    std::vector<sampledata::PackMember> frames, texts;
    AddSampleDramas(3, frames, texts);
    int checked = 0;
    for (const sampledata::PackMember& m : frames) {
        if (m.Name.find(".abdc") == std::string::npos || m.Name.rfind("room", 0) == 0) continue;
        if (RoundPlaysFor(m.Name)) continue;
        Picture p;
        ASSERT_TRUE(Decode(m.Name, m.Bytes, p)) << m.Name;
        size_t clear = 0;
        for (uint32_t px : p.Px) clear += (px >> 24) == 0;
        EXPECT_GT(clear * 100, p.Px.size() * 30) << m.Name << ": too little clear ground";
        EXPECT_LT(clear * 100, p.Px.size() * 90) << m.Name << ": too little figure";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The fourth and fifth round of a block take their field and reward from the human fighter's
// drama frames (the block's drama, frames 1 and 2). The fighter's pack set holding its dramas is
// cached before the round reads its pictures, so a frame the pack holds is what the round shows,
// not the folder's loose story page of that name. Each is an opaque picture with something in
// every part (a clear part would show the field or the backdrop through a capture), and the fifth
// round's field and reward differ in most pixels, so that every capture visibly uncovers the
// reward. Fighter 3A's frames are figures for the gallery, fighter 1A's framed pictures.
TEST_F(SamplePicturesTest, TheLastRoundsOfABlockPlayForWholePicturesThatDiffer) {
    for (int fighter : {3, 1}) {
        std::vector<sampledata::PackMember> frames, texts;
        AddSampleDramas(fighter, frames, texts);
        auto served = [&](const std::string& name) {
            for (const sampledata::PackMember& m : frames) {
                if (m.Name != name) continue;
                Picture p;
                EXPECT_TRUE(Decode(std::to_string(fighter) + "A0 pack " + name, m.Bytes, p));
                return p;
            }
            return Load((std::to_string(fighter) + "A0\\" + name).c_str());
        };
        for (int block = 1; block <= 10; ++block) {
            const std::string drama = "drama" + std::to_string(BlockDramaNumber(block));
            const Picture field = served(drama + "_001.abdc"), reward = served(drama + "_002.abdc");
            for (const Picture* p : {&field, &reward}) {
                size_t seeThrough = 0;
                for (uint32_t px : p->Px) seeThrough += (px >> 24) != 255;
                EXPECT_EQ(seeThrough, 0u) << p->Name << " (block " << block << ") is not opaque";
                int x = 0, y = 0;
                EXPECT_GE(LeastDetailedCell(*p, x, y), 3) << p->Name << ": the part at (" << x << ", " << y << ") is nearly plain";
            }
            EXPECT_GE(DifferentPercent(field, reward), 50) << field.Name << ": a capture hardly changes the field";
        }
    }
}

// The story pages a round rewards the player with, and the frames of one drama, are each a
// picture of their own.
TEST_F(SamplePicturesTest, NoTwoStoryPagesLookAlike) {
    std::vector<Picture> pages;
    for (int d = 0; d <= 5; ++d)
        for (int page = 1; page <= 2; ++page) {
            const std::string path = "5A0\\drama" + std::to_string(d) + "_00" + std::to_string(page) + ".abdc";
            pages.push_back(Load(path.c_str()));
        }
    pages.push_back(Load("5A0\\windrama10_001.abdc"));
    std::vector<sampledata::PackMember> frames, texts;
    AddSampleDramas(5, frames, texts);
    for (const sampledata::PackMember& m : frames) {
        Picture p;
        if (m.Name.rfind("drama6_", 0) == 0 && Decode(m.Name, m.Bytes, p)) pages.push_back(p);
    }
    ASSERT_GT(pages.size(), 20u);
    for (size_t i = 0; i < pages.size(); ++i)
        for (size_t j = i + 1; j < pages.size(); ++j)
            EXPECT_GE(DifferentPercent(pages[i], pages[j]), 3) << pages[i].Name << " and " << pages[j].Name;
}

} // namespace
