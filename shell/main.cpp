// The program's entry point: one window, one message loop, one program
// per user session.
#include "shell/app_window.h"
#include "shell/calendar_export.h"
#include "shell/one_instance.h"
#include "shell/program_state.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // A calendar file asked for (or a command line it cannot follow): done
    // without a window, and before the one-instance rule, which would end
    // it in favour of a running program.
    if (const std::optional<int> exitCode = RunCommandLine(MainProgramState())) {
        return *exitCode;
    }
    // Started again: the running one comes to the front, this one ends
    // (with 1 when it found no window to bring forward).
    if (const InstanceStart start = StartOneInstance(appName, MainProgramState().runningMutex); start != InstanceStart::theOne) {
        return start == InstanceStart::handedOver ? 0 : 1;
    }
    const ComApartment apartment;
    AppWindow app;
    // With no window nothing would ever post the quit message: say so and
    // give up at once instead of waiting forever.
    if (!app.CreateMainWindow(instance, appName, showCommand)) {
        AppWindow::ReportNoWindow(GetLastError());
        return 1;
    }
    return app.RunMessageLoop();
}
