#include "core/public_holidays.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "tests/core/date_case.h"

namespace {

bool IsPublicHoliday(int year, int month, int day) {
    return MaskHasDay(PublicHolidayMask(year, month), day);
}

struct DayCase {
    const char* what;
    int year, month, day;
    bool holiday;
};

void ExpectDays(const DayCase* begin, const DayCase* end) {
    for (const DayCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->what);
        EXPECT_EQ(IsPublicHoliday(c->year, c->month, c->day), c->holiday)
            << c->year << "-" << c->month << "-" << c->day;
    }
}

// Each holiday on both sides of every change of the law.
TEST(PublicHolidays, FollowTheLawOfEachYear) {
    const DayCase cases[] = {
        {"3 January while New Year had three days", 1989, 1, 3, true},
        {"3 January once New Year had two days", 1990, 1, 3, false},
        {"2 January while New Year had two days", 1998, 1, 2, true},
        {"2 January once New Year had one day", 1999, 1, 2, false},
        {"New Year's Day", 1999, 1, 1, true},
        {"Arbor Day before the 1960 gap", 1959, 4, 5, true},
        {"Arbor Day in 1960, replaced that year", 1960, 4, 5, false},
        {"Arbor Day back in 1961", 1961, 4, 5, true},
        {"Arbor Day's last year", 2005, 4, 5, true},
        {"Arbor Day after 2005", 2006, 4, 5, false},
        {"Children's Day before 1975", 1974, 5, 5, false},
        {"Children's Day from 1975", 1975, 5, 5, true},
        {"Buddha's Birthday before 1975", 1974, 4, 29, false},
        {"Buddha's Birthday from 1975", 1975, 5, 18, true},
        {"Memorial Day before 1956", 1955, 6, 6, false},
        {"Memorial Day from 1956", 1956, 6, 6, true},
        {"Constitution Day's last year", 2007, 7, 17, true},
        {"Constitution Day after 2007", 2008, 7, 17, false},
        {"Constitution Day in 2025", 2025, 7, 17, false},
        {"Constitution Day again from 2026", 2026, 7, 17, true},
        {"Labour Day before 2026", 2025, 5, 1, false},
        {"Labour Day from 2026", 2026, 5, 1, true},
        {"Armed Forces Day before 1976", 1975, 10, 1, false},
        {"Armed Forces Day from 1976", 1976, 10, 1, true},
        {"Armed Forces Day's last year", 1990, 10, 1, true},
        {"Armed Forces Day after 1990", 1991, 10, 1, false},
        {"United Nations Day before 1950", 1949, 10, 24, false},
        {"United Nations Day from 1950", 1950, 10, 24, true},
        {"United Nations Day's last year", 1975, 10, 24, true},
        {"United Nations Day after 1975", 1976, 10, 24, false},
        {"Hangul Day until 1990", 1990, 10, 9, true},
        {"Hangul Day in the gap", 1991, 10, 9, false},
        {"Hangul Day's gap's last year", 2012, 10, 9, false},
        {"Hangul Day again from 2013", 2013, 10, 9, true},
        {"Christmas in 1949", 1949, 12, 25, true},
        {"Chuseok in 1949 (lunar 8-15)", 1949, 10, 6, true},
        {"Seollal before Folk Day", 1984, 2, 2, false},
        {"Folk Day, 1985", 1985, 2, 20, true},
        {"no eve while Seollal had one day", 1985, 2, 19, false},
        {"no next day while Seollal had one day", 1985, 2, 21, false},
        {"Folk Day's last year", 1988, 2, 18, true},
        {"Seollal's eve from 1989", 1989, 2, 5, true},
        {"Seollal from 1989", 1989, 2, 6, true},
        {"Seollal's next day from 1989", 1989, 2, 7, true},
        {"Chuseok alone in 1985", 1985, 9, 29, true},
        {"no Chuseok eve in 1985", 1985, 9, 28, false},
        {"no next day in 1985", 1985, 9, 30, false},
        {"Chuseok in 1986", 1986, 9, 18, true},
        {"Chuseok's next day from 1986", 1986, 9, 19, true},
        {"no Chuseok eve in 1986", 1986, 9, 17, false},
        {"Chuseok's eve from 1989", 1989, 9, 13, true},
        {"Chuseok's next day in 1989", 1989, 9, 15, true},
    };
    ExpectDays(std::begin(cases), std::end(cases));
}

// Sundays and Saturdays are not in the mask: they are red and blue by the
// weekend rule. Substitutes are weekdays, and listed as holidays.
TEST(PublicHolidays, SubstituteDaysAsTheRulesWidened) {
    const DayCase cases[] = {
        // Before 2014 nothing was substituted.
        {"Seollal on a Sunday, 2013", 2013, 2, 12, false},
        {"Children's Day on a Saturday, 2012", 2012, 5, 7, false},
        // 2014: Seollal and Chuseok for a Sunday or a shared day, after the
        // three days; Children's Day also for a Saturday.
        {"Chuseok's eve on a Sunday, 2014", 2014, 9, 10, true},
        {"Seollal's next day on a Saturday is not substituted", 2014, 2, 3, false},
        {"Seollal on a Sunday, 2024", 2024, 2, 12, true},
        {"only one substitute for Seollal 2024", 2024, 2, 13, false},
        {"Children's Day on a Saturday, past the Sunday", 2018, 5, 7, true},
        {"Chuseok's eve shares 3 October, 2017", 2017, 10, 6, true},
        {"Chuseok 2028 shares 3 October", 2028, 10, 5, true},
        // 2021: the national days for a Saturday or Sunday.
        {"1 March on a Sunday, 2020", 2020, 3, 2, false},
        {"Liberation Day on a Sunday, 2021", 2021, 8, 16, true},
        {"Hangul Day on a Saturday, 2021", 2021, 10, 11, true},
        // 2023: Buddha's Birthday and Christmas.
        {"Christmas on a Sunday, 2022", 2022, 12, 26, false},
        {"Buddha's Birthday on a Saturday, 2023", 2023, 5, 29, true},
        {"Christmas on a Saturday, 2027", 2027, 12, 27, true},
        // 2026: Labour Day and Constitution Day.
        {"Labour Day on a Saturday, 2027", 2027, 5, 3, true},
        {"Constitution Day on a Saturday, 2027", 2027, 7, 19, true},
        // Never substituted.
        {"Memorial Day on a Sunday, 2027", 2027, 6, 7, false},
        {"New Year's Day on a Sunday, 2023", 2023, 1, 2, false},
    };
    ExpectDays(std::begin(cases), std::end(cases));
}

TEST(PublicHolidays, SubstitutesSkipSundaysHolidaysAndEachOther) {
    const DayCase cases[] = {
        {"two holidays on one weekday give one substitute (2025)", 2025, 5, 6, true},
        {"and only one", 2025, 5, 7, false},
        {"Chuseok's eve on a Sunday, after the three days (2025)", 2025, 10, 8, true},
        {"Buddha's Birthday on a Saturday, past the Sunday and Children's Day", 2036, 5, 6,
         true},
        {"Buddha's Birthday on a Sunday, past Labour Day", 2039, 5, 2, true},
        {"Chuseok's eve on 3 October, run ending on a Saturday: past the Sunday", 2047, 10, 7,
         true},
        {"the Sunday itself is no substitute", 2047, 10, 6, false},
        // 2036: Chuseok's eve shares Friday 3 October and its next day is a
        // Sunday: two substitutes, one after the other.
        {"first substitute of 2036", 2036, 10, 6, true},
        {"second substitute of 2036", 2036, 10, 7, true},
        {"no third", 2036, 10, 8, false},
        // 2039: Chuseok on a Sunday and its next day on 3 October.
        {"first substitute of 2039", 2039, 10, 4, true},
        {"second substitute of 2039", 2039, 10, 5, true},
    };
    ExpectDays(std::begin(cases), std::end(cases));
}

TEST(PublicHolidays, AnnouncedDaysOnlyWhereAnnounced) {
    const DayCase cases[] = {
        {"local elections 2018", 2018, 6, 13, true},
        {"temporary holiday 2020", 2020, 8, 17, true},
        {"temporary holiday 2024 (Armed Forces Day)", 2024, 10, 1, true},
        {"Armed Forces Day in 2025, not announced", 2025, 10, 1, false},
        {"presidential election 2025", 2025, 6, 3, true},
        {"local elections 2026", 2026, 6, 3, true},
        {"3 June 2030, not announced", 2030, 6, 3, false},
    };
    ExpectDays(std::begin(cases), std::end(cases));
}

TEST(PublicHolidays, NoneBefore1949NorWithoutTheLunarTableNorOutsideAMonth) {
    for (const int year : {1900, 1948, lastLunarYear + 1, 9999}) {
        for (int month = 1; month <= 12; ++month) {
            EXPECT_EQ(PublicHolidayMask(year, month), 0U) << year << "-" << month;
        }
    }
    for (const int month : {0, 13, -1}) {
        EXPECT_EQ(PublicHolidayMask(2024, month), 0U) << "month " << month;
    }
    EXPECT_FALSE(HasPublicHolidays(1948));
    EXPECT_TRUE(HasPublicHolidays(1949));
    EXPECT_FALSE(HasPublicHolidays(lastLunarYear + 1));
}

// Every year with holidays: masks only hold days of their month, and no
// year loses its holidays (the fewest, 1949's, are eleven days).
TEST(PublicHolidays, MasksStayInsideTheirMonths) {
    for (int year = firstHolidayYear; year <= lastLunarYear; ++year) {
        int count = 0;
        for (int month = 1; month <= 12; ++month) {
            const HolidayMask mask = PublicHolidayMask(year, month);
            const int length = DaysInMonth(year, month);
            const auto days = static_cast<HolidayMask>((std::uint64_t{1} << (length + 1)) - 2);
            EXPECT_EQ(mask & ~days, 0U) << year << "-" << month;
            count += std::popcount(mask);
        }
        EXPECT_GE(count, 11) << year;
    }
}

// A day's names as one text for comparing: "어린이날|부처님 오신 날", a
// substitute day as "대체공휴일(추석)".
std::u16string NamesText(const DayHolidayNames& holidays) {
    std::u16string text;
    for (std::size_t k = 0; k < holidays.count; ++k) {
        const HolidayName& holiday = holidays.names[k];
        text += k == 0 ? u"" : u"|";
        text += holiday.substitute ? u"대체공휴일(" + std::u16string(holiday.name) + u")"
                                   : std::u16string(holiday.name);
    }
    return text;
}

// The names of the years before the official data: each rule's own name,
// as the law of the year named the day, and the substitutes after it.
TEST(PublicHolidayNames, NameEachDayByTheRuleThatMadeItRed) {
    const DateTextCase cases[] = {
        {"New Year's third day", {1989, 1, 3}, u"1월 3일"},
        {"New Year's second day", {1998, 1, 2}, u"1월 2일"},
        {"Arbor Day", {1959, 4, 5}, u"식목일"},
        {"no Arbor Day in 1960", {1960, 4, 5}, u""},
        {"Armed Forces Day", {1976, 10, 1}, u"국군의 날"},
        {"Hangul Day before the gap", {1990, 10, 9}, u"한글날"},
        {"Constitution Day's last year", {2007, 7, 17}, u"제헌절"},
        {"Memorial Day", {1956, 6, 6}, u"현충일"},
        {"Folk Day", {1985, 2, 20}, u"민속의 날"},
        {"Chuseok alone", {1985, 9, 29}, u"추석"},
        {"Chuseok's next day before the eve came", {1986, 9, 19}, u"추석 다음 날"},
        {"Seollal's eve", {1989, 2, 5}, u"설날 전날"},
        {"Buddha's Birthday under its old name", {2017, 5, 3}, u"석가탄신일"},
        {"Buddha's Birthday and Children's Day under the old name", {1987, 5, 5},
         u"어린이날|석가탄신일"},
        {"Buddha's Birthday renamed", {2018, 5, 22}, u"부처님 오신 날"},
        {"Chuseok on Armed Forces Day", {1982, 10, 1}, u"국군의 날|추석"},
        {"Labour Day and Buddha's Birthday", {2066, 5, 1}, u"노동절|부처님 오신 날"},
        {"Independence Movement Day", {1949, 3, 1}, u"3ㆍ1절"},
        {"the first substitute, after Chuseok's run", {2014, 9, 10}, u"대체공휴일(추석)"},
        {"two substitutes in a row, both Chuseok's", {2036, 10, 6}, u"대체공휴일(추석)"},
        {"the second", {2036, 10, 7}, u"대체공휴일(추석)"},
        {"Buddha's Birthday on a Saturday, past Children's Day", {2036, 5, 6},
         u"대체공휴일(부처님 오신 날)"},
        {"Buddha's Birthday on a Sunday, past Labour Day", {2039, 5, 2},
         u"대체공휴일(부처님 오신 날)"},
        {"announced day", {2020, 8, 17}, u"임시공휴일"},
        {"a plain day", {2025, 10, 10}, u""},
        {"a Sunday", {2025, 10, 12}, u""},
        {"before 1949", {1948, 8, 15}, u""},
        {"after the lunar table", {2101, 1, 1}, u""},
        {"not a date", {2025, 2, 29}, u""},
        {"not a month", {2025, 13, 1}, u""},
    };
    for (const DateTextCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NamesText(PublicHolidayNames(c.date)), c.text);
    }
}

// One source of truth: over every year with holidays a day has names
// exactly when its month's mask makes it red, no name is empty and none is
// dropped for lack of room.
TEST(PublicHolidayNames, NamedExactlyWhenRedAndNeverCut) {
    for (int year = firstHolidayYear; year <= lastLunarYear; ++year) {
        ASSERT_TRUE(holiday_detail::HolidayYear(year).Complete()) << year;
        for (int month = 1; month <= 12; ++month) {
            const HolidayMask mask = PublicHolidayMask(year, month);
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                const DayHolidayNames holidays = PublicHolidayNames({year, month, day});
                ASSERT_TRUE(holidays.complete) << year << "-" << month << "-" << day;
                EXPECT_EQ(holidays.count > 0, MaskHasDay(mask, day))
                    << year << "-" << month << "-" << day;
                for (std::size_t k = 0; k < holidays.count; ++k) {
                    EXPECT_FALSE(holidays.names[k].name.empty())
                        << year << "-" << month << "-" << day << " name " << k;
                }
            }
        }
    }
}

TEST(PublicHolidayNames, RoomRunsOutVisibly) {
    DayHolidayNames holidays;
    for (std::size_t k = 0; k <= maxHolidaysOnADay; ++k) {
        holidays.Add({u"한글날", false});
    }
    EXPECT_EQ(holidays.count, maxHolidaysOnADay);
    EXPECT_FALSE(holidays.complete);
}

static_assert(PublicHolidayMask(2024, 2) == ((1U << 9) | (1U << 10) | (1U << 11) | (1U << 12)),
              "Seollal 2024 and its substitute, worked out at compile time");

}  // namespace
