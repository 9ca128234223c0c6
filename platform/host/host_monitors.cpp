// Monitors and their DPI, where a window is placed (also while minimised or
// maximised), and the system menu.
#include <algorithm>

#include "platform/host/host_world.h"

namespace host {
namespace detail {
namespace {

constexpr int minimisedAt = -32000;  // where Windows keeps a minimised window

std::int64_t OverlapArea(const RECT& a, const RECT& b) {
    const std::int64_t width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const std::int64_t height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// How far apart two rectangles are, along the axis where they are furthest.
std::int64_t Distance(const RECT& a, const RECT& b) {
    const std::int64_t dx = std::max({std::int64_t{0}, std::int64_t{b.left} - a.right,
                                      std::int64_t{a.left} - b.right});
    const std::int64_t dy = std::max({std::int64_t{0}, std::int64_t{b.top} - a.bottom,
                                      std::int64_t{a.top} - b.bottom});
    return std::max(dx, dy);
}

const std::vector<Monitor>& Monitors() { return world().monitors; }

const Monitor* MonitorOf(HMONITOR handle) { return Lookup(Monitors(), handle, monitorBase); }

HMONITOR HandleOf(const Monitor* monitor) {
    if (monitor == nullptr) return nullptr;
    return MakeHandle<HMONITOR>(monitorBase, static_cast<std::size_t>(monitor - Monitors().data()));
}

// The rectangle the window has when it is shown normally.
RECT NormalRectOf(const Window& window) {
    return window.showState == SW_SHOWNORMAL ? RectOf(window.record) : window.normalRect;
}

// Leaves the normal state, remembering the normal place.
void LeaveNormal(Window& window, int state, const RECT& rect) {
    if (window.showState == SW_SHOWNORMAL) window.normalRect = RectOf(window.record);
    window.restoresMaximized = window.showState == SW_SHOWMAXIMIZED;
    window.showState = state;
    Move(window, rect);
}

Window* MenuOwner(HMENU menu) {
    Window* window = Lookup(world().windows, menu, menuBase);
    return window != nullptr && window->hasSystemMenu ? window : nullptr;
}

void RestoreNormal(Window& window) {
    if (window.showState == SW_SHOWNORMAL) return;
    window.showState = SW_SHOWNORMAL;
    Move(window, window.normalRect);
}

// A step of the caption's buttons: the main window shown as `showCommand`.
Step ShowStep(int showCommand) {
    return WithMainWindow([=](Window& window) { ShowAs(window, showCommand); });
}

}  // namespace

HRESULT WINAPI HostGetDpiForMonitor(HMONITOR handle, int, UINT* dpiX, UINT* dpiY) {
    const HostCall inHost;
    const Monitor* monitor = MonitorOf(handle);
    if (monitor == nullptr || dpiX == nullptr || dpiY == nullptr) return E_INVALIDARG;
    *dpiX = *dpiY = static_cast<UINT>(monitor->dpi);
    return S_OK;
}

RECT RectOf(const WindowRecord& r) { return RECT{r.x, r.y, r.x + r.width, r.y + r.height}; }

// A maximised window fills the work area of its monitor (the one its
// normal rectangle is most on); a minimised one is kept far off the
// screen; a restored one comes back to its normal rectangle.
void ShowAs(Window& window, int showCommand) {
    if (showCommand == SW_SHOWMAXIMIZED && window.showState != SW_SHOWMAXIMIZED) {
        LeaveNormal(window, SW_SHOWMAXIMIZED,
                    MonitorOfRect(NormalRectOf(window), MONITOR_DEFAULTTONEAREST)->work);
    } else if ((showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINIMIZED) &&
               window.showState != SW_SHOWMINIMIZED) {
        LeaveNormal(window, SW_SHOWMINIMIZED,
                    RECT{minimisedAt, minimisedAt, minimisedAt + 160, minimisedAt + 28});
    } else if (showCommand == SW_RESTORE) {
        RestoreNormal(window);
    }
}

const Monitor* MonitorOfRect(const RECT& rect, DWORD flags) {
    const std::vector<Monitor>& monitors = Monitors();
    const Monitor* best = nullptr;
    std::int64_t bestArea = 0;
    for (const Monitor& monitor : monitors) {
        if (const std::int64_t area = OverlapArea(rect, monitor.area); area > bestArea) {
            best = &monitor;
            bestArea = area;
        }
    }
    if (best != nullptr || flags == MONITOR_DEFAULTTONULL) return best;
    if (flags == MONITOR_DEFAULTTOPRIMARY) return &monitors.front();
    return &*std::min_element(monitors.begin(), monitors.end(), [&](const auto& a, const auto& b) {
        return Distance(rect, a.area) < Distance(rect, b.area);
    });
}

}  // namespace detail

using namespace detail;

std::vector<Monitor> MonitorsOf(const Machine& machine) {
    if (!machine.monitors.empty()) return machine.monitors;
    return {Monitor{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, machine.monitorDpi}};
}

Step MoveWindowTo(int x, int y) {
    return WithMainWindow([=](Window& window) {
        window.showState = SW_SHOWNORMAL;
        Move(window, x, y, window.record.width, window.record.height);
    });
}

Step Maximize() { return ShowStep(SW_MAXIMIZE); }
Step Minimize() { return ShowStep(SW_MINIMIZE); }
Step Restore() { return ShowStep(SW_RESTORE); }

Step OpenSystemMenu() {
    return [] {
        const HWND hwnd = MainWindow();
        const HMENU menu = GetSystemMenu(hwnd, FALSE);
        Say("WM_INITMENUPOPUP system menu");
        // The low word: the menu's place in its parent; the high word: TRUE
        // for the window menu.
        SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), LPARAM{1} << 16);
    };
}

Step ChooseFromSystemMenu(UINT_PTR id) {
    return [=] {
        OpenSystemMenu()();
        for (const MenuItem& item : SystemMenu()) {
            if (item.id == id && item.flags != MF_SEPARATOR) {
                Post(MainWindow(), WM_SYSCOMMAND, id, 0);
                return;
            }
        }
        Say("no system menu item", id);
    };
}

Step EndSession() {
    return [] {
        SendMessageA(MainWindow(), WM_ENDSESSION, TRUE, 0);
        world().sessionEnded = true;
    };
}

std::vector<MenuItem> SystemMenu() {
    const std::vector<Window>& windows = world().windows;
    return windows.empty() ? std::vector<MenuItem>{} : windows.front().systemMenu;
}

}  // namespace host

using namespace host;
using namespace host::detail;

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
    const HostCall inHost;
    return rect != nullptr ? HandleOf(MonitorOfRect(*rect, flags)) : nullptr;
}

BOOL GetMonitorInfoW(HMONITOR handle, MONITORINFO* info) {
    const HostCall inHost;
    const Monitor* monitor = MonitorOf(handle);
    if (monitor == nullptr || info == nullptr || info->cbSize != sizeof(MONITORINFO)) return FALSE;
    info->rcMonitor = monitor->area;
    info->rcWork = monitor->work;
    return TRUE;
}

// In workspace coordinates, as Windows gives them: from the top-left corner
// of the work area of the monitor the normal rectangle is on, so a taskbar
// at the top or the left shifts them from the screen's.
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    const HostCall inHost;
    const Window* window = FindWindow(hwnd);
    if (window == nullptr || placement == nullptr ||
        placement->length != sizeof(WINDOWPLACEMENT)) {
        return FALSE;
    }
    const RECT normal = NormalRectOf(*window);
    const Monitor* monitor = MonitorOfRect(normal, MONITOR_DEFAULTTONEAREST);
    const LONG dx = monitor->work.left - monitor->area.left;
    const LONG dy = monitor->work.top - monitor->area.top;
    placement->flags = window->showState == SW_SHOWMINIMIZED && window->restoresMaximized
                           ? WPF_RESTORETOMAXIMIZED
                           : 0;
    placement->showCmd = static_cast<UINT>(window->showState);
    placement->rcNormalPosition = {normal.left - dx, normal.top - dy, normal.right - dx,
                                   normal.bottom - dy};
    return TRUE;
}

// A window's menu starts as the system's: Restore, Move, Size, Minimize,
// Maximize, a separator and Close.
HMENU GetSystemMenu(HWND hwnd, BOOL) {
    const HostCall inHost;
    Window* window = FindWindow(hwnd);
    if (window == nullptr) return nullptr;
    if (!window->hasSystemMenu) {
        window->hasSystemMenu = true;
        window->systemMenu = {{MF_STRING, SC_RESTORE, "Restore", false},
                              {MF_STRING, SC_MOVE, "Move", false},
                              {MF_STRING, SC_SIZE, "Size", false},
                              {MF_STRING, SC_MINIMIZE, "Minimize", false},
                              {MF_STRING, SC_MAXIMIZE, "Maximize", false},
                              {MF_SEPARATOR, 0, "", false},
                              {MF_STRING, SC_CLOSE, "Close", false}};
    }
    return MakeHandle<HMENU>(menuBase, static_cast<std::size_t>(window - world().windows.data()));
}

namespace {

// The items of a window's system menu or of a popup menu.
std::vector<host::MenuItem>* MenuItems(HMENU menu) {
    if (std::vector<host::MenuItem>* popup = host::detail::PopupMenuItems(menu)) return popup;
    host::detail::Window* window = host::detail::MenuOwner(menu);
    return window != nullptr ? &window->systemMenu : nullptr;
}

}  // namespace

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR text) {
    const HostCall inHost;
    std::vector<MenuItem>* items = MenuItems(menu);
    if (items == nullptr) return FALSE;
    const bool separator = (flags & MF_SEPARATOR) != 0;
    items->push_back({separator ? MF_SEPARATOR : MF_STRING, separator ? 0 : id,
                      separator ? "" : Utf8(text), (flags & MF_CHECKED) != 0});
    return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT id, UINT check) {
    const HostCall inHost;
    std::vector<MenuItem>* items = MenuItems(menu);
    if (items == nullptr) return static_cast<DWORD>(-1);
    for (MenuItem& item : *items) {
        if (item.flags != MF_SEPARATOR && item.id == id) {
            const DWORD previous = item.checked ? MF_CHECKED : MF_UNCHECKED;
            item.checked = (check & MF_CHECKED) != 0;
            return previous;
        }
    }
    return static_cast<DWORD>(-1);
}
