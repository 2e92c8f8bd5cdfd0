// Option object lists: slots on append, the full list, the node step with its repeat lines and
// state changes, the time stop and the colour modes.
#include <vector>

#include "ObjectsFixture.h"
#include "render/Hud.h"
#include "territory/Round.h"

using namespace objects_test;

namespace {

class OptionListTest : public ObjectsTest {};

OptionObject* Add(OptionObject** list, int32_t pattern = 0) {
    return AddOption(list, "3A0", 'B', 100, 100, 100.0f, 0, 1, pattern);
}

std::vector<int32_t> Slots(const OptionObject* head) {
    std::vector<int32_t> v;
    for (const OptionObject* p = head; p; p = p->Next) v.push_back(p->Slot);
    return v;
}

TEST_F(OptionListTest, SlotsFollowThePlaceBehindWhichANodeIsAppended) {
    for (int i = 0; i < 12; ++i) Add(&EnemyOptionList);
    EXPECT_EQ(Slots(EnemyOptionList), (std::vector<int32_t>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    const OptionObject* first = EnemyOptionList;
    EXPECT_EQ(first->State, OptionAppear);
    EXPECT_EQ(first->Frame, 0);
    EXPECT_EQ(first->X, 100);
    EXPECT_EQ(first->StartX, 100);
    EXPECT_EQ(first->CentreY, 100);
    EXPECT_EQ(first->Prev, nullptr);
    EXPECT_EQ(first->Next->Prev, first);
}

TEST_F(OptionListTest, AThirteenthNodeTakesTheTwelfthPlaceAndTheDroppedNodeIsFreed) {
    for (int i = 0; i < 12; ++i) Add(&EnemyOptionList);
    OptionObject* newest = AddOption(&EnemyOptionList, "21A0", 'C', 5, 6, 50.0f, 0, -1, 3);
    EXPECT_EQ(CountOptions(EnemyOptionList), 12);
    const OptionObject* last = EnemyOptionList;
    while (last->Next) last = last->Next;
    EXPECT_EQ(last, newest);
    EXPECT_EQ(newest->Slot, 10);
    EXPECT_EQ(newest->Prev->Slot, 9);
    // A few more on the full list, then one step and a free: the sanitizer build checks that
    // every dropped node went back.
    for (int i = 0; i < 5; ++i) Add(&EnemyOptionList);
    EXPECT_EQ(CountOptions(EnemyOptionList), 12);
    OptionObject* node = EnemyOptionList;
    UpdateOption(&EnemyOptionList, &node);
    FreeOptionList(&EnemyOptionList);
    EXPECT_EQ(EnemyOptionList, nullptr);
    FreeOptionList(&EnemyOptionList); // an empty list stays empty
    EXPECT_EQ(EnemyOptionList, nullptr);
}

TEST_F(OptionListTest, ANodeDroppedByItsOwnChildStaysUsableUntilItsStepEnds) {
    // Eleven still nodes, then a burst as the twelfth: at age 5 its child replaces it.
    for (int i = 0; i < 11; ++i) Add(&EnemyOptionList);
    OptionObject* burst = Add(&EnemyOptionList, 26);
    EnemySlots[0].Kind = 21;
    burst->Age = 4;
    OptionObject* node = burst;
    UpdateOption(&EnemyOptionList, &node);
    ASSERT_EQ(node, burst);
    EXPECT_EQ(burst->Age, 5);          // still readable: it is kept until the next step
    EXPECT_EQ(burst->Next, nullptr);   // and no longer on the list
    EXPECT_EQ(CountOptions(EnemyOptionList), 12);
    const OptionObject* last = EnemyOptionList;
    while (last->Next) last = last->Next;
    EXPECT_EQ(last->Pattern, 22);
    EXPECT_STREQ(last->Folder, "21A0");
}

// Pictures 1..6 of the WAIT state, picture n being n pixels wide, so the pool entry's width
// tells the frame shown.
void CacheWaitPictures() {
    for (int f = 1; f <= 6; ++f) {
        char path[64];
        std::snprintf(path, sizeof path, "3A0\\optionBWAIT_%03d.abdc", f);
        CacheText(path, Picture(f, 4));
    }
}

std::vector<int32_t> FramesShown(OptionObject* node, int ticks) {
    std::vector<int32_t> shown;
    for (int i = 0; i < ticks; ++i) {
        UpdateOption(&EnemyOptionList, &node);
        shown.push_back(OptionImageInfo[node->Slot].Width);
    }
    return shown;
}

TEST_F(OptionListTest, RepeatLinesJumpBackAndAForwardTargetNeedsACountAbove100) {
    CacheWaitPictures();
    struct Case {
        const char* line;
        std::vector<int32_t> shown;
    } const cases[] = {
        {"3 2", {5, 4, 5, 4, 5, 6}},
        {"9 2", {5, 6}},
        {"3", {5, 6}},     // count missing: 0
    };
    for (const Case& c : cases) {
        CacheText("3A0\\optionBWAIT_repeat_005.txt", c.line);
        OptionObject* node = Add(&EnemyOptionList);
        node->State = OptionWait;
        node->Frame = 4;
        EXPECT_EQ(FramesShown(node, static_cast<int>(c.shown.size())), c.shown) << c.line;
        FreeOptionList(&EnemyOptionList);
    }
}

TEST_F(OptionListTest, ANodeWithoutPicturesEndsOnItsThirdTickAndTheWalkFreesTheList) {
    OptionObject* node = Add(&EnemyOptionList);
    const int32_t states[] = {OptionWait, OptionVanish, OptionGone};
    for (int32_t expected : states) {
        OptionObject* n = node;
        UpdateOption(&EnemyOptionList, &n);
        EXPECT_EQ(node->State, expected);
    }
    // The round's walk, from a fresh node: gone on the third tick, list freed on that tick.
    FreeOptionList(&EnemyOptionList);
    Add(&EnemyOptionList);
    Player1.Action = 94;
    Player2.Action = 94;
    UpdateFighters();
    UpdateFighters();
    ASSERT_NE(EnemyOptionList, nullptr);
    UpdateFighters();
    EXPECT_EQ(EnemyOptionList, nullptr);
}

TEST_F(OptionListTest, DuringATimeStopEnemyShotsHoldWhileTheItemsShotsMoveOn) {
    OptionObject* enemy = Add(&EnemyOptionList, 2);
    OptionObject* mine = Add(&PlayerOptionList, 2);
    enemy->State = mine->State = OptionWait;
    enemy->Frame = 1;
    CacheWaitPictures();
    Player2.Freeze = 100;
    for (int i = 0; i < 3; ++i) {
        OptionObject* e = enemy;
        OptionObject* m = mine;
        UpdateOption(&EnemyOptionList, &e);
        UpdateOption(&PlayerOptionList, &m);
    }
    EXPECT_EQ(enemy->Y, 100);
    EXPECT_EQ(enemy->Age, 0);
    EXPECT_EQ(enemy->Frame, 1);
    EXPECT_EQ(enemy->State, OptionWait);
    EXPECT_EQ(mine->Age, 3);
    EXPECT_EQ(mine->Y, 130); // pattern 2: 10.24 x age pixels down
    Player2.Freeze = 0;
    OptionObject* e = enemy;
    UpdateOption(&EnemyOptionList, &e);
    EXPECT_EQ(enemy->Age, 1);
    EXPECT_EQ(enemy->Y, 110);
}

TEST_F(OptionListTest, ColourModesRampWithAgeAndModeTenIsWhite) {
    struct Case {
        int32_t mode, age;
        uint8_t r, g, b;
    } const cases[] = {
        {0, 0, 0, 0, 0},       {0, 10, 100, 0, 0},   {1, 26, 255, 130, 0}, {2, 51, 255, 255, 0},
        {3, 3, 0, 30, 0},      {4, 2, 0, 20, 10},    {5, 2, 0, 10, 20},    {6, 30, 0, 0, 255},
        {7, 26, 130, 0, 255},  {8, 4, 40, 0, 20},    {10, 0, 255, 255, 255}, {25, 3, 255, 255, 255},
    };
    for (const Case& c : cases) {
        uint8_t r, g, b;
        OptionColour(c.mode, c.age, r, g, b);
        EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{c.r, c.g, c.b})) << c.mode << " " << c.age;
    }
    // Mode 9: random channels kept within a byte even for old nodes.
    FrameRandom = 30000;
    ClockSeconds = 40000;
    uint8_t r, g, b;
    OptionColour(9, 100000, r, g, b);
    EXPECT_EQ(r, 30000 % 255);
    EXPECT_EQ(g, (int64_t(100000) * 30000) % 255);
    EXPECT_EQ(b, 0); // negative remainder clamps to 0
    ClockSeconds = 0;
}

TEST_F(OptionListTest, DeleteOptionUnlinksOneEnemyNode) {
    OptionObject* a = Add(&EnemyOptionList);
    OptionObject* b = Add(&EnemyOptionList);
    OptionObject* c = Add(&EnemyOptionList);
    OptionObject* ref = b;
    DeleteOption(&ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(a->Next, c);
    EXPECT_EQ(c->Prev, a);
    ref = a;
    DeleteOption(&ref);
    EXPECT_EQ(EnemyOptionList, c);
}

} // namespace
