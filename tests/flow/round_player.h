// A scripted first-time player for the territory round, playing with the keyboard only and with
// a person's limits.
//
// It sees what the screen shows and nothing else: the territory's border, the line being cut,
// the fighter and the lead enemy where they are drawn, and the frame around the field. It sees
// them late, as a person does: every decision is taken on the frame that was on screen a quarter
// of a second earlier. Its hands are a person's too: a key it presses stays down at least 80 ms.
// It never writes the game's records, so the round runs under its own rules: a touched line costs
// life, nothing is refilled, the clock and the waits are the game's own.
//
// The plan of a careful new player: keep the territory a rectangle and cut slabs off it, each
// straight across, on the side away from the enemy and far enough from it that the line is
// finished before the enemy can walk to it. Run to where the line should start, let go of the
// arrow a little early (the fighter is further on than the eye says), look again once the
// fighter stands still, and cut from where it stands when that is still a good line. When there
// is no room for a worthwhile slab, wait on the border where the enemy, following the fighter,
// will leave the most room on the far side; when it comes close, run away along the border,
// round to the far side, and cut there.
#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/Input.h"
#include "state/EnemySlots.h"
#include "territory/Enemy.h"
#include "territory/Round.h"
#include "territory/Territory.h"

namespace roundplayer {

struct Keys {
    int Arrow = 0;       // virtual-key code of the arrow to hold, 0 for none
    bool Punch = false;  // hold the small punch (the cutting button)
};

struct Point {
    int32_t X = 0, Y = 0;
};

// One painted frame as a player sees it.
struct Screen {
    uint32_t TimeMs = 0;            // when it was on screen (the game's clock)
    std::vector<Point> Territory;   // the border's corners, as drawn
    std::vector<Point> Line;        // the corners of the line being cut (it ends at the fighter)
    Point Fighter;                  // the fighter, standing on the border or cutting
    bool EnemyShown = false;
    Point Enemy;                    // the lead enemy's centre, as drawn
    int32_t FieldLeft = 0, FieldTop = 0, FieldRight = 0, FieldBottom = 0;  // inside of the frame
};

// What is on screen now. Call with the round lock held (the frame is composed under it).
inline Screen LookAtScreen(uint32_t nowMs) {
    Screen s;
    s.TimeMs = nowMs;
    for (const MyPoint* p = MyPoint_head; p; p = p->Next) s.Territory.push_back({p->X, p->Y});
    for (const MyPoint* p = CutLine_head; p; p = p->Next) s.Line.push_back({p->X, p->Y});
    s.Fighter = {CursorX, CursorY};
    s.EnemyShown = EnemySlotInUse(0);
    s.Enemy = {EnemySlots[0].Pos.X, EnemySlots[0].Pos.Y};
    s.FieldLeft = FieldLeft;
    s.FieldTop = FieldTop;
    s.FieldRight = FieldRight;
    s.FieldBottom = FieldBottom;
    return s;
}

// The screen as the player's eye delivers it: frames kept as they are painted, each handed on a
// fixed delay later.
class LateEye {
public:
    explicit LateEye(uint32_t delayMs) : delayMs_(delayMs) {}
    void Painted(Screen s) { frames_.push_back(std::move(s)); }
    // The newest frame that is at least the delay old; false while there is none yet.
    bool Seen(uint32_t nowMs, Screen& out) {
        while (frames_.size() > 1 && nowMs - frames_[1].TimeMs >= delayMs_) frames_.pop_front();
        if (frames_.empty() || nowMs - frames_.front().TimeMs < delayMs_) return false;
        out = frames_.front();
        return true;
    }

private:
    uint32_t delayMs_;
    std::deque<Screen> frames_;
};

// The player's hands on the keyboard: a key once pressed stays down at least `minHoldMs`, and
// only one arrow is down at a time (two would make a diagonal, which moves nothing).
class Hands {
public:
    explicit Hands(uint32_t minHoldMs) : minHoldMs_(minHoldMs) {}
    // The keys that are down after trying to reach `want` at time `nowMs`.
    Keys Reach(const Keys& want, uint32_t nowMs) {
        if (want.Arrow != down_.Arrow && (down_.Arrow == 0 || nowMs - arrowSince_ >= minHoldMs_)) {
            down_.Arrow = want.Arrow;
            arrowSince_ = nowMs;
        }
        if (want.Punch != down_.Punch && (!down_.Punch || nowMs - punchSince_ >= minHoldMs_)) {
            down_.Punch = want.Punch;
            punchSince_ = nowMs;
        }
        if (down_.Arrow != 0) lastArrowMs_ = nowMs;
        return down_;
    }
    const Keys& Down() const { return down_; }
    // The last time an arrow was down.
    uint32_t LastArrowMs() const { return lastArrowMs_; }

private:
    uint32_t minHoldMs_;
    Keys down_;
    uint32_t arrowSince_ = 0, punchSince_ = 0, lastArrowMs_ = 0;
};

// The territory's bounds; the player keeps the territory a rectangle, so these are its edges.
struct Bounds {
    int32_t L = INT32_MAX, T = INT32_MAX, R = INT32_MIN, B = INT32_MIN;
    int32_t W() const { return R - L; }
    int32_t H() const { return B - T; }
    int32_t Perimeter() const { return 2 * (W() + H()); }
};

inline Bounds TerritoryBounds(const Screen& s) {
    Bounds b;
    for (const Point& p : s.Territory) {
        b.L = std::min(b.L, p.X);
        b.R = std::max(b.R, p.X);
        b.T = std::min(b.T, p.Y);
        b.B = std::max(b.B, p.Y);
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
    // What the player reckons with: the fighter's pace while cutting, the enemy's pace toward a
    // line (both in pixels a tick), and the room kept beyond what the enemy can walk while the
    // line is cut (its body and its reach).
    int32_t CutSpeed = 5;
    int32_t EnemySpeed = 2;
    int32_t Safety = 70;
    int32_t FleeDistance = 110;  // run when the enemy is this near (pixels, along both axes)
    // The share of the field that may remain for a clear (the round's rule, which the player
    // knows; the sample round 1 asks for 40 %).
    int32_t ClearPercent = 40;
    // How late the eye is, and what follows from it: how far the fighter runs on while the eye
    // lags (at its 69 pixels a second), how long to hold still before trusting the eye about
    // where the fighter stands, and how long to wait for a started line to show before giving
    // it up. And how near the start of a line is near enough.
    explicit RoundPlayer(uint32_t eyeDelayMs)
        : RunOn(int32_t(eyeDelayMs * 69 / 1000)), SettleMs(eyeDelayMs + 90), LineShowsMs(eyeDelayMs + 350) {}
    int32_t RunOn;
    uint32_t SettleMs;
    uint32_t LineShowsMs;
    int32_t NearEnough = 14;

    // The keys wanted from what the eye delivers now (`seen`, a late frame); `hands` tells what
    // is down and since when.
    Keys Decide(const Screen& seen, uint32_t nowMs, const Hands& hands) {
        Keys k;
        if (seen.Territory.size() < 5) return k;
        const Bounds b = TerritoryBounds(seen);
        const int32_t ex = seen.EnemyShown ? seen.Enemy.X : (b.L + b.R) / 2;
        const int32_t ey = seen.EnemyShown ? seen.Enemy.Y : (b.T + b.B) / 2;
        const Point f = seen.Fighter;

        if (cutting_) {
            // Straight on to the far side: the line closes when it gets there. The cutting
            // button is let go at once, so a lost line does not start again.
            if (!seen.Line.empty()) lineSeen_ = true;
            const bool over = lineSeen_ ? seen.Line.empty() : nowMs - cutStartMs_ > LineShowsMs;
            if (!over) {
                k.Arrow = plan_.Arrow;
                return k;
            }
            cutting_ = false;
            committed_ = false;
            return k;
        }
        if (!seen.Line.empty()) return k;  // a line from before is still on screen

        const int32_t s = BorderPos(b, f.X, f.Y);
        const int32_t near = std::abs(ex - f.X) + std::abs(ey - f.Y);
        if (near < FleeDistance) {
            committed_ = false;
            k.Arrow = Flee(b, s, ex, ey);
            return k;
        }
        const bool still = hands.Down().Arrow == 0 && nowMs - hands.LastArrowMs() >= SettleMs;
        // A plan once made is kept while the enemy stays a little short of its full margin: it
        // walks after the fighter, and a plan given up for every step it takes is never cut.
        if (committed_ && !Check(b, plan_, ex, ey, Safety - 25).Valid) committed_ = false;
        const Plan best = BestPlan(b, ex, ey, s);
        if (!committed_) {
            if (best.Valid && (best.Capture * 8 >= Area(b) || Finishes(b, best))) {
                plan_ = best;
                committed_ = true;
            }
        }
        if (still) {
            // Standing still, the eye is right about the fighter: a line from here, when it is
            // about as good as the best one, is cut now.
            const Plan here = Check(b, CutHere(b, f, s), ex, ey);
            const bool good = here.Valid && (Finishes(b, here) || here.Capture * 6 >= Area(b) ||
                                             (committed_ && here.Capture * 4 >= plan_.Capture * 3));
            if (good) {
                plan_ = here;
                cutting_ = true;
                lineSeen_ = false;
                cutStartMs_ = nowMs;
                k.Punch = true;
                k.Arrow = plan_.Arrow;
                return k;
            }
        }
        if (!committed_) {
            // Lure: wait on the border where the enemy, drawn there, leaves the most room for a
            // slab on the far side; it follows the fighter, and the flight above starts the run.
            const int32_t target = LurePoint(b, ex, ey, s);
            if (Distance(b, s, target) <= RunOn + 5) return k;
            k.Arrow = Toward(b, s, target, ex, ey);
            return k;
        }
        // To the start of the line, letting go a little early.
        if (Distance(b, s, plan_.Start) <= (hands.Down().Arrow ? RunOn : NearEnough)) return k;
        k.Arrow = Toward(b, s, plan_.Start, ex, ey);
        return k;
    }

private:
    static int32_t Grid(int32_t v) { return v / 7 * 7; }
    static int64_t Area(const Bounds& b) { return int64_t(b.W()) * b.H(); }

    // The line straight across from where the fighter stands (none at a corner).
    static Plan CutHere(const Bounds& b, Point f, int32_t s) {
        Plan p;
        p.Start = s;
        if (f.Y == b.T && f.X > b.L && f.X < b.R) {
            p.Vertical = true, p.At = f.X, p.Arrow = platform::vk::Down;
        } else if (f.Y == b.B && f.X > b.L && f.X < b.R) {
            p.Vertical = true, p.At = f.X, p.Arrow = platform::vk::Up;
        } else if (f.X == b.L && f.Y > b.T && f.Y < b.B) {
            p.Vertical = false, p.At = f.Y, p.Arrow = platform::vk::Right;
        } else if (f.X == b.R && f.Y > b.T && f.Y < b.B) {
            p.Vertical = false, p.At = f.Y, p.Arrow = platform::vk::Left;
        } else {
            p.At = INT32_MIN / 2;  // Check turns it down
        }
        return p;
    }

    // Whether a cut at plan p keeps the enemy out of reach, and what it takes.
    Plan Check(const Bounds& b, Plan p, int32_t ex, int32_t ey) const { return Check(b, p, ex, ey, Safety); }
    Plan Check(const Bounds& b, Plan p, int32_t ex, int32_t ey, int32_t safety) const {
        p.Valid = false;
        const int32_t length = p.Vertical ? b.H() : b.W();
        const int32_t need = length * EnemySpeed / std::max(CutSpeed, 1) + safety;
        const int32_t enemy = p.Vertical ? ex : ey;
        const int32_t lo = p.Vertical ? b.L : b.T, hi = p.Vertical ? b.R : b.B;
        if (p.At - lo < 14 || hi - p.At < 14 || std::abs(enemy - p.At) < need) return p;
        p.Capture = int64_t(enemy > p.At ? p.At - lo : hi - p.At) * length;
        p.Valid = true;
        return p;
    }

    // The remaining territory after the cut is within the round's clear share.
    bool Finishes(const Bounds& b, const Plan& p) const {
        if (!p.Valid) return false;
        const int64_t field = int64_t(field_.W()) * field_.H();
        const int64_t left = Area(b) - p.Capture;
        return left * 100 <= field * (ClearPercent - 2);
    }

    // The biggest slab over the four sides that keeps the enemy out of reach. The line starts
    // from whichever of its two ends is nearer to the fighter along the border.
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
    // followed the fighter (a little way inside, across from where it is now) leaves the biggest
    // slab.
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

public:
    // The frame around the field, as the first frame shows it (the clear share is of this area).
    void SeeField(const Screen& s) {
        field_.L = s.FieldLeft;
        field_.T = s.FieldTop;
        field_.R = s.FieldRight;
        field_.B = s.FieldBottom;
    }

private:
    Bounds field_{0, 0, 1, 1};
    Plan plan_;
    bool committed_ = false;
    bool cutting_ = false;
    bool lineSeen_ = false;
    uint32_t cutStartMs_ = 0;
};

} // namespace roundplayer
