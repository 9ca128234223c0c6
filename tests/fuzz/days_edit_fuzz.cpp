// libFuzzer target: a day written as a line and a change written into a
// days file, on the host layer. The input's first bytes make a day (any
// calendar, date, colour and name of up to 32 UTF-16 units) and a change
// (add, or replace or remove one of the file's days); the rest is the file.
// The line must read back as the day (its name as the file keeps it), and
// the save either leaves the file's bytes as they were, with no file of
// ours beside it, or writes a file that reads as the old days with the
// change made, the old bytes kept in days.bak.
#include <cstdint>
#include <string>

#include "core/days_file_edit.h"
#include "core/user_days.h"
#include "platform/host/host_control.h"
#include "shell/days_file_save.h"
#include "shell/program_state.h"
#include "tests/core/test_time.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

const std::u16string folder = u"C:\\Users\\사용자\\AppData\\Roaming\\Sorelan";
const std::u16string daysFile = folder + u"\\days.txt";

UserDay TakeDay(FuzzInput& input) {
    UserDay day{};
    day.calendar = static_cast<DayCalendar>(input.Take<std::uint8_t>() % 3);
    day.leapMonth = day.calendar == DayCalendar::lunar && (input.Take<std::uint8_t>() & 1) != 0;
    day.year = static_cast<std::int16_t>(input.Take<std::uint16_t>() % 10002);
    day.month = static_cast<std::int8_t>(input.Take<std::uint8_t>() % 14);
    day.day = static_cast<std::int8_t>(input.Take<std::uint8_t>() % 33);
    day.colour = input.Take<std::uint32_t>();
    day.nameLength = static_cast<std::uint8_t>(input.Take<std::uint8_t>() % (maxDayNameLength + 1));
    for (std::size_t i = 0; i < day.nameLength; ++i) day.name[i] = input.Take<char16_t>();
    if (day.calendar != DayCalendar::once) day.year = 0;
    return day;
}

// The file's rule for a date, said again: a month 1 to 12, a day up to the
// month's longest (30 for a lunar month, 29 February for a yearly day), a
// one-off day's year 1 to 9999.
bool FileTakes(const UserDay& day) {
    if (day.month < 1 || day.month > 12 || day.day < 1) return false;
    if (day.calendar == DayCalendar::lunar) return day.day <= 30;
    if (day.calendar == DayCalendar::once && (day.year < 1 || day.year > 9999)) return false;
    return day.day <= DaysInMonth(day.calendar == DayCalendar::once ? day.year : 2000, day.month);
}

bool SameDay(const UserDay& a, const UserDay& b) {
    UserDay moved = b;
    moved.line = a.line;
    return a == moved;
}

// The day written, read back: the same but for the name, which is as the
// file keeps it. Returns it, line 0.
UserDay CheckLine(const UserDay& day) {
    static UserDayList list;
    std::array<char16_t, maxDayLineLength> line{};
    const std::size_t length = WriteDayLine(day, line);
    Expect((length > 0) == FileTakes(day), "a line is written exactly for a day the file takes");
    if (length == 0) return {};
    ParseUserDays({line.data(), length}, false, list);
    Expect(list.count == 1 && list.problemCount == 0, "the line reads as one day without a problem");
    UserDay expected = day;
    expected.colour &= 0xFFFFFF;
    expected.line = 1;
    expected.name = {};
    expected.nameLength = static_cast<std::uint8_t>(FileDayName({day.name.data(), day.nameLength}, expected.name));
    Expect(list.days[0] == expected, "the line reads back as the day");
    std::array<char16_t, maxDayNameLength> again{};
    Expect(FileDayName({expected.name.data(), expected.nameLength}, again) == expected.nameLength &&
               again == expected.name,
           "a name as the file keeps it is kept unchanged");
    return list.days[0];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const auto change = static_cast<DaysChange>(input.Take<std::uint8_t>() % 3);
    const auto which = input.Take<std::uint16_t>();
    const bool rewriteAsUtf8 = (input.Take<std::uint8_t>() & 1) != 0;
    const UserDay day = TakeDay(input);
    const UserDay written = CheckLine(day);
    const std::string old(reinterpret_cast<const char*>(input.Rest().data()), input.Rest().size());

    static const host::Machine machine;  // a Korean Windows: code page 949
    host::Reset(MakeTime(2025, 1, 15, 12, 0, 0), machine);
    host::PutFile(daysFile, old);
    static ProgramState state;
    state = ProgramState{};
    CheckUserDaysFile(nullptr, state);
    static UserDayList before;
    before = state.display.userDays;
    // A change to one of the file's days, or (with none) to a line that holds none.
    const std::int32_t line = before.count > 0 ? before.days[which % before.count].line : which % 8;
    const DaysEdit edit{change, line, day};

    const SaveOutcome outcome = SaveDaysEdit(edit, state.daysFile, rewriteAsUtf8, state);
    const auto files = host::FilesIn(folder);
    if (outcome != SaveOutcome::saved) {
        Expect(host::FileBytes(daysFile) == old, "a failed save leaves the file as it was");
        Expect(files == std::vector<std::string>{"days.txt"}, "a failed save leaves no file of ours");
        return 0;
    }
    Expect(host::FileBytes(folder + u"\\days.bak") == old, "the old bytes are kept in days.bak");
    Expect(files == (std::vector<std::string>{"days.bak", "days.txt"}), "no new file is left");
    Expect(change == DaysChange::remove || written.month != 0, "only a day the file takes is written");

    // The old days with the change made, against the file as the program
    // now reads it.
    const UserDayList& after = state.display.userDays;
    std::size_t next = 0;
    bool same = after.fromFile;
    for (std::size_t i = 0; i < before.count && same; ++i) {
        if (before.days[i].line != line || change == DaysChange::add) {
            same = next < after.count && SameDay(after.days[next++], before.days[i]);
        } else if (change == DaysChange::replace) {
            same = next < after.count && SameDay(after.days[next++], written);
        }
    }
    if (change == DaysChange::add) same = same && next < after.count && SameDay(after.days[next++], written);
    Expect(same && next == after.count, "the new file reads as the old days with the change made");
    return 0;
}
