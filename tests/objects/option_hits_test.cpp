// Option hit tests: enemy shots against the line and the human fighter (strike, guard, defence
// buff, reaction lines, outside the territory), player shots against enemy slots and against
// enemy shots.
#include "ObjectsFixture.h"

#include <climits>
#include <functional>

using namespace objects_test;

namespace {

// Fixture for the hit checks. After the base setup and Field(), it puts the human fighter back
// into one grounded pose with full life and clears both defence buffs. Each test therefore starts
// from the same reach and life, and the extreme-value test restores this baseline per case by
// calling TearDown and SetUp.
class OptionHitTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Field();
        // The human fighter at (500, 400) standing on its ground line, 80x80 picture: radius 20.
        Player1.PosX = 500;
        Player1.PosY = 400;
        Player1.GroundY = 400;
        Player1.OnGround = 1;
        Player1.ImageInfo.Width = 80;
        Player1.ImageInfo.Height = 80;
        Player1.Facing = 1;
        Player1.Action = 0;
        Player1.PrevAction = 0;
        Player1.MaxLife = 1000;
        Player1.Life = 1000;
        Player1.DefenceBuffTimer = 0;
        Player2.DefenceBuffTimer = 0;
        // Every pool entry gets the same size, so whichever slot a shot takes, its reach is the
        // same.
        for (auto& i : OptionImageInfo) i = {16, 16}; // shot radius 4
    }
    // An enemy shot of "22A0" letter 'A' in WAIT at (x, y) flying with `direction`.
    static OptionObject* Shot(int32_t x, int32_t y, int32_t direction, int32_t state = OptionWait) {
        // The node is appended with size 100 and pattern 0, so it does not move during a check.
        // Its state and frame are overwritten after the append so the hit checks see a shot that
        // is already showing a picture.
        OptionObject* n = AddOption(&EnemyOptionList, "22A0", 'A', x, y, 100.0f, 0, direction, 0);
        n->State = state;
        n->Frame = 1;
        return n;
    }
    // Caches the attack file read for letter A's WAIT state in folder 22A0. By the tests below,
    // the second number decides guarding, the third is the reaction, the fourth is the damage and
    // the eighth is the counter flag.
    static void Attack(const char* values) { CacheText("22A0\\optionAWAIT_attack.txt", values); }
};

// Each case gives a reaction, a shot direction, a starting action and whether the fighter is
// airborne, and names the action the strike must leave. Every case must also cost 30 life, set a
// stun of 6, set InAction, put the shot in OptionHit and push Player2 against the shot's
// direction.
TEST_F(OptionHitTest, AnUnguardedStrikeTakesDamageAndTheReactionOfItsAttack) {
    struct Case {
        int32_t reaction, direction, startAction;
        bool air;
        int32_t want;
    } const cases[] = {
        {0, -1, 0, false, 5},   {1, -1, 0, false, 6},   {1, 1, 0, false, 24},   {2, -1, 0, false, 43},
        {3, -1, 0, false, 57},  {4, -1, 0, false, 44},  {4, -1, 44, false, 24}, {5, -1, 0, false, 45},
        {6, -1, 0, false, 24},  {6, 1, 0, false, 6},    {7, -1, 0, false, 46},  {8, -1, 0, false, 23},
        {9, -1, 0, false, 23},  {9, -1, 0, true, 83},   {10, -1, 0, true, 82},  {10, 1, 0, false, 6},
        {11, -1, 0, false, 5},  {12, -1, 7, false, 7},
    };
    // The list is freed and the fighter's life and action reset on each pass, so only one shot is
    // ever checked.
    for (const Case& c : cases) {
        FreeOptionList(&EnemyOptionList);
        Player1.Life = 1000;
        Player1.Action = c.startAction;
        Player1.PrevAction = c.startAction;
        Player1.InAction = 0;
        // Airborne cases lift the fighter 100 above its ground line and clear OnGround.
        Player1.PosY = c.air ? 300 : 400;
        Player1.OnGround = c.air ? 0 : 1;
        Attack(("6 3 " + std::to_string(c.reaction) + " 30 0 0 0 0 9").c_str());
        // The shot is 10 to the right of the fighter at x 500, well inside the fighter's radius of
        // 20 plus the shot's 4.
        OptionObject* n = Shot(510, Player1.PosY, c.direction);
        CheckOptionHitPlayer(&n);
        EXPECT_EQ(Player1.Action, c.want) << "reaction " << c.reaction;
        EXPECT_EQ(Player1.Life, 970);
        EXPECT_EQ(Player1.StunLength, 6);
        EXPECT_EQ(Player1.InAction, 1);
        EXPECT_EQ(n->State, OptionHit);
        EXPECT_EQ(Player2.PushDirection, -c.direction);
        // Midway between the fighter at 500 and the shot at 510: (500 + 510) / 2 = 505.
        EXPECT_EQ(Player2.SparkPoint[0], 505);
    }
    // A standing fighter knocked into the air leaves the ground.
    EXPECT_EQ(Player1.OnGround, 1);
    // After the loop the fighter is grounded again, because the last case was a ground case. A
    // fresh shot with reaction 2 (action 43 in the table) must clear OnGround.
    FreeOptionList(&EnemyOptionList);
    Attack("6 3 2 30 0 0 0 0 9");
    OptionObject* n = Shot(510, 400, -1);
    CheckOptionHitPlayer(&n);
    EXPECT_EQ(Player1.OnGround, 0);
}

// Appearing and vanishing shots are checked three ways. One crossing the two-point line must
// remove the whole line and cost the fighter life, though it is nowhere near the fighter. One next
// to the fighter must neither hurt it nor change its own state. One at x 1200 must be set to
// vanish.
TEST_F(OptionHitTest, OnlyWaitAndHitShotsStrikeButAnyShotBreaksTheLineAndVanishesOutside) {
    for (int32_t state : {OptionAppear, OptionVanish}) {
        FreeOptionList(&EnemyOptionList);
        Attack("6 3 1 30 0 0 0 0 9");
        Player1.Life = 1000;
        // A vertical line at x 200 from y 0 to y 300; the shot below sits at its middle, (200,
        // 150).
        FreePointList(CutLine_head);
        AddPoint(CutLine_head, 200, 0, 3);
        AddPoint(CutLine_head, 200, 300, 3);
        OptionObject* n = Shot(200, 150, -1, state);
        CheckOptionHitPlayer(&n);
        EXPECT_EQ(CutLine_head, nullptr) << state;
        EXPECT_EQ(Player1.Life, 800) << "a fifth of the maximum";
        // 5 from the fighter, so only the shot's state keeps it from striking.
        OptionObject* near = Shot(505, 400, -1, state);
        CheckOptionHitPlayer(&near);
        EXPECT_EQ(Player1.Life, 800) << state;
        EXPECT_EQ(near->State, state);
        OptionObject* outside = Shot(1200, 400, -1, state);
        CheckOptionHitPlayer(&outside);
        EXPECT_EQ(outside->State, OptionVanish);
    }
}

// InAction is held at 1 so that only the current action decides the guard. By the cases, kinds 0
// and 9 are guarded in actions 3 and 22. Kind 1 is guarded in 3, and in 22 only in the air. Kind 2
// is guarded only in 22, and kind 3 is not guarded in 3. A guarded shot costs 10 of its 30 and
// vanishes, while a struck one costs 30 and turns to OptionHit.
TEST_F(OptionHitTest, HoldingBackGuardsByAttackKind) {
    struct Case {
        int32_t kind, action;
        bool air, guarded;
    } const cases[] = {
        {0, 3, false, true},  {0, 22, false, true}, {9, 22, false, true}, {1, 3, false, true},
        {1, 22, false, false}, {1, 22, true, true},  {2, 3, false, false}, {2, 22, false, true},
        {3, 3, false, false},
    };
    for (const Case& c : cases) {
        FreeOptionList(&EnemyOptionList);
        Player1.Life = 1000;
        Player1.Action = c.action;
        Player1.InAction = 1; // no guard pose from the stick
        Player1.PosY = c.air ? 300 : 400;
        Player1.OnGround = c.air ? 0 : 1;
        Attack(("6 " + std::to_string(c.kind) + " 1 30 0 0 0 0 9").c_str());
        // The shot flies right from 5 to the fighter's right.
        OptionObject* n = Shot(505, Player1.PosY, 1);
        CheckOptionHitPlayer(&n);
        EXPECT_EQ(Player1.Life, c.guarded ? 990 : 970) << c.kind << " " << c.action << " " << c.air;
        EXPECT_EQ(n->State, c.guarded ? OptionVanish : OptionHit);
    }
}

// A negative damage in a shot's attack file (a damaged file) neither heals the fighter nor lifts
// it past its maximum, struck or guarding: the shot lands and costs nothing.
TEST_F(OptionHitTest, ANegativeDamageNeverHeals) {
    // Life 1000 checks that the fighter is never lifted past its maximum, and 900 checks that it
    // is not healed. Action 3 guards a kind 0 shot, as in the guard table.
    for (const bool guarding : {false, true}) {
        for (const int32_t life : {1000, 900}) {
            FreeOptionList(&EnemyOptionList);
            Player1.Life = life;
            Player1.Action = guarding ? 3 : 0;
            Player1.InAction = 1;
            Attack("6 0 1 -30 0 0 0 0 9");
            OptionObject* n = Shot(505, 400, 1);
            CheckOptionHitPlayer(&n);
            EXPECT_EQ(n->State, guarding ? OptionVanish : OptionHit) << guarding;
            EXPECT_EQ(Player1.Life, life) << (guarding ? "guarding" : "struck") << " at " << life;
        }
    }
}

TEST_F(OptionHitTest, TheGuardPoseAndTheCounterFlagDecideWhetherAGuardedShotFliesOn) {
    // With Stick set, the check itself must put the fighter in action 3 and set GuardHit. The
    // guarded shot costs 10 of 30.
    Player1.Stick = 1; // left, against a shot flying right
    // The eighth number is 1, the counter flag that leaves the guarded shot in WAIT.
    Attack("6 0 1 30 0 0 0 1 9");
    OptionObject* n = Shot(505, 400, 1);
    CheckOptionHitPlayer(&n);
    EXPECT_EQ(Player1.Action, 3);
    EXPECT_EQ(Player1.GuardHit, 1);
    EXPECT_EQ(Player1.Life, 990);
    EXPECT_EQ(n->State, OptionWait) << "an odd counter flag keeps the shot";
    // The same node is checked again and still lands, so each check of a shot that is kept costs
    // another 10.
    CheckOptionHitPlayer(&n);
    EXPECT_EQ(Player1.Life, 980) << "and it strikes again";
}

// With a running defence buff, the strike still costs the full 30. The fighter keeps its action 1,
// InAction stays clear, FrameCounter drops from 4 to 3 and the stun is 3 rather than the 6 of an
// ordinary strike.
TEST_F(OptionHitTest, TheDefenceBuffTakesTheReactionBackButNotTheDamage) {
    Player1.DefenceBuffTimer = 50;
    Player1.Action = 1;
    Player1.PrevAction = 1;
    Player1.FrameCounter = 4;
    Attack("9 3 1 30 0 0 0 0 9");
    OptionObject* n = Shot(505, 400, -1);
    CheckOptionHitPlayer(&n);
    EXPECT_EQ(Player1.Action, 1);
    EXPECT_EQ(Player1.InAction, 0);
    EXPECT_EQ(Player1.FrameCounter, 3);
    EXPECT_EQ(Player1.StunLength, 3);
    EXPECT_EQ(Player1.Life, 970);
}

// A kind 0 shot guarded in action 3 costs 10. The reaction line cached for the same state and
// letter then runs as well: action 46, walk speed from 5 to 4 and a slow timer of 200.
TEST_F(OptionHitTest, TheReactionLineActsAfterAGuardedStrikeToo) {
    Player1.Action = 3;
    Player1.InAction = 1;
    Attack("6 0 1 30 0 0 0 0 9");
    CacheText("22A0\\optionAWAIT_ept_001.txt", "0 0 0 0 0 7 2 0");
    Player1.WalkSpeed = 5;
    OptionObject* n = Shot(505, 400, -1);
    CheckOptionHitPlayer(&n);
    EXPECT_EQ(Player1.Life, 990);
    EXPECT_EQ(Player1.Action, 46);
    EXPECT_EQ(Player1.WalkSpeed, 4);
    EXPECT_EQ(Player1.SlowTimer, 200);
}

TEST_F(OptionHitTest, WithPlayerTwoHumanTheTimeStopIsPlayerOnes) {
    // Player2 becomes the struck fighter and takes Player1's usual place. Player1 moves to x 0,
    // out of the shot's reach.
    HumanSide = 2;
    Player2.PosX = 500;
    Player2.PosY = 400;
    Player2.GroundY = 400;
    Player2.OnGround = 1;
    Player2.ImageInfo.Width = 80;
    Player2.ImageInfo.Height = 80;
    Player2.Life = 1000;
    Player1.PosX = 0;
    Player1.Gauge = 321;
    Attack("6 3 1 30 0 0 0 0 9");
    CacheText("22A0\\optionAWAIT_ept_001.txt", "0 0 0 0 0 0 1 0");
    OptionObject* n = Shot(505, 400, -1);
    CheckOptionHitPlayer(&n);
    EXPECT_EQ(Player2.Life, 970);
    // The reaction line here must copy Player1's gauge of 321 into Player1's own Freeze, though
    // Player2 is struck.
    EXPECT_EQ(Player1.Freeze, 321);
    EXPECT_EQ(Player2.Action, 0) << "the time stop clears the struck fighter's action";
}

// The enemy's life of 500030 less the damage of 30 leaves 500000, which must give action 33 with
// Tick reset. The combo counters take the hit and its damage.
TEST_F(OptionHitTest, APlayerShotKnocksOutAnEnemyWhoseLifeItMatches) {
    EnemySlot& e = EnemySlots[0];
    e.Kind = 21;
    e.Pos.X = 300;
    e.Pos.Y = 300;
    e.GroundY = 300;
    e.Scale = 100;
    e.ImageInfo.Width = 80;
    e.ImageInfo.Height = 80;
    e.Life = 500030;
    e.Action = 0;
    e.Facing = 1;
    CacheText("1A0\\optionAWAIT_attack.txt", "4 0 1 30 0 0 0 0 9");
    // 10 to the right of the enemy and flying left.
    OptionObject* n = AddOption(&PlayerOptionList, "1A0", 'A', 310, 300, 100.0f, 0, -1, 0);
    n->State = OptionWait;
    n->Frame = 1;
    CheckOptionHitEnemy(&n, 0);
    EXPECT_EQ(e.Life, 500000);
    EXPECT_EQ(e.Action, 33);
    EXPECT_EQ(e.Tick, 0);
    EXPECT_EQ(n->State, OptionHit);
    EXPECT_EQ(Player1.ComboCount, 1);
    EXPECT_EQ(Player1.ComboDamage, 30);
    // A lesser hit takes its damage and the reaction; the reaction line may replace it.
    e.Life = 500100;
    // The first check left the node in OptionHit, so this second check reads the HIT state's
    // attack and reaction files; that is why they are cached. HitInProgress makes the second hit
    // add to the combo, giving 2.
    e.Action = 0;
    CacheText("1A0\\optionAHIT_attack.txt", "4 0 1 30 0 0 0 0 9");
    CacheText("1A0\\optionAHIT_ept_001.txt", "0 0 0 0 0 5 0 0");
    Player1.HitInProgress = 1;
    CheckOptionHitEnemy(&n, 0);
    EXPECT_EQ(e.Life, 500070);
    EXPECT_EQ(e.Action, 45);
    EXPECT_EQ(Player1.ComboCount, 2);
    // Out of reach: nothing.
    n->X = 900;
    CheckOptionHitEnemy(&n, 0);
    EXPECT_EQ(e.Life, 500070);
}

TEST_F(OptionHitTest, APlayerShotStrikesLiveEnemyShotsOnly) {
    // All four targets go on the enemy list. The gone one must stay gone, the two within 5 pixels
    // of the player shot become Hit, and the one at (600, 600) stays in WAIT.
    OptionObject* gone = Shot(300, 300, 1, OptionGone);
    OptionObject* live1 = Shot(305, 300, 1);
    OptionObject* live2 = Shot(300, 305, 1);
    OptionObject* far = Shot(600, 600, 1);
    // The player shot at (300, 300) is checked once against the whole enemy list, and it turns to
    // Hit itself.
    OptionObject* n = AddOption(&PlayerOptionList, "1A0", 'A', 300, 300, 100.0f, 0, 1, 0);
    n->State = OptionWait;
    CheckOptionHitOption(&n);
    EXPECT_EQ(gone->State, OptionGone);
    EXPECT_EQ(live1->State, OptionHit);
    EXPECT_EQ(live2->State, OptionHit);
    EXPECT_EQ(far->State, OptionWait);
    EXPECT_EQ(n->State, OptionHit);
    EXPECT_EQ(Player1.ComboCount, 1) << "counted anew for each hit while no hit is in progress";
}

// Places at the int range's edges and extreme attack values: the tests measure, halve and
// subtract in 64 bits and keep the results at the range's edge, never wrapping (the sanitizer
// build stops on any overflow). Ordinary values are covered by the tests above.
TEST_F(OptionHitTest, ExtremePlacesAndDamagesStayInTheIntRange) {
    // The 32-bit limits used for places, scales and damages below.
    static constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
    // Each case has a name for the failure trace, a run that builds and checks a scene, and a
    // check of the results.
    struct Case {
        const char* what;
        std::function<void()> run;
        std::function<void()> check;
    };
    // Puts a kind 21 enemy in slot 0 on its own ground line at (x, y) with life 50100. A 30-damage
    // hit leaves 50070, and a large hit stops at 50000 with action 33.
    auto enemyAt = [](int32_t x, int32_t y, int32_t scale) {
        EnemySlot& e = EnemySlots[0];
        e.Kind = 21;
        e.Pos.X = x;
        e.Pos.Y = y;
        e.GroundY = y;
        e.Scale = scale;
        e.ImageInfo.Width = 80;
        e.ImageInfo.Height = 80;
        e.Life = 5 * 10000 + 100;
        e.Action = 0;
        e.Facing = 1;
    };
    // A player shot flying left in WAIT at frame 1, mirroring Shot for the player list.
    auto playerShot = [](int32_t x, int32_t y) {
        OptionObject* n = AddOption(&PlayerOptionList, "1A0", 'A', x, y, 100.0f, 0, -1, 0);
        n->State = OptionWait;
        n->Frame = 1;
        return n;
    };
    const Case cases[] = {
        {"an enemy shot on the fighter, both at the far corner, breaking the line and striking with the least damage",
         [&] {
             AddPoint(CutLine_head, 100, 400, 2);
             Player1.PosX = kMax;
             Player1.PosY = kMax;
             Player1.GroundY = kMax;
             // Damage is INT32_MIN. The reaction 0 on a shot flying left gives action 5, as in the
             // first case of the strike table.
             Attack("6 3 0 -2147483648 0 0 0 0 9");
             OptionObject* n = Shot(kMax, kMax, -1);
             CheckOptionHitPlayer(&n);
         },
         [] {
             EXPECT_EQ(Player1.Life, 1000);  // a negative damage never heals
             EXPECT_EQ(Player2.SparkPoint[0], kMax);
             EXPECT_EQ(Player2.SparkPoint[1], kMax);
             EXPECT_EQ(Player1.Action, 5);
             EXPECT_EQ(EnemyOptionList->State, OptionVanish);  // struck, then outside the territory
         }},
        {"an enemy shot at one end of the range and the fighter at the other",
         [&] {
             // The fighter is at one corner of the int range and the shot at the other. The gap
             // between them does not fit in 32 bits, and the fighter must be left untouched.
             Player1.PosX = kMin;
             Player1.PosY = kMin;
             Player1.GroundY = kMin;
             Attack("6 3 0 30 0 0 0 0 9");
             OptionObject* n = Shot(kMax, kMax, -1);
             CheckOptionHitPlayer(&n);
         },
         [] {
             EXPECT_EQ(Player1.Life, 1000);
             EXPECT_EQ(Player1.Action, 0);
         }},
        {"a guarded shot of the least damage on a fighter of nearly the most life",
         [&] {
             // Life sits just below INT32_MAX, so any sum that heals would leave the int range.
             Player1.Life = 2000000000;
             Player1.Stick = 2;  // holding back against a shot from the right
             Attack("6 0 0 -2147483648 0 0 0 0 9");
             OptionObject* n = Shot(510, 400, -1);
             CheckOptionHitPlayer(&n);
         },
         [] {
             EXPECT_EQ(Player1.GuardHit, 1);
             EXPECT_EQ(Player1.Life, 2000000000);  // a negative damage never heals
         }},
        {"a fighter of the largest scale meets a shot",
         [&] {
             // The fighter's radius is derived from Scale, so the largest scale must not overflow.
             // A shot 400 away then strikes for the full 30.
             Player1.Scale = kMax;
             Attack("6 3 0 30 0 0 0 0 9");
             OptionObject* n = Shot(900, 400, -1);  // 400 away: inside the giant's radius
             CheckOptionHitPlayer(&n);
         },
         [] { EXPECT_EQ(Player1.Life, 970); }},
        {"a player shot with the least damage on an enemy at the far corner",
         [&] {
             // Enemy and shot both sit at the far corner. The enemy's life must stay at 50100,
             // while ComboDamage records INT32_MIN.
             enemyAt(kMax, kMax, 100);
             CacheText("1A0\\optionAWAIT_attack.txt", "4 0 1 -2147483648 0 0 0 0 9");
             OptionObject* n = playerShot(kMax, kMax);
             CheckOptionHitEnemy(&n, 0);
         },
         [] {
             EXPECT_EQ(EnemySlots[0].Life, 5 * 10000 + 100);  // neither healed nor wrapped
             EXPECT_EQ(Player1.SparkPoint[0], kMax);
             EXPECT_EQ(Player1.ComboDamage, kMin);
         }},
        {"a player shot with the most damage while the combo has damage already",
         [&] {
             enemyAt(300, 300, 100);
             // The existing combo damage of 5 plus INT32_MAX is held at INT32_MAX. The enemy's
             // life falls from 50100 to 50000 with action 33, as in the matching knock-out test.
             Player1.ComboDamage = 5;
             Player1.HitInProgress = 1;
             CacheText("1A0\\optionAWAIT_attack.txt", "4 0 1 2147483647 0 0 0 0 9");
             OptionObject* n = playerShot(310, 300);
             CheckOptionHitEnemy(&n, 0);
         },
         [] {
             EXPECT_EQ(EnemySlots[0].Life, 5 * 10000);
             EXPECT_EQ(EnemySlots[0].Action, 33);
             EXPECT_EQ(Player1.ComboDamage, kMax);
         }},
        {"a player shot on an enemy of the largest scale",
         [&] {
             // The largest enemy scale, struck from 600 away, still takes 30: 50100 to 50070.
             enemyAt(300, 300, kMax);
             CacheText("1A0\\optionAWAIT_attack.txt", "4 0 1 30 0 0 0 0 9");
             OptionObject* n = playerShot(900, 300);
             CheckOptionHitEnemy(&n, 0);
         },
         [] { EXPECT_EQ(EnemySlots[0].Life, 5 * 10000 + 70); }},
        {"a player shot meeting an enemy shot at the far corner",
         [&] {
             // The enemy shot is the only node on the enemy list, so its state is read through the
             // list's head.
             Shot(kMax, kMax, 1);
             OptionObject* n = playerShot(kMax, kMax);
             CheckOptionHitOption(&n);
         },
         [] {
             EXPECT_EQ(Player1.SparkPoint[0], kMax);
             EXPECT_EQ(Player1.SparkPoint[1], kMax);
             EXPECT_EQ(EnemyOptionList->State, OptionHit);
         }},
        {"a player shot and an enemy shot at opposite ends of the range",
         [&] {
             // The two shots lie at opposite ends of the range, so the enemy shot must stay in
             // WAIT.
             Shot(kMin, kMin, 1);
             OptionObject* n = playerShot(kMax, kMax);
             CheckOptionHitOption(&n);
         },
         [] { EXPECT_EQ(EnemyOptionList->State, OptionWait); }},
    };
    // TearDown followed by SetUp restores the fixture's globals between cases. SCOPED_TRACE tags
    // every failure with the case's name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.run();
        c.check();
    }
}

} // namespace
