// Movement patterns: one table row per pattern number with its positions at ages 1, 2, 3, 11
// and 12, and the patterns' own behaviours (bursts, spray headings, orbits, spirals, chains,
// the target).
//
// Every row starts a node at (400, 300), size 100, direction 1, angle 0 on the enemy list, on a
// 1024x768 screen, with the tick's random number 5 and the human fighter (the enemy list's
// target) at (600, 500); enemy slot 0 (kind 21) stands at (300, 200) and every pool picture is
// 40 pixels wide. The values follow the movement rules step by step, e.g. pattern 2 moves
// 10.24 x age pixels down (310, 320, 330), pattern 4 left by the same (389: 400 - 10.24
// truncated), the arcs add (dx^2) / 250, Spin(10) turns by -10 x age per tick (-10, -30, -60).
#include <cmath>
#include <vector>

#include "ObjectsFixture.h"

using namespace objects_test;

namespace {

// One sampled position, angle and scale of a node, compared field by field.
struct Pos {
    int32_t X, Y, Angle, Scale;
    bool operator==(const Pos&) const = default;
};
// Prints a Pos so that a failing comparison shows all four values.
std::ostream& operator<<(std::ostream& o, const Pos& p) {
    return o << "(" << p.X << ", " << p.Y << ", " << p.Angle << "\xb0, " << p.Scale << "%)";
}

// A pattern number and its expected samples at the five ages listed.
struct Row {
    int32_t Pattern;
    Pos At[5]; // ages 1, 2, 3, 11, 12
};

// Patterns 0 to 62 in order. Rows that repeat (400, 300, 0, 100) at every age do not move in this
// scene. Patterns 51 to 59 pass through the same places as 41 to 49 but spin their angle instead.
// 22 and 32 both head toward the fighter at angle 135, 32 more slowly. 61 and 62 jump to (62, 200)
// and only turn there.
const Row kRows[] = {
    {0, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {1, {{389, 300, -10, 100}, {379, 301, -30, 100}, {369, 303, -60, 100}, {287, 351, -300, 100}, {277, 360, -60, 100}}},
    {2, {{400, 310, -10, 100}, {400, 320, -30, 100}, {400, 330, -60, 100}, {400, 412, -300, 100}, {400, 422, -60, 100}}},
    {3, {{410, 300, -10, 100}, {420, 301, -30, 100}, {430, 303, -60, 100}, {512, 350, -300, 100}, {522, 359, -60, 100}}},
    {4, {{389, 300, -10, 100}, {379, 300, -30, 100}, {369, 300, -60, 100}, {287, 300, -300, 100}, {277, 300, -60, 100}}},
    {5, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {6, {{410, 300, -10, 100}, {420, 300, -30, 100}, {430, 300, -60, 100}, {512, 300, -300, 100}, {522, 300, -60, 100}}},
    {7, {{389, 300, -10, 100}, {379, 299, -30, 100}, {369, 297, -60, 100}, {285, 248, -300, 102}, {273, 236, -60, 103}}},
    {8, {{400, 289, -10, 100}, {400, 279, -30, 100}, {400, 269, -60, 100}, {400, 187, -300, 100}, {400, 177, -60, 100}}},
    {9, {{410, 300, -10, 100}, {420, 299, -30, 100}, {430, 297, -60, 100}, {514, 249, -300, 102}, {526, 237, -60, 103}}},
    {10, {{389, 364, -10, 100}, {379, 390, -30, 100}, {369, 410, -60, 100}, {287, 512, -300, 100}, {277, 521, -60, 100}}},
    {11, {{389, 399, -10, 100}, {379, 398, -30, 100}, {369, 395, -60, 100}, {285, 346, -300, 102}, {273, 337, -60, 103}}},
    {12, {{412, 312, -10, 100}, {423, 323, -30, 100}, {434, 334, -60, 100}, {502, 402, -300, 102}, {511, 411, -60, 103}}},
    {13, {{405, 300, -10, 100}, {410, 300, -30, 101}, {415, 300, -60, 102}, {478, 300, -300, 130}, {505, 300, -60, 136}}},
    {14, {{400, 300, -10, 100}, {400, 300, -30, 100}, {400, 300, -60, 100}, {420, 320, -300, 102}, {438, 338, -60, 103}}},
    {15, {{405, 300, -10, 100}, {410, 300, -30, 101}, {415, 300, -60, 102}, {452, 274, -300, 130}, {452, 247, -60, 136}}},
    {16, {{400, 300, -15, 100}, {400, 300, -45, 101}, {400, 300, -90, 102}, {400, 300, -270, 130}, {400, 300, -90, 136}}},
    {17, {{400, 300, -15, 100}, {400, 300, -45, 101}, {400, 300, -90, 102}, {400, 300, -270, 130}, {400, 300, -90, 136}}},
    {18, {{400, 300, -15, 100}, {400, 300, -45, 101}, {400, 300, -90, 102}, {400, 300, -270, 130}, {400, 300, -90, 136}}},
    {19, {{400, 300, -15, 100}, {400, 300, -45, 101}, {400, 300, -90, 102}, {400, 300, -270, 130}, {400, 300, -90, 136}}},
    {20, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {21, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {22, {{420, 320, 135, 100}, {438, 338, 135, 100}, {454, 354, 135, 100}, {534, 434, 135, 100}, {540, 440, 135, 100}}},
    {23, {{400, 300, 5, 100}, {400, 300, 10, 100}, {400, 300, 15, 100}, {344, 367, 50, 100}, {283, 440, 50, 100}}},
    {24, {{400, 300, 13, 100}, {400, 300, 25, 100}, {400, 300, 36, 100}, {420, 320, 135, 100}, {438, 338, 135, 100}}},
    {25, {{405, 300, 90, 100}, {410, 300, 90, 100}, {415, 300, 90, 100}, {450, 280, 0, 100}, {450, 260, 0, 100}}},
    {26, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {27, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {28, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {29, {{395, 295, -45, 100}, {389, 289, -45, 100}, {385, 284, -38, 100}, {401, 218, 54, 100}, {410, 213, 61, 100}}},
    {30, {{439, 268, 51, 100}, {484, 243, 61, 100}, {532, 226, 71, 100}, {864, 401, 153, 100}, {877, 449, 164, 100}}},
    {31, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {32, {{406, 306, 135, 100}, {412, 312, 135, 100}, {418, 318, 135, 100}, {458, 358, 135, 100}, {462, 362, 135, 100}}},
    {33, {{400, 300, 5, 100}, {400, 300, 10, 100}, {400, 300, 15, 100}, {363, 344, 50, 100}, {323, 392, 50, 100}}},
    {34, {{400, 300, 13, 100}, {400, 300, 25, 100}, {400, 300, 36, 100}, {406, 306, 135, 100}, {412, 312, 135, 100}}},
    {35, {{404, 300, 90, 100}, {408, 300, 90, 100}, {412, 300, 90, 100}, {440, 295, 0, 100}, {440, 290, 0, 100}}},
    {36, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {37, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {38, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {39, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {40, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {41, {{389, 287, -40, 100}, {378, 273, -38, 100}, {370, 259, -29, 100}, {347, 130, 7, 100}, {351, 114, 15, 100}}},
    {42, {{367, 297, -84, 100}, {334, 293, -83, 100}, {301, 285, -76, 100}, {87, 135, -36, 100}, {69, 107, -32, 100}}},
    {43, {{387, 310, 232, 100}, {374, 320, 232, 100}, {360, 329, 237, 100}, {230, 352, -83, 100}, {214, 349, -79, 100}}},
    {44, {{402, 267, 4, 100}, {406, 234, 7, 100}, {414, 201, 14, 100}, {564, -12, 55, 100}, {592, -30, 58, 100}}},
    {45, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {46, {{398, 333, 183, 100}, {394, 366, 186, 100}, {386, 399, 193, 100}, {236, 614, 232, 100}, {208, 632, 237, 100}}},
    {47, {{412, 290, 51, 100}, {425, 280, 53, 100}, {440, 270, 57, 100}, {568, 249, 100, 100}, {583, 251, 97, 100}}},
    {48, {{432, 302, 93, 100}, {465, 306, 96, 100}, {498, 314, 103, 100}, {712, 464, 143, 100}, {730, 492, 147, 100}}},
    {49, {{409, 311, 140, 100}, {420, 325, 141, 100}, {428, 339, 150, 100}, {451, 468, 186, 100}, {447, 484, 194, 100}}},
    {50, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {51, {{389, 287, -15, 100}, {378, 273, -45, 100}, {370, 259, -90, 100}, {347, 130, -270, 100}, {351, 114, -90, 100}}},
    {52, {{367, 297, -15, 100}, {334, 293, -45, 100}, {301, 285, -90, 100}, {87, 135, -270, 100}, {69, 107, -90, 100}}},
    {53, {{387, 310, -15, 100}, {374, 320, -45, 100}, {360, 329, -90, 100}, {230, 352, -270, 100}, {214, 349, -90, 100}}},
    {54, {{402, 267, -15, 100}, {406, 234, -45, 100}, {414, 201, -90, 100}, {564, -12, -270, 100}, {592, -30, -90, 100}}},
    {55, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {56, {{398, 333, -15, 100}, {394, 366, -45, 100}, {386, 399, -90, 100}, {236, 614, -270, 100}, {208, 632, -90, 100}}},
    {57, {{412, 290, -15, 100}, {425, 280, -45, 100}, {440, 270, -90, 100}, {568, 249, -270, 100}, {583, 251, -90, 100}}},
    {58, {{432, 302, -15, 100}, {465, 306, -45, 100}, {498, 314, -90, 100}, {712, 464, -270, 100}, {730, 492, -90, 100}}},
    {59, {{409, 311, -15, 100}, {420, 325, -45, 100}, {428, 339, -90, 100}, {451, 468, -270, 100}, {447, 484, -90, 100}}},
    {60, {{400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}, {400, 300, 0, 100}}},
    {61, {{62, 200, -1, 100}, {62, 200, -3, 100}, {62, 200, -6, 100}, {62, 200, -24, 100}, {62, 200, -12, 100}}},
    {62, {{62, 200, -10, 100}, {62, 200, -20, 100}, {62, 200, -30, 100}, {62, 200, -110, 100}, {62, 200, -120, 100}}},
};

// Adds the fighter and enemy slot 0 that the patterns read to the base setup.
class OptionPatternTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Player1.PosX = 600;
        Player1.PosY = 500;
        EnemySlots[0].Kind = 21;
        EnemySlots[0].Pos.X = 300;
        EnemySlots[0].Pos.Y = 200;
        // Only the width of each pool entry is set.
        for (auto& i : OptionImageInfo) i.Width = 40;
    }
    // Advances the node's age and frame and moves it, as the node step does.
    static void Tick(OptionObject** list, OptionObject* n) {
        n->Frame += 1;
        n->Age += 1;
        // MoveOption receives the list as well as the node, because bursts and chains append
        // children to it.
        MoveOption(list, n);
    }
};

// Each row starts a fresh node and ticks it 12 times. The samples at ages 1 to 3, 11 and 12 are
// compared with the row's five entries.
TEST_F(OptionPatternTest, EveryPatternMovesAsItsRuleSays) {
    for (const Row& row : kRows) {
        FreeOptionList(&EnemyOptionList);
        OptionObject* n = AddOption(&EnemyOptionList, "21A0", 'A', 400, 300, 100.0f, 0, 1, row.Pattern);
        std::vector<Pos> got, want;
        for (int age = 1; age <= 12; ++age) {
            Tick(&EnemyOptionList, n);
            // Scale is truncated to an int32 for the comparison.
            if (age <= 3 || age >= 11) got.push_back({n->X, n->Y, n->Angle, static_cast<int32_t>(n->Scale)});
        }
        want.assign(std::begin(row.At), std::end(row.At));
        EXPECT_EQ(got, want) << "pattern " << row.Pattern;
    }
}

// -1, 63, 100 and 1000 lie outside 0 to 62. The node is built on the stack and never appended, and
// it must keep its x of 7.
TEST_F(OptionPatternTest, NumbersOutsideTheFamilyStandStill) {
    for (int32_t p : {-1, 63, 100, 1000}) {
        OptionObject n;
        n.Pattern = p;
        n.X = n.StartX = 7;
        n.Age = 1;
        MoveOption(&EnemyOptionList, &n);
        EXPECT_EQ(n.X, 7) << p;
    }
}

// Doubling the screen width from 1024 to 2048 doubles pattern 2's step from 10.24 to 20.48, which
// truncates to 20.
TEST_F(OptionPatternTest, PatternTwoSpeedGrowsWithScreenWidth) {
    SetupScreenGeometry(2048, 1536);
    OptionObject* n = AddOption(&EnemyOptionList, "21A0", 'A', 0, 0, 100.0f, 0, 1, 2);
    Tick(&EnemyOptionList, n);
    EXPECT_EQ(n->Y, 20);
}

// The size stays at 100 through age 9 and then reads 101, 102 and 103 at ages 10 to 12.
TEST_F(OptionPatternTest, PatternSevenGrowsByATenthOfItsAge) {
    OptionObject* n = AddOption(&EnemyOptionList, "21A0", 'A', 0, 0, 100.0f, 0, 1, 7);
    std::vector<int32_t> sizes;
    for (int i = 0; i < 12; ++i) {
        Tick(&EnemyOptionList, n);
        sizes.push_back(static_cast<int32_t>(n->Scale));
    }
    EXPECT_EQ(sizes, (std::vector<int32_t>{100, 100, 100, 100, 100, 100, 100, 100, 100, 101, 102, 103}));
}

// A burst node stays in OptionAppear for eight ticks and turns to OptionVanish on the ninth. By
// then four children with the listed patterns follow it on the list.
TEST_F(OptionPatternTest, ABurstAppendsFourChildrenThenVanishes) {
    struct Case {
        int32_t pattern;
        std::vector<int32_t> children;
    } const cases[] = {
        {16, {9, 7, 1, 3}},     {17, {8, 4, 2, 6}},     {18, {57, 59, 53, 51}}, {19, {54, 58, 56, 52}},
        {26, {22, 23, 24, 25}}, {27, {47, 49, 43, 41}}, {28, {44, 48, 46, 42}}, {36, {32, 33, 34, 35}},
        {37, {22, 23, 24, 25}},
    };
    for (const Case& c : cases) {
        FreeOptionList(&EnemyOptionList);
        // Letter 'D' and direction -1 are set so the test can check that both are copied to each
        // child. Every child must also start with angle 0.
        OptionObject* n = AddOption(&EnemyOptionList, "21A0", 'D', 400, 300, 100.0f, 0, -1, c.pattern);
        for (int age = 1; age <= 9; ++age) {
            Tick(&EnemyOptionList, n);
            EXPECT_EQ(n->State, age < 9 ? OptionAppear : OptionVanish) << c.pattern << " age " << age;
        }
        std::vector<int32_t> kids;
        for (const OptionObject* p = n->Next; p; p = p->Next) {
            kids.push_back(p->Pattern);
            EXPECT_STREQ(p->Folder, "21A0"); // the enemy in slot 0
            EXPECT_EQ(p->Letter, 'D');
            EXPECT_EQ(p->Direction, -1);
            EXPECT_EQ(p->Angle, 0);
        }
        EXPECT_EQ(kids, c.children) << c.pattern;
    }
}

// A burst on the player list. Five ticks are enough for its first child to be appended, and that
// child must carry folder "7A1".
TEST_F(OptionPatternTest, TheItemsBurstUsesTheHumanFightersFolder) {
    Player1.FighterNo = 7;
    Player1.Form = 1;
    OptionObject* n = AddOption(&PlayerOptionList, "7A1", 'A', 400, 300, 100.0f, 0, 1, 37);
    for (int age = 1; age <= 5; ++age) Tick(&PlayerOptionList, n);
    ASSERT_NE(n->Next, nullptr);
    EXPECT_STREQ(n->Next->Folder, "7A1");
}

TEST_F(OptionPatternTest, SprayPicksItsHeadingInTenTicksThenFliesStraight) {
    // FR mod 60 = 12: heading 120, right and down. FR mod 60 = 0: heading 0, straight left.
    struct Case {
        // fr is put into FrameRandom; angle is the heading expected after ten ticks, right and
        // down the direction of the first move after it.
        int32_t fr, angle;
        bool right, down;
    } const cases[] = {{12, 120, true, true}, {60, 0, false, false}};
    for (const Case& c : cases) {
        FreeOptionList(&EnemyOptionList);
        FrameRandom = c.fr;
        OptionObject* n = AddOption(&EnemyOptionList, "21A0", 'A', 400, 300, 100.0f, 0, 1, 23);
        // During its first ten ticks the node only turns, so x stays at 400.
        for (int i = 0; i < 10; ++i) Tick(&EnemyOptionList, n);
        EXPECT_EQ(n->Angle, c.angle);
        EXPECT_EQ(n->X, 400);
        Tick(&EnemyOptionList, n);
        EXPECT_EQ(n->X > 400, c.right) << c.fr;
        EXPECT_EQ(n->Y > 300, c.down) << c.fr;
        // Heading 0 flies straight left, so y stays at 300.
        if (!c.down) {
            EXPECT_EQ(n->Y, 300);
        }
    }
}

// Positions are truncated twice per tick, so they lie a few pixels inside the exact circle.
TEST_F(OptionPatternTest, AnOrbitIsAboveItsCentreAfter18TicksAndBackAfter72) {
    // Pattern 44 starts 384 to the left of its centre. After 18 ticks it is above the centre, a
    // quarter turn, and after 72 ticks it is back at its start, a full turn. The tolerance is 4
    // pixels.
    OptionObject* n = AddOption(&EnemyOptionList, "21A0", 'A', 400, 300, 100.0f, 0, 1, 44);
    for (int i = 0; i < 18; ++i) Tick(&EnemyOptionList, n);
    EXPECT_EQ(n->CentreX, 400 + 384);
    EXPECT_NEAR(n->X, n->CentreX, 4);
    EXPECT_NEAR(n->Y, 300 - 384, 4);
    for (int i = 18; i < 72; ++i) Tick(&EnemyOptionList, n);
    EXPECT_NEAR(n->X, 400, 4);
    EXPECT_NEAR(n->Y, 300, 4);
}

TEST_F(OptionPatternTest, TheInwardSpiralPassesThroughTheFighterAfterHalfItsDistance) {
    // Start 100 x sqrt(2) to the lower left of the fighter: distance 141, nearest at age 70.
    Player1.PosX = 600;
    Player1.PosY = 500;
    // 100 left of and 100 below the fighter at (600, 500).
    OptionObject* n = AddOption(&EnemyOptionList, "21A0", 'A', 500, 600, 100.0f, 0, 1, 30);
    double nearest = 1e9;
    int nearestAge = 0;
    // Tracks the closest approach over 100 ticks. It must happen at age 70 and come within 1.5
    // pixels.
    for (int age = 1; age <= 100; ++age) {
        Tick(&EnemyOptionList, n);
        const double d = std::hypot(n->X - 600, n->Y - 500);
        if (d < nearest) {
            nearest = d;
            nearestAge = age;
        }
    }
    EXPECT_EQ(nearestAge, 70);
    EXPECT_LE(nearest, 1.5);
}

// Each node is aged to two below its minimum and forced into OptionVanish. One tick later, at one
// below the minimum, it must be back in WAIT at frame 1. At the minimum, the forced vanish must
// stay.
TEST_F(OptionPatternTest, SpiralsAndChainsKeepShowingWaitUntilTheirMinimumAge) {
    struct Case {
        int32_t pattern, minimum;
    } const cases[] = {{29, 150}, {30, 150}, {61, 20}, {62, 80}};
    for (const Case& c : cases) {
        FreeOptionList(&EnemyOptionList);
        OptionObject* n = AddOption(&EnemyOptionList, "21A0", 'A', 400, 300, 100.0f, 0, 1, c.pattern);
        n->Age = c.minimum - 2;
        n->State = OptionVanish;
        Tick(&EnemyOptionList, n);
        EXPECT_EQ(n->State, OptionWait) << c.pattern;
        EXPECT_EQ(n->Frame, 1);
        n->State = OptionVanish;
        Tick(&EnemyOptionList, n);
        EXPECT_EQ(n->State, OptionVanish) << c.pattern;
    }
}

// Steps a whole list once per tick as the walk does.
void WalkTicks(OptionObject** list, int ticks) {
    // Each node on the list is stepped, including children appended during the pass, because
    // p->Next is read after MoveOption.
    for (int t = 0; t < ticks; ++t)
        for (OptionObject* p = *list; p; p = p->Next) {
            p->Frame += 1;
            p->Age += 1;
            MoveOption(list, p);
        }
}

// One head at the enemy's spot (300, 200) grows into a chain within 60 ticks. The links take slots
// in the same way as appended nodes: for 61 the slots are 0, 0, 1 … 8, ten links in all.
TEST_F(OptionPatternTest, ChainsGrowToTenOrEightLinksAndFollowersVanishOneAfterAnother) {
    struct Case {
        int32_t pattern, links;
    } const cases[] = {{61, 10}, {62, 8}};
    for (const Case& c : cases) {
        FreeOptionList(&EnemyOptionList);
        AddOption(&EnemyOptionList, "21A0", 'A', 300, 200, 100.0f, 0, 1, c.pattern);
        WalkTicks(&EnemyOptionList, 60);
        std::vector<int32_t> slots;
        for (const OptionObject* p = EnemyOptionList; p; p = p->Next) slots.push_back(p->Slot);
        std::vector<int32_t> want{0, 0};
        for (int s = 1; s <= c.links - 2; ++s) want.push_back(s);
        EXPECT_EQ(slots, want) << c.pattern;
        // Each link hangs from its predecessor's position.
        const OptionObject* second = EnemyOptionList->Next;
        EXPECT_EQ(second->CentreX, EnemyOptionList->X);
        EXPECT_EQ(second->CentreY, EnemyOptionList->Y);
    }
    // A gone link: its follower vanishes on the next tick, the one after on the tick after.
    OptionObject* third = EnemyOptionList->Next->Next;
    // The chain left by the last case, pattern 62. One link is marked gone and every other link is
    // set to WAIT.
    third->State = OptionGone;
    for (OptionObject* p = EnemyOptionList; p; p = p->Next)
        if (p->State != OptionGone) p->State = OptionWait;
    // Age 100 is past pattern 62's minimum of 80, so these followers are not forced back to WAIT.
    third->Next->Age = 100;
    third->Next->Next->Age = 100;
    OptionObject* f1 = third->Next;
    OptionObject* f2 = f1->Next;
    // Only the frame advances here. MoveOption is called directly, so the follower reacts to its
    // gone predecessor without a full step.
    f1->Frame += 1;
    MoveOption(&EnemyOptionList, f1);
    EXPECT_EQ(f1->State, OptionVanish);
    f1->State = OptionGone; // its pictures ran out
    // f2's predecessor f1 is now gone, so f2 vanishes next.
    MoveOption(&EnemyOptionList, f2);
    EXPECT_EQ(f2->State, OptionVanish);
}

// For a player-list node, OptionTarget returns the position of the nearer enemy slot whose Kind is
// nonzero. At equal distances, 141 each from (400, 400) in the third case, slot 0 wins. With no
// enemy at all it returns the node's own position.
TEST_F(OptionPatternTest, APlayerShotHomesOnTheNearerEnemyOrStaysWithoutOne) {
    EnemySlots[1].Kind = 22;
    struct Case {
        int32_t x0, y0, x1, y1;
        OptionPoint want;
    } const cases[] = {
        {100, 100, 900, 900, {100, 100}}, // slot 0 nearer
        {900, 900, 100, 100, {100, 100}}, // slot 1 nearer
        {300, 300, 500, 500, {300, 300}}, // equal distances: slot 0
    };
    OptionObject n;
    n.X = 400;
    n.Y = 400;
    for (const Case& c : cases) {
        EnemySlots[0].Pos.X = c.x0;
        EnemySlots[0].Pos.Y = c.y0;
        EnemySlots[1].Pos.X = c.x1;
        EnemySlots[1].Pos.Y = c.y1;
        const OptionPoint t = OptionTarget(&PlayerOptionList, &n);
        EXPECT_EQ(t.X, c.want.X);
        EXPECT_EQ(t.Y, c.want.Y);
    }
    // With slot 0's Kind cleared, only slot 1 at (500, 500) is left as a target.
    EnemySlots[0].Kind = 0;
    EXPECT_EQ(OptionTarget(&PlayerOptionList, &n).X, 500); // only slot 1
    EnemySlots[1].Kind = 0;
    const OptionPoint none = OptionTarget(&PlayerOptionList, &n);
    EXPECT_EQ(none.X, 400);
    EXPECT_EQ(none.Y, 400);
    // A homing shot with nothing to chase holds its place.
    OptionObject* shot = AddOption(&PlayerOptionList, "1A0", 'A', 400, 400, 100.0f, 0, 1, 22);
    for (int i = 0; i < 5; ++i) Tick(&PlayerOptionList, shot);
    EXPECT_EQ(shot->X, 400);
    EXPECT_EQ(shot->Y, 400);
}

// Turning (100, 0) by 90 gives (0, -99), because the result is truncated. With the third argument
// 0, RotateOffset returns the last two values unchanged. RotateAndShift subtracts them from the
// point, (50, 0) to (60, -5), and RotateAndAdd adds them, to (40, 5).
TEST(OptionRotation, HelpersTurnOffsetsAsTheirRulesSay) {
    const OptionPoint a = RotateAboutCentre(100, 0, 90, 0, 0); // (100, 0) turned back 90 degrees
    EXPECT_EQ(a.X, 0);
    EXPECT_EQ(a.Y, -99);
    const OptionPoint b = RotateOffset(0, 0, 0, 30, 40);
    EXPECT_EQ(b.X, 30);
    EXPECT_EQ(b.Y, 40);
    const OptionPoint c = RotateAndShift(50, 0, 0, -10, 5);
    EXPECT_EQ(c.X, 60);
    EXPECT_EQ(c.Y, -5);
    const OptionPoint d = RotateAndAdd(50, 0, 0, -10, 5);
    EXPECT_EQ(d.X, 40);
    EXPECT_EQ(d.Y, 5);
}

} // namespace
