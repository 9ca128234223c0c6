// Starting with Windows: the value `Sorelan` under the current user's Run
// key holds the program's full path in quotes (any folder name, Hangul and
// spaces included), which Windows starts at each logon.
#pragma once

#include "platform/win32.h"

// Whether the Run value starts this program, read from the registry each
// time: the user may have removed it elsewhere (Task Manager's startup list).
bool StartsWithWindows(HWND hwnd);

// Writes the value, or removes it where it starts this program.
void ToggleStartWithWindows(HWND hwnd);

inline constexpr char16_t runKey[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char16_t runValue[] = u"Sorelan";
