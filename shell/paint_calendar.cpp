#include "shell/paint_calendar.h"

#include "core/day_colours.h"
#include "core/calendar_grid.h"
#include "core/day_tip.h"
#include "core/labels.h"
#include "shell/scaled_draw.h"

namespace {

constexpr Box upperBar{0, 30, 220, 55};
constexpr Box lowerBar{0, 200, 220, 210};

constexpr Point headingAt{50, 10};
constexpr Point timeAt{45, 220};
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

void DrawBars(HDC hdc, const PicturePlace& place, HPEN outline, Colour fill) {
    const HBRUSH grey = CreateSolidBrush(fill);
    const HGDIOBJ previous = SelectObject(hdc, grey);
    const HGDIOBJ previousPen = outline != nullptr ? SelectObject(hdc, outline) : nullptr;
    ScaledRectangle(hdc, place, upperBar);
    ScaledRectangle(hdc, place, lowerBar);
    if (previousPen != nullptr) {
        SelectObject(hdc, previousPen);
    }
    SelectObject(hdc, previous);
    DeleteObject(grey);
}

// Opaque background: the names sit on the bar.
void DrawWeekdayNames(HDC hdc, const PicturePlace& place, const Palette& palette) {
    SetBkColor(hdc, palette.barFill);
    for (int day = 0; day < columns; ++day) {
        SetTextColor(hdc, WeekdayNameColour(palette, day));
        ScaledText(hdc, place, {weekdayNameX[day], weekdayNamesY}, weekdayLabels[day]);
    }
}

// A line under a number, in the text's colour, as thick as a scaled pixel.
void Underline(HDC hdc, const PicturePlace& place, Point at, Colour colour) {
    const HPEN pen = CreateScaledPen(place.scale, 1, colour);
    const HGDIOBJ previous = SelectObject(hdc, pen);
    ScaledLine(hdc, place, {at.x, at.y + underlineBelow},
               {at.x + underlineWidth, at.y + underlineBelow});
    SelectObject(hdc, previous);
    DeleteObject(pen);
}

// A text's width in the selected font; a text that cannot be measured is
// taken as too wide to draw.
int TextWidth(HDC hdc, std::u16string_view text) {
    SIZE size{};
    return GetTextExtentPoint32W(hdc, AsWide(text.data()), static_cast<int>(text.size()), &size)
               ? size.cx
               : maxClientSide;
}

// Under a day's number, in the selected font and colour: the lunar date
// and the day's name after a space where the whole line fits the note's
// room, else the lunar date alone where it fits; centred in the room. What
// does not fit is left out whole, never cut mid-letter.
void DrawCellNote(HDC hdc, const PicturePlace& place, CivilDate date, std::int32_t cell) {
    CellNote note;
    WriteCellNote(note, date);
    const std::size_t lunarLength = TextOf(note.lunar).size();
    std::size_t length = lunarLength;
    if (note.name[0] != u'\0') {
        note.lunar[length++] = u' ';
        for (std::size_t i = 0; note.name[i] != u'\0' && length < note.lunar.size(); ++i) {
            note.lunar[length++] = note.name[i];
        }
    }
    const Box room = place(CellNoteBox(cell));
    const int roomWidth = room.right - room.left;
    int width = TextWidth(hdc, {note.lunar.data(), length});
    if (width > roomWidth) {
        length = lunarLength;
        width = TextWidth(hdc, {note.lunar.data(), length});
    }
    if (length > 0 && width <= roomWidth) {
        DrawText16(hdc, room.left + (roomWidth - width) / 2, room.top, {note.lunar.data(), length});
    }
}

// Today's circle is drawn before the number, with the outline pen and the
// today brush selected for the grid. Where the palette says so, a red day
// is drawn bold (twice, a pixel apart) and a day of the list underlined.
// Given the notes' font, the day's note follows under the number, in the
// notes' colour (today's text colour in today's circle, where it has one).
void DrawDayCell(HDC hdc, const PicturePlace& place, DisplayState& state, const SYSTEMTIME& now,
                 std::int32_t cell, const Palette& palette, HGDIOBJ noteFont) {
    const std::int32_t day = state.dayCells[static_cast<std::size_t>(cell)];
    if (day == 0) {
        return;
    }
    const DayKind kind = KindOfDay(state.dayMarks, day, cell % columns, state.holidayMask);
    Colour colour = DayNumberColour(palette, kind,
                                    state.dayMarks.colours[static_cast<std::size_t>(day)]);
    const bool today = IsTodayCell(state.shownYear, state.shownMonth, day, now);
    if (today) {
        ScaledEllipse(hdc, place, TodayCircleBox(cell));
        colour = palette.todayText.value_or(colour);
    }
    TextWriter(state.cellText).Int(day);
    if (colour != palette.text) {
        SetTextColor(hdc, colour);
    }
    const Point at = DayNumberAt(cell, noteFont != nullptr);
    ScaledText(hdc, place, at, state.cellText);
    if (palette.boldRedDays && kind == DayKind::RedDay) {
        ScaledText(hdc, place, {at.x + 1, at.y}, state.cellText);
    }
    if (palette.underlineUserDays && kind == DayKind::UserDay) {
        Underline(hdc, place, DayNumberAt(cell), colour);
    }
    if (noteFont != nullptr) {
        SetTextColor(hdc, today ? palette.todayText.value_or(palette.note) : palette.note);
        const HGDIOBJ previousFont = SelectObject(hdc, noteFont);
        DrawCellNote(hdc, place, {state.shownYear, state.shownMonth, day}, cell);
        SelectObject(hdc, previousFont);
    }
    SetTextColor(hdc, palette.text);
}

}  // namespace

// On a scaled display the bars and today's circle get an outline as wide
// as a scaled pixel, made once for the panel.
void PaintCalendarPanel(HDC hdc, DisplayState& state, const SYSTEMTIME& now,
                        const PicturePlace& place, const Palette& palette, HFONT noteFont) {
    const HPEN outline = CreateOutlinePen(place.scale, palette.outline);
    DrawBars(hdc, place, outline, palette.barFill);
    // The heading is drawn opaque, on the background's colour.
    SetTextColor(hdc, palette.text);
    SetBkColor(hdc, palette.background);
    ScaledText(hdc, place, headingAt, state.yearMonthText);
    DrawWeekdayNames(hdc, place, palette);

    SetTextColor(hdc, palette.text);
    SetBkMode(hdc, TRANSPARENT);
    const HGDIOBJ previousPen = outline != nullptr ? SelectObject(hdc, outline) : nullptr;
    const HBRUSH todayBrush = CreateFillBrush(palette.todayFill);
    const HGDIOBJ previousBrush = SelectObject(hdc, todayBrush);
    const HGDIOBJ notesFont = !ShowsCellNotes(place.scale) ? nullptr
                              : noteFont != nullptr        ? noteFont
                                                           : GetStockObject(SYSTEM_FONT);
    for (std::int32_t cell = 0; cell < gridCells; ++cell) {
        DrawDayCell(hdc, place, state, now, cell, palette, notesFont);
    }
    SelectObject(hdc, previousBrush);
    DeleteFillBrush(todayBrush);
    if (outline != nullptr) {
        SelectObject(hdc, previousPen);
        DeleteObject(outline);
    }
}

void PaintTimeText(HDC hdc, const DisplayState& state, const PicturePlace& place) {
    ScaledText(hdc, place, timeAt, state.timeText);
}
