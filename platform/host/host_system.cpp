// The session the program runs in and its named objects, finding and
// raising windows, and the system's news: the clock set, the time zone
// changed, the machine asleep and awake, the displays changed.
#include <algorithm>
#include <cstring>

#include "platform/host/host_world.h"

namespace host {
namespace detail {
namespace {

constexpr int globalNamespace = 0;

// The namespace and folded name a kernel object's name means in a session:
// "Global\\" for the machine's, "Local\\" or nothing for the session's.
std::pair<int, std::u16string> ObjectKey(int session, std::u16string_view name) {
    constexpr std::u16string_view global = u"global\\";
    constexpr std::u16string_view local = u"local\\";
    const std::u16string folded = Folded(name);
    if (folded.starts_with(global)) return {globalNamespace, folded.substr(global.size())};
    if (folded.starts_with(local)) return {session, folded.substr(local.size())};
    return {session, folded};
}

}  // namespace

void AddMachineObjects() {
    for (const auto& [session, name] : world().machine.namedObjects) {
        world().namedObjects.insert(ObjectKey(session, name));
    }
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

}  // namespace host

using namespace host;
using namespace host::detail;

HANDLE CreateMutexW(SECURITY_ATTRIBUTES*, BOOL, LPCWSTR name) {
    const HostCall inHost;
    Say("CreateMutexW");
    const HANDLE handle = MakeHandle<HANDLE>(mutexBase, world().namedObjects.size());
    if (name == nullptr) {
        world().lastError = 0;
        return handle;
    }
    const bool existed =
        !world().namedObjects.insert(ObjectKey(world().machine.session, name)).second;
    world().lastError = existed ? ERROR_ALREADY_EXISTS : 0;
    return handle;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
    const HostCall inHost;
    Say(std::string("FindWindowA ") + (className ? className : "(null)"));
    for (const Window& window : world().windows) {
        const WindowRecord& r = window.record;
        if (r.destroyed || (className != nullptr && r.className != className) ||
            (windowName != nullptr && r.title != windowName)) {
            continue;
        }
        return r.handle;
    }
    return nullptr;
}

BOOL IsIconic(HWND hwnd) {
    const HostCall inHost;
    const Window* window = FindWindow(hwnd);
    return window != nullptr && window->showState == SW_SHOWMINIMIZED ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    const HostCall inHost;
    const Window* window = FindWindow(hwnd);
    return window != nullptr && window->showState == SW_SHOWMAXIMIZED ? TRUE : FALSE;
}

BOOL SetForegroundWindow(HWND hwnd) {
    const HostCall inHost;
    Say("SetForegroundWindow");
    if (FindWindow(hwnd) == nullptr) return FALSE;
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
