// The user's own days: birthdays, anniversaries and memorial days, solar or
// lunar, each in its own colour, read from a plain text file the user edits
// (one day a line):
//
//     3-28 결혼기념일 하늘        every year on that solar date
//     음력 3-5 어머니 생신 빨강   every year on that lunar date
//     음력 윤4-10 할아버지 제사   a day of a leap month
//     2027-04-10 이사             once
//
// The name and the colour are optional (red by default); the colour is the
// last word, one of 빨강 파랑 초록 하늘 검정 or #RRGGBB. A line whose first
// word starts with '#' is a comment, and so is the rest of a line from a '#'
// that stands alone as a word ("3-28 생일 # 메모"): a '#' joined to letters
// is a colour. Spaces, tabs and full-width spaces separate words; CR LF or
// LF end lines. Lines that cannot be read are skipped and noted with the
// reason; the rest load.
//
// Lunar days follow Korean custom: day 30 of a month that has 29 days that
// year falls on the 29th; a day of a leap month falls, in a year without
// that leap month, on the same day of the ordinary month; years outside the
// lunar table have none.
//
// A line may start with a word saying when its day is reminded (before
// "음력" and the date): "3일전" three days before and on the day, "당일"
// on the day only, "알림없음" never; without one, a day before and on the
// day. Lines without a name are never reminded. No line that read before
// starts with such a word (a line's first word was "음력" or its date), so
// every older file reads as it did.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/civil_date.h"
#include "core/day_colours.h"
#include "core/text_format.h"

inline constexpr std::size_t maxUserDays = 500;
inline constexpr std::size_t maxDayNameLength = 32;          // UTF-16 units; longer names are cut
inline constexpr std::size_t maxDaysFileBytes = 64 * 1024;   // more is not read
inline constexpr std::size_t maxProblemsKept = 12;            // more are only counted
inline constexpr std::size_t problemTextLength = 40;          // of a line, in a problem

enum class DayCalendar : std::uint8_t { solar, lunar, once };

// When a day is reminded, besides on the day itself: zero-initialised the
// usual lead, a day before; 1 to maxLeadDays that many days before
// ("3일전"); or a word of leadWords.
enum class ReminderLead : std::int8_t { usual = 0, onTheDay = -1, never = -2 };
inline constexpr std::int32_t maxLeadDays = 30;

// The lead words a line can start with, in one place for reading and
// writing: the named ones, and the form "N일전" (N from 1 to maxLeadDays).
struct LeadWord {
    std::u16string_view word;
    ReminderLead lead;
};
inline constexpr LeadWord leadWords[] = {
    {u"당일", ReminderLead::onTheDay},
    {u"알림없음", ReminderLead::never},
};
inline constexpr std::u16string_view leadDaysSuffix = u"일전";

// Days before its day a day's first reminder comes (0: on the day only);
// nullopt for never.
constexpr std::optional<std::int32_t> LeadDays(ReminderLead lead) noexcept {
    switch (lead) {
        case ReminderLead::usual: return 1;
        case ReminderLead::onTheDay: return 0;
        case ReminderLead::never: return std::nullopt;
    }
    const auto days = static_cast<std::int32_t>(lead);
    if (days < 1 || days > maxLeadDays) return 1;  // none the parser makes: the usual lead
    return days;
}

struct UserDay {
    DayCalendar calendar;
    bool leapMonth;        // lunar: a day of the leap month
    std::int16_t year;     // once: its year
    std::int8_t month;
    std::int8_t day;
    std::uint8_t nameLength;
    ReminderLead lead;
    Colour colour;
    std::array<char16_t, maxDayNameLength> name;  // nameLength units, no NUL; zero past them
    std::int32_t line;     // the file's line (from 1) it was read from; 0 when not from a file

    bool operator==(const UserDay&) const = default;
};

enum class DayProblem : std::uint8_t {
    unreadableDate,  // no date of the forms above
    noSuchDate,      // 2-30, 13-01, 음력 윤13-1
    unknownColour,   // a '#' word that is not #RRGGBB
    unknownLead,     // a first word like a lead word that is none ("0일전", "알림끔")
    nameCut,         // the day is used, its name cut to 32 units
    tooManyDays,     // the first line past 500 days; it and later days are not used
    fileTooLarge,    // the file is longer than 64 KiB; the rest is not read
    unreadableFile,  // the file could not be opened or read (access denied): the defaults show
    unknownEncoding, // its text could not be converted to UTF-16: the defaults show
};
inline constexpr std::size_t dayProblemCount = static_cast<std::size_t>(DayProblem::unknownEncoding) + 1;

struct LineProblem {
    std::int32_t line;  // from 1; 0 for the whole file
    DayProblem problem;
    std::array<char16_t, problemTextLength + 1> text;  // the line, cut; NUL-terminated
};

// The list in use. Zero-initialised it holds no file: the default days
// (markedDays) then mark the calendar. A file's days replace them, even
// none (an empty file marks no day).
struct UserDayList {
    bool fromFile;
    std::uint16_t count;
    std::uint16_t problemCount;  // kept in `problems`
    std::uint32_t moreProblems;  // found past those kept
    std::array<UserDay, maxUserDays> days;
    std::array<LineProblem, maxProblemsKept> problems;
};

// Back to no file: the defaults.
void UseDefaultDays(UserDayList& list) noexcept;

// The defaults, with the problem of the whole file that brought them back
// (unreadableFile, unknownEncoding), to be told as a bad line is.
void UseDefaultDaysBecause(DayProblem problem, UserDayList& list) noexcept;

// The file's text decoded to UTF-16: bytes in UTF-8 (with or without its
// byte-order mark) or UTF-16 with a byte-order mark (little- or big-endian)
// are written to `out` (cut to fit) and the count of units returned;
// nullopt means the bytes are neither, so they are in the system's ANSI
// code page, which only the platform can convert. After a byte-order mark a
// sequence that is not UTF-8 reads as U+FFFD.
std::optional<std::size_t> DecodeDaysFile(std::span<const std::uint8_t> bytes,
                                          std::span<char16_t> out) noexcept;

// The bytes of a file read only in part (`cutShort`) up to its last line
// end, so that no line, and no character, is read half; the whole bytes
// otherwise.
std::span<const std::uint8_t> WholeLines(std::span<const std::uint8_t> bytes,
                                         bool cutShort) noexcept;

// Reads the file's decoded text into the list, replacing what it held;
// each day keeps the number of its line.
// `cutShort`: the file was longer than was read (noted as a problem).
void ParseUserDays(std::u16string_view text, bool cutShort, UserDayList& list) noexcept;

// The longest line WriteDayLine writes, in UTF-16 units.
inline constexpr std::size_t maxDayLineLength = 64;

// The name as the file can hold it, written to `out` (room for
// maxDayNameLength units) and its length returned: tabs and other control
// characters as spaces, half a surrogate pair as U+FFFD, cut to 32 units
// between characters, blanks at its ends left out, and a '#' standing
// alone as a word (which would start a comment) as the full-width '＃'.
// ParseUserDays reads such a name back unchanged.
std::size_t FileDayName(std::u16string_view name, std::span<char16_t> out) noexcept;

// Writes the day as one line of the file (no line end) and returns its
// length; 0 for a day the file cannot hold (a date ParseUserDays refuses)
// or when `out` is shorter than maxDayLineLength. The words, in order: the
// reminder's lead where it is not the usual one (WriteLeadWord), the
// date ("3-28", "음력 3-5", "음력 윤4-10", "2027-04-10"), the name (as
// FileDayName gives it), the colour (left out for red unless the name's
// last word would read as one; a palette word where the colour has one,
// else #RRGGBB). ParseUserDays reads the line back to the same day with
// that name.
std::size_t WriteDayLine(const UserDay& day, std::span<char16_t> out) noexcept;

// The solar dates in `year` (any year) a day falls on: none, one, or for a
// lunar day up to two (the lunar year before ends in January or February).
// `day` is one ParseUserDays made.
struct DatesInYear {
    std::array<CivilDate, 2> dates;
    std::int32_t count;
};
DatesInYear UserDayDates(const UserDay& day, std::int32_t year) noexcept;

// Whether a day of the list falls on the date.
bool FallsOn(const UserDay& day, CivilDate date) noexcept;

// The lead word a line starts with for `lead` ("3일전", "당일", "알림없음"),
// followed by a space; nothing for the usual lead.
void WriteLeadWord(TextWriter& out, ReminderLead lead) noexcept;

// The lead in the file's words, also the usual one (a day before, "1일전"),
// as the days window lists it.
void WriteLeadName(TextWriter& out, ReminderLead lead) noexcept;

// The marked days of a solar month from the list in use.
DayMarks MarksOfMonth(const UserDayList& list, std::int32_t year, std::int32_t month) noexcept;

// For the day's tooltip: appends the name of each of the list's days that
// falls on `date`, in the file's order, each on a line of its own (CR LF
// before it when the buffer holds text already). Unnamed days add nothing.
void AppendUserDayNames(std::span<char16_t> text, const UserDayList& list, CivilDate date) noexcept;

// What the message box says about the problems of the last reading:
// each kept problem with its line number, the line and the reason, then
// how many more there were.
void WriteDayProblems(std::span<char16_t> text, const UserDayList& list) noexcept;

// The template a new days file starts from: comments in Korean explaining
// the format with an example of each form, then the default days. UTF-8
// with its byte-order mark, CR LF.
std::u8string_view DaysFileTemplate() noexcept;
