// The headless duel: computer opponents fighting each other through the duel tick.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "state/FighterState.h"
#include "harness/DuelDriver.h"
#include "platform/Clock.h"
#include "shell/Device.h"
#include "state/ModeFlags.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "story/Dialogue.h"

namespace {

struct MatchResult {
    std::vector<harness::DuelTrace> trace;
    std::vector<int> winners;
};

MatchResult RunMatch(const harness::DuelOptions& options, int rounds, int maxTicks) {
    MatchResult r;
    harness::DuelDriver duel(options);
    for (int i = 0; i < rounds; ++i) {
        duel.StartRound();
        duel.RunRound(maxTicks, &r.trace);
        r.winners.push_back(duel.RoundWinner());
    }
    return r;
}

TEST(DuelTest, ThreeAAgainstTwoAForThreeRounds) {
    harness::DuelOptions o;
    o.p1 = {"3A", 3, 1};
    o.p2 = {"2A", 2, 0, true};  // player 2's hands are the default member
    o.gameMode = 3;             // endless challenge: a stage banner before rounds 2 and 3
    constexpr int kTicks = 3600;
    const MatchResult a = RunMatch(o, 3, kTicks);
    ASSERT_EQ(a.trace.size(), 3u * kTicks);
    EXPECT_NE(std::strstr(MessageWindow1.Text, "This is 3rd stage."), nullptr);
    // Round 1 has no pre-fight line and starts at once; rounds 2 and 3 wait for two presses (one
    // shows the whole banner, the next starts the fight) and keep the fighters harmless meanwhile.
    EXPECT_EQ(a.trace[0].fightStarted, 1);
    for (int round = 1; round < 3; ++round) {
        const harness::DuelTrace* t = &a.trace[static_cast<size_t>(round) * kTicks];
        int started = -1;
        for (int i = 0; i < kTicks && started < 0; ++i)
            if (t[i].fightStarted == 1) started = i;
        EXPECT_GE(started, 20) << round;
        EXPECT_LE(started, 60) << round;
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
        o.p2 = {"2A", 2, 0, true};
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

// Two computer members fight until one lies beaten, by blows that land under the game's own
// rules: nothing but the members, the dispatch and the fighters' data decides the fight. Where
// player 1 is beaten, the game's fight ending puts it down in its lose pose at the slower pace,
// counts player 2's win once, and player 2 takes its win pose; the next round of the match
// counts again. The same seed gives the same fight.
TEST(DuelTest, ComputerMembersFightUntilPlayerOneIsBeaten) {
    struct Pair {
        const char* p1;
        int32_t no1;
        const char* p2;
        int32_t no2;
    } pairs[] = {{"10A", 10, "9A", 9}, {"3A", 3, "14A", 14}, {"16A", 16, "15A", 15}, {"5A", 5, "7A", 7}};
    for (const Pair& pr : pairs) {
        harness::DuelOptions o;
        o.p1 = {pr.p1, pr.no1, 1};
        o.p2 = {pr.p2, pr.no2, 0, true};
        std::vector<int> ticks;
        for (int run = 0; run < 2; ++run) {
            harness::DuelDriver duel(o);
            const int rounds = run == 0 ? 2 : 1;
            for (int round = 1; round <= rounds; ++round) {
                duel.StartRound();
                EXPECT_EQ(MatchRound, round);
                bool hurt[2] = {}, lost = false, won = false, slow = false;
                int n = 0;
                for (; n < 3000 && !duel.RoundOver(); ++n) {
                    const uint32_t before = platform::TimeMs();
                    duel.Tick();
                    hurt[0] = hurt[0] || Player1.Life < Player1.MaxLife;
                    hurt[1] = hurt[1] || Player2.Life < Player2.MaxLife;
                    lost = lost || Player1.Action == 33;
                    won = won || Player2.Action == 32;
                    // The ending's ticks sleep FrameWaitMs x 4.
                    slow = slow || (FrameWaitMul == 4 && platform::TimeMs() - before == 4u * FrameWaitMs);
                }
                ticks.push_back(n);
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
        }
        EXPECT_EQ(ticks[0], ticks[2]) << pr.p1 << " against " << pr.p2 << ": the same seed, the same fight";
    }
}

// The ending puts only player 1 down: when the members beat player 2, player 2 lies in its lose
// pose and the winner poses, but no win is counted and the round is not over.
TEST(DuelTest, PlayerTwoBeatenCountsNoWin) {
    harness::DuelOptions o;
    o.p1 = {"1A", 1, 1};
    o.p2 = {"2A", 2, 0, true};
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

}  // namespace
