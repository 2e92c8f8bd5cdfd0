// The adventure end to end on the headless driver: map, encounter, fight, event script, map.
#include <gtest/gtest.h>

#include "harness/AdventureDriver.h"
#include "objects/ItemObjects.h"
#include "shell/FileCache.h"
#include "state/DramaState.h"
#include "state/FighterState.h"
#include "state/RoundState.h"
#include "story/StoryProgress.h"

namespace {

TEST(AdventureDriverTest, OneLocationFromTheMapBackToTheMap) {
    ResetFileCache();
    ResetItemObjects();
    ResetStory();
    harness::AdventureLog log;
    {
        // The human (player 2, the pad) walks up to the computer side and throws special A at it
        // until the computer side falls and lies beaten; the game's fight ending counts the
        // human's win, and the win pose runs to its end before the script goes on.
        harness::AdventureOptions o;
        harness::AdventureDriver driver(o);
        ASSERT_TRUE(driver.RunLocation(log)) << "phases run: " << log.phases.size() << ", winner " << log.winner
                                             << ", step " << log.finalStep;
        EXPECT_EQ(log.chosenLocation, 1);
        EXPECT_NE(log.opponent, 0);
        EXPECT_EQ(log.winner, 2);  // the human's win, counted by the game's fight ending
        EXPECT_GE(log.finalStep, 17);
        EXPECT_EQ(log.mapStageAfter, -1);
        EXPECT_EQ(Player1.ActionDone, 0);
        EXPECT_LT(log.opponentLife, 1);  // beaten by the human's blows
        EXPECT_GT(log.humanLife, 0);
        EXPECT_GT(log.humanSpecialTicks, 0);
    }
    EXPECT_EQ(log.phases, (std::vector<std::string>{"map", "encounter", "fight", "script", "map"}));
}

// A human who does not fight does not win: nothing but the game's ending counts a win.
TEST(AdventureDriverTest, NoWinWithoutAKnockOut) {
    ResetFileCache();
    ResetItemObjects();
    ResetStory();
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
    ResetItemObjects();
    ResetStory();
    ResetFileCache();
}

} // namespace
