#include "core/day_editing.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/user_day_case.h"

namespace {

using enum DayCalendar;

UserDay Day(DayCalendar calendar, bool leap, int year, int month, int date, std::u16string_view name = u"",
            Colour colour = red) {
    return MakeUserDay(calendar, leap, year, month, date, name, colour);
}

std::u16string DateText(const UserDay& day) {
    std::array<char16_t, 64> text;
    TextWriter out(text);
    WriteDayDate(out, day);
    return text.data();
}

TEST(WriteDayDate, WritesEachCalendarAsTheListShowsIt) {
    struct Case {
        UserDay day;
        std::u16string text;
    };
    const Case cases[] = {
        {Day(solar, false, 0, 3, 28), u"3월 28일"},
        {Day(lunar, false, 0, 3, 5), u"음력 3월 5일"},
        {Day(lunar, true, 0, 4, 10), u"음력 윤4월 10일"},
        {Day(once, false, 2027, 4, 10), u"2027년 4월 10일"},
        {Day(once, false, 1, 1, 1), u"1년 1월 1일"},
        {Day(solar, false, 0, 12, 31), u"12월 31일"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text.begin(), c.text.end())));
        EXPECT_EQ(DateText(c.day), c.text);
    }
}

TEST(WriteColourWord, NamesThePaletteAndWritesOthersAsTheFileDoes) {
    struct Case {
        Colour colour;
        std::u16string word;
    };
    const Case cases[] = {
        {red, u"빨강"},         {blue, u"파랑"},        {green, u"초록"},
        {cyan, u"하늘"},        {black, u"검정"},
        {0x000080FF, u"#FF8000"},  // a COLORREF is 0x00BBGGRR
        {0x00123456, u"#563412"}, {0x00FFFFFF, u"#FFFFFF"}, {0x00000001, u"#010000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        std::array<char16_t, 16> text;
        TextWriter out(text);
        WriteColourWord(out, c.colour);
        EXPECT_EQ(std::u16string(text.data()), c.word);
    }
}

TEST(WriteDayRow, PutsDateNameAndColourInColumns) {
    std::array<char16_t, 160> row;
    WriteDayRow(row, Day(solar, false, 0, 3, 28, u"결혼기념일", cyan));
    EXPECT_EQ(std::u16string(row.data()), u"3월 28일\t결혼기념일\t하늘\t1일전");
    WriteDayRow(row, Day(lunar, true, 0, 4, 10, u"", 0x000080FF));
    EXPECT_EQ(std::u16string(row.data()), u"음력 윤4월 10일\t\t#FF8000\t1일전");
    // Each lead as the file writes it.
    UserDay led = Day(solar, false, 0, 5, 8, u"어버이날");
    for (const auto& [lead, word] : {std::pair{ReminderLead{3}, u"3일전"}, std::pair{ReminderLead::onTheDay, u"당일"},
                                     std::pair{ReminderLead::never, u"알림없음"}}) {
        led.lead = lead;
        WriteDayRow(row, led);
        EXPECT_EQ(std::u16string(row.data()), u"5월 8일\t어버이날\t빨강\t" + std::u16string(word));
    }
    // The longest row fits whole: a 32-unit name, a #RRGGBB colour and the
    // longest lead.
    const std::u16string name(32, u'가');
    UserDay longest = Day(once, false, 9999, 12, 31, name, 0x00123456);
    longest.lead = ReminderLead::never;
    WriteDayRow(row, longest);
    EXPECT_EQ(std::u16string(row.data()), u"9999년 12월 31일\t" + name + u"\t#563412\t알림없음");
}

TEST(CheckDayFields, RefusesWhatCannotBeSavedAndSaysWhere) {
    using enum DayFieldProblem;
    struct Case {
        const char* what;
        DayCalendar calendar;
        bool leap;
        std::u16string year, month, day, name;
        DayFieldProblem problem;
        DayField field;
    };
    const std::u16string longName(33, u'가');
    const Case cases[] = {
        {"30 February", solar, false, u"", u"2", u"30", u"", noSuchDay, DayField::day},
        {"31 April", solar, false, u"", u"4", u"31", u"", noSuchDay, DayField::day},
        {"29 February of a year without it", once, false, u"2027", u"2", u"29", u"", noSuchDay, DayField::day},
        {"the 31st of a lunar month", lunar, false, u"", u"3", u"31", u"", noSuchDay, DayField::day},
        {"day 0", solar, false, u"", u"3", u"0", u"", noSuchDay, DayField::day},
        {"month 13", solar, false, u"", u"13", u"1", u"", noSuchMonth, DayField::month},
        {"month 0", lunar, false, u"", u"0", u"1", u"", noSuchMonth, DayField::month},
        {"no month", solar, false, u"", u"", u"5", u"", noDate, DayField::month},
        {"no day", solar, false, u"", u"3", u" ", u"", noDate, DayField::day},
        {"a one-off day without its year", once, false, u"", u"4", u"10", u"", noYear, DayField::year},
        {"year 0", once, false, u"0", u"4", u"10", u"", noSuchYear, DayField::year},
        {"five digits", once, false, u"10000", u"4", u"10", u"", notANumber, DayField::year},
        {"letters", solar, false, u"", u"3월", u"1", u"", notANumber, DayField::month},
        {"a sign", solar, false, u"", u"3", u"-1", u"", notANumber, DayField::day},
        {"leap 1st month", lunar, true, u"", u"1", u"1", u"", leapNeverOccurs, DayField::leapMonth},
        {"leap 12th month", lunar, true, u"", u"12", u"1", u"", leapNeverOccurs, DayField::leapMonth},
        {"33 units of name", solar, false, u"", u"3", u"1", longName, nameTooLong, DayField::name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDay day = Day(solar, false, 0, 7, 7, u"그대로");
        const UserDay before = day;
        const DayCheck check = CheckDayFields({c.calendar, c.leap, c.year, c.month, c.day, c.name, blue}, day);
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.field, c.field);
        EXPECT_FALSE(DayFieldProblemText(check.problem).empty());
        EXPECT_EQ(day, before) << "a refused day is not written";
    }
}

TEST(CheckDayFields, MakesTheDayOfGoodFields) {
    struct Case {
        const char* what;
        DayCalendar calendar;
        bool leap;
        std::u16string year, month, day, name;
        UserDay made;
    };
    const std::u16string fullName(32, u'가');
    const Case cases[] = {
        {"a yearly solar day", solar, false, u"", u"3", u"28", u"결혼기념일", Day(solar, false, 0, 3, 28, u"결혼기념일", blue)},
        {"29 February every year", solar, false, u"", u"2", u"29", u"", Day(solar, false, 0, 2, 29, u"", blue)},
        {"a one-off leap day", once, false, u"2028", u"02", u"29", u"", Day(once, false, 2028, 2, 29, u"", blue)},
        {"the lunar 30th", lunar, false, u"", u"3", u"30", u"", Day(lunar, false, 0, 3, 30, u"", blue)},
        {"a leap 4th month", lunar, true, u"", u"4", u"10", u"제사", Day(lunar, true, 0, 4, 10, u"제사", blue)},
        {"a leap 2nd month", lunar, true, u"", u"2", u"1", u"", Day(lunar, true, 0, 2, 1, u"", blue)},
        {"leap ignored for a solar day", solar, true, u"", u"4", u"10", u"", Day(solar, false, 0, 4, 10, u"", blue)},
        {"a year ignored for a yearly day", solar, false, u"abc", u"4", u"10", u"", Day(solar, false, 0, 4, 10, u"", blue)},
        {"blanks around numbers and name", once, false, u" 2027 ", u" 4", u"10 ", u"  이사 \u3000",
         Day(once, false, 2027, 4, 10, u"이사", blue)},
        {"32 units of name", solar, false, u"", u"1", u"1", fullName, Day(solar, false, 0, 1, 1, fullName, blue)},
        {"the last day there is", once, false, u"9999", u"12", u"31", u"", Day(once, false, 9999, 12, 31, u"", blue)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDay day{};
        const DayCheck check = CheckDayFields({c.calendar, c.leap, c.year, c.month, c.day, c.name, blue}, day);
        EXPECT_EQ(check.problem, DayFieldProblem::none);
        EXPECT_TRUE(DayFieldProblemText(check.problem).empty());
        EXPECT_EQ(day, c.made);
    }
}

TEST(LeapMonthOccurs, FollowsTheLunarTable) {
    // 2020 has 윤4월, 2023 윤2월, 2025 윤6월 (the official tables);
    // no year from 1900 to 2100 has a leap 1st or 12th month.
    EXPECT_TRUE(LeapMonthOccurs(4));
    EXPECT_TRUE(LeapMonthOccurs(2));
    EXPECT_TRUE(LeapMonthOccurs(6));
    EXPECT_FALSE(LeapMonthOccurs(1));
    EXPECT_FALSE(LeapMonthOccurs(12));
    EXPECT_FALSE(LeapMonthOccurs(0));
    EXPECT_FALSE(LeapMonthOccurs(13));
}

TEST(WriteDayPreview, SaysWhereTheDayFallsThisYearAndNext) {
    struct Case {
        const char* what;
        UserDay day;
        int thisYear;
        std::u16string text;
    };
    // The lunar dates from the official tables (korean-lunar-calendar).
    const Case cases[] = {
        {"a solar day", Day(solar, false, 0, 4, 10), 2026,
         u"올해 2026년 4월 10일 금요일\r\n내년 2027년 4월 10일 토요일"},
        {"29 February", Day(solar, false, 0, 2, 29), 2027, u"올해 없음\r\n내년 2028년 2월 29일 화요일"},
        {"설날", Day(lunar, false, 0, 1, 1), 2026, u"올해 2026년 2월 17일 화요일\r\n내년 2027년 2월 7일 일요일"},
        {"a lunar day twice in a year", Day(lunar, false, 0, 11, 15), 2026,
         u"올해 2026년 1월 3일 토요일, 2026년 12월 23일 수요일\r\n내년 2027년 12월 12일 일요일"},
        {"a one-off day", Day(once, false, 2027, 4, 10), 2026, u"2027년 4월 10일 토요일"},
        {"past the lunar table", Day(lunar, false, 0, 5, 5), 2150, u"올해 없음\r\n내년 없음"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<char16_t, 160> text;
        WriteDayPreview(text, c.day, c.thisYear);
        EXPECT_EQ(std::u16string(text.data()), c.text);
    }
}

}  // namespace
