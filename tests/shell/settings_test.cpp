// What the program keeps between runs and offers in its system menu: the
// window's place and DPI, always on top, starting with Windows, and its
// files found from another folder. Each run starts from the registry the
// test gives it; a second run starts from what the first left.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "shell/app_window.h"
#include "shell/start_with_windows.h"
#include "shell/system_menu.h"
#include "shell/user_days_file.h"
#include "shell/window_settings.h"
#include "tests/shell/program_run.h"

namespace {

using host::Close;

// The window at 96 DPI: a 482 x 253 client area in Windows 10's frame.
constexpr int width96 = 482 + 2 * 8;
constexpr int height96 = 253 + 31 + 8;

host::RegistryValue PlaceValue(SavedPlace place) {
    std::vector<std::uint8_t> bytes(sizeof place);
    std::memcpy(bytes.data(), &place, sizeof place);
    return host::BinaryValue(bytes);
}

std::optional<SavedPlace> SavedPlaceNow() {
    const host::RegistryValue* value = host::RegistryValueAt(settingsKey, placeValue);
    if (value == nullptr || value->type != REG_BINARY || value->data.size() != sizeof(SavedPlace)) {
        return std::nullopt;
    }
    SavedPlace place;
    std::memcpy(&place, value->data.data(), sizeof place);
    return place;
}

class Settings : public ProgramRun {
protected:
    void Save(std::u16string_view name, host::RegistryValue value) {
        machine.registry[settingsKey][std::u16string(name)] = value;
    }

    // The next run starts from the registry this one left.
    void CarryRegistry() { machine.registry = host::RegistryNow(); }

    static const host::WindowRecord& Window() { return host::Windows().at(0); }

    static std::optional<host::MenuItem> MenuItem(UINT id) {
        for (const host::MenuItem& item : host::SystemMenu()) {
            if (item.id == id && item.flags == MF_STRING) return item;
        }
        return std::nullopt;
    }

    static bool Checked(UINT id) {
        const auto item = MenuItem(id);
        return item && item->checked;
    }
};

host::Monitor MonitorAt(RECT area, RECT work, int dpi) { return {area, work, dpi}; }
const host::Monitor primary = MonitorAt({0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96);

// Moved (or maximised, or minimised) and closed, it comes back at its normal
// place, shown as it was (a minimised one normally), on any layout of
// monitors and taskbars: the saved rectangle is the screen's, not the
// workspace's, which a taskbar at the top or the left would shift at every
// run.
TEST_F(Settings, ComesBackWhereItWasAcrossTwoRuns) {
    const host::Monitor taskbarTop = MonitorAt({0, 0, 1920, 1080}, {0, 40, 1920, 1080}, 96);
    const host::Monitor taskbarLeft = MonitorAt({0, 0, 1920, 1080}, {60, 0, 1920, 1080}, 96);
    const host::Monitor leftOfPrimary =
        MonitorAt({-1280, 0, 0, 1024}, {-1280, 30, 0, 1024}, 96);
    struct Case {
        const char* what;
        std::vector<host::Monitor> monitors;
        int x, y;
        std::optional<host::Step> before;  // what the user does after moving it
        host::Step end;
        int shown = SW_SHOWNORMAL;  // at the next start
    };
    const Case cases[] = {
        {"one monitor", {primary}, 300, 200, std::nullopt, Close()},
        {"taskbar at the top", {taskbarTop}, 300, 200, std::nullopt, Close()},
        {"taskbar at the left", {taskbarLeft}, 300, 200, std::nullopt, Close()},
        {"closed maximised", {primary}, 700, 500, host::Maximize(), Close(), SW_SHOWMAXIMIZED},
        {"closed minimised", {taskbarTop}, 700, 500, host::Minimize(), Close()},
        {"on a monitor left of the primary, with its taskbar at the top",
         {primary, leftOfPrimary}, -900, 100, std::nullopt, Close()},
        {"closed through the system menu", {primary}, 10, 0, std::nullopt,
         host::ChooseFromSystemMenu(SC_CLOSE)},
        {"the user logs off", {taskbarLeft}, 640, 300, std::nullopt, host::EndSession()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine = host::Machine{};
        machine.monitors = c.monitors;
        std::vector<host::Step> steps{host::MoveWindowTo(c.x, c.y)};
        if (c.before) steps.push_back(*c.before);
        steps.push_back(c.end);
        Run(april23, {host::Do([&] { host::AddSteps(steps); })});
        EXPECT_FALSE(host::RanOutOfScript());
        const auto saved = SavedPlaceNow();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->left, c.x);
        EXPECT_EQ(saved->top, c.y);
        EXPECT_EQ(saved->right, c.x + width96);
        EXPECT_EQ(saved->bottom, c.y + height96);
        EXPECT_EQ(saved->dpi, 96);

        CarryRegistry();
        EXPECT_EQ(Run(april23, {host::Advance(1000), Close()}), 0);
        EXPECT_FALSE(Window().placedBySystem);
        EXPECT_EQ(Window().showCommand, c.shown);
        if (c.shown == SW_SHOWNORMAL) {
            EXPECT_EQ(Window().x, c.x);
            EXPECT_EQ(Window().y, c.y);
            EXPECT_EQ(Window().width, width96);
            EXPECT_EQ(Window().height, height96);
        }
        EXPECT_EQ(SavedPlaceNow()->left, c.x) << "the normal place is kept";
    }
}

// Sized (and maximised, or minimised from maximised) and closed, it comes
// back at that size, maximised as it was, with its normal rectangle at that
// size. On a monitor whose DPI changed in between, the size is scaled to it:
// a window twice the default stays twice the default. Never larger than the
// work area, nor smaller than the default size at the DPI.
TEST_F(Settings, ItsSizeAndMaximisedStateComeBackScaledToTheDpi) {
    const auto at = [](int dpi) {
        return MonitorAt({0, 0, 1920, 1080}, {0, 0, 1920, 1040}, dpi);
    };
    // The window around a client area at a DPI (Windows 10's frame).
    const auto window = [](int dpi, int clientWidth, int clientHeight) {
        const DpiScale scale{dpi};
        return std::make_pair(clientWidth + 2 * scale(8), clientHeight + scale(31) + scale(8));
    };
    struct Case {
        const char* what;
        int firstDpi;
        std::vector<host::Step> steps;  // after the start, before closing
        int nextDpi;
        std::pair<int, int> normal;  // the window's normal size at the next start
        int shown = SW_SHOWNORMAL;
    };
    const Case cases[] = {
        {"the default size", 96, {}, 96, window(96, 482, 253)},
        {"twice the default", 96, {host::Resize(980, 545)}, 96, window(96, 964, 506)},
        {"an odd size", 96, {host::Resize(731, 411)}, 96, {731, 411}},
        {"twice the default, maximised", 96, {host::Resize(980, 545), host::Maximize()}, 96,
         window(96, 964, 506), SW_SHOWMAXIMIZED},
        {"minimised from maximised", 96,
         {host::Resize(731, 411), host::Maximize(), host::Minimize()}, 96, {731, 411},
         SW_SHOWMAXIMIZED},
        {"maximised, then restored", 96,
         {host::Resize(731, 411), host::Maximize(), host::Restore()}, 96, {731, 411}},
        {"twice the default at 96, now at 144", 96, {host::Resize(980, 545)}, 144,
         window(144, 1446, 759)},
        {"the default at 144, now at 96", 144, {}, 96, window(96, 482, 253)},
        {"the default at 144, now at 192", 144, {}, 192, window(192, 964, 506)},
        {"the default at 120, now at 144", 120, {}, 144, window(144, 723, 380)},
        {"twice the default at 192, now at 96", 192, {host::Resize(1960, 1090)}, 96,
         window(96, 964, 506)},
        {"an odd size at 96, now at 192", 96, {host::Resize(731, 411)}, 192,
         window(192, 2 * (731 - 16), 2 * (411 - 39))},
        {"larger than the work area once at 192", 96, {host::Resize(1500, 800)}, 192,
         {1920, 1040}},
        {"larger than the work area already", 96, {host::Resize(2500, 1500)}, 96, {1920, 1040}},
        {"smaller than the default, from outside", 96, {host::Resize(300, 200)}, 96,
         window(96, 482, 253)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine = host::Machine{};
        machine.monitors = {at(c.firstDpi)};
        std::vector<host::Step> steps{host::MoveWindowTo(0, 0)};
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        steps.push_back(Close());
        Run(april23, {host::Do([&] { host::AddSteps(steps); })});
        EXPECT_FALSE(host::RanOutOfScript());

        CarryRegistry();
        machine.monitors = {at(c.nextDpi)};
        EXPECT_EQ(Run(april23, {host::Advance(1000), Close()}), 0);
        EXPECT_EQ(Window().showCommand, c.shown);
        EXPECT_FALSE(Window().placedBySystem);
        if (c.shown == SW_SHOWMAXIMIZED) {
            EXPECT_EQ(std::make_pair(Window().width, Window().height), std::make_pair(1920, 1040));
        } else {
            EXPECT_EQ(std::make_pair(Window().width, Window().height), c.normal);
        }
        const auto saved = SavedPlaceNow();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(std::make_pair(saved->left, saved->top), std::make_pair(0, 0));
        EXPECT_EQ(std::make_pair(saved->right, saved->bottom), c.normal)
            << "the normal rectangle has the restored size";
        EXPECT_EQ(saved->dpi, c.nextDpi);
        EXPECT_EQ(*host::RegistryValueAt(settingsKey, maximizedValue),
                  host::DwordValue(c.shown == SW_SHOWMAXIMIZED ? 1 : 0));
    }
}

// A program started maximised or minimised (a shortcut's setting) shows so,
// whatever was saved; one started normally or as its starter chose shows as
// it was closed.
TEST_F(Settings, TheStartersShowCommandWinsOverTheSavedMaximisedState) {
    struct Case {
        int startedWith;
        bool savedMaximized;
        int shown;
    };
    const Case cases[] = {
        {SW_SHOWNORMAL, false, SW_SHOWNORMAL},
        {SW_SHOWNORMAL, true, SW_SHOWMAXIMIZED},
        {SW_SHOWDEFAULT, true, SW_SHOWMAXIMIZED},
        {SW_SHOWDEFAULT, false, SW_SHOWDEFAULT},
        {SW_SHOWMINIMIZED, true, SW_SHOWMINIMIZED},
        {SW_SHOWMAXIMIZED, false, SW_SHOWMAXIMIZED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startedWith << (c.savedMaximized ? " maximised" : ""));
        machine = host::Machine{};
        Save(maximizedValue, host::DwordValue(c.savedMaximized ? 1 : 0));
        showCommand = c.startedWith;
        EXPECT_EQ(Run(april23, {Close()}), 0);
        EXPECT_EQ(Window().showCommand, c.shown);
    }
}

// The settings are read at the start and written at the end: nothing of
// this runs at each tick. The reminders are looked at once at the start
// (and again only when the day or the side of 09:00 changes).
TEST_F(Settings, TouchesTheRegistryOnlyAtTheStartAndTheEnd) {
    Run(april23, {host::Advance(60'000), Close()});
    // The place, maximised, always on top, the apps theme; the reminders on,
    // the day handled, the holidays' eves.
    EXPECT_EQ(Count("RegGetValueW"), 4 + 3);
    EXPECT_EQ(Count("RegSetKeyValueW"), 3 + 1);  // and the day handled
    EXPECT_EQ(Count("GetFileAttributesW"), 2);  // the cursor and the sound, in this folder
}

// Twice the default size on a monitor at 144 DPI (the system's 96), closed
// and started twice: the same size each time, saved at the monitor's DPI,
// also on Windows 8.1 and 10 before 1607, which have no call for a window's
// DPI (there the frame keeps the system DPI's size).
TEST_F(Settings, ItsSizeOnAMonitorOfAnotherDpiStaysTheSameRunAfterRun) {
    const host::Monitor right144 = MonitorAt({1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}, 144);
    struct Case {
        const char* what;
        host::DpiApis apis;
        int frameWidth, frameHeight;  // at 144 DPI
    };
    const Case cases[] = {
        {"Windows 10 from 1703", host::DpiApis::perWindow, 24, 47 + 12},
        {"Windows 8.1", host::DpiApis::perMonitor, 16, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine = host::Machine{};
        machine.monitors = {primary, right144};
        machine.dpiApis = c.apis;
        const int width = 1446 + c.frameWidth;
        const int height = 759 + c.frameHeight;
        Save(placeValue, PlaceValue({2000, 100, 2000 + width, 100 + height, 144}));
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            EXPECT_EQ(Run(april23, {host::Advance(1000), Close()}), 0);
            EXPECT_EQ(Window().width, width);
            EXPECT_EQ(Window().height, height);
            EXPECT_EQ(PictureSize(LastFrame()), std::make_pair(1446, 759));
            const auto saved = SavedPlaceNow();
            ASSERT_TRUE(saved.has_value());
            EXPECT_EQ(saved->dpi, 144);
            EXPECT_EQ(saved->right - saved->left, width);
            CarryRegistry();
        }
    }
}

// A place on a monitor of another DPI: the window gets that monitor's size
// and font; a place on a monitor that is gone: the system chooses.
TEST_F(Settings, ASavedPlaceLandsSizedForItsMonitorOrNotAtAll) {
    const host::Monitor right144 = MonitorAt({1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}, 144);
    const host::Monitor left192 = MonitorAt({-2560, 0, 0, 1440}, {-2560, 0, 0, 1400}, 192);
    struct Case {
        const char* what;
        std::vector<host::Monitor> monitors;
        SavedPlace saved;
        bool restored;
        int dpi;  // of the window
        bool windows7 = false;  // no shcore.dll: the system's DPI, 120 here
    };
    const Case cases[] = {
        {"saved at 96, its monitor now at 144", {primary, right144},
         {2200, 100, 2200 + width96, 100 + height96, 96}, true, 144},
        {"saved at 144 on the second monitor, now at 192", {primary, left192},
         {-1500, 300, -1500 + 747, 300 + 439, 144}, true, 192},
        {"saved at 144, back on the primary at 96", {primary, right144},
         {400, 300, 400 + 747, 300 + 439, 144}, true, 96},
        {"its monitor is gone", {primary}, {2200, 100, 2200 + width96, 100 + height96, 96},
         false, 96},
        {"Windows 7, whose DPI is the system's", {primary, right144},
         {2200, 100, 2200 + width96, 100 + height96, 96}, true, 120, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine = host::Machine{};
        machine.monitors = c.monitors;
        if (c.windows7) {
            machine.dpiApis = host::DpiApis::systemOnly;
            machine.systemDpi = 120;
        }
        Save(placeValue, PlaceValue(c.saved));
        EXPECT_EQ(Run(april23, {Close()}), 0);
        EXPECT_EQ(Window().placedBySystem, !c.restored);
        if (c.restored) {
            EXPECT_EQ(Window().x, c.saved.left);
            EXPECT_EQ(Window().y, c.saved.top);
        }
        const DpiScale scale{c.dpi};
        const int frameSide = scale(8);
        const int frameTop = scale(31);
        EXPECT_EQ(Window().width, scale(482) + 2 * frameSide);
        EXPECT_EQ(Window().height, scale(253) + frameTop + frameSide);
        ASSERT_FALSE(host::Frames().empty());
        const auto texts = CallsOf(LastFrame(), host::Op::TextOut);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(ObjectOf(texts[0].state.font).height, scale(16))
            << "the text's font is for the window's DPI";
        EXPECT_EQ(SavedPlaceNow()->dpi, c.dpi);
    }
}

// Whatever the registry holds, the program starts, with its defaults for
// what it cannot use, and never puts the window where nobody can reach it.
TEST_F(Settings, BadSettingsNeverStopItNorHideTheWindow) {
    const auto place = [](LONG left, LONG top, LONG dpi = 96) {
        return PlaceValue({left, top, left + width96, top + height96, dpi});
    };
    const std::vector<std::uint8_t> good = place(100, 100).data;
    std::vector<std::uint8_t> twentyFour = good;
    twentyFour.resize(24, 0);
    const std::vector<std::uint8_t> sixteen(good.begin(), good.end() - 4);
    struct Case {
        const char* what;
        std::optional<host::RegistryValue> placeSaved;
        std::optional<host::RegistryValue> onTopSaved;
        bool restored;  // at (100, 100)
        bool onTop;
    };
    const Case cases[] = {
        {"nothing saved", std::nullopt, std::nullopt, false, false},
        {"a good place, on top", place(100, 100), host::DwordValue(1), true, true},
        {"on top as any non-zero number", place(100, 100), host::DwordValue(7), true, true},
        {"the place as a number", host::DwordValue(100), std::nullopt, false, false},
        {"the place as text", host::StringValue(u"100,100"), std::nullopt, false, false},
        {"the place four bytes short", host::BinaryValue(sixteen), std::nullopt, false, false},
        {"the place four bytes long", host::BinaryValue(twentyFour), std::nullopt, false, false},
        {"an empty place", host::BinaryValue({}), std::nullopt, false, false},
        {"far off every screen", place(100'000, 100'000), std::nullopt, false, false},
        {"at the ends of the numbers", PlaceValue({INT_MIN, INT_MIN, INT_MAX, INT_MAX, 96}),
         std::nullopt, false, false},
        {"right before left", PlaceValue({600, 100, 100, 400, 96}), std::nullopt, false, false},
        {"a DPI of 0", place(100, 100, 0), std::nullopt, false, false},
        {"a DPI of 10000", place(100, 100, 10'000), std::nullopt, false, false},
        {"a negative DPI", place(100, 100, -96), std::nullopt, false, false},
        {"the title bar above the screen", place(100, -10), std::nullopt, false, false},
        {"the title bar below the work area", place(100, 1030), std::nullopt, false, false},
        {"most of it right of the screen", place(1700, 100), std::nullopt, false, false},
        {"most of it left of the screen", place(-300, 100), std::nullopt, false, false},
        {"on top as text", std::nullopt, host::StringValue(u"1"), false, false},
        {"on top as two bytes", std::nullopt, host::RegistryValue{REG_DWORD, {1, 0}}, false,
         false},
        {"on top as binary", std::nullopt, host::BinaryValue({1, 0, 0, 0}), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine = host::Machine{};
        if (c.placeSaved) Save(placeValue, *c.placeSaved);
        if (c.onTopSaved) Save(alwaysOnTopValue, *c.onTopSaved);
        EXPECT_EQ(Run(april23, {host::Advance(1000), Close()}), 0);
        EXPECT_FALSE(host::RanOutOfScript());
        EXPECT_EQ(host::Frames().size(), 2u);
        EXPECT_TRUE(host::MessageBoxes().empty());
        EXPECT_EQ(Window().placedBySystem, !c.restored);
        if (c.restored) {
            EXPECT_EQ(Window().x, 100);
            EXPECT_EQ(Window().y, 100);
        }
        EXPECT_EQ((Window().exStyle & WS_EX_TOPMOST) != 0, c.onTop);
        // What it saves at the end is sound again.
        EXPECT_EQ(SavedPlaceNow()->left, Window().x);
        EXPECT_EQ(*host::RegistryValueAt(settingsKey, alwaysOnTopValue),
                  host::DwordValue(c.onTop ? 1 : 0));
    }
}

// Sizes that make no sense on this monitor and maximised states of the
// wrong kind: a size is kept within the work area and never below the
// default, a maximised state that cannot be read is "no", and a saved
// maximised state holds where the place does not.
TEST_F(Settings, BadSizesAndMaximisedStatesFallBackSensibly) {
    struct Case {
        const char* what;
        SavedPlace place;
        std::optional<host::RegistryValue> maximizedSaved;
        bool restored;  // at the saved corner
        std::pair<int, int> size;
        int shown = SW_SHOWNORMAL;
    };
    const std::pair<int, int> defaultSize{width96, height96};
    const std::pair<int, int> workArea{1920, 1040};
    const Case cases[] = {
        {"a million pixels a side", {0, 0, 1'000'000, 1'000'000, 96}, std::nullopt, true, workArea},
        {"a million pixels a side at the least DPI", {0, 0, 1'000'000, 1'000'000, minSavedDpi},
         std::nullopt, true, workArea},
        {"a million pixels a side at the largest DPI", {0, 0, 1'000'000, 1'000'000, maxSavedDpi},
         std::nullopt, true, workArea},
        {"ten pixels a side", {100, 100, 110, 110, 96}, std::nullopt, true, defaultSize},
        {"smaller than its frame at the largest DPI", {100, 100, 600, 400, maxSavedDpi},
         std::nullopt, true, defaultSize},
        {"one pixel", {100, 100, 101, 101, 96}, std::nullopt, true, defaultSize},
        {"maximised", {100, 100, 900, 600, 96}, host::DwordValue(1), true, {800, 500},
         SW_SHOWMAXIMIZED},
        {"maximised as any non-zero number", {100, 100, 900, 600, 96}, host::DwordValue(7), true,
         {800, 500}, SW_SHOWMAXIMIZED},
        {"maximised as text", {100, 100, 900, 600, 96}, host::StringValue(u"1"), true, {800, 500}},
        {"maximised as binary", {100, 100, 900, 600, 96}, host::BinaryValue({1, 0, 0, 0}), true,
         {800, 500}},
        {"maximised as eight bytes", {100, 100, 900, 600, 96},
         host::RegistryValue{REG_DWORD, {1, 0, 0, 0, 0, 0, 0, 0}}, true, {800, 500}},
        {"maximised, its place off every screen", {5000, 100, 5800, 600, 96}, host::DwordValue(1),
         false, defaultSize, SW_SHOWMAXIMIZED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine = host::Machine{};
        Save(placeValue, PlaceValue(c.place));
        if (c.maximizedSaved) Save(maximizedValue, *c.maximizedSaved);
        EXPECT_EQ(Run(april23, {host::Advance(1000), Close()}), 0);
        EXPECT_FALSE(host::RanOutOfScript());
        EXPECT_TRUE(host::MessageBoxes().empty());
        EXPECT_EQ(Window().placedBySystem, !c.restored);
        EXPECT_EQ(Window().showCommand, c.shown);
        const auto saved = SavedPlaceNow();
        ASSERT_TRUE(saved.has_value());
        if (c.restored) {
            EXPECT_EQ(std::make_pair(saved->left, saved->top), std::make_pair(c.place.left, c.place.top));
        }
        EXPECT_EQ(std::make_pair(saved->right - saved->left, saved->bottom - saved->top), c.size);
    }
}

// A registry it may not write: the program runs and closes as ever, and
// only what could not be saved is lost.
TEST_F(Settings, ARegistryItMayNotWriteLosesOnlyThoseSettings) {
    machine.readOnlyKeys = {u"software\\SORELAN", runKey};
    Save(placeValue, PlaceValue({100, 100, 100 + width96, 100 + height96, 96}));
    EXPECT_EQ(Run(april23, {host::MoveWindowTo(500, 500),
                            host::ChooseFromSystemMenu(alwaysOnTopCommand),
                            host::ChooseFromSystemMenu(startWithWindowsCommand),
                            host::OpenSystemMenu(), host::Do([] {
                                EXPECT_TRUE(Checked(alwaysOnTopCommand));
                                EXPECT_FALSE(Checked(startWithWindowsCommand))
                                    << "the mark shows what the registry holds";
                            }),
                            Close()}),
              0);
    EXPECT_FALSE(host::RanOutOfScript());
    EXPECT_EQ(SavedPlaceNow()->left, 100);  // unchanged
    EXPECT_EQ(host::RegistryValueAt(settingsKey, alwaysOnTopValue), nullptr);
    EXPECT_EQ(host::RegistryValueAt(runKey, runValue), nullptr);
}

// Where the Run key may not be written, the item cannot take the program
// out of it either: the value stays, and the mark still shows it.
TEST_F(Settings, ARunKeyItMayNotWriteKeepsTheProgramStartingWithWindows) {
    machine.programPath = u"C:\\Sorelan\\Sorelan.exe";
    const host::RegistryValue ours = host::StringValue(u"\"C:\\Sorelan\\Sorelan.exe\"");
    machine.registry[runKey][runValue] = ours;
    machine.readOnlyKeys = {runKey};
    Run(april23, {host::ChooseFromSystemMenu(startWithWindowsCommand), host::OpenSystemMenu(),
                  host::Do([] { EXPECT_TRUE(Checked(startWithWindowsCommand)); }), Close()});
    ASSERT_NE(host::RegistryValueAt(runKey, runValue), nullptr);
    EXPECT_EQ(*host::RegistryValueAt(runKey, runValue), ours);
}

TEST_F(Settings, TheSystemMenuGetsTheProgramsItemsAfterTheSystems) {
    Run(april23, {Close()});
    const std::vector<host::MenuItem> menu = host::SystemMenu();
    ASSERT_EQ(menu.size(), 7u + 10u);
    EXPECT_EQ(menu[6].id, SC_CLOSE);
    EXPECT_EQ(menu[7].flags, MF_SEPARATOR);
    EXPECT_EQ(menu[8].id, remindersCommand);
    EXPECT_EQ(menu[8].text, "기념일 알림");
    EXPECT_EQ(menu[9].id, holidayEveRemindersCommand);
    EXPECT_EQ(menu[9].text, "공휴일 전날 알림");
    EXPECT_EQ(menu[10].id, hideWhenMinimizedCommand);
    EXPECT_EQ(menu[10].text, "최소화하면 작업 표시줄에서 숨기기");
    EXPECT_EQ(menu[11].id, defaultSizeCommand);
    EXPECT_EQ(menu[11].text, "기본 크기");
    EXPECT_EQ(menu[12].id, alwaysOnTopCommand);
    EXPECT_EQ(menu[12].text, "항상 위에 표시");
    EXPECT_EQ(menu[13].id, startWithWindowsCommand);
    EXPECT_EQ(menu[13].text, "Windows 시작 시 실행");
    EXPECT_EQ(menu[14].id, manageUserDaysCommand);
    EXPECT_EQ(menu[14].text, "기념일 관리…");
    EXPECT_EQ(menu[15].id, editUserDaysCommand);
    EXPECT_EQ(menu[15].text, "기념일 편집…");
    EXPECT_EQ(menu[16].id, exportCalendarCommand);
    EXPECT_EQ(menu[16].text, "달력 파일로 내보내기…");
    for (const host::MenuItem& item : menu) {
        SCOPED_TRACE(item.text);
        EXPECT_LT(item.id & 0xF, 1u) << "the low four bits are the system's";
        EXPECT_FALSE(item.checked);
    }
}

// Always on top: the item toggles the window's topmost style and its mark
// follows; closed on top, the next run starts on top, marked.
TEST_F(Settings, AlwaysOnTopTogglesIsMarkedAndComesBack) {
    Run(april23, {host::ChooseFromSystemMenu(alwaysOnTopCommand), host::Do([] {
                      EXPECT_NE(Window().exStyle & WS_EX_TOPMOST, 0u);
                  }),
                  host::OpenSystemMenu(), host::Do([] { EXPECT_TRUE(Checked(alwaysOnTopCommand)); }),
                  host::ChooseFromSystemMenu(alwaysOnTopCommand), host::OpenSystemMenu(),
                  host::Do([] {
                      EXPECT_EQ(Window().exStyle & WS_EX_TOPMOST, 0u);
                      EXPECT_FALSE(Checked(alwaysOnTopCommand));
                  }),
                  host::ChooseFromSystemMenu(alwaysOnTopCommand), Close()});
    EXPECT_EQ(*host::RegistryValueAt(settingsKey, alwaysOnTopValue), host::DwordValue(1));
    EXPECT_EQ(Count("SetWindowPos"), 1 + 3) << "sized once, then one call per toggle";

    CarryRegistry();
    Run(april23, {host::OpenSystemMenu(), Close()});
    EXPECT_EQ(Window().exStyle & WS_EX_TOPMOST, WS_EX_TOPMOST);
    EXPECT_TRUE(Checked(alwaysOnTopCommand));
}

// Start with Windows writes the program's own path, quoted, whatever its
// folder is called; the mark reads the registry each time the menu opens.
TEST_F(Settings, StartWithWindowsWritesTheQuotedPathAndTheMarkReadsTheRegistry) {
    machine.programPath = u"C:\\Users\\김민수\\내 프로그램\\Sorelan.exe";
    const host::RegistryValue ours =
        host::StringValue(u"\"C:\\Users\\김민수\\내 프로그램\\Sorelan.exe\"");
    const auto marked = [](bool expected) {
        return host::Do([=] { EXPECT_EQ(Checked(startWithWindowsCommand), expected); });
    };
    Run(april23,
        {host::OpenSystemMenu(), marked(false),
         host::ChooseFromSystemMenu(startWithWindowsCommand), host::OpenSystemMenu(),
         host::Do([&] {
             ASSERT_NE(host::RegistryValueAt(runKey, runValue), nullptr);
             EXPECT_EQ(*host::RegistryValueAt(runKey, runValue), ours);
             EXPECT_TRUE(Checked(startWithWindowsCommand));
             // The user takes it out in Task Manager.
             host::DeleteRegistryValue(runKey, runValue);
         }),
         host::OpenSystemMenu(), marked(false),
         // Another copy of the program, elsewhere, under a longer path: not
         // this one.
         host::Do([] {
             host::SetRegistryValue(runKey, runValue,
                                    host::StringValue(u"\"D:\\Old programs\\An older copy\\Sorelan.exe\""));
         }),
         host::OpenSystemMenu(), marked(false),
         host::ChooseFromSystemMenu(startWithWindowsCommand),
         host::Do([&] { EXPECT_EQ(*host::RegistryValueAt(runKey, runValue), ours); }),
         // The same path in other capitals, stored without its NUL: still this one.
         host::Do([] {
             const std::u16string upper = u"\"c:\\USERS\\김민수\\내 프로그램\\SORELAN.EXE\"";
             host::RegistryValue value = host::StringValue(upper);
             value.data.resize(value.data.size() - 2);
             host::SetRegistryValue(runKey, runValue, value);
         }),
         host::OpenSystemMenu(), marked(true),
         host::ChooseFromSystemMenu(startWithWindowsCommand), host::OpenSystemMenu(),
         marked(false),
         host::Do([] { EXPECT_EQ(host::RegistryValueAt(runKey, runValue), nullptr); }), Close()});
    EXPECT_FALSE(host::RanOutOfScript());
}

// The cursor and the sound: in the current directory first; else beside
// the program, found from its own path; else the current directory's
// names, whose use then fails.
TEST_F(Settings, ItsFilesAreFoundInTheCurrentDirectoryThenBesideTheProgram) {
    const std::u16string folder = u"D:\\내 도구\\Sorelan 1.0\\";
    struct Case {
        const char* what;
        std::set<std::u16string> files;
        std::string cursor, sound;
    };
    const Case cases[] = {
        {"started in its folder",
         {u".\\Cursor\\Busy.ani", u".\\Sound\\Sound.wav", folder + u"Cursor\\Busy.ani",
          folder + u"Sound\\Sound.wav"},
         ".\\Cursor\\Busy.ani", ".\\Sound\\Sound.wav"},
        {"started from another folder",
         {folder + u"Cursor\\Busy.ani", folder + u"Sound\\Sound.wav"},
         "D:\\내 도구\\Sorelan 1.0\\Cursor\\Busy.ani", "D:\\내 도구\\Sorelan 1.0\\Sound\\Sound.wav"},
        {"another folder with a sound of its own",
         {u".\\Sound\\Sound.wav", folder + u"Cursor\\Busy.ani", folder + u"Sound\\Sound.wav"},
         "D:\\내 도구\\Sorelan 1.0\\Cursor\\Busy.ani", ".\\Sound\\Sound.wav"},
        {"neither anywhere", {}, ".\\Cursor\\Busy.ani", ".\\Sound\\Sound.wav"},
        {"a folder named like the file", {folder + u"Cursor\\Busy.ani\\"}, ".\\Cursor\\Busy.ani",
         ".\\Sound\\Sound.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine = host::Machine{};
        machine.programPath = folder + u"Sorelan.exe";
        machine.files = c.files;
        Run(april23, {host::Click(host::Button::Left), host::Advance(1000), Close()});
        EXPECT_EQ(host::CursorFile(), c.cursor);
        ASSERT_EQ(host::Sounds().size(), 1u);
        EXPECT_EQ(host::Sounds()[0].path, c.sound);
        EXPECT_EQ(host::Sounds()[0].flags, SND_FILENAME | SND_ASYNC);
    }
}

}  // namespace
