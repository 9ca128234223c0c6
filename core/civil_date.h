// Dates of the proleptic Gregorian calendar and their day numbers: days
// from 1 January 1970 to a date and back, each in a few lines of integer
// arithmetic, after Howard Hinnant's public algorithms ("chrono-compatible
// low-level date algorithms"). Weekdays and the places in the 60-day cycle
// are remainders of the day number. The tests prove every day of the shown
// years against std::chrono.
#pragma once

#include <array>
#include <cstdint>

using MonthDays = std::array<std::int32_t, 12>;

// The years the calendar shows, from 1 January of year 1 to 31 December 9999
// of the proleptic Gregorian calendar: navigation stops at these ends, and
// every date function is proven over them. Functions that take a year say
// which years they answer for; those below answer for every 32-bit year
// unless they say otherwise.
inline constexpr std::int32_t firstShownYear = 1;
inline constexpr std::int32_t lastShownYear = 9999;

constexpr bool IsShownYear(std::int32_t year) noexcept {
    return year >= firstShownYear && year <= lastShownYear;
}

inline constexpr MonthDays commonMonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr MonthDays leapMonthDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Remainders below take the sign of the dividend, as C++'s % does.
constexpr bool IsLeapYear(std::int32_t year) noexcept {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Division rounding toward minus infinity. For non-negative dividends it is
// plain truncating division; for negative ones it keeps counts right for
// years and days before the epochs.
constexpr std::int32_t FloorDiv(std::int32_t a, std::int32_t b) noexcept {
    const std::int32_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The remainder that goes with FloorDiv: 0 to b - 1 for a positive b.
constexpr std::int32_t FloorMod(std::int32_t a, std::int32_t b) noexcept {
    return a - FloorDiv(a, b) * b;
}

// The year of 2000 to 2399 at the same place in the Gregorian 400-year
// cycle, which repeats its leap years and its weekdays (146,097 days are
// 20,871 weeks): any 32-bit year then counts without overflow.
constexpr std::int32_t YearOfCycle(std::int32_t year) noexcept {
    return 2000 + (year % 400 + 400) % 400;
}

// Number of days in the month, for any year; month must be 1 to 12.
constexpr std::int32_t DaysInMonth(std::int32_t year, std::int32_t month) noexcept {
    const MonthDays& days = IsLeapYear(year) ? leapMonthDays : commonMonthDays;
    return days[static_cast<std::size_t>(month - 1)];
}

constexpr std::int32_t DaysInYear(std::int32_t year) noexcept {
    return IsLeapYear(year) ? 366 : 365;
}

// Days from 1 January 1970 to year-month-day (negative before it), for a
// month of 1 to 12 and a day of 1 to 31 (a day past the month's end counts
// on into the next). The year runs from March, so that the leap day ends it;
// the count fits 32 bits for any year within five million years of 1970.
constexpr std::int32_t DaysFromCivil(std::int32_t year, std::int32_t month,
                                     std::int32_t day) noexcept {
    const std::int32_t marchYear = month <= 2 ? year - 1 : year;
    const std::int32_t era = FloorDiv(marchYear, 400);               // 400-year cycles
    const std::int32_t yearOfEra = marchYear - era * 400;            // 0 to 399
    const std::int32_t monthFromMarch = month > 2 ? month - 3 : month + 9;  // 0 to 11
    // March to February, the months' lengths 31 30 31 30 31 31 30 31 30 31 31
    // (28 or 29) come out of (153 m + 2) / 5, 0 to 337 at the months' starts.
    const std::int32_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;  // 0 to 365
    const std::int32_t dayOfEra =
        yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;  // 0 to 146,096
    // 719,468 days from 1 March of year 0 to 1 January 1970.
    return era * 146'097 + dayOfEra - 719'468;
}

struct CivilDate {
    std::int32_t year, month, day;

    friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The date of a day number, the inverse of DaysFromCivil, for day numbers
// within five million years of 1970.
constexpr CivilDate CivilFromDays(std::int32_t days) noexcept {
    const std::int32_t fromMarchOfYear0 = days + 719'468;
    const std::int32_t era = FloorDiv(fromMarchOfYear0, 146'097);
    const std::int32_t dayOfEra = fromMarchOfYear0 - era * 146'097;  // 0 to 146,096
    // Take out the leap days (one each 4 years, but each 100, but each 400)
    // and the years are whole 365-day spans.
    const std::int32_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;  // 0 to 399
    const std::int32_t dayOfYear =
        dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);  // 0 to 365, from March
    const std::int32_t monthFromMarch = (5 * dayOfYear + 2) / 153;     // 0 to 11
    const std::int32_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const std::int32_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const std::int32_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

// 0 = Sunday ... 6 = Saturday: 1 January 1970 was a Thursday.
constexpr std::int32_t WeekdayOfDayNumber(std::int32_t dayNumber) noexcept {
    return FloorMod(dayNumber + 4, 7);
}

// A day of the calendar, in any 32-bit year.
constexpr bool IsValidDate(CivilDate date) noexcept {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

// A day of the years the calendar shows.
constexpr bool IsShownDate(CivilDate date) noexcept {
    return IsShownYear(date.year) && IsValidDate(date);
}

// Days from 1 January 1970 to the date (negative before it). The date must
// be valid, its year from firstShownYear - 1 to lastShownYear + 1 (the count
// fits 32 bits for any year within five million years of 1970).
constexpr std::int32_t DayNumber(CivilDate date) noexcept {
    return DaysFromCivil(date.year, date.month, date.day);
}

// The date of a day number, the inverse of DayNumber, for the day numbers
// of the years DayNumber takes.
constexpr CivilDate CivilFromDayNumber(std::int32_t dayNumber) noexcept {
    return CivilFromDays(dayNumber);
}

// Days from 1 January up to the first of the month, for month 1 to 12; a
// month past 12 counts the whole year and no more, one before 1 none. Any
// year.
constexpr std::int32_t DaysBeforeMonth(std::int32_t year, std::int32_t month) noexcept {
    const std::int32_t cycleYear = YearOfCycle(year);
    const std::int32_t yearStart = DaysFromCivil(cycleYear, 1, 1);
    if (month > 12) {
        return DaysFromCivil(cycleYear + 1, 1, 1) - yearStart;
    }
    return DaysFromCivil(cycleYear, month < 1 ? 1 : month, 1) - yearStart;
}

// For a date and a result within the years DayNumber takes.
constexpr CivilDate AddDays(CivilDate date, std::int32_t days) noexcept {
    return CivilFromDayNumber(DayNumber(date) + days);
}

// 0 = Sunday ... 6 = Saturday, for a valid date of any year: the year of
// the same place in the 400-year cycle has the same weekdays.
constexpr std::int32_t WeekdayOf(CivilDate date) noexcept {
    return WeekdayOfDayNumber(DaysFromCivil(YearOfCycle(date.year), date.month, date.day));
}

// The weekday of the first day of the month, 0 = Sunday ... 6 = Saturday.
// Any year; a month outside 1 to 12 counts as the nearest of them.
constexpr std::int32_t FirstWeekday(std::int32_t year, std::int32_t month) noexcept {
    const std::int32_t clamped = month < 1 ? 1 : month > 12 ? 12 : month;
    return WeekdayOf({year, clamped, 1});
}

static_assert(DaysFromCivil(1970, 1, 1) == 0 && DaysFromCivil(2000, 3, 1) == 11'017);
static_assert(DaysFromCivil(1, 1, 1) == -719'162 && DaysFromCivil(9999, 12, 31) == 2'932'896);
static_assert(CivilFromDays(-1) == CivilDate{1969, 12, 31});
static_assert(CivilFromDays(-719'162) == CivilDate{1, 1, 1});
static_assert(WeekdayOf({2026, 12, 12}) == 6 && WeekdayOf({1900, 1, 1}) == 1);
// 1 January 2009 was a Thursday, 1 January of year 0 a Saturday.
static_assert(FirstWeekday(2009, 1) == 4 && FirstWeekday(0, 1) == 6);
static_assert(YearOfCycle(2009) == 2009 && YearOfCycle(-1) == 2399 &&
              YearOfCycle(-2147483647 - 1) == 2352);
