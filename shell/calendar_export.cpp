#include "shell/calendar_export.h"

#include <string_view>

#include "core/command_line.h"
#include "core/labels.h"
#include "core/text_format.h"
#include "shell/draw_text.h"
#include "shell/program_state.h"

namespace {

// The file's bytes go straight to the temporary file; the first error is kept.
struct FileSink {
    HANDLE file;
    DWORD error;
};

bool WriteToFile(void* context, std::span<const std::uint8_t> bytes) noexcept {
    auto& sink = *static_cast<FileSink*>(context);
    DWORD written = 0;
    if (!WriteFile(sink.file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        sink.error = GetLastError();
        return false;
    }
    if (written != bytes.size()) {
        sink.error = ERROR_HANDLE_DISK_FULL;
        return false;
    }
    return true;
}

// A new file beside the chosen one, "<name>.sorelan-N.tmp": never one that
// is there already, which may be someone's.
HANDLE CreateTemporaryFile(ExportRoom& room, DWORD& error) {
    constexpr std::int32_t tries = 10;
    for (std::int32_t n = 0; n < tries; ++n) {
        TextWriter name(room.temporary);
        name.Text(room.path.data()).Text(u".sorelan-").Int(n).Text(u".tmp");
        if (!name.Fits()) {
            error = ERROR_FILENAME_EXCED_RANGE;
            return INVALID_HANDLE_VALUE;
        }
        const HANDLE file = CreateFileW(AsWide(room.temporary.data()), GENERIC_WRITE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            error = 0;
            return file;
        }
        error = GetLastError();
        if (error != ERROR_FILE_EXISTS) return INVALID_HANDLE_VALUE;
    }
    return INVALID_HANDLE_VALUE;
}

// From today's year; every event stamped with the time now, in UTC.
ExportRequest RequestNow(bool holidays) {
    SYSTEMTIME local{};
    SYSTEMTIME utc{};
    GetLocalTime(&local);
    GetSystemTime(&utc);
    return ExportFrom({local.wYear, local.wMonth, local.wDay},
                      {{utc.wYear, utc.wMonth, utc.wDay}, utc.wHour, utc.wMinute, utc.wSecond}, holidays);
}

// `/export`: the days file read now, as the window would read it. While
// another program holds it (an editor saving) it is tried again, for up
// to five seconds.
int ExportFromCommandLine(ProgramState& state, bool holidays) {
    constexpr std::int32_t tries = 20;
    for (std::int32_t tried = 1; !state.daysFile.read; ++tried) {
        CheckUserDaysFile(nullptr, state);
        if (state.daysFile.read) break;
        if (tried == tries) return exportDaysFileBusy;
        Sleep(250);
    }
    ExportCounts counts{};
    const DWORD error = WriteCalendarFile(state.exportRoom, state.display.userDays, RequestNow(holidays), counts);
    return error == 0 ? exportDone : exportNotWritten;
}

// "<path>\n\n2026년부터 2036년까지 기념일 12개, 공휴일 183개를 넣었습니다.", then
// the days file's problems.
void TellExported(HWND hwnd, ExportRoom& room, const UserDayList& days, const ExportRequest& request,
                  const ExportCounts& counts) {
    TextWriter out(room.message);
    out.Text(exportedText).Text(u"\n\n").Text(room.path.data()).Text(u"\n\n");
    out.Int(request.firstYear).Text(exportFromYearText).Int(request.lastYear).Text(exportToYearText);
    out.Text(exportDaysText).Int(counts.userDays).Text(exportCountSuffix);
    if (request.holidays) out.Text(exportHolidaysText).Int(counts.holidays).Text(exportCountSuffix);
    out.Text(exportPutInText);
    if (days.problemCount > 0) {
        out.Text(u"\n\n");
        const std::size_t used = std::u16string_view(room.message.data()).size();
        WriteDayProblems(std::span(room.message).subspan(used), days);
    }
    MessageBoxW(hwnd, AsWide(room.message.data()), AsWide(exportTitle), MB_OK | MB_ICONINFORMATION);
}

void TellNotExported(HWND hwnd, ExportRoom& room, std::u16string_view what, DWORD error) {
    TextWriter out(room.message);
    out.Text(what).Text(u"\n\n").Text(room.path.data());
    if (error != 0) out.Text(u"\n").Text(errorCodeText).Int(static_cast<std::int32_t>(error));
    MessageBoxW(hwnd, AsWide(room.message.data()), AsWide(exportTitle), MB_OK | MB_ICONWARNING);
}

// The file types of the dialog: the first puts the public holidays in.
constexpr DWORD withHolidaysType = 1;

// Sorelan.ics in the user's Documents (where Windows knows it); false when
// the user cancelled, or the dialog could not open (then told).
bool AskWhereToSave(HWND hwnd, ExportRoom& room, bool& holidays) {
    TextWriter(room.path).Text(exportFileName);
    // The folder goes in the temporary path's room until the file is written.
    PathBuffer& folder = room.temporary;
    folder[0] = u'\0';
    if (SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, AsWide(folder.data())) != S_OK) {
        folder[0] = u'\0';
    }
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = hwnd;
    dialog.lpstrFilter = AsWide(exportFileTypes);
    dialog.nFilterIndex = withHolidaysType;
    dialog.lpstrFile = AsWide(room.path.data());
    dialog.nMaxFile = static_cast<DWORD>(room.path.size());
    dialog.lpstrInitialDir = folder[0] != u'\0' ? AsWide(folder.data()) : nullptr;
    dialog.lpstrTitle = AsWide(exportCalendarTitle);
    dialog.lpstrDefExt = AsWide(u"ics");
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&dialog)) {
        if (const DWORD error = CommDlgExtendedError()) {
            room.path[0] = u'\0';
            TellNotExported(hwnd, room, noSaveDialogText, error);
        }
        return false;
    }
    holidays = dialog.nFilterIndex == withHolidaysType;
    return true;
}

}  // namespace

std::optional<int> RunCommandLine(ProgramState& state) {
    const auto* line = reinterpret_cast<const char16_t*>(GetCommandLineW());
    const CommandLine read = ReadCommandLine(line != nullptr ? line : u"", state.exportRoom.path);
    switch (read.request) {
        case StartRequest::window:
            return std::nullopt;
        case StartRequest::exportFile:
            return ExportFromCommandLine(state, read.holidays);
        case StartRequest::badArguments:
            break;
    }
    return exportBadArguments;
}

DWORD WriteCalendarFile(ExportRoom& room, const UserDayList& days, const ExportRequest& request,
                        ExportCounts& counts) {
    DWORD error = 0;
    const HANDLE file = CreateTemporaryFile(room, error);
    if (file == INVALID_HANDLE_VALUE) return error != 0 ? error : ERROR_FILE_EXISTS;
    FileSink sink{file, 0};
    ContentLineWriter out(room.bytes, {&sink, WriteToFile});
    if (!WriteCalendar(days, request, out, counts)) error = sink.error != 0 ? sink.error : ERROR_WRITE_FAULT;
    if (error == 0 && !FlushFileBuffers(file)) error = GetLastError();
    if (!CloseHandle(file) && error == 0) error = GetLastError();
    if (error == 0 && !MoveFileExW(AsWide(room.temporary.data()), AsWide(room.path.data()),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    if (error != 0) DeleteFileW(AsWide(room.temporary.data()));
    return error;
}

void ExportCalendarFromMenu(HWND hwnd) {
    ProgramState& state = MainProgramState();
    ExportRoom& room = state.exportRoom;
    bool holidays = true;
    if (!AskWhereToSave(hwnd, room, holidays)) return;
    const ExportRequest request = RequestNow(holidays);
    ExportCounts counts{};
    if (const DWORD error = WriteCalendarFile(room, state.display.userDays, request, counts)) {
        TellNotExported(hwnd, room, notExportedText, error);
        return;
    }
    TellExported(hwnd, room, state.display.userDays, request, counts);
}
