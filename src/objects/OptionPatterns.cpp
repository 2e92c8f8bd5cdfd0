// Movement patterns of option objects: one function per pattern number, in one table.
//
// The units digit of most patterns is a keypad direction (1 lower left, 2 down, 3 lower right,
// 4 left, 6 right, 7 upper left, 8 up, 9 upper right). Arithmetic follows the game's rules:
// 32-bit integers, divisions truncating toward zero, float sizes, and pi taken as 3.141592.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "objects/OptionObjects.h"
#include "shell/Screen.h"
#include "territory/Enemy.h"
#include "state/RoundState.h"
#include "territory/Territory.h"
#include "territory/Round.h"

namespace {

constexpr double kPi = 3.141592;
constexpr double kRootTwo = 1.4142135623730951;

int32_t Trunc(double v) { return static_cast<int32_t>(v); }

// Everything a pattern reads besides the node.
struct Move {
    OptionObject** List;
    OptionObject* N;
    OptionPoint Target;
    int32_t A;   // age, already advanced for this tick
    int32_t SW;  // screen width and height
    int32_t SH;
    int32_t FR;  // the tick's random number
    int32_t X0, Y0; // position at the start of the call
};

// ---------------------------------------------------------------- building blocks
float D(const Move& m, int32_t d) {
    // Distance covered after A ticks at SW * Scale / d pixels a tick, with A * SW multiplied as
    // 32-bit integers. Example: A 5, SW 640, Scale 100 and d 10000 give 32.
    return static_cast<float>(m.A * m.SW) * m.N->Scale / static_cast<float>(d);
}
int32_t Step(const Move& m, int32_t d) { return Trunc(static_cast<float>(m.SW) * m.N->Scale / static_cast<float>(d)); }

void WrapAngle(OptionObject* n) {
    if (n->Angle >= 360) n->Angle -= 360;
    if (n->Angle <= -360) n->Angle += 360;
}
void Spin(const Move& m, int32_t k) {
    // The turn per tick grows with age: with k 10, a node of Direction 1 turns -10, -20, -30
    // degrees on ticks 1, 2, 3.
    m.N->Angle -= m.N->Direction * m.A * k;
    WrapAngle(m.N);
}
// A / q is integer division: with q 10, Scale is unchanged for ages 1..9, gains 1 a tick for ages
// 10..19, and gains 2 from age 20.
void Grow(const Move& m, int32_t q) { m.N->Scale += static_cast<float>(m.A / q); }

int32_t ArcDrop(const OptionObject* n) { return (n->X - n->StartX) * (n->X - n->StartX) / 250; }

void Home(Move& m, int32_t k) {
    OptionObject* n = m.N;
    // Closes a k-th of the gap each tick, truncated: a gap of 100 with k 10 moves 10, and a gap
    // smaller than k no longer moves.
    n->X += (m.Target.X - n->X) / k;
    n->Y += (m.Target.Y - n->Y) / k;
    n->StartX = n->X;
    n->StartY = n->Y;
}

void Jitter(Move& m, int32_t d) {
    OptionObject* n = m.N;
    // The remainder 0..15 picks one of four directions, four values each. A negative random number
    // gives a negative remainder, which takes the first branch.
    const int32_t r = m.FR % 16;
    const int32_t s = Step(m, d);
    if (r <= 3) n->X -= s;
    else if (r <= 7) n->X += s;
    else if (r <= 11) n->Y -= s;
    else n->Y += s;
    n->StartX = n->X;
    n->StartY = n->Y;
}

void Drift(Move& m, int32_t d) {
    OptionObject* n = m.N;
    const int32_t s = Step(m, d);
    // The four tests are independent, so a tick can move several ways or none. FR 60 passes 3, 4
    // and 5, so X nets 0 and Y decreases by one step.
    if (m.FR % 3 == 0) n->X -= s;
    if (m.FR % 4 == 0) n->X += s;
    if (m.FR % 5 == 0) n->Y -= s;
    if (m.FR % 7 == 0) n->Y += s;
    n->StartX = n->X;
    n->StartY = n->Y;
}

void Aim(Move& m) {
    OptionObject* n = m.N;
    const int32_t dy = (m.Target.Y - n->Y) / 10, dx = (m.Target.X - n->X) / 10;
    n->Angle = Trunc(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / kPi + 90.0);
}

void Turn(Move& m) {
    OptionObject* n = m.N;
    const int32_t heading = Trunc(std::atan2(static_cast<double>(m.Target.Y - n->Y), static_cast<double>(m.Target.X - n->X)) *
                                  180.0 / kPi);
    n->Angle += (heading + 90 - n->Angle) / 10;
}

void Face(Move& m) {
    OptionObject* n = m.N;
    n->Angle = Trunc(std::atan2(static_cast<double>(n->Y - m.Y0), static_cast<double>(n->X - m.X0)) * 180.0 / kPi) + 90;
}

void Spray(Move& m, int32_t d) {
    OptionObject* n = m.N;
    if (m.A <= 10) {
        n->Angle += m.FR % 60;
        WrapAngle(n);
        return;
    }
    const double g = std::tan(static_cast<double>(n->Angle % 360) * 0.01745329);
    const float l = D(m, d);
    const int32_t a = n->Angle;
    // Example: angle 45 gives a slope of about 1, so X falls and Y rises by the same step, which
    // grows with age. Exactly 90 or 270, and negative angles, take the last branch: Angle becomes
    // 90 and only Y moves.
    if ((a >= 0 && a < 90) || (a > 270 && a <= 360)) {
        n->X -= Trunc(l);
        n->Y += Trunc(l * g);
    } else if (a > 90 && a < 270) {
        n->X += Trunc(l);
        n->Y -= Trunc(l * g);
    } else {
        n->Angle = 90;
        n->Y += Trunc(l);
    }
    n->StartX = n->X;
    n->StartY = n->Y;
}

// The folder of a burst child or a new chain link: the enemy in slot 0 for the enemy list, the
// human fighter for the others.
void ChildFolder(const Move& m, char (&folder)[12]) {
    int32_t number, form;
    if (m.List == &EnemyOptionList) {
        // Example: enemy kind 123 gives number 23 and form 1, so the folder "23A1".
        const int32_t kind = EnemySlots[0].Kind;
        number = kind % 100;
        form = kind / 100;
    } else {
        const FighterState& h = HumanFighter();
        number = h.FighterNo;
        form = h.Form;
    }
    std::snprintf(folder, sizeof folder, "%dA%d", static_cast<int>(number), static_cast<int>(form));
}

void Children(Move& m, int32_t c5, int32_t c6, int32_t c7, int32_t c8) {
    OptionObject* n = m.N;
    // Ages 5 to 8 each append one child with patterns c5..c8 in turn, at this node's position with
    // its letter, scale and direction. Age 9 sends this node into VANISH.
    if (m.A >= 5 && m.A <= 8) {
        const int32_t child[4] = {c5, c6, c7, c8};
        char folder[12];
        ChildFolder(m, folder);
        // Appending to a full list drops its twelfth node, possibly this one. The drop only
        // unlinks it, so the rest of this call may still use it.
        AddOption(m.List, folder, n->Letter, n->X, n->Y, n->Scale, 0, n->Direction, child[m.A - 5]);
    } else if (m.A == 9) {
        n->State = OptionVanish;
    }
}

// ---------------------------------------------------------------- rows
// Straight lines and arcs: dx, dy in {-1, 0, 1}; arc +1 sags, -1 rises.
template <int DX, int DY, int ArcSign, bool Grows>
void Line(Move& m) {
    OptionObject* n = m.N;
    Spin(m, 10);
    if (Grows) Grow(m, 10);
    if (DX != 0) n->X = Trunc(static_cast<float>(n->StartX) + static_cast<float>(DX) * D(m, 10000));
    if (DY != 0) n->Y = Trunc(static_cast<float>(n->StartY) + static_cast<float>(DY) * D(m, 10000));
    // The arc replaces any Y set above: +1 adds the drop (patterns 1 and 3) and -1 subtracts it (7
    // and 9). Being 50 pixels from the start gives 2500 / 250 = 10.
    if (ArcSign != 0) n->Y = n->StartY + ArcSign * ArcDrop(n);
}

void P10(Move& m) {
    OptionObject* n = m.N;
    Spin(m, 10);
    // X moves against Direction at D(10000)'s rate. Y is offset from StartY by the root of
    // A*SW*Scale/25: A 1, SW 640 and Scale 100 give sqrt(2560), truncated to 50.
    n->X = Trunc(static_cast<float>(n->StartX) - static_cast<float>(n->Direction * m.A * m.SW) * n->Scale / 10000.0f);
    n->Y = n->StartY + Trunc(std::sqrt(static_cast<float>(m.A * m.SW) * n->Scale / 25.0f));
}
void P11(Move& m) {
    OptionObject* n = m.N;
    Spin(m, 10);
    Grow(m, 10);
    n->X = Trunc(static_cast<float>(n->StartX) - static_cast<float>(n->Direction * m.A * m.SW) * n->Scale / 10000.0f);
    n->Y = Trunc(static_cast<double>(n->StartY) + std::cos(m.A * 0.1) * n->Scale);
}
void P12(Move& m) {
    Spin(m, 10);
    Grow(m, 10);
    Home(m, m.A <= 10 ? 16 : 10);
}
void P13(Move& m) {
    Spin(m, 10);
    Grow(m, 2);
    Jitter(m, m.A <= 10 ? 20000 : 5000);
}
void P14(Move& m) {
    Spin(m, 10);
    Grow(m, 10);
    if (m.A > 10) Home(m, 10);
}
void P15(Move& m) {
    Spin(m, 10);
    Grow(m, 2);
    if (m.A <= 10) Jitter(m, 20000);
    else Drift(m, 5000);
}
template <int C5, int C6, int C7, int C8, bool Spins>
void Burst(Move& m) {
    if (Spins) {
        Spin(m, 15);
        Grow(m, 2);
    }
    // Only 16..19 spin. The child patterns are keypad lines in 16 and 17, orbits in 18, 19, 27 and
    // 28, and the 22..25 or 32..35 shots in 26, 36 and 37.
    Children(m, C5, C6, C7, C8);
}
// Aimed homing (22, 32).
template <int K>
void AimedHome(Move& m) {
    Aim(m);
    Home(m, K);
    m.N->Direction = 1;
}
template <int D>
void Sprayed(Move& m) {
    Spray(m, D);
    m.N->Direction = 1;
}
// Turning, then aimed homing (24, 34).
template <int K>
void TurnHome(Move& m) {
    if (m.A <= 10) {
        Turn(m);
    } else {
        Aim(m);
        Home(m, K);
    }
    m.N->Direction = 1;
}
// Wander, facing the way it went (25, 35).
template <int D1, int D2>
void Wander(Move& m) {
    if (m.A <= 10) Jitter(m, D1);
    else Drift(m, D2);
    Face(m);
    m.N->Direction = 1;
}

// Orbit and spiral motion about the centre with the stored radius vector.
void Circle(Move& m, int32_t theta0, int32_t degrees) {
    OptionObject* n = m.N;
    // With the radius vector Orbit stores, theta0 cancels between the two rotations. The node sits
    // at the centre plus its launch offset turned by `degrees`, up to truncation.
    const OptionPoint p = RotateOffset(n->StartX, n->StartY, degrees, 0, 0);
    const OptionPoint q = RotateAndShift(p.X, p.Y, -theta0, -n->CentreX, -n->CentreY);
    n->X = q.X;
    n->Y = q.Y;
}

// Orbits: the start lies on the side of the centre named by the keypad digit.
template <int Digit>
void Orbit(Move& m) {
    OptionObject* n = m.N;
    static_assert(Digit >= 1 && Digit <= 9 && Digit != 5);
    constexpr int32_t theta0 = Digit == 1 ? 135 : Digit == 2 ? 90 : Digit == 3 ? 45 : Digit == 4 ? 180 : Digit == 6 ? 0
                               : Digit == 7 ? 225 : Digit == 8 ? 270 : 315;
    if (m.A == 1) {
        // On the first tick the centre is placed so the launch point lies on the keypad side. It
        // sits SH/2 away on an axis, or SH*sqrt2/8 along each axis on a diagonal. With SH 480 that
        // is 240 for digit 2, and about 84.9 each way for digit 1.
        const int32_t half = m.SH / 2;
        const double diag = kRootTwo * m.SH / 8;
        switch (Digit) {
        case 1: n->CentreX = Trunc(n->StartX + diag); n->CentreY = Trunc(n->StartY - diag); break;
        case 2: n->CentreX = n->StartX; n->CentreY = n->StartY - half; break;
        case 3: n->CentreX = Trunc(n->StartX - diag); n->CentreY = Trunc(n->StartY - diag); break;
        case 4: n->CentreX = n->StartX + half; n->CentreY = n->StartY; break;
        case 6: n->CentreX = n->StartX - half; n->CentreY = n->StartY; break;
        case 7: n->CentreX = Trunc(n->StartX + diag); n->CentreY = Trunc(n->StartY + diag); break;
        case 8: n->CentreX = n->StartX; n->CentreY = n->StartY + half; break;
        default: n->CentreX = Trunc(n->StartX - diag); n->CentreY = Trunc(n->StartY + diag); break;
        }
        // Start now holds the launch offset rotated back by theta0, which is the vector Circle
        // turns. Digit 2 with SH 480 gives about (240, 0).
        const OptionPoint v = RotateAboutCentre(n->StartX, n->StartY, theta0, n->CentreX, n->CentreY);
        n->StartX = v.X;
        n->StartY = v.Y;
    }
    // 5 degrees per tick of age: at A 1 the node is already 5 degrees round, and at A 72 it has
    // made a full turn.
    Circle(m, theta0, 5 * m.A);
}
template <int Digit>
void FacingOrbit(Move& m) {
    Orbit<Digit>(m);
    Face(m);
    m.N->Direction = 1;
}
template <int Digit>
void SpinningOrbit(Move& m) {
    Spin(m, 15);
    Orbit<Digit>(m);
    m.N->Direction = 1;
}

// Spirals: 29 winds outwards from a centre beside the start, 30 closes in on the human fighter.
template <bool Inward>
void SpiralPattern(Move& m) {
    OptionObject* n = m.N;
    if (m.A == 1) {
        if (Inward) {
            const FighterState& h = HumanFighter();
            n->CentreX = h.PosX;
            n->CentreY = h.PosY;
        } else {
            // For pattern 29 the centre goes to StartX + off, StartY - off, where off is about 17
            // for SH 480. The radius vector then comes out close to (22, 0).
            const double off = kRootTwo * m.SH / 40;
            n->CentreX = Trunc(n->StartX + off);
            n->CentreY = Trunc(n->StartY - off);
        }
        const OptionPoint v = RotateAboutCentre(n->StartX, n->StartY, 135, n->CentreX, n->CentreY);
        n->StartX = v.X;
        n->StartY = v.Y;
    }
    // Shifts the radius vector's x by 2 a tick. For pattern 29 the radius widens by 2 a tick while
    // the node turns 10 degrees.
    n->StartX += Inward ? -2 : 2;
    Circle(m, 135, 10 * m.A);
    // Before age 150, a switch into VANISH made on an earlier tick, when the pictures ran out, is
    // undone and WAIT restarts at frame 1.
    if (m.A < 150 && n->State == OptionVanish) {
        n->State = OptionWait;
        n->Frame = 1;
    }
    Face(m);
    n->Direction = 1;
}

// Chains: each link hangs from its predecessor.
template <int Pattern>
void Chain(Move& m) {
    OptionObject* n = m.N;
    OptionObject* prev = n->Prev;
    // 1. Turning.
    if (prev) {
        // Eases toward the predecessor's angle by (Slot + 1) / 5 of the gap, truncated. A gap of
        // 50 at Slot 1 turns 20; Slot 4 matches it, and higher slots overshoot.
        n->Angle += (prev->Angle - n->Angle) * (n->Slot + 1) / 5;
    } else if (Pattern == 61) {
        // For the head of 61, the tens digit of the age picks the way: odd adds the age, even
        // subtracts it. Age 15 adds 15, and age 25 takes 25.
        if (((m.A % 100) / 10) % 2 != 0) n->Angle += m.A;
        else n->Angle -= m.A;
        WrapAngle(n);
    } else {
        n->Angle += n->Direction == 1 ? -10 : 10;
    }
    // 2. Centre.
    if (prev) {
        n->CentreX = prev->X;
        n->CentreY = prev->Y;
    } else if (n->Slot == 0) {
        int32_t ax, ay;
        if (m.List == &EnemyOptionList) {
            ax = EnemySlots[0].Pos.X;
            ay = EnemySlots[0].Pos.Y;
        } else {
            ax = m.Target.X;
            ay = m.Target.Y;
        }
        // The head's centre is the anchor moved against Direction by Scale * SH * sqrt2 / 500. A
        // head whose Slot is not 0 keeps its stored centre.
        n->CentreX = Trunc(ax - static_cast<double>(n->Direction) * n->Scale * m.SH * kRootTwo / 500.0);
        n->CentreY = ay;
    }
    // 3. Position.
    const int slot = n->Slot < 0 ? 0 : n->Slot > kOptionPoolSize - 1 ? kOptionPoolSize - 1 : n->Slot;
    const int32_t w = OptionImageInfo[slot].Width;
    // Half the scaled width of this node's pool picture back from the centre, against Direction.
    // Scale is read as a percent, hence / 200.
    n->StartX = Trunc(static_cast<float>(n->CentreX) - static_cast<float>(n->Direction) * n->Scale * static_cast<float>(w) / 200.0f);
    n->StartY = n->CentreY;
    // Rotating by 0 about the centre leaves the offset from the centre. The next two calls turn
    // that offset by the predecessor's angle and add the centre back.
    const OptionPoint v = RotateAboutCentre(n->StartX, n->StartY, 0, n->CentreX, n->CentreY);
    n->StartX = v.X;
    n->StartY = v.Y;
    const OptionPoint p = RotateOffset(n->StartX, n->StartY, prev ? prev->Angle : 0, 0, 0);
    const OptionPoint q = RotateAndShift(p.X, p.Y, 0, -n->CentreX, -n->CentreY);
    n->X = q.X;
    n->Y = q.Y;
    // 4. Growth.
    if (m.A == 5 && n->Slot < (Pattern == 61 ? 8 : 6)) {
        char folder[12];
        ChildFolder(m, folder);
        AddOption(m.List, folder, n->Letter, n->X + w / 2, n->Y, n->Scale, 0, n->Direction, Pattern);
    }
    // 5. Ending.
    if (prev && prev->State == OptionGone) {
        n->State = OptionVanish;
    } else if (m.A < (Pattern == 61 ? 20 : 80) && n->State == OptionVanish) {
        n->State = OptionWait;
        n->Frame = 1;
    }
}

using PatternFn = void (*)(Move&);

// One entry per pattern number 0..62; null entries do not move.
constexpr PatternFn kPatterns[63] = {
    /* 0 */ nullptr,
    /* 1 */ Line<-1, 0, 1, false>,
    /* 2 */ Line<0, 1, 0, false>,
    /* 3 */ Line<1, 0, 1, false>,
    /* 4 */ Line<-1, 0, 0, false>,
    /* 5 */ nullptr,
    /* 6 */ Line<1, 0, 0, false>,
    /* 7 */ Line<-1, 0, -1, true>,
    /* 8 */ Line<0, -1, 0, false>,
    /* 9 */ Line<1, 0, -1, true>,
    /* 10 */ P10,
    /* 11 */ P11,
    /* 12 */ P12,
    /* 13 */ P13,
    /* 14 */ P14,
    /* 15 */ P15,
    /* 16 */ Burst<9, 7, 1, 3, true>,
    /* 17 */ Burst<8, 4, 2, 6, true>,
    /* 18 */ Burst<57, 59, 53, 51, true>,
    /* 19 */ Burst<54, 58, 56, 52, true>,
    /* 20 */ nullptr,
    /* 21 */ nullptr,
    /* 22 */ AimedHome<10>,
    /* 23 */ Sprayed<20000>,
    /* 24 */ TurnHome<10>,
    /* 25 */ Wander<20000, 5000>,
    /* 26 */ Burst<22, 23, 24, 25, false>,
    /* 27 */ Burst<47, 49, 43, 41, false>,
    /* 28 */ Burst<44, 48, 46, 42, false>,
    /* 29 */ SpiralPattern<false>,
    /* 30 */ SpiralPattern<true>,
    /* 31 */ nullptr,
    /* 32 */ AimedHome<30>,
    /* 33 */ Sprayed<30000>,
    /* 34 */ TurnHome<30>,
    /* 35 */ Wander<25000, 20000>,
    /* 36 */ Burst<32, 33, 34, 35, false>,
    /* 37 */ Burst<22, 23, 24, 25, false>,
    /* 38 */ nullptr,
    /* 39 */ nullptr,
    /* 40 */ nullptr,
    /* 41 */ FacingOrbit<1>,
    /* 42 */ FacingOrbit<2>,
    /* 43 */ FacingOrbit<3>,
    /* 44 */ FacingOrbit<4>,
    /* 45 */ nullptr,
    /* 46 */ FacingOrbit<6>,
    /* 47 */ FacingOrbit<7>,
    /* 48 */ FacingOrbit<8>,
    /* 49 */ FacingOrbit<9>,
    /* 50 */ nullptr,
    /* 51 */ SpinningOrbit<1>,
    /* 52 */ SpinningOrbit<2>,
    /* 53 */ SpinningOrbit<3>,
    /* 54 */ SpinningOrbit<4>,
    /* 55 */ nullptr,
    /* 56 */ SpinningOrbit<6>,
    /* 57 */ SpinningOrbit<7>,
    /* 58 */ SpinningOrbit<8>,
    /* 59 */ SpinningOrbit<9>,
    /* 60 */ nullptr,
    /* 61 */ Chain<61>,
    /* 62 */ Chain<62>,
};

OptionPoint Polar(double r, double phi, double dx, double dy) {
    return {Trunc(r * std::cos(phi) + dx), Trunc(r * std::sin(phi) + dy)};
}
double Radius(int32_t vx, int32_t vy) {
    return std::sqrt(static_cast<double>(static_cast<int64_t>(vx) * vx + static_cast<int64_t>(vy) * vy));
}

} // namespace

// Returns the offset from the centre turned by -degrees, without adding the centre back. Example:
// (10, 0) about (0, 0) by 90 gives (0, -9), because the short pi leaves -9.99..., which truncates
// toward zero.
OptionPoint RotateAboutCentre(int32_t x, int32_t y, int32_t degrees, int32_t cx, int32_t cy) {
    const int32_t vx = x - cx, vy = y - cy;
    const double phi = std::atan2(static_cast<double>(vy), static_cast<double>(vx)) - degrees * kPi / 180.0;
    return Polar(Radius(vx, vy), phi, 0.0, 0.0);
}
OptionPoint RotateOffset(int32_t x, int32_t y, int32_t degrees, int32_t dx, int32_t dy) {
    const int32_t vx = x + dx, vy = y + dy;
    const double phi = std::atan2(static_cast<double>(vy), static_cast<double>(vx)) + degrees * kPi / 180.0;
    return Polar(Radius(vx, vy), phi, 0.0, 0.0);
}
OptionPoint RotateAndShift(int32_t x, int32_t y, int32_t degrees, int32_t dx, int32_t dy) {
    const double phi = std::atan2(static_cast<double>(y), static_cast<double>(x)) - degrees * kPi / 180.0;
    return Polar(Radius(x, y), phi, -static_cast<double>(dx), -static_cast<double>(dy));
}
OptionPoint RotateAndAdd(int32_t x, int32_t y, int32_t degrees, int32_t dx, int32_t dy) {
    const double phi = std::atan2(static_cast<double>(y), static_cast<double>(x)) + degrees * kPi / 180.0;
    return Polar(Radius(x, y), phi, static_cast<double>(dx), static_cast<double>(dy));
}

OptionPoint OptionTarget(const OptionObject* const* list, const OptionObject* node) {
    if (list == &EnemyOptionList) {
        const FighterState& h = HumanFighter();
        return {h.PosX, h.PosY};
    }
    const bool in0 = EnemySlotInUse(0), in1 = EnemySlotInUse(1);
    const OptionPoint e0{EnemySlots[0].Pos.X, EnemySlots[0].Pos.Y};
    const OptionPoint e1{EnemySlots[1].Pos.X, EnemySlots[1].Pos.Y};
    if (in0 && !in1) return e0;
    if (in1 && !in0) return e1;
    if (in0 && in1) {
        auto d2 = [&](const OptionPoint& p) {
            const int64_t dx = p.X - node->X, dy = p.Y - node->Y;
            return dx * dx + dy * dy;
        };
        return d2(e1) < d2(e0) ? e1 : e0;
    }
    return {node->X, node->Y};
}

void MoveOption(OptionObject** list, OptionObject* node) {
    // Patterns outside 1..62, and null table entries, leave the node untouched.
    if (!node || node->Pattern < 1 || node->Pattern > 62) return;
    const PatternFn fn = kPatterns[node->Pattern];
    if (!fn) return;
    Move m{list, node, OptionTarget(list, node), node->Age, ScreenWidth, ScreenHeight, FrameRandom, node->X, node->Y};
    fn(m);
}
