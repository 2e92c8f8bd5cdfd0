// The depth-sorted draw list: ascending keys, equal keys newest first, links both ways, and
// freeing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "territory/DrawList.h"

namespace {

// One insertion: the sort key, plus the kind and index that name the node in Walk's output.
struct Entry {
    int32_t key;
    const char* kind;
    int32_t index;
};

// The list as (kind, index) pairs, checking the Prev links on the way.
std::vector<std::string> Walk(const DrawNode* head) {
    // Each pair is the kind followed by the index, e.g. "ob" and 12 give "ob12". Link and order
    // failures are only recorded with EXPECT, so the pairs are still returned and compared with
    // the wanted list.
    std::vector<std::string> out;
    const DrawNode* prev = nullptr;
    for (const DrawNode* n = head; n; n = n->Next) {
        // The head must have no Prev, and every later node's Prev must be the node visited just
        // before it.
        EXPECT_EQ(n->Prev, prev);
        if (prev) {
            EXPECT_LE(prev->Key, n->Key);
        }
        out.push_back(std::string(n->Kind) + std::to_string(n->Index));
        prev = n;
    }
    return out;
}

TEST(DrawListTest, NodesGoInAscendingKeyOrderNewestFirstOnATie) {
    struct Case {
        std::vector<Entry> inserts;
        std::vector<std::string> want;
        const char* what;
    };
    // The tie cases show that a new node goes in front of every node with an equal key: three
    // inserts at key 5 come out as Op2, enemy1, enemy0. In the last case keys 250 < 300 < 412
    // order enemy1, player1, enemy0.
    const std::vector<Case> cases = {
        {{{5, "enemy", 0}}, {"enemy0"}, "one node"},
        {{{5, "enemy", 0}, {3, "player", 1}, {9, "ob", 12}}, {"player1", "enemy0", "ob12"}, "head, middle, tail"},
        {{{5, "enemy", 0}, {5, "enemy", 1}, {5, "Op", 2}}, {"Op2", "enemy1", "enemy0"}, "equal keys: newest first"},
        {{{1, "enemy", 0}, {7, "enemy", 1}, {7, "player", 2}, {4, "ob", 3}, {-2, "Op", 4}},
         {"Op4", "enemy0", "ob3", "player2", "enemy1"}, "mixed"},
        {{{300, "player", 1}, {412, "enemy", 0}, {250, "enemy", 1}}, {"enemy1", "player1", "enemy0"},
         "an enemy lower on the screen than the fighter comes after it"},
    };
    for (const Case& c : cases) {
        DrawNode* head = nullptr;
        for (const Entry& e : c.inserts) InsertDrawNode(head, e.key, e.kind, e.index);
        EXPECT_EQ(Walk(head), c.want) << c.what;
        // FreeDrawList takes the head by reference and must set it to nullptr.
        FreeDrawList(head);
        EXPECT_EQ(head, nullptr) << c.what;
    }
}

TEST(DrawListTest, FreeingLeavesAnEmptyHeadAndAKindIsCutToItsField) {
    DrawNode* head = nullptr;
    FreeDrawList(head);  // an empty list stays empty
    EXPECT_EQ(head, nullptr);
    // 80 characters is longer than the node's Kind field, so the stored kind is cut to sizeof Kind
    // - 1 characters, which leaves room for the terminator.
    const std::string longKind(80, 'k');
    InsertDrawNode(head, 1, longKind.c_str(), 3);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(std::strlen(head->Kind), sizeof head->Kind - 1);
    FreeDrawList(head);
    EXPECT_EQ(head, nullptr);
}

} // namespace
