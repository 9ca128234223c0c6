#include "shell/one_instance.h"

#include "core/labels.h"
#include "shell/draw_text.h"

namespace {

// A start that finds the mutex meets a Sorelan that runs, is still making
// its window, or is closing it (its window may still be there: the close
// may not have reached it yet). It brings the window forward as soon as it
// finds it, and for five seconds in all waits on the mutex, a step at a
// time: the wait wakes at once when that Sorelan releases the mutex (as
// its window goes) or ends (abandoning it), and this start then goes on
// as the one. Five seconds: more than a start under a busy logon takes to
// make its window or a closing one to let go, and short enough to answer
// a user who clicked; this start has no window meanwhile.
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
InstanceStart StartOneInstance(LPCSTR className, HANDLE& mutex) {
    mutex = CreateMutexW(nullptr, TRUE, AsWide(runningMutexName));
    if (mutex == nullptr || GetLastError() != ERROR_ALREADY_EXISTS) {
        return InstanceStart::theOne;
    }
    bool handedOver = false;
    for (int step = 0; step < windowSteps; ++step) {
        if (!handedOver) {
            if (const HWND running = FindWindowA(className, nullptr)) {
                BringForward(running);
                handedOver = true;
            }
        }
        const DWORD waited = WaitForSingleObject(mutex, windowStepMs);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
            return InstanceStart::theOne;
        }
    }
    if (handedOver) {
        return InstanceStart::handedOver;
    }
    // Another Sorelan may still run: a second one would share its files.
    MessageBoxW(nullptr, AsWide(runningNoWindowText.data()), AsWide(appTitle), MB_OK | MB_ICONWARNING);
    return InstanceStart::noWindowInTime;
}
