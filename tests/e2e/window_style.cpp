// A test-side Windows program for the end-to-end cases: prints the extended
// style of the Sorelan window in hex (WS_EX_TOPMOST is 0x8), so that a case
// sees from outside the program whether the window stays on top. Exit code
// 1 where there is no such window. Run it in the program's own Wine session.
#include <windows.h>

#include <cstdio>

int main() {
    const HWND window = FindWindowW(L"Sorelan", L"Sorelan");
    if (window == nullptr) {
        std::puts("no Sorelan window");
        return 1;
    }
    std::printf("%08lx\n", static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)));
    return 0;
}
