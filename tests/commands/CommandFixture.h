// Shared set-up of the command interpreter tests: both fighter records in a plain fight state,
// and a tick driver that feeds one stick code and one button to a side's interpreter.
//
// Tests run on either side (the test parameter); "Me" is the side under test, "Opp" the other.
// Stick codes are given as seen with Facing +1; Dir() mirrors them for a side facing -1.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "commands/CommandEngine.h"
#include "commands/CommandStep.h"
#include "state/FighterState.h"
#include "flow/Config.h"
#include "shell/FileCache.h"

namespace command_test {

enum class Btn { None, SP, BP, SK, BK, OPT, SPBP, SKBK, SPSK, BPBK };

constexpr int32_t kMaxLife = 1000;
constexpr int32_t kGround = 400;

class CommandTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ResetFighters();
        ResetFileCache();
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
    void Tick(int32_t stick, Btn b = Btn::None, bool held = false) {
        FighterState& m = Me();
        m.Stick = stick;
        m.Button = Code(b);
        m.SameButtonHeld = held ? 1 : 0;
        m.RequestedAction = 0;
        RunCommandOf(SideNo(), m.FighterId);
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
};

inline std::string SideName(const ::testing::TestParamInfo<int>& info) {
    return info.param == 1 ? "Player1" : "Player2";
}

}  // namespace command_test
