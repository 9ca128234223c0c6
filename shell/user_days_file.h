// The user's days file, %APPDATA%\Sorelan\days.txt: read at the start and
// again whenever it changes, its problems told once, and opened for editing
// from the system menu.
#pragma once

#include <array>
#include <cstdint>

#include "core/user_days.h"
#include "platform/win32.h"

// Posted to the window when a reading found problems: the message box is
// shown from the message loop, never inside the tick.
inline constexpr UINT tellDayProblemsMessage = WM_APP + 1;
// Posted by the thread that opens the editor when the shell could not: the
// box is the window's, shown from its own thread. wParam: the error code.
inline constexpr UINT editorFailedMessage = WM_APP + 2;

// Room for one reading of the file: its bytes and their text, kept off the
// stack.
struct DaysFileReading {
    std::array<std::uint8_t, maxDaysFileBytes> bytes;
    std::array<char16_t, maxDaysFileBytes> text;
};

// What the days file was like when last read, so that a change shows: its
// write time and size, or that it was not there; and whether its problems
// still wait to be told, or are being told.
struct DaysFileState {
    bool read;     // false until the first look at the file
    bool present;
    std::uint64_t writeTime;
    std::uint64_t size;
    bool problemsUntold;
    bool tellingProblems;
};

struct ProgramState;

// Once a tick: compares the file's write time and size with the last
// reading and reads it again when they differ (a missing file or folder
// gives the default days, and so, told as a problem, does a file that
// cannot be read or whose text cannot be converted); a reading with
// problems posts tellDayProblemsMessage. A file another program holds open
// without sharing is tried again at the next tick.
void CheckUserDaysFile(HWND hwnd, ProgramState& state);

// Shows the problems of the last reading in a message box, once. Ticks go
// on inside the box; a change with new problems meanwhile is told when the
// box closes, in a box of its own, never two at once.
void TellDayProblems(HWND hwnd, ProgramState& state);

// Makes the folder and, only when there is no file yet, the file from the
// template; then asks the shell, on a thread of its own, to open it in the
// user's text editor. What cannot be done is told in a message box with
// the path and the error.
void EditUserDays(HWND hwnd);

// The box for an editor that could not be opened (editorFailedMessage).
void TellEditorFailed(HWND hwnd, DWORD error);
