/*
 * Checks what was typed in the editor's controls and makes a UserDay of it, and writes a UserDay
 * as text for the list and the preview. CheckDayFields stops at the first problem and touches the
 * day only once its checks have passed; the problem it returns is also the index of its sentence
 * in problemTexts. The list row and the preview are built by a TextWriter over the caller's
 * buffer, and nothing is kept between calls.
 */
#include "core/day_editing.h"

#include "core/colour_names.h"
#include "core/day_tip.h"
#include "core/labels.h"
#include "core/lunar_calendar.h"

namespace {

using Text = std::u16string_view;

constexpr bool IsBlank(char16_t c) noexcept {
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

// Returns a view into the caller's characters, not a copy. Text of nothing but blanks becomes
// empty, which CheckDayFields takes as not filled in.
Text Trim(Text text) noexcept {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// One to four digits, blanks around them allowed; -1 for anything else.
std::int32_t NumberOf(Text text) noexcept {
    text = Trim(text);
    // Four digits at most keep the value within 9999, so it fits the 16-bit year. A sign is no
    // digit, so no typed number can come out as -1.
    if (text.empty() || text.size() > 4) return -1;
    std::int32_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

constexpr char16_t hexDigits[] = u"0123456789ABCDEF";

// In the order of DayFieldProblem.
constexpr Text problemTexts[] = {
    u"",
    u"월과 일을 입력하세요.",
    u"한 번뿐인 날은 연도를 입력하세요.",
    u"숫자만 입력하세요.",
    u"월은 1부터 12까지입니다.",
    u"그 달에는 그런 날이 없습니다.",
    u"연도는 1부터 9999까지입니다.",
    u"그 윤달은 음력표(1900~2100년)에 한 번도 없습니다.",
    u"이름은 32자까지입니다.",
};
// Checks the count only; a new problem also needs its text at the same position.
static_assert(std::size(problemTexts) == static_cast<std::size_t>(DayFieldProblem::nameTooLong) + 1,
              "one text for each DayFieldProblem");

constexpr Text thisYearLabel = u"올해 ";
constexpr Text nextYearLabel = u"내년 ";
constexpr Text noDateLabel = u"없음";

void WriteYearDates(TextWriter& out, const UserDay& day, std::int32_t year) noexcept {
    const DatesInYear found = UserDayDates(day, year);
    if (found.count == 0) out.Text(noDateLabel);
    for (std::int32_t i = 0; i < found.count; ++i) {
        if (i > 0) out.Text(u", ");
        WriteDate(out, found.dates[static_cast<std::size_t>(i)]);
    }
}

}  // namespace

void WriteDayDate(TextWriter& out, const UserDay& day) noexcept {
    if (day.calendar == DayCalendar::once) out.Int(day.year).Text(dateYearSuffix);
    if (day.calendar == DayCalendar::lunar) out.Text(lunarPrefix);
    if (day.calendar == DayCalendar::lunar && day.leapMonth) out.Text(leapMonthPrefix);
    out.Int(day.month).Text(dateMonthSuffix).Int(day.day).Text(dateDaySuffix);
}

void WriteColourWord(TextWriter& out, Colour colour) noexcept {
    for (const NamedColour& named : namedColours) {
        if (named.colour == colour) {
            out.Text(named.name);
            return;
        }
    }
    // A COLORREF holds 0x00BBGGRR; the word is #RRGGBB.
    std::array<char16_t, 7> word{u'#'};
    // Red is the lowest byte and comes first: 0x00FF8000 gives 00, then 80, then FF, so "#0080FF".
    for (std::size_t i = 0; i < 3; ++i) {
        const auto channel = (colour >> (8 * i)) & 0xFF;
        word[1 + 2 * i] = hexDigits[channel >> 4];
        word[2 + 2 * i] = hexDigits[channel & 0xF];
    }
    out.Text({word.data(), word.size()});
}

void WriteDayRow(std::span<char16_t> text, const UserDay& day) noexcept {
    TextWriter out(text);
    WriteDayDate(out, day);
    out.Text(u"\t").Text({day.name.data(), day.nameLength}).Text(u"\t");
    WriteColourWord(out, day.colour);
    out.Text(u"\t");
    WriteLeadName(out, day.lead);
}

bool LeapMonthOccurs(std::int32_t month) noexcept {
    if (month < 1 || month > 12) return false;  // LeapMonthOf says 0 for a year without one
    for (std::int32_t year = firstLunarYear; year <= lastLunarYear; ++year) {
        if (LeapMonthOf(year) == month) return true;
    }
    return false;
}

DayCheck CheckDayFields(const DayFields& fields, UserDay& day) noexcept {
    using enum DayFieldProblem;
    const bool once = fields.calendar == DayCalendar::once;
    const bool lunar = fields.calendar == DayCalendar::lunar;
    // Empty fields are looked for before numbers are read, because NumberOf gives -1 for them as
    // well and they have their own message.
    if (Trim(fields.month).empty()) return {noDate, DayField::month};
    if (Trim(fields.day).empty()) return {noDate, DayField::day};
    if (once && Trim(fields.year).empty()) return {noYear, DayField::year};
    const std::int32_t year = once ? NumberOf(fields.year) : 2000;  // a leap year: 2-29 is yearly
    const std::int32_t month = NumberOf(fields.month);
    const std::int32_t date = NumberOf(fields.day);
    if (year < 0) return {notANumber, DayField::year};
    if (month < 0) return {notANumber, DayField::month};
    if (date < 0) return {notANumber, DayField::day};
    if (year < 1) return {noSuchYear, DayField::year};
    if (month < 1 || month > 12) return {noSuchMonth, DayField::month};
    // The month must be within 1 to 12 by now. A lunar month has 29 or 30 days depending on the
    // year, so a yearly lunar day may be the 30th.
    const std::int32_t longest = lunar ? 30 : DaysInMonth(year, month);
    if (date < 1 || date > longest) return {noSuchDay, DayField::day};
    const bool leap = lunar && fields.leapMonth;
    if (leap && !LeapMonthOccurs(month)) return {leapNeverOccurs, DayField::leapMonth};
    const Text name = Trim(fields.name);
    // Must come before the copy below, which writes name.size() units into day.name.
    if (name.size() > maxDayNameLength) return {nameTooLong, DayField::name};
    day.calendar = fields.calendar;
    day.leapMonth = leap;
    // A yearly day is stored with year 0, not the 2000 used for checking.
    day.year = static_cast<std::int16_t>(once ? year : 0);
    day.month = static_cast<std::int8_t>(month);
    day.day = static_cast<std::int8_t>(date);
    day.colour = fields.colour;
    day.nameLength = static_cast<std::uint8_t>(name.size());
    // A tab inside the name would start a new column in WriteDayRow.
    for (std::size_t i = 0; i < name.size(); ++i) day.name[i] = name[i] == u'\t' ? u' ' : name[i];
    return {none, DayField::calendar};
}

std::u16string_view DayFieldProblemText(DayFieldProblem problem) noexcept {
    return problemTexts[static_cast<std::size_t>(problem)];
}

void WriteDayPreview(std::span<char16_t> text, const UserDay& day, std::int32_t thisYear) noexcept {
    TextWriter out(text);
    // A one-off day has its own year, so it needs neither the labels nor next year's dates.
    if (day.calendar == DayCalendar::once) {
        WriteYearDates(out, day, day.year);
        return;
    }
    out.Text(thisYearLabel);
    WriteYearDates(out, day, thisYear);
    out.Text(tipLineBreak).Text(nextYearLabel);
    WriteYearDates(out, day, thisYear + 1);
}
