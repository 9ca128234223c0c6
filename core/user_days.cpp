#include "core/user_days.h"

#include <algorithm>

#include "core/colour_names.h"
#include "core/labels.h"
#include "core/lunar_calendar.h"
#include "core/text_format.h"

namespace {

using Text = std::u16string_view;

constexpr bool IsBlank(char16_t c) noexcept {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\u3000';  // U+3000: full-width space
}

Text Trim(Text text) noexcept {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

struct Words {
    Text word;
    Text rest;
};

Words FirstWord(Text text) noexcept {
    text = Trim(text);
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    return {Slice(text, 0, end), Trim(Slice(text, end))};
}

// The last word, and what comes before it.
Words LastWord(Text text) noexcept {
    std::size_t start = text.size();
    while (start > 0 && !IsBlank(text[start - 1])) --start;
    return {Slice(text, start), Trim(Slice(text, 0, start))};
}

// A line without its comment: all of it when it starts with '#', else from
// a '#' that is a word by itself.
Text WithoutComment(Text line) noexcept {
    line = Trim(line);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const bool alone = (i == 0 || IsBlank(line[i - 1])) &&
                           (i + 1 == line.size() || IsBlank(line[i + 1]));
        if (line[i] == u'#' && (i == 0 || alone)) return Trim(Slice(line, 0, i));
    }
    return line;
}

// Numbers of up to four digits joined by '-': "2027-04-10" gives three.
// False for anything else.
bool ReadNumbers(Text word, std::array<std::int32_t, 3>& numbers, std::size_t& count) noexcept {
    count = 0;
    std::int32_t value = 0;
    std::int32_t digits = 0;
    for (std::size_t i = 0; i <= word.size(); ++i) {
        const char16_t c = i < word.size() ? word[i] : u'-';
        if (c >= u'0' && c <= u'9' && digits < 4) {
            value = value * 10 + (c - u'0');
            ++digits;
        } else if (c == u'-' && digits > 0 && count < numbers.size()) {
            numbers[count++] = value;
            value = digits = 0;
        } else {
            return false;
        }
    }
    return count >= 2;
}

// A lead word ("3일전", "당일", "알림없음"); nullopt for any other word.
std::optional<ReminderLead> LeadOf(Text word) noexcept {
    for (const LeadWord& named : leadWords) {
        if (word == named.word) return named.lead;
    }
    if (!word.ends_with(leadDaysSuffix)) return std::nullopt;
    const Text digits = Slice(word, 0, word.size() - leadDaysSuffix.size());
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    std::int32_t days = 0;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        days = days * 10 + (c - u'0');
    }
    if (days < 1 || days > maxLeadDays) return std::nullopt;
    return static_cast<ReminderLead>(days);
}

// A first word meant as a lead word but not one: "0일전", "31일전",
// "사흘일전", "알림끔". Any other word that is no date stays a bad date.
bool LooksLikeLead(Text word) noexcept {
    return word.ends_with(leadDaysSuffix) || word.starts_with(u"알림");
}

// The day's date from its word; the calendar and leap month are set from
// the words before it.
std::optional<DayProblem> ReadDate(Text word, UserDay& day) noexcept {
    std::array<std::int32_t, 3> n{};
    std::size_t count = 0;
    if (!ReadNumbers(word, n, count) || (count == 3 && day.calendar == DayCalendar::lunar)) {
        return DayProblem::unreadableDate;
    }
    const bool once = count == 3;
    const std::int32_t year = once ? n[0] : 2000;  // a leap year: 2-29 is a yearly day
    const std::int32_t month = n[count - 2];
    const std::int32_t day30 = n[count - 1];
    const std::int32_t longest =
        day.calendar == DayCalendar::lunar ? 30 : month >= 1 && month <= 12 ? DaysInMonth(year, month) : 0;
    if (year < 1 || month < 1 || month > 12 || day30 < 1 || day30 > longest) {
        return DayProblem::noSuchDate;
    }
    if (once) day.calendar = DayCalendar::once;
    day.year = static_cast<std::int16_t>(once ? year : 0);
    day.month = static_cast<std::int8_t>(month);
    day.day = static_cast<std::int8_t>(day30);
    return std::nullopt;
}

constexpr std::int32_t HexDigit(char16_t c) noexcept {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

constexpr auto& palette = namedColours;

// A palette name, or #RRGGBB (a COLORREF holds it as 0x00BBGGRR).
std::optional<Colour> ColourOf(Text word) noexcept {
    for (const NamedColour& named : palette) {
        if (word == named.name) return named.colour;
    }
    if (word.size() != 7 || word[0] != u'#') return std::nullopt;
    Colour colour = 0;
    for (std::size_t i = 1; i < 7; i += 2) {
        const std::int32_t high = HexDigit(word[i]);
        const std::int32_t low = HexDigit(word[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        colour |= static_cast<Colour>(high * 16 + low) << (4 * (i - 1));
    }
    return colour;
}

// The word a colour is written as: its palette name, or #RRGGBB.
void WriteColourWord(TextWriter& out, Colour colour) noexcept {
    for (const NamedColour& named : palette) {
        if (named.colour == colour) {
            out.Text(named.name);
            return;
        }
    }
    constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::array<char16_t, 8> word{u'#'};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto part = (colour >> (8 * i)) & 0xFF;
        word[1 + 2 * i] = digits[part >> 4];
        word[2 + 2 * i] = digits[part & 0xF];
    }
    out.Text({word.data(), 7});
}

// "5", or "05" where the file's dates of one year write two digits.
void WriteNumber(TextWriter& out, std::int32_t value, std::int32_t digits) noexcept {
    for (std::int32_t limit = 10; digits > 1; --digits, limit *= 10) {
        if (value < limit) out.Text(u"0");
    }
    out.Int(value);
}

// Whether ParseUserDays takes the date: the checks of ReadDate.
bool IsFileDate(const UserDay& day) noexcept {
    const bool once = day.calendar == DayCalendar::once;
    if (once && (day.year < 1 || day.year > 9999)) return false;
    if (day.month < 1 || day.month > 12 || day.day < 1) return false;
    const std::int32_t longest =
        day.calendar == DayCalendar::lunar ? 30 : DaysInMonth(once ? day.year : 2000, day.month);
    return day.day <= longest;
}

void WriteDateWords(TextWriter& out, const UserDay& day) noexcept {
    if (day.calendar == DayCalendar::lunar) out.Text(day.leapMonth ? u"음력 윤" : u"음력 ");
    if (day.calendar == DayCalendar::once) {
        WriteNumber(out, day.year, 4);
        out.Text(u"-");
        WriteNumber(out, day.month, 2);
        out.Text(u"-");
        WriteNumber(out, day.day, 2);
    } else {
        out.Int(day.month).Text(u"-").Int(day.day);
    }
}

// Copies up to maxDayNameLength units, never half a surrogate pair, tabs
// as spaces; false when the name was cut.
bool SetName(UserDay& day, Text name) noexcept {
    const Text kept = CutBetweenCharacters(name, maxDayNameLength);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        day.name[i] = kept[i] == u'\t' ? u' ' : kept[i];
    }
    day.nameLength = static_cast<std::uint8_t>(kept.size());
    return kept.size() == name.size();
}

// Beyond the problems kept, the file's size and the 500th day still replace
// the last one kept: they say what was not read at all.
void NoteProblem(UserDayList& list, std::int32_t line, DayProblem problem, Text text) noexcept {
    std::size_t slot = list.problemCount;
    if (slot == maxProblemsKept) {
        ++list.moreProblems;
        if (problem < DayProblem::tooManyDays) return;
        --slot;
    } else {
        ++list.problemCount;
    }
    LineProblem& kept = list.problems[slot];
    kept.line = line;
    kept.problem = problem;
    TextWriter(kept.text).Text(CutBetweenCharacters(text, problemTextLength));
}

class Parser {
public:
    explicit Parser(UserDayList& list) noexcept : list_(list) {}

    void Line(Text line, std::int32_t number) noexcept {
        const Text content = WithoutComment(line);
        if (content.empty()) return;
        UserDay day{};
        day.colour = red;
        day.line = number;
        Words words = FirstWord(content);
        if (const auto lead = LeadOf(words.word)) {
            day.lead = *lead;
            words = FirstWord(words.rest);
        } else if (LooksLikeLead(words.word)) {
            Note(number, DayProblem::unknownLead, content);
            return;
        }
        if (words.word == u"음력") {
            day.calendar = DayCalendar::lunar;
            words = FirstWord(words.rest);
            if (!words.word.empty() && words.word[0] == u'윤') {
                day.leapMonth = true;
                words.word.remove_prefix(1);
            }
        }
        Text rest = words.rest;
        if (const auto problem = ReadDate(words.word, day)) {
            Note(number, *problem, content);
            return;
        }
        if (!rest.empty()) {
            const auto [last, before] = LastWord(rest);
            if (const auto colour = ColourOf(last)) {
                day.colour = *colour;
                rest = before;
            } else if (last[0] == u'#') {
                Note(number, DayProblem::unknownColour, content);
                return;
            }
        }
        if (list_.count == maxUserDays) {
            if (!full_) Note(number, DayProblem::tooManyDays, content);
            full_ = true;
            return;
        }
        if (!SetName(day, rest)) Note(number, DayProblem::nameCut, content);
        list_.days[list_.count++] = day;
    }

    void Note(std::int32_t line, DayProblem problem, Text text) noexcept {
        NoteProblem(list_, line, problem, text);
    }

private:
    UserDayList& list_;
    bool full_ = false;
};

// The lunar day in one lunar year, by Korean custom.
std::optional<CivilDate> LunarDayIn(std::int32_t lunarYear, const UserDay& day) noexcept {
    if (!HasLunarYear(lunarYear)) return std::nullopt;
    const bool leap = day.leapMonth && LeapMonthOf(lunarYear) == day.month;
    const std::int32_t place = LunarMonthPlace(lunarYear, day.month, leap);
    const std::int32_t date = std::min<std::int32_t>(day.day, LunarMonthLength(lunarYear, place));
    return LunarToSolar(lunarYear, day.month, date, leap);
}

}  // namespace

bool FallsOn(const UserDay& day, CivilDate date) noexcept {
    const DatesInYear found = UserDayDates(day, date.year);
    for (std::int32_t i = 0; i < found.count; ++i) {
        if (found.dates[static_cast<std::size_t>(i)] == date) return true;
    }
    return false;
}

namespace {

// Puts one code point as UTF-16.
class Utf16Out {
public:
    explicit Utf16Out(std::span<char16_t> out) noexcept : out_(out) {}

    void Put(std::uint32_t c) noexcept {
        if (c >= 0x10000) {
            Unit(0xD800 + ((c - 0x10000) >> 10));
            c = 0xDC00 + (c & 0x3FF);
        }
        Unit(c);
    }
    std::size_t Length() const noexcept { return length_; }

private:
    void Unit(std::uint32_t unit) noexcept {
        if (length_ < out_.size()) out_[length_++] = static_cast<char16_t>(unit);
    }

    std::span<char16_t> out_;
    std::size_t length_ = 0;
};

// Strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF):
// nullopt at the first fault, or with `lenient` U+FFFD for it.
std::optional<std::size_t> DecodeUtf8(std::span<const std::uint8_t> bytes, std::span<char16_t> out,
                                      bool lenient) noexcept {
    static constexpr std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    Utf16Out text(out);
    for (std::size_t i = 0; i < bytes.size();) {
        std::uint32_t c = bytes[i++];
        const int more = c < 0x80 ? 0 : c < 0xC2 ? -1 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : c < 0xF5 ? 3 : -1;
        bool good = more >= 0;
        if (more > 0) {
            c &= 0x3Fu >> more;
            for (int k = 0; k < more && good; ++k) {
                good = i < bytes.size() && (bytes[i] & 0xC0) == 0x80;
                if (good) c = c << 6 | (bytes[i++] & 0x3F);
            }
            good = good && c >= smallest[more] && (c < 0xD800 || c > 0xDFFF) && c <= 0x10FFFF;
        }
        if (!good && !lenient) return std::nullopt;
        text.Put(good ? c : 0xFFFD);
    }
    return text.Length();
}

constexpr bool IsHighSurrogate(char16_t unit) noexcept { return unit >= 0xD800 && unit < 0xDC00; }
constexpr bool IsLowSurrogate(char16_t unit) noexcept { return unit >= 0xDC00 && unit < 0xE000; }

// UTF-16 in either byte order (an odd last byte is left out). A surrogate
// without its other half reads as U+FFFD, so that the text holds whole
// characters only, as the UTF-8 decoder's does.
std::size_t DecodeUtf16(std::span<const std::uint8_t> bytes, bool bigEndian,
                        std::span<char16_t> out) noexcept {
    const std::size_t count = bytes.size() / 2;
    const auto unitAt = [&](std::size_t k) noexcept {
        const auto first = static_cast<char16_t>(bytes[2 * k]);
        const auto second = static_cast<char16_t>(bytes[2 * k + 1]);
        return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    std::size_t length = 0;
    for (std::size_t k = 0; k < count && length < out.size(); ++k) {
        const char16_t unit = unitAt(k);
        if (IsHighSurrogate(unit) && k + 1 < count && IsLowSurrogate(unitAt(k + 1))) {
            if (length + 2 > out.size()) break;
            out[length++] = unit;
            out[length++] = unitAt(++k);
        } else {
            out[length++] = IsHighSurrogate(unit) || IsLowSurrogate(unit) ? u'\uFFFD' : unit;
        }
    }
    return length;
}

enum class ByteOrderMark { none, utf8, utf16le, utf16be };

ByteOrderMark MarkOf(std::span<const std::uint8_t> bytes) noexcept {
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        return ByteOrderMark::utf8;
    }
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return ByteOrderMark::utf16le;
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return ByteOrderMark::utf16be;
    return ByteOrderMark::none;
}

// What a problem's line says after its text: the reason, with the limit
// it names (0: none) between its two parts. In the order of DayProblem.
struct Reason {
    DayProblem problem;
    Text before;
    std::size_t limit;
    Text after;
};
constexpr Reason reasons[] = {
    {DayProblem::unreadableDate, u"날짜가 아님", 0, u""},
    {DayProblem::noSuchDate, u"없는 날짜", 0, u""},
    {DayProblem::unknownColour, u"모르는 색 (빨강 파랑 초록 하늘 검정 #RRGGBB)", 0, u""},
    {DayProblem::unknownLead, u"모르는 알림 말 (당일, 1일전~", maxLeadDays, u"일전, 알림없음)"},
    {DayProblem::nameCut, u"이름을 ", maxDayNameLength, u"자로 자름"},
    {DayProblem::tooManyDays, u"", maxUserDays, u"개가 넘어 이 줄부터 뺌"},
    {DayProblem::fileTooLarge, u"", maxDaysFileBytes / 1024, u" KiB가 넘어 앞부분만 읽음"},
    {DayProblem::unreadableFile, u"파일을 읽을 수 없어 기본 날들을 표시함", 0, u""},
    {DayProblem::unknownEncoding, u"글자를 읽을 수 없어 (UTF-8, UTF-16, 시스템 코드 페이지가 아님) 기본 날들을 표시함", 0, u""},
};

constexpr bool ReasonsInOrder() noexcept {
    for (std::size_t i = 0; i < std::size(reasons); ++i) {
        if (static_cast<std::size_t>(reasons[i].problem) != i) return false;
    }
    return std::size(reasons) == dayProblemCount;
}
static_assert(ReasonsInOrder(), "one reason for each DayProblem, in its order");

constexpr bool ColoursNamedInReason() noexcept {
    for (const NamedColour& named : palette) {
        if (reasons[static_cast<std::size_t>(DayProblem::unknownColour)].before.find(named.name) ==
            Text::npos) {
            return false;
        }
    }
    return true;
}
static_assert(ColoursNamedInReason(), "the unknown colour's reason lists every colour name");

void WriteProblem(TextWriter& out, const LineProblem& problem) noexcept {
    if (problem.line > 0) {
        out.Int(problem.line).Text(u"번째 줄 \"").Text(problem.text.data()).Text(u"\": ");
    }
    const Reason& reason = reasons[static_cast<std::size_t>(problem.problem)];
    out.Text(reason.before);
    if (reason.limit > 0) out.Int(static_cast<std::int32_t>(reason.limit));
    out.Text(reason.after).Text(u"\n");
}

}  // namespace

void UseDefaultDays(UserDayList& list) noexcept {
    list.fromFile = false;
    list.count = list.problemCount = 0;
    list.moreProblems = 0;
}

void UseDefaultDaysBecause(DayProblem problem, UserDayList& list) noexcept {
    UseDefaultDays(list);
    NoteProblem(list, 0, problem, {});
}

std::span<const std::uint8_t> WholeLines(std::span<const std::uint8_t> bytes,
                                         bool cutShort) noexcept {
    if (!cutShort) return bytes;
    const ByteOrderMark mark = MarkOf(bytes);
    const std::size_t unit = mark == ByteOrderMark::utf16le || mark == ByteOrderMark::utf16be ? 2 : 1;
    const std::size_t low = mark == ByteOrderMark::utf16be ? 1 : 0;  // where the LF byte sits
    std::size_t end = bytes.size() / unit * unit;
    while (end >= unit && !(bytes[end - unit + low] == '\n' && (unit == 1 || bytes[end - unit + 1 - low] == 0))) {
        end -= unit;
    }
    return bytes.first(end);
}

std::optional<std::size_t> DecodeDaysFile(std::span<const std::uint8_t> bytes,
                                          std::span<char16_t> out) noexcept {
    const ByteOrderMark mark = MarkOf(bytes);
    if (mark == ByteOrderMark::none) return DecodeUtf8(bytes, out, false);
    if (mark == ByteOrderMark::utf8) return DecodeUtf8(bytes.subspan(3), out, true);
    return DecodeUtf16(bytes.subspan(2), mark == ByteOrderMark::utf16be, out);
}

void ParseUserDays(std::u16string_view text, bool cutShort, UserDayList& list) noexcept {
    UseDefaultDays(list);
    list.fromFile = true;
    Parser parser(list);
    if (cutShort) parser.Note(0, DayProblem::fileTooLarge, {});
    for (std::int32_t number = 1; !text.empty(); ++number) {
        const std::size_t end = std::min(text.find(u'\n'), text.size());
        parser.Line(Slice(text, 0, end), number);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

std::size_t FileDayName(std::u16string_view name, std::span<char16_t> out) noexcept {
    std::array<char16_t, maxDayNameLength + 1> kept{};
    std::size_t length = 0;
    // Control characters as spaces and half pairs as U+FFFD, as far as 32
    // units (one more, so that a pair is never cut here), leading blanks left out.
    for (std::size_t i = 0; i < name.size() && length < kept.size(); ++i) {
        char16_t c = name[i];
        if (c < 0x20 || c == 0x7F) c = u' ';
        if (IsHighSurrogate(c) && i + 1 < name.size() && IsLowSurrogate(name[i + 1])) {
            kept[length++] = c;
            if (length < kept.size()) kept[length++] = name[++i];
            continue;
        }
        if (IsHighSurrogate(c) || IsLowSurrogate(c)) c = u'\uFFFD';
        if (length == 0 && IsBlank(c)) continue;
        kept[length++] = c;
    }
    Text text = Trim(CutBetweenCharacters({kept.data(), length}, maxDayNameLength));
    length = std::min(text.size(), out.size());
    for (std::size_t i = 0; i < length; ++i) {
        const bool alone = (i == 0 || IsBlank(text[i - 1])) && (i + 1 == text.size() || IsBlank(text[i + 1]));
        out[i] = text[i] == u'#' && alone ? u'\uFF03' : text[i];
    }
    return length;
}

std::size_t WriteDayLine(const UserDay& day, std::span<char16_t> out) noexcept {
    if (!IsFileDate(day) || out.size() < maxDayLineLength) return 0;
    std::array<char16_t, maxDayNameLength> name{};
    const Text kept(name.data(), FileDayName({day.name.data(), day.nameLength}, name));
    const Colour colour = day.colour & 0xFFFFFF;
    const Text lastWord = LastWord(kept).word;
    const bool colourWord = colour != red || ColourOf(lastWord) || lastWord.starts_with(u'#');
    // The words in the file's order: date, name, colour.
    TextWriter line(out);
    WriteLeadWord(line, day.lead);
    WriteDateWords(line, day);
    if (!kept.empty()) line.Text(u" ").Text(kept);
    if (colourWord) {
        line.Text(u" ");
        WriteColourWord(line, colour);
    }
    return line.Fits() ? Text(out.data()).size() : 0;
}

DatesInYear UserDayDates(const UserDay& day, std::int32_t year) noexcept {
    DatesInYear found{};
    const auto add = [&](CivilDate date) {
        if (date.year == year) found.dates[static_cast<std::size_t>(found.count++)] = date;
    };
    switch (day.calendar) {
        case DayCalendar::once:
            // A day the month does not have is no day, whoever made it.
            if (day.year == year && day.day <= DaysInMonth(year, day.month)) {
                add({year, day.month, day.day});
            }
            break;
        case DayCalendar::solar:
            if (day.day <= DaysInMonth(year, day.month)) add({year, day.month, day.day});
            break;
        case DayCalendar::lunar:
            // The lunar year before, then the year's own; none outside the table.
            if (year < firstLunarYear || year > lastLunarYear + 1) break;
            for (std::int32_t back = 1; back >= 0; --back) {
                if (const auto date = LunarDayIn(year - back, day)) add(*date);
            }
            break;
    }
    return found;
}

namespace {

// What the month's cells show of a day of the list, folded into the marks'
// digest (FNV-1a): the day, its colour and its name, in the list's order.
void FoldIntoDigest(DayMarks& marks, std::int32_t day, const UserDay& userDay) noexcept {
    const auto fold = [&marks](std::uint32_t value) {
        marks.digest = (marks.digest ^ value) * 16777619U;
    };
    fold(static_cast<std::uint32_t>(day));
    fold(userDay.colour);
    for (std::size_t k = 0; k < userDay.nameLength; ++k) fold(userDay.name[k]);
    fold(0xFFFFFFFFU);  // the name's end
}

}  // namespace

void WriteLeadName(TextWriter& out, ReminderLead lead) noexcept {
    for (const LeadWord& named : leadWords) {
        if (named.lead == lead) {
            out.Text(named.word);
            return;
        }
    }
    const std::int32_t days = lead == ReminderLead::usual ? 1 : static_cast<std::int32_t>(lead);
    out.Int(days).Text(leadDaysSuffix);
}

void WriteLeadWord(TextWriter& out, ReminderLead lead) noexcept {
    if (lead == ReminderLead::usual) return;
    WriteLeadName(out, lead);
    out.Text(u" ");
}

DayMarks MarksOfMonth(const UserDayList& list, std::int32_t year, std::int32_t month) noexcept {
    DayMarks marks{};
    if (!list.fromFile) {
        for (const MarkedDay& marked : markedDays) {
            if (marked.month == month) MarkDay(marks, marked.day, marked.colour);
        }
        return marks;
    }
    for (std::size_t i = 0; i < list.count; ++i) {
        const DatesInYear found = UserDayDates(list.days[i], year);
        for (std::int32_t k = 0; k < found.count; ++k) {
            const CivilDate date = found.dates[static_cast<std::size_t>(k)];
            if (date.month == month) {
                MarkDay(marks, date.day, list.days[i].colour);
                FoldIntoDigest(marks, date.day, list.days[i]);
            }
        }
    }
    return marks;
}

void AppendUserDayNames(std::span<char16_t> text, const UserDayList& list, CivilDate date) noexcept {
    TextWriter out = TextWriter::Appending(text);
    bool first = text[0] == u'\0';
    for (std::size_t i = 0; i < list.count; ++i) {
        const UserDay& day = list.days[i];
        if (day.nameLength == 0 || !FallsOn(day, date)) continue;
        if (!first) out.Text(tipLineBreak);
        out.Text({day.name.data(), day.nameLength});
        first = false;
    }
}

void WriteDayProblems(std::span<char16_t> text, const UserDayList& list) noexcept {
    TextWriter out(text);
    out.Text(u"days.txt에서 읽지 못한 줄은 빼고 표시합니다.\n\n");
    for (std::size_t i = 0; i < list.problemCount; ++i) WriteProblem(out, list.problems[i]);
    if (list.moreProblems > 0) {
        out.Text(u"그 밖에 ").Int(static_cast<std::int32_t>(list.moreProblems)).Text(u"가지 더\n");
    }
}

std::u8string_view DaysFileTemplate() noexcept {
    return u8"\uFEFF"
           u8"# Sorelan 기념일: 한 줄에 하루. 이름과 색은 빼도 됩니다.\r\n"
           u8"#   3-28 결혼기념일 하늘        해마다 양력\r\n"
           u8"#   음력 3-5 어머니 생신 빨강   해마다 음력\r\n"
           u8"#   음력 윤4-10 할아버지 제사   윤달 (없는 해에는 평달)\r\n"
           u8"#   2027-04-10 이사             한 번\r\n"
           u8"# 색: 빨강(기본) 파랑 초록 하늘 검정, #RRGGBB\r\n"
           u8"# 알림: 이름 있는 날은 그날과 하루 전 아침 9시에 알려 줍니다.\r\n"
           u8"#   줄 맨 앞에 쓰면 바뀝니다: 3일전(1일전~30일전), 당일(그날만), 알림없음\r\n"
           u8"#   3일전 음력 3-5 어머니 생신   사흘 전과 그날\r\n"
           u8"#   알림없음 2027-04-10 이사\r\n"
           u8"# 이 파일이 있으면 아래 날들만 표시됩니다.\r\n"
           u8"1-1 빨강\r\n1-18 초록\r\n2-8 하늘\r\n3-1 빨강\r\n3-28 하늘\r\n4-15 하늘\r\n"
           u8"5-5 빨강\r\n6-6 빨강\r\n7-24 하늘\r\n8-15 빨강\r\n9-30 하늘\r\n10-3 빨강\r\n"
           u8"12-25 빨강\r\n";
}
