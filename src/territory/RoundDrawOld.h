// The round's older drawing through a device context (the window system's drawing interface,
// platform/Gdi.h). Nothing in the running game calls it. Round thread or window thread, with the
// territory lists steady (RoundLock) while MakeTerritoryRegion walks them.
#pragma once
#include <cstdint>

#include "platform/Gdi.h"

extern platform::Bitmap StretchBitmap;     // 640 x 480, stretched over the screen
extern platform::Bitmap TerritoryBitmap;   // seen through the territory
extern platform::Bitmap EllipseBitmap;     // seen through the ellipse around Teki
extern uint32_t TimeLeftStartTick;         // timer milliseconds when the clock started
extern int32_t EllipseWidth, EllipseHeight;

void ResetRoundDrawOld();
// "残り%d秒" (310 minus the whole seconds since TimeLeftStartTick) at (500, 30), transparent.
void DrawTimeLeft(platform::DeviceContext& dc);
// StretchBitmap over the whole back buffer (ScreenWidth x ScreenHeight).
void BlitStretch(platform::DeviceContext& dc);
// TerritoryBitmap copied over the screen through the territory's region.
void BlitPolygonClip(platform::DeviceContext& dc);
// EllipseBitmap copied inside an EllipseWidth x EllipseHeight ellipse centred on Teki, then a
// circle of radius 4 (white inside, black outline) around Teki2.
void BlitEllipseClip(platform::DeviceContext& dc);
// The territory from its head through every point, closed, as a region; empty without one.
platform::Region MakeTerritoryRegion(platform::DeviceContext& dc);
