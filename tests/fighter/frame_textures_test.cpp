// Frame textures: the loader's fallbacks, height doubling, decoding once per picture, the
// release of idle textures and the hand-over to the drawing thread.
#include <atomic>
#include <thread>

#include "objects/OptionObjects.h"
#include "platform/Graphics.h"
#include "shell/Locks.h"

#include "FighterFixture.h"

using namespace fighter_test;

namespace {

using FrameTextureTest = FighterTest;

TEST_F(FrameTextureTest, LoadsTheFrameAndDoublesHeightForFightersWithoutTint) {
    // A 6 x 10 picture is cached under the exact path the load asks for.
    CachePicture("3A0\\sp_002.abdc", 6, 10);
    SetName(Player1, "sp");
    Player1.FighterNo = 3;
    FLoadFrameTexture("3A0\\sp_002.abdc", 7);
    // With FighterNo 3 the loaded height is doubled from 10 to 20. The unit handed out by
    // AcquireFrameUnit(1) carries the same path and the doubled height.
    ASSERT_NE(Player1.FrameTexture.load(), nullptr);
    EXPECT_EQ(Player1.ImageInfo.Width, 6);
    EXPECT_EQ(Player1.ImageInfo.Height, 20);
    auto unit = AcquireFrameUnit(1);
    ASSERT_TRUE(unit);
    EXPECT_STREQ(unit->Path, "3A0\\sp_002.abdc");
    EXPECT_EQ(unit->Height, 20);

    // Loading the same picture for FighterNo 2 keeps its height of 10, so the doubling depends on
    // the fighter number.
    Player1.FighterNo = 2;
    FLoadFrameTexture("3A0\\sp_002.abdc", 7);
    EXPECT_EQ(Player1.ImageInfo.Height, 10);
}

TEST_F(FrameTextureTest, MissingFrameRestartsTheFamilyAtFrameOne) {
    // Only frames 1 to 3 of mdamage are cached, so the request for frame 9 finds nothing.
    CacheAction("3A0", "mdamage", 3);
    SetName(Player1, "mdamage");
    Player1.HitFrameCounter = 9;
    Player1.FrameNo = 9;
    FLoadFrameTexture("3A0\\mdamage_009.abdc", 5);
    // Both the hit frame counter and the frame number go back to 1, and the unit's path is
    // rewritten to frame 001.
    EXPECT_EQ(Player1.HitFrameCounter, 1);
    EXPECT_EQ(Player1.FrameNo, 1);
    EXPECT_STREQ(AcquireFrameUnit(1)->Path, "3A0\\mdamage_001.abdc");
}

TEST_F(FrameTextureTest, FormWithoutPicturesFallsBackToFormZero) {
    CachePicture("3A0\\sp_001.abdc");
    SetName(Player1, "sp");
    Player1.Form = 1;
    Player1.Armour = 90;
    Player1.StunLength = 3;
    // Only a form-0 picture exists. Asking for form 1, frame 4 drops Form to 0, sets Armour to
    // 200, StunLength to 10 and FrameCounter to 1, and loads frame 001.
    FLoadFrameTexture("3A1\\sp_004.abdc", 7);
    EXPECT_EQ(Player1.Form, 0);
    EXPECT_EQ(Player1.Armour, 200);
    EXPECT_EQ(Player1.StunLength, 10);
    EXPECT_EQ(Player1.FrameCounter, 1);
    EXPECT_STREQ(Player1.FramePath, "3A0\\sp_001.abdc");
    EXPECT_NE(Player1.FrameTexture.load(), nullptr);
}

TEST_F(FrameTextureTest, BurstWithoutPicturesContinuesAsKnockDown) {
    CachePicture("3A0\\lcdamage_001.abdc");
    SetName(Player1, "burst");
    Player1.Action = 25;
    Player1.Form = 1;
    // With no burst picture, action 25 becomes 24 under the name lcdamage, and that action's
    // form-0 frame 1 is loaded instead.
    FLoadFrameTexture("3A1\\burst_002.abdc", 7);
    EXPECT_EQ(Player1.Action, 24);
    EXPECT_STREQ(Player1.ActionName, "lcdamage");
    EXPECT_STREQ(AcquireFrameUnit(1)->Path, "3A0\\lcdamage_001.abdc");
}

TEST_F(FrameTextureTest, NoPicturesAtAllKeepsThePreviousFrame) {
    CachePicture("3A0\\stand_001.abdc", 4, 8);
    SetName(Player1, "stand");
    // A 4 x 8 stand frame is loaded first, which gives height 16 after doubling.
    FLoadFrameTexture("3A0\\stand_001.abdc", 0);
    platform::Texture* before = Player1.FrameTexture.load();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(Player1.ImageInfo.Height, 16);
    SetName(Player1, "nothing");
    // When neither the requested frame nor any fallback exists, both the texture pointer and the
    // image size stay as they were.
    FLoadFrameTexture("3A0\\nothing_003.abdc", 7);
    EXPECT_EQ(Player1.FrameTexture.load(), before);
    EXPECT_EQ(Player1.ImageInfo.Height, 16) << "no second doubling";
}

TEST_F(FrameTextureTest, CachedBytesThatAreNoPictureLeaveNoFrame) {
    CachePicture("3A0\\stand_001.abdc");
    CacheBytes("3A0\\stand_002.abdc", "not a picture");
    FLoadFrameTexture("3A0\\stand_001.abdc", 0);
    ASSERT_NE(Player1.FrameTexture.load(), nullptr);
    // Cached bytes that fail to decode clear FrameTexture to null instead of keeping the previous
    // frame, unlike the missing-file case above.
    FLoadFrameTexture("3A0\\stand_002.abdc", 0);
    EXPECT_EQ(Player1.FrameTexture.load(), nullptr);
}

TEST_F(FrameTextureTest, APictureIsDecodedOncePerCachedFile) {
    CachePicture("3A0\\stand_001.abdc");
    CachePicture("3A0\\stand_002.abdc");
    FLoadFrameTexture("3A0\\stand_001.abdc", 0);
    platform::Texture* first = Player1.FrameTexture.load();
    // The live count is taken after frame 1 is decoded. The forty alternating loads that follow
    // may add only frame 2's texture.
    const size_t live = platform::LiveTextureCount();
    for (int i = 0; i < 20; ++i) {
        FLoadFrameTexture("3A0\\stand_002.abdc", 0);
        FLoadFrameTexture("3A0\\stand_001.abdc", 0);
    }
    EXPECT_EQ(Player1.FrameTexture.load(), first);
    EXPECT_EQ(platform::LiveTextureCount(), live + 1) << "frame 2 decoded once";

    // A new block under the same path is decoded again.
    CachePicture("3A0\\stand_001.abdc", 5, 5);
    // Re-caching the same path with a 5 x 5 picture counts as a new block, so this load decodes it
    // again and the width becomes 5.
    FLoadFrameTexture("3A0\\stand_001.abdc", 0);
    EXPECT_EQ(Player1.ImageInfo.Width, 5);
}

TEST_F(FrameTextureTest, ReleaseFightTexturesReleasesWhatIsIdle) {
    CachePicture("3A0\\stand_001.abdc");
    FLoadFrameTexture("3A0\\stand_001.abdc", 0);
    SLoadFrameTexture("3A0\\stand_001.abdc", 0);
    auto make = [] { return platform::CreateTextureFromMemory(Ppm(2, 2).data(), Ppm(2, 2).size()); };
    Player1.EffectTextures[0] = make();
    Player2.EffectTextures[1] = make();
    Player2.EffectKind = 3;
    // Option slots 0 to 10 are all filled so the test can see where the release stops.
    for (int i = 0; i < 11; ++i) OptionTexture[i] = make();

    OptionObject node;
    // A non-null PlayerOptionList keeps the option textures through this release, and EffectKind 3
    // keeps player 2's effect texture.
    PlayerOptionList = &node;
    ReleaseFightTextures();
    EXPECT_NE(Player1.FrameTexture.load(), nullptr) << "frames stay outside the ending show";
    EXPECT_EQ(Player1.EffectTextures[0].load(), nullptr);
    EXPECT_NE(Player2.EffectTextures[1].load(), nullptr) << "an effect is running";
    EXPECT_NE(OptionTexture[0].load(), nullptr) << "an option list still holds objects";

    PlayerOptionList = nullptr;
    // With the list cleared and DramaNo set to 100, the second release also drops both frame
    // textures and option slots 0 to 9.
    DramaNo = 100;
    ReleaseFightTextures();
    EXPECT_EQ(Player1.FrameTexture.load(), nullptr);
    EXPECT_EQ(Player2.FrameTexture.load(), nullptr);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(OptionTexture[i].load(), nullptr) << i;
    // exchange takes out the textures the release left behind, so they can be released by hand and
    // the test leaves nothing behind.
    platform::Texture* last = OptionTexture[10].exchange(nullptr);
    EXPECT_NE(last, nullptr) << "slot 10 is not touched";
    platform::ReleaseTexture(last);
    platform::Texture* effect = Player2.EffectTextures[1].exchange(nullptr);
    platform::ReleaseTexture(effect);
}

// A mode thread replaces the frame textures (each time from a freshly cached picture, so the
// old textures really go) while the window thread draws frame after frame: no draw may ever
// meet a released texture.
TEST_F(FrameTextureTest, ThreadReplacingFramesWhileDrawing) {
    // A 64 x 64 device is created because this test really draws sprites.
    ASSERT_TRUE(platform::CreateDevice(64, 64));
    CachePicture("3A0\\stand_001.abdc");
    FLoadFrameTexture("3A0\\stand_001.abdc", 0);
    std::atomic<bool> done{false};
    std::thread mode([&] {
        for (int i = 0; i < 300; ++i) {
            // Paths cycle over frames 1 to 3, and each is re-cached with a width from 4 to 8, so
            // every load decodes a new texture and replaces the old one.
            const std::string path = "3A0\\stand_00" + std::to_string(1 + i % 3) + ".abdc";
            CachePicture(path, 4 + i % 5, 8);
            FLoadFrameTexture(path.c_str(), 0);
            // Every fiftieth iteration also runs the release on the mode thread while the window
            // thread keeps drawing.
            if (i % 50 == 49) ReleaseFightTextures();
        }
        done = true;
    });
    int drawn = 0, failed = 0;
    // Drawing continues until the mode thread has finished and at least 50 unit draws have been
    // made.
    while (!done || drawn < 50) {
        {
            // Each frame is drawn under RenderLock, and the unit is held through a shared_ptr for
            // the whole batch.
            std::lock_guard<SceneLock> render(RenderLock);
            ASSERT_TRUE(platform::BeginBatch());
            std::shared_ptr<const FrameUnit> unit = AcquireFrameUnit(1);
            platform::Texture* raw = Player1.FrameTexture.load();
            if (unit && unit->Texture) {
                if (!platform::Sprite().Draw(unit->Texture, nullptr, nullptr, nullptr, 0.0f, nullptr, 0xFFFFFFFFu)) ++failed;
                ++drawn;
            }
            // The raw pointer read from FrameTexture is drawn too; a failed draw counts as a
            // failure, but it never adds to drawn.
            if (raw && !platform::Sprite().Draw(raw, nullptr, nullptr, nullptr, 0.0f, nullptr, 0xFFFFFFFFu)) ++failed;
            platform::EndBatch();
            platform::Present();
        }
        // The texture queue is processed outside the render lock, between frames.
        platform::ProcessTextureQueue();
    }
    mode.join();
    EXPECT_EQ(failed, 0);
    EXPECT_GT(drawn, 0);
    // Frame textures are reset and the queue is drained once more before the device is destroyed.
    ResetFrameTextures();
    platform::ProcessTextureQueue();
    platform::DestroyDevice();
}

} // namespace
