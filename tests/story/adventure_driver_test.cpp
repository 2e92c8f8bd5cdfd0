// The adventure end to end on the headless driver: map, encounter, fight, event script, map.
// The human plays on the pad as a person does; nothing but the game moves the fight and its
// script on.
#include <gtest/gtest.h>

#include "harness/AdventureDriver.h"
#include "harness/DuelDriver.h"
#include "objects/ItemObjects.h"
#include "shell/FileCache.h"
#include "state/DramaState.h"
#include "state/FighterState.h"
#include "state/RoundState.h"
#include "story/StoryProgress.h"

namespace {

class AdventureDriverTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        ResetFileCache();
        ResetItemObjects();
        ResetStory();
    }
};

// The human walks up to the computer side and punches it until it lies beaten: the game's fight
// ending counts the human's win. The win pose ends, the beaten side drops its item, the human
// walks over to it and the game's pick-up gives it to the human; the after-fight line is read
// and confirmed with a small punch, the fight ends and the map comes back.
TEST_F(AdventureDriverTest, OneLocationFromTheMapBackToTheMap) {
    harness::AdventureLog log;
    {
        harness::AdventureDriver driver{harness::AdventureOptions{}};
        ASSERT_TRUE(driver.RunLocation(log)) << "phases run: " << log.phases.size() << ", winner " << log.winner
                                             << ", step " << log.finalStep << ", ticks " << log.fightTicks;
    }
    EXPECT_EQ(log.phases, (std::vector<std::string>{"map", "encounter", "fight", "script", "map"}));
    EXPECT_EQ(log.chosenLocation, 1);
    EXPECT_NE(log.opponent, 0);
    // The human's win, counted by the game's fight ending after the human's own blows.
    EXPECT_EQ(log.winner, 2);
    EXPECT_LT(log.opponentLife, 1);
    EXPECT_GT(log.humanLife, 0);
    EXPECT_GT(log.humanAttacks, 0);
    // The dropped adventure item is the human's now: picked up by the game, applied to its record.
    ASSERT_GE(log.droppedKind, 31);
    ASSERT_LE(log.droppedKind, 52);
    const int32_t bit = 1 << (log.droppedKind - 31);
    EXPECT_EQ(log.itemBitsBefore & bit, 0);
    EXPECT_NE(log.itemBitsAfter & bit, 0);
    // The after-fight line was read to its end and confirmed; the script ran to its last step.
    EXPECT_FALSE(log.lineRead.empty());
    EXPECT_GE(log.confirms, 1);
    EXPECT_GE(log.finalStep, 17);
    EXPECT_EQ(log.mapStageAfter, -1);
}

// A human who does not fight does not win: nothing but the game's ending counts a win.
TEST_F(AdventureDriverTest, NoWinWithoutAKnockOut) {
    harness::AdventureLog log;
    {
        harness::AdventureOptions o;
        o.fightTicks = 600;
        o.humanFights = false;
        harness::AdventureDriver driver(o);
        EXPECT_FALSE(driver.RunLocation(log));
        EXPECT_EQ(log.winner, 0);
        EXPECT_EQ(Player2.WinCount, 0);
    }
}

// A human who wins but leaves the dropped item lying: the script waits at its first step, the
// item stays on the field and the fight does not end.
TEST_F(AdventureDriverTest, TheScriptWaitsUntilTheItemIsPickedUp) {
    harness::AdventureLog log;
    {
        harness::AdventureOptions o;
        o.humanPicksUp = false;
        o.fightTicks = 1500;  // the whole location takes about 400 ticks when the item is taken
        harness::AdventureDriver driver(o);
        EXPECT_FALSE(driver.RunLocation(log));
    }
    EXPECT_EQ(log.winner, 2);
    EXPECT_EQ(log.finalStep, 10);
    EXPECT_GE(log.droppedKind, 31);
    EXPECT_EQ(log.itemBitsAfter, log.itemBitsBefore);
    EXPECT_EQ(log.confirms, 0);
}

bool PlainAttack(int32_t a) { return (a >= 7 && a <= 12) || (a >= 26 && a <= 31) || (a >= 37 && a <= 43); }

// A location's fight, and then a duel in the same game: the adventure's after-fight event ended
// with the location's match, so the duel's fighters fight - their plain attacks start - and the
// duel's own ending puts player 1 down and counts player 2's win.
TEST_F(AdventureDriverTest, ADuelAfterALocationFightsToItsEnd) {
    {
        harness::AdventureLog log;
        harness::AdventureDriver driver{harness::AdventureOptions{}};
        ASSERT_TRUE(driver.RunLocation(log)) << "winner " << log.winner << ", step " << log.finalStep;
    }
    harness::DuelOptions o;
    o.p1 = {"3A", 3, 1};
    o.p2 = {"9A", 9, 1};
    o.storyStage = 1;  // no pre-fight line: two computer sides have no one to read it
    harness::DuelDriver duel(o);
    duel.StartRound();
    int attacks[2] = {};
    int32_t last[2] = {Player1.Action, Player2.Action};
    for (int n = 0; n < 4000 && !duel.RoundOver(); ++n) {
        const harness::DuelTrace t = duel.Tick();
        for (int s = 0; s < 2; ++s) {
            if (PlainAttack(t.action[s]) && !PlainAttack(last[s])) ++attacks[s];
            last[s] = t.action[s];
        }
    }
    EXPECT_GT(attacks[0], 0) << "player 1 never started a plain attack";
    EXPECT_GT(attacks[1], 0) << "player 2 never started a plain attack";
    ASSERT_TRUE(duel.RoundOver());
    EXPECT_EQ(duel.RoundWinner(), 2);
    EXPECT_EQ(Player2.WinCount, 1);
    EXPECT_EQ(Player1.Action, 33);
}

} // namespace
