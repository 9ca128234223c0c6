#include "core/reminders.h"

#include <algorithm>

#include "core/labels.h"
#include "core/lunar_calendar.h"
#include "core/public_holidays.h"

namespace {

// Keeps the reminders soonest first and, on one date, in the file's order
// with the holidays last; past the kept ones only counts.
class DueList {
public:
    explicit DueList(DueReminders& due) noexcept : due_(due) {}

    void Add(const DueReminder& reminder) noexcept {
        std::size_t place = due_.count;
        while (place > 0 && Before(reminder, due_.items[place - 1])) --place;
        if (place == maxRemindersKept) {
            ++due_.more;
            return;
        }
        if (due_.count == maxRemindersKept) {
            ++due_.more;  // the last kept one makes room
        } else {
            ++due_.count;
        }
        for (std::size_t k = due_.count - 1; k > place; --k) due_.items[k] = due_.items[k - 1];
        due_.items[place] = reminder;
    }

private:
    static std::int64_t Order(const DueReminder& reminder) noexcept {
        const std::int64_t index = reminder.userDay == publicHolidays ? maxUserDays : reminder.userDay;
        return std::int64_t{reminder.daysAway} * (maxUserDays + 1) + index;
    }
    static bool Before(const DueReminder& a, const DueReminder& b) noexcept { return Order(a) < Order(b); }

    DueReminders& due_;
};

// A named day at `dayNumber` with `lead` days' warning is due on the
// reminder day when that lies in its window and it is the day itself or
// the window's first day handled.
bool IsDue(std::int32_t dayNumber, std::int32_t lead, std::int32_t reminderNumber,
           std::optional<std::int32_t> handledNumber) noexcept {
    const std::int32_t away = dayNumber - reminderNumber;
    if (away < 0 || away > lead) return false;
    return away == 0 || !handledNumber || *handledNumber < dayNumber - lead;
}

void AddUserDays(DueList& due, const UserDayList& list, CivilDate reminderDay,
                 std::optional<std::int32_t> handledNumber) noexcept {
    const std::int32_t reminderNumber = DayNumber(reminderDay);
    for (std::size_t i = 0; i < list.count; ++i) {
        const UserDay& day = list.days[i];
        const std::optional<std::int32_t> lead = LeadDays(day.lead);
        if (day.nameLength == 0 || !lead) continue;
        // The window reaches at most maxLeadDays ahead: into the next year at most.
        for (std::int32_t year = reminderDay.year; year <= reminderDay.year + 1; ++year) {
            const DatesInYear dates = UserDayDates(day, year);
            for (std::int32_t k = 0; k < dates.count; ++k) {
                const CivilDate date = dates.dates[static_cast<std::size_t>(k)];
                const std::int32_t number = DayNumber(date);
                if (IsDue(number, *lead, reminderNumber, handledNumber)) {
                    due.Add({date, number - reminderNumber, static_cast<std::int32_t>(i)});
                }
            }
        }
    }
}

// The eve of a public holiday, or of a run of them: tomorrow is a holiday
// and today is none.
void AddHolidayEve(DueList& due, CivilDate reminderDay) noexcept {
    const CivilDate tomorrow = AddDays(reminderDay, 1);
    if (PublicHolidayNames(tomorrow).count > 0 && PublicHolidayNames(reminderDay).count == 0) {
        due.Add({tomorrow, 1, publicHolidays});
    }
}

// "오늘", "내일", "3일 뒤"
void WriteHowSoon(TextWriter& out, std::int32_t daysAway) noexcept {
    if (daysAway == 0) {
        out.Text(todayLabel);
    } else if (daysAway == 1) {
        out.Text(tomorrowLabel);
    } else {
        out.Int(daysAway).Text(daysAwaySuffix);
    }
}

// " (음력 11월 7일)": the lunar date a lunar day falls on this time.
void WriteLunarDate(TextWriter& out, CivilDate date) noexcept {
    const std::optional<LunarDate> lunar = SolarToLunar(date);
    if (!lunar) return;
    out.Text(u" (").Text(lunarPrefix);
    if (lunar->leapMonth) out.Text(leapMonthPrefix);
    out.Int(lunar->month).Text(dateMonthSuffix).Int(lunar->day).Text(dateDaySuffix).Text(u")");
}

// "어머니 생신: 내일 12월 15일 화요일 (음력 11월 7일)"
void WriteReminderLine(TextWriter& out, const DueReminder& reminder, const UserDayList& list) noexcept {
    if (reminder.userDay == publicHolidays) {
        const DayHolidayNames holidays = PublicHolidayNames(reminder.date);
        for (std::size_t k = 0; k < holidays.count; ++k) {
            if (k > 0) out.Text(u", ");
            WriteHolidayName(out, holidays.names[k]);
        }
    } else {
        const UserDay& day = list.days[static_cast<std::size_t>(reminder.userDay)];
        out.Text({day.name.data(), day.nameLength});
    }
    out.Text(u": ");
    WriteHowSoon(out, reminder.daysAway);
    out.Text(u" ")
        .Int(reminder.date.month)
        .Text(dateMonthSuffix)
        .Int(reminder.date.day)
        .Text(dateDaySuffix)
        .Text(u" ")
        .Text(weekdayLabels[WeekdayOf(reminder.date)])
        .Text(weekdaySuffix);
    if (reminder.userDay != publicHolidays &&
        list.days[static_cast<std::size_t>(reminder.userDay)].calendar == DayCalendar::lunar) {
        WriteLunarDate(out, reminder.date);
    }
}

// Copies `line` after a line break where it fits whole with room left for
// the closing count; false where it does not.
template <std::size_t N>
bool AppendWholeLine(std::array<char16_t, N>& text, std::u16string_view line, std::size_t keepFree) noexcept {
    const std::size_t length = std::u16string_view(text.data()).size();
    const std::size_t breakLength = length == 0 ? 0 : tipLineBreak.size();
    if (length + breakLength + line.size() + keepFree >= N) return false;
    TextWriter out = TextWriter::Appending(text);
    if (length > 0) out.Text(tipLineBreak);
    out.Text(line);
    return true;
}

}  // namespace

std::optional<CivilDate> ReminderDayOf(const SYSTEMTIME& now) noexcept {
    if (now.wHour < reminderHour) return std::nullopt;
    return CivilDate{now.wYear, now.wMonth, now.wDay};
}

std::optional<CivilDate> UsableHandledDay(std::optional<CivilDate> stored,
                                          CivilDate reminderDay) noexcept {
    if (!stored || DayNumber(*stored) - DayNumber(reminderDay) > maxLeadDays) return std::nullopt;
    return stored;
}

DueReminders DueRemindersOn(const UserDayList& list, CivilDate reminderDay,
                            std::optional<CivilDate> handledBefore,
                            ReminderOptions options) noexcept {
    DueReminders due{};
    std::optional<std::int32_t> handledNumber;
    if (handledBefore) {
        handledNumber = DayNumber(*handledBefore);
        if (*handledNumber >= DayNumber(reminderDay)) return due;
    }
    DueList adding(due);
    if (list.fromFile) AddUserDays(adding, list, reminderDay, handledNumber);
    if (options.holidayEves) AddHolidayEve(adding, reminderDay);
    return due;
}

ReminderCheck CheckReminders(const UserDayList& list, const SYSTEMTIME& now,
                             std::optional<CivilDate> stored, ReminderOptions options) noexcept {
    ReminderCheck check{};
    const std::optional<CivilDate> reminderDay = ReminderDayOf(now);
    if (!reminderDay) return check;
    const std::optional<CivilDate> handled = UsableHandledDay(stored, *reminderDay);
    if (handled && DayNumber(*handled) >= DayNumber(*reminderDay)) return check;
    check.due = DueRemindersOn(list, *reminderDay, handled, options);
    check.handled = reminderDay;
    return check;
}

void WriteReminderText(ReminderText& text, const DueReminders& due, const UserDayList& list) noexcept {
    // Room kept for "\r\n그 밖에 9999개" where some do not fit.
    constexpr std::size_t countRoom = 16;
    text[0] = u'\0';
    std::uint32_t left = due.more;
    for (std::size_t i = 0; i < due.count; ++i) {
        std::array<char16_t, 128> line{};  // the longest line, a name of 32 units and the dates, fits
        TextWriter out(line);
        WriteReminderLine(out, due.items[i], list);
        const std::size_t keepFree = i + 1 < due.count || due.more > 0 ? countRoom : 0;
        if (!AppendWholeLine(text, TextOf(line), keepFree)) {
            left += static_cast<std::uint32_t>(due.count - i);
            break;
        }
    }
    if (left > 0) {
        TextBuffer line{};
        TextWriter(line).Text(moreRemindersPrefix).Int(static_cast<std::int32_t>(left)).Text(moreRemindersSuffix);
        AppendWholeLine(text, TextOf(line), 0);
    }
}

void WriteIconTip(IconTipText& text, CivilDate today, const UserDayList* userDays) noexcept {
    TipText full{};
    WriteClockTip(full, today, userDays);
    text[0] = u'\0';
    std::u16string_view rest = TextOf(full);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(tipLineBreak), rest.size());
        if (!AppendWholeLine(text, Slice(rest, 0, end), 0)) break;
        rest = Slice(rest, end + tipLineBreak.size());
    }
}
