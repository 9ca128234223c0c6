// The user's days file, %APPDATA%\Sorelan\days.txt: read at the start and
// again whenever it changes, its problems told once, and opened for editing
// from the system menu.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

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

// Room for a path well past MAX_PATH; longer ones count as no folder.
using DaysPathBuffer = std::array<char16_t, 1024>;

inline constexpr std::u16string_view daysFileName = u"days.txt";

// %APPDATA%\Sorelan, with "\" and `file` after it unless that is empty.
// For the file calls `prefixed` puts "\\?\" (or "\\?\UNC" for a network
// folder) in front, so that a path past MAX_PATH works on every Windows;
// the shell is given the plain path. False when there is no such folder
// name or it does not fit.
bool DaysPath(DaysPathBuffer& path, std::u16string_view file, bool prefixed);

// How the file looks now (one GetFileAttributesExW): present or not, its
// write time and size.
DaysFileState LookAtDaysFile(const DaysPathBuffer& path);

// The file's bytes as text, as the program reads them: UTF-8 or UTF-16
// (DecodeDaysFile), else the ANSI code page. The count of units, or
// nullopt where the code page cannot convert them.
std::optional<std::size_t> DaysFileText(std::span<const std::uint8_t> bytes, std::span<char16_t> text);

// Once a tick: compares the file's write time and size with the last
// reading and reads it again when they differ (a missing file or folder
// gives the default days, and so, told as a problem, does a file that
// cannot be read or whose text cannot be converted); a reading with
// problems posts tellDayProblemsMessage. A file another program holds open
// without sharing is tried again at the next tick.
void CheckUserDaysFile(HWND hwnd, ProgramState& state);

// Reads the file now, whatever the last look saw (after the program wrote
// it: the list and the file's state show the change at once). Problems
// already told are not told again. Where another program holds the file,
// the next tick reads it.
void ReloadUserDaysFile(ProgramState& state);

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
