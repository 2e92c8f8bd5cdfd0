// The option lists and their texture pool handed over between a mode thread that appends,
// steps and frees nodes and the window thread that draws them (run under the thread sanitizer).
#include <atomic>
#include <mutex>
#include <thread>

#include "ObjectsFixture.h"
#include "state/SceneRecords.h"
#include "shell/Locks.h"

using namespace objects_test;

namespace {

class OptionThreadTest : public ObjectsTest {
protected:
    void TearDown() override {
        if (platform::BatchOpen()) platform::EndBatch();
        ObjectsTest::TearDown();
        platform::DestroyDevice();
    }
};

TEST_F(OptionThreadTest, ListsAreSteppedAndFreedWhileFramesDraw) {
    ASSERT_TRUE(platform::CreateDevice(320, 240));
    for (int f = 1; f <= 3; ++f) {
        char path[64];
        std::snprintf(path, sizeof path, "3A0\\optionBAPPEAR_%03d.abdc", f);
        CacheText(path, Picture(4 + f, 4));
    }
    std::atomic<bool> done{false};
    std::thread mode([&] {
        for (int round = 0; round < 150; ++round) {
            for (int i = 0; i < 14; ++i) AddOption(&EnemyOptionList, "3A0", 'B', 40 + i, 40, 100.0f, 0, 1, 2 + i % 8);
            for (int tick = 0; tick < 3; ++tick) {
                for (OptionObject* n = EnemyOptionList; n; n = n->Next) UpdateOption(&EnemyOptionList, &n);
            }
            FreeOptionList(&EnemyOptionList);
        }
        done = true;
    });
    int frames = 0;
    while (!done || frames < 5) {
        std::lock_guard<SceneLock> render(RenderLock);
        ASSERT_TRUE(platform::BeginBatch());
        DrawRoundOptions();
        platform::EndBatch();
        platform::Present();
        ++frames;
    }
    mode.join();
    EXPECT_EQ(EnemyOptionList, nullptr);
}

} // namespace
