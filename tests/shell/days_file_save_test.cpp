// A change to the days file written by the program on the host layer's file
// system: every other byte kept in every encoding, a new file through
// FlushFileBuffers and ReplaceFileW with days.bak, a file changed since it
// was read never overwritten, and each failure with the file as it was and
// no file of ours left.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/user_days.h"
#include "platform/host/host_control.h"
#include "shell/days_file_save.h"
#include "shell/program_state.h"
#include "tests/core/test_time.h"
#include "tests/core/user_day_case.h"
#include "tests/shell/utf16_of.h"

namespace {

using enum DayCalendar;

const std::u16string appData = u"C:\\Users\\사용자\\AppData\\Roaming";
const std::u16string folder = appData + u"\\Sorelan";
const std::u16string daysFile = folder + u"\\days.txt";
const std::u16string backupFile = folder + u"\\days.bak";

enum class Encoding { utf8, utf8WithMark, utf16le, utf16be };

// The test's own encoders: UTF-8 text (as the rows are written) in another
// encoding.
std::string InEncoding(const std::string& utf8, Encoding encoding) {
    switch (encoding) {
        case Encoding::utf8: return utf8;
        case Encoding::utf8WithMark: return "\xEF\xBB\xBF" + utf8;
        default: break;
    }
    std::string bytes = encoding == Encoding::utf16le ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : Utf16Of(utf8)) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += encoding == Encoding::utf16le ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

std::u16string NameOf(const UserDay& day) { return {day.name.data(), day.nameLength}; }

class DaysSave : public testing::Test {
protected:
    // A world with the file (or none), read as the program reads it.
    void Start(const std::optional<std::string>& bytes) {
        host::Reset(MakeTime(2009, 4, 23, 14, 42, 9), machine);
        if (bytes) host::PutFile(daysFile, *bytes);
        State() = ProgramState{};
        CheckUserDaysFile(nullptr, State());
    }

    static ProgramState& State() { return MainProgramState(); }

    static SaveOutcome Save(const DaysEdit& edit, bool rewriteAsUtf8 = false) {
        const DaysFileState expected = State().daysFile;
        return SaveDaysEdit(edit, expected, rewriteAsUtf8, State());
    }

    static std::vector<std::u16string> Names() {
        const UserDayList& list = State().display.userDays;
        std::vector<std::u16string> names;
        for (std::size_t i = 0; i < list.count; ++i) names.push_back(NameOf(list.days[i]));
        return names;
    }

    // The program's state of the file is the file's as it is now.
    static void ExpectStateIsTheFiles() {
        const DaysFileState& state = State().daysFile;
        const auto bytes = host::FileBytes(daysFile);
        EXPECT_EQ(state.present, bytes.has_value());
        if (bytes) {
            EXPECT_EQ(state.size, bytes->size());
        }
    }

    static std::vector<std::string> FilesInFolder() { return host::FilesIn(folder); }

    host::Machine machine;
};

const std::string mixedFile =
    "# 우리 집\r\n3-28 결혼 하늘\n\r\n2-30 나쁜 줄\r\n음력 3-5 생신 # 메모\r\n12-25";

// Replaced, removed and added days, each in every encoding: the other lines
// byte for byte, the old file in days.bak, the list read afresh.
TEST_F(DaysSave, ChangesOneLineInEveryEncoding) {
    struct Case {
        const char* what;
        DaysEdit edit;
        std::string edited;  // UTF-8
        std::vector<std::u16string> names;
    };
    const Case cases[] = {
        {"replace a line ending in LF",
         {DaysChange::replace, 2, MakeUserDay(lunar, true, 0, 4, 10, u"할아버지 제사", green)},
         "# 우리 집\r\n음력 윤4-10 할아버지 제사 초록\n\r\n2-30 나쁜 줄\r\n음력 3-5 생신 # 메모\r\n12-25",
         {u"할아버지 제사", u"생신", u""}},
        {"replace the last line, which has no end",
         {DaysChange::replace, 6, MakeUserDay(solar, false, 0, 12, 24, u"성탄 전야 \U0001F384", cyan)},
         "# 우리 집\r\n3-28 결혼 하늘\n\r\n2-30 나쁜 줄\r\n음력 3-5 생신 # 메모\r\n12-24 성탄 전야 🎄 하늘",
         {u"결혼", u"생신", u"성탄 전야 \U0001F384"}},
        {"remove a line with its end", {DaysChange::remove, 5, {}},
         "# 우리 집\r\n3-28 결혼 하늘\n\r\n2-30 나쁜 줄\r\n12-25", {u"결혼", u""}},
        {"add after a last line without an end",
         {DaysChange::add, 0, MakeUserDay(once, false, 2027, 4, 10, u"이사", red)},
         mixedFile + "\r\n2027-04-10 이사\r\n", {u"결혼", u"생신", u"", u"이사"}},
    };
    for (const Encoding encoding :
         {Encoding::utf8, Encoding::utf8WithMark, Encoding::utf16le, Encoding::utf16be}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", encoding " << static_cast<int>(encoding));
            const std::string old = InEncoding(mixedFile, encoding);
            Start(old);
            EXPECT_EQ(Save(c.edit), SaveOutcome::saved);
            EXPECT_EQ(host::FileBytes(daysFile), InEncoding(c.edited, encoding));
            EXPECT_EQ(host::FileBytes(backupFile), old);
            EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"days.bak", "days.txt"}));
            EXPECT_EQ(Names(), c.names);
            ExpectStateIsTheFiles();
        }
    }
}

// The new file is flushed to the disk before it replaces the old one.
TEST_F(DaysSave, FlushesTheNewFileBeforeItReplacesTheOld) {
    Start("1-1\r\n");
    ASSERT_EQ(Save({DaysChange::add, 0, MakeUserDay(solar, false, 0, 5, 5, u"", red)}), SaveOutcome::saved);
    std::vector<std::string> calls;
    for (const std::string& line : host::Log()) {
        if (line.starts_with("CreateFileW") || line.starts_with("FlushFileBuffers") ||
            line.starts_with("ReplaceFileW") || line.starts_with("MoveFileExW")) {
            calls.push_back(line);
        }
    }
    const std::string prefix = "\\\\?\\C:\\Users\\사용자\\AppData\\Roaming\\Sorelan\\";
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "CreateFileW " + prefix + "days.txt existing",
                         "CreateFileW " + prefix + "days.txt existing",
                         "CreateFileW " + prefix + "days.tmp always",
                         "FlushFileBuffers",
                         "ReplaceFileW " + prefix + "days.txt " + prefix + "days.tmp " + prefix + "days.bak",
                         "CreateFileW " + prefix + "days.txt existing",
                     }));
}

// Code page 949: a name it has is written in it; one it lacks is written
// only once the user agrees to UTF-8 with its mark, the whole text kept;
// bytes of it that would read as UTF-8 (and so as other letters) too.
TEST_F(DaysSave, KeepsTheCodePageOrAsksBeforeUtf8) {
    // "# 우리 집", "4-20 생일 초록" in code page 949.
    const std::string old = "# \xBF\xEC\xB8\xAE \xC1\xFD\r\n4-20 \xBB\xFD\xC0\xCF \xC3\xCA\xB7\xCF\r\n";
    const std::string oneName = "4-20 \xBB\xFD\xC0\xCF\r\n";  // "4-20 생일"
    struct Case {
        const char* what;
        std::string old;
        DaysEdit edit;
        bool rewriteAsUtf8;
        SaveOutcome outcome;
        std::string edited;
    };
    const Case cases[] = {
        {"a name of the code page", old, {DaysChange::add, 0, MakeUserDay(lunar, false, 0, 3, 5, u"어머니", red)},
         false, SaveOutcome::saved, old + "\xC0\xBD\xB7\xC2 3-5 \xBE\xEE\xB8\xD3\xB4\xCF\r\n"},
        {"a name the code page lacks: asked", old,
         {DaysChange::add, 0, MakeUserDay(solar, false, 0, 1, 1, u"생일 \U0001F382", red)}, false,
         SaveOutcome::needsUtf8, old},
        {"a name the code page lacks: rewritten as UTF-8", old,
         {DaysChange::add, 0, MakeUserDay(solar, false, 0, 1, 1, u"생일 \U0001F382", red)}, true,
         SaveOutcome::saved, "\xEF\xBB\xBF# 우리 집\r\n4-20 생일 초록\r\n1-1 생일 🎂\r\n"},
        {"a name the code page has but whose bytes read as UTF-8: asked", oneName,
         {DaysChange::replace, 1, MakeUserDay(solar, false, 0, 4, 20, u"징", red)}, false,
         SaveOutcome::needsUtf8, oneName},
        {"... rewritten as UTF-8", oneName,
         {DaysChange::replace, 1, MakeUserDay(solar, false, 0, 4, 20, u"징", red)}, true, SaveOutcome::saved,
         "\xEF\xBB\xBF" "4-20 징\r\n"},
        {"a removal needs no question", old, {DaysChange::remove, 2, {}}, false, SaveOutcome::saved,
         "# \xBF\xEC\xB8\xAE \xC1\xFD\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.old);
        EXPECT_EQ(Save(c.edit, c.rewriteAsUtf8), c.outcome);
        EXPECT_EQ(host::FileBytes(daysFile), c.edited);
        const bool saved = c.outcome == SaveOutcome::saved;
        const std::vector<std::string> files =
            saved ? std::vector<std::string>{"days.bak", "days.txt"} : std::vector<std::string>{"days.txt"};
        EXPECT_EQ(FilesInFolder(), files);
        ExpectStateIsTheFiles();
    }
}

// Without a file the template is the start; the new file is moved into place.
TEST_F(DaysSave, AMissingFileStartsFromTheTemplate) {
    Start(std::nullopt);
    EXPECT_EQ(Save({DaysChange::add, 0, MakeUserDay(solar, false, 0, 5, 8, u"어버이날", green)}), SaveOutcome::saved);
    const std::u8string_view start = DaysFileTemplate();
    EXPECT_EQ(host::FileBytes(daysFile), std::string(start.begin(), start.end()) + "5-8 어버이날 초록\r\n");
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"days.txt"});
    EXPECT_EQ(Names().size(), 14u);
    EXPECT_EQ(Names().back(), u"어버이날");
    ExpectStateIsTheFiles();
}

// A file changed since the window read it, or while the program writes, is
// never overwritten; nothing of ours is left.
TEST_F(DaysSave, NeverOverwritesAFileChangedOnDisk) {
    const std::string old = "3-28 결혼\r\n";
    const std::string other = "3-28 결혼\r\n4-1 편집기에서\r\n";
    struct Case {
        const char* what;
        std::optional<std::string> old;
        std::function<void()> change;  // before the save
        std::function<void()> whileWriting;
        std::optional<std::string> after;
    };
    const auto save = [&] { host::PutFile(daysFile, other); };
    const Case cases[] = {
        {"an editor saved it since", old, save, {}, other},
        {"an editor saves it meanwhile", old, {}, save, other},
        {"removed since", old, [] { host::RemoveFile(daysFile); }, {}, std::nullopt},
        {"made since, where there was none", std::nullopt, save, {}, other},
        {"made meanwhile, where there was none", std::nullopt, {}, save, other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.old);
        if (c.change) c.change();
        host::WhenFlushed(c.whileWriting);
        EXPECT_EQ(Save({DaysChange::add, 0, MakeUserDay(solar, false, 0, 5, 5, u"", red)}),
                  SaveOutcome::changedOnDisk);
        EXPECT_EQ(host::FileBytes(daysFile), c.after);
        EXPECT_EQ(FilesInFolder().size(), c.after ? 1u : 0u);
    }
}

// Each failure: the outcome told, the file as it was, the backup of an
// earlier save as it was, no new file left, the list as it was.
TEST_F(DaysSave, AFailureLosesNothingAndLeavesNothing) {
    const std::string old = "# 메모\r\n3-28 결혼\r\n";
    const std::string earlierBackup = "3-28 결혼\r\n";
    struct Case {
        const char* what;
        std::function<void()> setUp;
        SaveOutcome outcome;
        bool backupKept;
    };
    const Case cases[] = {
        {"a read-only file", [] { host::MakeReadOnly(daysFile, true); }, SaveOutcome::readOnly, true},
        {"a full disk", [] { host::SetDiskRoom(20); }, SaveOutcome::diskFull, true},
        {"a full disk at the flush", [] { host::FailFlush(ERROR_DISK_FULL); }, SaveOutcome::diskFull, true},
        {"a file another program holds", [] { host::HoldFile(daysFile, true); }, SaveOutcome::inUse, true},
        {"ReplaceFileW: sharing violation", [] { host::FailReplaceFile(ERROR_SHARING_VIOLATION); },
         SaveOutcome::inUse, true},
        {"ReplaceFileW: old file not removed", [] { host::FailReplaceFile(ERROR_UNABLE_TO_REMOVE_REPLACED); },
         SaveOutcome::failed, true},
        {"ReplaceFileW: new file not moved", [] { host::FailReplaceFile(ERROR_UNABLE_TO_MOVE_REPLACEMENT); },
         SaveOutcome::failed, true},
        // The old file is already under the backup's name: it is put back.
        {"ReplaceFileW: old file renamed, new file not moved",
         [] { host::FailReplaceFile(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2); }, SaveOutcome::failed, false},
        {"a read-only backup", [] { host::MakeReadOnly(backupFile, true); }, SaveOutcome::failed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(old);
        host::PutFile(backupFile, earlierBackup);
        c.setUp();
        const DaysFileState before = State().daysFile;
        EXPECT_EQ(Save({DaysChange::add, 0, MakeUserDay(solar, false, 0, 5, 5, u"어린이날", red)}), c.outcome);
        host::HoldFile(daysFile, false);
        EXPECT_EQ(host::FileBytes(daysFile), old);
        EXPECT_EQ(host::FileBytes(backupFile), c.backupKept ? std::optional(earlierBackup) : std::nullopt);
        const std::vector<std::string> files = c.backupKept ? std::vector<std::string>{"days.bak", "days.txt"}
                                                            : std::vector<std::string>{"days.txt"};
        EXPECT_EQ(FilesInFolder(), files);
        EXPECT_EQ(Names(), std::vector<std::u16string>{u"결혼"});
        EXPECT_EQ(State().daysFile.writeTime, before.writeTime);
        EXPECT_NE(SaveOutcomeText(c.outcome)[0], u'\0');
    }
}

// Where the program reads no further (past 64 KiB or 500 days), or the
// window's line holds no day, nothing is written.
TEST_F(DaysSave, WritesNothingItCouldNotReadBack) {
    std::string full;
    for (int i = 0; i < 500; ++i) full += "1-1\n";
    std::string large(maxDaysFileBytes - 5, '#');
    large += "\n1-1\n";
    struct Case {
        const char* what;
        std::string old;
        DaysEdit edit;
        SaveOutcome outcome;
    };
    const UserDay day = MakeUserDay(solar, false, 0, 5, 5, u"어린이날", red);
    const Case cases[] = {
        {"500 days", full, {DaysChange::add, 0, day}, SaveOutcome::tooLarge},
        {"past 64 KiB", large, {DaysChange::add, 0, day}, SaveOutcome::tooLarge},
        {"a file of more than 64 KiB", large + "2-2\n", {DaysChange::remove, 1, {}}, SaveOutcome::tooLarge},
        {"a comment's line", "# 1-1\n1-1\n", {DaysChange::replace, 1, day}, SaveOutcome::failed},
        {"a bad line", "2-30\n1-1\n", {DaysChange::remove, 1, {}}, SaveOutcome::failed},
        {"no such line", "1-1\n", {DaysChange::remove, 3, {}}, SaveOutcome::failed},
        {"a day the file cannot hold", "1-1\n",
         {DaysChange::add, 0, MakeUserDay(solar, false, 0, 2, 30, u"", red)}, SaveOutcome::failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.old);
        EXPECT_EQ(Save(c.edit), c.outcome);
        EXPECT_EQ(host::FileBytes(daysFile), c.old);
        EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"days.txt"});
    }
}

}  // namespace
