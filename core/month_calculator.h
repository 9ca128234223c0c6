// The month's grid of day cells: which cell each day of a month fills.
// The dates themselves (leap years, month lengths, weekdays) are day
// numbers, in core/civil_date.h.
#pragma once

#include <array>
#include <cstdint>

#include "core/civil_date.h"

using DayCells = std::array<std::int32_t, 42>;

// Writes 1..n into cells start..start+n-1 (n = the month's length). The
// caller has cleared the grid. start is a weekday column, 0 to 6, so the
// last cell written is at most 36; any other start writes nothing, so the
// grid is never overrun.
constexpr void FillDayCells(DayCells& cells, std::int32_t start, std::int32_t year,
                            std::int32_t month) noexcept {
    if (start < 0 || start > 6) {
        return;
    }
    const std::int32_t length = DaysInMonth(year, month);
    for (std::int32_t day = 1; day <= length; ++day) {
        cells[static_cast<std::size_t>(start + day - 1)] = day;
    }
}
