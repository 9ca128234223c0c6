// A test-side Windows program for the end-to-end cases: prints the extended
// style of the Sorelan window in hex (WS_EX_TOPMOST is 0x8), so that a case
// sees from outside the program whether the window stays on top. With
// "minimize" or "maximize" it minimises or maximises the window first; with
// "iconic" or "zoomed" it prints 1 when the window is minimised or
// maximised, else 0; with "client" it prints the client area's left and
// top on the screen, its width and its height; with "others-below" it puts
// every top-level window of other processes (Wine's notification area and
// its hidden tooltip) at the bottom of the z-order, and those shown in the
// screen's top-right corner. Exit code 1 where there is no such window. Run
// it in the program's own Wine session.
#include <windows.h>

#include <cstdio>
#include <cstring>

// Wine passes a click on a tooltip that lets clicks through (HTTRANSPARENT)
// to its owner only where the owner is the next window down; Windows passes
// it to whatever window of the thread lies beneath. A window of another
// process between the program's tooltip and its window (the hidden, always
// on top tooltip of Wine's own notification area) swallows such clicks, so
// the cases that click through a tooltip put those windows below first.
// Wine's own notification area is a small window at the screen's top left,
// where the program's window starts too, and now and then lands above it:
// shown windows go to the top-right corner, where they cover at most the
// title bar of a window at the top left, never a client point.
void PutOtherProcessesBelow(HWND window) {
    DWORD ours = 0;
    GetWindowThreadProcessId(window, &ours);
    HWND others[256];
    int count = 0;
    for (HWND w = GetTopWindow(nullptr); w != nullptr && count < 256; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        if (process != ours) {
            others[count++] = w;
        }
    }
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    for (int i = 0; i < count; ++i) {
        RECT box{};
        GetWindowRect(others[i], &box);
        const bool shown = IsWindowVisible(others[i]) != FALSE;
        SetWindowPos(others[i], HWND_BOTTOM, screenWidth - (box.right - box.left), 0, 0, 0,
                     (shown ? 0 : SWP_NOMOVE) | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
}

int main(int argc, char** argv) {
    const HWND window = FindWindowW(L"Sorelan", L"Sorelan");
    if (window == nullptr) {
        std::puts("no Sorelan window");
        return 1;
    }
    const char* command = argc > 1 ? argv[1] : "";
    if (std::strcmp(command, "minimize") == 0) {
        ShowWindow(window, SW_MINIMIZE);
    }
    if (std::strcmp(command, "maximize") == 0) {
        ShowWindow(window, SW_MAXIMIZE);
    }
    if (std::strcmp(command, "others-below") == 0) {
        PutOtherProcessesBelow(window);
        return 0;
    }
    if (std::strcmp(command, "iconic") == 0) {
        std::printf("%d\n", IsIconic(window) ? 1 : 0);
        return 0;
    }
    if (std::strcmp(command, "zoomed") == 0) {
        std::printf("%d\n", IsZoomed(window) ? 1 : 0);
        return 0;
    }
    if (std::strcmp(command, "client") == 0) {
        RECT client{};
        GetClientRect(window, &client);
        POINT corner{0, 0};
        ClientToScreen(window, &corner);
        std::printf("%ld %ld %ld %ld\n", static_cast<long>(corner.x), static_cast<long>(corner.y),
                    static_cast<long>(client.right), static_cast<long>(client.bottom));
        return 0;
    }
    std::printf("%08lx\n", static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)));
    return 0;
}
