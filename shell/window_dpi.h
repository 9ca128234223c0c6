// The DPI of the window's monitor, and the window's size for it. The calls
// that give a window's own DPI came with Windows 10; they are looked up at
// run time, so that the program still starts on Windows 7, where the
// system's DPI is every window's.
#pragma once

#include "core/picture_place.h"
#include "platform/win32.h"

// The window's own DPI: every size of the window (default, least, saved,
// scaled) is taken at it.
DpiScale WindowDpi(HWND hwnd);

// The DPI of a monitor (GetDpiForMonitor, looked up at run time), or the
// system's where Windows cannot say.
DpiScale MonitorDpi(HMONITOR monitor);

// The window's rectangle around a client area at its origin, with the frame
// the window has at a DPI (the system's frame where Windows cannot say).
// Its top is minus the height of the frame above the client area, the
// title bar's.
RECT WindowRectForClient(Size client, DpiScale dpi);

// The default window at a DPI: the client area the layout needs (482 x 253
// at 96 DPI) scaled to it, in the frame it has there.
RECT WindowRectForDpi(DpiScale scale);

// Gives the window its default size at its DPI; it keeps its place.
void FitWindowToDpi(HWND hwnd);

// The system's font for tooltips (and status bars) at a DPI, as the user
// set it; false where Windows cannot say.
bool TipFontForDpi(DpiScale dpi, LOGFONTW& font);
