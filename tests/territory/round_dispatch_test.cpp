// The per-tick dispatch of a round: which status timers count, the holds, the companion slots'
// owners, the stage-object contact scan, the older input decoders, and the round lock around
// the tick's sleep.
#include <atomic>
#include <thread>

#include "combat/Contacts.h"
#include "combat/RoundHits.h"
#include "combat/StageObjectHits.h"
#include "state/StageObjects.h"
#include "shell/Input.h"
#include "story/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "territory/RoundFixture.h"

namespace round_test {
namespace {

class RoundDispatchTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        ResetStageContactCodes();
        ResetStageObjects();
        EventStep = 0;
    }
};

TEST_F(RoundDispatchTest, SlowDownWaitsForATimeStopHasteDoesNot) {
    Player1.Action = 0;
    Player1.SlowTimer = 10;
    Player2.Freeze = 5;
    UpdateStatusTimers();
    EXPECT_EQ(Player1.SlowTimer, 10);
    Player2.Freeze = 0;
    UpdateStatusTimers();
    EXPECT_EQ(Player1.SlowTimer, 9);

    Player1.SlowTimer = -10;
    Player2.Freeze = 5;
    UpdateStatusTimers();
    EXPECT_EQ(Player1.SlowTimer, -9);
}

TEST_F(RoundDispatchTest, HoldsAndCompanionOwners) {
    Player1.Attached = 1;
    Player2.Attached = 1;
    Player1.HitFrameCounter = 2;
    Player2.HitFrameCounter = 3;
    Player1.Opt1Owner = 2;
    Player2.Opt2Owner = 1;
    Player1.Opt1Phase = 0;
    Player2.Opt2Phase = 0;
    UpdateFighters();
    EXPECT_EQ(Player1.Attached, 0);
    EXPECT_EQ(Player2.Attached, 0);
    EXPECT_EQ(Player1.Opt1Owner, -1);
    EXPECT_EQ(Player2.Opt2Owner, -1);
}

// The contact scan stops at the first -1; reaching the end of the 64 codes clears OnGround and
// turns a hang (89) in its first frames into a fall (87).
TEST_F(RoundDispatchTest, StageContactScan) {
    Player1.OnGround = 1;
    Player1.Action = 89;
    Player1.FrameCounter = 3;
    UpdateCollisions();  // empty objects 0..31 become 1, 32 stays -1: the scan stops there
    EXPECT_EQ(Player1.OnGround, 1);
    EXPECT_EQ(Player1.Action, 89);

    for (int i = 32; i < 64; ++i) StageContactCodes[0][i] = 1;
    UpdateCollisions();
    EXPECT_EQ(Player1.OnGround, 0);
    EXPECT_EQ(Player1.Action, 87);

    // -3 while hanging and facing +x ends the scan with OnGround cleared but no fall.
    Player1.OnGround = 1;
    Player1.Action = 89;
    Player1.Facing = -1;
    StageContactCodes[0][40] = -3;
    UpdateCollisions();
    EXPECT_EQ(Player1.OnGround, 0);
    EXPECT_EQ(Player1.Action, 89);
}

TEST_F(RoundDispatchTest, OlderDecoderTurnsStickAndButtonsIntoRequests) {
    struct Case {
        int32_t stick;
        int slot;  // -1 no button
        bool ground;
        int32_t want;
    };
    const Case cases[] = {
        {StickNone, -1, true, 0},        {StickLeft, -1, true, 1},      {StickLeft, -1, false, 0},
        {StickDown, -1, true, 19},       {StickDownLeft, -1, false, 0}, {StickUpRight, -1, false, 36},
        {StickNone, BtnSmallPunch, true, 7}, {StickDown, BtnSmallPunch, true, 26}, {StickNone, BtnSmallPunch, false, 37},
        {StickNone, BtnBigKick, true, 11},   {StickDownRight, BtnBigPunch, true, 27}, {StickUp, BtnSmallKick, false, 40},
    };
    for (const Case& c : cases) {
        ResetFighters();
        FighterState& f = Player1;
        f.Stick = c.stick;
        f.Button = c.slot >= 0 ? f.ButtonConfig[c.slot] : 0;
        f.GroundY = 500;
        f.PosY = c.ground ? 500 : 400;
        f.OnGround = 0;
        FDecodeCommand();
        EXPECT_EQ(f.RequestedAction, c.want) << "stick " << c.stick << " slot " << c.slot << " ground " << c.ground;
        EXPECT_EQ(f.ButtonHistory[0], f.Button);
    }
    // The same button three ticks running: a standing attack falls back to nothing, a crouching
    // one to the crouch.
    ResetFighters();
    Player2.GroundY = 270;
    Player2.PosY = 270;
    Player2.Button = Player2.ButtonConfig[BtnSmallPunch];
    Player2.ButtonHistory[0] = Player2.Button;
    Player2.ButtonHistory[1] = Player2.Button;
    SDecodeCommand();
    EXPECT_EQ(Player2.RequestedAction, 0);
    Player2.Stick = StickDown;
    SDecodeCommand();
    EXPECT_EQ(Player2.RequestedAction, 19);
}

// The window thread can take the round lock while the round thread sleeps after its repaint
// request: the tick holds it for its work only.
TEST_F(RoundDispatchTest, ThreadRoundLockIsFreeWhileTheTickSleeps) {
    WritePictures(2);
    SetupRound();
    platform::ClockSetManual(false);
    FrameWaitMs = 300;
    FrameWaitMul = 2;
    std::atomic<bool> done{false};
    std::thread round([&] {
        RoundTick(nullptr);
        done = true;
    });
    platform::SleepMs(250);
    bool got = false;
    if (!done) {
        got = RoundLock.try_lock();
        if (got) RoundLock.unlock();
    }
    round.join();
    EXPECT_TRUE(got);
    platform::ClockSetManual(true);
}

}  // namespace
}  // namespace round_test
