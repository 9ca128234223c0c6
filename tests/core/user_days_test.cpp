#include "core/user_days.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lunar_calendar.h"
#include "core/public_holidays.h"

namespace {

// The list is large (500 days): one per test, off the stack.
std::unique_ptr<UserDayList> Parse(std::u16string_view text, bool cutShort = false) {
    auto list = std::make_unique<UserDayList>();
    ParseUserDays(text, cutShort, *list);
    return list;
}

std::u16string NameOf(const UserDay& day) { return {day.name.data(), day.nameLength}; }

struct Expected {
    DayCalendar calendar;
    bool leap;
    int year, month, day;
    Colour colour;
    std::u16string name;
};

TEST(ParseUserDays, ReadsEachFormOfALine) {
    struct Case {
        std::u16string line;
        Expected day;
    };
    using enum DayCalendar;
    const Case cases[] = {
        {u"3-28 결혼기념일 하늘", {solar, false, 0, 3, 28, cyan, u"결혼기념일"}},
        {u"음력 3-5 어머니 생신 빨강", {lunar, false, 0, 3, 5, red, u"어머니 생신"}},
        {u"음력 윤4-10 할아버지 제사", {lunar, true, 0, 4, 10, red, u"할아버지 제사"}},
        {u"2027-04-10 이사", {once, false, 2027, 4, 10, red, u"이사"}},
        {u"2028-2-29 윤년", {once, false, 2028, 2, 29, red, u"윤년"}},
        {u"12-25", {solar, false, 0, 12, 25, red, u""}},
        {u"음력 8-30", {lunar, false, 0, 8, 30, red, u""}},
        {u"1-18 초록", {solar, false, 0, 1, 18, green, u""}},
        {u"5-5 어린이날 파랑", {solar, false, 0, 5, 5, blue, u"어린이날"}},
        {u"7-7 칠석 검정", {solar, false, 0, 7, 7, black, u"칠석"}},
        {u"2-29 윤일", {solar, false, 0, 2, 29, red, u"윤일"}},
        {u"6-1 생일 #FF8000", {solar, false, 0, 6, 1, 0x000080FF, u"생일"}},
        {u"6-2 #00ff7f", {solar, false, 0, 6, 2, 0x007FFF00, u""}},
        {u"\t3-28\t결혼\t하늘  \r", {solar, false, 0, 3, 28, cyan, u"결혼"}},
        {u"  8-8 이름 # 메모 #FF0000", {solar, false, 0, 8, 8, red, u"이름"}},
        {u"8-9 끝에 #", {solar, false, 0, 8, 9, red, u"끝에"}},
        {u"9-9 보라", {solar, false, 0, 9, 9, red, u"보라"}},
        {u"10-10 둘\t사이 탭", {solar, false, 0, 10, 10, red, u"둘 사이 탭"}},
        {u"03-05 영", {solar, false, 0, 3, 5, red, u"영"}},
        {u"3-28 하늘 하늘", {solar, false, 0, 3, 28, cyan, u"하늘"}},
        {u"11-11\u3000빼빼로\u3000", {solar, false, 0, 11, 11, red, u"빼빼로"}},
        {u"4-1 모임#2", {solar, false, 0, 4, 1, red, u"모임#2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        const auto list = Parse(c.line);
        ASSERT_EQ(list->count, 1);
        EXPECT_EQ(list->problemCount, 0);
        const UserDay& day = list->days[0];
        EXPECT_EQ(day.calendar, c.day.calendar);
        EXPECT_EQ(day.leapMonth, c.day.leap);
        EXPECT_EQ(day.year, c.day.year);
        EXPECT_EQ(day.month, c.day.month);
        EXPECT_EQ(day.day, c.day.day);
        EXPECT_EQ(day.colour, c.day.colour);
        EXPECT_TRUE(NameOf(day) == c.day.name);
    }
}

TEST(ParseUserDays, SkipsLinesItCannotReadAndSaysWhy) {
    struct Case {
        std::u16string line;
        DayProblem problem;
    };
    using enum DayProblem;
    const Case cases[] = {
        {u"2-30 생일", noSuchDate},
        {u"13-01", noSuchDate},
        {u"0-5", noSuchDate},
        {u"4-31", noSuchDate},
        {u"4-0", noSuchDate},
        {u"2027-02-29 없는 날", noSuchDate},
        {u"0-1-1", noSuchDate},
        {u"음력 윤13-1", noSuchDate},
        {u"음력 3-31", noSuchDate},
        {u"음력 0-1", noSuchDate},
        {u"3/28 생일", unreadableDate},
        {u"생일 3-28", unreadableDate},
        {u"음력", unreadableDate},
        {u"음력 2027-3-5", unreadableDate},
        {u"윤4-10 양력에는 윤달이 없음", unreadableDate},
        {u"3-28-", unreadableDate},
        {u"-3-28", unreadableDate},
        {u"12345-1-1", unreadableDate},
        {u"1-2-3-4", unreadableDate},
        {u"3", unreadableDate},
        {u"３-２８ 전각 숫자", unreadableDate},
        {u"3-28 생일 #12345", unknownColour},
        {u"3-28 #GGGGGG", unknownColour},
        {u"3-28 생일 #FF00001", unknownColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        const auto list = Parse(u"\n  " + c.line + u"  \r\n");
        EXPECT_EQ(list->count, 0);
        ASSERT_EQ(list->problemCount, 1);
        EXPECT_EQ(list->problems[0].problem, c.problem);
        EXPECT_EQ(list->problems[0].line, 2);
        EXPECT_TRUE(std::u16string(list->problems[0].text.data()) == c.line);
    }
}

TEST(ParseUserDays, CountsLinesAcrossCommentsBlanksAndBothLineEnds) {
    const auto list = Parse(
        u"# 우리 집\r\n"
        u"\r\n"
        u"   \t \n"
        u"#3-28 빨강\n"
        u"3-28 결혼 하늘\r\n"
        u"2-30 잘못\r\n"
        u"음력 1-1 설\n"
        u"4-31");  // no line end at the end
    ASSERT_EQ(list->count, 2);
    EXPECT_TRUE(NameOf(list->days[0]) == u"결혼");
    EXPECT_TRUE(NameOf(list->days[1]) == u"설");
    ASSERT_EQ(list->problemCount, 2);
    EXPECT_EQ(list->problems[0].line, 6);
    EXPECT_EQ(list->problems[1].line, 8);
    EXPECT_TRUE(list->fromFile);
}

TEST(ParseUserDays, CutsLongNamesAndSaysSo) {
    struct Case {
        const char* what;
        std::u16string name;
        std::size_t kept;
    };
    const std::u16string forty(40, u'가');
    const std::u16string pairAcross = std::u16string(31, u'가') + u"\U0001F382" + u"끝";
    const Case cases[] = {
        {"32 units fit", std::u16string(32, u'나'), 32},
        {"40 are cut to 32", forty, 32},
        {"a surrogate pair across the cut goes whole", pairAcross, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto list = Parse(u"5-5 " + c.name + u" 파랑");
        ASSERT_EQ(list->count, 1);
        EXPECT_EQ(list->days[0].colour, blue);
        EXPECT_TRUE(NameOf(list->days[0]) == c.name.substr(0, c.kept));
        const bool cut = c.kept < c.name.size();
        ASSERT_EQ(list->problemCount, cut ? 1 : 0);
        if (cut) {
            EXPECT_EQ(list->problems[0].problem, DayProblem::nameCut);
        }
    }
}

// A bad line is quoted in its problem up to 40 units, never ending in the
// first half of a surrogate pair.
TEST(ParseUserDays, QuotesABadLineCutBetweenCharacters) {
    struct Case {
        const char* what;
        std::u16string line;
        std::size_t quoted;
    };
    const std::u16string cake = u"\U0001F382";
    const Case cases[] = {
        {"a short line whole", u"2-30 생일", 7},
        {"a long line to 40 units", u"2-30 " + std::u16string(50, u'가'), 40},
        {"a pair across the cut goes whole", u"2-30 " + std::u16string(34, u'가') + cake + u"끝", 39},
        {"a pair just inside stays", u"2-30 " + std::u16string(33, u'가') + cake + u"끝", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto list = Parse(c.line);
        ASSERT_EQ(list->problemCount, 1);
        EXPECT_EQ(list->problems[0].problem, DayProblem::noSuchDate);
        EXPECT_TRUE(std::u16string(list->problems[0].text.data()) == c.line.substr(0, c.quoted));
    }
}

// A file that could not be read or converted shows the defaults and says
// why, as a problem of the whole file.
TEST(WriteDayProblems, TellsWhyTheWholeFileGaveTheDefaults) {
    struct Case {
        DayProblem problem;
        std::u16string_view says;
    };
    const Case cases[] = {
        {DayProblem::unreadableFile, u"파일을 읽을 수 없어 기본 날들을 표시함\n"},
        {DayProblem::unknownEncoding,
         u"글자를 읽을 수 없어 (UTF-8, UTF-16, 시스템 코드 페이지가 아님) 기본 날들을 표시함\n"},
    };
    for (const Case& c : cases) {
        auto list = Parse(u"4-20 초록\n2-30\n");
        UseDefaultDaysBecause(c.problem, *list);
        EXPECT_FALSE(list->fromFile);
        EXPECT_EQ(list->count, 0);
        ASSERT_EQ(list->problemCount, 1);
        std::array<char16_t, 512> message{};
        WriteDayProblems(message, *list);
        EXPECT_TRUE(std::u16string_view(message.data()).ends_with(u"\n\n" + std::u16string(c.says)));
    }
}

TEST(ParseUserDays, UsesTheFirst500DaysAndNotesTheRest) {
    std::u16string text;
    for (int line = 0; line < 20; ++line) text += u"2-30 잘못\n";  // more than are kept
    for (int day = 0; day < 502; ++day) text += u"1-" + std::u16string(1, u'1' + day % 9) + u"\n";
    const auto list = Parse(text, true);
    EXPECT_EQ(list->count, maxUserDays);
    ASSERT_EQ(list->problemCount, maxProblemsKept);
    // The size and the 500th day outrank line problems that were kept.
    EXPECT_EQ(list->problems[0].problem, DayProblem::fileTooLarge);
    EXPECT_EQ(list->problems[0].line, 0);
    const LineProblem& last = list->problems[maxProblemsKept - 1];
    EXPECT_EQ(last.problem, DayProblem::tooManyDays);
    EXPECT_EQ(last.line, 20 + 501);
    EXPECT_EQ(list->moreProblems, 20u - (maxProblemsKept - 2));
}

TEST(DecodeDaysFile, ReadsUtf8AndUtf16AndLeavesTheRestToTheAnsiCodePage) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::optional<std::u16string> text;
    };
    const Case cases[] = {
        {"UTF-8", {'3', '-', '5', ' ', 0xEC, 0x83, 0x9D, '\r', '\n'}, u"3-5 생\r\n"},
        {"UTF-8 with its mark", {0xEF, 0xBB, 0xBF, 0xEC, 0x83, 0x9D}, u"생"},
        {"UTF-8, four bytes", {0xF0, 0x9F, 0x8E, 0x82}, u"\U0001F382"},
        {"UTF-16 LE with its mark", {0xFF, 0xFE, 0xDD, 0xC0, '\n', 0}, u"생\n"},
        {"UTF-16 BE with its mark", {0xFE, 0xFF, 0xC0, 0xDD, 0, '\n'}, u"생\n"},
        {"UTF-16, a pair", {0xFF, 0xFE, 0x3C, 0xD8, 0x82, 0xDF}, u"\U0001F382"},
        {"UTF-16, lone halves", {0xFF, 0xFE, 0xD8, 0xD8, 0xD8, 0xD8, 'a', 0, 0x82, 0xDF}, u"\uFFFD\uFFFDa\uFFFD"},
        {"UTF-16, a high half last", {0xFE, 0xFF, 0, 'a', 0xD8, 0x3C}, u"a\uFFFD"},
        {"UTF-16, an odd last byte", {0xFF, 0xFE, 'a', 0, 'b'}, u"a"},
        {"code page 949", {'3', '-', '5', ' ', 0xBB, 0xFD}, std::nullopt},
        {"an overlong form", {0xC0, 0x80}, std::nullopt},
        {"a surrogate", {0xED, 0xA0, 0x80}, std::nullopt},
        {"past U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, std::nullopt},
        {"a sequence cut short", {'a', 0xEC, 0x83}, std::nullopt},
        {"faults after a UTF-8 mark", {0xEF, 0xBB, 0xBF, 'a', 0xBB, 0xFD, 'b'}, u"a\uFFFD\uFFFDb"},
        {"empty", {}, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<char16_t, 16> out{};
        const auto length = DecodeDaysFile(c.bytes, out);
        ASSERT_EQ(length.has_value(), c.text.has_value());
        if (length) {
            EXPECT_TRUE(std::u16string(out.data(), *length) == *c.text);
        }
    }
}

TEST(WholeLines, DropsTheLineAFileWasCutIn) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool cutShort;
        std::size_t kept;
    };
    const Case cases[] = {
        {"whole file", {'a', '\n', 0xEC, 0x83}, false, 4},
        {"UTF-8 cut in a character", {'a', '\n', 'b', '\n', 0xEC, 0x83}, true, 4},
        {"no line end at all", {'a', 'b'}, true, 0},
        {"UTF-16 LE", {0xFF, 0xFE, 'a', 0, '\n', 0, 0x1D, 0xC0, 0x0A}, true, 6},
        {"UTF-16 LE: 0x0A as a high byte is no line end", {0xFF, 0xFE, 0x00, 0x0A, 'b', 0}, true, 0},
        {"UTF-16 BE", {0xFE, 0xFF, 0, 'a', 0, '\n', 0xC0}, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WholeLines(c.bytes, c.cutShort).size(), c.kept);
    }
}

UserDay Lunar(int month, int day, bool leap = false) {
    UserDay user{};
    user.calendar = DayCalendar::lunar;
    user.month = static_cast<std::int8_t>(month);
    user.day = static_cast<std::int8_t>(day);
    user.leapMonth = leap;
    return user;
}

std::vector<CivilDate> DatesOf(const UserDay& day, int year) {
    const DatesInYear found = UserDayDates(day, year);
    return {found.dates.begin(), found.dates.begin() + found.count};
}

// Every lunar year of the table: the 30th falls on the 29th where the month
// is short; a leap month's day on the ordinary month where there is no leap
// month of that number.
TEST(LunarUserDays, FollowKoreanCustomInEveryYearOfTheTable) {
    int shortMonths = 0;
    for (int year = firstLunarYear; year <= lastLunarYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(testing::Message() << year << "-" << month);
            const bool longMonth = LunarToSolar(year, month, 30).has_value();
            shortMonths += longMonth ? 0 : 1;
            const CivilDate thirtieth = *LunarToSolar(year, month, longMonth ? 30 : 29);
            const auto on30 = DatesOf(Lunar(month, 30), thirtieth.year);
            EXPECT_NE(std::find(on30.begin(), on30.end(), thirtieth), on30.end());

            const bool hasLeap = LeapMonthOf(year) == month;
            const CivilDate leapTenth = *LunarToSolar(year, month, 10, hasLeap);
            const auto onLeap = DatesOf(Lunar(month, 10, true), leapTenth.year);
            EXPECT_NE(std::find(onLeap.begin(), onLeap.end(), leapTenth), onLeap.end());
            // The ordinary month's day never moves to the leap month.
            const auto onOrdinary = DatesOf(Lunar(month, 10), leapTenth.year);
            EXPECT_EQ(std::find(onOrdinary.begin(), onOrdinary.end(), leapTenth) != onOrdinary.end(),
                      !hasLeap);
        }
    }
    EXPECT_GT(shortMonths, 1000);
}

TEST(LunarUserDays, FallOnTheRightSolarDates) {
    struct Case {
        const char* what;
        UserDay day;
        int year;
        std::vector<CivilDate> dates;
    };
    const Case cases[] = {
        {"1-1 on Seollal 2024", Lunar(1, 1), 2024, {{2024, 2, 10}}},
        {"1-1 on Seollal 2009", Lunar(1, 1), 2009, {{2009, 1, 26}}},
        {"leap 4-10 in 2020, which has it", Lunar(4, 10, true), 2020, {{2020, 6, 1}}},
        {"leap 4-10 in 2021, which has none", Lunar(4, 10, true), 2021, {{2021, 5, 21}}},
        {"4-10 in 2020 stays in the ordinary month", Lunar(4, 10), 2020, {{2020, 5, 2}}},
        {"12-1: the year before's in January, this year's in December", Lunar(12, 1), 2024,
         {{2024, 1, 11}, {2024, 12, 31}}},
        {"11-20 of lunar 2023 in January 2024", Lunar(11, 20), 2024, {{2024, 1, 1}, {2024, 12, 20}}},
        {"before the table", Lunar(1, 1), 1899, {}},
        {"after the table", Lunar(1, 1), 2102, {}},
        {"the table's last year", Lunar(1, 1), 2100, {*LunarToSolar(2100, 1, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dates = DatesOf(c.day, c.year);
        EXPECT_EQ(dates, c.dates);
    }
}

// A user's day takes its colour before holidays and weekends, the first
// line of a day wins, and a file replaces the defaults altogether.
TEST(MarksOfMonth, UserDaysComeBeforeHolidaysAndWeekends) {
    const auto list = Parse(
        u"5-5 어린이날 파랑\n"
        u"5-5 둘째 줄 초록\n"
        u"2024-5-11 토요일 하루\n"
        u"2025-5-12 다른 해\n"
        u"5-19 일요일 검정\n"
        u"음력 4-8 #123456\n");
    struct Case {
        const char* what;
        int day;
        std::optional<Colour> colour;
    };
    const Case cases[] = {
        {"Children's Day, a Sunday holiday: the first line's blue", 5, blue},
        {"its substitute Monday: a holiday", 6, red},
        {"a once day on a Saturday: red, not blue", 11, red},
        {"a once day of another year: a plain Sunday's red", 12, red},
        {"a Sunday the user made black", 19, black},
        {"Buddha's Birthday (lunar 4-8), a holiday: the user's colour", 15, Colour{0x00563412}},
        {"a plain Saturday", 18, blue},
        {"a plain Wednesday", 22, std::nullopt},
    };
    const DayMarks marks = MarksOfMonth(*list, 2024, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DayTextColor(marks, c.day, WeekdayOf({2024, 5, c.day}), PublicHolidayMask(2024, 5)),
                  c.colour);
    }
    EXPECT_EQ(MarksOfMonth(*list, 2024, 1).marked, 0u);  // 18 January, a default day, is not
    EXPECT_EQ(MarksOfMonth(*Parse(u""), 2024, 1).marked, 0u);  // an empty file marks nothing
}

TEST(DaysFileTemplate, HoldsTheDefaultDaysAndReadsWithoutProblems) {
    const std::u8string_view bytes = DaysFileTemplate();
    ASSERT_TRUE(bytes.starts_with(u8"\uFEFF#"));
    EXPECT_TRUE(bytes.ends_with(u8"\r\n"));
    EXPECT_EQ(bytes.find(u8"\n"), bytes.find(u8"\r\n") + 1);  // CR LF throughout
    std::array<char16_t, 4096> text{};
    const auto length = DecodeDaysFile(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, text);
    ASSERT_TRUE(length.has_value());
    const auto list = Parse({text.data(), *length});
    EXPECT_EQ(list->problemCount, 0);
    EXPECT_EQ(list->count, markedDays.size());
    static const UserDayList noFile{};
    for (int month = 1; month <= 12; ++month) {
        const DayMarks fromTemplate = MarksOfMonth(*list, 2031, month);
        const DayMarks defaults = MarksOfMonth(noFile, 2031, month);
        EXPECT_EQ(fromTemplate.marked, defaults.marked) << month;
        for (int day = 1; day <= 31; ++day) {
            if (MaskHasDay(defaults.marked, day)) {
                EXPECT_EQ(fromTemplate.colours[day], defaults.colours[day]) << month << "-" << day;
            }
        }
    }
}

TEST(AppendUserDayNames, AddsEachNamedDayOfTheDateOnALineOfItsOwn) {
    const auto list = Parse(
        u"음력 4-8 할머니 생신\n"
        u"5-15\n"  // no name: nothing to show
        u"2024-5-15 이사\n"
        u"5-16 다른 날\n");
    struct Case {
        const char* what;
        std::u16string before;
        std::size_t room;
        std::u16string after;
    };
    const Case cases[] = {
        {"after the holiday names", u"2024년 5월 15일 수요일\r\n부처님 오신 날", 128,
         u"2024년 5월 15일 수요일\r\n부처님 오신 날\r\n할머니 생신\r\n이사"},
        {"into an empty buffer", u"", 128, u"할머니 생신\r\n이사"},
        {"cut where the buffer ends", u"가", 8, u"가\r\n할머니 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<char16_t> buffer(c.room, u'\0');
        std::copy(c.before.begin(), c.before.end(), buffer.begin());
        AppendUserDayNames(buffer, *list, {2024, 5, 15});
        EXPECT_TRUE(std::u16string(buffer.data()) == c.after);
    }
}

TEST(WriteDayProblems, NamesEachLineAndWhy) {
    std::u16string text = u"2-30 생일\n3-28 결혼 #12\n" + std::u16string(40, u'가') + u" 이름\n";
    for (int line = 0; line < 14; ++line) text += u"13-1\n";
    const auto list = Parse(text, true);
    std::array<char16_t, 2048> message{};
    WriteDayProblems(message, *list);
    const std::u16string expected =
        u"days.txt에서 읽지 못한 줄은 빼고 표시합니다.\n\n"
        u"64 KiB가 넘어 앞부분만 읽음\n"
        u"1번째 줄 \"2-30 생일\": 없는 날짜\n"
        u"2번째 줄 \"3-28 결혼 #12\": 모르는 색 (빨강 파랑 초록 하늘 검정 #RRGGBB)\n"
        u"3번째 줄 \"" + std::u16string(40, u'가') + u"\": 날짜가 아님\n"
        u"4번째 줄 \"13-1\": 없는 날짜\n";
    EXPECT_TRUE(std::u16string(message.data()).starts_with(expected));
    EXPECT_TRUE(std::u16string(message.data()).ends_with(u"\n그 밖에 6가지 더\n"));
}

}  // namespace

// A one-off day falls in its own year only, and only on a day its month
// has: a day made outside the parser (30 February) is no date at all.
TEST(OnceUserDays, FallOnlyOnARealDayOfTheirYear) {
    struct Case {
        int year, month, day, shownYear;
        std::vector<CivilDate> dates;
    };
    const Case cases[] = {
        {2024, 2, 29, 2024, {{2024, 2, 29}}},
        {2024, 2, 29, 2025, {}},
        {2023, 2, 29, 2023, {}},
        {1, 2, 30, 1, {}},
        {2025, 4, 31, 2025, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        UserDay day{};
        day.calendar = DayCalendar::once;
        day.year = static_cast<std::int16_t>(c.year);
        day.month = static_cast<std::int8_t>(c.month);
        day.day = static_cast<std::int8_t>(c.day);
        EXPECT_EQ(DatesOf(day, c.shownYear), c.dates);
    }
}

namespace {

// A line may start with the word saying when its day is reminded; the rest
// of the line reads as it does without it.
TEST(ParseUserDays, ReadsALeadWordBeforeTheDate) {
    struct Case {
        std::u16string line;
        ReminderLead lead;
        std::u16string withoutLead;
    };
    const auto days = [](int n) { return static_cast<ReminderLead>(n); };
    const Case cases[] = {
        {u"3-28 결혼기념일 하늘", ReminderLead::usual, u"3-28 결혼기념일 하늘"},
        {u"3일전 3-28 결혼기념일 하늘", days(3), u"3-28 결혼기념일 하늘"},
        {u"1일전 음력 3-5 어머니 생신", days(1), u"음력 3-5 어머니 생신"},
        {u"30일전 음력 윤4-10 할아버지 제사", days(30), u"음력 윤4-10 할아버지 제사"},
        {u"07일전 12-25", days(7), u"12-25"},
        {u"당일 2027-04-10 이사", ReminderLead::onTheDay, u"2027-04-10 이사"},
        {u"알림없음 12-25 성탄 초록", ReminderLead::never, u"12-25 성탄 초록"},
        {u"\u3000당일\t5-5 어린이날 # 메모", ReminderLead::onTheDay, u"5-5 어린이날"},
        {u"3-28 3일전", ReminderLead::usual, u"3-28 3일전"},
        {u"3-28 당일 알림없음", ReminderLead::usual, u"3-28 당일 알림없음"},
    };
    const auto same = [](const UserDay& a, const UserDay& b) {
        return a.calendar == b.calendar && a.leapMonth == b.leapMonth && a.year == b.year &&
               a.month == b.month && a.day == b.day && a.colour == b.colour && NameOf(a) == NameOf(b);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        const auto list = Parse(c.line);
        const auto plain = Parse(c.withoutLead);
        ASSERT_EQ(list->count, 1);
        ASSERT_EQ(plain->count, 1);
        EXPECT_EQ(list->problemCount, 0);
        EXPECT_EQ(list->days[0].lead, c.lead);
        EXPECT_EQ(plain->days[0].lead, ReminderLead::usual);
        EXPECT_TRUE(same(list->days[0], plain->days[0]));
    }
}

// A first word meant as a lead word that is none makes the line a problem
// that says which words there are; the other lines still count.
TEST(ParseUserDays, SaysWhichLeadWordsThereAreForOneItCannotRead) {
    struct Case {
        std::u16string line;
        DayProblem problem;
    };
    using enum DayProblem;
    const Case cases[] = {
        {u"0일전 3-28 결혼", unknownLead},
        {u"31일전 3-28 결혼", unknownLead},
        {u"100일전 3-28 결혼", unknownLead},
        {u"사흘일전 3-28 결혼", unknownLead},
        {u"일전 3-28 결혼", unknownLead},
        {u"-3일전 3-28", unknownLead},
        {u"알림 3-28 결혼", unknownLead},
        {u"알림끔 3-28 결혼", unknownLead},
        {u"당일 당일 3-28", unreadableDate},
        {u"3일전", unreadableDate},
        {u"음력 3일전 3-5 생신", unreadableDate},
        {u"당일 음력 2027-3-5", unreadableDate},
        {u"3일전 2-30", noSuchDate},
        {u"당일 3-28 #12", unknownColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        const auto list = Parse(u"5-5 어린이날\n" + c.line + u"\n6-6 현충일");
        EXPECT_EQ(list->count, 2);
        ASSERT_EQ(list->problemCount, 1);
        EXPECT_EQ(list->problems[0].problem, c.problem);
        EXPECT_EQ(list->problems[0].line, 2);
    }
    const auto list = Parse(u"0일전 3-28 결혼");
    std::array<char16_t, 512> message{};
    WriteDayProblems(message, *list);
    EXPECT_TRUE(std::u16string(message.data()).ends_with(
        u"1번째 줄 \"0일전 3-28 결혼\": 모르는 알림 말 (당일, 1일전~30일전, 알림없음)\n"));
}

// The word written for a lead reads back as that lead; the usual one is
// written as no word.
TEST(WriteLeadWord, WritesWordsThatReadBack) {
    struct Case {
        ReminderLead lead;
        std::u16string word;
    };
    const Case cases[] = {
        {ReminderLead::usual, u""},
        {ReminderLead::onTheDay, u"당일 "},
        {ReminderLead::never, u"알림없음 "},
        {static_cast<ReminderLead>(1), u"1일전 "},
        {static_cast<ReminderLead>(30), u"30일전 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        TextBuffer written{};
        TextWriter out(written);
        WriteLeadWord(out, c.lead);
        EXPECT_TRUE(std::u16string(written.data()) == c.word);
        const auto list = Parse(std::u16string(written.data()) + u"3-28 결혼");
        ASSERT_EQ(list->count, 1);
        EXPECT_EQ(list->days[0].lead, c.lead);
    }
}

}  // namespace
