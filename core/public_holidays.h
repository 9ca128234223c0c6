// Korea's public holidays as the law of each year made them, from 1949: the
// days of the holiday rules in force that year, their substitute days, and
// the days the government announced one by one. The calendar shows them red.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/civil_date.h"
#include "core/lunar_calendar.h"
#include "core/packed_texts.h"

// Bit d set: day d of the month is a public holiday (bit 0 unused).
using HolidayMask = std::uint32_t;

constexpr bool MaskHasDay(HolidayMask mask, std::int32_t day) noexcept {
    return day >= 1 && day <= 31 && ((mask >> day) & 1U) != 0;
}

// The name of each day a holiday rule makes red: from 2018 exactly as the
// official holiday data writes them, before that as the rules of the year
// named them (docs/holidays.md gives the sources). A rule's run of days takes
// consecutive names, starting from its `firstName`.
enum DayName : std::uint8_t {
    january1,
    january2,
    january3,
    independenceMovementDay,
    arborDay,
    labourDay,
    childrensDay,
    memorialDay,
    constitutionDay,
    liberationDay,
    armedForcesDay,
    nationalFoundationDay,
    hangulDay,
    unitedNationsDay,
    christmasDay,
    folkDay,
    seollalEve,
    seollal,
    seollalNextDay,
    buddhasBirthdayUntil2017,
    buddhasBirthday,
    chuseokEve,
    chuseok,
    chuseokNextDay,
    dayNameCount
};

inline constexpr auto dayNames = PackTexts<dayNameCount>(
    u"1월 1일\0"
    u"1월 2일\0"
    u"1월 3일\0"
    u"3ㆍ1절\0"  // U+318D between the digits, as the official data writes it
    u"식목일\0"
    u"노동절\0"
    u"어린이날\0"
    u"현충일\0"
    u"제헌절\0"
    u"광복절\0"
    u"국군의 날\0"
    u"개천절\0"
    u"한글날\0"
    u"국제연합일\0"
    u"기독탄신일\0"
    u"민속의 날\0"
    u"설날 전날\0"
    u"설날\0"
    u"설날 다음 날\0"
    u"석가탄신일\0"
    u"부처님 오신 날\0"
    u"추석 전날\0"
    u"추석\0"
    u"추석 다음 날");
static_assert(dayNames.Complete());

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
    DayName firstName;             // the name of the run's first day
};

inline constexpr std::int16_t stillInForce = 9999;
inline constexpr std::int16_t noSubstitute = 0;
inline constexpr std::int32_t firstHolidayYear = 1949;

// The Regulations on Holidays of Public Agencies (1949 and its amendments)
// and, from 2021, the Act on Public Holidays; docs/holidays.md gives the
// sources. Where two holidays share a day, the one listed first keeps it
// and the other one is the one substituted; the day's names follow this
// order too.
inline constexpr std::array<HolidayRule, 25> holidayRules{{
    {solarDate, 1, 1, 0, 3, 1949, 1989, noSubstitute, false, january1},  // New Year, 1 to 3 January
    {solarDate, 1, 1, 0, 2, 1990, 1998, noSubstitute, false, january1},  // New Year, 1 and 2 January
    {solarDate, 1, 1, 0, 1, 1999, stillInForce, noSubstitute, false, january1},  // New Year's Day
    {solarDate, 3, 1, 0, 1, 1949, stillInForce, 2021, true, independenceMovementDay},
    {solarDate, 4, 5, 0, 1, 1949, 1959, noSubstitute, false, arborDay},
    {solarDate, 4, 5, 0, 1, 1961, 2005, noSubstitute, false, arborDay},  // again after 1960
    {solarDate, 5, 1, 0, 1, 2026, stillInForce, 2026, true, labourDay},
    {solarDate, 5, 5, 0, 1, 1975, stillInForce, 2014, true, childrensDay},
    {solarDate, 6, 6, 0, 1, 1956, stillInForce, noSubstitute, false, memorialDay},
    {solarDate, 7, 17, 0, 1, 1949, 2007, noSubstitute, false, constitutionDay},
    {solarDate, 7, 17, 0, 1, 2026, stillInForce, 2026, true, constitutionDay},  // again
    {solarDate, 8, 15, 0, 1, 1949, stillInForce, 2021, true, liberationDay},
    {solarDate, 10, 1, 0, 1, 1976, 1990, noSubstitute, false, armedForcesDay},
    {solarDate, 10, 3, 0, 1, 1949, stillInForce, 2021, true, nationalFoundationDay},
    {solarDate, 10, 9, 0, 1, 1949, 1990, noSubstitute, false, hangulDay},
    {solarDate, 10, 9, 0, 1, 2013, stillInForce, 2021, true, hangulDay},  // again
    {solarDate, 10, 24, 0, 1, 1950, 1975, noSubstitute, false, unitedNationsDay},
    {solarDate, 12, 25, 0, 1, 1949, stillInForce, 2023, true, christmasDay},
    {lunarDate, 1, 1, 0, 1, 1985, 1988, noSubstitute, false, folkDay},  // Seollal as Folk Day
    {lunarDate, 1, 1, -1, 3, 1989, stillInForce, 2014, false, seollalEve},  // eve to next day
    {lunarDate, 4, 8, 0, 1, 1975, 2017, noSubstitute, false, buddhasBirthdayUntil2017},
    {lunarDate, 4, 8, 0, 1, 2018, stillInForce, 2023, true, buddhasBirthday},  // renamed
    {lunarDate, 8, 15, 0, 1, 1949, 1985, noSubstitute, false, chuseok},
    {lunarDate, 8, 15, 0, 2, 1986, 1988, noSubstitute, false, chuseok},  // and the next day
    {lunarDate, 8, 15, -1, 3, 1989, stillInForce, 2014, false, chuseokEve},  // eve to next day
}};

// Every day of every run has a name, and the day of the rule's date (the
// one a substitute day is named after) is one of them.
constexpr bool RunNamesInTable() noexcept {
    for (const HolidayRule& rule : holidayRules) {
        if (rule.startOffset > 0 || -rule.startOffset >= rule.length ||
            rule.firstName + rule.length > dayNameCount) {
            return false;
        }
    }
    return true;
}
static_assert(RunNamesInTable());

// Election days and temporary holidays, each announced for its year. Only
// announced ones are listed; later years get theirs when they are announced.
// Their names are the official data's, in announcedHolidayNames at the same
// place.
struct AnnouncedHoliday {
    std::int16_t year;
    std::int8_t month;
    std::int8_t day;
};

inline constexpr std::array<AnnouncedHoliday, 11> announcedHolidays{{
    {2018, 6, 13},   // local elections
    {2020, 4, 15},   // National Assembly election
    {2020, 8, 17},   // temporary holiday
    {2022, 3, 9},    // presidential election
    {2022, 6, 1},    // local elections
    {2023, 10, 2},   // temporary holiday
    {2024, 4, 10},   // National Assembly election (no space in its name)
    {2024, 10, 1},   // temporary holiday (Armed Forces Day)
    {2025, 1, 27},   // temporary holiday
    {2025, 6, 3},    // presidential election
    {2026, 6, 3},    // local elections
}};

inline constexpr auto announcedHolidayNames = PackTexts<announcedHolidays.size()>(
    u"전국동시지방선거\0"
    u"제21대 국회의원선거\0"
    u"임시공휴일\0"
    u"대통령선거\0"
    u"전국동시지방선거\0"
    u"임시공휴일\0"
    u"제22대국회의원선거\0"
    u"임시공휴일\0"
    u"임시공휴일\0"
    u"임시공휴일(대통령선거)\0"
    u"전국동시지방선거");
static_assert(announcedHolidayNames.Complete());

// Holidays need the lunar table for their year, and the law from 1949.
constexpr bool HasPublicHolidays(std::int32_t year) noexcept {
    return year >= firstHolidayYear && HasLunarYear(year);
}

// A holiday's name as a day shows it. A substitute day carries the name of
// the holiday it stands in for and reads "대체공휴일(<name>)", as the
// official data writes it.
struct HolidayName {
    std::u16string_view name;
    bool substitute;
};

// The most holidays one day has from 1949 to 2100 (the tests check every
// day against it).
inline constexpr std::size_t maxHolidaysOnADay = 2;

// The names of one day's holidays, in the official data's order: the rules'
// days in the table's order, then an announced day, then a substitute day.
struct DayHolidayNames {
    std::array<HolidayName, maxHolidaysOnADay> names{};
    std::size_t count = 0;
    bool complete = true;  // false if the day had more names than room

    constexpr void Add(HolidayName name) noexcept {
        if (count < names.size()) {
            names[count++] = name;
        } else {
            complete = false;
        }
    }
};

namespace holiday_detail {

// Days of one year counted from 1 January (index 0).
constexpr std::int32_t DayIndex(std::int32_t year, std::int32_t month, std::int32_t day) noexcept {
    return DaysBeforeMonth(year, month) + day - 1;
}

// What made one day of the year a holiday.
enum class Because : std::uint8_t { ruleDay, substituteDay, announcedDay };

struct HolidayEntry {
    std::int16_t index;   // day of the year
    Because because;
    std::uint8_t source;  // the rule (also of a substitute), or the announced day
    std::uint8_t runDay;  // a rule's day: its place in the run, from 0
};

// Every holiday of one year, each day with what made it one: the one record
// both the months' masks and the days' names are read from.
class HolidayYear {
public:
    // Room for the busiest year with a margin (the tests check every year).
    static constexpr std::size_t capacity = 48;

    // Kept out of line: the month's mask and a day's names share one copy,
    // which keeps the Windows program small.
    [[gnu::noinline]] explicit constexpr HolidayYear(std::int32_t year) noexcept
        : year_(year), days_(DaysInYear(year)), jan1Weekday_(FirstWeekday(year, 1)) {
        if (!HasPublicHolidays(year)) {
            return;
        }
        for (std::int32_t rule = 0; rule < static_cast<std::int32_t>(holidayRules.size()); ++rule) {
            AddRule(rule);
        }
        for (std::size_t announced = 0; announced < announcedHolidays.size(); ++announced) {
            AddAnnounced(announced);
        }
        SortByDay();
        AddSubstitutes();
    }

    constexpr HolidayMask MonthMask(std::int32_t month) const noexcept {
        HolidayMask mask = 0;
        const std::int32_t first = DayIndex(year_, month, 1);
        const std::int32_t end = first + DaysInMonth(year_, month);
        for (std::size_t k = 0; k < count_; ++k) {
            const std::int32_t index = entries_[k].index;
            if (index >= first && index < end) {
                mask |= 1U << (index - first + 1);
            }
        }
        return mask;
    }

    constexpr DayHolidayNames NamesOf(std::int32_t month, std::int32_t day) const noexcept {
        DayHolidayNames names;
        const std::int32_t index = DayIndex(year_, month, day);
        for (std::size_t k = 0; k < count_; ++k) {
            if (entries_[k].index == index) {
                names.Add(NameOf(entries_[k]));
            }
        }
        return names;
    }

    // False if the year had more holidays than room (none were dropped).
    constexpr bool Complete() const noexcept { return complete_; }

private:
    static constexpr const HolidayRule& Rule(std::int32_t rule) noexcept {
        return holidayRules[static_cast<std::size_t>(rule)];
    }

    static constexpr HolidayName NameOf(const HolidayEntry& entry) noexcept {
        if (entry.because == Because::announcedDay) {
            return {announcedHolidayNames[entry.source], false};
        }
        const HolidayRule& rule = Rule(entry.source);
        if (entry.because == Because::substituteDay) {
            // Named after the day of the rule's date, not the eve or the next day.
            return {dayNames[static_cast<std::size_t>(rule.firstName - rule.startOffset)], true};
        }
        return {dayNames[static_cast<std::size_t>(rule.firstName + entry.runDay)], false};
    }

    constexpr void Record(std::int32_t index, Because because, std::size_t source,
                          std::int32_t runDay = 0) noexcept {
        if (count_ == entries_.size()) {
            complete_ = false;
            return;
        }
        entries_[count_++] = {static_cast<std::int16_t>(index), because,
                              static_cast<std::uint8_t>(source),
                              static_cast<std::uint8_t>(runDay)};
    }

    constexpr bool IsHoliday(std::int32_t index) const noexcept {
        for (std::size_t k = 0; k < count_; ++k) {
            if (entries_[k].index == index) {
                return true;
            }
        }
        return false;
    }

    constexpr std::int32_t Weekday(std::int32_t index) const noexcept {
        return (jan1Weekday_ + index) % 7;
    }

    constexpr bool Substituted(const HolidayEntry& entry) const noexcept {
        if (entry.because != Because::ruleDay) {
            return false;
        }
        const HolidayRule& rule = Rule(entry.source);
        return rule.substituteSince != noSubstitute && year_ >= rule.substituteSince;
    }

    // A day is kept from a holiday with a substitute rule by a rule's day
    // with none (or a Saturday kept by its own rule); announced days keep no
    // day from anyone.
    constexpr bool KeepsDay(const HolidayEntry& entry) const noexcept {
        return entry.because == Because::ruleDay &&
               (!Substituted(entry) ||
                (Weekday(entry.index) == 6 && Rule(entry.source).saturdayToo));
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
        for (std::int32_t runDay = 0; runDay < r.length; ++runDay) {
            const std::int32_t index = start + runDay;
            if (index >= 0 && index < days_) {
                Record(index, Because::ruleDay, static_cast<std::size_t>(rule), runDay);
            }
        }
    }

    constexpr void AddAnnounced(std::size_t announced) noexcept {
        const AnnouncedHoliday& day = announcedHolidays[announced];
        if (day.year == year_) {
            Record(DayIndex(year_, day.month, day.day), Because::announcedDay, announced);
        }
    }

    // By day, keeping the order of recording within a day (insertion sort:
    // about twenty entries).
    constexpr void SortByDay() noexcept {
        for (std::size_t i = 1; i < count_; ++i) {
            const HolidayEntry moving = entries_[i];
            std::size_t j = i;
            for (; j > 0 && entries_[j - 1].index > moving.index; --j) {
                entries_[j] = entries_[j - 1];
            }
            entries_[j] = moving;
        }
    }

    // A day keeps one holiday: a Sunday keeps none of them, nor does a
    // Saturday keep one whose rule covers Saturdays, nor a day that is
    // already a holiday with no substitute rule. Every other holiday with a
    // substitute rule on that day gets a substitute.
    constexpr void AddSubstitutes() noexcept {
        const std::size_t recorded = count_;
        for (std::size_t first = 0; first < recorded;) {
            const std::int32_t index = entries_[first].index;
            std::size_t end = first;
            bool dayTaken = Weekday(index) == 0;
            for (; end < recorded && entries_[end].index == index; ++end) {
                dayTaken = dayTaken || KeepsDay(entries_[end]);
            }
            for (std::size_t k = first; k < end; ++k) {
                if (!Substituted(entries_[k])) {
                    continue;
                }
                if (!dayTaken) {
                    dayTaken = true;
                    continue;
                }
                AddSubstitute(entries_[k]);
            }
            first = end;
        }
    }

    // The first free day after the holiday's run.
    constexpr void AddSubstitute(const HolidayEntry& holiday) noexcept {
        const HolidayRule& rule = Rule(holiday.source);
        const std::int32_t runEnd = holiday.index - holiday.runDay + rule.length - 1;
        for (std::int32_t index = runEnd + 1; index < days_; ++index) {
            const std::int32_t weekday = Weekday(index);
            if (weekday != 0 && !(rule.saturdayToo && weekday == 6) && !IsHoliday(index)) {
                Record(index, Because::substituteDay, holiday.source);
                return;
            }
        }
    }

    std::int32_t year_;
    std::int32_t days_;
    std::int32_t jan1Weekday_;
    std::array<HolidayEntry, capacity> entries_{};
    std::size_t count_ = 0;
    bool complete_ = true;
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

// The names of one day's public holidays, from the same record as the
// month's mask: a day is named exactly when it is red as a holiday. Computes
// the whole year: meant for one day the user asks about, not for every cell.
// A date that is not valid has none.
constexpr DayHolidayNames PublicHolidayNames(CivilDate date) noexcept {
    if (date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > DaysInMonth(date.year, date.month)) {
        return {};
    }
    return holiday_detail::HolidayYear(date.year).NamesOf(date.month, date.day);
}
