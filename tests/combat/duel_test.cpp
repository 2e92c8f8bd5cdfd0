// Two fighters trading attacks through the real order of a round tick.
#include "CombatFixture.h"

#include "harness/HitDuel.h"

namespace {

class DuelTest : public combat_test::CombatTest {
protected:
    void TearDown() override {
        harness::TearDownHitDuel();
        CombatTest::TearDown();
    }
};

TEST_F(DuelTest, SixHundredTicksOfTradedAttacksLoseWhatIsDealt) {
    harness::SetUpHitDuel(30);
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 214013u + 2531011u;
        return (seed >> 16) & 0x7fff;
    };
    int64_t lost = 0, dealt = 0;
    int hits = 0, guards = 0;
    for (int t = 0; t < 600; ++t) {
        const int32_t before[3] = {0, Player1.Life, Player2.Life};
        const uint8_t guardBefore[3] = {0, Player1.GuardHit, Player2.GuardHit};
        harness::HitDuelTick(t, [&](int side, int) {
            harness::HitDuelInput in;
            const uint32_t r = next() % 10;
            static const int32_t kAttacks[4] = {7, 8, 10, 11};
            if (r < 4) in.Attack = kAttacks[r];
            if (r == 5) in.Stick = Fighter(side).Facing == 1 ? 2 : 1;       // back: guard
            if (r == 6) in.Stick = Fighter(side).Facing == 1 ? 21 : 20;     // down-back
            return in;
        });
        for (int side = 1; side <= 2; ++side) {
            FighterState& d = Fighter(side);
            const int32_t loss = before[side] - d.Life;
            if (loss != 0) {
                ++hits;
                lost += loss;
                dealt += OtherFighter(side).Damage;
            }
            if (d.GuardHit != 0 && guardBefore[side] == 0) ++guards;
            d.GuardHit = 0;
        }
        // Keep the fighters within reach, as walking forward would; refill life so the duel goes on.
        if (Player2.PosX - Player1.PosX > 40 || Player2.PosX - Player1.PosX < 10) {
            Player1.PosX = 497;
            Player2.PosX = 527;
        }
        for (int side = 1; side <= 2; ++side)
            if (Fighter(side).Life < 200) Fighter(side).Life = 2000;
    }
    EXPECT_GT(hits, 20);
    EXPECT_EQ(lost, dealt);
    RecordProperty("hits", hits);
    RecordProperty("guards", guards);
}

}  // namespace
