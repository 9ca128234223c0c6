// The 24 solar terms (절기) of 1900 to 2100: the day each falls on in Korea,
// from the generated table, and their names.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/civil_date.h"
#include "core/packed_texts.h"
#include "core/solar_term_table.h"

// A year's terms in order, from 소한 (the Sun at 285 degrees, early January)
// to 동지 (270 degrees, late December): term t falls in month t / 2 + 1.
inline constexpr std::int32_t solarTermCount = 24;
inline constexpr std::int32_t summerSolstice = 11;  // 하지
inline constexpr std::int32_t autumnBegins = 14;    // 입추
inline constexpr std::int32_t winterSolstice = 23;  // 동지

inline constexpr auto solarTermNames = PackTexts<solarTermCount>(
    u"소한\0대한\0입춘\0우수\0경칩\0춘분\0청명\0곡우\0입하\0소만\0망종\0하지\0"
    u"소서\0대서\0입추\0처서\0백로\0추분\0한로\0상강\0입동\0소설\0대설\0동지");
static_assert(solarTermNames.Complete());

constexpr bool HasSolarTerms(std::int32_t year) noexcept {
    return year >= solarTermFirstYear && year <= solarTermLastYear;
}

// The day of the year's term; the year must be in the table and the term
// 0 to 23.
constexpr CivilDate SolarTermDate(std::int32_t year, std::int32_t term) noexcept {
    const auto bits = static_cast<std::size_t>(year - solarTermFirstYear) * 48 +
                      static_cast<std::size_t>(term) * 2;
    const std::int32_t offset = solarTermDayOffsets[bits / 8] >> (bits % 8) & 3;
    return {year, term / 2 + 1, solarTermEarliestDay[static_cast<std::size_t>(term)] + offset};
}

// The term on a valid date, or -1 where none falls on it (or the year is
// not in the table). Each month holds two terms.
constexpr std::int32_t SolarTermOn(CivilDate date) noexcept {
    if (!HasSolarTerms(date.year) || date.month < 1 || date.month > 12) {
        return -1;
    }
    for (std::int32_t term = 2 * (date.month - 1); term < 2 * date.month; ++term) {
        if (SolarTermDate(date.year, term) == date) {
            return term;
        }
    }
    return -1;
}

static_assert(SolarTermDate(2024, winterSolstice) == CivilDate{2024, 12, 21});
static_assert(SolarTermOn({2024, 6, 21}) == summerSolstice && SolarTermOn({2024, 6, 22}) == -1);
