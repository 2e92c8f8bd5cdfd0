// Enemy animation: frame timing of hit reactions and knock-downs, the end of an action (stand,
// lose, free), the frame picture (decoded once per picture), frame sounds looked up once, the
// body push, the frame motion lines and the frame repeats.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "EnemyFixture.h"
#include "harness/Fixtures.h"
#include "platform/Graphics.h"

using namespace enemy_test;

namespace {

using EnemyAnimationTest = EnemyTest;

// Runs AnimateEnemy tick by tick and returns the picture of each tick until the action ends.
std::vector<int32_t> PlayReaction(int32_t action, int32_t frames, int32_t stun, int32_t& endTick) {
    // Works on slot 0 only and sets just the action, picture count and stun, so the caller must
    // fill slot 0 with Occupy before each run.
    EnemySlot& e = EnemySlots[0];
    e.Action = action;
    e.PrevAction = 0;
    e.FrameCount = frames;
    e.HitStun = stun;
    std::vector<int32_t> shown;
    endTick = 0;
    // The 200-tick cap ends a reaction that never finishes; it then returns 200 pictures and
    // endTick stays 0, which fails the end checks instead of hanging.
    for (int tick = 1; tick <= 200; ++tick) {
        AnimateEnemy(0);
        // The picture is recorded before the end check, so the tick that ends the action is
        // included and the vector's size equals endTick.
        shown.push_back(e.Frame);
        if (e.Action != action) {
            endTick = tick;
            break;
        }
    }
    return shown;
}

TEST_F(EnemyAnimationTest, HitReactionsAndKnockDownsHoldAPictureForTheStun) {
    struct Case {
        int32_t action, frames, stun;
        int32_t heldFrame, heldFrom, heldTo, endTick;
        const char* what;
    };
    // Worked cases: action 5 with 8 pictures and stun 20 shows 1 to 4, holds 5 from tick 5 to 17,
    // then 6, 7, 8 on ticks 18 to 20. Action 6 with 12 pictures and stun 30 holds picture 7 (12
    // minus 5) from tick 7 to 37, then reaches 12 on tick 42.
    const Case cases[] = {
        {5, 8, 20, 5, 5, 17, 20, "hit reaction: 1-4, hold 5, 6-8"},
        {23, 8, 6, 0, 0, 0, 6, "short stun: 1-3 then the last pictures"},
        {6, 12, 30, 7, 7, 37, 42, "knock-down: hold the fifth-last picture"},
    };
    for (const Case& c : cases) {
        // Slot 0 is refilled for each case so that no frame or tick is left over from the previous
        // reaction.
        Occupy(0, 22, 300, 300);
        int32_t end = 0;
        const std::vector<int32_t> shown = PlayReaction(c.action, c.frames, c.stun, end);
        EXPECT_EQ(end, c.endTick) << c.what;
        // The size check must pass before shown[t - 1] is read for every t up to end.
        ASSERT_EQ(static_cast<int32_t>(shown.size()), c.endTick) << c.what;
        for (int32_t t = 1; t <= end; ++t) {
            int32_t want;
            // A heldFrame of 0 means no hold: the first half of the stun counts up from 1, then
            // the count jumps to the last pictures. With 8 pictures and stun 6 that gives 1, 2, 3,
            // then 8 - 6 + 4 = 6, 7, 8.
            if (c.heldFrame == 0) want = t <= c.stun / 2 ? t : c.frames - c.stun + t;
            else if (t < c.heldFrom) want = t;
            else if (t <= c.heldTo) want = c.heldFrame;
            else want = c.heldFrame + (t - c.heldTo);
            EXPECT_EQ(shown[t - 1], want) << c.what << " tick " << t;
        }
        // Every reaction, held or not, ends on its last picture.
        EXPECT_EQ(shown.back(), c.frames) << c.what;
    }
}

TEST_F(EnemyAnimationTest, SideBlowSlidesToTheFieldSideThenHoldsAndSwungEnemiesWaitForRelease) {
    BuildField(100, 100, 900, 700);  // PushStep 12: slides of 108 pixels
    EnemySlot& e = Occupy(0, 21, 500, 300);
    e.Facing = 1;
    int32_t end = 0;
    const std::vector<int32_t> shown = PlayReaction(44, 8, 10, end);
    // Eighteen ticks in all: picture 2 is skipped, 4 shows twice, and picture 5 is held for eleven
    // ticks before 6, 7, 8.
    const std::vector<int32_t> want = {1, 3, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 7, 8};
    EXPECT_EQ(shown, want);
    EXPECT_EQ(end, 18);
    // The enemy is facing -x and is driven toward +x: 824 = 500 + 3 × 108, three slides of the
    // stated 108 pixels, which still ends inside the field's right side at 900.
    EXPECT_EQ(e.Pos.X, 824);

    // Swung: the last picture repeats while held; let go, the enemy stands.
    Occupy(0, 21, 500, 300);
    // e still refers to slot 0, which Occupy has just refilled, so the swing is set up through the
    // same reference.
    e.Action = 45;
    e.PrevAction = 0;
    e.FrameCount = 4;
    e.HeldByFighter = 1;
    std::vector<int32_t> held;
    for (int i = 0; i < 7; ++i) {
        AnimateEnemy(0);
        held.push_back(e.Frame);
    }
    // Action 45 has four pictures; while HeldByFighter is set, picture 4 repeats and the action
    // does not end.
    EXPECT_EQ(held, (std::vector<int32_t>{1, 2, 3, 4, 4, 4, 4}));
    EXPECT_EQ(e.Action, 45);
    e.HeldByFighter = 0;
    // With the hold released, the next tick ends action 45 and the enemy goes back to action 0.
    AnimateEnemy(0);
    EXPECT_EQ(e.Action, 0);
}

TEST_F(EnemyAnimationTest, AGrabSitsTheEnemyOnTheHuman) {
    EnemySlot& e = Occupy(0, 21, 500, 300, 71);
    e.AttackData[EnemyAttackKind] = 10;
    e.FrameCount = 8;
    Player1.PosX = 420;
    Player1.PosY = 350;
    Player1.Scale = 80;
    Player1.Action = 5;
    // One tick of grab action 71 puts the fighter into action 94 and marks it as held. The enemy
    // copies the fighter's position, ground line and scale, so it is drawn on the fighter at the
    // same size.
    AnimateEnemy(0);
    EXPECT_EQ(Player1.Action, 94);
    EXPECT_EQ(Player1.HeldByGrab, 1);
    EXPECT_EQ(e.Pos.X, 420);
    EXPECT_EQ(e.Pos.Y, 350);
    EXPECT_EQ(e.GroundY, 350);
    EXPECT_EQ(e.Scale, 80);
}

TEST_F(EnemyAnimationTest, AnActionWithoutFramesCountsAsOneFrame) {
    EnemySlot& e = Occupy(0, 21, 300, 300);
    e.Facing = -1;  // already facing the fighter: it just stands after the action
    e.Action = 5;
    e.PrevAction = 0;
    e.FrameCount = 0;
    e.HitStun = 10;
    AnimateEnemy(0);
    EXPECT_EQ(e.Frame, 1);
    EXPECT_EQ(e.Action, 0);  // the single picture ends it at once
    // With no pictures, further ticks keep picture 1 and leave Tick at 0.
    for (int i = 0; i < 5; ++i) AnimateEnemy(0);
    EXPECT_EQ(e.Frame, 1);
    EXPECT_EQ(e.Tick, 0);
}

TEST_F(EnemyAnimationTest, AKilledEnemyFallsIntoLoseAndItsSlotIsFreedFiftyTicksLater) {
    EnemySlot& e = Occupy(0, 22, 300, 300);
    SpawnEnemies(23, 12000, 300, 300, 1.0f, 1);  // fills slot 1 with life 9999 / 9999
    EXPECT_EQ(EnemySlots[1].Life, 99999999);
    // A kill takes the current part away and keeps the maximum.
    e.Life = e.Life - e.Life % 10000;
    EXPECT_EQ(e.Life % 10000, 0);
    e.FrameCount = 4;
    // Tick and Frame at 3 of 4 make the next tick reach the last picture. With no life left, the
    // end of the action leads to action 33 instead of stand.
    e.Tick = 3;
    e.Frame = 3;
    AnimateEnemy(0);  // stand's last picture: the end of the action
    EXPECT_EQ(e.Action, 33);
    e.FrameCount = 6;  // lose has six pictures
    int freedAt = 0;
    // The loop stops on the first tick where the slot's Kind becomes 0, with 80 ticks as an upper
    // bound.
    for (int tick = 1; tick <= 80 && !freedAt; ++tick) {
        AnimateEnemy(0);
        if (tick <= 6) EXPECT_EQ(e.Frame, tick);
        else EXPECT_EQ(e.Frame, 6) << "the last picture is held, tick " << tick;
        if (e.Kind == 0) freedAt = tick;
    }
    EXPECT_EQ(freedAt, 50);
    // Freeing slot 0 leaves the neighbouring slot 1 and its kind as they were.
    EXPECT_EQ(EnemySlots[1].Kind, 23);
}

TEST_F(EnemyAnimationTest, AfterAnActionTheEnemyTurnsToTheNearerFighter) {
    struct Case {
        int32_t kind, facing, p1x, p2x;
        int32_t wantFacing, wantAction;
        const char* what;
    };
    // Facing +1 faces -x: the enemy faces a fighter at a smaller x with +1.
    const Case cases[] = {
        {21, 1, 100, 5000, 1, 0, "player 1 to the left: keeps facing -x"},
        {21, 1, 600, 5000, -1, 0, "player 1 to the right: turns to +x"},
        {22, 1, 600, 5000, -1, 85, "kind 22 plays its switch when it turns"},
        {22, -1, 600, 5000, -1, 0, "kind 22 that need not turn stands"},
        {22, 1, 5000, 550, -1, 85, "player 2 nearer in x"},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Occupy(0, c.kind, 500, 300, 7);
        e.Facing = c.facing;
        // One picture makes this single tick end action 7, so the turn toward the nearer fighter
        // is decided right away.
        e.FrameCount = 1;
        Player1.PosX = c.p1x;
        Player2.PosX = c.p2x;
        AnimateEnemy(0);
        EXPECT_EQ(e.Facing, c.wantFacing) << c.what;
        EXPECT_EQ(e.Action, c.wantAction) << c.what;
    }
}

TEST_F(EnemyAnimationTest, FramePictureIsDecodedOncePerPictureAndHeightDoubledWithoutTint) {
    CacheText("22A0\\stand_001.abdc", PlainPpm(8, 6, 0x102030));
    CacheText("22A0\\stand_002.abdc", PlainPpm(8, 6, 0x405060));
    EnemySlot& e = Occupy(0, 22, 300, 300);
    SetActionName(e, "stand");
    e.FrameCount = 4;
    AnimateEnemy(0);
    platform::Texture* first = e.EnemyTexture;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(e.ImageInfo.Width, 8);
    EXPECT_EQ(e.ImageInfo.Height, 12);  // kind 22 has no tint half
    // Snapshot taken after the first decode; from here on only picture 2 may add a texture.
    const size_t live = platform::LiveTextureCount();

    AnimateEnemy(0);  // frame 2
    platform::Texture* second = e.EnemyTexture;
    EXPECT_NE(second, first);
    AnimateEnemy(0);  // frame 3 is not cached: the previous picture stays
    EXPECT_EQ(e.EnemyTexture.load(), second);
    for (int i = 0; i < 20; ++i) {  // round and round: no new decoding after the first pass
        // Resetting Tick sends each call back to picture 1, and getting the same texture pointer
        // back shows that the picture is reused, not decoded again.
        e.Tick = 0;
        AnimateEnemy(0);
        EXPECT_EQ(e.EnemyTexture.load(), first);
    }
    // At most one texture more than the snapshot, the one for picture 2.
    EXPECT_LE(platform::LiveTextureCount(), live + 1);

    // Another kind with a tint half keeps the height.
    CacheText("24A0\\stand_001.abdc", PlainPpm(8, 6, 0x102030));
    EnemySlot& f = Occupy(1, 24, 300, 300);
    SetActionName(f, "stand");
    AnimateEnemy(1);
    EXPECT_EQ(f.ImageInfo.Height, 6);
}

TEST_F(EnemyAnimationTest, APictureThatCannotBeDecodedRestartsInStand) {
    CacheText("22A0\\sp_002.abdc", "not a picture");
    CacheText("22A0\\stand_001.abdc", PlainPpm(4, 4, 0xFFFFFF));
    EnemySlot& e = Occupy(0, 22, 300, 300, 7);
    SetActionName(e, "sp");
    e.FrameCount = 5;
    // Tick 1 makes this call show picture 2 of sp, which is the cached file that cannot be
    // decoded.
    e.Tick = 1;
    AnimateEnemy(0);  // frame 2 of sp
    EXPECT_EQ(e.Action, 0);
    EXPECT_EQ(e.Frame, 1);
    EXPECT_EQ(e.Tick, 1);
    ASSERT_NE(e.EnemyTexture.load(), nullptr);
    EXPECT_EQ(e.ImageInfo.Width, 4);

    // Without a stand picture either, nothing is left to draw.
    ResetFileCache();
    ReleaseEnemyTextures();
    CacheText("22A0\\sp_002.abdc", "not a picture");
    e.Action = 7;
    e.PrevAction = 7;
    e.Tick = 1;
    AnimateEnemy(0);
    EXPECT_EQ(e.EnemyTexture.load(), nullptr);
}

TEST_F(EnemyAnimationTest, FrameSoundIsLookedUpOnDiskOncePerPath) {
    const std::string dir = harness::FreshTempDir("enemy_sound_lookup");
    char old[4096];
    // The old working directory is saved because the lookups resolve relative paths and it has to
    // be restored for later tests.
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    std::filesystem::create_directories("22A0");
    { std::ofstream("22A0/sp_001.ot") << "RIFF"; }
    ResetEnemySoundLookups();
    EXPECT_TRUE(EnemyFrameSoundExists("22A0\\sp_001.ot"));
    EXPECT_FALSE(EnemyFrameSoundExists("22A0\\sp_002.ot"));
    // Swapping the files on disk changes no answer until ResetEnemySoundLookups, because each
    // path's first result is kept.
    std::filesystem::remove("22A0/sp_001.ot");
    { std::ofstream("22A0/sp_002.ot") << "RIFF"; }
    EXPECT_TRUE(EnemyFrameSoundExists("22A0\\sp_001.ot"));   // remembered, not asked again
    EXPECT_FALSE(EnemyFrameSoundExists("22A0\\sp_002.ot"));
    ResetEnemySoundLookups();
    EXPECT_FALSE(EnemyFrameSoundExists("22A0\\sp_001.ot"));
    EXPECT_TRUE(EnemyFrameSoundExists("22A0\\sp_002.ot"));
    ASSERT_EQ(chdir(old), 0);
    // A final reset drops the results remembered in the temporary directory so they cannot carry
    // into other tests.
    ResetEnemySoundLookups();
}

TEST_F(EnemyAnimationTest, PushMovesFighterAndEnemyApartOnlyWhenBothStandClose) {
    struct Case {
        int32_t kind, fighterX, fighterAction, enemyAction;
        bool airborne;
        int32_t wantFighterX, wantEnemyX;
        const char* what;
    };
    // PushStep 12 after ResetZoom; 8100 -> 90 pixels, 6400 -> 80 pixels (kind 21).
    const Case cases[] = {
        {22, 450, 0, 0, false, 438, 512, "fighter left of the enemy"},
        {22, 550, 0, 7, false, 562, 488, "fighter right of the enemy"},
        {22, 590, 0, 0, false, 602, 488, "90 pixels: still touching"},
        {21, 590, 0, 0, false, 590, 500, "kind 21 pushes within 80 only"},
        {22, 450, 13, 0, false, 450, 500, "fighter in a special"},
        {22, 450, 0, 33, false, 450, 500, "enemy losing"},
        {22, 450, 0, 0, true, 450, 500, "fighter in the air"},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Occupy(0, c.kind, 500, 300, c.enemyAction);
        Player1.PosX = c.fighterX;
        Player1.PosY = 300;
        // OnGround is 0 in every case, yet the grounded cases still push, so here only a GroundY
        // that differs from PosY marks the fighter as in the air.
        Player1.GroundY = c.airborne ? 400 : 300;
        Player1.OnGround = 0;
        Player1.Action = c.fighterAction;
        PushEnemy(0);
        EXPECT_EQ(Player1.PosX, c.wantFighterX) << c.what;
        EXPECT_EQ(e.Pos.X, c.wantEnemyX) << c.what;
    }
}

TEST_F(EnemyAnimationTest, MotionLinesMoveTheEnemyAndStartOptionSlots) {
    BuildField(100, 100, 900, 700);
    BuildPolygon(MyPoint_head, {{200, 100}, {800, 100}, {800, 700}, {200, 700}});
    struct Case {
        int32_t action, frame, facing, x;
        const char* line;
        int32_t wantX, wantY, wantOpt1, wantOpt2;
        const char* what;
    };
    // Speed 9: q = 3; X += (Facing * 3 * dx * 3) / 6, Y += (3 * dy * 3) / 6.
    const Case cases[] = {
        {7, 1, 1, 500, "-4 2 0", 494, 303, 0, 0, "relative step, facing -x"},
        {7, 1, -1, 500, "-4 2 0", 506, 303, 0, 0, "mirrored for facing +x"},
        {47, 1, 1, 300, "250 260 0", 250, 260, 0, 0, "intro: absolute on the left half"},
        {47, 1, 1, 700, "300 0 0", 1024 - 300, 300, 0, 0, "intro: mirrored on the right half"},
        {7, 1, 1, 500, "0 0 5", 500, 300, 'A', 0, "attack kind 5 starts option A"},
        {7, 1, 1, 500, "0 0 8", 500, 300, 'A', 'B', "the first slot is busy: slot 2"},
        {7, 1, 1, 500, "-400 0 0", 500, 300, 'A', 'B', "clamped to the field, still outside: undone"},
        // Offsets from a data file far beyond 32 bits of product: worked out wide, then undone.
        {7, 1, 1, 500, "-2147483648 2147483647 0", 500, 300, 'A', 'B', "huge step: clamped, outside, undone"},
        {47, 1, 1, 700, "-2147483648 0 0", 700, 300, 'A', 'B', "huge intro offset: outside, undone"},
    };
    HumanSide = 1;
    for (const Case& c : cases) {
        // Only the file cache is reset between cases. Player2's option slots carry over, so slot
        // 1, taken in the fifth case, is still busy in the sixth, and both stay busy for the rest.
        ResetFileCache();
        EnemySlot& e = Occupy(0, 22, c.x, 300, c.action);
        e.Facing = c.facing;
        e.Frame = c.frame;
        SetActionName(e, c.action == 47 ? "intro" : "sp");
        // The motion line is found by action name, "_pt_" and the frame number, 001 for frame 1.
        CacheText(std::string("22A0\\") + e.ActionName + "_pt_001.txt", c.line);
        MoveEnemyByPattern(0);
        EXPECT_EQ(e.Pos.X, c.wantX) << c.what;
        EXPECT_EQ(e.Pos.Y, c.wantY) << c.what;
        EXPECT_EQ(Player2.Opt1Phase != 0 ? Player2.Opt1Letter : 0, c.wantOpt1) << c.what;
        EXPECT_EQ(Player2.Opt2Phase != 0 ? Player2.Opt2Letter : 0, c.wantOpt2) << c.what;
        if (c.wantOpt1) {
            EXPECT_EQ(Player2.Opt1Owner, 0) << c.what;
        }
    }
}

TEST_F(EnemyAnimationTest, RepeatFileSendsTheAnimationBackCountTimes) {
    CacheText("22A0\\sp_repeat_004.txt", "2 1\r\n");
    EnemySlot& e = Occupy(0, 22, 300, 300, 7);
    SetActionName(e, "sp");
    e.FrameCount = 5;
    std::vector<int32_t> shown;
    // The loop ends when action 7 finishes on its last picture, 5, which gives seven recorded
    // pictures.
    for (int i = 0; i < 8 && e.Action == 7; ++i) {
        AnimateEnemy(0);
        shown.push_back(e.Frame);
        StepEnemyRepeat(0);
    }
    // The repeat file for picture 4 holds "2 1". After the first picture 4 the animation goes back
    // and shows 3 and 4 again, but only once, since the second picture 4 moves on to 5.
    const std::vector<int32_t> want = {1, 2, 3, 4, 3, 4, 5};
    EXPECT_EQ(shown, want);

    // While a time stop runs the enemy stands still.
    Occupy(0, 22, 300, 300, 7);
    // e still refers to slot 0, refilled by the Occupy call just above.
    SetActionName(e, "sp");
    e.Tick = 2;
    e.Frame = 2;
    e.FrameCount = 5;
    // With Player1.Freeze set, the frame reaches 3 and then stays on 3 over the next tick.
    Player1.Freeze = 40;
    AnimateEnemy(0);
    StepEnemyRepeat(0);
    AnimateEnemy(0);
    EXPECT_EQ(e.Frame, 3);
    StepEnemyRepeat(0);
    AnimateEnemy(0);
    EXPECT_EQ(e.Frame, 3);
    Player1.Freeze = 0;
}

} // namespace
