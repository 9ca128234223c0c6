// The session the program runs in and its named objects, finding and
// raising windows, the system's colours, high contrast and the dark title
// bar, and the system's news: the clock set, the time zone changed, the
// machine asleep and awake, the displays changed, the theme changed.
#include <algorithm>
#include <cstring>

#include "platform/host/host_world.h"

namespace host {
namespace detail {
namespace {

constexpr int globalNamespace = 0;

// The namespace and name a kernel object's name means in a session:
// "Global\\" for the machine's, "Local\\" or nothing for the session's. Names
// compare case-sensitively.
std::pair<int, std::u16string> ObjectKey(int session, std::u16string_view name) {
    constexpr std::u16string_view global = u"Global\\";
    constexpr std::u16string_view local = u"Local\\";
    if (name.starts_with(global)) {
        return {globalNamespace, std::u16string(name.substr(global.size()))};
    }
    if (name.starts_with(local)) name.remove_prefix(local.size());
    return {session, std::u16string(name)};
}

// The dark title bar's attribute as the machine's build has it: 20 from
// build 18985 on, 19 from 17763, none before.
std::optional<DWORD> DarkModeAttribute() {
    const int build = world().machine.windowsBuild;
    if (build >= 18985) return 20;
    if (build >= 17763) return 19;
    return std::nullopt;
}

HRESULT WINAPI HostDwmSetWindowAttribute(HWND hwnd, DWORD attribute, LPCVOID value, DWORD size) {
    const HostCall inHost("DwmSetWindowAttribute", attribute);
    if (FindWindow(hwnd) == nullptr || value == nullptr || size != sizeof(BOOL) ||
        DarkModeAttribute() != attribute) {
        return E_INVALIDARG;
    }
    world().titleBar = TitleBar{attribute, *static_cast<const BOOL*>(value) != FALSE};
    return S_OK;
}

// The libraries the program loads by name: shcore.dll came with Windows
// 8.1, the per-monitor DPI calls' era; dwmapi.dll with Vista.
struct Library {
    const char* name;
    HMODULE module;
    bool (*present)(const Machine&);
};
const HMODULE user32Module = MakeHandle<HMODULE>(moduleBase, 0);
const Library libraries[] = {
    {"shcore.dll", MakeHandle<HMODULE>(moduleBase, 1), [](const Machine& m) { return m.dpiApis != DpiApis::systemOnly; }},
    {"dwmapi.dll", MakeHandle<HMODULE>(moduleBase, 2),
     [](const Machine& m) { return m.windowsBuild >= 6000; }},
};

template <typename Function>
FARPROC AsProcedure(Function* function) {
    // Through the one function type that converts to any other.
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

// The calls the program finds by name, each with the least of the DPI
// calls' eras that has it (systemOnly: every Windows); the log tells each
// time a DPI call is asked for, handed out or "missing".
struct Procedure {
    HMODULE module;
    const char* name;
    FARPROC address;
    DpiApis since;
};
const Procedure procedures[] = {
    {user32Module, "GetDpiForWindow", AsProcedure(&HostGetDpiForWindow), DpiApis::perWindow},
    {user32Module, "AdjustWindowRectExForDpi", AsProcedure(&HostAdjustWindowRectExForDpi), DpiApis::perWindow},
    {user32Module, "SystemParametersInfoForDpi", AsProcedure(&HostSystemParametersInfoForDpi), DpiApis::perWindow},
    {libraries[0].module, "GetDpiForMonitor", AsProcedure(&HostGetDpiForMonitor), DpiApis::perMonitor},
    {libraries[1].module, "DwmSetWindowAttribute", AsProcedure(&HostDwmSetWindowAttribute), DpiApis::systemOnly},
};

NamedMutex* FindMutex(const std::pair<int, std::u16string>& key) {
    for (NamedMutex& mutex : world().namedObjects) {
        if (mutex.key == key) return &mutex;
    }
    return nullptr;
}

// How long the other copy has been watched: since the program's start.
std::int64_t OtherCopyMs() { return (world().monotonicUs - world().startUs) / 1000; }

bool OtherCopyRuns() {
    const std::optional<OtherCopy>& copy = world().machine.otherCopy;
    return copy && (copy->endsAtMs < 0 || OtherCopyMs() < copy->endsAtMs);
}

bool OtherCopyWindowThere() {
    const std::optional<OtherCopy>& copy = world().machine.otherCopy;
    const std::int64_t ms = OtherCopyMs();
    return OtherCopyRuns() && copy->windowFromMs >= 0 && ms >= copy->windowFromMs &&
           (copy->windowUntilMs < 0 || ms < copy->windowUntilMs);
}

const HWND otherCopyWindow = MakeHandle<HWND>(otherCopyWindowBase, 0);

// A call that waits for the other copy's window to answer: with its thread
// hung, the program would wait there forever.
void WaitForOtherCopysAnswer(const char* call) {
    if (world().machine.otherCopy->hung) {
        throw std::logic_error(std::string("host layer: ") + call +
                               " waits for a hung process's window: the program blocks forever");
    }
}

// A show command the other copy's thread carries out.
void OtherCopyShows(int cmdShow) {
    if (cmdShow == SW_RESTORE || cmdShow == SW_SHOWNORMAL || cmdShow == SW_SHOW) {
        world().otherCopyMinimised = false;
    } else if (cmdShow == SW_MINIMIZE || cmdShow == SW_SHOWMINIMIZED) {
        world().otherCopyMinimised = true;
    }
}

}  // namespace

void AddMachineObjects() {
    World& w = world();
    for (const auto& [session, name] : w.machine.namedObjects) {
        const auto key = ObjectKey(session, name);
        if (FindMutex(key) == nullptr) w.namedObjects.push_back({key, MutexOwner::OtherProcess});
    }
    if (const std::optional<OtherCopy>& copy = w.machine.otherCopy) {
        w.namedObjects.push_back({ObjectKey(w.machine.session, copy->mutexName), MutexOwner::OtherCopy});
        w.otherCopyMinimised = copy->minimised;
    }
}

bool IsOtherCopyWindow(HWND hwnd) { return world().machine.otherCopy && hwnd == otherCopyWindow; }

BOOL ShowOtherCopyWindow(int cmdShow) {
    if (!OtherCopyWindowThere()) return FALSE;
    WaitForOtherCopysAnswer("ShowWindow");
    OtherCopyShows(cmdShow);
    return TRUE;
}

LRESULT SendToOtherCopy() {
    WaitForOtherCopysAnswer("SendMessage");
    return 0;
}

}  // namespace detail

using namespace detail;

Step ChangeTimeZone(std::int64_t shiftMs) {
    return [=] {
        world().localShiftUs += shiftMs * 1000;
        Say("WM_SETTINGCHANGE time zone");
        SendMessageA(MainWindow(), WM_SETTINGCHANGE, 0, 0);
    };
}

Step ChangeMonitors(std::vector<Monitor> monitors) {
    return [monitors = std::move(monitors)] {
        world().monitors = monitors;
        const RECT& primary = monitors.front().area;
        Say("WM_DISPLAYCHANGE");
        SendMessageA(MainWindow(), WM_DISPLAYCHANGE, 32,
                     PackPoint(primary.right - primary.left, primary.bottom - primary.top));
    };
}

HWND ForegroundWindow() { return world().foreground; }
HWND OtherCopyWindow() { return otherCopyWindow; }
const std::vector<int>& ShowsPostedToOtherCopy() { return world().otherCopyShows; }
DWORD ForegroundAllowedTo() { return world().foregroundAllowedTo; }

void AsAnotherProcess(const std::function<void()>& run) {
    const DWORD process = world().programProcess;
    world().programProcess = process + 8;
    run();
    world().programProcess = process;
}

bool ProgramOwnsMutex(std::u16string_view name) {
    const NamedMutex* mutex = FindMutex(ObjectKey(world().machine.session, name));
    return mutex != nullptr && mutex->owner == MutexOwner::Program;
}

Step SetHighContrast(bool on) {
    return [=] {
        world().machine.highContrast = on;
        Say(on ? "high contrast on" : "high contrast off");
        SendMessageA(MainWindow(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
        SendMessageA(MainWindow(), WM_SYSCOLORCHANGE, 0, 0);
    };
}

Step SetAppsTheme(bool dark) {
    return [=] {
        SetRegistryValue(u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                         u"AppsUseLightTheme", DwordValue(dark ? 0 : 1));
        static constexpr char16_t area[] = u"ImmersiveColorSet";
        SendMessageA(MainWindow(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(area));
    };
}

std::optional<TitleBar> TitleBarTheme() { return world().titleBar; }

}  // namespace host

using namespace host;
using namespace host::detail;

HMODULE GetModuleHandleA(LPCSTR name) {
    const HostCall inHost;
    return name != nullptr && std::strcmp(name, "user32.dll") == 0 ? user32Module : nullptr;
}

HMODULE LoadLibraryExA(LPCSTR name, void*, DWORD) {
    const HostCall inHost("LoadLibraryExA", name);
    for (const Library& library : libraries) {
        if (name != nullptr && std::strcmp(name, library.name) == 0) {
            return library.present(world().machine) ? library.module : nullptr;
        }
    }
    return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
    const HostCall inHost("FreeLibrary");
    return module == libraries[0].module || module == libraries[1].module ? TRUE : FALSE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    const HostCall inHost;
    if (name == nullptr) return nullptr;
    for (const Procedure& procedure : procedures) {
        if (procedure.module != module || std::strcmp(name, procedure.name) != 0) continue;
        if (procedure.since == DpiApis::systemOnly) return procedure.address;
        if (world().machine.dpiApis < procedure.since) {
            Say("GetProcAddress", name, "missing");
            return nullptr;
        }
        Say("GetProcAddress", name);
        return procedure.address;
    }
    return nullptr;
}

// Unnamed mutexes get an entry of their own (an empty name no other has).
HANDLE CreateMutexW(SECURITY_ATTRIBUTES*, BOOL initialOwner, LPCWSTR name) {
    const HostCall inHost("CreateMutexW", initialOwner);
    World& w = world();
    const auto key = name != nullptr ? ObjectKey(w.machine.session, name)
                                     : std::pair{-1 - static_cast<int>(w.namedObjects.size()), std::u16string()};
    if (NamedMutex* existing = FindMutex(key)) {
        return Failed(ERROR_ALREADY_EXISTS,
                      MakeHandle<HANDLE>(mutexBase, static_cast<std::size_t>(existing - w.namedObjects.data())));
    }
    w.namedObjects.push_back({key, initialOwner ? MutexOwner::Program : MutexOwner::None, w.programProcess});
    return Failed(ERROR_SUCCESS, MakeHandle<HANDLE>(mutexBase, w.namedObjects.size() - 1));
}

DWORD WaitForSingleObject(HANDLE handle, DWORD ms) {
    const HostCall inHost("WaitForSingleObject", ms);
    World& w = world();
    NamedMutex* mutex = Lookup(w.namedObjects, handle, mutexBase);
    if (mutex == nullptr) return Failed(ERROR_INVALID_PARAMETER, WAIT_FAILED);
    if (mutex->owner == MutexOwner::None ||
        (mutex->owner == MutexOwner::Program && mutex->ownerProcess == w.programProcess)) {
        *mutex = {mutex->key, MutexOwner::Program, w.programProcess};
        return WAIT_OBJECT_0;
    }
    // The other copy letting go (a release, else its end), when it comes
    // within the wait: the wait ends there, the program's thread owning the
    // mutex.
    const std::optional<OtherCopy>& copy = w.machine.otherCopy;
    const std::int64_t waitUs = static_cast<std::int64_t>(ms) * 1000;
    if (mutex->owner == MutexOwner::OtherCopy) {
        const bool releases =
            copy->releasesAtMs >= 0 && (copy->endsAtMs < 0 || copy->releasesAtMs < copy->endsAtMs);
        const std::int64_t letGoMs = releases ? copy->releasesAtMs : copy->endsAtMs;
        const std::int64_t letGoUs = w.startUs + letGoMs * 1000;
        if (letGoMs >= 0 && letGoUs <= w.monotonicUs + waitUs) {
            w.monotonicUs = std::max(w.monotonicUs, letGoUs);
            *mutex = {mutex->key, MutexOwner::Program, w.programProcess};
            Say("WaitForSingleObject", releases ? "released" : "abandoned");
            return releases ? WAIT_OBJECT_0 : WAIT_ABANDONED;
        }
    }
    w.monotonicUs += waitUs;
    return WAIT_TIMEOUT;
}

BOOL ReleaseMutex(HANDLE handle) {
    const HostCall inHost("ReleaseMutex");
    NamedMutex* mutex = Lookup(world().namedObjects, handle, mutexBase);
    if (mutex == nullptr) return Failed(ERROR_INVALID_HANDLE, FALSE);
    if (mutex->owner != MutexOwner::Program || mutex->ownerProcess != world().programProcess) {
        return Failed(ERROR_NOT_OWNER, FALSE);
    }
    mutex->owner = MutexOwner::None;
    return TRUE;
}

// By class only: the program never asks by title. The program's own
// windows come before the other copy's.
HWND FindWindowA(LPCSTR className, LPCSTR) {
    const HostCall inHost("FindWindowA", className);
    if (className == nullptr) return nullptr;
    for (const Window& window : world().windows) {
        const WindowRecord& r = window.record;
        if (!r.destroyed && r.className == className) return r.handle;
    }
    if (OtherCopyWindowThere() && world().machine.otherCopy->className == className) return otherCopyWindow;
    return nullptr;
}

// Read from the window's state, without asking its thread.
BOOL IsIconic(HWND hwnd) {
    const HostCall inHost;
    if (IsOtherCopyWindow(hwnd)) return OtherCopyWindowThere() && world().otherCopyMinimised ? TRUE : FALSE;
    const Window* window = FindWindow(hwnd);
    return window != nullptr && window->showState == SW_SHOWMINIMIZED ? TRUE : FALSE;
}

BOOL ShowWindowAsync(HWND hwnd, int cmdShow) {
    const HostCall inHost("ShowWindowAsync", cmdShow);
    if (!IsOtherCopyWindow(hwnd)) {  // the program's own: done now, on its thread
        ShowWindow(hwnd, cmdShow);
        return TRUE;
    }
    if (!OtherCopyWindowThere()) return Failed(ERROR_INVALID_PARAMETER, FALSE);
    world().otherCopyShows.push_back(cmdShow);
    if (!world().machine.otherCopy->hung) OtherCopyShows(cmdShow);
    return TRUE;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
    const HostCall inHost;
    const bool other = IsOtherCopyWindow(hwnd) && OtherCopyWindowThere();
    if (!other && FindWindow(hwnd) == nullptr) return Failed(ERROR_INVALID_PARAMETER, DWORD{0});
    if (processId != nullptr) *processId = other ? otherCopyProcessId : programProcessId;
    return other ? otherCopyProcessId + 4 : programProcessId + 4;
}

BOOL AllowSetForegroundWindow(DWORD processId) {
    const HostCall inHost("AllowSetForegroundWindow", processId);
    world().foregroundAllowedTo = processId;
    return TRUE;
}

BOOL IsZoomed(HWND hwnd) {
    const HostCall inHost;
    const Window* window = FindWindow(hwnd);
    return window != nullptr && window->showState == SW_SHOWMAXIMIZED ? TRUE : FALSE;
}

BOOL SetForegroundWindow(HWND hwnd) {
    const HostCall inHost("SetForegroundWindow");
    const bool other = IsOtherCopyWindow(hwnd) && OtherCopyWindowThere();
    if (!other && FindWindow(hwnd) == nullptr) return FALSE;
    world().foreground = hwnd;
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    const HostCall inHost;
    const Window* window = FindWindow(hwnd);
    if (window == nullptr || rect == nullptr) return FALSE;
    *rect = RectOf(window->record);
    return TRUE;
}

namespace {

// The metrics at a DPI: the status font scaled to it, as Windows scales
// it, rounding half away from zero; the rest is not modelled.
BOOL NonClientMetrics(void* value, int dpi) {
    auto* metrics = static_cast<NONCLIENTMETRICSW*>(value);
    if (metrics == nullptr || metrics->cbSize != sizeof(NONCLIENTMETRICSW)) {
        return Failed(ERROR_INVALID_PARAMETER, FALSE);
    }
    const Machine& machine = world().machine;
    *metrics = NONCLIENTMETRICSW{};
    metrics->cbSize = sizeof(NONCLIENTMETRICSW);
    LOGFONTW& font = metrics->lfStatusFont;
    const int twice = 2 * machine.statusFontHeightAt96 * dpi;
    font.lfHeight = twice >= 0 ? (twice + 96) / 192 : (twice - 96) / 192;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    const std::u16string& face = machine.statusFontFace;
    for (std::size_t i = 0; i < face.size() && i + 1 < std::size(font.lfFaceName); ++i) {
        font.lfFaceName[i] = face[i];
    }
    return TRUE;
}

}  // namespace

BOOL WINAPI host::detail::HostSystemParametersInfoForDpi(UINT action, UINT, void* value, UINT,
                                                         UINT dpi) {
    const HostCall inHost("SystemParametersInfoForDpi", action, dpi);
    if (action != SPI_GETNONCLIENTMETRICS) return Failed(ERROR_INVALID_PARAMETER, FALSE);
    return NonClientMetrics(value, static_cast<int>(dpi));
}

BOOL SystemParametersInfoW(UINT action, UINT, void* value, UINT) {
    const HostCall inHost;
    if (action == SPI_GETNONCLIENTMETRICS) {
        return NonClientMetrics(value, world().machine.systemDpi);
    }
    auto* highContrast = static_cast<HIGHCONTRASTW*>(value);
    if (action != SPI_GETHIGHCONTRAST || highContrast == nullptr ||
        highContrast->cbSize != sizeof(HIGHCONTRASTW)) {
        return Failed(ERROR_INVALID_PARAMETER, FALSE);
    }
    highContrast->dwFlags = world().machine.highContrast ? HCF_HIGHCONTRASTON : 0;
    return TRUE;
}

void NotifyWinEvent(DWORD event, HWND, LONG objectId, LONG childId) {
    const HostCall inHost("NotifyWinEvent", event, objectId, childId);
}

// The program asks only under high contrast; other themes' colours are not modelled.
DWORD GetSysColor(int index) {
    const HostCall inHost;
    const auto& colours = world().machine.highContrastColours;
    const auto found = colours.find(index);
    return world().machine.highContrast && found != colours.end() ? found->second : 0;
}
