// The tutorial dojo's tick: greeting and lesson browser, texts and colours, the advance, the
// lessons' counting, Rec&Play and the exam.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ai/Dojo.h"
#include "objects/ItemObjects.h"
#include "objects/Items.h"
#include "platform/Clock.h"
#include "render/TrainingInfo.h"
#include "shell/TextWindow.h"
#include "state/ConfigValues.h"
#include "state/DojoState.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"

namespace {

class DojoTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClockSetManual(true, 1000, 1700000000);  // R = seconds; R % 60 = 20
        ResetFighters();
        ResetTextWindows();
        ResetTraining();
        ResetDojoState();
        ResetItemObjects();
        ContinueIconPulse = 0;
        GameMode = 1;
        HumanSide = 2;
        MatchRound = 1;
        ProgressValue = 1;
        DojoCursor = 1;
        for (int side = 1; side <= 2; ++side) {
            FighterState& f = Fighter(side);
            f.PosY = 500;
            f.GroundY = 500;
            f.Life = 1000;
            f.MaxLife = 1000;
            f.Action = 0;
        }
        Player1.ControlDigits = 2;  // the master
        Player2.ControlDigits = 0;  // the student
        Player1.PosX = 300;
        Player2.PosX = 700;
        Player1.ButtonConfig[0] = 'Z';
        Player1.ButtonConfig[1] = 'X';
        Player1.ButtonConfig[3] = 'A';
        Player1.ButtonConfig[4] = 'S';
        Player1.Action = 32;  // the master stands in his talking pose
        Player2.FighterNo = 2;
        std::snprintf(Player2.SaveData.Name, sizeof Player2.SaveData.Name, "Kei");
    }
    void TearDown() override {
        ResetFighters();
        ResetTextWindows();
        ResetTraining();
        ResetDojoState();
        ProgressValue = 0;
        DojoCursor = 0;
        GameMode = 0;
        HumanSide = 1;
        platform::ClockSetManual(false);
    }
    // One dojo tick with the student's request of this tick.
    static void Tick(int32_t request = 0, bool held = false) {
        Player2.RequestedAction = request;
        Player2.SameButtonHeld = held ? 1 : 0;
        DojoLesson();
    }
    static std::string Text() { return MessageWindow1.Text; }
    static int32_t Length() { return static_cast<int32_t>(std::strlen(MessageWindow1.Text)); }
    static void ShowAll() { MessageWindow1.Shown = Length(); }
    static void Enter(int32_t step) {
        ProgressValue = step;
        DojoCount = 0;
        DojoCursor = 0;
        MessageWindow1.Shown = 0;
    }
};

// ------------------------------------------------------------------ the lesson browser
TEST_F(DojoTest, BrowserWalksTheLessonStartsDownAndBackUp) {
    const std::vector<int32_t> down = {2, 3, 4, 5, 6, 7, 11, 13, 15, 17, 21, 23, 25, 27, 31, 33, 35, 37, 97, 101};
    int32_t cursor = 1;
    for (int32_t want : down) {
        cursor = DojoBrowse(cursor, 19, 101);
        EXPECT_EQ(cursor, want);
    }
    EXPECT_EQ(DojoBrowse(101, 19, 101), 101);  // the last lesson holds
    for (size_t i = down.size() - 1; i > 0; --i) {
        cursor = DojoBrowse(cursor, 34, 101);
        EXPECT_EQ(cursor, down[i - 1]);
    }
    EXPECT_EQ(DojoBrowse(2, 34, 101), 2);
    // Bound 40: 38 is no lesson start and the second move skips 39..96.
    EXPECT_EQ(DojoBrowse(37, 19, 40), 97);
    // Bound 12: the second move ignores the bound, then the cursor stays.
    EXPECT_EQ(DojoBrowse(11, 19, 12), 13);
    EXPECT_EQ(DojoBrowse(13, 19, 12), 13);
    // No request: the cursor stays where it is.
    EXPECT_EQ(DojoBrowse(13, 0, 101), 13);
}

TEST_F(DojoTest, LessonNumbersAndTitles) {
    struct Row {
        int32_t step, lesson;
        const char* title;
    };
    const Row rows[] = {{2, 1, "\n\n基本操作"},      {8, 6, nullptr},  {9, 7, nullptr},
                        {12, 7, nullptr},             {22, 11, nullptr}, {30, 15, nullptr},
                        {38, 18, nullptr},            {97, 19, "\n\nCPUの動作をレコーディングする"},
                        {101, 20, "\n\n最終試験"},    {1, 1, nullptr},  {50, 50, nullptr}};
    for (const Row& r : rows) {
        EXPECT_EQ(DojoLessonNumber(r.step), r.lesson) << r.step;
        if (r.title) EXPECT_STREQ(DojoLessonTitle(r.step), r.title) << r.step;
        else EXPECT_EQ(DojoLessonTitle(r.step), nullptr) << r.step;
    }
}

// With DojoCount 101 on entering the greeting, each down request moves the cursor one lesson on
// and the window shows that lesson's number and title (taken together after the move).
TEST_F(DojoTest, GreetingWithABoundBrowsesLessons) {
    DojoCount = 101;
    Tick(19);
    EXPECT_EQ(DojoCursor, 2);
    EXPECT_EQ(Text(),
              "朝霧道場へようこそ\n第1項目から始めるなら小Ｐボタン(Z)を押すべし\n復習するなら、↑または↓ボタンで、選択できるぞ"
              "\n\n基本操作");
    for (int i = 0; i < 7; ++i) Tick(19);
    EXPECT_EQ(DojoCursor, 13);
    EXPECT_EQ(Text(),
              "朝霧道場へようこそ\n第8項目から始めるなら小Ｐボタン(Z)を押すべし\n復習するなら、↑または↓ボタンで、選択できるぞ"
              "\n\n下段ガード");
    // Layout and talk colour of the greeting.
    EXPECT_EQ(MessageWindow1.FontSize, 26);
    EXPECT_EQ(MessageWindow1.Left, 150);
    EXPECT_EQ(MessageWindow1.Top, 100);
    EXPECT_EQ(MessageWindow1.Right, 1000);
    EXPECT_EQ(MessageWindow1.Bottom, 550);
    EXPECT_EQ(MessageWindow1.Red, 150);
    EXPECT_EQ(MessageWindow1.Green, 250);
    EXPECT_EQ(MessageWindow1.Blue, 150);
    EXPECT_EQ(MessageWindow1.Style, -1);
    EXPECT_EQ(ContinueIconPulse, 0);  // a returning student gets no continue icon
    // Small punch on the complete text starts lesson 8 (step 13).
    ShowAll();
    Tick(7);
    EXPECT_EQ(ProgressValue, 13);
    EXPECT_EQ(DojoCount, 0);
    EXPECT_EQ(DojoCursor, 0);
    EXPECT_EQ(MessageWindow1.Shown, 0);
    EXPECT_EQ(Player1.PoseFrameCounter, 8);
    EXPECT_EQ(Player1.RequestedAction, 0);
}

TEST_F(DojoTest, NewStudentGreetingAndTheAdvance) {
    DojoCount = 1;
    Tick();
    EXPECT_EQ(DojoCursor, 2);
    EXPECT_EQ(Text(), "朝霧道場へようこそ\n今日からビシビシしごいていくぞ！覚悟しろ！\n小Ｐ(Z)を押すべし\n\n基本操作");
    EXPECT_EQ(MessageWindow1.Shown, 1);
    // Small punch while typing shows the whole text (the typewriter reveals the last byte).
    Tick(7);
    EXPECT_EQ(MessageWindow1.Shown, Length() - 1);
    EXPECT_EQ(ProgressValue, 1);
    ShowAll();
    Tick(7, true);  // held from before: no fresh press
    EXPECT_EQ(ProgressValue, 1);
    EXPECT_EQ(ContinueIconPulse, 255);
    Tick(7);
    EXPECT_EQ(ProgressValue, 2);
    EXPECT_EQ(ContinueIconPulse, 0);
}

// A talk step: the advance with its continue icon, and the exit's effects.
TEST_F(DojoTest, TalkStepAdvanceNeedsAFreshPressOnACompleteText) {
    Enter(2);
    Tick();
    EXPECT_EQ(Text(),
              "まずは基本操作\n小Ｐ:Z  大Ｐ:X   ↑\n                    ← →\n小Ｋ:A  大Ｋ:S   ↓\n"
              "ボタン配置はmenu(画面上でマウス右ボタン)のButton configで設定できる");
    Tick(7);
    EXPECT_EQ(MessageWindow1.Shown, Length() - 1);
    EXPECT_EQ(ContinueIconPulse, 0);
    ShowAll();
    Tick(7, true);
    EXPECT_EQ(ProgressValue, 2);
    EXPECT_EQ(ContinueIconPulse, 255);
    Tick(7);
    EXPECT_EQ(ProgressValue, 3);
    EXPECT_EQ(MessageWindow1.Shown, 0);
    EXPECT_EQ(ContinueIconPulse, 0);
    EXPECT_EQ(Player1.PoseFrameCounter, 8);
}

// ------------------------------------------------------------------ the hit reaction
TEST_F(DojoTest, PainReactionTextsAndColour) {
    struct Row {
        int32_t step, action, stun;
        bool typing;
        const char* text;
    };
    const Row rows[] = {
        {2, 5, 3, true, kDojoTextOuch},         {2, 19, 5, true, kDojoTextHurts},  // basics: not 0 or 32
        {12, 23, 4, true, kDojoTextOuch},       {19, 57, 9, false, kDojoTextHurts},
        {25, 6, 0, true, kDojoTextHurts},       {25, 6, 0, false, kDojoTextGoodPunch},
        {97, 44, 0, false, kDojoTextGoodPunch},
    };
    for (const Row& r : rows) {
        Enter(r.step);
        SetMessageText(MessageWindow1, "0123456789");
        MessageWindow1.Shown = r.typing ? 3 : 10;
        Player1.Action = r.action;
        Player1.StunLength = r.stun;
        ContinueIconPulse = 0;
        Tick(7);
        EXPECT_EQ(Text(), r.text) << r.step << " " << r.action;
        EXPECT_EQ(MessageWindow1.Red, 250);
        EXPECT_EQ(MessageWindow1.Green, 150);
        EXPECT_EQ(ProgressValue, r.step);
    }
    // In the guard lessons a walk is no hit: the step rule runs and the talk colour returns.
    Enter(13);
    Player1.Action = 1;
    Tick();
    EXPECT_EQ(MessageWindow1.Red, 150);
    EXPECT_EQ(MessageWindow1.Green, 250);
}

TEST_F(DojoTest, TalkingStanceRepeatsThePoseWhileTyping) {
    Enter(11);
    Player1.Action = 32;
    Player1.PoseFrameCounter = 14;
    SetMessageText(MessageWindow1, "x");
    MessageWindow1.Shown = 0;  // still typing
    Tick();
    EXPECT_EQ(Player1.PoseFrameCounter, 9);
    EXPECT_EQ(Player1.RequestedAction, 32);
}

// ------------------------------------------------------------------ drills
TEST_F(DojoTest, ButtonDrillNeedsEachButtonOnce) {
    Enter(3);
    for (int i = 0; i < 5; ++i) {
        Player2.Action = 7;
        Tick();
    }
    EXPECT_EQ(ProgressValue, 3);
    EXPECT_EQ(Text(), "小Ｐ：Z  大Ｐ：X\n小Ｋ：A  大Ｋ：S\n全てのボタンが使えることを確認して次に進もう");
    for (int32_t a : {11, 10, 8}) {
        EXPECT_EQ(ProgressValue, 3);
        Player2.Action = a;
        Tick();
    }
    EXPECT_EQ(ProgressValue, 4);
    EXPECT_EQ(DojoCount, 0);
    EXPECT_EQ(DojoCursor, 0);
    EXPECT_EQ(DojoMark3, 0);
    EXPECT_EQ(DojoMark4, 0);
    EXPECT_EQ(ContinueIconPulse, 0);  // drills show no continue icon
}

TEST_F(DojoTest, JumpDrillWantsLeftThenRight) {
    Enter(5);
    Player2.Action = 36;  // right first does nothing
    Tick();
    EXPECT_EQ(DojoCount, 0);
    Player2.Action = 35;
    Tick();
    EXPECT_EQ(DojoCount, 1);
    EXPECT_EQ(MessageWindow1.Shown, 1);
    Player2.Action = 0;
    Tick();
    EXPECT_EQ(Text(), "レバー上方向(↑ボタン)とレバー右(→ボタン)を同時に押して右にジャンプしよう");
    Player2.Action = 36;
    Tick();
    EXPECT_EQ(ProgressValue, 6);
}

// ------------------------------------------------------------------ the master's moves
TEST_F(DojoTest, GuardExerciseDistances) {
    struct Row {
        int32_t dx;
        int32_t want;  // -1: an attack of 11, 26, 10
    };
    const Row rows[] = {{501, 62}, {500, 1}, {211, 1}, {210, -1}, {100, -1}};
    for (const Row& r : rows) {
        Enter(12);
        Player1.PosX = 300 + r.dx;  // the master right of the student: walks left
        Player2.PosX = 300;
        Player1.RequestedAction = 99;
        Tick();
        if (r.want >= 0) {
            EXPECT_EQ(Player1.RequestedAction, r.want) << r.dx;
        } else {
            const int32_t q = Player1.RequestedAction;
            EXPECT_TRUE(q == 11 || q == 26 || q == 10) << r.dx << " " << q;
        }
    }
    // In the air the master neither walks nor attacks.
    Enter(12);
    Player1.PosX = 400;
    Player2.PosX = 300;
    Player1.PosY = 400;
    Player1.RequestedAction = 99;
    Tick();
    EXPECT_EQ(Player1.RequestedAction, 99);
    // The crouching-guard lesson attacks only within 200 px.
    Enter(14);
    Player1.PosY = 500;
    Player1.PosX = 300 + 201;
    Tick();
    EXPECT_EQ(Player1.RequestedAction, 1);
    Player1.PosX = 300 + 200;
    Tick();
    EXPECT_TRUE(Player1.RequestedAction == 29 || Player1.RequestedAction == 30);
}

// ------------------------------------------------------------------ the counting table
struct CountRow {
    const char* name;
    int32_t step;
    bool masterHit;  // counted in a tick where the master is hit
    std::function<void()> setUp;
    const char* text;  // the text after the counting tick
};

TEST_F(DojoTest, ExercisesCountTheirSuccesses) {
    const auto guard = [] {
        Player2.Action = 3;
        Player2.GuardHit = 1;
        Player1.AttackConnected = 1;
    };
    const std::vector<CountRow> rows = {
        {"guard", 12, false, guard, "では、いくぞ\n相手とは反対方向にレバー(矢印キー)を入れてガードするのだ\nあと10回"},
        {"low guard", 14, false, [] { Player2.Action = 22; Player2.GuardHit = 1; Player1.AttackConnected = 1; },
         "では、いくぞ\n←＋↓もしくは→＋↓でしゃがみガードだ。\nあと10回"},
        {"mid guard", 16, false, guard, "では、いくぞ\n←もしくは→で立ちガードだ。\nあと5回"},
        {"mixed guard", 18, false, guard, "では、いくぞ\n私の攻撃を１０回ガードしてみろ。\nあと10回"},
        {"throw", 22, true,
         [] {
             Player2.Action = 17;
             Player2.FrameNo = 4;
             Player2.FrameCount = 6;
             Player2.ThrowPhase = 3;
         },
         "うっ・・・あと2回"},
        {"ball", 24, false,
         [] {
             Player1.Opt1Phase = 4;
             Player1.Opt1FrameCounter = 1;
         },
         "5発連続でよけきるのだ\nあと5回"},
        {"clash", 26, false,
         [] {
             for (FighterState* f : {&Player1, &Player2}) {
                 f->Strength = 9;
                 f->HitStop = 4;
                 f->AttackConnected = 1;
             }
         },
         "私と同じ技を出して相殺するんだ。\nあと2回"},
        {"side blow", 28, true,
         [] {
             Player1.Action = 44;
             Player1.SideBlowCounter = -1;
         },
         "うっ・・・あと1回"},
        {"blocking", 32, false,
         [] {
             Player2.Skills = 0x4;
             Player2.Action = 51;
             Player1.Strength = 7;
             Player1.HitStop = 7;
             Player1.AttackConnected = 1;
         },
         "ブロッキングするのだ\nあと10回"},
        {"guard cancel", 34, false,
         [] {
             Player2.Skills = 0x2;
             Player2.GuardCancel = 1;
             Player2.FrameNo = 1;
         },
         "ガード中に昇竜コマンドだ\nあと2回"},
        {"aerial", 36, true,
         [] {
             Player2.Variant = 12;
             Player2.Skills = 0x8 | 0x40;
             Player2.FighterNo = 3;
             Player2.AfterimageOn = 1;
             Player2.ComboCount = 5;
             Player1.Action = 43;
         },
         "や、やるな・・・あと4回"},
        {"G-mode combo", 38, true,
         [] {
             Player2.Variant = 13;
             Player2.Skills = 0x80;
             Player2.SuperTimer = 100;
             Player2.ComboCount = 11;
             Player1.Action = 5;
         },
         "や、やるな・・・あと4回"},
    };
    for (const CountRow& r : rows) {
        SetUp();
        Enter(r.step);
        Player1.PosX = 300;
        Player2.PosX = 330;
        if (r.masterHit && Player1.Action == 32) Player1.Action = 6;
        r.setUp();
        Tick();
        EXPECT_EQ(DojoCount, 1) << r.name;
        EXPECT_EQ(ProgressValue, r.step) << r.name;
        EXPECT_EQ(Text(), r.text) << r.name;
    }
}

// A ball that touches the student sets the run back; five clean balls finish the step.
TEST_F(DojoTest, BallDodgingCountsARun) {
    Enter(24);
    DojoCount = 3;
    Player2.Action = 23;
    Player2.PrevAction = 0;
    Tick();
    EXPECT_EQ(DojoCount, -1);
    Player2.Action = 0;
    Player1.Opt1Phase = 4;
    Player1.Opt1FrameCounter = 1;
    for (int i = 0; i < 6; ++i) Tick();
    EXPECT_EQ(ProgressValue, 25);
}

// The combos of steps 36 and 38 are counted once per combo (a combo of five hits or more).
TEST_F(DojoTest, AerialComboCountsOncePerCombo) {
    Enter(36);
    Player2.FighterNo = 3;
    Player2.Variant = 12;
    Player2.Skills = 0x8 | 0x40;
    Player2.AfterimageOn = 1;
    Player1.Action = 43;
    for (int32_t combo : {3, 5, 6, 7}) {
        Player2.ComboCount = combo;
        Tick();
    }
    EXPECT_EQ(DojoCount, 1);
    for (int32_t combo : {1, 2, 5, 6}) {
        Player2.ComboCount = combo;
        Tick();
    }
    EXPECT_EQ(DojoCount, 2);
    Player2.AfterimageOn = 0;  // a ground combo does not count
    for (int32_t combo : {1, 5}) {
        Player2.ComboCount = combo;
        Tick();
    }
    EXPECT_EQ(DojoCount, 2);
}

// ------------------------------------------------------------------ skips and sentences
TEST_F(DojoTest, LessonSkipsAndSentences) {
    // Step 22 with a student of fighter 21A, master 7A: the ball lesson follows at once.
    Enter(22);
    Player2.FighterNo = 21;
    Player1.FighterNo = 7;
    Tick();
    EXPECT_EQ(ProgressValue, 23);
    Enter(22);
    Player1.FighterNo = 3;
    Tick();
    EXPECT_EQ(ProgressValue, 25);
    // Step 28 without a side blow, step 31 without blocking, step 34 without guard cancel.
    Enter(28);
    Player2.FighterNo = 7;
    Player2.Skills = 0;
    Tick();
    EXPECT_EQ(ProgressValue, 29);
    Enter(31);
    Tick();
    EXPECT_EQ(ProgressValue, 33);
    Enter(34);
    Tick();
    EXPECT_EQ(ProgressValue, 35);
    // Step 27 names the student and his side blow.
    Enter(27);
    Player2.FighterNo = 18;
    Tick();
    EXPECT_EQ(Text(),
              "横飛ばし技について説明しよう。\nヒットさせれば、相手を画面端にふっとばしてはりつける攻撃が横飛ばし技だ。\n"
              "はりついている相手には追撃が可能だ\nKeiは、宙転落体 623+P が横飛ばし技だ。");
    // Step 35 with fighter 15A: the talk and the name line alone; not in B mode: on to 37.
    Enter(35);
    Player2.FighterNo = 15;
    Player2.Variant = 12;
    Player2.Skills = 0x8 | 0x40;
    Tick();
    EXPECT_EQ(ProgressValue, 35);
    EXPECT_EQ(Text(),
              "今度はＢｍｏｄｅ限定のエリアルコンボだ。\n打ち上げ技で相手を浮かせ、ハイジャンプ(↓↑)して追い討ちを\n"
              "ヒットさせればエリアルに移行するぞ\nKei");
    Player2.Variant = 11;
    Tick();
    EXPECT_EQ(ProgressValue, 37);
    // Table B's skip keeps the window open.
    Enter(35);
    Player2.FighterNo = 11;
    Player2.Variant = 12;
    Tick();
    EXPECT_EQ(ProgressValue, 37);
    EXPECT_NE(MessageWindow1.Shown, 0);
    // Step 37 outside G mode: on to Rec&Play.
    Enter(37);
    Player2.Variant = 12;
    Tick();
    EXPECT_EQ(ProgressValue, 97);
}

TEST_F(DojoTest, VitalGaugeTalkTurnsFourPages) {
    Enter(29);
    for (int page = 0; page < 4; ++page) {
        Tick();
        EXPECT_EQ(DojoCount, page);
        ShowAll();
        Tick(7);
    }
    EXPECT_EQ(ProgressValue, 31);
}

// ------------------------------------------------------------------ Rec&Play and the exam
TEST_F(DojoTest, RecordingWithTheMasterAsPlayerTwo) {
    HumanSide = 1;
    Player1.ControlDigits = 0;
    Player2.ControlDigits = 2;
    Player2.Action = 32;
    Enter(97);
    Player2.DummyMode = 0;
    DojoLesson();
    EXPECT_EQ(Player2.DummyMode, 3);
    EXPECT_EQ(Player2.ControlDigits, 0);
    EXPECT_EQ(RecIndex, 0);
    EXPECT_EQ(Text(), "Recトレーニングだ。0\n私の動きをRec&Playで組み手ができるぞ");
    Player1.Life = 10;
    Player2.Life = 20;
    RecIndex = 254;
    DojoLesson();
    EXPECT_EQ(ProgressValue, 98);
    EXPECT_EQ(Player2.DummyMode, 4);
    EXPECT_EQ(Player1.Life, 1000);
    EXPECT_EQ(Player2.Life, 1000);
    EXPECT_EQ(MatchRound, 0);
    Player1.Life = 0;
    DojoLesson();
    EXPECT_EQ(ProgressValue, 99);
    EXPECT_EQ(Player2.DummyMode, 0);
    EXPECT_EQ(Player2.ControlDigits, 2);
}

TEST_F(DojoTest, ExamHandsTheMasterToTheComputerRules) {
    Enter(99);
    Tick();
    ShowAll();
    Player1.WinCount = 1;
    Tick(7);
    EXPECT_EQ(ProgressValue, 100);
    EXPECT_EQ(Player1.WinCount, 0);
    EXPECT_EQ(Player1.ActionDone, 1);
    EXPECT_EQ(Player2.ActionDone, 1);
    Enter(101);
    Tick();
    EXPECT_EQ(Text(), "さぁ、どこからでもかかって来なさい！！");
    Player1.Action = 5;  // hit before the text is out: nothing yet
    Tick();
    EXPECT_EQ(ProgressValue, 101);
    ShowAll();
    Tick();
    EXPECT_EQ(ProgressValue, 102);
    EXPECT_EQ(Player1.ControlDigits, 1);
    EXPECT_EQ(MessageWindow1.Shown, 0);
}

TEST_F(DojoTest, ExamWonWithEverySkillLeavesTheItem) {
    Enter(103);
    Player1.ControlDigits = 1;
    Player1.Facing = -1;
    Player1.PosX = 400;
    Player1.Life = 0;
    Player2.Skills = 0x7ff;
    Tick();
    EXPECT_EQ(Text(),
              "うむ・・・見事だ。\nもう私から教えることは何もない。\nこれからは実戦で己を磨いていくのだ。\n次は、同じ格闘家として相見えよう。");
    int items = 0;
    for (const ItemObject& it : ItemObjectTable)
        if (it.Code == 51) {
            ++items;
            EXPECT_EQ(it.Pos.X, 600);
            EXPECT_EQ(it.Pos.Y, 500);
        }
    EXPECT_EQ(items, 1);
    EXPECT_EQ(Player1.ControlDigits, 2);
    EXPECT_EQ(Player1.Life, 1);
    EXPECT_EQ(Player1.RequestedAction, 32);
    Tick();
    items = 0;
    for (const ItemObject& it : ItemObjectTable) items += it.Code == 51;
    EXPECT_EQ(items, 1);  // placed once
    Tick(7);              // the text is still typing
    EXPECT_EQ(ProgressValue, 103);
    ShowAll();
    Tick(7, true);  // no fresh press needed
    EXPECT_EQ(ProgressValue, 105);
    EXPECT_EQ(DojoCount, 0);
}

TEST_F(DojoTest, ExamLostOrWithoutEverySkill) {
    Enter(103);
    Player2.Skills = 0x3ff;  // 0x400 missing
    Tick();
    EXPECT_EQ(Text(), "うむ・・・見事だ。\nだが、おまえには、まだ覚えなくてはならないことがある。\nその時まで、此処で待っているぞ。");
    for (const ItemObject& it : ItemObjectTable) EXPECT_NE(it.Code, 51);
    Enter(104);
    Player1.ControlDigits = 1;
    Tick();
    EXPECT_EQ(Text(), "まだまだ、だな。\n鍛え直して来い。\nいつでも再戦を受けるぞ。");
    EXPECT_EQ(Player1.ControlDigits, 2);
    ShowAll();
    Tick(7);
    EXPECT_EQ(ProgressValue, 105);
}

// A tick without a master writes nothing to either side's request.
TEST_F(DojoTest, NoMasterWritesNoMaster) {
    Player1.ControlDigits = 0;
    Player1.DummyMode = 4;
    Player1.RequestedAction = 5;
    Enter(98);
    Tick();
    EXPECT_EQ(Player1.RequestedAction, 5);
    EXPECT_EQ(Text(), "Play\nどちらかの体力が尽きるまでとことんやるぞ！");
}

}  // namespace

// Buying or selling an ability in the gym sends the next visit back to that ability's lesson:
// the step, the greeting's bound and its cursor all take the cap.
TEST_F(DojoTest, AbilityCapResumesTheLesson) {
    ProgressValue = 101;
    DojoCount = 0;
    DojoCursor = 0;
    CapShopValue(0x4);
    EXPECT_EQ(ProgressValue, 31);
    EXPECT_EQ(DojoCount, 31);
    EXPECT_EQ(DojoCursor, 31);
    // The next greeting browses up to that lesson.
    ProgressValue = 1;
    Tick(34);
    EXPECT_EQ(DojoCursor, 27);
    DramaFlags = 0;
    ProgressCopy = 0;
}
