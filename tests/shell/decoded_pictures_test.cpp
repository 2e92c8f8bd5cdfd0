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
