// The program's own items in the window's system menu (Alt+Space, or a
// right click on the title bar), after the system's: added when the window
// is made, their check marks brought up to date each time the menu opens,
// and their commands run when chosen.
#pragma once

#include "platform/win32.h"

void AddSystemMenuItems(HWND hwnd);

// WM_INITMENUPOPUP: for the window menu, every check mark as things are now.
void RefreshSystemMenuChecks(HWND hwnd, HMENU menu);

// The reminders' items, from the same table, with their check marks as
// things are now, for the notification area icon's menu.
void AppendNotifyIconMenuItems(HWND hwnd, HMENU menu);

// WM_SYSCOMMAND: runs the program's item, or says it is none of them.
bool RunSystemMenuCommand(HWND hwnd, WPARAM command);

// Below the system's own commands (0xF000 on), with the low four bits
// clear: the system uses those of a WM_SYSCOMMAND for itself.
inline constexpr UINT alwaysOnTopCommand = 0x0010;
inline constexpr UINT startWithWindowsCommand = 0x0020;
inline constexpr UINT editUserDaysCommand = 0x0030;
inline constexpr UINT defaultSizeCommand = 0x0040;
inline constexpr UINT exportCalendarCommand = 0x0050;
inline constexpr UINT remindersCommand = 0x0080;
inline constexpr UINT holidayEveRemindersCommand = 0x0090;
inline constexpr UINT hideWhenMinimizedCommand = 0x00A0;
inline constexpr UINT manageUserDaysCommand = 0x0070;
