// libFuzzer target: the check of a saved window place against the monitors
// present now. Any saved place (five 32-bit numbers) on any arrangement of
// one to four monitors (each with its work area and DPI): the window starts
// at the system's place at the default size, or on a monitor with its
// title bar within reach, at a size for that monitor's DPI no larger than
// its work area and no smaller than the default size there.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/host/host_control.h"
#include "shell/window_dpi.h"
#include "shell/window_settings.h"
#include "tests/core/test_time.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr int dpis[] = {96, 120, 144, 168, 192, 240, 288, 384};

// A rectangle of the virtual screen, whose coordinates Windows keeps
// within 16 bits, with its corners in order and room for a window.
RECT TakeRect(FuzzInput& input) {
    const LONG x1 = input.Take<std::int16_t>();
    const LONG x2 = input.Take<std::int16_t>();
    const LONG y1 = input.Take<std::int16_t>();
    const LONG y2 = input.Take<std::int16_t>();
    const LONG left = std::min(x1, x2);
    const LONG top = std::min(y1, y2);
    return {left, top, std::max({x1, x2, left + 200}), std::max({y1, y2, top + 200})};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    host::Machine machine;
    const int monitors = input.Take<std::uint8_t>() % 4 + 1;
    for (int i = 0; i < monitors; ++i) {
        const RECT area = TakeRect(input);
        const auto inset = input.Take<std::uint8_t>();  // a taskbar on one side
        RECT work = area;
        switch (inset % 4) {
            case 0: work.bottom -= inset / 4; break;
            case 1: work.top += inset / 4; break;
            case 2: work.left += inset / 4; break;
            default: work.right -= inset / 4; break;
        }
        machine.monitors.push_back({area, work, dpis[input.Take<std::uint8_t>() % 8]});
    }
    std::vector<std::uint8_t> place(20);
    for (std::uint8_t& byte : place) byte = input.Take<std::uint8_t>();
    machine.registry[settingsKey][placeValue] = host::BinaryValue(place);
    host::Reset(MakeTime(2025, 1, 15, 12, 0, 0), machine);

    const StartPlace start = SavedStartPlace();
    if (start.x == CW_USEDEFAULT && start.y == CW_USEDEFAULT) {
        Expect(start.sizedForDpi == 0, "the system's place has the default size");
        return 0;
    }
    const auto fits = [&](const host::Monitor& m) {
        const RECT least = WindowRectForDpi(DpiScale{m.dpi});
        const LONG leastWidth = least.right - least.left;
        const LONG leastHeight = least.bottom - least.top;
        return start.y >= m.work.top && start.y < m.work.bottom && start.x < m.work.right &&
               start.sizedForDpi == m.dpi && start.width >= leastWidth &&
               start.height >= leastHeight &&
               start.width <= std::max(m.work.right - m.work.left, leastWidth) &&
               start.height <= std::max(m.work.bottom - m.work.top, leastHeight);
    };
    Expect(std::any_of(machine.monitors.begin(), machine.monitors.end(), fits),
           "the window's corner is on a monitor's work area, its title bar in reach, its size for "
           "that monitor's DPI, within its work area and no less than the default there");
    return 0;
}
