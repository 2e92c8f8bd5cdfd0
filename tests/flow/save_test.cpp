#include "flow/Save.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>

#include "flow/records_fixture.h"

namespace {
// Every wait of this test program for the disk, counted on its way to the system's own.
std::atomic<int> g_diskWaits{0};
}  // namespace

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const Fsync systemFsync = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    g_diskWaits.fetch_add(1);
    return systemFsync != nullptr ? systemFsync(fd) : 0;
}

namespace {

class SaveTest : public RecordsTest {};

// The text of a record as the game writes it.
std::string Rec(const char* name, long status, long skills, long score, long items, long c0, long c1, long c2,
                long c3, long stages) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%s\r\n%09ld\r\n%09ld\r\n%09ld\r\n%09ld\r\n%09ld\r\n%09ld\r\n%09ld\r\n%09ld\r\n%09ld\r\n",
                  name, status, skills, score, items, c0, c1, c2, c3, stages);
    return buf;
}

const std::string kThree = Rec("One", 10150101, 3, 100, 0, 0, 0, 0, 0, 1) +
                           Rec("Two", 20250202, 7, 200, 1, 11000, 0, 0, 0, 2) +
                           Rec("Three", 30350303, 15, 300, 2, 0, 0, 0, 0, 4);

TEST(StatusWordTest, ReferenceValuesRoundTrip) {
    struct Case {
        int32_t status;
        int32_t level, maxLife, maxStamina, attack, defence;
    };
    const Case cases[] = {
        {30150303, 3, 100, 501, 3, 3},        // computer at level 3
        {452294545, 45, 2200, 1305, 45, 45},  // computer at level 45
        {283921404, 28, 3900, 356, 14, 4},    // versus
        {10000000, 1, 1, 0, 0, 0},            // life digits 0 count as 1, and pack back to 0
        {50001207, 5, 1, 5, 12, 7},
    };
    for (const Case& c : cases) {
        const StatusValues v = UnpackStatus(c.status);
        EXPECT_EQ(v.Level, c.level) << c.status;
        EXPECT_EQ(v.MaxLife, c.maxLife) << c.status;
        EXPECT_EQ(v.MaxStamina, c.maxStamina) << c.status;
        EXPECT_EQ(v.Attack, c.attack) << c.status;
        EXPECT_EQ(v.Defence, c.defence) << c.status;
        EXPECT_EQ(PackStatus(v), c.status);
    }
    // Level 28 with MaxStamina 356 packs to the stamina digit 2 (356 - 784 / 5 = 200).
    StatusValues v;
    v.Level = 28;
    v.MaxLife = 3900;
    v.MaxStamina = 356;
    v.Attack = 14;
    v.Defence = 4;
    EXPECT_EQ(PackStatus(v) / 10000 % 10, 2);
}

TEST_F(SaveTest, GeneratedComputerRecordFollowsItsLevel) {
    struct Case {
        int32_t fighterNo, comLevel, status, maxLife, maxStamina, attack;
    };
    const Case cases[] = {
        {3, 3, 30150303, 100, 501, 3},
        {21, 3, 30150303, 100, 501, 3},    // c < 5 gives life digits 1 for 21 as well
        {3, 45, 452294545, 2200, 1305, 45},
        {17, 45, 450994545, 900, 1305, 45},  // life digits c / 5
        {3, 20, 201052020, 1000, 580, 20},   // stamina digit c / 4
    };
    for (const Case& c : cases) {
        ResetFighters();
        GameMode = 0;
        ComLevel = c.comLevel;
        Player2.FighterNo = c.fighterNo;
        Player2.ControlDigits = 1;
        Sload("missing.sav");  // no such file in common\config
        EXPECT_EQ(Player2.SaveData.Status, c.status) << c.fighterNo << "/" << c.comLevel;
        EXPECT_EQ(Player2.Level, c.comLevel);
        EXPECT_EQ(Player2.MaxLife, c.maxLife);
        EXPECT_EQ(Player2.MaxStamina, c.maxStamina);
        EXPECT_EQ(Player2.Attack, c.attack);
        EXPECT_EQ(Player2.Defence, c.attack);
        EXPECT_EQ(Player2.Skills, 0x7FFFF);
        EXPECT_EQ(Player2.Score, 0);
        EXPECT_EQ(Player2.SaveData.ItemBits, 24);
        EXPECT_EQ(Player2.SaveData.ItemCounts[0], c.comLevel / 10 ? c.comLevel / 10 * 11000 : 11000);
        EXPECT_STREQ(Player2.SaveData.Name, FighterDisplayName(c.fighterNo));
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SaveTest, GameModeOneUsesTheOpponentsLevel) {
    GameMode = 1;
    Player1.Level = 97;
    Player2.ControlDigits = 1;
    UnlockBits = 1;
    Sload("whatever.sav");
    EXPECT_EQ(Player2.SaveData.Status, 99 * 10000000 + 49 * 100000 + 70000 + 99 * 100 + 99);
    EXPECT_EQ(Player2.Skills, 0x7FFFFFF);
}

TEST_F(SaveTest, LoadAndSaveReplaceOnlyTheSidesRecord) {
    Put("common/save/default.sav", kThree);
    Player1.FighterNo = 2;
    Fload("default.sav");
    EXPECT_STREQ(Player1.SaveData.Name, "Two");
    EXPECT_EQ(Player1.Level, 2);
    EXPECT_EQ(Player1.MaxLife, 200);
    EXPECT_EQ(Player1.MaxStamina, 500);
    EXPECT_EQ(Player1.Attack, 2);
    EXPECT_EQ(Player1.Defence, 2);
    EXPECT_EQ(Player1.Skills, 7);
    EXPECT_EQ(Player1.Score, 200);
    EXPECT_EQ(Player1.SaveData.ItemCounts[0], 11000);
    EXPECT_EQ(Bytes("common/save/Ftemporary.sav"), kThree);

    // Packing subtracts the new level's square / 5 from the stamina loaded with the old one.
    Player1.Level = 3;
    Player1.Attack = 9;
    Player1.Score = 5000;
    Fsave("default.sav");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(Exists("common/save/Ftemporary.sav"));
    EXPECT_EQ(Bytes("common/save/default.sav"),
              Rec("One", 10150101, 3, 100, 0, 0, 0, 0, 0, 1) + Rec("Two", 30250802, 7, 5000, 1, 11000, 0, 0, 0, 2) +
                  Rec("Three", 30350303, 15, 300, 2, 0, 0, 0, 0, 4));
    EXPECT_EQ(Bytes("common/config/speed.xxx"), "4\r\n0\r\ndefault.sav\r\n0\r\n");

    // A second save without a new load stops: the file stays as the first save wrote it.
    const std::string first = Bytes("common/save/default.sav");
    Player1.Score = 1;
    Fsave("default.sav");
    EXPECT_EQ(Bytes("common/save/default.sav"), first);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "common\\save\\Ftemporary.sav");
    EXPECT_EQ(boxes[0].caption, "can't write Fsave");
}

// A record reads and writes back unchanged, whatever its digits (life digits 0 among them), load
// after load.
TEST_F(SaveTest, EveryRecordWritesBackAsItWasRead) {
    const std::string records[] = {
        Rec("Zero", 50001207, 3, 100, 0, 0, 0, 0, 0, 1),  // life digits 0
        Rec("Low", 10000000, 0, 0, 0, 0, 0, 0, 0, 0),     // level 1, nothing else
        Rec("Full", 990999999, 0x7FFFFFF, 999999999, 24, 11000, 0, 0, 0, 7),
        Rec("Mid", 283921404, 15, 300, 2, 0, 0, 0, 0, 4),
    };
    for (const std::string& rec : records) {
        SCOPED_TRACE(rec);
        Put("common/save/default.sav", rec);
        Player1.FighterNo = 1;
        for (int round = 0; round < 3; ++round) {
            Fload("default.sav");
            Fsave("default.sav");
        }
        EXPECT_EQ(Bytes("common/save/default.sav"), rec);
    }
}

// A save chosen while a game runs is used from the next game: the running game's records go
// back into the save it was loaded from, never over the one chosen meanwhile.
TEST_F(SaveTest, ASaveChosenDuringAGameTakesNothingOfThatGame) {
    const std::string other = Rec("Other", 40450404, 1, 1, 0, 0, 0, 0, 0, 0);
    Put("common/save/default.sav", kThree);
    Put("common/save/other.sav", other);
    Player1.FighterNo = 1;
    Fload("default.sav");
    Player1.Score = 777;
    std::snprintf(SaveName, sizeof SaveName, "%s", "other.sav");  // chosen in the DATA dialog
    Fsave(SaveName);
    EXPECT_EQ(Bytes("common/save/other.sav"), other);
    EXPECT_EQ(Bytes("common/save/default.sav"),
              Rec("One", 10150101, 3, 777, 0, 0, 0, 0, 0, 1) + kThree.substr(Rec("One", 10150101, 3, 100, 0, 0, 0, 0, 0, 1).size()));
    EXPECT_NE(Bytes("common/config/speed.xxx").find("other.sav"), std::string::npos);

    // The next game loads the chosen save and saves into it.
    Fload(SaveName);
    Player1.Score = 5;
    Fsave(SaveName);
    EXPECT_EQ(Bytes("common/save/other.sav"), Rec("Other", 40450404, 1, 5, 0, 0, 0, 0, 0, 0));
}

// A game writes only into the save it was loaded from, and only that save's records, even when
// its load could not write a working copy or found no save: the copy lying on the disk then is
// another game's (the last game's copy of another save, a crash's leftover) and never goes into
// a save.
TEST_F(SaveTest, AGameWithoutItsOwnCopySavesOnlyIntoItsOwnSave) {
    const std::string alice = Rec("Ann", 10150101, 1, 11, 0, 0, 0, 0, 0, 1) +
                              Rec("Abe", 20250202, 2, 22, 0, 0, 0, 0, 0, 2) +
                              Rec("Amy", 30350303, 3, 33, 0, 0, 0, 0, 0, 3);
    const std::string bob = Rec("Bea", 40450404, 4, 44, 0, 0, 0, 0, 0, 4) +
                            Rec("Ben", 50550505, 5, 55, 0, 0, 0, 0, 0, 5) +
                            Rec("Bix", 60650606, 6, 66, 0, 0, 0, 0, 0, 6);
    const std::string t1 = Rec("T1", 10100101, 0, 0, 0, 0, 0, 0, 0, 0);
    const std::string t3 = Rec("T3", 10100101, 0, 0, 0, 0, 0, 0, 0, 0);
    const std::string tmpl = t1 + Rec("T2", 10100101, 0, 0, 0, 0, 0, 0, 0, 0) + t3;
    // Game 2 leaves fighter 2 with the score 999 (and the name "Gus").
    const std::string bobSaved = Rec("Bea", 40450404, 4, 44, 0, 0, 0, 0, 0, 4) +
                                 Rec("Gus", 50550505, 5, 999, 0, 0, 0, 0, 0, 5) +
                                 Rec("Bix", 60650606, 6, 66, 0, 0, 0, 0, 0, 6);
    const std::string newSaved = t1 + Rec("Gus", 10100101, 0, 999, 0, 0, 0, 0, 0, 0) + t3;
    enum class Before { AliceGameLeftWithF2, CrashLeftover };
    struct Case {
        const char* what;
        Before before;
        bool bobOnDisk;
        bool templateOnDisk;
        bool copyWritable;      // game 2's load can write its working copy
        const char* loadedName;  // fighter 2's name after game 2's load
        std::string bobAfter;   // empty: bob.sav does not exist afterwards
    } const cases[] = {
        {"game 2's copy cannot be written", Before::AliceGameLeftWithF2, true, true, false, "Ben", bobSaved},
        {"game 2's copy cannot be written, after a crash", Before::CrashLeftover, true, false, false, "Ben", bobSaved},
        {"game 2 found no save", Before::AliceGameLeftWithF2, false, true, true, "T2", newSaved},
        {"game 2 found no save, and its copy fails", Before::AliceGameLeftWithF2, false, true, false, "T2", newSaved},
        {"a crash's copy, no save found", Before::CrashLeftover, false, true, true, "T2", newSaved},
        // No save was read and none could be made: the save point is refused aloud, as without a
        // working copy.
        {"no save and no starting save", Before::CrashLeftover, false, false, true, "Abe", ""},
        {"no save and no starting save, after Alice's game", Before::AliceGameLeftWithF2, false, false, false, "Abe", ""},
    };
    for (const int side : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "player " << side << ": " << c.what);
            const std::string tempFile = side == 1 ? "common/save/Ftemporary.sav" : "common/save/Stemporary.sav";
            std::filesystem::remove(tempFile);
            std::filesystem::remove("common/save/bob.sav");
            std::filesystem::remove("common/config/initial.sav");
            ForgetSaveCopies();
            platform::headless::ClearMessageBoxes();
            ResetFighters();
            FighterState& f = side == 1 ? Player1 : Player2;
            f.FighterNo = 2;
            Put("common/save/alice.sav", alice);
            std::snprintf(SaveName, sizeof SaveName, "%s", "alice.sav");
            // Game 1 plays Alice's save and goes back to the title with F2: no save point, so its
            // working copy of alice.sav stays. Or a crashed run left a copy of it.
            side == 1 ? Fload(SaveName) : Sload(SaveName);
            f.Score = 123;
            if (c.before == Before::CrashLeftover) ForgetSaveCopies();
            ASSERT_TRUE(Exists(tempFile));

            // The DATA dialog chooses Bob's save; game 2 loads it.
            std::snprintf(SaveName, sizeof SaveName, "%s", "bob.sav");
            if (c.bobOnDisk) Put("common/save/bob.sav", bob);
            if (c.templateOnDisk) Put("common/config/initial.sav", tmpl);
            if (!c.copyWritable) {
                flowtext::SetRawWriterForTests([](const char* path, const std::string& bytes) {
                    return std::strstr(path, "temporary.sav") == nullptr && platform::WriteFileAtomic(path, bytes);
                });
            }
            side == 1 ? Fload(SaveName) : Sload(SaveName);
            flowtext::SetRawWriterForTests(nullptr);
            const bool copyFailed = !c.copyWritable && (c.bobOnDisk || c.templateOnDisk);
            const size_t loadBoxes = Boxes().size();
            ASSERT_EQ(loadBoxes, copyFailed ? 1u : 0u);
            if (copyFailed) {
                EXPECT_EQ(Boxes()[0].caption, side == 1 ? "can't write in Fload()" : "can't write in Sload()");
            }
            EXPECT_STREQ(f.SaveData.Name, c.loadedName);

            // Game 2's save point.
            std::snprintf(f.SaveData.Name, sizeof f.SaveData.Name, "%s", "Gus");
            f.Score = 999;
            side == 1 ? Fsave(SaveName) : Ssave(SaveName);

            EXPECT_EQ(Bytes("common/save/alice.sav"), alice) << "Alice's save is never touched";
            if (c.bobAfter.empty()) {
                EXPECT_FALSE(Exists("common/save/bob.sav"));
            } else {
                EXPECT_EQ(Bytes("common/save/bob.sav"), c.bobAfter);
            }
            const auto boxes = Boxes();
            ASSERT_EQ(boxes.size(), loadBoxes + (c.bobAfter.empty() ? 1u : 0u));
            if (c.bobAfter.empty()) {
                EXPECT_EQ(boxes.back().caption, side == 1 ? "can't write Fsave" : "can't write Ssave");
                EXPECT_EQ(boxes.back().text, side == 1 ? "common\\save\\Ftemporary.sav" : "common\\save\\Stemporary.sav");
            }
        }
    }
}

TEST_F(SaveTest, FighterBeyondTheLastRecordIsAppended) {
    Put("common/save/default.sav", kThree);
    Put("common/config/initial.sav", Rec("T1", 10100101, 0, 0, 0, 0, 0, 0, 0, 0) +
                                         Rec("T2", 10100101, 0, 0, 0, 0, 0, 0, 0, 0) +
                                         Rec("T3", 10100101, 0, 0, 0, 0, 0, 0, 0, 0) +
                                         Rec("T4", 10100101, 1, 0, 0, 0, 0, 0, 0, 0));
    Player2.FighterNo = 5;
    Sload("default.sav");
    // The reads past the end change nothing: the side holds record 3's values.
    EXPECT_STREQ(Player2.SaveData.Name, "Three");
    EXPECT_EQ(Player2.Level, 3);
    std::snprintf(Player2.SaveData.Name, sizeof Player2.SaveData.Name, "%s", "Five");
    Player2.Level = 8;
    Ssave("default.sav");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Bytes("common/save/default.sav"),
              kThree + Rec("T4", 10100101, 1, 0, 0, 0, 0, 0, 0, 0) + Rec("Five", 80349203, 15, 300, 2, 0, 0, 0, 0, 4));
    // And it loads back as fighter 5's record.
    ResetFighters();
    Player1.FighterNo = 5;
    Fload("default.sav");
    EXPECT_STREQ(Player1.SaveData.Name, "Five");
    EXPECT_EQ(Player1.Level, 8);
}

TEST_F(SaveTest, FailedWriteKeepsThePreviousSaveAndTheCopy) {
    Put("common/save/default.sav", kThree);
    Player1.FighterNo = 1;
    Fload("default.sav");
    Player1.Level = 50;
    // The disk refuses the save (and only the save): nothing may be lost.
    flowtext::SetRawWriterForTests([](const char* path, const std::string& bytes) {
        return std::strstr(path, "default.sav") == nullptr && platform::WriteFileAtomic(path, bytes);
    });
    Fsave("default.sav");
    flowtext::SetRawWriterForTests(nullptr);
    EXPECT_EQ(Bytes("common/save/default.sav"), kThree);
    EXPECT_TRUE(Exists("common/save/Ftemporary.sav"));
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "can't write Fsave");
    EXPECT_NE(boxes[0].text.find("default.sav"), std::string::npos);

    // Once the disk is back, the kept copy lets the same progress be saved.
    Fsave("default.sav");
    EXPECT_NE(Bytes("common/save/default.sav"), kThree);
    EXPECT_FALSE(Exists("common/save/Ftemporary.sav"));
    ResetFighters();
    Player1.FighterNo = 1;
    Fload("default.sav");
    EXPECT_EQ(Player1.Level, 50);
}

TEST_F(SaveTest, WriterThatStopsHalfwayLeavesTheOldSave) {
    Put("common/save/default.sav", kThree);
    Player1.FighterNo = 3;
    Fload("default.sav");
    // A writer that manages half of the bytes into the temporary file and then fails.
    flowtext::SetRawWriterForTests([](const char*, const std::string& bytes) {
        std::ofstream("common/save/default.sav.tmp", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        return false;
    });
    Fsave("default.sav");
    flowtext::SetRawWriterForTests(nullptr);
    EXPECT_EQ(Bytes("common/save/default.sav"), kThree);
    EXPECT_TRUE(Exists("common/save/Ftemporary.sav"));
}

TEST_F(SaveTest, UnsafeNamesNeverReachTheDisk) {
    Put("common/save/default.sav", kThree);
    Player1.FighterNo = 1;
    Player1.Level = 4;
    Fload("../default.sav");  // treated as a missing file: the record in memory stays
    EXPECT_EQ(Player1.Level, 4);
    EXPECT_FALSE(Exists("common/save/Ftemporary.sav"));

    // A copy that no load of this game wrote (left by an earlier run) is not saved anywhere, and
    // the name given never reaches the disk.
    Put("common/save/Ftemporary.sav", kThree);
    Fsave("..\\..\\escaped.sav");
    EXPECT_FALSE(Exists("escaped.sav"));
    EXPECT_FALSE(Exists("../escaped.sav"));
    EXPECT_TRUE(Exists("common/save/Ftemporary.sav"));
    bool reported = false;
    for (const auto& b : Boxes()) reported |= b.caption == "can't write Fsave";
    EXPECT_TRUE(reported);
}

TEST_F(SaveTest, SaveNamesAreLimitedToTheSaveNameBuffer) {
    // 55 bytes fit SaveName; 56 do not and are never used as a file name.
    const std::string fits = std::string(51, 'f') + ".sav";
    const std::string tooLong = std::string(52, 'g') + ".sav";
    ASSERT_EQ(fits.size(), 55u);
    Put("common/save/" + fits, kThree);
    Put("common/save/" + tooLong, kThree);
    Player1.FighterNo = 2;
    Player1.Level = 9;
    Fload(tooLong.c_str());
    EXPECT_EQ(Player1.Level, 9);  // treated as missing
    EXPECT_FALSE(Exists("common/save/Ftemporary.sav"));
    Fload(fits.c_str());
    EXPECT_EQ(Player1.Level, 2);
    EXPECT_TRUE(Exists("common/save/Ftemporary.sav"));
    ForgetSaveCopies();  // as after a restart: the copy on the disk is no game's of this run
    Fsave(tooLong.c_str());
    EXPECT_EQ(Bytes("common/save/" + tooLong), kThree);
    EXPECT_TRUE(Exists("common/save/Ftemporary.sav"));  // kept for a later save
}

TEST_F(SaveTest, FighterNumberFarBeyondTheFileTakesTheLastRecord) {
    Put("common/save/default.sav", kThree);
    Player1.FighterNo = INT32_MAX;
    Fload("default.sav");
    EXPECT_STREQ(Player1.SaveData.Name, "Three");
    EXPECT_EQ(Player1.SaveData.Status, 30350303);
    EXPECT_EQ(Player1.Skills, 15);
    EXPECT_EQ(Player1.SaveData.StageFlags, 4);
    // Saving it changes nothing: no record of that number exists and none is made up.
    Fsave("default.sav");
    EXPECT_EQ(Bytes("common/save/default.sav"), kThree);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SaveTest, TwoHumanPlayersInVersusGetTheFixedStatus) {
    Put("common/save/default.sav", kThree);
    GameMode = -1;
    HumanSide = 0;
    Player1.FighterNo = 1;
    Fload("default.sav");
    EXPECT_EQ(Player1.SaveData.Status, 283921404);
    EXPECT_EQ(Player1.Level, 28);
    EXPECT_EQ(Player1.MaxLife, 3900);
    EXPECT_EQ(Player1.Attack, 14);
}

TEST_F(SaveTest, HumanWithoutASaveKeepsTheRecordInMemory) {
    Player1.SaveData.Status = 50150505;
    Player1.Level = 5;
    Fload("nothing.sav");
    EXPECT_EQ(Player1.SaveData.Status, 50150505);
    EXPECT_EQ(Player1.MaxLife, 100);
    EXPECT_EQ(Player1.Attack, 5);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SaveTest, LoadingTwiceLeavesTheCopyOfTheSecondFile) {
    Put("common/save/default.sav", kThree);
    Put("common/save/other.sav", Rec("Solo", 10150101, 0, 0, 0, 0, 0, 0, 0, 0));
    Fload("default.sav");
    Fload("other.sav");
    EXPECT_EQ(Bytes("common/save/Ftemporary.sav"), Rec("Solo", 10150101, 0, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(SaveTest, LongNamesAreCutWithoutSplittingACharacter) {
    // 18 ASCII bytes, then a two-byte character that would end past byte 19.
    Put("common/save/default.sav", Rec("abcdefghijklmnopqr\x88\x9F", 10150101, 0, 0, 0, 0, 0, 0, 0, 0));
    Player1.FighterNo = 1;
    Fload("default.sav");
    EXPECT_STREQ(Player1.SaveData.Name, "abcdefghijklmnopqr");
    EXPECT_EQ(Player1.Level, 1);
}

TEST_F(SaveTest, GrantAllSkillsSetsTheNineteenBits) {
    Player1.Skills = 0x1000000;
    FGrantAllSkills();
    EXPECT_EQ(Player1.Skills, 0x107FFFF);
    Player2.Skills = 0;
    SGrantAllSkills();
    EXPECT_EQ(Player2.Skills, 0x7FFFF);
}

TEST_F(SaveTest, TheLoadsWorkingCopyIsNotWaitedOntoTheDiskTheSaveIs) {
    // Loading a save (the loading screen of every game) writes only the working copy, which the
    // game keeps for itself: no wait for the disk. Saving the progress still waits for it.
    Put("common/save/default.sav", kThree);
    Player1.FighterNo = 2;
    const int before = g_diskWaits.load();
    Fload("default.sav");
    EXPECT_EQ(Bytes("common/save/Ftemporary.sav"), kThree);
    EXPECT_FALSE(Exists("common/save/Ftemporary.sav.tmp"));
    EXPECT_EQ(g_diskWaits.load(), before);
    Player1.Score = 5000;
    Fsave("default.sav");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_GT(g_diskWaits.load(), before);
    EXPECT_NE(Bytes("common/save/default.sav"), kThree);
}

}  // namespace
