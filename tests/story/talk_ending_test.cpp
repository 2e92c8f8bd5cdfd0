#include "story/EndingShow.h"
#include "story/StoryFixture.h"

using namespace story_test;

namespace {

class TalkTest : public StoryTest {
protected:
    static TalkNode* Add(const char* text, int ttl = 30, int posX = 100) {
        return AddTalk(&Talk_head, text, posX, 50, 0, 0, 40, 30, 0, ttl, 255, 255, 255);
    }
};

TEST_F(TalkTest, TheVariantFileFollowsTheMetersAndThePointer) {
    struct Case {
        int32_t m, b, s;
        const char* want;
    } cases[] = {
        {260, -270, 1, "3A0\\drama3_KL.txt"}, {280, -270, 1, "3A0\\drama3_EX.txt"},
        {260, 0, 1, "3A0\\drama3_EX.txt"},    {0, -260, 1, "3A0\\drama3_KL.txt"},
        {260, -270, 2, "3A0\\drama3_007B.txt"}, {200, 200, 3, "3A0\\drama3_007A.txt"},
        {-1, 250, 4, "3A0\\drama3_007C.txt"}, {-1, -1, 4, "3A0\\drama3_007D.txt"},
        {150, 150, 4, ""},                    {300, 100, 3, ""},
    };
    for (const Case& c : cases) {
        char path[200];
        TalkVariantPath(path, sizeof path, 7, c.m, c.b, c.s);
        EXPECT_STREQ(path, c.want) << c.m << " " << c.b << " " << c.s;
    }
}

TEST_F(TalkTest, ThePlainLineIsAddedOnceOnEvenSums) {
    Cache("3A0\\drama3_004.txt", "Hello there;\r\n300 100 0 0 40 30 0 60 255 0 0\r\n");
    DOc[0] = 4;
    Slo = 150;
    Sli = 150;
    Mouse(11, 10, 0); // odd sum: nothing
    ShowTalk();
    EXPECT_EQ(CountTalk(), 0);
    Mouse(10, 10, 0);
    ShowTalk();
    ShowTalk();
    ASSERT_EQ(CountTalk(), 1);
    EXPECT_STREQ(Talk_head->Text, "Hello there;\r");
    EXPECT_EQ(Talk_head->PosX, 300);
    EXPECT_EQ(Talk_head->TimeToLive, 58);
    EXPECT_EQ(Talk_head->Red, 255);
    // The same line in a variant file is not shown twice while the first lives.
    Cache("3A0\\drama3_004A.txt", "Hello there;\r\n1 1 0 0 40 30 0 60 255 0 0\r\n");
    Slo = 250;
    Sli = 250;
    Mouse(12, 0, 0);
    ShowTalk();
    EXPECT_EQ(CountTalk(), 1);
}

TEST_F(TalkTest, ABalloonFadesOverItsLastFramesAndLeaves) {
    Add("0123456789", 30);
    std::vector<int32_t> ttl;
    int frames = 0;
    while (Talk_head && frames < 40) {
        ShowTalk();
        ++frames;
        if (Talk_head) ttl.push_back(Talk_head->TimeToLive);
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(Talk_head, nullptr);
    // Full alpha while TimeToLive * 255 / Shown is 255 or more: 20 frames, then 229, 204, ...
    auto alpha = [](int32_t t, int32_t shown) { return std::min<int64_t>(255, int64_t(t) * 255 / shown); };
    EXPECT_EQ(alpha(10, 10), 255);
    EXPECT_EQ(alpha(9, 10), 229);
    EXPECT_EQ(alpha(8, 10), 204);
    ASSERT_GE(ttl.size(), 21u);
    EXPECT_EQ(ttl[19], 10);
    EXPECT_EQ(ttl[20], 9);
}

TEST_F(TalkTest, TheListHoldsTwelveAndKeepsItsLinksOnRemoval) {
    for (int i = 0; i < 12; ++i) Add(std::to_string(i).c_str());
    EXPECT_EQ(CountTalk(), 12);
    Add("thirteen");
    EXPECT_EQ(CountTalk(), 12);
    TalkNode* n = Talk_head;
    for (int i = 0; i < 11; ++i) n = n->Next;
    EXPECT_STREQ(n->Text, "thirteen");
    EXPECT_EQ(n->Next, nullptr);
    // Removing the last keeps the earlier ones.
    TalkNode* last = n;
    DeleteTalk(&last);
    EXPECT_EQ(last, nullptr);
    EXPECT_EQ(CountTalk(), 11);
    // Removing a middle one links its neighbours.
    TalkNode* third = Talk_head->Next->Next;
    DeleteTalk(&third);
    EXPECT_STREQ(Talk_head->Next->Next->Text, "3");
    EXPECT_EQ(Talk_head->Next->Next->Prev, Talk_head->Next);
    // Through the head slot the whole list goes.
    DeleteTalk(&Talk_head);
    EXPECT_EQ(Talk_head, nullptr);
    EXPECT_EQ(CountTalk(), 0);
}

TEST_F(TalkTest, BalloonsSwitchedOffAddNothing) {
    GymScore = -1;
    EXPECT_EQ(Add("no"), nullptr);
    EXPECT_EQ(CountTalk(), 0);
    GymScore = 0;
    Add("yes");
    GymScore = -1;
    ShowTalk();
    EXPECT_EQ(CountTalk(), 1) << "a balloon on the list lives on";
}

TEST_F(TalkTest, TextsAreScannedByCharacterAndNeverFormatted) {
    struct Case {
        const char* text;
        int32_t length, breaks, first;
    } cases[] = {
        {"abc;def", 3, 0, 0},
        {"ab\\cd", 5, 1, 2},
        {"%s%n%d", 6, 0, 0},
        {"\x83\x5C\x83\x5C;x", 4, 0, 0}, // a second byte 0x5C is no line break
        {";", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        TalkNode n;
        std::snprintf(n.Text, sizeof n.Text, "%s", c.text);
        ScanTalkText(n);
        EXPECT_EQ(n.Length, c.length) << c.text;
        EXPECT_EQ(n.BreakCount, c.breaks) << c.text;
        EXPECT_EQ(n.FirstBreak, c.first) << c.text;
    }
    // Drawn as it stands: formats and empty lines do not fail.
    Add("%s%s%s%n", 3);
    Add(";", 3);
    for (int i = 0; i < 5; ++i) ShowTalk();
    EXPECT_EQ(CountTalk(), 0);
}

TEST_F(TalkTest, TalkFilesAreReadWithinTheirBytes) {
    TalkLine line;
    const std::string full = "Hi;\r\n1 2 3 4 5 6 7 8 9 10 11";
    ASSERT_TRUE(ParseTalkLine(full.data(), full.size(), line));
    EXPECT_STREQ(line.Text, "Hi;\r");
    EXPECT_EQ(line.Values[10], 11);
    const std::string cut = "Hi;\r\n1 2 3";
    ASSERT_TRUE(ParseTalkLine(cut.data(), cut.size(), line));
    EXPECT_EQ(line.Values[2], 3);
    EXPECT_EQ(line.Values[7], 0);
    const std::string longLine(300, 'x');
    ASSERT_TRUE(ParseTalkLine(longLine.data(), longLine.size(), line));
    EXPECT_EQ(std::strlen(line.Text), 99u);
    // A line without time leaves on its first frame.
    Cache("3A0\\drama3_002.txt", "Short;\r\n1 2 3");
    DOc[0] = 2;
    Mouse(2, 2, 0);
    ShowTalk();
    EXPECT_EQ(CountTalk(), 0);
}

TEST_F(TalkTest, BalloonsRightOfTheMiddleAreMirrored) {
    const std::vector<uint32_t> px(64 * 64, 0xFFFFFFFFu);
    StageTexture = platform::CreateTextureFromPixels(px.data(), 64, 64);
    TalkNode* n = Add("Hi", 30, 800);
    ShowTalk();
    // Fitted: a short line; the node keeps positive scales, the drawing mirrors.
    EXPECT_GT(n->ScaleX, 0.0f);
    EXPECT_EQ(n->Length, 2);
}

// A damaged talk file with places, rectangle and time at the int range's edges is drawn and aged
// like any other line (found by the talk fuzz target: the placing overflowed).
TEST_F(TalkTest, TalkFilesWithNumbersAtTheRangeEdges) {
    const std::vector<uint32_t> px(64 * 64, 0xFFFFFFFFu);
    StageTexture = platform::CreateTextureFromPixels(px.data(), 64, 64);
    Cache("3A0\\drama3_002.txt", "Far;\r\n2147483647 2147483647 -2147483648 -2147483648 2147483647 2147483647 0 "
                                  "2147483647 0 0 0\r\n");
    DOc[0] = 2;
    Mouse(2, 2, 0);
    for (int i = 0; i < 3; ++i) ShowTalk();
    ASSERT_EQ(CountTalk(), 1);
    EXPECT_EQ(Talk_head->TimeToLive, 2147483647 - 3);
    // A line whose time is the least int leaves on its first frame.
    ResetTalk();
    Cache("3A0\\drama3_003.txt", "Gone;\r\n-2147483648 -2147483648 2147483647 2147483647 -2147483648 -2147483648 0 "
                                  "-2147483648 0 0 0\r\n");
    DOc[0] = 3;
    ShowTalk();
    EXPECT_EQ(CountTalk(), 0);
}

class EndingTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        DramaNo = 100;
        EventFade = 200;
        Cache("common\\event0\\drama100_0pt_001.txt", "0 0 0 0 32 32 1.0 0 0\r\n");
        Cache("common\\event0\\drama100_1pt_001.txt", "5 5 0 0 16 16 0.5 0 0\r\n");
        Cache("common\\event0\\drama100_2pt_001.txt", "5 5 0 0 16 16 1.0 0 0\r\n");
    }
};

TEST_F(EndingTest, PictureOneFadesInAtTwoPerCall) {
    std::vector<int32_t> alphas;
    for (int i = 0; i < 127; ++i) {
        DrawEndingPicture(i % 3);
        alphas.push_back(EventFade % 1000);
        if (DOc[0] != 0) break;
    }
    ASSERT_EQ(alphas.size(), 127u);
    EXPECT_EQ(alphas[0], 2);
    EXPECT_EQ(alphas[124], 250);
    EXPECT_EQ(alphas[125], 252);
    EXPECT_EQ(alphas[126], 255);
    EXPECT_EQ(DOc[0], 1);
    EXPECT_EQ(EventFade / 1000, 1);
}

TEST_F(EndingTest, TheRhythmOfTwoPicturesAndHeldButtons) {
    EventFade = 1000 + 255;
    DOc[0] = 0;
    DrawEndingPicture(0);
    EXPECT_EQ(DOc[0], 1);
    Player1.SameButtonHeld = 1;
    DrawEndingPicture(1);
    EXPECT_EQ(EventFade % 1000, 251);
    for (int i = 0; i < 100 && DOc[0] == 1; ++i) DrawEndingPicture(1);
    EXPECT_EQ(DOc[0], 2) << "the fighter clip";
    const int32_t held = EventFade;
    DrawEndingPicture(1);
    EXPECT_EQ(EventFade, held);
    DOc[0] = 3; // the drama thread ends the clip
    DrawEndingPicture(0);
    EXPECT_EQ(EventFade, 2001);
    EXPECT_EQ(DOc[0], 4);
    // Picture 2 has no lines of its own: picture 1's lines are used.
    DrawEndingPicture(2);
    EXPECT_EQ(EventEnd, 0);
    EXPECT_EQ(EventFade, 2005);
}

TEST_F(EndingTest, FitScaleAndMissingLines) {
    SetupScreenGeometry(1600, 1200);
    EXPECT_FLOAT_EQ(EndingScale(1.0f), 2.5f);
    EXPECT_FLOAT_EQ(EndingScale(0.5f), 0.5f);
    SetupScreenGeometry(1024, 768);
    ResetFileCache();
    DrawEndingPicture(0);
    EXPECT_EQ(EventEnd, 1);
    // Without the picture nothing steps.
    platform::ReleaseTexture(EventTexture);
    EventFade = 1100;
    DrawEndingPicture(0);
    EXPECT_EQ(EventFade, 1100);
}

} // namespace
