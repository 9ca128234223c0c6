// Whole runs of the program on the host layer: start-up, the one-second
// tick, clicks, closing, and what happens when the platform fails.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/app_window.h"
#include "tests/shell/program_run.h"

namespace {

using host::Advance;
using host::Button;
using host::Click;
using host::Close;

class ProgramFlow : public ProgramRun {};

TEST_F(ProgramFlow, StartsWithTheClassAndWindowAndPaintsTheCurrentMonthAtOnce) {
    EXPECT_EQ(Run(april23, {Close()}), 0);

    const WNDCLASSA* windowClass = host::RegisteredClass("Sorelan");
    ASSERT_NE(windowClass, nullptr);
    // Its own device context: each second's GetDC finds it as the last
    // one left it, with nothing to set up and nothing to reset.
    EXPECT_EQ(windowClass->style, CS_HREDRAW | CS_VREDRAW | CS_OWNDC);
    EXPECT_EQ(windowClass->lpfnWndProc, &MainWindowProc);
    EXPECT_EQ(windowClass->cbClsExtra, 0);
    // What the window keeps is in the program's state, none in the window.
    EXPECT_EQ(windowClass->cbWndExtra, 0);
    EXPECT_NE(windowClass->hIcon, nullptr);
    EXPECT_NE(windowClass->hCursor, nullptr);
    EXPECT_EQ(windowClass->hbrBackground, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(windowClass->lpszMenuName, nullptr);
    EXPECT_EQ(Count("LoadIconA 101"), 1);
    EXPECT_EQ(host::CursorFile(), ".\\Cursor\\Busy.ani");

    ASSERT_EQ(host::Windows().size(), 1u);
    const host::WindowRecord& window = host::Windows()[0];
    EXPECT_EQ(window.className, "Sorelan");
    EXPECT_EQ(window.title, "Sorelan");
    EXPECT_EQ(window.style, WS_OVERLAPPEDWINDOW);
    EXPECT_TRUE(window.placedBySystem);  // nothing saved: the system chooses
    EXPECT_EQ(window.exStyle, 0u);
    // Made at 490 x 280, then sized for a 482 x 253 client area inside
    // Windows 10's frame.
    EXPECT_EQ(window.width, 482 + 2 * 8);
    EXPECT_EQ(window.height, 253 + 31 + 8);
    EXPECT_EQ(window.showCommand, SW_SHOWNORMAL);

    // The timer starts and the first refresh runs inside WM_CREATE, after
    // the window has taken its size, so the first paint, with no tick yet,
    // already shows the month and the time; the timer is set for just after
    // the next second (the start is at .500).
    ASSERT_GE(host::Deliveries().size(), 2u);
    EXPECT_EQ(host::Deliveries()[0].message, WM_CREATE);
    std::size_t timer = 1;
    while (timer < host::Deliveries().size() && host::Deliveries()[timer].message != WM_TIMER) {
        const UINT message = host::Deliveries()[timer++].message;
        EXPECT_TRUE(message == WM_GETMINMAXINFO || message == WM_SIZE) << message;
    }
    ASSERT_LT(timer, host::Deliveries().size());
    EXPECT_TRUE(host::Deliveries()[timer].sent);
    ASSERT_GE(Count("SetTimer 1 "), 1);
    EXPECT_EQ(Count("SetTimer 1 505"), Count("SetTimer 1 "));
    ASSERT_EQ(host::Frames().size(), 1u);
    EXPECT_EQ(HeadingOf(host::Frames()[0]), Heading(2009, 4));
    EXPECT_EQ(host::Frames()[0].time.wSecond, 9);
}

TEST_F(ProgramFlow, RepaintsEverySecondWithTheTime) {
    Run(april23, {Advance(1000), Advance(1000), Advance(59'000), Close()});
    ASSERT_EQ(host::Frames().size(), 62u);
    for (std::size_t i = 0; i < host::Frames().size(); ++i) {
        const int second = 42 * 60 + 9 + static_cast<int>(i);
        const std::string expected =
            "14:" + std::to_string(second / 60) + ":" + std::to_string(second % 60);
        std::string drawn = "(none)";
        for (const host::DrawCall& call : CallsOf(host::Frames()[i], host::Op::TextOut)) {
            if (call.x1 == 45 && call.y1 == 220) drawn = call.text.substr(call.text.find(' ') + 1);
        }
        ASSERT_EQ(drawn, expected) << "frame " << i;
    }
}

TEST_F(ProgramFlow, AClickMovesTheMonthAtTheNextTickAndPlaysTheSoundOnce) {
    std::size_t framesAtClick = 0;
    int invalidationsAtClick = 0;
    Run(april23, {host::Do([&] {
                      framesAtClick = host::Frames().size();
                      invalidationsAtClick = Count("InvalidateRect");
                  }),
                  Click(Button::Left),
                  host::Do([&] {
                      // The click itself neither refreshes nor repaints.
                      EXPECT_EQ(host::Frames().size(), framesAtClick);
                      EXPECT_EQ(Count("InvalidateRect"), invalidationsAtClick);
                      EXPECT_EQ(MainDisplayState().shownMonth, 4);
                      EXPECT_EQ(host::Sounds().size(), 1u);
                  }),
                  Advance(1000), Close()});

    ASSERT_EQ(host::Sounds().size(), 1u);
    EXPECT_EQ(host::Sounds()[0].path, ".\\Sound\\Sound.wav");
    EXPECT_EQ(host::Sounds()[0].module, nullptr);
    EXPECT_EQ(host::Sounds()[0].flags, SND_FILENAME | SND_ASYNC);
    ASSERT_EQ(host::Frames().size(), 2u);
    EXPECT_EQ(HeadingOf(host::Frames()[1]), Heading(2009, 3));
}

TEST_F(ProgramFlow, ClicksWithinOneTickAllCount) {
    struct Case {
        const char* what;
        std::vector<host::Step> clicks;
        int year, month;
        std::size_t sounds;
    };
    const Case cases[] = {
        {"two left clicks", {Click(Button::Left), Click(Button::Left)}, 2009, 2, 2},
        {"a double click", {host::DoubleClick(Button::Left)}, 2009, 2, 2},
        {"a right click", {Click(Button::Right)}, 2009, 5, 1},
        {"four left clicks", {Click(Button::Left), Click(Button::Left), Click(Button::Left),
                              Click(Button::Left)}, 2008, 12, 4},
        {"nine right clicks", std::vector<host::Step>(9, Click(Button::Right)), 2010, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunInputThenTick(c.clicks);
        EXPECT_EQ(host::Sounds().size(), c.sounds);
        ASSERT_EQ(host::Frames().size(), 2u);
        EXPECT_EQ(HeadingOf(host::Frames()[1]), Heading(c.year, c.month));
    }
}

TEST_F(ProgramFlow, ButtonUpAndOtherKeysGetOnlyTheDefaultHandling) {
    Run(april23,
        {host::Do([] {
             PostMessageA(host::Windows()[0].handle, WM_LBUTTONUP, 0, 0);
             PostMessageA(host::Windows()[0].handle, WM_RBUTTONUP, 0, 0);
         }),
         host::Key(VK_UP), host::Key(VK_DOWN), host::Key(VK_END), host::Key('A'),
         host::Key(VK_LEFT, true, 0) /* Ctrl+Left is still Left */, Advance(1000), Close()});
    EXPECT_EQ(host::Sounds().size(), 1u);
    EXPECT_EQ(MainDisplayState().yearOffset, 0);
    EXPECT_EQ(MainDisplayState().monthOffset, -1);
    EXPECT_EQ(host::Frames().size(), 2u);  // the first paint and the tick, nothing else
    EXPECT_EQ(HeadingOf(LastFrame()), Heading(2009, 3));
}

// Keys, the wheel and the middle button move like the clicks: the offsets
// only, with one click sound per step, and the new month at the next tick.
TEST_F(ProgramFlow, KeysWheelAndMiddleButtonNavigate) {
    using host::Key;
    using host::Wheel;
    struct Case {
        const char* what;
        std::vector<host::Step> input;
        int year, month;
        std::size_t sounds;
    };
    const Case cases[] = {
        {"Left", {Key(VK_LEFT)}, 2009, 3, 1},
        {"Page Up", {Key(VK_PRIOR)}, 2009, 3, 1},
        {"Right", {Key(VK_RIGHT)}, 2009, 5, 1},
        {"Page Down", {Key(VK_NEXT)}, 2009, 5, 1},
        {"Ctrl+Page Up", {Key(VK_PRIOR, true)}, 2008, 4, 1},
        {"Ctrl+Page Down twice", {Key(VK_NEXT, true), Key(VK_NEXT, true)}, 2011, 4, 2},
        {"Left held for four repeats", {Key(VK_LEFT, false, 4)}, 2008, 11, 5},
        {"Left three times, then Home",
         {Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_HOME)}, 2009, 4, 4},
        {"Home on the current month", {Key(VK_HOME)}, 2009, 4, 1},
        {"two right clicks, then the middle button",
         {Click(Button::Right), Click(Button::Right), Click(Button::Middle)}, 2009, 4, 3},
        {"the middle button on the current month", {Click(Button::Middle)}, 2009, 4, 1},
        {"a notch up", {Wheel(WHEEL_DELTA)}, 2009, 3, 1},
        {"two notches down at once", {Wheel(-2 * WHEEL_DELTA)}, 2009, 6, 2},
        {"three thirds of a notch up", {Wheel(40), Wheel(40), Wheel(40)}, 2009, 3, 1},
        {"half a notch up, then half down", {Wheel(60), Wheel(-60)}, 2009, 4, 0},
        {"a year of notches up", std::vector<host::Step>(12, Wheel(WHEEL_DELTA)), 2008, 4, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunInputThenTick(c.input);
        EXPECT_EQ(host::Sounds().size(), c.sounds);
        ASSERT_EQ(host::Frames().size(), 2u);
        EXPECT_EQ(HeadingOf(host::Frames()[1]), Heading(c.year, c.month));
    }
}

// At the calendar's first and last months a step past the end does
// nothing: no sound, the same month.
TEST_F(ProgramFlow, AStepPastTheCalendarsEndsDoesNothing) {
    using host::Key;
    using host::Wheel;
    struct Case {
        const char* what;
        SYSTEMTIME start;
        std::vector<host::Step> input;
        int year, month;
        std::size_t sounds;
    };
    const SYSTEMTIME lastMonth = MakeTime(9999, 12, 31, 23, 59, 30);
    const SYSTEMTIME firstMonth = MakeTime(1, 1, 1, 12, 0, 0);
    const Case cases[] = {
        {"Right on the last month", lastMonth, {Key(VK_RIGHT)}, 9999, 12, 0},
        {"Ctrl+Page Down on the last month", lastMonth, {Key(VK_NEXT, true)}, 9999, 12, 0},
        {"a right click on the last month", lastMonth, {Click(Button::Right)}, 9999, 12, 0},
        {"notches down on the last month", lastMonth, {Wheel(-3 * WHEEL_DELTA)}, 9999, 12, 0},
        {"Right held, then Left", lastMonth, {Key(VK_RIGHT, false, 3), Key(VK_LEFT)}, 9999, 11, 1},
        {"Left on the first month", firstMonth, {Key(VK_LEFT)}, 1, 1, 0},
        {"Ctrl+Page Up on the first month", firstMonth, {Key(VK_PRIOR, true)}, 1, 1, 0},
        {"a left click on the first month", firstMonth, {Click(Button::Left)}, 1, 1, 0},
        {"notches up past the first month", firstMonth, {Wheel(2 * WHEEL_DELTA)}, 1, 1, 0},
        {"Right, then three notches up", firstMonth, {Key(VK_RIGHT), Wheel(3 * WHEEL_DELTA)}, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunInputThenTick(c.input, c.start);
        EXPECT_EQ(host::Sounds().size(), c.sounds);
        ASSERT_EQ(host::Frames().size(), 2u);
        EXPECT_EQ(HeadingOf(host::Frames()[1]), Heading(c.year, c.month));
    }
}

TEST_F(ProgramFlow, AltF4StillClosesTheWindowWithExitCodeZero) {
    EXPECT_EQ(Run(april23, {host::Do([] {
                      PostMessageA(host::Windows()[0].handle, WM_SYSKEYDOWN, VK_F4, 1 << 29);
                  })}),
              0);
    EXPECT_FALSE(host::RanOutOfScript());
    EXPECT_TRUE(host::Windows()[0].destroyed);
    EXPECT_TRUE(host::Sounds().empty());
}

TEST_F(ProgramFlow, ClosingStopsTheTimerAndEndsWithExitCodeZero) {
    EXPECT_EQ(Run(april23, {Advance(1000), Close()}), 0);
    EXPECT_FALSE(host::RanOutOfScript());
    EXPECT_EQ(Count("KillTimer 1"), 1);
    EXPECT_EQ(Count("PostQuitMessage 0"), 1);
    EXPECT_EQ(host::ActiveTimers(), 0);
    EXPECT_TRUE(host::Windows()[0].destroyed);
}

TEST_F(ProgramFlow, ARealMonthEndWithAnOffsetSetShowsARealMonth) {
    // Right click on 30 November, then the clock passes midnight into
    // December: the calendar keeps its distance and shows January 2010.
    Run(MakeTime(2009, 11, 30, 23, 59, 58), {Click(Button::Right), Advance(1000), Advance(1000),
                                             Advance(1000), Close()});
    ASSERT_EQ(host::Frames().size(), 4u);
    EXPECT_EQ(HeadingOf(host::Frames()[1]), Heading(2009, 12));
    EXPECT_EQ(HeadingOf(host::Frames()[3]), Heading(2010, 1));
    EXPECT_EQ(CallsOf(host::Frames()[3], host::Op::TextOut).size(), 1u + 7 + 31 + 1 + 1 + 4);
}

TEST_F(ProgramFlow, WithoutItsCursorFileTheWindowStillOpens) {
    EXPECT_EQ(Run(april23, {Advance(1000), Close()}, host::Failure::LoadCursor), 0);
    EXPECT_EQ(host::RegisteredClass("Sorelan")->hCursor, nullptr);
    EXPECT_TRUE(host::MessageBoxes().empty());
    EXPECT_EQ(host::Frames().size(), 2u);
}

// With no class or no window nothing could ever end the message loop: the
// program tells the user, with the system's error code, and gives up at
// once with a failure exit code instead of waiting.
TEST_F(ProgramFlow, FailingToMakeTheWindowIsReportedAndEndsWithAFailureCode) {
    for (const host::Failure failure : {host::Failure::RegisterClass, host::Failure::CreateWindow}) {
        SCOPED_TRACE(failure == host::Failure::RegisterClass ? "no class" : "no window");
        EXPECT_NE(Run(april23, {Close()}, failure), 0);
        EXPECT_FALSE(host::RanOutOfScript()) << "the program waited for messages";
        EXPECT_TRUE(host::Frames().empty());
        ASSERT_EQ(host::MessageBoxes().size(), 1u);
        EXPECT_EQ(host::MessageBoxes()[0].text, "창을 열 수 없습니다. 오류 코드: 8");
        EXPECT_EQ(host::MessageBoxes()[0].caption, "Sorelan");
        EXPECT_EQ(host::MessageBoxes()[0].type, MB_OK | MB_ICONERROR);
    }
}

TEST_F(ProgramFlow, AnErrorFromGetMessageEndsTheLoopWithAFailureCode) {
    EXPECT_NE(Run(april23, {Close()}, host::Failure::GetMessage), 0);
    EXPECT_FALSE(host::RanOutOfScript());
}

}  // namespace
