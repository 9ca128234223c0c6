// The texts of the tooltips: what the calendar says about a day of the grid
// when the pointer rests on it, and about today over the clock. One item a
// line, lines separated by CR LF, as a multi-line tooltip breaks them.
#pragma once

#include <array>
#include <cstdint>

#include "core/civil_date.h"
#include "core/public_holidays.h"
#include "core/text_format.h"
#include "core/user_days.h"

// Room for the longest tip: the date, the lunar date, every name a day can
// have and "오늘", with room to spare; always NUL-terminated, cut if ever
// longer.
using TipText = std::array<char16_t, 256>;

// A day of the grid: "2025년 10월 8일 수요일", then "음력 8월 17일" (or
// "음력 윤6월 3일" in a leap month) where the lunar table covers the day,
// then the name of each public holiday of the day, then its solar term, folk
// days and commemorations, then the names of the user's own days on it (from
// `userDays`, where given), then "오늘" on `today`, or how far the day is from
// it ("D-12" before, "D+3" after). A date outside the tables gets what can
// be said: the date line and how far it is.
void WriteDayTip(TipText& text, CivilDate date, CivilDate today,
                 const UserDayList* userDays = nullptr) noexcept;

// Over the clock: today's long date, its lunar date and the lunar year's
// 간지 and animal ("병오년 (말띠)"), the names of today's holidays, terms,
// folk days, commemorations and user's days, then the next public holiday
// and the next of the user's named days with how far they are ("설날 D-47",
// "어린이날 D-Day" on the day itself).
void WriteClockTip(TipText& text, CivilDate today, const UserDayList* userDays = nullptr) noexcept;

// What a screen reader reads for the window, which says what the picture
// shows. Room for a month's every holiday and the user's days, with their
// names; always NUL-terminated, cut if ever longer.
using AccessibleText = std::array<char16_t, 1024>;

// The name: the shown month, "2009년 4월 달력".
void WriteAccessibleName(AccessibleText& text, std::int32_t shownYear,
                         std::int32_t shownMonth) noexcept;

// The value: today's full date and the time to the minute, "오늘 2009년 5월
// 5일 화요일 14시 42분", then a line for each day of the shown month that
// has public holidays or named days of the user's, "5일 어린이날, 할머니
// 생신", with the same names as the tooltips.
void WriteAccessibleValue(AccessibleText& text, std::int32_t shownYear, std::int32_t shownMonth,
                          CivilDate today, std::int32_t hour, std::int32_t minute,
                          const UserDayList* userDays = nullptr) noexcept;

// A holiday's name as the tip and the grid's cell show it: "어린이날",
// "대체공휴일(추석)".
void WriteHolidayName(TextWriter& writer, const HolidayName& holiday) noexcept;

// "2025년 10월 8일 수요일": a date with its weekday.
void WriteDate(TextWriter& writer, CivilDate date) noexcept;

// "D-12", "D+3", "D-Day": how far `date` is from `today`, after a name.
void WriteDaysFromToday(TextWriter& writer, CivilDate date, CivilDate today) noexcept;
