// Rows of the command tables that several fighters share word for word: the same pattern
// numbers of their own pattern tables lead to the same branches. Each set is named by the
// pattern numbers of its first row.
#pragma once

#include "commands/CommandEngine.h"

namespace commands {

// The chained special: fighters 4A, 14A, 15A, 16A.
inline constexpr Branch kChainSpecialRows20And21[] = {
    {kBothSides, {{20, kEither}, {21, kEither}}, Kind::Special, NeedBar | NeedCancelOdd, 0x800, 16},
};

// Dashes toward and away and the run, each into action 62: fighters 5A, 6A.
inline constexpr Branch kDashRows10RunAction62[] = {
    {kBothSides, {{10, kEither}}, Kind::Own, 0, 0, 62, 0, 0, nullptr, DashToward1},
    {kBothSides, {{11, kEither}}, Kind::Own, 0, 0, 62, 0, 0, nullptr, DashToward2},
    {kBothSides, {{19, kEither}, {20, kEither}}, Kind::Own, 0, 0, 62, 0, 0, nullptr, RunFromFrame4},
};

// Dashes toward and away: fighters 1A, 7A, 9A, 10A, 12A, 13A.
inline constexpr Branch kDashRows12[] = {
    {kBothSides, {{12, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, DashToward1},
    {kBothSides, {{13, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, DashToward2},
};

// Dashes toward and away, and the run into action 62: fighters 17A, 18A, 19A.
inline constexpr Branch kDashRows12Run[] = {
    {kBothSides, {{12, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, DashToward1},
    {kBothSides, {{13, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, DashToward2},
    {kBothSides, {{15, kEither}, {16, kEither}}, Kind::Own, 0, 0, 62, 0, 0, nullptr, RunFromFrame8},
};

// Dashes toward and away and the run, each into action 62: fighters 4A, 8A, 14A, 15A, 16A.
inline constexpr Branch kDashRows12RunAction62[] = {
    {kBothSides, {{12, kEither}}, Kind::Own, 0, 0, 62, 0, 0, nullptr, DashToward1},
    {kBothSides, {{13, kEither}}, Kind::Own, 0, 0, 62, 0, 0, nullptr, DashToward2},
    {kBothSides, {{15, kEither}, {16, kEither}}, Kind::Own, 0, 0, 62, 0, 0, nullptr, RunFromFrame8},
};

// High jumps and air jumps: fighters 10A, 11A, 12A.
inline constexpr Branch kJumpRows10And19[] = {
    {kBothSides, {{10, kEither}, {19, kEither}}, Kind::HighJump, 0, 0, 61},
    {kBothSides, {{11, kEither}, {20, kEither}}, Kind::HighJump, 0, 0, 60},
    {kBothSides, {{18, kEither}}, Kind::HighJump, 0, 0, 59},
    {kBothSides, {{23, kEither}}, Kind::AirJump, 0, 0, 78},
    {kBothSides, {{24, kEither}}, Kind::AirJump, 0, 0, 79},
    {kBothSides, {{25, kEither}}, Kind::AirJump, 0, 0, 80},
};

// High jumps and air jumps: fighters 17A, 21A.
inline constexpr Branch kJumpRows10And24[] = {
    {kBothSides, {{10, kEither}, {24, kEither}}, Kind::HighJump, 0, 0, 61},
    {kBothSides, {{11, kEither}, {25, kEither}}, Kind::HighJump, 0, 0, 60},
    {kBothSides, {{14, kEither}}, Kind::HighJump, 0, 0, 59},
    {kBothSides, {{17, kEither}}, Kind::AirJump, 0, 0, 78},
    {kBothSides, {{18, kEither}}, Kind::AirJump, 0, 0, 79},
    {kBothSides, {{19, kEither}}, Kind::AirJump, 0, 0, 80},
};

// High jumps and air jumps: fighters 4A, 8A, 14A, 15A, 16A, 18A, 19A.
inline constexpr Branch kJumpRows10And26[] = {
    {kBothSides, {{10, kEither}, {26, kEither}}, Kind::HighJump, 0, 0, 61},
    {kBothSides, {{11, kEither}, {27, kEither}}, Kind::HighJump, 0, 0, 60},
    {kBothSides, {{14, kEither}}, Kind::HighJump, 0, 0, 59},
    {kBothSides, {{17, kEither}}, Kind::AirJump, 0, 0, 78},
    {kBothSides, {{18, kEither}}, Kind::AirJump, 0, 0, 79},
    {kBothSides, {{19, kEither}}, Kind::AirJump, 0, 0, 80},
};

// High jumps and air jumps: fighters 2A, 9A, 13A.
inline constexpr Branch kJumpRows10And28[] = {
    {kBothSides, {{10, kEither}, {28, kEither}}, Kind::HighJump, 0, 0, 61},
    {kBothSides, {{11, kEither}, {29, kEither}}, Kind::HighJump, 0, 0, 60},
    {kBothSides, {{18, kEither}}, Kind::HighJump, 0, 0, 59},
    {kBothSides, {{23, kEither}}, Kind::AirJump, 0, 0, 78},
    {kBothSides, {{24, kEither}}, Kind::AirJump, 0, 0, 79},
    {kBothSides, {{25, kEither}}, Kind::AirJump, 0, 0, 80},
};

// High jumps and air jumps: fighters 6A, 20A.
inline constexpr Branch kJumpRows8And24[] = {
    {kBothSides, {{8, kEither}, {24, kEither}}, Kind::HighJump, 0, 0, 61},
    {kBothSides, {{9, kEither}, {25, kEither}}, Kind::HighJump, 0, 0, 60},
    {kBothSides, {{16, kEither}}, Kind::HighJump, 0, 0, 59},
    {kBothSides, {{21, kEither}}, Kind::AirJump, 0, 0, 78},
    {kBothSides, {{22, kEither}}, Kind::AirJump, 0, 0, 79},
    {kBothSides, {{23, kEither}}, Kind::AirJump, 0, 0, 80},
};

}  // namespace commands
