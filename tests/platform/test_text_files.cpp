/*
 * Checks Shift-JIS and UTF-8 conversion, the mapping of backslashed, case-blind game paths onto
 * the real filesystem, wildcard matching and the seeded random generator. Each test stands alone;
 * the file test makes and removes its own temporary tree.
 */
#include "harness/Fixtures.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "shell/Random.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(PlatformText, SjisRoundTripKeepsBackslashTrailByte) {
    // "表" is 0x95 0x5C in Shift-JIS: its trail byte is a backslash.
    const std::string sjis = "\x95\x5C";
    EXPECT_EQ(platform::SjisToUtf8(sjis), "\xE8\xA1\xA8");
    EXPECT_EQ(platform::Utf8ToSjis(std::string("\xE8\xA1\xA8")), sjis);
    // SjisCharLen must read 0x95 as a lead byte, so the backslash trail byte belongs to the same
    // two-byte character.
    EXPECT_EQ(platform::SjisCharLen(sjis.data(), 0, sjis.size()), 2u);
}

TEST(PlatformFiles, ShiftJisNameWithBackslashesAndCaseOpensTheFile) {
    fs::path root = fs::path(harness::FreshTempDir("vl_files_test"));
    // The tree is removed first so files left from an earlier run cannot change the listing count
    // below.
    fs::remove_all(root);
    fs::create_directories(root / "Common" / "\xE8\xA1\xA8");
    {
        FILE* f = std::fopen((root / "Common" / "\xE8\xA1\xA8" / "Data.TXT").c_str(), "wb");
        std::fputs("ok", f);
        std::fclose(f);
    }
    // The game path uses backslashes, lower case and the Shift-JIS directory name whose trail byte
    // is 0x5C. ReadWholeFile must not split the path at that byte, and must find "Common" and
    // "Data.TXT" regardless of case.
    std::string game = platform::Utf8ToSjis(root.string()) + "\\common\\\x95\x5C\\data.txt";
    std::string got;
    ASSERT_TRUE(platform::ReadWholeFile(game.c_str(), got));
    EXPECT_EQ(got, "ok");
    // The directory is spelled in upper case and the pattern in lower case, yet the listing
    // returns the name as spelled on disk.
    auto list = platform::ListFiles((platform::Utf8ToSjis(root.string()) + "\\COMMON\\\x95\x5C\\*.txt").c_str());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], "Data.TXT");
    fs::remove_all(root);
}

TEST(PlatformFiles, WildcardTable) {
    // Matching ignores case, "*" matches the empty string, and an extension must match in full
    // ("jpeg" and a bare "png" fail).
    struct Case { const char* p; const char* s; bool m; } cases[] = {
        {"*.jpg", "A.JPG", true}, {"*.jpg", "a.jpeg", false}, {"a?c", "abc", true},
        {"*", "", true}, {"*a*b", "xxaYYb", true}, {"*.png", "png", false},
    };
    for (auto& c : cases) EXPECT_EQ(platform::WildcardMatch(c.p, c.s), c.m) << c.p << " " << c.s;
}

TEST(ShellRandom, FollowsTheCLibraryRule) {
    MySrand(1);
    EXPECT_EQ(MyRand(), 41);
    EXPECT_EQ(MyRand(), 18467);
    EXPECT_EQ(MyRand(), 6334);
}
