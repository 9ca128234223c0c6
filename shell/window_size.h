// The window's size: dragged in proportion to the picture, never below the
// default size at its DPI, the default size back from the system menu, and
// the same scale relative to the default when it lands on a monitor of
// another DPI.
#pragma once

#include "platform/win32.h"

// WM_SIZING: makes the dragged rectangle keep the picture's proportions.
void KeepProportions(HWND hwnd, WPARAM edge, RECT* window);

// WM_GETMINMAXINFO: the default size at the window's DPI is the least.
void SetMinimumSize(HWND hwnd, MINMAXINFO* info);

// The system menu's item: a maximised window is restored first.
void RestoreDefaultSize(HWND hwnd);

// WM_DPICHANGED: the client area scaled by the new DPI over the old, in the
// frame of the new DPI, at the corner the system suggests.
void FollowDpiChange(HWND hwnd, int newDpi, const RECT* suggested);

// At WM_CREATE: the window's DPI, and its default size there.
void SizeNewWindow(HWND hwnd);
