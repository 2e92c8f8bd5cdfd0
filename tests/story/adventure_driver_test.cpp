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
        harness::AdventureDriver driver;
        ASSERT_TRUE(driver.RunLocation(log)) << "phases run: " << log.phases.size() << ", winner " << log.winner
                                             << ", step " << log.finalStep;
        EXPECT_EQ(log.chosenLocation, 1);
        EXPECT_NE(log.opponent, 0);
        EXPECT_EQ(log.winner, 1);
        EXPECT_GE(log.finalStep, 17);
        EXPECT_EQ(log.mapStageAfter, -1);
        EXPECT_EQ(Player1.ActionDone, 0);
    }
    EXPECT_EQ(log.phases, (std::vector<std::string>{"map", "encounter", "fight", "script", "map"}));
    ResetItemObjects();
    ResetStory();
    ResetFileCache();
}

} // namespace
