// The DPI of the window's monitor, and the window's size for it. The calls
// that give a window's own DPI came with Windows 10; they are looked up at
// run time, so that the program still starts on Windows 7, where the
// system's DPI is every window's.
#pragma once

#include "core/dpi_scale.h"
#include "platform/win32.h"

DpiScale WindowDpi(HWND hwnd);

// Gives the window the client area the layout needs (482 x 253 at 96 DPI)
// scaled to its DPI, inside the frame it has at that DPI; it keeps its place.
void FitWindowToDpi(HWND hwnd);

inline constexpr int layoutClientWidth = 482;
inline constexpr int layoutClientHeight = 253;
