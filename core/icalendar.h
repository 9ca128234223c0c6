// The user's days and the public holidays as an iCalendar file (RFC 5545),
// which the calendars on phones and computers import: every day an
// all-day event of its own, written a buffer at a time so that ten years
// of 500 days need no more room than one buffer.
//
// Lunar days are one event for each year (with the lunar date in the
// description): the calendars most people use cannot repeat an event by the
// lunar calendar. Solar days are one event a year too, so that every event
// has its own date and identifier and no reader has to expand a rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/civil_date.h"
#include "core/user_days.h"

// Where the file's bytes go, a buffer at a time; false when they could not
// be written (the writer then stops writing).
struct ByteSink {
    void* context;
    bool (*write)(void* context, std::span<const std::uint8_t> bytes) noexcept;
};

// RFC 5545's content lines: CR LF at each line's end, a line longer than
// 75 octets folded (CR LF and a space) between characters, never inside one
// of UTF-8's sequences; a TEXT value's \ ; , and line breaks escaped.
// Bytes gather in the caller's buffer and go to the sink when it is full
// and at Finish.
class ContentLineWriter {
public:
    static constexpr std::size_t foldAt = 75;          // octets of a line, CR LF not counted
    static constexpr std::size_t smallestBuffer = 16;  // the least buffer it takes

    ContentLineWriter(std::span<std::uint8_t> buffer, ByteSink sink) noexcept;

    // As it is: property names, parameters, dates, identifiers (ASCII).
    ContentLineWriter& Ascii(std::string_view text) noexcept;
    // A TEXT value from UTF-16, escaped, as UTF-8. A lone surrogate and a
    // control character (but the tab) read as U+FFFD; CR LF, CR or LF is
    // one escaped line break.
    ContentLineWriter& Text(std::u16string_view text) noexcept;
    // A number in decimal, zero-padded to `width` digits (0 to 2^31-1).
    ContentLineWriter& Digits(std::int32_t value, std::int32_t width = 1) noexcept;
    ContentLineWriter& Hex(std::uint32_t value) noexcept;  // eight lower-case digits
    void EndLine() noexcept;

    // Sends what is left to the sink: true when every byte reached it.
    bool Finish() noexcept;

private:
    void Character(const std::uint8_t* octets, std::size_t count) noexcept;
    void CodePoint(std::uint32_t c) noexcept;
    void Put(std::uint8_t octet) noexcept;
    void Flush() noexcept;

    std::span<std::uint8_t> buffer_;
    ByteSink sink_;
    std::size_t used_ = 0;
    std::size_t lineOctets_ = 0;
    bool failed_ = false;
};

// The time the file is written, in UTC, for every event's DTSTAMP.
struct UtcTime {
    CivilDate date;
    std::int32_t hour, minute, second;
};

// The current year and the ten after it.
inline constexpr std::int32_t exportedYears = 11;

struct ExportRequest {
    std::int32_t firstYear;  // from 1 January of it
    std::int32_t lastYear;   // to 31 December of it
    bool holidays;           // the public holidays of those years too
    UtcTime stamp;
};

// The years from `today`'s to ten years later, kept within the years a
// date of four digits can end in.
ExportRequest ExportFrom(CivilDate today, UtcTime stamp, bool holidays) noexcept;

struct ExportCounts {
    std::int32_t userDays;  // events of the user's days
    std::int32_t holidays;  // events of public holidays
};

// Writes the whole calendar: the days of a list read from a file (the
// default days, which have no names, are none of the user's), then the
// public holidays. A line repeating an earlier one (the same date, the same
// name) adds nothing. Each event's UID is made from its day (the calendar,
// month and day the user wrote, and the name) and its year (a lunar day's
// lunar year), so every export names the same event alike and a calendar
// importing a newer file updates its events instead of doubling them.
// True when every byte reached the sink.
bool WriteCalendar(const UserDayList& days, const ExportRequest& request, ContentLineWriter& out,
                   ExportCounts& counts) noexcept;
