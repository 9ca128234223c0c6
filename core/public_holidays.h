// Korea's public holidays as the law of each year made them, from 1949: the
// days of the holiday rules in force that year, their substitute days, and
// the days the government announced one by one. The calendar shows them red.
#pragma once

#include <array>
#include <cstdint>

#include "core/civil_date.h"
#include "core/lunar_calendar.h"

// Bit d set: day d of the month is a public holiday (bit 0 unused).
using HolidayMask = std::uint32_t;

constexpr bool MaskHasDay(HolidayMask mask, std::int32_t day) noexcept {
    return day >= 1 && day <= 31 && ((mask >> day) & 1U) != 0;
}

// Which calendar a holiday's month and day are in.
enum HolidayCalendar : std::uint8_t { solarDate, lunarDate };

// One holiday over the years one wording of the law held. A run of `length`
// days starts `startOffset` days from the date (Seollal and Chuseok begin on
// the eve). A holiday with a substitute rule that falls on a Sunday, on a
// Saturday where the rule says so, or on the same day as another holiday
// gets the first following day that is none of those and no other holiday.
struct HolidayRule {
    HolidayCalendar calendar;
    std::int8_t month;
    std::int8_t day;
    std::int8_t startOffset;
    std::int8_t length;
    std::int16_t firstYear;
    std::int16_t lastYear;
    std::int16_t substituteSince;  // 0: never substituted
    bool saturdayToo;              // the substitute rule also covers Saturdays
};

inline constexpr std::int16_t stillInForce = 9999;
inline constexpr std::int16_t noSubstitute = 0;
inline constexpr std::int32_t firstHolidayYear = 1949;

// The Regulations on Holidays of Public Agencies (1949 and its amendments)
// and, from 2021, the Act on Public Holidays; docs/holidays.md gives the
// sources. Where two holidays share a day, the one listed first keeps it
// and the other one is the one substituted.
inline constexpr std::array<HolidayRule, 24> holidayRules{{
    {solarDate, 1, 1, 0, 3, 1949, 1989, noSubstitute, false},  // New Year, 1 to 3 January
    {solarDate, 1, 1, 0, 2, 1990, 1998, noSubstitute, false},  // New Year, 1 and 2 January
    {solarDate, 1, 1, 0, 1, 1999, stillInForce, noSubstitute, false},  // New Year's Day
    {solarDate, 3, 1, 0, 1, 1949, stillInForce, 2021, true},   // Independence Movement Day
    {solarDate, 4, 5, 0, 1, 1949, 1959, noSubstitute, false},  // Arbor Day
    {solarDate, 4, 5, 0, 1, 1961, 2005, noSubstitute, false},  // Arbor Day again
    {solarDate, 5, 1, 0, 1, 2026, stillInForce, 2026, true},   // Labour Day
    {solarDate, 5, 5, 0, 1, 1975, stillInForce, 2014, true},   // Children's Day
    {solarDate, 6, 6, 0, 1, 1956, stillInForce, noSubstitute, false},  // Memorial Day
    {solarDate, 7, 17, 0, 1, 1949, 2007, noSubstitute, false},   // Constitution Day
    {solarDate, 7, 17, 0, 1, 2026, stillInForce, 2026, true},    // Constitution Day again
    {solarDate, 8, 15, 0, 1, 1949, stillInForce, 2021, true},    // Liberation Day
    {solarDate, 10, 1, 0, 1, 1976, 1990, noSubstitute, false},   // Armed Forces Day
    {solarDate, 10, 3, 0, 1, 1949, stillInForce, 2021, true},    // National Foundation Day
    {solarDate, 10, 9, 0, 1, 1949, 1990, noSubstitute, false},   // Hangul Day
    {solarDate, 10, 9, 0, 1, 2013, stillInForce, 2021, true},    // Hangul Day again
    {solarDate, 10, 24, 0, 1, 1950, 1975, noSubstitute, false},  // United Nations Day
    {solarDate, 12, 25, 0, 1, 1949, stillInForce, 2023, true},   // Christmas
    {lunarDate, 1, 1, 0, 1, 1985, 1988, noSubstitute, false},    // Folk Day (Seollal)
    {lunarDate, 1, 1, -1, 3, 1989, stillInForce, 2014, false},   // Seollal, eve to next day
    {lunarDate, 4, 8, 0, 1, 1975, stillInForce, 2023, true},     // Buddha's Birthday
    {lunarDate, 8, 15, 0, 1, 1949, 1985, noSubstitute, false},   // Chuseok
    {lunarDate, 8, 15, 0, 2, 1986, 1988, noSubstitute, false},   // Chuseok and the next day
    {lunarDate, 8, 15, -1, 3, 1989, stillInForce, 2014, false},  // Chuseok, eve to next day
}};

// Election days and temporary holidays, each announced for its year. Only
// announced ones are listed; later years get theirs when they are announced.
struct AnnouncedHoliday {
    std::int16_t year;
    std::int8_t month;
    std::int8_t day;
};

inline constexpr std::array<AnnouncedHoliday, 11> announcedHolidays{{
    {2018, 6, 13},  // local elections
    {2020, 4, 15},  // National Assembly election
    {2020, 8, 17},  // temporary holiday
    {2022, 3, 9},   // presidential election
    {2022, 6, 1},   // local elections
    {2023, 10, 2},  // temporary holiday
    {2024, 4, 10},  // National Assembly election
    {2024, 10, 1},  // temporary holiday (Armed Forces Day)
    {2025, 1, 27},  // temporary holiday
    {2025, 6, 3},   // presidential election
    {2026, 6, 3},   // local elections
}};

// Holidays need the lunar table for their year, and the law from 1949.
constexpr bool HasPublicHolidays(std::int32_t year) noexcept {
    return year >= firstHolidayYear && HasLunarYear(year);
}

namespace holiday_detail {

// Days of one year counted from 1 January (index 0).
constexpr std::int32_t DayIndex(std::int32_t year, std::int32_t month, std::int32_t day) noexcept {
    return DaysBeforeMonth(year, month) + day - 1;
}

// One bit per day of the year.
class DaySet {
public:
    constexpr void Add(std::int32_t index) noexcept {
        words_[static_cast<std::size_t>(index / 32)] |= 1U << (index % 32);
    }
    constexpr bool Has(std::int32_t index) const noexcept {
        return ((words_[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1U) != 0;
    }

private:
    std::array<std::uint32_t, 12> words_{};
};

// One day of one holiday rule; `runEnd` is the last day of its run, after
// which its substitute is looked for.
struct Occurrence {
    std::int32_t index;
    std::int32_t runEnd;
    std::int32_t rule;
};

class HolidayYear {
public:
    explicit constexpr HolidayYear(std::int32_t year) noexcept
        : year_(year), days_(DaysInYear(year)), jan1Weekday_(FirstWeekday(year, 1)) {
        if (!HasPublicHolidays(year)) {
            return;
        }
        for (std::int32_t rule = 0; rule < static_cast<std::int32_t>(holidayRules.size()); ++rule) {
            AddRule(rule);
        }
        for (const AnnouncedHoliday& announced : announcedHolidays) {
            if (announced.year == year) {
                holidays_.Add(DayIndex(year, announced.month, announced.day));
            }
        }
        SortOccurrences();
        AddSubstitutes();
    }

    constexpr HolidayMask MonthMask(std::int32_t month) const noexcept {
        HolidayMask mask = 0;
        const std::int32_t first = DayIndex(year_, month, 1);
        for (std::int32_t day = 1; day <= DaysInMonth(year_, month); ++day) {
            if (holidays_.Has(first + day - 1)) {
                mask |= 1U << day;
            }
        }
        return mask;
    }

private:
    static constexpr const HolidayRule& Rule(std::int32_t rule) noexcept {
        return holidayRules[static_cast<std::size_t>(rule)];
    }

    constexpr std::int32_t Weekday(std::int32_t index) const noexcept {
        return (jan1Weekday_ + index) % 7;
    }

    constexpr bool Substituted(std::int32_t rule) const noexcept {
        return Rule(rule).substituteSince != noSubstitute && year_ >= Rule(rule).substituteSince;
    }

    // The day the rule's date falls on this year, or -1 where it has none.
    constexpr std::int32_t DateIndex(const HolidayRule& rule) const noexcept {
        if (rule.calendar == solarDate) {
            return DayIndex(year_, rule.month, rule.day);
        }
        const auto date = LunarToSolar(year_, rule.month, rule.day);
        if (!date || date->year != year_) {
            return -1;
        }
        return DayIndex(year_, date->month, date->day);
    }

    constexpr void AddRule(std::int32_t rule) noexcept {
        const HolidayRule& r = Rule(rule);
        if (year_ < r.firstYear || year_ > r.lastYear) {
            return;
        }
        const std::int32_t date = DateIndex(r);
        if (date < 0) {
            return;
        }
        const std::int32_t start = date + r.startOffset;
        const std::int32_t runEnd = start + r.length - 1;
        for (std::int32_t index = start; index <= runEnd; ++index) {
            if (index >= 0 && index < days_ && count_ < occurrences_.size()) {
                holidays_.Add(index);
                occurrences_[count_++] = {index, runEnd, rule};
            }
        }
    }

    // By day, keeping the table's order within a day (insertion sort: about
    // twenty entries).
    constexpr void SortOccurrences() noexcept {
        for (std::size_t i = 1; i < count_; ++i) {
            const Occurrence moving = occurrences_[i];
            std::size_t j = i;
            for (; j > 0 && occurrences_[j - 1].index > moving.index; --j) {
                occurrences_[j] = occurrences_[j - 1];
            }
            occurrences_[j] = moving;
        }
    }

    // A day keeps one holiday: a Sunday keeps none of them, nor does a
    // Saturday keep one whose rule covers Saturdays, nor a day that is
    // already a holiday with no substitute rule. Every other holiday with a
    // substitute rule on that day gets a substitute.
    constexpr void AddSubstitutes() noexcept {
        for (std::size_t first = 0; first < count_;) {
            const std::int32_t index = occurrences_[first].index;
            std::size_t end = first;
            bool dayTaken = Weekday(index) == 0;
            for (; end < count_ && occurrences_[end].index == index; ++end) {
                const std::int32_t rule = occurrences_[end].rule;
                if (!Substituted(rule) || (Weekday(index) == 6 && Rule(rule).saturdayToo)) {
                    dayTaken = true;
                }
            }
            for (std::size_t k = first; k < end; ++k) {
                if (!Substituted(occurrences_[k].rule)) {
                    continue;
                }
                if (!dayTaken) {
                    dayTaken = true;
                    continue;
                }
                AddSubstitute(occurrences_[k]);
            }
            first = end;
        }
    }

    constexpr void AddSubstitute(const Occurrence& holiday) noexcept {
        const bool skipSaturdays = Rule(holiday.rule).saturdayToo;
        for (std::int32_t index = holiday.runEnd + 1; index < days_; ++index) {
            const std::int32_t weekday = Weekday(index);
            if (weekday != 0 && !(skipSaturdays && weekday == 6) && !holidays_.Has(index)) {
                holidays_.Add(index);
                return;
            }
        }
    }

    std::int32_t year_;
    std::int32_t days_;
    std::int32_t jan1Weekday_;
    DaySet holidays_{};
    std::array<Occurrence, 32> occurrences_{};
    std::size_t count_ = 0;
};

}  // namespace holiday_detail

// The public holidays of one month, substitutes and announced days included.
// Computes the whole year, since a substitute can move into the next month:
// meant to run when the shown month changes, not for every cell.
// A month outside 1..12 has none.
constexpr HolidayMask PublicHolidayMask(std::int32_t year, std::int32_t month) noexcept {
    if (month < 1 || month > 12) {
        return 0;
    }
    return holiday_detail::HolidayYear(year).MonthMask(month);
}
