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

// From twice the layout's size each day's cell has a note under its number,
// in the notes' font (half the text's height) and grey: the lunar date, and
// the day's name after a space where the whole line fits the cell's room (a
// layout pixel in from each side), centred there. The host layer's type
// makes an ASCII character 3/10 of the font's height wide, a Hangul
// syllable 7/10.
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

    // The notes of March 2023 (the 1st a Wednesday, column 3) at a DPI: by
    // day, the texts written on the note line of its cell. Each line lies
    // within its cell's room, centred to the pixel.
    std::map<int, std::vector<std::string>> MarchNotes(int dpi) {
        machine.monitorDpi = dpi;
        Run(MakeTime(2023, 3, 15, 9, 0, 0), {host::Close()});
        std::map<int, std::vector<std::string>> notes;
        std::map<int, std::pair<int, int>> lines;  // by cell: the line's left and right
        for (const auto& call : CallsOf(host::Frames().at(0), Op::TextOut)) {
            for (int cell = 0; cell < 42; ++cell) {
                const int left = At(dpi, 9 + 28 * (cell % 7));
                const int right = At(dpi, 37 + 28 * (cell % 7));
                if (call.y1 != At(dpi, 66 + 20 * (cell / 7)) || call.x1 < left || call.x1 >= right) {
                    continue;
                }
                EXPECT_EQ(call.state.textColor, 0x606060u) << call.text;
                notes[cell - 3 + 1].push_back(call.text);
                const int end = call.x1 + ModelWidth(call.text, ObjectOf(call.state.font).height);
                auto& line = lines.try_emplace(cell, call.x1, end).first->second;
                line.second = end;
            }
        }
        for (const auto& [cell, line] : lines) {
            SCOPED_TRACE(testing::Message() << "cell " << cell);
            const int roomLeft = At(dpi, 10 + 28 * (cell % 7));
            const int roomRight = At(dpi, 36 + 28 * (cell % 7));
            EXPECT_LE(roomLeft, line.first);
            EXPECT_LE(line.second, roomRight);
            EXPECT_LE(std::abs((line.first - roomLeft) - (roomRight - line.second)), 1);
        }
        return notes;
    }
};

TEST_F(CellNotes, WriteTheLunarDateAndTheNameWhereItFits) {
    struct Case {
        int day;
        std::vector<std::string> note;
    };
    // 삼일절 beside "2.10" is too wide at either scale and is left out whole;
    // a term's two syllables fit; the leap second month starts on the 22nd.
    const std::vector<Case> cases = {
        {1, {"2.10"}},         {2, {"2.11"}},  {6, {"2.15 경칩"}}, {21, {"2.30 춘분"}},
        {22, {"윤2.1"}},       {23, {"윤2.2"}}, {31, {"윤2.10"}},
    };
    for (const int dpi : {192, 288}) {
        SCOPED_TRACE(testing::Message() << dpi << " DPI");
        const auto notes = MarchNotes(dpi);
        EXPECT_EQ(notes.size(), 31u);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "day " << c.day);
            EXPECT_EQ(notes.count(c.day) != 0 ? notes.at(c.day) : std::vector<std::string>{},
                      c.note);
        }
    }
}

TEST_F(CellNotes, NoneBelowTwiceTheLayoutsSize) {
    for (const int dpi : {96, 120, 144, 191}) {
        SCOPED_TRACE(testing::Message() << dpi << " DPI");
        EXPECT_TRUE(MarchNotes(dpi).empty());
        for (const auto& call : CallsOf(host::Frames().at(0), Op::TextOut)) {
            EXPECT_EQ(call.text.find('.'), std::string::npos) << call.text;
        }
    }
}

}  // namespace
