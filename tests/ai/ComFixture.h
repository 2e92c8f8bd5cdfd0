// A clean two-fighter set-up for the computer-opponent tests: both fighters standing on their
// ground line 500, full life, player 1 computer-driven, versus mode (the level test uses the
// side's own Level, 99 here, so every gate passes).
#pragma once
#include <gtest/gtest.h>

#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "ai/ComTurn.h"
#include "state/FighterState.h"
#include "fighter/Zoom.h"
#include "state/GameFlags.h"
#include "flow/ModeThreads.h"
#include "shell/TextWindow.h"
#include "story/Dialogue.h"
#include "state/DramaState.h"
#include "territory/Round.h"

class ComFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFighters();
        ResetTextWindows();
        GameMode = -1;
        ComLevel = 0;
        StoryStage = 0;
        RoomNo = 0;
        RoundCount = 1;
        HumanSide = 1;
        FightStarted = 0;
        FrameRandom = 0;
        EdgeMargin = 70;
        for (int side = 1; side <= 2; ++side) {
            FighterState& f = Fighter(side);
            f.PosY = 500;
            f.GroundY = 500;
            f.OnGround = 0;
            f.Life = 1000;
            f.MaxLife = 1000;
            f.Level = 99;
            f.Scale = 100;
            f.Action = 0;
            f.FinishedAction = -1;
            f.FrameCount = 10;
        }
        Player1.ControlDigits = 1;
        Player2.ControlDigits = 0;
    }
    void TearDown() override {
        ResetFighters();
        FightStarted = 0;
        GameMode = 0;
    }
    // Places the two fighters dx apart horizontally (player 1 on the left) and makes the
    // computer side's scale equal to the member's factor, so that ComDist is exactly dx^2.
    static void Place(int side, int32_t dx, int32_t factor) { PlaceFighters(side, dx, factor); }

public:
    static void PlaceFighters(int side, int32_t dx, int32_t factor) {
        Player1.PosX = 100;
        Player2.PosX = 100 + dx;
        Fighter(side).Scale = factor;
    }
};
