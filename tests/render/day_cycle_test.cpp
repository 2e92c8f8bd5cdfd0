// The day cycle of the scene and player colours, and the time-stop tint with its gauge drain.
#include "RenderFixture.h"

#include <algorithm>

#include "platform/Clock.h"
#include "combat/HitEffects.h"
#include "render/DayCycle.h"
#include "render/Hud.h"

namespace render_test {
namespace {

class DayCycleTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ResetDayCycle();
        platform::ClockSetManual(true, 1000);
        Paused = 0;
        ClockBase = 0;
        SetFolder("2A", "stage");
        for (FighterState* f : {&Player1, &Player2}) {
            f->Freeze = 0;
            f->MaxLife = 1000;
            f->Gauge = 0;
            f->BaseTintR = f->BaseTintG = f->BaseTintB = 255;
            f->TintR = f->TintG = f->TintB = 255;
        }
    }
    void TearDown() override {
        platform::ClockSetManual(false);
        SceneTest::TearDown();
    }
    static void At(uint32_t seconds) {
        platform::ClockSetManual(true, seconds * 1000u + 1);
    }
    static std::vector<int32_t> Scene() { return {SceneTintR, SceneTintG, SceneTintB}; }
};

// Evening (c 90): red pinned to 255, green and blue one step per tick until 190 / 120; the
// players' green and blue toward 210/255 and 140/255 of their base.
TEST_F(DayCycleTest, EveningTurnsTheSceneOrangeOneStepPerTick) {
    At(90);
    SceneTintR = 200;
    UpdateTint();
    EXPECT_EQ(Scene(), (std::vector<int32_t>{255, 254, 254}));
    for (int i = 0; i < 200; ++i) UpdateTint();
    EXPECT_EQ(Scene(), (std::vector<int32_t>{255, 190, 120}));
    EXPECT_EQ(Player1.TintG, 255 * 210 / 255);
    EXPECT_EQ(Player2.TintB, 255 * 140 / 255);
}

// c 0 snaps the players' colours back to their base at once; the scene colour stays.
TEST_F(DayCycleTest, PhaseZeroSnapsThePlayersBack) {
    At(0);
    Player1.BaseTintR = 3080;  // base 80, a saved channel in the thousands
    Player1.TintR = 7;
    SceneTintG = 33;
    UpdateTint();
    EXPECT_EQ(Player1.TintR, 80);
    EXPECT_EQ(SceneTintG, 33);
}

// Some stages never change their colour outside a time stop; "3A" only in the ending show.
TEST_F(DayCycleTest, FixedStagesKeepTheirColour) {
    At(150);
    for (const char* stage : {"9A", "1A", "23A", "11A", "21A", "22A", "3A"}) {
        SetFolder(stage, "stage");
        SceneTintR = 255;
        UpdateTint();
        EXPECT_EQ(SceneTintR, 255) << stage;
    }
    DramaNo = 100;
    UpdateTint();
    EXPECT_EQ(SceneTintR, 254);
    DramaNo = 0;
}

// A time stop from a full gauge and a white scene: red and green reach 45 on the 21st tick and
// hold 50 from the 22nd; blue 99 on the 13th, 100 from the 14th. The gauge drains a twentieth
// of MaxLife per tick; in the last unit the scene brightens; at a tenth or less the stop ends,
// the colours come back and the round clock restarts.
TEST_F(DayCycleTest, TimeStopDarkensDrainsAndEnds) {
    At(150);
    SceneTintR = SceneTintG = SceneTintB = 255;
    ClockSeconds = 42;
    BeginTimeStopTint();
    EXPECT_EQ(ClockBase, 42);
    EXPECT_EQ(Player1.BaseTintR, 255 * 1000 + 255);
    Player1.Freeze = 1;
    Player1.Gauge = 9000;
    ClockStartTime = 0;
    std::vector<int32_t> red, blue, gauge;
    int ticks = 0;
    while (Player1.Freeze != 0 && ticks < 1000) {
        UpdateTint();
        ++ticks;
        red.push_back(SceneTintR);
        blue.push_back(SceneTintB);
        gauge.push_back(Player1.Gauge);
    }
    EXPECT_EQ(red[19], 55);
    EXPECT_EQ(red[20], 45);
    EXPECT_EQ(red[21], 50);
    EXPECT_EQ(red[100], 50);
    EXPECT_EQ(blue[12], 99);
    EXPECT_EQ(blue[13], 100);
    EXPECT_EQ(gauge[0], 8950);
    EXPECT_EQ(gauge[1], 8900);
    // Brightening in the last unit: the tick after the gauge fell to 1000 or less.
    const auto last = std::find_if(gauge.begin(), gauge.end(), [](int32_t g) { return g <= 1000; });
    ASSERT_NE(last, gauge.end());
    const size_t k = static_cast<size_t>(last - gauge.begin()) + 1;
    EXPECT_EQ(red[k], red[k - 1] + 20);
    EXPECT_EQ(blue[k], blue[k - 1] + 12);
    // The stop ends once the gauge is at 100 or less: 9000 - 50 x 178 = 100.
    EXPECT_EQ(ticks, 178);
    EXPECT_EQ(Scene(), (std::vector<int32_t>{255, 255, 255}));
    EXPECT_EQ(Player1.TintR, 255);
    EXPECT_EQ(ClockStartTime, static_cast<int32_t>(platform::TimeMs()));
}

// With both frozen neither darkens, both drain. When player 1's stop ends while player 2's still
// runs, nothing is restored and the clock does not restart; player 2's pass of the same call
// then finds itself alone and darkens.
TEST_F(DayCycleTest, OverlappingStops) {
    SceneTintR = 255;
    SavedSceneTint[0] = 200;
    Player1.Freeze = 1;
    Player2.Freeze = 1;
    Player1.Gauge = 5000;
    Player2.Gauge = 5000;
    ClockStartTime = 7;
    UpdateTint();
    EXPECT_EQ(SceneTintR, 255);
    EXPECT_EQ(Player1.Gauge, 4950);
    Player1.Gauge = 120;
    UpdateTint();
    EXPECT_EQ(SceneTintR, 245);
    EXPECT_EQ(Player1.Freeze, 0);
    EXPECT_EQ(Player2.Gauge, 4900);
    EXPECT_EQ(ClockStartTime, 7);
    // Paused: the stop holds.
    Paused = 1;
    UpdateTint();
    EXPECT_EQ(Player2.Gauge, 4900);
}

}  // namespace
}  // namespace render_test
