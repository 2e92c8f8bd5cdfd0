// Two fighters trading attacks through the game's own fight tick.
#include "CombatFixture.h"

#include "flow/FightRound.h"
#include "harness/HitDuel.h"

namespace {

class DuelTest : public combat_test::CombatTest {
protected:
    void TearDown() override {
        harness::TearDownHitDuel();
        CombatTest::TearDown();
    }
};

int32_t Gap() {
    const int32_t d = Player2.PosX - Player1.PosX;
    return d < 0 ? -d : d;
}

TEST_F(DuelTest, SixHundredTicksOfTradedAttacksLoseWhatIsDealt) {
    // Both stand as close as the push between them lets them; a side that is pushed or steps out
    // of reach walks back in.
    harness::SetUpHitDuel();
    const int32_t close = Gap();
    constexpr int32_t kSlack = 20;
    struct Guard {
        int ticks = 0;
        bool low = false;
    } guard[3];
    constexpr int kGuardHold = 15;
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 214013u + 2531011u;
        return (seed >> 16) & 0x7fff;
    };
    int64_t lost = 0, dealt = 0;
    int hits = 0, guards = 0, t = 0;
    for (; t < 600 && FightRoundWinner() == 0; ++t) {
        const int32_t before[3] = {0, Player1.Life, Player2.Life};
        const uint8_t guardBefore[3] = {0, Player1.GuardHit, Player2.GuardHit};
        harness::HitDuelTick(t, [&](int side, int) {
            harness::HitDuelInput in;
            const uint32_t r = next() % 10;
            static const int32_t kAttacks[4] = {7, 8, 10, 11};
            const int back = Fighter(side).PosX > OtherFighter(side).PosX ? 1 : -1;
            Guard& g = guard[side];
            if (g.ticks == 0) {
                if (r < 4) in.Attack = kAttacks[r];
                // A guard, standing or crouching, held as long as a person holds it.
                if (r == 5 || r == 6) g = Guard{kGuardHold, r == 6};
            }
            if (g.ticks > 0) {
                --g.ticks;
                in.StickX = back;
                in.StickY = g.low ? 1 : 0;
            }
            // Pushed or stepped out of reach: walk back in.
            if (Gap() > close + kSlack) {
                g.ticks = 0;
                in.StickX = -back;
                in.StickY = 0;
            }
            return in;
        });
        for (int side = 1; side <= 2; ++side) {
            const FighterState& d = Fighter(side);
            const int32_t loss = before[side] - d.Life;
            if (loss != 0) {
                ++hits;
                lost += loss;
                dealt += OtherFighter(side).Damage;
            }
            // A guarded plain attack takes no life.
            if (d.GuardHit != 0 && guardBefore[side] == 0) {
                ++guards;
                EXPECT_EQ(loss, 0) << "tick " << t << " side " << side;
            }
        }
    }
    EXPECT_GT(hits, 20);
    EXPECT_GT(guards, 0);
    EXPECT_EQ(lost, dealt);
    RecordProperty("hits", hits);
    RecordProperty("guards", guards);
}

}  // namespace
