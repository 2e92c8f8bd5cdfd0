// Afterimages, shadows, hit sparks, the knock-out burst and the companion sprites, read off the
// recording backend.
#include "RenderFixture.h"

#include "fighter/FrameTextures.h"
#include "platform/Clock.h"
#include "render/Effects.h"
#include "render/OptionSlots.h"
#include "render/Scene.h"
#include "state/DramaState.h"

namespace render_test {
namespace {

class EffectsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ResetFrameTextures();
        ResetEffects();
        HumanSide = 1;
        Paused = 0;
        StageWidth = 1024;
        for (FighterState* f : {&Player1, &Player2}) {
            f->Action = 0;
            f->FighterNo = 2;
            f->Scale = 100;
            f->Facing = 1;
            f->FlipY = 1;
        }
        OpenFrame(256, 192);
    }
    void TearDown() override {
        platform::SetDrawRecorder(nullptr);
        for (FighterState* f : {&Player1, &Player2}) {
            for (auto* h : {&f->Opt1Texture, &f->Opt2Texture, &f->EffectTextures[0]}) {
                platform::Texture* t = h->exchange(nullptr);
                platform::ReleaseTexture(t);
            }
        }
        platform::ReleaseTexture(EffectSheetTexture);
        EffectSheetInfo = {};
        ResetFrameTextures();
        ResetEffects();
        SceneTest::TearDown();
    }
    void Record() {
        log_.clear();
        platform::SetDrawRecorder(&log_);
    }
    void Stop() { platform::SetDrawRecorder(nullptr); }
    // A 50-wide sheet: cells of 10 pixels.
    void Sheet() {
        EffectSheetTexture = PlainTexture(50, 70);
        EffectSheetInfo = platform::GetTextureInfo(EffectSheetTexture);
    }
    std::vector<platform::DrawRecord> log_;
};

// Consecutive sparks step through columns 1..5 and start again at 1; a plain hit uses row 5 on
// its first frame and row 6 after; a guarded hit row 4 (to the sheet's bottom) at full
// opacity; a blocked one row 0 at alpha 150, sized by the attacker's strength.
TEST_F(EffectsTest, SparkColumnsRowsAndColours) {
    Sheet();
    Player1.Damage = 10;
    Player1.SparkPoint[0] = 100;
    Player1.SparkPoint[1] = 80;
    Record();
    for (int i = 0; i < 7; ++i) FDrawSpark();
    Stop();
    ASSERT_EQ(log_.size(), 7u);
    const int columns[] = {1, 2, 3, 4, 5, 1, 2};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(log_[i].src.left, 10 * (columns[i] - 1)) << i;
        EXPECT_EQ(log_[i].src.right, 10 * columns[i]) << i;
        EXPECT_EQ(log_[i].src.top, i == 0 ? 50 : 60) << i;
        EXPECT_EQ(log_[i].argb >> 24, 255u);
    }
    // m = (10 + 15) x 2 / 30 = 1.666..: the cell's corner lands W / 10 x m up and back.
    const float m = 50.0f / 30.0f;
    EXPECT_FLOAT_EQ(log_[0].scale.x, m);
    EXPECT_FLOAT_EQ(log_[0].translation.x, 100.0f - 5.0f * m);
    EXPECT_FLOAT_EQ(log_[0].translation.y, 80.0f - 5.0f * m);

    Player1.SparkColumn = 0;
    Player2.Action = 3;  // guarding
    Player1.Strength = 4;
    Record();
    FDrawSpark();
    Stop();
    EXPECT_EQ(log_[0].src.top, 40);
    EXPECT_EQ(log_[0].src.bottom, 50);  // row 4 runs to the sheet's width
    EXPECT_EQ(log_[0].argb, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(log_[0].scale.x, 4.0f * 3 * 2 / 30.0f);

    Player2.Action = 0;
    Player2.HitStop = 3;
    Player2.Strength = 5;
    Player1.Action = 51;  // blocking
    Record();
    FDrawSpark();
    Stop();
    EXPECT_EQ(log_[0].src.top, 0);
    EXPECT_EQ(log_[0].argb >> 24, 150u);
    EXPECT_FLOAT_EQ(log_[0].scale.x, 5.0f * 3 * 2 / 30.0f);

    // The cancel spark sits at the fighter's apex.
    Player1.Action = 0;
    Player2.HitStop = 0;
    Player1.CancelPhase = 3;
    Player1.PosX = 60;
    Player1.PosY = 90;
    Player1.ApexY = -40;
    Record();
    FDrawSpark();
    Stop();
    EXPECT_EQ(Player1.SparkPoint[0], 60);
    EXPECT_EQ(Player1.SparkPoint[1], 50);
    EXPECT_EQ(log_[0].src.top, 10);
}

// The afterimage is the frame drawn three frames ago at that frame's place (seven under the
// opponent's lag effect), in its effect kind's colour; it is shown once and let go, and a kind
// without a colour draws nothing but is let go all the same.
TEST_F(EffectsTest, AfterimageComesFromTheTrailAndIsShownOnce) {
    CacheBytes("2A0\\a_003.abdc", Ppm(10, 20));
    CacheBytes("2A0\\a_007.abdc", Ppm(12, 24));
    MotionTrail& t = Player1.Trail;
    std::snprintf(t.TrailImage[3], sizeof t.TrailImage[3], "2A0\\a_003.abdc");
    std::snprintf(t.TrailImage[7], sizeof t.TrailImage[7], "2A0\\a_007.abdc");
    t.TrailPos[4] = {40, 50};
    t.TrailPos[8] = {140, 150};

    Player1.EffectKind = 2;
    FLoadEffectSlot(0);
    ASSERT_NE(Player1.EffectTextures[0].load(), nullptr);
    EXPECT_EQ(Player1.EffectImageInfo[0].Width, 10);
    Record();
    FDrawEffectSlot(0);
    Stop();
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].argb, MakeArgb(200, 100, 100, 252));
    EXPECT_FLOAT_EQ(log_[0].translation.x, 40.0f - 10.0f / 2.0f);
    EXPECT_FLOAT_EQ(log_[0].translation.y, 50.0f - 20.0f / 4.0f);
    EXPECT_EQ(log_[0].src.bottom, 10);
    EXPECT_EQ(Player1.EffectTextures[0].load(), nullptr);

    Player2.SuperEffectTimer = 10;
    FLoadEffectSlot(0);
    EXPECT_EQ(Player1.EffectImageInfo[0].Width, 12);
    Record();
    FDrawEffectSlot(0);
    Stop();
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_FLOAT_EQ(log_[0].translation.x, 140.0f - 12.0f / 2.0f);

    Player2.SuperEffectTimer = 0;
    for (int32_t kind : {9, -1}) {
        Player1.EffectKind = kind;
        FLoadEffectSlot(0);
        ASSERT_NE(Player1.EffectTextures[0].load(), nullptr);
        Record();
        FDrawEffectSlot(0);
        Stop();
        EXPECT_TRUE(log_.empty());
        EXPECT_EQ(Player1.EffectTextures[0].load(), nullptr);
    }
    // A trail image that is not cached leaves the slot as it was.
    std::snprintf(t.TrailImage[3], sizeof t.TrailImage[3], "2A0\\gone_001.abdc");
    FLoadEffectSlot(0);
    EXPECT_EQ(Player1.EffectTextures[0].load(), nullptr);
}

// Shadow offsets by fighter number; fighter 11 by the asking side's throw; enemies by kind.
TEST_F(EffectsTest, ShadowOffsetTable) {
    const int32_t table[][2] = {{1, 75}, {3, 25}, {5, 52}, {13, 30}, {16, 50}, {19, 72}, {20, 40},
                                {21, -40}, {22, 0}, {24, 0}, {25, 80}, {26, 50}, {0, 50}};
    for (const auto& row : table) {
        Player2.FighterNo = row[0];
        EXPECT_EQ(GetShadowOffset(2), row[1]) << row[0];
    }
    Player2.FighterNo = 11;
    Player2.ThrowCode = 301;
    Player1.ThrowCode = 1;
    EXPECT_EQ(GetShadowOffset(2), 90);
    EnemySlots[3].Kind = 11;
    EXPECT_EQ(GetShadowOffset(300), 15);  // an enemy looks at player 1's throw
    EnemySlots[3].Kind = 21;
    EXPECT_EQ(GetShadowOffset(300), -40);
}

// Shadows are flattened copies under the feet; on the shiny stages they are mirrored upwards and
// pushed down by the stand frame's height x 13 / 60; none while the camera has risen and the
// side is not on an object.
TEST_F(EffectsTest, ShadowsUnderTheFeetOrReflected) {
    CacheBytes("2A0\\s_001.abdc", Ppm(20, 40));
    ASSERT_TRUE(ReplaceFrameTexture(1, "2A0\\s_001.abdc"));
    ASSERT_TRUE(ReplaceFrameTexture(2, "2A0\\s_001.abdc"));
    Player1.PosX = 100;
    Player1.PosY = Player1.GroundY = 150;
    Player2.PosX = 200;
    Player2.PosY = Player2.GroundY = 150;
    Player1.FighterNo = 21;  // offset -40
    Player1.ShadowHeight = 60;
    CameraY = ViewCentreY;

    SetFolder("1A", "stage");
    Record();
    DrawShadows();
    Stop();
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_FLOAT_EQ(log_[0].translation.y, 150.0f - 40.0f);
    EXPECT_FLOAT_EQ(log_[0].scale.y, 0.25f);
    EXPECT_EQ(log_[0].argb, MakeArgb(205, 10, 10, 10));
    EXPECT_FLOAT_EQ(log_[0].translation.x, 100.0f - 10.0f);

    SetFolder("3A", "stage");
    Record();
    DrawShadows();
    Stop();
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_FLOAT_EQ(log_[0].scale.y, -0.25f);
    EXPECT_FLOAT_EQ(log_[0].translation.y, 150.0f - 40.0f + 13.0f);  // 60 x 13 / 60

    CameraY = ViewCentreY - EdgeMargin - 1;
    Player2.OnGround = 1;
    Record();
    DrawShadows();
    Stop();
    ASSERT_EQ(log_.size(), 1u);  // only player 2, who stands on an object
}

// The knock-out burst: 18 copies turned 20 degrees apart from the last angle, only while a
// finishing pose runs; the speed sparkle over each side whose speed buff runs.
TEST_F(EffectsTest, KnockOutBurstAndSpeedSparkle) {
    Sheet();
    RoundEndState = 32;
    RoundEndFlash = 2;
    Player1.Life = 0;
    Player2.EffectKind = 3;
    Player1.PoseFrameCounter = 1;
    Player1.FrameCount = 10;
    Player1.PosX = 100;
    Player2.PosX = 201;
    Player1.PosY = 50;
    Player2.PosY = 61;
    Record();
    DrawKoBurst();
    Stop();
    ASSERT_EQ(log_.size(), 18u);
    EXPECT_EQ(BurstAngle, 10 + 18 * 20);
    EXPECT_FLOAT_EQ(log_[0].angle, SpriteRadians(30));
    EXPECT_EQ(log_[0].src.top, 22);
    EXPECT_EQ(log_[0].src.bottom, 28);
    EXPECT_FLOAT_EQ(log_[0].translation.x, 150.0f);
    EXPECT_FLOAT_EQ(log_[0].translation.y, 55.0f - 5.0f * 4.0f);

    Player2.EffectKind = 2;  // not finished by a super: no burst
    Record();
    DrawKoBurst();
    Stop();
    EXPECT_TRUE(log_.empty());

    RoundEndState = 7;
    RoundEndFlash = 3;
    Player2.SpeedBuffTimer = 5;
    Record();
    DrawKoBurst();
    Stop();
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].src.left, 20);
    EXPECT_EQ(log_[0].src.top, 31);
    EXPECT_FLOAT_EQ(log_[0].translation.x, 201.0f - 5.0f * 3.0f);
    RoundEndState = 0;
    RoundEndFlash = 0;
}

// Companion sprites: colours by timer, calling, owner and letter; the fighter-image window of
// each slot.
TEST_F(EffectsTest, CompanionColoursAndFighterImageMode) {
    Player1.Opt1Texture = PlainTexture(20, 40);
    Player2.Opt1Texture = PlainTexture(20, 40);
    Player1.Opt1Pos[0] = 100;
    Player1.Opt1Pos[1] = 100;
    Player2.Opt1Pos[0] = 100;
    Player2.Opt1Pos[1] = 100;
    std::snprintf(Player1.FighterId, sizeof Player1.FighterId, "2A");
    auto draw = [&](int side) {
        Record();
        DrawOptionSlot(side, 1);
        Stop();
        return log_.size() == 1 ? log_[0] : platform::DrawRecord{};
    };
    EXPECT_EQ(draw(1).argb, SceneColour());
    Player1.Opt1Timer = 719;
    EXPECT_EQ(draw(1).argb, MakeArgb(120, 255, 255, 255));
    Player1.Opt1Timer = 0;
    Player1.OptionCounter = 50;
    EXPECT_EQ(draw(1).argb, MakeArgb(200, 200, 255, 200));
    Player1.OptionCounter = 0;
    std::snprintf(Player1.FighterId, sizeof Player1.FighterId, "3A");
    Player1.FighterNo = 3;
    Player1.Opt1Letter = 67;
    EXPECT_EQ(draw(1).argb, MakeArgb(SceneAlpha, 150, 0, 0));
    DramaNo = 100;
    EXPECT_EQ(draw(1).argb, MakeArgb(SceneAlpha, 255, 255, 255));
    DramaNo = 0;

    // Counter 150: player 1's slot 1 shows the picture half anchored at a quarter; player 2's
    // the whole image anchored at half.
    Player1.FighterNo = 2;
    Player1.OptionCounter = 150;
    Player2.OptionCounter = 150;
    const platform::DrawRecord a = draw(1);
    EXPECT_EQ(a.src.bottom, 20);
    EXPECT_FLOAT_EQ(a.translation.y, 100.0f - 40.0f / 4.0f);
    const platform::DrawRecord b = draw(2);
    EXPECT_EQ(b.src.bottom, 40);
    EXPECT_FLOAT_EQ(b.translation.y, 100.0f - 40.0f / 2.0f);
    // Fighter 13 has no tint half: its whole image counts, and drawing twice changes nothing.
    Player1.FighterNo = 13;
    EXPECT_EQ(draw(1).src.bottom, 40);
    EXPECT_EQ(draw(1).src.bottom, 40);
    EXPECT_FLOAT_EQ(log_[0].translation.y, 100.0f - 80.0f / 4.0f);
}

}  // namespace
}  // namespace render_test
