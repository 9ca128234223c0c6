#include "core/day_tip.h"

#include "core/labels.h"
#include "core/lunar_calendar.h"
#include "core/month_calculator.h"
#include "core/public_holidays.h"
#include "core/text_format.h"

namespace {

// Years the Gregorian arithmetic here is meant for, and a day that exists.
constexpr bool IsShowableDate(CivilDate date) noexcept {
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

// "2025년 10월 8일 수요일"
void WriteDate(TextWriter& writer, CivilDate date) noexcept {
    writer.Int(date.year)
        .Text(dateYearSuffix)
        .Int(date.month)
        .Text(dateMonthSuffix)
        .Int(date.day)
        .Text(dateDaySuffix)
        .Text(u" ")
        .Text(weekdayLabels[WeekdayOf(date)])
        .Text(weekdaySuffix);
}

// "\r\n음력 8월 17일" or "\r\n음력 윤6월 3일"; nothing outside the lunar table.
void WriteLunarLine(TextWriter& writer, CivilDate date) noexcept {
    const auto lunar = SolarToLunar(date);
    if (!lunar) {
        return;
    }
    writer.Text(tipLineBreak).Text(lunarPrefix);
    if (lunar->leapMonth) {
        writer.Text(leapMonthPrefix);
    }
    writer.Int(lunar->month).Text(dateMonthSuffix).Int(lunar->day).Text(dateDaySuffix);
}

// One line per holiday of the day: "\r\n어린이날", "\r\n대체공휴일(추석)".
void WriteHolidayLines(TextWriter& writer, CivilDate date) noexcept {
    const DayHolidayNames holidays = PublicHolidayNames(date);
    for (std::size_t k = 0; k < holidays.count; ++k) {
        const HolidayName& holiday = holidays.names[k];
        writer.Text(tipLineBreak);
        if (holiday.substitute) {
            writer.Text(substitutePrefix).Text(holiday.name).Text(substituteSuffix);
        } else {
            writer.Text(holiday.name);
        }
    }
}

// The date, its lunar date, its holidays and the user's days on it; nothing
// for a date that cannot be shown.
TextWriter WriteDateTip(TipText& text, CivilDate date, const UserDayList* userDays) noexcept {
    TextWriter writer(text);
    if (IsShowableDate(date)) {
        WriteDate(writer, date);
        WriteLunarLine(writer, date);
        WriteHolidayLines(writer, date);
        if (userDays != nullptr) {
            AppendUserDayNames(text, *userDays, date);
            writer = TextWriter::Appending(text);
        }
    }
    return writer;
}

}  // namespace

void WriteDayTip(TipText& text, CivilDate date, bool today, const UserDayList* userDays) noexcept {
    TextWriter writer = WriteDateTip(text, date, userDays);
    if (today && IsShowableDate(date)) {
        writer.Text(tipLineBreak).Text(todayLabel);
    }
}

void WriteClockTip(TipText& text, CivilDate today, const UserDayList* userDays) noexcept {
    WriteDateTip(text, today, userDays);
}
