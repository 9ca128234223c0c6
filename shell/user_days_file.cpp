#include "shell/user_days_file.h"

#include <array>
#include <string_view>

#include "core/labels.h"
#include "core/text_format.h"
#include "shell/draw_text.h"
#include "shell/program_state.h"

namespace {

// %APPDATA% from the environment, where every Windows session has it, else
// from the shell (which answers only up to MAX_PATH); 0 when neither knows.
std::size_t AppDataPath(DaysPathBuffer& path) {
    const auto room = static_cast<DWORD>(path.size());
    const DWORD length = GetEnvironmentVariableW(AsWide(u"APPDATA"), AsWide(path.data()), room);
    if (length > 0 && length < room) return length;
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, AsWide(path.data())) == S_OK) {
        return std::u16string_view(path.data()).size();
    }
    return 0;
}

// Reads up to 64 KiB and parses it; a file that cannot be opened or read,
// or whose text cannot be converted, gives the defaults with that problem.
// False while another program holds the file without sharing it (an
// editor saving) or a part of it locked: the caller tries again later.
bool ReadDaysFile(const DaysPathBuffer& path, std::uint64_t size, DaysFileReading& room,
                  UserDayList& list) {
    // Shared for writing and deleting too, so that no editor's save fails
    // because of us.
    const HANDLE file = CreateFileW(AsWide(path.data()), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION) return false;
        // Gone between the look and the open: no file, as at the next look.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            UseDefaultDays(list);
        } else {
            UseDefaultDaysBecause(DayProblem::unreadableFile, list);
        }
        return true;
    }
    DWORD got = 0;
    const BOOL read = ReadFile(file, room.bytes.data(), static_cast<DWORD>(room.bytes.size()), &got, nullptr);
    const DWORD readError = read ? 0 : GetLastError();
    CloseHandle(file);
    if (!read) {
        if (readError == ERROR_LOCK_VIOLATION) return false;
        UseDefaultDaysBecause(DayProblem::unreadableFile, list);
        return true;
    }
    const bool cutShort = got == room.bytes.size() && size > got;
    const auto length = DaysFileText(WholeLines({room.bytes.data(), got}, cutShort), room.text);
    if (!length) {
        UseDefaultDaysBecause(DayProblem::unknownEncoding, list);
        return true;
    }
    ParseUserDays({room.text.data(), *length}, cutShort, list);
    return true;
}

// Tells what could not be done with the file: the text, the path and the
// system's error code (none when 0).
void SayAboutDaysFile(HWND hwnd, std::u16string_view what, const DaysPathBuffer& path, DWORD error) {
    std::array<char16_t, 1200> text;
    TextWriter out(text);
    out.Text(what).Text(u"\n\n").Text(path.data());
    if (error != 0) out.Text(u"\n").Text(errorCodeText).Int(static_cast<std::int32_t>(error));
    MessageBoxW(hwnd, AsWide(text.data()), AsWide(daysFileTitle), MB_OK | MB_ICONWARNING);
}

// Writes the template where there is no file; an existing file is never
// touched. The error, or 0. A template that could not be written whole is
// removed, so that half of it is never read as the user's list.
DWORD CreateTemplate(const DaysPathBuffer& path) {
    const HANDLE file = CreateFileW(AsWide(path.data()), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_EXISTS ? 0 : error;
    }
    const std::u8string_view bytes = DaysFileTemplate();
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    const DWORD error = wrote ? ERROR_HANDLE_DISK_FULL : GetLastError();
    CloseHandle(file);
    if (wrote && written == bytes.size()) return 0;
    DeleteFileW(AsWide(path.data()));
    return error;
}

// The shell's "open" for a text file: the user's own editor. The thread
// makes its own path: nothing of the caller's stack outlives the call. The
// shell's verbs may use COM, which each thread readies for itself; the
// open completes before the thread ends (no asynchronous part left to a
// thread that is gone). A failure goes to the window as a message.
DWORD WINAPI OpenInEditor(LPVOID owner) {
    const auto hwnd = static_cast<HWND>(owner);
    DaysPathBuffer path;
    DWORD error = ERROR_FILENAME_EXCED_RANGE;
    if (DaysPath(path, daysFileName, false)) {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        SHELLEXECUTEINFOW open{};
        open.cbSize = sizeof open;
        open.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
        open.hwnd = hwnd;
        open.lpVerb = AsWide(u"open");
        open.lpFile = AsWide(path.data());
        open.nShow = SW_SHOWNORMAL;
        error = ShellExecuteExW(&open) ? 0 : GetLastError();
        if (SUCCEEDED(com)) CoUninitialize();
    }
    if (error != 0) PostMessageA(hwnd, editorFailedMessage, error, 0);
    return 0;
}

}  // namespace

bool DaysPath(DaysPathBuffer& path, std::u16string_view file, bool prefixed) {
    DaysPathBuffer appData;
    const std::u16string_view folder(appData.data(), AppDataPath(appData));
    const bool network = folder.starts_with(u"\\\\");
    TextWriter out(path);
    if (prefixed) out.Text(network ? u"\\\\?\\UNC" : u"\\\\?\\");
    out.Text(prefixed && network ? Slice(folder, 1) : folder).Text(u"\\Sorelan");
    if (!file.empty()) out.Text(u"\\").Text(file);
    return !folder.empty() && std::u16string_view(path.data()).size() + 1 < path.size();
}

constexpr DaysFileState noFile{true, false, 0, 0, false, false};

DaysFileState LookAtDaysFile(const DaysPathBuffer& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    const bool present = GetFileAttributesExW(AsWide(path.data()), GetFileExInfoStandard, &data) &&
                         (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (!present) return noFile;
    const FILETIME& written = data.ftLastWriteTime;
    return {true, true, std::uint64_t{written.dwHighDateTime} << 32 | written.dwLowDateTime,
            std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow, false, false};
}

std::optional<std::size_t> DaysFileText(std::span<const std::uint8_t> bytes, std::span<char16_t> text) {
    if (const auto length = DecodeDaysFile(bytes, text)) return length;
    // Neither UTF-8 nor UTF-16: the system's ANSI code page (949 on a
    // Korean Windows, where older Notepad saves in it).
    const int length = MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), AsWide(text.data()),
                                           static_cast<int>(text.size()));
    if (length <= 0) return std::nullopt;
    return static_cast<std::size_t>(length);
}

namespace {

// Reads the file as it is now into the list, unless it is as last read and
// `always` is false; false while another program holds it.
bool ReadIfChanged(ProgramState& state, bool always) {
    DaysPathBuffer path;
    DaysFileState now = DaysPath(path, daysFileName, true) ? LookAtDaysFile(path) : noFile;
    DaysFileState& last = state.daysFile;
    UserDayList& days = state.display.userDays;
    if (!always && last.read && last.present == now.present && last.writeTime == now.writeTime &&
        last.size == now.size) {
        return false;
    }
    if (!now.present) {
        UseDefaultDays(days);
    } else if (!ReadDaysFile(path, now.size, state.daysFileReading, days)) {
        return false;
    }
    now.tellingProblems = last.tellingProblems;
    now.problemsUntold = last.problemsUntold;
    last = now;
    MarkShownMonth(state.display);
    return true;
}

}  // namespace

void CheckUserDaysFile(HWND hwnd, ProgramState& state) {
    if (!ReadIfChanged(state, false)) return;
    DaysFileState& last = state.daysFile;
    last.problemsUntold = state.display.userDays.problemCount > 0;
    if (last.problemsUntold) PostMessageA(hwnd, tellDayProblemsMessage, 0, 0);
}

void ReloadUserDaysFile(ProgramState& state) { ReadIfChanged(state, true); }

void TellDayProblems(HWND hwnd, ProgramState& state) {
    DaysFileState& file = state.daysFile;
    if (file.tellingProblems) return;
    file.tellingProblems = true;
    while (file.problemsUntold) {
        file.problemsUntold = false;
        std::array<char16_t, 2048> text;
        WriteDayProblems(text, state.display.userDays);
        MessageBoxW(hwnd, AsWide(text.data()), AsWide(daysFileTitle), MB_OK | MB_ICONWARNING);
    }
    file.tellingProblems = false;
}

void EditUserDays(HWND hwnd) {
    DaysPathBuffer folder;
    DaysPathBuffer path;
    if (!DaysPath(folder, {}, true)) {
        folder[0] = u'\0';
        SayAboutDaysFile(hwnd, noAppDataText, folder, 0);
        return;
    }
    // Where the file's name does not fit, nothing is made: a cut name would
    // be a file in the wrong place.
    if (!DaysPath(path, daysFileName, true)) {
        SayAboutDaysFile(hwnd, cannotCreateDaysText, folder, ERROR_FILENAME_EXCED_RANGE);
        return;
    }
    if (!CreateDirectoryW(AsWide(folder.data()), nullptr)) {
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
            SayAboutDaysFile(hwnd, cannotCreateDaysText, folder, error);
            return;
        }
    }
    if (const DWORD error = CreateTemplate(path)) {
        SayAboutDaysFile(hwnd, cannotCreateDaysText, path, error);
        return;
    }
    // On a thread of its own: the shell's "open" may wait for the editor to
    // be ready for input (up to half a minute under Wine), and the clock
    // must go on meanwhile. Where no thread can be made, here and now.
    const HANDLE thread = CreateThread(nullptr, 0, OpenInEditor, hwnd, 0, nullptr);
    if (thread == nullptr) {
        OpenInEditor(hwnd);
    } else {
        CloseHandle(thread);
    }
}

void TellEditorFailed(HWND hwnd, DWORD error) {
    DaysPathBuffer path;
    if (!DaysPath(path, daysFileName, false)) path[0] = u'\0';
    SayAboutDaysFile(hwnd, cannotOpenDaysText, path, error);
}
