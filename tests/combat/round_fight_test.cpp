// The round as set up for play: the collision pass after a tick lets the human fighter's punch
// hit the lead enemy, and the enemy's attack hit the fighter.
#include <cstring>

#include "combat/RoundHits.h"
#include "territory/RoundFixture.h"

namespace {

class RoundFightTest : public round_test::RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        WritePictures(10);
        SetupRound();
        RoundTick(nullptr);  // the lead enemy appears
        ASSERT_TRUE(EnemySlotInUse(0));
        Cache("3A0\\sp_sp_002.txt", "16 30 0 22     \r\n10 62 20 44    \r\n");
        Cache("3A0\\sp_attack.txt", "4 0 1 30 1 0 0 0 5\r\n");
        Cache("3A0\\stand_stand_001.txt", "-1 0 0 0       \r\n10 62 20 44    \r\n");
        Cache("21A0\\stand_stand_001.txt", "-1 0 0 0       \r\n14 60 12 52    \r\n");
        Cache("21A0\\mp_mp_002.txt", "22 46 0 22     \r\n14 60 12 52    \r\n");
        Cache("21A0\\mp_attack.txt", "4 0 1 12 0 0 0 0 5\r\n");
    }
    static void Cache(const char* path, const char* text) {
        auto block = NewFileBlock(static_cast<int32_t>(std::strlen(text)));
        std::memcpy(block->Data, text, std::strlen(text));
        CacheFile(path, block);
    }
    // The enemy in `action` named `name` at frame 2, just left of the human fighter.
    static void PlaceEnemy(int32_t action, const char* name) {
        EnemySlot& e = EnemySlots[0];
        e.Action = action;
        std::snprintf(e.ActionName, sizeof e.ActionName, "%s", name);
        e.Frame = 2;
        e.Facing = -1;
        e.Pos.X = Player1.PosX - 30;
        e.Pos.Y = Player1.PosY;
        e.GroundY = Player1.PosY.load();
        e.ImageInfo.Width = 64;
        e.ImageInfo.Height = 128;
        Player1.ImageInfo.Width = 64;
        Player1.ImageInfo.Height = 128;
        Player1.Facing = 1;
    }
};

TEST_F(RoundFightTest, PunchHitsTheLeadEnemy) {
    PlaceEnemy(0, "stand");
    Player1.Action = 7;
    std::snprintf(Player1.ActionName, sizeof Player1.ActionName, "sp");
    Player1.FrameNo = 2;
    Player1.FrameCounter = 3;
    const int32_t before = EnemySlots[0].Life;
    UpdateCollisions();
    EXPECT_EQ(EnemySlots[0].Life, before - 30);
    EXPECT_EQ(EnemySlots[0].Action, 6);
}

TEST_F(RoundFightTest, EnemyAttackHitsTheFighter) {
    PlaceEnemy(8, "mp");
    EnemySlots[0].Facing = -1;
    std::snprintf(Player1.ActionName, sizeof Player1.ActionName, "stand");
    Player1.FrameNo = 1;
    Player1.Action = 0;
    Player1.InAction = 0;
    // Only while a line is being cut does the round test the enemy's attack.
    AddPoint(CutLine_head, CursorX - 300, CursorY - 300, 0);
    const int32_t life = Player1.Life;
    UpdateCollisions();
    EXPECT_LT(Player1.Life, life);
    EXPECT_EQ(Player2.AttackConnected, 1);
}

}  // namespace
