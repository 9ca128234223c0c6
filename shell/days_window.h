// The days window: the list of the user's days (the system menu's
// 기념일 관리…) with 추가, 편집 and 삭제, and the editor of one day, also
// opened alone by Ctrl+N for a new day on the date under the pointer. Both
// are dialogs of the resource script (res/sorelan.rc), modal to the main
// window: it takes no input meanwhile, so no second window or editor can
// open, while the dialogs' own loop still dispatches its timer and the
// clock goes on. Each change is saved at once, in place (days_file_save.h);
// the calendar shows it at once.
#pragma once

#include <array>

#include "core/user_days.h"
#include "platform/win32.h"
#include "shell/days_file_save.h"
#include "shell/user_days_file.h"

// What the editor works on.
struct DayEditorState {
    DaysChange change;  // add or replace
    UserDay day;        // the day it opens with; for a change, as the list showed it
    Colour colour;      // the colour chosen now
    bool filling;       // the program is setting the controls: their news is not the user's
};

struct DaysWindowState {
    HWND mainWindow;
    HWND list;                // the list's dialog while it is open
    DaysFileState shownFile;  // the file's reading the list and the editor show
    DayEditorState editor;
    std::array<COLORREF, 16> customColours;  // the colour dialog's row of the user's own
};

// The system menu's 기념일 관리….
void OpenDaysWindow(HWND hwnd);

// Ctrl+N: the editor for a new day on the date of the cell under the
// pointer, or today's where the pointer is on no day.
void OpenNewDayEditor(HWND hwnd);
