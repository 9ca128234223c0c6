#include "core/reminders.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/day_icon.h"
#include "tests/core/test_time.h"

namespace {

// The list is large (500 days): one per test, off the stack.
std::unique_ptr<UserDayList> Parse(std::u16string_view text) {
    auto list = std::make_unique<UserDayList>();
    ParseUserDays(text, false, *list);
    return list;
}

// A family's file. The solar dates of its lunar days come from the Korea
// Astronomy and Space Science Institute's tables (korean-lunar-calendar):
// lunar 2026-11-7 is 2026-12-15; the leap 6th month's 3rd of 2025 is
// 2025-07-27, and in 2026, which has no leap 6th month, the 6th month's
// 3rd is 2026-07-16; lunar 2026-12-30 is 2027-02-06.
constexpr std::u16string_view familyFile =
    u"음력 11-7 어머니 생신\n"
    u"3일전 12-25 성탄 모임 초록\n"
    u"당일 12-20 할아버지 제사\n"
    u"알림없음 12-16 이사\n"
    u"12-18\n"
    u"음력 윤6-3 할머니 제사\n"
    u"2-29 윤일\n"
    u"2027-04-10 집들이\n"
    u"음력 12-30 섣달그믐\n"
    u"3일전 1-2 시무식\n";

std::u16string TextOf(const ReminderText& text) { return std::u16string(text.data()); }

std::u16string ReminderTextAt(const UserDayList& list, const SYSTEMTIME& now,
                              std::optional<CivilDate> stored, bool holidayEves = false) {
    const ReminderCheck check = CheckReminders(list, now, stored, {holidayEves});
    ReminderText text{};
    WriteReminderText(text, check.due, list);
    return TextOf(text);
}

// Each reminder on a morning after the one before was handled: which day,
// how far, the weekday, the lunar date of a lunar day.
TEST(CheckReminders, SaysWhatIsDueOnAMorningAfterTheDayBefore) {
    struct Case {
        const char* what;
        SYSTEMTIME now;
        std::u16string says;
    };
    const auto list = Parse(familyFile);
    const Case cases[] = {
        {"a lunar day the day before", MakeTime(2026, 12, 14, 9),
         u"어머니 생신: 내일 12월 15일 화요일 (음력 11월 7일)"},
        {"a lunar day on the day", MakeTime(2026, 12, 15, 9, 30),
         u"어머니 생신: 오늘 12월 15일 화요일 (음력 11월 7일)"},
        {"three days ahead", MakeTime(2026, 12, 22, 10), u"성탄 모임: 3일 뒤 12월 25일 금요일"},
        {"inside a long lead, nothing new", MakeTime(2026, 12, 23, 10), u""},
        {"a day with a long lead on the day", MakeTime(2026, 12, 25, 9), u"성탄 모임: 오늘 12월 25일 금요일"},
        {"당일: not the day before", MakeTime(2026, 12, 19, 9), u""},
        {"당일: on the day", MakeTime(2026, 12, 20, 9), u"할아버지 제사: 오늘 12월 20일 일요일"},
        {"알림없음: not the day before (the 15th has its own)", MakeTime(2026, 12, 15, 9),
         u"어머니 생신: 오늘 12월 15일 화요일 (음력 11월 7일)"},
        {"알림없음: not on the day", MakeTime(2026, 12, 16, 9), u""},
        {"an unnamed day", MakeTime(2026, 12, 17, 9), u""},
        {"a leap month's day in its leap year", MakeTime(2025, 7, 26, 9),
         u"할머니 제사: 내일 7월 27일 일요일 (음력 윤6월 3일)"},
        {"the same day in a year without the leap month", MakeTime(2026, 7, 15, 9),
         u"할머니 제사: 내일 7월 16일 목요일 (음력 6월 3일)"},
        {"2-29 in a leap year", MakeTime(2028, 2, 28, 9), u"윤일: 내일 2월 29일 화요일"},
        {"2-29 in another year", MakeTime(2027, 2, 28, 9), u""},
        {"one day only in its year", MakeTime(2027, 4, 9, 9), u"집들이: 내일 4월 10일 토요일"},
        {"the one day, not a year before", MakeTime(2026, 4, 9, 9), u""},
        {"the lunar year's last day, in the next solar year", MakeTime(2027, 2, 5, 9),
         u"섣달그믐: 내일 2월 6일 토요일 (음력 12월 30일)"},
        {"a lead across the new year", MakeTime(2026, 12, 30, 9), u"시무식: 3일 뒤 1월 2일 토요일"},
        {"before 09:00 nothing is due", MakeTime(2026, 12, 14, 8, 59, 59), u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CivilDate today{c.now.wYear, c.now.wMonth, c.now.wDay};
        EXPECT_TRUE(ReminderTextAt(*list, c.now, AddDays(today, -1)) == c.says);
    }
}

// A sequence of looks at the reminders as the program makes them, the
// remembered day carried from each to the next as the registry would.
struct Look {
    const char* what;
    SYSTEMTIME now;
    std::u16string says;
};

void RunLooks(const UserDayList& list, std::optional<CivilDate> stored, const std::vector<Look>& looks) {
    for (const Look& look : looks) {
        SCOPED_TRACE(look.what);
        const ReminderCheck check = CheckReminders(list, look.now, stored, {false});
        ReminderText text{};
        WriteReminderText(text, check.due, list);
        EXPECT_TRUE(TextOf(text) == look.says);
        if (check.handled) stored = check.handled;
    }
}

TEST(CheckReminders, ShowsEachReminderOnceThroughRestartsSleepAndClockChanges) {
    struct Case {
        const char* what;
        std::optional<CivilDate> stored;
        std::vector<Look> looks;
    };
    const auto list = Parse(familyFile);
    const std::u16string tomorrow = u"어머니 생신: 내일 12월 15일 화요일 (음력 11월 7일)";
    const std::u16string today = u"어머니 생신: 오늘 12월 15일 화요일 (음력 11월 7일)";
    const Case cases[] = {
        {"a day the program runs through",
         CivilDate{2026, 12, 13},
         {{"the night before", MakeTime(2026, 12, 14, 0, 0), u""},
          {"08:59", MakeTime(2026, 12, 14, 8, 59, 59), u""},
          {"09:00", MakeTime(2026, 12, 14, 9, 0, 0), tomorrow},
          {"the next tick", MakeTime(2026, 12, 14, 9, 0, 1), u""},
          {"a restart in the afternoon", MakeTime(2026, 12, 14, 15, 0), u""},
          {"the day itself", MakeTime(2026, 12, 15, 9, 0), today},
          {"a second start that day", MakeTime(2026, 12, 15, 9, 5), u""}}},
        {"a missed morning: the computer was off on the day before",
         CivilDate{2026, 12, 10},
         {{"started on the day", MakeTime(2026, 12, 15, 11, 0), today},
          {"started again", MakeTime(2026, 12, 15, 12, 0), u""}}},
        {"started before 09:00 after a missed day: the day's own reminder at 09:00",
         CivilDate{2026, 12, 10},
         {{"08:00 on the day", MakeTime(2026, 12, 15, 8, 0), u""},
          {"09:00", MakeTime(2026, 12, 15, 9, 0), today}}},
        {"a missed start of a long lead: shown late, once",
         CivilDate{2026, 12, 20},
         {{"two days before", MakeTime(2026, 12, 23, 9, 0), u"성탄 모임: 2일 뒤 12월 25일 금요일"},
          {"the day before", MakeTime(2026, 12, 24, 9, 0), u""},
          {"the day", MakeTime(2026, 12, 25, 9, 0), u"성탄 모임: 오늘 12월 25일 금요일"}}},
        {"asleep from the evening before to after 09:00: the wake shows it",
         CivilDate{2026, 12, 13},
         {{"the evening before", MakeTime(2026, 12, 13, 22, 0), u""},
          {"the wake", MakeTime(2026, 12, 14, 10, 17), tomorrow}}},
        {"asleep through a whole day: the day's own reminder only",
         CivilDate{2026, 12, 13},
         {{"the wake two days later", MakeTime(2026, 12, 15, 10, 0), today}}},
        {"a clock set back a day never shows again",
         CivilDate{2026, 12, 13},
         {{"shown", MakeTime(2026, 12, 14, 9, 0), tomorrow},
          {"the clock set a day back", MakeTime(2026, 12, 13, 9, 30), u""},
          {"and back to the right day", MakeTime(2026, 12, 14, 9, 31), u""},
          {"the day itself", MakeTime(2026, 12, 15, 9, 0), today}}},
        {"a clock moved forward by days shows what is due then, once",
         CivilDate{2026, 12, 1},
         {{"eleven days on", MakeTime(2026, 12, 12, 9, 0), u""},
          {"then to the 24th", MakeTime(2026, 12, 24, 13, 0), u"성탄 모임: 내일 12월 25일 금요일"},
          {"a tick later", MakeTime(2026, 12, 24, 13, 0, 1), u""}}},
        {"nothing remembered: what is due now",
         std::nullopt,
         {{"first start, in a long lead", MakeTime(2026, 12, 24, 9, 0), u"성탄 모임: 내일 12월 25일 금요일"},
          {"restart", MakeTime(2026, 12, 24, 9, 1), u""}}},
        {"a day remembered years ahead (a clock that was wrong) counts as none",
         CivilDate{2030, 1, 1},
         {{"today", MakeTime(2026, 12, 14, 9, 0), tomorrow},
          {"restart", MakeTime(2026, 12, 14, 9, 1), u""}}},
        {"a day remembered a lead ahead still holds",
         CivilDate{2026, 12, 24},
         {{"the clock set back ten days", MakeTime(2026, 12, 14, 9, 0), u""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunLooks(*list, c.stored, c.looks);
    }
}

// What is handled is remembered only from 09:00, and never moves back.
TEST(CheckReminders, RemembersTheDayHandledFrom0900AndNeverBack) {
    struct Case {
        const char* what;
        SYSTEMTIME now;
        std::optional<CivilDate> stored;
        std::optional<CivilDate> handled;
    };
    const auto list = Parse(familyFile);
    const Case cases[] = {
        {"before 09:00", MakeTime(2026, 12, 14, 8, 59, 59), CivilDate{2026, 12, 13}, std::nullopt},
        {"at 09:00", MakeTime(2026, 12, 14, 9), CivilDate{2026, 12, 13}, CivilDate{2026, 12, 14}},
        {"nothing shown, still handled", MakeTime(2026, 12, 17, 9), CivilDate{2026, 12, 16},
         CivilDate{2026, 12, 17}},
        {"already handled", MakeTime(2026, 12, 14, 23), CivilDate{2026, 12, 14}, std::nullopt},
        {"a clock set back", MakeTime(2026, 12, 10, 12), CivilDate{2026, 12, 14}, std::nullopt},
        {"none stored", MakeTime(2026, 12, 14, 9), std::nullopt, CivilDate{2026, 12, 14}},
        {"the last day of the calendar", MakeTime(9999, 12, 31, 9), CivilDate{9999, 12, 30},
         CivilDate{9999, 12, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReminderCheck check = CheckReminders(*list, c.now, c.stored, {true});
        EXPECT_EQ(check.handled.has_value(), c.handled.has_value());
        if (check.handled && c.handled) {
            EXPECT_TRUE(*check.handled == *c.handled);
        }
    }
}

TEST(CheckReminders, NeverRemindsOfTheDefaultDays) {
    UserDayList none{};  // no file: the default days mark the calendar
    const ReminderCheck check = CheckReminders(none, MakeTime(2026, 12, 24, 9), std::nullopt, {false});
    EXPECT_EQ(check.due.count, 0u);
    ASSERT_TRUE(check.handled.has_value());
}

// Public holidays the day before, where chosen: the eve of a holiday or of
// a run of them, not a holiday itself. The names are the official data's.
TEST(CheckReminders, RemindsOfPublicHolidaysTheDayBeforeWhenChosen) {
    struct Case {
        const char* what;
        SYSTEMTIME now;
        bool holidayEves;
        std::u16string says;
    };
    const auto empty = Parse(u"");
    const Case cases[] = {
        {"the eve of the new year's run", MakeTime(2027, 2, 5, 9), true, u"설날 전날: 내일 2월 6일 토요일"},
        {"a holiday within the run", MakeTime(2027, 2, 6, 9), true, u""},
        {"not chosen", MakeTime(2027, 2, 5, 9), false, u""},
        {"a Friday before a Saturday's holiday", MakeTime(2027, 4, 30, 9), true, u"노동절: 내일 5월 1일 토요일"},
        {"the Sunday before a substitute day", MakeTime(2027, 5, 2, 9), true,
         u"대체공휴일(노동절): 내일 5월 3일 월요일"},
        {"an ordinary day", MakeTime(2027, 5, 6, 9), true, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CivilDate today{c.now.wYear, c.now.wMonth, c.now.wDay};
        EXPECT_TRUE(ReminderTextAt(*empty, c.now, AddDays(today, -1), c.holidayEves) == c.says);
    }
}

// Several due at once are one text, soonest first, the file's order on one
// day, the holidays after the user's days of their date.
TEST(WriteReminderText, PutsSeveralInOneTextSoonestFirst) {
    const auto list = Parse(
        u"2일전 5-6 둘째 생일\n"
        u"5-5 큰애 생일\n"
        u"5-5 조카 생일\n"
        u"당일 5-4 모임\n");
    EXPECT_TRUE(ReminderTextAt(*list, MakeTime(2027, 5, 4, 9), CivilDate{2027, 5, 3}, true) ==
                u"모임: 오늘 5월 4일 화요일\r\n"
                u"큰애 생일: 내일 5월 5일 수요일\r\n"
                u"조카 생일: 내일 5월 5일 수요일\r\n"
                u"어린이날: 내일 5월 5일 수요일\r\n"
                u"둘째 생일: 2일 뒤 5월 6일 목요일");
}

// A text longer than the notification takes ends at a whole line, then
// says how many more there are; more than are kept are counted too.
TEST(WriteReminderText, EndsAtAWholeLineAndCountsTheRest) {
    struct Case {
        const char* what;
        int days;
        std::size_t nameLength;
    };
    const Case cases[] = {
        {"fourteen short ones, past those kept", 14, 3},
        {"eight long ones", 8, 32},
        {"forty, past those kept", 40, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::u16string file;
        for (int i = 0; i < c.days; ++i) {
            file += u"당일 3-1 " + std::u16string(c.nameLength, static_cast<char16_t>(u'가' + i)) + u"\n";
        }
        const auto list = Parse(file);
        const std::u16string text = ReminderTextAt(*list, MakeTime(2027, 3, 1, 9), CivilDate{2027, 2, 28});
        ASSERT_LE(text.size(), 255u);
        // Whole lines, in the file's order, then the count of the rest.
        std::size_t lines = 0;
        for (std::size_t start = 0; text.find(u"\r\n", start) != std::u16string::npos;
             start = text.find(u"\r\n", start) + 2) {
            const std::u16string line = text.substr(start, text.find(u"\r\n", start) - start);
            EXPECT_TRUE(line == std::u16string(c.nameLength, static_cast<char16_t>(u'가' + lines)) +
                                    u": 오늘 3월 1일 월요일");
            ++lines;
        }
        const std::u16string last = text.substr(text.rfind(u'\n') + 1);
        ASSERT_TRUE(last.starts_with(u"그 밖에 ") && last.ends_with(u"개"));
        int more = 0;
        for (const char16_t digit : last.substr(5, last.size() - 6)) more = more * 10 + (digit - u'0');
        EXPECT_EQ(static_cast<int>(lines) + more, c.days);
    }
}

// The icon's tip: the clock's tip from its start, whole lines within 127
// units.
TEST(WriteIconTip, KeepsWholeLinesOfTheClocksTipWithin127Units) {
    struct Case {
        const char* what;
        std::u16string file;
        std::u16string tip;
    };
    const std::u16string longName(32, u'가');
    const Case cases[] = {
        {"a short tip whole", u"",
         u"2026년 12월 13일 일요일\r\n음력 11월 5일\r\n병오년 (말띠)\r\n기독탄신일 D-12"},
        {"long names: the lines that fit",
         u"12-13 " + longName + u"\n12-13 " + longName + u"\n12-13 " + longName + u"\n",
         u"2026년 12월 13일 일요일\r\n음력 11월 5일\r\n병오년 (말띠)\r\n" + longName + u"\r\n" + longName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto list = Parse(c.file);
        IconTipText tip{};
        WriteIconTip(tip, {2026, 12, 13}, list.get());
        EXPECT_TRUE(std::u16string(tip.data()) == c.tip);
    }
}

TEST(StoredReminderDay, ReadsOnlyShownDates) {
    EXPECT_EQ(StoredReminderDay({2026, 12, 13}), 20261213u);
    struct Case {
        std::uint32_t stored;
        std::optional<CivilDate> day;
    };
    const Case cases[] = {
        {20261213u, CivilDate{2026, 12, 13}}, {99991231u, CivilDate{9999, 12, 31}},
        {10101u, CivilDate{1, 1, 1}},         {20260229u, std::nullopt},
        {20261301u, std::nullopt},            {20261200u, std::nullopt},
        {0u, std::nullopt},                   {0xFFFFFFFFu, std::nullopt},
        {100000101u, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::optional<CivilDate> day = ReminderDayFromStored(c.stored);
        EXPECT_EQ(day.has_value(), c.day.has_value());
        if (day && c.day) {
            EXPECT_TRUE(*day == *c.day);
        }
    }
}

}  // namespace

namespace {

// The icon's picture at a size: the rows that hold a digit's cell, '#'
// for the text's colour; every other pixel the background's.
TEST(DrawDayIcon, DrawsTheDayInBlockyDigitsCentred) {
    struct Case {
        std::int32_t side;
        std::int32_t day;
        std::int32_t drawnSide;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {16, 14, 16, {"...##....##..##.", "...##....##..##.", ".####....##..##.", ".####....##..##.",
                      "...##....######.", "...##....######.", "...##........##.", "...##........##.",
                      ".######......##.", ".######......##."}},
        {16, 7, 16, {".....######.....", ".....######.....", ".........##.....", ".........##.....",
                     ".........##.....", ".........##.....", ".........##.....", ".........##.....",
                     ".........##.....", ".........##....."}},
        {8, 20, 8, {"###.###.", "..#.#.#.", "###.#.#.", "#...#.#.", "###.###."}},
        {4, 31, 8, {"###..#..", "..#.##..", "###..#..", "..#..#..", "###.###."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.day);
        IconPixels pixels{};
        const std::int32_t side = DrawDayIcon(pixels, c.side, c.day, 0x0000FF, 0xFFFFFF);
        ASSERT_EQ(side, c.drawnSide);
        std::vector<std::string> rows;
        for (std::int32_t y = 0; y < side; ++y) {
            std::string row;
            for (std::int32_t x = 0; x < side; ++x) {
                const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * side + x)];
                EXPECT_TRUE(pixel == 0xFFFF0000u || pixel == 0xFFFFFFFFu) << std::hex << pixel;
                row += pixel == 0xFFFF0000u ? '#' : '.';
            }
            if (row.find('#') != std::string::npos) rows.push_back(row);
        }
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(DrawDayIcon, DrawsNoDigitsForADayNoMonthHasAndKeepsWithinTheLargestSide) {
    IconPixels pixels{};
    EXPECT_EQ(DrawDayIcon(pixels, 1000, 0, 0x000000, 0x00FF00), largestIconSide);
    for (const std::uint32_t pixel : pixels) EXPECT_EQ(pixel, 0xFF00FF00u);
    EXPECT_EQ(DrawDayIcon(pixels, 16, 32, 0x000000, 0x0000FF), 16);
    for (std::size_t i = 0; i < 16 * 16; ++i) EXPECT_EQ(pixels[i], 0xFFFF0000u);
}

}  // namespace
