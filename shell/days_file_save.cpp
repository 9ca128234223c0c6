#include "shell/days_file_save.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/labels.h"
#include "shell/draw_text.h"
#include "shell/program_state.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// The new file is written beside the old one, so that ReplaceFileW moves it
// within one volume.
constexpr std::u16string_view newFileName = u"days.tmp";
constexpr std::u16string_view backupFileName = u"days.bak";

bool MakePaths(DaysSavePaths& paths) {
    return DaysPath(paths.folder, {}, true) && DaysPath(paths.file, daysFileName, true) &&
           DaysPath(paths.newFile, newFileName, true) && DaysPath(paths.backup, backupFileName, true);
}

bool AsExpected(const DaysFileState& now, const DaysFileState& expected) {
    return now.present == expected.present &&
           (!now.present || (now.writeTime == expected.writeTime && now.size == expected.size));
}

bool IsReadOnly(const DaysPathBuffer& path) {
    const DWORD attributes = GetFileAttributesW(AsWide(path.data()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

SaveOutcome OutcomeOfError(DWORD error, const DaysPathBuffer& file) {
    switch (error) {
        case ERROR_ACCESS_DENIED: return IsReadOnly(file) ? SaveOutcome::readOnly : SaveOutcome::failed;
        case ERROR_WRITE_PROTECT: return SaveOutcome::readOnly;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return SaveOutcome::diskFull;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return SaveOutcome::inUse;
        default: return SaveOutcome::failed;
    }
}

struct Outcome {
    SaveOutcome outcome;
    std::size_t size;  // of what was read or made, when saved
};

// The file's bytes as they are, all of them (a file the program reads only
// in part is never written: its tail would be lost from view).
Outcome ReadOld(const DaysSavePaths& paths, std::uint64_t size, std::span<std::uint8_t> room) {
    if (size > room.size()) return {SaveOutcome::tooLarge, 0};
    const HANDLE file = CreateFileW(AsWide(paths.file.data()), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {OutcomeOfError(GetLastError(), paths.file), 0};
    DWORD got = 0;
    const BOOL read = ReadFile(file, room.data(), static_cast<DWORD>(room.size()), &got, nullptr);
    const DWORD error = read ? 0 : GetLastError();
    CloseHandle(file);
    if (!read) return {OutcomeOfError(error, paths.file), 0};
    // Another size than the look saw: changed between the two.
    if (got != size) return {SaveOutcome::changedOnDisk, 0};
    return {SaveOutcome::saved, got};
}

// Reads bytes of a days file into a list, as the program reads the file.
bool ReadDays(Bytes bytes, DaysSaveRoom& room, UserDayList& list) {
    const auto length = DaysFileText(bytes, room.text);
    if (!length) return false;
    ParseUserDays({room.text.data(), *length}, false, list);
    return true;
}

bool HasDayOnLine(const UserDayList& list, std::int32_t line) {
    for (std::size_t i = 0; i < list.count; ++i) {
        if (list.days[i].line == line) return true;
    }
    return false;
}

// The line in the ANSI code page; nullopt where a character has none
// there (the converter would put its default character in its place).
std::optional<std::size_t> InCodePage(std::u16string_view line, std::span<std::uint8_t> out) {
    if (line.empty()) return 0;
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, AsWide(line.data()), static_cast<int>(line.size()),
                                           reinterpret_cast<char*>(out.data()), static_cast<int>(out.size()),
                                           nullptr, &usedDefault);
    if (length <= 0 || usedDefault) return std::nullopt;
    return static_cast<std::size_t>(length);
}

// The new file's bytes in room.edited, checked by reading them back: they
// must hold the old days with the edit made. `toUtf8`: the whole text as
// UTF-8 with its mark first.
Outcome MakeNewFile(const DaysEdit& edit, Bytes old, std::u16string_view line, const UserDay& written,
                    bool toUtf8, DaysSaveRoom& room) {
    DaysEncoding encoding = DaysEncodingOf(old);
    if (toUtf8) {
        const auto length = DaysFileText(old, room.text);
        const auto size = length ? WriteUtf8File({room.text.data(), *length}, room.rewritten) : std::nullopt;
        if (!size) return {length ? SaveOutcome::tooLarge : SaveOutcome::failed, 0};
        old = Bytes(room.rewritten.data(), *size);
        encoding = DaysEncoding::utf8WithMark;
    }
    std::array<std::uint8_t, maxDayLineLength * 4> lineBytes;
    const auto lineSize = encoding == DaysEncoding::codePage ? InCodePage(line, lineBytes)
                                                             : EncodeDaysText(line, encoding, lineBytes);
    if (!lineSize) return {SaveOutcome::needsUtf8, 0};
    const auto size = EditDaysBytes(old, encoding, edit.change, edit.line,
                                    Bytes(lineBytes.data(), *lineSize), room.edited);
    if (!size) return {SaveOutcome::tooLarge, 0};
    const Bytes edited(room.edited.data(), *size);
    if (ReadDays(edited, room, room.after) && ReadsAsEdited(room.before, room.after, edit, written)) {
        return {SaveOutcome::saved, *size};
    }
    // Bytes of the code page that would read as another text (as UTF-8):
    // only a file in UTF-8 with its mark can hold the line for sure.
    return {encoding == DaysEncoding::codePage ? SaveOutcome::needsUtf8 : SaveOutcome::failed, 0};
}

// Writes the bytes to the new file and flushes them to the disk. The
// error, or 0; a new file that could not be written whole is removed.
DWORD WriteNewFile(const DaysSavePaths& paths, Bytes bytes) {
    const HANDLE file = CreateFileW(AsWide(paths.newFile.data()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError();
    DWORD written = 0;
    const bool wrote = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size();
    DWORD error = wrote ? 0 : GetLastError();
    if (wrote && !FlushFileBuffers(file)) error = GetLastError();
    if (!wrote && error == 0) error = ERROR_HANDLE_DISK_FULL;  // a short write: no room for the rest
    CloseHandle(file);
    if (error != 0) DeleteFileW(AsWide(paths.newFile.data()));
    return error;
}

// Puts the new file in place of the old one (kept as days.bak), or where
// there was none. A file that appeared meanwhile is not replaced.
SaveOutcome PutInPlace(const DaysSavePaths& paths, bool replacing) {
    const auto file = AsWide(paths.file.data());
    const auto newFile = AsWide(paths.newFile.data());
    if (!replacing) {
        if (MoveFileExW(newFile, file, MOVEFILE_WRITE_THROUGH)) return SaveOutcome::saved;
        const DWORD error = GetLastError();
        DeleteFileW(newFile);
        return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? SaveOutcome::changedOnDisk
                                                                           : OutcomeOfError(error, paths.file);
    }
    if (ReplaceFileW(file, newFile, AsWide(paths.backup.data()), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
        return SaveOutcome::saved;
    }
    const DWORD error = GetLastError();
    // The old file was moved to the backup's name but the new one could not
    // take its place: the old one goes back.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) MoveFileExW(AsWide(paths.backup.data()), file, 0);
    DeleteFileW(newFile);
    return OutcomeOfError(error, paths.file);
}

struct OutcomeText {
    SaveOutcome outcome;
    const char16_t* text;
};
constexpr OutcomeText outcomeTexts[] = {
    {SaveOutcome::saved, u""},
    {SaveOutcome::changedOnDisk, daysChangedOnDiskText},
    {SaveOutcome::needsUtf8, daysNeedUtf8Text},
    {SaveOutcome::readOnly, daysReadOnlyText},
    {SaveOutcome::diskFull, daysDiskFullText},
    {SaveOutcome::inUse, daysInUseText},
    {SaveOutcome::failed, daysSaveFailedText},
    {SaveOutcome::tooLarge, daysTooLargeText},
};

constexpr bool OutcomeTextsInOrder() {
    for (std::size_t i = 0; i < std::size(outcomeTexts); ++i) {
        if (static_cast<std::size_t>(outcomeTexts[i].outcome) != i) return false;
    }
    return std::size(outcomeTexts) == static_cast<std::size_t>(SaveOutcome::tooLarge) + 1;
}
static_assert(OutcomeTextsInOrder(), "one text for each SaveOutcome, in its order");

SaveOutcome Save(const DaysEdit& edit, const DaysFileState& expected, bool rewriteAsUtf8,
                 const DaysSavePaths& paths, DaysSaveRoom& room) {
    const DaysFileState now = LookAtDaysFile(paths.file);
    if (!AsExpected(now, expected)) return SaveOutcome::changedOnDisk;
    if (now.present && IsReadOnly(paths.file)) return SaveOutcome::readOnly;

    Bytes old;
    if (now.present) {
        const Outcome read = ReadOld(paths, now.size, room.old);
        if (read.outcome != SaveOutcome::saved) return read.outcome;
        old = Bytes(room.old.data(), read.size);
    } else {
        const std::u8string_view start = DaysFileTemplate();
        old = Bytes(reinterpret_cast<const std::uint8_t*>(start.data()), start.size());
    }
    if (!ReadDays(old, room, room.before)) return SaveOutcome::failed;
    if (edit.change == DaysChange::add && room.before.count == maxUserDays) return SaveOutcome::tooLarge;
    if (edit.change != DaysChange::add && !HasDayOnLine(room.before, edit.line)) return SaveOutcome::failed;

    // The line, and the day it reads as (its name as the file holds it).
    std::array<char16_t, maxDayLineLength> line{};
    std::size_t lineLength = 0;
    UserDay written{};
    if (edit.change != DaysChange::remove) {
        lineLength = WriteDayLine(edit.day, line);
        if (lineLength == 0) return SaveOutcome::failed;
        ParseUserDays({line.data(), lineLength}, false, room.after);
        if (room.after.count != 1) return SaveOutcome::failed;
        written = room.after.days[0];
    }
    const std::u16string_view lineText(line.data(), lineLength);
    Outcome made = MakeNewFile(edit, old, lineText, written, false, room);
    if (made.outcome == SaveOutcome::needsUtf8 && rewriteAsUtf8) {
        made = MakeNewFile(edit, old, lineText, written, true, room);
    }
    if (made.outcome != SaveOutcome::saved) return made.outcome;

    if (!now.present && !CreateDirectoryW(AsWide(paths.folder.data()), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS) {
        return OutcomeOfError(GetLastError(), paths.file);
    }
    if (const DWORD error = WriteNewFile(paths, Bytes(room.edited.data(), made.size))) {
        return OutcomeOfError(error, paths.file);
    }
    // The last look before the old file is replaced: an editor may have
    // saved it while this one was made.
    if (!AsExpected(LookAtDaysFile(paths.file), expected)) {
        DeleteFileW(AsWide(paths.newFile.data()));
        return SaveOutcome::changedOnDisk;
    }
    return PutInPlace(paths, now.present);
}

}  // namespace

SaveOutcome SaveDaysEdit(const DaysEdit& edit, const DaysFileState& expected, bool rewriteAsUtf8,
                         ProgramState& state) {
    DaysSavePaths& paths = state.daysSave.paths;
    if (!MakePaths(paths)) return SaveOutcome::failed;
    const SaveOutcome outcome = Save(edit, expected, rewriteAsUtf8, paths, state.daysSave);
    if (outcome == SaveOutcome::saved) ReloadUserDaysFile(state);
    return outcome;
}

const char16_t* SaveOutcomeText(SaveOutcome outcome) {
    const auto index = static_cast<std::size_t>(outcome);
    return index < std::size(outcomeTexts) ? outcomeTexts[index].text : daysSaveFailedText;
}
