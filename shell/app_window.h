// The application object: the main window, the message record the loop
// fills, and the window class.
#pragma once

#include <string_view>

#include "platform/win32.h"
#include "shell/window_look.h"

class AppWindow {
public:
    // Registers the class, creates the window and shows it. False when the
    // class or the window could not be made.
    bool CreateMainWindow(HINSTANCE instance, LPCSTR name, int showCommand);

    // Dispatches messages until the quit message arrives (exit code 0) or
    // the platform reports an error while fetching one (exit code 1).
    int RunMessageLoop();

    // Tells the user that the window could not be made, with the system's
    // error code, rather than ending without a word.
    static void ReportNoWindow(DWORD error);

    HWND windowHandle{};
    MSG currentMessage{};
    WNDCLASSA windowClass{};
};

// The thread in a single-threaded apartment of COM while this lives: the
// window's thread joins before the window is made and leaves at the end, as
// LresultFromObject, which marshals the accessible object through COM,
// needs on Windows.
class ComApartment {
public:
    ComApartment() : joined_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(joined_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    HRESULT joined_;
};

// Tells the user what failed, `what` followed by the system's error code,
// in a message box owned by `owner` (or none).
void ReportFailure(HWND owner, std::u16string_view what, DWORD error);

// The class's background: white, the stock brush, which needs no deleting.
inline HBRUSH WindowBackgroundBrush() { return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)); }

inline constexpr char appName[] = "Sorelan";
inline constexpr int appIconId = 101;
// The program's files, relative to its folder (program_files.h).
inline constexpr char16_t cursorName[] = u"Cursor\\Busy.ani";
inline constexpr char16_t soundName[] = u"Sound\\Sound.wav";
// Without a saved size the window is made at this size, then sized to its
// DPI (window_dpi.h): at 96 DPI under Wine the two agree.
inline constexpr int windowWidth = 490;
inline constexpr int windowHeight = 280;
inline constexpr DWORD mainWindowStyle = WS_OVERLAPPEDWINDOW;
