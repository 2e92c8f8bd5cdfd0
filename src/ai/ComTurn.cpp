// The computer turn: pre-fight message, then the side step of the computer-driven side.
#include "ai/ComTurn.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "ai/ComMembers.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "platform/Clock.h"
#include "state/SceneState.h"
#include "state/SceneRecords.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "story/Dialogue.h"
#include "state/DramaState.h"
#include "state/RoundState.h"
#include "flow/ModeThreads.h"
#include "render/Hud.h"
#include "territory/Round.h"

namespace {

constexpr int32_t kActionIntro = 47;
constexpr int32_t kActionThrown = 57;
constexpr int32_t kBalloonFont = 26;
constexpr int32_t kBalloonTop = 70;
constexpr int32_t kStuckLimit = 30;
constexpr int64_t kOptionGuardRange2 = 100000;   // about 316 px across
constexpr int64_t kOptionRetreatRange2 = 40000;  // 200 px around a waiting companion

bool ComputerDriven(const FighterState& f) { return f.ControlDigits % 10 != 0; }

// Punches and kicks (and their crouching and air forms) that dismiss the pre-fight message.
bool IsDismissPress(int32_t req) {
    switch (req) {
    case 7: case 8: case 10: case 11:
    case 26: case 27: case 29: case 30:
    case 37: case 38: case 40: case 41: return true;
    default: return false;
    }
}

int32_t TextLength(const MessageWindow& w) {
    std::lock_guard<std::mutex> lock(TextWindowLock);
    return static_cast<int32_t>(strnlen(w.Text, sizeof w.Text));
}

// The pre-fight phase: message, harmless fighters, start test.
void PreFight(int humanSide, MessageWindow& channel) {
    bool shown = false;
    const bool excluded = StoryStage == 1 || StoryStage == 18 || (StoryStage == 2 && RoomNo == 0);
    if (!excluded) {
        if (RoundCount >= 2 && GameMode == 3) {
            char banner[256];
            FormatStageBanner(banner, sizeof banner, RoundCount);
            shown = true;
            SetMessage(banner, 1);
        } else {
            shown = TalkBeforeBattle() != 0;
        }
    }
    Player1.Invulnerable = 1;
    Player2.Invulnerable = 1;
    Paused = 0;
    Player1.Freeze = 0;
    Player2.Freeze = 0;

    const FighterState& human = Fighter(humanSide);
    if (human.SameButtonHeld != 0) return;
    if (shown && !IsDismissPress(human.RequestedAction)) return;
    const int32_t len = TextLength(channel);
    const int32_t s = channel.Shown.load();
    if (s == 0 || s >= len) {
        channel.Shown.store(0);
        FightStarted = 1;
        ClockStartTime = static_cast<int32_t>(platform::TimeMs());
        TintClockStart = ClockStartTime.load();
    } else {
        channel.Shown.store(len);
    }
}

// The side's member, by fighter code.
struct MemberEntry {
    const char* id;
    ComMemberFn fn;
};
// The order of the comparisons is the game's; the first equal code wins. Fighter 8A has a second
// member for its burst form (form 1).
const MemberEntry kMembers[] = {
    {"1A", ComAI1A},  {"3A", ComAI3A},  {"4A", ComAI4A},  {"5A", ComAI5A},  {"7A", ComAI7A},
    {"9A", ComAI9A},  {"12A", ComAI12A}, {"13A", ComAI13A}, {"10A", ComAI10A}, {"6A", ComAI6A},
    {"8A", ComAI8A},  {"11A", ComAI11A}, {"14A", ComAI14A}, {"16A", ComAI16A}, {"18A", ComAI18A},
    {"19A", ComAI19A}, {"15A", ComAI15A}, {"17A", ComAI17A}, {"20A", ComAI20A}, {"21A", ComAI21A},
};

// Away from the opponent (2 when the opponent stands left of us, else 1).
int32_t Away(const FighterState& me, const FighterState& op) { return me.PosX > op.PosX ? 2 : 1; }
int32_t DownAway(const FighterState& me, const FighterState& op) { return me.PosX > op.PosX ? 21 : 20; }

int64_t Sq(int64_t v) { return v * v; }

}  // namespace

int32_t ComRandom(int side) { return side == 2 ? FrameRandom - 1 : static_cast<int32_t>(FrameRandom); }

bool ComGate(int side, int32_t residue) {
    if (GameMode == 0) return residue <= ComLevel;
    return residue <= Fighter(side).Level;
}

void FormatStageBanner(char* buf, int size, int32_t n) {
    const char* fmt = "This is %dth stage.\nPress 小Ｐ";
    if (n % 10 == 1 && n % 100 != 11)
        fmt = "This is %dst stage.\nPress 小Ｐ";
    else if (n % 10 == 2 && n % 100 != 12)
        fmt = "This is %dnd stage.\nPress 小Ｐ";
    else if (n % 10 == 3 && n % 100 != 13)
        fmt = "This is %drd stage.\nPress 小Ｐ";
    std::snprintf(buf, static_cast<size_t>(size), fmt, n);
}

ComMemberFn ComMemberFor(const char* fighterId, int32_t form) {
    for (const MemberEntry& e : kMembers)
        if (std::strcmp(fighterId, e.id) == 0) {
            if (e.fn == ComAI8A && form == 1) return ComAI8AForm1;
            return e.fn;
        }
    return ComAIDefault;
}

void ComTurn() {
    int comSide = 0;
    if (ComputerDriven(Player1))
        comSide = 1;
    else if (ComputerDriven(Player2))
        comSide = 2;
    if (comSide == 0) return;  // no computer side: nothing to drive
    const int humanSide = comSide == 1 ? 2 : 1;

    MessageWindow& channel = HumanSide > 1 ? MessageWindow1 : MessageWindow2;
    channel.FontSize = kBalloonFont;
    channel.Top = kBalloonTop;
    channel.Red = 100;
    channel.Green = 150;
    channel.Blue = 100;

    if (FightStarted == 0) PreFight(humanSide, channel);
    if (FightStarted != 1) return;
    if (ComputerDriven(Player1)) {
        const int32_t a = Player1.Action;
        if (a != kActionNone && a != kActionIntro) FComStep();
    } else if (ComputerDriven(Player2)) {
        const int32_t a = Player2.Action;
        if (a != kActionNone && a != kActionIntro) SComStep();
    }
}

void FComStep() { ComStep(1); }
void SComStep() { ComStep(2); }

void ComStep(int side) {
    side = side == 2 ? 2 : 1;
    FighterState& me = Fighter(side);
    FighterState& op = OtherFighter(side);

    // 1. Random number and raw distance.
    const int32_t rnd = ComRandom(side);
    const int64_t d2 = Sq(static_cast<int64_t>(Player1.PosX) - Player2.PosX) +
                       Sq(static_cast<int64_t>(Player1.PosY) - Player2.PosY);

    // 2. A block or super-mode action that connected lets go at half its frames.
    {
        const int32_t a = me.Action;
        if ((a == 51 || a == 52 || me.SuperHalf) && me.FrameCounter >= me.FrameCount / 2 && me.LastHitAttack == a)
            me.InAction = 0;
    }

    // 3. The fighter's own decisions.
    if (!me.HeldByGrab && me.Action != kActionThrown) ComMemberFor(me.FighterId, me.Form)(side, rnd);

    // 4. Nothing during the first two seconds of a round - a territory round or the fight's own
    // round - on the round clock. Where the clock stands (the dojo, training, a mode whose fight
    // phase keeps it at 0) there is no hold: it would keep the fighter still for good.
    const bool roundRuns = hThread.StillRunning() || FightRoundRuns != 0;
    if (roundRuns && GameMode != -2 && GameMode != 1 && RoundClockRuns() && ClockSeconds < 2) {
        me.InAction = 0;
        me.RequestedAction = 0;
    }

    // 5. Requests the fighter's position does not allow.
    {
        const bool grounded = me.PosY >= me.GroundY || me.OnGround;
        const bool airborne = me.PosY != me.GroundY && !me.OnGround;
        int32_t r = me.RequestedAction;
        if (grounded && ((r >= 37 && r <= 42) || (r >= 51 && r <= 54))) r = 0;
        if (airborne) {
            const bool allowed = r == 5 || r == 6 || (r >= 13 && r <= 18) || r == 23 || r == 24 ||
                                 (r >= 34 && r <= 46) || (r >= 51 && r <= 57) || (r >= 59 && r <= 61) ||
                                 (r >= 70 && r <= 73) || (r >= 78 && r <= 83);
            if (!allowed) r = 0;
        }
        me.RequestedAction = r;
    }

    const bool inAir = me.PosY != me.GroundY && !me.OnGround;

    // 6. Guard against the opponent's attack or its companions.
    {
        const int32_t ofc = op.FrameCounter;
        const int32_t oa = op.Action;
        const int64_t reach = LogicalWidth * 7 / 8;
        const bool attacking = ofc >= 1 && ofc <= op.FrameCount / 2 && oa != 62 && oa != 63 && oa != 25 &&
                               me.FrameCounter == 0 && d2 < reach * reach;
        const bool options = op.Opt1Phase != 0 || op.Opt2Phase != 0;
        if ((attacking || options) && ComGate(side, rnd % 100)) {
            const bool low = op.AttackKind == 2;
            const bool right = me.PosX > op.PosX;
            if (inAir)
                me.Stick = low ? (right ? 66 : 65) : (right ? 54 : 53);
            else
                me.Stick = low ? DownAway(me, op) : Away(me, op);
        }
    }

    // 7. Guard against a companion close by (the direction comes from the opponent fighter).
    if (me.Life > 0 && op.Life > 0 && me.FrameCounter == 0 && ComGate(side, rnd % 100)) {
        const bool near1 = op.Opt1Phase != 0 && Sq(static_cast<int64_t>(me.PosX) - op.Opt1Pos[0]) <= kOptionGuardRange2;
        const bool near2 = op.Opt2Phase != 0 && Sq(static_cast<int64_t>(me.PosX) - op.Opt2Pos[0]) <= kOptionGuardRange2;
        if (near1 || near2) {
            bool low = false;
            if (op.Opt1Phase != 0 && op.Opt1AttackCode / 10 == 2)
                low = true;
            else if (op.Opt2Phase != 0 && op.Opt2AttackCode / 10 == 2)
                low = true;
            me.Stick = low ? DownAway(me, op) : Away(me, op);
        }
    }

    // 8. Player 1 backs away from a waiting companion.
    if (side == 1 && me.Life > 0 && op.Life > 0) {
        auto near = [&](int32_t phase, const Shared<int32_t>* pos) {
            return phase == 2 && Sq(static_cast<int64_t>(me.PosX) - pos[0]) + Sq(static_cast<int64_t>(me.PosY) - pos[1]) <=
                                     kOptionRetreatRange2;
        };
        if (near(op.Opt1Phase, op.Opt1Pos) || near(op.Opt2Phase, op.Opt2Pos)) {
            const bool right = me.PosX > op.PosX;
            me.RequestedAction = op.AttackKind == 2 ? (right ? 21 : 20) : (right ? 2 : 1);
        }
    }

    // 9. A fighter that keeps finishing the same action is shaken out of it.
    if (me.Action == me.FinishedAction) {
        me.StuckTicks += 1;
        if (me.StuckTicks > kStuckLimit) {
            me.StuckTicks = 0;
            int32_t r = rnd % 17;
            if (r < 7) r += 7;
            if (r == 9 || r == 12) r = 34;
            me.RequestedAction = r;
        }
    }

    // 10. Win pose over a beaten opponent.
    if (op.Action == 33 && (me.PosY == me.GroundY || me.OnGround)) me.RequestedAction = 32;
    // 11. Lose pose.
    if (me.Life < 1) me.RequestedAction = 33;
}
