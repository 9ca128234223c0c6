// The calendar file (core/icalendar.h) written for the user: from the
// system menu through the Save As dialog, or from the command line
// (`Sorelan.exe /export FILE [/noholidays]`) without a window. Either way
// the file is written whole to a new file beside the chosen one, flushed
// to the disk, and only then moved over it: an existing file is replaced
// whole or not at all.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/icalendar.h"
#include "platform/win32.h"
#include "shell/program_files.h"

// The exit codes of `Sorelan.exe /export FILE [/noholidays]`, and of any
// other command line.
inline constexpr int exportDone = 0;
inline constexpr int exportBadArguments = 2;
inline constexpr int exportNotWritten = 3;   // the file could not be written; nothing replaced
inline constexpr int exportDaysFileBusy = 4; // another program held the days file for 5 s

// Room for an export, kept off the stack: the bytes on their way to the
// file, the chosen path and the temporary one beside it, and the message.
struct ExportRoom {
    std::array<std::uint8_t, 4096> bytes;
    PathBuffer path;
    PathBuffer temporary;
    std::array<char16_t, 4096> message;
};

struct ProgramState;

// At the start, before anything else: the command line's request. An
// export (or a command line that asks for nothing the program does) is
// carried out here without a window and without the one-instance rule, so
// that a script's export works beside a running program; its exit code is
// returned. nullopt: no arguments, the window opens.
std::optional<int> RunCommandLine(ProgramState& state);

// Writes the calendar to `path` (NUL-terminated, in `room.path`): all of it
// to a new file beside it, flushed, then moved over it. The error, or 0;
// on an error the temporary file is removed and whatever was at `path` is
// as it was.
DWORD WriteCalendarFile(ExportRoom& room, const UserDayList& days, const ExportRequest& request,
                        ExportCounts& counts);

// The system menu's item: the Save As dialog (Sorelan.ics in Documents;
// the file type chooses whether the public holidays go in; the dialog asks
// before replacing a file), the file written, and a message saying where,
// what went in, and which lines of the days file were left out.
void ExportCalendarFromMenu(HWND hwnd);
