// Makes IdleTimer.exe (win64 and win32 presets, target IdleTimer; not shipped):
// a bare window with a one-second timer that does nothing and a paint that
// draws nothing, the floor tools/measure_idle_cpu.py sets Sorelan's idle CPU
// against under Wine. `IdleTimer.exe notimer` leaves the timer out as well.
#include <cstring>

#include "platform/win32.h"

namespace {

constexpr char windowName[] = "Idle timer";
constexpr UINT_PTR idleTimerId = 1;
constexpr UINT idleTimerPeriodMs = 1000;

LRESULT CALLBACK IdleWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_DESTROY:
        KillTimer(hwnd, idleTimerId);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = IdleWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = windowName;
    if (RegisterClassA(&windowClass) == 0) {
        return 1;
    }
    const HWND hwnd = CreateWindowExA(0, windowName, windowName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                      CW_USEDEFAULT, 490, 280, nullptr, nullptr, instance, nullptr);
    if (hwnd == nullptr) {
        return 1;
    }
    if (std::strcmp(commandLine, "notimer") != 0) {
        SetTimer(hwnd, idleTimerId, idleTimerPeriodMs, nullptr);
    }
    ShowWindow(hwnd, showCommand);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
    }
    return 0;
}
