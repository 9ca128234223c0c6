/*
 * Checks the iCalendar export at two levels. The first tests put single property lines through
 * ContentLineWriter and compare the raw bytes, covering folding, escaping, small buffers and a
 * failing sink. The later ones parse a few lines of user days, export them over a fixed span of
 * years with ExportedFile, and read the result back with EventsOf to compare dates, names,
 * descriptions, UIDs and counts. The time stamp is passed in rather than taken from the clock, so
 * the expected text stays the same on every run.
 */
#include "core/icalendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/core/icalendar_reading.h"

namespace {

// One property line written alone, as the file holds it.
std::string Written(std::string_view name, std::u16string_view value, std::size_t bufferSize = 64) {
    // The sink keeps a pointer to this object, so it has to outlive the writer; the bytes are read
    // only once Finish has reported success.
    KeptBytes kept;
    std::vector<std::uint8_t> buffer(bufferSize);
    ContentLineWriter out(buffer, kept.Sink());
    out.Ascii(name).Text(value);
    out.EndLine();
    EXPECT_TRUE(out.Finish());
    return kept.bytes;
}

// A value, and the bytes the writer should make of it.
struct TextCase {
    const char* what;
    std::u16string value;
    std::string expected;
};

// A u8 literal is made of char8_t, which std::string does not accept, hence the cast; the octets
// themselves are copied unchanged.
std::string Repeated8(std::u8string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out.append(reinterpret_cast<const char*>(text.data()), text.size());
    return out;
}

std::u16string Repeated(std::u16string_view text, int times) {
    std::u16string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(ContentLineWriter, FoldsAt75OctetsBetweenCharacters) {
    // "SUMMARY:" takes 8 octets, so 67 letters fill a line to exactly 75, the CR LF not counted.
    // One letter more goes to a new line behind the single space that marks a continuation.
    const std::string a67(67, 'a');
    const TextCase cases[] = {
        {"75 octets: one line", Repeated(u"a", 67), "SUMMARY:" + a67 + "\r\n"},
        {"76 octets: the 76th on the next line", Repeated(u"a", 68),
         "SUMMARY:" + a67 + "\r\n a\r\n"},
        // 8 + 22 × 3 = 74: the 23rd syllable would end at 77, so it goes on.
        {"Hangul: the fold before a syllable that does not fit", Repeated(u"한", 23),
         "SUMMARY:" + Repeated8(u8"한", 22) + "\r\n \xED\x95\x9C\r\n"},
        // 8 + 66 = 74, then four octets of U+1F382 would end at 78.
        {"four-octet character kept whole", Repeated(u"a", 66) + u"\U0001F382",
         "SUMMARY:" + std::string(66, 'a') + "\r\n \xF0\x9F\x8E\x82\r\n"},
        // 8 + 66 = 74: "\," would end at 76, so the escape goes on whole.
        {"an escape kept whole", Repeated(u"a", 66) + u",",
         "SUMMARY:" + std::string(66, 'a') + "\r\n \\,\r\n"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Written("SUMMARY:", c.value), c.expected);
    }
}

TEST(ContentLineWriter, LongTextFoldsIntoLinesOfAtMost75OctetsThatUnfoldToIt) {
    // Each repeat is 3 + 1 + 4 + 2 + 1 = 11 octets once the comma is escaped. As 11 does not
    // divide the length of a line, the folds meet the unit at different places, among them its
    // multi-octet characters and its escape.
    const std::u16string value = Repeated(u"가a\U0001F382,b", 60);
    // The buffer is much shorter than a line, so the writer has to carry its count of the line's
    // octets across flushes.
    const std::string bytes = Written("DESCRIPTION:", value, 16);
    for (const std::string& line : PhysicalLines(bytes)) {
        EXPECT_LE(line.size(), 75u) << line;
        ASSERT_FALSE(line.empty());
        EXPECT_NE(static_cast<unsigned char>(line[0]) & 0xC0, 0x80u) << "a line begins inside a character";
    }
    std::string expected = "DESCRIPTION:";
    // The literal is split after \x80 because the letter a is a hex digit and would otherwise be
    // read as part of the escape. The tables of cases split theirs before a or b for the same
    // reason.
    for (int i = 0; i < 60; ++i) expected += "\xEA\xB0\x80" "a\xF0\x9F\x8E\x82\\,b";
    EXPECT_EQ(ContentLines(bytes), std::vector<std::string>{expected});
}

TEST(ContentLineWriter, EscapesTextAsRfc5545Asks) {
    // EF BF BD is U+FFFD, the replacement character. One stands for each control character or
    // unpaired surrogate, and the character after it must survive: a high surrogate followed by b
    // gives the replacement and then b.
    const TextCase cases[] = {
        {"backslash, semicolon, comma", u"a\\b;c,d", "a\\\\b\\;c\\,d"},
        {"LF", u"줄\n바꿈", "\xEC\xA4\x84\\n\xEB\xB0\x94\xEA\xBF\x88"},
        {"CR LF is one break", u"a\r\nb", "a\\nb"},
        {"a lone CR is a break", u"a\rb", "a\\nb"},
        {"colon and quote as they are", u"a:b\"c", "a:b\"c"},
        {"tab kept", u"a\tb", "a\tb"},
        {"other controls replaced", u"a\x01" u"b\x7F", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
        {"a lone high surrogate", u"a\xD83C" u"b", "a\xEF\xBF\xBD" "b"},
        {"a lone low surrogate", u"\xDF82", "\xEF\xBF\xBD"},
        {"a high surrogate last", u"a\xD83C", "a\xEF\xBF\xBD"},
        {"a pair", u"\U0001F382", "\xF0\x9F\x8E\x82"},
        {"two-octet character", u"é", "\xC3\xA9"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Written("X:", c.value), "X:" + c.expected + "\r\n");
    }
}

TEST(ContentLineWriter, GivesTheSameBytesThroughAnyBufferAndSaysWhenTheSinkFails) {
    // Commas, semicolons, backslashes and three-octet syllables are mixed so that buffer ends fall
    // at varied points among escapes and characters. One repeat is 39 octets when written, so the
    // value comes to 780 before folding.
    const std::u16string value = Repeated(u"음력 3월 5일, 어머니; 생신\\", 20);
    // 4096 octets hold the whole property at once, which makes this the reference for the small
    // buffers below.
    const std::string whole = Written("DESCRIPTION:", value, 4096);
    for (const std::size_t size : {16u, 17u, 100u}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(Written("DESCRIPTION:", value, size), whole);
    }
    // Every limit is below the property's length, so the sink refuses at some point: at the first
    // chunk for 0 and 10 if the 32-octet buffer is full by then, and after several chunks for 500.
    for (const std::size_t failAfter : {0u, 10u, 500u}) {
        SCOPED_TRACE(failAfter);
        KeptBytes kept;
        kept.failAfter = failAfter;
        std::vector<std::uint8_t> buffer(32);
        ContentLineWriter out(buffer, kept.Sink());
        out.Ascii("DESCRIPTION:").Text(value);
        out.EndLine();
        EXPECT_FALSE(out.Finish());
        // KeptBytes refuses a chunk as a whole when it would pass the limit, so what it holds is a
        // run of complete chunks.
        EXPECT_LE(kept.bytes.size(), failAfter);
        // The count includes the refused call. If it stays the same after more text and another
        // Finish, the writer has remembered the failure and does not try the sink again.
        const int writesAtFailure = kept.writes;
        out.Ascii("more");
        out.EndLine();
        EXPECT_FALSE(out.Finish());
        EXPECT_EQ(kept.writes, writesAtFailure) << "nothing more is written after a failure";
    }
    KeptBytes kept;
    // One octet under the minimum must fail even though "X:1" itself would fit: the limit is on
    // the buffer, not on the text.
    std::vector<std::uint8_t> tooSmall(ContentLineWriter::smallestBuffer - 1);
    ContentLineWriter out(tooSmall, kept.Sink());
    out.Ascii("X:1");
    EXPECT_FALSE(out.Finish());
}

std::unique_ptr<UserDayList> Parse(std::u16string_view text) {
    auto list = std::make_unique<UserDayList>();
    ParseUserDays(text, false, *list);
    return list;
}

// Both years are included, so Years(2026, 2036) covers eleven years.
ExportRequest Years(int first, int last, bool holidays = false) {
    return {first, last, holidays, testStamp};
}

// Matches the whole summary and keeps the file's order, so comparing the result with a list checks
// the order of the events too. An event without a summary or start makes at() throw, which fails
// the test.
std::vector<std::string> StartsOf(const std::vector<IcsEvent>& events, const std::string& summary) {
    std::vector<std::string> starts;
    for (const IcsEvent& event : events) {
        if (event.at("SUMMARY") == summary) starts.push_back(event.at("DTSTART;VALUE=DATE"));
    }
    return starts;
}

TEST(WriteCalendar, HoldsTheCalendarsFrameAndAllDayEvents) {
    const auto list = Parse(u"3-28 결혼기념일\n");
    const std::string file = ExportedFile(*list, Years(2026, 2026));
    const std::vector<std::string> lines = ContentLines(file);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "BEGIN:VCALENDAR");
    EXPECT_EQ(lines[1], "VERSION:2.0");
    EXPECT_TRUE(lines[2].starts_with("PRODID:")) << lines[2];
    EXPECT_EQ(lines.back(), "END:VCALENDAR");
    EXPECT_TRUE(file.ends_with("END:VCALENDAR\r\n"));
    EXPECT_EQ(file.find('\n'), file.find("\r\n") + 1) << "every line ends in CR LF";
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), std::count(file.begin(), file.end(), '\r'));
    const std::vector<IcsEvent> events = EventsOf(file);
    ASSERT_EQ(events.size(), 1u);
    const IcsEvent& event = events[0];
    EXPECT_EQ(event.at("DTSTART;VALUE=DATE"), "20260328");
    // DTEND is exclusive in iCalendar: an all-day event on the 28th ends on the 29th.
    EXPECT_EQ(event.at("DTEND;VALUE=DATE"), "20260329");
    EXPECT_EQ(event.at("DTSTAMP"), "20261213T173005Z");
    EXPECT_EQ(event.at("SUMMARY"), "결혼기념일");
    EXPECT_TRUE(event.contains("UID"));
}

TEST(WriteCalendar, PutsEachKindOfDayOnItsYears) {
    const auto list = Parse(
        u"3-28 결혼\n"
        u"2-29 윤일\n"
        u"12-31 그믐\n"
        u"2027-04-10 이사\n"
        u"2020-01-01 지난일\n"
        u"2040-01-01 먼일\n"
        u"5-5\n"
        u"3-28 결혼\n");  // the same line again: no second event
    ExportCounts counts{};
    const std::vector<IcsEvent> events = EventsOf(ExportedFile(*list, Years(2026, 2036), &counts));
    std::vector<std::string> eachYear;
    for (int year = 2026; year <= 2036; ++year) eachYear.push_back(std::to_string(year) + "0328");
    EXPECT_EQ(StartsOf(events, "결혼"), eachYear);
    // 29 February is left out of common years, not moved to a neighbouring day, so only the three
    // leap years of the span have it.
    EXPECT_EQ(StartsOf(events, "윤일"), (std::vector<std::string>{"20280229", "20320229", "20360229"}));
    EXPECT_EQ(StartsOf(events, "이사"), std::vector<std::string>{"20270410"});
    EXPECT_TRUE(StartsOf(events, "지난일").empty());
    EXPECT_TRUE(StartsOf(events, "먼일").empty());
    EXPECT_EQ(StartsOf(events, "기념일").size(), 11u) << "an unnamed day has a summary";
    const std::vector<std::string> lastDays = StartsOf(events, "그믐");
    ASSERT_EQ(lastDays.size(), 11u);
    EXPECT_EQ(lastDays.back(), "20361231");
    for (const IcsEvent& event : events) {
        if (event.at("SUMMARY") == "그믐" && event.at("DTSTART;VALUE=DATE") == "20361231") {
            EXPECT_EQ(event.at("DTEND;VALUE=DATE"), "20370101") << "the next day, across the year";
        }
    }
    EXPECT_EQ(counts.userDays, static_cast<int>(events.size()));
    // In order: the wedding day, 29 February, the one dated day inside the span, the unnamed day
    // and 31 December, 37 in all. The two dated days outside the span and the repeated line add
    // nothing.
    EXPECT_EQ(counts.userDays, 11 + 3 + 1 + 11 + 11);
    EXPECT_EQ(counts.holidays, 0);
}

TEST(WriteCalendar, NamesALunarDayByItsDateAndWhereTheYearMovedIt) {
    // 2025 has a leap 6th month, 2026 none; the 12th month of lunar 2025
    // has 29 days (to 2026-02-16), that of lunar 2026 has 30 (to 2027-02-06).
    const auto list = Parse(u"음력 윤6-10 제사\n음력 12-30 그믐\n");
    const std::vector<IcsEvent> events = EventsOf(ExportedFile(*list, Years(2025, 2027)));
    std::map<std::string, std::string> descriptions;
    for (const IcsEvent& event : events) {
        descriptions[event.at("SUMMARY") + " " + event.at("DTSTART;VALUE=DATE")] = event.at("DESCRIPTION");
    }
    // A missing event shows up here as a mismatch, since operator[] yields an empty string for an
    // unknown key. The \\n in the texts below is the file's escaped line break, which EventsOf
    // leaves as it is.
    EXPECT_EQ(descriptions["제사 20250803"], "음력 윤6월 10일");
    EXPECT_EQ(descriptions["제사 20260723"], "음력 윤6월 10일\\n이 해에는 음력 6월 10일");
    EXPECT_EQ(descriptions["그믐 20260216"], "음력 12월 30일\\n이 해에는 음력 12월 29일");
    EXPECT_EQ(descriptions["그믐 20270206"], "음력 12월 30일");
}

std::vector<std::string> UidsOf(const std::vector<IcsEvent>& events) {
    std::vector<std::string> uids;
    for (const IcsEvent& event : events) uids.push_back(event.at("UID"));
    return uids;
}

TEST(WriteCalendar, GivesEachEventAUidOfItsDayAndYearThatEveryExportRepeats) {
    const std::u16string text =
        u"3-28 결혼\n음력 12-20 할머니\n음력 윤4-10 제사\n2027-04-10 이사\n3-28 다른 이름\n12-25\n";
    const auto list = Parse(text);
    const std::vector<IcsEvent> first = EventsOf(ExportedFile(*list, Years(2026, 2036, true)));
    const std::vector<std::string> uids = UidsOf(first);
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size()) << "each UID once";

    // Later, at another time, with the lines in another order and one more:
    // every event of the first file has its UID again.
    ExportRequest later = Years(2026, 2036, true);
    // Only the stamp changes here, so a UID that depended on the time of export would not be found
    // again.
    later.stamp = {{2027, 5, 1}, 8, 0, 0};
    const auto reordered = Parse(u"추가 줄 없음\n12-25\n음력 윤4-10 제사\n3-28 다른 이름\n3-28 결혼\n"
                                 u"2027-04-10 이사\n음력 12-20 할머니\n1-2 새 날\n");
    const std::vector<std::string> again = UidsOf(EventsOf(ExportedFile(*reordered, later)));
    // Checked in one direction only, because the second list has a day more and so has UIDs the
    // first file lacks.
    for (const std::string& uid : uids) {
        EXPECT_NE(std::find(again.begin(), again.end(), uid), again.end()) << uid;
    }

    // What a UID is made of, read from the file: the calendar, the month and
    // day as written, the occurrence's year (a lunar day's lunar year: the
    // 20th of the 12th month of lunar 2026 is on 2027-01-27) and the name.
    std::map<std::string, std::string> uidOf;
    for (const IcsEvent& event : first) uidOf[event.at("SUMMARY") + " " + event.at("DTSTART;VALUE=DATE")] = event.at("UID");
    EXPECT_TRUE(uidOf["할머니 20270127"].starts_with("day-l1220-2026-")) << uidOf["할머니 20270127"];
    // The letter and month come from the line as written: this stays m0410, a leap 4th month,
    // although in 2027 the day falls in the ordinary 4th month.
    EXPECT_TRUE(uidOf["제사 20270515"].starts_with("day-m0410-2027-")) << uidOf["제사 20270515"];
    EXPECT_TRUE(uidOf["이사 20270410"].starts_with("day-o0410-2027-")) << uidOf["이사 20270410"];
    EXPECT_TRUE(uidOf["결혼 20300328"].starts_with("day-s0328-2030-")) << uidOf["결혼 20300328"];
    EXPECT_NE(uidOf["결혼 20300328"], uidOf["다른 이름 20300328"]) << "the name is part of it";
    EXPECT_TRUE(uidOf["설날 20270207"].starts_with("holiday-20270207-")) << uidOf["설날 20270207"];
}

TEST(WriteCalendar, AddsThePublicHolidaysWithTheTooltipsNamesUnlessLeftOut) {
    const auto list = Parse(u"5-5 우리 날\n");
    ExportCounts counts{};
    const std::vector<IcsEvent> events = EventsOf(ExportedFile(*list, Years(2026, 2027, true), &counts));
    std::set<std::string> holidays;
    for (const IcsEvent& event : events) {
        // CATEGORIES is what tells a holiday from a user's day here. The comparison of counts
        // below therefore also fails if a user's day carries it, or if two holidays share both
        // date and name.
        if (event.contains("CATEGORIES")) {
            holidays.insert(event.at("DTSTART;VALUE=DATE") + " " + event.at("SUMMARY"));
        }
    }
    for (const char* expected : {"20260101 1월 1일", "20260216 설날 전날", "20260217 설날",
                                 "20260302 대체공휴일(3ㆍ1절)", "20260501 노동절",
                                 "20260603 전국동시지방선거", "20261225 기독탄신일",
                                 "20270505 어린이날", "20270513 부처님 오신 날",
                                 "20271011 대체공휴일(한글날)"}) {
        EXPECT_TRUE(holidays.contains(expected)) << expected;
    }
    EXPECT_EQ(counts.holidays, static_cast<int>(holidays.size()));
    // One for each year: the user's 5 May stays although a public holiday falls on the same date.
    EXPECT_EQ(counts.userDays, 2);
    // The counts still hold the previous export's numbers, so the zero below also shows that
    // WriteCalendar starts them afresh.
    const std::vector<IcsEvent> without = EventsOf(ExportedFile(*list, Years(2026, 2027, false), &counts));
    EXPECT_EQ(without.size(), 2u);
    EXPECT_EQ(counts.holidays, 0);
}

TEST(WriteCalendar, LeavesTheDefaultDaysOut) {
    UserDayList defaults{};
    UseDefaultDays(defaults);
    ExportCounts counts{};
    EXPECT_TRUE(EventsOf(ExportedFile(defaults, Years(2026, 2036), &counts)).empty());
    EXPECT_EQ(counts.userDays, 0);
}

TEST(ExportFrom, TakesTheCurrentYearAndTenMoreWithinFourDigitYears) {
    struct Case {
        CivilDate today;
        int first, last;
    };
    // The last year is the first plus ten, held to 9998: 9989 would reach 9999 and is cut to 9998.
    // For a day in 9999 the first year is pulled back as well, so that the span is never empty. An
    // event on 9999-12-31 would need an end in the year 10000, which has five digits.
    const Case cases[] = {
        {{2026, 12, 13}, 2026, 2036},
        {{2026, 1, 1}, 2026, 2036},
        {{1, 1, 1}, 1, 11},
        {{9989, 6, 1}, 9989, 9998},
        {{9999, 12, 31}, 9998, 9998},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.year);
        const ExportRequest request = ExportFrom(c.today, testStamp, true);
        EXPECT_EQ(request.firstYear, c.first);
        EXPECT_EQ(request.lastYear, c.last);
        EXPECT_TRUE(request.holidays);
    }
}

TEST(WriteCalendar, LeavesOutLunarDaysPastTheLunarTable) {
    const auto list = Parse(u"음력 12-28 끝\n음력 1-1 처음\n");
    const std::vector<IcsEvent> events = EventsOf(ExportedFile(*list, ExportFrom({2095, 3, 1}, testStamp, false)));
    // Lunar 2100's 12th month starts in January 2101, the table's last
    // year's last month; nothing after it.
    const std::vector<std::string> ends = StartsOf(events, "끝");
    // back() on an empty vector is undefined, so the test has to stop here if no event was found.
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.back().substr(0, 4), "2101");
    EXPECT_EQ(StartsOf(events, "처음").back().substr(0, 4), "2100");
    // The dates are eight digits with leading zeros, so comparing them as text orders them by day.
    for (const IcsEvent& event : events) EXPECT_LT(event.at("DTSTART;VALUE=DATE"), "21010301");
}

}  // namespace
