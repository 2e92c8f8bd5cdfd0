// A scripted first-time player for the territory round, playing with the keyboard only.
//
// It reads what a player sees on screen (the territory, the cursor, the lead enemy and the line
// being cut) and decides which keys to hold on the next tick: an arrow and the small punch. It
// never writes the game's records, so the round runs under its own rules: a touched line costs
// life, nothing is refilled, the clock and the waits are the game's own.
//
// The plan of a careful new player: keep the territory a rectangle and cut slabs off it, each
// straight across, on the side away from the enemy and far enough from it that the line is
// finished before the enemy can walk to it. When there is no room for a worthwhile slab, wait on
// the border where the enemy, following the cursor, will leave the most room on the far side;
// when it comes close, run away along the border, round to the far side, and cut there.
#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "platform/Input.h"
#include "territory/Round.h"
#include "territory/Territory.h"

namespace roundplayer {

struct Keys {
    int Arrow = 0;       // virtual-key code of the arrow to hold, 0 for none
    bool Punch = false;  // hold the small punch (the cutting button)
};

// The territory's bounds; the player keeps the territory a rectangle, so these are its edges.
struct Bounds {
    int32_t L = INT32_MAX, T = INT32_MAX, R = INT32_MIN, B = INT32_MIN;
    int32_t W() const { return R - L; }
    int32_t H() const { return B - T; }
    int32_t Perimeter() const { return 2 * (W() + H()); }
};

inline Bounds TerritoryBounds() {
    Bounds b;
    for (const MyPoint* p = MyPoint_head; p; p = p->Next) {
        b.L = std::min(b.L, p->X);
        b.R = std::max(b.R, p->X);
        b.T = std::min(b.T, p->Y);
        b.B = std::max(b.B, p->Y);
    }
    return b;
}

// A point of the border as its distance along the border, clockwise from the top-left corner
// (the way the territory runs): top edge, right edge, bottom edge, left edge.
inline int32_t BorderPos(const Bounds& b, int32_t x, int32_t y) {
    if (y == b.T && x < b.R) return x - b.L;
    if (x == b.R && y < b.B) return b.W() + (y - b.T);
    if (y == b.B && x > b.L) return b.W() + b.H() + (b.R - x);
    return 2 * b.W() + b.H() + (b.B - y);
}

// The border point nearest to a point inside, as a border position, and its distance.
inline int32_t NearestBorderPos(const Bounds& b, int32_t x, int32_t y, int32_t& distance) {
    const int32_t dl = x - b.L, dr = b.R - x, dt = y - b.T, db = b.B - y;
    distance = std::min({dl, dr, dt, db});
    const int32_t cx = std::clamp(x, b.L, b.R), cy = std::clamp(y, b.T, b.B);
    if (distance == dt) return BorderPos(b, cx, b.T);
    if (distance == dr) return BorderPos(b, b.R, cy);
    if (distance == db) return BorderPos(b, cx, b.B);
    return BorderPos(b, b.L, cy);
}

// The arrow that runs along the border from position s, clockwise or against it.
inline int AlongBorder(const Bounds& b, int32_t s, bool clockwise) {
    const int32_t w = b.W(), h = b.H();
    if (clockwise) {
        if (s < w) return platform::vk::Right;
        if (s < w + h) return platform::vk::Down;
        if (s < 2 * w + h) return platform::vk::Left;
        return platform::vk::Up;
    }
    if (s > 0 && s <= w) return platform::vk::Left;
    if (s > w && s <= w + h) return platform::vk::Up;
    if (s > w + h && s <= 2 * w + h) return platform::vk::Right;
    return platform::vk::Down;
}

inline int32_t Mod(int32_t v, int32_t m) { return m > 0 ? ((v % m) + m) % m : 0; }

// One slab cut: a straight line across the territory at `At` (x of a vertical line, y of a
// horizontal one), started from a border position and run in the direction of `Arrow`.
struct Plan {
    bool Valid = false;
    bool Vertical = false;
    int32_t At = 0;
    int32_t Start = 0;  // border position of the line's first point
    int Arrow = 0;      // the arrow that cuts across
    int64_t Capture = 0;
};

class RoundPlayer {
public:
    // What the player reckons with: the cursor's pace while cutting, the enemy's pace toward a
    // line (both in pixels a tick), and the room kept beyond what the enemy can walk while the
    // line is cut (its body and its reach).
    int32_t CutSpeed = 5;
    int32_t EnemySpeed = 2;
    int32_t Safety = 70;
    int32_t FleeDistance = 110;  // run when the enemy is this near (pixels, along both axes)

    // The keys for the next tick from what is on screen now. Call with the round lock held.
    Keys Decide() {
        Keys k;
        const Bounds b = TerritoryBounds();
        const int32_t ex = Teki.X, ey = Teki.Y;
        if (CutLine_head) {
            // Straight on to the far side: the line closes when it gets there. The cutting
            // button is only pressed to start a line, so a lost line does not start again.
            committed_ = false;
            k.Arrow = plan_.Arrow;
            return k;
        }
        const int32_t s = BorderPos(b, CursorX, CursorY);
        const int32_t near = std::abs(ex - CursorX) + std::abs(ey - CursorY);
        if (near < FleeDistance) {
            committed_ = false;
            k.Arrow = Flee(b, s, ex, ey);
            return k;
        }
        if (committed_ && !Check(b, plan_, ex, ey).Valid) committed_ = false;
        if (!committed_) {
            const Plan p = BestPlan(b, ex, ey, s);
            const int64_t area = int64_t(b.W()) * b.H();
            if (p.Valid && (p.Capture * 8 >= area || Finishes(b, p))) {
                plan_ = p;
                committed_ = true;
            }
        }
        if (!committed_) {
            // Lure: wait on the border where the enemy, drawn there, leaves the most room for a
            // slab on the far side; it follows the cursor, and the flight above starts the run.
            const int32_t target = LurePoint(b, ex, ey, s);
            if (Distance(b, s, target) <= 5) return k;
            k.Arrow = Toward(b, s, target, ex, ey);
            return k;
        }
        if (std::abs(Mod(s - plan_.Start + b.Perimeter() / 2, b.Perimeter()) - b.Perimeter() / 2) > 3) {
            k.Arrow = Toward(b, s, plan_.Start, ex, ey);
            return k;
        }
        // At the start: cut.
        k.Punch = true;
        k.Arrow = plan_.Arrow;
        return k;
    }

private:
    static int32_t Grid(int32_t v) { return v / 7 * 7; }

    // Whether a cut at plan p keeps the enemy out of reach, and what it takes.
    Plan Check(const Bounds& b, Plan p, int32_t ex, int32_t ey) const {
        p.Valid = false;
        const int32_t length = p.Vertical ? b.H() : b.W();
        const int32_t need = length * EnemySpeed / std::max(CutSpeed, 1) + Safety;
        const int32_t enemy = p.Vertical ? ex : ey;
        const int32_t lo = p.Vertical ? b.L : b.T, hi = p.Vertical ? b.R : b.B;
        if (p.At - lo < 14 || hi - p.At < 14 || std::abs(enemy - p.At) < need) return p;
        p.Capture = int64_t(enemy > p.At ? p.At - lo : hi - p.At) * length;
        p.Valid = true;
        return p;
    }

    // The remaining territory after the cut is within the round's clear share.
    static bool Finishes(const Bounds& b, const Plan& p) {
        const int64_t field = int64_t(FieldRight - FieldLeft) * (FieldBottom - FieldTop);
        const int64_t left = int64_t(b.W()) * b.H() - p.Capture;
        return left * 100 <= field * (ClearPercent - 2);
    }

    // The biggest slab over the four sides that keeps the enemy out of reach. The line starts
    // from whichever of its two ends is nearer to the cursor along the border.
    Plan BestPlan(const Bounds& b, int32_t ex, int32_t ey, int32_t s) const {
        Plan best;
        for (int side = 0; side < 4; ++side) {
            Plan p;
            p.Vertical = side < 2;
            const int32_t length = p.Vertical ? b.H() : b.W();
            const int32_t need = length * EnemySpeed / std::max(CutSpeed, 1) + Safety + 7;
            const int32_t enemy = p.Vertical ? ex : ey;
            p.At = side % 2 == 0 ? Grid(enemy - need) : Grid(enemy + need + 6);
            if (p.Vertical) {
                const int32_t top = BorderPos(b, p.At, b.T), bottom = BorderPos(b, p.At, b.B);
                const bool fromTop = Distance(b, s, top) <= Distance(b, s, bottom);
                p.Start = fromTop ? top : bottom;
                p.Arrow = fromTop ? platform::vk::Down : platform::vk::Up;
            } else {
                const int32_t left = BorderPos(b, b.L, p.At), right = BorderPos(b, b.R, p.At);
                const bool fromLeft = Distance(b, s, left) <= Distance(b, s, right);
                p.Start = fromLeft ? left : right;
                p.Arrow = fromLeft ? platform::vk::Right : platform::vk::Left;
            }
            p = Check(b, p, ex, ey);
            const bool better = Finishes(b, p) && !Finishes(b, best) ? true
                                : Finishes(b, best) && !Finishes(b, p) ? false
                                                                       : p.Capture > best.Capture;
            if (p.Valid && better) best = p;
        }
        return best;
    }

    // The border point to lure the enemy to: of the four edges, the one where an enemy that has
    // followed the cursor (a little way inside, across from where it is now) leaves the biggest slab.
    int32_t LurePoint(const Bounds& b, int32_t ex, int32_t ey, int32_t s) const {
        const int32_t in = FleeDistance;
        const int32_t x = std::clamp(ex, b.L + in, std::max(b.L + in, b.R - in));
        const int32_t y = std::clamp(ey, b.T + in, std::max(b.T + in, b.B - in));
        const struct {
            int32_t Ex, Ey, Border;
        } edges[4] = {{b.L + in, y, BorderPos(b, b.L, y)},
                      {b.R - in, y, BorderPos(b, b.R, y)},
                      {x, b.T + in, BorderPos(b, x, b.T)},
                      {x, b.B - in, BorderPos(b, x, b.B)}};
        int64_t best = -1;
        int32_t target = s;
        for (const auto& e : edges) {
            const Plan p = BestPlan(b, e.Ex, e.Ey, e.Border);
            const int64_t capture = p.Valid ? p.Capture : 0;
            if (capture > best) {
                best = capture;
                target = e.Border;
            }
        }
        return target;
    }

    static int32_t Distance(const Bounds& b, int32_t from, int32_t to) {
        const int32_t d = Mod(to - from, b.Perimeter());
        return std::min(d, b.Perimeter() - d);
    }

    // Along the border toward position `to`, the shorter way unless the enemy stands near the
    // border on it.
    int Toward(const Bounds& b, int32_t s, int32_t to, int32_t ex, int32_t ey) const {
        const int32_t p = b.Perimeter();
        const int32_t cw = Mod(to - s, p), ccw = p - cw;
        int32_t dist = 0;
        const int32_t e = NearestBorderPos(b, ex, ey, dist);
        const bool enemyOnCw = dist < FleeDistance * 2 && Mod(e - s, p) < cw;
        const bool enemyOnCcw = dist < FleeDistance * 2 && Mod(s - e, p) < ccw;
        bool clockwise = cw <= ccw;
        if (clockwise && enemyOnCw && !enemyOnCcw) clockwise = false;
        else if (!clockwise && enemyOnCcw && !enemyOnCw) clockwise = true;
        return AlongBorder(b, s, clockwise);
    }

    // Along the border away from the enemy.
    static int Flee(const Bounds& b, int32_t s, int32_t ex, int32_t ey) {
        int32_t dist = 0;
        const int32_t e = NearestBorderPos(b, ex, ey, dist);
        const int32_t ahead = Mod(e - s, b.Perimeter());
        return AlongBorder(b, s, ahead > b.Perimeter() / 2);
    }

    Plan plan_;
    bool committed_ = false;
};

} // namespace roundplayer
