// Files and folders, the environment's %APPDATA%, the shell's folders
// (%APPDATA% and Documents) and "open", the Save As dialog, the command
// line, and the conversion from the ANSI code page: what the program's
// days file needs, as Windows does it. Paths compare without regard to the
// case of ASCII letters; "\\?\" in front (or "\\?\UNC\" for a network path)
// lets a path be longer than MAX_PATH, which fails without it; a file's
// write time is the system time of the last clock tick.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/host/host_world.h"

namespace host {
namespace detail {
namespace {

// The path as the file system compares it, or nullopt where Windows would
// refuse it for its length (a test's own paths may have any length).
std::optional<std::string> Key(std::u16string_view path, bool anyLength = false) {
    std::u16string plain(path);
    if (plain.starts_with(u"\\\\?\\UNC\\")) {
        plain = u"\\" + plain.substr(7);
    } else if (plain.starts_with(u"\\\\?\\")) {
        plain = plain.substr(4);
    } else if (plain.size() >= MAX_PATH && !anyLength) {
        return std::nullopt;
    }
    return Utf8(Folded(plain));
}

std::string ParentOf(const std::string& key) {
    const std::size_t slash = key.rfind('\\');
    return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

bool IsFolder(const std::string& key) {
    const auto found = world().files.find(key);
    return found != world().files.end() && found->second.folder;
}

std::uint64_t WriteTimeNow() {
    // FILETIME counts 100 ns from 1601; the offset does not matter here.
    return static_cast<std::uint64_t>(TickAtOrBefore(world().monotonicUs) + world().localShiftUs) * 10;
}

bool InReadOnlyFolder(const std::string& key) {
    for (const std::u16string& folder : world().machine.readOnlyFolders) {
        if (Key(folder, true) == ParentOf(key)) return true;
    }
    return false;
}

BOOL Fail(DWORD error) { return Failed(error, FALSE); }

DWORD AttributesOf(const File& file) {
    if (file.folder) return FILE_ATTRIBUTE_DIRECTORY;
    return file.readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
}
HANDLE FailToOpen(DWORD error) { return Failed(error, INVALID_HANDLE_VALUE); }

// The one handle threads get: they have ended by the time it is closed.
const HANDLE threadHandle = MakeHandle<HANDLE>(threadBase, 0);

}  // namespace

// The machine's files and folders at the start: %APPDATA%, and those the
// test lists (a name ending in a backslash is a folder).
void AddMachineFiles() {
    PutFolder(world().machine.appData);
    PutFolder(world().machine.documents);
    for (const std::u16string& name : world().machine.files) {
        if (!name.empty() && name.back() == u'\\') {
            PutFolder(name.substr(0, name.size() - 1));
        } else {
            PutFile(name, {});
        }
    }
}

}  // namespace detail

using namespace detail;

void PutFolder(const std::u16string& path) {
    const std::string key = *Key(path, true);
    for (std::size_t slash = key.find('\\', 3); slash != std::string::npos;
         slash = key.find('\\', slash + 1)) {
        world().files[key.substr(0, slash)].folder = true;
    }
    world().files[key].folder = true;
}

void PutFile(const std::u16string& path, const std::string& bytes) {
    PutFolder(path.substr(0, path.rfind(u'\\')));
    File& file = world().files[*Key(path, true)];
    file.bytes = bytes;
    file.writeTime = WriteTimeNow();
}

void RemoveFile(const std::u16string& path) { world().files.erase(*Key(path, true)); }

std::optional<std::string> FileBytes(const std::u16string& path) {
    const auto found = world().files.find(*Key(path, true));
    if (found == world().files.end() || found->second.folder) return std::nullopt;
    return found->second.bytes;
}

void HoldFile(const std::u16string& path, bool held) { world().files[*Key(path, true)].held = held; }

void DenyReading(const std::u16string& path) { world().files[*Key(path, true)].denied = true; }

void MakeReadOnly(const std::u16string& path, bool readOnly) {
    world().files[*Key(path, true)].readOnly = readOnly;
}

void SetDiskRoom(std::optional<std::size_t> bytes) { world().diskRoom = bytes; }
void FailReplaceFile(DWORD error) { world().replaceFileError = error; }
void FailMove(DWORD error) { world().moveError = error; }
void FailFlush(DWORD error) { world().flushError = error; }
void WhenFlushed(std::function<void()> action) { world().whenFlushed = std::move(action); }

std::vector<std::string> FilesIn(const std::u16string& folder) {
    const std::string prefix = *Key(folder, true) + "\\";
    std::vector<std::string> names;
    for (const auto& [key, file] : world().files) {
        if (!file.folder && key.starts_with(prefix) && key.find('\\', prefix.size()) == std::string::npos) {
            names.push_back(key.substr(prefix.size()));
        }
    }
    return names;
}

const std::vector<ShellOpen>& ShellOpens() { return world().shellOpens; }

}  // namespace host

using namespace host;
using namespace host::detail;

HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD, SECURITY_ATTRIBUTES*, DWORD creation, DWORD,
                   HANDLE) {
    const HostCall inHost("CreateFileW", name,
                          creation == CREATE_NEW      ? "new"
                          : creation == CREATE_ALWAYS ? "always"
                                                      : "existing");
    const auto key = Key(name);
    if (!key) return FailToOpen(ERROR_FILENAME_EXCED_RANGE);
    auto& files = world().files;
    const auto found = files.find(*key);
    const bool exists = found != files.end();
    const bool writing = (access & GENERIC_WRITE) != 0;
    if (!IsFolder(ParentOf(*key))) return FailToOpen(ERROR_PATH_NOT_FOUND);
    if (exists && found->second.folder) return FailToOpen(ERROR_ACCESS_DENIED);
    if (creation == CREATE_NEW || (creation == CREATE_ALWAYS && !exists)) {
        if (exists) return FailToOpen(ERROR_FILE_EXISTS);
        if (!world().machine.appDataWritable || InReadOnlyFolder(*key)) return FailToOpen(ERROR_ACCESS_DENIED);
        files[*key].writeTime = WriteTimeNow();
    } else if (!exists) {
        return FailToOpen(ERROR_FILE_NOT_FOUND);
    } else if (found->second.held) {
        return FailToOpen(ERROR_SHARING_VIOLATION);
    } else if (found->second.denied || (writing && found->second.readOnly)) {
        return FailToOpen(ERROR_ACCESS_DENIED);
    } else if (creation == CREATE_ALWAYS) {
        found->second.bytes.clear();
        found->second.writeTime = WriteTimeNow();
    }
    const auto handle = MakeHandle<HANDLE>(fileBase, world().filesOpened++);
    world().openFiles[reinterpret_cast<std::uintptr_t>(handle)] = {*key, writing, 0};
    return handle;
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, OVERLAPPED*) {
    const HostCall inHost;
    const auto open = world().openFiles.find(reinterpret_cast<std::uintptr_t>(handle));
    if (open == world().openFiles.end() || open->second.forWriting) return Fail(ERROR_ACCESS_DENIED);
    const std::string& bytes = world().files[open->second.path].bytes;
    const std::size_t count = std::min<std::size_t>(toRead, bytes.size() - open->second.position);
    std::memcpy(buffer, bytes.data() + open->second.position, count);
    open->second.position += count;
    *read = static_cast<DWORD>(count);
    return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD written, OVERLAPPED*) {
    const HostCall inHost;
    const auto open = world().openFiles.find(reinterpret_cast<std::uintptr_t>(handle));
    if (open == world().openFiles.end() || !open->second.forWriting) return Fail(ERROR_ACCESS_DENIED);
    File& file = world().files[open->second.path];
    std::optional<std::size_t>& room = world().diskRoom;
    const std::size_t fits = room ? std::min<std::size_t>(*room, toWrite) : toWrite;
    file.bytes.append(static_cast<const char*>(buffer), fits);
    file.writeTime = WriteTimeNow();
    *written = static_cast<DWORD>(fits);
    if (room) *room -= fits;
    return fits == toWrite ? TRUE : Fail(ERROR_DISK_FULL);
}

BOOL FlushFileBuffers(HANDLE handle) {
    const HostCall inHost("FlushFileBuffers");
    const auto open = world().openFiles.find(reinterpret_cast<std::uintptr_t>(handle));
    if (open == world().openFiles.end()) return Fail(ERROR_INVALID_HANDLE);
    if (!open->second.forWriting) return Fail(ERROR_ACCESS_DENIED);
    if (world().whenFlushed) world().whenFlushed();
    return world().flushError == 0 ? TRUE : Fail(world().flushError);
}

BOOL ReplaceFileW(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD, void*, void*) {
    const HostCall inHost("ReplaceFileW", replaced, replacement, backup);
    const auto target = Key(replaced);
    const auto source = Key(replacement);
    const auto kept = backup != nullptr ? Key(backup) : std::nullopt;
    if (!target || !source || (backup != nullptr && !kept)) return Fail(ERROR_FILENAME_EXCED_RANGE);
    auto& files = world().files;
    const auto old = files.find(*target);
    const auto now = files.find(*source);
    if (old == files.end() || now == files.end() || old->second.folder || now->second.folder) {
        return Fail(ERROR_FILE_NOT_FOUND);
    }
    if (old->second.held) return Fail(ERROR_SHARING_VIOLATION);
    if (old->second.readOnly) return Fail(ERROR_ACCESS_DENIED);
    if (kept && files.contains(*kept) && (files[*kept].readOnly || files[*kept].folder)) {
        return Fail(ERROR_UNABLE_TO_REMOVE_REPLACED);
    }
    const DWORD error = world().replaceFileError;
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 && kept) {
        File moved = old->second;
        files.erase(old);
        files[*kept] = moved;
    }
    if (error != 0) return Fail(error);
    File put = now->second;
    if (kept) files[*kept] = old->second;
    files.erase(*source);
    files[*target] = put;
    return TRUE;
}

bool IsOpen(const std::string& key) {
    for (const auto& [handle, open] : world().openFiles) {
        if (open.path == key) return true;
    }
    return false;
}

// As Windows moves: the source must not be open, the target may be
// replaced only when asked and only if it is a file nobody holds and the
// user may change; the target's folder must be there.
BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
    const HostCall inHost("MoveFileExW", from, to, flags);
    const auto source = Key(from);
    const auto target = Key(to);
    if (!source || !target) return Fail(ERROR_FILENAME_EXCED_RANGE);
    auto& files = world().files;
    const auto moving = files.find(*source);
    if (moving == files.end()) return Fail(ERROR_FILE_NOT_FOUND);
    if (!IsFolder(ParentOf(*target))) return Fail(ERROR_PATH_NOT_FOUND);
    if (moving->second.held || IsOpen(*source)) return Fail(ERROR_SHARING_VIOLATION);
    if (world().moveError != 0) return Fail(world().moveError);
    if (const auto there = files.find(*target); there != files.end() && *target != *source) {
        if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) return Fail(ERROR_ALREADY_EXISTS);
        if (there->second.readOnly || there->second.held || there->second.denied || there->second.folder) {
            return Fail(ERROR_ACCESS_DENIED);
        }
    }
    File moved = moving->second;
    files.erase(moving);
    files[*target] = moved;
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    const HostCall inHost;
    if (handle == threadHandle) return TRUE;
    return world().openFiles.erase(reinterpret_cast<std::uintptr_t>(handle)) == 1 ? TRUE
                                                                                  : Fail(ERROR_INVALID_HANDLE);
}

HANDLE CreateThread(SECURITY_ATTRIBUTES*, std::size_t, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD, DWORD*) {
    const HostCall inHost("CreateThread");
    {
        // A new thread: COM not readied on it yet.
        const ProgramCall program;
        const int comOnCaller = std::exchange(world().comReadied, 0);
        world().onWorkerThread = true;
        start(parameter);
        world().onWorkerThread = false;
        world().comReadied = comOnCaller;
    }
    return threadHandle;
}

BOOL DeleteFileW(LPCWSTR name) {
    const HostCall inHost("DeleteFileW", name);
    const auto key = Key(name);
    const auto found = key ? world().files.find(*key) : world().files.end();
    if (found == world().files.end()) return Fail(ERROR_FILE_NOT_FOUND);
    if (found->second.readOnly) return Fail(ERROR_ACCESS_DENIED);
    if (found->second.held) return Fail(ERROR_SHARING_VIOLATION);
    world().files.erase(found);
    return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR name) {
    const HostCall inHost("GetFileAttributesW", name);
    const auto key = name != nullptr ? Key(name) : std::nullopt;
    const auto found = key ? world().files.find(*key) : world().files.end();
    if (found == world().files.end()) {
        return Failed(ERROR_FILE_NOT_FOUND, INVALID_FILE_ATTRIBUTES);
    }
    return AttributesOf(found->second);
}

BOOL GetFileAttributesExW(LPCWSTR name, GET_FILEEX_INFO_LEVELS, LPVOID information) {
    const HostCall inHost("GetFileAttributesExW", name);
    const auto key = Key(name);
    if (!key) return Fail(ERROR_FILENAME_EXCED_RANGE);
    const auto found = world().files.find(*key);
    if (found == world().files.end()) {
        return Fail(IsFolder(ParentOf(*key)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    }
    const File& file = found->second;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    data.dwFileAttributes = AttributesOf(file);
    data.ftLastWriteTime = {static_cast<DWORD>(file.writeTime), static_cast<DWORD>(file.writeTime >> 32)};
    data.nFileSizeLow = static_cast<DWORD>(file.bytes.size());
    std::memcpy(information, &data, sizeof data);
    return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR name, SECURITY_ATTRIBUTES*) {
    const HostCall inHost("CreateDirectoryW", name);
    const auto key = Key(name);
    if (!key) return Fail(ERROR_FILENAME_EXCED_RANGE);
    if (world().files.contains(*key)) return Fail(ERROR_ALREADY_EXISTS);
    if (!IsFolder(ParentOf(*key))) return Fail(ERROR_PATH_NOT_FOUND);
    if (!world().machine.appDataWritable) return Fail(ERROR_ACCESS_DENIED);
    world().files[*key].folder = true;
    return TRUE;
}

// Only APPDATA is modelled. With room for the value and its NUL, the length
// without the NUL; else the room needed, NUL included; 0 when not set.
DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
    const HostCall inHost;
    const Machine& machine = world().machine;
    if (Utf8(name) != "APPDATA" || !machine.appDataInEnvironment) {
        return Failed(ERROR_ENVVAR_NOT_FOUND, DWORD{0});
    }
    const std::u16string& value = machine.appData;
    if (value.size() + 1 > size) return static_cast<DWORD>(value.size() + 1);
    *std::copy(value.begin(), value.end(), buffer) = u'\0';
    return static_cast<DWORD>(value.size());
}

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
    const HostCall inHost;
    const std::u16string& value = folder == CSIDL_PERSONAL ? world().machine.documents : world().machine.appData;
    if ((folder != CSIDL_APPDATA && folder != CSIDL_PERSONAL) || value.empty() || value.size() >= MAX_PATH) {
        return E_FAIL;
    }
    *std::copy(value.begin(), value.end(), path) = u'\0';
    return S_OK;
}

// "open" on an existing file starts the editor registered for it; else
// FALSE, with the error as Windows sets it: no such file, or nothing
// registered for the file's type.
BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info) {
    const HostCall inHost("ShellExecuteExW", info->lpVerb, info->lpFile);
    world().shellOpens.push_back(
        {Utf8(info->lpVerb), Utf8(info->lpFile), info->fMask, world().comReadied > 0});
    const auto key = Key(info->lpFile);
    if (!key || !world().files.contains(*key)) return Fail(ERROR_FILE_NOT_FOUND);
    return world().machine.textEditor ? TRUE : Fail(ERROR_NO_ASSOCIATION);
}

// S_FALSE where the thread had readied COM already; each success is undone
// by one CoUninitialize.
HRESULT CoInitializeEx(void*, DWORD) {
    const HostCall inHost("CoInitializeEx");
    return world().comReadied++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    const HostCall inHost("CoUninitialize");
    if (world().comReadied > 0) --world().comReadied;
}

// The machine's code page through the C library's own converter (glibc's
// iconv knows CP949 and CP1252). As Windows does without
// MB_ERR_INVALID_CHARS, a byte that is no character becomes U+FFFD. With
// no room given, the room needed.
int MultiByteToWideChar(UINT codePage, DWORD, const char* text, int length, LPWSTR wide,
                        int wideLength) {
    const HostCall inHost;
    const unsigned page = codePage == CP_ACP ? world().machine.codePage : codePage;
    const std::string name = "CP" + std::to_string(page);
    const iconv_t converter = iconv_open("UTF-16LE", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1) || length <= 0) {
        return Failed(ERROR_INVALID_PARAMETER, 0);
    }
    std::u16string out;
    char* in = const_cast<char*>(text);
    std::size_t inLeft = static_cast<std::size_t>(length);
    while (inLeft > 0) {
        char16_t units[2];
        char* put = reinterpret_cast<char*>(units);
        std::size_t room = sizeof units;
        const std::size_t result = iconv(converter, &in, &inLeft, &put, &room);
        out.append(units, (sizeof units - room) / 2);
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out.push_back(u'\uFFFD');
            ++in;
            --inLeft;
        }
    }
    iconv_close(converter);
    if (wideLength == 0) return static_cast<int>(out.size());
    if (out.size() > static_cast<std::size_t>(wideLength)) {
        return Failed(ERROR_INSUFFICIENT_BUFFER, 0);
    }
    std::copy(out.begin(), out.end(), wide);
    return static_cast<int>(out.size());
}

// Through the C library's converter too. A character the code page lacks
// is written as the default character, and *usedDefault says so; without
// WC_NO_BEST_FIT_CHARS, as Windows' "best fit", the converter's
// look-alike where it has one (glibc's transliteration: "é" as "e" in a
// code page without it) is written instead, unannounced. With no room
// given, the room needed.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, char* text, int length,
                        const char* defaultChar, BOOL* usedDefault) {
    const HostCall inHost;
    const unsigned page = codePage == CP_ACP ? world().machine.codePage : codePage;
    const bool bestFit = (flags & WC_NO_BEST_FIT_CHARS) == 0;
    const std::string name = "CP" + std::to_string(page) + (bestFit ? "//TRANSLIT" : "");
    const iconv_t converter = iconv_open(name.c_str(), "UTF-16LE");
    if (converter == reinterpret_cast<iconv_t>(-1) || wideLength <= 0) {
        return Failed(ERROR_INVALID_PARAMETER, 0);
    }
    std::string out;
    bool defaulted = false;
    char* in = reinterpret_cast<char*>(const_cast<LPWSTR>(wide));
    std::size_t inLeft = static_cast<std::size_t>(wideLength) * 2;
    while (inLeft > 0) {
        char bytes[16];
        char* put = bytes;
        std::size_t room = sizeof bytes;
        const std::size_t result = iconv(converter, &in, &inLeft, &put, &room);
        out.append(bytes, sizeof bytes - room);
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // No such character (or half a pair): the default one for it.
            out.push_back(defaultChar != nullptr ? *defaultChar : '?');
            defaulted = true;
            const std::size_t skip = inLeft >= 4 && (in[1] & 0xFC) == 0xD8 && (in[3] & 0xFC) == 0xDC ? 4 : 2;
            in += std::min(skip, inLeft);
            inLeft -= std::min(skip, inLeft);
        }
    }
    iconv_close(converter);
    if (usedDefault != nullptr) *usedDefault = defaulted ? TRUE : FALSE;
    if (length == 0) return static_cast<int>(out.size());
    if (out.size() > static_cast<std::size_t>(length)) return Failed(ERROR_INSUFFICIENT_BUFFER, 0);
    std::copy(out.begin(), out.end(), text);
    return static_cast<int>(out.size());
}

// The command line and the Save As dialog.

LPWSTR GetCommandLineW() {
    const HostCall inHost;
    world().commandLine = world().machine.commandLine;
    return reinterpret_cast<LPWSTR>(world().commandLine.data());
}

// The user's answer, given beforehand: the chosen path written into the
// program's buffer (too small a buffer: FALSE with FNERR_BUFFERTOOSMALL),
// or a cancel (FALSE, no error).
BOOL GetSaveFileNameW(OPENFILENAMEW* dialog) {
    const HostCall inHost("GetSaveFileNameW");
    std::string filter;
    for (LPCWSTR part = dialog->lpstrFilter; part != nullptr && *part != u'\0';
         part += std::u16string_view(part).size() + 1) {
        filter += (filter.empty() ? "" : "|") + Utf8(part);
    }
    world().saveAsDialogs.push_back({dialog->hwndOwner, Utf8(dialog->lpstrInitialDir),
                                     Utf8(dialog->lpstrFile), filter, Utf8(dialog->lpstrDefExt),
                                     dialog->Flags, dialog->nFilterIndex});
    world().lastError = 0;
    const std::optional<SaveAsAnswer> answer = std::exchange(world().saveAsAnswer, std::nullopt);
    if (!answer) return FALSE;
    if (answer->path.size() + 1 > dialog->nMaxFile) return Failed(FNERR_BUFFERTOOSMALL, FALSE);
    *std::copy(answer->path.begin(), answer->path.end(), dialog->lpstrFile) = u'\0';
    dialog->nFilterIndex = answer->filterIndex;
    return TRUE;
}

// The dialog keeps its own error apart from the thread's.
DWORD CommDlgExtendedError() { return world().lastError == FNERR_BUFFERTOOSMALL ? FNERR_BUFFERTOOSMALL : 0; }

namespace host {

void AnswerSaveAs(std::optional<SaveAsAnswer> answer) { world().saveAsAnswer = std::move(answer); }
const std::vector<SaveAsDialog>& SaveAsDialogs() { return world().saveAsDialogs; }

std::vector<std::string> FileNames() {
    std::vector<std::string> names;
    for (const auto& [name, file] : world().files) {
        if (!file.folder) names.push_back(name);
    }
    return names;
}

}  // namespace host

// The program waits: time passes, timers and all.
void Sleep(DWORD ms) {
    const HostCall inHost("Sleep", ms);
    world().monotonicUs += static_cast<std::int64_t>(ms) * 1000;
}
