// The Korean lunisolar calendar of lunar years 1900 to 2100: lunar dates to
// solar (Gregorian) dates and back, from the generated table of years.
#pragma once

#include <cstdint>
#include <optional>

#include "core/civil_date.h"
#include "core/lunar_table.h"

inline constexpr std::int32_t firstLunarYear = lunarTableFirstYear;
inline constexpr std::int32_t lastLunarYear =
    lunarTableFirstYear + static_cast<std::int32_t>(lunarYearTable.size()) - 1;

struct LunarDate {
    std::int32_t year, month, day;
    bool leapMonth;

    friend constexpr bool operator==(const LunarDate&, const LunarDate&) = default;
};

constexpr bool HasLunarYear(std::int32_t lunarYear) noexcept {
    return lunarYear >= firstLunarYear && lunarYear <= lastLunarYear;
}

// The year's word of the table; lunarYear must be in it.
constexpr std::uint32_t LunarYearWord(std::int32_t lunarYear) noexcept {
    return lunarYearTable[static_cast<std::size_t>(lunarYear - firstLunarYear)];
}

// The number of the year's leap month, 0 when it has none (or is not in the
// table).
constexpr std::int32_t LeapMonthOf(std::int32_t lunarYear) noexcept {
    return HasLunarYear(lunarYear) ? static_cast<std::int32_t>(LunarYearWord(lunarYear) >> 13 & 0xF)
                                   : 0;
}

// The solar date of the year's first day (month 1, day 1); lunarYear must be
// in the table.
constexpr CivilDate LunarNewYear(std::int32_t lunarYear) noexcept {
    return AddDays({lunarYear, 1, 1}, static_cast<std::int32_t>(LunarYearWord(lunarYear) >> 17));
}

// Months of the year, in order, counted from 0, the leap month in its place
// after the month it repeats: the place of a month, or -1 when the year has
// no such month.
constexpr std::int32_t LunarMonthPlace(std::int32_t lunarYear, std::int32_t month,
                                       bool leapMonth) noexcept {
    if (month < 1 || month > 12) {
        return -1;
    }
    const std::int32_t leap = LeapMonthOf(lunarYear);
    if (leapMonth) {
        return month == leap ? month : -1;
    }
    return leap != 0 && month > leap ? month : month - 1;
}

constexpr std::int32_t LunarMonthCount(std::int32_t lunarYear) noexcept {
    return LeapMonthOf(lunarYear) == 0 ? 12 : 13;
}

// 29 or 30: the length of the month at a place LunarMonthPlace gave.
constexpr std::int32_t LunarMonthLength(std::int32_t lunarYear, std::int32_t place) noexcept {
    return 29 + static_cast<std::int32_t>(LunarYearWord(lunarYear) >> place & 1);
}

// Solar date of a lunar date; nullopt when the year is not in the table or
// the month or day does not exist (a leap month that year does not have, day
// 30 of a 29-day month).
constexpr std::optional<CivilDate> LunarToSolar(std::int32_t lunarYear, std::int32_t month,
                                                std::int32_t day, bool leapMonth = false) noexcept {
    if (!HasLunarYear(lunarYear)) {
        return std::nullopt;
    }
    const std::int32_t place = LunarMonthPlace(lunarYear, month, leapMonth);
    if (place < 0 || day < 1 || day > LunarMonthLength(lunarYear, place)) {
        return std::nullopt;
    }
    std::int32_t daysAfterNewYear = day - 1;
    for (std::int32_t before = 0; before < place; ++before) {
        daysAfterNewYear += LunarMonthLength(lunarYear, before);
    }
    return AddDays(LunarNewYear(lunarYear), daysAfterNewYear);
}

// Lunar date of a valid solar date of any year; nullopt outside the table's
// years.
constexpr std::optional<LunarDate> SolarToLunar(CivilDate date) noexcept {
    if (date.year < firstLunarYear || date.year > lastLunarYear + 1) {
        return std::nullopt;
    }
    const std::int32_t dayNumber = DayNumber(date);
    // The lunar year of the same number starts in January or February: before
    // its new year the date is still in the year before.
    std::int32_t lunarYear = date.year;
    if (!HasLunarYear(lunarYear) || dayNumber < DayNumber(LunarNewYear(lunarYear))) {
        --lunarYear;
    }
    if (!HasLunarYear(lunarYear)) {
        return std::nullopt;
    }
    std::int32_t daysLeft = dayNumber - DayNumber(LunarNewYear(lunarYear));
    const std::int32_t leap = LeapMonthOf(lunarYear);
    for (std::int32_t place = 0; place < LunarMonthCount(lunarYear); ++place) {
        const std::int32_t length = LunarMonthLength(lunarYear, place);
        if (daysLeft < length) {
            const bool isLeap = leap != 0 && place == leap;
            const std::int32_t month = leap != 0 && place >= leap ? place : place + 1;
            return LunarDate{lunarYear, month, daysLeft + 1, isLeap};
        }
        daysLeft -= length;
    }
    return std::nullopt;  // after the end of the table's last year
}
