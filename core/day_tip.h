// The texts of the tooltips: what the calendar says about a day of the grid
// when the pointer rests on it, and about today over the clock. One item a
// line, lines separated by CR LF, as a multi-line tooltip breaks them.
#pragma once

#include <array>
#include <cstdint>

#include "core/civil_date.h"
#include "core/user_days.h"

// Room for the longest tip: the date, the lunar date, every name a day can
// have and "오늘", with room to spare; always NUL-terminated, cut if ever
// longer.
using TipText = std::array<char16_t, 256>;

// A day of the grid: "2025년 10월 8일 수요일", then "음력 8월 17일" (or
// "음력 윤6월 3일" in a leap month) where the lunar table covers the day,
// then the name of each public holiday of the day, then the names of the
// user's own days on it (from `userDays`, where given), then "오늘" when
// `today`. A date outside the tables gets what can be said: the date line
// alone.
void WriteDayTip(TipText& text, CivilDate date, bool today,
                 const UserDayList* userDays = nullptr) noexcept;

// Over the clock: today's long date, its lunar date and the names of
// today's public holidays and of the user's own days, if any.
void WriteClockTip(TipText& text, CivilDate today, const UserDayList* userDays = nullptr) noexcept;
