// The fight camera of DrawBackground: vertical follow and settling, edge panning, limits, the
// world scroll of fighters, companions, objects, items and enemies, and the ground lines; and
// the title picture with its menu highlight and mouse confirmation.
#include "RenderFixture.h"

using namespace render_test;

namespace {

// Every test starts from a camera at rest, with CameraY 384 equal to ViewCentreY and CameraX 600,
// and with each previous value equal to the current one. That way any change after one
// DrawBackground call comes from that call alone.
class CameraTest : public SceneTest {
protected:
    // EdgePanningTable calls SetUp again for each row, so every value a case relies on has to be
    // assigned here rather than left over from an earlier row.
    void SetUp() override {
        SceneTest::SetUp();
        SetStagePicture(PlainTexture(4, 4));
        EdgeMargin = 70;
        FloorMargin = 60;
        StageWidth = 1000;
        StageHeight = 768;
        CameraX = PrevCameraX = 600;
        CameraY = PrevCameraY = ViewCentreY = 384;
        ViewCentreX = 512;
        HumanSide = 1;
        // Fighters at 300 and 700 press neither edge in the table below; only positions such as
        // 100 and 900 make the camera pan.
        Calm(Player1, 300);
        Calm(Player2, 700);
    }
    // A fighter standing still on its ground line (708 at rest: 768 - 60 with ApexY 0).
    static void Calm(FighterState& f, int32_t x) {
        f.Action = 0;
        f.PosX = x;
        f.PosY = 708;
        f.GroundY = 708;
        f.ApexY = 0;
        f.Scale = 100;
        f.OnGround = 0;
        f.AfterimageOn = 0;
        f.HitFrameCounter = 0;
        f.DownFrameCounter = 0;
        f.SwingFrameCounter = 0;
        f.SideBlowCounter = 0;
        f.ThrowPhase = 0;
        f.Freeze = 0;
        f.HeldByGrab = 0;
        f.ControlDigits = 0;
        f.DummyMode = 0;
        f.WalkSpeed = 20;
        // Filling the whole trail with the fighter's own position makes TrailPos[3].X equal PosX,
        // which reads as not moving. Tests simulate motion by setting TrailPos[3] to a different
        // value, as in the "not moving" table row where 100 against 100 gives no pan.
        for (TrailPoint& p : f.Trail.TrailPos) p = {x, 708};
    }
};

TEST_F(CameraTest, WhilePausedTheCameraStaysAndNothingScrolls) {
    Paused = 1;
    CameraY = PrevCameraY = 300; // above the rest point: would settle if not paused
    Player1.PosX = 100;          // pressing the left edge, moving
    Player1.Trail.TrailPos[3].X = 120;
    // SMF[1] 69 is the value the edge table names "in the duel"; with it and a moving fighter at
    // 100, an unpaused call would pan.
    SMF[1] = 69;
    EnemySlots[0].Kind = 103;
    EnemySlots[0].Pos.X = 400;
    // Everything checked afterwards still holds its starting value, so the pause blocks the
    // vertical settle, the edge pan and the scroll of fighters and enemies alike.
    DrawBackground();
    EXPECT_EQ(CameraX, 600);
    EXPECT_EQ(CameraY, 300);
    EXPECT_EQ(Player1.PosX, 100);
    EXPECT_EQ(Player2.PosX, 700);
    EXPECT_EQ(Player1.GroundY, 708);
    EXPECT_EQ(EnemySlots[0].Pos.X, 400);
}

TEST_F(CameraTest, AfterAJumpTheCameraSettlesBackBySeventhsAndFightersStayOnTheirGround) {
    CameraY = PrevCameraY = 300;
    // The ground lines of a camera 84 above rest: 708 + 2 x 84.
    Player1.PosY = Player1.GroundY = 876;
    Player2.PosY = Player2.GroundY = 876;
    // Records CameraY after each call so the first settle steps can be compared at the end.
    std::vector<int> ys;
    for (int k = 0; k < 40; ++k) {
        DrawBackground();
        ys.push_back(CameraY);
        ASSERT_LE(CameraY, 384);
        EXPECT_EQ(Player1.PosY, Player1.GroundY) << k;
        EXPECT_EQ(Player2.PosY, Player2.GroundY) << k;
        // The ground line tracks the camera at two world pixels per camera pixel. After the first
        // step, CameraY 312 gives 708 + 2 x 72 = 852, which is 876 minus twice the 12-pixel rise.
        EXPECT_EQ(Player1.GroundY, 708 + 2 * (384 - CameraY)) << k;
    }
    // A seventh of the remaining gap, truncated, per call: 84/7 = 12 gives 312, 72/7 = 10 gives
    // 322, 62/7 = 8 gives 330, 54/7 = 7 gives 337.
    EXPECT_EQ((std::vector<int>(ys.begin(), ys.begin() + 4)), (std::vector<int>{312, 322, 330, 337}));
    // Seventh steps stop short of the rest point (the last gap under 7 is never closed).
    EXPECT_GE(ys.back(), 384 - 6);
    // After the last call the previous value has caught up with the current one, so the next call
    // starts from a consistent pair.
    EXPECT_EQ(PrevCameraY, CameraY);
}

TEST_F(CameraTest, TheCameraNeverGoesBelowItsRestPoint) {
    // Afterimage and hit: the settle step adds 12 at a time, limited to the rest point.
    CameraY = PrevCameraY = 380;
    // An afterimage on one side with a hit counter on the other selects the 12-pixel settle; 380 +
    // 12 = 392 is cut back to 384.
    Player1.AfterimageOn = 1;
    Player2.HitFrameCounter = 2;
    DrawBackground();
    EXPECT_EQ(CameraY, 384);
}

TEST_F(CameraTest, AHitHighUpRaisesTheCamera) {
    Player1.PosY = 150; // near the top: at most 70 x 100 / 100 x 3
    Player1.GroundY = 708;
    Player1.AfterimageOn = 1;
    Player2.HitFrameCounter = 3;
    DrawBackground();
    // A rise of 12 from 384; the world then moves by 24.
    EXPECT_EQ(CameraY, 372);
    // The world moves down by twice the rise.
    EXPECT_EQ(Player1.PosY, 174);
    // Player 2 stood on its ground line, so both PosY and GroundY move from 708 to 732 together.
    EXPECT_EQ(Player2.PosY, 732); // was on its ground line, follows it
    EXPECT_EQ(Player2.GroundY, 732);
}

// One edge-panning row. TrailPos[3].X differing from the position marks a moving fighter; sideBlow
// goes to Player2.SideBlowCounter, and wantCameraX is the camera after one call.
struct EdgeCase {
    const char* name;
    int32_t p1x, p1trail, p2x, p2trail;
    int32_t smf1, humanSide, cameraX, sideBlow;
    int32_t wantCameraX;
};

TEST_F(CameraTest, EdgePanningTable) {
    // Walk speed 20: a pan of (20 x 1024 / 1000) / 2 = 10; the world moves by twice that.
    const EdgeCase cases[] = {
        {"p1 left edge pans left", 100, 120, 700, 700, 69, 1, 600, 0, 590},
        {"p1 left edge, p2 at right edge in the duel", 100, 120, 900, 900, 69, 1, 600, 0, 600},
        {"p1 left edge, p2 at right edge outside the duel", 100, 120, 900, 900, 0, 1, 600, 0, 590},
        {"p1 left edge not moving", 100, 100, 700, 700, 69, 1, 600, 0, 600},
        {"p1 left edge, camera at its bound", 100, 120, 700, 700, 69, 1, 256, 0, 256},
        {"p1 left edge, side blow running", 100, 120, 700, 700, 69, 1, 600, 2, 600},
        {"p1 right edge pans right", 900, 880, 500, 500, 69, 1, 600, 0, 610},
        {"p1 right edge, camera at its bound", 900, 880, 500, 500, 69, 1, 744, 0, 744},
        {"p1 right edge, p2 at left edge", 900, 880, 100, 100, 69, 1, 600, 0, 600},
        {"p1 computer-side outside the duel", 100, 120, 700, 700, 0, 2, 600, 0, 600},
        {"p2 left edge when p2 is human", 500, 500, 100, 120, 0, 2, 600, 0, 590},
        {"p2 right edge, p1 at left edge in the duel", 100, 100, 900, 880, 69, 1, 600, 0, 600},
        {"p2 right edge pans right in the duel", 500, 500, 900, 880, 69, 1, 600, 0, 610},
    };
    // Each row runs between SetUp and TearDown so no state leaks from one row into the next.
    for (const EdgeCase& c : cases) {
        SetUp();
        Player1.PosX = c.p1x;
        Player1.Trail.TrailPos[3].X = c.p1trail;
        Player2.PosX = c.p2x;
        Player2.Trail.TrailPos[3].X = c.p2trail;
        SMF[1] = c.smf1;
        HumanSide = c.humanSide;
        CameraX = PrevCameraX = c.cameraX;
        Player2.SideBlowCounter = c.sideBlow;
        DrawBackground();
        EXPECT_EQ(CameraX, c.wantCameraX) << c.name;
        // The world shifts by twice the pan in the opposite direction: a pan from 600 to 590 gives
        // dX = -20, so Player1 moves from 100 to 120.
        const int32_t dX = 2 * (c.wantCameraX - c.cameraX);
        EXPECT_EQ(Player1.PosX, c.p1x - dX) << c.name;
        // Player 2's position is only checked when no side blow runs, since a fighter in a side
        // blow is left out of the scroll.
        if (c.sideBlow == 0) {
            EXPECT_EQ(Player2.PosX, c.p2x - dX) << c.name;
        }
        TearDown();
    }
    // Leaves a set-up fixture behind, so the test framework's own TearDown after the test has
    // state to release.
    SetUp();
}

// The wanted values follow 250 x Z / 100 .. StageWidth - 250 x Z / 100. At zoom 100 on a 1000-wide
// stage that is 250..750; on 2300 it is 250..2050; at zoom 120 it is 300..700. Starts already
// inside the range, such as 500 and 750, stay where they are.
TEST_F(CameraTest, TheCameraStaysInsideTheStage) {
    struct Case {
        int32_t stageWidth, zoom, start, want;
    } cases[] = {{1000, 100, 100, 250}, {1000, 100, 900, 750}, {1000, 100, 750, 750}, {1000, 100, 500, 500},
                 {2300, 100, 2200, 2050}, {1000, 120, 100, 300}, {1000, 120, 800, 700}};
    for (const Case& c : cases) {
        StageWidth = c.stageWidth;
        ZoomDenominator = c.zoom;
        CameraX = PrevCameraX = c.start;
        DrawBackground();
        EXPECT_EQ(CameraX, c.want) << c.stageWidth << " " << c.zoom << " " << c.start;
    }
}

TEST_F(CameraTest, WinPosesAndOutOfPlayFollowTheHumanSide) {
    Player1.Action = 48;
    Player1.PosX = 300;
    DrawBackground();
    // Action 48 follows the human side by a tenth of the distance per call.
    EXPECT_EQ(CameraX, 570); // + (300 - 600) / 10
    Player1.Action = 0;
    Player2.Action = kActionNone;
    Player2.HeldByGrab = 1;
    HumanSide = 2;
    Player2.PosX = 800;
    Player2.PosY = 300;
    CameraX = PrevCameraX = 600;
    CameraY = PrevCameraY = 384;
    DrawBackground();
    // Player 2 is out of play (kActionNone and held by a grab) and human, so the camera follows it
    // by a fifth: 600 + (800 - 600) / 5 = 640.
    EXPECT_EQ(CameraX, 640);
    EXPECT_EQ(CameraY, 368); // + (300 - 384) / 5, truncated toward zero
}

TEST_F(CameraTest, TheWorldScrollMovesEverythingButSideBlowsAndFlyingEnemies) {
    // Pan left by 10: everything moves right by 20 (and down by twice the camera's rise).
    Player1.PosX = 100;
    Player1.Trail.TrailPos[3].X = 120;
    SMF[1] = 69;
    // Companion slots scroll with the world only in a non-zero phase: Player2's phase-2 slot moves
    // from 50 to 70, while Player1's phase-0 slot stays at 50.
    Player2.Opt1Phase = 2;
    Player2.Opt1Pos[0] = 50;
    Player1.Opt2Phase = 0;
    Player1.Opt2Pos[0] = 50;
    StageObjectTable[3].Kind = 1;
    StageObjectTable[3].Anchor = {10, 10};
    StageObjectTable[3].FloorY = 400;
    ItemObjectTable[2].Code = 31;
    ItemObjectTable[2].Pos = {5, 5};
    // Item code 31 scrolls from 5 to 25, while 30031 is left at 5.
    ItemObjectTable[3].Code = 30031;
    ItemObjectTable[3].Pos = {5, 5};
    EnemySlot& walker = EnemySlots[0];
    walker.Kind = 103;
    walker.Action = 0;
    walker.Pos.X = 400;
    walker.Pos.Y = 500;
    walker.GroundY = 500;
    EnemySlot& flyer = EnemySlots[1];
    flyer.Kind = 104;
    // A kind-104 enemy in action 44 is left at 400, while the kind-103 walker moves from 400 to
    // 420.
    flyer.Action = 44;
    flyer.Pos.X = 400;
    DrawBackground();
    ASSERT_EQ(CameraX, 590);
    EXPECT_EQ(Player2.Opt1Pos[0], 70);
    EXPECT_EQ(Player1.Opt2Pos[0], 50);
    EXPECT_EQ(StageObjectTable[3].Anchor.X, 30);
    EXPECT_EQ(ItemObjectTable[2].Pos.X, 25);
    EXPECT_EQ(ItemObjectTable[3].Pos.X, 5);
    EXPECT_EQ(walker.Pos.X, 420);
    EXPECT_EQ(walker.Pos.Y, 500);
    EXPECT_EQ(flyer.Pos.X, 400);
}

TEST_F(CameraTest, AsTheCameraRisesEnemiesOnTheirGroundStayThereAndObjectsKeepAboveTheirFloor) {
    // Starting below the rest point, the camera is cut to 384, a rise of 6, which moves the world
    // down by 12.
    CameraY = PrevCameraY = 390; // below rest: limited to 384, a rise of 6
    EnemySlot& e = EnemySlots[0];
    e.Kind = 103;
    e.Pos.Y = 500;
    e.GroundY = 500;
    EnemySlot& held = EnemySlots[1];
    held.Kind = 103;
    held.HeldByFighter = 1;
    held.Pos.Y = 520;
    // A held enemy's ground line follows the scroll (500 to 512), but its PosY only shifts by the
    // same 12 (520 to 532) instead of snapping onto the ground.
    held.GroundY = 500;
    StageObjectTable[0].Kind = 1;
    StageObjectTable[0].Anchor = {0, 395};
    StageObjectTable[0].FloorY = 400;
    DrawBackground();
    ASSERT_EQ(CameraY, 384);
    EXPECT_EQ(e.GroundY, 512);
    EXPECT_EQ(e.Pos.Y, 512);
    EXPECT_EQ(held.GroundY, 512);
    EXPECT_EQ(held.Pos.Y, 532); // held: left where the hold puts it
    // The floor moves 400 to 412 and the anchor moves 395 to 407, so the object stays 5 above its
    // floor.
    EXPECT_EQ(StageObjectTable[0].FloorY, 412);
    EXPECT_EQ(StageObjectTable[0].Anchor.Y, 407);
}

TEST_F(CameraTest, BrokenObjectsFallToTheirFloorWhileTheCameraRests) {
    PushStep = 12;
    // Only the kind-5 object moves toward its floor: 390 to 399 on the first call, then it stops
    // at FloorY 400. The kind-1 object stays at 390.
    StageObjectTable[0].Kind = 5;
    StageObjectTable[0].Anchor = {0, 390};
    StageObjectTable[0].FloorY = 400;
    StageObjectTable[1].Kind = 1;
    StageObjectTable[1].Anchor = {0, 390};
    StageObjectTable[1].FloorY = 400;
    DrawBackground();
    EXPECT_EQ(StageObjectTable[0].Anchor.Y, 399);
    EXPECT_EQ(StageObjectTable[1].Anchor.Y, 390);
    DrawBackground();
    EXPECT_EQ(StageObjectTable[0].Anchor.Y, 400);
}

TEST_F(CameraTest, LandingClearsTheObjectFlagsAndAfterimages) {
    Player1.OnGround = 1;
    Player1.StandOnObject = 1;
    // A non-zero ControlDigits keeps Player1 out of the stand-on-object case, so both flags are
    // simply cleared.
    Player1.ControlDigits = 1; // computer-driven: no object case
    Player2.AfterimageOn = 1;
    DrawBackground();
    EXPECT_EQ(Player1.OnGround, 0);
    EXPECT_EQ(Player1.StandOnObject, 0);
    EXPECT_EQ(Player2.AfterimageOn, 0);
}

// ---------------------------------------------------------------------------- title picture
class TitleTest : public SceneTest {
protected:
    // Builds a 500 x 800 sheet whose rows 0..374 are the dark grey screen and whose rows below are
    // black. Mode 0's red cell covers x 23..223 and y 377..433, the source rectangle {23, 377,
    // 224, 434} that TitleHighlightCell gives for mode 0, read with its right and bottom edges
    // exclusive.
    void SetUp() override {
        SceneTest::SetUp();
        SetSceneThreadOverride(SceneThread::Title, 1);
        SetFolder("common\\titleback", "stage");
        // A 500 x 800 title sheet: the screen rows dark grey, the highlight cells below them
        // in colours of their own.
        SetStagePicture(nullptr);
        std::vector<uint32_t> px(500 * 800, 0xFF202020u);
        for (int y = 375; y < 800; ++y)
            for (int x = 0; x < 500; ++x) px[y * 500 + x] = 0xFF000000u;
        for (int y = 377; y < 434; ++y)
            for (int x = 23; x < 224; ++x) px[y * 500 + x] = 0xFFFF0000u; // mode 0's cell
        SetStagePicture(platform::CreateTextureFromPixels(px.data(), 500, 800));
        GameMode = 0;
    }
};

// Scale 768 / 375 = 2.048 makes the 500-wide sheet exactly 1024 wide, so no horizontal offset is
// left. The cell's corner lands at (327, 522) after truncating 327.68 and 522.24.
TEST_F(TitleTest, TheHighlightOfTheModeIsDrawnScaledByTheHeightOnAWideScreen) {
    // 1024 x 768: s = 768 / 375 = 2.048; the cell (201 x 57) at (160, 255) x s.
    OpenFrame();
    DrawBackground();
    CloseFrame();
    const float s = 768.0f / 375.0f;
    const int x0 = static_cast<int>(160 * s), y0 = static_cast<int>(255 * s);
    EXPECT_TRUE(Near(Px(x0 + 2, y0 + 2), 0xFFFF0000));
    EXPECT_TRUE(Near(Px(x0 + static_cast<int>(200 * s), y0 + static_cast<int>(56 * s)), 0xFFFF0000));
    EXPECT_TRUE(Near(Px(x0 - 2, y0 + 2), 0xFF202020));
    EXPECT_TRUE(Near(Px(1000, 700), 0xFF202020)); // the screen rows fill the screen
    EXPECT_EQ(BackgroundPos.x, 0.0f);
}

TEST_F(TitleTest, ANarrowScreenScalesTheTitleByItsWidth) {
    // At 2.56 the 375 screen rows become 960 tall; the 64 spare rows of 1024 are split 32 above
    // and 32 below.
    SetupScreenGeometry(1280, 1024); // s = 1280 / 500 = 2.56, letterbox y 32
    OpenFrame(1280, 1024);
    DrawBackground();
    CloseFrame();
    const float s = 1280.0f / 500.0f;
    const int x0 = static_cast<int>(160 * s), y0 = static_cast<int>(255 * s) + 32;
    EXPECT_TRUE(Near(Px(x0 + 2, y0 + 2), 0xFFFF0000));
    EXPECT_TRUE(Near(Px(x0 - 2, y0 + 2), 0xFF202020));
    EXPECT_TRUE(Near(Px(640, 20), 0xFF000000)); // above the letterbox
    EXPECT_TRUE(Near(Px(640, 40), 0xFF202020));
}

// TouchMode is set to 1 before each case. It stays 1 only for a fresh button-1 press (MouseHeld 0)
// inside the cell, edges included, and reads 0 for a held button, the other button, or a point two
// pixels left of the cell.
TEST_F(TitleTest, AFreshClickOnTheHighlightConfirms) {
    const float s = 768.0f / 375.0f;
    struct Case {
        int x, y, button, held, touch;
    } cases[] = {
        {static_cast<int>(160 * s) + 1, static_cast<int>(255 * s) + 1, 1, 0, 1},
        {static_cast<int>(160 * s) + 1, static_cast<int>(255 * s) + 1, 1, 1, 0},
        {static_cast<int>(160 * s) + 1, static_cast<int>(255 * s) + 1, 2, 0, 0},
        {static_cast<int>(160 * s) - 2, static_cast<int>(255 * s) + 1, 1, 0, 0},
        {static_cast<int>(160 * s + 201 * s), static_cast<int>(255 * s + 57 * s), 1, 0, 1}, // edge included
    };
    for (const Case& c : cases) {
        MousePoint.x = c.x;
        MousePoint.y = c.y;
        MouseButton = c.button;
        MouseHeld = static_cast<uint8_t>(c.held);
        TouchMode = 1;
        DrawBackground();
        EXPECT_EQ(TouchMode, c.touch) << c.x << "," << c.y << " button " << c.button << " held " << c.held;
    }
    // The mouse is scaled to back-buffer pixels first.
    MouseScale.x = 2.0f;
    MouseScale.y = 2.0f;
    // With MouseScale 2 the doubled point only lands three pixels inside the cell once it is
    // divided back by the scale.
    MousePoint.x = 2 * (static_cast<int>(160 * s) + 3);
    MousePoint.y = 2 * (static_cast<int>(255 * s) + 3);
    MouseButton = 1;
    MouseHeld = 0;
    DrawBackground();
    EXPECT_EQ(TouchMode, 1);
}

// Modes -4 and 5 have no cell and return false. For the others, the drawing position and the
// source rectangle's left and bottom edges are checked.
TEST(TitleHighlight, CellsOfTheModes) {
    struct Case {
        int mode;
        bool has;
        int x, y;
        platform::RectI src;
    } cases[] = {{0, true, 160, 255, {23, 377, 224, 434}},  {12, true, 185, 261, {232, 742, 384, 781}},
                 {3, true, 185, 250, {394, 743, 494, 785}}, {-3, true, 203, 259, {318, 440, 432, 493}},
                 {-4, false, 0, 0, {}},                     {5, false, 0, 0, {}}};
    for (const Case& c : cases) {
        int32_t x = 0, y = 0;
        platform::RectI r;
        EXPECT_EQ(TitleHighlightCell(c.mode, x, y, r), c.has) << c.mode;
        if (!c.has) continue;
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(r.left, c.src.left);
        EXPECT_EQ(r.bottom, c.src.bottom);
    }
}

} // namespace

namespace {

// For any fighter places, actions, stage widths and zooms the camera ends each step within
// 250 x Z / S .. StageWidth - 250 x Z / S (at Z = S = 100: 250 .. StageWidth - 250).
TEST_F(CameraTest, CameraXStaysWithinItsBoundsForAnyFighterPositions) {
    uint32_t seed = 12345;
    // The state advances with the well-known 214013 / 2531011 linear congruential step, and only
    // its high 16 bits are used, since the low bits of this generator repeat quickly. The fixed
    // seed makes every run reproducible, and next returns values from lo to hi inclusive.
    auto next = [&seed](int32_t lo, int32_t hi) {
        seed = seed * 214013u + 2531011u;
        return lo + static_cast<int32_t>((seed >> 16) % static_cast<uint32_t>(hi - lo + 1));
    };
    const int32_t widths[] = {1000, 1024, 1099, 2300};
    for (int run = 0; run < 400; ++run) {
        StageWidth = widths[next(0, 3)];
        // About a quarter of the runs use a random zoom from 60 to 160; the rest use 100.
        ZoomDenominator = next(0, 3) == 0 ? next(60, 160) : 100;
        StageScale = 100;
        CameraX = PrevCameraX = next(-500, 3000);
        for (FighterState* f : {&Player1, &Player2}) {
            f->PosX = next(-400, 1500);
            f->PosY = next(-200, 900);
            // A third of the draws force Action 48, the value the camera follows by tenths, and
            // the rest spread over 0..94.
            f->Action = next(0, 2) == 0 ? 48 : next(0, 94);
            f->WalkSpeed = next(0, 60);
            f->Trail.TrailPos[3].X = next(-400, 1500);
            f->HeldByGrab = next(0, 5) == 0;
        }
        HumanSide = next(0, 2);
        SMF[1] = next(0, 1) ? 69 : 1;
        for (int step = 0; step < 5; ++step) {
            DrawBackground();
            const int32_t z = ZoomDenominator, s = StageScale;
            // The low bound uses integer division, while the high bound is computed in double and
            // then truncated. At zoom 63 on a 1099-wide stage: 250 x 63 / 100 is 157 in integers
            // and 157.5 in double, so the range is 157..941.
            const int32_t low = 250 * z / s;
            const double high = StageWidth - 250.0 * z / s;
            ASSERT_GE(CameraX, low) << "run " << run;
            ASSERT_LE(CameraX, static_cast<int32_t>(high) + 0) << "run " << run;
        }
    }
    SMF[1] = 0;
}

}  // namespace
