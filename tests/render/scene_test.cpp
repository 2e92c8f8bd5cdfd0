// The scene composer on the recording headless backend: which composition a frame gets, the
// drawing order of bodies and enemies, pacing, and a golden two-fighter frame.
#include "RenderFixture.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "fighter/Animation.h"
#include "fighter/FrameTextures.h"
#include "harness/Golden.h"
#include "objects/OptionObjects.h"
#include "platform/Clock.h"
#include "render/Effects.h"
#include "render/Hud.h"
#include "render/Scene.h"
#include "shell/Device.h"
#include "shell/Locks.h"
#include "shell/TextWindow.h"
#include "story/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "territory/EnemyDraw.h"

namespace render_test {
namespace {

constexpr uint32_t kP1 = 0xC01010u, kP2 = 0x1010C0u, kEnemy = 0x10C010u;

class ComposeTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ResetFrameTextures();
        ResetEffects();
        platform::ClockSetManual(true, 100000);
        InitialLoaded = 1;
        RoomScene = 0;
        QuitRequested = 0;
        FirstFrameDrawn = 0;
        HumanSide = 1;
        GameMode = 0;
        Paused = 0;
        FrontOverride = 0;
        StageWidth = 1024;
        EventStep = 0;
        struct Setup {
            FighterState* f;
            int32_t no, x;
            const char* id;
            uint32_t colour;
        };
        for (const Setup& s : {Setup{&Player1, 2, 80, "2A", kP1}, Setup{&Player2, 4, 170, "4A", kP2}}) {
            FighterState& f = *s.f;
            f.Action = 0;
            f.FighterNo = s.no;
            std::snprintf(f.FighterId, sizeof f.FighterId, "%s", s.id);
            std::snprintf(f.ActionName, sizeof f.ActionName, "stand");
            f.FrameNo = 1;
            f.PosX = s.x;
            f.PosY = 120;
            f.GroundY = 120;
            f.Scale = 100;
            f.TintA = 0;
            char path[64];
            std::snprintf(path, sizeof path, "%s0\\stand_001.abdc", s.id);
            // The picture half's right part is lighter, so a mirrored body shows.
            CacheBytes(path, PpmOf(20, 40, [&](int x, int y) { return y < 20 ? (x < 12 ? s.colour : s.colour | 0x606060u) : 0u; }));
            ASSERT_TRUE(ReplaceFrameTexture(s.f == &Player1 ? 1 : 2, path));
        }
        Player2.Facing = -1;
        EnemySlots[0].Kind = 5;
        EnemySlots[0].Pos.X = 130;
        EnemySlots[0].Pos.Y = 120;
        EnemySlots[0].GroundY = 120;
        EnemySlots[0].Scale = 100;
        EnemySlots[0].Facing = 1;
        EnemySlots[0].EnemyTexture = PlainTexture(16, 32, 0xFF000000u | kEnemy);
        EnemySlots[0].ImageInfo.Width = 16;
        EnemySlots[0].ImageInfo.Height = 32;
        enemyTex_ = EnemySlots[0].EnemyTexture.load();
    }
    void TearDown() override {
        platform::SetDrawRecorder(nullptr);
        platform::Texture* e = EnemySlots[0].EnemyTexture.exchange(nullptr);
        platform::ReleaseTexture(e);
        platform::ReleaseTexture(EffectSheetTexture);
        platform::ReleaseTexture(HudTexture);
        platform::ReleaseTexture(FieldTexture);  // the round scene's plain field
        platform::DestroyFont(pFont);            // its rendered lines hold textures
        ResetTextWindows();
        ResetFrameTextures();
        ResetEffects();
        FrontOverride = 0;
        platform::ClockSetManual(false);
        SceneTest::TearDown();
    }

    // One recorded frame of the composer.
    void Compose(int w = 1024, int h = 768) {
        OpenFrame(w, h);
        log_.clear();
        platform::SetDrawRecorder(&log_);
        DrawScene();
        platform::SetDrawRecorder(nullptr);
        CloseFrame();
    }
    // The bodies and enemies in draw order: '1' player 1, '2' player 2, 'E' the enemy (runs of
    // one actor collapsed). Shadows (drawn in near black) are left out.
    std::string Order() const {
        const platform::Texture* p1 = Texture(1);
        const platform::Texture* p2 = Texture(2);
        std::string s;
        for (const platform::DrawRecord& r : log_) {
            if ((r.argb & 0xFFFFFFu) == 0x0A0A0Au) continue;
            char c = 0;
            if (r.texture == enemyTex_) c = 'E';
            else if (r.texture == p1) c = '1';
            else if (r.texture == p2) c = '2';
            if (c && (s.empty() || s.back() != c)) s.push_back(c);
        }
        return s;
    }
    int Count(const platform::Texture* t) const {
        int n = 0;
        for (const platform::DrawRecord& r : log_)
            if (r.texture == t) ++n;
        return n;
    }
    static const platform::Texture* Texture(int side) {
        auto u = AcquireFrameUnit(side);
        return u ? u->Texture : nullptr;
    }

    std::vector<platform::DrawRecord> log_;
    const platform::Texture* enemyTex_ = nullptr;
};

// Which bodies show, and whether the enemy is behind or in front, by the human side, the game
// mode, the human fighter's state and the forced hold order. The enemy is drawn exactly once.
TEST_F(ComposeTest, BodiesAndEnemyFollowTheHumanSideAndTheDrawOrder) {
    // Draws of one enemy on its own (sprite, shadow, tint layer).
    OpenFrame();
    log_.clear();
    platform::SetDrawRecorder(&log_);
    DrawEnemy(0);
    platform::SetDrawRecorder(nullptr);
    CloseFrame();
    const int enemyDraws = Count(enemyTex_);
    ASSERT_GT(enemyDraws, 0);

    struct Case {
        const char* name;
        int32_t humanSide, gameMode;
        int32_t p1Hit, p2Down;
        uint8_t p1Held;
        int32_t hold, p1Order;
        const char* order;
    };
    const Case cases[] = {
        {"player 1 alone, clean", 1, 0, 0, 0, 0, 0, 0, "E1"},
        {"both human", 0, 0, 0, 0, 0, 0, 0, "E21"},
        {"negative mode shows both", 1, -1, 0, 0, 0, 0, 0, "E21"},
        {"human hit: enemy in front", 1, 0, 10, 0, 0, 0, 0, "1E"},
        {"human hit but held: enemy behind", 1, 0, 10, 0, 1, 0, 0, "E1"},
        {"player 2 human, clean", 2, 0, 0, 0, 0, 0, 0, "E2"},
        {"player 2 human, down: enemy in front", 2, 0, 0, 4, 0, 0, 0, "2E"},
        {"own order puts player 1 first", 0, 0, 0, 0, 0, 0, 9, "E12"},
        {"hold -1 puts player 2 first", 0, 0, 0, 0, 0, -1, 9, "E21"},
        {"hold 1 puts player 1 first", 0, 0, 0, 0, 0, 1, 0, "E12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HumanSide = c.humanSide;
        GameMode = c.gameMode;
        Player1.HitFrameCounter = c.p1Hit;
        Player2.DownFrameCounter = c.p2Down;
        Player1.HeldByGrab = c.p1Held;
        FrontOverride = c.hold;
        Player1.DrawOrder = c.p1Order;
        Compose();
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(Count(enemyTex_), enemyDraws);
    }
}

// Before the first load ends only the backdrops are drawn; the first frame is still marked.
TEST_F(ComposeTest, BeforeTheInitialLoadOnlyTheBackdropsShow) {
    InitialLoaded = 0;
    HudTexture = PlainTexture(192, 600);
    SetStagePicture(PlainTexture(8, 8));
    Compose();
    EXPECT_EQ(Order(), "");
    EXPECT_EQ(Count(HudTexture), 1);  // the round's backdrop band
    EXPECT_EQ(FirstFrameDrawn.load(), 1);

    InitialLoaded = 1;
    QuitRequested = 1;
    FirstFrameDrawn = 0;
    Compose();
    EXPECT_EQ(Order(), "");
    EXPECT_EQ(FirstFrameDrawn.load(), 1);
}

// While the round thread runs the frame is the round's scene: only the human fighter's body,
// none of the two-fighter steps, and the frame paces twice.
TEST_F(ComposeTest, TheRoundSceneShowsTheHumanAndPacesTwice) {
    SetSceneThreadOverride(SceneThread::Round, 1);
    HumanSide = 1;
    GameSpeed = 4;  // each pacing call adds (250 / 12) / 3 = 6 ms minus a sixth of the frame time
    FrameWaitMs = 40;
    LastFrameTime = platform::TimeMs();
    const int32_t zoom = ZoomDenominator;
    Player1.SideBlowCounter = 0;
    Compose();
    EXPECT_EQ(Order(), "1");
    EXPECT_EQ(FrameWaitMs.load(), 52);
    EXPECT_EQ(ZoomDenominator, zoom);
    EXPECT_EQ(FirstFrameDrawn.load(), 1);
}

// A text window shown is drawn on the plain compositions and not in the room scene.
TEST_F(ComposeTest, TheRoomSceneHidesTheMessageWindows) {
    HudTexture = PlainTexture(192, 600);
    MessageWindow1.FontSize = 20;
    std::snprintf(MessageWindow1.Text, sizeof MessageWindow1.Text, "abc;");
    MessageWindow1.Left = 10;
    MessageWindow1.Top = 10;
    MessageWindow1.Right = 300;
    MessageWindow1.Bottom = 60;
    MessageWindow1.Shown = 1;
    Compose();
    EXPECT_EQ(MessageWindow1.Shown.load(), 2);  // typed one more byte
    RoomScene = 1;
    Compose();
    EXPECT_EQ(MessageWindow1.Shown.load(), 2);
    EXPECT_EQ(Order(), "");  // the room scene has no fighters outside the ending show
    MessageWindow1.Shown = 0;
    RoomScene = 0;
}

// The story thread appends and frees the scene's effect nodes (holding only the lists' lock, as
// its drama branches do) while the window thread paints the room scene holding the render lock:
// no frame reads a node being freed. The last frame draws the one live effect in white.
TEST_F(ComposeTest, RoomSceneThreadDrawsEffectsWhileTheStoryFreesThem) {
    RoomScene = 1;
    OpenFrame(320, 240);
    platform::EndBatch();
    {
        std::lock_guard<SceneLock> render(RenderLock);
        OptionTexture[0] = PlainTexture(8, 8);
        OptionImageInfo[0] = OptionPictureSize{8, 8};
    }
    const platform::Texture* effect = OptionTexture[0].load();
    std::atomic<bool> done{false};
    std::atomic<int> frames{0};
    std::thread story([&] {
        // Until the window has painted a good number of frames meanwhile (bounded).
        for (int round = 0; round < 200 || (frames < 30 && round < 200000); ++round) {
            for (int i = 0; i < 6; ++i) AddOption(&EnemyOptionList, "3A0", 'B', 100 + 10 * i, 100, 100.0f, 0, 1, 0);
            std::lock_guard<std::recursive_mutex> lock(OptionLock());
            FreeOptionList(&EnemyOptionList);
        }
        done = true;
    });
    while (!done) {
        std::lock_guard<SceneLock> render(RenderLock);
        EXPECT_TRUE(platform::BeginBatch());
        DrawScene();
        platform::EndBatch();
        platform::Present();
        ++frames;
    }
    story.join();
    EXPECT_EQ(EnemyOptionList, nullptr);

    AddOption(&EnemyOptionList, "3A0", 'B', 100, 100, 100.0f, 0, 1, 0);
    AddOption(&EnemyOptionList, "3A0", 'B', 120, 100, 100.0f, 0, 1, 0)->State = OptionGone;
    OpenFrame(320, 240);
    log_.clear();
    platform::SetDrawRecorder(&log_);
    DrawScene();
    platform::SetDrawRecorder(nullptr);
    CloseFrame();
    int drawn = 0;
    for (const platform::DrawRecord& r : log_)
        if (r.texture == effect) {
            ++drawn;
            EXPECT_EQ(r.argb & 0xFFFFFFu, 0xFFFFFFu);
        }
    EXPECT_EQ(drawn, 1);
    FreeOptionList(&EnemyOptionList);
    ReleaseOptionTextures();
    RoomScene = 0;
}

// The ending show puts player 1's body between its picture layers and draws no event actor.
TEST_F(ComposeTest, TheEndingShowDrawsPlayerOneInTheRoomScene) {
    RoomScene = 1;
    DramaNo = 100;
    HumanSide = 1;
    Compose();
    EXPECT_EQ(Order(), "1");
    DramaNo = 0;
}

// A still frame of the two-fighter scene: shadows, the enemy behind, both bodies facing each
// other, a hit spark on player 2. Compared with the reference picture by region.
TEST_F(ComposeTest, GoldenTwoFighterFrame) {
    HumanSide = 0;
    StageWidth = 1024;
    SetFolder("1A", "stage");
    // A 50-wide effect sheet: cells of 10, each row its own colour.
    std::vector<uint32_t> sheet(50u * 70u);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 50; ++x) sheet[size_t(y) * 50 + x] = 0xFF000000u | (0x202020u * uint32_t(y / 10 + 1)) | 0xF0u;
    EffectSheetTexture = platform::CreateTextureFromPixels(sheet.data(), 50, 70);
    EffectSheetInfo = platform::GetTextureInfo(EffectSheetTexture);
    Player2.HitStop = 5;  // player 1's spark shows where its attack connected
    Player1.SparkPoint[0] = 150;
    Player1.SparkPoint[1] = 100;
    Player1.Strength = 5;
    // The zoom settles over the first frames; then the actors are put where the frame shows
    // them, and that frame is compared.
    for (int i = 0; i < 60; ++i) Compose();
    const int32_t zoom = ZoomDenominator;
    Player1.PosX = 440;
    Player2.PosX = 560;
    Player1.PosY = Player2.PosY = 500;
    Player1.Scale = Player2.Scale = 400;
    EnemySlots[0].Pos.X = 500;
    EnemySlots[0].Pos.Y = 520;
    Player1.SparkPoint[0] = 545;
    Player1.SparkPoint[1] = 470;
    Player1.SparkColumn = 1;
    Compose();
    ASSERT_EQ(ZoomDenominator, zoom);
    ASSERT_EQ(Player1.PosX, 440);
    ASSERT_EQ(Player2.PosY, 500);
    EXPECT_EQ(Order(), "E21");
    EXPECT_TRUE(harness::MatchesGoldenFrame("render/golden/two_fighters.png",
                                            {{380, 420, 120, 160}, {500, 420, 120, 160}, {460, 470, 80, 100}, {520, 440, 60, 60}}));
}

}  // namespace
}  // namespace render_test
