#include "shell/window_dpi.h"

#include "shell/app_window.h"
#include "shell/program_state.h"

namespace {

// A procedure of a loaded module by name, or null where the module or this
// Windows lacks it.
template <typename Procedure>
Procedure ModuleProcedure(HMODULE module, LPCSTR name) {
    if (module == nullptr) {
        return nullptr;
    }
    // Through the one function type that converts to any other.
    using AnyProcedure = void (*)();
    return reinterpret_cast<Procedure>(
        reinterpret_cast<AnyProcedure>(GetProcAddress(module, name)));
}

template <typename Procedure>
Procedure User32Procedure(LPCSTR name) {
    return ModuleProcedure<Procedure>(GetModuleHandleA("user32.dll"), name);
}

using GetDpiForWindowProcedure = UINT(WINAPI*)(HWND);
using SystemParametersInfoForDpiProcedure = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
using AdjustWindowRectExForDpiProcedure = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetDpiForMonitorProcedure = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
// The DPI the user set for the monitor (MDT_EFFECTIVE_DPI, from shcore's
// own header, which windows.h does not bring).
constexpr int effectiveDpi = 0;

// The system's DPI: the screen's device context's.
DpiScale SystemDpi() {
    const HDC hdc = GetDC(nullptr);
    const int dpi = hdc != nullptr ? GetDeviceCaps(hdc, LOGPIXELSX) : 0;
    if (hdc != nullptr) {
        ReleaseDC(nullptr, hdc);
    }
    return {dpi > 0 ? dpi : layoutDpi};
}

}  // namespace

RECT WindowRectForClient(Size client, DpiScale dpi) {
    RECT rect{0, 0, client.width, client.height};
    const auto adjustForDpi =
        User32Procedure<AdjustWindowRectExForDpiProcedure>("AdjustWindowRectExForDpi");
    if (adjustForDpi != nullptr) {
        adjustForDpi(&rect, mainWindowStyle, FALSE, 0, static_cast<UINT>(dpi.dpi));
    } else {
        AdjustWindowRectEx(&rect, mainWindowStyle, FALSE, 0);
    }
    return rect;
}

RECT WindowRectForDpi(DpiScale scale) { return WindowRectForClient(PictureSize(scale), scale); }

// Windows 8.1 and 10 before 1607 have no GetDpiForWindow, but move the
// window between monitors of other DPIs all the same: there its DPI is the
// one WM_DPICHANGED last gave, and until then its monitor's. A device
// context would give the system's, and sizes saved or scaled from it would
// grow at each start on any other monitor.
DpiScale WindowDpi(HWND hwnd) {
    if (const auto getDpiForWindow = User32Procedure<GetDpiForWindowProcedure>("GetDpiForWindow")) {
        if (const UINT dpi = getDpiForWindow(hwnd); dpi != 0) {
            return {static_cast<std::int32_t>(dpi)};
        }
    }
    if (const std::int32_t kept = MainProgramState().look.monitorDpi; kept > 0) {
        return {kept};
    }
    RECT window{};
    GetWindowRect(hwnd, &window);
    return MonitorDpi(MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST));
}

// shcore.dll came with Windows 8.1; it is loaded from the system folder
// only, never from the program's or the current one.
DpiScale MonitorDpi(HMONITOR monitor) {
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (const HMODULE shcore = LoadLibraryExA("shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        const auto getDpiForMonitor =
            ModuleProcedure<GetDpiForMonitorProcedure>(shcore, "GetDpiForMonitor");
        if (getDpiForMonitor == nullptr ||
            getDpiForMonitor(monitor, effectiveDpi, &dpiX, &dpiY) != S_OK) {
            dpiX = 0;
        }
        FreeLibrary(shcore);
    }
    return dpiX > 0 ? DpiScale{static_cast<std::int32_t>(dpiX)} : SystemDpi();
}

void FitWindowToDpi(HWND hwnd) {
    const RECT rect = WindowRectForDpi(WindowDpi(hwnd));
    SetWindowPos(hwnd, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Windows 10 1607 on gives the metrics for any DPI; before it they are the
// system DPI's, and the height is scaled from there.
bool TipFontForDpi(DpiScale dpi, LOGFONTW& font) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    const auto forDpi =
        User32Procedure<SystemParametersInfoForDpiProcedure>("SystemParametersInfoForDpi");
    if (forDpi != nullptr &&
        forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi.dpi))) {
        font = metrics.lfStatusFont;
        return true;
    }
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return false;
    }
    font = metrics.lfStatusFont;
    font.lfHeight = MulDivRounded(font.lfHeight, dpi.dpi, SystemDpi().dpi);
    return true;
}
