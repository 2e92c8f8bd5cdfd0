// Round set-up: the choice of the field and reward pictures, the fit to the grid, the starting
// territory, and the pictures that the set-up passes over.
#include "territory/RoundFixture.h"

namespace round_test {
namespace {

std::string Field() { return FieldPicture; }
std::string Reward() { return RewardPicture; }

TEST_F(RoundTest, FirstRoundShowsTheFirstTwoUserPicturesOnTheStartingRectangle) {
    WritePictures(10);
    SetupRound();
    EXPECT_EQ(Field(), "pic\\p01.ppm");
    EXPECT_EQ(Reward(), "pic\\p02.ppm");
    // 64 x 48 on 1024 x 768: scale 16, no offset; the field lies one grid step inside.
    EXPECT_FLOAT_EQ(FieldFitScale, 16.0f);
    EXPECT_EQ(FieldLeft, 7);
    EXPECT_EQ(FieldTop, 7);
    EXPECT_EQ(FieldRight, 1024 - 1024 % 7 - 7);
    EXPECT_EQ(FieldBottom, 768 - 768 % 7 - 7);
    ASSERT_NE(FieldTexture, nullptr);
    EXPECT_STREQ(FieldTextureName, "pic\\p01.ppm");
    EXPECT_EQ(CursorX, FieldLeft);
    EXPECT_EQ(CursorY, FieldTop);
    EXPECT_EQ(Teki.X, FieldRight / 2);
    EXPECT_EQ(Teki.Y, FieldBottom / 2);
    std::vector<std::pair<int32_t, int32_t>> pts;
    for (const MyPoint* p = MyPoint_head; p; p = p->Next) pts.emplace_back(p->X, p->Y);
    const std::vector<std::pair<int32_t, int32_t>> want = {
        {FieldLeft, FieldTop}, {FieldRight, FieldTop}, {FieldRight, FieldBottom}, {FieldLeft, FieldBottom}, {FieldLeft, FieldTop}};
    EXPECT_EQ(pts, want);
    EXPECT_EQ(Player2.Action, 94);
    EXPECT_EQ(RoundAnnounce, 1);
    EXPECT_EQ(SceneStyle, 1);
    EXPECT_EQ(ContinueFlag, 0);
}

// Rounds through two blocks with ten pictures: user pictures, then the story pictures of the
// human fighter on the fourth and fifth round.
TEST_F(RoundTest, PicturesOfTheRoundsOfABlock) {
    WritePictures(10);
    struct Case {
        int round;
        const char* field;
        const char* reward;
    };
    const Case cases[] = {
        {1, "pic\\p01.ppm", "pic\\p02.ppm"},
        {2, "pic\\p02.ppm", "pic\\p03.ppm"},
        {3, "pic\\p03.ppm", "pic\\p04.ppm"},
        {4, "pic\\p04.ppm", "3A0\\drama2_001.abdc"},
        {5, "3A0\\drama2_001.abdc", "3A0\\drama2_002.abdc"},
        {6, "pic\\p05.ppm", "pic\\p06.ppm"},
        {9, "pic\\p08.ppm", "3A0\\drama1_001.abdc"},
    };
    for (const Case& c : cases) {
        RoundCount = c.round;
        ChooseRoundPictures();
        EXPECT_EQ(Field(), c.field) << "round " << c.round;
        EXPECT_EQ(Reward(), c.reward) << "round " << c.round;
    }
}

TEST_F(RoundTest, OnePictureAndAnEmptyFolderFallBackToTheStory) {
    Write("pic/only.ppm", Ppm(64, 48, PicColour(1)));
    RoundCount = 1;
    ChooseRoundPictures();
    EXPECT_EQ(Field(), "pic\\only.ppm");
    EXPECT_EQ(Reward(), "3A0\\drama2_001.abdc");

    std::filesystem::remove(dir_ + "/pic/only.ppm");
    RoundCount = 2;
    ChooseRoundPictures();
    EXPECT_EQ(Field(), "3A0\\drama2_001.abdc");
    EXPECT_EQ(Reward(), "3A0\\drama2_002.abdc");
    // The fourth round sets only the reward; the field keeps the previous picture.
    std::snprintf(FieldPicture, sizeof FieldPicture, "%s", "pic\\kept.ppm");
    RoundCount = 4;
    ChooseRoundPictures();
    EXPECT_EQ(Field(), "pic\\kept.ppm");
    EXPECT_EQ(Reward(), "3A0\\drama2_001.abdc");
}

// The patterns run in their fixed order (bmp before ppm), names match whatever their case.
TEST_F(RoundTest, PatternOrderAndCaseOfNames) {
    Write("pic/a.ppm", Ppm(64, 48, PicColour(1)));
    Write("pic/z.bmp", Bmp(64, 48, PicColour(2)));
    Write("pic/B.PPM", Ppm(64, 48, PicColour(3)));
    RoundCount = 1;
    ChooseRoundPictures();
    EXPECT_EQ(Field(), "pic\\z.bmp");
    EXPECT_EQ(Reward(), "pic\\B.PPM");
    RoundCount = 2;
    ChooseRoundPictures();
    EXPECT_EQ(Field(), "pic\\B.PPM");
    EXPECT_EQ(Reward(), "pic\\a.ppm");
}

TEST_F(RoundTest, BlockDramaNumbers) {
    const int32_t want[10] = {2, 1, 3, 5, 5, 2, 1, 3, 5, 0};
    for (int b = 1; b <= 10; ++b) EXPECT_EQ(BlockDramaNumber(b), want[b - 1]) << "block " << b;
}

// Pictures that cannot be a field are passed over: not a picture, too large, or so thin that
// no grid line lies inside them; so is a name too long for the path buffer.
TEST_F(RoundTest, UnusablePicturesArePassedOver) {
    Write("pic/a1.ppm", "this is not a picture");
    Write("pic/a2.ppm", Ppm(9000, 1, 0x808080));
    Write("pic/a3.ppm", Ppm(4000, 2, 0x808080));
    Write("pic/" + std::string(248, 'x') + ".ppm", Ppm(64, 48, 0x808080));
    Write("pic/b1.ppm", Ppm(64, 48, PicColour(1)));
    Write("pic/b2.ppm", Ppm(64, 48, PicColour(2)));
    EXPECT_FALSE(RoundPictureUsable("pic\\a1.ppm"));
    EXPECT_FALSE(RoundPictureUsable("pic\\a2.ppm"));
    EXPECT_FALSE(RoundPictureUsable("pic\\a3.ppm"));
    EXPECT_TRUE(RoundPictureUsable("pic\\b1.ppm"));
    RoundCount = 1;
    ChooseRoundPictures();
    EXPECT_EQ(Field(), "pic\\b1.ppm");
    EXPECT_EQ(Reward(), "pic\\b2.ppm");
}

// The pictures of a round are prepared during the loading screen's pause, unusable ones passed
// over as the set-up passes them: the set-up makes its field of the prepared pixels, the reward
// stays prepared for the first frame, and a picture whose file changed is not taken.
TEST_F(RoundTest, PreparedPicturesAreTheOnesTheRoundShows) {
    Write("pic/a1.ppm", "this is not a picture");
    WritePictures(4);
    auto size = [&](const char* name) { return static_cast<int64_t>(std::filesystem::file_size(dir_ + "/pic/" + name)); };
    RoundCount = 2;
    PrepareRoundPictures(2);
    WaitRoundPicturesPrepared();
    std::vector<uint32_t> px;
    platform::ImageInfo info;
    // Round 2 shows p02 and p03 (a1 is no picture); p01 was only checked.
    EXPECT_FALSE(TakePreparedRoundPicture("pic\\p01.ppm", size("p01.ppm"), px, info));
    EXPECT_FALSE(TakePreparedRoundPicture("pic\\p03.ppm", size("p03.ppm") + 1, px, info)) << "another file's size";

    SetupRound();
    EXPECT_EQ(Field(), "pic\\p02.ppm");
    EXPECT_EQ(Reward(), "pic\\p03.ppm");
    EXPECT_FALSE(TakePreparedRoundPicture("pic\\p02.ppm", size("p02.ppm"), px, info)) << "the field was made of it";
    int w = 0, h = 0;
    ASSERT_TRUE(platform::ReadTexturePixels(FieldTexture, px, w, h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    EXPECT_EQ(px[0], 0xFF000000u | PicColour(2));
    EXPECT_EQ(FieldRight, 1024 - 1024 % 7 - 7);

    ASSERT_TRUE(TakePreparedRoundPicture("pic\\p03.ppm", size("p03.ppm"), px, info));
    EXPECT_EQ(info.Width, 64u);
    EXPECT_EQ(info.Height, 48u);
    ASSERT_EQ(px.size(), 64u * 48u);
    EXPECT_EQ(px[0], 0xFF000000u | PicColour(3));
    EXPECT_FALSE(TakePreparedRoundPicture("pic\\p03.ppm", size("p03.ppm"), px, info)) << "taken once";
}

// A round left before its pictures were shown leaves nothing prepared behind it: the title lets
// go of the pixels, and a later take finds none.
TEST_F(RoundTest, PreparedPicturesNeverShownAreLetGo) {
    WritePictures(3);
    auto size = [&](const char* name) { return static_cast<int64_t>(std::filesystem::file_size(dir_ + "/pic/" + name)); };
    PrepareRoundPictures(1);
    DropPreparedRoundPictures();
    std::vector<uint32_t> px;
    platform::ImageInfo info;
    EXPECT_FALSE(TakePreparedRoundPicture("pic\\p01.ppm", size("p01.ppm"), px, info));
    // The check of a picture's use is kept: the next round's set-up still finds its pictures.
    RoundCount = 1;
    SetupRound();
    EXPECT_EQ(Field(), "pic\\p01.ppm");
}

TEST_F(RoundTest, FitOfAFourThreePictureOnAWideScreen) {
    SetupScreenGeometry(1280, 800);
    ASSERT_TRUE(FitFieldPicture(640, 480));
    EXPECT_FLOAT_EQ(FieldFitScale, 800.0f / 480.0f);
    EXPECT_EQ(FieldPicOffset.y, 0);
    EXPECT_EQ(FieldPicOffset.x, 106);  // trunc(1280 - 1066.67) / 2
    EXPECT_EQ(FieldLeft, 112);         // first multiple of 7 right of 106
    EXPECT_EQ(FieldTop, 7);
    EXPECT_EQ(FieldLeft % 7, 0);
    EXPECT_EQ(FieldCorners[1].x, FieldRight);
    EXPECT_EQ(FieldCorners[1].y, FieldBottom);
    // Too thin, or empty: nothing changes and no division by zero.
    const int32_t left = FieldLeft;
    EXPECT_FALSE(FitFieldPicture(4000, 2));
    EXPECT_FALSE(FitFieldPicture(0, 0));
    EXPECT_EQ(FieldLeft, left);
}

// A story picture that cannot be decoded still gives a playable field (a plain picture), so
// the round does not wait for it forever.
TEST_F(RoundTest, UndecodableStoryPictureGivesAPlainField) {
    Write("3A0/drama2_001.abdc", "broken");
    RoundCount = 5;
    SetupRound();
    EXPECT_EQ(Field(), "3A0\\drama2_001.abdc");
    ASSERT_NE(FieldTexture, nullptr);
    EXPECT_LT(FieldLeft, FieldRight);
    EXPECT_LT(FieldTop, FieldBottom);
    EXPECT_NE(MyPoint_head, nullptr);
}

}  // namespace
}  // namespace round_test
