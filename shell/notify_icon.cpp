#include "shell/notify_icon.h"

#include "core/day_colours.h"
#include "core/labels.h"
#include "core/public_holidays.h"
#include "shell/draw_text.h"
#include "shell/program_state.h"
#include "shell/system_menu.h"
#include "shell/window_look.h"
#include "shell/window_settings.h"

namespace {

constexpr UINT iconId = 1;

CivilDate DateOf(const SYSTEMTIME& now) { return {now.wYear, now.wMonth, now.wDay}; }

// The day and the side of 09:00: the reminders are looked at when it changes.
std::int32_t LookKey(const SYSTEMTIME& now) {
    return DayNumber(DateOf(now)) * 2 + (now.wHour >= reminderHour ? 1 : 0) + 2 * 1'000'000;
}

// Red where the calendar shows the day red: a Sunday or public holiday
// without a day of the user's on it, or a day of the user's in red.
bool IsRedDay(const UserDayList& list, CivilDate date) {
    const DayMarks marks = MarksOfMonth(list, date.year, date.month);
    const std::int32_t weekday = WeekdayOf(date);
    const DayKind kind = KindOfDay(marks, date.day, weekday, PublicHolidayMask(date.year, date.month));
    return kind == DayKind::RedDay ||
           (kind == DayKind::UserDay && marks.colours[static_cast<std::size_t>(date.day)] == red);
}

// The day's number on the window's background at the small icon's size
// for the system's DPI (that of the taskbar's monitor), in the text's
// colour or the red days' colour.
HICON DrawDayIconFor(HWND hwnd, NotifyIconState& icon, CivilDate today, const UserDayList& list) {
    const Palette palette = GetWindowLook(hwnd).palette;
    const std::int32_t side = DrawDayIcon(icon.pixels, GetSystemMetrics(SM_CXSMICON), today.day,
                                          IsRedDay(list, today) ? palette.redDay : palette.text,
                                          palette.background);
    return CreateIcon(nullptr, side, side, 1, 32, icon.maskBits.data(),
                      reinterpret_cast<const BYTE*>(icon.pixels.data()));
}

void StartData(HWND hwnd, NotifyIconState& icon, UINT flags) {
    icon.data = NOTIFYICONDATAW{};
    icon.data.cbSize = sizeof icon.data;
    icon.data.hWnd = hwnd;
    icon.data.uID = iconId;
    icon.data.uFlags = flags;
}

template <std::size_t N, std::size_t M>
void CopyText(WCHAR (&field)[N], const std::array<char16_t, M>& text) {
    static_assert(M <= N);
    for (std::size_t i = 0; i < M; ++i) field[i] = text[i];
}

// The icon (a new one replaces the old, which is then destroyed) and its
// tip, for today and the days as read now.
void DrawIconAndTip(HWND hwnd, ProgramState& state, CivilDate today) {
    NotifyIconState& icon = state.notifyIcon;
    const UserDayList& list = state.display.userDays;
    const HICON old = icon.icon;
    icon.icon = DrawDayIconFor(hwnd, icon, today, list);
    icon.drawn = true;
    icon.iconDay = today;
    WriteIconTip(icon.tip, today, &list);
    icon.tipDaysPresent = state.daysFile.present;
    icon.tipDaysWriteTime = state.daysFile.writeTime;
    icon.tipDaysSize = state.daysFile.size;
    if (old != nullptr) DestroyIcon(old);
}

// Hands the icon and tip to the notification area: `message` NIM_ADD or NIM_MODIFY.
bool SendIconAndTip(HWND hwnd, NotifyIconState& icon, DWORD message) {
    StartData(hwnd, icon, NIF_MESSAGE | NIF_TIP | NIF_SHOWTIP | (icon.icon != nullptr ? NIF_ICON : 0));
    icon.data.uCallbackMessage = notifyIconMessage;
    icon.data.hIcon = icon.icon;
    CopyText(icon.data.szTip, icon.tip);
    return Shell_NotifyIconW(message, &icon.data) != FALSE;
}

// Adds the icon, or where the area has it already (a TaskbarCreated that
// was no restart) changes it; asks for version 4's behaviour.
void AddIcon(HWND hwnd, ProgramState& state) {
    NotifyIconState& icon = state.notifyIcon;
    icon.shown = SendIconAndTip(hwnd, icon, NIM_ADD) || SendIconAndTip(hwnd, icon, NIM_MODIFY);
    if (!icon.shown) return;
    StartData(hwnd, icon, 0);
    icon.data.uVersion = NOTIFYICON_VERSION_4;
    icon.version4 = Shell_NotifyIconW(NIM_SETVERSION, &icon.data) != FALSE;
}

// The reminders due now, shown as one notification; the day handled is
// remembered once they showed (or none were due), so that they show once.
void LookAtReminders(HWND hwnd, ProgramState& state, const SYSTEMTIME& now) {
    NotifyIconState& icon = state.notifyIcon;
    if (!icon.shown || !RemindersOn(hwnd)) return;
    const std::optional<DWORD> stored = ReadDwordSetting(remindedThroughValue);
    const ReminderCheck check =
        CheckReminders(state.display.userDays, now, stored ? ReminderDayFromStored(*stored) : std::nullopt,
                       {HolidayEveRemindersOn(hwnd)});
    if (!check.handled) return;
    if (check.due.count > 0) {
        WriteReminderText(icon.reminderText, check.due, state.display.userDays);
        // Every change names NIF_SHOWTIP again: without it version 4 drops the standard tip.
        StartData(hwnd, icon, NIF_INFO | NIF_SHOWTIP);
        CopyText(icon.data.szInfo, icon.reminderText);
        TextWriter(std::span<char16_t>(reinterpret_cast<char16_t*>(icon.data.szInfoTitle),
                                       std::size(icon.data.szInfoTitle)))
            .Text(reminderTitle);
        icon.data.dwInfoFlags = NIIF_INFO;
        if (Shell_NotifyIconW(NIM_MODIFY, &icon.data) == FALSE) return;
    }
    WriteDwordSetting(remindedThroughValue, StoredReminderDay(*check.handled));
}

void ShowIconMenu(HWND hwnd, POINT at) {
    const HMENU menu = CreatePopupMenu();
    if (menu == nullptr) return;
    AppendMenuW(menu, MF_STRING, openWindowCommand, AsWide(openWindowLabel));
    SetMenuDefaultItem(menu, openWindowCommand, FALSE);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendNotifyIconMenuItems(hwnd, menu);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, exitProgramCommand, AsWide(exitProgramLabel));
    // The menu closes on a click elsewhere only when its owner is in front.
    SetForegroundWindow(hwnd);
    const auto chosen = static_cast<UINT>(
        TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, at.x, at.y, hwnd, nullptr));
    PostMessageA(hwnd, WM_NULL, 0, 0);
    DestroyMenu(menu);
    if (chosen == openWindowCommand) {
        BringWindowToFront(hwnd);
    } else if (chosen == exitProgramCommand) {
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
    } else if (chosen != 0) {
        RunSystemMenuCommand(hwnd, chosen);
    }
}

}  // namespace

void StartNotifyIcon(HWND hwnd, ProgramState& state, const SYSTEMTIME& now) {
    NotifyIconState& icon = state.notifyIcon;
    icon.started = true;
    icon.taskbarCreatedMessage = RegisterWindowMessageW(AsWide(u"TaskbarCreated"));
    DrawIconAndTip(hwnd, state, DateOf(now));
    AddIcon(hwnd, state);
    icon.lookedAt = LookKey(now);
    LookAtReminders(hwnd, state, now);
}

void EndNotifyIcon(HWND hwnd, ProgramState& state) {
    NotifyIconState& icon = state.notifyIcon;
    if (icon.shown) {
        StartData(hwnd, icon, 0);
        Shell_NotifyIconW(NIM_DELETE, &icon.data);
        icon.shown = false;
    }
    if (icon.icon != nullptr) DestroyIcon(icon.icon);
    icon.icon = nullptr;
    icon.drawn = false;
}

void FollowNotifyIcon(HWND hwnd, ProgramState& state, const SYSTEMTIME& now) {
    NotifyIconState& icon = state.notifyIcon;
    if (!icon.started) return;
    const CivilDate today = DateOf(now);
    const DaysFileState& days = state.daysFile;
    if (!icon.drawn || !(icon.iconDay == today)) {
        DrawIconAndTip(hwnd, state, today);
        if (icon.shown) SendIconAndTip(hwnd, icon, NIM_MODIFY);
    } else if (days.present != icon.tipDaysPresent || days.writeTime != icon.tipDaysWriteTime ||
               days.size != icon.tipDaysSize) {
        WriteIconTip(icon.tip, today, &state.display.userDays);
        icon.tipDaysPresent = days.present;
        icon.tipDaysWriteTime = days.writeTime;
        icon.tipDaysSize = days.size;
        if (icon.shown) SendIconAndTip(hwnd, icon, NIM_MODIFY);
    }
    const std::int32_t key = LookKey(now);
    if (key != icon.lookedAt) {
        icon.lookedAt = key;
        LookAtReminders(hwnd, state, now);
    }
}

void DrawNotifyIconAgain(ProgramState& state) { state.notifyIcon.drawn = false; }

LRESULT OnNotifyIcon(HWND hwnd, ProgramState& state, WPARAM wParam, LPARAM lParam) {
    const NotifyIconState& icon = state.notifyIcon;
    const auto event = static_cast<UINT>(icon.version4 ? LOWORD(static_cast<std::uintptr_t>(lParam)) : lParam);
    POINT at{};
    if (icon.version4) {
        at = {static_cast<SHORT>(LOWORD(wParam)), static_cast<SHORT>(HIWORD(wParam))};
    } else {
        const DWORD pos = GetMessagePos();
        at = {static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos))};
    }
    const bool select = icon.version4 ? event == NIN_SELECT || event == NIN_KEYSELECT
                                      : event == WM_LBUTTONUP || event == NIN_KEYSELECT;
    const bool menu = icon.version4 ? event == WM_CONTEXTMENU : event == WM_RBUTTONUP || event == WM_CONTEXTMENU;
    if (select) {
        BringWindowToFront(hwnd);
    } else if (menu) {
        ShowIconMenu(hwnd, at);
    }
    return 0;
}

void OnTaskbarCreated(HWND hwnd, ProgramState& state, const SYSTEMTIME& now) {
    AddIcon(hwnd, state);
    // Reminders that waited for a notification area are due now.
    state.notifyIcon.lookedAt = 0;
    FollowNotifyIcon(hwnd, state, now);
}

void HideWhenMinimized(HWND hwnd, const ProgramState& state) {
    if (state.notifyIcon.shown && HidesWhenMinimized(hwnd)) ShowWindow(hwnd, SW_HIDE);
}

void BringWindowToFront(HWND hwnd) {
    if (IsIconic(hwnd)) {
        ShowWindow(hwnd, SW_RESTORE);
    } else if (!IsWindowVisible(hwnd)) {
        ShowWindow(hwnd, SW_SHOW);
    }
    SetForegroundWindow(hwnd);
}

bool RemindersOn(HWND) { return ReadFlag(remindersValue, true); }

// Turned on, the reminders due now show at the next tick.
void ToggleReminders(HWND hwnd) {
    WriteFlag(remindersValue, !RemindersOn(hwnd));
    MainProgramState().notifyIcon.lookedAt = 0;
}

bool HolidayEveRemindersOn(HWND) { return ReadFlag(holidayEveRemindersValue); }

void ToggleHolidayEveReminders(HWND hwnd) { WriteFlag(holidayEveRemindersValue, !HolidayEveRemindersOn(hwnd)); }

bool HidesWhenMinimized(HWND) { return ReadFlag(hideWhenMinimizedValue); }

// Turned off while the window is away from the taskbar, it comes back.
void ToggleHideWhenMinimized(HWND hwnd) {
    const bool hide = !HidesWhenMinimized(hwnd);
    WriteFlag(hideWhenMinimizedValue, hide);
    if (!hide && !IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_SHOWMINIMIZED);
}
