// Dates of the Gregorian calendar as day counts: moving a date by a number of
// days across months and years, and its weekday. The day counts answer for
// the shown years (month_calculator.h) and a year either side of them; the
// tests prove them there day by day.
#pragma once

#include <cstdint>

#include "core/month_calculator.h"

struct CivilDate {
    std::int32_t year, month, day;

    friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;
};

// A day of the calendar, in any 32-bit year.
constexpr bool IsValidDate(CivilDate date) noexcept {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

// A day of the years the calendar shows.
constexpr bool IsShownDate(CivilDate date) noexcept {
    return IsShownYear(date.year) && IsValidDate(date);
}

// Leap years from year 1 up to year - 1; floored, so year 0 and before count
// the same way backwards. For the years DayNumber takes.
constexpr std::int32_t LeapYearsBefore(std::int32_t year) noexcept {
    return FloorDiv(year - 1, 4) - FloorDiv(year - 1, 100) + FloorDiv(year - 1, 400);
}

constexpr std::int32_t DaysInYear(std::int32_t year) noexcept {
    return IsLeapYear(year) ? 366 : 365;
}

// Days from 1 January up to the first of the month, for month 1 to 12; a
// month past 12 counts the whole year and no more, never reading past the
// table of month lengths.
constexpr std::int32_t DaysBeforeMonth(std::int32_t year, std::int32_t month) noexcept {
    std::int32_t days = 0;
    for (std::int32_t m = 1; m < month && m <= 12; ++m) {
        days += DaysInMonth(year, m);
    }
    return days;
}

// Days from 1 January 1970 to the date (negative before it). The date must
// be valid, its year from firstShownYear - 1 to lastShownYear + 1 (the count
// fits 32 bits for any year within five million years of 1970).
constexpr std::int32_t DayNumber(CivilDate date) noexcept {
    return 365 * (date.year - 1970) + LeapYearsBefore(date.year) - LeapYearsBefore(1970) +
           DaysBeforeMonth(date.year, date.month) + date.day - 1;
}

// The date of a day number, the inverse of DayNumber, for the day numbers
// of the years DayNumber takes.
constexpr CivilDate CivilFromDayNumber(std::int32_t dayNumber) noexcept {
    // 1970 plus whole 366-day spans is at most a year or so off the real
    // year over the range of interest; the two loops settle it.
    std::int32_t year = 1970 + FloorDiv(dayNumber, 366);
    while (DayNumber({year, 1, 1}) > dayNumber) {
        --year;
    }
    while (DayNumber({year + 1, 1, 1}) <= dayNumber) {
        ++year;
    }
    std::int32_t dayOfYear = dayNumber - DayNumber({year, 1, 1});
    std::int32_t month = 1;
    while (dayOfYear >= DaysInMonth(year, month)) {
        dayOfYear -= DaysInMonth(year, month);
        ++month;
    }
    return {year, month, dayOfYear + 1};
}

// For a date and a result within the years DayNumber takes.
constexpr CivilDate AddDays(CivilDate date, std::int32_t days) noexcept {
    return CivilFromDayNumber(DayNumber(date) + days);
}

// 0 = Sunday ... 6 = Saturday, for a valid date of any year.
constexpr std::int32_t WeekdayOf(CivilDate date) noexcept {
    return (FirstWeekday(date.year, date.month) + date.day - 1) % 7;
}

static_assert(DayNumber({1970, 1, 1}) == 0 && DayNumber({2000, 3, 1}) == 11017);
static_assert(CivilFromDayNumber(-1) == CivilDate{1969, 12, 31});
static_assert(WeekdayOf({2026, 12, 12}) == 6 && WeekdayOf({1900, 1, 1}) == 1);
