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

// A picture drawn at twice the layout's size or more has room in each cell
// for a note under the day's number: the lunar date and the day's name.
// Decided by the picture's scale alone, so that a window twice the default
// draws the same picture as the default window at twice the DPI.
inline constexpr std::int32_t cellNotesDpi = 2 * layoutDpi;
constexpr bool ShowsCellNotes(DpiScale scale) noexcept { return scale.dpi >= cellNotesDpi; }

// Where the day's number is written: 6 in from the box's left, 2 down; with
// a note under it, at the box's top (its digits still clear of the weekday
// bar), leaving the box's lower part to the note.
constexpr Point DayNumberAt(std::int32_t cell, bool withNote = false) noexcept {
    const Point corner = CellCorner(cell);
    return {corner.x + 6, corner.y + (withNote ? 0 : 2)};
}

// The note's room: the box's lower 7 pixels, under the number's digits,
// less a pixel at each side so that neighbours' notes never touch (the
// type's lower margin may reach into the next row, above its digits). The note, in a type half the
// number's height, is centred in it from its top; a note wider than it is
// not drawn, nor a name that would not fit beside the lunar date.
constexpr Box CellNoteBox(std::int32_t cell) noexcept {
    const Point corner = CellCorner(cell);
    return {corner.x + 1, corner.y + 13, corner.x + cellWidth - 1, corner.y + cellHeight};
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
