// What the system tells the program while it runs: the clock set, another
// time zone, a sleep and a wake, displays added or removed; and a second
// start while it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/app_window.h"
#include "shell/one_instance.h"
#include "shell/window_on_monitor.h"
#include "tests/shell/program_run.h"

namespace {

constexpr std::int64_t usPerSecond = 1'000'000;

// The time line as the window draws it: "[현재시각] 9:5:3".
std::string TimeLine(std::int64_t localUs) {
    const std::int64_t second = localUs / usPerSecond % 86'400;
    return "[현재시각] " + std::to_string(second / 3600) + ":" + std::to_string(second / 60 % 60) +
           ":" + std::to_string(second % 60);
}

bool Draws(const host::Frame& frame, const std::string& text) {
    for (const host::DrawCall& call : frame.calls) {
        if (call.op == host::Op::TextOut && call.text == text) return true;
    }
    return false;
}

class ClockJumps : public ProgramRun {};

// Set by the user, moved by a time zone, or left behind by a sleep: the
// window shows the new time at once, not at the next tick of its timer
// (half a second away here), and the ticks after it come just after each
// second of the new clock begins.
TEST_F(ClockJumps, TheNewTimeShowsAtOnceAndTheTicksFollowTheNewSecond) {
    struct Case {
        const char* what;
        host::Step change;
        int shownYear;
        int shownMonth;
    };
    const Case cases[] = {
        {"set back an hour", host::SetLocalClock(-3'600'000), 2009, 3},
        {"set forward a day and 0.3 s", host::SetLocalClock(86'400'300), 2009, 4},
        {"set back 0.7 s", host::SetLocalClock(-700), 2009, 3},
        {"a time zone nine hours east", host::ChangeTimeZone(9 * 3'600'000), 2009, 4},
        {"a time zone five hours west", host::ChangeTimeZone(-5 * 3'600'000), 2009, 3},
        {"asleep for three days", host::Sleep(3 * 86'400'000 + 250), 2009, 4},
    };
    constexpr std::int64_t tickUs = 15'625;
    constexpr std::int64_t marginUs = 10'000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t framesBefore = 0;
        std::int64_t changedAtUs = 0;
        std::int64_t localAtChangeUs = 0;
        std::size_t framesSoonAfter = 0;
        Run(MakeTime(2009, 3, 31, 23, 59, 50),
            {host::Advance(2000), host::Do([&] { framesBefore = host::Frames().size(); }),
             c.change, host::Do([&] {
                 changedAtUs = host::NowMs() * 1000;
                 localAtChangeUs = host::LocalNowUs();
             }),
             host::Advance(300), host::Do([&] { framesSoonAfter = host::Frames().size(); }),
             host::Advance(3000), host::Close()});

        ASSERT_GT(framesSoonAfter, framesBefore) << "nothing painted within 0.3 s of the change";
        const host::Frame& first = host::Frames()[framesBefore];
        EXPECT_TRUE(Draws(first, TimeLine(localAtChangeUs))) << TimeLine(localAtChangeUs);
        EXPECT_EQ(HeadingOf(first), Heading(c.shownYear, c.shownMonth));

        int ticksAfter = 0;
        for (const host::Delivery& d : host::Deliveries()) {
            if (d.message != WM_TIMER || d.sent || d.monotonicUs <= changedAtUs) continue;
            ++ticksAfter;
            EXPECT_LE(d.localUs % usPerSecond, tickUs + marginUs) << "a tick at " << d.localUs;
        }
        EXPECT_GE(ticksAfter, 3);
        EXPECT_EQ(host::ActiveTimers(), 0);
    }
}

// The machine going to sleep changes nothing by itself: the window is
// refreshed when it wakes, not as it falls asleep.
TEST_F(ClockJumps, GoingToSleepPaintsNothing) {
    std::size_t framesBefore = 0;
    Run(MakeTime(2009, 4, 23, 14, 42, 9),
        {host::Advance(1000), host::Do([&] {
             framesBefore = host::Frames().size();
             SendMessageA(FindWindowA(appName, nullptr), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
         }),
         host::Do([&] { EXPECT_EQ(host::Frames().size(), framesBefore); }), host::Close()});
}

class OneInstance : public ProgramRun {
protected:
    static HWND MainWindowNow() { return FindWindowA(appName, nullptr); }

    static int WindowsOfTheProgram() {
        int count = 0;
        for (const host::WindowRecord& window : host::Windows()) {
            if (window.className == appName) ++count;
        }
        return count;
    }
};

// Started again while it runs (shown, minimised or behind others), the
// second start makes no window, brings the first one's to the front,
// restored to where it was, and ends with 0; the first runs on.
TEST_F(OneInstance, ASecondStartBringsTheRunningWindowToTheFront) {
    struct Case {
        const char* what;
        bool minimised;
    };
    for (const Case& c : {Case{"shown", false}, Case{"minimised", true}}) {
        SCOPED_TRACE(c.what);
        int secondExit = -1;
        std::size_t framesAtSecondStart = 0;
        const int firstExit = Run(
            MakeTime(2009, 4, 23, 14, 42, 9),
            {host::MoveWindowTo(300, 200), c.minimised ? host::Minimize() : host::Step([] {}),
             host::Do([&] {
                 char commandLine[] = "";
                 framesAtSecondStart = host::Frames().size();
                 host::AsAnotherProcess([&] { secondExit = WinMain(nullptr, nullptr, commandLine, SW_SHOWNORMAL); });
             }),
             host::Do([&] {
                 EXPECT_EQ(host::ForegroundWindow(), MainWindowNow());
                 EXPECT_FALSE(IsIconic(MainWindowNow()));
                 RECT rect{};
                 GetWindowRect(MainWindowNow(), &rect);
                 EXPECT_EQ(rect.left, 300);
                 EXPECT_EQ(rect.top, 200);
             }),
             host::Advance(2000), host::Close()});
        EXPECT_EQ(secondExit, 0);
        EXPECT_EQ(firstExit, 0);
        EXPECT_EQ(WindowsOfTheProgram(), 1);
        EXPECT_GT(host::Frames().size(), framesAtSecondStart + 1) << "the first stopped";
        EXPECT_FALSE(host::RanOutOfScript());
    }
}

// The mark of a running Sorelan is the session's own: one in another
// user's session does not stop this start, and one in this session stops
// it even before its window is made (which never comes here: the start
// waits for it, then tells the user and ends with 1).
TEST_F(OneInstance, EachSessionHasItsOwn) {
    struct Case {
        const char* what;
        int session;
        std::vector<std::pair<int, std::u16string>> heldByOthers;
        bool runs;
    };
    const std::u16string name = runningMutexName;
    const Case cases[] = {
        {"nothing else runs", 1, {}, true},
        {"it runs in another session", 2, {{1, name}}, true},
        {"it runs in the other session, this one is the first", 1, {{2, name}}, true},
        {"it runs in this session, its window not made yet", 2, {{2, name}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine.session = c.session;
        machine.namedObjects = c.heldByOthers;
        bool ownedWhileRunning = false;
        const int exit = Run(MakeTime(2009, 4, 23, 14, 42, 9),
                             {host::Do([&] { ownedWhileRunning = host::ProgramOwnsMutex(name); }),
                              host::Advance(1000), host::Close()});
        EXPECT_EQ(exit, c.runs ? 0 : 1);
        EXPECT_EQ(WindowsOfTheProgram(), c.runs ? 1 : 0);
        EXPECT_EQ(host::Frames().size() > 0, c.runs);
        EXPECT_EQ(host::MessageBoxes().size(), c.runs ? 0u : 1u);
        EXPECT_EQ(ownedWhileRunning, c.runs);
        EXPECT_FALSE(host::ProgramOwnsMutex(name)) << "released as the window went";
        EXPECT_EQ(host::ForegroundWindow(), nullptr);
    }
}

// A start while another Sorelan of the session is starting (no window
// yet), closing (its window going or gone, the process not yet), hung, or
// shown. It brings that one's window forward as soon as it finds it,
// looking every tenth of a second, and waits five seconds on the mutex in
// all; it goes on as the one Sorelan as soon as that one releases the
// mutex or ends, abandoning it; it never waits for the other's thread (the
// host layer throws where a call would), and it never ends without a
// window to see or a word to the user.
TEST_F(OneInstance, AStartWhileAnotherStartsOrCloses) {
    enum class Outcome { handedOver, runsItself, toldNoWindow };
    struct Case {
        const char* what;
        host::OtherCopy other;
        Outcome outcome;
        std::vector<int> showsPosted;
        std::int64_t fromMs, toMs;  // when the start ended, or made its window
    };
    const auto copy = [](std::int64_t windowFromMs, std::int64_t windowUntilMs, std::int64_t releasesAtMs,
                         std::int64_t endsAtMs, bool minimised = false, bool hung = false) {
        return host::OtherCopy{runningMutexName, appName, windowFromMs, windowUntilMs, releasesAtMs, endsAtMs,
                               minimised, hung};
    };
    const Case cases[] = {
        {"its window is there", copy(0, -1, -1, -1), Outcome::handedOver, {}, 5000, 5000},
        {"its window is there, minimised", copy(0, -1, -1, -1, true), Outcome::handedOver, {SW_RESTORE}, 5000,
         5000},
        {"its window comes after 1.25 s", copy(1250, -1, -1, -1, true), Outcome::handedOver, {SW_RESTORE},
         5000, 5000},
        {"its window comes just in time", copy(4900, -1, -1, -1, true), Outcome::handedOver, {SW_RESTORE},
         5000, 5000},
        {"it closes: no window, ends in 1.52 s", copy(-1, -1, -1, 1520), Outcome::runsItself, {}, 1520, 1520},
        {"it closes: no window, releases the mutex", copy(-1, -1, 700, 3000), Outcome::runsItself, {}, 700,
         700},
        {"it closes: its window still there, the mutex released", copy(0, 2000, 0, 3000, true),
         Outcome::runsItself, {SW_RESTORE}, 0, 0},
        {"its window goes, then it ends", copy(0, 0, -1, 3000), Outcome::runsItself, {}, 3000, 3000},
        {"it closes after its window was brought forward", copy(0, 2000, 2000, 3000, true),
         Outcome::runsItself, {SW_RESTORE}, 2000, 2000},
        {"it is hung, minimised", copy(0, -1, -1, -1, true, true), Outcome::handedOver, {SW_RESTORE}, 5000,
         5000},
        {"it is hung, shown", copy(0, -1, -1, -1, false, true), Outcome::handedOver, {}, 5000, 5000},
        {"it never shows a window", copy(-1, -1, -1, -1), Outcome::toldNoWindow, {}, 5000, 5000},
        {"its window comes too late", copy(5100, -1, -1, -1), Outcome::toldNoWindow, {}, 5000, 5000},
        {"it ends too late", copy(-1, -1, -1, 5100), Outcome::toldNoWindow, {}, 5000, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine.otherCopy = c.other;
        std::int64_t windowAtMs = -1;
        bool ownedWhileRunning = false;
        const int exit = Run(MakeTime(2009, 4, 23, 14, 42, 9), {host::Do([&] {
                                                                   windowAtMs = host::MsSinceStart();
                                                                   ownedWhileRunning =
                                                                       host::ProgramOwnsMutex(runningMutexName);
                                                               }),
                                                               host::Advance(1000), host::Close()});
        const bool runs = c.outcome == Outcome::runsItself;
        EXPECT_EQ(exit, c.outcome == Outcome::toldNoWindow ? 1 : 0);
        EXPECT_EQ(WindowsOfTheProgram(), runs ? 1 : 0);
        EXPECT_EQ(ownedWhileRunning, runs) << "a third start would not wait for it";
        EXPECT_EQ(host::ShowsPostedToOtherCopy(), c.showsPosted);
        const std::int64_t endedMs = runs ? windowAtMs : host::MsSinceStart();
        EXPECT_GE(endedMs, c.fromMs);
        EXPECT_LE(endedMs, c.toMs);
        if (c.outcome == Outcome::handedOver) {
            EXPECT_EQ(host::ForegroundWindow(), host::OtherCopyWindow());
            EXPECT_EQ(host::ForegroundAllowedTo(), host::otherCopyProcessId) << "it may restore itself in front";
            EXPECT_EQ(IsIconic(host::OtherCopyWindow()), c.other.minimised && c.other.hung);
        }
        if (c.outcome == Outcome::toldNoWindow) {
            EXPECT_EQ(host::ForegroundWindow(), nullptr);
        }
        ASSERT_EQ(host::MessageBoxes().size(), c.outcome == Outcome::toldNoWindow ? 1u : 0u);
        if (c.outcome == Outcome::toldNoWindow) {
            EXPECT_EQ(host::MessageBoxes()[0].text,
                      "Sorelan이 이미 실행 중이지만 창이 나타나지 않습니다. 잠시 후 다시 시작해 주십시오.");
            EXPECT_EQ(host::MessageBoxes()[0].caption, "Sorelan");
        }
    }
}

class DisplayChanges : public ProgramRun {};

// Two monitors side by side; then the displays change. A window left on
// no monitor comes into the nearest one's work area at its size; one that
// still shows somewhere, or is minimised or maximised, stays.
TEST_F(DisplayChanges, AWindowLeftOnNoMonitorComesBackToTheNearest) {
    const host::Monitor primary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96};
    const host::Monitor right{{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, 96};
    const host::Monitor left{{-1280, 0, 0, 1024}, {-1280, 0, 0, 984}, 96};
    const host::Monitor lowered{{0, 400, 1920, 1480}, {0, 400, 1920, 1440}, 96};
    const host::Monitor farRight{{3200, 0, 4480, 1024}, {3200, 0, 4480, 1024}, 96};
    struct Case {
        const char* what;
        std::vector<host::Monitor> before;
        int x, y;
        host::Step state;
        std::vector<host::Monitor> after;
        int expectedX, expectedY;
    };
    const host::Step none = [] {};
    // The window's size at 96 DPI: its 482 x 253 client area and the frame.
    constexpr int width = 498;
    constexpr int height = 292;
    const Case cases[] = {
        {"right monitor removed", {primary, right}, 2500, 300, none, {primary}, 1920 - width, 300},
        {"left monitor removed", {primary, left}, -900, 100, none, {primary}, 0, 100},
        {"far right monitor removed, the right one nearest",
         {primary, right, farRight}, 3400, 300, none, {primary, right}, 3200 - width, 300},
        {"below the taskbar of a lower monitor",
         {primary, right}, 2000, 900, none, {primary}, 1920 - width, 1040 - height},
        {"primary moved down, window above it", {primary}, 700, 50, none, {lowered}, 700, 400},
        {"still on the primary", {primary, right}, 700, 300, none, {primary}, 700, 300},
        {"partly on the primary", {primary, right}, 1800, 300, none, {primary}, 1800, 300},
        {"minimised", {primary, right}, 2500, 300, host::Minimize(), {primary}, -32000, -32000},
        {"maximised", {primary, right}, 2500, 300, host::Maximize(), {primary}, 1920, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine.monitors = c.before;
        host::WindowRecord before{};
        Run(MakeTime(2009, 4, 23, 14, 42, 9),
            {host::MoveWindowTo(c.x, c.y), c.state,
             host::Do([&] { before = host::Windows().front(); }), host::ChangeMonitors(c.after),
             host::Do([&] {
                 const host::WindowRecord& window = host::Windows().front();
                 EXPECT_EQ(window.x, c.expectedX);
                 EXPECT_EQ(window.y, c.expectedY);
                 EXPECT_EQ(window.width, before.width);
                 EXPECT_EQ(window.height, before.height);
             }),
             host::Close()});
    }
}

// Where a window goes inside a work area: as near as it fits, its corner
// inside when it is the larger.
TEST(PlaceWithin, KeepsAsMuchOfThePlaceAsFits) {
    struct Case {
        RECT window;
        RECT work;
        LONG x, y;
    };
    const RECT work{100, 50, 1100, 850};
    const Case cases[] = {
        {{200, 100, 690, 380}, work, 200, 100},    // inside: stays
        {{900, 700, 1390, 980}, work, 610, 570},   // over the right and bottom
        {{-600, -90, -110, 190}, work, 100, 50},   // beyond the left and top
        {{0, 0, 1500, 1000}, work, 100, 50},       // larger than the work area
    };
    for (const Case& c : cases) {
        const POINT at = PlaceWithin(c.window, c.work);
        EXPECT_EQ(at.x, c.x) << c.window.left;
        EXPECT_EQ(at.y, c.y) << c.window.top;
    }
}

}  // namespace
