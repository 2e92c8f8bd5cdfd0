// Command normaliser and action commit.
#include "fighter/Commit.h"
#include "territory/Territory.h"
#include "state/DramaState.h"
#include "state/Zoom.h"

#include "FighterFixture.h"

using namespace fighter_test;

namespace {

// TearDown clears CutLine_head before the base reset, so the fake node from FakeLine is not left
// in the global after the test.
class CommitTest : public FighterTest {
protected:
    void TearDown() override {
        CutLine_head = nullptr;
        FighterTest::TearDown();
    }
};

MyPoint* FakeLine() { return reinterpret_cast<MyPoint*>(&Player2); } // any non-null node: only tested for null

// While the pause button (ButtonConfig[2]) is held, it repeats with a period of five ticks: ticks
// 0 to 2 pass it and ticks 3 and 4 clear it to 0.
TEST_F(CommitTest, HeldPauseButtonPassesThreeTicksOutOfFive) {
    const int32_t pause = Player1.ButtonConfig[2];
    std::vector<int32_t> seen;
    for (int tick = 0; tick < 10; ++tick) {
        Player1.Button = pause;
        FNormaliseCommand();
        seen.push_back(Player1.Button);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{pause, pause, pause, 0, 0, pause, pause, pause, 0, 0}));
}

// After a landing (PrevAction 58) the held pause button passes on every tick. The newest
// ButtonHistory slot records it.
TEST_F(CommitTest, PauseAfterALandingIsNeverBlanked) {
    const int32_t pause = Player2.ButtonConfig[2];
    Player2.PrevAction = 58;
    for (int tick = 0; tick < 6; ++tick) {
        Player2.Button = pause;
        SNormaliseCommand();
        EXPECT_EQ(Player2.Button, pause) << "tick " << tick;
    }
    EXPECT_EQ(Player2.ButtonHistory[0], pause);
}

// With button 81 held for three ticks (current, history 1 and 2), attack requests 7, 11, 37 and 41
// drop to 0 and 26 and 30 fall back to the crouch 19. Requests 9 and 13 are left alone.
TEST_F(CommitTest, HeldButtonTurnsRepeatedAttackRequestsBack) {
    struct Case {
        int32_t request, expected;
    } cases[] = {{7, 0}, {11, 0}, {26, 19}, {30, 19}, {37, 0}, {41, 0}, {9, 9}, {13, 13}};
    for (const Case& c : cases) {
        ResetFighters();
        Player1.Stick = 99; // outside the nine directions: the request survives step 1
        Player1.Button = 81;
        Player1.ButtonHistory[1] = Player1.ButtonHistory[2] = 81;
        Player1.RequestedAction = c.request;
        FNormaliseCommand();
        EXPECT_EQ(Player1.RequestedAction, c.expected) << c.request;
    }
}

// Stick codes 0, 1 and 2 pass as requests, 19 to 21 collapse to 19, and 34 to 36 collapse to 34.
// Stick 7 is not a direction and leaves the earlier request 55 untouched.
TEST_F(CommitTest, StickMapsToRequests) {
    struct Case {
        int32_t stick, request;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {19, 19}, {20, 19}, {21, 19}, {34, 34}, {35, 34}, {36, 34}, {7, 55}};
    for (const Case& c : cases) {
        Player1.RequestedAction = 55;
        Player1.Stick = c.stick;
        FNormaliseCommand();
        EXPECT_EQ(Player1.RequestedAction, c.request) << c.stick;
    }
}

// `line` selects whether CutLine_head points at the fake node. The other fields are stick,
// requested action, current action and the action expected after the commit.
struct CommitCase {
    const char* what;
    bool line;
    int32_t stick, request, action, expected;
};

// With a line being cut, the four straight stick directions commit the attacks 8, 10, 7 and 11.
// Running actions 62, 63, 40 and 38 turn into 26, 30, 29 and 27. Without a line, the diagonals
// fold to 34 and 19, and 94 stays; 120, 58 and a plain attack request commit 0.
TEST_F(CommitTest, CommitRules) {
    const CommitCase cases[] = {
        {"up while cutting attacks", true, 34, 34, 0, 8},
        {"down while cutting attacks", true, 19, 19, 0, 10},
        {"left while cutting attacks", true, 1, 1, 0, 7},
        {"right while cutting attacks", true, 2, 2, 0, 11},
        // The diagonals are not converted: up-left commits the jump, down-left the crouch.
        {"up-left while cutting jumps", true, 35, 34, 0, 34},
        {"down-left while cutting crouches", true, 20, 19, 0, 19},
        {"step while cutting", true, 0, 0, 62, 26},
        {"back step while cutting", true, 1, 1, 63, 30},
        {"air kick while cutting", true, 0, 5, 40, 29},
        {"air punch while cutting", true, 0, 5, 38, 27},
        {"idle while cutting", true, 0, 0, 5, 0},
        {"attack request without a line", false, 0, 7, 0, 0},
        {"walk", false, 1, 1, 0, 1},
        {"jump diagonal", false, 36, 36, 0, 34},
        {"crouch diagonal", false, 21, 21, 0, 19},
        {"unchanged 94", false, 0, 94, 3, 94},
        {"outside the codes", false, 0, 120, 3, 0},
        {"58 is not committed", false, 0, 58, 3, 0},
    };
    for (const CommitCase& c : cases) {
        ResetFighters();
        CutLine_head = c.line ? FakeLine() : nullptr;
        Player1.Stick = c.stick;
        Player1.RequestedAction = c.request;
        Player1.Action = c.action;
        FCommitAction();
        EXPECT_EQ(Player1.Action, c.expected) << c.what;
    }
}

// Attack and sideways jump requests start as they are only in a two-fighter fight: the duel scene with both
// fighters in play and no after-fight event. The territory round (scene style 1, the computer
// side out of play in action 94) keeps committing 0 for them.
TEST_F(CommitTest, PlainAttacksCommitOnlyInATwoFighterFight) {
    struct Scene {
        const char* what;
        int32_t style, otherAction, battleEvent;
        bool fight;
    } scenes[] = {
        {"duel", 69, 0, 0, true},
        {"duel, other fighter attacking", 69, 8, 0, true},
        {"territory round", 1, 94, 0, false},
        {"territory round style with both in play", 1, 0, 0, false},
        {"duel scene with the other side out of play", 69, 94, 0, false},
        {"after-fight event", 69, 0, 1, false},
    };
    // The full set of attack requests checked in each scene.
    const int32_t attacks[] = {7, 8, 9, 10, 11, 12, 26, 27, 28, 29, 30, 31, 37, 38, 39, 40, 41, 42, 43};
    for (const Scene& sc : scenes) {
        for (int32_t req : attacks) {
            ResetFighters();
            SceneStyle = sc.style;
            BattleEventStarted = sc.battleEvent;
            Player2.Action = sc.otherAction;
            Player1.Action = 0;
            Player1.RequestedAction = req;
            FCommitAction();
            EXPECT_EQ(Player1.Action, sc.fight ? req : 0) << sc.what << ", request " << req;
        }
        // Player 2 follows the same rule, and requests outside the attacks keep their rules.
        ResetFighters();
        SceneStyle = sc.style;
        BattleEventStarted = sc.battleEvent;
        Player1.Action = sc.otherAction;
        Player2.RequestedAction = 30;
        SCommitAction();
        EXPECT_EQ(Player2.Action, sc.fight ? 30 : 0) << sc.what;
        // These four requests commit 0 in every scene, fight or not, whatever the current action.
        for (const int32_t other : {53, 58, 90, 120}) {
            Player2.Action = 3;
            Player2.RequestedAction = other;
            SCommitAction();
            EXPECT_EQ(Player2.Action, 0) << sc.what << ", request " << other;
        }
        // A jump to the left or right starts as asked in a fight (the dojo's jump drill, a
        // computer side's jump toward); elsewhere it is the straight jump.
        for (const int32_t jump : {35, 36}) {
            Player2.Action = 0;
            Player2.RequestedAction = jump;
            SCommitAction();
            EXPECT_EQ(Player2.Action, sc.fight ? jump : 34) << sc.what << ", request " << jump;
        }
    }
    // SceneStyle and BattleEventStarted are set back to 0 here, so the scene of the last case does
    // not carry into later tests.
    SceneStyle = 0;
    BattleEventStarted = 0;
}

// A fight with a line being cut keeps the cutting rules: the stick attacks, the request does not.
TEST_F(CommitTest, CuttingRulesComeFirstInAFight) {
    // In the duel style with a line, the stick still wins: up (34) commits the attack 8. The
    // running action 62 turns into 26 and ignores the attack request 7.
    SceneStyle = 69;
    CutLine_head = FakeLine();
    Player1.Stick = 34;
    Player1.RequestedAction = 34;
    FCommitAction();
    EXPECT_EQ(Player1.Action, 8);
    Player1.Action = 62;
    Player1.RequestedAction = 7;
    FCommitAction();
    EXPECT_EQ(Player1.Action, 26);
    SceneStyle = 0;
}

// A throw request is ignored while ThrowPhase is nonzero, and ThrowCode 305 is kept. From phase 0
// it starts with phase 1. Player 1's throw 17 gets code 301, and player 2's throw 18 gets code 92.
TEST_F(CommitTest, ThrowRequestsStartOnlyWithoutARunningThrow) {
    Player1.RequestedAction = 17;
    Player1.ThrowPhase = 2;
    Player1.ThrowCode = 305;
    Player1.Action = 4;
    FCommitAction();
    EXPECT_EQ(Player1.Action, 4);
    EXPECT_EQ(Player1.ThrowCode, 305);

    Player1.ThrowPhase = 0;
    FCommitAction();
    EXPECT_EQ(Player1.Action, 17);
    EXPECT_EQ(Player1.ThrowPhase, 1);
    EXPECT_EQ(Player1.ThrowCode, 301);

    Player2.RequestedAction = 18;
    SCommitAction();
    EXPECT_EQ(Player2.Action, 18);
    EXPECT_EQ(Player2.ThrowPhase, 1);
    EXPECT_EQ(Player2.ThrowCode, 92);
}

// The stick also sets IntroPose and OnGround: up (34) gives 1 and 35 gives 5, and both clear
// OnGround. Directions 1, 2 and 19 give 0, and 20 and 0 give 5; all of these keep OnGround set.
TEST_F(CommitTest, StickFlags) {
    struct Case {
        int32_t stick, intro;
        uint8_t onGround;
    } cases[] = {{34, 1, 0}, {35, 5, 0}, {1, 0, 1}, {2, 0, 1}, {19, 0, 1}, {20, 5, 1}, {0, 5, 1}};
    for (const auto& c : cases) {
        ResetFighters();
        Player1.OnGround = 1;
        Player1.Stick = c.stick;
        Player1.RequestedAction = 0;
        FCommitAction();
        EXPECT_EQ(Player1.IntroPose, c.intro) << c.stick;
        EXPECT_EQ(Player1.OnGround, c.onGround) << c.stick;
    }
}

// The old commit writes player 2's result to OldCommittedAction: request 20 becomes 19 and request
// 60 becomes 0.
TEST_F(CommitTest, OldCommitKeepsPlayerTwosResult) {
    Player1.RequestedAction = 7;
    Player1.PosY = 100; // airborne: player 1's plain attack becomes the air attack
    Player1.GroundY = 200;
    Player2.RequestedAction = 20;
    FCommitActionOld();
    EXPECT_EQ(OldCommittedAction, 19);
    Player2.RequestedAction = 60;
    FCommitActionOld();
    EXPECT_EQ(OldCommittedAction, 0);
}

} // namespace
