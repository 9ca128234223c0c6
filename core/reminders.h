// Reminders of the user's named days, and of public holidays the day
// before: which are due, and what the notification says. Pure: the shell
// gives the time, the days and what was shown before, and shows the text.
//
// The day's reminders come at 09:00 local time, or at the first look after
// it: from then on today is the "reminder day"; before 09:00 nothing is
// due and nothing is handled. A named day D with a lead
// of L days (user_days.h) is in its window from D - L to D. At a reminder
// day E it is reminded when E is in that window and either E is D (the day
// itself), or no reminder day handled before lay in the window (it enters
// it now: on D - L, or later where the mornings before were missed while
// the computer was off). What was handled is one date, the last reminder
// day handled: a reminder day at or before it (a restart, a second start,
// a clock set back) shows nothing; a clock moved forward shows what is due
// on the new day, once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/civil_date.h"
#include "core/day_tip.h"
#include "core/user_days.h"
#include "platform/systemtime.h"

// The hour from which a day's reminders are shown.
inline constexpr std::int32_t reminderHour = 9;

// Today from 09:00 on; nullopt before (no reminders are due before 09:00).
// `now` is a shown date (the display's clamp keeps it so).
std::optional<CivilDate> ReminderDayOf(const SYSTEMTIME& now) noexcept;

struct ReminderOptions {
    bool holidayEves;  // public holidays the day before ("공휴일 전날 알림")
};

// The last reminder day handled as the program may use it: nullopt (as
// for nothing handled yet) where the remembered day lies further ahead of
// `reminderDay` than any lead reaches, since then the clock was wrong when
// it was stored, and nothing shown then can be due now.
std::optional<CivilDate> UsableHandledDay(std::optional<CivilDate> stored,
                                          CivilDate reminderDay) noexcept;

// One reminder: a day of the user's list or the public holidays of a date.
struct DueReminder {
    CivilDate date;          // the day reminded of
    std::int32_t daysAway;   // from the reminder day: 0 today, 1 tomorrow, …
    std::int32_t userDay;    // its index in the list; publicHolidays for the holidays of `date`
};
inline constexpr std::int32_t publicHolidays = -1;

// The reminders due at once, soonest first (on one date the file's order,
// then the holidays); those past the kept ones are only counted.
inline constexpr std::size_t maxRemindersKept = 12;
struct DueReminders {
    std::array<DueReminder, maxRemindersKept> items;
    std::size_t count;
    std::uint32_t more;
};

// The reminders due on `reminderDay`, given the last reminder day handled
// before it (nullopt: none). None where `reminderDay` is not after it. The
// default days (no file) and unnamed lines are never reminded.
DueReminders DueRemindersOn(const UserDayList& list, CivilDate reminderDay,
                            std::optional<CivilDate> handledBefore,
                            ReminderOptions options) noexcept;

// One look at the reminders at `now`, as the program makes it: the
// reminders due, and the reminder day to remember as handled (nullopt:
// leave what is remembered as it is: before 09:00, or a day already
// handled). `stored` is the day remembered, nullopt where nothing or
// nothing readable is.
struct ReminderCheck {
    DueReminders due;
    std::optional<CivilDate> handled;
};
ReminderCheck CheckReminders(const UserDayList& list, const SYSTEMTIME& now,
                             std::optional<CivilDate> stored, ReminderOptions options) noexcept;

// The notification's text (NOTIFYICONDATAW's szInfo: 255 units and a NUL),
// a line a reminder, cut at a whole line with the count of the rest:
//     어머니 생신: 내일 12월 15일 화요일 (음력 11월 7일)
//     결혼기념일: 3일 뒤 12월 17일 목요일
//     설날: 내일 2월 17일 화요일
//     그 밖에 2개
using ReminderText = std::array<char16_t, 256>;
void WriteReminderText(ReminderText& text, const DueReminders& due,
                       const UserDayList& list) noexcept;

// The notification area icon's tip (NOTIFYICONDATAW's szTip: 127 units and
// a NUL): the clock's tooltip from its start, cut at a whole line.
using IconTipText = std::array<char16_t, 128>;
void WriteIconTip(IconTipText& text, CivilDate today, const UserDayList* userDays) noexcept;

// A remembered reminder day as the registry keeps it, a number that reads
// as the date (20261213), and back; nullopt for any number that is no
// shown date.
constexpr std::uint32_t StoredReminderDay(CivilDate day) noexcept {
    return static_cast<std::uint32_t>(day.year) * 10000u + static_cast<std::uint32_t>(day.month) * 100u +
           static_cast<std::uint32_t>(day.day);
}
constexpr std::optional<CivilDate> ReminderDayFromStored(std::uint32_t stored) noexcept {
    const CivilDate day{static_cast<std::int32_t>(stored / 10000u),
                        static_cast<std::int32_t>(stored / 100u % 100u),
                        static_cast<std::int32_t>(stored % 100u)};
    if (!IsShownDate(day)) return std::nullopt;
    return day;
}
