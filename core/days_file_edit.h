// One change to the user's days file, made on its bytes: every line the
// change does not touch stays byte for byte (comments, blank lines, lines
// with problems, each line's own end, a last line with or without one),
// and the file keeps its encoding. The platform writes the result; the
// conversion from and to the ANSI code page is its part too.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/user_days.h"

enum class DaysChange : std::uint8_t { add, replace, remove };

struct DaysEdit {
    DaysChange change;
    std::int32_t line;  // replace, remove: the file line the day was read from (UserDay::line)
    UserDay day;        // add, replace: the day to write
};

// How a days file's text is stored: as DecodeDaysFile tells them apart
// (a file that is neither UTF-8 nor UTF-16 with its mark is in the ANSI
// code page; a file of ASCII alone, or an empty one, reads as UTF-8).
enum class DaysEncoding : std::uint8_t { utf8, utf8WithMark, utf16le, utf16be, codePage };

DaysEncoding DaysEncodingOf(std::span<const std::uint8_t> bytes) noexcept;

// UTF-16 text in one of the Unicode encodings (not codePage), without a
// byte-order mark; half a surrogate pair is written as U+FFFD. The count of
// bytes, or nullopt where `out` is too short.
std::optional<std::size_t> EncodeDaysText(std::u16string_view text, DaysEncoding encoding,
                                          std::span<std::uint8_t> out) noexcept;

// The whole text as a file in UTF-8 with its byte-order mark.
std::optional<std::size_t> WriteUtf8File(std::u16string_view text, std::span<std::uint8_t> out) noexcept;

// The file's bytes with one change, written to `out`: `lineBytes` (one
// line in the file's encoding, no line end) replaces the content of line
// `line` (its end kept), or is added at the end, after a line end where
// the last line has none, and with one of its own, in the file's style
// (CR LF, or LF where the first line ends so; CR LF in a file of one
// line); remove takes line `line` with its end. Lines count as
// ParseUserDays counts them, from 1, after the byte-order mark. The count
// of bytes, or nullopt where there is no such line or `out` is too short.
std::optional<std::size_t> EditDaysBytes(std::span<const std::uint8_t> old, DaysEncoding encoding,
                                         DaysChange change, std::int32_t line,
                                         std::span<const std::uint8_t> lineBytes,
                                         std::span<std::uint8_t> out) noexcept;

// Whether `after` (the edited file, read) holds the days of `before` (the
// file, read) with the edit made: `written` (the edited line, read) in
// place of the day of the edit's line, or added last, or that day gone;
// every other day the same and in its order.
bool ReadsAsEdited(const UserDayList& before, const UserDayList& after, const DaysEdit& edit,
                   const UserDay& written) noexcept;
