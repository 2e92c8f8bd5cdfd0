// Drawing of option objects and item objects on a headless back buffer.
#include <vector>

#include "ObjectsFixture.h"
#include "objects/ItemObjects.h"
#include "state/SceneRecords.h"

using namespace objects_test;

namespace {

// Fixture with a real 1024x768 device, so drawn pixels can be read back from the back buffer. Item
// objects are cleared, and SceneAlpha is set to 255, the top of its 8-bit range.
class ObjectDrawTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        ResetItemObjects();
        ASSERT_TRUE(platform::CreateDevice(1024, 768));
        SceneAlpha = 255;
    }
    void TearDown() override {
        // A batch may still be open if a test stopped inside Frame; it is closed before the
        // textures and the device are released.
        if (platform::BatchOpen()) platform::EndBatch();
        ReleaseItemTexture();
        ResetItemObjects();
        ObjectsTest::TearDown();
        platform::DestroyDevice();
    }
    // Clears to opaque black, draws once in a single batch, presents, reads the whole buffer and
    // returns the RGB of pixel (x, y) with alpha masked off. Capture-free lambdas convert to the
    // function pointer.
    uint32_t Frame(int x, int y, void (*draw)()) {
        platform::ClearBackBuffer(0xFF000000u);
        EXPECT_TRUE(platform::BeginBatch());
        draw();
        platform::EndBatch();
        EXPECT_TRUE(platform::Present());
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(platform::ReadBackBuffer(px, w, h));
        return px[static_cast<size_t>(y) * w + x] & 0xFFFFFFu;
    }
};

// A 16 x 8 picture: left half white, right half grey.
std::string HalfPicture() {
    std::string s = "P6\n16 8\n255\n";
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) s.append(3, x < 8 ? '\xff' : '\x40');
    return s;
}

TEST_F(ObjectDrawTest, AnOptionObjectIsTintedByItsColourModeAndMirroredByItsDirection) {
    CacheText("3A0\\optionBWAIT_001.abdc", HalfPicture());
    OptionObject* n = AddOption(&EnemyOptionList, "3A0", 'B', 200, 200, 100.0f, 0, 1, 0);
    n->State = OptionWait;
    OptionObject* ref = n;
    // The update loads the cached WAIT picture of 'B' in "3A0" into the pool; the assertion checks
    // that the first texture slot was filled.
    UpdateOption(&EnemyOptionList, &ref);
    ASSERT_NE(OptionTexture[0].load(), nullptr);
    // Mode 10 (white): the left half of the picture is left of the centre.
    EXPECT_EQ(Frame(196, 200, [] { DrawOption(EnemyOptionList, 10); }), 0xFFFFFFu);
    EXPECT_EQ(Frame(204, 200, [] { DrawOption(EnemyOptionList, 10); }), 0x404040u);
    // Mirrored.
    n->Direction = -1;
    EXPECT_EQ(Frame(204, 200, [] { DrawOption(EnemyOptionList, 10); }), 0xFFFFFFu);
    // Mode 6 at age 1: blue 10.
    n->Direction = 1;
    EXPECT_EQ(Frame(196, 200, [] { DrawOption(EnemyOptionList, 6); }), 0x00000Au);
}

// The 16 x 8 stage sheet serves both kinds. The code-32 line takes the 8 x 8 white cell at the
// origin; the code-30035 move line takes the grey cell at x 8.
TEST_F(ObjectDrawTest, AnItemIsDrawnFromItsSheetCellAndMovesByItsPattern) {
    CacheText("common\\I0\\stage_001.abdc", HalfPicture());
    LoadItemTexture();
    ASSERT_NE(ItemTexture.load(), nullptr);
    CacheText("common\\I0\\stage\\32_pt_001.txt", "0 0 0 0 8 8 1.0 0 0 0");
    CacheText("common\\I0\\stage\\35_Movept_001.txt", "4 0 8 0 16 8 1.0 0 0 0");
    ItemObjectTable[2].Code = 32;
    ItemObjectTable[2].Pos = {300, 300};
    EXPECT_EQ(Frame(300, 300, [] { DrawItemObject(2); }), 0xFFFFFFu);
    EXPECT_EQ(ItemObjectTable[2].Frame, 1);
    // A thrown object moves by Dx x PushStep / 4 per drawn frame and ends with its pattern.
    PushStep = 4;
    ItemObjectTable[3].Code = 30035;
    ItemObjectTable[3].Facing = 1;
    ItemObjectTable[3].Pos = {500, 300};
    // Traced: Dx 4 with PushStep 4 gives 4 x 4 / 4 = 4, so the object drawn from 500 appears at
    // 504.
    EXPECT_EQ(Frame(504, 300, [] { DrawItemObject(3); }), 0x404040u);
    EXPECT_EQ(ItemObjectTable[3].Pos.X, 504);
    // The move pattern has only one line, so the next drawn frame ends it and clears the code.
    Frame(0, 0, [] { DrawItemObject(3); });
    EXPECT_EQ(ItemObjectTable[3].Code, 0);
}

} // namespace
