// The state of the story scene ("drama"): which drama runs, its gallery code and playing speed,
// the seen-flags of the dramas, and the operations on them.
//
// The seen-flags live in DramaFlags (flow/Config.h, saved on the fourth line of the speed file):
// flag n is bit n - 1. They are counted two ways that share the one mask:
//   - by the drama or lose drama number (IsDramaSeen, MarkDramaSeen): drama d is flag d (71 and 72
//     count as 13 and 14), lose drama l is flag l + 14;
//   - by the gallery code (IsDramaFlagSet, SetDramaFlag, SetDramaCode): flag code % 100 for the
//     codes 101..199, code % 100 + 8 for the others; only flags 1..27 exist.
// The two agree only for drama1..drama8.
//
// Threads: the drama, gallery and round threads and the window thread (the event actor and the
// drama rules run inside the scene drawing) all call these. Every value is one integer or one
// text written whole; texts written by a mode thread are written under RenderLock (the window
// thread holds it for the whole frame), so the drawing never sees half a name.
#pragma once
#include <atomic>
#include <cstdint>

#include "state/DramaState.h"
#include "state/Shared.h"

// One row of the drama name table.
struct DramaNameRow {
    const char* Name;
    int32_t Code;
    int32_t Flag;  // flag number by code; above 27 means none
    int32_t Speed; // frame-delay multiplier of the scene
};
// The row of `name` (exact comparison), or null.
const DramaNameRow* FindDramaName(const char* name);
// The row of `code`, or null.
const DramaNameRow* FindDramaCode(int32_t code);

// type 1: the seen-flag of DramaNo; type 2: that of LoseDramaNo; 0 or 1. Other types and flag
// number 0 give 0; a flag number above 32 has no bit and reads 0.
int32_t IsDramaSeen(int32_t type);
// Sets the seen-flag of DramaNo (when not 0), else of LoseDramaNo (when not 0).
void MarkDramaSeen();
// Flag n by gallery numbering: 0 for n = 0, 1 above 27, else the bit (a negative n tests bit 0).
int32_t IsDramaFlagSet(int32_t n);
// Sets flag n for 1..27 (a negative n sets bit 0); nothing for 0 or above 27.
void SetDramaFlag(int32_t n);
// mark != 0: DramaCode and FrameWaitMul from DramaName (a name outside the table keeps both),
// then the code's flag is set. mark == 0: only FrameWaitMul from DramaCode (14 when unknown).
void SetDramaCode(int32_t mark);
// One tick of the drama gallery's selection.
void SelectGalleryDrama();
// The gallery code's seen-flag (code % 100 for 1xx, code % 100 + 8 otherwise).
int32_t GalleryEntrySeen(int32_t code);

// Replaces DramaName (cut to its buffer) from inside the scene drawing, where the frame already
// holds RenderLock (the event actor's and the drama rules' branches). Mode threads write the
// name under RenderLock instead (SelectGalleryDrama does).
void SetDramaName(const char* name);

