// The days window's own logic: how its list writes a day, what its editor
// accepts, and where an edited day falls. The window (shell/days_window.cpp)
// shows these; the file keeps the day in its own grammar (user_days.h).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/text_format.h"
#include "core/user_days.h"

// The date as the list writes it: "3월 28일", "음력 3월 5일", "음력 윤4월 10일",
// "2027년 4월 10일".
void WriteDayDate(TextWriter& out, const UserDay& day) noexcept;

// A colour as the file writes it: its name ("하늘") or "#RRGGBB".
void WriteColourWord(TextWriter& out, Colour colour) noexcept;

// A row of the list: the date, the name and the colour, a tab between each
// two (the list box's columns).
void WriteDayRow(std::span<char16_t> text, const UserDay& day) noexcept;

// What the editor's controls hold, as typed.
struct DayFields {
    DayCalendar calendar;
    bool leapMonth;            // lunar only; ignored otherwise
    std::u16string_view year;  // once only; ignored otherwise
    std::u16string_view month;
    std::u16string_view day;
    std::u16string_view name;
    Colour colour;
};

// Why the fields make no day, and the control that says why.
enum class DayFieldProblem : std::uint8_t {
    none,
    noDate,           // the month or the day is empty
    noYear,           // a one-off day without its year
    notANumber,       // not one to four digits
    noSuchMonth,      // not 1 to 12
    noSuchDay,        // 30 February, 31 April, the lunar 31st, 29 February of 2027
    noSuchYear,       // a one-off day outside the years 1 to 9999
    leapNeverOccurs,  // a leap month no year of the lunar table has (윤1월, 윤12월)
    nameTooLong,      // more than 32 UTF-16 units
};
enum class DayField : std::uint8_t { calendar, year, month, day, leapMonth, name };

struct DayCheck {
    DayFieldProblem problem;
    DayField field;
};

// Checks the fields and, when they make a day, writes it into `day` (the
// name trimmed of the blanks the file would drop). `day.line` is left alone.
DayCheck CheckDayFields(const DayFields& fields, UserDay& day) noexcept;

// The sentence the editor shows beside the control; empty for none.
std::u16string_view DayFieldProblemText(DayFieldProblem problem) noexcept;

// Whether some year of the lunar table has `month` as its leap month.
bool LeapMonthOccurs(std::int32_t month) noexcept;

// Where the day falls, for the editor's preview: this year's and next
// year's dates ("올해 2026년 4월 21일 화요일", CR LF, "내년 …", "없음" for a
// year it misses, two dates where a lunar day falls twice), or a one-off
// day's own date.
void WriteDayPreview(std::span<char16_t> text, const UserDay& day, std::int32_t thisYear) noexcept;
