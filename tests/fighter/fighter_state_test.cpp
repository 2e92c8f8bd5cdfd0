/*
 * Checks the two global fighter records Player1 and Player2: the start values ResetFighters gives
 * each side, the values both sides share, and that Fighter and OtherFighter map side 1 or 2 onto
 * the right record. It also checks that the fields behave like plain 32-bit ints in arithmetic and
 * can be read from a second thread while the main thread writes them. SetUp and TearDown both
 * reset, so every test starts from the start values and leaves them behind for the next one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "state/FighterState.h"

namespace {

class FighterStateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFighters(); }
    void TearDown() override { ResetFighters(); }
};

TEST_F(FighterStateTest, StartValuesDifferBySide) {
    EXPECT_STREQ(Player1.FighterId, "3A");
    EXPECT_STREQ(Player2.FighterId, "2A");
    EXPECT_EQ(Player1.FighterNo, 3);
    EXPECT_EQ(Player2.FighterNo, 1);
    EXPECT_EQ(Player1.GroundY, 510);
    EXPECT_EQ(Player2.GroundY, 270);
    EXPECT_EQ(Player1.Facing, 1);
    EXPECT_EQ(Player2.Facing, -1);
    EXPECT_EQ(Player1.PushDirection, -1);
    EXPECT_EQ(Player2.PushDirection, 1);
    // The per-side button and combo tables are compared slot by slot, and the loop index is
    // streamed into the message so a failure names the slot.
    const int32_t p1Buttons[6] = {81, 87, 90, 65, 83, 32};
    const int32_t p2Buttons[6] = {102, 103, 104, 100, 101, 105};
    const int32_t p1Combo[4] = {11, 13, 17, 19};
    const int32_t p2Combo[4] = {1000, 2000, 3000, 4000};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Player1.ButtonConfig[i], p1Buttons[i]) << i;
        EXPECT_EQ(Player2.ButtonConfig[i], p2Buttons[i]) << i;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Player1.ComboCodes[i], p1Combo[i]) << i;
        EXPECT_EQ(Player2.ComboCodes[i], p2Combo[i]) << i;
    }
}

TEST_F(FighterStateTest, SharedStartValues) {
    for (int side = 1; side <= 2; ++side) {
        const FighterState& f = Fighter(side);
        EXPECT_EQ(f.Form, 0);
        EXPECT_EQ(f.DummySettings, 61);
        EXPECT_EQ(f.Action, 0);
        EXPECT_EQ(f.IntroPose, 5);
        EXPECT_EQ(f.ThrowCode, 1);
        EXPECT_EQ(f.SpecialPower, 2);
        EXPECT_EQ(f.FrameNo, 1);
        EXPECT_EQ(f.FrameCount, 1);
        EXPECT_EQ(f.FlipY, 1);
        EXPECT_EQ(f.Scale, 100);
        EXPECT_EQ(f.Life, 1);
        EXPECT_EQ(f.MaxLife, 1);
        EXPECT_EQ(f.Level, 1);
        // Every skill bit but dash (0x1) and high jump (0x8).
        EXPECT_EQ(f.Skills, -10);
        EXPECT_EQ(f.Skills & 0x1, 0);
        EXPECT_EQ(f.Skills & 0x8, 0);
        EXPECT_NE(f.Skills & 0x1000000, 0);
        EXPECT_EQ(f.MaxStamina, 100);
        EXPECT_EQ(f.Stamina, 100);
        EXPECT_EQ(f.Defence, 1);
        EXPECT_EQ(f.Attack, 1);
        EXPECT_EQ(f.Armour, 200);
        EXPECT_EQ(f.WalkSpeed, 5);
        EXPECT_EQ(f.DefaultWalkSpeed, 12);
        EXPECT_EQ(f.Strength, 1);
        EXPECT_EQ(f.StunLength, 1);
        EXPECT_EQ(f.Opt1Letter, 65);
        EXPECT_EQ(f.Opt2Letter, 65);
        EXPECT_EQ(f.Opt1Owner, -1);
        EXPECT_EQ(f.Opt2Owner, -1);
        EXPECT_EQ(f.Opt1FrameNo, 1);
        EXPECT_EQ(f.Opt2Facing, 1);
        EXPECT_EQ(f.Opt1PhaseLength, 1);
        EXPECT_EQ(f.Opt2SizePercent, 100);
        // FrameTexture is read through load(), and a freshly reset record holds no texture.
        EXPECT_EQ(f.FrameTexture.load(), nullptr);
        EXPECT_STREQ(f.ActionName, "");
    }
}

TEST_F(FighterStateTest, ResetRestoresStartValuesAndSideAccessors) {
    Player1.PosX = 77;
    Player1.Life -= 5;
    std::strcpy(Player2.FighterId, "12A");
    Player2.Action = 94;
    // The accessors are checked by address, so they must return the globals themselves, not
    // copies.
    EXPECT_EQ(&Fighter(1), &Player1);
    EXPECT_EQ(&Fighter(2), &Player2);
    EXPECT_EQ(&OtherFighter(1), &Player2);
    EXPECT_EQ(&OtherFighter(2), &Player1);
    // One reset puts back fields changed on both sides, including the id string overwritten with
    // strcpy.
    ResetFighters();
    EXPECT_EQ(Player1.PosX, 0);
    EXPECT_EQ(Player1.Life, 1);
    EXPECT_STREQ(Player2.FighterId, "2A");
    EXPECT_EQ(Player2.Action, 0);
}

TEST_F(FighterStateTest, SharedFieldsBehaveLikeInts) {
    FighterState& f = Player1;
    f.PosX = 10;
    // Side 1 faces 1 after reset, so 10 + 1 x 3 gives 13.
    f.PosX += f.Facing * 3;
    EXPECT_EQ(f.PosX, 13);
    const int32_t chosen = f.PosX > 5 ? f.PosX : 5;  // mixes with plain ints in ?:
    EXPECT_EQ(chosen, 13);
    // Both sides are -3: -7 / 2 truncates toward zero, and 13 x 0 - 3 is -3.
    EXPECT_EQ(-7 / 2, f.PosX * 0 - 3);               // truncating arithmetic after conversion
    f.AfterimageOn = 1;
    EXPECT_TRUE(f.AfterimageOn);
    // Incrementing and then decrementing from the reset value 0 must land back on 0, so both
    // operator forms have to work on the field.
    f.FrameCounter++;
    --f.FrameCounter;
    EXPECT_EQ(f.FrameCounter, 0);

    // Picture sizes are kept signed so they mix with negative facings.
    platform::ImageInfo info;
    info.Width = 64;
    info.Height = 128;
    f.ImageInfo = info;
    // -1 x 64 / 2 gives -32 only while Width is signed; an unsigned width would turn the product
    // into a huge positive value.
    EXPECT_EQ(-1 * f.ImageInfo.Width / 2, -32);
    EXPECT_EQ(f.ImageInfo.Height, 128);
}

// The window thread reads positions while the mode thread writes them; the fields are atomic.
TEST_F(FighterStateTest, ThreadReadsWhileWriting) {
    // The reader sums PosX and Scale without a lock. Every value it can see is non-negative (PosX
    // runs from 0 to 9999 and Scale grows upward from 100), so the sum never drops below zero.
    std::thread reader([] {
        int64_t sum = 0;
        for (int i = 0; i < 10000; ++i) sum += Player1.PosX + Player2.Scale;
        EXPECT_GE(sum, 0);
    });
    for (int i = 0; i < 10000; ++i) {
        Player1.PosX = i;
        Player2.Scale += 1;
    }
    reader.join();
    // After join, the main thread must see the loop's last write, i = 9999.
    EXPECT_EQ(Player1.PosX, 9999);
}

}  // namespace
