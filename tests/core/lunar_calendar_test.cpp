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
    for (const Case c : {Case{{2024, 2, 10}, -1, {2024, 2, 9}}, Case{{2024, 2, 28}, 1, {2024, 2, 29}},
                         Case{{2023, 2, 28}, 1, {2023, 3, 1}}, Case{{2025, 1, 1}, -1, {2024, 12, 31}},
                         Case{{1900, 2, 28}, 1, {1900, 3, 1}}, Case{{2000, 12, 31}, 366, {2002, 1, 1}}}) {
        SCOPED_TRACE(testing::Message() << c.from.year << "-" << c.from.month << "-" << c.from.day
                                        << " + " << c.days);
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

}  // namespace
