// What the host layer promises the program's tests beyond Windows' names:
// handles of different kinds never stand for one another, and GDI objects
// run out as on Windows, so that a leak shows in a long run.
#include <gtest/gtest.h>

#include <vector>

#include "tests/shell/program_run.h"

namespace {

using HostLayer = ProgramRun;

const std::u16string daysFile = u"C:\\Users\\사용자\\AppData\\Roaming\\Sorelan\\days.txt";

// A file's handle is not a monitor's: closing the one the monitor's number
// names fails and leaves the file open.
TEST_F(HostLayer, HandlesOfEachKindAreTheirOwn) {
    Run(MakeTime(2009, 4, 23, 14, 42, 9), {host::Do([] {
            host::PutFile(daysFile, "4-20\n");  // the first file opened
            const HANDLE file = CreateFileW(reinterpret_cast<LPCWSTR>(daysFile.c_str()), GENERIC_READ,
                                            0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            const RECT place{0, 0, 10, 10};
            const HMONITOR monitor = MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST);
            const HMENU menu = GetSystemMenu(host::Windows()[0].handle, FALSE);
            EXPECT_NE(reinterpret_cast<std::uintptr_t>(file), reinterpret_cast<std::uintptr_t>(monitor));
            EXPECT_NE(reinterpret_cast<std::uintptr_t>(file), reinterpret_cast<std::uintptr_t>(menu));
            EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(monitor)));
            EXPECT_TRUE(CloseHandle(file));
        }),
        host::Close()});
}

// Past 10,000 live objects creation fails; a deleted one makes room again.
TEST_F(HostLayer, GdiObjectsRunOutAtWindowsLimit) {
    Run(MakeTime(2009, 4, 23, 14, 42, 9), {host::Do([] {
            const int before = host::LiveGdiObjects();
            std::vector<HBRUSH> brushes;
            while (const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3))) {
                brushes.push_back(brush);
                ASSERT_LE(brushes.size(), 20000u);
            }
            EXPECT_EQ(host::LiveGdiObjects() + host::LiveDeviceContexts(), 10000);
            EXPECT_EQ(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), nullptr);
            EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
            ASSERT_TRUE(DeleteObject(brushes.back()));
            brushes.pop_back();
            const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
            EXPECT_NE(pen, nullptr);
            DeleteObject(pen);
            for (const HBRUSH brush : brushes) DeleteObject(brush);
            EXPECT_EQ(host::LiveGdiObjects(), before);
        }),
        host::Close()});
}

// The faults the paint checks exist for are caught: a bitmap selected into
// a window's device context (Windows refuses), an object deleted while
// selected (Windows refuses, and it leaks), and an object of the program's
// still selected when its device context goes.
TEST_F(HostLayer, CatchesObjectsMisusedInAPaint) {
    Run(MakeTime(2009, 4, 23, 14, 42, 9), {host::Do([] {
            const HWND hwnd = host::Windows()[0].handle;
            PAINTSTRUCT paint;
            HDC window = BeginPaint(hwnd, &paint);
            const HBITMAP bitmap = CreateCompatibleBitmap(window, 4, 4);
            EXPECT_EQ(SelectObject(window, bitmap), nullptr);
            EndPaint(hwnd, &paint);
            EXPECT_FALSE(host::Frames().back().endedWithOwnObjectsSelected);

            window = BeginPaint(hwnd, &paint);
            const HDC memory = CreateCompatibleDC(window);
            const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
            SelectObject(memory, brush);
            EXPECT_FALSE(DeleteObject(brush));
            DeleteDC(memory);
            EndPaint(hwnd, &paint);
            EXPECT_TRUE(host::Frames().back().endedWithOwnObjectsSelected);
            EXPECT_TRUE(ObjectOf(brush).deletedWhileSelected);
            EXPECT_TRUE(DeleteObject(brush));  // its device context gone, it can go
            EXPECT_TRUE(DeleteObject(bitmap));
        }),
        host::Close()});
}

// A window's device context from GetDC outside a paint is a frame of its
// own once something is drawn on it (and, meanwhile, on a memory device
// context); one only measured with leaves no frame, and a font made while
// it was held counts as made outside a paint, as the fonts' checks expect.
TEST_F(HostLayer, AWindowsDeviceContextFromGetDCIsAFrameOnlyWhenDrawnOn) {
    Run(MakeTime(2009, 4, 23, 14, 42, 9), {host::Do([] {
            const HWND hwnd = host::Windows()[0].handle;
            const std::size_t frames = host::Frames().size();
            const int contexts = host::LiveDeviceContexts();  // the program's kept picture's
            HDC window = GetDC(hwnd);
            LOGFONTW wanted{};
            wanted.lfHeight = -12;
            const HFONT font = CreateFontIndirectW(&wanted);
            const HGDIOBJ previous = SelectObject(window, font);
            SIZE extent;
            GetTextExtentPoint32W(window, u"\uAC00", 1, &extent);
            SelectObject(window, previous);
            ReleaseDC(hwnd, window);
            EXPECT_EQ(host::Frames().size(), frames);
            EXPECT_EQ(ObjectOf(font).createdInFrame, -1);
            DeleteObject(font);

            window = GetDC(hwnd);
            const HDC memory = CreateCompatibleDC(window);
            const RECT box{0, 0, 4, 4};
            FillRect(memory, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            BitBlt(window, 1, 2, 3, 4, memory, 1, 2, SRCCOPY);
            DeleteDC(memory);
            ReleaseDC(hwnd, window);
            ASSERT_EQ(host::Frames().size(), frames + 1);
            const host::Frame& drawn = host::Frames().back();
            EXPECT_FALSE(drawn.painted);
            EXPECT_EQ(drawn.drawn.size(), 1u);
            ASSERT_EQ(drawn.windowCalls.size(), 1u);
            EXPECT_EQ(drawn.windowCalls[0].op, host::Op::BitBlt);
            EXPECT_EQ(host::LiveDeviceContexts(), contexts);
        }),
        host::Close()});
}

// Named mutexes and another process's window as Windows has them, with a
// process ("Other") that owns its mutex and has a window of the class
// "OtherClass", beside the program: a name made again gives
// ERROR_ALREADY_EXISTS and no ownership; only the owner releases; a wait
// ends when the owner releases (WAIT_OBJECT_0) or ends without releasing
// (WAIT_ABANDONED), owning the mutex, or after its time with WAIT_TIMEOUT;
// a hung process's window makes ShowWindow and SendMessage throw (the
// program would block), while ShowWindowAsync returns at once with the
// command left unanswered.
TEST_F(HostLayer, MutexesAndAnotherProcesssWindow) {
    const auto wide = [](const char16_t* text) { return reinterpret_cast<LPCWSTR>(text); };
    struct Case {
        const char* what;
        std::int64_t releasesAtMs, endsAtMs;
        bool hung;
        DWORD waited;
        std::int64_t waitedMs;
        bool windowGone;
    };
    const Case cases[] = {
        {"it runs on", -1, -1, false, WAIT_TIMEOUT, 300, false},
        {"it ends within the wait", -1, 120, false, WAIT_ABANDONED, 120, true},
        {"it releases within the wait", 120, 500, false, WAIT_OBJECT_0, 120, false},
        {"it ends after the wait", -1, 400, true, WAIT_TIMEOUT, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine.otherCopy = host::OtherCopy{u"Local\\Other", "OtherClass", 0, -1, c.releasesAtMs, c.endsAtMs,
                                            true, c.hung};
        Run(MakeTime(2009, 4, 23, 14, 42, 9),
            {host::Do([&] {
                 const HANDLE mine = CreateMutexW(nullptr, TRUE, wide(u"Mine"));
                 EXPECT_NE(GetLastError(), ERROR_ALREADY_EXISTS);
                 EXPECT_EQ(CreateMutexW(nullptr, FALSE, wide(u"Local\\Mine")), mine);
                 EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
                 EXPECT_EQ(WaitForSingleObject(mine, 1000), WAIT_OBJECT_0) << "owned already";

                 const HANDLE other = CreateMutexW(nullptr, TRUE, wide(u"Other"));
                 EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
                 EXPECT_FALSE(host::ProgramOwnsMutex(u"Other"));
                 EXPECT_FALSE(ReleaseMutex(other));
                 EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
                 const HWND window = FindWindowA("OtherClass", nullptr);
                 ASSERT_EQ(window, host::OtherCopyWindow());
                 DWORD process = 0;
                 GetWindowThreadProcessId(window, &process);
                 EXPECT_EQ(process, host::otherCopyProcessId);
                 EXPECT_TRUE(IsIconic(window));
                 EXPECT_TRUE(ShowWindowAsync(window, SW_RESTORE));
                 EXPECT_EQ(IsIconic(window), c.hung ? TRUE : FALSE);
                 if (c.hung) {
                     EXPECT_THROW(ShowWindow(window, SW_RESTORE), std::logic_error);
                     EXPECT_THROW(SendMessageA(window, WM_NULL, 0, 0), std::logic_error);
                 }
                 EXPECT_TRUE(SetForegroundWindow(window));

                 const std::int64_t before = host::MsSinceStart();
                 EXPECT_EQ(WaitForSingleObject(other, 300), c.waited);
                 EXPECT_EQ(host::MsSinceStart() - before, c.waitedMs);
                 EXPECT_EQ(host::ProgramOwnsMutex(u"Other"), c.waited != WAIT_TIMEOUT);
                 EXPECT_EQ(FindWindowA("OtherClass", nullptr) == nullptr, c.windowGone)
                     << "its window goes with it";
                 EXPECT_EQ(ReleaseMutex(other), c.waited != WAIT_TIMEOUT ? TRUE : FALSE);
                 EXPECT_FALSE(host::ProgramOwnsMutex(u"Other"));
             }),
             host::Close()});
    }
}

}  // namespace
