// Frame motion lines: a small text file beside each frame picture of a fighter,
// "<code><form>\<action>_pt_<frame>.txt", whose first line holds up to five integers:
//   dx dy attack-kind event-code scale-delta
// FFrameScale / SFrameScale apply the per-frame size change and the grab zoom every tick;
// FFrameMotion / SFrameMotion move the fighter of the older side-view duel by the line.
#pragma once
#include <cstdint>

// Up to five leading integers of a frame's motion line.
struct MotionLine {
    int32_t Count = 0;     // how many values the line holds (0..5)
    int32_t Values[5] = {0, 0, 0, 0, 0};
};

// Builds "%s%d\%s_pt_%03d.txt" for a side (1 or 2) from its FighterId, Form, ActionName and
// FrameNo into buf (bounded; the text is cut at size - 1).
void BuildMotionLinePath(int side, char* buf, int size);
// Reads the side's current motion line from the file cache. False when the file is not cached.
bool ReadMotionLine(int side, MotionLine& line);

void FFrameScale();
void SFrameScale();
void FrameScale(int side);

void FFrameMotion();
void SFrameMotion();
void FrameMotion(int side);
