// The program's icon in the notification area: today's day number drawn at
// the small-icon size in the window's colours (red on a red day), today's
// tip, a click that brings the window to the front and a small menu; and
// the reminders of the user's days, shown from it as a notification.
//
// Nothing here has a timer of its own: the window's refresh calls
// FollowNotifyIcon, which does work only when the day, the days file or the
// 09:00 boundary changed. Without a notification area (no Explorer) the
// program runs without the icon; the icon comes when Explorer says the
// taskbar is there ("TaskbarCreated"), also after Explorer restarted.
#pragma once

#include <array>
#include <cstdint>

#include "core/day_icon.h"
#include "core/reminders.h"
#include "platform/win32.h"

// The icon's messages to the window (NIF_MESSAGE).
inline constexpr UINT notifyIconMessage = WM_APP + 10;

struct NotifyIconState {
    bool started;                // StartNotifyIcon ran
    UINT taskbarCreatedMessage;  // registered at the start
    bool shown;                  // in the notification area now
    bool version4;               // the area took version 4's behaviour
    HICON icon;                  // the drawn icon; destroyed when replaced and at the end
    bool drawn;                  // `icon` shows `iconDay`
    CivilDate iconDay;
    std::uint64_t tipDaysWriteTime;  // the days file the tip was written from
    std::uint64_t tipDaysSize;
    bool tipDaysPresent;
    std::int32_t lookedAt;  // the day and the side of 09:00 of the last look at the reminders; 0: none
    NOTIFYICONDATAW data;   // the one record every call is made with, off the stack
    IconTipText tip;
    ReminderText reminderText;
    // The icon's picture, and its mask: every bit 0, so that each pixel
    // shows. Rows of whole 16-bit words.
    IconPixels pixels;
    std::array<std::uint8_t, largestIconSide * largestIconSide / 8> maskBits;
};

struct ProgramState;

// WM_CREATE, after the first refresh: the icon added where there is a
// notification area.
void StartNotifyIcon(HWND hwnd, ProgramState& state, const SYSTEMTIME& now);

// WM_DESTROY: the icon removed and destroyed.
void EndNotifyIcon(HWND hwnd, ProgramState& state);

// Each refresh: the icon and tip drawn again for a new day (the tip also
// for a new days file), and the reminders looked at when the day or the
// side of 09:00 changed.
void FollowNotifyIcon(HWND hwnd, ProgramState& state, const SYSTEMTIME& now);

// The picture's colours or the system's DPI changed, or the clock was set:
// the icon is drawn again at the next refresh.
void DrawNotifyIconAgain(ProgramState& state);

// notifyIconMessage: a click or Enter brings the window to the front, a
// right click or the menu key opens the icon's menu.
LRESULT OnNotifyIcon(HWND hwnd, ProgramState& state, WPARAM wParam, LPARAM lParam);

// The registered "TaskbarCreated": the icon added (again).
void OnTaskbarCreated(HWND hwnd, ProgramState& state, const SYSTEMTIME& now);

// WM_SIZE minimised: where chosen (and the icon is there to bring it back),
// the window leaves the taskbar.
void HideWhenMinimized(HWND hwnd, const ProgramState& state);

// The window shown, restored where minimised, and in front.
void BringWindowToFront(HWND hwnd);

// The settings the system menu and the icon's menu turn on and off.
bool RemindersOn(HWND hwnd);
void ToggleReminders(HWND hwnd);
bool HolidayEveRemindersOn(HWND hwnd);
void ToggleHolidayEveReminders(HWND hwnd);
bool HidesWhenMinimized(HWND hwnd);
void ToggleHideWhenMinimized(HWND hwnd);

// Under HKCU\Software\Sorelan, REG_DWORD each: reminders on (missing: on),
// public holidays the day before (missing: off), hiding from the taskbar
// when minimised (missing: off), and the last reminder day handled, as
// StoredReminderDay writes it (missing or unreadable: none handled).
inline constexpr char16_t remindersValue[] = u"Reminders";
inline constexpr char16_t holidayEveRemindersValue[] = u"HolidayEveReminders";
inline constexpr char16_t hideWhenMinimizedValue[] = u"HideWhenMinimized";
inline constexpr char16_t remindedThroughValue[] = u"RemindedThrough";

// The icon's own menu items (its other items are the system menu's).
inline constexpr UINT openWindowCommand = 0x0100;
inline constexpr UINT exitProgramCommand = 0x0110;
