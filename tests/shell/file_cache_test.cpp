#include "shell/FileCache.h"

#include "harness/Fixtures.h"
#include "platform/Headless.h"
#include "shell/Screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs each test inside a fresh temporary folder (the cache's paths are relative to the current
// directory) with an empty cache.
class FileCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        char buf[4096];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        saved_ = buf;
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = harness::FreshTempDir(std::string("filecache_") + info->name() + "_" + std::to_string(getpid()));
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        ResetFileCache();
    }
    void TearDown() override {
        ResetFileCache();
        ASSERT_EQ(chdir(saved_.c_str()), 0);
    }

    static void Write(const std::string& path, const std::string& bytes) {
        std::string disk = path;
        for (char& c : disk)
            if (c == '\\') c = '/';
        size_t slash = disk.find_last_of('/');
        if (slash != std::string::npos) {
            std::string folder = disk.substr(0, slash);
            std::string sofar;
            for (size_t i = 0; i <= folder.size(); ++i) {
                if (i == folder.size() || folder[i] == '/') mkdir(sofar.c_str(), 0755);
                if (i < folder.size()) sofar += folder[i];
            }
        }
        FILE* f = std::fopen(disk.c_str(), "wb");
        ASSERT_NE(f, nullptr) << disk;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    // The cached bytes under a key, or "<absent>".
    static std::string Cached(const std::string& key) {
        std::shared_ptr<const FileBlock> b = FindCachedBlock(key.c_str());
        if (!b) return "<absent>";
        EXPECT_EQ(b->Data[b->Header], 0) << "no zero byte after " << key;
        return std::string(b->Data, static_cast<size_t>(b->Header));
    }

    static std::shared_ptr<FileBlock> Block(const std::string& bytes) {
        std::shared_ptr<FileBlock> b = NewFileBlock(static_cast<int32_t>(bytes.size()));
        std::memcpy(b->Data, bytes.data(), bytes.size());
        return b;
    }

    static int NodesInBucket(int bucket) {
        std::lock_guard<std::mutex> lock(FileCacheLock);
        int n = 0;
        for (CacheNode* c = FileCacheTable[bucket]; c; c = c->Next) ++n;
        return n;
    }

    std::string saved_, dir_;
};

// ------------------------------------------------------------------ hashing and the table

TEST_F(FileCacheTest, HashTakesBytesAsSigned) {
    EXPECT_EQ(HashPath("a"), 97);
    EXPECT_EQ(HashPath(""), 0);
    // "表示" is 0x95 0x5C 0x8E 0xA6 in Shift-JIS: high bytes count as negative values.
    const char* sjis = "3A0\\表示.abdc";
    uint32_t h = 0;
    for (const char* p = sjis; *p; ++p) h = h * 31u + static_cast<uint32_t>(static_cast<int>(static_cast<signed char>(*p)));
    EXPECT_EQ(HashPath(sjis), static_cast<int>(h % 101u));
    EXPECT_EQ(HashPath(sjis), 46); // taken as unsigned bytes it would be 39
    for (int i = 0; i < 3; ++i) EXPECT_EQ(HashPath(sjis), 46);

    // Installed and found in that bucket, under exactly those bytes.
    ASSERT_TRUE(CacheFile(sjis, Block("pic")));
    EXPECT_EQ(NodesInBucket(46), 1);
    EXPECT_EQ(Cached(sjis), "pic");
}

TEST(FileCacheHashTest, EveryLengthHashesByteByByte) {
    // Paths of every length up to 40 with high bytes in every position.
    for (size_t len = 0; len <= 40; ++len) {
        std::string path;
        for (size_t i = 0; i < len; ++i) path += static_cast<char>(i % 3 == 0 ? 0x80 + i * 5 : 'a' + i % 26);
        uint32_t h = 0;
        for (char c : path) h = h * 31u + static_cast<uint32_t>(static_cast<int>(static_cast<signed char>(c)));
        EXPECT_EQ(HashPath(path.c_str()), static_cast<int>(h % 101u)) << len;
    }
}

TEST_F(FileCacheTest, RecachingKeepsOneNodeWithTheSecondBlock) {
    ASSERT_TRUE(CacheFile("1A0\\stand_001.abdc", Block("first")));
    std::shared_ptr<const FileBlock> held = FindCachedBlock("1A0\\stand_001.abdc");
    ASSERT_TRUE(CacheFile("1A0\\stand_001.abdc", Block("second!")));
    EXPECT_EQ(NodesInBucket(HashPath("1A0\\stand_001.abdc")), 1);
    EXPECT_EQ(Cached("1A0\\stand_001.abdc"), "second!");
    // A reader that held the first block still sees it whole.
    EXPECT_EQ(std::string(held->Data, static_cast<size_t>(held->Header)), "first");
}

TEST_F(FileCacheTest, CollidingKeysChainWithNewestAtHead) {
    ASSERT_EQ(HashPath("4e"), HashPath("a"));
    ASSERT_TRUE(CacheFile("a", Block("A")));
    ASSERT_TRUE(CacheFile("4e", Block("B")));
    {
        std::lock_guard<std::mutex> lock(FileCacheLock);
        ASSERT_NE(FileCacheTable[97], nullptr);
        EXPECT_STREQ(FileCacheTable[97]->Key, "4e");
        ASSERT_NE(FileCacheTable[97]->Next, nullptr);
        EXPECT_STREQ(FileCacheTable[97]->Next->Key, "a");
    }
    EXPECT_EQ(Cached("a"), "A");
    EXPECT_EQ(Cached("4e"), "B");
    EXPECT_EQ(Cached("4"), "<absent>"); // keys compare in full, not by prefix
}

TEST_F(FileCacheTest, KeysAreCaseSensitiveAndExact) {
    ASSERT_TRUE(CacheFile("3A0\\stand_001.abdc", Block("upper")));
    EXPECT_EQ(Cached("3a0\\stand_001.abdc"), "<absent>");
    EXPECT_EQ(Cached("3A0/stand_001.abdc"), "<absent>");
    ASSERT_TRUE(CacheFile("3a0\\stand_001.abdc", Block("lower")));
    EXPECT_EQ(Cached("3A0\\stand_001.abdc"), "upper");
    EXPECT_EQ(Cached("3a0\\stand_001.abdc"), "lower");
}

TEST_F(FileCacheTest, ClearDropsEverythingButHeldBlocksLive) {
    ASSERT_TRUE(CacheFile("common\\cock\\cock_001.abdc", Block("hud")));
    ASSERT_TRUE(CacheFile("x", Block("y")));
    std::shared_ptr<const FileBlock> held = FindCachedBlock("common\\cock\\cock_001.abdc");
    ClearFileCache();
    for (int i = 0; i < FileCacheBuckets; ++i) EXPECT_EQ(NodesInBucket(i), 0);
    EXPECT_EQ(Cached("common\\cock\\cock_001.abdc"), "<absent>");
    EXPECT_EQ(std::string(held->Data, 3), "hud");
    EXPECT_FALSE(CacheFile(nullptr, Block("z")));
    EXPECT_FALSE(CacheFile("k", nullptr));
    EXPECT_EQ(DupString(nullptr), nullptr);
}

TEST_F(FileCacheTest, NewBlockEndsWithZero) {
    std::shared_ptr<FileBlock> b = NewFileBlock(5);
    EXPECT_EQ(b->Header, 5);
    EXPECT_EQ(b->Data[5], 0);
    EXPECT_EQ(NewFileBlock(-3)->Header, 0);
}

#if !defined(__SANITIZE_ADDRESS__)
TEST_F(FileCacheTest, MyMallocEndsTheProgramWhenMemoryRunsOut) {
    // The box is answered by the headless backend in the child; the text also goes to stderr.
    EXPECT_EXIT(
        {
            platform::headless::Enable();
            my_malloc(SIZE_MAX / 2);
        },
        ::testing::ExitedWithCode(1), "my_malloc");
    void* p = my_malloc(0);
    EXPECT_NE(p, nullptr);
    std::free(p);
}
#endif

// ------------------------------------------------------------------ packs

struct PackCase {
    int Set;
    const char* Prefix;
};

TEST_F(FileCacheTest, EachSetReadsItsOwnPrefixedPairs) {
    const PackCase cases[] = {{0, ""}, {1, "S"}, {2, "H1"}, {3, "H2"}, {4, "H3"}, {5, "H4"}};
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.Set);
        ResetFileCache();
        std::string pre = std::string("3A0\\") + c.Prefix;
        Write(pre + "dataP.abdc", "PNGBYTESxy");
        Write(pre + "guidP.xxx", "stand_001.abdc 8\r\nstand_002.abdc 2\r\n");
        Write(pre + "dataT.xxx", "1 2 3\r\n");
        Write(pre + "guidT.xxx", "stand_attack.txt 7\r\n");
        for (const PackCase& other : cases) {
            if (other.Set == c.Set) continue;
            LoadPack("3A0", other.Set);
        }
        // Other sets' files are named differently: nothing of this set is loaded by them
        // (they find their own pairs only, which don't exist except this one).
        EXPECT_EQ(Cached("3A0\\stand_002.abdc"), "<absent>");
        LoadPack("3A0", c.Set);
        EXPECT_EQ(Cached("3A0\\stand_001.abdc"), "PNGBYTES");
        EXPECT_EQ(Cached("3A0\\stand_002.abdc"), "xy");
        EXPECT_EQ(Cached("3A0\\stand_attack.txt"), "1 2 3\r\n");
        std::remove((std::string("3A0/") + c.Prefix + "dataP.abdc").c_str());
        std::remove((std::string("3A0/") + c.Prefix + "guidP.xxx").c_str());
        std::remove((std::string("3A0/") + c.Prefix + "dataT.xxx").c_str());
        std::remove((std::string("3A0/") + c.Prefix + "guidT.xxx").c_str());
    }
    LoadPack("3A0", 6); // out of range: nothing, no crash
    LoadPack("3A0", -1);
}

TEST_F(FileCacheTest, KeyUsesTheFolderExactlyAsPassed) {
    Write("common\\titleback0\\dataP.abdc", "abc");
    Write("common\\titleback0\\guidP.xxx", "title_001.abdc 3");
    LoadPack("common\\titleback0", 0);
    EXPECT_EQ(Cached("common\\titleback0\\title_001.abdc"), "abc");
}

TEST_F(FileCacheTest, IndexLineEnds) {
    // The last line without a line end still loads; a trailing empty line ends cleanly.
    Write("f\\dataP.abdc", "1122");
    Write("f\\guidP.xxx", "one 2\r\ntwo 2");
    Write("f\\dataT.xxx", "33");
    Write("f\\guidT.xxx", "three 2\r\n\r\n");
    LoadPack("f", 0);
    EXPECT_EQ(Cached("f\\one"), "11");
    EXPECT_EQ(Cached("f\\two"), "22");
    EXPECT_EQ(Cached("f\\three"), "33");
}

TEST_F(FileCacheTest, SizeZeroEndsTheIndex) {
    Write("f\\dataP.abdc", "aabb");
    Write("f\\guidP.xxx", "a 2\r\nempty 0\r\nb 2\r\n");
    LoadPack("f", 0);
    EXPECT_EQ(Cached("f\\a"), "aa");
    EXPECT_EQ(Cached("f\\empty"), "<absent>");
    EXPECT_EQ(Cached("f\\b"), "<absent>");
}

TEST_F(FileCacheTest, CachedMemberKeepsItsBytesWhileLaterMembersLoad) {
    ASSERT_TRUE(CacheFile("f\\b", Block("OLD")));
    Write("f\\dataP.abdc", "aaBBBBcc");
    Write("f\\guidP.xxx", "a 2\r\nb 4\r\nc 2\r\n");
    LoadPack("f", 0);
    EXPECT_EQ(Cached("f\\a"), "aa");
    EXPECT_EQ(Cached("f\\b"), "OLD");
    EXPECT_EQ(Cached("f\\c"), "cc");
    // Loading the same pack again changes nothing (the first load wins).
    LoadPack("f", 0);
    EXPECT_EQ(Cached("f\\a"), "aa");
}

TEST_F(FileCacheTest, MissingPairsAreSkipped) {
    // No P data: the T pair still loads. P data without its index: skipped.
    Write("g\\dataT.xxx", "tt");
    Write("g\\guidT.xxx", "t 2\r\n");
    LoadPack("g", 0);
    EXPECT_EQ(Cached("g\\t"), "tt");
    Write("h\\dataP.abdc", "pp");
    Write("h\\dataT.xxx", "tt");
    Write("h\\guidT.xxx", "t 2\r\n");
    LoadPack("h", 0);
    EXPECT_EQ(Cached("h\\t"), "tt");
    LoadPack("nowhere", 0);
}

struct DamagedPack {
    const char* Name;
    std::string Index;
    std::string Data;
    std::vector<std::pair<std::string, std::string>> Expect; // key -> bytes or "<absent>"
};

TEST_F(FileCacheTest, DamagedPacksLoadWhatIsSound) {
    const std::string longName(300, 'n');
    const DamagedPack cases[] = {
        {"data shorter than index", "a 3\r\nb 10\r\nc 2\r\n", "aaabbbb",
         {{"a", "aaa"}, {"b", "<absent>"}, {"c", "<absent>"}}},
        {"member ends exactly at end", "a 3\r\nb 4\r\n", "aaabbbb", {{"a", "aaa"}, {"b", "bbbb"}}},
        {"negative size", "a 3\r\nb -5\r\nc 2\r\n", "aaacc", {{"a", "aaa"}, {"b", "<absent>"}, {"c", "<absent>"}}},
        {"size past 32 bits", "a 3\r\nb 4294967299\r\nc 2\r\n", "aaacc", {{"a", "aaa"}, {"b", "<absent>"}}},
        {"size overflowing", "a 3\r\nb 999999999999999999999999\r\n", "aaa", {{"a", "aaa"}, {"b", "<absent>"}}},
        {"huge size, small file", "a 3\r\nb 2000000000\r\n", "aaab", {{"a", "aaa"}, {"b", "<absent>"}}},
        {"size not a number", "a 3\r\nb xyz\r\nc 2\r\n", "aaacc", {{"a", "aaa"}, {"b", "<absent>"}, {"c", "<absent>"}}},
        {"name of 300 characters", "a 3\r\n" + longName + " 2\r\nc 2\r\n", "aaaxxcc",
         {{"a", "aaa"}, {longName, "<absent>"}, {longName.substr(0, 255), "<absent>"}, {"c", "<absent>"}}},
        {"name without size at end", "a 3\r\nb", "aaa", {{"a", "aaa"}, {"b", "<absent>"}}},
        {"empty index", "", "aaa", {{"a", "<absent>"}}},
        {"index of white space", " \r\n\r\n \t", "", {}},
        {"binary junk index", std::string("\x00\xff\x83\x5c 7\r\n", 8), "zzzzzzz", {}},
    };
    for (const DamagedPack& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetFileCache();
        Write("d\\dataP.abdc", c.Data);
        Write("d\\guidP.xxx", c.Index);
        LoadPack("d", 0);
        for (const auto& [name, bytes] : c.Expect) EXPECT_EQ(Cached("d\\" + name), bytes) << name.substr(0, 20);
    }
}

// The index reader as it once was: fscanf("%255s %lld") pair by pair on the file, ending at a
// pair that cannot be read, a size of 0, or a size that is negative, above 32 bits or past the
// data. The hand-written parser must take exactly the same pairs from any bytes.
std::vector<std::pair<std::string, int64_t>> ScanfPairs(const std::string& index, int64_t dataBytes) {
    std::vector<std::pair<std::string, int64_t>> out;
    std::string copy = index.empty() ? std::string(1, '\0') : index;
    FILE* f = fmemopen(copy.data(), index.size(), "r");
    if (!f) return out; // an empty index: nothing
    int64_t left = dataBytes;
    char name[256];
    for (;;) {
        std::memset(name, 0, sizeof name);
        long long size = 0;
        if (std::fscanf(f, "%255s %lld", name, &size) != 2) break;
        if (size == 0 || size < 0 || size > left || size > INT32_MAX) break;
        out.emplace_back(name, size); // the name ends at a zero byte, as the key did
        left -= size;
    }
    std::fclose(f);
    return out;
}

std::vector<std::pair<std::string, int64_t>> ParsedPairs(const std::string& index, int64_t dataBytes) {
    std::vector<PackIndexEntry> entries;
    ParsePackIndex(index.data(), index.size(), dataBytes, entries);
    std::vector<std::pair<std::string, int64_t>> out;
    int64_t offset = 0;
    for (const PackIndexEntry& e : entries) {
        EXPECT_LE(e.NameOffset + e.NameLength, index.size());
        EXPECT_EQ(e.Offset, offset) << "members lie back to back";
        offset += e.Size;
        out.emplace_back(index.substr(e.NameOffset, e.NameLength), e.Size);
    }
    EXPECT_LE(offset, dataBytes);
    return out;
}

struct IndexCase {
    const char* Name;
    std::string Index;
    int64_t DataBytes;
    std::vector<std::pair<std::string, int64_t>> Expect;
};

TEST(PackIndexTest, DamagedIndexesEndWhereTheOldReaderEnded) {
    const std::string n255(255, 'n');
    const std::string n256(256, 'n');
    const IndexCase cases[] = {
        {"empty file", "", 100, {}},
        {"white space only", " \t\r\n\v\f", 100, {}},
        {"CR LF lines", "a 2\r\nb 3\r\n", 100, {{"a", 2}, {"b", 3}}},
        {"LF lines", "a 2\nb 3\n", 100, {{"a", 2}, {"b", 3}}},
        {"no line end at the end", "a 2\r\nb 3", 100, {{"a", 2}, {"b", 3}}},
        {"pairs on one line, tabs", "a\t2 b\v3\fc 4", 100, {{"a", 2}, {"b", 3}, {"c", 4}}},
        {"trailing empty lines", "a 2\r\n\r\n\r\n", 100, {{"a", 2}}},
        {"name without size at the end", "a 2\r\nb", 100, {{"a", 2}}},
        {"name and white space at the end", "a 2\r\nb \r\n", 100, {{"a", 2}}},
        {"size not a number", "a 2\r\nb x\r\nc 1", 100, {{"a", 2}}},
        {"sign alone", "a 2\r\nb -\r\nc 1", 100, {{"a", 2}}},
        {"plus sign", "a +2\r\n", 100, {{"a", 2}}},
        {"leading zeros", "a 0002\r\n", 100, {{"a", 2}}},
        {"size 0 ends", "a 2\r\nb 0\r\nc 1", 100, {{"a", 2}}},
        {"size -0 ends", "a 2\r\nb -0\r\nc 1", 100, {{"a", 2}}},
        {"negative size", "a 2\r\nb -5\r\nc 1", 100, {{"a", 2}}},
        {"size past the data", "a 60\r\nb 41\r\nc 1", 100, {{"a", 60}}},
        {"sizes up to the data exactly", "a 60\r\nb 40\r\nc 1", 100, {{"a", 60}, {"b", 40}}},
        {"size above 32 bits", "a 2\r\nb 4294967298\r\n", int64_t{1} << 40, {{"a", 2}}},
        {"size just above int32", "a 2147483648\r\n", int64_t{1} << 40, {}},
        {"size int32 max", "a 2147483647\r\n", int64_t{1} << 40, {{"a", 2147483647}}},
        {"size overflowing 64 bits", "a 2\r\nb 99999999999999999999999999\r\n", 100, {{"a", 2}}},
        {"negative overflowing 64 bits", "a 2\r\nb -99999999999999999999999999\r\n", 100, {{"a", 2}}},
        {"digits run into a name", "a 2b 3\r\n", 100, {{"a", 2}, {"b", 3}}},
        {"name of 255 bytes", n255 + " 3\r\nb 1", 100, {{n255, 3}, {"b", 1}}},
        {"name of 256 bytes", n256 + " 3\r\nb 1", 100, {}},
        {"name of 255 bytes then a digit", n255 + "7 3\r\n", 100, {{n255, 7}}},
        {"zero byte in a name", std::string("ab\0cd 3\r\ne 1", 12), 100, {{"ab", 3}, {"e", 1}}},
        {"zero byte starts a name", std::string("\0x 3\r\n", 6), 100, {{"", 3}}},
        {"Shift-JIS name", "\x95\x5c\x8e\xa6.abdc 4\r\n", 100, {{"\x95\x5c\x8e\xa6.abdc", 4}}},
        {"no data file bytes", "a 1\r\n", 0, {}},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ParsedPairs(c.Index, c.DataBytes), c.Expect);
        EXPECT_EQ(ScanfPairs(c.Index, c.DataBytes), c.Expect);
    }
}

TEST(PackIndexTest, AgreesWithTheOldReaderOnRandomBytes) {
    // Short indexes over a small alphabet rich in the bytes that matter: separators, digits,
    // signs, zero bytes, high bytes; and long names near the width limit.
    const char alphabet[] = {' ', '\t', '\r', '\n', '\v', '\f', '0', '1', '2', '9', '-', '+', 'a', 'Z', '\0', '\x81', '\\'};
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string index;
        const int len = static_cast<int>(next() % 40);
        for (int i = 0; i < len; ++i) {
            if (next() % 50 == 0) index += std::string(250 + next() % 10, 'q');
            index += alphabet[next() % sizeof alphabet];
        }
        const int64_t dataBytes = next() % 300;
        SCOPED_TRACE(round);
        ASSERT_EQ(ParsedPairs(index, dataBytes), ScanfPairs(index, dataBytes));
    }
    std::vector<PackIndexEntry> none;
    ParsePackIndex(nullptr, 10, 100, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(FileCacheTest, ZeroByteInAMemberNameEndsItsKey) {
    Write("z\\dataP.abdc", "xxyy");
    Write("z\\guidP.xxx", std::string("a\0b 2\r\nc 2\r\n", 12));
    LoadPack("z", 0);
    EXPECT_EQ(Cached("z\\a"), "xx");
    EXPECT_EQ(Cached("z\\c"), "yy");
}

TEST_F(FileCacheTest, NameTwiceInOneIndexKeepsTheFirst) {
    Write("t\\dataP.abdc", "11222333");
    Write("t\\guidP.xxx", "one 2\r\ntwo 3\r\none 3\r\n");
    LoadPack("t", 0);
    EXPECT_EQ(Cached("t\\one"), "11");
    EXPECT_EQ(Cached("t\\two"), "222");
    EXPECT_EQ(NodesInBucket(HashPath("t\\one")), 1);
}

TEST_F(FileCacheTest, MembersLargerThanAReadAndAcrossReads) {
    // Members of many sizes, one far larger than a single read of the loader, others lying across
    // the boundaries of its reads; each filled with its own pattern.
    const int sizes[] = {1, 100000, 170000, 600000, 3, 262144, 262145, 5000, 1};
    std::string data, index;
    for (size_t m = 0; m < sizeof sizes / sizeof sizes[0]; ++m) {
        std::string bytes(static_cast<size_t>(sizes[m]), '\0');
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('A' + (i * 7 + m) % 26);
        data += bytes;
        index += "m" + std::to_string(m) + " " + std::to_string(sizes[m]) + "\r\n";
    }
    Write("big\\dataP.abdc", data);
    Write("big\\guidP.xxx", index);
    // One member cached before the load splits the file into two runs.
    ASSERT_TRUE(CacheFile("big\\m4", Block("held")));
    LoadPack("big", 0);
    size_t at = 0;
    for (size_t m = 0; m < sizeof sizes / sizeof sizes[0]; ++m) {
        SCOPED_TRACE(m);
        const std::string want = data.substr(at, static_cast<size_t>(sizes[m]));
        at += static_cast<size_t>(sizes[m]);
        EXPECT_EQ(Cached("big\\m" + std::to_string(m)), m == 4 ? "held" : want);
    }
}

TEST_F(FileCacheTest, SmallMembersAcrossReads) {
    // Small members (read through the loader's buffer and copied out) filling several of its
    // reads, so that members lie across the boundaries between them.
    std::string data, index;
    std::vector<std::string> want;
    for (int m = 0; m < 5000; ++m) {
        std::string bytes(static_cast<size_t>(1 + (m * 37) % 250), static_cast<char>('a' + m % 26));
        bytes[0] = static_cast<char>('A' + m % 26);
        data += bytes;
        index += "s" + std::to_string(m) + " " + std::to_string(bytes.size()) + "\r\n";
        want.push_back(bytes);
    }
    ASSERT_GT(data.size(), 600000u);
    Write("small\\dataT.xxx", data);
    Write("small\\guidT.xxx", index);
    LoadPack("small", 0);
    for (int m = 0; m < 5000; ++m) ASSERT_EQ(Cached("small\\s" + std::to_string(m)), want[static_cast<size_t>(m)]) << m;
}

TEST_F(FileCacheTest, LargeMembersMoreThanOneReadTakes) {
    // More large members than one scattered read of the system takes (1024 pieces).
    const int count = 1100;
    const size_t size = 16 * 1024 + 3;
    std::string data, index;
    for (int m = 0; m < count; ++m) {
        std::string bytes(size, static_cast<char>('a' + m % 26));
        std::memcpy(bytes.data(), &m, sizeof m);
        data += bytes;
        index += "L" + std::to_string(m) + " " + std::to_string(size) + "\r\n";
    }
    Write("large\\dataP.abdc", data);
    Write("large\\guidP.xxx", index);
    LoadPack("large", 0);
    for (int m = 0; m < count; ++m) {
        std::shared_ptr<const FileBlock> b = FindCachedBlock(("large\\L" + std::to_string(m)).c_str());
        ASSERT_TRUE(b) << m;
        ASSERT_EQ(b->Header, static_cast<int32_t>(size));
        ASSERT_EQ(std::memcmp(b->Data, data.data() + static_cast<size_t>(m) * size, size), 0) << m;
        ASSERT_EQ(b->Data[b->Header], 0);
    }
}

TEST_F(FileCacheTest, ManyMembersAllFoundUnderTheirKeys) {
    // Enough members that the lookup index grows while a pack goes in, beside keys cached one by
    // one; every key is then found, and every node sits in its own bucket.
    std::string data, index;
    for (int m = 0; m < 5000; ++m) {
        const std::string bytes = std::to_string(m);
        data += bytes;
        index += "f_" + std::to_string(m) + ".txt " + std::to_string(bytes.size()) + "\r\n";
    }
    for (int m = 0; m < 5000; m += 97) ASSERT_TRUE(CacheFile(("many\\f_" + std::to_string(m) + ".txt").c_str(), Block("one")));
    Write("many\\dataT.xxx", data);
    Write("many\\guidT.xxx", index);
    LoadPack("many", 0);
    for (int m = 0; m < 5000; ++m)
        ASSERT_EQ(Cached("many\\f_" + std::to_string(m) + ".txt"), m % 97 == 0 ? "one" : std::to_string(m)) << m;
    int nodes = 0;
    {
        std::lock_guard<std::mutex> lock(FileCacheLock);
        for (int b = 0; b < FileCacheBuckets; ++b)
            for (CacheNode* c = FileCacheTable[b]; c; c = c->Next) {
                ++nodes;
                EXPECT_EQ(HashPath(c->Key), b);
            }
    }
    EXPECT_EQ(nodes, 5000);
}

TEST_F(FileCacheTest, FirstLoadWinsWhicheverWayTheKeyWasMade) {
    // The same key made from a folder and a name with a backslash in it, and from the deeper
    // folder and the plain name: the first load keeps it.
    Write("x\\dataP.abdc", "AA");
    Write("x\\guidP.xxx", "y\\z 2\r\n");
    Write("x\\y\\dataP.abdc", "BBCC");
    Write("x\\y\\guidP.xxx", "z 2\r\nw 2\r\n");
    LoadPack("x", 0);
    LoadPack("x\\y", 0);
    EXPECT_EQ(Cached("x\\y\\z"), "AA");
    EXPECT_EQ(Cached("x\\y\\w"), "CC");
    // A file cached on its own under a deeper folder, then a pack of its parent folder.
    ASSERT_TRUE(CacheFile("u\\v\\w", Block("own")));
    Write("u\\v\\dataP.abdc", "12");
    Write("u\\v\\guidP.xxx", "w 1\r\nq 1\r\n");
    LoadPack("u\\v", 0);
    EXPECT_EQ(Cached("u\\v\\w"), "own");
    EXPECT_EQ(Cached("u\\v\\q"), "2");
    // After a clear the same loads start afresh.
    ClearFileCache();
    LoadPack("x\\y", 0);
    EXPECT_EQ(Cached("x\\y\\z"), "BB");
}

TEST_F(FileCacheTest, PackMembersOutliveAClearAndAReplace) {
    Write("k\\dataP.abdc", "aaabbbbcc");
    Write("k\\guidP.xxx", "a 3\r\nb 4\r\nc 2\r\n");
    LoadPack("k", 0);
    std::shared_ptr<const FileBlock> a = FindCachedBlock("k\\a");
    std::shared_ptr<const FileBlock> b = FindCachedBlock("k\\b");
    ASSERT_TRUE(a && b);
    std::weak_ptr<const FileBlock> c = FindCachedBlock("k\\c");

    // Replacing one member drops only the table's reference to it; the reader keeps its bytes.
    ASSERT_TRUE(CacheFile("k\\b", Block("new")));
    EXPECT_EQ(Cached("k\\b"), "new");
    EXPECT_EQ(std::string(b->Data, static_cast<size_t>(b->Header)), "bbbb");
    EXPECT_EQ(b->Data[b->Header], 0);

    // A clear leaves the held members whole (the address sanitizer watches these reads).
    ClearFileCache();
    EXPECT_EQ(Cached("k\\a"), "<absent>");
    EXPECT_EQ(std::string(a->Data, static_cast<size_t>(a->Header)), "aaa");
    EXPECT_EQ(a->Data[a->Header], 0);
    EXPECT_EQ(std::string(b->Data, static_cast<size_t>(b->Header)), "bbbb");
    EXPECT_FALSE(c.expired()); // the pack's memory is one piece, held by its readers

    // It goes with the last reference to any of its members.
    a.reset();
    EXPECT_FALSE(c.expired());
    b.reset();
    EXPECT_TRUE(c.expired());

    // Loaded again after the clear, the pack is read afresh.
    LoadPack("k", 0);
    EXPECT_EQ(Cached("k\\b"), "bbbb");
}

TEST_F(FileCacheTest, PackFilesMatchTheirNamesCaseInsensitively) {
    // The folder and the pack's file names differ in case from the game's spelling, as they can
    // on a copy from a case-insensitive disk; the keys keep the folder as the game passed it.
    Write("Pk\\SDATAP.ABDC", "pp");
    Write("Pk\\sguidp.XXX", "p 2\r\n");
    Write("Pk\\SdataT.xxx", "tt");
    Write("Pk\\SguidT.xxx", "t 2\r\n");
    LoadPack("pk", 1);
    EXPECT_EQ(Cached("pk\\p"), "pp");
    EXPECT_EQ(Cached("pk\\t"), "tt");
    EXPECT_EQ(Cached("Pk\\p"), "<absent>");
    // The exact name wins over a spelling that differs in case.
    ResetFileCache();
    Write("Pk\\sdatat.xxx", "TT");
    LoadPack("Pk", 1);
    EXPECT_EQ(Cached("Pk\\t"), "tt");
    LoadPack("missing\\folder", 1);
}

TEST_F(FileCacheTest, HugeOrEndlessIndexes) {
    // An index too large to read whole (white space enough to pass the loader's limit) is read
    // pair by pair and gives the same members.
    Write("hu\\dataP.abdc", "aabbb");
    Write("hu\\guidP.xxx", std::string(17u << 20, ' ') + "a 2\r\nb 3\r\nc 1\r\n");
    LoadPack("hu", 0);
    EXPECT_EQ(Cached("hu\\a"), "aa");
    EXPECT_EQ(Cached("hu\\b"), "bbb");
    EXPECT_EQ(Cached("hu\\c"), "<absent>");
    // Pack files that are endless devices: nothing is cached, and the load ends.
    ASSERT_EQ(mkdir("dev", 0755), 0);
    ASSERT_EQ(symlink("/dev/zero", "dev/guidP.xxx"), 0);
    Write("dev\\dataP.abdc", "zz");
    ASSERT_EQ(symlink("/dev/zero", "dev/dataT.xxx"), 0);
    Write("dev\\guidT.xxx", "t 2\r\n");
    LoadPack("dev", 0);
    EXPECT_EQ(Cached("dev\\t"), "<absent>");
    std::lock_guard<std::mutex> lock(FileCacheLock);
    for (int b = 0; b < FileCacheBuckets; ++b)
        for (CacheNode* c = FileCacheTable[b]; c; c = c->Next) EXPECT_NE(std::strncmp(c->Key, "dev\\", 4), 0) << c->Key;
}

TEST_F(FileCacheTest, CacheFileSizedSkipsEmptyAndCached) {
    Write("s\\field.txt", "10 20\r\n");
    Write("s\\empty.txt", "");
    CacheFileSized("s\\field.txt");
    CacheFileSized("s\\empty.txt");
    CacheFileSized("s\\missing.txt");
    EXPECT_EQ(Cached("s\\field.txt"), "10 20\r\n");
    EXPECT_EQ(Cached("s\\empty.txt"), "<absent>");
    EXPECT_EQ(Cached("s\\missing.txt"), "<absent>");
    Write("s\\field.txt", "changed");
    CacheFileSized("s\\field.txt");
    EXPECT_EQ(Cached("s\\field.txt"), "10 20\r\n");
}

// ------------------------------------------------------------------ older loaders

TEST_F(FileCacheTest, OlderLoaders) {
    Write("o\\pic_001.abdc", std::string("\x2a" "BC", 3));
    CacheImageFile("o\\pic_001.abdc");
    std::string pic = Cached("o\\pic_001.abdc");
    ASSERT_EQ(pic.size(), 3u);
    EXPECT_EQ(static_cast<unsigned char>(pic[0]), 0x2a - 0x17);
    EXPECT_EQ(pic.substr(1), "BC");

    // A counted block is never shorter than its count claims.
    Write("o\\attack.xxx", "ab");
    CacheFileCounted("o\\attack.xxx", 0, 6);
    std::shared_ptr<const FileBlock> counted = FindCachedBlock("o\\attack.xxx");
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->Header, 6);
    EXPECT_EQ(std::string(counted->Data, 6), std::string("ab\0\0\0\0", 6));

    // An int table keeps at most ten rows.
    std::string rows;
    for (int r = 0; r < 12; ++r) rows += std::to_string(r) + " 1 2 3\r\n";
    Write("o\\t_001.xxx", rows);
    CacheIntTable("o\\t_001.xxx");
    std::shared_ptr<const FileBlock> table = FindCachedBlock("o\\t_001.xxx");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Header, 10);
    int32_t v[40];
    std::memcpy(v, table->Data, sizeof v);
    EXPECT_EQ(v[36], 9);
    EXPECT_EQ(v[39], 3);

    // Folder sets: base pack (hundreds), counted attack file (thousands), tables (tens), raw (units).
    Write("fs\\base.abdc", "xxyy");
    Write("fs\\base.xxx", "m1 2\r\nm2 2\r\n");
    Write("fs\\attack.xxx", "atk");
    Write("fs\\base_001.xxx", "1 2 3 4\r\n");
    Write("fs\\other.xxx", "raw");
    LoadFolderSets("fs", 1111);
    EXPECT_EQ(Cached("fs\\m1"), "xx");
    EXPECT_EQ(Cached("fs\\m2"), "yy");
    ASSERT_TRUE(FindCachedBlock("fs\\attack.xxx"));
    EXPECT_EQ(FindCachedBlock("fs\\attack.xxx")->Header, 2);
    ASSERT_TRUE(FindCachedBlock("fs\\base_001.xxx"));
    EXPECT_EQ(FindCachedBlock("fs\\base_001.xxx")->Header, 1);
    EXPECT_EQ(Cached("fs\\other.xxx"), "raw");

    Write("7A0\\stage\\stage_001.abdc", "Z");
    LoadStageImages("7A");
    EXPECT_EQ(Cached("7A0\\stage\\stage_001.abdc"), std::string(1, static_cast<char>('Z' - 0x17)));
}

// ------------------------------------------------------------------ threads

// ------------------------------------------------------------------ several packs at once

// Every entry of the table in chain order: bucket, key and bytes.
std::vector<std::string> TableSnapshot() {
    std::vector<std::string> out;
    std::lock_guard<std::mutex> lock(FileCacheLock);
    for (int b = 0; b < FileCacheBuckets; ++b)
        for (CacheNode* c = FileCacheTable[b]; c; c = c->Next)
            out.push_back(std::to_string(b) + " " + c->Key + " = " + std::string(c->Block->Data, static_cast<size_t>(c->Block->Header)));
    return out;
}

// Folders of every kind a batch meets: plain packs of both pairs, one pair only, no files or no
// folder at all, a damaged index, a name twice, names shared between a folder's two pairs, a
// member name with a backslash that makes the key of a later folder's member, a member already
// cached, and members large and small.
std::vector<std::string> WriteBatchFolders(int plain) {
    auto write = [](const std::string& path, const std::string& bytes) {
        std::string disk = path;
        for (char& c : disk)
            if (c == '\\') c = '/';
        std::string sofar;
        for (size_t i = 0; i < disk.size(); ++i) {
            if (disk[i] == '/') mkdir(sofar.c_str(), 0755);
            sofar += disk[i];
        }
        FILE* f = std::fopen(disk.c_str(), "wb");
        if (!f) return;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    std::vector<std::string> folders;
    for (int f = 0; f < plain; ++f) {
        const std::string folder = "p" + std::to_string(f) + (f % 3 == 0 ? "\\stage" : "");
        std::string data, index;
        const int members = 20 + f * 13 % 50;
        for (int m = 0; m < members; ++m) {
            const std::string bytes(static_cast<size_t>(1 + (f * 31 + m * 17) % (m == 3 ? 70000 : 400)), static_cast<char>('a' + (f + m) % 26));
            data += bytes;
            index += "m" + std::to_string(m) + ".txt " + std::to_string(bytes.size()) + "\r\n";
        }
        write(folder + "\\SdataP.abdc", data);
        write(folder + "\\SguidP.xxx", index);
        if (f % 2 == 0) {
            write(folder + "\\SdataT.xxx", "TTT" + data.substr(0, 5));
            write(folder + "\\SguidT.xxx", "t.txt 3\r\nm0.txt 5\r\n"); // m0.txt is the P pair's already
        }
        folders.push_back(folder);
    }
    write("x\\SdataP.abdc", "AA");
    write("x\\SguidP.xxx", "y\\z 2\r\n");
    write("x\\y\\SdataP.abdc", "BBCC");
    write("x\\y\\SguidP.xxx", "z 2\r\nw 2\r\n");
    write("twice\\SdataT.xxx", "onetwo");
    write("twice\\SguidT.xxx", "n 3\r\nn 3\r\n");
    write("damaged\\SdataP.abdc", "12345");
    write("damaged\\SguidP.xxx", "a 2\r\nb 9\r\nc 1\r\n");
    write("held\\SdataP.abdc", "newold");
    write("held\\SguidP.xxx", "h 3\r\ni 3\r\n");
    mkdir("empty", 0755);
    const std::vector<std::string> special = {"x", "twice", "empty", "nowhere", "damaged", "held", "x\\y"};
    folders.insert(folders.begin() + static_cast<std::ptrdiff_t>(folders.size() / 2), special.begin(), special.end());
    return folders;
}

TEST_F(FileCacheTest, ThreadLoadPacksEndAsLoadingEachFolderInTurn) {
    const std::vector<std::string> folders = WriteBatchFolders(40);
    for (int round = 0; round < 8; ++round) {
        ResetFileCache();
        ASSERT_TRUE(CacheFile("held\\h", Block("own")));
        for (const std::string& f : folders) LoadPack(f.c_str(), 1);
        const std::vector<std::string> oneByOne = TableSnapshot();
        ResetFileCache();
        ASSERT_TRUE(CacheFile("held\\h", Block("own")));
        LoadPacks(folders, 1);
        ASSERT_EQ(TableSnapshot(), oneByOne) << "round " << round;
    }
    EXPECT_EQ(Cached("x\\y\\z"), "AA");
    EXPECT_EQ(Cached("x\\y\\w"), "CC");
    EXPECT_EQ(Cached("twice\\n"), "one");
    EXPECT_EQ(Cached("held\\h"), "own");
    EXPECT_EQ(Cached("held\\i"), "old");
    EXPECT_EQ(Cached("damaged\\a"), "12");
    EXPECT_EQ(Cached("damaged\\c"), "<absent>");
    EXPECT_EQ(Cached("p0\\stage\\m0.txt"), std::string(1, 'a'));
    EXPECT_EQ(Cached("p0\\stage\\t.txt"), "TTT");
    // A set outside 0..5 and an empty list load nothing.
    ResetFileCache();
    LoadPacks(folders, 6);
    LoadPacks(folders, -1);
    LoadPacks({}, 1);
    EXPECT_TRUE(TableSnapshot().empty());
}

TEST_F(FileCacheTest, ThreadLoadPacksBesideReadersClearsAndAnotherBatch) {
    // Two batches at once (the second finds the loading threads busy and reads alone), a thread
    // that clears now and then, and readers: every block read is whole, and once the clearing
    // stops both batches leave every member in.
    const std::vector<std::string> folders = WriteBatchFolders(24);
    std::vector<std::string> first(folders.begin(), folders.begin() + 12), second(folders.begin() + 12, folders.end());
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        while (!stop.load()) {
            for (int f = 0; f < 24; ++f) {
                const std::string key = "p" + std::to_string(f) + (f % 3 == 0 ? "\\stage" : "") + "\\m1.txt";
                std::shared_ptr<const FileBlock> b = FindCachedBlock(key.c_str());
                if (!b) continue;
                for (int32_t i = 1; i < b->Header; ++i)
                    if (b->Data[i] != b->Data[0]) ++bad;
                if (b->Data[b->Header] != 0) ++bad;
            }
        }
    });
    std::thread clearer([&] {
        for (int i = 0; i < 200 && !stop.load(); ++i) {
            ClearFileCache();
            std::this_thread::yield();
        }
    });
    for (int round = 0; round < 20; ++round) {
        std::thread other([&] { LoadPacks(second, 1); });
        LoadPacks(first, 1);
        other.join();
    }
    clearer.join();
    LoadPacks(first, 1);
    LoadPacks(second, 1);
    stop = true;
    reader.join();
    EXPECT_EQ(bad.load(), 0);
    const std::vector<std::string> together = TableSnapshot();
    ResetFileCache();
    for (const std::string& f : folders) LoadPack(f.c_str(), 1);
    EXPECT_EQ(TableSnapshot().size(), together.size());
}

TEST_F(FileCacheTest, ThreadReadersKeepBlocksWhileWriterReplacesAndClears) {
    const char* keys[] = {"1A0\\stand_001.abdc", "common\\cock\\cock_001.abdc", "a", "4e"};
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::atomic<long> seen{0};
    auto reader = [&] {
        while (!stop.load(std::memory_order_relaxed)) {
            for (const char* k : keys) {
                std::shared_ptr<const FileBlock> b = FindCachedBlock(k);
                if (!b) continue;
                // Every block is filled with one tag byte; a freed or mixed block would show.
                char tag = b->Data[0];
                for (int32_t i = 0; i < b->Header; ++i)
                    if (b->Data[i] != tag) ++bad;
                if (b->Data[b->Header] != 0) ++bad;
                ++seen;
            }
        }
    };
    std::thread r1(reader), r2(reader);
    // At least 3000 rounds, and on until the readers have seen blocks (a loaded machine may start
    // them late); bounded all the same.
    for (int round = 0; round < 3000 || (seen.load() < 100 && round < 3000000); ++round) {
        for (const char* k : keys) {
            int size = 16 + (round * 7) % 200;
            std::shared_ptr<FileBlock> b = NewFileBlock(size);
            std::memset(b->Data, 'A' + round % 26, static_cast<size_t>(size));
            CacheFile(k, std::move(b));
        }
        if (round % 10 == 9) ClearFileCache();
    }
    stop = true;
    r1.join();
    r2.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_GT(seen.load(), 0);
}

} // namespace
