// The decoded-picture table keeps a texture only while the file cache still holds its file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/Graphics.h"
#include "shell/DecodedPictures.h"
#include "shell/FileCache.h"

namespace {

std::shared_ptr<FileBlock> TinyPicture() {
    static const std::string ppm = std::string("P6 1 1 255\n") + std::string("\x10\x20\x30", 3);
    std::shared_ptr<FileBlock> b = NewFileBlock(static_cast<int32_t>(ppm.size()));
    std::memcpy(b->Data, ppm.data(), ppm.size());
    return b;
}

TEST(DecodedPictures, PicturesOfFilesTheCacheDroppedGoWhenTheNextComesIn) {
    const size_t before = platform::LiveTextureCount();
    DecodedPictureTable table(16);
    std::shared_ptr<FileBlock> a = TinyPicture();
    DecodedPicture pa = table.Decode("a.abdc", a);
    ASSERT_NE(pa.Texture, nullptr);
    platform::ReleaseTexture(pa.Texture); // the caller's reference
    EXPECT_EQ(platform::LiveTextureCount(), before + 1);

    a.reset(); // the file cache lets the file go (a cleared cache, a new round)
    std::shared_ptr<FileBlock> b = TinyPicture();
    DecodedPicture pb = table.Decode("b.abdc", b);
    ASSERT_NE(pb.Texture, nullptr);
    const platform::Texture* decodedB = pb.Texture;
    platform::ReleaseTexture(pb.Texture);
    EXPECT_EQ(platform::LiveTextureCount(), before + 1); // only b's picture is kept

    // A picture whose file is still cached is handed out again, not decoded twice.
    DecodedPicture again = table.Decode("b.abdc", b);
    EXPECT_EQ(again.Texture, decodedB);
    platform::ReleaseTexture(again.Texture);
    table.Clear();
    EXPECT_EQ(platform::LiveTextureCount(), before);
}

// When a new game empties the file cache, the pictures of every table whose files went are let
// go at once; pictures still cached, or still on show elsewhere, stay.
TEST(DecodedPictures, TheSweepAfterAClearedCacheLetsGoOfDroppedFilesInEveryTable) {
    const size_t before = platform::LiveTextureCount();
    DecodedPictureTable frames(16), effects(16);
    std::shared_ptr<FileBlock> gone1 = TinyPicture(), gone2 = TinyPicture(), kept = TinyPicture();
    for (auto* block : {&gone1, &kept}) {
        platform::Texture* t = frames.Decode(block == &kept ? "kept.abdc" : "gone1.abdc", *block).Texture;
        ASSERT_NE(t, nullptr);
        platform::ReleaseTexture(t);
    }
    platform::Texture* onShow = effects.Decode("gone2.abdc", gone2).Texture; // the caller keeps it
    ASSERT_NE(onShow, nullptr);
    EXPECT_EQ(platform::LiveTextureCount(), before + 3);

    gone1.reset();
    gone2.reset();
    DecodedPictureTable::ReleaseDroppedEverywhere();
    EXPECT_EQ(platform::LiveTextureCount(), before + 2); // kept's picture and the one on show
    platform::ReleaseTexture(onShow);
    EXPECT_EQ(platform::LiveTextureCount(), before + 1);

    // The kept file's picture is still handed out without a new decode.
    const size_t now = platform::LiveTextureCount();
    DecodedPicture again = frames.Decode("kept.abdc", kept);
    EXPECT_NE(again.Texture, nullptr);
    EXPECT_EQ(platform::LiveTextureCount(), now);
    platform::ReleaseTexture(again.Texture);
}

// A table that goes away (a static one at the program's exit) gives its references back: the
// pictures it still held are freed, not left behind with no owner.
TEST(DecodedPictures, ATableThatGoesReleasesWhatItHeld) {
    const size_t before = platform::LiveTextureCount();
    std::shared_ptr<FileBlock> a = TinyPicture();
    std::shared_ptr<FileBlock> b = TinyPicture();
    platform::Texture* shown = nullptr;
    {
        DecodedPictureTable table(16);
        DecodedPicture pa = table.Decode("a.abdc", a);
        DecodedPicture pb = table.Decode("b.abdc", b);
        ASSERT_NE(pa.Texture, nullptr);
        ASSERT_NE(pb.Texture, nullptr);
        platform::ReleaseTexture(pa.Texture);
        shown = pb.Texture; // still on show when the table goes
        EXPECT_EQ(platform::LiveTextureCount(), before + 2);
    }
    EXPECT_EQ(platform::LiveTextureCount(), before + 1);
    platform::ReleaseTexture(shown);
    EXPECT_EQ(platform::LiveTextureCount(), before);
}

} // namespace
