// What the program's command line asks for. With no arguments it opens its
// window; `/export FILE` writes the calendar file there without a window,
// `/noholidays` (before or after) leaving the public holidays out. The
// switches are read without regard to case. Anything else is a mistake
// the program answers with an exit code, not a window.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

enum class StartRequest : unsigned char { window, exportFile, badArguments };

struct CommandLine {
    StartRequest request;
    bool holidays;  // exportFile: the public holidays too
};

// Reads the whole command line as GetCommandLineW gives it: the program's
// own name first (quoted, or up to the first space or tab), then the
// arguments, split as Windows' own rules split them: spaces and tabs between
// arguments, double quotes around spaces, a backslash escaping a double
// quote (2n backslashes before a quote are n, and the quote is a quote;
// 2n + 1 are n and a literal quote; backslashes before anything else are
// themselves). The file's name goes to `path`, NUL-terminated; a name that
// is empty or does not fit is a bad argument, never a cut name.
CommandLine ReadCommandLine(std::u16string_view line, std::span<char16_t> path) noexcept;
