// The notification area icon and the reminders on the host layer: the icon
// added at the start and removed at the end, drawn again only for a new
// day (and a clock set, a theme or DPI change), its tip, its click and
// menu, Explorer restarting, a machine without a notification area, and
// the reminders shown once at 09:00, across restarts, with what they
// remember under HKCU\Software\Sorelan.
#include <gtest/gtest.h>

#include <string>

#include "shell/notify_icon.h"
#include "shell/system_menu.h"
#include "shell/window_settings.h"
#include "tests/shell/program_run.h"

namespace {

using host::Advance;
using host::Close;

const std::u16string daysFile = u"C:\\Users\\사용자\\AppData\\Roaming\\Sorelan\\days.txt";

// Lunar 11-7 of 2026 is 15 December 2026, a Tuesday.
const std::string familyDays = "음력 11-7 어머니 생신\r\n당일 12-20 할아버지 제사\r\n";
const std::string motherTomorrow = "어머니 생신: 내일 12월 15일 화요일 (음력 11월 7일)";

class NotifyIcon : public ProgramRun {
protected:
    void SetUp() override { filesAtStart = {{daysFile, familyDays}}; }

    void CarryRegistry() { machine.registry = host::RegistryNow(); }

    // What the run's steps saw: the icons in the area at a moment.
    static host::NotifyIconRecord OnlyIcon() {
        const std::vector<host::NotifyIconRecord> icons = host::NotifyIcons();
        EXPECT_EQ(icons.size(), 1u);
        return icons.empty() ? host::NotifyIconRecord{} : icons.front();
    }

    // The icon's picture: the rows of its digits, the pixels of the text's
    // colour as '#', and that colour; the background's colour must be the
    // only other one, in the corners.
    struct Picture {
        std::vector<std::string> rows;
        COLORREF ink;
        COLORREF paper;
    };
    static Picture PictureOf(HICON icon) {
        const host::IconRecord* made = host::IconOf(icon);
        Picture picture{{}, 0, 0xFFFFFFFF};
        if (made == nullptr || made->pixels.empty()) return picture;
        EXPECT_TRUE(made->opaque);
        picture.paper = made->pixels.front();
        for (int y = 0; y < made->height; ++y) {
            std::string row;
            for (int x = 0; x < made->width; ++x) {
                const COLORREF pixel = made->pixels[static_cast<std::size_t>(y * made->width + x)];
                if (pixel != picture.paper) picture.ink = pixel;
                row += pixel == picture.paper ? '.' : '#';
            }
            if (row.find('#') != std::string::npos) picture.rows.push_back(row);
        }
        return picture;
    }

    static std::optional<DWORD> StoredDword(std::u16string_view name) {
        const host::RegistryValue* value = host::RegistryValueAt(settingsKey, name);
        if (value == nullptr || value->type != REG_DWORD || value->data.size() != 4) return std::nullopt;
        return static_cast<DWORD>(value->data[0] | value->data[1] << 8 | value->data[2] << 16 |
                                  value->data[3] << 24);
    }
};

// At the start the icon is there, at version 4, with the day's number and
// the tip; at the end it is gone and destroyed.
TEST_F(NotifyIcon, IsThereWhileTheProgramRunsWithTodaysNumberAndTip) {
    host::NotifyIconRecord seen{};
    Run(MakeTime(2026, 12, 14, 10, 0, 0), {host::Do([&] { seen = OnlyIcon(); }), Close()});
    EXPECT_EQ(seen.version, NOTIFYICON_VERSION_4);
    EXPECT_EQ(seen.callbackMessage, notifyIconMessage);
    EXPECT_TRUE(seen.showTip);
    EXPECT_EQ(seen.tip, "2026년 12월 14일 월요일\r\n음력 11월 6일\r\n병오년 (말띠)\r\n기독탄신일 D-11\r\n"
                        "어머니 생신 D-1");
    EXPECT_LE(seen.tip.size(), 127u * 3);
    const Picture picture = PictureOf(seen.icon);
    EXPECT_EQ(picture.rows, (std::vector<std::string>{
                                "...##....##..##.", "...##....##..##.", ".####....##..##.", ".####....##..##.",
                                "...##....######.", "...##....######.", "...##........##.", "...##........##.",
                                ".######......##.", ".######......##."}));
    EXPECT_EQ(picture.ink, RGB(0, 0, 0));
    EXPECT_EQ(picture.paper, RGB(255, 255, 255));
    EXPECT_TRUE(host::NotifyIcons().empty());
    EXPECT_EQ(host::LiveIcons(), 0);
}

// The number in the colour the calendar gives the day, at the small icon's
// size for the system's DPI.
TEST_F(NotifyIcon, DrawsTheDayInItsColourAtTheSmallIconSize) {
    struct Case {
        const char* what;
        SYSTEMTIME start;
        int dpi;
        int side;
        std::size_t rows;  // five cells of side / 8 pixels
        COLORREF colour;
    };
    const Case cases[] = {
        {"a Monday", MakeTime(2026, 12, 14, 10), 96, 16, 10, RGB(0, 0, 0)},
        {"a Sunday", MakeTime(2026, 12, 13, 10), 96, 16, 10, RGB(255, 0, 0)},
        {"a holiday on a Friday", MakeTime(2026, 12, 25, 10), 120, 20, 10, RGB(255, 0, 0)},
        {"a user's day in red on a Tuesday", MakeTime(2026, 12, 15, 10), 144, 24, 15, RGB(255, 0, 0)},
        {"at 192 DPI", MakeTime(2026, 12, 1, 10), 192, 32, 20, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine.systemDpi = machine.monitorDpi = c.dpi;
        host::NotifyIconRecord seen{};
        Run(c.start, {host::Do([&] { seen = OnlyIcon(); }), Close()});
        const host::IconRecord* made = host::IconOf(seen.icon);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->width, c.side);
        EXPECT_EQ(made->height, c.side);
        const Picture picture = PictureOf(seen.icon);
        EXPECT_EQ(picture.rows.size(), c.rows);
        EXPECT_EQ(picture.ink, c.colour);
    }
}

// Drawn once a day: at midnight, after a clock set, on a theme change;
// never at a tick otherwise.
TEST_F(NotifyIcon, IsDrawnAgainOnlyForANewDayAClockSetOrATheme) {
    std::vector<std::vector<std::string>> pictures;
    const auto note = [&] { pictures.push_back(PictureOf(OnlyIcon().icon).rows); };
    Run(MakeTime(2026, 12, 14, 23, 59, 0),
        {host::Do(note), Advance(50'000), host::Do([&] { EXPECT_EQ(Count("CreateIcon "), 1); }),
         Advance(20'000), host::Do([&] { EXPECT_EQ(Count("CreateIcon "), 2); note(); }),
         host::SetLocalClock(-2 * 86'400'000LL), Advance(1000),
         host::Do([&] { EXPECT_EQ(Count("CreateIcon "), 3); note(); }),
         host::SetAppsTheme(true), Advance(1000),
         host::Do([&] {
             EXPECT_EQ(Count("CreateIcon "), 4);
             // The 13th, a Sunday, in the dark theme's red.
             EXPECT_EQ(PictureOf(OnlyIcon().icon).ink, RGB(255, 138, 128));
         }),
         Advance(3'600'000), host::Do([&] { EXPECT_EQ(Count("CreateIcon "), 4); }), Close()});
    ASSERT_EQ(pictures.size(), 3u);  // the 14th, 15th and 13th
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    EXPECT_NE(pictures[0], pictures[2]);
    EXPECT_EQ(Count("DestroyIcon"), 4);
}

// At 09:00 the day before: one notification; remembered, so that the rest
// of the day, a restart and a clock set back show nothing; the day itself
// shows its own.
TEST_F(NotifyIcon, ShowsAReminderOnceAt0900AndRemembersIt) {
    Run(MakeTime(2026, 12, 14, 8, 59, 58),
        {Advance(1000), host::Do([] { EXPECT_TRUE(host::Balloons().empty()); }), Advance(2000),
         host::Do([] {
             EXPECT_EQ(host::Balloons().size(), 1u);
             EXPECT_TRUE(OnlyIcon().showTip) << "the balloon keeps the standard tip";
         }),
         Advance(3'600'000), Close()});
    ASSERT_EQ(host::Balloons().size(), 1u);
    EXPECT_EQ(host::Balloons()[0].title, "Sorelan 기념일 알림");
    EXPECT_EQ(host::Balloons()[0].text, motherTomorrow);
    EXPECT_EQ(host::Balloons()[0].flags, NIIF_INFO);
    EXPECT_EQ(StoredDword(remindedThroughValue), 20261214u);

    CarryRegistry();
    Run(MakeTime(2026, 12, 14, 15, 0, 0), {Advance(2000), Close()});
    EXPECT_TRUE(host::Balloons().empty()) << "a restart";
    CarryRegistry();
    Run(MakeTime(2026, 12, 14, 11, 0, 0), {host::SetLocalClock(-86'400'000LL), Advance(2000), Close()});
    EXPECT_TRUE(host::Balloons().empty()) << "a clock set back";
    CarryRegistry();
    Run(MakeTime(2026, 12, 15, 9, 30, 0), {Advance(1000), Close()});
    ASSERT_EQ(host::Balloons().size(), 1u);
    EXPECT_EQ(host::Balloons()[0].text, "어머니 생신: 오늘 12월 15일 화요일 (음력 11월 7일)");
}

// Registry values that are missing, of another type or size, or no date
// mean nothing handled yet: today's reminders show.
TEST_F(NotifyIcon, TakesBadRememberedValuesAsNothingShownYet) {
    struct Case {
        const char* what;
        std::optional<host::RegistryValue> stored;
    };
    const Case cases[] = {
        {"missing", std::nullopt},
        {"a string", host::StringValue(u"20261214")},
        {"binary of another size", host::BinaryValue({0x0E, 0x28, 0x35})},
        {"no date", host::DwordValue(20261399u)},
        {"zero", host::DwordValue(0)},
        {"years ahead", host::DwordValue(20301231u)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine.registry.clear();
        if (c.stored) machine.registry[settingsKey][remindedThroughValue] = *c.stored;
        Run(MakeTime(2026, 12, 14, 10, 0, 0), {Advance(1000), Close()});
        ASSERT_EQ(host::Balloons().size(), 1u);
        EXPECT_EQ(host::Balloons()[0].text, motherTomorrow);
        EXPECT_EQ(StoredDword(remindedThroughValue), 20261214u);
    }
}

// Without a notification area the program runs without the icon, and
// keeps its reminders until an area appears; then both come.
TEST_F(NotifyIcon, WaitsForANotificationAreaThatAppearsLater) {
    machine.notificationArea = false;
    Run(MakeTime(2026, 12, 14, 10, 0, 0),
        {Advance(3000),
         host::Do([] {
             EXPECT_TRUE(host::NotifyIcons().empty());
             EXPECT_TRUE(host::Balloons().empty());
             EXPECT_FALSE(StoredDword(remindedThroughValue).has_value());
         }),
         host::NotificationAreaAppears(), Advance(1000),
         host::Do([] {
             EXPECT_EQ(host::NotifyIcons().size(), 1u);
             ASSERT_EQ(host::Balloons().size(), 1u);
             EXPECT_EQ(host::Balloons()[0].text, motherTomorrow);
         }),
         Close()});
    EXPECT_FALSE(host::RanOutOfScript());
    EXPECT_EQ(host::Frames().empty(), false);
}

// Explorer restarts: the icon comes back, the reminder is not shown again.
TEST_F(NotifyIcon, ComesBackWhenExplorerRestarts) {
    Run(MakeTime(2026, 12, 14, 10, 0, 0),
        {Advance(1000), host::RestartExplorer(), Advance(1000),
         host::Do([] {
             const host::NotifyIconRecord icon = OnlyIcon();
             EXPECT_EQ(icon.version, NOTIFYICON_VERSION_4);
             EXPECT_EQ(PictureOf(icon.icon).rows.size(), 10u);
             EXPECT_EQ(host::Balloons().size(), 1u);
         }),
         Close()});
}

// A click, Enter or Space bring the window back to the front, restored;
// with and without version 4's events.
TEST_F(NotifyIcon, AClickOrEnterBringsTheWindowToTheFront) {
    struct Case {
        const char* what;
        bool version4;
        UINT event;
    };
    const Case cases[] = {
        {"a click", true, NIN_SELECT},
        {"Enter or Space", true, NIN_KEYSELECT},
        {"a click before version 4", false, NIN_SELECT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine.notifyVersion4 = c.version4;
        Run(MakeTime(2026, 12, 14, 10, 0, 0),
            {host::Minimize(), Advance(1000), host::ActOnNotifyIcon(c.event), Advance(1000),
             host::Do([] {
                 EXPECT_FALSE(IsIconic(host::Windows()[0].handle));
                 EXPECT_EQ(host::ForegroundWindow(), host::Windows()[0].handle);
             }),
             Close()});
        EXPECT_TRUE(host::PopupMenus().empty());
    }
}

// A right click or the menu key: the small menu, its owner in front first,
// 열기 its default, the reminders' settings with their marks, 끝내기.
TEST_F(NotifyIcon, ARightClickOpensTheMenuWhoseItemsWork) {
    const std::vector<std::string> items{"열기", "", "기념일 알림", "공휴일 전날 알림", "", "끝내기"};
    struct Case {
        const char* what;
        bool version4;
    };
    for (const Case& c : {Case{"version 4", true}, Case{"before version 4", false}}) {
        SCOPED_TRACE(c.what);
        machine.notifyVersion4 = c.version4;
        machine.registry.clear();
        const int exitCode = Run(
            MakeTime(2026, 12, 14, 10, 0, 0),
            {Advance(1000), host::Do([] { host::ChooseFromNextPopupMenu(remindersCommand); }),
             host::ActOnNotifyIcon(WM_CONTEXTMENU), Advance(1000),
             host::Do([] { EXPECT_EQ(StoredDword(remindersValue), 0u); }),
             host::Do([] { host::ChooseFromNextPopupMenu(holidayEveRemindersCommand); }),
             host::ActOnNotifyIcon(WM_CONTEXTMENU), Advance(1000),
             host::Do([] { EXPECT_EQ(StoredDword(holidayEveRemindersValue), 1u); }),
             host::Do([] { host::ChooseFromNextPopupMenu(exitProgramCommand); }),
             host::ActOnNotifyIcon(WM_CONTEXTMENU), Advance(1000)});
        EXPECT_EQ(exitCode, 0);
        EXPECT_FALSE(host::RanOutOfScript()) << "끝내기 ends the program";
        ASSERT_EQ(host::PopupMenus().size(), 3u);
        for (const host::PopupMenuRecord& menu : host::PopupMenus()) {
            std::vector<std::string> texts;
            for (const host::MenuItem& item : menu.items) texts.push_back(item.text);
            EXPECT_EQ(texts, items);
            EXPECT_EQ(menu.defaultItem, openWindowCommand);
            EXPECT_TRUE(menu.ownerInFront);
            EXPECT_TRUE(menu.returnsCommand);
        }
        const auto checks = [](const host::PopupMenuRecord& menu) {
            return std::pair{menu.items[2].checked, menu.items[3].checked};
        };
        EXPECT_EQ(checks(host::PopupMenus()[0]), (std::pair{true, false}));
        EXPECT_EQ(checks(host::PopupMenus()[2]), (std::pair{false, true}));
        EXPECT_EQ(host::LivePopupMenus(), 0);
        EXPECT_TRUE(host::NotifyIcons().empty());
    }
}

// Reminders off: nothing shows, nothing is remembered; turned on again
// from the system menu, what is due shows at the next tick.
TEST_F(NotifyIcon, RemindersTurnedOffShowNothingUntilTurnedOn) {
    machine.registry[settingsKey][remindersValue] = host::DwordValue(0);
    Run(MakeTime(2026, 12, 14, 10, 0, 0),
        {Advance(2000),
         host::Do([] {
             EXPECT_TRUE(host::Balloons().empty());
             EXPECT_FALSE(StoredDword(remindedThroughValue).has_value());
         }),
         host::ChooseFromSystemMenu(remindersCommand), Advance(1000), Close()});
    ASSERT_EQ(host::Balloons().size(), 1u);
    EXPECT_EQ(host::Balloons()[0].text, motherTomorrow);
}

// Chosen in the system menu, a minimised window leaves the taskbar, and
// the icon brings it back; not chosen, it stays.
TEST_F(NotifyIcon, AMinimisedWindowLeavesTheTaskbarWhereChosen) {
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "chosen" : "not chosen");
        machine.registry.clear();
        std::vector<host::Step> choose;
        Run(MakeTime(2026, 12, 14, 10, 0, 0),
            {host::Do([&] {
                 if (hide) host::AddSteps({host::ChooseFromSystemMenu(hideWhenMinimizedCommand)});
                 host::AddSteps({Advance(1000), host::Minimize(), Advance(1000), host::Do([&] {
                                     EXPECT_EQ(IsWindowVisible(host::Windows()[0].handle) != FALSE, !hide);
                                 }),
                                 host::ActOnNotifyIcon(NIN_SELECT), Advance(1000), host::Do([] {
                                     EXPECT_TRUE(IsWindowVisible(host::Windows()[0].handle));
                                     EXPECT_FALSE(IsIconic(host::Windows()[0].handle));
                                 }),
                                 Close()});
             })});
        EXPECT_EQ(StoredDword(hideWhenMinimizedValue).value_or(0), hide ? 1u : 0u);
    }
}

}  // namespace
