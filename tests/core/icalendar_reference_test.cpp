// The calendar file's lunar days against the official calendar: for each
// export window, every lunar day's events are the solar days the official
// tables give for its lunar date in each lunar year, moved as Korean custom
// moves them (a 30th the month lacks to its 29th, a leap month the year
// lacks to the ordinary month), and none in a lunar year the table lacks.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/icalendar.h"
#include "core/lunar_calendar.h"
#include "tests/core/icalendar_reading.h"

namespace {

using LunarKey = std::tuple<int, int, int, bool>;  // year, month, day, leap

// The official solar day of each lunar date of 1900 to 2050.
const std::map<LunarKey, CivilDate>& OfficialDays() {
    static const std::map<LunarKey, CivilDate> days = [] {
        std::map<LunarKey, CivilDate> read;
        std::ifstream file{LUNAR_REFERENCE_FILE};
        CivilDate solar{};
        int year = 0, month = 0, day = 0, leap = 0;
        while (file >> solar.year >> solar.month >> solar.day >> year >> month >> day >> leap) {
            read[{year, month, day, leap != 0}] = solar;
        }
        return read;
    }();
    return days;
}

// The day a lunar date falls on in a lunar year by the official tables
// and Korean custom; none where the reference has no such year.
std::optional<CivilDate> OfficialDay(int year, int month, int day, bool leap) {
    const auto& days = OfficialDays();
    if (!days.contains({year, 1, 1, false})) return std::nullopt;
    if (leap && !days.contains({year, month, 1, true})) leap = false;
    auto found = days.find({year, month, day, leap});
    if (found == days.end() && day == 30) found = days.find({year, month, 29, leap});
    if (found == days.end()) return std::nullopt;  // past the reference's last solar day
    return found->second;
}

struct LunarLine {
    std::u16string line;
    std::string name;
    int month, day;
    bool leap;
};

// A leap month that some years have (2, 3, 4, 5, 6, 11 in the windows
// below), 30ths of months that are short in some years, the 11th and 12th
// months that fall in the next solar January, and the new year.
const LunarLine lunarLines[] = {
    {u"음력 1-1 설", "설", 1, 1, false},
    {u"음력 1-30 정월그믐", "정월그믐", 1, 30, false},
    {u"음력 윤2-15 윤이월", "윤이월", 2, 15, true},
    {u"음력 윤4-30 윤사월그믐", "윤사월그믐", 4, 30, true},
    {u"음력 윤5-10 윤오월", "윤오월", 5, 10, true},
    {u"음력 윤6-30 윤유월그믐", "윤유월그믐", 6, 30, true},
    {u"음력 8-30 팔월그믐", "팔월그믐", 8, 30, false},
    {u"음력 윤11-20 윤동짓달", "윤동짓달", 11, 20, true},
    {u"음력 12-30 섣달그믐", "섣달그믐", 12, 30, false},
    {u"음력 12-1 섣달", "섣달", 12, 1, false},
};

std::unique_ptr<UserDayList> LunarList() {
    std::u16string text;
    for (const LunarLine& line : lunarLines) text += line.line + u"\n";
    auto list = std::make_unique<UserDayList>();
    ParseUserDays(text, false, *list);
    return list;
}

TEST(CalendarFileReference, LunarDaysFallOnTheOfficialDaysOfEachLunarYear) {
    ASSERT_FALSE(OfficialDays().empty())
        << LUNAR_REFERENCE_FILE << " is missing: the test reference.lunar_days writes it";
    const auto list = LunarList();
    // From the lunar table's first year (whose January still belongs to
    // lunar 1899, which the table lacks), through leap months of every
    // kind, to the reference's last years.
    for (const int firstYear : {1900, 1995, 2012, 2020, 2030, 2040}) {
        SCOPED_TRACE(firstYear);
        const ExportRequest request = ExportFrom({firstYear, 6, 1}, testStamp, false);
        const std::vector<IcsEvent> events = EventsOf(ExportedFile(*list, request));
        for (const LunarLine& line : lunarLines) {
            SCOPED_TRACE(line.name);
            std::vector<std::string> expected;
            for (int year = request.firstYear - 1; year <= request.lastYear; ++year) {
                const auto day = OfficialDay(year, line.month, line.day, line.leap);
                if (day && day->year >= request.firstYear && day->year <= request.lastYear) {
                    expected.push_back(DateText(*day) + " " + std::to_string(year));
                }
            }
            std::vector<std::string> exported;
            for (const IcsEvent& event : events) {
                if (event.at("SUMMARY") != line.name) continue;
                // The UID's year after "day-l0101-": the lunar year.
                exported.push_back(event.at("DTSTART;VALUE=DATE") + " " + event.at("UID").substr(10, 4));
            }
            EXPECT_EQ(exported, expected);
        }
    }
}

}  // namespace
