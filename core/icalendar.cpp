#include "core/icalendar.h"

#include "core/day_tip.h"
#include "core/labels.h"
#include "core/lunar_calendar.h"
#include "core/public_holidays.h"
#include "core/text_format.h"

ContentLineWriter::ContentLineWriter(std::span<std::uint8_t> buffer, ByteSink sink) noexcept
    : buffer_(buffer), sink_(sink), failed_(buffer.size() < smallestBuffer) {}

void ContentLineWriter::Flush() noexcept {
    if (used_ > 0 && !failed_) failed_ = !sink_.write(sink_.context, buffer_.first(used_));
    used_ = 0;
}

void ContentLineWriter::Put(std::uint8_t octet) noexcept {
    if (failed_) return;
    if (used_ == buffer_.size()) Flush();
    buffer_[used_++] = octet;
}

// A character, or an escape with its backslash, stays whole on its line:
// a fold comes before it when it would pass the 75th octet.
void ContentLineWriter::Character(const std::uint8_t* octets, std::size_t count) noexcept {
    if (lineOctets_ + count > foldAt) {
        Put('\r');
        Put('\n');
        Put(' ');
        lineOctets_ = 1;
    }
    for (std::size_t i = 0; i < count; ++i) Put(octets[i]);
    lineOctets_ += count;
}

void ContentLineWriter::CodePoint(std::uint32_t c) noexcept {
    std::uint8_t octets[4];
    std::size_t count = 0;
    if (c < 0x80) {
        octets[count++] = static_cast<std::uint8_t>(c);
    } else if (c < 0x800) {
        octets[count++] = static_cast<std::uint8_t>(0xC0 | c >> 6);
        octets[count++] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        octets[count++] = static_cast<std::uint8_t>(0xE0 | c >> 12);
        octets[count++] = static_cast<std::uint8_t>(0x80 | (c >> 6 & 0x3F));
        octets[count++] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    } else {
        octets[count++] = static_cast<std::uint8_t>(0xF0 | c >> 18);
        octets[count++] = static_cast<std::uint8_t>(0x80 | (c >> 12 & 0x3F));
        octets[count++] = static_cast<std::uint8_t>(0x80 | (c >> 6 & 0x3F));
        octets[count++] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    }
    Character(octets, count);
}

ContentLineWriter& ContentLineWriter::Ascii(std::string_view text) noexcept {
    for (const char c : text) {
        const auto octet = static_cast<std::uint8_t>(c);
        Character(&octet, 1);
    }
    return *this;
}

ContentLineWriter& ContentLineWriter::Text(std::u16string_view text) noexcept {
    constexpr std::uint32_t replacement = 0xFFFD;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        const auto escape = [this](char what) {
            const std::uint8_t octets[2] = {'\\', static_cast<std::uint8_t>(what)};
            Character(octets, 2);
        };
        if (c == u'\\' || c == u';' || c == u',') {
            escape(static_cast<char>(c));
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            escape('n');
            continue;
        }
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
        } else if ((c >= 0xD800 && c < 0xE000) || (c < 0x20 && c != u'\t') || c == 0x7F) {
            c = replacement;
        }
        CodePoint(c);
    }
    return *this;
}

ContentLineWriter& ContentLineWriter::Digits(std::int32_t value, std::int32_t width) noexcept {
    char digits[10];
    std::int32_t count = 0;
    auto rest = static_cast<std::uint32_t>(value < 0 ? 0 : value);
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    for (std::int32_t pad = count; pad < width; ++pad) Ascii("0");
    while (count > 0) Ascii({&digits[--count], 1});
    return *this;
}

ContentLineWriter& ContentLineWriter::Hex(std::uint32_t value) noexcept {
    for (std::int32_t shift = 28; shift >= 0; shift -= 4) {
        Ascii({&"0123456789abcdef"[value >> shift & 0xF], 1});
    }
    return *this;
}

void ContentLineWriter::EndLine() noexcept {
    Put('\r');
    Put('\n');
    lineOctets_ = 0;
}

bool ContentLineWriter::Finish() noexcept {
    Flush();
    return !failed_;
}

namespace {

// FNV-1a over 16-bit units: the same text gives the same number on every
// machine and in every export.
constexpr std::uint32_t HashOf(std::u16string_view text, std::uint32_t hash = 2166136261u) noexcept {
    for (const char16_t unit : text) {
        hash = (hash ^ (unit & 0xFFu)) * 16777619u;
        hash = (hash ^ (unit >> 8)) * 16777619u;
    }
    return hash;
}

std::u16string_view NameOf(const UserDay& day) noexcept { return {day.name.data(), day.nameLength}; }

// Two lines of the file for the same day: one event is enough.
bool SameDay(const UserDay& a, const UserDay& b) noexcept {
    return a.calendar == b.calendar && a.leapMonth == b.leapMonth && a.month == b.month &&
           a.day == b.day && (a.calendar != DayCalendar::once || a.year == b.year) &&
           NameOf(a) == NameOf(b);
}

bool RepeatsAnEarlierDay(const UserDayList& list, std::size_t index) noexcept {
    for (std::size_t i = 0; i < index; ++i) {
        if (SameDay(list.days[i], list.days[index])) return true;
    }
    return false;
}

void WriteDate(ContentLineWriter& out, CivilDate date) noexcept {
    out.Digits(date.year, 4).Digits(date.month, 2).Digits(date.day, 2);
}

// The lines every event has: its UID is written by the caller first.
void WriteEventDates(ContentLineWriter& out, CivilDate date, const UtcTime& stamp) noexcept {
    out.Ascii("DTSTAMP:");
    WriteDate(out, stamp.date);
    out.Ascii("T").Digits(stamp.hour, 2).Digits(stamp.minute, 2).Digits(stamp.second, 2).Ascii("Z");
    out.EndLine();
    out.Ascii("DTSTART;VALUE=DATE:");
    WriteDate(out, date);
    out.EndLine();
    out.Ascii("DTEND;VALUE=DATE:");
    WriteDate(out, AddDays(date, 1));
    out.EndLine();
}

// A day off or a birthday takes no time from the day: free, not busy.
void EndEvent(ContentLineWriter& out) noexcept {
    out.Ascii("TRANSP:TRANSPARENT");
    out.EndLine();
    out.Ascii("END:VEVENT");
    out.EndLine();
}

// "음력 윤4월 10일"
void WriteLunarDate(ContentLineWriter& out, std::int32_t month, std::int32_t day, bool leap) noexcept {
    out.Text(lunarPrefix);
    if (leap) out.Text(leapMonthPrefix);
    out.Digits(month).Text(dateMonthSuffix).Digits(day).Text(dateDaySuffix);
}

constexpr char CalendarLetter(const UserDay& day) noexcept {
    switch (day.calendar) {
        case DayCalendar::solar:
            return 's';
        case DayCalendar::lunar:
            return day.leapMonth ? 'm' : 'l';
        case DayCalendar::once:
            return 'o';
    }
    return 'x';
}

// "day-l0305-2027-1a2b3c4d@sorelan": the calendar, month and day as
// written, the year of the occurrence (a lunar day's lunar year), and the
// name's hash.
void WriteUserDayEvent(ContentLineWriter& out, const UserDay& day, CivilDate date,
                       const UtcTime& stamp) noexcept {
    const std::optional<LunarDate> lunar = SolarToLunar(date);
    const bool isLunar = day.calendar == DayCalendar::lunar && lunar.has_value();
    out.Ascii("BEGIN:VEVENT");
    out.EndLine();
    const char letter[] = {CalendarLetter(day)};
    out.Ascii("UID:day-").Ascii({letter, 1}).Digits(day.month, 2).Digits(day.day, 2).Ascii("-");
    out.Digits(isLunar ? lunar->year : date.year, 4).Ascii("-").Hex(HashOf(NameOf(day)));
    out.Ascii("@sorelan");
    out.EndLine();
    WriteEventDates(out, date, stamp);
    out.Ascii("SUMMARY:").Text(day.nameLength > 0 ? NameOf(day) : Label(unnamedDayLabel));
    out.EndLine();
    if (isLunar) {
        // The day as written, and where the year's months moved it (a 30th
        // in a 29-day month, a leap month the year lacks) the day it is.
        out.Ascii("DESCRIPTION:");
        WriteLunarDate(out, day.month, day.day, day.leapMonth);
        if (lunar->month != day.month || lunar->day != day.day || lunar->leapMonth != day.leapMonth) {
            out.Text(u"\n").Text(movedLunarDayLabel);
            WriteLunarDate(out, lunar->month, lunar->day, lunar->leapMonth);
        }
        out.EndLine();
    }
    EndEvent(out);
}

std::int32_t WriteUserDays(ContentLineWriter& out, const UserDayList& list,
                           const ExportRequest& request) noexcept {
    std::int32_t events = 0;
    if (!list.fromFile) return events;
    for (std::size_t i = 0; i < list.count && i < list.days.size(); ++i) {
        if (RepeatsAnEarlierDay(list, i)) continue;
        for (std::int32_t year = request.firstYear; year <= request.lastYear; ++year) {
            const DatesInYear dates = UserDayDates(list.days[i], year);
            for (std::int32_t k = 0; k < dates.count; ++k) {
                WriteUserDayEvent(out, list.days[i], dates.dates[static_cast<std::size_t>(k)],
                                  request.stamp);
                ++events;
            }
        }
    }
    return events;
}

// "holiday-20270209-1a2b3c4d@sorelan": the date and the name's hash.
void WriteHolidayEvent(ContentLineWriter& out, CivilDate date, const HolidayName& holiday,
                       const UtcTime& stamp) noexcept {
    TextBuffer name;
    TextWriter nameWriter(name);
    WriteHolidayName(nameWriter, holiday);
    out.Ascii("BEGIN:VEVENT");
    out.EndLine();
    out.Ascii("UID:holiday-");
    WriteDate(out, date);
    out.Ascii("-").Hex(HashOf(TextOf(name))).Ascii("@sorelan");
    out.EndLine();
    WriteEventDates(out, date, stamp);
    out.Ascii("SUMMARY:").Text(TextOf(name));
    out.EndLine();
    out.Ascii("CATEGORIES:").Text(holidayCategoryLabel);
    out.EndLine();
    EndEvent(out);
}

std::int32_t WriteHolidays(ContentLineWriter& out, const ExportRequest& request) noexcept {
    std::int32_t events = 0;
    for (std::int32_t year = request.firstYear; year <= request.lastYear; ++year) {
        if (!HasPublicHolidays(year)) continue;
        for (std::int32_t month = 1; month <= 12; ++month) {
            const HolidayMask mask = PublicHolidayMask(year, month);
            for (std::int32_t day = 1; day <= 31; ++day) {
                if (!MaskHasDay(mask, day)) continue;
                const DayHolidayNames names = PublicHolidayNames({year, month, day});
                for (std::size_t k = 0; k < names.count; ++k) {
                    WriteHolidayEvent(out, {year, month, day}, names.names[k], request.stamp);
                    ++events;
                }
            }
        }
    }
    return events;
}

}  // namespace

ExportRequest ExportFrom(CivilDate today, UtcTime stamp, bool holidays) noexcept {
    // A day's DTEND is the next day: the last year's 31 December must have
    // a next day of four digits.
    constexpr std::int32_t lastYear = lastShownYear - 1;
    std::int32_t first = today.year < firstShownYear ? firstShownYear : today.year;
    if (first > lastYear) first = lastYear;
    const std::int32_t last = first > lastYear - (exportedYears - 1) ? lastYear : first + exportedYears - 1;
    return {first, last, holidays, stamp};
}

bool WriteCalendar(const UserDayList& days, const ExportRequest& request, ContentLineWriter& out,
                   ExportCounts& counts) noexcept {
    out.Ascii("BEGIN:VCALENDAR");
    out.EndLine();
    out.Ascii("VERSION:2.0");
    out.EndLine();
    out.Ascii("PRODID:-//Sorelan//Sorelan//KO");
    out.EndLine();
    out.Ascii("CALSCALE:GREGORIAN");
    out.EndLine();
    out.Ascii("METHOD:PUBLISH");
    out.EndLine();
    out.Ascii("X-WR-CALNAME:").Text(appTitle);
    out.EndLine();
    counts.userDays = WriteUserDays(out, days, request);
    counts.holidays = request.holidays ? WriteHolidays(out, request) : 0;
    out.Ascii("END:VCALENDAR");
    out.EndLine();
    return out.Finish();
}
