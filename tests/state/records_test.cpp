// The shared records: every scalar that a mode thread writes while the window thread reads it
// (to draw, to pick the scene, to pace) is a whole relaxed atomic, never a plain int.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <type_traits>

#include "state/ConfigValues.h"
#include "state/DramaState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"
#include "state/SceneState.h"

namespace {

template <class T>
constexpr bool IsShared = std::is_same_v<std::remove_cvref_t<T>, Shared<int32_t>>;

static_assert(IsShared<decltype(DramaNo)> && IsShared<decltype(Paused)> && IsShared<decltype(DramaPage)>);
static_assert(IsShared<decltype(StoryStage)> && IsShared<decltype(HumanSide)> && IsShared<decltype(DramaCode)>);
static_assert(IsShared<decltype(Sli)> && IsShared<decltype(LoseDramaNo)>);
static_assert(IsShared<decltype(TimeLimit)> && IsShared<decltype(RoomNo)> && IsShared<decltype(KoState)>);
static_assert(IsShared<decltype(SoundMode)> && IsShared<decltype(SongNo)> && IsShared<decltype(ProgressValue)>);

// A writer and a reader on two threads see whole values only (and the thread sanitizer build
// sees no race).
TEST(SharedRecords, ScalarsReadWhileAnotherThreadWritesThemAreWhole) {
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int32_t i = 0; i < 20000; ++i) {
            DramaNo = i % 2 ? 0x7FFF0000 : 0x0000FFFF;
            Paused = i % 2;
            DramaPage = i;
        }
        stop = true;
    });
    bool whole = true;
    while (!stop.load()) {
        const int32_t d = DramaNo;
        whole &= d == 0 || d == 0x7FFF0000 || d == 0x0000FFFF;
        const int32_t p = Paused;
        whole &= p == 0 || p == 1;
    }
    writer.join();
    EXPECT_TRUE(whole);
    ResetDramaState();
    ResetGameFlags();
    ResetSceneNames();
}

} // namespace
