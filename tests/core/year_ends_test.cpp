// The calendar's functions at the ends of the shown years and of the 32-bit
// years: the right answer inside the range, and outside it an answer that
// says "nothing here" without overflowing or looping.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>

#include "core/day_tip.h"
#include "core/lunar_calendar.h"
#include "core/public_holidays.h"
#include "core/solar_terms.h"
#include "core/user_days.h"

namespace {

namespace chr = std::chrono;

constexpr std::int32_t minYear = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t maxYear = std::numeric_limits<std::int32_t>::max();

// Years no calendar table reaches, at both ends of the 32-bit range and
// just past the shown years.
constexpr std::int32_t yearsOutside[] = {minYear,     minYear + 1, -2'147'482'000, -1, 0,
                                         10'000,      2'147'482'000, maxYear - 1,   maxYear};

TEST(ShownYears, EveryDayOfThemCountsAsStdChronoDoes) {
    const chr::sys_days first{chr::year{firstShownYear} / 1 / 1};
    const chr::sys_days last{chr::year{lastShownYear} / 12 / 31};
    for (chr::sys_days day = first; day <= last; day += chr::days{1}) {
        const chr::year_month_day ymd{day};
        const CivilDate date{static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                             static_cast<int>(unsigned{ymd.day()})};
        const auto expected = static_cast<std::int32_t>(day.time_since_epoch().count());
        ASSERT_TRUE(IsShownDate(date)) << expected;
        ASSERT_EQ(DayNumber(date), expected) << date.year << "-" << date.month << "-" << date.day;
        ASSERT_EQ(CivilFromDayNumber(expected), date) << expected;
        ASSERT_EQ(WeekdayOf(date), static_cast<int>(chr::weekday{day}.c_encoding())) << expected;
    }
    EXPECT_FALSE(IsShownDate(CivilDate{firstShownYear - 1, 12, 31}));
    EXPECT_FALSE(IsShownDate(CivilDate{lastShownYear + 1, 1, 1}));
}

// Away from std::chrono's years: each 1 January falls the year's length
// after the one before, and each month's first day its length after the
// month before.
TEST(FirstWeekday, FollowsTheYearsLengthsAtTheEndsOfThe32BitYears) {
    for (const std::int32_t start : {minYear, maxYear - 1000, -1000}) {
        for (std::int32_t year = start; year < start + 1000; ++year) {
            for (std::int32_t month = 1; month < 12; ++month) {
                ASSERT_EQ(FirstWeekday(year, month + 1),
                          (FirstWeekday(year, month) + DaysInMonth(year, month)) % 7)
                    << year << "-" << month;
            }
            ASSERT_EQ(FirstWeekday(year + 1, 1), (FirstWeekday(year, 1) + DaysInYear(year)) % 7)
                << year;
        }
    }
}

TEST(YearEnds, NoTableAnswersOutsideItsYears) {
    auto lunar = std::make_unique<UserDayList>();
    ParseUserDays(u"음력 1-1 설\n음력 윤4-10 윤달\n3-1 양력\n2024-05-05 한 번", false, *lunar);
    ASSERT_EQ(lunar->count, 4);
    for (const std::int32_t year : yearsOutside) {
        SCOPED_TRACE(year);
        const CivilDate jan1{year, 1, 1};
        EXPECT_EQ(UserDayDates(lunar->days[0], year).count, 0);
        EXPECT_EQ(UserDayDates(lunar->days[1], year).count, 0);
        EXPECT_EQ(UserDayDates(lunar->days[2], year).count, 1);
        EXPECT_EQ(UserDayDates(lunar->days[3], year).count, 0);
        EXPECT_EQ(MarksOfMonth(*lunar, year, 3).colours[1], red);
        EXPECT_FALSE(SolarToLunar(jan1));
        EXPECT_FALSE(SolarToLunar({year, 12, 31}));
        EXPECT_FALSE(LunarToSolar(year, 1, 1));
        EXPECT_EQ(PublicHolidayMask(year, 1), 0u);
        EXPECT_EQ(PublicHolidayNames(jan1).count, 0u);
        EXPECT_FALSE(NextPublicHoliday({year, 12, 31}));
        EXPECT_EQ(ObservanceNames(jan1).count, 0u);
        EXPECT_EQ(SolarTermOn({year, 6, 21}), -1);
        TipText tip{};
        WriteDayTip(tip, jan1, jan1, lunar.get());
        EXPECT_EQ(tip[0], u'\0');
        WriteClockTip(tip, {year, 12, 31}, lunar.get());
        EXPECT_EQ(tip[0], u'\0');
    }
}

// The last day of the shown years, and the first, as the tips say them.
TEST(YearEnds, TheTipsOfTheFirstAndLastShownDays) {
    struct Case {
        CivilDate date, today;
        std::u16string tip;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, u"1년 1월 1일 월요일\r\n오늘"},
        {{9999, 12, 31}, {1, 1, 1}, u"9999년 12월 31일 금요일\r\nD-3652058"},
        {{1, 1, 1}, {10000, 1, 1}, u"1년 1월 1일 월요일"},
        {{9999, 12, 31}, {9999, 12, 31}, u"9999년 12월 31일 금요일\r\n오늘"},
    };
    for (const Case& c : cases) {
        TipText tip{};
        WriteDayTip(tip, c.date, c.today);
        EXPECT_EQ(std::u16string(tip.data()), c.tip) << c.date.year;
    }
    TipText clock{};
    WriteClockTip(clock, {9999, 12, 31});
    EXPECT_EQ(std::u16string(clock.data()), u"9999년 12월 31일 금요일");
}

}  // namespace
