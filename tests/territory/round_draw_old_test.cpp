// The round's older device-context drawing: the time left, the stretched picture, the picture
// through the territory and through the ellipse around the lead enemy.
#include <gtest/gtest.h>

#include <cstring>

#include "TerritoryFixture.h"
#include "platform/Clock.h"
#include "territory/RoundDrawOld.h"

using namespace territory_test;

namespace {

constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;

platform::Bitmap Solid(int32_t w, int32_t h, uint32_t argb) {
    platform::Bitmap b;
    b.Width = w;
    b.Height = h;
    b.Pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), argb);
    return b;
}

class RoundDrawOldTest : public TerritoryTest {
protected:
    void SetUp() override {
        TerritoryTest::SetUp();
        ResetRoundDrawOld();
        SetupScreenGeometry(1024, 768);
    }
    void TearDown() override {
        ResetRoundDrawOld();
        platform::ClockSetManual(false);
        TerritoryTest::TearDown();
    }
};

TEST_F(RoundDrawOldTest, TimeLeftCountsDownFrom310) {
    platform::ClockSetManual(true, 0xFFFFF000u);  // just before the timer wraps
    TimeLeftStartTick = platform::TimeMs();
    const struct { uint32_t after; const char* text; } cases[] = {
        {0, "残り310秒"}, {999, "残り310秒"}, {1000, "残り309秒"}, {10500, "残り300秒"}, {320000, "残り-10秒"},
    };
    for (const auto& c : cases) {
        platform::ClockSetManual(true, TimeLeftStartTick + c.after);
        platform::DeviceContext dc = platform::MakeDeviceContext(1024, 768);
        DrawTimeLeft(dc);
        ASSERT_EQ(dc.Texts.size(), 1u);
        EXPECT_EQ(dc.Texts[0].Text, c.text) << c.after;
        EXPECT_EQ(dc.Texts[0].X, 500);
        EXPECT_EQ(dc.Texts[0].Y, 30);
        EXPECT_TRUE(dc.Texts[0].Transparent);
    }
}

TEST_F(RoundDrawOldTest, StretchCoversTheWholeBackBuffer) {
    // Four quarters of the 640 x 480 picture land on the four quarters of the screen.
    StretchBitmap = Solid(640, 480, kRed);
    for (int32_t y = 240; y < 480; ++y)
        for (int32_t x = 320; x < 640; ++x) StretchBitmap.Pixels[static_cast<size_t>(y) * 640 + x] = kBlue;
    for (auto size : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
        SetupScreenGeometry(size.first, size.second);
        platform::DeviceContext dc = platform::MakeDeviceContext(size.first, size.second);
        BlitStretch(dc);
        EXPECT_EQ(platform::PixelAt(dc, 0, 0), kRed);
        EXPECT_EQ(platform::PixelAt(dc, size.first / 2 - 1, size.second / 2 - 1), kRed);
        EXPECT_EQ(platform::PixelAt(dc, size.first / 2 + 1, size.second / 2 + 1), kBlue);
        EXPECT_EQ(platform::PixelAt(dc, size.first - 1, size.second - 1), kBlue);
    }
}

TEST_F(RoundDrawOldTest, TerritoryRegionFollowsThePolygon) {
    platform::DeviceContext dc = platform::MakeDeviceContext(1024, 768);
    EXPECT_TRUE(MakeTerritoryRegion(dc).Empty());  // no territory, no region
    // An L: the top-right quarter captured.
    BuildPolygon(MyPoint_head, {{70, 70}, {420, 70}, {420, 280}, {770, 280}, {770, 560}, {70, 560}});
    const platform::Region r = MakeTerritoryRegion(dc);
    ASSERT_FALSE(r.Empty());
    EXPECT_TRUE(r.Contains(200, 200));
    EXPECT_TRUE(r.Contains(600, 400));
    EXPECT_TRUE(r.Contains(70, 70));
    EXPECT_FALSE(r.Contains(600, 200));  // the notch
    EXPECT_FALSE(r.Contains(69, 300));
    EXPECT_FALSE(r.Contains(770, 400));  // right and bottom edges lie outside, as with any region
}

TEST_F(RoundDrawOldTest, PolygonClipShowsThePictureOnlyInTheTerritory) {
    TerritoryBitmap = Solid(1024, 768, kRed);
    platform::DeviceContext dc = platform::MakeDeviceContext(1024, 768);
    BlitPolygonClip(dc);  // no territory: nothing copied
    EXPECT_EQ(platform::PixelAt(dc, 300, 300), kBlack);
    BuildPolygon(MyPoint_head, {{0, 0}, {700, 0}, {700, 700}, {0, 700}, {0, 500}, {500, 500}, {500, 200}, {200, 200}, {200, 400}, {0, 400}});
    BlitPolygonClip(dc);
    EXPECT_EQ(platform::PixelAt(dc, 600, 300), kRed);
    EXPECT_EQ(platform::PixelAt(dc, 100, 300), kRed);
    EXPECT_EQ(platform::PixelAt(dc, 300, 300), kBlack);  // the hook's bend
    EXPECT_EQ(platform::PixelAt(dc, 100, 450), kBlack);
    EXPECT_EQ(platform::PixelAt(dc, 800, 300), kBlack);  // beyond the field
    EXPECT_FALSE(dc.HasClip);                             // the clip is given back
}

TEST_F(RoundDrawOldTest, EllipseClipAroundTekiAndAMarkOnTeki2) {
    EllipseBitmap = Solid(1024, 768, kBlue);
    EllipseWidth = 200;
    EllipseHeight = 100;
    Teki = {400, 300};
    Teki2 = {800, 600};
    platform::DeviceContext dc = platform::MakeDeviceContext(1024, 768);
    BlitEllipseClip(dc);
    EXPECT_EQ(platform::PixelAt(dc, 400, 300), kBlue);
    EXPECT_EQ(platform::PixelAt(dc, 305, 300), kBlue);   // near the left end of the long axis
    EXPECT_EQ(platform::PixelAt(dc, 400, 345), kBlue);
    EXPECT_EQ(platform::PixelAt(dc, 400, 360), kBlack);  // beyond the short axis
    EXPECT_EQ(platform::PixelAt(dc, 310, 260), kBlack);  // outside the ellipse, inside its box
    EXPECT_EQ(platform::PixelAt(dc, 800, 600), kWhite);  // the circle's inside
    EXPECT_EQ(platform::PixelAt(dc, 796, 600), kBlack);  // its outline (black pen)
    EXPECT_EQ(platform::PixelAt(dc, 805, 600), kBlack);  // beyond: untouched background
    EXPECT_FALSE(dc.HasClip);
}

} // namespace
