// Reading back what the iCalendar writer wrote, for the tests: the file's
// bytes through a sink, unfolded into content lines, and its events with
// their properties. A reader of its own, kept apart from the writer.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/icalendar.h"

// A sink that keeps every byte, or refuses once `failAfter` bytes came.
struct KeptBytes {
    std::string bytes;
    std::size_t failAfter = std::string::npos;
    int writes = 0;

    ByteSink Sink() {
        return {this, [](void* context, std::span<const std::uint8_t> chunk) noexcept {
                    auto& kept = *static_cast<KeptBytes*>(context);
                    ++kept.writes;
                    if (kept.bytes.size() + chunk.size() > kept.failAfter) return false;
                    kept.bytes.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
                    return true;
                }};
    }
};

// The physical lines, without their CR LF (the last one's end is checked
// by the caller).
inline std::vector<std::string> PhysicalLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2) {
        lines.push_back(bytes.substr(from, end - from));
    }
    if (from < bytes.size()) lines.push_back(bytes.substr(from));
    return lines;
}

// RFC 5545's unfolding: a line that starts with a space continues the one before.
inline std::vector<std::string> ContentLines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (const std::string& line : PhysicalLines(bytes)) {
        if (!line.empty() && line[0] == ' ' && !lines.empty()) {
            lines.back() += line.substr(1);
        } else {
            lines.push_back(line);
        }
    }
    return lines;
}

// An event's properties by name with its parameters ("DTSTART;VALUE=DATE").
using IcsEvent = std::map<std::string, std::string>;

inline std::vector<IcsEvent> EventsOf(const std::string& bytes) {
    std::vector<IcsEvent> events;
    bool inEvent = false;
    for (const std::string& line : ContentLines(bytes)) {
        if (line == "BEGIN:VEVENT") {
            events.emplace_back();
            inEvent = true;
        } else if (line == "END:VEVENT") {
            inEvent = false;
        } else if (inEvent) {
            const std::size_t colon = line.find(':');
            events.back()[line.substr(0, colon)] = colon == std::string::npos ? "" : line.substr(colon + 1);
        }
    }
    return events;
}

// "20270328" for a date.
inline std::string DateText(CivilDate date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

// The whole file for a list, through a small buffer (so that it flushes
// many times, as the program's does).
inline std::string ExportedFile(const UserDayList& days, const ExportRequest& request,
                                ExportCounts* counts = nullptr, std::size_t bufferSize = 256) {
    KeptBytes kept;
    std::vector<std::uint8_t> buffer(bufferSize);
    ContentLineWriter out(buffer, kept.Sink());
    ExportCounts ignored{};
    const bool written = WriteCalendar(days, request, out, counts != nullptr ? *counts : ignored);
    return written ? kept.bytes : std::string("(not written)");
}

inline constexpr UtcTime testStamp{{2026, 12, 13}, 17, 30, 5};
