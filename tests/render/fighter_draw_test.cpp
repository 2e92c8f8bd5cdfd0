// Fighter bodies on a headless back buffer: placement, facing, size, the tint half in the
// player's colour, the body colours, the cover pieces, the thrown placement, the grab release
// and the motion trail.
#include "RenderFixture.h"

#include "fighter/FrameTextures.h"
#include "render/FighterDraw.h"
#include "render/Hud.h"
#include "render/SceneColour.h"
#include "story/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"

namespace render_test {
namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu, kGrey = 0xFF808080u;
constexpr uint32_t kTintGreen = 0xFF00FF00u;
constexpr const char* kFrame = "3A0\\stand_001.abdc";

// A 32-bit TGA (top-left origin) of ARGB words: pictures with transparent parts.
std::string Tga(int w, int h, const std::vector<uint32_t>& argb) {
    std::string s(18, '\0');
    s[2] = 2;
    s[12] = static_cast<char>(w & 255);
    s[13] = static_cast<char>(w >> 8);
    s[14] = static_cast<char>(h & 255);
    s[15] = static_cast<char>(h >> 8);
    s[16] = 32;
    s[17] = 0x28;
    for (uint32_t p : argb) {
        s.push_back(static_cast<char>(p & 255));
        s.push_back(static_cast<char>((p >> 8) & 255));
        s.push_back(static_cast<char>((p >> 16) & 255));
        s.push_back(static_cast<char>(p >> 24));
    }
    return s;
}

// The test frame, 20 x 40: the picture half (rows 0-19) red on its left half and blue on its
// right; the tint half (rows 20-39) transparent but for a white mark at x 0-4, rows 30-39.
std::vector<uint32_t> FramePixels() {
    std::vector<uint32_t> px(20u * 40u, 0u);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x) {
            uint32_t& p = px[size_t(y) * 20 + x];
            if (y < 20) p = x < 10 ? kRed : kBlue;
            else if (y >= 30 && x < 5) p = kWhite;
        }
    return px;
}

class FighterDrawTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ResetFrameTextures();
        HumanSide = 1;
        Paused = 0;
        StageWidth = 1024;
        EventStep = 0;
        for (FighterState* f : {&Player1, &Player2}) {
            f->Action = 0;
            f->FighterNo = 2;
            f->TintA = 255;
            f->TintR = 0;
            f->TintG = 255;
            f->TintB = 0;
        }
        Player2.FighterNo = 4;
        std::snprintf(Player1.ActionName, sizeof Player1.ActionName, "stand");
        Player1.FrameNo = 1;
    }
    void TearDown() override {
        ResetFrameTextures();
        SceneTest::TearDown();
    }
    // Caches the frame picture and makes it player 1's frame (after FighterNo is chosen).
    void LoadFrame() {
        CacheBytes(kFrame, Tga(20, 40, FramePixels()));
        ASSERT_TRUE(ReplaceFrameTexture(1, kFrame));
        ASSERT_NE(Player1.FrameTexture.load(), nullptr);
        std::snprintf(Player1.FramePath, sizeof Player1.FramePath, "%s", kFrame);
    }
    void Place(int32_t x, int32_t y, int32_t facing, int32_t scale, int32_t zoom) {
        Player1.PosX = x;
        Player1.PosY = y;
        Player1.Facing = facing;
        Player1.Scale = scale;
        ZoomDenominator = zoom;
    }
    std::vector<uint32_t> DrawP1() {
        OpenFrame(400, 400);
        FDrawBody();
        CloseFrame();
        return pixels_;
    }
};

// The body is centred on PosX, its picture half's middle on PosY, at Scale / ZoomDenominator;
// facing -1 mirrors it about PosX; the tint half's mark lies over the body's lower left (as
// stored) in the player's colour.
TEST_F(FighterDrawTest, BodyFacesScalesAndCarriesItsTintInThePlayersColour) {
    struct Case {
        int32_t facing, scale, zoom;
    };
    for (const Case c : {Case{1, 200, 100}, Case{-1, 200, 100}, Case{1, 100, 50}, Case{-1, 100, 50}}) {
        SCOPED_TRACE(::testing::Message() << "facing " << c.facing << " scale " << c.scale << " zoom " << c.zoom);
        LoadFrame();
        Place(300, 300, c.facing, c.scale, c.zoom);
        DrawP1();
        // The body covers x 280..319, y 280..319 (20 x 20 picture half at twice its size).
        const uint32_t leftColour = c.facing > 0 ? kRed : kBlue;
        const uint32_t rightColour = c.facing > 0 ? kBlue : kRed;
        EXPECT_TRUE(Near(Px(282, 282), leftColour));
        EXPECT_TRUE(Near(Px(297, 290), leftColour));
        EXPECT_TRUE(Near(Px(302, 290), rightColour));
        EXPECT_TRUE(Near(Px(317, 285), rightColour));
        EXPECT_EQ(Px(278, 300) & 0xFFFFFFu, 0u);
        EXPECT_EQ(Px(321, 300) & 0xFFFFFFu, 0u);
        EXPECT_EQ(Px(300, 277) & 0xFFFFFFu, 0u);
        EXPECT_EQ(Px(300, 322) & 0xFFFFFFu, 0u);
        // The tint mark: texels x 0-4, rows 10-19 of the body, 10 x 20 pixels at the facing side.
        const int markX = c.facing > 0 ? 284 : 315;
        EXPECT_TRUE(Near(Px(markX, 310), kTintGreen));
        EXPECT_TRUE(Near(Px(markX, 301), kTintGreen));
        EXPECT_TRUE(Near(Px(markX, 298), kRed)) << "the mark stays in the lower half";
        EXPECT_FLOAT_EQ(Player1.Translation[0], c.facing > 0 ? 280.0f : 320.0f);
        EXPECT_FLOAT_EQ(Player1.Translation[1], 280.0f);
    }
}

// A fighter without a tint half (13): the loader doubled the height, so the picture half is the
// whole stored picture, drawn in the scene colour; nothing is drawn in the player's colour.
TEST_F(FighterDrawTest, NoTintFighterShowsItsWholePictureAndNoPlayerColour) {
    Player1.FighterNo = 13;
    LoadFrame();
    Place(300, 300, 1, 200, 100);
    DrawP1();
    // Height 80 after doubling: the picture (20 x 40 at twice its size) spans y 260..339.
    EXPECT_TRUE(Near(Px(285, 265), kRed));
    EXPECT_TRUE(Near(Px(315, 295), kBlue));
    EXPECT_TRUE(Near(Px(284, 330), kWhite)) << "the stored lower rows are body now";
    EXPECT_EQ(Px(300, 310) & 0xFFFFFFu, 0u) << "transparent stored rows stay transparent";
    for (int y = 250; y < 350; ++y)
        for (int x = 270; x < 330; ++x) ASSERT_FALSE(Near(Px(x, y), kTintGreen)) << x << "," << y;
}

// While the opponent's lag effect runs the body is translucent violet and has no tint half;
// a missing frame draws nothing but the trail still moves.
TEST_F(FighterDrawTest, LagMarkIsVioletWithoutTintAndAMissingFrameDrawsNothing) {
    LoadFrame();
    Place(300, 300, 1, 200, 100);
    Player2.SuperEffectTimer = 5;
    DrawP1();
    // Red texel x (252, 100, 252) at alpha 200 over black: (198, 0, 0).
    EXPECT_TRUE(Near(Px(284, 310), 0xFFC60000u));
    EXPECT_TRUE(Near(Px(315, 290), 0xFF0000C6u));

    ReleaseFrameTexture(1);
    ASSERT_EQ(Player1.FrameTexture.load(), nullptr);
    Player1.PosX = 123;
    DrawP1();
    for (int y = 270; y < 330; y += 3)
        for (int x = 270; x < 330; x += 3) ASSERT_EQ(Px(x, y) & 0xFFFFFFu, 0u);
    EXPECT_EQ(Player1.Trail.TrailPos[1].X, 123);
}

// The picture half's colour, first matching state.
TEST_F(FighterDrawTest, BodyColourFollowsBuffsFadesAndMirrorCopies) {
    struct Case {
        const char* what;
        int32_t humanSide, action, eventStep, otherFrames, freeze, bonus, maxLife, defence, sameNo;
        uint32_t want;
    };
    const Case cases[] = {
        {"normal", 1, 0, 0, 1, 0, 0, 1000, 0, 0, MakeArgb(255, 255, 255, 255)},
        {"attack up", 1, 0, 0, 1, 0, 30, 1000, 0, 0, MakeArgb(255, 255, 255 - 49, 255 - 49)},
        {"attack up clamps", 1, 0, 0, 1, 0, 900, 1000, 0, 0, MakeArgb(255, 255, 0, 0)},
        {"defence up", 1, 0, 0, 1, 0, 0, 1000, 9, 0, MakeArgb(255, 255, 155, 155)},
        {"attack down", 1, 0, 0, 1, 0, -60, 1000, 0, 0, MakeArgb(255, 255 - 99, 255, 255)},
        {"max life 0 counts as 1", 1, 0, 0, 1, 0, -1, 0, 0, 0, MakeArgb(255, 0, 255, 255)},
        {"mirror copy of the computer", 2, 0, 0, 1, 0, 0, 1000, 0, 1, MakeArgb(255, 155, 155, 155)},
        {"mirror copy of the human stays", 1, 0, 0, 1, 0, 0, 1000, 0, 1, MakeArgb(255, 255, 255, 255)},
        {"losing fade, d from FrameCount 0", 2, 33, 200, 0, 0, 0, 1000, 0, 0, MakeArgb(205, 255, 255, 255)},
        {"losing fade, d = FrameCount", 2, 33, 10300, 50, 0, 0, 1000, 0, 0, MakeArgb(240, 255, 255, 255)},
        {"losing fade never below 0", 2, 33, 9900, 0, 0, 0, 1000, 0, 0, MakeArgb(0, 255, 255, 255)},
        {"human does not fade", 1, 33, 200, 0, 0, 0, 1000, 0, 0, MakeArgb(255, 255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HumanSide = c.humanSide;
        Player1.Action = c.action;
        EventStep = c.eventStep;
        Player2.FrameCount = c.otherFrames;
        Player1.Freeze = c.freeze;
        Player1.AttackBonus = c.bonus;
        Player1.MaxLife = c.maxLife;
        Player1.DefenceBuffTimer = c.defence;
        Player2.FighterNo = c.sameNo ? Player1.FighterNo.load() : 4;
        bool lag = true;
        EXPECT_EQ(BodyColour(1, lag), c.want);
        EXPECT_FALSE(lag);
    }
    // A dim scene brightens by 20, a frozen fighter is drawn from full white.
    SceneTintR = 100;
    SceneTintG = 240;
    SceneTintB = 0;
    HumanSide = 1;
    Player1.Action = 0;
    Player1.AttackBonus = 0;
    Player1.DefenceBuffTimer = 0;
    Player1.Freeze = 0;
    bool lag = false;
    EXPECT_EQ(BodyColour(1, lag), MakeArgb(255, 120, 240, 20));
    Player1.Freeze = 3;
    EXPECT_EQ(BodyColour(1, lag), MakeArgb(255, 255, 255, 255));
}

// A cover piece redraws exactly the body's pixels of its rectangle over whatever was drawn
// since, also on a turned body; the rest stays covered.
TEST_F(FighterDrawTest, CoverRedrawsItsRectangleExactlyOverTheBody) {
    LoadFrame();
    CacheBytes("3A0\\stand_cover_001.txt", "10 20 0 10\r\n");  // top, bottom, left, right
    for (int32_t rotation : {0, 90}) {
        SCOPED_TRACE(::testing::Message() << "rotation " << rotation);
        Place(200, 200, -1, 200, 100);
        Player1.Rotation = rotation;
        Player1.RotationCentre[0] = 20.0f;
        Player1.RotationCentre[1] = 20.0f;
        const std::vector<uint32_t> body = DrawP1();

        OpenFrame(400, 400);
        FDrawBody();
        platform::FillRect(0, 0, 400, 400, kGrey);
        FDrawCover();
        CloseFrame();
        int shown = 0, green = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x) {
                const uint32_t p = Px(x, y);
                if (p == kGrey) continue;
                ++shown;
                ASSERT_EQ(p, body[size_t(y) * 400 + x]) << x << "," << y;
                if (Near(p, kTintGreen)) ++green;
            }
        // 10 x 10 texels at twice their size; the tint mark (5 x 10 texels) inside it.
        EXPECT_GE(shown, 380);
        EXPECT_LE(shown, 420);
        EXPECT_GE(green, 190);
        EXPECT_LE(green, 210);
    }
    // No cover file for the frame: nothing is drawn.
    Player1.FrameNo = 2;
    OpenFrame(400, 400);
    platform::FillRect(0, 0, 400, 400, kGrey);
    FDrawCover();
    CloseFrame();
    EXPECT_EQ(Px(200, 200), kGrey);
}

// A thrown fighter that is not attached stands on the thrower, facing the other way, at the
// thrower's size (150 for a fighter thrown by 1A on a narrow stage).
TEST_F(FighterDrawTest, ThrownFighterStandsOnTheThrowerAtItsSize) {
    Player2.PosX = 640;
    Player2.PosY = 410;
    Player2.Facing = -1;
    Player2.Scale = 120;
    Player1.Scale = 90;
    std::snprintf(Player1.ActionName, sizeof Player1.ActionName, "throwed");
    EXPECT_EQ(PlaceThrownBody(1), 120);
    EXPECT_EQ(Player1.PosX, 640);
    EXPECT_EQ(Player1.PosY, 410);
    EXPECT_EQ(Player1.Facing, 1);

    std::snprintf(Player2.FighterId, sizeof Player2.FighterId, "1A");
    StageWidth = 800;
    EXPECT_EQ(PlaceThrownBody(1), 150);

    Player1.Attached = 1;
    Player1.PosX = 10;
    EXPECT_EQ(PlaceThrownBody(1), 90);
    EXPECT_EQ(Player1.PosX, 10);
    Player2.ThrowCode = 301;
    EXPECT_EQ(PlaceThrownBody(1), 120);
}

// In the last ten frames of a paired throw a HUD badge grows beside the thrown fighter; on the
// throw's very last frame it is left out.
TEST_F(FighterDrawTest, PairedThrowBadgeGrowsAsTheThrowEnds) {
    HudTexture = PlainTexture(192, 700);
    Player1.Action = 67;
    Player1.FrameCount = 10;
    Player1.FrameNo = 8;
    Player2.PosX = 200;
    Player2.PosY = 200;
    Player2.Facing = -1;
    Player2.FrameCount = 20;
    Player2.FrameNo = 15;
    DrawP1();
    // Cell 30 x 29 at 3 / 5 of its size: 18 x 17 pixels from (100, 200).
    const uint32_t badge = 0xFFEBD7D7u;  // red 255 - 10 x 2, green and blue 215
    EXPECT_TRUE(Near(Px(101, 201), badge));
    EXPECT_TRUE(Near(Px(116, 215), badge));
    EXPECT_EQ(Px(120, 205) & 0xFFFFFFu, 0u);
    EXPECT_EQ(Px(99, 205) & 0xFFFFFFu, 0u);
    Player2.FrameNo = 20;
    DrawP1();
    EXPECT_EQ(Px(101, 201) & 0xFFFFFFu, 0u);
    platform::ReleaseTexture(HudTexture);
}

// When the human side's grab ends with the opponent still held, the opponent drops into
// action 24 after a throw (action 17) and into 70 otherwise, and can be hit again.
TEST_F(FighterDrawTest, EndedGrabReleasesTheHeldOpponent) {
    for (int32_t own : {17, 40}) {
        Player1.Action = own;
        Player1.FrameCounter = 0;
        Player1.CurrentAttack[1] = 10;
        Player1.AttackKind = 10;
        Player1.SavedApexY = 333;
        Player1.ApexY = 1;
        Player2.Action = kActionNone;
        Player2.HeldByGrab = 1;
        Player2.Invulnerable = 1;
        Player2.InAction = 0;
        FDrawBody();
        EXPECT_EQ(Player2.Action, own == 17 ? 24 : 70);
        EXPECT_EQ(Player2.InAction, 1);
        EXPECT_EQ(Player2.HeldByGrab, 0);
        EXPECT_EQ(Player2.Invulnerable, 0);
        EXPECT_EQ(Player1.ApexY, 333);
        EXPECT_EQ(Player1.SavedApexY, 0);
        EXPECT_EQ(Player1.AttackKind, 0);
        EXPECT_EQ(Player1.CurrentAttack[1], 0);
    }
    // Mid-grab (frame counter running) nothing is released.
    Player1.FrameCounter = 3;
    Player1.CurrentAttack[1] = 10;
    Player2.Action = kActionNone;
    Player2.HeldByGrab = 1;
    FDrawBody();
    EXPECT_EQ(Player2.Action, kActionNone);
    EXPECT_EQ(Player2.HeldByGrab, 1);
}

// The trail moves once per drawn frame: newest at entry 0 (entry 1 for positions); it stands
// still while paused and while the side has no action; its stem is the box-file path.
TEST_F(FighterDrawTest, MotionTrailShiftsOncePerDrawnFrame) {
    Player1.Form = 1;
    auto frame = [](int32_t x, int32_t frameNo, int32_t strength) {
        Player1.PosX = x;
        Player1.PosY = x + 1;
        Player1.FrameNo = frameNo;
        Player1.CurrentAttack[0] = strength;
        std::snprintf(Player1.FramePath, sizeof Player1.FramePath, "3A1\\stand_%03d.abdc", frameNo);
        FDrawBody();
    };
    frame(10, 1, 1);
    frame(20, 2, 2);
    frame(30, 3, 3);
    const MotionTrail& t = Player1.Trail;
    EXPECT_EQ(t.TrailPos[1].X, 30);
    EXPECT_EQ(t.TrailPos[1].Y, 31);
    EXPECT_EQ(t.TrailPos[2].X, 20);
    EXPECT_EQ(t.TrailPos[3].X, 10);
    EXPECT_STREQ(t.TrailStem[0], "3A1\\stand_stand_003");
    EXPECT_STREQ(t.TrailStem[2], "3A1\\stand_stand_001");
    EXPECT_STREQ(t.TrailImage[1], "3A1\\stand_002.abdc");
    EXPECT_EQ(t.TrailAttack[0][0], 3);
    EXPECT_EQ(t.TrailAttack[2][0], 1);

    Paused = 1;
    frame(40, 4, 4);
    Paused = 0;
    Player1.Action = kActionNone;
    frame(50, 5, 5);
    EXPECT_EQ(t.TrailPos[1].X, 30);
    EXPECT_STREQ(t.TrailStem[0], "3A1\\stand_stand_003");
    Player1.Action = 0;
    frame(60, 6, 6);
    EXPECT_EQ(t.TrailPos[1].X, 60);
    EXPECT_EQ(t.TrailPos[2].X, 30);
    EXPECT_EQ(t.TrailAttack[1][0], 3);

    // Ten more frames: entries 9 (attack, stem, image) and 10 (position) are never written by
    // the shift, the oldest kept is entry 8 / 9.
    Player1.Trail.TrailPos[10] = {-7, -7};
    std::snprintf(Player1.Trail.TrailStem[9], sizeof Player1.Trail.TrailStem[9], "old");
    for (int i = 0; i < 10; ++i) frame(100 + i, 10 + i, 0);
    EXPECT_EQ(t.TrailPos[9].X, 101);
    EXPECT_EQ(t.TrailPos[10].X, -7);
    EXPECT_STREQ(t.TrailStem[9], "old");
    EXPECT_STREQ(t.TrailStem[8], "3A1\\stand_stand_011");
}

// An overlong action name cannot overrun the stem field: the stem is cut to 59 bytes.
TEST_F(FighterDrawTest, OverlongStemIsCutToItsField) {
    std::memset(Player1.ActionName, 'a', sizeof Player1.ActionName - 1);
    Player1.ActionName[sizeof Player1.ActionName - 1] = 0;
    FDrawBody();
    EXPECT_EQ(std::strlen(Player1.Trail.TrailStem[0]), sizeof Player1.Trail.TrailStem[0] - 1);
    EXPECT_EQ(std::strncmp(Player1.Trail.TrailStem[0], "3A0\\aaaa", 8), 0);
}

}  // namespace
}  // namespace render_test
