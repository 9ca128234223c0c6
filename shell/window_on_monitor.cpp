#include "shell/window_on_monitor.h"

namespace {

// The start of a span of `size` within [low, high), as near `start` as fits.
LONG SpanWithin(LONG start, LONG size, LONG low, LONG high) {
    const LONG latest = high - size;
    const LONG kept = start < latest ? start : latest;
    return kept > low ? kept : low;
}

}  // namespace

POINT PlaceWithin(const RECT& window, const RECT& work) {
    return {SpanWithin(window.left, window.right - window.left, work.left, work.right),
            SpanWithin(window.top, window.bottom - window.top, work.top, work.bottom)};
}

void BringOntoNearestMonitor(HWND hwnd) {
    RECT window{};
    if (IsIconic(hwnd) || IsZoomed(hwnd) || !GetWindowRect(hwnd, &window) ||
        MonitorFromRect(&window, MONITOR_DEFAULTTONULL) != nullptr) {
        return;
    }
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST), &info)) {
        return;
    }
    const POINT at = PlaceWithin(window, info.rcWork);
    SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
