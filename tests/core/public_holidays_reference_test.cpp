// The holiday rules against the official data, day by day: the file
// tests/reference/holidays_kr.mjs writes from @hyunbinseo/holidays-kr (the
// government's yearly almanac announcements, 2018 to 2027). Each public
// holiday, substitute and announced day there must be a holiday here, and no
// other day.
#include "core/public_holidays.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

struct Date {
    int year, month, day;
    auto operator<=>(const Date&) const = default;
};

// Date -> the official names of that day's holidays.
std::map<Date, std::string> ReadOfficialHolidays() {
    std::map<Date, std::string> holidays;
    std::ifstream file{HOLIDAYS_REFERENCE_FILE};
    Date date{};
    std::string names;
    while (file >> date.year >> date.month >> date.day && std::getline(file, names)) {
        holidays[date] = names;
    }
    return holidays;
}

TEST(PublicHolidaysAgainstOfficialData, EveryDayOf2018To2027) {
    const std::map<Date, std::string> official = ReadOfficialHolidays();
    for (int year = 2018; year <= 2027; ++year) {
        int officialDays = 0;
        for (int month = 1; month <= 12; ++month) {
            const HolidayMask mask = PublicHolidayMask(year, month);
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                const auto found = official.find(Date{year, month, day});
                const bool isOfficial = found != official.end();
                officialDays += isOfficial ? 1 : 0;
                EXPECT_EQ(MaskHasDay(mask, day), isOfficial)
                    << year << "-" << month << "-" << day
                    << (isOfficial ? " is" + found->second : " is no holiday");
            }
        }
        // Every year of the range is in the data: with a year missing, the
        // comparison would hold only for a program without holidays.
        EXPECT_GE(officialDays, 15) << "official holidays of " << year;
    }
}

}  // namespace
