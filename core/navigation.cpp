#include "core/navigation.h"

namespace {

// Months from January of the first shown year; the last shown month's.
constexpr std::int32_t MonthIndex(YearMonth month) noexcept {
    return (month.year - firstShownYear) * 12 + month.month - 1;
}
constexpr std::int32_t lastMonthIndex = MonthIndex({lastShownYear, 12});

// Stores the month as offsets from now, so that it is shown at the next
// refresh and keeps its distance from the current month afterwards. Both
// years are small (a shown year, a SYSTEMTIME's), so the difference fits.
void PointAt(DisplayState& state, const SYSTEMTIME& now, YearMonth target) noexcept {
    state.yearOffset = target.year - now.wYear;
    state.monthOffset = target.month - now.wMonth;
}

enum class PastTheEnd { stay, stopThere };

// Steps `months` from the month shown so far, across year ends as needed.
// A step past an end of the shown years stays where it is, or stops at the
// end; returns the months stepped (negative: back).
std::int32_t MoveMonths(DisplayState& state, const SYSTEMTIME& now, std::int32_t months,
                        PastTheEnd pastTheEnd) noexcept {
    const YearMonth current = ShownYearMonth(now, state);
    const std::int32_t index = MonthIndex(current);  // 0..lastMonthIndex: the month is shown
    const std::int32_t reachable = months < 0 ? -index : lastMonthIndex - index;
    if (months < 0 ? months < reachable : months > reachable) {
        if (pastTheEnd == PastTheEnd::stay) return 0;
        months = reachable;
    }
    if (months != 0) PointAt(state, now, MonthsAfter(current.year, current.month, months));
    return months;
}

bool Step(DisplayState& state, const SYSTEMTIME& now, std::int32_t months) noexcept {
    return MoveMonths(state, now, months, PastTheEnd::stay) != 0;
}

}  // namespace

bool ShowPreviousMonth(DisplayState& state, const SYSTEMTIME& now) noexcept {
    return Step(state, now, -1);
}

bool ShowNextMonth(DisplayState& state, const SYSTEMTIME& now) noexcept {
    return Step(state, now, 1);
}

bool ShowPreviousYear(DisplayState& state, const SYSTEMTIME& now) noexcept {
    return Step(state, now, -12);
}

bool ShowNextYear(DisplayState& state, const SYSTEMTIME& now) noexcept {
    return Step(state, now, 12);
}

void ShowCurrentMonth(DisplayState& state) noexcept {
    state.yearOffset = 0;
    state.monthOffset = 0;
}

std::int32_t ScrollMonths(DisplayState& state, const SYSTEMTIME& now, std::int32_t delta) noexcept {
    if ((delta > 0 && state.wheelRemainder < 0) || (delta < 0 && state.wheelRemainder > 0)) {
        state.wheelRemainder = 0;
    }
    // The remainder and the delta now share a sign (or one is 0), so the
    // whole notches of their sum, toward zero, are those of each plus those of
    // their two remainders: no sum that could overflow, no 64-bit division.
    const std::int32_t parts = state.wheelRemainder % wheelNotch + delta % wheelNotch;
    const std::int32_t notches =
        state.wheelRemainder / wheelNotch + delta / wheelNotch + parts / wheelNotch;
    state.wheelRemainder = parts % wheelNotch;
    if (notches == 0) return 0;
    // Away from the user goes back.
    const std::int32_t stepped = MoveMonths(state, now, -notches, PastTheEnd::stopThere);
    return stepped < 0 ? -stepped : stepped;
}
