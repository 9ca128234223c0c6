// What the calendar panel draws, call by call, with the state each call was
// made in.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/paint_calendar.h"
#include "tests/shell/program_run.h"

namespace {

using host::Op;

struct Text {
    int x, y;
    std::string bytes;
    COLORREF colour;
    int bkMode;
    COLORREF bkColor;  // matters only when opaque
};

constexpr COLORREF kBlack = 0x000000, kRed = 0x0000FF, kBlue = 0xFF0000, kCyan = 0xFFFF00,
                   kWhite = 0xFFFFFF, kGrey = 0xC8C8C8;

class CalendarPanel : public ProgramRun {
protected:
    void SetUp() override { Run(MakeTime(2009, 4, 23, 14, 42, 9), {host::Close()}); }
    const host::Frame& frame() { return host::Frames().at(0); }
};

TEST_F(CalendarPanel, DrawsEveryTextInOrderWithItsColourAndBackground) {
    // April 2009 starts on a Wednesday (column 3).
    std::vector<Text> expected = {
        {50, 10, Heading(2009, 4), kBlack, OPAQUE, kWhite},
        {15, 35, "일", kRed, OPAQUE, kGrey},
        {42, 35, "월", kBlack, OPAQUE, kGrey},
        {70, 35, "화", kBlack, OPAQUE, kGrey},
        {98, 35, "수", kBlack, OPAQUE, kGrey},
        {126, 35, "목", kBlack, OPAQUE, kGrey},
        {154, 35, "금", kBlack, OPAQUE, kGrey},
        {180, 35, "토", kBlue, OPAQUE, kGrey},
    };
    const std::set<int> sundays{5, 12, 19, 26}, saturdays{4, 11, 18, 25};
    for (int day = 1; day <= 30; ++day) {
        const int cell = 3 + day - 1;
        const COLORREF colour = day == 15              ? kCyan
                                : sundays.count(day)   ? kRed
                                : saturdays.count(day) ? kBlue
                                                       : kBlack;
        expected.push_back(
            {28 * (cell % 7) + 15, 20 * (cell / 7) + 55, std::to_string(day), colour, TRANSPARENT, kGrey});
    }
    // The time text, which changes every second, is drawn with the hands,
    // after the rest of the picture.
    const auto texts = CallsOf(frame(), Op::TextOut);
    const host::DrawCall& time = texts.at(texts.size() - 2);
    EXPECT_EQ(time.x1, 45);
    EXPECT_EQ(time.y1, 220);
    EXPECT_EQ(time.text, "[현재시각] 14:42:9");
    EXPECT_EQ(time.state.textColor, kBlack);
    EXPECT_EQ(time.state.bkMode, TRANSPARENT);

    ASSERT_GE(texts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "text " << i << " '" << expected[i].bytes << "'");
        EXPECT_EQ(texts[i].x1, expected[i].x);
        EXPECT_EQ(texts[i].y1, expected[i].y);
        EXPECT_EQ(texts[i].text, expected[i].bytes);
        EXPECT_EQ(texts[i].state.textColor, expected[i].colour);
        EXPECT_EQ(texts[i].state.bkMode, expected[i].bkMode);
        if (expected[i].bkMode == OPAQUE) {
            EXPECT_EQ(texts[i].state.bkColor, expected[i].bkColor);
        }
    }
    // Spot checks of the grid against known positions.
    EXPECT_EQ(texts[8].x1, 99);
    EXPECT_EQ(texts[8].y1, 55);
    EXPECT_EQ(texts[8 + 22].text, "23");
    EXPECT_EQ(texts[8 + 22].x1, 127);
    EXPECT_EQ(texts[8 + 22].y1, 115);
}

TEST_F(CalendarPanel, DrawsTheGreyBarsWithAGreyBrushAndTheDefaultPen) {
    const auto bars = CallsOf(frame(), Op::Rectangle);
    ASSERT_EQ(bars.size(), 2u);
    const int boxes[2][4] = {{0, 30, 220, 55}, {0, 200, 220, 210}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(bars[i].x1, boxes[i][0]);
        EXPECT_EQ(bars[i].y1, boxes[i][1]);
        EXPECT_EQ(bars[i].x2, boxes[i][2]);
        EXPECT_EQ(bars[i].y2, boxes[i][3]);
        EXPECT_EQ(bars[i].state.pen, GetStockObject(BLACK_PEN));
        const host::GdiObject* brush = nullptr;
        for (const auto& object : host::GdiObjects()) {
            if (object.handle == bars[i].state.brush) brush = &object;
        }
        ASSERT_NE(brush, nullptr);
        EXPECT_EQ(brush->kind, host::GdiKind::Brush);
        EXPECT_EQ(brush->colour, kGrey);
    }
    // The bars come before any text.
    EXPECT_EQ(frame().calls[1].op, Op::Rectangle);
    EXPECT_EQ(frame().calls[2].op, Op::Rectangle);
}

TEST_F(CalendarPanel, CirclesTodayWithTheDefaultPenAndBrushBeforeItsNumber) {
    const auto& calls = frame().calls;
    const auto circles = CallsOf(frame(), Op::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].x1, 123);
    EXPECT_EQ(circles[0].y1, 111);
    EXPECT_EQ(circles[0].x2, 147);
    EXPECT_EQ(circles[0].y2, 135);
    EXPECT_EQ(circles[0].state.pen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(circles[0].state.brush, GetStockObject(WHITE_BRUSH));
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        if (calls[i].op == Op::Ellipse) {
            EXPECT_EQ(calls[i + 1].op, Op::TextOut);
            EXPECT_EQ(calls[i + 1].text, "23");
        }
    }
}

// February 2024 starts on a Thursday: Seollal on Friday 9 to Sunday 11 and
// its substitute, Monday 12, are red from the month's holidays; the marked
// 8th stays cyan; the 13th after them is black again.
TEST_F(CalendarPanel, PaintsTheShownMonthsPublicHolidaysRed) {
    Run(MakeTime(2024, 2, 15, 9, 30, 0), {host::Close()});
    const auto texts = CallsOf(frame(), Op::TextOut);
    const std::vector<std::pair<int, COLORREF>> days = {
        {7, kBlack}, {8, kCyan}, {9, kRed}, {10, kRed}, {11, kRed}, {12, kRed}, {13, kBlack},
        {17, kBlue}, {18, kRed}};
    const std::size_t firstDay = 8;  // after the heading and the seven weekday names
    ASSERT_GE(texts.size(), firstDay + 29);
    for (const auto& [day, colour] : days) {
        const auto& text = texts[firstDay + static_cast<std::size_t>(day) - 1];
        SCOPED_TRACE(testing::Message() << "day " << day);
        EXPECT_EQ(text.text, std::to_string(day));
        EXPECT_EQ(text.state.textColor, colour);
    }
}

TEST_F(CalendarPanel, LeavesBlackTextOnATransparentBackgroundForTheClock) {
    const auto dots = CallsOf(frame(), Op::SetPixel);
    ASSERT_FALSE(dots.empty());
    EXPECT_EQ(dots[0].state.textColor, kBlack);
    EXPECT_EQ(dots[0].state.bkMode, TRANSPARENT);
    EXPECT_EQ(dots[0].state.bkColor, kGrey);
}

TEST_F(CalendarPanel, NoCircleInAnotherMonthOrYear) {
    struct Case {
        const char* what;
        host::Button button;
        int clicks;
    };
    for (const Case c : {Case{"a month back", host::Button::Left, 1},
                         Case{"a year ahead", host::Button::Right, 12}}) {
        SCOPED_TRACE(c.what);
        Run(MakeTime(2009, 4, 23, 14, 42, 9),
            {host::Do([&] {
                host::AddSteps(std::vector<host::Step>(static_cast<std::size_t>(c.clicks),
                                                       host::Click(c.button)));
                host::AddSteps({host::Advance(1000), host::Close()});
            })});
        ASSERT_EQ(host::Frames().size(), 2u);
        EXPECT_EQ(CallsOf(host::Frames()[0], Op::Ellipse).size(), 1u);
        EXPECT_TRUE(CallsOf(host::Frames()[1], Op::Ellipse).empty());
    }
}

// From twice the layout's size each day's cell has two note lines under its
// number, in the notes' font (7/16 of the text's height): the day's
// holidays in red, the user's days in their colours, its term, folk day or
// commemoration in grey, then its lunar date, a line each, in that order,
// where the name (or else its short form) fits the line's room (a layout
// pixel in from each side of the cell), centred there. The rows are 24
// high from 55; the lines 12 and 18 down. The host layer's type makes an
// ASCII character 3/10 of the font's height wide, a Hangul syllable 7/10.
class CellNotes : public ProgramRun {
protected:
    static int At(int dpi, int layoutPixels) {
        return static_cast<int>(layoutPixels * dpi / 96.0 + 0.5);
    }

    static int ModelWidth(const std::string& utf8, int fontHeight) {
        int tenths = 0;
        for (const char c : utf8) {
            const auto byte = static_cast<unsigned char>(c);
            tenths += byte < 0x80 ? 3 : (byte & 0xC0) == 0xC0 ? 7 : 0;
        }
        return tenths * fontHeight / 10;
    }

    struct Line {
        std::string text;
        COLORREF colour;
        friend bool operator==(const Line&, const Line&) = default;
        friend std::ostream& operator<<(std::ostream& os, const Line& line) {
            return os << "'" << line.text << "' #" << std::hex << line.colour << std::dec;
        }
    };

    // The notes of the shown month at a DPI: by day, the lines written in
    // its cell's two note lines, in order, with their colours. Each lies in
    // its line's room, centred to the pixel; a line left empty is absent.
    std::map<int, std::vector<Line>> Notes(int dpi, const SYSTEMTIME& now, int firstColumn) {
        machine.monitorDpi = dpi;
        Run(now, {host::Close()});
        std::map<int, std::vector<Line>> notes;
        for (const auto& call : CallsOf(host::Frames().at(0), Op::TextOut)) {
            for (int cell = 0; cell < 42; ++cell) {
                const int left = At(dpi, 10 + 28 * (cell % 7));
                const int right = At(dpi, 36 + 28 * (cell % 7));
                const int rowTop = 55 + 24 * (cell / 7);
                const bool onALine =
                    call.y1 == At(dpi, rowTop + 12) || call.y1 == At(dpi, rowTop + 18);
                if (!onALine || call.x1 < left || call.x1 >= right) continue;
                const int width = ModelWidth(call.text, ObjectOf(call.state.font).height);
                SCOPED_TRACE(testing::Message() << "cell " << cell << " '" << call.text << "'");
                EXPECT_LE(left, call.x1);
                EXPECT_LE(call.x1 + width, right);
                EXPECT_LE(std::abs((call.x1 - left) - (right - call.x1 - width)), 1);
                auto& lines = notes[cell - firstColumn + 1];
                // The first line above the second.
                if (!lines.empty()) {
                    EXPECT_EQ(call.y1, At(dpi, rowTop + 18));
                }
                lines.push_back({call.text, call.state.textColor});
            }
        }
        return notes;
    }
};

const std::u16string daysFile = u"C:\\Users\\사용자\\AppData\\Roaming\\Sorelan\\days.txt";

constexpr COLORREF kNote = 0x606060, kOrange = 0x0080FF;

TEST_F(CellNotes, NamesInTheirColoursThenTheLunarDate) {
    // October 2025 (the 1st a Wednesday), today the 9th, 한글날; 할머니 생신
    // is too wide in any form and is passed over, 결혼 takes its line.
    filesAtStart = {{daysFile, "10-8 할머니 생신 초록\n10-8 결혼 파랑\n음력 8-15 성묘 #FF8000\n"
                               "10-24 생일 하늘\n"}};
    const std::vector<std::pair<int, std::vector<Line>>> october = {
        {1, {{"국군의 날", kNote}, {"8.10", kNote}}},
        {2, {{"8.11", kNote}}},
        {3, {{"개천절", kRed}, {"8.12", kNote}}},
        {5, {{"추석 전날", kRed}, {"8.14", kNote}}},
        {6, {{"추석", kRed}, {"성묘", kOrange}}},
        {7, {{"추석 연휴", kRed}, {"8.16", kNote}}},
        {8, {{"대체휴일", kRed}, {"결혼", kBlue}}},
        {9, {{"한글날", kRed}, {"8.18", kNote}}},
        {21, {{"9.1", kNote}}},
        {23, {{"상강", kNote}, {"9.3", kNote}}},
        {24, {{"생일", kCyan}, {"9.4", kNote}}},
        {31, {{"9.11", kNote}}},
    };
    for (const int dpi : {192, 288, 384}) {
        SCOPED_TRACE(testing::Message() << dpi << " DPI");
        const auto notes = Notes(dpi, MakeTime(2025, 10, 9, 9, 0, 0), 3);
        EXPECT_EQ(notes.size(), 31u);
        for (const auto& [day, lines] : october) {
            SCOPED_TRACE(testing::Message() << "day " << day);
            EXPECT_EQ(notes.count(day) != 0 ? notes.at(day) : std::vector<Line>{}, lines);
        }
    }
}

TEST_F(CellNotes, SeveralHolidaysOnOneDayAndLongNames) {
    // May 2025 (the 1st a Thursday): 어린이날 and 부처님 오신 날 on the 5th
    // take both lines (the second as 석탄일), the substitute day after them
    // is 대체휴일, and 근로자의 날 is 노동절.
    const std::vector<std::pair<int, std::vector<Line>>> may = {
        {1, {{"노동절", kNote}, {"4.4", kNote}}},
        {5, {{"어린이날", kRed}, {"석탄일", kRed}}},
        {6, {{"대체휴일", kRed}, {"4.9", kNote}}},
        {8, {{"어버이날", kNote}, {"4.11", kNote}}},
        {15, {{"스승의 날", kNote}, {"4.18", kNote}}},
    };
    for (const int dpi : {192, 288, 384}) {
        SCOPED_TRACE(testing::Message() << dpi << " DPI");
        const auto notes = Notes(dpi, MakeTime(2025, 5, 20, 9, 0, 0), 4);
        for (const auto& [day, lines] : may) {
            SCOPED_TRACE(testing::Message() << "day " << day);
            EXPECT_EQ(notes.count(day) != 0 ? notes.at(day) : std::vector<Line>{}, lines);
        }
    }
}

// Today's mark with notes is the cell's box, filled in a pale yellow before
// the number: the number and the notes are drawn over it, and no circle.
TEST_F(CellNotes, TodaysCellIsFilledBehindItsNumberAndNotes) {
    for (const int dpi : {192, 288, 384}) {
        SCOPED_TRACE(testing::Message() << dpi << " DPI");
        machine.monitorDpi = dpi;
        Run(MakeTime(2025, 10, 9, 9, 0, 0), {host::Close()});
        const auto& calls = host::Frames().at(0).calls;
        EXPECT_TRUE(CallsOf(host::Frames().at(0), Op::Ellipse).empty());
        const int cell = 11;  // the 9th: row 1, column 4
        std::size_t box = calls.size();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].op == Op::FillRect && calls[i].x1 == At(dpi, 9 + 28 * 4) &&
                calls[i].y1 == At(dpi, 55 + 24)) {
                box = i;
            }
        }
        ASSERT_LT(box, calls.size());
        EXPECT_EQ(calls[box].x2, At(dpi, 9 + 28 * 5));
        EXPECT_EQ(calls[box].y2, At(dpi, 55 + 48));
        EXPECT_EQ(calls[box].colour, 0xC4F3FFu);
        std::vector<std::string> over;
        for (std::size_t i = box + 1; i < calls.size() && over.size() < 3; ++i) {
            if (calls[i].op == Op::TextOut) over.push_back(calls[i].text);
        }
        EXPECT_EQ(over, (std::vector<std::string>{"9", "한글날", "8.18"})) << cell;
    }
}

TEST_F(CellNotes, NoneBelowTwiceTheLayoutsSize) {
    for (const int dpi : {96, 120, 144, 191}) {
        SCOPED_TRACE(testing::Message() << dpi << " DPI");
        machine.monitorDpi = dpi;
        Run(MakeTime(2023, 3, 15, 9, 0, 0), {host::Close()});
        for (const auto& call : CallsOf(host::Frames().at(0), Op::TextOut)) {
            EXPECT_EQ(call.text.find('.'), std::string::npos) << call.text;
            EXPECT_EQ(call.text.find("경칩"), std::string::npos) << call.text;
        }
    }
}

}  // namespace
