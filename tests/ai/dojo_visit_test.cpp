// Headless dojo visits played by a person at the pad.
//
// The student is player 2 on the first pad. The scripted person sees only what a player sees -
// the master's words as far as they are typed out, and the two fighters on the stage - reads a
// changed text before acting on it, holds every press for at least five ticks and lets go for a
// few ticks between presses. Everything else is the game's: the lesson tick, the master's moves,
// the recorder, the hand-over to the computer rules in the exam, the fight ending and the dojo's
// round flow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "harness/DojoDriver.h"
#include "harness/DuelDriver.h"
#include "state/ConfigValues.h"
#include "state/DramaState.h"
#include "state/FighterState.h"

namespace {

// Button places in the side's button set-up.
constexpr int kSP = 0, kBP = 1, kSK = 3, kBK = 4;

constexpr int kHold = 6;    // ticks a press is held (96 ms)
constexpr int kGap = 6;     // ticks between two presses
constexpr int kRead = 15;   // ticks a changed text is looked at before the hands answer it
constexpr int32_t kReach = 120;  // the distance at which the student strikes

struct Press {
    int x = 0, y = 0;
    std::vector<int> buttons;
    int gap = kGap;
};

// What the person sees this moment.
struct View {
    std::string text;  // the master's words as far as typed out ("" while the window is closed)
    const FighterState& me;
    const FighterState& master;
    bool MeInAir() const { return me.PosY < me.GroundY; }
};

bool Says(const View& v, const char* words) { return v.text.find(words) != std::string::npos; }

// The lesson number the greeting's browser shows ("第%d項目"), or -1.
int ShownLesson(const std::string& text) {
    const std::string mark = "第";
    const size_t at = text.find(mark);
    if (at == std::string::npos) return -1;
    return std::atoi(text.c_str() + at + mark.size());
}

// Holds a press on the pad this tick (at most two buttons at once).
void Hold(const Press& p) {
    const std::vector<int>& b = p.buttons;
    if (b.size() >= 2) harness::HoldPad(p.x, p.y, {b[0], b[1]});
    else if (b.size() == 1) harness::HoldPad(p.x, p.y, {b[0]});
    else harness::HoldPad(p.x, p.y);
}

// A person at the pad: holds each press kHold ticks, rests between presses, and answers a
// changed text only after reading it for kRead ticks. Between presses the hands rest on the
// pad: let go, or, for a person keeping a guard up, held in the stance the guard needs.
class Student {
public:
    using Mind = std::function<std::optional<Press>(const View&)>;
    using Stance = std::function<Press(const View&)>;
    explicit Student(Mind mind, Stance stance = nullptr) : mind_(std::move(mind)), stance_(std::move(stance)) {}

    void Hands(int64_t tick) {
        const View view{harness::DojoShownText(), Player2, Player1};
        // A counter ticking in the text ("あと%d回", the recorded frames) is no new text.
        std::string words = view.text;
        std::erase_if(words, [](char c) { return c >= '0' && c <= '9'; });
        if (words != seen_) {
            seen_ = words;
            seenAt_ = tick;
        }
        if (held_ > 0) {
            --held_;
            Hold(press_);
            if (held_ == 0) rest_ = press_.gap;
            return;
        }
        Hold(stance_ ? stance_(view) : Press{});
        if (rest_ > 0) {
            --rest_;
            return;
        }
        if (tick - seenAt_ < kRead) return;
        const std::optional<Press> p = mind_(view);
        if (!p) return;
        press_ = *p;
        held_ = kHold - 1;
        Hold(press_);
    }

private:
    Mind mind_;
    Stance stance_;
    std::string seen_;
    int64_t seenAt_ = 0;
    Press press_;
    int held_ = 0;
    int rest_ = 0;
};

Press Button(int b) { return Press{0, 0, {b}}; }
Press Stick(int x, int y, int gap = kGap) { return Press{x, y, {}, gap}; }

// Walks up to the master and strikes with big punch and big kick in turn.
std::optional<Press> Fight(const View& v, int& blows) {
    const int32_t dx = v.master.PosX - v.me.PosX;
    if (std::abs(dx) > kReach) return Stick(dx > 0 ? 1 : -1, 0, 0);
    return Button(blows++ % 2 == 0 ? kBP : kBK);
}

// The basic drills: each attack button, each direction, the two jumps, a jump attack and a
// crouching attack, as the master's words ask for them.
struct BasicsMind {
    int buttons = 0, directions = 0;
    std::optional<Press> operator()(const View& v) {
        if (Says(v, "全てのボタンが使えることを確認して")) {
            static const int kEach[4] = {kSP, kBP, kSK, kBK};
            return Button(kEach[buttons++ % 4]);
        }
        if (v.MeInAir()) {
            // In the air only the jump attack drill has something to do.
            if (Says(v, "ジャンプ攻撃を出してみよう")) return Button(kBK);
            return std::nullopt;
        }
        if (Says(v, "それぞれ確認しよう")) {
            static const int kDir[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
            const int* d = kDir[directions++ % 4];
            return Stick(d[0], d[1]);
        }
        if (Says(v, "左にジャンプしよう")) return Stick(-1, -1);
        if (Says(v, "右にジャンプしよう")) return Stick(1, -1);
        if (Says(v, "ジャンプ攻撃を出してみよう")) return Stick(0, -1, 0);  // the button follows in the air
        if (Says(v, "しゃがみ攻撃を出してみよう")) return Press{0, 1, {kSK}};
        if (Says(v, "私の攻撃を防ぐことができるかな")) return std::nullopt;  // the guard lessons: not this test
        if (!v.text.empty()) return Button(kSP);  // the greeting and the talks: small punch goes on
        return std::nullopt;
    }
};

}  // namespace

// A new student goes through the greeting, the button layout talk and every basic drill - the
// four attack buttons, the four directions, the jumps left and right, a jump attack and a
// crouching attack - and the round that ends after them starts the guard lessons.
TEST(DojoVisitTest, ANewStudentPassesTheBasicDrillsByPadPresses) {
    harness::DojoOptions o;
    o.bound = 1;
    harness::DojoDriver dojo(o);
    BasicsMind mind;
    Student student([&](const View& v) { return mind(v); });
    dojo.hands = [&](int64_t tick) { student.Hands(tick); };

    std::set<int32_t> steps, actions;
    const std::function<bool()> watch = [&] {
        steps.insert(ProgressValue);
        actions.insert(Player2.Action);
        return ProgressValue == 11;
    };
    ASSERT_TRUE(dojo.RunUntil(watch, 6000)) << "stuck at step " << ProgressValue;
    for (int32_t step : {1, 2, 3, 4, 5, 6, 7, 8}) EXPECT_TRUE(steps.count(step)) << step;
    // The student's own attacks and moves, committed from the pad.
    for (int32_t a : {7, 8, 10, 11, 34, 1, 2, 19, 35, 36}) EXPECT_TRUE(actions.count(a)) << a;
    EXPECT_TRUE(actions.count(41));  // the jump kick
    EXPECT_TRUE(actions.count(29));  // the crouching kick
    // The round after the drills: the guard lesson talks in a fresh round.
    dojo.RunUntil([] { return !harness::DojoShownText().empty(); }, 50);
    EXPECT_NE(harness::DojoShownText().find("私の攻撃を防ぐ"), std::string::npos);
}

namespace {

// Chooses the guard cancel lesson in the greeting (where the student stopped last time), hears
// it out - without the abilities of the lessons that follow it the master leaves them out -,
// records the master walking up and punching,
// fights the Play round out, accepts the master's offer and takes the exam: fought out, or,
// after the first blow, stood through.
struct ExamMind {
    bool fightsTheExam = true;
    int blows = 0, recorded = 0;
    bool examOffered = false;
    std::optional<Press> operator()(const View& v) {
        constexpr int kGuardCancelLesson = 16;
        if (Says(v, "朝霧道場へようこそ")) {
            const int n = ShownLesson(v.text);
            if (n >= 0 && n < kGuardCancelLesson) return Stick(0, 1);
            if (n > kGuardCancelLesson) return Stick(0, -1);
            return Button(kSP);
        }
        if (Says(v, "Recトレーニングだ")) {
            // The master copies the student's pad: a few steps toward the student, a punch.
            return recorded++ % 3 == 2 ? Button(kBP) : Stick(1, 0, 0);
        }
        if (Says(v, "さぁ、どこからでもかかって来なさい")) {
            examOffered = true;
            return Fight(v, blows);
        }
        if (v.text.empty()) {
            if (examOffered && !fightsTheExam) return std::nullopt;
            return Fight(v, blows);
        }
        return Button(kSP);  // the master's talks
    }
};

struct ExamRun {
    bool ended = false, gym = false;
    std::set<int32_t> steps;
    int32_t lifeAfterPlay[2] = {-1, -1};
    bool firstHitReal = false, masterComputerInExam = false;
    int32_t lifeAfterExam[2] = {-1, -1};
    int32_t studentWins = -1;
};

ExamRun RunToTheExam(bool fightsTheExam, int32_t masterLevel) {
    ExamRun r;
    harness::DojoOptions o;
    o.bound = 33;  // the highest step reached: the guard cancel talk
    o.skills = 0;  // no guard cancel, aerial or G-mode abilities yet
    o.master.level = masterLevel;
    harness::DojoDriver dojo(o);
    ExamMind mind;
    mind.fightsTheExam = fightsTheExam;
    Student student([&](const View& v) { return mind(v); });
    dojo.hands = [&](int64_t tick) { student.Hands(tick); };

    int32_t prev = ProgressValue;
    const std::function<bool()> watch = [&] {
        const int32_t step = ProgressValue;
        r.steps.insert(step);
        if (step == 102 && Player1.ControlDigits % 10 == 1) r.masterComputerInExam = true;
        if (step != prev) {
            if (prev == 98) {
                r.lifeAfterPlay[0] = Player1.Life;
                r.lifeAfterPlay[1] = Player2.Life;
            }
            if (prev == 101 && step == 102) r.firstHitReal = Player1.Life < Player1.MaxLife;
            if (prev == 102) {
                r.lifeAfterExam[0] = Player1.Life;
                r.lifeAfterExam[1] = Player2.Life;
                r.studentWins = Player2.WinCount;
            }
            prev = step;
        }
        return false;
    };
    dojo.RunUntil(watch, 20000);
    r.ended = dojo.VisitEnded();
    r.gym = dojo.GymStarted();
    return r;
}

}  // namespace

// A returning student goes on at the guard cancel lesson, is sent on to Rec&Play for want of the
// abilities of the lessons between, records the master, fights the recording until a life
// runs out, accepts the exam, lands the first blow and wins the exam fight: the fight ending
// counts his round, the master praises him, and the visit goes on to the gym.
TEST(DojoVisitTest, RecPlayAndAWonExamByPadPresses) {
    const ExamRun won = RunToTheExam(true, 1);
    for (int32_t step : {1, 33, 34, 35, 37, 97, 98, 99, 101, 102, 103}) EXPECT_TRUE(won.steps.count(step)) << step;
    EXPECT_FALSE(won.steps.count(104));
    EXPECT_TRUE(won.lifeAfterPlay[0] < 1 || won.lifeAfterPlay[1] < 1)
        << won.lifeAfterPlay[0] << " " << won.lifeAfterPlay[1];
    EXPECT_TRUE(won.firstHitReal);
    EXPECT_TRUE(won.masterComputerInExam);
    EXPECT_LT(won.lifeAfterExam[0], 1);
    EXPECT_EQ(won.studentWins, 1);
    EXPECT_TRUE(won.ended);
    EXPECT_TRUE(won.gym);
    EXPECT_EQ(ProgressValue, 0);  // the driver's clean-up
}

// The same visit, but after the first blow the student stands still: the master beats him,
// the exam is lost, and the visit ends without the gym.
TEST(DojoVisitTest, AnExamLostByStandingStill) {
    const ExamRun lost = RunToTheExam(false, 99);
    for (int32_t step : {97, 98, 99, 101, 102, 104}) EXPECT_TRUE(lost.steps.count(step)) << step;
    EXPECT_FALSE(lost.steps.count(103));
    EXPECT_TRUE(lost.firstHitReal);
    EXPECT_LT(lost.lifeAfterExam[1], 1);
    EXPECT_TRUE(lost.ended);
    EXPECT_FALSE(lost.gym);
}

namespace {

// Chooses the low guard lesson in the greeting, hears its talk out, and in the exercise keeps
// within the reach of the master's crouching kicks, crouched with the stick pointing away from
// him (down and back), as his words say. His kicks reach less far than the distance he kicks
// from, and a guard pushes the student back: out of reach but too close to step in, the student
// backs off; once the master has come and stands, one step in brings him back into reach.
struct LowGuardMind {
    static constexpr int32_t kReach = 120;   // his crouching kicks reach the student here
    static constexpr int32_t kStepIn = 170;  // one step (a press of the stick) from here ends in reach
    static bool Exercise(const View& v) { return Says(v, "では、いくぞ") || Says(v, "なってない"); }
    static int Toward(const View& v) { return v.master.PosX > v.me.PosX ? 1 : -1; }
    static int32_t Distance(const View& v) { return std::abs(v.master.PosX - v.me.PosX); }
    std::optional<Press> operator()(const View& v) {
        constexpr int kLowGuardLesson = 8;
        if (Says(v, "朝霧道場へようこそ")) {
            const int n = ShownLesson(v.text);
            if (n >= 0 && n < kLowGuardLesson) return Stick(0, 1);
            if (n > kLowGuardLesson) return Stick(0, -1);
            return Button(kSP);
        }
        if (Exercise(v)) {
            const int32_t d = Distance(v);
            if (d <= kReach) return Stick(-Toward(v), 1, 0);
            if (d < kStepIn) return Stick(-Toward(v), 0);
            const int32_t a = v.master.Action;
            if (a == 1 || a == 2) return std::nullopt;  // he is still coming
            return Stick(Toward(v), 0);
        }
        if (!v.text.empty()) return Button(kSP);
        return std::nullopt;
    }
    // In reach the guard stays up while the student reads the master's words.
    static Press Stance(const View& v) {
        if (Exercise(v) && Distance(v) <= kReach) return Stick(-Toward(v), 1);
        return Press{};
    }
};

}  // namespace

// The master of the dojo is fighter 3A: in the low guard lesson he comes at the student with
// his crouching kicks, and a student who crouches with the stick away from him guards ten of
// them and goes on to the next lesson.
TEST(DojoVisitTest, TheLowGuardLessonPassedByCrouchingGuards) {
    harness::DojoOptions o;
    o.bound = 13;  // the highest step reached: the low guard talk
    harness::DojoDriver dojo(o);
    LowGuardMind mind;
    Student student([&](const View& v) { return mind(v); }, LowGuardMind::Stance);
    dojo.hands = [&](int64_t tick) { student.Hands(tick); };

    std::set<int32_t> steps, masterAttacks;
    int crouchGuards = 0;
    const std::function<bool()> watch = [&] {
        steps.insert(ProgressValue);
        if (ProgressValue == 14) {
            const int32_t a = Player1.Action;
            if (a == 29 || a == 30) masterAttacks.insert(a);
            if (Player2.Action == 22 && Player2.GuardHit) ++crouchGuards;
        }
        return ProgressValue == 15;
    };
    const bool passed = dojo.RunUntil(watch, 6000);
    EXPECT_TRUE(steps.count(13));
    EXPECT_TRUE(steps.count(14));
    EXPECT_FALSE(masterAttacks.empty()) << "the master's crouching attacks never ran";
    ASSERT_TRUE(passed) << "stuck at step " << ProgressValue << " with " << DojoCount << " guards counted";
    EXPECT_GE(crouchGuards, 10);
    // The next lesson's talk: standing guards against his jump kicks.
    EXPECT_TRUE(dojo.RunUntil([] { return harness::DojoShownText().find("中段攻撃をガード") != std::string::npos; }, 200));
}
