// Writes the user's days into %APPDATA%\Sorelan\days.txt, one change at a
// time, without losing a byte the user wrote: the file is changed in place
// (core/days_file_edit.h: every other line byte for byte, its encoding
// kept), the whole new file written to a file of its own in the same
// folder and flushed, then put in place with ReplaceFileW, which keeps the
// old one as days.bak; a crash leaves the old file or the new one, never
// half of one. A file changed since the window read it is never
// overwritten. Whatever fails, the file stays as it was and no file of
// ours is left beside it.
#pragma once

#include <array>
#include <cstdint>

#include "core/days_file_edit.h"
#include "core/user_days.h"
#include "shell/user_days_file.h"

enum class SaveOutcome : std::uint8_t {
    saved,
    changedOnDisk,  // the file is not as `expected`: nothing written; read it again
    needsUtf8,      // a name the file's code page lacks: ask, then save with rewriteAsUtf8
    readOnly,
    diskFull,
    inUse,          // another program holds the file
    failed,
    tooLarge,       // the file would be past 64 KiB or 500 days, which the program reads no further
};

// The files of a save: the folder, days.txt, the new file written beside
// it, the backup.
struct DaysSavePaths {
    DaysPathBuffer folder;
    DaysPathBuffer file;
    DaysPathBuffer newFile;
    DaysPathBuffer backup;
};

// Room for one save, kept off the stack: the paths, the file as it is, as
// text, as UTF-8 (when rewritten), as it will be, and the days read from
// the old and the new.
struct DaysSaveRoom {
    DaysSavePaths paths;
    std::array<std::uint8_t, maxDaysFileBytes> old;
    std::array<std::uint8_t, maxDaysFileBytes> rewritten;
    std::array<std::uint8_t, maxDaysFileBytes> edited;
    std::array<char16_t, maxDaysFileBytes> text;
    UserDayList before;
    UserDayList after;
};

struct ProgramState;

// Writes one edit into %APPDATA%\Sorelan\days.txt. `expected` is the file as
// the window read it (DaysFileState: write time and size, or absent);
// `rewriteAsUtf8` is the user's yes to the needsUtf8 question. A missing
// file starts from the template. Once saved, the program's list and its
// state of the file are read afresh.
SaveOutcome SaveDaysEdit(const DaysEdit& edit, const DaysFileState& expected, bool rewriteAsUtf8,
                         ProgramState& state);

// The Korean sentence telling an outcome other than saved.
const char16_t* SaveOutcomeText(SaveOutcome outcome);
