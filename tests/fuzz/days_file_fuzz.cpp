// libFuzzer target: the days file, any bytes, read as the program reads it
// on the host layer: the look at the file, the read of at most 64 KiB, the
// cut to whole lines, the decoding (UTF-8 with or without its byte-order
// mark, UTF-16 LE or BE with one, else code page 949 through the
// platform's conversion) and the parse. Then the list is used as the
// window uses it: the months' marks, the tips' names and the problems'
// message.
#include <cstdint>
#include <string>
#include <utility>

#include "core/day_tip.h"
#include "core/reminders.h"
#include "platform/host/host_control.h"
#include "shell/program_state.h"
#include "shell/user_days_file.h"
#include "tests/core/test_time.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

void CheckList(const UserDayList& list) {
    Expect(list.count <= maxUserDays, "at most 500 days");
    Expect(list.problemCount <= maxProblemsKept, "at most 12 problems kept");
    for (std::size_t i = 0; i < list.count; ++i) {
        const UserDay& day = list.days[i];
        Expect(day.month >= 1 && day.month <= 12, "a day's month is 1 to 12");
        Expect(day.day >= 1 && day.day <= 31, "a day's day is 1 to 31");
        Expect(day.nameLength <= maxDayNameLength, "a name is at most 32 units");
        Expect(day.nameLength == 0 || !IsHighSurrogate(day.name[day.nameLength - 1u]),
               "a name is never cut inside a character");
        Expect(LeadDays(day.lead).value_or(0) <= maxLeadDays, "a lead is at most 30 days");
        if (day.calendar == DayCalendar::once) {
            Expect(IsShownDate({day.year, day.month, day.day}), "a day of one year is a shown date");
        }
    }
    for (std::size_t i = 0; i < list.problemCount; ++i) {
        Expect(list.problems[i].text.back() == u'\0', "a problem's text ends in NUL");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const host::Machine machine;  // a Korean Windows: code page 949
    host::Reset(MakeTime(2025, 1, 15, 12, 0, 0), machine);
    // An input whose length is a multiple of 8 is repeated past 64 KiB: a
    // file the program reads only in part, cut at any place of the input.
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string bytes = input;
    while (size > 0 && size % 8 == 0 && bytes.size() <= maxDaysFileBytes) bytes += input;
    host::PutFile(machine.appData + u"\\Sorelan\\days.txt", bytes);

    // The program's state is large: static, as the program's own is.
    static ProgramState state;
    state = ProgramState{};
    CheckUserDaysFile(nullptr, state);
    const UserDayList& list = state.display.userDays;
    Expect(list.fromFile, "a file that is there is read");
    CheckList(list);

    // The months at the lunar table's ends and the shown years' last.
    for (const auto& [year, month] : {std::pair{1900, 1}, std::pair{2025, 2}, std::pair{2100, 12},
                                     std::pair{2101, 1}, std::pair{9999, 12}}) {
        (void)MarksOfMonth(list, year, month);
    }
    // The tips, whose names come from the list: a day's, and the clock's,
    // which looks for the next named day up to the end of next year.
    TipText tip{};
    WriteDayTip(tip, {2025, 2, 28}, {2025, 1, 15}, &list);
    Expect(tip.back() == u'\0', "a tip ends in NUL");
    WriteClockTip(tip, {2025, 12, 31}, &list);
    Expect(tip.back() == u'\0', "a tip ends in NUL");
    // The reminders at the year's and the calendar's ends, with nothing
    // remembered: every day of the list in its window is due.
    for (const SYSTEMTIME& now : {MakeTime(2025, 12, 31, 9), MakeTime(2100, 12, 31, 23), MakeTime(9999, 12, 31, 9)}) {
        const ReminderCheck check = CheckReminders(list, now, std::nullopt, {true});
        Expect(check.due.count <= maxRemindersKept, "at most 12 reminders kept");
        ReminderText reminder{};
        WriteReminderText(reminder, check.due, list);
        Expect(reminder.back() == u'\0', "a reminder's text ends in NUL");
    }
    IconTipText iconTip{};
    WriteIconTip(iconTip, {2025, 1, 15}, &list);
    Expect(iconTip.back() == u'\0', "the icon's tip ends in NUL");
    static std::array<char16_t, 2048> message;  // as large as the message box's text
    WriteDayProblems(message, list);
    Expect(message.back() == u'\0', "the problems' message ends in NUL");
    return 0;
}
