// The window's size: dragged in proportion to the picture, never below the
// default size at its DPI, the default size back from the system menu, and
// the same scale relative to the default when it lands on a monitor of
// another DPI.
#pragma once

#include "core/picture_place.h"
#include "platform/win32.h"

// A window's size on a monitor of another DPI: its client area (the window
// less its frame at the old DPI) scaled by the new DPI over the old, in the
// frame of the new DPI, so that a window twice the default size stays twice
// the default. A client area that is a whole picture (the default size, or
// any size a drag leaves) becomes the picture at the scaled DPI, so that
// rounding never leaves a margin. A client area past the platform's largest
// is taken at that.
Size ScaledWindowSize(Size window, DpiScale from, DpiScale to);

// WM_SIZING: makes the dragged rectangle keep the picture's proportions.
void KeepProportions(HWND hwnd, WPARAM edge, RECT* window);

// WM_GETMINMAXINFO: the default size at the window's DPI is the least.
void SetMinimumSize(HWND hwnd, MINMAXINFO* info);

// The system menu's item: a maximised window is restored first.
void RestoreDefaultSize(HWND hwnd);

// WM_GETDPISCALEDSIZE (Windows 10 1703 on, before WM_DPICHANGED): the size
// the window is about to have, `size`, as ScaledWindowSize takes it to the
// new DPI; false for a maximised window, which the system places itself.
bool ScaleSizeForDpi(HWND hwnd, int newDpi, SIZE* size);

// WM_DPICHANGED: the client area scaled by the new DPI over the old, in the
// frame of the new DPI, at the corner the system suggests.
void FollowDpiChange(HWND hwnd, int newDpi, const RECT* suggested);

// At WM_CREATE: the window's DPI, and its default size there, unless it was
// made at a size meant for that DPI (`sizedForDpi`; 0: none).
void SizeNewWindow(HWND hwnd, std::int32_t sizedForDpi);
