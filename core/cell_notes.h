// What a day's cell says under its number where the picture is large
// enough (core/calendar_grid.h): the day's names and its lunar date, in
// order of priority, each on a line of its own: the public holidays' names
// (in the red days' colour), the names of the user's own days (each in its
// own colour), the solar term, folk days and commemorations (in the notes'
// colour), then the lunar date. A name too wide for a line takes its short
// form where it has one, and is otherwise left out whole, never cut.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/civil_date.h"
#include "core/public_holidays.h"
#include "core/text_format.h"
#include "core/user_days.h"

enum class CellNoteKind : std::uint8_t { holiday, userDay, observance, lunar };

struct CellNote {
    CellNoteKind kind;
    Colour userColour;               // a user's day: the colour chosen for it
    std::u16string_view text;        // the name as the tooltips write it
    std::u16string_view shortText;   // its short form; empty where it has none
};

// The most notes a cell considers: two holidays, the first four of the
// user's days on it, three observances and the lunar date. Only two lines
// show, so more would never be drawn.
inline constexpr std::size_t maxUserDaysInCell = 4;
inline constexpr std::size_t maxCellNotes =
    maxHolidaysOnADay + maxUserDaysInCell + maxObservancesOnADay + 1;

// The notes of one day, in order of priority. The texts point into the
// record itself (the written holiday names and lunar date) and into the
// user's list, so the record is filled in place and never copied.
struct CellNotes {
    std::array<CellNote, maxCellNotes> notes;
    std::size_t count;
    std::array<TextBuffer, maxHolidaysOnADay> holidayTexts;
    TextBuffer lunarText;

    CellNotes() = default;
    CellNotes(const CellNotes&) = delete;
    CellNotes& operator=(const CellNotes&) = delete;
};

// The lunar date is written "10.25", a month's first "11.1", a leap month's
// "윤6.1". Nothing for a date that cannot be shown; no lunar date outside
// the lunar table; no user's days without a list.
void WriteCellNotes(CellNotes& notes, CivilDate date, const UserDayList* userDays) noexcept;

// The short form a cell writes for a name too wide for its line ("대체휴일"
// for every substitute holiday, "설 연휴" for "설날 다음 날"); empty for a
// name without one. The words are the ones the tooltips' names are known
// by.
std::u16string_view ShortCellName(std::u16string_view name, bool substitute = false) noexcept;

// A line of the cell: the note written on it (its index, or -1 for none)
// and the text chosen for it, full or short. No member initialisers: a
// pair of lines is set up by stores, not copied from a writable template.
struct CellLine {
    std::int32_t note;
    std::u16string_view text;
    std::int32_t width;
};
using CellLines = std::array<CellLine, 2>;

// The lines filled from the notes in order: each note whose text, or else
// its short form, is at most `roomWidth` wide (as `measure` gives a text's
// width in the notes' type) takes the next free line; one that fits in
// neither form is left out and the next note tried.
template <typename Measure>
CellLines FitCellNotes(const CellNotes& notes, std::int32_t roomWidth, Measure&& measure) {
    CellLines lines;
    for (CellLine& line : lines) line = {-1, {}, 0};
    std::size_t filled = 0;
    for (std::size_t i = 0; i < notes.count && filled < lines.size(); ++i) {
        const CellNote& note = notes.notes[i];
        for (const std::u16string_view text : {note.text, note.shortText}) {
            if (text.empty()) continue;
            const std::int32_t width = measure(text);
            if (width <= roomWidth) {
                lines[filled++] = {static_cast<std::int32_t>(i), text, width};
                break;
            }
        }
    }
    return lines;
}
