// The grid of day cells in the layout's 96-DPI pixels: where each day's
// number, its notes, today's mark and the box the pointer rests on for the
// day's tip are. The painter, the hit-testing and the tests all take them
// from here.
#pragma once

#include <cstdint>

#include "core/clock_geometry.h"
#include "core/dpi_scale.h"

inline constexpr std::int32_t gridRows = 6;
inline constexpr std::int32_t gridColumns = 7;
inline constexpr std::int32_t gridCells = gridRows * gridColumns;
inline constexpr std::int32_t noCell = -1;

// A picture drawn at twice the layout's size or more has room in each cell
// for notes under the day's number: the day's names and its lunar date.
// Decided by the picture's scale alone, so that a window twice the default
// draws the same picture as the default window at twice the DPI.
inline constexpr std::int32_t cellNotesDpi = 2 * layoutDpi;

// The two ways the grid is laid out: a number in each cell, or a number
// with two note lines under it, in rows that take the room between the
// weekday bar and the lower bar (which stays where it is at every scale).
enum class CellLayout : std::uint8_t { plain, withNotes };

constexpr CellLayout CellLayoutAt(DpiScale scale) noexcept {
    return scale.dpi >= cellNotesDpi ? CellLayout::withNotes : CellLayout::plain;
}
constexpr bool ShowsCellNotes(DpiScale scale) noexcept {
    return CellLayoutAt(scale) == CellLayout::withNotes;
}

// One step of the grid: a column is 28 pixels wide, a row 20 high from
// (9, 53); with notes a row is 24 high from (9, 55), just under the weekday
// bar (which ends at 55), the last row ending at 199, a pixel above the
// lower bar (at 200).
inline constexpr std::int32_t cellWidth = 28;
inline constexpr std::int32_t plainCellHeight = 20;
inline constexpr std::int32_t notedCellHeight = 24;

constexpr std::int32_t CellHeight(CellLayout layout) noexcept {
    return layout == CellLayout::withNotes ? notedCellHeight : plainCellHeight;
}
constexpr Point GridCorner(CellLayout layout) noexcept {
    return {9, layout == CellLayout::withNotes ? 55 : 53};
}

constexpr Point CellCorner(std::int32_t cell, CellLayout layout = CellLayout::plain) noexcept {
    const Point corner = GridCorner(layout);
    return {corner.x + cellWidth * (cell % gridColumns),
            corner.y + CellHeight(layout) * (cell / gridColumns)};
}

// A cell's box is one step of the grid wide and high, so the boxes tile the
// grid with neither gaps nor overlaps, also once scaled: neighbours share
// their edge.
constexpr Box DayCellBox(std::int32_t cell, CellLayout layout = CellLayout::plain) noexcept {
    const Point corner = CellCorner(cell, layout);
    return {corner.x, corner.y, corner.x + cellWidth, corner.y + CellHeight(layout)};
}

// Where the day's number is written: 6 in from the box's left, 2 down; with
// notes, 2 up, at the height the plain grid's first row writes it (its
// digits still clear of the weekday bar), so that the type's upper margin
// reaches above the box and its digits end about 12 down, leaving the rest
// of the box to the notes.
constexpr Point DayNumberAt(std::int32_t cell, CellLayout layout = CellLayout::plain) noexcept {
    const Point corner = CellCorner(cell, layout);
    return {corner.x + 6, corner.y + (layout == CellLayout::withNotes ? -2 : 2)};
}

// The notes are written in a type 7/16 of the text's height (7 pixels of
// the layout where the number has 16), whose letters reach about 6 down
// from their top and whose lower margin may reach a pixel into the next
// line. Two lines of 6 under the number, from 12 down to the box's end.
inline constexpr std::int32_t cellNoteLines = 2;
inline constexpr std::int32_t cellNoteLineHeight = 6;
inline constexpr std::int32_t cellNoteTypeSixteenths = 7;

// A note line's room: under the number, less a pixel at each side of the
// box so that neighbours' notes never touch. A note is written from the
// line's top, centred in its width; a note wider than it is not drawn.
constexpr Box CellNoteBox(std::int32_t cell, std::int32_t line) noexcept {
    const Point corner = CellCorner(cell, CellLayout::withNotes);
    const std::int32_t top = corner.y + notedCellHeight - cellNoteLineHeight * (cellNoteLines - line);
    return {corner.x + 1, top, corner.x + cellWidth - 1, top + cellNoteLineHeight};
}

// Today's circle in the plain grid, 24 pixels across, centred in the cell's
// box (it reaches 2 pixels above and below it): the number alone is in it.
constexpr Box TodayCircleBox(std::int32_t cell) noexcept {
    const Point corner = CellCorner(cell);
    return {corner.x + 2, corner.y - 2, corner.x + 26, corner.y + 22};
}

// With notes today's mark is the cell's whole box, filled behind the
// number and the notes: it hides nothing of them, reaches neither the bars
// nor another cell's text.
constexpr Box TodayBox(std::int32_t cell) noexcept { return DayCellBox(cell, CellLayout::withNotes); }

// The whole grid: from the first cell's box to the last's.
constexpr Box GridBox(CellLayout layout = CellLayout::plain) noexcept {
    const Point corner = GridCorner(layout);
    return {corner.x, corner.y, corner.x + gridColumns * cellWidth,
            corner.y + gridRows * CellHeight(layout)};
}
inline constexpr Box gridBox = GridBox();
