// Korea's public holidays as the law of each year made them, from 1949: the
// days of the holiday rules in force that year, their substitute days, and
// the days the government announced one by one. The calendar shows them red.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/civil_date.h"
#include "core/lunar_calendar.h"
#include "core/packed_texts.h"
#include "core/sexagenary.h"
#include "core/solar_terms.h"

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
struct AnnouncedHoliday {
    std::int16_t year;
    std::int8_t month;
    std::int8_t day;
    std::u16string_view name;  // the official data's, character for character
};

// Their names, each one array of its own: a literal in the table would be
// stored again by every file of the program that reads the table.
inline constexpr char16_t localElectionsName[] = u"전국동시지방선거";
inline constexpr char16_t assemblyElection21Name[] = u"제21대 국회의원선거";
inline constexpr char16_t assemblyElection22Name[] = u"제22대국회의원선거";  // no space in its name
inline constexpr char16_t temporaryHolidayName[] = u"임시공휴일";
inline constexpr char16_t presidentialElectionName[] = u"대통령선거";
inline constexpr char16_t presidentialElectionHolidayName[] = u"임시공휴일(대통령선거)";

inline constexpr std::array<AnnouncedHoliday, 11> announcedHolidays{{
    {2018, 6, 13, localElectionsName},
    {2020, 4, 15, assemblyElection21Name},
    {2020, 8, 17, temporaryHolidayName},
    {2022, 3, 9, presidentialElectionName},
    {2022, 6, 1, localElectionsName},
    {2023, 10, 2, temporaryHolidayName},
    {2024, 4, 10, assemblyElection22Name},
    {2024, 10, 1, temporaryHolidayName},  // Armed Forces Day
    {2025, 1, 27, temporaryHolidayName},
    {2025, 6, 3, presidentialElectionHolidayName},
    {2026, 6, 3, localElectionsName},
}};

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

// The names one day has, up to Capacity, in order.
template <typename Name, std::size_t Capacity>
struct DayNames {
    std::array<Name, Capacity> names{};
    std::size_t count = 0;
    bool complete = true;  // false if the day had more names than room

    constexpr void Add(Name name) noexcept {
        if (count < names.size()) {
            names[count++] = name;
        } else {
            complete = false;
        }
    }
};

// The names of one day's holidays, in the official data's order: the rules'
// days in the table's order, then an announced day, then a substitute day.
using DayHolidayNames = DayNames<HolidayName, maxHolidaysOnADay>;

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
            return {announcedHolidays[entry.source].name, false};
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
    if (!IsValidDate(date)) {
        return {};
    }
    return holiday_detail::HolidayYear(date.year).NamesOf(date.month, date.day);
}

// The first public holiday on or after `from`, in its year or the next;
// nullopt where neither year has one (outside the years of the law and the
// lunar table). `from` is a valid date of any year. Computes at most two
// years: meant for one tooltip.
constexpr std::optional<CivilDate> NextPublicHoliday(CivilDate from) noexcept {
    if (from.year < firstHolidayYear - 1 || from.year > lastLunarYear) {
        return std::nullopt;
    }
    for (std::int32_t year = from.year; year <= from.year + 1; ++year) {
        const holiday_detail::HolidayYear holidays(year);
        for (std::int32_t month = year == from.year ? from.month : 1; month <= 12; ++month) {
            const std::int32_t firstDay = year == from.year && month == from.month ? from.day : 1;
            const HolidayMask mask = holidays.MonthMask(month) >> firstDay << firstDay;
            if (mask != 0) {
                return CivilDate{year, month, std::countr_zero(mask)};
            }
        }
    }
    return std::nullopt;
}

// Days a Korean calendar names without making them red: the folk days of
// the lunar calendar and of the solar terms, and the commemorations (기념일)
// of each year's law that were no public holiday that year. The 24 solar
// terms themselves are named from core/solar_terms.h. docs/holidays.md
// holds the same table with the sources.
enum ObservanceDate : std::uint8_t {
    onSolarDate,                  // month and day
    onLunarDate,                  // month and day of an ordinary (not leap) month
    daysAfterLastWinterSolstice,  // `day` days after the 동지 of the year before
    gyeongDayFromTerm,            // the `day`th 경 day on or after the term `month`
};

struct ObservanceRule {
    ObservanceDate date;
    std::int8_t month;  // or a solar term
    std::int16_t day;   // or a count of days
    std::int16_t firstYear;
    std::int16_t lastYear;
    std::u16string_view name;
};

inline constexpr std::array<ObservanceRule, 18> observanceRules{{
    {onLunarDate, 1, 15, 1900, stillInForce, u"정월 대보름"},
    {daysAfterLastWinterSolstice, 0, 105, 1900, stillInForce, u"한식"},
    {onLunarDate, 5, 5, 1900, stillInForce, u"단오"},
    {gyeongDayFromTerm, summerSolstice, 3, 1900, stillInForce, u"초복"},
    {gyeongDayFromTerm, summerSolstice, 4, 1900, stillInForce, u"중복"},
    {gyeongDayFromTerm, autumnBegins, 1, 1900, stillInForce, u"말복"},
    {onLunarDate, 7, 7, 1900, stillInForce, u"칠석"},
    {onLunarDate, 7, 15, 1900, stillInForce, u"백중"},
    {onSolarDate, 3, 10, 1964, 1993, u"근로자의 날"},  // 10 March
    {onSolarDate, 4, 5, 2006, stillInForce, u"식목일"},  // no longer a holiday
    {onSolarDate, 5, 1, 1994, 2025, u"근로자의 날"},  // 1 May
    {onSolarDate, 5, 8, 1956, 1972, u"어머니날"},
    {onSolarDate, 5, 8, 1973, stillInForce, u"어버이날"},
    {onSolarDate, 5, 15, 1982, stillInForce, u"스승의 날"},
    {onSolarDate, 7, 17, 2008, 2025, u"제헌절"},  // between its holiday years
    {onSolarDate, 10, 1, 1956, 1975, u"국군의 날"},  // before its holiday years
    {onSolarDate, 10, 1, 1991, stillInForce, u"국군의 날"},  // after them
    {onSolarDate, 10, 9, 1991, 2012, u"한글날"},  // between its holiday years
}};

// The most names of terms, folk days and commemorations one day has from
// 1900 to 2100 (the tests check every day against it).
inline constexpr std::size_t maxObservancesOnADay = 3;
using DayObservanceNames = DayNames<std::u16string_view, maxObservancesOnADay>;

namespace holiday_detail {

// The count-th day of the stem on or after the day (count from 1).
constexpr std::int32_t NthStemDayFrom(std::int32_t dayNumber, std::int32_t stem,
                                      std::int32_t count) noexcept {
    return dayNumber + (stem - StemOf(DayCycle(dayNumber)) + 10) % 10 + 10 * (count - 1);
}

constexpr bool FallsOn(const ObservanceRule& rule, CivilDate date,
                       const std::optional<LunarDate>& lunar) noexcept {
    if (date.year < rule.firstYear || date.year > rule.lastYear) {
        return false;
    }
    switch (rule.date) {
        case onSolarDate:
            return date.month == rule.month && date.day == rule.day;
        case onLunarDate:
            return lunar && !lunar->leapMonth && lunar->month == rule.month && lunar->day == rule.day;
        case daysAfterLastWinterSolstice:
            return HasSolarTerms(date.year - 1) &&
                   DayNumber(SolarTermDate(date.year - 1, winterSolstice)) + rule.day == DayNumber(date);
        case gyeongDayFromTerm:
            return HasSolarTerms(date.year) &&
                   NthStemDayFrom(DayNumber(SolarTermDate(date.year, rule.month)), gyeongStem,
                                  rule.day) == DayNumber(date);
    }
    return false;
}

}  // namespace holiday_detail

// The names of the solar term, folk days and commemorations of a day, in
// that order (the rules' days in the table's order). A date that is not
// valid has none.
constexpr DayObservanceNames ObservanceNames(CivilDate date) noexcept {
    DayObservanceNames names;
    if (!IsValidDate(date)) {
        return names;
    }
    const std::int32_t term = SolarTermOn(date);
    if (term >= 0) {
        names.Add(solarTermNames[static_cast<std::size_t>(term)]);
    }
    const std::optional<LunarDate> lunar = SolarToLunar(date);
    for (std::size_t rule = 0; rule < observanceRules.size(); ++rule) {
        if (holiday_detail::FallsOn(observanceRules[rule], date, lunar)) {
            names.Add(observanceRules[rule].name);
        }
    }
    return names;
}
