// libFuzzer target: the calendar's date functions over the whole 32-bit
// range of their inputs. Each function answers for any input or states
// which it takes; here every input it takes is given, and the answers are
// checked against each other (a day's number and its date, a month's first
// weekday and the month before, a lunar date and its solar day, the shown
// month within the shown years, a user's day in the year asked for), and
// the clock's hands and refresh from any time fields.
#include <cstdint>
#include <cstdlib>

#include "core/clock_geometry.h"
#include "core/day_tip.h"
#include "core/display_state.h"
#include "core/lunar_calendar.h"
#include "core/navigation.h"
#include "core/public_holidays.h"
#include "core/refresh_schedule.h"
#include "core/solar_terms.h"
#include "core/user_days.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

void CheckYearAndMonth(std::int32_t year, std::int32_t month) {
    const std::int32_t weekday = FirstWeekday(year, month);
    Expect(weekday >= 0 && weekday <= 6, "a weekday is 0 to 6");
    if (month >= 1 && month < 12) {
        Expect(FirstWeekday(year, month + 1) == (weekday + DaysInMonth(year, month)) % 7,
               "a month starts its length after the month before");
    }
    const HolidayMask holidays = PublicHolidayMask(year, month);
    Expect((month >= 1 && month <= 12) || holidays == 0, "no holidays outside a month");
    Expect((holidays & 1u) == 0, "no holiday on day 0");
    const auto lunar = LunarToSolar(year, month, month, (year & 1) != 0);
    if (lunar) Expect(SolarToLunar(*lunar).has_value(), "a lunar day's solar day has its lunar date");
}

void CheckDate(CivilDate date, CivilDate today) {
    if (!IsValidDate(date)) return;  // the functions below take valid dates
    const std::int32_t weekday = WeekdayOf(date);
    Expect(weekday >= 0 && weekday <= 6, "a weekday is 0 to 6");
    if (IsShownDate(date)) {
        const std::int32_t number = DayNumber(date);
        Expect(CivilFromDayNumber(number) == date, "a day's number gives its date");
        Expect(((number % 7 + 7) % 7 + 4) % 7 == weekday, "1 January 1970 was a Thursday");
    }
    if (const auto lunar = SolarToLunar(date)) {
        Expect(LunarToSolar(lunar->year, lunar->month, lunar->day, lunar->leapMonth) == date,
               "a solar day's lunar date gives it back");
    }
    (void)PublicHolidayNames(date);
    (void)ObservanceNames(date);
    (void)SolarTermOn(date);
    if (const auto next = NextPublicHoliday(date)) {
        Expect(IsValidDate(*next) && PublicHolidayNames(*next).count > 0, "the next holiday is one");
    }
    TipText tip{};
    WriteDayTip(tip, date, today);
    Expect(tip.back() == u'\0', "a tip ends in NUL");
    WriteClockTip(tip, date);
    Expect(tip.back() == u'\0', "a tip ends in NUL");
}

// The calendar from any clock and any offsets: a shown month, stepped in
// the shown years only.
void CheckNavigation(FuzzInput& input) {
    SYSTEMTIME now{};
    now.wYear = input.Take<WORD>();
    now.wMonth = static_cast<WORD>(input.Take<std::uint8_t>() % 12 + 1);
    now.wDay = 1;
    now.wHour = static_cast<WORD>(input.Take<std::uint8_t>() % 24);
    static DisplayState state;
    state = DisplayState{};
    state.yearOffset = input.Take<std::int32_t>();
    state.monthOffset = input.Take<std::int32_t>();
    state.wheelRemainder = input.Take<std::int32_t>() % wheelNotch;
    for (int step = 0; step < 8; ++step) {
        const std::uint8_t action = input.Take<std::uint8_t>();
        switch (action % 6) {
            case 0: ShowPreviousMonth(state, now); break;
            case 1: ShowNextMonth(state, now); break;
            case 2: ShowPreviousYear(state, now); break;
            case 3: ShowNextYear(state, now); break;
            case 4: Expect(ScrollMonths(state, now, input.Take<std::int32_t>()) >= 0, "steps >= 0"); break;
            default: ShowCurrentMonth(state); break;
        }
        const YearMonth shown = ShownYearMonth(now, state);
        Expect(IsShownYear(shown.year) && shown.month >= 1 && shown.month <= 12,
               "the shown month is one of the shown years");
    }
    RefreshDisplayState(state, now);
    Expect(state.shownYear == ShownYearMonth(now, state).year, "the refresh shows the month");
}

// A day as the days file's parser makes one, in any year: none, one or
// two dates, each in that year.
void CheckUserDay(FuzzInput& input, std::int32_t year) {
    UserDay day{};
    const auto kind = input.Take<std::uint8_t>();
    day.calendar = static_cast<DayCalendar>(kind % 3);
    day.leapMonth = day.calendar == DayCalendar::lunar && (kind & 0x80) != 0;
    day.month = static_cast<std::int8_t>(input.Take<std::uint8_t>() % 12 + 1);
    day.day = static_cast<std::int8_t>(input.Take<std::uint8_t>() % 30 + 1);
    day.year = static_cast<std::int16_t>(input.Take<std::uint16_t>() % lastShownYear + 1);
    const DatesInYear dates = UserDayDates(day, year);
    Expect(dates.count >= 0 && dates.count <= 2, "a day falls at most twice in a year");
    for (std::int32_t i = 0; i < dates.count; ++i) {
        const CivilDate date = dates.dates[static_cast<std::size_t>(i)];
        Expect(date.year == year && IsValidDate(date), "a day's dates are days of the year");
    }
}

// The clock from any time fields: hands within their length of the
// centre, the next refresh within the next second and its margin.
void CheckClock(FuzzInput& input) {
    SYSTEMTIME now{};
    now.wHour = input.Take<WORD>();
    now.wMinute = input.Take<WORD>();
    now.wSecond = input.Take<WORD>();
    now.wMilliseconds = input.Take<WORD>();
    for (const double angle : {HourHandAngle(now), MinuteHandAngle(now), SecondHandAngle(now)}) {
        const Point tip = HandTip(angle, secondHandLength);
        Expect(std::abs(tip.x - clockCentre.x) <= secondHandLength &&
                   std::abs(tip.y - clockCentre.y) <= secondHandLength,
               "a hand ends within its length of the centre");
    }
    const std::uint32_t delay = NextRefreshDelayMs(now);
    Expect(delay > refreshMarginMs && delay <= 1000 + refreshMarginMs, "the next refresh is within a second");
    const std::uint32_t period = RefreshTimerPeriodMs(now);
    Expect(period == 1000 || period == delay, "the timer runs at whole seconds or to the next second");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const auto year = input.Take<std::int32_t>();
    const auto month = input.Take<std::int32_t>();
    const auto day = input.Take<std::int32_t>();
    CheckYearAndMonth(year, month);
    CheckDate({year, month, day}, {input.Take<std::int32_t>(), month, day});
    // A month and day that exist, in the given year: the functions that
    // take a valid date get one in any year.
    const std::int32_t realMonth = static_cast<std::int32_t>(static_cast<std::uint32_t>(month) % 12 + 1);
    const std::int32_t realDay =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(day) % static_cast<std::uint32_t>(DaysInMonth(year, realMonth)) + 1);
    CheckDate({year, realMonth, realDay}, {year, 1, 1});
    const YearMonth after = MonthsAfter(year, month, day);
    Expect(after.month >= 1 && after.month <= 12, "MonthsAfter gives a month");
    CheckNavigation(input);
    CheckUserDay(input, year);
    CheckClock(input);
    return 0;
}
