#include "shell/app_window.h"

#include "core/labels.h"
#include "core/text_format.h"
#include "shell/draw_text.h"
#include "shell/program_state.h"
#include "shell/window_look.h"
#include "shell/window_proc.h"
#include "shell/window_settings.h"

bool AppWindow::CreateMainWindow(HINSTANCE instance, LPCSTR name, int showCommand) {
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;  // what the window keeps is in the program's state
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(appIconId));
    // Without the cursor file the class simply has no cursor of its own.
    PathRoom& paths = MainProgramState().paths;
    FindProgramFile(cursorName, paths.path);
    windowClass.hCursor = LoadCursorFromFileW(AsWide(paths.path.data()));
    FindProgramFile(soundName, paths.soundFile);
    windowClass.hbrBackground = WindowBackgroundBrush();
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = name;
    if (RegisterClassA(&windowClass) == 0) {
        return false;
    }

    // WM_CREATE arrives inside this call, with the start place; it sizes the
    // window for the DPI of the monitor it was made on where the place has
    // no size for it, and starts the timer and the first refresh, so the
    // first paint already shows the current month and time. Made where the
    // user last had it, at the size it had, on a monitor of that DPI.
    StartPlace place = SavedStartPlace();
    windowHandle = CreateWindowExA(place.alwaysOnTop ? WS_EX_TOPMOST : 0, name, name,
                                   mainWindowStyle, place.x, place.y, place.width, place.height,
                                   nullptr, nullptr, instance, &place);
    if (windowHandle == nullptr) {
        return false;
    }
    ShowWindow(windowHandle, StartShowCommand(place, showCommand));
    return true;
}

void ReportFailure(HWND owner, std::u16string_view what, DWORD error) {
    TextBuffer text;
    TextWriter(text).Text(what).Int(static_cast<std::int32_t>(error));
    MessageBoxW(owner, AsWide(text.data()), AsWide(appTitle), MB_OK | MB_ICONERROR);
}

void AppWindow::ReportNoWindow(DWORD error) { ReportFailure(nullptr, noWindowText, error); }

int AppWindow::RunMessageLoop() {
    for (;;) {
        const BOOL got = GetMessageA(&currentMessage, nullptr, 0, 0);
        if (got == 0) {
            return 0;
        }
        if (got == -1) {
            return 1;
        }
        TranslateMessage(&currentMessage);
        DispatchMessageA(&currentMessage);
    }
}
