// The days file written by the program: a day as a line that the parser
// reads back to the same day, and one change made on the file's bytes
// with every other byte kept.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/days_file_edit.h"
#include "core/user_days.h"
#include "tests/core/user_day_case.h"

namespace {

using enum DayCalendar;

// The arguments run calendar, leap month, year, month, day, name, colour. Solar and lunar days are
// built with year 0; only a once day carries a real year.
constexpr auto Day = MakeUserDay;

std::u16string LineOf(const UserDay& day) {
    std::array<char16_t, maxDayLineLength> line{};
    // WriteDayLine returns the number of units it wrote, so the braces build the string from
    // pointer and length. A refused day returns 0 and becomes an empty string, which the refusal
    // test relies on.
    return {line.data(), WriteDayLine(day, line)};
}

// The list is large (500 days): off the stack.
std::unique_ptr<UserDayList> Parse(std::u16string_view text) {
    auto list = std::make_unique<UserDayList>();
    ParseUserDays(text, false, *list);
    return list;
}

// The rows fix the spelling of each calendar: solar and lunar dates have no leading zeros, a once
// date is padded to 4-2-2 digits (year 5 becomes 0005), and a leap month puts 윤 before the month.
// Red is left out unless the name's last word could be taken for a colour. In 0xFF0A0B0C the top
// byte is dropped and the rest is read from the low end: red 0C, green 0B, blue 0A, hence #0C0B0A.
TEST(WriteDayLine, WritesEachFormInTheFilesWords) {
    struct Case {
        UserDay day;
        std::u16string line;
    };
    const Case cases[] = {
        {Day(solar, false, 0, 3, 28, u"결혼기념일", cyan), u"3-28 결혼기념일 하늘"},
        {Day(lunar, false, 0, 3, 5, u"어머니 생신", red), u"음력 3-5 어머니 생신"},
        {Day(lunar, true, 0, 4, 10, u"할아버지 제사", red), u"음력 윤4-10 할아버지 제사"},
        {Day(once, false, 2027, 4, 10, u"이사", blue), u"2027-04-10 이사 파랑"},
        {Day(once, false, 5, 1, 2, u"", red), u"0005-01-02"},
        {Day(solar, false, 0, 12, 25, u"", red), u"12-25"},
        {Day(solar, false, 0, 2, 29, u"", green), u"2-29 초록"},
        {Day(lunar, false, 0, 1, 30, u"", black), u"음력 1-30 검정"},
        // Another colour as #RRGGBB; a COLORREF holds it as 0x00BBGGRR.
        {Day(solar, false, 0, 5, 1, u"a", 0x000080FF), u"5-1 a #FF8000"},
        {Day(solar, false, 0, 5, 1, u"a", 0xFF0A0B0C), u"5-1 a #0C0B0A"},
        // A name whose last word reads as a colour keeps it: red is written.
        {Day(solar, false, 0, 5, 1, u"맑은 하늘", red), u"5-1 맑은 하늘 빨강"},
        {Day(solar, false, 0, 5, 1, u"방 #3", red), u"5-1 방 #3 빨강"},
        {Day(solar, false, 0, 5, 1, u"#태그", cyan), u"5-1 #태그 하늘"},
        // The name as the file holds it.
        {Day(solar, false, 0, 5, 1, u"\t가\t나 ", red), u"5-1 가 나"},
        {Day(solar, false, 0, 5, 1, u"가 # 나", red), u"5-1 가 ＃ 나"},
    };
    for (const Case& c : cases) {
        // Each UTF-16 unit is narrowed to one char here, so Hangul is garbled in the trace. That
        // affects only the failure message; the comparison below uses the full units.
        SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
        EXPECT_EQ(LineOf(c.day), c.line);
    }
}

// Each date is just outside its calendar: a solar 30 February, months 0 and 13, a lunar day 31, 29
// February in the common year 2025, years 0 and 10000, and day 0. A solar 29 February is not among
// them, since a yearly date has no year to rule it out; the test above expects it to be written.
TEST(WriteDayLine, WritesNothingForADayTheFileCannotHold) {
    const UserDay days[] = {
        Day(solar, false, 0, 2, 30, u"", red),  Day(solar, false, 0, 13, 1, u"", red),
        Day(solar, false, 0, 0, 1, u"", red),   Day(lunar, false, 0, 1, 31, u"", red),
        Day(once, false, 2025, 2, 29, u"", red), Day(once, false, 0, 1, 1, u"", red),
        Day(once, false, 10000, 1, 1, u"", red), Day(solar, false, 0, 4, 0, u"", red),
    };
    for (const UserDay& day : days) {
        SCOPED_TRACE(testing::Message() << day.year << "-" << int{day.month} << "-" << int{day.day});
        EXPECT_EQ(LineOf(day), u"");
    }
    // The buffer must have the full maxDayLineLength whatever the day needs: "1-1" takes three
    // units, yet one unit less than the maximum is refused.
    std::array<char16_t, maxDayLineLength - 1> small{};
    EXPECT_EQ(WriteDayLine(Day(solar, false, 0, 1, 1, u"", red), small), 0u);
}

// A # between blanks begins a comment in the file, as in `생신 # 메모`, so one standing alone has to
// become full-width, while one joined to letters can stay. The rules also hold for the result of
// the cut: 30 letters and " #1" make 33 units, the cut at 32 takes the 1 away, and the # now left
// alone is widened.
TEST(FileDayName, KeepsWhatTheFileCanHold) {
    // Two units matter for the cut: 31 letters and the pair make 33, and a cut at 32 would leave
    // half of it, so the whole pair goes and 31 units remain.
    const std::u16string pair = u"\U0001F382";  // a cake: two units
    struct Case {
        const char* what;
        std::u16string name;
        std::u16string kept;
    };
    const Case cases[] = {
        {"plain", u"어머니 생신", u"어머니 생신"},
        {"blanks at the ends", u" \u3000 생신\t ", u"생신"},
        {"blanks inside kept, tabs as spaces", u"가\u3000\u3000나\t다", u"가\u3000\u3000나 다"},
        {"control characters as spaces", u"가\n나\r다\x01라", u"가 나 다 라"},
        {"a # alone is full-width", u"# 가 # 나 #", u"＃ 가 ＃ 나 ＃"},
        {"a # joined to letters stays", u"#가 나# #1", u"#가 나# #1"},
        {"half a pair", u"가\xD83C나\xDF82", u"가\uFFFD나\uFFFD"},
        {"a pair kept", u"생일" + pair, u"생일" + pair},
        {"cut at 32", std::u16string(40, u'가'), std::u16string(32, u'가')},
        {"never inside a pair", std::u16string(31, u'가') + pair, std::u16string(31, u'가')},
        {"a blank at the cut goes", std::u16string(31, u'가') + u" 나", std::u16string(31, u'가')},
        {"a # left alone by the cut", std::u16string(30, u'가') + u" #1", std::u16string(30, u'가') + u" ＃"},
        {"blanks only", u" \t\u3000", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<char16_t, maxDayNameLength> out{};
        EXPECT_EQ(std::u16string(out.data(), FileDayName(c.name, out)), c.kept);
    }
}

// Days of every calendar, leap months, colours named and not, and names of
// spaces, full-width spaces, '#', colour and date words and surrogate
// pairs, up to 32 units: each line reads back as its day.
TEST(WriteDayLine, ReadsBackAsTheSameDay) {
    // The words are chosen so that FileDayName has nothing to change in them: a # is joined to
    // other characters or is already full-width, and surrogates come in pairs. The day can
    // therefore be compared with the original name and not with a cleaned one.
    const std::u16string words[] = {u"어머니", u"생신", u"하늘", u"빨강", u"#FF8000", u"#12", u"#태그",
                                    u"음력", u"3-28", u"a#b", u"\U0001F382", u"x", u"\U00020000字",
                                    u"윤4-10", u"＃"};
    const std::u16string gaps[] = {u" ", u"\u3000", u"  ", u" \u3000 "};
    const Colour colours[] = {red, blue, green, cyan, black, 0x000080FF, 0x00FFFFFF, 0x00010203};
    // A fixed seed repeats the same days on each run with the same standard library, so a failure
    // can be reproduced. The distribution's results may differ between libraries.
    std::mt19937 random(20261213);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int i = 0; i < 20000; ++i) {
        const auto calendar = static_cast<DayCalendar>(pick(0, 2));
        const int month = pick(1, 12);
        const int year = calendar == once ? pick(1, 9999) : 0;
        // A yearly solar date is measured against 2000, a leap year, so that 29 February can be
        // drawn. A once date uses its own year (28 days in February 2025), and a lunar month may
        // have 30 days.
        const int longest = calendar == lunar ? 30 : DaysInMonth(calendar == once ? year : 2000, month);
        std::u16string name;
        for (int count = pick(0, 6); count > 0; --count) {
            const std::u16string word = words[pick(0, std::size(words) - 1)];
            // A gap is put only between words, so the name has no blank at either end for the
            // writer to trim.
            const std::u16string gap = name.empty() ? u"" : gaps[pick(0, std::size(gaps) - 1)];
            // Stopping before the limit keeps the name from being cut, which would make it differ
            // from the one read back. A count of 0 gives a day without a name.
            if (name.size() + gap.size() + word.size() > maxDayNameLength) break;
            name += gap + word;
        }
        // About one colour in four is arbitrary. The mask clears the top byte because #RRGGBB has
        // no place for it, and a colour with that byte set could not read back equal.
        const Colour colour = pick(0, 3) == 0 ? static_cast<Colour>(random() & 0xFFFFFF)
                                              : colours[pick(0, std::size(colours) - 1)];
        UserDay day = Day(calendar, calendar == lunar && pick(0, 1) == 1, year, month, pick(1, longest), name,
                          colour);
        const std::u16string line = LineOf(day);
        SCOPED_TRACE(std::string(line.begin(), line.end()));
        const auto list = Parse(line);
        // The assertion ends the test before days[0] is read from an empty list.
        ASSERT_EQ(list->count, 1u);
        EXPECT_EQ(list->problemCount, 0u);
        // The parser also records the line a day came from, counted from 1. The text is a single
        // line, so the expected day gets 1 before the two are compared.
        day.line = 1;
        EXPECT_EQ(list->days[0], day);
    }
}

// Any name: the line reads back with the name as FileDayName keeps it,
// which is kept again unchanged.
TEST(WriteDayLine, ReadsBackAnyNameAsTheFileKeepsIt) {
    // A small alphabet makes the awkward neighbours frequent: surrogate halves alone or as a pair,
    // a # between blanks, and 하 followed by 늘, which spells a colour word. The line breaks and the
    // NUL must not split or end the day's line.
    const char16_t units[] = {u'a', u'#', u' ', u'\t', u'\u3000', u'\r', u'\n', 0xD83C, 0xDF82, u'가', 0, u'하', u'늘'};
    std::mt19937 random(33);
    for (int i = 0; i < 20000; ++i) {
        std::u16string name;
        // Lengths run from 0 to 39, so some names are longer than the 32 units that can be kept.
        for (int count = static_cast<int>(random() % 40); count > 0; --count) name += units[random() % std::size(units)];
        // Red and cyan cover both cases of the colour word: cyan is always written, while red must
        // be written when the name happens to end in 하늘, or the parser would take the name's last
        // word as the colour.
        const UserDay day = Day(solar, false, 0, 1, 1, name, static_cast<Colour>(random() % 2 == 0 ? red : cyan));
        std::array<char16_t, maxDayNameLength> kept{};
        // The expected name is made from what the day holds, not from the random string, which may
        // be longer than a day's name can be.
        const std::u16string_view keptName(kept.data(), FileDayName({day.name.data(), day.nameLength}, kept));
        std::array<char16_t, maxDayNameLength> again{};
        EXPECT_EQ(std::u16string_view(again.data(), FileDayName(keptName, again)), keptName);
        const auto list = Parse(LineOf(day));
        ASSERT_EQ(list->count, 1u);
        EXPECT_EQ(std::u16string_view(list->days[0].name.data(), list->days[0].nameLength), keptName);
        EXPECT_EQ(list->days[0].colour, day.colour);
    }
}

// The test's own encoders, for files written as the rows' UTF-16 text.
std::vector<std::uint8_t> Encoded(std::u16string_view text, DaysEncoding encoding) {
    std::vector<std::uint8_t> bytes;
    // Plain UTF-8 has no mark and starts empty. The other encodings here begin with the mark by
    // which DaysEncodingOf recognises them.
    if (encoding == DaysEncoding::utf8WithMark) bytes = {0xEF, 0xBB, 0xBF};
    if (encoding == DaysEncoding::utf16le) bytes = {0xFF, 0xFE};
    if (encoding == DaysEncoding::utf16be) bytes = {0xFE, 0xFF};
    for (const char16_t unit : text) {
        if (encoding == DaysEncoding::utf16le) {
            bytes.insert(bytes.end(), {static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(unit >> 8)});
        } else if (encoding == DaysEncoding::utf16be) {
            bytes.insert(bytes.end(), {static_cast<std::uint8_t>(unit >> 8), static_cast<std::uint8_t>(unit)});
        } else if (unit < 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(unit));
        } else {  // Hangul and other units of three bytes, enough for these rows
            // The unit's 16 bits are split 4, 6 and 6: 가 is U+AC00 and gives EA B0 80.
            bytes.insert(bytes.end(), {static_cast<std::uint8_t>(0xE0 | unit >> 12),
                                       static_cast<std::uint8_t>(0x80 | (unit >> 6 & 0x3F)),
                                       static_cast<std::uint8_t>(0x80 | (unit & 0x3F))});
        }
    }
    return bytes;
}

// A changed line goes into the middle of a file, where an encoding mark would be stray characters,
// so the bytes Encoded puts in front (three for UTF-8, two for UTF-16) are taken off again.
std::vector<std::uint8_t> Lined(std::u16string_view text, DaysEncoding encoding) {
    std::vector<std::uint8_t> bytes = Encoded(text, encoding);
    const std::size_t mark = encoding == DaysEncoding::utf8WithMark ? 3 : encoding == DaysEncoding::utf8 ? 0 : 2;
    return {bytes.begin() + static_cast<std::ptrdiff_t>(mark), bytes.end()};
}

std::optional<std::vector<std::uint8_t>> Edited(const std::vector<std::uint8_t>& old, DaysEncoding encoding,
                                                DaysChange change, int line, std::u16string_view text) {
    // The spare 200 bytes hold the new line and up to two line ends, the most an edit here adds.
    // The vector is then cut to the size returned, so that comparing it also checks the length.
    std::vector<std::uint8_t> out(old.size() + 200);
    const auto lineBytes = Lined(text, encoding);
    const auto size = EditDaysBytes(old, encoding, change, line, lineBytes, out);
    if (!size) return std::nullopt;
    out.resize(*size);
    return out;
}

// Comments, blank lines, bad lines and each line's own end stay byte for
// byte, in every encoding.
TEST(EditDaysBytes, ChangesOneLineAndKeepsEveryOther) {
    using enum DaysChange;
    const std::u16string file = u"# 우리 집\r\n3-28 결혼 하늘\n\r\n2-30 나쁜 줄\r\n음력 3-5 생신 # 메모\r\n12-25";
    struct Case {
        const char* what;
        std::u16string old;
        DaysChange change;
        int line;
        std::u16string text;
        std::u16string edited;
    };
    const Case cases[] = {
        {"replace, LF kept", file, replace, 2, u"3-29 결혼",
         u"# 우리 집\r\n3-29 결혼\n\r\n2-30 나쁜 줄\r\n음력 3-5 생신 # 메모\r\n12-25"},
        {"replace, CR LF kept", file, replace, 5, u"음력 3-6",
         u"# 우리 집\r\n3-28 결혼 하늘\n\r\n2-30 나쁜 줄\r\n음력 3-6\r\n12-25"},
        {"replace the last line, no end", file, replace, 6, u"12-24 파랑",
         u"# 우리 집\r\n3-28 결혼 하늘\n\r\n2-30 나쁜 줄\r\n음력 3-5 생신 # 메모\r\n12-24 파랑"},
        {"remove, with its end", file, remove, 2, u"",
         u"# 우리 집\r\n\r\n2-30 나쁜 줄\r\n음력 3-5 생신 # 메모\r\n12-25"},
        {"remove the last line", file, remove, 6, u"",
         u"# 우리 집\r\n3-28 결혼 하늘\n\r\n2-30 나쁜 줄\r\n음력 3-5 생신 # 메모\r\n"},
        {"remove the first line", u"1-1\n2-2\n", remove, 1, u"", u"2-2\n"},
        {"add after a last line without an end: the first line's end", file, add, 0, u"5-5",
         file + u"\r\n5-5\r\n"},
        {"add, LF file", u"1-1\n2-2\n", add, 0, u"5-5 초록", u"1-1\n2-2\n5-5 초록\n"},
        {"add, CR LF file", u"1-1\r\n", add, 0, u"5-5", u"1-1\r\n5-5\r\n"},
        {"add to one line without an end: CR LF", u"1-1", add, 0, u"5-5", u"1-1\r\n5-5\r\n"},
        {"add to an empty file", u"", add, 0, u"5-5", u"5-5\r\n"},
        {"a CR alone is no line end", u"1-1\r2-2\n3-3", replace, 2, u"4-4", u"1-1\r2-2\n4-4"},
    };
    const DaysEncoding encodings[] = {DaysEncoding::utf8, DaysEncoding::utf8WithMark, DaysEncoding::utf16le,
                                      DaysEncoding::utf16be};
    // Each row runs in all four encodings. Code pages have no encoder here and get a test of their
    // own below.
    for (const DaysEncoding encoding : encodings) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", encoding " << static_cast<int>(encoding));
            const auto edited = Edited(Encoded(c.old, encoding), encoding, c.change, c.line, c.text);
            ASSERT_TRUE(edited.has_value());
            // The whole file is compared, mark included: adding to an empty file that has a mark
            // must give the mark, then the new line.
            EXPECT_EQ(*edited, Encoded(c.edited, encoding));
        }
    }
}

TEST(EditDaysBytes, KeepsBytesOfAnyCodePageAndFindsNoLineThatIsNot) {
    // Code page 949: "생일" is BB FD C0 CF.
    const std::vector<std::uint8_t> old{'1', '-', '1', ' ', 0xBB, 0xFD, 0xC0, 0xCF, '\r', '\n', '2', '-', '2', '\r', '\n'};
    std::vector<std::uint8_t> out(100);
    const std::vector<std::uint8_t> line{'3', '-', '3', ' ', 0xC0, 0xCF};
    const auto size = EditDaysBytes(old, DaysEncoding::codePage, DaysChange::replace, 2, line, out);
    ASSERT_TRUE(size.has_value());
    // The buffer is larger than the result, so only the first *size bytes are compared.
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(*size)),
              (std::vector<std::uint8_t>{'1', '-', '1', ' ', 0xBB, 0xFD, 0xC0, 0xCF, '\r', '\n', '3', '-', '3', ' ',
                                         0xC0, 0xCF, '\r', '\n'}));
    for (const int missing : {0, 3, -1}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(EditDaysBytes(old, DaysEncoding::codePage, DaysChange::remove, missing, {}, out));
    }
    // No room for the result.
    std::vector<std::uint8_t> small(old.size());
    // The old file has 15 bytes, and the added line needs 6 more and its CR LF 2, 23 in all, so a
    // buffer of 15 must be refused.
    EXPECT_FALSE(EditDaysBytes(old, DaysEncoding::codePage, DaysChange::add, 0, line, small));
}

// A mark decides before the content does: EF BB BF followed by FF is still UTF-8 with a mark,
// although FF cannot occur in UTF-8. Without a mark, bytes that form valid UTF-8, or no bytes at
// all, count as UTF-8, and the rest as a code page: BB cannot begin a character and C0 is never
// valid.
TEST(DaysEncodingOf, TellsTheEncodingsApartAsTheReaderDoes) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        DaysEncoding encoding;
    };
    const Case cases[] = {
        {{}, DaysEncoding::utf8},
        {{'1', '-', '1'}, DaysEncoding::utf8},
        {{0xEC, 0x83, 0x9D}, DaysEncoding::utf8},
        {{0xEF, 0xBB, 0xBF, 0xFF}, DaysEncoding::utf8WithMark},
        {{0xFF, 0xFE, '1', 0}, DaysEncoding::utf16le},
        {{0xFE, 0xFF, 0, '1'}, DaysEncoding::utf16be},
        {{0xBB, 0xFD}, DaysEncoding::codePage},
        {{'a', 0xC0}, DaysEncoding::codePage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.encoding));
        EXPECT_EQ(DaysEncodingOf(c.bytes), c.encoding);
    }
}

}  // namespace
