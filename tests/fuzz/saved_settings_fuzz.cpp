// libFuzzer target: the saved settings as the program reads them from the
// registry at its start, any bytes of any length and any type in each of
// its values, on the default machine (one 1920 x 1080 monitor). The start
// is the system's place or one on that monitor with its title bar within
// reach, at a size within its work area. The reminders' values too: the
// day remembered is a date or none, and a look at the reminders handles
// today or nothing.
#include <cstdint>
#include <vector>

#include "core/reminders.h"
#include "platform/host/host_control.h"
#include "shell/notify_icon.h"
#include "shell/window_settings.h"
#include "tests/core/test_time.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// The types the program reads, and two it never writes: REG_QWORD, REG_NONE.
constexpr DWORD valueTypes[] = {REG_BINARY, REG_DWORD, REG_SZ, 11, 0};

// A value from the input: a byte for its type (or none), a byte for its
// length, then its bytes.
void PutValue(host::Machine& machine, FuzzInput& input, const char16_t* name) {
    const std::uint8_t type = input.Take<std::uint8_t>();
    if (type % 6 == 5) return;  // no such value
    const std::size_t length = input.Take<std::uint8_t>();
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < length && !input.Rest().empty(); ++i) {
        bytes.push_back(input.Take<std::uint8_t>());
    }
    machine.registry[settingsKey][name] = {valueTypes[type % 6 % 5], bytes};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    host::Machine machine;
    PutValue(machine, input, placeValue);
    PutValue(machine, input, alwaysOnTopValue);
    PutValue(machine, input, maximizedValue);
    PutValue(machine, input, remindedThroughValue);
    PutValue(machine, input, remindersValue);
    host::Reset(MakeTime(2025, 1, 15, 12, 0, 0), machine);

    const std::optional<DWORD> stored = ReadDwordSetting(remindedThroughValue);
    const std::optional<CivilDate> day = stored ? ReminderDayFromStored(*stored) : std::nullopt;
    Expect(!day || IsShownDate(*day), "a remembered day is a date");
    static const UserDayList noFile{};
    const ReminderCheck check = CheckReminders(noFile, MakeTime(2025, 1, 15, 12, 0, 0), day, {true});
    Expect(!check.handled || *check.handled == CivilDate{2025, 1, 15}, "a look handles today or nothing");
    (void)RemindersOn(nullptr);

    const StartPlace start = SavedStartPlace();
    if (start.x != CW_USEDEFAULT || start.y != CW_USEDEFAULT) {
        const host::Monitor monitor = host::MonitorsOf(machine).front();
        Expect(start.y >= monitor.work.top && start.y < monitor.work.bottom,
               "the title bar starts in the work area");
        const LONG onLeft = start.x > monitor.work.left ? start.x : monitor.work.left;
        const LONG right = start.x + start.width;
        const LONG onRight = right < monitor.work.right ? right : monitor.work.right;
        Expect(2 * (onRight - onLeft) >= start.width, "at least half the window is on the monitor");
        Expect(start.width <= monitor.work.right - monitor.work.left &&
                   start.height <= monitor.work.bottom - monitor.work.top,
               "the window is no larger than the work area");
    }
    return 0;
}
