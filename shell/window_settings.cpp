#include "shell/window_settings.h"

#include "shell/app_window.h"
#include "shell/day_tips.h"
#include "shell/draw_text.h"
#include "shell/window_dpi.h"
#include "shell/window_size.h"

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

// A side of the window: no larger than the work area's, no smaller than
// the default window's (which wins on a work area smaller still).
LONG SideWithin(LONG side, LONG work, LONG least) {
    const LONG capped = side < work ? side : work;
    return capped > least ? capped : least;
}

// The window at the saved corner, at the saved size scaled from the saved
// DPI to that of the monitor the saved place is on and kept within its
// work area; false where that place is on no monitor now or the title bar
// would be out of reach.
bool PlaceOnMonitor(const SavedPlace& place, StartPlace& start) {
    const RECT saved{place.left, place.top, place.right, place.bottom};
    const HMONITOR monitor = MonitorFromRect(&saved, MONITOR_DEFAULTTONULL);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) {
        return false;
    }
    const DpiScale dpi = MonitorDpi(monitor);
    const RECT least = WindowRectForDpi(dpi);
    const Size size = ScaledWindowSize({place.right - place.left, place.bottom - place.top},
                                       DpiScale{place.dpi}, dpi);
    const RECT& work = info.rcWork;
    const RECT window{place.left, place.top,
                      place.left + SideWithin(size.width, work.right - work.left,
                                              least.right - least.left),
                      place.top + SideWithin(size.height, work.bottom - work.top,
                                             least.bottom - least.top)};
    start.x = window.left;
    start.y = window.top;
    start.width = window.right - window.left;
    start.height = window.bottom - window.top;
    start.sizedForDpi = dpi.dpi;
    return TitleBarReachable(window, -least.top, work);
}

// GetWindowPlacement gives the normal rectangle, also of a window closed
// minimised or maximised, but in workspace coordinates: from the work
// area's corner of the monitor it is on. Moved by that corner's offset it
// is on the screen, as the window is made.
bool ScreenPlacement(HWND hwnd, WINDOWPLACEMENT& placement) {
    placement.length = sizeof placement;
    if (!GetWindowPlacement(hwnd, &placement)) {
        return false;
    }
    RECT& rect = placement.rcNormalPosition;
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

std::optional<DWORD> ReadDwordSetting(const char16_t* name) {
    DWORD value = 0;
    if (!ReadSetting(AsWide(name), RRF_RT_REG_DWORD, value)) return std::nullopt;
    return value;
}

void WriteDwordSetting(const char16_t* name, DWORD value) { WriteSetting(AsWide(name), REG_DWORD, value); }

bool ReadFlag(const char16_t* name, bool missing) {
    const std::optional<DWORD> value = ReadDwordSetting(name);
    return value ? *value != 0 : missing;
}

void WriteFlag(const char16_t* name, bool on) { WriteDwordSetting(name, on ? 1 : 0); }

StartPlace SavedStartPlace() {
    const StartPlace unplaced{CW_USEDEFAULT, CW_USEDEFAULT, windowWidth, windowHeight, 0,
                              ReadFlag(maximizedValue), ReadFlag(alwaysOnTopValue)};
    StartPlace start = unplaced;
    SavedPlace place{};
    if (ReadSetting(AsWide(placeValue), RRF_RT_REG_BINARY, place) && IsSensible(place) &&
        PlaceOnMonitor(place, start)) {
        return start;
    }
    return unplaced;
}

int StartShowCommand(const StartPlace& place, int showCommand) {
    return place.maximized && (showCommand == SW_SHOWNORMAL || showCommand == SW_SHOWDEFAULT)
               ? SW_SHOWMAXIMIZED
               : showCommand;
}

void SaveWindowSettings(HWND hwnd) {
    WINDOWPLACEMENT placement{};
    if (ScreenPlacement(hwnd, placement)) {
        const RECT& rect = placement.rcNormalPosition;
        const SavedPlace place{rect.left, rect.top, rect.right, rect.bottom, WindowDpi(hwnd).dpi};
        WriteSetting(AsWide(placeValue), REG_BINARY, place);
        // Minimised from maximised, it would be restored maximised.
        WriteFlag(maximizedValue, placement.showCmd == SW_SHOWMAXIMIZED ||
                                      (placement.flags & WPF_RESTORETOMAXIMIZED) != 0);
    }
    WriteFlag(alwaysOnTopValue, IsAlwaysOnTop(hwnd));
}

bool IsAlwaysOnTop(HWND hwnd) { return (GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

void ToggleAlwaysOnTop(HWND hwnd) {
    ChangeZOrderWithoutTips(hwnd, IsAlwaysOnTop(hwnd) ? HWND_NOTOPMOST : HWND_TOPMOST);
}
