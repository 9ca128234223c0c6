#include "core/day_tip.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text_format.h"
#include "tests/core/date_case.h"

namespace {

struct TipCase {
    const char* what;
    CivilDate date;
    CivilDate today;
    std::u16string_view lines;
};

std::u16string DayTip(CivilDate date, CivilDate today) {
    TipText text;
    text.fill(u'?');  // a missing terminator would show
    WriteDayTip(text, date, today);
    return std::u16string(TextOf(text));
}

template <std::size_t N>
void ExpectTips(const TipCase (&cases)[N]) {
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DayTip(c.date, c.today), c.lines);
    }
}

constexpr CivilDate someDay{2026, 12, 12};

TEST(DayTip, DateLunarDateHolidaysAndToday) {
    const TipCase cases[] = {
        {"substitute day for Chuseok", {2025, 10, 8}, {2025, 10, 1},
         u"2025년 10월 8일 수요일\r\n음력 8월 17일\r\n대체공휴일(추석)\r\n한로\r\nD-7"},
        {"two holidays on one day, in the official order", {2025, 5, 5}, {2025, 5, 8},
         u"2025년 5월 5일 월요일\r\n음력 4월 8일\r\n어린이날\r\n부처님 오신 날\r\n입하\r\nD+3"},
        {"Seollal's eve, the 30th of the twelfth month", {2024, 2, 9}, {2024, 2, 8},
         u"2024년 2월 9일 금요일\r\n음력 12월 30일\r\n설날 전날\r\nD-1"},
        {"a day of 2023's leap second month", {2023, 3, 24}, {2023, 3, 23},
         u"2023년 3월 24일 금요일\r\n음력 윤2월 3일\r\nD-1"},
        {"Folk Day, Seollal of 1988 in Korea", {1988, 2, 18}, {1988, 2, 19},
         u"1988년 2월 18일 목요일\r\n음력 1월 1일\r\n민속의 날\r\nD+1"},
        {"the day before: China's new year of 1988, not Korea's", {1988, 2, 17}, {1988, 2, 18},
         u"1988년 2월 17일 수요일\r\n음력 12월 30일\r\nD+1"},
        {"United Nations Day", {1950, 10, 24}, {1950, 10, 25},
         u"1950년 10월 24일 화요일\r\n음력 9월 14일\r\n국제연합일\r\n상강\r\nD+1"},
        {"two holidays before the official data, in the table's order", {1952, 10, 3},
         {1952, 10, 4}, u"1952년 10월 3일 금요일\r\n음력 8월 15일\r\n개천절\r\n추석\r\nD+1"},
        {"before the lunar table: no lunar line", {1899, 12, 31}, {1900, 1, 1},
         u"1899년 12월 31일 일요일\r\nD+1"},
        {"after the holiday years, still in lunar 2100", {2101, 1, 1}, {2100, 12, 31},
         u"2101년 1월 1일 토요일\r\n음력 12월 2일\r\nD-1"},
        {"after the lunar table", {2101, 2, 1}, {2101, 2, 1}, u"2101년 2월 1일 화요일\r\n오늘"},
        {"today's cell", someDay, someDay, u"2026년 12월 12일 토요일\r\n음력 11월 4일\r\n오늘"},
        {"today on a holiday: the names, then today", {2025, 10, 8}, {2025, 10, 8},
         u"2025년 10월 8일 수요일\r\n음력 8월 17일\r\n대체공휴일(추석)\r\n한로\r\n오늘"},
        {"the first day of the calendar", {1, 1, 1}, {1, 1, 2}, u"1년 1월 1일 월요일\r\nD+1"},
        {"the last day of the calendar", {9999, 12, 31}, {9999, 12, 31},
         u"9999년 12월 31일 금요일\r\n오늘"},
        {"29 February of a leap year, a year before", {2024, 2, 29}, {2025, 3, 1},
         u"2024년 2월 29일 목요일\r\n음력 1월 20일\r\nD+366"},
        {"a day a year ahead", {2027, 12, 12}, someDay,
         u"2027년 12월 12일 일요일\r\n음력 11월 15일\r\nD-365"},
    };
    ExpectTips(cases);
}

// The solar term, the folk days and the commemorations come after the
// holidays, one a line, and never in place of them.
TEST(DayTip, TermsFolkDaysAndCommemorations) {
    const TipCase cases[] = {
        {"동지 of 2024", {2024, 12, 21}, {2024, 12, 20},
         u"2024년 12월 21일 토요일\r\n음력 11월 21일\r\n동지\r\nD-1"},
        {"하지 at 23:57:55: its own day", {2023, 6, 21}, {2023, 6, 20},
         u"2023년 6월 21일 수요일\r\n음력 5월 4일\r\n하지\r\nD-1"},
        {"the day after it has none", {2023, 6, 22}, {2023, 6, 21},
         u"2023년 6월 22일 목요일\r\n음력 5월 5일\r\n단오\r\nD-1"},
        {"동지 at 00:02:51", {2025, 12, 22}, {2025, 12, 21},
         u"2025년 12월 22일 월요일\r\n음력 11월 3일\r\n동지\r\nD-1"},
        {"동지 at 23:40 in UTC+8:30, 00:10 in UTC+9", {1955, 12, 22}, {1955, 12, 21},
         u"1955년 12월 22일 목요일\r\n음력 11월 9일\r\n동지\r\nD-1"},
        {"the day after, in UTC+9 the term's day", {1955, 12, 23}, {1955, 12, 22},
         u"1955년 12월 23일 금요일\r\n음력 11월 10일\r\nD-1"},
        {"한식, 105 days after 동지 of 2023, with 식목일", {2024, 4, 5}, {2024, 4, 4},
         u"2024년 4월 5일 금요일\r\n음력 2월 27일\r\n한식\r\n식목일\r\nD-1"},
        {"식목일 a holiday in 2005: named once, as the holiday", {2005, 4, 5}, {2005, 4, 4},
         u"2005년 4월 5일 화요일\r\n음력 2월 27일\r\n식목일\r\n청명\r\n한식\r\nD-1"},
        {"초복 of 2024, the third 경 day from 하지", {2024, 7, 15}, {2024, 7, 14},
         u"2024년 7월 15일 월요일\r\n음력 6월 10일\r\n초복\r\nD-1"},
        {"중복 of 2024", {2024, 7, 25}, {2024, 7, 24},
         u"2024년 7월 25일 목요일\r\n음력 6월 20일\r\n중복\r\nD-1"},
        {"말복 of 2024, the first 경 day from 입추", {2024, 8, 14}, {2024, 8, 13},
         u"2024년 8월 14일 수요일\r\n음력 7월 11일\r\n말복\r\nD-1"},
        {"초복 of 2021: 하지 was a 경 day and counts", {2021, 7, 11}, {2021, 7, 10},
         u"2021년 7월 11일 일요일\r\n음력 6월 2일\r\n초복\r\nD-1"},
        {"입추 of 2014 a 경 day: it is 말복 too", {2014, 8, 7}, {2014, 8, 6},
         u"2014년 8월 7일 목요일\r\n음력 7월 12일\r\n입추\r\n말복\r\nD-1"},
        {"정월 대보름", {2025, 2, 12}, {2025, 2, 11},
         u"2025년 2월 12일 수요일\r\n음력 1월 15일\r\n정월 대보름\r\nD-1"},
        {"칠석", {2025, 8, 29}, {2025, 8, 28},
         u"2025년 8월 29일 금요일\r\n음력 7월 7일\r\n칠석\r\nD-1"},
        {"백중", {2025, 9, 6}, {2025, 9, 5},
         u"2025년 9월 6일 토요일\r\n음력 7월 15일\r\n백중\r\nD-1"},
        {"단오 of 2020, after the leap fourth month", {2020, 6, 25}, {2020, 6, 24},
         u"2020년 6월 25일 목요일\r\n음력 5월 5일\r\n단오\r\nD-1"},
        {"the leap month's fifth day is no 단오", {2020, 5, 27}, {2020, 5, 26},
         u"2020년 5월 27일 수요일\r\n음력 윤4월 5일\r\nD-1"},
        {"제헌절 no holiday in 2010", {2010, 7, 17}, {2010, 7, 16},
         u"2010년 7월 17일 토요일\r\n음력 6월 6일\r\n제헌절\r\nD-1"},
        {"제헌절 a holiday again in 2026", {2026, 7, 17}, {2026, 7, 16},
         u"2026년 7월 17일 금요일\r\n음력 6월 4일\r\n제헌절\r\nD-1"},
        {"한글날 the last year it was a holiday", {1990, 10, 9}, {1990, 10, 8},
         u"1990년 10월 9일 화요일\r\n음력 8월 21일\r\n한글날\r\nD-1"},
        {"한글날 the first year it was not", {1991, 10, 9}, {1991, 10, 8},
         u"1991년 10월 9일 수요일\r\n음력 9월 2일\r\n한로\r\n한글날\r\nD-1"},
        {"국군의 날 of 2024, a temporary holiday", {2024, 10, 1}, {2024, 9, 30},
         u"2024년 10월 1일 화요일\r\n음력 8월 29일\r\n임시공휴일\r\n국군의 날\r\nD-1"},
        {"어머니날, its last year", {1972, 5, 8}, {1972, 5, 7},
         u"1972년 5월 8일 월요일\r\n음력 3월 25일\r\n어머니날\r\nD-1"},
        {"어버이날, its first", {1973, 5, 8}, {1973, 5, 7},
         u"1973년 5월 8일 화요일\r\n음력 4월 6일\r\n어버이날\r\nD-1"},
        {"스승의 날", {1982, 5, 15}, {1982, 5, 14},
         u"1982년 5월 15일 토요일\r\n음력 4월 22일\r\n스승의 날\r\nD-1"},
        {"근로자의 날 on 10 March, its last year", {1993, 3, 10}, {1993, 3, 9},
         u"1993년 3월 10일 수요일\r\n음력 2월 18일\r\n근로자의 날\r\nD-1"},
        {"근로자의 날 on 1 May", {2025, 5, 1}, {2025, 4, 30},
         u"2025년 5월 1일 목요일\r\n음력 4월 4일\r\n근로자의 날\r\nD-1"},
        {"노동절, a holiday from 2026", {2026, 5, 1}, {2026, 4, 30},
         u"2026년 5월 1일 금요일\r\n음력 3월 15일\r\n노동절\r\nD-1"},
    };
    ExpectTips(cases);
}

// Dates no cell can hold come out empty, not as a crash or a made-up day.
TEST(DayTip, NothingForADateThatIsNotValid) {
    const CivilDate dates[] = {
        {2025, 2, 29}, {2024, 2, 30}, {2024, 4, 31}, {2024, 0, 1}, {2024, 13, 1},
        {2024, 1, 0},  {0, 1, 1},     {-1, 12, 31},  {10000, 1, 1}, {2024, -5, -5},
    };
    for (const CivilDate& date : dates) {
        SCOPED_TRACE(testing::Message() << date.year << "-" << date.month << "-" << date.day);
        EXPECT_EQ(DayTip(date, date), u"");
    }
}

TEST(ClockTip, LongDateLunarYearNamesAndTheNextHoliday) {
    const DateTextCase cases[] = {
        {"a plain day", {2026, 12, 12},
         u"2026년 12월 12일 토요일\r\n음력 11월 4일\r\n병오년 (말띠)\r\n기독탄신일 D-13"},
        {"a holiday: D-Day", {2025, 5, 5},
         u"2025년 5월 5일 월요일\r\n음력 4월 8일\r\n을사년 (뱀띠)\r\n어린이날\r\n부처님 오신 날\r\n"
         u"입하\r\n어린이날 D-Day"},
        {"a substitute day", {2024, 2, 12},
         u"2024년 2월 12일 월요일\r\n음력 1월 3일\r\n갑진년 (용띠)\r\n대체공휴일(설날)\r\n"
         u"대체공휴일(설날) D-Day"},
        {"the last day of lunar 2025: still 을사년", {2026, 2, 16},
         u"2026년 2월 16일 월요일\r\n음력 12월 29일\r\n을사년 (뱀띠)\r\n설날 전날\r\n설날 전날 D-Day"},
        {"설날 of 2026: 병오년", {2026, 2, 17},
         u"2026년 2월 17일 화요일\r\n음력 1월 1일\r\n병오년 (말띠)\r\n설날\r\n설날 D-Day"},
        {"the next holiday in the next year", {2026, 12, 26},
         u"2026년 12월 26일 토요일\r\n음력 11월 18일\r\n병오년 (말띠)\r\n1월 1일 D-6"},
        {"no holiday after the lunar table", {2100, 12, 31},
         u"2100년 12월 31일 금요일\r\n음력 12월 1일\r\n경신년 (원숭이띠)"},
        {"no lunar date, no year", {1899, 12, 31}, u"1899년 12월 31일 일요일"},
        {"not a date", {2023, 2, 29}, u""},
    };
    for (const DateTextCase& c : cases) {
        SCOPED_TRACE(c.what);
        TipText text;
        WriteClockTip(text, c.date);
        EXPECT_EQ(std::u16string(TextOf(text)), c.text);
    }
}

// The next of the user's named days, solar, lunar or once, from today on;
// the file's first where two share a day; unnamed days are not counted.
TEST(ClockTip, TheNextOfTheUsersNamedDays) {
    static UserDayList list;
    const struct {
        const char* what;
        std::u16string_view file;
        CivilDate today;
        std::u16string_view lastLine;
    } cases[] = {
        {"a solar day later this year", u"12-25\n3-28 결혼기념일\n", {2026, 3, 1}, u"결혼기념일 D-27"},
        {"today itself", u"3-28 결혼기념일\n", {2026, 3, 28}, u"결혼기념일 D-Day"},
        {"next year's", u"3-28 결혼기념일\n", {2026, 3, 29}, u"결혼기념일 D-364"},
        {"a lunar day before a solar one", u"12-31 연말\n음력 11-10 할머니 생신\n", {2026, 12, 12},
         u"할머니 생신 D-6"},
        {"two on one day: the first line", u"5-8 하나\n5-8 둘\n", {2026, 5, 1}, u"하나 D-7"},
        {"a day once, past: none", u"2020-01-01 이사\n", {2026, 5, 2}, u"어린이날 D-3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ParseUserDays(c.file, false, list);
        TipText text;
        WriteClockTip(text, c.today, &list);
        const std::u16string_view tip = TextOf(text);
        EXPECT_EQ(tip.substr(tip.rfind(u"\r\n") + 2), c.lastLine);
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

namespace {

// What a screen reader reads: the shown month as the name; today and the
// time to the minute, then the shown month's named days as the value, the
// holidays' and the user's names as the tooltips give them.
TEST(AccessibleText, NameIsTheShownMonthValueTodayAndTheMonthsNamedDays) {
    static UserDayList list;
    static AccessibleText text;
    WriteAccessibleName(text, 2009, 5);
    EXPECT_EQ(TextOf(text), u"2009년 5월 달력");

    const struct {
        const char* what;
        std::u16string_view file;  // none: no list
        std::int32_t year, month;
        std::u16string_view value;
    } cases[] = {
        {"holidays only", u"", 2009, 5,
         u"오늘 2009년 5월 5일 화요일 9시 7분\r\n2일 석가탄신일\r\n5일 어린이날"},
        {"the user's days beside and on a holiday", u"5-5 조카 생일\n5-20 할머니 생신\n5-20 이사\n",
         2009, 5,
         u"오늘 2009년 5월 5일 화요일 9시 7분\r\n2일 석가탄신일\r\n5일 어린이날, 조카 생일\r\n"
         u"20일 할머니 생신, 이사"},
        {"another month shown, a day without a name", u"8-1\n8-2 여름휴가\n", 2009, 8,
         u"오늘 2009년 5월 5일 화요일 9시 7분\r\n2일 여름휴가\r\n15일 광복절"},
        {"a month without names", u"", 2009, 11, u"오늘 2009년 5월 5일 화요일 9시 7분"},
        {"a month outside the calendar", u"", 10000, 1, u"오늘 2009년 5월 5일 화요일 9시 7분"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ParseUserDays(c.file, false, list);
        text.fill(u'?');
        WriteAccessibleValue(text, c.year, c.month, {2009, 5, 5}, 9, 7, &list);
        EXPECT_EQ(TextOf(text), c.value);
    }
}

}  // namespace
