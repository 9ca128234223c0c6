// The program's own items in the window's system menu (Alt+Space, or a
// right click on the title bar), after the system's: added when the window
// is made, their check marks brought up to date each time the menu opens,
// and their commands run when chosen.
#pragma once

#include "platform/win32.h"

void AddSystemMenuItems(HWND hwnd);

// WM_INITMENUPOPUP: for the window menu, every check mark as things are now.
void RefreshSystemMenuChecks(HWND hwnd, HMENU menu);

// WM_SYSCOMMAND: runs the program's item, or says it is none of them.
bool RunSystemMenuCommand(HWND hwnd, WPARAM command);

// Below the system's own commands (0xF000 on), with the low four bits
// clear: the system uses those of a WM_SYSCOMMAND for itself.
inline constexpr UINT alwaysOnTopCommand = 0x0010;
inline constexpr UINT startWithWindowsCommand = 0x0020;
inline constexpr UINT editUserDaysCommand = 0x0030;
inline constexpr UINT defaultSizeCommand = 0x0040;
inline constexpr UINT manageUserDaysCommand = 0x0070;
