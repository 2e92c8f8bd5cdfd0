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
        // The human (player 2, the pad) fights with the computer member's hands; the computer side
        // takes a finishing blow after 300 ticks, then falls, lies down and the game's fight
        // ending counts the human's win; the win pose runs to its end before the script goes on.
        harness::AdventureOptions o;
        o.finishingBlowAfter = 300;
        harness::AdventureDriver driver(o);
        ASSERT_TRUE(driver.RunLocation(log)) << "phases run: " << log.phases.size() << ", winner " << log.winner
                                             << ", step " << log.finalStep;
        EXPECT_EQ(log.chosenLocation, 1);
        EXPECT_NE(log.opponent, 0);
        EXPECT_EQ(log.winner, 2);  // the human's win, counted by the game's fight ending
        EXPECT_GE(log.finalStep, 17);
        EXPECT_EQ(log.mapStageAfter, -1);
        EXPECT_EQ(Player1.ActionDone, 0);
        EXPECT_GT(log.fightTicks, 300);
    }
    EXPECT_EQ(log.phases, (std::vector<std::string>{"map", "encounter", "fight", "script", "map"}));
}

// Without the blow the fight is not decided: nothing but the game's ending counts a win.
TEST(AdventureDriverTest, NoWinWithoutAKnockOut) {
    ResetFileCache();
    ResetItemObjects();
    ResetStory();
    harness::AdventureLog log;
    {
        harness::AdventureOptions o;
        o.fightTicks = 600;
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
