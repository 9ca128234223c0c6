// Where the pointer can rest for a tooltip: on a day cell of the grid or on
// the clock. In the layout's 96-DPI pixels, and on a window through the
// picture's place (its scale and offset).
#pragma once

#include <cstdint>

#include "core/calendar_grid.h"
#include "core/picture_place.h"

// Right of the calendar's panel: the dial and its hour labels.
inline constexpr Box clockBox{220, 0, layoutWidth, layoutHeight};

// The cell (7 x row + column) under a point of the client area, or noCell
// outside the grid. The rows and columns are the painted cells' boxes, in
// the grid's layout at the picture's scale, so a point is in the cell whose
// number is drawn around it at every scale.
constexpr std::int32_t DayCellAt(const PicturePlace& place, std::int32_t x,
                                 std::int32_t y) noexcept {
    const CellLayout layout = CellLayoutAt(place.scale);
    std::int32_t row = noCell;
    for (std::int32_t r = 0; r < gridRows; ++r) {
        const Box box = place(DayCellBox(gridColumns * r, layout));
        if (y >= box.top && y < box.bottom) row = r;
    }
    std::int32_t column = noCell;
    for (std::int32_t c = 0; c < gridColumns; ++c) {
        const Box box = place(DayCellBox(c, layout));
        if (x >= box.left && x < box.right) column = c;
    }
    return row == noCell || column == noCell ? noCell : gridColumns * row + column;
}

static_assert(DayCellAt({}, 15, 55) == 0 && DayCellAt({}, 8, 55) == noCell &&
              DayCellAt({}, 204, 172) == 41 && DayCellAt({}, 205, 172) == noCell);
