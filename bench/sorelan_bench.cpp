// What one tick and one frame of the program's own code cost, and the
// month computation next to the same month through std::chrono's calendar.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/display_state.h"
#include "core/month_calculator.h"
#include "platform/host/host_control.h"
#include "shell/app_window.h"
#include "shell/paint_frame.h"

namespace {

SYSTEMTIME TimeOfTick(std::int64_t tick) {
    SYSTEMTIME now{};
    now.wYear = 2009;
    now.wMonth = static_cast<WORD>(tick / 60 % 12 + 1);
    now.wDay = static_cast<WORD>(tick % 28 + 1);
    now.wHour = static_cast<WORD>(tick / 3600 % 24);
    now.wMinute = static_cast<WORD>(tick / 60 % 60);
    now.wSecond = static_cast<WORD>(tick % 60);
    return now;
}

void BM_RefreshDisplayState(benchmark::State& state) {
    DisplayState display{};
    std::int64_t tick = 0;
    for (auto _ : state) {
        RefreshDisplayState(display, TimeOfTick(tick++));
        benchmark::DoNotOptimize(display);
    }
}
BENCHMARK(BM_RefreshDisplayState);

// Ticks in February: with month_change 0 every tick stays in the shown
// month, as nearly every tick does, and the month's holidays are kept; with
// 1 every tick follows a step to another month, and the new month's holidays
// are worked out (the year's rules, lunar dates and substitutes).
void BM_RefreshShownMonth(benchmark::State& state) {
    const bool monthChange = state.range(0) != 0;
    DisplayState display{};
    std::int64_t tick = 0;
    for (auto _ : state) {
        display.monthOffset = monthChange ? static_cast<std::int32_t>(tick % 2) : 0;
        SYSTEMTIME now = TimeOfTick(tick++);
        now.wMonth = 2;
        RefreshDisplayState(display, now);
        benchmark::DoNotOptimize(display);
    }
}
BENCHMARK(BM_RefreshShownMonth)->ArgName("month_change")->Arg(0)->Arg(1);

// One second's frame: a refresh, then the paint into the host layer's
// device contexts, with drawing calls not recorded: the cost of our code and
// of the calls it makes, at the window DPI given (at 384 DPI, four times the
// layout, each dial dot is sixteen pixels). With kept:1 the still part of
// the picture stays from frame to frame, as in the program: each frame
// restores and draws the time and the hands, and copies their boxes straight
// to the window, as a tick does. With kept:0 every frame starts with
// nothing kept: two bitmaps made, everything drawn, the whole client area
// copied, the bitmaps freed (one more copy than a single bitmap drawn whole
// would take).
void BM_Frame(benchmark::State& state) {
    host::Machine machine;
    machine.monitorDpi = static_cast<int>(state.range(0));
    const bool keep = state.range(1) != 0;
    host::Reset(TimeOfTick(0), machine);
    host::RecordDrawing(false);
    AppWindow app;
    app.CreateMainWindow(nullptr, appName, SW_SHOWNORMAL);
    DisplayState display{};
    KeptFrame kept{};
    std::int64_t tick = 0;
    const WindowLook look = GetWindowLook(app.windowHandle);
    RECT client;
    GetClientRect(app.windowHandle, &client);
    const Size size{client.right, client.bottom};
    for (auto _ : state) {
        SYSTEMTIME now = TimeOfTick(tick++);
        now.wMonth = 4;  // the still part stays: one day, one month
        now.wDay = 23;
        RefreshDisplayState(display, now);
        if (!keep) ReleaseKeptFrame(kept);
        const StillKey key = StillKeyOf(size, display, now, look);
        if (SameBesideTheHands(key, kept.key)) {
            ShowMovingParts(app.windowHandle, key, display, now, look, kept);
        } else {
            PAINTSTRUCT paint;
            const HDC hdc = BeginPaint(app.windowHandle, &paint);
            PaintFrame(hdc, client, key, display, now, look, kept);
            EndPaint(app.windowHandle, &paint);
        }
        if (tick % 4096 == 0) {
            state.PauseTiming();
            ReleaseKeptFrame(kept);  // so that the host layer can forget its objects
            host::ClearRecords();
            state.ResumeTiming();
        }
    }
    ReleaseKeptFrame(kept);
}
BENCHMARK(BM_Frame)->ArgNames({"dpi", "kept"})->ArgsProduct({{96, 384}, {0, 1}});

// Every month of 400 years, one per iteration.
struct YearMonthCursor {
    int index = 0;
    std::pair<int, int> Next() {
        index = (index + 1) % (400 * 12);
        return {1800 + index / 12, index % 12 + 1};
    }
};

void BM_MonthOurs(benchmark::State& state) {
    YearMonthCursor cursor;
    DayCells cells{};
    for (auto _ : state) {
        const auto [year, month] = cursor.Next();
        cells.fill(0);
        FillDayCells(cells, FirstWeekday(year, month), year, month);
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_MonthOurs);

void BM_MonthChrono(benchmark::State& state) {
    namespace chr = std::chrono;
    YearMonthCursor cursor;
    DayCells cells{};
    for (auto _ : state) {
        const auto [year, month] = cursor.Next();
        const chr::year_month ym{chr::year{year}, chr::month{static_cast<unsigned>(month)}};
        const auto start = static_cast<int>(chr::weekday{chr::sys_days{ym / 1}}.c_encoding());
        const auto days = static_cast<int>(static_cast<unsigned>((ym / chr::last).day()));
        cells.fill(0);
        for (int day = 1; day <= days; ++day) cells[static_cast<std::size_t>(start + day - 1)] = day;
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_MonthChrono);

}  // namespace

BENCHMARK_MAIN();
