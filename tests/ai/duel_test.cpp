// The headless duel: computer opponents fighting each other through the duel tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "state/FighterState.h"
#include "harness/DuelDriver.h"
#include "platform/Clock.h"
#include "shell/Device.h"
#include "state/ModeFlags.h"
#include "shell/TextWindow.h"
#include "render/Hud.h"
#include "state/DramaState.h"
#include "story/Dialogue.h"

namespace {

struct MatchResult {
    std::vector<harness::DuelTrace> trace;
    std::vector<size_t> starts;  // where each round begins in the trace
    std::vector<int> winners;
};

MatchResult RunMatch(const harness::DuelOptions& options, int rounds, int maxTicks) {
    MatchResult r;
    harness::DuelDriver duel(options);
    for (int i = 0; i < rounds; ++i) {
        duel.StartRound();
        r.starts.push_back(r.trace.size());
        duel.RunRound(maxTicks, &r.trace);
        r.winners.push_back(duel.RoundWinner());
    }
    return r;
}

// A person on player 2's pad: before the fight a small punch held for five ticks (80 ms) every
// twenty; in the fight walks at the opponent and punches when near.
void PersonOnThePad(int64_t tick) {
    const bool press = tick % 20 < 5;
    if (FightStarted != 1) {
        harness::HoldPad(0, 0, press ? std::initializer_list<int>{0} : std::initializer_list<int>{});
        return;
    }
    const int32_t dx = Player1.PosX - Player2.PosX;
    const int toward = dx < 0 ? -1 : 1;
    if (dx > 160 || dx < -160) harness::HoldPad(toward, 0);
    else harness::HoldPad(0, 0, press ? std::initializer_list<int>{0} : std::initializer_list<int>{});
}

TEST(DuelTest, ThreeAAgainstTwoAForThreeRounds) {
    harness::DuelOptions o;
    o.p1 = {"3A", 3, 1};
    o.p2 = {"2A", 2, 0};
    o.hands = PersonOnThePad;
    o.gameMode = 3;             // endless challenge: a stage banner before rounds 2 and 3
    constexpr int kTicks = 3600;
    const MatchResult a = RunMatch(o, 3, kTicks);
    ASSERT_EQ(a.starts.size(), 3u);
    EXPECT_NE(std::strstr(MessageWindow1.Text, "This is 3rd stage."), nullptr);
    // Round 1 has no pre-fight line and starts at once; rounds 2 and 3 wait for two presses (one
    // shows the whole banner, the next starts the fight) and keep the fighters harmless meanwhile.
    EXPECT_EQ(a.trace[0].fightStarted, 1);
    for (int round = 1; round < 3; ++round) {
        const size_t begin = a.starts[static_cast<size_t>(round)];
        const size_t end = round < 2 ? a.starts[static_cast<size_t>(round) + 1] : a.trace.size();
        const harness::DuelTrace* t = &a.trace[begin];
        const int length = static_cast<int>(end - begin);
        int started = -1;
        for (int i = 0; i < length && started < 0; ++i)
            if (t[i].fightStarted == 1) started = i;
        // The person presses every twenty ticks; a round may begin while a press is held, which
        // then counts as the first.
        EXPECT_GE(started, 15) << round;
        EXPECT_LE(started, 61) << round;
        for (int i = 0; i < started; ++i) EXPECT_EQ(t[i].requested[0], 0) << round << " " << i;
    }
    // Both sides act: each requests something other than standing at some tick.
    std::set<int32_t> req1, req2;
    for (const auto& t : a.trace) {
        req1.insert(t.requested[0]);
        req2.insert(t.requested[1]);
    }
    EXPECT_GT(req1.size(), 2u);
    EXPECT_GT(req2.size(), 2u);
    // The same seed gives the same fight tick by tick.
    const MatchResult b = RunMatch(o, 3, 3600);
    ASSERT_EQ(a.trace.size(), b.trace.size());
    EXPECT_TRUE(a.trace == b.trace);
    EXPECT_EQ(a.winners, b.winners);
    // A different seed gives a different fight.
    o.startSeconds += 7;
    const MatchResult c = RunMatch(o, 3, 3600);
    EXPECT_FALSE(a.trace == c.trace);
}

}  // namespace

namespace {

// Each member as the computer side against the default member, one round: it acts, and the same
// seed gives the same fight tick by tick.
TEST(DuelTest, EachMemberAgainstTheDefaultMember) {
    struct Member {
        const char* id;
        int32_t no;
        int32_t form;
    } members[] = {{"1A", 1, 0},   {"4A", 4, 0},   {"7A", 7, 0},   {"9A", 9, 0},   {"12A", 12, 0},
                   {"13A", 13, 0}, {"21A", 21, 0}, {"11A", 11, 0}, {"10A", 10, 0}, {"14A", 14, 0},
                   {"15A", 15, 0}, {"16A", 16, 0}, {"5A", 5, 0},   {"8A", 8, 0},   {"8A", 8, 1},
                   {"6A", 6, 0},   {"17A", 17, 0}, {"18A", 18, 0}, {"19A", 19, 0}, {"20A", 20, 0}};
    for (const Member& m : members) {
        harness::DuelOptions o;
        o.p1 = {m.id, m.no, 1};
        o.p1.form = m.form;
        o.p2 = {"2A", 2, 1};
        o.storyStage = 1;  // no pre-fight line: two computer sides have no one to read it
        const MatchResult a = RunMatch(o, 1, 1200);
        const MatchResult b = RunMatch(o, 1, 1200);
        // With the extra content locked 8A never bursts: the round runs in the form it starts in
        // (so form 1 is driven by its own member throughout).
        if (std::strcmp(m.id, "8A") == 0) {
            harness::DuelDriver duel(o);
            duel.StartRound();
            for (int i = 0; i < 600; ++i) {
                duel.Tick();
                ASSERT_EQ(Player1.Form, m.form) << "tick " << i;
            }
        }
        ASSERT_FALSE(a.trace.empty()) << m.id;
        EXPECT_TRUE(a.trace == b.trace) << m.id << " form " << m.form;
        bool acted = false;
        for (const auto& t : a.trace) acted = acted || t.requested[0] != 0;
        EXPECT_TRUE(acted) << m.id;
    }
}

}  // namespace

namespace {

bool PlainAttack(int32_t a) { return (a >= 7 && a <= 12) || (a >= 26 && a <= 31) || (a >= 37 && a <= 43); }

// Two computer members fight a two-round match through the game's fight tick until player 1 lies
// beaten, by blows that land under the game's own rules: both sides spend ticks in plain attacks
// (the commit step starts what the members request) and plain attacks take life. Where player 1
// is beaten, the game's fight ending puts it down in its lose pose at the slower pace, counts
// player 2's win once, and player 2 takes its win pose; the next round of the match counts
// again. The same seed gives the same fight.
TEST(DuelTest, ComputerMembersFightUntilPlayerOneIsBeaten) {
    struct Pair {
        const char* p1;
        int32_t no1;
        const char* p2;
        int32_t no2;
    } pairs[] = {{"3A", 3, "9A", 9}, {"5A", 5, "14A", 14}, {"16A", 16, "14A", 14}, {"7A", 7, "14A", 14}};
    for (const Pair& pr : pairs) {
        harness::DuelOptions o;
        o.p1 = {pr.p1, pr.no1, 1};
        o.p2 = {pr.p2, pr.no2, 1};
        o.storyStage = 1;  // no pre-fight line: two computer sides have no one to read it
        std::vector<harness::DuelTrace> traces[2];
        for (int run = 0; run < 2; ++run) {
            harness::DuelDriver duel(o);
            int plainTicks[2] = {}, plainHits[2] = {};
            for (int round = 1; round <= 2; ++round) {
                duel.StartRound();
                EXPECT_EQ(MatchRound, round);
                bool hurt[2] = {}, lost = false, won = false, slow = false;
                int n = 0;
                for (; n < 3000 && !duel.RoundOver(); ++n) {
                    const uint32_t before = platform::TimeMs();
                    const int32_t life[2] = {Player1.Life, Player2.Life};
                    const harness::DuelTrace t = duel.Tick();
                    traces[run].push_back(t);
                    for (int s = 0; s < 2; ++s) {
                        if (PlainAttack(t.action[s])) ++plainTicks[s];
                        // A blow of this side's plain attack took the other side's life.
                        if (PlainAttack(t.action[s]) && t.life[1 - s] < life[1 - s]) ++plainHits[s];
                    }
                    hurt[0] = hurt[0] || Player1.Life < Player1.MaxLife;
                    hurt[1] = hurt[1] || Player2.Life < Player2.MaxLife;
                    lost = lost || Player1.Action == 33;
                    won = won || Player2.Action == 32;
                    // The ending's ticks sleep FrameWaitMs x 4.
                    slow = slow || (FrameWaitMul == 4 && platform::TimeMs() - before == 4u * FrameWaitMs);
                }
                ASSERT_TRUE(duel.RoundOver()) << pr.p1 << " against " << pr.p2 << ", round " << round;
                EXPECT_EQ(duel.RoundWinner(), 2) << pr.p1 << " against " << pr.p2;
                EXPECT_TRUE(hurt[0]) << pr.p1;
                EXPECT_LT(Player1.Life, 1) << pr.p1;
                EXPECT_TRUE(lost && won && slow) << pr.p1 << " against " << pr.p2;
                EXPECT_EQ(Player1.Action, 33);
                EXPECT_EQ(Player1.PosY, Player1.GroundY);
                // The win is counted once, however long the poses are held.
                for (int i = 0; i < 60; ++i) duel.Tick();
                EXPECT_EQ(Player2.WinCount, round) << pr.p1 << " against " << pr.p2;
                EXPECT_EQ(Player1.WinCount, 0);
            }
            for (int s = 0; s < 2; ++s) {
                EXPECT_GT(plainTicks[s], 0) << pr.p1 << " against " << pr.p2 << ": side " << s + 1 << " never attacked";
                EXPECT_GT(plainHits[s], 0) << pr.p1 << " against " << pr.p2 << ": side " << s + 1 << " never landed";
            }
        }
        EXPECT_TRUE(traces[0] == traces[1]) << pr.p1 << " against " << pr.p2 << ": the same seed, the same fight";
    }
}

// The computer side stands still through the first two seconds of each round, counted on the
// round clock that the fight tick runs: whatever its member chooses is held back (only the stuck
// breaker, which the hold leaves alone, may shake it), so it stands in its stand action and
// starts no attack of its own choice. Then it fights: its plain attacks start, its blows land on
// the human - who throws one early punch into the air each round and then stands - and the
// game's fight ending counts its win.
TEST(DuelTest, TheComputerStandsStillForTheFirstTwoSecondsOfEachRound) {
    harness::DuelOptions o;
    o.p1 = {"2A", 2, 0};  // the human, on the keyboard
    o.p2 = {"14A", 14, 1};
    o.storyStage = 1;     // no pre-fight line: the fight starts in the first tick
    int64_t roundStart = 0;
    o.hands = [&roundStart](int64_t tick) {
        const int64_t t = tick - roundStart;
        if (t >= 10 && t < 15) harness::HoldKeys(0, 0, {0});
        else harness::HoldKeys(0, 0);
    };
    harness::DuelDriver duel(o);  // versus: the round clock runs
    int64_t ticks = 0;
    for (int round = 1; round <= 2; ++round) {
        roundStart = ticks;
        duel.StartRound();
        int heldTicks = 0, firstChoice = -1, attacks = 0, firstBlow = -1, n = 0;
        bool shaking = false;
        int32_t lastAction = Player2.Action;
        for (; n < 4000 && !duel.RoundOver(); ++n) {
            const int32_t clock = ClockSeconds;  // what the computer's turn reads in this tick
            const int32_t stuck = Player2.StuckTicks;
            const int32_t life = Player1.Life;
            const harness::DuelTrace t = duel.Tick();
            ++ticks;
            ASSERT_EQ(t.fightStarted, 1);
            // The stuck breaker fired (its count wrapped): what it asked for runs from here.
            if (stuck > 0 && Player2.StuckTicks == 0) shaking = true;
            if (clock < 2) {
                ++heldTicks;
                if (!shaking) {
                    EXPECT_EQ(t.requested[1], 0) << "round " << round << ", tick " << n;
                    EXPECT_EQ(t.action[1], 0) << "round " << round << ", tick " << n;
                }
                EXPECT_EQ(t.life[0], life) << "round " << round << ", tick " << n;
            } else if (firstChoice < 0 && t.requested[1] != 0 && Player2.StuckTicks != 0) {
                firstChoice = n;
            }
            if (PlainAttack(t.action[1]) && !PlainAttack(lastAction)) ++attacks;
            lastAction = t.action[1];
            if (firstBlow < 0 && t.life[0] < life) firstBlow = n;
        }
        // Two seconds of 16 ms ticks, then the member's own choices come through.
        EXPECT_GE(heldTicks, 124) << "round " << round;
        EXPECT_LE(heldTicks, 126) << "round " << round;
        EXPECT_GE(firstChoice, heldTicks) << "round " << round;
        EXPECT_LT(firstChoice, heldTicks + 60) << "round " << round;
        EXPECT_GT(attacks, 0) << "round " << round;
        EXPECT_GE(firstBlow, heldTicks) << "round " << round;
        ASSERT_TRUE(duel.RoundOver()) << "round " << round << " after " << n << " ticks";
        EXPECT_EQ(duel.RoundWinner(), 2);
        EXPECT_EQ(Player2.WinCount, round);
    }
}

// The ending puts only player 1 down: when the members beat player 2, player 2 lies in its lose
// pose and the winner poses, but no win is counted and the round is not over.
TEST(DuelTest, PlayerTwoBeatenCountsNoWin) {
    harness::DuelOptions o;
    o.p1 = {"4A", 4, 1};
    o.p2 = {"14A", 14, 1};
    o.storyStage = 1;
    harness::DuelDriver duel(o);
    duel.StartRound();
    int n = 0;
    while (n < 4000 && Player2.Life >= 1) {
        duel.Tick();
        ++n;
    }
    ASSERT_LT(Player2.Life, 1) << "player 2 still stands after " << n << " ticks";
    EXPECT_GT(Player1.Life, 0);
    EXPECT_EQ(duel.RunRound(600), 600);
    EXPECT_FALSE(duel.RoundOver());
    EXPECT_EQ(duel.RoundWinner(), 0);
    EXPECT_EQ(Player1.WinCount + Player2.WinCount, 0);
    EXPECT_EQ(Player2.Action, 33);
    EXPECT_EQ(Player1.Action, 32);
}

// The fight camera runs in the fight tick: a fighter pushed or knocked toward a screen edge pans
// the camera and the world scrolls back, so while both stand the fighters stay on the screen.
TEST(DuelTest, TheCameraKeepsBothFightersOnTheScreen) {
    struct Pair {
        const char* p1;
        int32_t no1;
        const char* p2;
        int32_t no2;
    } pairs[] = {{"16A", 16, "14A", 14}, {"13A", 13, "2A", 2}, {"1A", 1, "2A", 2}, {"3A", 3, "9A", 9}};
    for (const Pair& pr : pairs) {
        harness::DuelOptions o;
        o.p1 = {pr.p1, pr.no1, 1};
        o.p2 = {pr.p2, pr.no2, 1};
        o.storyStage = 1;
        harness::DuelDriver duel(o);
        for (int round = 1; round <= 2; ++round) {
            duel.StartRound();
            for (int n = 0; n < 3000 && Player1.Life > 0 && Player2.Life > 0; ++n) {
                duel.Tick();
                for (int side = 1; side <= 2; ++side) {
                    const int32_t x = Fighter(side).PosX;
                    ASSERT_TRUE(x >= 0 && x <= 1024) << pr.p1 << " against " << pr.p2 << ", round " << round
                                                     << ", tick " << n << ": side " << side << " at x " << x;
                }
            }
        }
    }
}

// A person on player 2's pad against a computer member, playing by what the screen shows a
// quarter of a second late (15 ticks) and holding every press at least five ticks (80 ms).
class PersonAtThePad {
public:
    void operator()(int64_t tick) {
        // What the screen shows now, remembered for the late reaction.
        Seen now;
        now.dx = Player1.PosX - Player2.PosX;
        now.banner = MessageWindow1.Shown != 0;
        seen_[tick % kLate] = now;
        const Seen& view = tick > kLate ? seen_[(tick + 1) % kLate] : Seen{};
        if (hold_ > 0) {
            --hold_;
            Press();
            return;
        }
        if (view.banner) {
            // Read the banner: a small punch, then let go.
            Plan(press_ ? Stick{0, 0, false} : Stick{0, 0, true});
            press_ = !press_;
        } else if (view.dx > 150 || view.dx < -150) {
            Plan({view.dx < 0 ? -1 : 1, 0, false});
        } else if (++moves_ % 6 == 5) {
            // The special: down, then forward with the small punch.
            const int forward = view.dx < 0 ? -1 : 1;
            queue_ = {{0, 1, false}, {forward, 0, true}, {0, 0, false}};
            Plan(queue_[0]);
            queued_ = 1;
        } else {
            Plan(press_ ? Stick{0, 0, false} : Stick{0, 0, true});
            press_ = !press_;
        }
        Press();
    }

private:
    struct Seen {
        int32_t dx = 200;
        bool banner = false;
    };
    struct Stick {
        int x, y;
        bool punch;
    };
    static constexpr int kLate = 15;
    static constexpr int kHold = 5;
    void Plan(Stick s) {
        now_ = s;
        hold_ = kHold - 1;
    }
    void Press() {
        if (hold_ == 0 && queued_ > 0 && queued_ < static_cast<int>(queue_.size())) {
            const Stick next = queue_[static_cast<size_t>(queued_++)];
            harness::HoldPad(now_.x, now_.y, now_.punch ? std::initializer_list<int>{0} : std::initializer_list<int>{});
            now_ = next;
            hold_ = kHold;
            return;
        }
        if (hold_ == 0) queued_ = 0;
        harness::HoldPad(now_.x, now_.y, now_.punch ? std::initializer_list<int>{0} : std::initializer_list<int>{});
    }
    Seen seen_[kLate];
    Stick now_{0, 0, false};
    std::vector<Stick> queue_;
    int queued_ = 0;
    int hold_ = 0;
    int moves_ = 0;
    bool press_ = false;
};

// The human side's buttons become attacks: a person on the pad reads the endless challenge's
// stage banner away with the small punch (one press shows the whole line, a second, fresh press
// starts the fight), lands small punches and special A (down, forward and the punch) on a
// computer member, and the round ends by the game's fight ending with the person's win.
TEST(DuelTest, APersonAtThePadReadsTheBannerAndWinsByItsOwnBlows) {
    struct Result {
        std::vector<harness::DuelTrace> trace;
        bool bannerSeen = false;
        int firstPress = -1, started = -1, punchHits = 0, specialHits = 0, winner = 0;
        bool over = false;
    };
    auto run = [] {
        Result r;
        harness::DuelOptions o;
        o.p1 = {"2A", 2, 1, 20};  // the default member at level 20: it guards one time in five
        o.p2 = {"3A", 3, 0, 99};
        o.gameMode = 3;           // endless challenge, stage 2: the banner holds the fight
        o.roundCount = 2;
        PersonAtThePad person;
        o.hands = [&person](int64_t tick) { person(tick); };
        harness::DuelDriver duel(o);
        duel.StartRound();
        for (int n = 0; n < 4000 && !duel.RoundOver(); ++n) {
            const int32_t life = Player1.Life;
            const harness::DuelTrace t = duel.Tick();
            r.trace.push_back(t);
            if (std::strstr(MessageWindow1.Text, "This is 2nd stage.\nPress 小Ｐ") && MessageWindow1.Shown != 0)
                r.bannerSeen = true;
            if (r.firstPress < 0 && Player2.Button == Player2.ButtonConfig[0]) r.firstPress = n;
            if (r.started < 0 && t.fightStarted == 1) r.started = n;
            const int32_t a = t.action[1];
            if (t.life[0] < life && (a == 7 || a == 26 || a == 37)) ++r.punchHits;
            if (t.life[0] < life && a == 13) ++r.specialHits;
        }
        r.over = duel.RoundOver();
        r.winner = duel.RoundWinner();
        return r;
    };
    const Result a = run();
    EXPECT_TRUE(a.bannerSeen);
    ASSERT_GE(a.firstPress, 0);
    EXPECT_GT(a.started, a.firstPress) << "the first press shows the whole line; a second one starts the fight";
    EXPECT_GT(a.punchHits, 0);
    EXPECT_GT(a.specialHits, 0);
    EXPECT_TRUE(a.over);
    EXPECT_EQ(a.winner, 2);
    const Result b = run();
    EXPECT_TRUE(a.trace == b.trace);
}

}  // namespace

namespace {

// Fighter 21A's draining grab heals its fighter, the computer member asks for it up close, and the
// duel starts both fighters at full life: on either side, no fighter's life ever stands above
// its maximum, however the fight goes.
TEST(DuelTest, TwentyOneANeverHealsPastItsMaximum) {
    struct Setup {
        harness::DuelSide p1, p2;
        int side21A;
    } setups[] = {
        {{"21A", 21, 1}, {"2A", 2, 1}, 1},
        {{"3A", 3, 1}, {"21A", 21, 1}, 2},
    };
    for (const Setup& s : setups) {
        harness::DuelOptions o;
        o.p1 = s.p1;
        o.p2 = s.p2;
        harness::DuelDriver duel(o);
        int grabTicks = 0;
        for (int round = 0; round < 2; ++round) {
            duel.StartRound();
            for (int n = 0; n < 3000 && !duel.RoundOver(); ++n) {
                duel.Tick();
                if (Fighter(s.side21A).Action == 13) ++grabTicks;
                for (int side = 1; side <= 2; ++side) {
                    const FighterState& f = Fighter(side);
                    ASSERT_LE(f.Life, f.MaxLife) << "21A as player " << s.side21A << ", player " << side
                                                 << " in round " << round + 1 << " tick " << n
                                                 << ", action " << f.Action;
                }
            }
        }
        // The grab did run: the fight went through the drain's frames.
        EXPECT_GT(grabTicks, 9) << "21A as player " << s.side21A;
    }
}

}  // namespace

namespace {

// A person playing fighter 3A against a computer member, by what the screen showed a quarter of
// a second ago (15 ticks): walks up to the opponent, and when near crouches and presses the four
// attack buttons in turn, each press held five ticks with the stick down, then lets go for five.
class CrouchingPerson {
public:
    explicit CrouchingPerson(int side) : side_(side) {}
    void operator()(int64_t tick) {
        const FighterState& me = Fighter(side_);
        const FighterState& other = OtherFighter(side_);
        seen_[tick % kLate] = other.PosX - me.PosX;
        const int32_t dx = tick > kLate ? seen_[(tick + 1) % kLate] : 200;
        if (hold_ == 0) {
            near_ = dx <= kNear && dx >= -kNear;
            toward_ = dx < 0 ? -1 : 1;
            hold_ = 2 * kHold;
            if (near_) button_ = kButtons[presses_++ % 4];
        }
        const bool pressing = hold_ > kHold;
        --hold_;
        if (!near_) return Hold(toward_, 0, false);
        Hold(0, pressing ? 1 : 0, pressing);
    }

private:
    static constexpr int kLate = 15;
    static constexpr int kHold = 5;
    static constexpr int32_t kNear = 110;
    static constexpr int kButtons[4] = {0, 1, 3, 4};  // small and big punch, small and big kick
    void Hold(int x, int y, bool button) const {
        if (side_ == 2) {
            if (button) harness::HoldPad(x, y, {button_});
            else harness::HoldPad(x, y);
        } else {
            if (button) harness::HoldKeys(x, y, {button_});
            else harness::HoldKeys(x, y);
        }
    }
    int side_;
    int32_t seen_[kLate] = {};
    int hold_ = 0;
    int presses_ = 0;
    int button_ = 0;
    int toward_ = 1;
    bool near_ = false;
};

// Fighter 3A's crouching attacks in a two-fighter fight: a person on the pad (player 2) or the
// keyboard (player 1) holds the stick down and presses each button; every crouching punch and
// kick starts and runs to its end like any fighter's, and they land on the computer member.
TEST(DuelTest, APersonLandsThreeACrouchingAttacks) {
    for (int side : {2, 1}) {
        harness::DuelOptions o;
        const harness::DuelSide person{"3A", 3, 0, 99};
        // The default member at level 20 (it guards one time in five), with life for a long round.
        const harness::DuelSide member{"2A", 2, 1, 20, 9900};
        o.p1 = side == 1 ? person : member;
        o.p2 = side == 2 ? person : member;
        o.storyStage = 1;  // no pre-fight line
        CrouchingPerson hands(side);
        o.hands = [&hands](int64_t tick) { hands(tick); };
        harness::DuelDriver duel(o);
        duel.StartRound();
        std::map<int32_t, int> ticks, hits, longest;
        int run = 0;
        int32_t prev = -1;
        for (int n = 0; n < 1500 && !duel.RoundOver() && (ticks.size() < 4 || hits.size() < 4); ++n) {
            const int32_t life = OtherFighter(side).Life;
            const harness::DuelTrace t = duel.Tick();
            const int32_t a = t.action[side - 1];
            run = a == prev ? run + 1 : 1;
            prev = a;
            if (a != 26 && a != 27 && a != 29 && a != 30) continue;
            ++ticks[a];
            longest[a] = std::max(longest[a], run);
            if (t.life[2 - side] < life) ++hits[a];
        }
        for (int32_t a : {26, 27, 29, 30}) {
            EXPECT_GT(ticks[a], 0) << "side " << side << ": crouching attack " << a << " never ran";
            // One swing at a time: the attack ends after its last frame (six here) and never loops.
            EXPECT_LE(longest[a], 7) << "side " << side << ", attack " << a;
        }
        EXPECT_GT(hits[26] + hits[27], 0) << "side " << side << ": no crouching punch landed";
        EXPECT_GT(hits[29] + hits[30], 0) << "side " << side << ": no crouching kick landed";
    }
}

}  // namespace

namespace {

// A person jumping straight up, again and again, with one press of an attack button in each
// jump, big punch and small kick by turns: once the screen has shown the fighter standing for a
// while (seen eight ticks, 128 ms, late), holds up and, a moment after (one to five ticks,
// varying from jump to jump as a person's hands do), presses the button. With the stick let go,
// up and the button are each held four ticks (64 ms); with the stick held up, both stay down for
// fourteen ticks (224 ms), past the landing.
class JumpingPerson {
public:
    JumpingPerson(int side, bool holdUp) : side_(side), holdUp_(holdUp) {}
    void operator()(int64_t tick) {
        const FighterState& me = Fighter(side_);
        seenAir_[tick % kLate] = me.PosY < me.GroundY;
        const bool seenAir = tick <= kLate || seenAir_[(tick + 1) % kLate];
        if (jumpTick_ < 0) {
            rest_ = seenAir ? kRest : rest_ - 1;
            if (rest_ > 0) return Hold(false, false);
            jumpTick_ = 0;
            delay_ = 1 + presses_ % 5;
            ++presses_;
        }
        const int t = jumpTick_++;
        const int upTicks = holdUp_ ? kHeld : kTap;
        const int buttonEnd = holdUp_ ? kHeld : delay_ + kTap;
        Hold(t < upTicks, t >= delay_ && t < buttonEnd);
        if (jumpTick_ >= std::max(upTicks, buttonEnd)) {
            jumpTick_ = -1;
            rest_ = kRest;
        }
    }
    // The jumps begun so far, each with its press: the odd ones big punch, the even ones small
    // kick.
    int presses() const { return presses_; }
    static int32_t AirAttackOf(int press) { return press % 2 == 1 ? 38 : 40; }

private:
    static constexpr int kLate = 8;
    static constexpr int kRest = 12;
    static constexpr int kTap = 4;
    static constexpr int kHeld = 14;
    void Hold(bool up, bool button) const {
        const int y = up ? -1 : 0;
        const int slot = presses_ % 2 == 1 ? 1 : 3;  // big punch, small kick
        if (side_ == 2) {
            if (button) harness::HoldPad(0, y, {slot});
            else harness::HoldPad(0, y);
        } else {
            if (button) harness::HoldKeys(0, y, {slot});
            else harness::HoldKeys(0, y);
        }
    }
    int side_;
    bool holdUp_;
    bool seenAir_[kLate] = {};
    int rest_ = kRest;
    int jumpTick_ = -1;
    int delay_ = 1;
    int presses_ = 0;
};

// The air attacks of a two-fighter fight: a person on the keyboard (player 1) or the pad (player
// 2) jumps straight up, again and again, and presses big punch (38 in the air) or small kick (40)
// once in each jump, with the stick let go or held up. On most jumps the attack comes out, and
// it ends after its frames, whatever the stick does. Fighter 3A does as fighter 1A does.
TEST(DuelTest, APersonGetsAirAttacksOnMostJumps) {
    struct Case {
        const char* id;
        int32_t no;
        int side;
        bool holdUp;
    };
    std::vector<Case> cases;
    for (const auto& [id, no] : {std::pair{"1A", 1}, std::pair{"3A", 3}})
        for (int side : {1, 2})
            for (bool holdUp : {false, true}) cases.push_back({id, no, side, holdUp});
    constexpr int kJumps = 16;  // eight with each button
    for (const Case& c : cases) {
        const std::string what = std::string(c.id) + " on the " + (c.side == 1 ? "keys" : "pad") +
                                 (c.holdUp ? ", the stick held up" : ", the stick let go");
        harness::DuelOptions o;
        const harness::DuelSide person{c.id, c.no, 0, 99};
        // A second player who has put the keyboard or pad down: nothing knocks the jumper about.
        const harness::DuelSide idle{"2A", 2, 0, 99};
        o.p1 = c.side == 1 ? person : idle;
        o.p2 = c.side == 2 ? person : idle;
        o.storyStage = 1;  // no pre-fight line
        JumpingPerson hands(c.side, c.holdUp);
        o.hands = [&hands](int64_t tick) { hands(tick); };
        harness::DuelDriver duel(o);
        duel.StartRound();
        std::set<int> came;  // the jumps (by their press) in which their attack started
        std::map<int32_t, int> longest, frames;
        int run = 0;
        int32_t prev = 0;
        int n = 0;
        for (; n < 2000 && hands.presses() <= kJumps; ++n) {
            const harness::DuelTrace t = duel.Tick();
            const int32_t a = t.action[c.side - 1];
            run = a == prev ? run + 1 : 1;
            prev = a;
            if (a != 38 && a != 40) continue;
            if (run == 1 && a == JumpingPerson::AirAttackOf(hands.presses())) came.insert(hands.presses());
            frames[a] = std::max(frames[a], static_cast<int32_t>(Fighter(c.side).FrameCount));
            longest[a] = std::max(longest[a], run);
        }
        ASSERT_GT(hands.presses(), kJumps) << what << ": the person could not jump";
        for (int32_t attack : {38, 40}) {
            int out = 0;
            for (int press : came) out += press <= kJumps && JumpingPerson::AirAttackOf(press) == attack;
            EXPECT_GT(2 * out, kJumps / 2) << what << ": attack " << attack << " came on " << out << " of "
                                           << kJumps / 2 << " jumps";
            EXPECT_GT(frames[attack], 0) << what << ", attack " << attack;
            EXPECT_LE(longest[attack], frames[attack])
                << what << ": attack " << attack << " ran " << longest[attack] << " ticks";
        }
    }
}

}  // namespace

namespace {

// A double tap down on the ground in a two-fighter fight: fighter 3A's down-down motion gives the
// small kick 40 there, as wherever no line is cut; it swings once and ends after its frames, the
// stick held down or let go. A person on the keys or the pad taps down twice (each tap three to
// five ticks, 48 to 80 ms, with two ticks between), three times a second apart.
TEST(DuelTest, ThreeAsDoubleTapDownOnTheGroundKicksOnce) {
    for (int side : {1, 2}) {
        harness::DuelOptions o;
        const harness::DuelSide person{"3A", 3, 0, 99};
        const harness::DuelSide idle{"2A", 2, 0, 99};
        o.p1 = side == 1 ? person : idle;
        o.p2 = side == 2 ? person : idle;
        o.storyStage = 1;  // no pre-fight line
        o.hands = [side](int64_t tick) {
            const int tap = 3 + static_cast<int>(tick / 60 % 3);  // this double tap's tap length
            const int t = static_cast<int>(tick % 60) - 30;
            const bool down = (t >= 0 && t < tap) || (t >= tap + 2 && t < 2 * tap + 2);
            if (side == 1) harness::HoldKeys(0, down ? 1 : 0);
            else harness::HoldPad(0, down ? 1 : 0);
        };
        harness::DuelDriver duel(o);
        duel.StartRound();
        int kicks = 0, run = 0, longest = 0;
        int32_t frames = 0;
        for (int n = 0; n < 200; ++n) {
            const harness::DuelTrace t = duel.Tick();
            if (t.action[side - 1] != 40) {
                run = 0;
                continue;
            }
            if (run == 0) ++kicks;
            frames = std::max(frames, static_cast<int32_t>(Fighter(side).FrameCount));
            longest = std::max(longest, ++run);
        }
        EXPECT_EQ(kicks, 3) << "side " << side;
        EXPECT_GT(frames, 0) << "side " << side;
        EXPECT_LE(longest, frames) << "side " << side << ": the kick ran " << longest << " ticks";
    }
}

}  // namespace
