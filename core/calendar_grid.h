// The grid of day cells in the layout's 96-DPI pixels: where each day's
// number, today's circle and the box the pointer rests on for the day's tip
// are. The painter, the hit-testing and the tests all take them from here.
#pragma once

#include <cstdint>

#include "core/clock_geometry.h"
#include "core/dpi_scale.h"

inline constexpr std::int32_t gridRows = 6;
inline constexpr std::int32_t gridColumns = 7;
inline constexpr std::int32_t gridCells = gridRows * gridColumns;
inline constexpr std::int32_t noCell = -1;

// One step of the grid: a column is 28 pixels wide, a row 20 high. The
// first cell's box starts at (9, 53).
inline constexpr std::int32_t cellWidth = 28;
inline constexpr std::int32_t cellHeight = 20;
inline constexpr Point gridCorner{9, 53};

constexpr Point CellCorner(std::int32_t cell) noexcept {
    return {gridCorner.x + cellWidth * (cell % gridColumns),
            gridCorner.y + cellHeight * (cell / gridColumns)};
}

// A cell's box is one step of the grid wide and high, so the boxes tile the
// grid with neither gaps nor overlaps, also once scaled: neighbours share
// their edge.
constexpr Box DayCellBox(std::int32_t cell) noexcept {
    const Point corner = CellCorner(cell);
    return {corner.x, corner.y, corner.x + cellWidth, corner.y + cellHeight};
}

// Where the day's number is written: 6 in from the box's left, 2 down.
constexpr Point DayNumberAt(std::int32_t cell) noexcept {
    const Point corner = CellCorner(cell);
    return {corner.x + 6, corner.y + 2};
}

// Today's circle, 24 pixels across, centred in the cell's box (it reaches
// 2 pixels above and below it).
constexpr Box TodayCircleBox(std::int32_t cell) noexcept {
    const Point corner = CellCorner(cell);
    return {corner.x + 2, corner.y - 2, corner.x + 26, corner.y + 22};
}

// The whole grid: from the first cell's box to the last's.
inline constexpr Box gridBox{gridCorner.x, gridCorner.y, gridCorner.x + gridColumns * cellWidth,
                             gridCorner.y + gridRows * cellHeight};
