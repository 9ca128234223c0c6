#include "shell/system_menu.h"

#include "core/labels.h"
#include "shell/calendar_export.h"
#include "shell/days_window.h"
#include "shell/draw_text.h"
#include "shell/notify_icon.h"
#include "shell/start_with_windows.h"
#include "shell/user_days_file.h"
#include "shell/window_settings.h"
#include "shell/window_size.h"

namespace {

struct SystemMenuItem {
    UINT command;
    const char16_t* label;
    bool (*isChecked)(HWND);  // null: an item without a check mark
    void (*choose)(HWND);
};

// The reminders' items come first, so that the others keep their places
// counted from the menu's end.
constexpr SystemMenuItem systemMenuItems[] = {
    {remindersCommand, remindersLabel, RemindersOn, ToggleReminders},
    {holidayEveRemindersCommand, holidayEveRemindersLabel, HolidayEveRemindersOn, ToggleHolidayEveReminders},
    {hideWhenMinimizedCommand, hideWhenMinimizedLabel, HidesWhenMinimized, ToggleHideWhenMinimized},
    {defaultSizeCommand, defaultSizeLabel, nullptr, RestoreDefaultSize},
    {alwaysOnTopCommand, alwaysOnTopLabel, IsAlwaysOnTop, ToggleAlwaysOnTop},
    {startWithWindowsCommand, startWithWindowsLabel, StartsWithWindows, ToggleStartWithWindows},
    {manageUserDaysCommand, manageUserDaysLabel, nullptr, OpenDaysWindow},
    {editUserDaysCommand, editUserDaysLabel, nullptr, EditUserDays},
    {exportCalendarCommand, exportCalendarLabel, nullptr, ExportCalendarFromMenu},
};

// The items the notification area icon's menu shows too.
constexpr UINT notifyIconMenuCommands[] = {remindersCommand, holidayEveRemindersCommand};

// The bits of a WM_SYSCOMMAND's wParam that name the command.
constexpr WPARAM commandBits = 0xFFF0;

}  // namespace

void AddSystemMenuItems(HWND hwnd) {
    const HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (menu == nullptr) {
        return;
    }
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (const SystemMenuItem& item : systemMenuItems) {
        AppendMenuW(menu, MF_STRING, item.command, AsWide(item.label));
    }
}

void RefreshSystemMenuChecks(HWND hwnd, HMENU menu) {
    for (const SystemMenuItem& item : systemMenuItems) {
        if (item.isChecked != nullptr) {
            CheckMenuItem(menu, item.command,
                          MF_BYCOMMAND | (item.isChecked(hwnd) ? MF_CHECKED : MF_UNCHECKED));
        }
    }
}

void AppendNotifyIconMenuItems(HWND hwnd, HMENU menu) {
    for (const UINT command : notifyIconMenuCommands) {
        for (const SystemMenuItem& item : systemMenuItems) {
            if (item.command != command) continue;
            const bool checked = item.isChecked != nullptr && item.isChecked(hwnd);
            AppendMenuW(menu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), item.command, AsWide(item.label));
        }
    }
}

bool RunSystemMenuCommand(HWND hwnd, WPARAM command) {
    for (const SystemMenuItem& item : systemMenuItems) {
        if ((command & commandBits) == item.command) {
            item.choose(hwnd);
            return true;
        }
    }
    return false;
}
