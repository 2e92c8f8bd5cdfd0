// The headless duel: computer opponents fighting each other through the duel tick.
#include <gtest/gtest.h>

#include <set>

#include "state/FighterState.h"
#include "harness/DuelDriver.h"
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
    const MatchResult a = RunMatch(o, 3, 3600);
    ASSERT_FALSE(a.trace.empty());
    // The fight starts after the message phase.
    EXPECT_EQ(a.trace.front().fightStarted, 1);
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
