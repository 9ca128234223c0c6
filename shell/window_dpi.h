// The DPI of the window's monitor, and the window's size for it. The calls
// that give a window's own DPI came with Windows 10; they are looked up at
// run time, so that the program still starts on Windows 7, where the
// system's DPI is every window's.
#pragma once

#include "core/dpi_scale.h"
#include "platform/win32.h"

DpiScale WindowDpi(HWND hwnd);

// The client area the layout needs (482 x 253 at 96 DPI), scaled to the
// window's DPI, with the frame the window has at that DPI.
RECT WindowRectForDpi(DpiScale scale);

// Gives the window the size WindowRectForDpi asks for, keeping its place.
void FitWindowToDpi(HWND hwnd);

inline constexpr int layoutClientWidth = 482;
inline constexpr int layoutClientHeight = 253;
