// The sample title sheet's moving parts: each part file cuts a cell of the sheet, and the title
// screen draws that cell over its backdrop. A cell must hold its whole shape (nothing cut off at
// its edges) and be clear around it (no black box behind the shape).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "sampledata/Samples.h"

namespace {

bool Clear(const sampledata::Canvas& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.W || y >= c.H) return true;
    return (c.At(x, y) >> 24) == 0;
}

TEST(SampleTitleSheet, EveryPartCellHoldsItsWholeShapeOnAClearGround) {
    const sampledata::Canvas sheet = SampleTitleSheet();
    int cells = 0;
    for (const sampledata::PackMember& m : SampleTitleTexts()) {
        if (m.Name.rfind("stage_", 0) != 0) continue;
        int x = 0, y = 0, l = 0, t = 0, r = 0, b = 0;
        ASSERT_EQ(std::sscanf(m.Bytes.c_str(), "%d %d %d %d %d %d", &x, &y, &l, &t, &r, &b), 6) << m.Name;
        ++cells;
        SCOPED_TRACE(m.Name);
        // The corners inside the cell are clear.
        EXPECT_TRUE(Clear(sheet, l, t));
        EXPECT_TRUE(Clear(sheet, r - 1, t));
        EXPECT_TRUE(Clear(sheet, l, b - 1));
        EXPECT_TRUE(Clear(sheet, r - 1, b - 1));
        // The ring just outside the cell is clear: no part of the shape was cut off.
        for (int i = l - 1; i <= r; ++i) {
            EXPECT_TRUE(Clear(sheet, i, t - 1)) << "above at x " << i;
            EXPECT_TRUE(Clear(sheet, i, b)) << "below at x " << i;
        }
        for (int j = t - 1; j <= b; ++j) {
            EXPECT_TRUE(Clear(sheet, l - 1, j)) << "left at y " << j;
            EXPECT_TRUE(Clear(sheet, r, j)) << "right at y " << j;
        }
    }
    EXPECT_GT(cells, 0);
}

} // namespace
