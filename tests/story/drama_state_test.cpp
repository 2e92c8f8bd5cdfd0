/*
 * Checks how a drama name becomes a code, a flag bit and a speed through SetDramaCode, how flag
 * numbers map to bits of DramaFlags, how MarkDramaSeen and IsDramaSeen pick a bit from DramaNo and
 * LoseDramaNo, and how SelectGalleryDrama steps through the gallery. Every function here reads and
 * writes the same globals, so each case first sets the globals that function reads to known
 * values.
 */
#include "story/StoryFixture.h"

using namespace story_test;

namespace {

class DramaStateTest : public StoryTest {};

TEST_F(DramaStateTest, NamesGiveTheirCodeFlagAndSpeed) {
    struct Case {
        const char* name;
        int32_t code, flags, speed;
    } cases[] = {
        {"drama9", 209, 1 << 16, 7},   {"drama20", 220, 0, 14},      {"losedrama13", 235, 0, 14},
        {"drama5", 105, 1 << 4, 3},    {"windrama10", 201, 1 << 8, 3}, {"drama0", 202, 1 << 9, 14},
        {"losedrama1", 204, 1 << 11, 7}, {"drama19", 219, 1 << 26, 14}, {"drama8", 108, 1 << 7, 7},
    };
    for (const Case& c : cases) {
        // The three globals are reset per case because an unknown name leaves the code and the
        // speed as they were. A start speed of 2, which no case expects, makes any name that fails
        // to set the speed show up.
        DramaFlags = 0;
        DramaCode = 0;
        FrameWaitMul = 2;
        std::snprintf(DramaName, sizeof DramaName, "%s", c.name);
        SetDramaCode(1);
        EXPECT_EQ(DramaCode, c.code) << c.name;
        EXPECT_EQ(DramaFlags, c.flags) << c.name;
        EXPECT_EQ(FrameWaitMul, c.speed) << c.name;
    }
}

TEST_F(DramaStateTest, UnknownNameKeepsCodeAndSpeedAndSetsThatFlagAgain) {
    std::snprintf(DramaName, sizeof DramaName, "%s", "drama9");
    SetDramaCode(1);
    // Clearing the flags after the first call shows that the unknown name sets the flag of the
    // kept code 209 (bit 16) again, rather than leaving an old bit in place.
    DramaFlags = 0;
    FrameWaitMul = 5;
    std::snprintf(DramaName, sizeof DramaName, "%s", "windrama0");
    SetDramaCode(1);
    EXPECT_EQ(DramaCode, 209);
    EXPECT_EQ(FrameWaitMul, 5);
    EXPECT_EQ(DramaFlags, 1 << 16);
    // "drama10" is drama 10, not "windrama10"; names are exact.
    std::snprintf(DramaName, sizeof DramaName, "%s", "Drama1");
    SetDramaCode(1);
    EXPECT_EQ(DramaCode, 209);
    // Mark 0 only sets the speed of the code (14 for an unknown code).
    DramaCode = 0;
    SetDramaCode(0);
    EXPECT_EQ(FrameWaitMul, 14);
    DramaCode = 105;
    SetDramaCode(0);
    EXPECT_EQ(FrameWaitMul, 3);
}

TEST_F(DramaStateTest, FlagNumbersByCode) {
    // Flag n is bit n-1: flag 27 is bit 26. Flag 28 reads 1 without ever being set, and setting 28
    // or 0 leaves DramaFlags at 0.
    EXPECT_EQ(IsDramaFlagSet(0), 0);
    EXPECT_EQ(IsDramaFlagSet(28), 1);
    SetDramaFlag(28);
    SetDramaFlag(0);
    EXPECT_EQ(DramaFlags, 0);
    SetDramaFlag(27);
    // DramaFlags is read through load(). The cast makes the comparison with 1u << 26 unsigned.
    EXPECT_EQ(static_cast<uint32_t>(DramaFlags.load()), 1u << 26);
    EXPECT_EQ(IsDramaFlagSet(27), 1);
    EXPECT_EQ(IsDramaFlagSet(26), 0);
    SetDramaFlag(-3);
    EXPECT_EQ(IsDramaFlagSet(1), 1);
    EXPECT_EQ(IsDramaFlagSet(-7), 1);
}

// Drama n sets bit n-1 for 1 to 32 (31 gives bit 30, 32 gives bit 31), 71 and 72 give bits 12 and
// 13, and lose drama 2 gives bit 15. In {3, 5} only the drama's bit is set. Drama 100, lose drama
// 300 and both zero set nothing.
TEST_F(DramaStateTest, SeenFlagsByDramaAndLoseDramaNumber) {
    struct Case {
        int32_t drama, lose;
        uint32_t bits; // what MarkDramaSeen sets
    } cases[] = {
        {0, 0, 0},        {100, 0, 0},          {0, 300, 0},        {31, 0, 1u << 30},
        {71, 0, 1u << 12}, {72, 0, 1u << 13},    {9, 0, 1u << 8},    {0, 2, 1u << 15},
        {32, 0, 1u << 31}, {3, 5, 1u << 2},
    };
    for (const Case& c : cases) {
        DramaFlags = 0;
        DramaNo = c.drama;
        LoseDramaNo = c.lose;
        MarkDramaSeen();
        EXPECT_EQ(static_cast<uint32_t>(DramaFlags.load()), c.bits) << c.drama << " " << c.lose;
    }
    // Type 2 with lose drama 0 tests flag 14; flag number 0 reads 0; other types read 0.
    DramaFlags = 1 << 13;
    LoseDramaNo = 0;
    EXPECT_EQ(IsDramaSeen(2), 1);
    DramaNo = 0;
    // With every bit set, a 0 from IsDramaSeen can only come from the number or the type, not from
    // a clear bit.
    DramaFlags = -1;
    EXPECT_EQ(IsDramaSeen(1), 0);
    EXPECT_EQ(IsDramaSeen(3), 0);
    DramaNo = 100;
    EXPECT_EQ(IsDramaSeen(1), 0);
    DramaNo = 71;
    DramaFlags = 1 << 12;
    EXPECT_EQ(IsDramaSeen(1), 1);
}

TEST_F(DramaStateTest, GalleryStepsThroughTheCycleAndRestartsTheEntry) {
    Cache("3A0\\drama1_attack.txt", "12\r\n");
    struct Case {
        int32_t from;
        int32_t stick, wheel;
        int32_t to;
        const char* name;
    } cases[] = {
        {105, 2, 0, 201, "windrama10"}, {205, 2, 0, 101, "drama1"}, {101, 1, 0, 205, "losedrama2"},
        {201, 1, 0, 105, "drama5"},     {103, 0, 120, 104, "drama4"}, {202, 0, -120, 201, "windrama10"},
    };
    for (const Case& c : cases) {
        const DramaNameRow* row = FindDramaCode(c.from);
        ASSERT_NE(row, nullptr);
        std::snprintf(DramaName, sizeof DramaName, "%s", row->Name);
        Player1.Stick = c.stick;
        Player1.SameStickHeld = 0;
        WheelDelta = c.wheel;
        // These four are set to nonzero values so that the checks below show SelectGalleryDrama
        // restarting the entry: frame 3, no repeats, page 0, fade 0.
        DOc[0] = 9;
        DOcRepeat[0] = 4;
        DramaPage = 2;
        EventFade = 200;
        SelectGalleryDrama();
        // Stick 2 or wheel +120 steps forward, and stick 1 or wheel -120 steps back. The order
        // runs 101 to 105 and then 201 to 205, wrapping from 205 to 101. The name is replaced by
        // the name of the new code's row.
        EXPECT_EQ(DramaCode, c.to) << c.from;
        EXPECT_STREQ(DramaName, c.name) << c.from;
        EXPECT_EQ(DOc[0], 3);
        EXPECT_EQ(DOcRepeat[0], 0);
        EXPECT_EQ(DramaPage, 0);
        EXPECT_EQ(EventFade, 0);
        EXPECT_STREQ(DramaFolder, "3A");
    }
    // The shown entry's frame count comes from its attack file (1 without it).
    EXPECT_EQ(EventPicFrames, 1);
    std::snprintf(DramaName, sizeof DramaName, "%s", "drama1");
    Player1.Stick = 0;
    WheelDelta = 0;
    SelectGalleryDrama();
    EXPECT_EQ(EventPicFrames, 12);
    // A held stick does not step; touch mode blocks the steps.
    std::snprintf(DramaName, sizeof DramaName, "%s", "drama2");
    WheelDelta = 0;
    Player1.Stick = 2;
    Player1.SameStickHeld = 1;
    SelectGalleryDrama();
    // Neither the held stick nor touch mode moves drama2 off code 102.
    EXPECT_EQ(DramaCode, 102);
    Player1.SameStickHeld = 0;
    TouchMode = 1;
    SelectGalleryDrama();
    EXPECT_EQ(DramaCode, 102);
    // Lose dramas of the cycle.
    TouchMode = 0;
    Player1.Stick = 0;
    std::snprintf(DramaName, sizeof DramaName, "%s", "losedrama1");
    SelectGalleryDrama();
    // Showing a lose drama of the cycle sets ResultCode to 33 and LoseDramaNo to that drama's
    // number.
    EXPECT_EQ(ResultCode, 33);
    EXPECT_EQ(LoseDramaNo, 1);
}

TEST_F(DramaStateTest, GalleryOutsideTheCycleStaysOnItsDrama) {
    std::snprintf(DramaName, sizeof DramaName, "%s", "drama16");
    Player1.Stick = 2;
    SelectGalleryDrama();
    // The step from a drama outside the cycle only raises the code by one and keeps the name. The
    // next call without a step shows 216 again.
    EXPECT_EQ(DramaCode, 217); // for the rest of the tick
    EXPECT_STREQ(DramaName, "drama16");
    EXPECT_EQ(DOc[0], 3);
    Player1.Stick = 0;
    SelectGalleryDrama();
    EXPECT_EQ(DramaCode, 216);
}

} // namespace
