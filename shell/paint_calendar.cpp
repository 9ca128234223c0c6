#include "shell/paint_calendar.h"

#include "core/day_colours.h"
#include "core/hover_areas.h"
#include "core/labels.h"
#include "shell/scaled_draw.h"

namespace {

constexpr Box upperBar{0, 30, 220, 55};
constexpr Box lowerBar{0, 200, 220, 210};

constexpr POINT headingAt{50, 10};
constexpr POINT timeAt{45, 220};
constexpr int rows = gridRows;
constexpr int columns = gridColumns;

constexpr int weekdayNamesY = 35;

// Each name has its own place over its column, so that no font's widths can
// push one name onto the next: Sunday at 15, Monday to Friday 28 apart from
// 42 (where a 16-pixel name and three 4-pixel spaces used to put them), and
// Saturday at 180.
struct WeekdayName {
    int x;
    COLORREF colour;
};
constexpr WeekdayName weekdayNames[columns] = {
    {15, red},             // Sunday
    {42, black},           // Monday
    {42 + 28, black},      // Tuesday
    {42 + 2 * 28, black},  // Wednesday
    {42 + 3 * 28, black},  // Thursday
    {42 + 4 * 28, black},  // Friday
    {180, blue},           // Saturday
};

constexpr POINT CellTextAt(int row, int column) { return {28 * column + 15, 20 * row + 55}; }

constexpr Box TodayCircle(int row, int column) {
    return {28 * column + 11, 20 * row + 51, 28 * column + 35, 20 * row + 75};
}

void DrawGreyBars(HDC hdc, DpiScale scale, HPEN outline) {
    const HBRUSH grey = CreateSolidBrush(barGrey);
    const HGDIOBJ previous = SelectObject(hdc, grey);
    const HGDIOBJ previousPen = outline != nullptr ? SelectObject(hdc, outline) : nullptr;
    ScaledRectangle(hdc, scale, upperBar);
    ScaledRectangle(hdc, scale, lowerBar);
    if (previousPen != nullptr) {
        SelectObject(hdc, previousPen);
    }
    SelectObject(hdc, previous);
    DeleteObject(grey);
}

// Opaque background: the names sit on the grey bar.
void DrawWeekdayNames(HDC hdc, DpiScale scale) {
    SetBkColor(hdc, barGrey);
    for (int day = 0; day < columns; ++day) {
        SetTextColor(hdc, weekdayNames[day].colour);
        ScaledText(hdc, scale, weekdayNames[day].x, weekdayNamesY, weekdayLabels[day]);
    }
}

void DrawDayCell(HDC hdc, DpiScale scale, DisplayState& state, const SYSTEMTIME& now, int row,
                 int column) {
    const std::int32_t day = state.dayCells[static_cast<std::size_t>(columns * row + column)];
    if (day == 0) {
        return;
    }
    if (IsTodayCell(state.shownYear, state.shownMonth, day, now)) {
        // Drawn before the number, with the outline pen and white brush.
        ScaledEllipse(hdc, scale, TodayCircle(row, column));
    }
    TextWriter(state.cellText).Int(day);
    if (const auto colour = DayTextColor(state.dayMarks, day, column, state.holidayMask)) {
        SetTextColor(hdc, *colour);
    }
    const POINT at = CellTextAt(row, column);
    ScaledText(hdc, scale, at.x, at.y, state.cellText);
    SetTextColor(hdc, black);
}

}  // namespace

// On a scaled display the bars and today's circle get an outline as wide
// as a scaled pixel, made once for the panel.
void PaintCalendarPanel(HDC hdc, DisplayState& state, const SYSTEMTIME& now, DpiScale scale) {
    const HPEN outline = CreateOutlinePen(scale);
    DrawGreyBars(hdc, scale, outline);
    ScaledText(hdc, scale, headingAt.x, headingAt.y, state.yearMonthText);
    DrawWeekdayNames(hdc, scale);

    SetTextColor(hdc, black);
    SetBkMode(hdc, TRANSPARENT);
    const HGDIOBJ previousPen = outline != nullptr ? SelectObject(hdc, outline) : nullptr;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            DrawDayCell(hdc, scale, state, now, row, column);
        }
    }
    if (outline != nullptr) {
        SelectObject(hdc, previousPen);
        DeleteObject(outline);
    }
    ScaledText(hdc, scale, timeAt.x, timeAt.y, state.timeText);
}
