// libFuzzer target: the calendar file from any days file and any year. The
// input's first bytes choose the year, whether holidays are in and the
// writer's buffer size; the rest is the days file, decoded and parsed as
// the program reads it (UTF-8 or UTF-16; other bytes as Latin-1 here, so
// that any name can come of them). Every byte written is checked as a
// calendar reader would read it: CR LF line ends only, no line longer than
// 75 octets, no fold inside a character, valid UTF-8, each content line a
// name and a value, events opened and closed in turn, each event's UID
// given once.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/icalendar.h"
#include "tests/core/icalendar_reading.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

bool IsContinuation(unsigned char octet) { return (octet & 0xC0) == 0x80; }

// Strict UTF-8, as a reader insists on (no surrogates, nothing past U+10FFFF).
bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t more = 0;
        if (c >= 0xC2 && c < 0xE0) {
            more = 1;
        } else if (c >= 0xE0 && c < 0xF0) {
            more = 2;
        } else if (c >= 0xF0 && c < 0xF5) {
            more = 3;
        } else if (c >= 0x80) {
            return false;
        }
        if (i + more >= text.size() && more > 0) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
        }
        if (c == 0xED && static_cast<unsigned char>(text[i + 1]) >= 0xA0) return false;
        if (c == 0xF4 && static_cast<unsigned char>(text[i + 1]) >= 0x90) return false;
        i += more + 1;
    }
    return true;
}

// The events the file holds.
std::int32_t CheckFile(const std::string& bytes) {
    Expect(bytes.ends_with("END:VCALENDAR\r\n"), "the calendar is closed");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') Expect(i > 0 && bytes[i - 1] == '\r', "LF only after CR");
        if (bytes[i] == '\r') Expect(i + 1 < bytes.size() && bytes[i + 1] == '\n', "CR only before LF");
    }
    Expect(IsUtf8(bytes), "the file is UTF-8");
    for (const std::string& line : PhysicalLines(bytes)) {
        Expect(line.size() <= ContentLineWriter::foldAt, "a line has at most 75 octets");
        Expect(!line.empty(), "no empty line");
        Expect(!IsContinuation(static_cast<unsigned char>(line[0])), "no fold inside a character");
    }
    int open = 0;
    std::int32_t events = 0;
    std::set<std::string> uids;
    for (const std::string& line : ContentLines(bytes)) {
        const std::size_t colon = line.find(':');
        Expect(colon != std::string::npos && colon > 0, "each content line is a name and a value");
        if (line == "BEGIN:VEVENT") {
            Expect(open++ == 0, "events do not nest");
            ++events;
        } else if (line == "END:VEVENT") {
            Expect(open-- == 1, "an event ends once");
        } else if (line.starts_with("UID:")) {
            Expect(uids.insert(line).second, "each UID once");
        }
    }
    Expect(open == 0, "every event ends");
    return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const auto year = static_cast<std::int32_t>(input.Take<std::uint16_t>() % 10000);
    const auto flags = input.Take<std::uint8_t>();
    const std::size_t bufferSize = ContentLineWriter::smallestBuffer + input.Take<std::uint8_t>() % 64;
    const std::span<const std::uint8_t> rest = input.Rest();

    static UserDayList list;  // large: static, as the program's own is
    static std::array<char16_t, maxDaysFileBytes> text;
    const auto whole = WholeLines(rest.first(rest.size() < maxDaysFileBytes ? rest.size() : maxDaysFileBytes), false);
    std::size_t length = 0;
    if (const auto decoded = DecodeDaysFile(whole, text)) {
        length = *decoded;
    } else {
        for (const std::uint8_t byte : whole) text[length++] = byte;
    }
    ParseUserDays({text.data(), length}, false, list);

    // One to eleven years from the chosen one: a short span keeps each run
    // quick, so that many more inputs are tried.
    ExportRequest request = ExportFrom({year, 1, 1}, {{year, 1, 1}, 0, 0, 0}, (flags & 0x80) != 0);
    const std::int32_t span = (flags >> 4 & 7) + (flags & 0x08 ? 4 : 1);
    if (request.lastYear > request.firstYear + span - 1) request.lastYear = request.firstYear + span - 1;
    ExportCounts counts{};
    KeptBytes kept;
    std::vector<std::uint8_t> buffer(bufferSize);
    ContentLineWriter out(buffer, kept.Sink());
    Expect(WriteCalendar(list, request, out, counts), "a sink that takes everything gets everything");
    Expect(counts.userDays + counts.holidays == CheckFile(kept.bytes), "the counts are the events written");
    return 0;
}
