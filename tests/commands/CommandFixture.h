// Shared set-up of the command interpreter tests: both fighter records in a plain fight state,
// and a tick driver that feeds one stick code and one button to a side's interpreter.
//
// Tests run on either side (the test parameter); "Me" is the side under test, "Opp" the other.
// Stick codes are given as seen with Facing +1; Dir() mirrors them for a side facing -1.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "commands/CommandEngine.h"
#include "commands/CommandStep.h"
#include "fighter/Zoom.h"
#include "state/FighterState.h"
#include "state/ConfigValues.h"
#include "flow/Config.h"
#include "shell/FileCache.h"

namespace command_test {

enum class Btn { None, SP, BP, SK, BK, OPT, SPBP, SKBK, SPSK, BPBK };

constexpr int32_t kMaxLife = 1000;
constexpr int32_t kGround = 400;

class CommandTest;

// One row of a fighter's branch table: the motion (stick codes as read facing +1; the last tick
// carries the button and the request), the state it needs, and what must follow.
struct BranchRow {
    const char* name;
    std::vector<int32_t> motion;
    Btn button;
    int32_t action;                                    // expected Action, or -1 (not checked)
    std::function<void(CommandTest&)> setup = nullptr; // before the motion
    std::function<void(CommandTest&)> check = nullptr; // after it
    int sides = 3;                                     // 1, 2 or 3 (both)
    bool mirrored = true;                              // also run facing -1 with the mirrored motion
    int32_t request = 0;                               // RequestedAction of the last tick (1 or 2, mirrored)
};

class CommandTest : public ::testing::TestWithParam<int> {
public:
    void SetUp() override {
        ResetFighters();
        ResetFileCache();
        ResetZoom();
        UnlockBits = 0;
        for (int s = 1; s <= 2; ++s) {
            FighterState& f = Fighter(s);
            f.MaxLife = kMaxLife;
            f.Life = kMaxLife;
            f.Gauge = 0;
            f.Skills = 0x7FFFFFFF;
            f.PosY = kGround;
            f.GroundY = kGround;
            f.OnGround = 0;
            f.CancelPhase = 0;
            f.Action = 0;
            f.PrevAction = 0;
            f.InAction = 0;
            f.ControlDigits = 0;
            f.Variant = 11;
            f.ThrowCode = 0;
            f.WalkSpeed = 5;
            f.DefaultWalkSpeed = 12;
        }
        Me().PosX = 300;
        Opp().PosX = 600;
        Me().Facing = 1;
        Opp().Facing = -1;
    }
    void TearDown() override {
        ResetFileCache();
        ResetFighters();
        UnlockBits = 0;
    }

    int SideNo() const { return GetParam(); }
    FighterState& Me() const { return Fighter(GetParam()); }
    FighterState& Opp() const { return OtherFighter(GetParam()); }

    void Use(const char* id) {
        char* d = Me().FighterId;
        int i = 0;
        for (; id[i] && i < 19; ++i) d[i] = id[i];
        d[i] = 0;
    }
    int32_t Code(Btn b) const {
        const FighterState& m = Me();
        switch (b) {
        case Btn::None: return 0;
        case Btn::SP: return m.ButtonConfig[0];
        case Btn::BP: return m.ButtonConfig[1];
        case Btn::SK: return m.ButtonConfig[3];
        case Btn::BK: return m.ButtonConfig[4];
        case Btn::OPT: return m.ButtonConfig[5];
        case Btn::SPBP: return m.ComboCodes[0];
        case Btn::SKBK: return m.ComboCodes[1];
        case Btn::SPSK: return m.ComboCodes[2];
        case Btn::BPBK: return m.ComboCodes[3];
        }
        return 0;
    }
    // A stick code as seen facing +1, mirrored when the side faces -1.
    int32_t Dir(int32_t code) const { return Me().Facing == -1 ? Mirror(code) : code; }
    static int32_t Mirror(int32_t code) {
        switch (code) {
        case 1: return 2;
        case 2: return 1;
        case 20: return 21;
        case 21: return 20;
        case 35: return 36;
        case 36: return 35;
        default: return code;
        }
    }
    // One interpreter call with this stick and button (held = the same button as last tick).
    void Tick(int32_t stick, Btn b = Btn::None, bool held = false, int32_t request = 0) {
        FighterState& m = Me();
        m.Stick = stick;
        m.Button = Code(b);
        m.SameButtonHeld = held ? 1 : 0;
        m.RequestedAction = request;
        RunCommandOf(SideNo(), m.FighterId);
    }
    // Runs every row for this side: from a fresh state with `id`, neutral history and an odd
    // cancel phase, facing +1 and (for mirrored rows) facing -1.
    void RunRows(const char* id, const std::vector<BranchRow>& rows) {
        for (const BranchRow& r : rows) {
            if (!(r.sides & SideNo())) continue;
            for (int32_t facing : {1, -1}) {
                if (facing == -1 && !r.mirrored) continue;
                FreshAs(id);
                Me().Facing = facing;
                if (r.setup) r.setup(*this);
                for (size_t i = 0; i < r.motion.size(); ++i) {
                    const bool last = i + 1 == r.motion.size();
                    const int32_t req = last && r.request != 0 ? Dir(r.request) : 0;
                    Tick(r.mirrored ? Dir(r.motion[i]) : r.motion[i], last ? r.button : Btn::None, false, req);
                }
                const std::string where = std::string(r.name) + " facing " + std::to_string(facing);
                if (r.action >= 0) {
                    EXPECT_EQ(Me().Action, r.action) << where;
                }
                if (r.check) {
                    SCOPED_TRACE(where);
                    r.check(*this);
                }
            }
        }
    }
    // A fresh state with fighter `id`: neutral history and an odd cancel phase, facing +1.
    void FreshAs(const char* id) {
        SetUp();
        Use(id);
        Me().CancelPhase = 1;
        Neutral();
    }
    // Ticks of plain directions (relative to facing +1, mirrored for -1), no button.
    void Motion(std::initializer_list<int32_t> sticks) {
        for (int32_t s : sticks) Tick(Dir(s));
    }
    // Fills the history with neutral entries.
    void Neutral(int n = 12) {
        for (int i = 0; i < n; ++i) Tick(0);
    }
    void Air() {
        Me().PosY = kGround - 100;
        Me().OnGround = 0;
    }
    int32_t Bars(int32_t n) const { return n * kMaxLife; }
    void Gauge(int32_t g) { Me().Gauge = g; }
    void Guarding() {
        Me().Action = 3;
        Me().InAction = 1;
        Me().CancelPhase = 0;
    }
};

// Rows pressed with a single attack button carry the attack the commit step would request on
// that tick (small punch 7, big punch 8, small kick 10, big kick 11), which starts the scan.
inline std::vector<BranchRow> Requested(std::vector<BranchRow> rows) {
    for (BranchRow& r : rows) {
        if (r.request != 0) continue;
        switch (r.button) {
        case Btn::SP: r.request = 7; break;
        case Btn::BP: r.request = 8; break;
        case Btn::SK: r.request = 10; break;
        case Btn::BK: r.request = 11; break;
        default: break;
        }
    }
    return rows;
}

// Set-ups and checks that rows of many fighters use.
inline auto GaugeIs(int32_t g) {
    return [g](CommandTest& t) { EXPECT_EQ(t.Me().Gauge, g); };
}
inline auto WithGauge(int32_t g) {
    return [g](CommandTest& t) { t.Gauge(g); };
}
inline auto OptionIs(int32_t code) {
    return [code](CommandTest& t) { EXPECT_EQ(t.Me().OptionCallCode, code); };
}
inline auto InAir() {
    return [](CommandTest& t) { t.Air(); };
}

inline std::string SideName(const ::testing::TestParamInfo<int>& info) {
    return info.param == 1 ? "Player1" : "Player2";
}

}  // namespace command_test
