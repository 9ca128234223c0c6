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

}  // namespace
