#include "shell/one_instance.h"

#include "shell/draw_text.h"

// The mutex settles which start came first, even when two starts race;
// the window is then found by its class. A first start whose window is not
// made yet is left alone: it shows itself.
bool HandedToRunningInstance(LPCSTR className) {
    if (CreateMutexW(nullptr, FALSE, AsWide(runningMutexName)) == nullptr ||
        GetLastError() != ERROR_ALREADY_EXISTS) {
        return false;
    }
    if (const HWND running = FindWindowA(className, nullptr)) {
        if (IsIconic(running)) {
            ShowWindow(running, SW_RESTORE);
        }
        SetForegroundWindow(running);
    }
    return true;
}
