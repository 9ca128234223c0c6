// The program's one state: what the window shows (the calendar and the
// clock, core/display_state.h) and what the shell keeps beside it. It lives
// in static storage, not on any stack, so that no call's stack depends on
// a path's length or a file's size.
#pragma once

#include "core/day_tip.h"
#include "core/display_state.h"
#include "shell/calendar_export.h"
#include "shell/day_tips.h"
#include "shell/days_file_save.h"
#include "shell/notify_icon.h"
#include "shell/days_window.h"
#include "shell/paint_frame.h"
#include "shell/program_files.h"
#include "shell/user_days_file.h"

// Room for the longest paths the window's thread works with, one call at a
// time: the start and the system menu's items.
struct PathRoom {
    PathBuffer soundFile;  // the click sound's file, found once at the start
    PathBuffer path;       // the cursor's file; the command that starts the program
    PathBuffer stored;     // the command the registry holds
};

struct ProgramState {
    DisplayState display;
    LookState look;                  // the window's fonts, scale, DPI and theme
    TipsState tips;                  // the tooltip control and the day it is on
    TipText tipText;                 // the tooltip's text, while it shows
    DaysFileState daysFile;          // the days file as last looked at
    DaysFileReading daysFileReading; // room for reading it
    DaysSaveRoom daysSave;           // room for writing a change into it
    PathRoom paths;
    AccessibleText accessibleText;   // what a screen reader asked for last
    IAccessible* standardAccessible; // the client area's standard object, while the window lives
    std::int64_t announcedMinute;    // the minute screen readers last heard of
    KeptFrame keptFrame;             // the picture kept between paints
    ExportRoom exportRoom;           // the calendar file on its way
    NotifyIconState notifyIcon;      // the notification area icon and the reminders
    DaysWindowState daysWindow;      // the days window and its editor, while open
    HANDLE runningMutex;             // the one-instance mark, owned while the window lives
    UINT refreshPeriodMs;            // the refresh timer's period as last set; 0: to be set
};

ProgramState& MainProgramState();
