// The file layer's whole-file writer: a write replaces the target in one step, through a
// temporary file of its own, whatever else lies in the folder beside the target.
#include "harness/Fixtures.h"
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) { return harness::FileBytes(p.string()); }

void Put(const fs::path& p, const std::string& bytes) { harness::PutFileBytes(p.string(), bytes); }

// The names in a folder (links not followed).
std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

class AtomicWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = harness::FreshTempDir("atomic_write");
        data_ = root_ / "data";
        outside_ = root_ / "outside";
        fs::create_directories(data_ / "common" / "config");
        fs::create_directories(outside_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // The target as the game names it: an absolute path in its own text (plain ASCII here).
    std::string GamePath(const std::string& rel) const {
        std::string p = (data_ / rel).string();
        std::replace(p.begin(), p.end(), '/', '\\');
        return p;
    }
    fs::path root_, data_, outside_;
};

// Whatever a tool, a sync client or another user left beside the target under the name a
// temporary file might take, the write lands in the target, changes nothing the stray entry
// points to, leaves the stray entry as it was and leaves no temporary file behind.
TEST_F(AtomicWriteTest, StrayEntriesBesideTheTargetNeitherRedirectNorBlockTheWrite) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& dir, const fs::path& outside);
    } cases[] = {
        {"nothing", [](const fs::path&, const fs::path&) {}},
        {"a link named like the old temporary file, to a file elsewhere",
         [](const fs::path& dir, const fs::path& outside) {
             Put(outside / "victim.txt", "victim");
             fs::create_symlink(outside / "victim.txt", dir / "speed.xxx.tmp");
         }},
        {"a dangling link named like the old temporary file",
         [](const fs::path& dir, const fs::path& outside) {
             fs::create_symlink(outside / "created-through-link.txt", dir / "speed.xxx.tmp");
         }},
        {"a folder named like the old temporary file",
         [](const fs::path& dir, const fs::path&) { fs::create_directories(dir / "speed.xxx.tmp" / "inner"); }},
        {"a file named like the old temporary file",
         [](const fs::path& dir, const fs::path&) { Put(dir / "speed.xxx.tmp", "someone's"); }},
    };
    const fs::path dir = data_ / "common" / "config";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::remove_all(outside_);
        fs::create_directories(dir);
        fs::create_directories(outside_);
        Put(dir / "speed.xxx", "old");
        c.make(dir, outside_);
        const std::set<std::string> before = Names(dir);
        const std::set<std::string> outsideBefore = Names(outside_);
        const std::string victim = fs::exists(outside_ / "victim.txt") ? Slurp(outside_ / "victim.txt") : "";

        for (bool durable : {true, false}) {
            const std::string text = durable ? "4\r\n0\r\ndefault.sav\r\n0\r\n" : "scratch";
            EXPECT_TRUE(platform::WriteFileAtomic(GamePath("common/config/speed.xxx").c_str(), text, durable));
            EXPECT_EQ(Slurp(dir / "speed.xxx"), text);
        }
        EXPECT_EQ(Names(dir), before);
        EXPECT_EQ(Names(outside_), outsideBefore);
        if (!victim.empty()) {
            EXPECT_EQ(Slurp(outside_ / "victim.txt"), victim);
        }
        if (fs::is_directory(fs::symlink_status(dir / "speed.xxx.tmp"))) {
            EXPECT_TRUE(fs::exists(dir / "speed.xxx.tmp" / "inner"));
        }
    }
}

// A link in the target's place is replaced by the file itself: the write never reaches the file
// the link points to. A write that cannot land (the target is a folder, its folder is missing)
// reports failure and leaves no temporary file behind.
TEST_F(AtomicWriteTest, TargetLinksAreReplacedAndFailedWritesLeaveNothing) {
    const fs::path dir = data_ / "common" / "config";
    Put(outside_ / "elsewhere.txt", "elsewhere");
    fs::create_symlink(outside_ / "elsewhere.txt", dir / "config.xxx");
    ASSERT_TRUE(platform::WriteFileAtomic(GamePath("common/config/config.xxx").c_str(), "mine"));
    EXPECT_FALSE(fs::is_symlink(dir / "config.xxx"));
    EXPECT_EQ(Slurp(dir / "config.xxx"), "mine");
    EXPECT_EQ(Slurp(outside_ / "elsewhere.txt"), "elsewhere");

    fs::create_directories(dir / "taken.xxx");
    const std::set<std::string> before = Names(dir);
    EXPECT_FALSE(platform::WriteFileAtomic(GamePath("common/config/taken.xxx").c_str(), "x"));
    EXPECT_TRUE(fs::is_directory(dir / "taken.xxx"));
    EXPECT_EQ(Names(dir), before);
    EXPECT_FALSE(platform::WriteFileAtomic(GamePath("common/missing/speed.xxx").c_str(), "x"));
    EXPECT_FALSE(fs::exists(data_ / "common" / "missing"));
}

// The file keeps the permissions it had (a rewrite is the same file to its owner).
TEST_F(AtomicWriteTest, RewriteKeepsTheFilesPermissions) {
    const fs::path target = data_ / "common" / "config" / "speed.xxx";
    Put(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(platform::WriteFileAtomic(GamePath("common/config/speed.xxx").c_str(), "new"));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Two threads writing one file (the window thread's dialogs and a mode thread's save point both
// write the speed file): every write succeeds, and the file is always one writer's whole text,
// never a mix, whenever anyone looks.
TEST(PlatformFilesThread, TwoWritersOfOneFileLeaveOneWholeVersion) {
    const fs::path root = harness::FreshTempDir("atomic_write_threads");
    fs::create_directories(root / "common" / "config");
    std::string game = (root / "common" / "config" / "speed.xxx").string();
    std::replace(game.begin(), game.end(), '/', '\\');
    // Two versions of different lengths, so a mix of them shows in the length as well.
    std::vector<std::string> versions(2);
    versions[0].assign(20000, 'a');
    versions[1].assign(30000, 'b');
    Put(root / "common" / "config" / "speed.xxx", versions[0]);

    constexpr int kWrites = 150;
    std::atomic<int> failures{0};
    std::atomic<int> mixed{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; i < kWrites; ++i)
                if (!platform::WriteFileAtomic(game.c_str(), versions[static_cast<size_t>(w)], false)) failures.fetch_add(1);
        });
    }
    std::thread reader([&] {
        while (!done.load()) {
            std::string got;
            if (!platform::ReadWholeFile(game.c_str(), got) || (got != versions[0] && got != versions[1]))
                mixed.fetch_add(1);
        }
    });
    for (std::thread& t : writers) t.join();
    done = true;
    reader.join();

    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(mixed.load(), 0);
    const std::string last = Slurp(root / "common" / "config" / "speed.xxx");
    EXPECT_TRUE(last == versions[0] || last == versions[1]);
    EXPECT_EQ(Names(root / "common" / "config"), std::set<std::string>{"speed.xxx"});
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace
