// The user's days file on the host layer's file system: read at the start,
// read again within two seconds of a change at a cost of one look a tick,
// its problems told once in a message box, and made from the template and
// opened by the menu command.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/user_days.h"
#include "shell/system_menu.h"
#include "shell/user_days_file.h"
#include "tests/shell/program_run.h"

namespace {

using host::Advance;
using host::Close;

constexpr COLORREF kBlack = 0x000000, kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00,
                   kCyan = 0xFFFF00;

const std::u16string appData = u"C:\\Users\\사용자\\AppData\\Roaming";
const std::u16string daysFile = appData + u"\\Sorelan\\days.txt";
const std::u16string daysFolder = appData + u"\\Sorelan\\";

// In April 2009 the 15th (cyan by default) is a Wednesday, the 20th a
// plain Monday, the 25th a Saturday.

class DaysFile : public ProgramRun {
protected:
    void StartWith(const std::string& bytes) { filesAtStart = {{daysFile, bytes}}; }

    // The colour the frame draws a day's number in.
    static COLORREF ColourOfDay(const host::Frame& frame, int day) {
        for (const host::DrawCall& call : CallsOf(frame, host::Op::TextOut)) {
            if (call.y1 >= 55 && call.y1 < 200 && call.x1 < 220 && call.text == std::to_string(day)) {
                return call.state.textColor;
            }
        }
        ADD_FAILURE() << "day " << day << " not drawn";
        return 0xFFFFFFFF;
    }

    static std::vector<COLORREF> ColoursOf(const host::Frame& frame, std::initializer_list<int> days) {
        std::vector<COLORREF> colours;
        for (const int day : days) colours.push_back(ColourOfDay(frame, day));
        return colours;
    }
};

// Without a folder, with a folder but no file, the defaults: 15 April cyan.
// A file's days replace them.
TEST_F(DaysFile, TheFirstFrameShowsTheFilesDays) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::u16string, std::string>> files;
        std::vector<COLORREF> colours;  // of the 15th, 20th and 25th
    };
    const Case cases[] = {
        {"no folder", {}, {kCyan, kBlack, kBlue}},
        {"a folder without the file", {{daysFolder, ""}}, {kCyan, kBlack, kBlue}},
        {"UTF-8", {{daysFile, "4-20 생일 초록\r\n4-25 하늘\r\n"}}, {kBlack, kGreen, kCyan}},
        {"UTF-8 with its mark, LF", {{daysFile, "\xEF\xBB\xBF" "4-20 초록\n"}},
         {kBlack, kGreen, kBlue}},
        {"UTF-16 with its mark", {{daysFile, std::string("\xFF\xFE" "4\0-\0" "2\0" "0\0", 10)}},
         {kBlack, kRed, kBlue}},
        {"code page 949", {{daysFile, "4-20 \xBB\xFD\xC0\xCF \xC3\xCA\xB7\xCF\r\n"}},
         {kBlack, kGreen, kBlue}},
        {"lunar: Buddha's Birthday is lunar 4-8 (2 May 2009)", {{daysFile, "음력 3-20 파랑\n"}},
         {kBlue, kBlack, kBlue}},
        {"an empty file marks nothing", {{daysFile, ""}}, {kBlack, kBlack, kBlue}},
        {"a folder named days.txt", {{daysFile + u"\\", ""}}, {kCyan, kBlack, kBlue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        filesAtStart = c.files;
        Run(april23, {host::Do([] {}), Close()});
        ASSERT_GE(host::Frames().size(), 1u);
        EXPECT_EQ(ColoursOf(host::Frames()[0], {15, 20, 25}), c.colours);
        EXPECT_TRUE(host::MessageBoxes().empty());
    }
}

// A change shows at the next tick, well within two seconds; the file is
// looked at once a tick and read only when it changed.
TEST_F(DaysFile, AChangeShowsAtTheNextTickForOneLookATick) {
    StartWith("4-20 초록\n");
    std::int64_t changedAt = 0;
    std::size_t framesAtChange = 0;
    Run(april23, {Advance(5000), host::Do([&] {
                      changedAt = host::NowMs();
                      framesAtChange = host::Frames().size();
                      host::PutFile(daysFile, "4-20 파랑\n");
                  }),
                  Advance(5000), host::Do([] { host::RemoveFile(daysFile); }), Advance(1000),
                  Close()});
    const auto& frames = host::Frames();
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_EQ(ColourOfDay(frames[framesAtChange - 1], 20), kGreen);
    EXPECT_EQ(ColourOfDay(frames[framesAtChange], 20), kBlue);
    EXPECT_EQ(ColourOfDay(frames[10], 20), kBlue);
    EXPECT_EQ(ColoursOf(frames[11], {15, 20}), (std::vector<COLORREF>{kCyan, kBlack}));  // defaults again
    EXPECT_LT(host::Deliveries().back().monotonicUs / 1000 - changedAt, 100'000);
    EXPECT_EQ(Count("GetFileAttributesExW"), 12);  // one a tick
    EXPECT_EQ(Count("CreateFileW"), 2);            // at the start and after the change
}

// An editor that holds the file while it saves: the program reads it at
// the first tick after it lets go.
TEST_F(DaysFile, AFileHeldOpenIsReadOnceFreed) {
    StartWith("4-20 초록\n");
    Run(april23, {Advance(300), host::Do([] {
                      host::PutFile(daysFile, "4-20 파랑\n");
                      host::HoldFile(daysFile, true);
                  }),
                  Advance(2000), host::Do([] { host::HoldFile(daysFile, false); }), Advance(1000),
                  Close()});
    const auto& frames = host::Frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(ColourOfDay(frames[2], 20), kGreen);  // the last reading stays meanwhile
    EXPECT_EQ(ColourOfDay(frames[3], 20), kBlue);
    EXPECT_TRUE(host::MessageBoxes().empty());
}

TEST_F(DaysFile, ProblemsAreToldOnceAfterEachChange) {
    StartWith("4-20 초록\n2-30 생일\n4-25 하늘 #12\n");
    Run(april23, {Advance(3000), host::Do([] { host::PutFile(daysFile, "4-20 초록\n13-1\n"); }),
                  Advance(3000), host::Do([] { host::PutFile(daysFile, "4-20 초록\n"); }),
                  Advance(3000), Close()});
    const auto& boxes = host::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Sorelan: 기념일");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    EXPECT_NE(boxes[0].text.find("2번째 줄 \"2-30 생일\": 없는 날짜"), std::string::npos);
    EXPECT_NE(boxes[0].text.find("3번째 줄 \"4-25 하늘 #12\": 모르는 색"), std::string::npos);
    EXPECT_NE(boxes[1].text.find("2번째 줄 \"13-1\""), std::string::npos);
    // The good lines show; the bad ones do not take the defaults back.
    EXPECT_EQ(ColoursOf(host::Frames()[0], {15, 20, 25}), (std::vector<COLORREF>{kBlack, kGreen, kBlue}));
    // The box is shown from the message loop, not inside a tick.
    for (const host::Delivery& delivery : host::Deliveries()) {
        if (delivery.message == tellDayProblemsMessage) {
            EXPECT_FALSE(delivery.sent);
        }
    }
}

// Only the first 64 KiB are read, and only whole lines of them: a day
// whose line the limit cuts is not read as some other day.
TEST_F(DaysFile, ReadsTheFirst64KiBInWholeLines) {
    std::string text = "4-20 초록\r\n";
    while (text.size() < maxDaysFileBytes - 8) text += "# 설명\r\n";
    text += "4-25 하늘\r\n4-26 파랑\r\n";
    ASSERT_EQ(text.substr(maxDaysFileBytes - 3, 3), "4-2");  // read alone: 2 April
    StartWith(text);
    Run(april23, {Close()});
    EXPECT_EQ(ColoursOf(host::Frames()[0], {2, 20, 25, 26}),
              (std::vector<COLORREF>{kBlack, kGreen, kBlue, kRed}));
    ASSERT_EQ(host::MessageBoxes().size(), 1u);
    EXPECT_NE(host::MessageBoxes()[0].text.find("64 KiB"), std::string::npos);
}

// Ticks go on while the box is open; a change with new problems meanwhile
// is told after it closes, in a box of its own, never one inside another.
TEST_F(DaysFile, TicksGoOnInsideTheBoxAndNewProblemsWaitForIt) {
    StartWith("4-20 초록\n");
    std::size_t framesAtOpen = 0;
    Run(april23, {Advance(500), host::Do([&] {
                      host::KeepMessageBoxesOpen(5000, [&] {
                          framesAtOpen = host::Frames().size();
                          host::PutFile(daysFile, "13-1\n");
                      });
                      host::PutFile(daysFile, "2-30\n");
                  }),
                  Advance(15000), Close()});
    const auto& boxes = host::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("\"2-30\""), std::string::npos);
    EXPECT_NE(boxes[1].text.find("\"13-1\""), std::string::npos);
    std::vector<std::string> boxLog;
    for (const std::string& line : host::Log()) {
        if (line.rfind("MessageBoxW", 0) == 0) boxLog.push_back(line);
    }
    EXPECT_EQ(boxLog, (std::vector<std::string>{"MessageBoxW", "MessageBoxW closed", "MessageBoxW",
                                                "MessageBoxW closed"}));
    EXPECT_GE(host::Frames().size(), framesAtOpen + 14);  // a frame a second throughout
}

TEST_F(DaysFile, TheMenuCommandMakesTheTemplateOnceAndOpensIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::u16string, std::string>> files;
        bool writable;
        bool editor;
        std::string fileAfter;  // "" for none
        std::size_t opens;
        std::string boxText;    // "" for no box
    };
    const std::string made(reinterpret_cast<const char*>(DaysFileTemplate().data()),
                           DaysFileTemplate().size());
    const Case cases[] = {
        {"no folder yet", {}, true, true, made, 1, ""},
        {"a folder without the file", {{daysFolder, ""}}, true, true, made, 1, ""},
        {"the user's own file stays as it is", {{daysFile, "3-28 결혼\n"}}, true, true, "3-28 결혼\n", 1, ""},
        {"a folder the user may not write in", {}, false, true, "", 0,
         "기념일 파일을 만들 수 없습니다.\n\n\\\\?\\C:\\Users\\사용자\\AppData\\Roaming\\Sorelan\n오류 코드: 5"},
        {"a folder there, but the user may not write in it", {{daysFolder, ""}}, false, true, "", 0,
         "기념일 파일을 만들 수 없습니다.\n\n\\\\?\\C:\\Users\\사용자\\AppData\\Roaming\\Sorelan\\days.txt\n"
         "오류 코드: 5"},
        {"no editor for text files", {}, true, false, made, 1,
         "기념일 파일을 편집기로 열 수 없습니다.\n\nC:\\Users\\사용자\\AppData\\Roaming\\Sorelan\\days.txt\n"
         "오류 코드: 1155"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        filesAtStart = c.files;
        machine.appDataWritable = c.writable;
        machine.textEditor = c.editor;
        Run(april23, {host::Do([] { EditUserDays(host::Windows()[0].handle); }), Close()});
        EXPECT_EQ(host::FileBytes(daysFile).value_or(""), c.fileAfter);
        ASSERT_EQ(host::ShellOpens().size(), c.opens);
        if (c.opens > 0) {
            const host::ShellOpen& open = host::ShellOpens()[0];
            EXPECT_EQ(open.verb, "open");
            EXPECT_EQ(open.file, "C:\\Users\\사용자\\AppData\\Roaming\\Sorelan\\days.txt");
            // Done before the thread ends, without the shell's own boxes,
            // on a thread that readied COM for the shell; and COM undone.
            EXPECT_EQ(open.mask, SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI);
            EXPECT_TRUE(open.comReady);
            EXPECT_EQ(Count("CoInitializeEx"), Count("CoUninitialize"));
        }
        ASSERT_EQ(host::MessageBoxes().size(), c.boxText.empty() ? 0u : 1u);
        if (!c.boxText.empty()) {
            EXPECT_EQ(host::MessageBoxes()[0].text, c.boxText);
            // The window's own box, from its thread.
            EXPECT_FALSE(host::MessageBoxes()[0].fromWorkerThread);
        }
    }
}

// A folder whose name leaves no room for the file's: nothing is made, not
// the folder and not a file of a cut name, and the box says why.
TEST_F(DaysFile, MakesNothingWhereTheFilesNameDoesNotFit) {
    // "\\?\" and "\Sorelan" fit the program's room for a path; "\days.txt"
    // after them does not.
    machine.appData = u"C:\\" + std::u16string(1005, u'가');
    Run(april23, {host::Do([] { EditUserDays(host::Windows()[0].handle); }), Close()});
    const std::u16string folder = machine.appData + u"\\Sorelan";
    for (const std::u16string& path : {folder, folder + u"\\da", folder + u"\\days.tx"}) {
        EXPECT_FALSE(host::FileBytes(u"\\\\?\\" + path).has_value());
    }
    EXPECT_EQ(Count("CreateDirectoryW"), 0);
    EXPECT_EQ(Count("CreateFileW"), 0);
    EXPECT_TRUE(host::ShellOpens().empty());
    ASSERT_EQ(host::MessageBoxes().size(), 1u);
    EXPECT_TRUE(host::MessageBoxes()[0].text.starts_with("기념일 파일을 만들 수 없습니다."));
    EXPECT_TRUE(host::MessageBoxes()[0].text.ends_with("오류 코드: 206"));
}

// A folder name the program cannot hold whole, or one the shell cannot give
// (past MAX_PATH, where the environment lacks it), is no folder: nothing is
// made and the box says so.
TEST_F(DaysFile, AnAppDataNameTooLongForItsReaderIsNoFolder) {
    const struct {
        const char* what;
        std::u16string folder;
        bool inEnvironment;
    } cases[] = {
        {"longer than the program's room", u"C:\\" + std::u16string(1100, u'가'), true},
        {"past MAX_PATH, known only to the shell", u"C:\\Users\\" + std::u16string(300, u'가'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        machine.appData = c.folder;
        machine.appDataInEnvironment = c.inEnvironment;
        Run(april23, {host::Do([] { EditUserDays(host::Windows()[0].handle); }), Close()});
        EXPECT_EQ(Count("CreateDirectoryW"), 0);
        EXPECT_EQ(Count("CreateFileW"), 0);
        EXPECT_TRUE(host::ShellOpens().empty());
        ASSERT_EQ(host::MessageBoxes().size(), 1u);
        EXPECT_EQ(host::MessageBoxes()[0].text, "기념일 파일을 둘 폴더(%APPDATA%)를 찾을 수 없습니다.\n\n");
    }
}

// A file the program may not read (from the first tick on), or whose bytes
// the system's code page cannot convert (from the start), shows the
// defaults and is told once, not at every tick.
TEST_F(DaysFile, AFileThatCannotBeReadIsToldOnce) {
    struct Case {
        const char* what;
        unsigned codePage;
        bool denied;
        std::string says;
    };
    const Case cases[] = {
        {"access denied", 949, true, "파일을 읽을 수 없어 기본 날들을 표시함"},
        {"a code page the system cannot convert", 59999, false, "글자를 읽을 수 없어"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine.codePage = c.codePage;
        StartWith("4-20 \xBB\xFD\xC0\xCF \xC3\xCA\xB7\xCF\r\n");  // code page 949: 초록
        const bool denied = c.denied;
        Run(april23, {host::Do([denied] {
                          if (!denied) return;
                          host::DenyReading(daysFile);
                          host::PutFile(daysFile, "4-20 파랑\n");
                      }),
                      Advance(4000), Close()});
        ASSERT_EQ(host::MessageBoxes().size(), 1u);
        EXPECT_NE(host::MessageBoxes()[0].text.find(c.says), std::string::npos);
        EXPECT_EQ(ColoursOf(LastFrame(), {15, 20}), (std::vector<COLORREF>{kCyan, kBlack}));
    }
}

TEST_F(DaysFile, TheSystemMenuHasTheItemAndItsCommandOpensTheFile) {
    Run(april23, {host::Do([] {
                      SendMessageA(host::Windows()[0].handle, WM_SYSCOMMAND, editUserDaysCommand, 0);
                  }),
                  Close()});
    const std::vector<host::MenuItem> items = host::SystemMenu();
    const auto item = std::find_if(items.begin(), items.end(),
                                   [](const host::MenuItem& i) { return i.id == editUserDaysCommand; });
    ASSERT_NE(item, items.end());
    EXPECT_EQ(item->flags, static_cast<UINT>(MF_STRING));
    EXPECT_EQ(item->text, "기념일 편집…");
    EXPECT_TRUE(host::FileBytes(daysFile).has_value());
    EXPECT_EQ(host::ShellOpens().size(), 1u);
    EXPECT_EQ(Count("CreateThread"), 1);  // the open, off the window's thread
}

// %APPDATA% longer than MAX_PATH works through the "\\?\" prefix (but the
// shell opens no path that long: the box says so, with the path); without
// it in the environment the shell's folder serves; the folder and the file
// are found whatever the case of their names.
TEST_F(DaysFile, FindsTheFolderWhereverAppDataIs) {
    struct Case {
        const char* what;
        std::u16string folder;
        bool inEnvironment;
        std::size_t boxes;
        std::u16string file = u"\\Sorelan\\days.txt";  // as the user named it, in the folder
    };
    const Case cases[] = {
        {"a path past MAX_PATH", u"C:\\Users\\" + std::u16string(300, u'가') + u"\\AppData", true, 1},
        {"only the shell knows it", appData, false, 0},
        {"a network folder", u"\\\\server\\profiles\\user\\AppData\\Roaming", true, 0},
        {"the folder and the file named in capitals", appData, true, 0, u"\\SORELAN\\Days.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine.appData = c.folder;
        machine.appDataInEnvironment = c.inEnvironment;
        filesAtStart = {{c.folder + c.file, "4-20 초록\n"}};
        Run(april23, {host::Do([] { EditUserDays(host::Windows()[0].handle); }), Close()});
        EXPECT_EQ(ColourOfDay(host::Frames()[0], 20), kGreen);
        EXPECT_EQ(host::MessageBoxes().size(), c.boxes);
        EXPECT_EQ(host::ShellOpens().size(), 1u);
    }
}

}  // namespace

namespace {

// Resting on a day shows the names of the file's days on it under the
// holiday and term names and before "오늘"; unnamed days add no line, and
// the clock's tip names today's and counts to the next named one.
TEST_F(DaysFile, TheTipNamesTheFilesDaysUnderTheHolidays) {
    StartWith("10-8 할머니 생신\r\n음력 8-17 제사 파랑\r\n10-8 초록\r\n");
    std::vector<std::string> day, clock;
    Run(MakeTime(2025, 10, 8, 10, 0, 0),
        {host::RestPointer(28 * 3 + 23, 20 * 1 + 63, 600), host::Do([&] {
             if (const auto tip = host::Tip()) day = tip->lines;
         }),
         host::RestPointer(350, 120, 600), host::Do([&] {
             if (const auto tip = host::Tip()) clock = tip->lines;
         }),
         Close()});
    EXPECT_EQ(day, (std::vector<std::string>{"2025년 10월 8일 수요일", "음력 8월 17일",
                                             "대체공휴일(추석)", "한로", "할머니 생신", "제사",
                                             "오늘"}));
    EXPECT_EQ(clock, (std::vector<std::string>{"2025년 10월 8일 수요일", "음력 8월 17일",
                                               "을사년 (뱀띠)", "대체공휴일(추석)", "한로",
                                               "할머니 생신", "제사", "대체공휴일(추석) D-Day",
                                               "할머니 생신 D-Day"}));
}

}  // namespace
