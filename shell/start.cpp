// Where Windows starts the program. The program needs nothing of the C
// runtime's start-up: it has no static constructors, reads its command
// line itself (GetCommandLineW, in WinMain), has no thread-local data and
// nothing to run at exit, and of the
// runtime it calls only memcmp, which needs no start-up either. So the
// executable carries none of it (about a sixth of its size) and begins
// here.
#include "shell/app_window.h"

extern "C" [[noreturn]] void SorelanStart() {
#if defined(__i386__)
    // The 32-bit floating point unit computes with its full 64-bit
    // mantissa, as the runtime's start-up sets it, so that the dial's
    // points come out the same.
    asm volatile("fninit");
#endif
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const int showCommand =
        (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
    char noArguments[] = "";
    ExitProcess(static_cast<UINT>(
        WinMain(GetModuleHandleW(nullptr), nullptr, noArguments, showCommand)));
}
