// What screen readers read: the window's client area answers WM_GETOBJECT
// with an accessible object of its own, whose name is the shown month and
// whose value is today's date and time to the minute and the shown month's
// holidays and the user's days by name (core/day_tip.h). Everything else
// (role, state, place, the tooltips) is the system's standard object for
// the client area. Screen readers hear of a change when the shown month
// changes and when the minute changes, never at each second.
#pragma once

#include "platform/win32.h"
#include "shell/program_state.h"

// WM_GETOBJECT: the object for OBJID_CLIENT, the default answer otherwise.
LRESULT OnGetObject(HWND hwnd, WPARAM flags, LPARAM objectId);

// After each refresh: raises the name's and the value's change events
// where the month or the minute shown has changed since the last.
void AnnounceChanges(HWND hwnd, ProgramState& state, const SYSTEMTIME& now, bool monthChanged);

// The window is going: the standard object made for it is released.
void ReleaseAccessible();
