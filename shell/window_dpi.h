// The DPI of the window's monitor, and the window's size for it. The calls
// that give a window's own DPI came with Windows 10; they are looked up at
// run time, so that the program still starts on Windows 7, where the
// system's DPI is every window's.
#pragma once

#include "core/dpi_scale.h"
#include "platform/win32.h"

DpiScale WindowDpi(HWND hwnd);

// The DPI of a monitor (GetDpiForMonitor, looked up at run time), or the
// system's where Windows cannot say.
DpiScale MonitorDpi(HMONITOR monitor);

// The window's rectangle around its client area's origin at a DPI: the
// client area the layout needs, scaled, with the frame the window has at
// that DPI (the system's frame where Windows cannot say). Its top is minus
// the height of the frame above the client area, the title bar's.
RECT WindowRectForDpi(DpiScale scale);

// Gives the window the client area the layout needs (482 x 253 at 96 DPI)
// scaled to its DPI, inside the frame it has at that DPI; it keeps its place.
void FitWindowToDpi(HWND hwnd);

inline constexpr int layoutClientWidth = 482;
inline constexpr int layoutClientHeight = 253;
