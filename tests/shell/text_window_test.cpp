// Text windows: the typewriter on channels 1 and 2, the ';' end and line feeds, the byte-counted
// wrap and scroll, alignment by style, the font height, the balloon frame from the HUD atlas,
// and the page-text window loaded from the file cache. Frames render on the headless device
// and are read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "flow/Config.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "objects/ItemCounts.h"
#include "objects/ItemObjects.h"
#include "objects/Items.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Headless.h"
#include "render/Hud.h"
#include "render/Scene.h"
#include "render/StageLayers.h"
#include "render/StagePictures.h"
#include "shell/Device.h"
#include "app/Frame.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "state/FighterState.h"
#include "state/DramaState.h"
#include "story/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "territory/Round.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// "表" ends in the byte '\' (0x5C); "能" too. Literals are Shift-JIS in the tests as in the game.
const char* const kHyo = "表";

// The lit pixels of the back buffer.
struct Lit {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int count = 0;
};

Lit ReadLit() {
    Lit l;
    EXPECT_TRUE(platform::ReadBackBuffer(l.px, l.w, l.h));
    const uint32_t* p = l.px.data();
    for (int y = 0; y < l.h; ++y)
        for (int x = 0; x < l.w; ++x)
            if ((*p++ & 0xFFFFFFu) != 0) {
                l.x0 = std::min(l.x0, x);
                l.y0 = std::min(l.y0, y);
                l.x1 = std::max(l.x1, x);
                l.y1 = std::max(l.y1, y);
                ++l.count;
            }
    return l;
}

int Chan(uint32_t p, int shift) { return int((p >> shift) & 255); }

class TextWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClockSetManual(true, 50000);
        ResetTextWindows();
        ResetDevice();
        ResetModeFlags();
        ResetSceneFolder();
        ResetFileCache();
        platform::headless::ClearMessageBoxes();
        GameMode = 0;
        GymMenu = 0;
        DramaNo = 0;
        DramaCode = 0;
        DramaPage = 0;
        DramaFlags = 0;
        RoundCount = 1;
        SceneKind[0] = 0;
        SetupScreenGeometry(1024, 768);
        ASSERT_TRUE(platform::CreateDevice(ScreenWidth, ScreenHeight));
        ASSERT_TRUE(RecreateFont(LogFont.Height)) << "the IPA gothic font must be installed";
        const uint32_t px = kWhite;
        HudTexture = platform::CreateTextureFromPixels(&px, 1, 1);
        ASSERT_NE(HudTexture, nullptr);
    }
    void TearDown() override {
        if (platform::BatchOpen()) platform::EndBatch();
        platform::ReleaseTexture(HudTexture);
        platform::DestroyFont(pFont);
        platform::DestroyDevice();
        ResetTextWindows();
        ResetDevice();
        ResetModeFlags();
        ResetSceneFolder();
        ResetFileCache();
        GameMode = 0;
        GymMenu = 0;
        DramaFlags = 0;
        SetupScreenGeometry(1024, 768);
        platform::ClockSetManual(false);
    }
    // One painted frame: clear, open the batch, draw, close, present.
    template <class F>
    void Frame(F&& draw) {
        platform::ClearBackBuffer(kBlack);
        EXPECT_TRUE(platform::BeginBatch());
        draw();
        platform::EndBatch();
        EXPECT_TRUE(platform::Present());
    }
    // The same, then the lit pixels.
    template <class F>
    Lit FrameLit(F&& draw) {
        Frame(draw);
        return ReadLit();
    }
    // A frame that hands the font these bytes directly, as the text window would.
    Lit Reference(const char* bytes, int n, const platform::RectI& r, uint32_t flags, uint32_t argb = kWhite) {
        return FrameLit([&] { platform::DrawText(pFont, bytes, n, r, flags, argb); });
    }
    static std::string Drawn() {
        const TextDrawRecord rec = LastTextDraw();
        return rec.Bytes < 0 ? std::string("<none>") : std::string(rec.Text, size_t(rec.Bytes));
    }
    static void Open1(const char* text, int32_t style = 2, int32_t size = 20, int32_t right = 500, int32_t bottom = 300) {
        OpenMessageWindow(MessageWindow1, size, text, 100, 100, right, bottom, 255, 255, 255, style);
    }
    // Caches a text file (as a pack member would be) under a game path.
    static void CacheText(const char* path, const char* text) {
        const int32_t n = int32_t(std::strlen(text));
        std::shared_ptr<FileBlock> b = NewFileBlock(n);
        std::memcpy(b->Data, text, size_t(n));
        ASSERT_TRUE(CacheFile(path, b));
    }
};

// ------------------------------------------------------------------------------ typewriter
TEST_F(TextWindowTest, ChannelOneTypesOneBytePerFrameAndStopsAtTheSemicolon) {
    Open1("abc;def");
    const platform::RectI r{100, 100, 500, 300};
    const uint32_t flags = platform::TextLeft | platform::TextWordBreak;

    const Lit first = FrameLit([] { DrawMessageWindow(1); });
    EXPECT_EQ(Drawn(), "ab");
    EXPECT_EQ(MessageWindow1.StopIndex, 3);
    const Lit refAb = Reference("ab", 2, r, flags);
    EXPECT_GT(first.count, 0);
    EXPECT_EQ(first.px, refAb.px);

    const Lit second = FrameLit([] { DrawMessageWindow(1); });
    EXPECT_EQ(Drawn(), "abc");
    EXPECT_EQ(second.px, Reference("abc", 3, r, flags).px);

    // Shown runs on to the text's length; the bytes after ';' never show.
    for (int i = 0; i < 10; ++i) {
        Frame([] { DrawMessageWindow(1); });
        EXPECT_EQ(Drawn(), "abc");
    }
    EXPECT_EQ(ReadLit().px, second.px);
    EXPECT_EQ(MessageWindow1.Shown.load(), 7);

    // Any other channel draws the three bytes at once and steps no window.
    CloseMessageWindow(MessageWindow1);
    const Lit whole = FrameLit([] { DrawMessage(20, "abc;def", 100, 100, 500, 300, 255, 255, 255, 2, -1); });
    EXPECT_EQ(Drawn(), "abc");
    EXPECT_EQ(whole.px, second.px);
    EXPECT_EQ(MessageWindow1.Shown.load(), 0);
}

TEST_F(TextWindowTest, ReplacingTheTextKeepsTheStopUntilReopened) {
    Open1("ab;cdefgh");
    for (int i = 0; i < 3; ++i) Frame([] { DrawMessageWindow(1); });
    EXPECT_EQ(Drawn(), "ab");
    SetMessageText(MessageWindow1, "wxyz;q");
    Frame([] { DrawMessageWindow(1); });
    EXPECT_EQ(MessageWindow1.StopIndex, 2); // the old stop still holds
    EXPECT_EQ(Drawn(), "wx");
    Open1("wxyz;q");
    Frame([] { DrawMessageWindow(1); });
    Frame([] { DrawMessageWindow(1); });
    Frame([] { DrawMessageWindow(1); });
    EXPECT_EQ(MessageWindow1.StopIndex, 4);
    EXPECT_EQ(Drawn(), "wxyz");
}

TEST_F(TextWindowTest, AClosedWindowStaysClosedAndNothingDrawsWithoutTheAtlas) {
    // A window closed by its writer after the caller looked is not reopened by the drawing.
    Frame([] { DrawMessage(20, MessageWindow1.Text, 100, 100, 500, 300, 255, 255, 255, 2, 1); });
    EXPECT_EQ(MessageWindow1.Shown.load(), 0);
    EXPECT_EQ(Drawn(), "<none>");

    // Without the HUD atlas nothing is drawn and the typewriter does not move.
    Open1("hello");
    platform::ReleaseTexture(HudTexture);
    const Lit none = FrameLit([] { DrawMessageWindow(1); });
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(MessageWindow1.Shown.load(), 1);
}

// Each drawn frame reveals one more byte, at most the text's length: an empty text closes its
// window after one frame (on either channel, whatever its ';' or style), while a one-byte text
// stays open at 1 until its writer closes it. A text emptied while shown closes the same way.
TEST_F(TextWindowTest, AnEmptyTextClosesItsWindowAfterOneFrame) {
    for (MessageWindow* w : {&MessageWindow1, &MessageWindow2}) {
        const int32_t channel = w == &MessageWindow1 ? 1 : 2;
        for (int32_t style : {2, -11}) {
            OpenMessageWindow(*w, 20, "", 100, 100, 500, 300, 255, 255, 255, style);
            const Lit lit = FrameLit([channel] { DrawMessageWindow(channel); });
            EXPECT_EQ(w->Shown.load(), 0) << channel << " " << style;
            EXPECT_EQ(lit.count, 0);
            Frame([channel] { DrawMessageWindow(channel); });
            EXPECT_EQ(w->Shown.load(), 0) << "a closed window stays closed";
        }
        OpenMessageWindow(*w, 20, "a", 100, 100, 500, 300, 255, 255, 255, 2);
        for (int i = 0; i < 3; ++i) Frame([channel] { DrawMessageWindow(channel); });
        EXPECT_EQ(w->Shown.load(), 1);
        EXPECT_EQ(Drawn(), "a");
        SetMessageText(*w, "");
        Frame([channel] { DrawMessageWindow(channel); });
        EXPECT_EQ(w->Shown.load(), 0);
    }
}

// The item menu opens player 1's window only while it is closed. An empty explanation closes
// after one frame, so when the count changes the next explanation is shown.
TEST_F(TextWindowTest, AWriterWaitingForTheClosedWindowShowsItsNextTextAfterAnEmptyOne) {
    ResetFighters();
    ResetItemObjects();
    Player1.OptionCallCode = 31;
    Player1.SaveData.ItemBits = 1;  // item 31 held
    Player1.SaveData.ItemCounts[0] = 1;
    Player1.Life = 100;
    Player2.OptionCallCode = 0;
    CacheText("common\\I0\\stage\\31_exp1.txt", "");
    CacheText("common\\I0\\stage\\31_exp2.txt", "two left");
    ItemMenu();
    ASSERT_EQ(MessageWindow1.Shown.load(), 1);
    Frame([] { DrawMessageWindow(1); });
    EXPECT_EQ(MessageWindow1.Shown.load(), 0);
    ChangeItemCount(31, 2, 1);
    ItemMenu();
    Frame([] { DrawMessageWindow(1); });
    EXPECT_EQ(Drawn(), "tw");
    for (int i = 0; i < 10; ++i) {
        ItemMenu();
        Frame([] { DrawMessageWindow(1); });
    }
    EXPECT_EQ(Drawn(), "two left");
    ResetItemObjects();
    ResetFighters();
}

TEST_F(TextWindowTest, HeadlessTypewriterRevealsWrapsAndKeepsTrailBackslashCharactersWhole) {
    // Three full-width characters whose second byte is '\' in a window two characters wide:
    // B = (40 / 20) * 2 = 4 bytes, so the third character goes to a second line.
    const char* text = "表表能";
    OpenMessageWindow(MessageWindow1, 20, text, 100, 100, 150, 300, 255, 255, 255, 2);
    const platform::RectI r{100, 100, 150, 300};
    const uint32_t flags = platform::TextLeft | platform::TextWordBreak;
    std::vector<int> drawnBytes;
    std::vector<Lit> frames;
    for (int i = 0; i < 6; ++i) {
        frames.push_back(FrameLit([] { DrawMessageWindow(1); }));
        drawnBytes.push_back(LastTextDraw().Bytes);
    }
    // Shown 2, 3, 4, 5, 6, 6: the count never ends inside a character.
    EXPECT_EQ(drawnBytes, (std::vector<int>{2, 2, 4, 4, 6, 6}));
    const int fontH = LogFont.Height;
    EXPECT_EQ(fontH, 20);

    // The first character is whole from the first frame on and stays so while the next one's
    // first byte is revealed.
    const Lit one = Reference(kHyo, 2, r, flags);
    EXPECT_GT(one.count, 20);
    EXPECT_EQ(frames[0].px, one.px);
    EXPECT_EQ(frames[1].px, one.px);
    // The text grows byte by byte; the third character opens a second line below the first.
    EXPECT_GT(frames[2].count, frames[0].count);
    EXPECT_LT(frames[2].y1 - frames[0].y0, fontH + 2);
    EXPECT_GT(frames[4].y1, frames[2].y1 + fontH / 2);
    EXPECT_EQ(frames[4].px, Reference(text, 6, r, flags).px);
    EXPECT_LE(frames[4].x1, r.right);
}

TEST_F(TextWindowTest, TheLoadingScreenFrameTypesBothWindows) {
    // The frame entry draws the loading screen while a status flag is up: window 1, then 2.
    FStatusScreen = 1;
    OpenMessageWindow(MessageWindow1, 20, "one;", 100, 100, 500, 200, 255, 255, 255, 2);
    OpenMessageWindow(MessageWindow2, 20, "two", 100, 300, 500, 400, 255, 255, 255, 2);
    ASSERT_EQ(RenderFrame(), 1);
    EXPECT_EQ(Drawn(), "tw");
    EXPECT_EQ(MessageWindow1.Shown.load(), 2);
    ASSERT_EQ(RenderFrame(), 1);
    ASSERT_EQ(RenderFrame(), 1);
    EXPECT_EQ(Drawn(), "two");
    const Lit lit = ReadLit();
    EXPECT_GT(lit.count, 0);
    EXPECT_LT(lit.y0, 120);  // window 1's line
    EXPECT_GT(lit.y1, 300);  // window 2's line
    FStatusScreen = 0;
}

// ------------------------------------------------------------------------------ layout
TEST(TextLayout, SemicolonAndBreaksAreFoundCharacterByCharacter) {
    struct Case {
        const char* text;
        int32_t stop;
    } cases[] = {
        {"abc;def", 3}, {"abc", 3}, {";", 0}, {"表;", 2}, {"ソ能;x", 4},
        // A lead byte followed by ';' (broken text) swallows it as its second byte.
        {"\x95;a;", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindTextStop(c.text, int32_t(std::strlen(c.text))), c.stop);
    }
    // Line breaks, B = 4: byte-wise the wrap goes at column 4; a two-byte character that would
    // reach column 4 with its second byte wraps before it.
    EXPECT_EQ(CountTextBreaks("abcdefgh", 8, 4), 2);
    EXPECT_EQ(CountTextBreaks("ab\ncd", 5, 40), 1);
    EXPECT_EQ(CountTextBreaks("表表表表", 8, 4), 2);
    EXPECT_EQ(CountTextBreaks("a表b", 4, 3), 1);
    // Only the first n bytes count.
    EXPECT_EQ(CountTextBreaks("ab\ncd\nef", 3, 40), 1);
    EXPECT_EQ(CountTextBreaks("ab\ncd\nef", 2, 40), 0);
}

TEST(TextLayout, ScrollKeepsTheLastLinesOfTheRevealedText) {
    struct Case {
        const char* text;
        int32_t n, limit, B, L;
        const char* out;
        int32_t count;
    } cases[] = {
        // Three lines by the count (abc | defg | h) in a two-line window: the first is dropped
        // once the last line starts to appear.
        {"abcdefgh", 8, 8, 4, 2, "defgh", 5},
        {"abcdefgh", 7, 8, 4, 2, "abcdefgh", 7},
        // A one-line window keeps only the last line.
        {"abcdefgh", 8, 8, 4, 1, "h", 1},
        // Line feeds: the dropped line's line feed goes with it.
        {"ab\ncd\nef", 8, 8, 40, 2, "cd\nef", 5},
        {"ab\ncd\nef", 8, 8, 40, 1, "ef", 2},
        // Copying stops at ';' and at the limit.
        {"ab;cd", 5, 5, 40, 3, "ab", 5},
        {"abcdef", 6, 4, 40, 3, "abcd", 4},
        // Two-byte characters are dropped and kept whole; trail '\' bytes are not special.
        {"表表表表", 8, 8, 4, 1, "表", 2},
        {"表表\n能能", 9, 9, 40, 1, "能能", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " n=" + std::to_string(c.n) + " L=" + std::to_string(c.L));
        ScrolledText s;
        ScrollText(c.text, c.n, c.limit, c.B, c.L, s);
        EXPECT_EQ(std::string(s.Out, size_t(s.OutLen)), c.out);
        EXPECT_EQ(s.Count, c.count);
    }
    // The drawn count never ends inside a character.
    EXPECT_EQ(WholeCharCount("表a", 3, 1), 0);
    EXPECT_EQ(WholeCharCount("表a", 3, 2), 2);
    EXPECT_EQ(WholeCharCount("a表", 3, 2), 1);
    EXPECT_EQ(WholeCharCount("a表", 3, 9), 3);
}

TEST_F(TextWindowTest, AWindowOfLLinesShowsTheLastLOnceTheNextLineAppears) {
    // Size 20 in a 40-pixel-high window: L = 2. The third line pushes the first out.
    const platform::RectI r{100, 100, 500, 140};
    const char* text = "1\n2\n3";
    OpenMessageWindow(MessageWindow1, 20, text, r.left, r.top, r.right, r.bottom, 255, 255, 255, 2);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        Frame([] { DrawMessageWindow(1); });
        seen.push_back(Drawn());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1\n", "1\n2", "2\n", "2\n3", "2\n3"}));
    const Lit last = FrameLit([] { DrawMessageWindow(1); });
    EXPECT_EQ(last.px, Reference("2\n3", 3, r, platform::TextLeft | platform::TextWordBreak).px);

    // Drawn whole on another channel: the same last two lines.
    Frame([&] { DrawMessage(20, text, r.left, r.top, r.right, r.bottom, 255, 255, 255, 2, -1); });
    EXPECT_EQ(Drawn(), "2\n3");
}

// ------------------------------------------------------------------------------ style
TEST_F(TextWindowTest, StyleLastDigitChoosesTheAlignmentOrNothing) {
    struct Case {
        int32_t style;
        bool draws;
        uint32_t align;
    } cases[] = {
        {0, true, platform::TextCenter}, {1, true, platform::TextRight}, {2, true, platform::TextLeft},
        {-1, true, platform::TextLeft},  {11, true, platform::TextRight}, {-11, true, platform::TextLeft},
        {3, false, 0},                   {-3, false, 0},                  {13, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ResetTextWindows();
        const Lit lit = FrameLit([&] { DrawMessage(20, "abc", 100, 100, 500, 300, 255, 255, 255, c.style, -1); });
        const TextDrawRecord rec = LastTextDraw();
        if (!c.draws) {
            EXPECT_EQ(rec.Bytes, -1);
            EXPECT_EQ(lit.count, 0);
            continue;
        }
        ASSERT_EQ(rec.Bytes, 3);
        EXPECT_EQ(rec.Flags, c.align | platform::TextWordBreak);
        ASSERT_GT(lit.count, 0);
        if (c.align == platform::TextLeft) {
            EXPECT_LT(lit.x0, 110);
        }
        if (c.align == platform::TextRight) {
            EXPECT_GT(lit.x1, 490);
        }
        if (c.align == platform::TextCenter) {
            EXPECT_NEAR((lit.x0 + lit.x1) / 2, 300, 4);
        }
    }
    // Style 3 still types: the window's count moves on though nothing shows.
    Open1("abcdef", 3);
    Frame([] { DrawMessageWindow(1); });
    Frame([] { DrawMessageWindow(1); });
    EXPECT_EQ(MessageWindow1.Shown.load(), 3);
    EXPECT_EQ(Drawn(), "<none>");
}

TEST_F(TextWindowTest, ColourIsOpaqueAndTheRectangleFollowsTheScreenScale) {
    Frame([] { DrawMessage(20, "abc", 100, 100, 500, 300, 10, 20, 30, 2, -1); });
    TextDrawRecord rec = LastTextDraw();
    EXPECT_EQ(rec.Argb, 0xFF0A141Eu);
    EXPECT_EQ(rec.Left, 100);
    EXPECT_EQ(rec.Bottom, 300);

    // 1920x1080: scale 1.40625, a 240-pixel letterbox at the left.
    SetupScreenGeometry(1920, 1080);
    Frame([] { DrawMessage(20, "abc", 100, 100, 500, 300, 10, 20, 30, 2, -1); });
    rec = LastTextDraw();
    EXPECT_EQ(rec.Left, LetterboxX + 140);
    EXPECT_EQ(rec.Top, LetterboxY + 140);
    EXPECT_EQ(rec.Right, LetterboxX + 703);
    EXPECT_EQ(rec.Bottom, LetterboxY + 421);

    // The room scene of the endless challenge puts the message into the strip (0, 0, 520, 40).
    SetupScreenGeometry(1024, 768);
    GameMode = 3;
    RoundCount = 2;
    RoomScene = 1;
    std::strcpy(SceneKind, "room");
    Frame([] { DrawMessage(20, "abc", 100, 100, 500, 300, 10, 20, 30, 2, -1); });
    rec = LastTextDraw();
    EXPECT_EQ(rec.Left, 0);
    EXPECT_EQ(rec.Top, 0);
    EXPECT_EQ(rec.Right, 520);
    EXPECT_EQ(rec.Bottom, 40);
    RoundCount = 26; // the first round of a block of 25 keeps the window's own rectangle
    Frame([] { DrawMessage(20, "abc", 100, 100, 500, 300, 10, 20, 30, 2, -1); });
    EXPECT_EQ(LastTextDraw().Left, 100);
}

// ------------------------------------------------------------------------------ font
TEST_F(TextWindowTest, FontHeightFollowsTheScaleAndIsMadeOnlyWhenItChanges) {
    Frame([] { DrawMessage(40, "abc", 100, 100, 500, 300, 255, 255, 255, 2, -1); });
    EXPECT_EQ(LogFont.Height, 40);
    ASSERT_NE(pFont, nullptr);
    EXPECT_EQ(platform::FontHeight(pFont), 40);
    platform::Font* made = pFont;
    const uint32_t before = platform::TimeMs();
    for (int i = 0; i < 3; ++i) Frame([] { DrawMessage(40, "abc", 100, 100, 500, 300, 255, 255, 255, 2, -1); });
    EXPECT_EQ(pFont, made); // same height: the same font object

    SetupScreenGeometry(1920, 1080);
    Frame([] { DrawMessage(40, "abc", 100, 100, 500, 300, 255, 255, 255, 2, -1); });
    EXPECT_EQ(LogFont.Height, 56); // 40 * 1.40625 = 56.25, truncated
    EXPECT_EQ(platform::FontHeight(pFont), 56);
    // Re-made inside a frame: no sleep while the frame holds the render lock.
    EXPECT_EQ(platform::TimeMs(), before);

    // Outside a frame the re-creation is followed by the frame's sleep (no lock held then).
    SetupScreenGeometry(1024, 768);
    FrameWaitMs = 40;
    DrawMessage(40, "abc", 100, 100, 500, 300, 255, 255, 255, 2, -1);
    EXPECT_EQ(LogFont.Height, 40);
    EXPECT_EQ(platform::TimeMs(), before + 40);
    EXPECT_TRUE(platform::headless::MessageBoxes().empty());
}

// ------------------------------------------------------------------------------ balloon
TEST_F(TextWindowTest, BalloonFrameAndTailComeFromTheAtlasWhileTheRoundRuns) {
    // An atlas with the large set's tail cell green and frame cell red.
    std::vector<uint32_t> atlas(192 * 460, 0);
    auto fill = [&](int l, int t, int r, int b, uint32_t c) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) atlas[size_t(y) * 192 + x] = c;
    };
    fill(127, 437, 156, 456, 0xFF00FF00u);
    fill(120, 441, 129, 456, 0xFFFF0000u);
    platform::ReleaseTexture(HudTexture);
    HudTexture = platform::CreateTextureFromPixels(atlas.data(), 192, 460);
    ASSERT_NE(HudTexture, nullptr);
    SetRoundThreadRunning(true);

    // Style 11: the frame spans the window (scale 180/9 by 150/15, raised by 2 x 10), the tail
    // runs right from the window's right edge to 70 pixels short of the screen's edge.
    OpenMessageWindow(MessageWindow1, 20, "", 100, 100, 280, 250, 255, 255, 255, 11);
    Lit lit = FrameLit([] { DrawMessageWindow(1); });
    auto at = [&](int x, int y) { return lit.px[size_t(y) * lit.w + x]; };
    EXPECT_NEAR(Chan(at(150, 200), 16), 200, 3); // frame, white at alpha 200 over black
    EXPECT_EQ(Chan(at(150, 200), 8), 0);
    EXPECT_EQ(at(150, 235) & 0xFFFFFFu, 0u);      // below the frame
    EXPECT_NEAR(Chan(at(500, 120), 8), 200, 3);  // tail
    EXPECT_EQ(at(960, 120) & 0xFFFFFFu, 0u);      // the tail stops 70 pixels from the edge
    EXPECT_EQ(at(50, 120) & 0xFFFFFFu, 0u);

    // Style -11: mirrored, the tail runs left to x 70.
    OpenMessageWindow(MessageWindow1, 20, "", 100, 100, 280, 250, 255, 255, 255, -11);
    lit = FrameLit([] { DrawMessageWindow(1); });
    EXPECT_NEAR(Chan(at(150, 200), 16), 200, 3);
    EXPECT_NEAR(Chan(at(85, 120), 8), 200, 3);
    EXPECT_EQ(at(60, 120) & 0xFFFFFFu, 0u);
    EXPECT_EQ(at(500, 120) & 0xFFFFFFu, 0u);

    // No balloon when no round runs, or for a style within +-9.
    SetRoundThreadRunning(false);
    lit = FrameLit([] { DrawMessageWindow(1); });
    EXPECT_EQ(lit.count, 0);
    SetRoundThreadRunning(true);
    OpenMessageWindow(MessageWindow1, 20, "", 100, 100, 280, 250, 255, 255, 255, -1);
    lit = FrameLit([] { DrawMessageWindow(1); });
    EXPECT_EQ(lit.count, 0);
}

TEST_F(TextWindowTest, GymMenuClearsABoxBehindChannelOne) {
    GymMenu = 101;
    OpenMessageWindow(MessageWindow1, 20, "", 100, 100, 300, 200, 255, 255, 255, 2);
    Lit lit = FrameLit([] { DrawMessageWindow(1); });
    const uint32_t inside = lit.px[size_t(150) * lit.w + 200];
    EXPECT_EQ(inside & 0xFFFFFFu, 0x687F81u);
    EXPECT_EQ(lit.px[size_t(250) * lit.w + 200] & 0xFFFFFFu, 0u);
    // Not on channel 2, not while a round runs.
    OpenMessageWindow(MessageWindow2, 20, "", 100, 100, 300, 200, 255, 255, 255, 2);
    lit = FrameLit([] { DrawMessageWindow(2); });
    EXPECT_EQ(lit.count, 0);
    SetRoundThreadRunning(true);
    lit = FrameLit([] { DrawMessageWindow(1); });
    EXPECT_EQ(lit.count, 0);
}

// ------------------------------------------------------------------------------ page text
class PageTextTest : public TextWindowTest {
protected:
    void SetUp() override {
        TextWindowTest::SetUp();
        std::strcpy(DramaFolder, "memories");
        DramaFolderNo = 0;
        std::strcpy(DramaName, "drama3");
        DramaPage = 0;
    }
};

TEST_F(PageTextTest, PageLoadsFromTheCacheAndTypesOutToTheSemicolon) {
    // Not cached yet: nothing loaded, looked up again every frame.
    Frame([] { DrawInfoWindow(); });
    EXPECT_EQ(PageTextLoaded, 0);
    CacheText("memories0\\drama3_000.txt", "abc;zz");
    Frame([] { DrawInfoWindow(); });
    EXPECT_EQ(PageTextLoaded, 1);
    EXPECT_STREQ(PageTextPath, "memories0\\drama3_000.txt");
    EXPECT_EQ(PageTextTyped, 1);
    EXPECT_EQ(Drawn(), "a");
    EXPECT_EQ(LastTextDraw().Argb, kBlack);
    EXPECT_EQ(PageTextComplete, 0);
    Frame([] { DrawInfoWindow(); });
    EXPECT_EQ(Drawn(), "ab");
    Frame([] { DrawInfoWindow(); });
    EXPECT_EQ(Drawn(), "abc");
    EXPECT_EQ(PageTextComplete, 1);
    EXPECT_EQ(PageTextTyped, 3);
    Frame([] { DrawInfoWindow(); });
    EXPECT_EQ(PageTextTyped, 3);

    // The next page reloads; forgetting the path reloads the same page.
    CacheText("memories0\\drama3_001.txt", "next");
    DramaPage = 1;
    Frame([] { DrawInfoWindow(); });
    EXPECT_EQ(Drawn(), "n");
    EXPECT_EQ(PageTextComplete, 0);
    Frame([] { DrawInfoWindow(); });
    ForgetPageTextPath();
    Frame([] { DrawInfoWindow(); });
    EXPECT_EQ(Drawn(), "n");

    // The box behind the text in story mode: the light colour, opaque on the back buffer.
    const Lit lit = FrameLit([] { DrawInfoWindow(); });
    EXPECT_EQ(lit.px[size_t(730) * lit.w + 900] & 0xFFFFFFu, 0xCCE3E5u);
    DramaNo = 80;
    const Lit bare = FrameLit([] { DrawInfoWindow(); });
    EXPECT_EQ(bare.px[size_t(730) * lit.w + 900] & 0xFFFFFFu, 0u);
}

TEST_F(PageTextTest, GalleryShowsNotYetForAnUnseenDrama) {
    CacheText("memories0\\drama3_000.txt", "seen page");
    GameMode = -3;
    struct Case {
        int32_t code;
        int32_t flags;
        const char* text;
    } cases[] = {
        {103, 0, "not yet"},        {103, 1 << 2, "seen page"}, // flag 3
        {205, 1 << 4, "not yet"},   {205, 1 << 12, "seen page"}, // flag 5 + 8 = 13
        {300, 0, "seen page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DramaCode = c.code;
        DramaFlags = c.flags;
        ForgetPageTextPath();
        Frame([] { DrawInfoWindow(); });
        EXPECT_STREQ(PageText, c.text);
    }
    // Outside the gallery the page is always shown.
    GameMode = 0;
    DramaCode = 103;
    DramaFlags = 0;
    ForgetPageTextPath();
    Frame([] { DrawInfoWindow(); });
    EXPECT_STREQ(PageText, "seen page");
}

TEST_F(PageTextTest, LongPagesAreCutToTheRecordAndNeverInsideACharacter) {
    std::string big(1022, 'a');
    big += "表表"; // the first "表" starts at byte 1022 and would be cut in half at 1023
    CacheText("memories0\\drama3_000.txt", big.c_str());
    Frame([] { DrawInfoWindow(); });
    EXPECT_EQ(std::strlen(PageText), 1022u);
}

// ------------------------------------------------------------------------------ threads
// A mode thread keeps opening, rewriting and closing window 1 while the window thread draws it:
// every drawn text is a prefix of one that the writer put there.
// The loading screen's line shows whole, on the logical screen and on larger desktops.
TEST_F(TextWindowTest, LoadingLineShowsWhole) {
    for (const auto& size : {std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{1366, 768}, std::pair{1280, 1024}}) {
        platform::DestroyDevice();
        SetupScreenGeometry(size.first, size.second);
        ASSERT_TRUE(platform::CreateDevice(ScreenWidth, ScreenHeight));
        platform::ReleaseTexture(HudTexture);
        const uint32_t px = kWhite;
        HudTexture = platform::CreateTextureFromPixels(&px, 1, 1);
        SetLoadingThreadRunning(true);
        const Lit lit = FrameLit([] { RenderLoadingScreen(); });
        SetLoadingThreadRunning(false);
        const TextDrawRecord rec = LastTextDraw();
        EXPECT_EQ(Drawn(), "Now Loading・・・") << size.first << "x" << size.second;
        EXPECT_EQ(rec.Channel, -1);
        // Right-aligned inside the screen, at its bottom.
        EXPECT_LE(rec.Right, ScreenWidth);
        EXPECT_GE(rec.Left, 0);
        EXPECT_GT(lit.count, 0);
        EXPECT_GT(lit.y0, ScreenHeight * 8 / 10);
    }
}

TEST_F(TextWindowTest, ThreadWriterAndDrawingShareTheWindow) {
    const char* const texts[] = {"first line;x", "second text here", "表表表;y"};
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        int i = 0;
        while (!stop.load()) {
            const char* t = texts[i % 3];
            if (i % 5 == 4)
                CloseMessageWindow(MessageWindow1);
            else if (i % 2)
                SetMessageText(MessageWindow1, t);
            else
                OpenMessageWindow(MessageWindow1, 20, t, 100, 100, 600, 300, 255, 255, 255, 2);
            ++i;
            std::this_thread::yield();
        }
    });
    for (int f = 0; f < 100; ++f) {
        Frame([] { DrawMessageWindow(1); });
        const std::string d = LastTextDraw().Bytes < 0 ? "" : Drawn();
        bool prefix = false;
        for (const char* t : texts) prefix = prefix || std::string(t).compare(0, d.size(), d) == 0;
        EXPECT_TRUE(prefix) << d;
    }
    stop = true;
    writer.join();
}

} // namespace
