#include "shell/one_instance.h"

#include "core/labels.h"
#include "shell/draw_text.h"

namespace {

// A start that finds the mutex but no window meets a Sorelan still making
// its window or already closing it. It looks for the window every step and
// meanwhile waits on the mutex, which wakes it at once when that Sorelan
// ends (abandoning the mutex) so that it goes on as the one. Five seconds
// in all: more than a start under a busy logon takes to make its window or
// a closing one to end, and short enough to answer a user who clicked.
constexpr DWORD windowStepMs = 100;
constexpr int windowSteps = 50;

// Nothing here waits for the running window's thread, which may be hung:
// the restore is posted to it, and its process may come to the front when
// it restores the window, as this start (the user's) may pass on.
void BringForward(HWND running) {
    DWORD process = 0;
    GetWindowThreadProcessId(running, &process);
    AllowSetForegroundWindow(process);
    if (IsIconic(running)) {
        ShowWindowAsync(running, SW_RESTORE);
    }
    SetForegroundWindow(running);
}

}  // namespace

// The mutex settles which start came first, even when two starts race: the
// first makes it and owns it; the window is then found by its class.
InstanceStart StartOneInstance(LPCSTR className) {
    const HANDLE mutex = CreateMutexW(nullptr, TRUE, AsWide(runningMutexName));
    if (mutex == nullptr || GetLastError() != ERROR_ALREADY_EXISTS) {
        return InstanceStart::theOne;
    }
    for (int step = 0; step < windowSteps; ++step) {
        if (const HWND running = FindWindowA(className, nullptr)) {
            BringForward(running);
            return InstanceStart::handedOver;
        }
        const DWORD waited = WaitForSingleObject(mutex, windowStepMs);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
            return InstanceStart::theOne;
        }
    }
    // Another Sorelan may still run: a second one would share its files.
    MessageBoxW(nullptr, AsWide(runningNoWindowText.data()), AsWide(appTitle), MB_OK | MB_ICONWARNING);
    return InstanceStart::noWindowInTime;
}
