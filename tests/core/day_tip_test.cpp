#include "core/day_tip.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text_format.h"
#include "tests/core/date_case.h"

namespace {

struct TipCase {
    const char* what;
    CivilDate date;
    bool today;
    std::u16string_view lines;
};

std::u16string DayTip(CivilDate date, bool today) {
    TipText text;
    text.fill(u'?');  // a missing terminator would show
    WriteDayTip(text, date, today);
    return std::u16string(TextOf(text));
}

TEST(DayTip, DateLunarDateHolidaysAndToday) {
    const TipCase cases[] = {
        {"substitute day for Chuseok", {2025, 10, 8}, false,
         u"2025년 10월 8일 수요일\r\n음력 8월 17일\r\n대체공휴일(추석)"},
        {"two holidays on one day, in the official order", {2025, 5, 5}, false,
         u"2025년 5월 5일 월요일\r\n음력 4월 8일\r\n어린이날\r\n부처님 오신 날"},
        {"Seollal's eve, the 30th of the twelfth month", {2024, 2, 9}, false,
         u"2024년 2월 9일 금요일\r\n음력 12월 30일\r\n설날 전날"},
        {"a day of 2023's leap second month", {2023, 3, 24}, false,
         u"2023년 3월 24일 금요일\r\n음력 윤2월 3일"},
        {"Folk Day, Seollal of 1988 in Korea", {1988, 2, 18}, false,
         u"1988년 2월 18일 목요일\r\n음력 1월 1일\r\n민속의 날"},
        {"the day before: China's new year of 1988, not Korea's", {1988, 2, 17}, false,
         u"1988년 2월 17일 수요일\r\n음력 12월 30일"},
        {"United Nations Day", {1950, 10, 24}, false,
         u"1950년 10월 24일 화요일\r\n음력 9월 14일\r\n국제연합일"},
        {"two holidays before the official data, in the table's order", {1952, 10, 3}, false,
         u"1952년 10월 3일 금요일\r\n음력 8월 15일\r\n개천절\r\n추석"},
        {"before the lunar table: no lunar line", {1899, 12, 31}, false,
         u"1899년 12월 31일 일요일"},
        {"after the holiday years, still in lunar 2100", {2101, 1, 1}, false,
         u"2101년 1월 1일 토요일\r\n음력 12월 2일"},
        {"after the lunar table", {2101, 2, 1}, false, u"2101년 2월 1일 화요일"},
        {"today's cell", {2026, 12, 12}, true, u"2026년 12월 12일 토요일\r\n음력 11월 4일\r\n오늘"},
        {"today on a holiday: the names, then today", {2025, 10, 8}, true,
         u"2025년 10월 8일 수요일\r\n음력 8월 17일\r\n대체공휴일(추석)\r\n오늘"},
        {"the first day of the calendar", {1, 1, 1}, false, u"1년 1월 1일 월요일"},
        {"the last day of the calendar", {9999, 12, 31}, true, u"9999년 12월 31일 금요일\r\n오늘"},
        {"29 February of a leap year", {2024, 2, 29}, false, u"2024년 2월 29일 목요일\r\n음력 1월 20일"},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DayTip(c.date, c.today), c.lines);
    }
}

// Dates no cell can hold come out empty, not as a crash or a made-up day.
TEST(DayTip, NothingForADateThatIsNotValid) {
    const CivilDate dates[] = {
        {2025, 2, 29}, {2024, 2, 30}, {2024, 4, 31}, {2024, 0, 1}, {2024, 13, 1},
        {2024, 1, 0},  {0, 1, 1},     {-1, 12, 31},  {10000, 1, 1}, {2024, -5, -5},
    };
    for (const CivilDate& date : dates) {
        SCOPED_TRACE(testing::Message() << date.year << "-" << date.month << "-" << date.day);
        EXPECT_EQ(DayTip(date, true), u"");
    }
}

TEST(ClockTip, LongDateLunarDateAndTodaysHolidaysWithoutToday) {
    const DateTextCase cases[] = {
        {"a plain day", {2026, 12, 12}, u"2026년 12월 12일 토요일\r\n음력 11월 4일"},
        {"a holiday", {2025, 5, 5},
         u"2025년 5월 5일 월요일\r\n음력 4월 8일\r\n어린이날\r\n부처님 오신 날"},
        {"a substitute day", {2024, 2, 12},
         u"2024년 2월 12일 월요일\r\n음력 1월 3일\r\n대체공휴일(설날)"},
        {"no lunar date", {1899, 12, 31}, u"1899년 12월 31일 일요일"},
        {"not a date", {2023, 2, 29}, u""},
    };
    for (const DateTextCase& c : cases) {
        SCOPED_TRACE(c.what);
        TipText text;
        WriteClockTip(text, c.date);
        EXPECT_EQ(std::u16string(TextOf(text)), c.text);
    }
}

// A TextWriter over the tip's bigger buffer cuts what does not fit and
// keeps the terminator.
TEST(DayTip, WriterCutsAtTheBufferEnd) {
    TipText text;
    TextWriter writer(text);
    for (int i = 0; i < 100; ++i) {
        writer.Text(u"가나다");
    }
    EXPECT_EQ(TextOf(text).size(), text.size() - 1);
    EXPECT_EQ(text.back(), u'\0');
}

}  // namespace
