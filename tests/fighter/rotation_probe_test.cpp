// The body draw and the grip-point rotation agree: a fighter body drawn turned through the
// platform's sprite batch, about the fighter's RotationCentre and by its drawn angle, shows its
// grip point exactly where RotateFramePoint puts it (probed in a headless frame).
#include "MotionFixture.h"

#include "fighter/Rotation.h"
#include "platform/Graphics.h"

namespace {

constexpr uint32_t kBody = 0xFF3060C0;
constexpr uint32_t kGrip = 0xFFFF2020;
constexpr uint32_t kClear = 0xFF000000;

class RotationProbe : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        ASSERT_TRUE(platform::CreateDevice(400, 300));
    }
    void TearDown() override {
        if (platform::BatchOpen()) platform::EndBatch();
        platform::ReleaseTexture(tex_);
        platform::DestroyDevice();
        MotionTest::TearDown();
    }

    // A 40 x 60 body with a 4 x 4 grip mark centred on the frame point (gx, gy).
    void MakeBody(int gx, int gy) {
        std::vector<uint32_t> px(40 * 60, kBody);
        for (int y = gy - 2; y < gy + 2; ++y)
            for (int x = gx - 2; x < gx + 2; ++x) px[size_t(y) * 40 + x] = kGrip;
        tex_ = platform::CreateTextureFromPixels(px.data(), 40, 60);
        ASSERT_NE(tex_, nullptr);
        Player1.ImageInfo.Width = 40;
        Player1.ImageInfo.Height = 60;
    }

    // Draws player 1's body as the fighter draw does (scale Scale / Z, turned about
    // RotationCentre by the drawn angle, at translation t) and returns the frame.
    std::vector<uint32_t> DrawBody(platform::Vec2 t) {
        FighterState& f = Player1;
        FUpdateRotationCentre();
        const float s = static_cast<float>(f.Scale) / static_cast<float>(ZoomDenominator);
        const platform::Vec2 scale{s, s};
        const platform::Vec2 centre{f.RotationCentre[0], f.RotationCentre[1]};
        platform::ClearBackBuffer(kClear);
        EXPECT_TRUE(platform::BeginBatch());
        EXPECT_TRUE(platform::Sprite().Draw(tex_, nullptr, &scale, &centre, SpriteAngleRadians(f.Facing, f.Rotation),
                                            &t, 0xFFFFFFFF));
        platform::EndBatch();
        EXPECT_TRUE(platform::Present());
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(platform::ReadBackBuffer(px, w, h));
        EXPECT_EQ(w, 400);
        return px;
    }

    platform::Texture* tex_ = nullptr;
};

TEST_F(RotationProbe, GripPointLandsWhereRotateFramePointSays) {
    struct Case {
        int32_t rotation, zoom;
    };
    const Case cases[] = {{90, 100}, {180, 100}, {270, 100}, {45, 100}, {-135, 100}, {90, 50}, {30, 50}};
    MakeBody(30, 40);
    const platform::Vec2 t{150.0f, 100.0f};
    for (const Case& c : cases) {
        Player1.Facing = 1;
        Player1.Spin = 0;
        Player1.Rotation = c.rotation;
        Player1.Scale = 100;
        ZoomDenominator = c.zoom;
        const std::vector<uint32_t> px = DrawBody(t);
        int32_t gx = 30, gy = 40;
        RotateFramePoint(1, gx, gy);
        // The drawn picture is the frame scaled by Scale / Z, so the grip lands at t + s * point.
        const int32_t s = 100 / c.zoom;
        const int x = static_cast<int>(t.x) + gx * s;
        const int y = static_cast<int>(t.y) + gy * s;
        EXPECT_EQ(px[size_t(y) * 400 + x], kGrip) << "rotation " << c.rotation << " zoom " << c.zoom;
        // The unturned spot of the grip is plain body or background now.
        if (c.rotation % 360 != 0) {
            EXPECT_NE(px[size_t(t.y + 40 * s) * 400 + size_t(t.x + 30 * s)], kGrip) << "rotation " << c.rotation;
        }
    }
}

}  // namespace
