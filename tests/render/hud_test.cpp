// The head-up display: placement of strips, bars, digits and gauges on the 192-wide atlas,
// the round clock (fight modes, round end, time stop), the portrait table and the continue
// icon's pulse.
#include "RenderFixture.h"

#include "flow/Config.h"
#include "flow/ModeThreads.h"
#include "platform/Clock.h"
#include "render/Hud.h"
#include "territory/Round.h"
#include "territory/Territory.h"

using namespace render_test;

namespace {

constexpr uint32_t kStrip = 0xFFFF0000u;
constexpr uint32_t kBar = 0xFFFFFFFFu;
constexpr uint32_t kFace = 0xFF0000FFu;
constexpr uint32_t kHurt = 0xFFFFFF00u;
uint32_t DigitColour(int d) { return 0xFF000000u | (static_cast<uint32_t>(10 + 20 * d) << 16) | 0x8080u; }

// A 192 x 800 atlas with the cells the tests look at, each in its own colour.
platform::Texture* Atlas() {
    std::vector<uint32_t> px(192 * 800, 0);
    auto fill = [&px](int l, int t, int r, int b, uint32_t c) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) px[y * 192 + x] = c;
    };
    fill(0, 0, 192, 16, kStrip);
    fill(4, 19, 181, 28, kBar);
    for (int d = 0; d < 10; ++d) fill(19 * d, 360, 19 * d + 19, 385, DigitColour(d));
    fill(162, 431, 192, 460, kBar);   // Meter gauge
    fill(64, 587, 96, 621, kFace);    // 3A, form 0
    fill(96, 587, 128, 621, kHurt);
    fill(152, 389, 188, 427, kBar);   // continue icon
    return platform::CreateTextureFromPixels(px.data(), 192, 800);
}

class HudTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        platform::ClockSetManual(true, 100000);
        ResetHud();
        HudTexture = Atlas();
        HudImageInfo = platform::GetTextureInfo(HudTexture);
        StageWidth = 1000;
        HumanSide = 1;
        GameMode = -1;
        SongNo = 0;
        TimeLimit = 100;
        ClockSeconds = 0;
        ClockBase = 0;
        ClockStartTime = 0;
        ClearPercent = 20;
        for (FighterState* f : {&Player1, &Player2}) {
            f->Action = 0;
            f->Life = f->MaxLife = 1000;
            f->Gauge = 0;
            f->Stamina = f->MaxStamina = 100;
            f->Variant = 0;
            f->Meter = 0;
            f->WinCount = 0;
            f->FighterNo = 3;
            std::snprintf(f->FighterId, sizeof f->FighterId, "%s", "3A");
            f->Form = 0;
        }
        GetPortraitPos("3A", 1);
        GetPortraitPos("3A", 0);
    }
    void TearDown() override {
        ResetHud();
        platform::ClockSetManual(false);
        SceneTest::TearDown();
    }
    void Frame() {
        OpenFrame();
        DrawHud();
        CloseFrame();
    }
    const float u = 417.0f / 192.0f;
};

TEST_F(HudTest, FrameStripsAndTimerDigitsSitWhereTheLayoutSays) {
    EXPECT_FLOAT_EQ(u, 2.171875f);
    ClockSeconds = 37; // GameMode -1 with no start time: the clock keeps its value
    Frame();
    EXPECT_TRUE(Near(Px(100, 30), kStrip));
    EXPECT_TRUE(Near(Px(486, 30), kStrip));
    EXPECT_TRUE(Near(Px(488, 30), 0xFF000000));
    EXPECT_TRUE(Near(Px(512, 30), 0xFF000000)); // between the strips, below the digits
    EXPECT_TRUE(Near(Px(536, 30), 0xFF000000));
    EXPECT_TRUE(Near(Px(538, 30), kStrip));
    EXPECT_TRUE(Near(Px(953, 30), kStrip));
    // 100 - 37 = 63: digits 0, 6, 3 at x 485, 503, 521, drawn over the strips' inner ends.
    EXPECT_TRUE(Near(Px(487, 20), DigitColour(0)));
    EXPECT_TRUE(Near(Px(505, 20), DigitColour(6)));
    EXPECT_TRUE(Near(Px(523, 20), DigitColour(3)));

    // The same on the recording backend: the three digit cells and their exact places.
    std::vector<platform::DrawRecord> log;
    OpenFrame();
    platform::SetDrawRecorder(&log);
    DrawHud();
    platform::SetDrawRecorder(nullptr);
    CloseFrame();
    std::vector<std::pair<int, float>> digits;
    for (const platform::DrawRecord& r : log)
        if (r.src.top == 360 && r.src.bottom == 385 && r.translation.y == 0.0f)
            digits.push_back({r.src.left / 19, r.translation.x});
    ASSERT_EQ(digits.size(), 3u);
    EXPECT_EQ(digits[0], (std::pair<int, float>{0, 485.0f}));
    EXPECT_EQ(digits[1], (std::pair<int, float>{6, 503.0f}));
    EXPECT_EQ(digits[2], (std::pair<int, float>{3, 521.0f}));
}

TEST_F(HudTest, LifeAndStaminaBarsEmptyFromTheOuterEnd) {
    struct Case {
        int life, stamina;
        float lifeFill, staminaFill;
    } cases[] = {{1000, 100, 1.0f, 1.0f}, {0, -30, 0.0f, 0.7f}, {500, 40, 0.5f, 0.4f}};
    for (const Case& c : cases) {
        Player1.Life = c.life;
        Player1.Stamina = c.stamina;
        Frame();
        // The life bar's inner end is at 181u + 70.5; y from 4u - 1 for u rows.
        const float inner = 181 * u + 70.5f;
        const int y = static_cast<int>(4 * u - 1) + 1;
        const int outer = static_cast<int>(inner - 177 * u * c.lifeFill);
        if (c.lifeFill > 0) {
            EXPECT_TRUE(Near(Px(static_cast<int>(inner) - 2, y), 0xFF00FF00)) << c.life;
            EXPECT_TRUE(Near(Px(outer + 2, y), 0xFF00FF00)) << c.life;
        } else {
            EXPECT_TRUE(Near(Px(static_cast<int>(inner) - 2, y), 0xFFFF0000)) << c.life; // the strip
        }
        EXPECT_FALSE(Near(Px(outer - 3, y), 0xFF00FF00)) << c.life;
        // The stamina bar: from 181u + 71 leftwards, at y u, a quarter bar high.
        const float sInner = 181 * u + 71;
        const int sy = static_cast<int>(u) + 1;
        const int sOuter = static_cast<int>(sInner - 177 * u * c.staminaFill);
        EXPECT_TRUE(Near(Px(sOuter + 2, sy), 0xFFFE9714)) << c.stamina;
        EXPECT_FALSE(Near(Px(sOuter - 3, sy), 0xFFFE9714)) << c.stamina;
    }
}

TEST_F(HudTest, StockDigitsAndTheGaugeBarFollowTheGauge) {
    struct Case {
        int gauge;
        int digit;
    } cases[] = {{0, 0}, {999, 0}, {1000, 1}, {4500, 4}, {9000, 9}, {12000, 9}};
    for (const Case& c : cases) {
        Player1.Gauge = c.gauge;
        Frame();
        EXPECT_TRUE(Near(Px(72, static_cast<int>(16 * u + 4) + 2), DigitColour(c.digit))) << c.gauge;
    }
    // Without a fight mode there is no gauge bar; with one the bar shows the gauge's fill.
    const int gy = static_cast<int>(18 * u - 1) + 1;
    const float inner = 90 * u + 70;
    Player1.Gauge = 1000;
    Frame();
    EXPECT_FALSE(Near(Px(static_cast<int>(inner) - 3, gy), 0xFF54CEEC));
    Player1.Variant = 11;
    Frame();
    EXPECT_TRUE(Near(Px(static_cast<int>(inner) - 3, gy), 0xFF54CEEC));
    EXPECT_TRUE(Near(Px(static_cast<int>(inner - 177 * u / 2) + 25, gy), 0xFF54CEEC)); // clear of the digit
    Player1.Gauge = 0;
    Frame();
    EXPECT_FALSE(Near(Px(static_cast<int>(inner) - 3, gy), 0xFF54CEEC));
}

TEST_F(HudTest, InTheTerritoryRoundTheOtherSideIsHiddenButTheCaptureBarsShow) {
    Player2.Action = kActionNone;
    Player2.WinCount = 2;
    Player2.Variant = 12;
    Player1.WinCount = 1;
    EnemySlots[0].Scale = 70; // 70% uncaptured, 20% may remain
    Frame();
    // Right portrait area (LogicalWidth - 70 onwards, 0..75) stays clear of the face.
    EXPECT_FALSE(Near(Px(960, 30), kFace));
    // Left portrait (mirrored, extending left of 70) is there.
    EXPECT_TRUE(Near(Px(60, 30), kFace));
    // Capture bars from LogicalWidth - 70 - 181u - 0.5 rightwards: target 80% (faint), remaining
    // 50% (full green).
    const float x0 = 1024 - 70 - 181 * u - 0.5f;
    const int y = static_cast<int>(4 * u - 1) + 2;
    EXPECT_TRUE(Near(Px(static_cast<int>(x0 + 177 * u * 0.5f) - 3, y), 0xFF00FF00));
    const uint32_t faint = Px(static_cast<int>(x0 + 177 * u * 0.65f), y);
    EXPECT_FALSE(Near(faint, 0xFF00FF00));
    EXPECT_FALSE(Near(faint, kStrip));
    // No win markers while a side is out of play (their cells are not in this atlas either, but
    // the loop must not run): nothing drawn below the strips at the marker row's left.
    EXPECT_TRUE(Near(Px(300, static_cast<int>(21 * u) + 10), 0xFF000000));
}

TEST_F(HudTest, TheHurtFaceShowsWhileTheSideIsHit) {
    Player1.HitFrameCounter = 2;
    Frame();
    EXPECT_TRUE(Near(Px(60, 30), kHurt));
    EXPECT_TRUE(Near(Px(960, 30), kFace)); // player 2 unhurt, on the right
}

TEST_F(HudTest, AFullMeterIsDrawnFullHeightAndClampedTo500) {
    UnlockBits = 1;
    Player1.Meter = 650;
    Frame();
    EXPECT_EQ(Player1.Meter, 500);
    // At (LogicalWidth / 3 - 30 x 2.5, 16u), 2.5 x: 29 rows of the cell -> 72.5 pixels high.
    const int x = 341 - 75 + 10;
    const int y0 = static_cast<int>(16 * u);
    EXPECT_TRUE(Near(Px(x, y0 + 2), 0xFFFFD7D7));
    EXPECT_TRUE(Near(Px(x, y0 + 70), 0xFFFFD7D7));
    EXPECT_FALSE(Near(Px(x, y0 + 75), 0xFFFFD7D7));
    // Fighters without the gauge, or with the extra content closed, show nothing.
    UnlockBits = 0;
    Player1.Meter = 650;
    Frame();
    EXPECT_EQ(Player1.Meter, 650);
}

TEST_F(HudTest, TheRoundClockRunsHoldsDuringATimeStopAndResumesFromTheLatch) {
    ClockStartTime = static_cast<int32_t>(platform::TimeMs());
    platform::ClockAdvance(5500);
    DrawHud();
    EXPECT_EQ(ClockSeconds, 5);
    // A time stop starts: its starter latches the clock; the HUD shows the latch.
    ClockBase = ClockSeconds;
    Player2.Freeze = 40;
    platform::ClockAdvance(10000);
    DrawHud();
    EXPECT_EQ(ClockSeconds, 5);
    // The stop ends and restarts the clock's origin: it resumes from 5, not from the wall clock.
    Player2.Freeze = 0;
    ClockStartTime = static_cast<int32_t>(platform::TimeMs());
    platform::ClockAdvance(2000);
    DrawHud();
    EXPECT_EQ(ClockSeconds, 7);
    // Never past the limit.
    platform::ClockAdvance(500000);
    DrawHud();
    EXPECT_EQ(ClockSeconds, 100);
}

TEST_F(HudTest, TheClockRunsOnlyInTheFightModes) {
    struct Case {
        int mode, smf0;
        bool runs;
    } cases[] = {{-1, 0, true}, {0, 1, true}, {3, 1, true}, {0, 0, false}, {2, 1, false}, {-3, 1, false}};
    for (const Case& c : cases) {
        GameMode = c.mode;
        SMF[0] = c.smf0;
        ClockBase = 0;
        ClockSeconds = 50;
        ClockStartTime = static_cast<int32_t>(platform::TimeMs());
        platform::ClockAdvance(3000);
        DrawHud();
        EXPECT_EQ(ClockSeconds, c.runs ? 3 : 0) << c.mode << " " << c.smf0;
    }
}

TEST_F(HudTest, AtTheRoundsEndTheClockStops) {
    ClockStartTime = static_cast<int32_t>(platform::TimeMs());
    ClockSeconds = 12;
    Player2.Life = 0;
    Player1.PoseFrameCounter = 1;
    platform::ClockAdvance(5000);
    DrawHud();
    EXPECT_EQ(ClockSeconds, 12);
    EXPECT_EQ(ClockBase, 12);
}

TEST_F(HudTest, WithoutTheAtlasNothingAdvances) {
    ResetHud();
    ClockStartTime = static_cast<int32_t>(platform::TimeMs());
    platform::ClockAdvance(5000);
    DrawHud();
    EXPECT_EQ(ClockSeconds, 0);
    EXPECT_EQ(StatusMarkerFrame, 0);
    ContinueIconPulse = 255;
    DrawContinueIcon();
    EXPECT_EQ(ContinueIconPulse, 255);
}

TEST_F(HudTest, StatusMarkerRowsCycleThroughEight) {
    for (int k = 0; k < 9; ++k) DrawHud();
    EXPECT_EQ(StatusMarkerFrame, 1);
}

TEST_F(HudTest, TheContinueIconPulses) {
    ContinueIconPulse = 255;
    std::vector<int> seq;
    for (int k = 0; k < 22; ++k) {
        DrawContinueIcon();
        seq.push_back(ContinueIconPulse);
    }
    EXPECT_EQ(seq[0], 1251);
    EXPECT_EQ(seq[9], 1026);
    EXPECT_EQ(seq[10], 1);
    EXPECT_EQ(seq[11], 26);
    EXPECT_EQ(seq[19], 226);
    EXPECT_EQ(seq[20], 1251);
    // Drawn at twice its size in back-buffer pixels, red from the pulse's low byte.
    ContinueIconPulse = 1001 + 25; // -> 1001 -> 1
    OpenFrame();
    DrawContinueIcon();
    CloseFrame();
    EXPECT_EQ(ContinueIconPulse, 1);
    EXPECT_TRUE(Near(Px(969 + 2, 768 - 80 + 2), 0xFF01FFFF));
    EXPECT_TRUE(Near(Px(969 + 50, 768 - 80 + 74), 0xFF01FFFF));
    EXPECT_TRUE(Near(Px(969 - 2, 768 - 80 + 2), 0xFF000000));
}

// On a screen wider than 4:3 the icon keeps its inset from the right edge of the picture, not of
// the screen, so it is not drawn over the bar or cut off at the screen's edge.
TEST_F(HudTest, OnAWideScreenTheContinueIconStaysOnThePicture) {
    struct Case {
        int w, h;
        float x, y;
    };
    // 1280 x 800: the picture is 1066.7 wide from x 107 and ends in pixel 1173.
    for (const Case& c : {Case{1024, 768, 969, 688}, Case{1280, 800, 1174 - 55, 720}, Case{1920, 1080, 1680 - 55, 1000}}) {
        SetupScreenGeometry(c.w, c.h);
        std::vector<platform::DrawRecord> log;
        ContinueIconPulse = 255;
        OpenFrame();
        platform::SetDrawRecorder(&log);
        DrawContinueIcon();
        platform::SetDrawRecorder(nullptr);
        CloseFrame();
        ASSERT_EQ(log.size(), 1u) << c.w;
        EXPECT_FLOAT_EQ(log[0].translation.x, c.x) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ(log[0].translation.y, c.y) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ(log[0].scale.x, 2.0f);
    }
}

TEST(Portraits, TableByCodeFormAndCellSet) {
    struct Case {
        const char* code;
        int form;
        bool large;
        int x, y;
    } cases[] = {
        {"1A", 0, true, 0, 485},    {"6A", 1, true, 128, 485},  {"6A", 2, true, 0, 519},   {"6A", 3, false, 0, 417},
        {"2A", 0, true, 0, 553},    {"2A", 1, false, 51, 444},  {"3A", 0, true, 64, 587},  {"3A", 1, true, 128, 587},
        {"5A", 1, true, 0, 587},    {"10A", 0, true, 65, 621},  {"10A", 0, false, 52, 498}, {"11A", 0, false, 128, 621},
        {"16A", 0, true, 64, 689},  {"21A", 0, false, 0, 757},  {"22A", 0, true, 0, 0},     {"", 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t x = -1, y = -1;
        PortraitCell(c.code, c.form, c.large, x, y);
        EXPECT_EQ(x, c.x) << c.code << " form " << c.form;
        EXPECT_EQ(y, c.y) << c.code << " form " << c.form;
    }
}

} // namespace
