#include "core/lunar_calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

namespace chr = std::chrono;

TEST(CivilDate, DayNumbersFollowStdChronoDayByDay) {
    // Every day from 1 January 1800 to 31 December 2200, both ways.
    const chr::sys_days first{chr::year{1800} / 1 / 1};
    const chr::sys_days last{chr::year{2200} / 12 / 31};
    for (chr::sys_days day = first; day <= last; day += chr::days{1}) {
        const chr::year_month_day ymd{day};
        const CivilDate date{static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                             static_cast<int>(unsigned{ymd.day()})};
        const auto expected = static_cast<std::int32_t>(day.time_since_epoch().count());
        ASSERT_EQ(DayNumber(date), expected) << date.year << "-" << date.month << "-" << date.day;
        ASSERT_EQ(CivilFromDayNumber(expected), date) << expected;
        ASSERT_EQ(WeekdayOf(date), static_cast<int>(chr::weekday{day}.c_encoding())) << expected;
    }
}

TEST(CivilDate, AddDaysCrossesMonthsAndYears) {
    struct Case {
        CivilDate from;
        int days;
        CivilDate to;
    };
    for (const Case c :
         {Case{{2024, 2, 10}, -1, {2024, 2, 9}}, Case{{2024, 2, 28}, 1, {2024, 2, 29}},
          Case{{2023, 2, 28}, 1, {2023, 3, 1}}, Case{{2025, 1, 1}, -1, {2024, 12, 31}},
          Case{{1900, 2, 28}, 1, {1900, 3, 1}}, Case{{2000, 12, 31}, 366, {2002, 1, 1}}}) {
        SCOPED_TRACE(testing::Message()
                     << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.days);
        EXPECT_EQ(AddDays(c.from, c.days), c.to);
    }
}

struct KnownDay {
    const char* what;
    int lunarYear, month, day;
    bool leap;
    CivilDate solar;
};

// Days every Korean calendar prints.
constexpr KnownDay knownDays[] = {
    {"Seollal 2024", 2024, 1, 1, false, {2024, 2, 10}},
    {"Chuseok 2024", 2024, 8, 15, false, {2024, 9, 17}},
    {"Buddha's Birthday 2024", 2024, 4, 8, false, {2024, 5, 15}},
    {"Seollal 2025", 2025, 1, 1, false, {2025, 1, 29}},
    {"Buddha's Birthday 2025", 2025, 4, 8, false, {2025, 5, 5}},
    {"Chuseok 2025, after a leap sixth month", 2025, 8, 15, false, {2025, 10, 6}},
    {"the leap sixth month of 2025", 2025, 6, 1, true, {2025, 7, 25}},
    {"Seollal 2026", 2026, 1, 1, false, {2026, 2, 17}},
    {"Chuseok 2026", 2026, 8, 15, false, {2026, 9, 25}},
    {"the leap second month of 2023", 2023, 2, 1, true, {2023, 3, 22}},
    {"the leap fifth month of 2017", 2017, 5, 1, true, {2017, 6, 24}},
    {"the leap fourth month of 2020", 2020, 4, 1, true, {2020, 5, 23}},
    {"Seollal 1985, the first public one", 1985, 1, 1, false, {1985, 2, 20}},
    {"Seollal 1900", 1900, 1, 1, false, {1900, 1, 31}},
};

TEST(LunarToSolar, KnownDays) {
    for (const KnownDay& k : knownDays) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(LunarToSolar(k.lunarYear, k.month, k.day, k.leap), k.solar);
        EXPECT_EQ(SolarToLunar(k.solar), (LunarDate{k.lunarYear, k.month, k.day, k.leap}));
    }
}

TEST(LunarToSolar, MissingDatesHaveNoSolarDate) {
    struct Case {
        const char* what;
        int lunarYear, month, day;
        bool leap;
    };
    for (const Case c : {Case{"before the table", firstLunarYear - 1, 1, 1, false},
                         Case{"after the table", lastLunarYear + 1, 1, 1, false},
                         Case{"a leap month the year lacks", 2024, 6, 1, true},
                         Case{"a leap month of another number", 2025, 5, 1, true},
                         Case{"month 0", 2024, 0, 1, false}, Case{"month 13", 2024, 13, 1, false},
                         Case{"day 0", 2024, 1, 0, false}, Case{"day 31", 2024, 1, 31, false},
                         // The first month of 2024 runs from 10 February to 9 March.
                         Case{"day 30 of a 29-day month", 2024, 1, 30, false}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LunarToSolar(c.lunarYear, c.month, c.day, c.leap), std::nullopt);
    }
}

TEST(SolarToLunar, OutsideTheTableHasNoLunarDate) {
    EXPECT_EQ(SolarToLunar({1900, 1, 30}), std::nullopt);
    EXPECT_EQ(SolarToLunar({1900, 1, 31}), (LunarDate{1900, 1, 1, false}));
    EXPECT_EQ(SolarToLunar({2200, 1, 1}), std::nullopt);
    // The table's last year ends with day 29 or 30 of its twelfth month.
    const std::optional<CivilDate> day29 = LunarToSolar(lastLunarYear, 12, 29);
    ASSERT_TRUE(day29.has_value());
    const std::optional<LunarDate> dayAfter = SolarToLunar(AddDays(*day29, 1));
    if (LunarToSolar(lastLunarYear, 12, 30).has_value()) {
        EXPECT_EQ(dayAfter, (LunarDate{lastLunarYear, 12, 30, false}));
    } else {
        EXPECT_EQ(dayAfter, std::nullopt);
    }
    EXPECT_EQ(SolarToLunar(AddDays(*day29, 2)), std::nullopt);
}

// The whole table, including the years after 2050 that no official table
// covers yet: every solar day of it has one lunar date that leads back to it,
// and the days run on without a gap: day + 1 in the month, or day 1 of the
// next month in order (the leap month after the month it repeats, month 1
// after month 12 in the next year).
TEST(LunarTable, EveryDayFollowsTheDayBefore) {
    const CivilDate first = LunarNewYear(firstLunarYear);
    std::optional<LunarDate> before;
    std::int32_t dayNumber = DayNumber(first);
    for (std::optional<LunarDate> lunar = SolarToLunar(first); lunar.has_value();
         lunar = SolarToLunar(CivilFromDayNumber(++dayNumber))) {
        const CivilDate solar = CivilFromDayNumber(dayNumber);
        SCOPED_TRACE(testing::Message() << solar.year << "-" << solar.month << "-" << solar.day);
        ASSERT_EQ(LunarToSolar(lunar->year, lunar->month, lunar->day, lunar->leapMonth), solar);
        if (before.has_value() && lunar->day != 1) {
            ASSERT_EQ(*lunar,
                      (LunarDate{before->year, before->month, before->day + 1, before->leapMonth}));
        } else if (before.has_value()) {
            ASSERT_TRUE(before->day == 29 || before->day == 30) << before->day;
            const bool leapFollows =
                !before->leapMonth && LeapMonthOf(before->year) == before->month;
            const LunarDate next = leapFollows ? LunarDate{before->year, before->month, 1, true}
                                   : before->month == 12
                                       ? LunarDate{before->year + 1, 1, 1, false}
                                       : LunarDate{before->year, before->month + 1, 1, false};
            ASSERT_EQ(*lunar, next);
        }
        before = lunar;
    }
    EXPECT_EQ(before->year, lastLunarYear);
    EXPECT_EQ(before->month, 12);
}

// A lunar year has 12 months of 29 or 30 days, 13 with a leap month: 353 to
// 355 days, or 383 to 385.
TEST(LunarTable, YearsHaveLunisolarLengths) {
    for (std::int32_t year = firstLunarYear; year <= lastLunarYear; ++year) {
        SCOPED_TRACE(year);
        std::int32_t length = 0;
        for (std::int32_t place = 0; place < LunarMonthCount(year); ++place) {
            length += LunarMonthLength(year, place);
        }
        if (LeapMonthOf(year) == 0) {
            EXPECT_TRUE(length >= 353 && length <= 355) << length;
        } else {
            EXPECT_TRUE(length >= 383 && length <= 385) << length;
        }
    }
}

}  // namespace
