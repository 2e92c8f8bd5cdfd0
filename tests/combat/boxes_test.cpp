// Box files, placement and the overlap test.
#include "CombatFixture.h"

using namespace combat_test;

namespace {

class BoxesTest : public CombatTest {};

struct Set {
    HitBoxSet b = {};
};
Set MakeSet(std::initializer_list<std::array<int32_t, 4>> boxes) {
    Set s;
    int k = 0;
    for (const auto& box : boxes) {
        for (int i = 0; i < 4; ++i) s.b[k][i] = box[i];
        ++k;
    }
    return s;
}

TEST_F(BoxesTest, PlacementMirrorsAboutPosXAndTruncatesTowardZero) {
    const Set s0 = MakeSet({{0, 10, 10, 30}});
    const HitBoxSet& s = s0.b;
    BoxPlacement at{500, 300, -1, 100, 100, 200, 4};
    ScreenBox b = PlaceBox(s, 0, at);
    EXPECT_EQ(b.X1, 520);
    EXPECT_EQ(b.X2, 540);
    at.Facing = 1;
    b = PlaceBox(s, 0, at);
    EXPECT_EQ(b.X1, 460);
    EXPECT_EQ(b.X2, 480);
    // Scale 150, texture height 200: the quarter-height offset is 75.
    at.Scale = 150;
    b = PlaceBox(s, 0, at);
    EXPECT_EQ(b.Top, 300 - 75);
    // Negative products truncate toward zero: (-7 * 50) / 100 is -3.
    const Set n = MakeSet({{-7, 0, 0, 0}});
    at = BoxPlacement{0, 0, 1, 50, 0, 0, 4};
    EXPECT_EQ(PlaceBox(n.b, 0, at).Top, -3);
    // The zoom divides every length.
    ZoomDenominator = 200;
    at = BoxPlacement{0, 0, 1, 100, 0, 0, 4};
    const Set z = MakeSet({{40, 0, 0, 0}});
    EXPECT_EQ(PlaceBox(z.b, 0, at).Top, 20);
}

TEST_F(BoxesTest, OverlapIsStrict) {
    const ScreenBox body{100, 200, 0, 50};
    EXPECT_FALSE(BoxesOverlap({50, 100, 0, 50}, body));  // bottom edge on the top edge
    EXPECT_TRUE(BoxesOverlap({50, 101, 0, 50}, body));
    EXPECT_FALSE(BoxesOverlap({150, 160, 50, 60}, body));  // side by side
    EXPECT_TRUE(BoxesOverlap({150, 160, 49, 60}, body));
}

TEST_F(BoxesTest, FileGivesBoxCountFromByteCountAndKeepsUnreadValues) {
    HitBoxSet s;
    for (auto& b : s)
        for (int32_t& v : b) v = 7;
    // 40 bytes: two boxes, however many numbers.
    std::string text = "1 2 3 4 5 6 7 8 9 10 11 12";
    text.resize(40, ' ');
    CacheBytes("3A0\\sp_sp_004.txt", text);
    EXPECT_EQ(LoadBoxFile("3A", 0, "sp", 4, s), 2);
    EXPECT_EQ(s[0][0], 1);
    EXPECT_EQ(s[2][3], 12);
    EXPECT_EQ(s[3][0], 7);  // not reached
    // 200 bytes: never more than five.
    CacheBytes("3A0\\sp_sp_005.txt", std::string(200, ' '));
    EXPECT_EQ(LoadBoxFile("3A", 0, "sp", 5, s), 5);
    // Missing frame: frame 001 of the action; missing both: 0 and nothing changes.
    CacheBytes("3A0\\wk_wk_001.txt", "-1 0 0 0 9 9 9 9");  // 16 bytes: one box
    EXPECT_EQ(LoadBoxFile("3A", 0, "wk", 3, s), 1);
    EXPECT_EQ(s[0][0], -1);
    EXPECT_EQ(s[1][0], 9);
    EXPECT_EQ(LoadBoxFile("3A", 0, "none", 3, s), 0);
    EXPECT_EQ(s[1][0], 9);
    // Enemy folders come from the slot's Kind: 105 is "5A1".
    CacheBytes("5A1\\run_run_002.txt", "1 2 3 4 5 6 7 8 1 1 1 1 1 1 1 1");
    EXPECT_EQ(LoadEnemyBoxFile(105, "run", 2, s), 1);  // 31 bytes
    EXPECT_EQ(s[1][0], 5);
}

TEST_F(BoxesTest, FileIsParsedWithinItsBytes) {
    // The block's bytes end mid-number: the parse never reads past them.
    HitBoxSet s = {};
    const char text[] = "1 2 3 45";
    EXPECT_EQ(ParseBoxFile(text, 7, s), 0);
    EXPECT_EQ(s[0][3], 4);
    EXPECT_EQ(ParseBoxFile(nullptr, 0, s), 0);
    // Garbage stops the parse; huge numbers are clamped, not undefined.
    EXPECT_EQ(ParseBoxFile("5 x 6", 5, s), 0);
    EXPECT_EQ(s[0][0], 5);
    EXPECT_EQ(s[0][1], 2);
    ParseBoxFile("99999999999999999999", 20, s);
    EXPECT_EQ(s[0][0], INT32_MAX);
}

TEST_F(BoxesTest, ContactSearchOrderAndEndMarkers) {
    const BoxPlacement at{0, 0, 1, 100, 0, 0, 4};  // boxes land on their own coordinates
    const ScreenBox attack{0, 100, 0, 100};
    struct Case {
        const char* name;
        Set set;
        int count;
        int32_t action;
        int expect;
    };
    const Case cases[] = {
        {"own attack box first", MakeSet({{10, 20, 10, 20}, {10, 20, 10, 20}}), 2, 7, 0},
        {"specials skip box 0", MakeSet({{10, 20, 10, 20}, {10, 20, 10, 20}}), 2, 55, 1},
        {"no attack box skips box 0", MakeSet({{-1, 20, 10, 20}, {10, 20, 10, 20}}), 2, 7, 1},
        {"box 1 Top -1 cannot be struck", MakeSet({{10, 20, 10, 20}, {-1, 20, 10, 20}}), 2, 7, -1},
        {"degenerate box ends the list",
         MakeSet({{-1, 0, 0, 0}, {500, 600, 0, 10}, {40, 40, 10, 10}, {10, 20, 10, 20}}), 4, 7, -1},
        {"count limits the boxes", MakeSet({{-1, 0, 0, 0}, {500, 600, 0, 10}, {10, 20, 10, 20}}), 2, 7, -1},
        {"later body box", MakeSet({{-1, 0, 0, 0}, {500, 600, 0, 10}, {10, 20, 10, 20}}), 3, 7, 2},
        {"empty file", MakeSet({{10, 20, 10, 20}}), 0, 7, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindContact(attack, c.set.b, c.count, FirstHurtBox(c.action, c.set.b), at), c.expect) << c.name;
    }
}

TEST_F(BoxesTest, LaggedFighterUsesTheTrail) {
    Player2.SuperEffectTimer = 100;
    Player1.PosX = 300;
    Player1.PosY = 400;
    Player1.Trail.TrailPos[LagFrames + 1] = {111, 222};
    std::snprintf(Player1.Trail.TrailStem[LagFrames], sizeof Player1.Trail.TrailStem[0], "3A0\\old_old_002");
    CacheBytes("3A0\\old_old_002.txt", "1 2 3 4 5 6 7 8");
    EXPECT_TRUE(IsLagged(1));
    EXPECT_FALSE(IsLagged(2));
    EXPECT_EQ(LoadFighterBoxes(1), 0);  // 15 bytes
    EXPECT_EQ(Player1.Boxes[1][0], 5);
    EXPECT_EQ(FighterPlacement(1).PosX, 111);
    EXPECT_EQ(FighterPlacement(1).PosY, 222);
    // A fighter in a reaction is tested as it is now.
    Player1.HitFrameCounter = 1;
    EXPECT_FALSE(IsLagged(1));
    EXPECT_EQ(FighterPlacement(1).PosX, 300);
}

}  // namespace
