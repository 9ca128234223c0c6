// The calendar file written from the command line and from the system
// menu, on the host layer: what the file holds, where it goes, what is
// said, and on every failure (a full disk, a failed flush, a move refused,
// a folder that may not be written) that the file that was there is whole
// and nothing of the attempt is left.
#include "shell/calendar_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "shell/one_instance.h"
#include "shell/system_menu.h"
#include "tests/core/icalendar_reading.h"
#include "tests/shell/program_run.h"

namespace {

// What goes wrong on the disk: a write fails once `writesFailAfter` more
// bytes were written (the disk full), flushing fails, or a move fails
// with the error given.
struct DiskFaults {
    // Empty sets no limit, whereas zero is a real limit under which not even the first byte fits.
    std::optional<std::size_t> writesFailAfter;
    bool flushFails = false;
    DWORD moveError = 0;
};

// Sets all three faults at once, so a later call replaces whatever an earlier one asked for and a
// default DiskFaults gives back a working disk.
void SetDiskFaults(const DiskFaults& faults) {
    host::SetDiskRoom(faults.writesFailAfter);
    host::FailFlush(faults.flushFails ? ERROR_WRITE_FAULT : 0);
    host::FailMove(faults.moveError);
}

// Ten in the morning local time. The stamps expected below read 01:00 UTC, so the machine's zone
// is nine hours ahead.
const SYSTEMTIME december13 = MakeTime(2026, 12, 13, 10, 0, 0);
const std::u16string programName = u"\"C:\\Program Files\\Sorelan\\Sorelan.exe\"";
const std::u16string documents = u"C:\\Users\\사용자\\Documents";
const std::u16string target = documents + u"\\가족 달력.ics";
const std::u16string daysFile = u"C:\\Users\\사용자\\AppData\\Roaming\\Sorelan\\days.txt";
// Every kind of day, and a line that cannot be read.
const std::string days =
    "3-28 결혼기념일 하늘\n"
    "음력 3-5 어머니 생신\n"
    "음력 윤4-10 할아버지 제사\n"
    "2-29 윤일\n"
    "2027-04-10 이사\n"
    "2-30 없는 날\n";
// Its X-OLD line comes from no export, so comparing bytes tells the old file from a new one.
const std::string oldFile = "BEGIN:VCALENDAR\r\nX-OLD:the user's own file\r\nEND:VCALENDAR\r\n";

class CalendarExport : public ProgramRun {
protected:
    // Tests that need more files append to this list or assign it anew before they run the
    // program.
    CalendarExport() { filesAtStart = {{daysFile, days}}; }

    // Returns the program's exit code. The list of steps is empty, so the export has to finish
    // without any input.
    int RunCommand(const std::u16string& arguments) {
        machine.commandLine = programName + u" " + arguments;
        return Run(december13, {});
    }

    // The files there are now but the program's own assets, as the file
    // system compares their names.
    static std::vector<std::string> UserFiles() {
        // The expected lists below are in lower case although the paths were given in mixed case,
        // and they name the days file before the calendar.
        std::vector<std::string> names;
        for (const std::string& name : host::FileNames()) {
            if (!name.ends_with(".ani") && !name.ends_with(".wav")) names.push_back(name);
        }
        return names;
    }

    // The command line's run on a machine whose disk fails as `faults`
    // says (set once the world is made) and where `held` is held open by
    // another program.
    int RunCommandWith(const std::u16string& arguments, DiskFaults faults,
                       const std::u16string& held = u"") {
        // Sets the world up by hand instead of through Run, because the faults have to come after
        // the reset and after the starting files are placed. The machine's settings must be
        // complete before this call, since the reset takes them.
        machine.commandLine = programName + u" " + arguments;
        host::Reset(december13, machine);
        for (const auto& [path, bytes] : filesAtStart) host::PutFile(path, bytes);
        if (!held.empty()) host::HoldFile(held, true);
        SetDiskFaults(faults);
        // The program's state is global to the test process, so what an earlier run left there
        // would otherwise carry over into this one.
        MainProgramState() = ProgramState{};
        // The arguments travel in machine.commandLine; the parameter of WinMain stays empty.
        char commandLine[] = "";
        return WinMain(nullptr, nullptr, commandLine, SW_SHOWNORMAL);
    }

    // A file that does not exist reads as empty text and so gives no events. Tests can therefore
    // use an empty result to mean that nothing was written.
    static std::vector<IcsEvent> EventsAt(const std::u16string& path) {
        return EventsOf(host::FileBytes(path).value_or(""));
    }

    // Compares the whole summary, so counting 설날 does not take in 설날 전날.
    static int CountNamed(const std::vector<IcsEvent>& events, const std::string& name) {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const IcsEvent& e) { return e.at("SUMMARY") == name; }));
    }
};

TEST_F(CalendarExport, TheCommandLineWritesTheFileWithoutAWindow) {
    // The path is quoted because the file's name has a space in it.
    EXPECT_EQ(RunCommand(u"/export \"" + target + u"\""), exportDone);
    EXPECT_TRUE(host::Windows().empty());
    const std::vector<IcsEvent> events = EventsAt(target);
    // One for each year from 2026 to 2036, both included, which makes eleven.
    EXPECT_EQ(CountNamed(events, "결혼기념일"), 11);
    EXPECT_EQ(CountNamed(events, "어머니 생신"), 11);
    // Most years have no leap fourth month, yet eleven events are expected, so the years without
    // one must get a day too.
    EXPECT_EQ(CountNamed(events, "할아버지 제사"), 11);
    EXPECT_EQ(CountNamed(events, "윤일"), 3);  // 2028, 2032, 2036
    // A line with a year in it gives a single event, not one a year.
    EXPECT_EQ(CountNamed(events, "이사"), 1);
    EXPECT_EQ(CountNamed(events, "없는 날"), 0);
    EXPECT_EQ(CountNamed(events, "설날"), 11) << "the public holidays are in";
    for (const IcsEvent& event : events) {
        EXPECT_EQ(event.at("DTSTAMP"), "20261213T010000Z") << "stamped in UTC";
        // Dates written as eight digits, year first, sort as text in the order of time, so
        // comparing strings is enough here.
        EXPECT_GE(event.at("DTSTART;VALUE=DATE"), "20260101");
        EXPECT_LE(event.at("DTSTART;VALUE=DATE"), "20361231");
    }
    // Written beside it first, flushed, then moved into place.
    EXPECT_EQ(Count("CreateFileW C:\\Users\\사용자\\Documents\\가족 달력.ics.sorelan-0.tmp new"), 1);
    EXPECT_EQ(Count("FlushFileBuffers"), 1);
    EXPECT_EQ(Count("MoveFileExW C:\\Users\\사용자\\Documents\\가족 달력.ics.sorelan-0.tmp "
                    "C:\\Users\\사용자\\Documents\\가족 달력.ics 9"),
              1);
    EXPECT_EQ(UserFiles(), (std::vector<std::string>{"c:\\users\\사용자\\appdata\\roaming\\sorelan\\days.txt",
                                                     "c:\\users\\사용자\\documents\\가족 달력.ics"}));
}

TEST_F(CalendarExport, NoHolidaysLeavesThemOutAndASecondExportGivesTheSameUids) {
    // The switch stands before /export here and after it, in capitals, in the second run: neither
    // order nor case may matter.
    EXPECT_EQ(RunCommand(u"/noholidays /export \"" + target + u"\""), exportDone);
    const std::vector<IcsEvent> first = EventsAt(target);
    // Three yearly days at 11 each, 3 leap days and 1 dated day: 33 + 3 + 1 = 37.
    EXPECT_EQ(first.size(), 37u);
    EXPECT_EQ(CountNamed(first, "설날"), 0);
    // Again, a day later, over the file written before.
    machine.commandLine = programName + u" /export \"" + target + u"\" /NOHOLIDAYS";
    // Each run begins with the files in this list, so the first export has to be added for the
    // second to replace it.
    filesAtStart.push_back({target, host::FileBytes(target).value_or("")});
    EXPECT_EQ(Run(MakeTime(2026, 12, 14, 9, 0, 0), {}), exportDone);
    const std::vector<IcsEvent> second = EventsAt(target);
    // The loop below indexes both lists by the first one's size, so a difference must stop the
    // test here.
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // A calendar program knows an event again by its UID, so importing a second export need
        // not double the days. Comparing by position also requires both files to keep the same
        // order.
        EXPECT_EQ(second[i].at("UID"), first[i].at("UID"));
        EXPECT_NE(second[i].at("DTSTAMP"), first[i].at("DTSTAMP"));
    }
}

TEST_F(CalendarExport, WorksWhileTheProgramRuns) {
    // The mutex of a running copy is already there in this session, and the export must not give
    // way to it as a second window would.
    machine.namedObjects = {{machine.session, runningMutexName}};
    EXPECT_EQ(RunCommand(u"/export \"" + target + u"\""), exportDone);
    EXPECT_FALSE(EventsAt(target).empty());
}

TEST_F(CalendarExport, BadArgumentsWriteNothingAndOpenNoWindow) {
    for (const std::u16string_view arguments :
         {u"/export", u"/export \"\"", u"/noholidays", u"/export a.ics b.ics", u"/help", u"-export a.ics"}) {
        // Narrowing each character loses nothing, as these arguments are plain ASCII.
        SCOPED_TRACE(std::string(arguments.begin(), arguments.end()));
        EXPECT_EQ(RunCommand(std::u16string(arguments)), exportBadArguments);
        EXPECT_TRUE(host::Windows().empty());
        // The arguments are judged before any file is opened with CreateFileW, the output
        // included.
        EXPECT_EQ(Count("CreateFileW"), 0);
    }
}

// Whatever fails, the file that was there is whole, and no temporary file
// is left.
TEST_F(CalendarExport, AFailureLeavesTheFileThatWasThereWhole) {
    struct Case {
        const char* what;
        DiskFaults faults;
        std::set<std::u16string> readOnlyFolders;
    };
    // The cases stop the export at different steps: the first write, a write midway, the flush,
    // the move, and a folder that takes no new file. The 5000 byte case needs a calendar longer
    // than that, or the export would succeed.
    const Case cases[] = {
        {"the disk full at the start", {0, false, 0}, {}},
        {"the disk full after 5000 bytes", {5000, false, 0}, {}},
        {"the flush fails", {std::nullopt, true, 0}, {}},
        {"the move is refused", {std::nullopt, false, ERROR_ACCESS_DENIED}, {}},
        {"the folder may not be written", {}, {documents}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigned rather than appended, so that the cases do not pile up entries for the same two
        // paths.
        filesAtStart = {{daysFile, days}, {target, oldFile}};
        machine.readOnlyFolders = c.readOnlyFolders;
        EXPECT_EQ(RunCommandWith(u"/export \"" + target + u"\"", c.faults), exportNotWritten);
        EXPECT_EQ(host::FileBytes(target), oldFile);
        EXPECT_EQ(UserFiles(), (std::vector<std::string>{"c:\\users\\사용자\\appdata\\roaming\\sorelan\\days.txt",
                                                         "c:\\users\\사용자\\documents\\가족 달력.ics"}));
    }
}

TEST_F(CalendarExport, PathsThatCannotBeWrittenFailWithoutTouchingAnything) {
    // A folder that does not exist, a path that is itself a folder, and a name of 300 letters,
    // longer than Windows allows for one name.
    for (const std::u16string& path : {documents + u"\\없는 폴더\\a.ics", documents, u"C:\\" + std::u16string(300, u'a')}) {
        SCOPED_TRACE(path.size());
        EXPECT_EQ(RunCommand(u"/export \"" + path + u"\""), exportNotWritten);
        EXPECT_EQ(UserFiles(), std::vector<std::string>{"c:\\users\\사용자\\appdata\\roaming\\sorelan\\days.txt"});
    }
}

TEST_F(CalendarExport, AnotherFileWithTheTemporaryNameIsLeftAlone) {
    // The first temporary name is already taken, so the export has to find another and must
    // neither overwrite nor delete this one.
    const std::u16string taken = target + u".sorelan-0.tmp";
    filesAtStart.push_back({taken, "someone's"});
    EXPECT_EQ(RunCommand(u"/export \"" + target + u"\""), exportDone);
    EXPECT_EQ(host::FileBytes(taken), "someone's");
    EXPECT_FALSE(EventsAt(target).empty());
    EXPECT_FALSE(host::FileBytes(target + u".sorelan-1.tmp").has_value());
}

TEST_F(CalendarExport, ADaysFileHeldByAnotherProgramIsWaitedForThenGivenUp) {
    // The disk itself works here; the days file exists but is held open, which has an exit code of
    // its own. No calendar is written without the user's days.
    EXPECT_EQ(RunCommandWith(u"/export \"" + target + u"\"", {}, daysFile), exportDaysFileBusy);
    EXPECT_FALSE(host::FileBytes(target).has_value());
    EXPECT_GE(host::NowMs(), 4750);
}

// The menu item: the Save As dialog, the file, and the message.
TEST_F(CalendarExport, TheMenuAsksWhereThenWritesAndSaysWhereAndWhatWasLeftOut) {
    struct Case {
        const char* what;
        std::optional<host::SaveAsAnswer> answer;
        bool written;
        bool holidays;
    };
    // The number in the answer is the filter picked in the dialog: 1 is the entry with the public
    // holidays, 2 the one with the user's days alone. No answer means the dialog was cancelled.
    const Case cases[] = {
        {"with the holidays", host::SaveAsAnswer{target, 1}, true, true},
        {"only the user's days", host::SaveAsAnswer{target, 2}, true, false},
        {"cancelled", std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer is set in a step, once the world is made, and before the menu item opens the
        // dialog that needs it.
        Run(december13, {host::Do([&] { host::AnswerSaveAs(c.answer); }),
                         host::ChooseFromSystemMenu(exportCalendarCommand), host::Advance(1000), host::Close()});
        ASSERT_EQ(host::SaveAsDialogs().size(), 1u);
        const host::SaveAsDialog& dialog = host::SaveAsDialogs()[0];
        EXPECT_EQ(dialog.owner, host::Windows()[0].handle);
        EXPECT_EQ(dialog.initialDir, "C:\\Users\\사용자\\Documents");
        // The suggested name differs from the answer's, so finding the file at the target shows
        // that the answer was used.
        EXPECT_EQ(dialog.file, "Sorelan.ics");
        EXPECT_EQ(dialog.defaultExtension, "ics");
        EXPECT_EQ(dialog.filter, "달력 파일, 공휴일 포함 (*.ics)|*.ics|달력 파일, 기념일만 (*.ics)|*.ics");
        EXPECT_EQ(dialog.filterIndex, 1u);
        EXPECT_NE(dialog.flags & OFN_OVERWRITEPROMPT, 0u) << "the dialog asks before a file is replaced";
        const std::vector<IcsEvent> events = EventsAt(target);
        EXPECT_EQ(!events.empty(), c.written);
        EXPECT_EQ(CountNamed(events, "설날") > 0, c.holidays);
        // The days file's problem was told at the start; the export tells it again with the file.
        const auto& boxes = host::MessageBoxes();
        // Looked up by its caption, because the box shown at the start about the days file is in
        // the same list.
        const auto told = std::find_if(boxes.begin(), boxes.end(),
                                       [](const host::MessageBoxRecord& box) { return box.caption == "Sorelan: 달력 파일"; });
        EXPECT_EQ(told != boxes.end(), c.written);
        if (told == boxes.end()) continue;
        EXPECT_TRUE(told->text.starts_with("달력 파일을 저장했습니다.\n\nC:\\Users\\사용자\\Documents\\가족 달력.ics\n\n"
                                           "2026년부터 2036년까지 기념일 37개"))
            << told->text;
        EXPECT_NE(told->text.find("6번째 줄 \"2-30 없는 날\""), std::string::npos) << told->text;
        EXPECT_EQ(told->text.find("공휴일") != std::string::npos, c.holidays) << told->text;
    }
}

TEST_F(CalendarExport, TheMenuSaysWhenTheFileCouldNotBeWrittenAndKeepsTheOldOne) {
    filesAtStart.push_back({target, oldFile});
    // The disk fills up after the start, so the fault bears on the export and not on the program's
    // opening.
    Run(december13, {host::Do([] {
                         host::AnswerSaveAs(host::SaveAsAnswer{target, 1});
                         SetDiskFaults({100, false, 0});
                     }),
                     host::ChooseFromSystemMenu(exportCalendarCommand), host::Close()});
    EXPECT_EQ(host::FileBytes(target), oldFile);
    const auto& boxes = host::MessageBoxes();
    ASSERT_FALSE(boxes.empty());
    // The last box is the export's; the one about the unreadable line in the days file came before
    // it.
    EXPECT_EQ(boxes.back().text, "달력 파일을 저장하지 못했습니다. 있던 파일은 그대로입니다.\n\n"
                                 "C:\\Users\\사용자\\Documents\\가족 달력.ics\n오류 코드: 112");
    EXPECT_EQ(boxes.back().type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    // The days file and the old calendar, with no temporary file beside them.
    EXPECT_EQ(UserFiles().size(), 2u);
}

}  // namespace
