// The tutorial dojo's tick: greeting and lesson browser, the twenty lessons, Rec&Play and the exam.
#include "ai/Dojo.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <mutex>

#include "fighter/Animation.h"
#include "objects/ItemObjects.h"
#include "platform/Clock.h"
#include "render/TrainingInfo.h"
#include "shell/Sound.h"
#include "shell/TextWindow.h"
#include "state/ConfigValues.h"
#include "state/DojoState.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"

// Used by PainReaction for steps up to 20 when the master's StunLength is below 5. kDojoTextHurts
// is used there at 5 or more, and from step 21 on while the text is still typing.
// kDojoTextGoodPunch is used from step 21 on once the text is complete, outside the counted steps
// 22, 28, 36 and 38.
const char* const kDojoTextOuch = "いてっ！\n人の話は最後まで聞くものだ";
const char* const kDojoTextHurts = "・・・痛いじゃないか\n人の話は最後まで聞くものだ";
const char* const kDojoTextGoodPunch = "うっ！！\nなかなかいいパンチもってるじゃないか";

namespace {

// ------------------------------------------------------------------ codes and constants
constexpr int32_t kReqSmallPunch = 7;
// DojoBrowse reads the student's request codes 19 and 34 to move its cursor down and up. Step 4
// also checks action 34 as the jump.
constexpr int32_t kReqDown = 19;
constexpr int32_t kReqUp = 34;
constexpr int32_t kActionStand = 0;
constexpr int32_t kActionWin = 32;
// The master asks for this on the ground when the squared distance is beyond the step's outer
// band, before it walks or attacks.
constexpr int32_t kStepIn = 62;
constexpr int32_t kBall = 72;        // specialI: the master's ball
constexpr int32_t kBallHigh = 73;    // specialJ
constexpr int32_t kBallLow = 74;     // specialK
constexpr int32_t kJumpKick = 41;    // jmk
// EndVisit writes this step. DojoLesson has no branch for it, so a tick at 105 only snapshots and
// writes the master's own values back unchanged.
constexpr int32_t kLastStep = 105;
// DojoBrowse accepts a cursor as a lesson start only in 2..101. 101 is the exam's titled row.
constexpr int32_t kCursorTop = 101;

// Window layout of the greeting and the two colours of the master's words.
constexpr int32_t kFont = 26, kLeft = 150, kTop = 100, kRight = 1000, kBottom = 550, kStyle = -1;
// Only Greeting writes the blue channel. TalkColour and PainReaction change only red and green, so
// both colours share kBlue.
constexpr int32_t kTalkRed = 150, kTalkGreen = 250, kBlue = 150;
constexpr int32_t kPainRed = 250, kPainGreen = 150;

// Key letters: player 1's configured keys in the texts.
constexpr int kKeySmallPunch = 0, kKeyBigPunch = 1, kKeySmallKick = 3, kKeyBigKick = 4;

// Exit effects (the exit table of the lessons).
enum ExitFlags : unsigned {
    // These bits are ORed together and applied by Exit in its own fixed order, whatever order they
    // are written in. kMarks4, kMarks2 and kMark1 each also clear DojoCount, so combining them
    // with kCount changes nothing.
    kCount = 1u << 0,   // DojoCount := 0
    kRound = 1u << 1,   // MatchRound := 0: the round logic scores no round
    kReq = 1u << 2,     // the master's request := 0
    kAct = 1u << 3,     // both InAction := 0
    kIcon = 1u << 4,    // ContinueIconPulse := 0
    kDone = 1u << 5,    // both ActionDone := 1 (the round is over)
    kMarks4 = 1u << 6,  // the drill marks 1..4 := 0
    kMarks2 = 1u << 7,  // marks 1, 2
    kMark1 = 1u << 8,   // mark 1
    kKeepOpen = 1u << 9 // the window stays open
};
// Passing this as Exit's pose leaves T.pose alone. Any other value replaces it, and WriteBack
// stores it in the master's PoseFrameCounter.
constexpr int32_t kPoseKeep = -1;

// A linear search over the braced list. An empty list gives false.
bool In(int32_t v, std::initializer_list<int32_t> set) {
    for (int32_t s : set)
        if (v == s) return true;
    return false;
}

// The master's hit states (steps 11 on, the exam's first hit).
bool MasterHitState(int32_t a) { return In(a, {5, 23, 6, 24, 43, 44, 45, 46, 57}); }
// The student is hit: three kinds, five kinds.
bool StudentHit3(int32_t a) { return In(a, {5, 23, 6, 24}); }
// The same four codes as StudentHit3 plus 43. It is used from the mid-guard lesson on and in the
// clash, blocking and guard-cancel drills.
bool StudentHit5(int32_t a) { return In(a, {5, 43, 23, 6, 24}); }

// ------------------------------------------------------------------ the lesson table
struct LessonRow {
    // The ProgressValue this row describes. lesson is the number the greeting shows. title is
    // non-null only on the step where a lesson starts, and DojoBrowse stops only on such steps.
    int32_t step;
    int32_t lesson;
    const char* title;
};
// Several steps share one lesson number, and only one of them has a title. For example, lesson 7
// covers steps 9..12 with its title on 11, so choosing lesson 7 starts at step 11. Steps missing
// from the table (1, 39..96, 103 on) have no title.
const LessonRow kLessons[] = {
    {2, 1, "\n\n基本操作"},
    {3, 2, "\n\nボタン配置確認"},
    {4, 3, "\n\n方向ボタン操作確認"},
    {5, 4, "\n\n前方ジャンプ＆後方ジャンプ"},
    {6, 5, "\n\nジャンプ攻撃"},
    {7, 6, "\n\n下段攻撃"},
    {8, 6, nullptr},
    {9, 7, nullptr},
    {10, 7, nullptr},
    {11, 7, "\n\nガード"},
    {12, 7, nullptr},
    {13, 8, "\n\n下段ガード"},
    {14, 8, nullptr},
    {15, 9, "\n\n中段ガード"},
    {16, 9, nullptr},
    {17, 10, "\n\nガードまとめ"},
    {18, 10, nullptr},
    {19, 11, nullptr},
    {20, 11, nullptr},
    {21, 11, "\n\n投げ(ガード不能技)"},
    {22, 11, nullptr},
    {23, 12, "\n\nボールを避けろ"},
    {24, 12, nullptr},
    {25, 13, "\n\n相殺"},
    {26, 13, nullptr},
    {27, 14, "\n\n横飛ばし技"},
    {28, 14, nullptr},
    {29, 15, nullptr},
    {30, 15, nullptr},
    {31, 15, "\n\nブロッキング"},
    {32, 15, nullptr},
    {33, 16, "\n\nガードキャンセル"},
    {34, 16, nullptr},
    {35, 17, "\n\nエリアル"},
    {36, 17, nullptr},
    {37, 18, "\n\nオリコン"},
    {38, 18, nullptr},
    {97, 19, "\n\nCPUの動作をレコーディングする"},
    {98, 19, nullptr},
    {99, 20, nullptr},
    {100, 20, nullptr},
    {101, 20, "\n\n最終試験"},
    {102, 20, nullptr},
};

// A linear scan that returns the first row with this step, or nullptr when there is none.
const LessonRow* FindLesson(int32_t step) {
    for (const LessonRow& r : kLessons)
        if (r.step == step) return &r;
    return nullptr;
}

// ------------------------------------------------------------------ the tick's frame
struct DojoTick {
    // The side whose ControlDigits % 10 is nonzero, with player 1 tested first. It stays 0 once
    // both sides are human-controlled, for example after step 97 takes the master off computer
    // control.
    int masterSide = 0;  // 0: no master this tick
    // nullptr whenever masterSide is 0. Every helper that touches the master tests this first.
    FighterState* master = nullptr;
    FighterState* student = nullptr;
    // The student's snapshot.
    int32_t sAction, sPrevAction, sReq, sFrameNo, sFrameCount, sFighterNo, sSkills;
    bool sHeld;
    // The master's snapshot.
    int32_t mFighterNo, mAction, mPrevAction, mReq, mStick, mButton, mFrameCounter, mPose, mStun;
    // The rules' working copies of the master's request, frame counter and pose counter.
    int32_t req, frameCounter, pose;
    // dx² + dy² in pixels. For example, 300 px apart on one axis gives 90000, so the thresholds
    // 250000, 90000 and 44100 mean 500, 300 and 210 px.
    int64_t d;  // squared distance, unscaled
    // The absolute value of the wall-clock seconds. The rules use it as their random pick (r % 3,
    // r % 5 and so on), so a pick stays the same for a whole second.
    int64_t r;  // wall-clock seconds
    // Set only by DojoLesson. A hit tick runs PainReaction instead of the step's rule.
    bool hit = false;
};

// The single tick frame. TakeSnapshot resets it at the start of every DojoLesson. All helpers read
// it, so calling them outside DojoLesson sees the previous tick's values.
DojoTick T;

// Picks the side opposite HumanSide, not masterSide. The two agree while the master is the
// computer side.
FighterState& GroundMaster() { return HumanSide > 1 ? Player1 : Player2; }
// Compares PosY with GroundY exactly and ignores OnGround, so a fighter one pixel off the ground
// counts as airborne here.
bool MasterOnGround() {
    const FighterState& m = GroundMaster();
    return m.PosY == m.GroundY;
}

// Takes the low byte of player 1's configured key code.
char KeyLetter(int entry) {
    const char c = static_cast<char>(Player1.ButtonConfig[entry]);
    return c != 0 ? c : '?';  // a key code 0 would cut the text short
}

// ------------------------------------------------------------------ the window
int32_t TextLength() {
    // strlen runs under TextWindowLock because the typewriter shares MessageWindow1.Text.
    std::lock_guard<std::mutex> lock(TextWindowLock);
    return static_cast<int32_t>(std::strlen(MessageWindow1.Text));
}
// Each call takes the lock again, so the text length is read again on every call.
bool TextComplete() { return MessageWindow1.Shown >= TextLength(); }
bool TextTyping() { return MessageWindow1.Shown < TextLength(); }

// Every rule calls this on every tick. The window text is replaced each time rather than kept.
void SetText(const char* text) { SetMessageText(MessageWindow1, text); }

// The format attribute lets the compiler check the arguments of each SetTextF call against its
// format string.
void SetTextF(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SetTextF(const char* format, ...) {
    // Output longer than 1023 bytes is cut by vsnprintf before it reaches the window.
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    SetText(buf);
}

// Appends to the window's text (within its 1023 bytes, never cutting a character).
void AppendText(const char* more) {
    // The current text is copied under the lock and the append happens outside it. snprintf keeps
    // the result within buf.
    char buf[1024];
    {
        std::lock_guard<std::mutex> lock(TextWindowLock);
        std::snprintf(buf, sizeof buf, "%s", MessageWindow1.Text);
    }
    const size_t n = std::strlen(buf);
    std::snprintf(buf + n, sizeof buf - n, "%s", more);
    SetText(buf);
}

// Shown 0 means the window is closed. Opening sets 1 so typing begins, and a window already open
// is left alone, so calling this every tick does not restart the typing.
void OpenWindow() {
    if (MessageWindow1.Shown == 0) MessageWindow1.Shown = 1;
}

// Restores the talking colours after PainReaction switched to the pain colours on a hit tick.
void TalkColour() {
    MessageWindow1.Red = kTalkRed;
    MessageWindow1.Green = kTalkGreen;
}

// ------------------------------------------------------------------ exits and the advance
void Exit(int32_t next, unsigned flags, int32_t pose) {
    // ProgressValue is set first. The flags follow in the order written here, which does not
    // depend on the order they were ORed in. Without kKeepOpen the window closes, so the next
    // step's text types from its start when OpenWindow sets Shown to 1.
    ProgressValue = next;
    if (!(flags & kKeepOpen)) MessageWindow1.Shown = 0;
    if (flags & kCount) DojoCount = 0;
    if (flags & kMarks4) DojoCount = DojoCursor = DojoMark3 = DojoMark4 = 0;
    if (flags & kMarks2) DojoCount = DojoCursor = 0;
    if (flags & kMark1) DojoCount = 0;
    if (flags & kRound) MatchRound = 0;
    // The pose reaches the master only through WriteBack at the end of DojoLesson.
    if (pose != kPoseKeep) T.pose = pose;
    if (flags & kReq) T.req = 0;
    if (flags & kAct) Player1.InAction = Player2.InAction = 0;
    if (flags & kIcon) ContinueIconPulse = 0;
    if (flags & kDone) Player1.ActionDone = Player2.ActionDone = 1;
}

// Sets 255 only while the pulse is 0, so a pulse already running is not restarted on every tick.
void IconWhenComplete() {
    if (TextComplete() && ContinueIconPulse == 0) ContinueIconPulse = 255;
}

// Small punch while the text types shows it whole (the typewriter reveals the rest at its next
// step); a fresh small punch on a complete text goes on. Returns true when it goes on.
bool Advance(bool icon) {
    // Example: while typing, with Shown 12 of a 40-byte text, a small punch sets Shown to 39 and
    // returns false. On a later tick with the text complete, the punch returns true only if it is
    // not the same held button (sHeld).
    if (icon) IconWhenComplete();
    if (T.sReq != kReqSmallPunch) return false;
    if (TextTyping()) {
        MessageWindow1.Shown = TextLength() - 1;
        return false;
    }
    return !T.sHeld;
}

// Talk step: text, window, request 32, advance with the continue icon.
void Talk(const char* text, int32_t next, unsigned flags, int32_t pose) {
    // Request 32 keeps the master in the win pose while it speaks. TalkingStance loops that pose's
    // frames 9..13 while the text types.
    SetText(text);
    OpenWindow();
    T.req = kActionWin;
    if (Advance(true)) Exit(next, flags, pose);
}

// ------------------------------------------------------------------ the master's moves
int32_t WalkToward() { return T.master && T.master->PosX > T.student->PosX ? 1 : 2; }
// JumpToward picks 35 when the master stands right of the student, and 36 otherwise. Step 5 checks
// 35 for the left jump and 36 for the right one. WalkToward likewise gives 1 or 2. Without a
// master, both return the second code.
int32_t JumpToward() { return T.master && T.master->PosX > T.student->PosX ? 35 : 36; }
// The master's jump counters, or 0 without a master, so JC-based overrides never fire then.
int32_t JC(int i) { return T.master ? T.master->JumpCounters[i] : 0; }
bool AnyJC(int32_t atLeast) { return JC(0) >= atLeast || JC(1) >= atLeast || JC(2) >= atLeast; }
bool AnyJCExactly(int32_t v) { return JC(0) == v || JC(1) == v || JC(2) == v; }

// A guard counts: the student in a guard pose, its guard hit and the master's attack connected.
bool GuardCounts() {
    // Reads live fields and is true on every tick the three conditions hold. The drills count one
    // guard per such tick.
    return In(T.sAction, {3, 22}) && T.student->GuardHit && T.master && T.master->AttackConnected;
}

const char* StudentName() { return T.student->SaveData.Name; }

// ------------------------------------------------------------------ the greeting (step 1)
void Greeting() {
    // DojoCount is the upper bound of the down move here. Below 2, the cursor is pinned to step 2
    // and the first-visit text is shown instead of the browse text.
    DojoCursor = DojoBrowse(DojoCursor, T.sReq, DojoCount);
    if (DojoCount < 2) {
        DojoCursor = 2;
        SetTextF("朝霧道場へようこそ\n今日からビシビシしごいていくぞ！覚悟しろ！\n小Ｐ(%c)を押すべし",
                 KeyLetter(kKeySmallPunch));
    } else {
        // The lesson number is taken from the cursor after it moved, so it matches the title.
        SetTextF("朝霧道場へようこそ\n第%d項目から始めるなら小Ｐボタン(%c)を押すべし\n復習するなら、↑または↓ボタンで、選択できるぞ",
                 DojoLessonNumber(DojoCursor), KeyLetter(kKeySmallPunch));
    }
    // The layout and colours are set again on every greeting tick, so a pain reaction's colours do
    // not stay.
    MessageWindow1.FontSize = kFont;
    MessageWindow1.Left = kLeft;
    MessageWindow1.Top = kTop;
    MessageWindow1.Right = kRight;
    MessageWindow1.Bottom = kBottom;
    MessageWindow1.Red = kTalkRed;
    MessageWindow1.Green = kTalkGreen;
    MessageWindow1.Blue = kBlue;
    MessageWindow1.Style = kStyle;
    OpenWindow();
    // The title is appended after SetTextF, so it is rebuilt on each tick under the text.
    if (const char* title = DojoLessonTitle(DojoCursor)) AppendText(title);
    // The continue icon shows only on a first visit (DojoCount below 2). While browsing, small
    // punch still starts the chosen lesson.
    if (!Advance(DojoCount < 2)) return;
    MessageWindow1.Shown = 0;
    // A cursor on a multiple of 10 starts one step later, for example 20 becomes 21.
    if (DojoCursor % 10 == 0) DojoCursor += 1;
    ProgressValue = DojoCursor;
    DojoCount = 0;
    DojoCursor = 0;
    // Pose 8 is written back to the master's PoseFrameCounter when the lesson begins, as most
    // exits also do.
    T.pose = 8;
    Player1.InAction = Player2.InAction = 0;
    T.req = 0;
    ContinueIconPulse = 0;
}

// ------------------------------------------------------------------ basic drills (2..8)
// The drills complete a typing text on small punch but show no continue icon.
void DrillText() { Advance(false); }

void StepBasics(int32_t step) {
    const char sp = KeyLetter(kKeySmallPunch), bp = KeyLetter(kKeyBigPunch);
    const char sk = KeyLetter(kKeySmallKick), bk = KeyLetter(kKeyBigKick);
    switch (step) {
    case 2:
        SetTextF("まずは基本操作\n小Ｐ:%c  大Ｐ:%c   ↑\n                    ← →\n小Ｋ:%c  大Ｋ:%c   ↓\n"
                 "ボタン配置はmenu(画面上でマウス右ボタン)のButton configで設定できる",
                 sp, bp, sk, bk);
        OpenWindow();
        if (Advance(true)) Exit(3, kIcon, 8);
        break;
    case 3:
        SetTextF("小Ｐ：%c  大Ｐ：%c\n小Ｋ：%c  大Ｋ：%c\n全てのボタンが使えることを確認して次に進もう", sp, bp, sk, bk);
        OpenWindow();
        DrillText();
        // DojoCount, DojoCursor, DojoMark3 and DojoMark4 act as four flags, one per action code.
        // Exit with kMarks4 clears all four for the next step.
        if (T.sAction == 7) DojoCount = 1;
        if (T.sAction == 10) DojoCursor = 1;
        if (T.sAction == 8) DojoMark3 = 1;
        if (T.sAction == 11) DojoMark4 = 1;
        if (DojoCount == 1 && DojoCursor == 1 && DojoMark3 == 1 && DojoMark4 == 1) Exit(4, kMarks4, 8);
        break;
    case 4:
        SetText("レバー上方向(↑ボタン)でジャンプ\nレバー左右(←or→ボタン)で左右に移動\nレバー下(↓ボタン)でしゃがむ\nそれぞれ確認しよう");
        OpenWindow();
        DrillText();
        // This step needs actions 34, 1, 2 and 19, each seen at least once in any order.
        if (T.sAction == 34) DojoCount = 1;
        if (T.sAction == 1) DojoCursor = 1;
        if (T.sAction == 2) DojoMark3 = 1;
        if (T.sAction == 19) DojoMark4 = 1;
        if (DojoCount == 1 && DojoCursor == 1 && DojoMark3 == 1 && DojoMark4 == 1) Exit(5, kMarks4, 8);
        break;
    case 5:
        SetText(DojoCount == 0 ? "レバー上方向(↑ボタン)とレバー左(←ボタン)を同時に押して左にジャンプしよう"
                               : "レバー上方向(↑ボタン)とレバー右(→ボタン)を同時に押して右にジャンプしよう");
        OpenWindow();
        DrillText();
        // The first jump sets DojoCount. Shown = 1 restarts typing so the second instruction types
        // out fresh.
        if (T.sAction == 35 && DojoCount == 0) {
            DojoCount = 1;
            MessageWindow1.Shown = 1;
        } else if (T.sAction == 36 && DojoCount == 1) {
            DojoCursor = 1;
        }
        if (DojoCount == 1 && DojoCursor == 1) Exit(6, kMarks2, 8);
        break;
    case 6:
        SetText("次はジャンプ攻撃を出してみよう\nジャンプ中にＰボタンかＫボタンを押すのだ");
        OpenWindow();
        DrillText();
        // Any one of the four air attack actions finishes this step at once.
        if (In(T.sAction, {37, 38, 40, 41})) {
            DojoCount = 1;
            Exit(7, kMark1, 8);
        }
        break;
    case 7:
        SetText("次はしゃがみ攻撃を出してみよう\nしゃがみ中にＰボタンかＫボタンを押すのだ");
        OpenWindow();
        DrillText();
        if (In(T.sAction, {26, 27, 29, 30})) {
            DojoCount = 1;
            Exit(8, kMark1, 8);
        }
        break;
    case 8:
        SetText("そろそろ思い通りに体が動くようになってきただろう\n素振りは、このくらいにして次はより実戦的なトレーニングに入っていこう");
        OpenWindow();
        // Goes to 10, which has no rule, not to 9. kRound and kDone end the round.
        if (Advance(true)) Exit(10, kRound | kIcon | kDone, 8);
        break;
    default:
        break;  // 0, 9 and 10 have no rule
    }
}

// ------------------------------------------------------------------ guard lessons (11..19)
constexpr const char* kNotLikeThat = "なってない。しっかりとレバーを入れるんだ。";

void StepGuards(int32_t step) {
    const bool ground = MasterOnGround();
    switch (step) {
    case 11: {
        // The formatted instruction goes through snprintf into a buffer that Talk then sets.
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "私の攻撃を防ぐことができるかな\n相手とは反対方向にレバー(矢印キー)を入れてガードするのだ\n準備ができたら小Ｐ(%c)を押してくれ",
                      KeyLetter(kKeySmallPunch));
        Talk(buf, 12, kReq | kAct | kIcon, 0);
        break;
    }
    case 12:
        OpenWindow();
        // While the student shows a hit state, the master scolds and stops attacking (request 0).
        if (StudentHit3(T.sAction)) {
            SetText(kNotLikeThat);
            T.req = 0;
        } else {
            SetTextF("では、いくぞ\n相手とは反対方向にレバー(矢印キー)を入れてガードするのだ\nあと%d回", 10 - DojoCount);
            // Bands: beyond 500 px the master steps in, beyond 210 px it walks, and nearer it
            // attacks from kPick. Example: r = 1234567 gives r % 3 = 1, so request 26. The first
            // two bands act only on the ground.
            if (T.d > 250000) {
                if (ground) T.req = kStepIn;
            } else if (T.d > 44100) {
                if (ground) T.req = WalkToward();
            } else if (ground) {
                static const int32_t kPick[3] = {11, 26, 10};
                T.req = kPick[T.r % 3];
            }
        }
        // Counted on every tick GuardCounts holds, not once per blocked attack.
        if (GuardCounts()) DojoCount += 1;
        if (DojoCount >= 10) Exit(13, kCount, 8);
        break;
    case 13:
        Talk("うむ。次は下段攻撃をガードするのだ。\n←＋↓もしくは→＋↓でしゃがみガードだ。\n立ちガードできないのが下段攻撃だ。", 14,
             kReq | kAct | kIcon, 0);
        break;
    case 14:
        OpenWindow();
        if (StudentHit3(T.sAction)) {
            SetText(kNotLikeThat);
            T.req = 0;
        } else if (ground) {
            SetTextF("では、いくぞ\n←＋↓もしくは→＋↓でしゃがみガードだ。\nあと%d回", 10 - DojoCount);
            // The whole attack choice here runs only on the ground. Beyond 200 px the master
            // walks. Nearer it picks 30 on even seconds and 29 on odd ones.
            if (T.d > 250000) T.req = kStepIn;
            else if (T.d > 40000) T.req = WalkToward();
            else T.req = T.r % 2 == 0 ? 30 : 29;
        }
        if (GuardCounts()) DojoCount += 1;
        if (DojoCount >= 10) Exit(15, kCount, 8);
        break;
    case 15:
        Talk("うむ。次は中段攻撃をガードするのだ。\n相手と反対方向にレバーを入れて立ちガードだ。\nしゃがみガードできないのが中段攻撃だ。", 16,
             kReq | kAct | kIcon, 0);
        break;
    case 16:
        OpenWindow();
        if (StudentHit5(T.sAction)) {
            SetText(kNotLikeThat);
            T.req = 0;
        } else {
            SetTextF("では、いくぞ\n←もしくは→で立ちガードだ。\nあと%d回", 5 - DojoCount);
            // Beyond 700 px the master steps in. Between 300 and 700 px it jumps toward the
            // student and switches to the jump kick once any jump counter reaches 7. Nearer, it
            // jumps straight up (34) on the ground and kicks in the air once a counter reaches 5.
            if (T.d > 490000) {
                if (ground) T.req = kStepIn;
            } else if (T.d > 90000) {
                T.req = JumpToward();
                if (AnyJC(7)) T.req = kJumpKick;
            } else if (ground) {
                T.req = 34;
            } else if (AnyJC(5)) {
                T.req = kJumpKick;
            }
        }
        if (GuardCounts()) DojoCount += 1;
        // Five counted ticks are enough here, against ten in the other guard drills.
        if (DojoCount >= 5) Exit(17, kCount, 8);
        break;
    case 17:
        Talk("うむ。ジャンプ攻撃は基本的に中段で、しゃがみ攻撃は基本的に下段だ。\nガードするときに大切なのは相手の姿勢に注意することだ。\n次はいろいろ混ぜていくぞ",
             18, kReq | kAct | kIcon, 0);
        break;
    case 18:
        OpenWindow();
        if (StudentHit5(T.sAction)) {
            SetText(kNotLikeThat);
            T.req = 0;
        } else {
            SetTextF("では、いくぞ\n私の攻撃を１０回ガードしてみろ。\nあと%d回", 10 - DojoCount);
            if (T.d > 250000) {
                if (ground) T.req = kStepIn;
            } else if (T.d > 90000 && ground) {
                T.req = WalkToward();
            } else {
                // On odd seconds the pick may be 34, a jump, so the mixed drill includes
                // overheads. The override below then turns the jump into the kick.
                static const int32_t kPick[5] = {26, 30, 34, 29, 15};
                T.req = kPick[T.r % 5];
            }
        }
        // Runs after the scold branch, so a jump counter at 7 makes the master kick even while the
        // student is hit.
        if (JC(0) == 7) T.req = kJumpKick;
        if (GuardCounts()) DojoCount += 1;
        if (DojoCount >= 10) Exit(19, kCount, 8);
        break;
    case 19:
        Talk("うむ。ガードを使い分ければどんな攻撃も恐くない。\n相手が刃物や飛び道具を使ってきても気合でガードできるはずだ。", 20,
             kRound | kReq | kIcon | kDone, 8);
        break;
    default:
        break;  // 20 has no rule
    }
}

// ------------------------------------------------------------------ tables A, B, C
const char* SideBlowSentence(int32_t n) {
    // Chosen by the student's FighterNo. Any number not listed gets the default sentence.
    switch (n) {
    case 6: return "は、素手の時に立ち大Ｋ が横飛ばし技だ。";
    case 7:
    case 9: return "は、白虎双掌打 ↓←→+P が横飛ばし技だ。";
    case 8: return "は、ランドプレス ↓→+K が横飛ばし技だ。";
    case 10:
    case 11:
    case 13: return "には、横飛ばし技がない。";
    case 18: return "は、宙転落体 623+P が横飛ばし技だ。";
    default: return "は、立ち大Ｋ が横飛ばし技だ。";
    }
}

// One row per student FighterNo. launcher is for step 35, example for step 36.
struct ComboRow {
    int32_t fighter;
    const char* launcher;  // table B
    const char* example;   // table C (nullptr: no sentence)
    int32_t skipB, skipC;  // skill bits one of which the step needs (0: no skip)
};
// Fighter 15 has no row. Rows with a null example add only the name line at step 36.
const ComboRow kComboRows[] = {
    {1, "は、放り投げ←↓左下＋Ｋが打ち上げ技だ。",
     "は、放り投げが打ち上げ技だ。\nex)放り投げ＞ＨＪＣ＞Ｊ小Ｋ＞Ｊ小Ｋ＞Ｊ大Ｋ＞↓→＋Ｋ＞～", 0x10000 | 0x1000, 0x10000 | 0x1000},
    {2, "は、当身↓←＋Ｐが打ち上げ技だ。",
     "は、当身↓←＋Ｐが打ち上げ技だ。\nex)↓←＋Ｐ＞ＨＪＣ＞Ｊ小Ｋ＞Ｊ大Ｋ＞↓←＋Ｐ＞←→＋Ｐ＞Ｊ小Ｋ＞～", 0x400, 0x400},
    {3, "は、下大Ｐと隆龍拳が打ち上げ技だ。", "は、下大Ｐと隆龍拳が打ち上げ技だ。\nex)↓大Ｐ＞ＨＪＣ＞Ｊ小P*n＞↓←＋Ｐ", 0, 0},
    {4, "は、下大Ｐが打ち上げ技だ。", "は、下大Ｐが打ち上げ技だ。\nex)↓大Ｐ＞ＨＪＣ＞Ｊ大Ｐ＞↓←＋Ｐ＞Ｊ大Ｐ＞～", 0, 0},
    {5, "は、下小Ｐと手榴弾が打ち上げ技だ。", "は、下小Ｋと手榴弾(↓←＋Ｐ)が打ち上げ技だ。\nex)↓小Ｋ＞ＨＪＣ＞Ｊ大Ｐ～", 0, 0},
    {6, "は、立ち大Ｋとアイアンヘッドが打ち上げ技だ。",
     "は、立ち大Ｋとアイアンヘッドが打ち上げ技だ。\nex)立ち大Ｋ＞ＨＪＣ＞Ｊ小Ｋ＞Ｊ小Ｋ＞Ｊ小Ｐ＞↓←＋Ｐ", 0, 0},
    {7, "は、下大Ｐと独歩頂膝が打ち上げ技だ。",
     "は、下大Ｐと独歩頂膝が打ち上げ技だ。\nex)↓大Ｐ＞ＨＪＣ＞Ｊ大Ｋ＞Ｊ大Ｋ＞→→＋Ｐ＞Ｊ大Ｋ＞～", 0, 0},
    {8, "は、宿題提出(→↓←＋Ｋ)が打ち上げ技だ。",
     "は、宿題提出→↓←＋Ｋが打ち上げ技だ。\nex)宿題提出＞ＨＪＣ＞Ｊ大Ｋ＞Ｊ大Ｋ＞Ｊ大Ｐ＞↓→＋Ｋ＞～", 0, 0x1000},
    {9, "は、二起脚と仙道蹴が打ち上げ技だ。",
     "は、仙道蹴と二起脚が打ち上げ技だ。\nex)→→＋小Ｋ＞ＨＪＣ＞Ｊ小Ｐ＞Ｊ大Ｐ＞→→＋Ｐ＞Ｊ大Ｋ＞～", 0x2000 | 0x20000, 0x2000 | 0x20000},
    {10, "は、立ち大Ｋが打ち上げ技だ。",
     "は、立ち大Ｋが打ち上げ技だ。\nex)立ち大Ｋ＞立ち大Ｋ＞立ち大Ｋ＞ＨＪＣ＞Ｊ大Ｐ＞Ｊ大Ｐ＞Ｊ小Ｐ", 0, 0},
    {11, "は、昇竜＋Ｋが打ち上げ技だ。", "は、昇竜＋Ｋが打ち上げ技だ。\nex)→↓右斜め＋Ｋ＞ＨＪＣ＞Ｊ大Ｐ＞空中投げ(→＋小Ｐ＋大Ｐ)",
     0x200, 0x200},
    {12, "は、下大Ｐとソバット祭りが打ち上げ技だ。", "は、下大Ｐとソバット祭りが打ち上げ技だ。\nex)↓大Ｐ＞ＨＪＣ＞Ｊ小Ｐ＞→↓←＋Ｋ＞～", 0, 0},
    {13, "は、下大Ｐが打ち上げ技だ。",
     "は、下大Ｐが打ち上げ技だ。\nex)↓大Ｐ＞ＨＪＣ＞Ｊ小Ｋ＞Ｊ小Ｋ＞Ｊ小Ｐ＞南無阿弥陀仏＞～", 0, 0},
    {14, "は、下大Ｐが打ち上げ技だ。", nullptr, 0, 0},
    {16, "は、下大Ｐが打ち上げ技だ。", nullptr, 0, 0},
    {17, "は、小Ｐが打ち上げ技だ。", nullptr, 0, 0},
    {18, "は、↓→＋Ｐが打ち上げ技だ。",
     "は、↓→＋Ｐが打ち上げ技だ。\nex)↓→＋Ｐ＞ＨＪＣ＞Ｊ大Ｐ＞623＋Ｐ＞Ｊ小Ｐ＞↓→↓→＋Ｐ＞～", 0, 0},
    {19, "は、大Ｐ中に↓←＋Ｐが打ち上げ技だ。", nullptr, 0, 0},
    {20, "は、下大Ｐが打ち上げ技だ。", nullptr, 0, 0},
    {21, "は、昇竜＋Ｐが打ち上げ技だ。", nullptr, 0, 0},
};

// A linear scan that returns nullptr for a FighterNo without a row.
const ComboRow* FindCombo(int32_t n) {
    for (const ComboRow& r : kComboRows)
        if (r.fighter == n) return &r;
    return nullptr;
}

// The name line, then the fighter's sentence (if any).
void AppendNameAndSentence(const char* sentence) {
    // Longer names are cut by snprintf to fit the 64-byte name line.
    char buf[64];
    std::snprintf(buf, sizeof buf, "\n%s", StudentName());
    AppendText(buf);
    if (sentence) AppendText(sentence);
}

// A table skip: the student lacks every one of the bits.
bool SkillSkip(int32_t bits) { return bits != 0 && (T.sSkills & bits) == 0; }

// Aerial and G-mode lessons need B mode (12) / G mode (13) and the lesson's abilities.
bool NotBMode() { return T.student->Variant != 12 || (T.sSkills & 0x8) == 0 || (T.sSkills & 0x40) == 0; }
// True unless the student is Variant 13 and has skill bit 0x80. In that case step 37 jumps
// straight to 97.
bool NotGMode() { return T.student->Variant != 13 || (T.sSkills & 0x80) == 0; }

// ------------------------------------------------------------------ the counted reactions
// Hit ticks of steps 22, 28, 36 and 38: the count, and the master's word on it.
// A combo of the aerial and G-mode lessons is counted once: DojoMark3 marks the combo already
// counted until the student's combo counter drops below the lesson's length again.
bool CountCombo(bool kind, int32_t hits) {
    // Example: with hits 5, a combo reaching 5 counts once and sets DojoMark3. ForgetCombo clears
    // the mark only after ComboCount drops below 5, so the same combo climbing to 6 or 7 is not
    // counted again.
    const int32_t combo = T.student->ComboCount;
    if (!kind || combo < hits || DojoMark3 != 0) return false;
    DojoMark3 = 1;
    return true;
}
void ForgetCombo(int32_t hits) {
    if (T.student->ComboCount < hits) DojoMark3 = 0;
}

// Tied to the single frame FrameCount - 2 of actions 17 and 18 with ThrowPhase 3, so one throw
// counts once.
bool ThrowCounts() {
    return In(T.sAction, {17, 18}) && T.sFrameNo == T.sFrameCount - 2 && T.student->ThrowPhase == 3;
}

// The counted steps score here because the student's success puts the master into a hit state, and
// hit ticks skip the step's own rule.
void CountedReaction(int32_t step) {
    switch (step) {
    case 22:
        if (ThrowCounts()) DojoCount += 1;
        SetTextF("うっ・・・あと%d回", 3 - DojoCount);
        break;
    case 28:
        // Counted when the master is, or was just before, in action 44 with SideBlowCounter at ±1.
        if ((T.mAction == 44 || T.mPrevAction == 44) && T.master &&
            (T.master->SideBlowCounter == 1 || T.master->SideBlowCounter == -1))
            DojoCount += 1;
        SetTextF("うっ・・・あと%d回", 2 - DojoCount);
        break;
    case 36:
        ForgetCombo(5);
        if (CountCombo(T.student->AfterimageOn != 0, 5)) DojoCount += 1;
        SetTextF("や、やるな・・・あと%d回", 5 - DojoCount);
        break;
    case 38:
        ForgetCombo(10);
        if (CountCombo(T.student->SuperTimer != 0, 10)) DojoCount += 1;
        SetTextF("や、やるな・・・あと%d回", 5 - DojoCount);
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------------ steps 21..38
void StepLessons(int32_t step) {
    // Read once per tick before the switch, from GroundMaster.
    const bool ground = MasterOnGround();
    switch (step) {
    case 21:
        Talk("ガード不能技(投げ)について説明しよう\n相手の近くで←or→＋小Ｐ＋大Ｐと入力すれば、全キャラ共通で投げが出る\n他に各キャラ固有のコマンド投げも存在する",
             22, kRound | kIcon, 8);
        break;
    case 22:
        // Each refill flag is set on every tick of the step, so it follows whichever step runs.
        TrainingRefill = 0;
        SetTextF("それでは、私を投げてみなさい\n相手の近くで←or→＋小Ｐ＋大Ｐ\nあと%d回", 3 - DojoCount);
        OpenWindow();
        T.req = 0;
        if (ThrowCounts()) DojoCount += 1;
        // Fighter 21 skips the count. The ball lesson (23, 24) runs only when the master is
        // fighter 7. Any other master goes straight to 25.
        if (DojoCount >= 3 || T.sFighterNo == 21) Exit(T.mFighterNo == 7 ? 23 : 25, kCount, 8);
        break;
    case 23:
        SetText("次は球を避ける訓練だ");
        OpenWindow();
        T.req = kBall;
        // Wraps the master's frame counter from 18 back to 6, so the ball action keeps looping
        // frames 6..17 while it speaks.
        if (T.frameCounter >= 18) T.frameCounter = 6;
        if (Advance(true)) Exit(24, kCount | kRound | kReq | kAct | kIcon, 0);
        break;
    case 24: {
        // A count of 0 or below shows 5.
        SetTextF("5発連続でよけきるのだ\nあと%d回", DojoCount > 0 ? 5 - DojoCount : 5);
        OpenWindow();
        // Beyond 900 px the master steps in on the ground. Between 700 and 900 px it walks on the
        // ground or throws in the air. Nearer it throws.
        if (T.d > 810000) {
            if (ground) T.req = kStepIn;
        } else if (T.d > 490000) {
            T.req = ground ? WalkToward() : kBall;
        } else {
            T.req = kBall;
        }
        // Only while neither companion of the master is active. After a ball, once the frame
        // counter passes 5, it switches to the high or low ball by even or odd seconds. Clearing
        // InAction lets the new request take hold.
        if (T.master && T.master->Opt1Phase == 0 && T.master->Opt2Phase == 0) {
            const int32_t other = T.r % 2 == 0 ? kBallLow : kBallHigh;
            if (T.mPrevAction == kBall && T.frameCounter > 5) {
                T.req = other;
                Player1.InAction = Player2.InAction = 0;
            } else {
                T.req = kBall;
            }
        }
        const auto touched = [](int32_t a) { return In(a, {5, 23, 6, 24, 43, 3, 22}); };
        // The first tick of a touch or guard sets -1, so six dodges then reach 5. The text keeps
        // showing 5 until the count is above 0.
        if (touched(T.sAction) && !touched(T.sPrevAction)) {
            DojoCount = -1;
        } else if (T.master && ((T.master->Opt1Phase == 4 && T.master->Opt1FrameCounter == 1) ||
                                (T.master->Opt2Phase == 4 && T.master->Opt2FrameCounter == 1))) {
            DojoCount += 1;
        }
        if (DojoCount >= 5) Exit(25, kCount | kRound | kReq | kAct, 8);
        break;
    }
    case 25:
        Talk("次は相殺について説明しよう。\n同じ技同士がぶつかるとノーダメージで仕切り直しになるぞ。", 26,
             kCount | kRound | kReq | kAct | kIcon, 0);
        break;
    case 26:
        OpenWindow();
        if (StudentHit5(T.sAction)) {
            SetText("タイミングをうまく合わせろ");
            T.req = 0;
        } else {
            SetTextF("私と同じ技を出して相殺するんだ。\nあと%d回", 2 - DojoCount);
            if (T.d > 490000) {
                if (ground) T.req = kStepIn;
            } else if (T.d > 90000 && ground) {
                T.req = WalkToward();
            } else {
                static const int32_t kPick[4] = {8, 11, 29, 26};
                const int32_t c = kPick[T.r % 4];
                // Leaves the master's own request in place when the pick equals its previous
                // action.
                if (T.mPrevAction != c) T.req = c;
            }
        }
        // A clash counts on a tick where both fighters connected and both hit stops stand at
        // exactly half their Strength.
        if (T.master && T.student->HitStop == T.student->Strength / 2 && T.master->HitStop == T.master->Strength / 2 &&
            T.student->AttackConnected == 1 && T.master->AttackConnected == 1)
            DojoCount += 1;
        // Fighter 21 moves on without counting.
        if (DojoCount >= 2 || T.sFighterNo == 21) Exit(27, kCount | kRound, 0);
        break;
    case 27:
        TrainingRefill = 0;
        SetText("横飛ばし技について説明しよう。\nヒットさせれば、相手を画面端にふっとばしてはりつける攻撃が横飛ばし技だ。\nはりついている相手には追撃が可能だ");
        AppendNameAndSentence(SideBlowSentence(T.sFighterNo));
        OpenWindow();
        T.req = kActionWin;
        if (Advance(true)) Exit(28, kCount | kRound | kReq | kAct | kIcon, 0);
        break;
    case 28: {
        TrainingRefill = 0;
        SetTextF("私を横飛ばしではりつけてみろ。あと%d回", 2 - DojoCount);
        OpenWindow();
        const int32_t n = T.sFighterNo;
        // Skips the drill for fighters without a side blow, or without the skill bit their side
        // blow needs.
        const bool none = In(n, {10, 11, 13, 21}) || (n == 7 && !(T.sSkills & 0x400)) ||
                          (n == 8 && !(T.sSkills & 0x2000)) || (n == 9 && !(T.sSkills & 0x800));
        if (DojoCount >= 2 || none) Exit(29, kCount | kRound | kIcon, 0);
        break;
    }
    case 29: {
        static const char* const kPages[4] = {
            "そろそろ気がついているだろうが、Vitalゲージについて説明しよう。\n黄緑色のHPゲージの上にある赤い細いゲージがそれだ。\n攻撃ボタンを押す度に減っているのが分かるだろう。",
            "このゲージが０になると、疲れて動きがにぶるので注意が必要だ。\n時間経過でゲージは徐々に回復するが、何もしないで休むことで、より早く回復するぞ。",
            "他に、相手の攻撃をガードしたり、ブロッキングが成功した時に\nより多くVitalゲージは回復する。",
            "攻めるだけでなく、時には相手の出方を待つことも戦略として重要だ。"};
        TrainingRefill = 0;
        // Clamps DojoCount to 0..3 so the page index stays inside kPages.
        const int32_t page = DojoCount < 0 ? 0 : (DojoCount > 3 ? 3 : DojoCount);
        SetText(kPages[page]);
        OpenWindow();
        if (!Advance(true)) break;
        // Pages 0..2 advance by bumping DojoCount and retyping. A confirm on page 3 goes to 31.
        if (DojoCount <= 2) {
            DojoCount += 1;
            MessageWindow1.Shown = 1;
            ContinueIconPulse = 0;
        } else {
            Exit(31, kCount | kRound | kIcon, 0);
        }
        break;
    }
    case 31:
        SetText("攻撃を受ける瞬間に、相手方向に方向ボタンを押すことでブロッキングができる\n下段攻撃に対しては↓入力だ\n投げはブロッキング不能なので注意しよう");
        AppendText("\nブロッキングが成功すれば、相手の攻撃を無効化でき、反撃のチャンスだ。");
        OpenWindow();
        T.req = kActionWin;
        if (Advance(true)) Exit(32, kCount | kRound | kReq | kAct | kIcon, 0);
        // If Advance exited to 32 on this tick, ProgressValue is already 32 and this is skipped.
        // Otherwise a student without skill bit 0x4 goes on to 33 straight away.
        if (ProgressValue == 31 && !(T.sSkills & 0x4)) Exit(33, kIcon, 0);
        break;
    case 32:
        OpenWindow();
        if (!StudentHit5(T.sAction)) {
            SetTextF("ブロッキングするのだ\nあと%d回", 10 - DojoCount);
            if (T.d > 250000) {
                if (ground) T.req = kStepIn;
            } else if (T.d > 62500 && ground) {
                T.req = WalkToward();
            } else {
                static const int32_t kPick[5] = {26, 30, 34, 29, 15};
                T.req = kPick[T.r % 5];
            }
            // Overrides the pick with 38 when a jump counter reaches 7.
            if (JC(0) == 7 || JC(1) >= 7 || JC(2) >= 7) T.req = 38;
        } else {
            SetText("なってない。しっかりと相手方向にレバーを入れるんだ。");
            T.req = 0;
        }
        // Counts while the student is in action 51 or 52 and the master's hit stop equals its full
        // Strength.
        if (In(T.sAction, {51, 52}) && T.master && T.master->HitStop == T.master->Strength && T.master->AttackConnected)
            DojoCount += 1;
        if (DojoCount >= 10) Exit(33, kCount | kRound | kReq | kAct, 0);
        break;
    case 33:
        Talk("ガード中に昇竜コマンド＋ＰorＫで一定時間無敵のガードキャンセル技が出せる", 34, kCount | kRound | kReq | kAct | kIcon,
             0);
        break;
    case 34:
        OpenWindow();
        if (StudentHit5(T.sAction)) {
            SetText("ガードがあまいぞ");
            T.req = 0;
        } else {
            SetTextF("ガード中に昇竜コマンドだ\nあと%d回", 2 - DojoCount);
            if (ground) {
                if (T.d > 160000) {
                    T.req = WalkToward();
                } else if (T.d >= 90000) {
                    T.req = JumpToward();
                } else {
                    static const int32_t kPick[4] = {26, 30, 34, 11};
                    const int32_t k = static_cast<int32_t>(T.r % 5);
                    // The pick uses r % 5 against a four-entry table. Residue 4 selects the low
                    // ball for master 7, or 55 for others.
                    T.req = k < 4 ? kPick[k] : (T.mFighterNo == 7 ? kBallLow : 55);
                }
            }
            // Above the ground means a PosY below GroundY.
            const bool studentUp = T.student->PosY < T.student->GroundY;
            // Makes the master kick when a jump counter is exactly 3 and the student is up, or
            // exactly 7 and the student is on the ground.
            if ((AnyJCExactly(3) && studentUp) || (AnyJCExactly(7) && !studentUp)) T.req = kJumpKick;
        }
        if (T.student->GuardCancel && T.sFrameNo == 1) DojoCount += 1;
        // A student without skill bit 0x2 moves on without the drill.
        if ((DojoCount >= 2 && T.student->FrameCounter == 0) || !(T.sSkills & 0x2))
            Exit(35, kCount | kRound | kIcon, 0);
        break;
    case 35: {
        TrainingRefill = 1;
        SetText("今度はＢｍｏｄｅ限定のエリアルコンボだ。\n打ち上げ技で相手を浮かせ、ハイジャンプ(↓↑)して追い討ちを\nヒットさせればエリアルに移行するぞ");
        OpenWindow();
        T.req = kActionWin;
        // The icon shows here, but confirming uses Advance(false) below.
        IconWhenComplete();
        const ComboRow* row = FindCombo(T.sFighterNo);
        // hasSentence is false for fighter 15 and for any number without a row, so only the name
        // line is appended.
        const bool hasSentence = row && T.sFighterNo != 15;
        AppendNameAndSentence(hasSentence ? row->launcher : nullptr);
        // The skip keeps the window open and the pose unchanged, so step 37 follows without
        // closing the text first.
        if (hasSentence && SkillSkip(row->skipB)) {
            Exit(37, kKeepOpen, kPoseKeep);
            break;
        }
        // Checked after the skill skip, so a student outside B mode also goes straight to 37.
        if (NotBMode()) {
            Exit(37, kRound | kIcon, 0);
            break;
        }
        if (Advance(false)) Exit(36, kCount | kRound | kReq | kAct | kIcon, 0);
        break;
    }
    case 36: {
        TrainingRefill = 1;
        ForgetCombo(5);
        SetTextF("エリアルで５ヒット以上のコンボを決めろ！\nあと%d回", 5 - DojoCount);
        OpenWindow();
        const ComboRow* row = FindCombo(T.sFighterNo);
        const bool hasSentence = row && row->example != nullptr;
        AppendNameAndSentence(hasSentence ? row->example : nullptr);
        if (hasSentence && SkillSkip(row->skipC)) {
            // As in step 35, but tested against the example's skill bits.
            Exit(37, kKeepOpen, kPoseKeep);
            break;
        }
        if (NotBMode()) {
            Exit(37, kRound, 0);
            break;
        }
        if (DojoCount >= 5) Exit(37, kCount | kRound, 0);
        break;
    }
    case 37:
        TrainingRefill = 1;
        SetText("Ｇｍｏｄｅ限定のオリコンをマスターするのだ。\nゲージが二本以上ある時に小Ｐ＋小Ｋor大Ｐ＋大Ｋでオリコンが発動する。");
        OpenWindow();
        T.req = kActionWin;
        IconWhenComplete();
        // Outside G mode the student jumps straight to Rec&Play (97).
        if (NotGMode()) {
            Exit(97, kCount | kRound | kReq | kAct | kIcon, 0);
            break;
        }
        if (Advance(false)) Exit(38, kCount | kRound | kReq | kAct | kIcon, 0);
        break;
    case 38:
        TrainingRefill = 1;
        ForgetCombo(10);
        SetTextF("オリコンで１０ヒット以上のコンボを決めろ\nあと%d回", 5 - DojoCount);
        OpenWindow();
        // The count comes only from CountedReaction(38), which runs on the ticks the master is
        // hit.
        if (DojoCount >= 5) Exit(97, kCount | kRound | kReq | kAct, 0);
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------------ Rec&Play and the exam talk
void StepRecPlay(int32_t step) {
    // While a master exists, the tick sets DummyMode 3, clears ControlDigits and resets RecIndex.
    // With ControlDigits 0, the next tick's snapshot finds no master, as long as the student side
    // is also human-controlled, so the reset runs only once.
    if (step == 97) {
        TrainingRefill = 1;
        SetTextF("Recトレーニングだ。%d\n私の動きをRec&Playで組み手ができるぞ", static_cast<int32_t>(RecIndex));
        OpenWindow();
        if (T.master) {
            T.master->DummyMode = 3;
            T.master->ControlDigits = 0;
            RecIndex = 0;
            T.master->InAction = 0;
        }
        // Once RecIndex passes 253, the visit moves to 98. Sides in DummyMode switch to 4, and
        // both lives are refilled.
        if (RecIndex > 253) {
            ProgressValue = 98;
            MatchRound = 0;
            for (FighterState* f : {&Player1, &Player2})
                if (f->DummyMode != 0) f->DummyMode = 4;
            MessageWindow1.Shown = 0;
            for (FighterState* f : {&Player1, &Player2}) {
                f->InAction = 0;
                f->Life = static_cast<int32_t>(f->MaxLife);
            }
        }
    } else if (step == 98) {
        SetText("Play\nどちらかの体力が尽きるまでとことんやるぞ！");
        TrainingRefill = 0;
        // Play lasts until either life drops below 1. Each side left in a DummyMode then goes back
        // to mode 0 with ControlDigits 2.
        if (Player1.Life < 1 || Player2.Life < 1) {
            ProgressValue = 99;
            MatchRound = 0;
            for (FighterState* f : {&Player1, &Player2}) {
                if (f->DummyMode != 0) {
                    f->DummyMode = 0;
                    f->ControlDigits = 2;
                }
            }
            MessageWindow1.Shown = 0;
            Player1.InAction = Player2.InAction = 0;
        }
    } else if (step == 99) {
        SetText("うむ。ここまで厳しい鍛錬によく耐えたな\nお前ほど根性のある奴は珍しい\nよし、特別に私が相手になってやろう");
        OpenWindow();
        T.req = kActionWin;
        // Resets the counters of the side opposite HumanSide, meaning player 1's when HumanSide is
        // above 1.
        if (HumanSide > 1) FResetActionCounters();
        else SResetActionCounters();
        if (Advance(true)) {
            // Confirming refills both lives and marks both sides' ActionDone. It then goes to 100,
            // which has no rule of its own.
            for (FighterState* f : {&Player1, &Player2}) {
                f->WinCount = 0;
                f->Life = static_cast<int32_t>(f->MaxLife);
                f->ActionDone = 1;
            }
            MatchRound = 0;
            ProgressValue = 100;
            MessageWindow1.Shown = 0;
            T.pose = 8;
            T.req = 0;
            ContinueIconPulse = 0;
        }
    }
}

// ------------------------------------------------------------------ the exam (101..104)
void EndVisit() {
    // Sets 105, so no rule or exam step runs after this.
    DojoCount = 0;
    ContinueIconPulse = 0;
    ProgressValue = kLastStep;
}

void Step101() {
    TrainingRefill = 0;
    SetText("さぁ、どこからでもかかって来なさい！！");
    OpenWindow();
    // The exam begins the first time the master shows a hit state after the text is complete.
    // ControlDigits 1 then puts it under computer control.
    if (T.master && MasterHitState(T.mAction) && TextComplete()) {
        ProgressValue = 102;
        MessageWindow1.Shown = 0;
        T.master->ControlDigits = 1;
    }
}

// Keeps the window closed and the master computer-driven on every tick. Nothing here moves to 103
// or 104.
void Step102() {
    TrainingRefill = 0;
    MessageWindow1.Shown = 0;
    if (T.master) T.master->ControlDigits = 1;
}

// The talking stance: the win pose repeats its frames 9..13 while the master speaks.
void TalkingStance() {
    // Example: pose 14 while typing goes back to 9, so frames 9..13 repeat until the text is
    // complete.
    if (T.mAction == kActionWin && T.pose >= 14 && TextTyping()) T.pose = 9;
}

void Step103() {
    TrainingRefill = 1;
    TalkingStance();
    // All eleven bits 0x1..0x400 must be set for the full-mastery text and the item.
    bool allSkills = true;
    for (int32_t b = 1; b < 0x800; b <<= 1)
        if (!(T.sSkills & b)) allSkills = false;
    SetText(allSkills ? "うむ・・・見事だ。\nもう私から教えることは何もない。\nこれからは実戦で己を磨いていくのだ。\n次は、同じ格闘家として相見えよう。"
                      : "うむ・・・見事だ。\nだが、おまえには、まだ覚えなくてはならないことがある。\nその時まで、此処で待っているぞ。");
    // Shown is 0 only on the first tick of the step, because the block then sets 1. The item, the
    // sound and the life change therefore happen once.
    if (MessageWindow1.Shown == 0) {
        if (allSkills && T.master) {
            // The item goes 200 px from the master against its Facing value, at the master's
            // height.
            AddItemObject(T.master->PosX - T.master->Facing * 200, T.master->PosY, 51);
            if (T.masterSide == 1) PlayFop("common\\I0\\stage\\91_Hit001.ot");
            else PlaySop("common\\I0\\stage\\91_Hit001.ot");
        }
        MessageWindow1.Shown = 1;
        T.pose = 0;
        if (T.master) {
            T.master->ControlDigits = 2;
            T.master->InAction = 0;
            // The master is left with Life 1 and ControlDigits 2 while it speaks.
            T.master->Life = 1;
        }
    }
    T.req = kActionWin;
    IconWhenComplete();
    // Small punch ends the visit once the text is complete. sHeld is not tested here.
    if (T.sReq == kReqSmallPunch && TextComplete()) EndVisit();
}

void Step104() {
    TrainingRefill = 1;
    TalkingStance();
    SetText("まだまだ、だな。\n鍛え直して来い。\nいつでも再戦を受けるぞ。");
    if (MessageWindow1.Shown == 0) {
        MessageWindow1.Shown = 1;
        if (T.master) T.master->ControlDigits = 2;
    }
    T.req = kActionWin;
    IconWhenComplete();
    if (T.sReq == kReqSmallPunch && TextComplete()) EndVisit();
}

// ------------------------------------------------------------------ the hit reaction
void PainReaction(int32_t step) {
    // Up to step 20 the line depends on the master's stun length. From step 21 the counted steps
    // score instead.
    if (step <= 20) {
        SetText(T.mStun >= 5 ? kDojoTextHurts : kDojoTextOuch);
    } else if (In(step, {22, 28, 36, 38})) {
        CountedReaction(step);
    } else {
        SetText(TextTyping() ? kDojoTextHurts : kDojoTextGoodPunch);
    }
    MessageWindow1.Red = kPainRed;
    MessageWindow1.Green = kPainGreen;
    OpenWindow();
}

// Steps 0, 39..96 and 100 match no branch and run no rule.
void StepRule(int32_t step) {
    if (step == 1) Greeting();
    else if (step >= 2 && step <= 10) StepBasics(step);
    else if (step >= 11 && step <= 20) StepGuards(step);
    else if (step >= 21 && step <= 38) StepLessons(step);
    else if (step >= 97 && step <= 99) StepRecPlay(step);
}

void TakeSnapshot() {
    T = DojoTick{};
    // Player 1 is tested first. When both are human, masterSide stays 0 and the student is
    // HumanSide.
    if (Player1.ControlDigits % 10 != 0) T.masterSide = 1;
    else if (Player2.ControlDigits % 10 != 0) T.masterSide = 2;
    // Without a master (Rec&Play) the student is the human side.
    const int studentSide = T.masterSide != 0 ? 3 - T.masterSide : (HumanSide > 1 ? 2 : 1);
    // Fighter(side) is taken by reference, so student and master point at live state for the whole
    // tick.
    T.student = &Fighter(studentSide);
    T.master = T.masterSide != 0 ? &Fighter(T.masterSide) : nullptr;
    const FighterState& s = *T.student;
    T.sAction = s.Action;
    T.sPrevAction = s.PrevAction;
    T.sReq = s.RequestedAction;
    T.sHeld = s.SameButtonHeld != 0;
    T.sFrameNo = s.FrameNo;
    T.sFrameCount = s.FrameCount;
    T.sFighterNo = s.FighterNo;
    T.sSkills = s.Skills;
    if (T.master) {
        const FighterState& m = *T.master;
        T.mFighterNo = m.FighterNo;
        T.mAction = m.Action;
        T.mPrevAction = m.PrevAction;
        T.mReq = m.RequestedAction;
        T.mStick = m.Stick;
        T.mButton = m.Button;
        T.mFrameCounter = m.FrameCounter;
        T.mPose = m.PoseFrameCounter;
        T.mStun = m.StunLength;
    } else {
        T.mFighterNo = T.mAction = T.mPrevAction = T.mReq = T.mStick = T.mButton = 0;
        T.mFrameCounter = T.mPose = T.mStun = 0;
    }
    // The working copies start from the master's own values. A tick whose rule does not touch them
    // therefore writes them back unchanged.
    T.req = T.mReq;
    T.frameCounter = T.mFrameCounter;
    T.pose = T.mPose;
    // The difference is taken in int64_t so that squaring it cannot overflow 32 bits.
    const int64_t dx = static_cast<int64_t>(Player1.PosX) - Player2.PosX;
    const int64_t dy = static_cast<int64_t>(Player1.PosY) - Player2.PosY;
    T.d = dx * dx + dy * dy;
    const int64_t now = platform::TimeSeconds();
    // Negative clock readings are made positive, so r % n stays in 0..n-1.
    T.r = now < 0 ? -now : now;
}

// Button and Stick are written back from the snapshot unchanged. Only the request, frame counter
// and pose carry the rules' changes.
void WriteBack() {
    if (!T.master) return;
    FighterState& m = *T.master;
    // While the master is in DummyMode 3 or 4, its input is left as it is.
    if (m.DummyMode == 3 || m.DummyMode == 4) return;
    m.Button = T.mButton;
    m.Stick = T.mStick;
    m.RequestedAction = T.req;
    m.FrameCounter = T.frameCounter;
    m.PoseFrameCounter = T.pose;
}

}  // namespace

// ------------------------------------------------------------------ public
int32_t DojoLessonNumber(int32_t step) {
    // A step without a row returns itself, for example 1 gives 1.
    const LessonRow* r = FindLesson(step);
    return r ? r->lesson : step;
}

const char* DojoLessonTitle(int32_t step) {
    const LessonRow* r = FindLesson(step);
    return r ? r->title : nullptr;
}

// Example with bound 40: from 7, down gives 8, which has no title. The cursor then moves again to
// 9, and 9 % 10 == 9 takes it to 11. From 13, up gives 12, also untitled, so the cursor moves
// again to 11.
int32_t DojoBrowse(int32_t cursor, int32_t request, int32_t bound) {
    if (request == kReqUp && cursor > 2) cursor -= 1;
    else if (request == kReqDown && cursor < bound) cursor += 1;
    // Any titled step in 2..101 is returned as it is.
    if (cursor >= 2 && cursor <= kCursorTop && DojoLessonTitle(cursor)) return cursor;
    // Off a lesson start: the cursor moves once more, past the steps without a lesson.
    if (request == kReqDown) {
        if (cursor < kCursorTop) cursor += 1;
        // The checks run in order. A cursor ending in 9 skips two steps, so it passes the multiple
        // of 10 as well, and 38..96 jumps to 97.
        if (cursor % 10 == 9) cursor += 2;
        if (cursor % 10 == 0) cursor += 1;
        if (cursor >= 38 && cursor <= 96) cursor = 97;
    } else if (request == kReqUp) {
        if (cursor > 1) cursor -= 1;
        if (cursor % 10 == 0) cursor -= 3;
        if (cursor % 10 == 9) cursor -= 2;
        // Moving up from 97 lands on 96, which falls in 38..96 and becomes 37.
        if (cursor >= 38 && cursor <= 96) cursor = 37;
    }
    return cursor;
}

// One dojo tick: snapshot, then either the hit reaction or the step's rule, then the exam steps,
// then the write-back.
void DojoLesson() {
    TakeSnapshot();
    const int32_t step = ProgressValue;
    if (step <= 10) {
        // Up to step 10, any master action other than standing or the win pose counts as a hit.
        T.hit = T.master && T.mAction != kActionStand && T.mAction != kActionWin;
        if (T.hit) {
            PainReaction(step);
        } else {
            // A standing master is put into the win pose so it talks in that stance.
            if (T.mAction == kActionStand) T.req = kActionWin;
            TalkingStance();
            StepRule(step);
            TalkColour();
        }
        // The refill is off up to step 10 whatever the rule did.
        TrainingRefill = 0;
    } else if (step <= 100) {
        // Set before the rule, so each rule's own TrainingRefill write wins.
        TrainingRefill = 1;
        TalkingStance();
        T.hit = T.master && MasterHitState(T.mAction);
        if (T.hit) {
            PainReaction(step);
        } else {
            StepRule(step);
            TalkColour();
        }
    }
    // The exam checks are separate ifs. A move to 102 made by Step101 therefore runs Step102 on
    // the same tick.
    if (ProgressValue == 101) Step101();
    if (ProgressValue == 102) Step102();
    if (ProgressValue == 103) Step103();
    if (ProgressValue == 104) Step104();
    // Runs on every tick, including 105, and only changes the master.
    WriteBack();
}
