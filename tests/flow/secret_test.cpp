// The hidden button sequences of the drama gallery: history, matching and effects.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "state/GameFlags.h"
#include "flow/ModeThreads.h"
#include "flow/Secret.h"
#include "flow/records_fixture.h"
#include "shell/Sound.h"
#include "state/DramaState.h"

namespace {

class SecretTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        HumanSide = 1;
        SongNo = 0;
        SoundMode = 1;
        StoryStage = 0;
        UnlockBits = 0;
        BgmPath[0] = 0;
    }
    void TearDown() override {
        SongNo = 0;
        SoundMode = 0;
        StoryStage = 0;
        HumanSide = 0;
        RecordsTest::TearDown();
    }
    // Feeds the sticks one tick each (no button), then presses OK on the next tick with the
    // last stick still held.
    void Enter(FighterState& human, const std::vector<int32_t>& sticks, int32_t okButton) {
        // Clearing the history first keeps codes from an earlier call out of this sequence's
        // match; each stick is one commandSecret tick, so the history grows by one entry per
        // stick.
        std::memset(Player1.InputHistory, 0, sizeof Player1.InputHistory);
        for (int32_t s : sticks) {
            human.Stick = s;
            human.Button = 0;
            commandSecret();
        }
        human.Button = okButton;
        // Zero marks the press as fresh; a held OK (SameButtonHeld 1) is shown further down not to
        // trigger.
        human.SameButtonHeld = 0;
        commandSecret();
        human.Button = 0;
    }
};

TEST(SecretTable, RecordsHaveTheRightLengthsAndWindows) {
    // One expected code count per record, so kSecretRecords must be eleven; each record's codes
    // run up to the first 94.
    const int lengths[kSecretRecords] = {5, 5, 4, 4, 3, 2, 3, 3, 3, 1, 1};
    for (int r = 0; r < kSecretRecords; ++r) {
        int n = 0;
        while (kSecretTable[r].Codes[n] != 94) ++n;
        EXPECT_EQ(n, lengths[r]) << r;
        EXPECT_GE(kSecretTable[r].Window, 4) << r;
        EXPECT_LE(kSecretTable[r].Window, 20) << r;
        // A window shorter than the record's own length could never hold the whole sequence.
        EXPECT_GE(kSecretTable[r].Window, n) << r;
    }
    // The entry after the last record ends the table with a zero window and an immediately ending
    // code list.
    EXPECT_EQ(kSecretTable[kSecretRecords].Window, 0);
    EXPECT_EQ(kSecretTable[kSecretRecords].Codes[0], 94);
}

TEST(SecretTable, EveryRecordCanBeEnteredAndIsReachedFirst) {
    // Entering a record's own codes, one tick each, selects that record (no earlier one).
    for (int r = 0; r < kSecretRecords; ++r) {
        std::memset(Player1.InputHistory, 0, sizeof Player1.InputHistory);
        int n = 0;
        while (kSecretTable[r].Codes[n] != 94) ++n;
        for (int i = 0; i < n; ++i) {
            // Shifts the fifty-entry history by one, newest at index 0, then stores the code, as a
            // tick would.
            for (int k = 49; k >= 1; --k) Player1.InputHistory[k] = Player1.InputHistory[k - 1];
            Player1.InputHistory[0] = kSecretTable[r].Codes[i];
        }
        // SecretMatch returns the first matching record, so a later record whose codes also
        // satisfy an earlier one would fail here.
        EXPECT_EQ(SecretMatch(), r) << r;
    }
}

TEST_F(SecretTest, HistoryFoldsComputerCodesAndIgnoresOthers) {
    struct Case {
        int32_t stick, entered;
    } cases[] = {{53, 1}, {54, 2}, {64, 19}, {65, 20}, {66, 21}, {36, 36}, {7, 36}, {94, 36}, {0, 0}};
    Player1.InputHistory[0] = 36;
    for (const auto& c : cases) {
        const int32_t before = Player1.InputHistory[0];
        Player1.Stick = c.stick;
        SecretUpdateHistory();
        EXPECT_EQ(Player1.InputHistory[0], c.entered) << c.stick;
        // Every call shifts the history by one, whether or not the stick counted.
        EXPECT_EQ(Player1.InputHistory[1], before) << c.stick;
    }
}

TEST_F(SecretTest, HeldSticksAndGapsStillMatchInOrderWithinTheWindow) {
    // Up held three ticks, a stray left, down twice, a pause, right: record 0.
    Enter(Player1, {34, 34, 34, 1, 19, 19, 0, 2}, 'Q');
    EXPECT_EQ(UnlockBits & 1, 1);
    // Setting the bit also rewrites the speed file with a line holding 1.
    EXPECT_NE(Bytes("common/config/speed.xxx").find("\r\n1\r\n"), std::string::npos);
    // Too old: the same codes spread beyond the window of 20 entries do not count.
    UnlockBits = 0;
    std::vector<int32_t> slow = {34, 34};
    // Two ups, then twenty empty ticks, then the rest: the ups lie more than twenty entries back
    // when OK is pressed.
    for (int i = 0; i < 20; ++i) slow.push_back(0);
    slow.insert(slow.end(), {19, 19, 2});
    Enter(Player1, slow, 'Q');
    EXPECT_EQ(UnlockBits & 1, 0);
}

TEST_F(SecretTest, EitherOkButtonTriggersButTheHistoryIsTheHumanSides) {
    // With player 2 as the human, player 2's stick feeds player 1's history.
    HumanSide = 2;
    Player2.Button = 0;
    // Player 1's stick is ignored; player 2's sticks enter player 1's history.
    Player1.Stick = 35;
    // Player 1's OK button still triggers, although the codes came from player 2.
    Enter(Player2, {34, 36, 2}, Player1.ButtonConfig[BtnSmallPunch]);
    EXPECT_EQ(SongNo, 1);
    Enter(Player2, {34, 36, 2}, Player2.ButtonConfig[BtnSmallPunch]);
    EXPECT_EQ(SongNo, 2);
    Enter(Player2, {34, 36, 2}, Player2.ButtonConfig[BtnBigPunch]); // not OK
    EXPECT_EQ(SongNo, 2);
    // A held OK button does not trigger.
    Player2.Stick = 36;
    commandSecret();
    // SameButtonHeld 1 makes this a held button, which must not fire the stage record.
    Player2.Button = Player2.ButtonConfig[BtnSmallPunch];
    Player2.SameButtonHeld = 1;
    commandSecret();
    EXPECT_EQ(StoryStage, 0);
}

TEST_F(SecretTest, MusicAndStageStepsWrap) {
    struct Case {
        std::vector<int32_t> sticks;
        int32_t songBefore, songAfter, stageBefore, stageAfter;
    } cases[] = {
        {{34, 36, 2}, 12, 0, 0, 0},   // 12 -> 0 upwards
        {{34, 36, 2}, 4, 5, 0, 0},
        {{34, 35, 1}, 0, -1, 0, 0},   // 0 -> -1 -> 12 downwards
        {{34, 35, 1}, -1, 12, 0, 0},
        {{36}, 0, 0, 3, 0},           // stage 3 -> 0
        {{35}, 0, 0, 0, 3},           // stage 0 -> 3
    };
    for (const auto& c : cases) {
        std::memset(Player1.InputHistory, 0, sizeof Player1.InputHistory);
        SongNo = c.songBefore;
        StoryStage = c.stageBefore;
        Enter(Player1, c.sticks, 'Q');
        EXPECT_EQ(SongNo, c.songAfter);
        EXPECT_EQ(StoryStage, c.stageAfter);
    }
}

TEST_F(SecretTest, MusicChangesOnlyForPositiveSongsWithSoundOn) {
    SongNo = 4;
    Enter(Player1, {34, 36, 2}, 'Q');
    // Song 4 steps to 5, and the path carries that number as three digits.
    EXPECT_EQ(BgmNumber, 5);
    EXPECT_STREQ(BgmPath, "common\\ot\\round_005.ot");
    SongNo = 0;
    BgmPath[0] = 0;
    // A step to a non-positive song leaves the music path empty.
    Enter(Player1, {34, 35, 1}, 'Q'); // to -1: no change
    EXPECT_STREQ(BgmPath, "");
    SoundMode = 0;
    SongNo = 2;
    // With sound off the song number still steps but no music is loaded.
    Enter(Player1, {34, 36, 2}, 'Q');
    EXPECT_EQ(SongNo, 3);
    EXPECT_STREQ(BgmPath, "");
}

TEST_F(SecretTest, ExtraContentBlocksTheMusicAndStageRecords) {
    // With the unlock bit set, the music and stage records have no effect.
    UnlockBits = 1;
    Enter(Player1, {34, 36, 2}, 'Q');
    Enter(Player1, {36}, 'Q');
    EXPECT_EQ(SongNo, 0);
    EXPECT_EQ(StoryStage, 0);
    // This sequence clears the bit that was set.
    Enter(Player1, {1, 2, 1, 2, 34}, 'Q'); // the toggle still works
    EXPECT_EQ(UnlockBits & 1, 0);
}

TEST_F(SecretTest, UnwritableSpeedFileKeepsTheBitAndSaysSo) {
    // Every raw write now fails, so the speed file cannot be saved.
    flowtext::SetRawWriterForTests([](const char*, const std::string&) { return false; });
    Enter(Player1, {34, 34, 19, 19, 2}, 'Q');
    EXPECT_EQ(UnlockBits & 1, 1);
    int speedBoxes = 0;
    for (const auto& b : Boxes())
        if (b.text == "can't write speed.xxx" && b.caption == "commandSecret") ++speedBoxes;
    EXPECT_EQ(speedBoxes, 1);
}

} // namespace
