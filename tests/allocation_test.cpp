// The program allocates nothing on the heap: every global allocation in
// this test program is counted, and ticks, clicks and paints must add none.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/day_tip.h"
#include "core/display_state.h"
#include "core/navigation.h"
#include "platform/host/host_control.h"
#include "shell/days_file_save.h"
#include "shell/program_state.h"
#include "shell/system_menu.h"
#include "shell/window_proc.h"
#include "tests/core/test_time.h"

#include "tests/counting_new.h"

namespace {

TEST(Allocation, TicksAndClicksAllocateNothing) {
    DisplayState state{};
    const long before = allocations.load();
    for (int tick = 0; tick < 10'000; ++tick) {
        const SYSTEMTIME now = MakeTime(2009 + tick / 3600, tick / 300 % 12 + 1, tick % 28 + 1,
                                        tick / 60 % 24, tick % 60, tick % 60);
        if (tick % 3 == 0) ShowPreviousMonth(state, now);
        if (tick % 7 == 0) ShowNextMonth(state, now);
        RefreshDisplayState(state, now);
    }
    EXPECT_EQ(allocations.load() - before, 0);
}

// The tooltips' texts, with the holidays' names, over years with and
// without holidays and lunar dates.
TEST(Allocation, TooltipTextsAllocateNothing) {
    TipText text;
    const long before = allocations.load();
    for (const int year : {1899, 1949, 2025, 2100, 2101}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                WriteDayTip(text, {year, month, day}, {year, month, 1});
                WriteClockTip(text, {year, month, day});
            }
        }
    }
    EXPECT_EQ(allocations.load() - before, 0);
}

// Runs the whole program from `start` through the steps, counting the
// program's own allocations (not the host layer's) into programAllocations.
// `machine`'s command line may end the program before it waits: `files`
// are there from the start.
int RunCountingTheProgram(const SYSTEMTIME& start, const std::vector<host::Step>& steps,
                          const host::Machine& machine = host::Machine{},
                          const std::vector<std::pair<std::u16string, std::string>>& files = {}) {
    host::Reset(start, machine);
    for (const auto& [path, bytes] : files) host::PutFile(path, bytes);
    host::Script({host::Do([&] { host::AddSteps(steps); })});
    MainProgramState() = ProgramState{};
    char commandLine[] = "";

    programAllocations = 0;
    countingProgram = true;
    const int exitCode = WinMain(nullptr, nullptr, commandLine, SW_SHOWNORMAL);
    countingProgram = false;
    return exitCode;
}

// A whole hour of the real shell on the host layer: every tick refreshes
// and paints, and random clicks navigate. The host layer records all of it
// (and allocates for that); the program's own code must allocate nothing.
TEST(Allocation, AnHourOfTicksClicksAndPaintsAllocatesNothingInTheProgram) {
    std::mt19937 random(7);
    std::vector<host::Step> steps;
    for (int second = 0; second < 3600; ++second) {
        if (random() % 4 == 0) {
            steps.push_back(host::Click(random() % 2 ? host::Button::Left : host::Button::Right));
        }
        steps.push_back(host::Advance(1000));
        if (second % 600 == 0) steps.push_back(host::Do([] { host::ClearRecords(); }));
    }
    steps.push_back(host::Close());

    EXPECT_EQ(RunCountingTheProgram(MakeTime(2009, 12, 31, 23, 30, 0), steps), 0);
    EXPECT_FALSE(host::RanOutOfScript());
    EXPECT_GT(host::Frames().size(), 500u);  // the last stretch since the records were cleared
    EXPECT_EQ(programAllocations.load(), 0);
}

// Resting on every cell of the grid and on the clock, with tips shown,
// hidden by clicks and by month changes: the program's part (its replies to
// the tooltip included) allocates nothing either.
TEST(Allocation, TipsOverTheGridAndClockAllocateNothingInTheProgram) {
    std::vector<host::Step> steps;
    bool clockTipShown = false;
    for (int cell = 0; cell < 42; ++cell) {
        steps.push_back(host::RestPointer(28 * (cell % 7) + 23, 20 * (cell / 7) + 63, 600));
        if (cell % 5 == 0) steps.push_back(host::Click(host::Button::Right, 100, 100));
    }
    steps.push_back(host::RestPointer(350, 120, 600));
    steps.push_back(host::Do([&] { clockTipShown = host::Tip().has_value(); }));
    steps.push_back(host::Close());

    EXPECT_EQ(RunCountingTheProgram(MakeTime(2025, 10, 6, 10, 0, 0), steps), 0);
    EXPECT_FALSE(host::RanOutOfScript());
    EXPECT_TRUE(clockTipShown);
    EXPECT_EQ(programAllocations.load(), 0);
}

// The days file read at the start and again after each change (UTF-8, code
// page 949, lines with problems told in a box, the file removed): reading,
// parsing and telling allocate nothing in the program.
TEST(Allocation, ReadingTheDaysFileAllocatesNothingInTheProgram) {
    const std::u16string file = u"C:\\Users\\사용자\\AppData\\Roaming\\Sorelan\\days.txt";
    const std::string contents[] = {
        "3-28 결혼기념일 하늘\r\n음력 3-5 어머니 생신\r\n2-30 잘못\r\n",
        "1-1 \xBB\xFD\xC0\xCF #00FF00\r\n",  // code page 949
        std::string(70'000, '#'),
    };
    std::vector<host::Step> steps;
    for (int minute = 0; minute < 10; ++minute) {
        steps.push_back(host::Do([&, minute] {
            if (minute == 9) {
                host::RemoveFile(file);
            } else {
                host::PutFile(file, contents[minute % 3] + std::to_string(minute) + "-1\n");
            }
        }));
        steps.push_back(host::Advance(60'000));
    }
    steps.push_back(host::Close());

    EXPECT_EQ(RunCountingTheProgram(MakeTime(2009, 12, 31, 23, 55, 0), steps), 0);
    EXPECT_FALSE(host::RanOutOfScript());
    EXPECT_GE(host::MessageBoxes().size(), 3u);
    EXPECT_EQ(programAllocations.load(), 0);
}

// The calendar file from the menu (through the Save As dialog) and from
// the command line: ten years of days and holidays written, a buffer at a
// time, allocate nothing in the program.
TEST(Allocation, ExportingTheCalendarFileAllocatesNothingInTheProgram) {
    const std::u16string days = u"C:\\Users\\사용자\\AppData\\Roaming\\Sorelan\\days.txt";
    const std::u16string target = u"C:\\Users\\사용자\\Documents\\달력.ics";
    const std::string lines = "3-28 결혼기념일\r\n음력 윤4-10 제사\r\n음력 12-30 그믐\r\n2-29 윤일\r\n2-30 잘못\r\n";
    const std::vector<host::Step> steps = {
        host::Do([&] {
            host::PutFile(days, lines);
            host::AnswerSaveAs(host::SaveAsAnswer{target, 1});
        }),
        host::Advance(1000), host::ChooseFromSystemMenu(exportCalendarCommand), host::Advance(1000),
        host::Close()};
    EXPECT_EQ(RunCountingTheProgram(MakeTime(2026, 12, 13, 10, 0, 0), steps), 0);
    EXPECT_GT(host::FileBytes(target).value_or("").size(), 10'000u);
    EXPECT_EQ(programAllocations.load(), 0);

    host::Machine machine;
    machine.commandLine = u"Sorelan.exe /export C:\\Users\\사용자\\Documents\\둘.ics";
    EXPECT_EQ(RunCountingTheProgram(MakeTime(2026, 12, 13, 10, 0, 0), {}, machine, {{days, lines}}), 0);
    EXPECT_GT(host::FileBytes(u"C:\\Users\\사용자\\Documents\\둘.ics").value_or("").size(), 10'000u);
    EXPECT_EQ(programAllocations.load(), 0);
}

// A day added, replaced and removed in files of UTF-16, of code page 949
// (rewritten as UTF-8 for a name it lacks) and where there was none:
// saving allocates nothing in the program.
TEST(Allocation, SavingTheDaysFileAllocatesNothingInTheProgram) {
    const std::u16string file = u"C:\\Users\\사용자\\AppData\\Roaming\\Sorelan\\days.txt";
    const std::optional<std::string> contents[] = {
        std::string("\xFF\xFE" "1\0-\0" "1\0\n\0", 10),
        "1-1 \xBB\xFD\xC0\xCF\r\n",  // code page 949
        std::nullopt,
    };
    UserDay day{};
    day.calendar = DayCalendar::lunar;
    day.month = 3;
    day.day = 5;
    day.colour = 0x123456;
    day.nameLength = 2;
    day.name = {u'\xD83C', u'\xDF82'};  // a cake, which code page 949 lacks
    for (const auto& content : contents) {
        host::Reset(MakeTime(2025, 1, 15, 12, 0, 0));
        if (content) host::PutFile(file, *content);
        ProgramState& state = MainProgramState();
        state = ProgramState{};
        CheckUserDaysFile(nullptr, state);
        programAllocations = 0;
        countingProgram = true;
        EXPECT_EQ(SaveDaysEdit({DaysChange::add, 0, day}, state.daysFile, true, state), SaveOutcome::saved);
        const std::int32_t added = state.display.userDays.days[state.display.userDays.count - 1u].line;
        EXPECT_EQ(SaveDaysEdit({DaysChange::replace, added, day}, state.daysFile, true, state), SaveOutcome::saved);
        EXPECT_EQ(SaveDaysEdit({DaysChange::remove, added, {}}, state.daysFile, true, state), SaveOutcome::saved);
        countingProgram = false;
        EXPECT_EQ(programAllocations.load(), 0);
    }
}

TEST(Allocation, TheCounterSeesAllocations) {
    const long before = allocations.load();
    ::operator delete(::operator new(16));  // a call the compiler cannot elide
    EXPECT_EQ(allocations.load() - before, 1);

    // Program code is counted, host code is not.
    programAllocations = 0;
    countingProgram = true;
    ::operator delete(::operator new(16));
    PlaySoundW(u"recorded by the host layer", nullptr, 0);
    countingProgram = false;
    EXPECT_EQ(programAllocations.load(), 1);
}

}  // namespace
