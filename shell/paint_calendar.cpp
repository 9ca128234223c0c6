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
constexpr int weekdayNameX[columns] = {
    15,           // Sunday
    42,           // Monday
    42 + 28,      // Tuesday
    42 + 2 * 28,  // Wednesday
    42 + 3 * 28,  // Thursday
    42 + 4 * 28,  // Friday
    180,          // Saturday
};

// Sunday's name as a red day, Saturday's as a Saturday, the others as text.
Colour WeekdayNameColour(const Palette& palette, int column) {
    return column == 0 ? palette.redDay : column == 6 ? palette.saturday : palette.text;
}

// Under a number of the grid, as wide as two digits.
constexpr int underlineBelow = 17;
constexpr int underlineWidth = 17;

constexpr POINT CellTextAt(int row, int column) { return {28 * column + 15, 20 * row + 55}; }

constexpr Box TodayCircle(int row, int column) {
    return {28 * column + 11, 20 * row + 51, 28 * column + 35, 20 * row + 75};
}

void DrawBars(HDC hdc, DpiScale scale, HPEN outline, Colour fill) {
    const HBRUSH grey = CreateSolidBrush(fill);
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

// Opaque background: the names sit on the bar.
void DrawWeekdayNames(HDC hdc, DpiScale scale, const Palette& palette) {
    SetBkColor(hdc, palette.barFill);
    for (int day = 0; day < columns; ++day) {
        SetTextColor(hdc, WeekdayNameColour(palette, day));
        ScaledText(hdc, scale, weekdayNameX[day], weekdayNamesY, weekdayLabels[day]);
    }
}

// A line under a number, in the text's colour, as thick as a scaled pixel.
void Underline(HDC hdc, DpiScale scale, POINT at, Colour colour) {
    const HPEN pen = CreateScaledPen(scale, 1, colour);
    const HGDIOBJ previous = SelectObject(hdc, pen);
    ScaledLine(hdc, scale, {at.x, at.y + underlineBelow},
               {at.x + underlineWidth, at.y + underlineBelow});
    SelectObject(hdc, previous);
    DeleteObject(pen);
}

// Today's circle is drawn before the number, with the outline pen and the
// today brush selected for the grid. Where the palette says so, a red day
// is drawn bold (twice, a pixel apart) and a day of the list underlined.
void DrawDayCell(HDC hdc, DpiScale scale, DisplayState& state, const SYSTEMTIME& now, int row,
                 int column, const Palette& palette) {
    const std::int32_t day = state.dayCells[static_cast<std::size_t>(columns * row + column)];
    if (day == 0) {
        return;
    }
    const DayKind kind = KindOfDay(state.dayMarks, day, column, state.holidayMask);
    Colour colour = DayNumberColour(palette, kind,
                                    state.dayMarks.colours[static_cast<std::size_t>(day)]);
    if (IsTodayCell(state.shownYear, state.shownMonth, day, now)) {
        ScaledEllipse(hdc, scale, TodayCircle(row, column));
        colour = palette.todayText.value_or(colour);
    }
    TextWriter(state.cellText).Int(day);
    if (colour != palette.text) {
        SetTextColor(hdc, colour);
    }
    const POINT at = CellTextAt(row, column);
    ScaledText(hdc, scale, at.x, at.y, state.cellText);
    if (palette.boldRedDays && kind == DayKind::RedDay) {
        ScaledText(hdc, scale, at.x + 1, at.y, state.cellText);
    }
    if (palette.underlineUserDays && kind == DayKind::UserDay) {
        Underline(hdc, scale, at, colour);
    }
    SetTextColor(hdc, palette.text);
}

}  // namespace

// On a scaled display the bars and today's circle get an outline as wide
// as a scaled pixel, made once for the panel.
void PaintCalendarPanel(HDC hdc, DisplayState& state, const SYSTEMTIME& now, DpiScale scale,
                        const Palette& palette) {
    const HPEN outline = CreateOutlinePen(scale, palette.outline);
    DrawBars(hdc, scale, outline, palette.barFill);
    // The heading is drawn opaque, on the background's colour.
    SetTextColor(hdc, palette.text);
    SetBkColor(hdc, palette.background);
    ScaledText(hdc, scale, headingAt.x, headingAt.y, state.yearMonthText);
    DrawWeekdayNames(hdc, scale, palette);

    SetTextColor(hdc, palette.text);
    SetBkMode(hdc, TRANSPARENT);
    const HGDIOBJ previousPen = outline != nullptr ? SelectObject(hdc, outline) : nullptr;
    const HBRUSH todayBrush = CreateFillBrush(palette.todayFill);
    const HGDIOBJ previousBrush = SelectObject(hdc, todayBrush);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            DrawDayCell(hdc, scale, state, now, row, column, palette);
        }
    }
    SelectObject(hdc, previousBrush);
    DeleteFillBrush(todayBrush);
    if (outline != nullptr) {
        SelectObject(hdc, previousPen);
        DeleteObject(outline);
    }
    ScaledText(hdc, scale, timeAt.x, timeAt.y, state.timeText);
}
