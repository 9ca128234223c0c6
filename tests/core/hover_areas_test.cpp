// The day cells the pointer can rest on tile the grid at every DPI: each
// pixel of the grid is in exactly one cell, the one whose number and
// today's circle are drawn there, and nothing outside the grid is a cell.
#include <gtest/gtest.h>

#include "core/hover_areas.h"

namespace {

int At(int dpi, int layoutPixels) { return static_cast<int>(layoutPixels * dpi / 96.0 + 0.5); }

TEST(DayCellAt, TilesTheGridAtEveryDpi) {
    for (const int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        const DpiScale scale{dpi};
        // The grid's span: column 0 starts at 9, column 6 ends at 205; row 0
        // starts at 53, row 5 ends at 173 (layout pixels).
        const int left = At(dpi, 9), right = At(dpi, 205), top = At(dpi, 53), bottom = At(dpi, 173);
        int counts[gridRows * gridColumns] = {};
        for (int y = top - 3; y < bottom + 3; ++y) {
            for (int x = left - 3; x < right + 3; ++x) {
                const std::int32_t cell = DayCellAt(scale, x, y);
                const bool inGrid = x >= left && x < right && y >= top && y < bottom;
                ASSERT_EQ(cell != noCell, inGrid) << x << ", " << y;
                if (cell == noCell) continue;
                const Box box = scale(DayCellBox(cell));
                ASSERT_TRUE(x >= box.left && x < box.right && y >= box.top && y < box.bottom)
                    << x << ", " << y << " in cell " << cell;
                ++counts[cell];
            }
        }
        for (int cell = 0; cell < gridRows * gridColumns; ++cell) {
            const int row = cell / gridColumns, column = cell % gridColumns;
            SCOPED_TRACE(cell);
            EXPECT_GT(counts[cell], 0);
            // The day's number and the centre of today's circle are in its cell.
            EXPECT_EQ(DayCellAt(scale, At(dpi, 28 * column + 15), At(dpi, 20 * row + 55)), cell);
            EXPECT_EQ(DayCellAt(scale, At(dpi, 28 * column + 23), At(dpi, 20 * row + 63)), cell);
        }
    }
}

TEST(DayCellAt, NothingOutsideTheGridIsACell) {
    const struct {
        const char* where;
        int x, y;
    } points[] = {{"the heading", 60, 15},   {"the weekday bar", 100, 40},
                  {"the lower bar", 100, 205}, {"the time", 60, 225},
                  {"the clock", 350, 120},    {"far off", -5000, 20000}};
    for (const auto& point : points) {
        SCOPED_TRACE(point.where);
        EXPECT_EQ(DayCellAt({}, point.x, point.y), noCell);
        EXPECT_EQ(DayCellAt({192}, point.x * 2, point.y * 2), noCell);
    }
}

}  // namespace
