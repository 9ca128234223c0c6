// A user's day made for a test, as the days window would make it.
#pragma once

#include <algorithm>
#include <string_view>

#include "core/user_days.h"

inline UserDay MakeUserDay(DayCalendar calendar, bool leap, int year, int month, int day,
                           std::u16string_view name, Colour colour) {
    UserDay made{};
    made.calendar = calendar;
    made.leapMonth = leap;
    made.year = static_cast<std::int16_t>(year);
    made.month = static_cast<std::int8_t>(month);
    made.day = static_cast<std::int8_t>(day);
    made.colour = colour;
    made.nameLength = static_cast<std::uint8_t>(std::min(name.size(), maxDayNameLength));
    std::copy_n(name.begin(), made.nameLength, made.name.begin());
    return made;
}
