// Box files, placement and the overlap test.
#include "combat/Boxes.h"

#include <cstdio>
#include <memory>

#include "combat/CombatInternal.h"
#include "state/Zoom.h"
#include "shell/FileCache.h"

using combat::Clamp32;

// Returns -1 and leaves `set` untouched when the path is not in the file cache; otherwise it
// returns the box count that ParseBoxFile reports for the cached bytes.
int LoadBoxPath(const char* path, HitBoxSet& set) {
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return -1;
    return ParseBoxFile(block->Data, block->Header, set);
}

namespace {

int LoadWithFallback(const char* folder, const char* actionName, int32_t frameNo, HitBoxSet& set) {
    char path[200];
    // Frame numbers are zero-padded to three digits. For example, folder "X1", action "run" and
    // frame 7 give "X1\run_run_007.txt".
    std::snprintf(path, sizeof path, "%s\\%s_%s_%03d.txt", folder, actionName, actionName, static_cast<int>(frameNo));
    int n = LoadBoxPath(path, set);
    if (n >= 0) return n;
    std::snprintf(path, sizeof path, "%s\\%s_%s_001.txt", folder, actionName, actionName);
    n = LoadBoxPath(path, set);
    // If neither the frame's file nor frame 001 is cached, the result is 0 rather than -1, so
    // callers get an empty box list.
    return n < 0 ? 0 : n;
}

}  // namespace

int LoadBoxFile(const char* fighterId, int32_t form, const char* actionName, int32_t frameNo, HitBoxSet& set) {
    char folder[64];
    std::snprintf(folder, sizeof folder, "%s%d", fighterId, static_cast<int>(form));
    return LoadWithFallback(folder, actionName, frameNo, set);
}

int LoadEnemyBoxFile(int32_t kind, const char* actionName, int32_t frameNo, HitBoxSet& set) {
    char folder[64];
    // Kind 305 gives the folder "5A3".
    std::snprintf(folder, sizeof folder, "%dA%d", static_cast<int>(kind % 100), static_cast<int>(kind / 100));
    return LoadWithFallback(folder, actionName, frameNo, set);
}

bool IsLagged(int side) {
    const FighterState& f = Fighter(side);
    // Lag applies only while the opponent's SuperEffectTimer runs and all three of this fighter's
    // reaction counters are zero.
    return OtherFighter(side).SuperEffectTimer != 0 && f.HitFrameCounter == 0 && f.DownFrameCounter == 0 &&
           f.GuardFrameCounter == 0;
}

int LoadFighterBoxes(int side) {
    FighterState& f = Fighter(side);
    if (IsLagged(side)) {
        // TrailStem entries are fixed-size arrays that need not end in a terminator. Copying into
        // one extra byte and zeroing it ensures snprintf reads a terminated string.
        char stem[sizeof f.Trail.TrailStem[0] + 1];
        std::memcpy(stem, f.Trail.TrailStem[LagFrames], sizeof f.Trail.TrailStem[0]);
        stem[sizeof stem - 1] = 0;
        char path[200];
        std::snprintf(path, sizeof path, "%s.txt", stem);
        const int n = LoadBoxPath(path, f.Boxes);
        if (n >= 0) return n;
        char folder[64];
        // The lagged fallback is frame 001 of the current action, not the current frame.
        std::snprintf(folder, sizeof folder, "%s%d", f.FighterId, static_cast<int>(f.Form.load()));
        std::snprintf(path, sizeof path, "%s\\%s_%s_001.txt", folder, f.ActionName, f.ActionName);
        const int m = LoadBoxPath(path, f.Boxes);
        return m < 0 ? 0 : m;
    }
    return LoadBoxFile(f.FighterId, f.Form, f.ActionName, f.FrameNo, f.Boxes);
}

BoxPlacement FighterPlacement(int side) {
    const FighterState& f = Fighter(side);
    BoxPlacement at;
    if (IsLagged(side)) {
        // The position comes from trail entry LagFrames + 1, while the boxes come from stem entry
        // LagFrames.
        at.PosX = f.Trail.TrailPos[LagFrames + 1].X;
        at.PosY = f.Trail.TrailPos[LagFrames + 1].Y;
    } else {
        at.PosX = f.PosX;
        at.PosY = f.PosY;
    }
    at.Facing = f.Facing;
    at.Scale = f.Scale;
    at.Width = f.ImageInfo.Width;
    at.Height = f.ImageInfo.Height;
    // A divisor of 4 gives the quarter-height offset used by most checks.
    at.HeightDiv = 4;
    return at;
}

ScreenBox PlaceBox(const HitBoxSet& set, int k, const BoxPlacement& at) {
    return PlaceBoxAtZoom(set, k, at, ZoomDenominator);
}

int FirstHurtBox(int32_t action, const HitBoxSet& set) {
    switch (action) {
    // During these actions box 0 is never struck, whatever the file holds.
    case 13: case 14: case 15: case 16: case 55: case 56: case 70: case 71: case 72: case 73:
        return 1;
    default:
        // A Top of -1 in box 0 marks a frame with no attack box.
        return set[0][BoxTop] == -1 ? 1 : 0;
    }
}

int FindContact(const ScreenBox& attack, const HitBoxSet& defender, int count, int first, const BoxPlacement& at) {
    // A negative `first` starts at box 0. The loop ends only through its returns.
    for (int j = first < 0 ? 0 : first;; ++j) {
        // The box 1 test runs on every pass, so a Top of -1 there makes the whole defender
        // unstrikable. The index stops at 4, the last of the five boxes.
        if (j >= count || j > 4 || defender[1][BoxTop] == -1) return -1;
        if (j > 0 && defender[j][BoxTop] == defender[j][BoxBottom] && defender[j][BoxLeft] == defender[j][BoxRight])
            return -1;
        // The lowest overlapping index wins, so when the search starts at 0 a clash with box 0
        // takes priority over a body hit.
        if (BoxesOverlap(PlaceBox(defender, j, at), attack)) return j;
    }
}
