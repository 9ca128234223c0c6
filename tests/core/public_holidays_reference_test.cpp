// The holiday rules against the official data, day by day: the file
// tests/reference/holidays_kr.mjs writes from @hyunbinseo/holidays-kr (the
// government's yearly almanac announcements, 2018 to 2027). Each public
// holiday, substitute and announced day there must be a holiday here, and no
// other day, and each day's names must be the official names, in their order.
#include "core/public_holidays.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "core/day_tip.h"
#include "core/text_format.h"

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
    while (file >> date.year >> date.month >> date.day >> std::ws && std::getline(file, names)) {
        holidays[date] = names;
    }
    return holidays;
}

// UTF-8 of text in the Basic Multilingual Plane (all the names are).
std::string Utf8(std::u16string_view text) {
    std::string bytes;
    for (const char16_t c : text) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

// The holiday names of the day, joined by commas as the data joins them,
// each written as the day's tooltip and cell write it.
std::string TipNames(int year, int month, int day) {
    const DayHolidayNames holidays = PublicHolidayNames(CivilDate{year, month, day});
    std::string names;
    for (std::size_t k = 0; k < holidays.count; ++k) {
        TipText text;
        TextWriter writer(text);
        WriteHolidayName(writer, holidays.names[k]);
        names += (names.empty() ? "" : ",") + Utf8(TextOf(text));
    }
    return names;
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
                    << (isOfficial ? " is " + found->second : " is no holiday");
                EXPECT_EQ(TipNames(year, month, day), isOfficial ? found->second : "")
                    << year << "-" << month << "-" << day;
            }
        }
        // Every year of the range is in the data: with a year missing, the
        // comparison would hold only for a program without holidays.
        EXPECT_GE(officialDays, 15) << "official holidays of " << year;
    }
}

}  // namespace
