// The human fighter in a territory round: after a tick the fighter stands on the cursor, and the
// round's frame shows its body there in front of the field picture.
#include "territory/RoundFixture.h"

#include <filesystem>

#include "harness/Golden.h"
#include "render/SceneColour.h"

namespace round_test {
namespace {

constexpr uint32_t kBody = 0xC020C0;  // a colour no round picture uses

class RoundFighterDrawTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        ResetSceneLook();
        WritePictures(3);
        SetupRound();
        OpenDevice();
    }
};

TEST_F(RoundFighterDrawTest, HumanFighterIsDrawnAtTheCursor) {
    // The fighter stands on the cursor once the cursor has moved up the left edge.
    RoundTick(nullptr);
    Player2.Freeze = 1;
    CursorX = FieldLeft;
    CursorY = FieldTop + 7 * 40;
    RoundTick(nullptr);
    platform::input::ScriptKey(platform::vk::Up, true);
    RoundTick(nullptr);
    platform::input::ScriptKey(platform::vk::Up, false);
    ASSERT_EQ(Player1.PosX, CursorX);
    ASSERT_EQ(Player1.PosY, CursorY);
    ASSERT_NE(Player1.Action, kActionNone);

    // Player 1's frame: a 24 x 24 picture of one colour (fighter 3 has no tint half).
    ASSERT_TRUE(CacheFile("3A0\\test_001.abdc", [] {
        const std::string ppm = Ppm(24, 24, kBody);
        auto block = NewFileBlock(static_cast<int32_t>(ppm.size()));
        std::memcpy(block->Data, ppm.data(), ppm.size());
        return block;
    }()));
    ASSERT_TRUE(ReplaceFrameTexture(1, "3A0\\test_001.abdc"));
    const int32_t before = Player1.Trail.TrailPos[1].X;
    Player1.Trail.TrailPos[1].X = before - 1;
    // The freeze that kept player 2 still ran the time-stop tint: back to the plain scene colour.
    SceneTintR = SceneTintG = SceneTintB = 255;

    DrawFrame();
    const std::string png = dir_ + "/round_fighter.png";
    ASSERT_TRUE(platform::SaveBackBufferPng(png.c_str()));
    EXPECT_GT(std::filesystem::file_size(png), 0u);

    const int32_t x = Player1.PosX, y = Player1.PosY;  // the left edge: probe its right side
    EXPECT_EQ(Px(x, y), kBody);
    // The picture is centred on the fighter: 12 picture pixels each way at Scale / zoom.
    const int32_t reach = 12 * Player1.Scale / ZoomDenominator;
    ASSERT_GE(reach, 3);
    EXPECT_EQ(Px(x + reach - 2, y - reach + 1), kBody);
    EXPECT_EQ(Px(x + 1, y + reach - 2), kBody);
    EXPECT_NE(Px(x + reach + 2, y), kBody);
    EXPECT_NE(Px(x + 1, y + reach + 2), kBody);
    // Away from the cursor the field shows as before.
    EXPECT_EQ(Px(500, 400), PicColour(1));
    // The drawn frame went onto the fighter's trail.
    EXPECT_EQ(Player1.Trail.TrailPos[1].X, x);
}

// A still frame of the round, the fighter facing the stored way on the cursor over the field,
// compared with its reference picture around the fighter and over a stretch of field and frame.
TEST_F(RoundFighterDrawTest, GoldenRoundFrame) {
    RoundTick(nullptr);
    Player2.Freeze = 1;
    CursorX = FieldLeft;
    CursorY = FieldTop + 7 * 40;
    RoundTick(nullptr);
    SceneTintR = SceneTintG = SceneTintB = 255;
    // A body whose left third is darker: a mirrored or misplaced body shows.
    std::string ppm = "P6\n24 24\n255\n";
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const uint32_t c = x < 8 ? 0x601060u : kBody;
            ppm.push_back(static_cast<char>(c >> 16));
            ppm.push_back(static_cast<char>((c >> 8) & 255));
            ppm.push_back(static_cast<char>(c & 255));
        }
    auto block = NewFileBlock(static_cast<int32_t>(ppm.size()));
    std::memcpy(block->Data, ppm.data(), ppm.size());
    ASSERT_TRUE(CacheFile("3A0\test_001.abdc", block));
    ASSERT_TRUE(ReplaceFrameTexture(1, "3A0\test_001.abdc"));
    Player1.PosX = CursorX;
    Player1.PosY = CursorY;
    DrawFrame();
    const int32_t x = Player1.PosX, y = Player1.PosY;
    EXPECT_TRUE(harness::MatchesGoldenFrame("territory/golden/round.png",
                                            {{x - 40, y - 40, 80, 80}, {FieldLeft - 20, FieldTop - 20, 200, 120}}));
}

}  // namespace
}  // namespace round_test
