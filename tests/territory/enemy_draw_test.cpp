// Enemy drawing in a headless frame: spawned enemies face the right way, the dying fade, the
// life bar is as long as the life left, the end of a grab frees the human, and the depth-sorted
// scene draws the lower enemy over the higher one.
#include <atomic>
#include <thread>

#include "EnemyFixture.h"
#include "platform/Graphics.h"
#include "render/Hud.h"
#include "render/SceneColour.h"
#include "shell/Locks.h"
#include "territory/DrawList.h"

using namespace enemy_test;

namespace {

// The frame size in pixels, and the two colours of the test picture as 0xRRGGBB.
constexpr int kW = 600, kH = 400;
constexpr uint32_t kLeftRed = 0xFF0000, kRightBlue = 0x0000FF;

// These read a pixel as 0xAARRGGBB with red in bits 16 to 23; alpha is ignored.
uint8_t Red(uint32_t argb) { return static_cast<uint8_t>((argb >> 16) & 255); }
uint8_t Green(uint32_t argb) { return static_cast<uint8_t>((argb >> 8) & 255); }
uint8_t Blue(uint32_t argb) { return static_cast<uint8_t>(argb & 255); }

class EnemyDrawTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        ResetSceneLook();
        ASSERT_TRUE(platform::CreateDevice(kW, kH));
    }
    void TearDown() override {
        // An ASSERT that fails between BeginBatch and EndBatch returns early and leaves the batch
        // open, so it is closed here before the textures and the device are released.
        if (platform::BatchOpen()) platform::EndBatch();
        ReleaseEnemyTextures();
        platform::ReleaseTexture(HudTexture);
        HudImageInfo = {};
        platform::DestroyDevice();
        EnemyTest::TearDown();
    }

    // Draws the slots (enemy and life bar) into a fresh frame and reads it back.
    std::vector<uint32_t> Frame(std::initializer_list<int> slots, bool life = false) {
        // The frame is cleared to opaque black, so any pixel nothing was drawn on reads 0 once
        // masked with 0xFFFFFF; the "nothing drawn" checks depend on this.
        platform::ClearBackBuffer(0xFF000000u);
        EXPECT_TRUE(platform::BeginBatch());
        {
            // The slots are drawn under RoundLock, as the game does, and the lock is released
            // before the batch ends.
            std::lock_guard<SceneLock> round(RoundLock);
            for (int s : slots) {
                DrawEnemy(s);
                if (life) DrawEnemyLife(s);
            }
        }
        platform::EndBatch();
        EXPECT_TRUE(platform::Present());
        return ReadBack();
    }
    static std::vector<uint32_t> ReadBack() {
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(platform::ReadBackBuffer(px, w, h));
        EXPECT_EQ(w, kW);
        return px;
    }
    // Pixels are read back row by row with a stride of kW, so At(x, y) is px[y * 600 + x].
    static uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * kW + size_t(x)]; }

    // A 40 x 20 picture, red on its left half and blue on its right (no tint half).
    static void CacheTwoColourAction(const char* folder) {
        // Columns 0 to 19 are red and 20 to 39 are blue, so a mirror swaps which half is red.
        const std::string pic = Ppm(40, 20, [](int x, int) { return x < 20 ? kLeftRed : kRightBlue; });
        // The picture becomes frame 1 of the action "intro", and the attack text is cached beside
        // it under the same folder.
        CacheText(std::string(folder) + "\\intro_001.abdc", pic);
        CacheText(std::string(folder) + "\\intro_attack.txt", "0 0 0 0 1 0 0 0 6\r\n");
    }
};

TEST_F(EnemyDrawTest, SpawnedEnemiesFaceAwayFromTheHumansFacing) {
    CacheTwoColourAction("22A0");
    CacheTwoColourAction("23A0");
    for (int32_t humanFacing : {1, -1}) {
        ResetEnemySlots();
        ReleaseEnemyTextures();
        Player1.Facing = humanFacing;
        ASSERT_EQ(SpawnEnemies(22, 200, 150, 100, 0.5f, 1), 1);  // scale 200 x 0.5: 40 x 20 on screen
        ASSERT_EQ(SpawnEnemies(23, 100, 400, 250, 1.0f, 1), 1);  // scale 100: 40 x 20
        for (int s : {0, 1}) {
            SetEnemyActionName(s);
            AnimateEnemy(s);
            // AnimateEnemy must have loaded a texture; EnemyTexture is atomic, so it is read with
            // load().
            ASSERT_NE(EnemySlots[s].EnemyTexture.load(), nullptr);
            ASSERT_EQ(EnemySlots[s].Facing, -humanFacing);
            ASSERT_EQ(EnemySlots[s].Scale, 100);
        }
        const std::vector<uint32_t> px = Frame({0, 1});
        struct Probe {
            int x, y;
        };
        for (const Probe p : {Probe{150, 100}, Probe{400, 250}}) {
            // The 40-pixel picture is centred on the anchor x, so x - 12 falls in its left half
            // and x + 12 in its right half, 3 pixels below the anchor.
            const uint32_t left = At(px, p.x - 12, p.y + 3);
            const uint32_t right = At(px, p.x + 12, p.y + 3);
            // Facing +1 shows the picture as stored (red left); -1 mirrors it (blue left).
            if (-humanFacing == 1) {
                EXPECT_GT(Red(left), 200) << p.x;
                EXPECT_GT(Blue(right), 200) << p.x;
            } else {
                EXPECT_GT(Blue(left), 200) << p.x;
                EXPECT_GT(Red(right), 200) << p.x;
            }
            // A 20-pixel-high picture cannot reach 30 pixels above the anchor.
            EXPECT_EQ(At(px, p.x, p.y - 30) & 0xFFFFFF, 0u) << "nothing above the picture";
        }
    }
}

TEST_F(EnemyDrawTest, ALosingEnemyFadesOut) {
    CacheText("22A0\\stand_001.abdc", PlainPpm(40, 20, 0xFF0000));
    EnemySlot& e = Occupy(0, 22, 200, 200);
    SetActionName(e, "stand");
    AnimateEnemy(0);
    ASSERT_NE(e.EnemyTexture.load(), nullptr);
    struct Case {
        int32_t action, life, tick;
        int lowRed, highRed;
    };
    // a = 255 - (255 / 50) x tick.
    const Case cases[] = {{0, 500, 25, 250, 255}, {33, 0, 25, 120, 140}, {33, 0, 50, 0, 10}, {33, 500, 25, 250, 255}};
    for (const Case& c : cases) {
        e.Action = c.action;
        // Life holds the maximum times 10000 plus the life left, here a maximum of 1000.
        e.Life = 10000000 + c.life;
        e.Tick = c.tick;
        const std::vector<uint32_t> px = Frame({0});
        const int red = Red(At(px, 200, 203));
        EXPECT_GE(red, c.lowRed) << c.action << " " << c.tick;
        EXPECT_LE(red, c.highRed) << c.action << " " << c.tick;
    }
}

TEST_F(EnemyDrawTest, LifeBarIsAsLongAsTheLifeLeft) {
    std::vector<uint32_t> white(192 * 40, 0xFFFFFFFFu);
    // A plain white atlas, so every bar pixel shows the colour the bar itself is drawn with.
    HudTexture = platform::CreateTextureFromPixels(white.data(), 192, 40);
    ASSERT_NE(HudTexture, nullptr);
    HudImageInfo.Width = 192;
    HudImageInfo.Height = 40;
    // Scale 300 makes k = (1024 / 8) / 192 x 3 / 2 = 1: the bar is drawn at atlas size.
    // Origin x0 = 300 - 96 = 204, y0 = 100 + 100 x 300 / 100 / 2 = 250; the fill starts at
    // (209, 253), 177 pixels for a full bar, 9 high.
    struct Case {
        int32_t life;
        int wantLength;
        int32_t storedLife;
        const char* what;
    };
    // Life is maximum x 10000 + current, and the fill is 177 x current / maximum: 500 of 1000
    // gives 88.5, drawn as 88, and 250 gives 44.25, drawn as 44. 1 of 3 gives exactly 59. A bare
    // 500 with no maximum is stored back as 10000500, that is a maximum of 1000.
    const Case cases[] = {
        {1000 * 10000 + 1000, 177, 1000 * 10000 + 1000, "full"},
        {1000 * 10000 + 500, 88, 1000 * 10000 + 500, "half"},
        {1000 * 10000 + 250, 44, 1000 * 10000 + 250, "a quarter"},
        {3 * 10000 + 1, 59, 3 * 10000 + 1, "a third of a small maximum (no integer rounding)"},
        {500, 88, 10000500, "no maximum: 1000 from now on"},
        {1000 * 10000, 0, 1000 * 10000, "empty"},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Occupy(0, 22, 300, 100);
        e.Scale = 300;
        e.Height = 100;
        e.Life = c.life;
        const std::vector<uint32_t> px = Frame({0}, true);
        int length = 0;
        // Counting starts at the fill's left edge on a row inside the 9-pixel fill, and stops at
        // the first pixel whose green does not clearly exceed its red. EXPECT_NEAR allows 2 pixels
        // of edge blending.
        for (int x = 209; x < kW; ++x) {
            const uint32_t p = At(px, x, 257);
            if (Green(p) > Red(p) + 40) ++length;
            else break;
        }
        EXPECT_NEAR(length, c.wantLength, 2) << c.what;
        // The frame of the bar is there in every case (grey-white, half alpha).
        EXPECT_GT(Red(At(px, 206, 251)), 90) << c.what;
        EXPECT_EQ(EnemySlots[0].Life, c.storedLife) << c.what;
    }
    // Kind 25 shows no bar.
    Occupy(0, 25, 300, 100).Scale = 300;
    const std::vector<uint32_t> px = Frame({0}, true);
    EXPECT_EQ(At(px, 206, 251) & 0xFFFFFF, 0u);
}

TEST_F(EnemyDrawTest, TheEndOfAGrabLetsTheHumanGo) {
    EnemySlot& e = Occupy(0, 21, 300, 200, 71);
    // Any nonzero attack kind will do here; the end of the grab resets it to 0.
    e.AttackData[EnemyAttackKind] = 10;
    e.FrameCount = 8;
    Player1.Action = 94;
    Player1.HeldByGrab = 1;
    Player1.Invulnerable = 1;
    Player1.OnGround = 0;
    e.Tick = 4;
    Frame({0});
    EXPECT_EQ(Player1.Action, 94) << "still held in the middle of the grab";
    // Tick equal to FrameCount (8) is where the release shows up; at tick 4 nothing changed.
    e.Tick = 8;
    Frame({0});
    EXPECT_EQ(Player1.Action, 70);
    EXPECT_EQ(Player1.InAction, 1);
    EXPECT_EQ(Player1.HeldByGrab, 0);
    EXPECT_EQ(Player1.OnGround, 1);
    EXPECT_EQ(Player1.Invulnerable, 0);
    EXPECT_EQ(e.AttackData[EnemyAttackKind], 0);
}

TEST_F(EnemyDrawTest, SortedSceneDrawsTheLowerEnemyInFront) {
    CacheText("22A0\\stand_001.abdc", PlainPpm(40, 20, 0xFF0000));
    CacheText("23A0\\stand_001.abdc", PlainPpm(40, 20, 0x0000FF));
    struct Case {
        int32_t y22, y23;
        bool redInFront;
    };
    // Kind 22 is red and kind 23 is blue. The enemy with the larger y, lower on the screen, gets
    // the larger key, goes later in the list and is drawn on top. Pixel (300, 195) is covered by
    // both pictures.
    for (const Case c : {Case{200, 190, true}, Case{190, 200, false}}) {
        ResetEnemySlots();
        ReleaseEnemyTextures();
        for (int s : {0, 1}) {
            EnemySlot& e = Occupy(s, s == 0 ? 22 : 23, 300, s == 0 ? c.y22 : c.y23);
            e.Life = 0;  // no life bars in the way
            SetActionName(e, "stand");
            AnimateEnemy(s);
            ASSERT_NE(e.EnemyTexture.load(), nullptr);
        }
        platform::ClearBackBuffer(0xFF000000u);
        ASSERT_TRUE(platform::BeginBatch());
        {
            std::lock_guard<SceneLock> round(RoundLock);
            // DrawSortedScene both fills and frees the draw list in one call, so the head is null
            // again afterwards.
            DrawSortedScene();
        }
        platform::EndBatch();
        ASSERT_TRUE(platform::Present());
        const std::vector<uint32_t> px = ReadBack();
        const uint32_t overlap = At(px, 300, 195);
        if (c.redInFront) EXPECT_GT(Red(overlap), 200);
        else EXPECT_GT(Blue(overlap), 200);
        EXPECT_EQ(DrawList_head, nullptr);
    }
}

} // namespace

namespace {

// The round thread animates (swapping textures under the render lock) while the window thread
// draws the same slots, each under RoundLock as the game does.
TEST_F(EnemyDrawTest, ThreadRoundAnimatesWhileWindowDraws) {
    for (int f = 1; f <= 6; ++f) {
        char path[64];
        // Frames sp_001 to sp_006 are 17 to 22 pixels wide, so each frame is its own texture and
        // animating keeps swapping them.
        std::snprintf(path, sizeof path, "22A0\\sp_%03d.abdc", f);
        CacheText(path, PlainPpm(16 + f, 10, 0x20A040));
    }
    for (int s : {0, 1}) {
        EnemySlot& e = Occupy(s, 22, 200 + 100 * s, 200, 7);
        SetActionName(e, "sp");
        e.FrameCount = 6;
    }
    std::atomic<bool> done{false};
    // The round thread runs 300 ticks, each holding RoundLock. It restores action 7 and its name
    // whenever the action has changed, so both slots keep cycling through the sp frames.
    std::thread round([&] {
        for (int tick = 0; tick < 300; ++tick) {
            std::lock_guard<SceneLock> lock(RoundLock);
            for (int s : {0, 1}) {
                EnemySlot& e = EnemySlots[s];
                if (e.Action != 7) {
                    e.Action = 7;
                    SetActionName(e, "sp");
                }
                AnimateEnemy(s);
                StepEnemyRepeat(s);
            }
        }
        done = true;
    });
    int frames = 0;
    // The draw loop runs until the round thread has finished and at least five frames have been
    // drawn, so the two threads overlap even if the round thread ends quickly.
    while (!done || frames < 5) {
        platform::ClearBackBuffer(0xFF000000u);
        ASSERT_TRUE(platform::BeginBatch());
        {
            std::lock_guard<SceneLock> lock(RoundLock);
            // RoundLock is taken before RenderLock, the order the round thread follows when it
            // swaps textures under the render lock while holding RoundLock.
            std::lock_guard<SceneLock> render(RenderLock);
            for (int s : {0, 1}) {
                DrawEnemy(s);
                DrawEnemyLife(s);
            }
        }
        platform::EndBatch();
        platform::Present();
        ++frames;
    }
    round.join();
    // After the join, both slots must still hold a texture; a swap that lost one would show here
    // as null.
    for (int s : {0, 1}) EXPECT_NE(EnemySlots[s].EnemyTexture.load(), nullptr);
}

} // namespace
