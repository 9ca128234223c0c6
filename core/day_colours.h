// The text colour of each day number, and which cell is today.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/public_holidays.h"
#include "platform/systemtime.h"

// 0x00BBGGRR, the platform's COLORREF layout.
using Colour = std::uint32_t;

inline constexpr Colour red = 0x000000FF;
inline constexpr Colour blue = 0x00FF0000;
inline constexpr Colour green = 0x0000FF00;
inline constexpr Colour cyan = 0x00FFFF00;
inline constexpr Colour black = 0x00000000;

struct MarkedDay {
    std::int8_t month;
    std::int8_t day;
    Colour colour;
};

// The days marked in every year while the user has no days file of their
// own (core/user_days.h); the template of that file holds the same days.
inline constexpr std::array<MarkedDay, 13> markedDays{{
    {1, 1, red},
    {1, 18, green},
    {2, 8, cyan},
    {3, 1, red},
    {3, 28, cyan},
    {4, 15, cyan},
    {5, 5, red},
    {6, 6, red},
    {7, 24, cyan},
    {8, 15, red},
    {9, 30, cyan},
    {10, 3, red},
    {12, 25, red},
}};

// The marked days of the shown month and their colours: bit d of `marked`
// for day d, whose colour is colours[d]. Worked out when the month or the
// user's list changes, not for each cell.
// `digest` sums up the names and colours of the month's days of the list
// (each of them, not only the first of a day), so that whatever the month's
// cells write of them changes it.
struct DayMarks {
    std::uint32_t marked;
    std::array<Colour, 32> colours;
    std::uint32_t digest;
};

// A day keeps the first colour it is given.
constexpr void MarkDay(DayMarks& marks, std::int32_t day, Colour colour) noexcept {
    if (day < 1 || day > 31 || ((marks.marked >> day) & 1U) != 0) {
        return;
    }
    marks.marked |= 1U << day;
    marks.colours[static_cast<std::size_t>(day)] = colour;
}

// What makes a day's number stand out: one of the user's days, a red day
// (a public holiday of the shown month, `holidays` bit d for day d, or a
// Sunday, column 0), a Saturday (column 6), or nothing. The user's days
// come first, then holidays, whatever their weekday.
enum class DayKind : std::uint8_t { Plain, UserDay, RedDay, Saturday };

constexpr DayKind KindOfDay(const DayMarks& marks, std::int32_t day, std::int32_t column,
                            HolidayMask holidays) noexcept {
    if (MaskHasDay(marks.marked, day)) {
        return DayKind::UserDay;
    }
    if (MaskHasDay(holidays, day) || column == 0) {
        return DayKind::RedDay;
    }
    return column == 6 ? DayKind::Saturday : DayKind::Plain;
}

// In the program's own colours: a marked day's own colour, red for a red
// day, blue on Saturdays; no colour means the number is drawn black.
constexpr std::optional<Colour> DayTextColor(const DayMarks& marks, std::int32_t day,
                                             std::int32_t column,
                                             HolidayMask holidays) noexcept {
    switch (KindOfDay(marks, day, column, holidays)) {
        case DayKind::UserDay: return marks.colours[static_cast<std::size_t>(day)];
        case DayKind::RedDay: return red;
        case DayKind::Saturday: return blue;
        case DayKind::Plain: return std::nullopt;
    }
    return std::nullopt;
}

constexpr bool IsTodayCell(std::int32_t shownYear, std::int32_t shownMonth, std::int32_t day,
                           const SYSTEMTIME& now) noexcept {
    return shownYear == now.wYear && shownMonth == now.wMonth && day == now.wDay;
}
