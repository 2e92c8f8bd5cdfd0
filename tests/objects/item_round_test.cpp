// An item in a real round tick: the human fighter walks onto an item lying on the border, the
// touch marks it picked and the next tick heals the fighter (the computer side is out of play).
#include "objects/ItemObjects.h"
#include "territory/RoundFixture.h"

namespace round_test {
namespace {

class ItemRoundTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        WritePictures(10);
        SetupRound();
    }
    static void Cache(const char* path, const std::string& text) {
        std::shared_ptr<FileBlock> b = NewFileBlock(static_cast<int32_t>(text.size()));
        std::memcpy(b->Data, text.data(), text.size());
        ASSERT_TRUE(CacheFile(path, b));
    }
};

TEST_F(ItemRoundTest, TheHumanFighterPicksUpAHealingItemOnItsWay) {
    RoundTick(nullptr);
    ASSERT_EQ(Player2.Action, 94) << "the computer side stands out of play";
    // The boxes of the fighter's current frame: one wide body box.
    char path[160];
    std::snprintf(path, sizeof path, "%s%d\\%s_%s_%03d.txt", Player1.FighterId, static_cast<int>(Player1.Form),
                  Player1.ActionName, Player1.ActionName, static_cast<int>(Player1.FrameNo));
    Cache(path, "-1 0 0 0 -100 100 -100 100 0 0 0 0 0 0 0 0 0 0 0 0");
    Player1.ImageInfo.Width = 64;
    Player1.ImageInfo.Height = 128;
    Cache("common\\I0\\stage\\32_pt_001.txt", "0 0 0 0 32 32 1.0 0 0 0");
    Player1.SaveData.Status = 5 * 10000000 + 10 * 100000 + 3 * 10000 + 12 * 100 + 8;
    Player1.MaxLife = 1000;
    Player1.Life = 300;
    ItemObjectTable[2] = ItemObject{};
    ItemObjectTable[2].Code = 32;
    ItemObjectTable[2].Pos = {Player1.PosX, Player1.PosY};
    RoundTick(nullptr);
    RoundTick(nullptr);
    EXPECT_EQ(ItemObjectTable[2].Code, 0);
    EXPECT_EQ(Player1.Life, 800);
    EXPECT_NE(Player1.SaveData.ItemBits & (1 << 1), 0);
}

} // namespace
} // namespace round_test
