// Headless dojo visits: a scripted student goes through the greeting, lessons and the exam.
//
// The duel tick commits plain attacks through the command interpreters, and the cached test
// fighters land no damage; where a lesson needs a landed blow the script stands in for it (it
// knocks the master's life down or puts him in a hit reaction), and everything else - the
// lesson tick, the master's moves, the hand-over to the computer rules in the exam, the round
// flow - runs as the dojo's tick runs it.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "ai/Dojo.h"
#include "harness/DojoDriver.h"
#include "render/TrainingInfo.h"
#include "shell/TextWindow.h"
#include "state/ConfigValues.h"
#include "state/DojoState.h"
#include "state/FighterState.h"
#include "state/ModeFlags.h"

namespace {

enum Btn { kNone = -1, kSP = 0 };

// One tick of the student's hands, as the input poll leaves them.
void Press(FighterState& s, int32_t stick, int button, int32_t request) {
    s.Stick = stick;
    s.Button = button >= 0 ? s.ButtonConfig[button] : 0;
    s.RequestedAction = request;
    s.SameButtonHeld = 0;
}

// Small punch on every other tick: each press is a fresh one.
void Confirm(FighterState& s, int64_t tick) {
    if (tick % 2 == 0) Press(s, 0, kSP, 7);
    else Press(s, 0, kNone, 0);
}

// Walks toward the master and throws specials at him.
void Fight(FighterState& s, int64_t tick) {
    const int32_t dx = Player1.PosX - s.PosX;
    if (dx > 120 || dx < -120) Press(s, dx > 0 ? 2 : 1, kNone, dx > 0 ? 2 : 1);
    else Press(s, 0, kNone, 13 + static_cast<int32_t>(tick / 40 % 4));
}

}  // namespace

// A returning student picks lesson 3 in the greeting and does the direction drill.
TEST(DojoVisitTest, GreetingAndTheDirectionDrill) {
    harness::DojoOptions o;
    o.bound = 101;
    harness::DojoDriver dojo(o);
    std::set<int32_t> cursors;
    dojo.hands = [&](FighterState& s, int64_t tick) {
        const int32_t step = ProgressValue;
        if (step == 1) {
            cursors.insert(DojoCursor);
            if (DojoCursor < 4) Press(s, 0, kNone, 19);
            else Confirm(s, tick);
        } else if (step == 4) {
            static const int32_t kSticks[4] = {34, 1, 2, 19};
            const int32_t st = kSticks[(tick / 30) % 4];
            Press(s, st, kNone, st);
        }
    };
    ASSERT_TRUE(dojo.RunUntil([] { return ProgressValue == 4; }, 100));
    EXPECT_EQ(cursors, (std::set<int32_t>{1, 2, 3, 4}));
    // The master stands in his talking pose through the basics and the refill is off.
    EXPECT_EQ(TrainingRefill, 0);
    ASSERT_TRUE(dojo.RunUntil([] { return ProgressValue == 5; }, 400));
    EXPECT_EQ(DojoCount, 0);  // the marks are cleared for the next drill
    dojo.Tick();
    EXPECT_STREQ(MessageWindow1.Text, "レバー上方向(↑ボタン)とレバー左(←ボタン)を同時に押して左にジャンプしよう");
    EXPECT_EQ(MessageWindow1.Red, 150);
    EXPECT_EQ(MessageWindow1.Green, 250);
}

struct ExamRun {
    bool ended = false, gym = false;
    std::set<int32_t> steps;
    bool masterComputerInExam = false;
};

ExamRun RunToTheExam(bool studentWins) {
    ExamRun r;
    harness::DojoOptions o;
    o.bound = 101;
    harness::DojoDriver dojo(o);
    Player2.Skills = 0;  // no guard cancel, blocking or aerial abilities yet: those lessons skip
    int64_t playStart = -1, examStart = -1;
    dojo.hands = [&](FighterState& s, int64_t tick) {
        const int32_t step = ProgressValue;
        r.steps.insert(step);
        switch (step) {
        case 1:
            if (DojoCursor < 33) Press(s, 0, kNone, 19);
            else Confirm(s, tick);
            break;
        case 97: {
            static const int32_t kSticks[4] = {1, 2, 19, 34};
            Press(s, kSticks[(tick / 20) % 4], kNone, 0);
            break;
        }
        case 98:
            if (playStart < 0) playStart = tick;
            Fight(s, tick);
            if (tick - playStart == 200) Player1.Life = 0;  // the Play round's last blow
            break;
        case 101:
            Fight(s, tick);
            if (MessageWindow1.Shown >= static_cast<int32_t>(std::strlen(MessageWindow1.Text)))
                Player1.Action = 5;  // the first hit on the master
            break;
        case 102:
            if (examStart < 0) examStart = tick;
            if (Player1.ControlDigits % 10 == 1) r.masterComputerInExam = true;
            Fight(s, tick);
            if (tick - examStart == 100) {
                if (studentWins) Player1.Life = 0;
                else Player2.Life = 0;
            }
            break;
        default:
            Confirm(s, tick);
            break;
        }
    };
    dojo.RunUntil([] { return false; }, 5000);
    r.ended = dojo.VisitEnded();
    r.gym = dojo.GymStarted();
    return r;
}

// Greeting, talk (33), the skipped lessons, Rec&Play, the master's offer, the pause round and
// the exam: a won exam ends the visit at step 105 and goes on to the gym.
TEST(DojoVisitTest, ThroughRecPlayAndTheExamToTheGym) {
    const ExamRun won = RunToTheExam(true);
    EXPECT_TRUE(won.ended);
    EXPECT_TRUE(won.gym);
    EXPECT_TRUE(won.masterComputerInExam);
    for (int32_t step : {1, 33, 97, 98, 99, 101, 102, 103})
        EXPECT_TRUE(won.steps.count(step)) << step;
    EXPECT_FALSE(won.steps.count(104));
    EXPECT_EQ(ProgressValue, 0);  // the driver's clean-up

    const ExamRun lost = RunToTheExam(false);
    EXPECT_TRUE(lost.ended);
    EXPECT_FALSE(lost.gym);
    EXPECT_TRUE(lost.steps.count(104));
    EXPECT_FALSE(lost.steps.count(103));
}
