// Where the pointer can rest for a tooltip: on a day cell of the grid or on
// the clock. In the layout's 96-DPI pixels, and at a window's DPI through
// DpiScale.
#pragma once

#include <cstdint>

#include "core/dpi_scale.h"

inline constexpr std::int32_t gridRows = 6;
inline constexpr std::int32_t gridColumns = 7;
inline constexpr std::int32_t noCell = -1;

// A cell's box is centred on today's circle (28c + 11 to 28c + 35, 20r + 51
// to 20r + 75) and holds the day's number (drawn at 28c + 15, 20r + 55). It
// is one step of the grid wide and high, so the boxes tile the grid with
// neither gaps nor overlaps, also once scaled: neighbours share their edge.
constexpr Box DayCellBox(std::int32_t cell) noexcept {
    const std::int32_t row = cell / gridColumns;
    const std::int32_t column = cell % gridColumns;
    return {28 * column + 9, 20 * row + 53, 28 * column + 37, 20 * row + 73};
}

// Right of the calendar's panel: the dial and its hour labels.
inline constexpr Box clockBox{220, 0, 482, 253};

// The cell (7 x row + column) under a point of the client area at the DPI,
// or noCell outside the grid.
constexpr std::int32_t DayCellAt(DpiScale scale, std::int32_t x, std::int32_t y) noexcept {
    std::int32_t row = noCell;
    for (std::int32_t r = 0; r < gridRows; ++r) {
        const Box box = scale(DayCellBox(gridColumns * r));
        if (y >= box.top && y < box.bottom) row = r;
    }
    std::int32_t column = noCell;
    for (std::int32_t c = 0; c < gridColumns; ++c) {
        const Box box = scale(DayCellBox(c));
        if (x >= box.left && x < box.right) column = c;
    }
    return row == noCell || column == noCell ? noCell : gridColumns * row + column;
}

static_assert(DayCellAt({}, 15, 55) == 0 && DayCellAt({}, 8, 55) == noCell &&
              DayCellAt({}, 204, 172) == 41 && DayCellAt({}, 205, 172) == noCell);
