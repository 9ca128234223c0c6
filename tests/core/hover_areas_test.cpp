// The day cells the pointer can rest on tile the grid wherever the picture
// is and at every scale: each pixel of the grid is in exactly one cell, the
// one whose number and today's circle are drawn there, and nothing outside
// the grid is a cell.
#include <gtest/gtest.h>

#include "core/hover_areas.h"

namespace {

// The program's rounding worked out independently: to the nearest pixel.
int At(int dpi, int layoutPixels) { return static_cast<int>(layoutPixels * dpi / 96.0 + 0.5); }

// The picture at the corner and off it, at the DPIs of common displays and
// at the scales of a large window.
const PicturePlace places[] = {
    {DpiScale{96}, 0, 0},    {DpiScale{120}, 0, 0},  {DpiScale{144}, 0, 0},
    {DpiScale{192}, 0, 0},   {DpiScale{96}, 259, 0}, {DpiScale{379}, 0, 1},
    {DpiScale{764}, 2, 73},
};

TEST(DayCellAt, TilesTheGridAtEveryScaleAndOffset) {
    for (const PicturePlace& place : places) {
        const int dpi = place.scale.dpi;
        SCOPED_TRACE(testing::Message() << dpi << " at " << place.left << ", " << place.top);
        // From twice the layout's size the rows are 24 high from 55.
        const Box grid = dpi >= 192 ? Box{9, 55, 205, 199} : Box{9, 53, 205, 173};
        const int left = place.left + At(dpi, grid.left);
        const int right = place.left + At(dpi, grid.right);
        const int top = place.top + At(dpi, grid.top);
        const int bottom = place.top + At(dpi, grid.bottom);
        int counts[gridCells] = {};
        const int step = dpi > 200 ? 3 : 1;  // every pixel would be slow at 8x
        for (int y = top - 3; y < bottom + 3; y += step) {
            for (int x = left - 3; x < right + 3; x += step) {
                const std::int32_t cell = DayCellAt(place, x, y);
                const bool inGrid = x >= left && x < right && y >= top && y < bottom;
                ASSERT_EQ(cell != noCell, inGrid) << x << ", " << y;
                if (cell == noCell) continue;
                const Box box = place(DayCellBox(cell, CellLayoutAt(place.scale)));
                ASSERT_TRUE(x >= box.left && x < box.right && y >= box.top && y < box.bottom)
                    << x << ", " << y << " in cell " << cell;
                ++counts[cell];
            }
        }
        for (int cell = 0; cell < gridCells; ++cell) {
            SCOPED_TRACE(cell);
            EXPECT_GT(counts[cell], 0);
        }
    }
}

// At the corners of each cell: the top-left pixel is the cell's, the one
// above and the one to the left are its neighbours' (or none), and the
// day's number and the centre of today's circle are in it.
TEST(DayCellAt, TheCornersOfEachCellAtSeveralScales) {
    for (const PicturePlace& place : places) {
        const int dpi = place.scale.dpi;
        SCOPED_TRACE(testing::Message() << dpi << " at " << place.left << ", " << place.top);
        for (int cell = 0; cell < gridCells; ++cell) {
            SCOPED_TRACE(cell);
            const int row = cell / gridColumns, column = cell % gridColumns;
            const int gridTop = dpi >= 192 ? 55 : 53, rowHeight = dpi >= 192 ? 24 : 20;
            const int x = place.left + At(dpi, 9 + 28 * column);
            const int y = place.top + At(dpi, gridTop + rowHeight * row);
            const int xEnd = place.left + At(dpi, 9 + 28 * (column + 1));
            const int yEnd = place.top + At(dpi, gridTop + rowHeight * (row + 1));
            EXPECT_EQ(DayCellAt(place, x, y), cell);
            EXPECT_EQ(DayCellAt(place, xEnd - 1, yEnd - 1), cell);
            EXPECT_EQ(DayCellAt(place, x - 1, y), column == 0 ? noCell : cell - 1);
            EXPECT_EQ(DayCellAt(place, x, y - 1), row == 0 ? noCell : cell - gridColumns);
            EXPECT_EQ(DayCellAt(place, xEnd, yEnd),
                      column == gridColumns - 1 || row == gridRows - 1 ? noCell
                                                                       : cell + gridColumns + 1);
            // The number's digits and, without notes, the centre of today's
            // circle; with notes, the second note line's middle.
            EXPECT_EQ(DayCellAt(place, place.left + At(dpi, 28 * column + 15),
                                place.top + At(dpi, gridTop + rowHeight * row + 2)),
                      cell);
            EXPECT_EQ(DayCellAt(place, place.left + At(dpi, 28 * column + 23),
                                place.top + At(dpi, gridTop + rowHeight * row + rowHeight - 4)),
                      cell);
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
        EXPECT_EQ(DayCellAt({DpiScale{192}}, point.x * 2, point.y * 2), noCell);
        EXPECT_EQ(DayCellAt({DpiScale{96}, 259, 0}, point.x + 259, point.y), noCell);
    }
    // Left of the grid in the margin of a wide window, where the cell
    // would be without the offset.
    EXPECT_EQ(DayCellAt({DpiScale{96}, 259, 0}, 15, 55), noCell);
    EXPECT_EQ(DayCellAt({DpiScale{96}, 259, 0}, 259 + 15, 55), 0);
}

// With notes: the number where the plain grid's first row has it, the two
// note lines under it within the box, a layout pixel in from each side, and
// today's box the cell's, clear of both bars.
TEST(CalendarGrid, NumberAndNotesSitInTheirCellWithNotes) {
    for (int cell = 0; cell < gridCells; ++cell) {
        SCOPED_TRACE(cell);
        const int row = cell / gridColumns, column = cell % gridColumns;
        const CellLayout notes = CellLayout::withNotes;
        EXPECT_EQ(DayNumberAt(cell, notes), (Point{28 * column + 15, 24 * row + 53}));
        const Box box = DayCellBox(cell, notes);
        EXPECT_EQ(box.left, 9 + 28 * column);
        EXPECT_EQ(box.top, 55 + 24 * row);
        for (int line = 0; line < cellNoteLines; ++line) {
            const Box room = CellNoteBox(cell, line);
            EXPECT_EQ(room.left, box.left + 1);
            EXPECT_EQ(room.right, box.right - 1);
            EXPECT_EQ(room.top, box.top + 12 + 6 * line);
            EXPECT_LE(room.bottom, box.bottom);
        }
        const Box today = TodayBox(cell);
        EXPECT_GE(today.top, 55);    // under the weekday bar
        EXPECT_LE(today.bottom, 200);  // above the lower bar
        EXPECT_EQ(today.top, box.top);
        EXPECT_EQ(today.bottom, box.bottom);
    }
    EXPECT_EQ(CellLayoutAt(DpiScale{191}), CellLayout::plain);
    EXPECT_EQ(CellLayoutAt(DpiScale{192}), CellLayout::withNotes);
}

// The painter's places for a cell, from the one grid: the number and the
// circle inside the cell's box where they should be.
TEST(CalendarGrid, NumberAndCircleSitInTheirCell) {
    for (int cell = 0; cell < gridCells; ++cell) {
        SCOPED_TRACE(cell);
        const int row = cell / gridColumns, column = cell % gridColumns;
        EXPECT_EQ(DayNumberAt(cell), (Point{28 * column + 15, 20 * row + 55}));
        const Box circle = TodayCircleBox(cell);
        const Box box = DayCellBox(cell);
        EXPECT_EQ(circle.left + circle.right, box.left + box.right);  // centred
        EXPECT_EQ(circle.top + circle.bottom, box.top + box.bottom);
        EXPECT_EQ(circle.right - circle.left, 24);
        EXPECT_EQ(circle.bottom - circle.top, 24);
    }
}

}  // namespace
