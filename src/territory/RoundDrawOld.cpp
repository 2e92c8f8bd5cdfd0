// The round's older drawing through the window system's device context, kept from before the
// sprite drawing: the time left as text, a held picture stretched over the screen, a held picture
// seen through the territory or through an ellipse around the lead enemy. Nothing in the running
// game calls these; they work on any device context the caller gives them.
#include "territory/RoundDrawOld.h"

#include <cstdio>

#include "platform/Clock.h"
#include "shell/Screen.h"
#include "territory/Territory.h"

platform::Bitmap StretchBitmap;
platform::Bitmap TerritoryBitmap;
platform::Bitmap EllipseBitmap;
uint32_t TimeLeftStartTick = 0;
int32_t EllipseWidth = 0;
int32_t EllipseHeight = 0;

namespace {
constexpr int32_t kTimeLeftSeconds = 310;
constexpr int32_t kStretchWidth = 640, kStretchHeight = 480;
constexpr int32_t kMarkRadius = 4;
} // namespace

void ResetRoundDrawOld() {
    StretchBitmap = {};
    TerritoryBitmap = {};
    EllipseBitmap = {};
    TimeLeftStartTick = 0;
    EllipseWidth = EllipseHeight = 0;
}

void DrawTimeLeft(platform::DeviceContext& dc) {
    // The timer wraps like the multimedia timer: the elapsed time is an unsigned difference.
    const uint32_t elapsedMs = platform::TimeMs() - TimeLeftStartTick;
    const int64_t left = kTimeLeftSeconds - static_cast<int64_t>(elapsedMs / 1000u);
    char text[32];
    const int n = std::snprintf(text, sizeof text, "残り%d秒", static_cast<int>(left));
    platform::SetTransparentText(dc, true);
    platform::TextOut(dc, 500, 30, text, n);
}

void BlitStretch(platform::DeviceContext& dc) {
    platform::StretchBlit(dc, 0, 0, ScreenWidth, ScreenHeight, StretchBitmap, 0, 0, kStretchWidth, kStretchHeight);
}

platform::Region MakeTerritoryRegion(platform::DeviceContext& dc) {
    if (!MyPoint_head) return platform::Region{};
    platform::BeginPath(dc);
    platform::MoveTo(dc, MyPoint_head->X, MyPoint_head->Y);
    for (const MyPoint* p = MyPoint_head->Next; p; p = p->Next) platform::LineTo(dc, p->X, p->Y);
    platform::CloseFigure(dc);
    platform::EndPath(dc);
    return platform::PathToRegion(dc);
}

void BlitPolygonClip(platform::DeviceContext& dc) {
    // Without a territory there is nothing to see the picture through: nothing is copied.
    const platform::Region region = MakeTerritoryRegion(dc);
    if (region.Empty()) return;
    platform::SelectClipRegion(dc, &region);
    platform::BitBlit(dc, 0, 0, ScreenWidth, ScreenHeight, TerritoryBitmap, 0, 0);
    platform::SelectClipRegion(dc, nullptr);
}

void BlitEllipseClip(platform::DeviceContext& dc) {
    const int32_t l = Teki.X - EllipseWidth / 2, t = Teki.Y - EllipseHeight / 2;
    const platform::Region region = platform::EllipticRegion(l, t, l + EllipseWidth, t + EllipseHeight);
    if (!region.Empty()) {
        platform::SelectClipRegion(dc, &region);
        platform::BitBlit(dc, 0, 0, ScreenWidth, ScreenHeight, EllipseBitmap, 0, 0);
        platform::SelectClipRegion(dc, nullptr);
    }
    platform::Ellipse(dc, Teki2.X - kMarkRadius, Teki2.Y - kMarkRadius, Teki2.X + kMarkRadius, Teki2.Y + kMarkRadius);
}
