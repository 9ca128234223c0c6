#include "shell/window_dpi.h"

#include "shell/app_window.h"

namespace {

// A user32 procedure by name, or null where this Windows lacks it.
template <typename Procedure>
Procedure User32Procedure(LPCSTR name) {
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == nullptr) {
        return nullptr;
    }
    // Through the one function type that converts to any other.
    using AnyProcedure = void (*)();
    return reinterpret_cast<Procedure>(
        reinterpret_cast<AnyProcedure>(GetProcAddress(user32, name)));
}

using GetDpiForWindowProcedure = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiProcedure = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// The client area the layout needs, scaled, with the frame the window has
// at that DPI (the system's frame where Windows cannot say).
RECT WindowRectForDpi(DpiScale scale) {
    RECT rect{0, 0, scale(layoutClientWidth), scale(layoutClientHeight)};
    const auto adjustForDpi =
        User32Procedure<AdjustWindowRectExForDpiProcedure>("AdjustWindowRectExForDpi");
    if (adjustForDpi != nullptr) {
        adjustForDpi(&rect, mainWindowStyle, FALSE, 0, static_cast<UINT>(scale.dpi));
    } else {
        AdjustWindowRectEx(&rect, mainWindowStyle, FALSE, 0);
    }
    return rect;
}

}  // namespace

DpiScale WindowDpi(HWND hwnd) {
    if (const auto getDpiForWindow = User32Procedure<GetDpiForWindowProcedure>("GetDpiForWindow")) {
        if (const UINT dpi = getDpiForWindow(hwnd); dpi != 0) {
            return {static_cast<std::int32_t>(dpi)};
        }
    }
    const HDC hdc = GetDC(hwnd);
    const int dpi = hdc != nullptr ? GetDeviceCaps(hdc, LOGPIXELSX) : 0;
    if (hdc != nullptr) {
        ReleaseDC(hwnd, hdc);
    }
    return {dpi > 0 ? dpi : layoutDpi};
}

void FitWindowToDpi(HWND hwnd) {
    const RECT rect = WindowRectForDpi(WindowDpi(hwnd));
    SetWindowPos(hwnd, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
