// The tooltips through the real shell on the host layer: resting on a day
// of the grid shows its lines, resting on the clock today's; the tip never
// shows a day that is not (or no longer) under the pointer; it follows the
// DPI and the window's text font; and without the control the program runs
// without tips.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/month_calculator.h"
#include "shell/program_state.h"
#include "shell/system_menu.h"
#include "shell/window_look.h"
#include "tests/shell/program_run.h"

namespace {

using host::Advance;
using host::Close;
using host::RestPointer;
using Lines = std::vector<std::string>;

int At(int dpi, int layoutPixels) { return static_cast<int>(layoutPixels * dpi / 96.0 + 0.5); }

struct Point {
    int x, y;
};

// Where the layout draws a day of the month, worked out on its own: the
// number at (28c + 15, 20r + 55), today's circle centred 8 pixels further.
Point DayCentre(int year, int month, int day, int dpi = 96) {
    const int cell = FirstWeekday(year, month) + day - 1;
    return {At(dpi, 28 * (cell % 7) + 23), At(dpi, 20 * (cell / 7) + 63)};
}

class DayTips : public ProgramRun {
protected:
    static Lines TipLines() {
        const auto tip = host::Tip();
        return tip ? tip->lines : Lines{};
    }

    // Which day the tip is of: its first line, the date; "" for no tip.
    static std::string TipDate() {
        const Lines lines = TipLines();
        return lines.empty() ? "" : lines.front();
    }

    // The lines while the pointer rests on a day of the month the program
    // starts in.
    Lines LinesOver(const SYSTEMTIME& start, int day) {
        Lines lines{"(not run)"};
        const Point at = DayCentre(start.wYear, start.wMonth, day, machine.monitorDpi);
        Run(start, {RestPointer(at.x, at.y, 600), host::Do([&] { lines = TipLines(); }), Close()});
        return lines;
    }
};

struct DayCase {
    const char* what;
    int year, month, day;
    Lines lines;  // the date, the lunar date where the table has it
    Lines names;  // the holidays, term, folk days and commemorations of the day
    const char* last;  // how far from the day the program starts on, or 오늘
};

TEST_F(DayTips, RestingOnADayShowsItsDateLunarDateNamesAndHowFar) {
    const DayCase cases[] = {
        {"substitute for Chuseok", 2025, 10, 8, {"2025년 10월 8일 수요일", "음력 8월 17일"},
         {"대체공휴일(추석)", "한로"}, "D+7"},
        {"two holidays on one day", 2025, 5, 5, {"2025년 5월 5일 월요일", "음력 4월 8일"},
         {"어린이날", "부처님 오신 날", "입하"}, "D+10"},
        {"Seollal's eve, lunar 30th", 2024, 2, 9, {"2024년 2월 9일 금요일", "음력 12월 30일"},
         {"설날 전날"}, "D+6"},
        {"2023's leap second month", 2023, 4, 5, {"2023년 4월 5일 수요일", "음력 윤2월 15일"},
         {"청명", "식목일"}, "D+10"},
        {"the last day of lunar 1987", 1988, 2, 17, {"1988년 2월 17일 수요일", "음력 12월 30일"},
         {}, "D-2"},
        {"Folk Day", 1988, 2, 18, {"1988년 2월 18일 목요일", "음력 1월 1일"}, {"민속의 날"}, "D-3"},
        {"United Nations Day", 1950, 10, 24, {"1950년 10월 24일 화요일", "음력 9월 14일"},
         {"국제연합일", "상강"}, "D-9"},
        {"before the lunar table", 1899, 12, 31, {"1899년 12월 31일 일요일"}, {}, "D-16"},
        {"after the holiday rules", 2101, 1, 1, {"2101년 1월 1일 토요일", "음력 12월 2일"}, {},
         "D+14"},
        {"today", 2026, 12, 12, {"2026년 12월 12일 토요일", "음력 11월 4일"}, {}, "오늘"},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The program starts on the day itself for today's cell, else on
        // another day of the month.
        const bool today = std::string_view(c.last) == "오늘";
        const int startDay = today ? c.day : (c.day == 15 ? 16 : 15);
        const Lines shown = LinesOver(MakeTime(c.year, c.month, startDay, 10, 0, 0), c.day);
        Lines expected = c.lines;
        expected.insert(expected.end(), c.names.begin(), c.names.end());
        expected.push_back(c.last);
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(DayTips, AnEmptyCellOrAPlaceBesideTheGridShowsNothing) {
    // October 2025 starts on a Wednesday: the first three cells are empty.
    const SYSTEMTIME start = MakeTime(2025, 10, 6, 10, 0, 0);
    const struct {
        const char* where;
        int x, y;
    } places[] = {{"the first cell", 23, 63},  {"the last cell", 191, 163},
                  {"the weekday bar", 100, 40}, {"left of the grid", 4, 80},
                  {"the time", 60, 225}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        Lines shown{"(not run)"};
        Run(start, {RestPointer(place.x, place.y, 2000), host::Do([&] { shown = TipLines(); }),
                    Close()});
        EXPECT_EQ(shown, Lines{});
    }
}

TEST_F(DayTips, RestingOnTheClockShowsTodaysDateLunarYearAndTheNextHoliday) {
    const SYSTEMTIME start = MakeTime(2026, 12, 12, 23, 59, 0);
    Lines shown;
    UINT_PTR tool = 0;
    Run(start, {RestPointer(350, 120, 600), host::Do([&] {
                    shown = TipLines();
                    tool = host::Tip() ? host::Tip()->toolId : 0;
                }),
                Close()});
    EXPECT_EQ(shown, (Lines{"2026년 12월 12일 토요일", "음력 11월 4일", "병오년 (말띠)",
                            "기독탄신일 D-13"}));
    EXPECT_NE(tool, 0u);
}

// Going on top and back makes the tips anew (the window's z-order changes
// without them); they still show, and no control is left behind.
TEST_F(DayTips, TipsStillShowAfterTheWindowGoesOnTopAndBack) {
    const SYSTEMTIME start = MakeTime(2025, 10, 6, 10, 0, 0);
    const Point eighth = DayCentre(2025, 10, 8);
    std::vector<std::string> dates;
    const auto note = host::Do([&] { dates.push_back(TipDate()); });
    Run(start, {host::ChooseFromSystemMenu(alwaysOnTopCommand), RestPointer(eighth.x, eighth.y, 600),
                note, host::ChooseFromSystemMenu(alwaysOnTopCommand), RestPointer(350, 120, 600),
                RestPointer(eighth.x, eighth.y, 600), note, Close()});
    EXPECT_EQ(dates, (std::vector<std::string>{"2025년 10월 8일 수요일", "2025년 10월 8일 수요일"}));
    EXPECT_FALSE(host::TipWindowExists());
}

TEST_F(DayTips, TheTipWaitsForThePointerToRest) {
    const SYSTEMTIME start = MakeTime(2025, 10, 6, 10, 0, 0);
    const Point day8 = DayCentre(2025, 10, 8);
    std::vector<bool> shown;
    const auto look = host::Do([&] { shown.push_back(host::Tip().has_value()); });
    Run(start, {RestPointer(day8.x, day8.y, 300), look, RestPointer(day8.x + 1, day8.y, 300),
                look, Advance(300), look, Close()});
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
}

// Four lines take a while to read: a tip stays for the thirty seconds the
// program asks of the control, not the control's five, and then goes.
TEST_F(DayTips, ATipStaysThirtySecondsThenGoes) {
    const Point day8 = DayCentre(2025, 10, 8);
    std::vector<bool> shown;
    const auto look = host::Do([&] { shown.push_back(host::Tip().has_value()); });
    // The tip shows 500 ms after the pointer comes to rest.
    Run(MakeTime(2025, 10, 6, 10, 0, 0), {RestPointer(day8.x, day8.y, 600), look, Advance(6'000),
                                          look, Advance(23'800), look, Advance(200), look, Close()});
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false}));
}

TEST_F(DayTips, MovingToAnotherDayNeverShowsTheOldOne) {
    const SYSTEMTIME start = MakeTime(2025, 10, 6, 10, 0, 0);
    const Point day8 = DayCentre(2025, 10, 8), day9 = DayCentre(2025, 10, 9);
    const Point day15 = DayCentre(2025, 10, 15);
    std::vector<std::string> seen;
    const auto look = host::Do([&] { seen.push_back(TipDate()); });
    Run(start, {RestPointer(day8.x, day8.y, 600), look,
                // Within the same cell the tip stays.
                RestPointer(day8.x + 3, day8.y + 2, 100), look,
                // On the next day at once nothing, then that day.
                host::MovePointer(day9.x, day9.y), look, Advance(600), look,
                // An empty cell: nothing; back on a day, that day.
                RestPointer(23, 63, 600), look, RestPointer(day15.x, day15.y, 600), look,
                // Out of the window and back.
                RestPointer(-10, 100, 600), look, RestPointer(day9.x, day9.y, 600), look, Close()});
    const std::string eighth = "2025년 10월 8일 수요일", ninth = "2025년 10월 9일 목요일";
    EXPECT_EQ(seen, (std::vector<std::string>{eighth, eighth, "", ninth, "",
                                              "2025년 10월 15일 수요일", "", ninth}));
}

// Input that moves the month hides the tip at once; the month changes at
// the next tick, and the next rest on the same place shows the new month's
// day there.
TEST_F(DayTips, InputThatMovesTheMonthHidesTheTip) {
    const SYSTEMTIME start = MakeTime(2025, 10, 6, 10, 0, 0);
    const Point day8 = DayCentre(2025, 10, 8);
    // The same cell in the month shown next.
    const struct {
        const char* what;
        host::Step input;
        const char* after;
    } cases[] = {
        {"a left click", host::Click(host::Button::Left, day8.x, day8.y), "2025년 9월 10일 수요일"},
        {"the Right key", host::Key(VK_RIGHT), "2025년 11월 5일 수요일"},
        {"a notch of the wheel", host::Wheel(-WHEEL_DELTA), "2025년 11월 5일 수요일"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> seen;
        const auto look = host::Do([&] { seen.push_back(TipDate()); });
        Run(start, {RestPointer(day8.x, day8.y, 600), look, c.input, look, Advance(1000), look,
                    RestPointer(day8.x + 1, day8.y, 600), look, Close()});
        EXPECT_EQ(seen, (std::vector<std::string>{"2025년 10월 8일 수요일", "", "", c.after}));
    }
}

// A click where the tip lies is the window's: the tip passes it through,
// and the month moves as for any click.
TEST_F(DayTips, AClickOnTheTipReachesTheWindow) {
    const Point day8 = DayCentre(2025, 10, 8);
    bool tipShown = false;
    Run(MakeTime(2025, 10, 6, 10, 0, 0),
        {RestPointer(day8.x, day8.y, 600), host::Do([&] { tipShown = host::Tip().has_value(); }),
         host::Click(host::Button::Right, day8.x + 10, day8.y + 30), Advance(1000), Close()});
    EXPECT_TRUE(tipShown);
    EXPECT_EQ(Count("click on the tip"), 0);
    EXPECT_EQ(host::Sounds().size(), 1u);
    EXPECT_EQ(MainDisplayState().shownMonth, 11);
}

// The month moves on at midnight of its last day: a tip over the grid goes
// with the tick that shows the new month, and only with that tick; the
// ticks send the tooltip nothing.
TEST_F(DayTips, TheTickThatChangesTheMonthHidesTheTip) {
    const SYSTEMTIME start = MakeTime(2025, 10, 31, 23, 59, 57);
    const Point day31 = DayCentre(2025, 10, 31);
    std::vector<Lines> seen;
    int tipMessagesDuringTicks = -1;
    const auto look = host::Do([&] { seen.push_back(TipLines()); });
    Run(start, {RestPointer(day31.x, day31.y, 600), look,
                host::Do([&] { tipMessagesDuringTicks = Count("Tip "); }), Advance(1000), look,
                host::Do([&] { tipMessagesDuringTicks = Count("Tip ") - tipMessagesDuringTicks; }),
                Advance(1000), look, RestPointer(day31.x + 1, day31.y, 600), look, Close()});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (Lines{"2025년 10월 31일 금요일", "음력 9월 11일", "오늘"}));
    EXPECT_EQ(seen[1], seen[0]);  // 23:59:58 and 59: still October
    EXPECT_EQ(tipMessagesDuringTicks, 0);
    EXPECT_EQ(seen[2], Lines{});  // 0:00:00 shows November
    // November 2025 starts on a Saturday: October's 31st cell (a Friday in
    // the fifth row) is the 28th there.
    EXPECT_EQ(seen[3], (Lines{"2025년 11월 28일 금요일", "음력 10월 9일", "D-27"}));
}

TEST_F(DayTips, NoTipIsAskedForWhileNobodyRests) {
    // A minute of ticks with the pointer off the window: the tooltip hears
    // nothing and the program is asked for no text.
    Run(MakeTime(2025, 10, 6, 10, 0, 0), {host::Do([] { host::ClearRecords(); }),
                                          Advance(60'000), Close()});
    EXPECT_EQ(Count("Tip "), 0);
    for (const host::Delivery& delivery : host::Deliveries()) {
        EXPECT_NE(delivery.message, WM_NOTIFY);
    }
}

// The cell under the pointer at each DPI: the corners of a day's box (as
// scaled) and its centre show that day; a pixel past the grid shows none.
TEST_F(DayTips, FindsTheDayUnderThePointerAtEveryDpi) {
    for (const int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        machine.monitorDpi = dpi;
        const SYSTEMTIME start = MakeTime(2025, 10, 6, 10, 0, 0);
        // The grid's top and row height: from twice the layout's size the
        // rows are 24 high from 55, else 20 from 53.
        const int top = dpi >= 192 ? 55 : 53;
        const int row = dpi >= 192 ? 24 : 20;
        // October 2025: the 1st in column 3 of row 0, the 31st in column 5 of row 4.
        const struct {
            const char* where;
            int x, y;  // layout pixels, scaled below
            const char* firstLine;
        } points[] = {
            {"the 1st's top left", 28 * 3 + 9, top, "2025년 10월 1일 수요일"},
            {"the 1st's bottom right", 28 * 3 + 37, top + row, "2025년 10월 1일 수요일"},
            {"the 31st's centre", 28 * 5 + 23, top + row * 4 + row / 2, "2025년 10월 31일 금요일"},
            {"the 11th's bottom right", 28 * 6 + 37, top + row * 2, "2025년 10월 11일 토요일"},
            {"right of the 11th", 28 * 6 + 37, top + row + row / 2, nullptr},
            {"the clock", 350, 120, "2025년 10월 6일 월요일"},
        };
        for (const auto& point : points) {
            SCOPED_TRACE(point.where);
            // A box's right and bottom edges are just past it: the last
            // pixel inside is one before the scaled edge.
            const bool farEdge = std::string(point.where).find("bottom right") != std::string::npos;
            const int x = At(dpi, point.x) - (farEdge ? 1 : 0);
            const int y = At(dpi, point.y) - (farEdge ? 1 : 0);
            Lines shown;
            Run(start, {RestPointer(x, y, 600), host::Do([&] { shown = TipLines(); }), Close()});
            if (point.firstLine == nullptr) {
                EXPECT_EQ(shown, Lines{});
            } else {
                ASSERT_FALSE(shown.empty());
                EXPECT_EQ(shown[0], point.firstLine);
            }
        }
    }
}

// The tip's text is drawn in the window's text font, one with Hangul, made
// for the window's DPI and still alive when the tip shows, also after the
// window moved to a monitor of another DPI; its boxes follow the DPI.
TEST_F(DayTips, FollowsTheWindowsFontAndDpi) {
    machine.codePage = 1252;  // the default font has no Hangul: the look makes one
    const SYSTEMTIME start = MakeTime(2025, 10, 6, 10, 0, 0);
    const Point at96 = DayCentre(2025, 10, 8, 96), at144 = DayCentre(2025, 10, 8, 144);
    std::vector<host::ShownTip> tips;
    const auto look = host::Do([&] {
        if (const auto tip = host::Tip()) tips.push_back(*tip);
    });
    Run(start, {RestPointer(at96.x, at96.y, 600), look, host::ChangeDpi(144),
                // The old box is gone with the DPI: resting where the 8th
                // now is shows it.
                RestPointer(at144.x, at144.y, 600), look, Close()});
    ASSERT_EQ(tips.size(), 2u);
    for (const host::ShownTip& tip : tips) {
        EXPECT_GE(tip.lines.size(), 2u);  // multi-line: the date, the lunar date, ...
        EXPECT_FALSE(tip.fontDeleted);
        const host::GdiObject& font = ObjectOf(tip.font);
        EXPECT_EQ(font.kind, host::GdiKind::Font);
        EXPECT_TRUE(font.hasHangul);
    }
    EXPECT_NE(tips[0].font, tips[1].font);
    EXPECT_EQ(2 * ObjectOf(tips[1].font).height, 3 * ObjectOf(tips[0].font).height);
    EXPECT_EQ(2 * tips[1].maxWidth, 3 * tips[0].maxWidth);
}

// The tip is in the system's tooltip font (the status font of the
// non-client metrics) for the window's DPI, whatever the picture's scale:
// a maximised window's tip is the default window's size. Where that font
// has no Hangul (Wine's Tahoma) a Hangul face of its height; on Windows 7,
// without the call for a DPI, the system DPI's font scaled to the window's.
TEST_F(DayTips, TheTipIsInTheSystemsTooltipFontForTheWindowsDpi) {
    struct Case {
        const char* what;
        int systemDpi, monitorDpi;
        bool maximised, dpiCalls;
        const char16_t* statusFace;
        unsigned codePage;
        int height, maxWidth;
        const char* face;
    };
    const Case cases[] = {
        {"the default window", 96, 96, false, true, u"Malgun Gothic", 949, 12, 320, "Malgun Gothic"},
        {"maximised at 96 DPI", 96, 96, true, true, u"Malgun Gothic", 949, 12, 320, "Malgun Gothic"},
        {"on a monitor at 144 DPI", 96, 144, false, true, u"Malgun Gothic", 949, 18, 480,
         "Malgun Gothic"},
        {"maximised at 192 DPI", 96, 192, true, true, u"Malgun Gothic", 949, 24, 640, "Malgun Gothic"},
        {"Windows 7 at 120 DPI", 120, 120, false, false, u"Malgun Gothic", 949, 15, 400,
         "Malgun Gothic"},
        {"a face without Hangul", 96, 96, true, true, u"Tahoma", 1252, 11, 320, "Malgun Gothic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine.systemDpi = c.systemDpi;
        machine.monitorDpi = c.monitorDpi;
        machine.dpiApis = c.dpiCalls ? host::DpiApis::perWindow : host::DpiApis::systemOnly;
        machine.codePage = c.codePage;
        machine.statusFontFace = c.statusFace;
        machine.statusFontHeightAt96 = c.statusFace == std::u16string_view(u"Tahoma") ? -11 : -12;
        std::optional<host::ShownTip> tip;
        Run(MakeTime(2025, 10, 6, 10, 0, 0),
            {host::Do([&] {
                 if (c.maximised) host::AddSteps({host::Maximize(), host::Advance(1000)});
                 // The clock's tool: wherever the picture is, it is right of the grid.
                 host::AddSteps({host::Do([&] {
                     const WindowLook look = GetWindowLook(host::Windows()[0].handle);
                     const int x = look.place.X(350), y = look.place.Y(120);
                     host::AddSteps({RestPointer(x, y, 600), host::Do([&] { tip = host::Tip(); }),
                                     Close()});
                 })});
             })});
        ASSERT_TRUE(tip.has_value());
        EXPECT_FALSE(tip->fontDeleted);
        const host::GdiObject& font = ObjectOf(tip->font);
        EXPECT_EQ(font.height, c.height);
        EXPECT_EQ(font.face, c.face);
        EXPECT_TRUE(font.hasHangul);
        EXPECT_EQ(tip->maxWidth, c.maxWidth);
        EXPECT_GE(tip->lines.size(), 4u);
    }
}

TEST_F(DayTips, WithoutTheTooltipTheProgramRunsAsBefore) {
    const Point day8 = DayCentre(2025, 10, 8);
    const int exitCode =
        Run(MakeTime(2025, 10, 6, 10, 0, 0),
            {RestPointer(day8.x, day8.y, 600), host::Click(host::Button::Right, day8.x, day8.y),
             host::Key(VK_LEFT), host::Wheel(WHEEL_DELTA), RestPointer(350, 120, 600),
             Advance(1000), Close()},
            host::Failure::Tooltip);
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(host::RanOutOfScript());
    EXPECT_FALSE(host::TipWindowExists());
    EXPECT_FALSE(host::Tip().has_value());
    EXPECT_EQ(Count("Tip "), 0);
    EXPECT_EQ(host::Sounds().size(), 3u);
    EXPECT_EQ(HeadingOf(LastFrame()), Heading(2025, 9));
}

// The control takes a tool only as the program gives its own: the whole
// TTTOOLINFOW, of a window that exists, with the owner giving the text; any
// other is refused, so that a tool the program got wrong shows no tip here
// either.
TEST_F(DayTips, TheControlRefusesAToolNotGivenAsTheProgramGivesIt) {
    char16_t ownText[] = u"own text";
    const struct {
        const char* what;
        void (*spoil)(TTTOOLINFOW&, LPWSTR);
        LRESULT added;
    } cases[] = {
        {"as the program gives it", [](TTTOOLINFOW&, LPWSTR) {}, TRUE},
        {"a short structure", [](TTTOOLINFOW& tool, LPWSTR) { tool.cbSize -= 4; }, FALSE},
        {"of no window", [](TTTOOLINFOW& tool, LPWSTR) { tool.hwnd = nullptr; }, FALSE},
        {"with its own text", [](TTTOOLINFOW& tool, LPWSTR text) { tool.lpszText = text; }, FALSE},
    };
    Run(MakeTime(2025, 10, 6, 10, 0, 0), {host::Do([&] {
            const HWND hwnd = host::Windows()[0].handle;
            const HWND tip = MainProgramState().tips.window;
            for (const auto& c : cases) {
                SCOPED_TRACE(c.what);
                TTTOOLINFOW tool{};
                tool.cbSize = sizeof tool;
                tool.uFlags = TTF_SUBCLASS | TTF_TRANSPARENT;
                tool.hwnd = hwnd;
                tool.uId = 3;
                tool.lpszText = LPSTR_TEXTCALLBACKW;
                c.spoil(tool, reinterpret_cast<LPWSTR>(ownText));
                EXPECT_EQ(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)), c.added);
            }
        }),
        Close()});
}

// The control breaks a tip's lines at CR LF only while it has a maximum
// width: the program's 320 pixels at 96 DPI, without which its tip would
// be one long line.
TEST_F(DayTips, OnlyAMaximumWidthMakesATipMultiLine) {
    const Point day8 = DayCentre(2025, 10, 8);
    std::size_t linesWithWidth = 0, linesWithout = 0;
    LRESULT width = 0;
    Run(MakeTime(2025, 10, 6, 10, 0, 0),
        {RestPointer(day8.x, day8.y, 600), host::Do([&] {
             const HWND tip = MainProgramState().tips.window;
             linesWithWidth = TipLines().size();
             width = SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, -1);
             linesWithout = TipLines().size();
         }),
         Close()});
    EXPECT_EQ(width, 320);
    EXPECT_GE(linesWithWidth, 2u);
    EXPECT_EQ(linesWithout, 1u);
}

// The control as the program makes it: a popup owned by the window that
// shows its tips whether the window is active or not, whose notifications
// come in UTF-16 although the window's class is ANSI, and which goes with
// the window.
TEST_F(DayTips, TheControlIsOwnedByTheWindowAndSpeaksUtf16) {
    Run(MakeTime(2025, 10, 6, 10, 0, 0), {host::Do([] { EXPECT_TRUE(host::TipWindowExists()); }),
                                          Close()});
    EXPECT_EQ(Count("InitCommonControlsEx"), 1);
    EXPECT_EQ(Count("CreateWindowExW " + std::to_string(WS_EX_TOPMOST) + " " +
                    std::to_string(WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP)),
              1);
    EXPECT_EQ(Count("Tip TTM_ADDTOOLW"), 2);
    int formatQueries = 0;
    for (const host::Delivery& delivery : host::Deliveries()) {
        if (delivery.message != WM_NOTIFYFORMAT) continue;
        ++formatQueries;
        EXPECT_EQ(delivery.result, NFR_UNICODE);
    }
    EXPECT_EQ(formatQueries, 2);
    EXPECT_FALSE(host::TipWindowExists());
}

}  // namespace
