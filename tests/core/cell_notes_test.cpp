// What a large cell writes under its number: the day's notes in order of
// priority, their short forms, and which of them fill the cell's two lines.
#include "core/cell_notes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<UserDayList> Parse(std::u16string_view text) {
    auto list = std::make_unique<UserDayList>();
    ParseUserDays(text, false, *list);
    return list;
}

struct Note {
    CellNoteKind kind;
    std::u16string text;
    std::u16string shortText;
    Colour colour = 0;
    friend bool operator==(const Note&, const Note&) = default;
};

void PrintTo(const Note& note, std::ostream* os) {
    *os << static_cast<int>(note.kind) << " " << testing::PrintToString(note.text) << " / "
        << testing::PrintToString(note.shortText) << " #" << std::hex << note.colour;
}

std::vector<Note> NotesOf(CivilDate date, const UserDayList* list) {
    CellNotes notes;
    notes.count = 99;  // whatever was there before
    WriteCellNotes(notes, date, list);
    std::vector<Note> out;
    for (std::size_t i = 0; i < notes.count; ++i) {
        const CellNote& n = notes.notes[i];
        out.push_back({n.kind, std::u16string(n.text), std::u16string(n.shortText),
                       n.kind == CellNoteKind::userDay ? n.userColour : 0});
    }
    return out;
}

constexpr auto holiday = CellNoteKind::holiday;
constexpr auto userDay = CellNoteKind::userDay;
constexpr auto observance = CellNoteKind::observance;
constexpr auto lunar = CellNoteKind::lunar;

TEST(CellNotes, TheDaysNotesInOrderOfPriority) {
    const auto list = Parse(u"10-8 할머니 생신 초록\n10-8 결혼 #FF8000\n10-9 빨강\n"
                            u"음력 8-15 성묘 파랑\n2025-10-3 이사\n");
    struct Case {
        const char* what;
        CivilDate date;
        std::vector<Note> notes;
    };
    const Case cases[] = {
        {"추석, the user's lunar day on it",
         {2025, 10, 6},
         {{holiday, u"추석", u""}, {userDay, u"성묘", u"", blue}, {lunar, u"8.15", u""}}},
        {"the day before 추석, its short form",
         {2025, 10, 5},
         {{holiday, u"추석 전날", u"추석 연휴"}, {lunar, u"8.14", u""}}},
        {"a substitute holiday, two own days in the file's order, then the term",
         {2025, 10, 8},
         {{holiday, u"대체공휴일(추석)", u"대체휴일"},
          {userDay, u"할머니 생신", u"", green},
          {userDay, u"결혼", u"", Colour{0x0080FF}},
          {observance, u"한로", u""},
          {lunar, u"8.17", u""}}},
        {"an own day without a name adds none",
         {2025, 10, 9},
         {{holiday, u"한글날", u""}, {lunar, u"8.18", u""}}},
        {"a holiday and a day once",
         {2025, 10, 3},
         {{holiday, u"개천절", u""}, {userDay, u"이사", u"", red}, {lunar, u"8.12", u""}}},
        {"two holidays on one day",
         {2025, 5, 5},
         {{holiday, u"어린이날", u""},
          {holiday, u"부처님 오신 날", u"석탄일"},
          {observance, u"입하", u""},
          {lunar, u"4.8", u""}}},
        {"a commemoration with a short form",
         {2025, 5, 1},
         {{observance, u"근로자의 날", u"노동절"}, {lunar, u"4.4", u""}}},
        {"a folk day", {2024, 2, 24}, {{observance, u"정월 대보름", u"대보름"}, {lunar, u"1.15", u""}}},
        {"a leap month's first day", {2025, 7, 25}, {{lunar, u"윤6.1", u""}}},
        {"a plain day", {2025, 10, 20}, {{lunar, u"8.29", u""}}},
        {"before the lunar table: nothing", {1899, 12, 31}, {}},
        {"not a date: nothing", {2025, 2, 29}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NotesOf(c.date, list.get()), c.notes);
    }
    // Without a list, no user's days.
    EXPECT_EQ(NotesOf({2025, 10, 3}, nullptr),
              (std::vector<Note>{{holiday, u"개천절", u""}, {lunar, u"8.12", u""}}));
}

// A day with more of the user's days than a cell could ever show keeps the
// first four, and the rest of its notes after them.
TEST(CellNotes, AtMostFourOfTheUsersDays) {
    const auto list = Parse(u"6-2 가\n6-2 나\n6-2 다\n6-2 라\n6-2 마\n6-2 바\n");
    const std::vector<Note> notes = NotesOf({2025, 6, 2}, list.get());
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes[0].text, u"가");
    EXPECT_EQ(notes[3].text, u"라");
    EXPECT_EQ(notes[4], (Note{lunar, u"5.7", u""}));
}

TEST(CellNotes, ShortForms) {
    EXPECT_EQ(ShortCellName(u"현충일", true), u"대체휴일");
    EXPECT_EQ(ShortCellName(u"설날 다음 날"), u"설 연휴");
    EXPECT_EQ(ShortCellName(u"제22대국회의원선거"), u"총선");
    EXPECT_EQ(ShortCellName(u"현충일"), u"");
    EXPECT_EQ(ShortCellName(u"설날 다음"), u"");
}

// A measure of the tests' own: 10 a syllable, 4 any other unit.
std::int32_t Measure(std::u16string_view text) {
    std::int32_t width = 0;
    for (const char16_t c : text) width += c >= 0xAC00 && c <= 0xD7A3 ? 10 : 4;
    return width;
}

TEST(FitCellNotes, FillsTheLinesInOrderWithWhatFits) {
    const auto list = Parse(u"10-8 할머니 생신 초록\n10-8 결혼\n5-5 생일\n");
    struct Case {
        const char* what;
        CivilDate date;
        std::int32_t room;
        std::u16string first, second;
    };
    const Case cases[] = {
        {"추석 and its lunar date", {2025, 10, 6}, 26, u"추석", u"8.15"},
        {"short forms where the name is too wide", {2025, 10, 8}, 40, u"대체휴일", u"결혼"},
        {"a name that fits in neither form is passed over", {2025, 10, 8}, 30, u"결혼", u"한로"},
        {"the full name where it fits", {2025, 10, 8}, 78, u"대체공휴일(추석)", u"할머니 생신"},
        {"two holidays take both lines", {2025, 5, 5}, 40, u"어린이날", u"석탄일"},
        {"a room too narrow for anything", {2025, 10, 6}, 10, u"", u""},
        {"exactly as wide as the room", {2025, 10, 9}, 30, u"한글날", u"8.18"},
        {"a plain day: the lunar date alone", {2025, 10, 20}, 26, u"8.29", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellNotes notes;
        WriteCellNotes(notes, c.date, list.get());
        const CellLines lines = FitCellNotes(notes, c.room, Measure);
        EXPECT_EQ(lines[0].text, c.first);
        EXPECT_EQ(lines[1].text, c.second);
        for (const CellLine& line : lines) {
            if (line.note < 0) {
                EXPECT_TRUE(line.text.empty());
                continue;
            }
            EXPECT_EQ(line.width, Measure(line.text));
            EXPECT_LE(line.width, c.room);
        }
    }
}

}  // namespace
