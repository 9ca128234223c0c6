#include "core/day_tip.h"

#include "core/labels.h"
#include "core/lunar_calendar.h"
#include "core/month_calculator.h"
#include "core/sexagenary.h"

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

namespace {

// "\r\n음력 8월 17일" or "\r\n음력 윤6월 3일"; nothing outside the lunar table.
void WriteLunarLine(TextWriter& writer, const std::optional<LunarDate>& lunar) noexcept {
    if (!lunar) {
        return;
    }
    writer.Text(tipLineBreak).Text(lunarPrefix);
    if (lunar->leapMonth) {
        writer.Text(leapMonthPrefix);
    }
    writer.Int(lunar->month).Text(dateMonthSuffix).Int(lunar->day).Text(dateDaySuffix);
}

// "\r\n병오년 (말띠)": the lunar year's place in the cycle and its animal.
void WriteYearCycleLine(TextWriter& writer, const std::optional<LunarDate>& lunar) noexcept {
    if (!lunar) {
        return;
    }
    const std::int32_t cycle = YearCycle(lunar->year);
    writer.Text(tipLineBreak)
        .Text(heavenlyStems[static_cast<std::size_t>(StemOf(cycle))])
        .Text(earthlyBranches[static_cast<std::size_t>(BranchOf(cycle))])
        .Text(yearCycleSuffix)
        .Text(zodiacAnimals[static_cast<std::size_t>(BranchOf(cycle))])
        .Text(zodiacSuffix);
}

// A line for each holiday of the day, then for its term, folk days and
// commemorations: "\r\n어린이날", "\r\n대체공휴일(추석)", "\r\n동지".
void WriteNameLines(TextWriter& writer, CivilDate date) noexcept {
    const DayHolidayNames holidays = PublicHolidayNames(date);
    for (std::size_t k = 0; k < holidays.count; ++k) {
        writer.Text(tipLineBreak);
        WriteHolidayName(writer, holidays.names[k]);
    }
    const DayObservanceNames observances = ObservanceNames(date);
    for (std::size_t k = 0; k < observances.count; ++k) {
        writer.Text(tipLineBreak).Text(observances.names[k]);
    }
}

// The date, its lunar date (and, for the clock, the year's cycle), its
// names and the user's days on it; nothing for a date that cannot be shown.
TextWriter WriteDateTip(TipText& text, CivilDate date, const UserDayList* userDays,
                        bool withYearCycle) noexcept {
    TextWriter writer(text);
    if (IsShownDate(date)) {
        const std::optional<LunarDate> lunar = SolarToLunar(date);
        WriteDate(writer, date);
        WriteLunarLine(writer, lunar);
        if (withYearCycle) {
            WriteYearCycleLine(writer, lunar);
        }
        WriteNameLines(writer, date);
        if (userDays != nullptr) {
            AppendUserDayNames(text, *userDays, date);
            writer = TextWriter::Appending(text);
        }
    }
    return writer;
}

// "\r\n설날 D-47": the next public holiday from today on.
void WriteNextHolidayLine(TextWriter& writer, CivilDate today) noexcept {
    const std::optional<CivilDate> next = NextPublicHoliday(today);
    if (!next) {
        return;
    }
    writer.Text(tipLineBreak);
    WriteHolidayName(writer, PublicHolidayNames(*next).names[0]);
    writer.Text(u" ");
    WriteDaysFromToday(writer, *next, today);
}

// "\r\n할머니 생신 D-3": the first of the user's named days from today on,
// within this year and the next; the file's first one where two share it.
void WriteNextUserDayLine(TextWriter& writer, CivilDate today, const UserDayList& list) noexcept {
    const UserDay* nextDay = nullptr;
    std::int32_t nextNumber = 0;
    const std::int32_t todayNumber = DayNumber(today);
    for (std::size_t i = 0; i < list.count; ++i) {
        const UserDay& day = list.days[i];
        if (day.nameLength == 0) continue;
        for (std::int32_t year = today.year; year <= today.year + 1; ++year) {
            const DatesInYear dates = UserDayDates(day, year);
            for (std::int32_t k = 0; k < dates.count; ++k) {
                const std::int32_t number = DayNumber(dates.dates[static_cast<std::size_t>(k)]);
                if (number >= todayNumber && (nextDay == nullptr || number < nextNumber)) {
                    nextDay = &day;
                    nextNumber = number;
                }
            }
        }
    }
    if (nextDay != nullptr) {
        writer.Text(tipLineBreak).Text({nextDay->name.data(), nextDay->nameLength}).Text(u" ");
        WriteDaysFromToday(writer, CivilFromDayNumber(nextNumber), today);
    }
}

}  // namespace

void WriteHolidayName(TextWriter& writer, const HolidayName& holiday) noexcept {
    if (holiday.substitute) {
        writer.Text(substitutePrefix).Text(holiday.name).Text(substituteSuffix);
    } else {
        writer.Text(holiday.name);
    }
}

void WriteDaysFromToday(TextWriter& writer, CivilDate date, CivilDate today) noexcept {
    const std::int32_t days = DayNumber(date) - DayNumber(today);
    if (days == 0) {
        writer.Text(dDayLabel);
    } else {
        writer.Text(dDayPrefix).Text(days > 0 ? u"-" : u"+").Int(days > 0 ? days : -days);
    }
}

void WriteAccessibleName(AccessibleText& text, std::int32_t shownYear,
                         std::int32_t shownMonth) noexcept {
    TextWriter(text).Int(shownYear).Text(dateYearSuffix).Int(shownMonth).Text(dateMonthSuffix).Text(
        u"달력");
}

namespace {

// A day's holidays and the user's named days on it, after "5일 ", each
// after ", "; nothing at all for a day without names. The user's names come
// as lines from the tooltips' function and are joined here.
void WriteDayNamesLine(TextWriter& writer, CivilDate date, const UserDayList* userDays) noexcept {
    TipText userNames{};
    if (userDays != nullptr) {
        AppendUserDayNames(userNames, *userDays, date);
    }
    const DayHolidayNames holidays = PublicHolidayNames(date);
    if (holidays.count == 0 && userNames[0] == u'\0') {
        return;
    }
    writer.Text(tipLineBreak).Int(date.day).Text(dateDaySuffix).Text(u" ");
    for (std::size_t k = 0; k < holidays.count; ++k) {
        if (k > 0) writer.Text(u", ");
        WriteHolidayName(writer, holidays.names[k]);
    }
    // Each line of the names (ending in CR LF, the last in NUL).
    bool first = holidays.count == 0;
    for (const char16_t* name = userNames.data(); *name != u'\0';) {
        const char16_t* end = name;
        while (*end != u'\0' && *end != tipLineBreak[0]) ++end;
        if (!first) writer.Text(u", ");
        writer.Text({name, static_cast<std::size_t>(end - name)});
        first = false;
        name = *end == u'\0' ? end : end + tipLineBreak.size();
    }
}

}  // namespace

void WriteAccessibleValue(AccessibleText& text, std::int32_t shownYear, std::int32_t shownMonth,
                          CivilDate today, std::int32_t hour, std::int32_t minute,
                          const UserDayList* userDays) noexcept {
    TextWriter writer(text);
    writer.Text(todayLabel).Text(u" ");
    WriteDate(writer, today);
    writer.Text(u" ").Int(hour).Text(u"시 ").Int(minute).Text(u"분");
    const CivilDate first{shownYear, shownMonth, 1};
    if (!IsShownDate(first)) {
        return;
    }
    const std::int32_t days = DaysInMonth(shownYear, shownMonth);
    for (std::int32_t day = 1; day <= days; ++day) {
        WriteDayNamesLine(writer, {shownYear, shownMonth, day}, userDays);
    }
}

void WriteDayTip(TipText& text, CivilDate date, CivilDate today, const UserDayList* userDays) noexcept {
    TextWriter writer = WriteDateTip(text, date, userDays, false);
    if (!IsShownDate(date)) {
        return;
    }
    if (date == today) {
        writer.Text(tipLineBreak).Text(todayLabel);
    } else if (IsShownDate(today)) {
        writer.Text(tipLineBreak);
        WriteDaysFromToday(writer, date, today);
    }
}

void WriteClockTip(TipText& text, CivilDate today, const UserDayList* userDays) noexcept {
    TextWriter writer = WriteDateTip(text, today, userDays, true);
    if (!IsShownDate(today)) {
        return;
    }
    WriteNextHolidayLine(writer, today);
    if (userDays != nullptr) {
        WriteNextUserDayLine(writer, today, *userDays);
    }
}
