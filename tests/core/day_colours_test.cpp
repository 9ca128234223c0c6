#include "core/day_colours.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/civil_date.h"
#include "core/user_days.h"
#include "tests/core/test_time.h"

namespace {

// The marks of a month with no days file: the defaults, the same in every year.
DayMarks DefaultMarks(int month, int year = 2009) {
    static const UserDayList noFile{};
    return MarksOfMonth(noFile, year, month);
}

TEST(DayTextColor, MarkedDaysComeBeforeTheWeekendColumns) {
    struct Case {
        const char* what;
        int month, day, column;
        std::optional<Colour> colour;
    };
    const Case cases[] = {
        {"18 January on a Sunday", 1, 18, 0, green},
        {"1 January on a Saturday", 1, 1, 6, red},
        {"15 April", 4, 15, 3, cyan},
        {"15 August", 8, 15, 3, red},
        {"8 February on a Sunday", 2, 8, 0, cyan},
        {"8 March midweek", 3, 8, 2, std::nullopt},
        {"8 March on a Saturday", 3, 8, 6, blue},
        {"25 December on a Sunday", 12, 25, 0, red},
        {"30 September on a Saturday", 9, 30, 6, cyan},
        {"a plain Sunday", 6, 7, 0, red},
        {"a plain Saturday", 6, 13, 6, blue},
        {"a plain weekday", 6, 10, 3, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayTextColor(DefaultMarks(c.month), c.day, c.column, 0), c.colour) << c.what;
    }
}

TEST(DayTextColor, NovemberFollowsOnlyTheWeekendRule) {
    for (int day = 1; day <= 30; ++day) {
        for (int column = 0; column < 7; ++column) {
            const std::optional<Colour> expected =
                column == 0 ? std::optional{red} : column == 6 ? std::optional{blue} : std::nullopt;
            EXPECT_EQ(DayTextColor(DefaultMarks(11), day, column, 0), expected) << day << " col " << column;
        }
    }
}

TEST(DayTextColor, FebruaryEighth2009IsCyanInTheSundayColumn) {
    const int column = WeekdayOf({2009, 2, 8});
    EXPECT_EQ(column, 0);
    EXPECT_EQ(DayTextColor(DefaultMarks(2), 8, column, 0), cyan);
}

// A public holiday is red on any weekday, but a marked day keeps its own
// colour even when it is a holiday.
TEST(DayTextColor, PublicHolidaysAreRedAfterTheMarkedDays) {
    struct Case {
        const char* what;
        int year, month, day;
        std::optional<Colour> colour;
    };
    const Case cases[] = {
        {"30 September 2020, Chuseok's eve, stays cyan", 2020, 9, 30, cyan},
        {"Chuseok 2020 on a Thursday", 2020, 10, 1, red},
        {"Chuseok's next day 2020, a Friday", 2020, 10, 2, red},
        {"Seollal 2024 on a Saturday is red, not blue", 2024, 2, 10, red},
        {"Seollal's substitute 2024, a Monday", 2024, 2, 12, red},
        {"8 February 2024, a marked day, not a holiday", 2024, 2, 8, cyan},
        {"Hangul Day 2021 on a Saturday", 2021, 10, 9, red},
        {"Hangul Day 2012, not a holiday, on a Tuesday", 2012, 10, 9, std::nullopt},
        {"Hangul Day 2010, not a holiday, on a Saturday", 2010, 10, 9, blue},
        {"Labour Day 2027 on a Saturday", 2027, 5, 1, red},
        {"15 April 2009 stays cyan", 2009, 4, 15, cyan},
        {"Seollal's eve 2026, a Monday", 2026, 2, 16, red},
        {"Seollal's next day 2026, a Wednesday", 2026, 2, 18, red},
        {"Chuseok 2026, a Friday", 2026, 9, 25, red},
        {"Chuseok's next day 2026, a Saturday", 2026, 9, 26, red},
    };
    for (const Case& c : cases) {
        const int column = WeekdayOf({c.year, c.month, c.day});
        EXPECT_EQ(DayTextColor(DefaultMarks(c.month, c.year), c.day, column,
                               PublicHolidayMask(c.year, c.month)),
                  c.colour)
            << c.what;
    }
}

TEST(IsTodayCell, NeedsTheSameYearMonthAndDay) {
    const SYSTEMTIME now = MakeTime(2009, 4, 23);
    EXPECT_TRUE(IsTodayCell(2009, 4, 23, now));
    EXPECT_FALSE(IsTodayCell(2010, 4, 23, now));
    EXPECT_FALSE(IsTodayCell(2009, 5, 23, now));
    EXPECT_FALSE(IsTodayCell(2009, 4, 22, now));
}

}  // namespace
