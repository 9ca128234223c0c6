#include "shell/window_settings.h"

#include "shell/day_tips.h"
#include "shell/draw_text.h"
#include "shell/window_dpi.h"

namespace {

template <typename Value>
bool ReadSetting(LPCWSTR name, DWORD typeFlag, Value& value) {
    DWORD size = sizeof value;
    return RegGetValueW(HKEY_CURRENT_USER, AsWide(settingsKey), name, typeFlag, nullptr, &value,
                        &size) == ERROR_SUCCESS &&
           size == sizeof value;
}

template <typename Value>
void WriteSetting(LPCWSTR name, DWORD type, const Value& value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, AsWide(settingsKey), name, type, &value, sizeof value);
}

bool InRange(LONG value, LONG low, LONG high) { return value >= low && value <= high; }

bool IsSensible(const SavedPlace& place) {
    const auto coordinate = [](LONG value) {
        return InRange(value, -maxSavedCoordinate, maxSavedCoordinate);
    };
    return coordinate(place.left) && coordinate(place.top) && coordinate(place.right) &&
           coordinate(place.bottom) && place.left < place.right && place.top < place.bottom &&
           InRange(place.dpi, minSavedDpi, maxSavedDpi);
}

// The user can reach the title bar: from the window's top edge down to the
// client area it lies within the work area, and at least half its width does.
bool TitleBarReachable(const RECT& window, LONG titleBarHeight, const RECT& work) {
    const LONG right = window.right < work.right ? window.right : work.right;
    const LONG left = window.left > work.left ? window.left : work.left;
    return window.top >= work.top && window.top + titleBarHeight <= work.bottom &&
           2 * (right - left) >= window.right - window.left;
}

// The window's rectangle at the saved corner, sized for the DPI of the
// monitor the saved place is on; false where that place is on none now or
// the title bar would be out of reach.
bool PlaceOnMonitor(const SavedPlace& place, RECT& window) {
    const RECT saved{place.left, place.top, place.right, place.bottom};
    const HMONITOR monitor = MonitorFromRect(&saved, MONITOR_DEFAULTTONULL);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) {
        return false;
    }
    const RECT frame = WindowRectForDpi(MonitorDpi(monitor));
    window = {place.left, place.top, place.left + frame.right - frame.left,
              place.top + frame.bottom - frame.top};
    return TitleBarReachable(window, -frame.top, info.rcWork);
}

// GetWindowPlacement gives the normal rectangle, also of a window closed
// minimised or maximised, but in workspace coordinates: from the work
// area's corner of the monitor it is on. Moved by that corner's offset it
// is on the screen, as the window is made.
bool NormalScreenRect(HWND hwnd, RECT& rect) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(hwnd, &placement)) {
        return false;
    }
    rect = placement.rcNormalPosition;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) {
        const LONG dx = info.rcWork.left - info.rcMonitor.left;
        const LONG dy = info.rcWork.top - info.rcMonitor.top;
        rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
    }
    return true;
}

}  // namespace

StartPlace SavedStartPlace() {
    StartPlace start{CW_USEDEFAULT, CW_USEDEFAULT, false};
    DWORD onTop = 0;
    start.alwaysOnTop = ReadSetting(AsWide(alwaysOnTopValue), RRF_RT_REG_DWORD, onTop) && onTop != 0;
    SavedPlace place{};
    RECT window{};
    if (ReadSetting(AsWide(placeValue), RRF_RT_REG_BINARY, place) && IsSensible(place) &&
        PlaceOnMonitor(place, window)) {
        start.x = window.left;
        start.y = window.top;
    }
    return start;
}

void SaveWindowSettings(HWND hwnd) {
    RECT rect{};
    if (NormalScreenRect(hwnd, rect)) {
        const SavedPlace place{rect.left, rect.top, rect.right, rect.bottom, WindowDpi(hwnd).dpi};
        WriteSetting(AsWide(placeValue), REG_BINARY, place);
    }
    const DWORD onTop = IsAlwaysOnTop(hwnd) ? 1 : 0;
    WriteSetting(AsWide(alwaysOnTopValue), REG_DWORD, onTop);
}

bool IsAlwaysOnTop(HWND hwnd) { return (GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

void ToggleAlwaysOnTop(HWND hwnd) {
    ChangeZOrderWithoutTips(hwnd, IsAlwaysOnTop(hwnd) ? HWND_NOTOPMOST : HWND_TOPMOST);
}
