#include "shell/paint_calendar.h"

#include "core/day_colours.h"
#include "core/calendar_grid.h"
#include "core/cell_notes.h"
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

// Under a number of the grid, as wide as two digits: 17 under the
// number's top, or with notes 14, between its digits and the first note.
constexpr int underlineWidth = 17;
constexpr int UnderlineBelow(CellLayout layout) { return layout == CellLayout::withNotes ? 14 : 17; }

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
void Underline(HDC hdc, const PicturePlace& place, Point at, int below, Colour colour) {
    const HPEN pen = CreateScaledPen(place.scale, 1, colour);
    const HGDIOBJ previous = SelectObject(hdc, pen);
    ScaledLine(hdc, place, {at.x, at.y + below}, {at.x + underlineWidth, at.y + below});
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

// A note's colour: holidays in the red days' colour, the user's days in
// theirs as the palette shows them, the rest in the notes' colour; in
// today's cell today's text colour, where the palette has one.
Colour NoteColour(const Palette& palette, const CellNote& note, bool today) {
    if (today && palette.todayText) return *palette.todayText;
    switch (note.kind) {
        case CellNoteKind::holiday: return palette.redDay;
        case CellNoteKind::userDay: return DayNumberColour(palette, DayKind::UserDay, note.userColour);
        case CellNoteKind::observance:
        case CellNoteKind::lunar: return palette.note;
    }
    return palette.note;
}

// Under a day's number, in the selected font: the day's notes that fit,
// a line each, centred in the line's room. What does not fit is left out
// whole, never cut mid-letter.
void DrawCellNotes(HDC hdc, const PicturePlace& place, const DisplayState& state, CivilDate date,
                   std::int32_t cell, const Palette& palette, bool today) {
    CellNotes notes;
    WriteCellNotes(notes, date, &state.userDays);
    const Box firstRoom = place(CellNoteBox(cell, 0));
    const int roomWidth = firstRoom.right - firstRoom.left;
    const CellLines lines =
        FitCellNotes(notes, roomWidth, [hdc](std::u16string_view text) { return TextWidth(hdc, text); });
    for (std::int32_t line = 0; line < cellNoteLines; ++line) {
        const CellLine& written = lines[static_cast<std::size_t>(line)];
        if (written.note < 0) continue;
        const Box room = place(CellNoteBox(cell, line));
        SetTextColor(hdc, NoteColour(palette, notes.notes[static_cast<std::size_t>(written.note)], today));
        DrawText16(hdc, room.left + (roomWidth - written.width) / 2, room.top, written.text);
    }
}

// Today's mark is drawn before the number: without notes a circle, with the
// outline pen and the today brush selected for the grid; with notes the
// cell's whole box filled with the today brush. Where the palette says so,
// a red day is drawn bold (twice, a pixel apart) and a day of the list
// underlined. Given the notes' font, the day's notes follow under the
// number.
void DrawDayCell(HDC hdc, const PicturePlace& place, DisplayState& state, const SYSTEMTIME& now,
                 std::int32_t cell, const Palette& palette, HGDIOBJ noteFont, HBRUSH todayBrush) {
    const std::int32_t day = state.dayCells[static_cast<std::size_t>(cell)];
    if (day == 0) {
        return;
    }
    const CellLayout layout = noteFont != nullptr ? CellLayout::withNotes : CellLayout::plain;
    const DayKind kind = KindOfDay(state.dayMarks, day, cell % columns, state.holidayMask);
    Colour colour = DayNumberColour(palette, kind,
                                    state.dayMarks.colours[static_cast<std::size_t>(day)]);
    const bool today = IsTodayCell(state.shownYear, state.shownMonth, day, now);
    if (today) {
        if (layout == CellLayout::withNotes) {
            const Box box = place(TodayBox(cell));
            const RECT rect{box.left, box.top, box.right, box.bottom};
            FillRect(hdc, &rect, todayBrush);
        } else {
            ScaledEllipse(hdc, place, TodayCircleBox(cell));
        }
        colour = palette.todayText.value_or(colour);
    }
    TextWriter(state.cellText).Int(day);
    if (colour != palette.text) {
        SetTextColor(hdc, colour);
    }
    const Point at = DayNumberAt(cell, layout);
    ScaledText(hdc, place, at, state.cellText);
    if (palette.boldRedDays && kind == DayKind::RedDay) {
        ScaledText(hdc, place, {at.x + 1, at.y}, state.cellText);
    }
    if (palette.underlineUserDays && kind == DayKind::UserDay) {
        Underline(hdc, place, at, UnderlineBelow(layout), colour);
    }
    if (noteFont != nullptr) {
        const HGDIOBJ previousFont = SelectObject(hdc, noteFont);
        DrawCellNotes(hdc, place, state, {state.shownYear, state.shownMonth, day}, cell, palette,
                      today);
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
    const bool notes = ShowsCellNotes(place.scale);
    const HBRUSH todayBrush = CreateFillBrush(notes ? palette.todayCell : palette.todayFill);
    const HGDIOBJ previousBrush = SelectObject(hdc, todayBrush);
    const HGDIOBJ notesFont = !notes                ? nullptr
                              : noteFont != nullptr ? noteFont
                                                    : GetStockObject(SYSTEM_FONT);
    for (std::int32_t cell = 0; cell < gridCells; ++cell) {
        DrawDayCell(hdc, place, state, now, cell, palette, notesFont, todayBrush);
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
