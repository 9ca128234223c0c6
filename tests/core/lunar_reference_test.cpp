// The lunar table against the official calendar, day by day: the file
// tests/reference/lunar_days.js writes from korean-lunar-calendar (the Korea
// Astronomy and Space Science Institute's tables), every solar day of
// 1900 to 2050 with its lunar date.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/lunar_calendar.h"

namespace {

struct ReferenceDay {
    CivilDate solar;
    LunarDate lunar;
};

std::vector<ReferenceDay> ReadReferenceDays() {
    std::vector<ReferenceDay> days;
    std::ifstream file{LUNAR_REFERENCE_FILE};
    int leap = 0;
    ReferenceDay d{};
    while (file >> d.solar.year >> d.solar.month >> d.solar.day >> d.lunar.year >> d.lunar.month >>
           d.lunar.day >> leap) {
        d.lunar.leapMonth = leap != 0;
        days.push_back(d);
    }
    return days;
}

std::string Text(CivilDate date) {
    std::ostringstream text;
    text << date.year << "-" << date.month << "-" << date.day;
    return text.str();
}

std::string Text(const std::optional<LunarDate>& date) {
    if (!date) {
        return "none";
    }
    std::ostringstream text;
    text << "lunar " << date->year << "-" << (date->leapMonth ? "leap " : "") << date->month << "-"
         << date->day;
    return text.str();
}

const std::vector<ReferenceDay>& AllReferenceDays() {
    static const std::vector<ReferenceDay> days = ReadReferenceDays();
    return days;
}

// Every day of 1900 to 2050 but the first weeks of January 1900, which
// belong to the lunar year 1899, before the table.
std::vector<ReferenceDay> DaysInTable() {
    std::vector<ReferenceDay> inTable;
    for (const ReferenceDay& d : AllReferenceDays()) {
        if (HasLunarYear(d.lunar.year)) {
            inTable.push_back(d);
        }
    }
    return inTable;
}

// Fails with the first few disagreements and their count, not one line for
// each of thousands of days.
void ExpectNoneDisagree(const std::vector<std::string>& disagreements) {
    std::string first;
    for (std::size_t i = 0; i < disagreements.size() && i < 20; ++i) {
        first += "\n  " + disagreements[i];
    }
    EXPECT_TRUE(disagreements.empty()) << disagreements.size() << " days disagree:" << first;
}

TEST(LunarReference, CoversEveryDayFrom1900To2050) {
    const std::vector<ReferenceDay>& days = AllReferenceDays();
    ASSERT_EQ(days.size(),
              static_cast<std::size_t>(DayNumber({2050, 12, 31}) - DayNumber({1900, 1, 1}) + 1))
        << LUNAR_REFERENCE_FILE << " is missing or short: the test reference.lunar_days writes it";
    EXPECT_EQ(days.front().solar, (CivilDate{1900, 1, 1}));
}

TEST(LunarReference, SolarToLunarGivesTheOfficialDateOfEveryDay) {
    std::vector<std::string> disagreements;
    for (const ReferenceDay& d : DaysInTable()) {
        const std::optional<LunarDate> ours = SolarToLunar(d.solar);
        if (ours != d.lunar) {
            disagreements.push_back(Text(d.solar) + ": " + Text(ours) + ", officially " +
                                    Text(d.lunar));
        }
    }
    ExpectNoneDisagree(disagreements);
}

TEST(LunarReference, LunarToSolarGivesTheOfficialDayOfEveryLunarDate) {
    std::vector<std::string> disagreements;
    for (const ReferenceDay& d : DaysInTable()) {
        const std::optional<CivilDate> ours =
            LunarToSolar(d.lunar.year, d.lunar.month, d.lunar.day, d.lunar.leapMonth);
        if (ours != d.solar) {
            disagreements.push_back(Text(d.lunar) + ": " + (ours ? Text(*ours) : "none") +
                                    ", officially " + Text(d.solar));
        }
    }
    ExpectNoneDisagree(disagreements);
}

// A month ends where the official calendar ends it: the day after its last
// day does not exist.
TEST(LunarReference, MonthsEndOnTheOfficialLastDay) {
    std::vector<std::string> disagreements;
    const std::vector<ReferenceDay> inTable = DaysInTable();
    for (std::size_t i = 0; i + 1 < inTable.size(); ++i) {
        const LunarDate& last = inTable[i].lunar;
        if (inTable[i + 1].lunar.day != 1) {
            continue;
        }
        if (LunarToSolar(last.year, last.month, last.day + 1, last.leapMonth).has_value()) {
            disagreements.push_back(Text(last) + " is officially the month's last day");
        }
    }
    ExpectNoneDisagree(disagreements);
}

}  // namespace
