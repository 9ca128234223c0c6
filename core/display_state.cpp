#include "core/display_state.h"

#include "core/labels.h"

YearMonth MonthsAfter(std::int32_t year, std::int32_t month, std::int32_t months) noexcept {
    // Whole years of each count first, so that no sum can overflow; what is
    // left, -23..21 months from January, carries with a floor division
    // (month -1 is December of the year before). All in 32 bits: the 32-bit
    // program then needs no 64-bit division routines.
    const std::int32_t index = month % 12 - 1 + months % 12;
    const std::int32_t carry = month / 12 + months / 12 + (index + 24) / 12 - 2;
    const auto shownYear = static_cast<std::uint32_t>(year) + static_cast<std::uint32_t>(carry);
    return {static_cast<std::int32_t>(shownYear), (index + 24) % 12 + 1};
}

YearMonth ShownYearMonth(const SYSTEMTIME& now, const DisplayState& state) noexcept {
    // Wrapping sums: any offsets give a month, which the range then bounds.
    const auto year = static_cast<std::uint32_t>(now.wYear) + static_cast<std::uint32_t>(state.yearOffset);
    const YearMonth shown = MonthsAfter(static_cast<std::int32_t>(year), now.wMonth, state.monthOffset);
    if (shown.year < firstShownYear) return {firstShownYear, 1};
    if (shown.year > lastShownYear) return {lastShownYear, 12};
    return shown;
}

namespace {

void FormatHeading(DisplayState& state) noexcept {
    TextWriter(state.yearMonthText)
        .Int(state.shownYear, 6)
        .Text(yearSuffix)
        .Int(state.shownMonth, 3)
        .Text(monthSuffix);
}

void FormatTime(DisplayState& state, const SYSTEMTIME& now) noexcept {
    TextWriter(state.timeText)
        .Text(timePrefix)
        .Int(now.wHour)
        .Text(u":")
        .Int(now.wMinute)
        .Text(u":")
        .Int(now.wSecond);
}

}  // namespace

void MarkShownMonth(DisplayState& state) noexcept {
    state.dayMarks = MarksOfMonth(state.userDays, state.shownYear, state.shownMonth);
}

void RefreshDisplayState(DisplayState& state, const SYSTEMTIME& now) noexcept {
    state.dayCells.fill(0);

    const YearMonth shown = ShownYearMonth(now, state);
    const bool monthChanged = shown.year != state.shownYear || shown.month != state.shownMonth;
    state.shownYear = shown.year;
    state.shownMonth = shown.month;
    if (monthChanged) {
        state.holidayMask = PublicHolidayMask(shown.year, shown.month);
        MarkShownMonth(state);
    }

    const std::int32_t start = FirstWeekday(shown.year, shown.month);
    FillDayCells(state.dayCells, start, shown.year, shown.month);

    FormatHeading(state);
    FormatTime(state, now);

    state.hourTip = HandTip(HourHandAngle(now), hourHandLength);
    state.minuteTip = HandTip(MinuteHandAngle(now), minuteHandLength);
    state.secondTip = HandTip(SecondHandAngle(now), secondHandLength);

    TextWriter(state.secondText).Int(now.wSecond);
}
