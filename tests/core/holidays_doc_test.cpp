// docs/holidays.md against the tables it describes (core/public_holidays.h):
// each rule's row of the holiday table (date, years, substitute rule, names
// shown), each announced day, each folk day and each commemoration, row
// for row, so that the document cannot tell another story than the code.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/public_holidays.h"

namespace {

// The document is read as plain bytes, so the tables' UTF-16 names are converted to UTF-8 before
// they are compared. Each unit is converted by itself, which is right only without surrogate
// pairs; 윤, U+C724, becomes EC 9C A4.
std::string Utf8(std::u16string_view text) {
    std::string out;
    for (const char16_t unit : text) {  // the tables' names are all in the BMP
        const auto c = static_cast<std::uint32_t>(unit);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    // A cell of blanks only has no first character, and substr would throw for that position, so
    // it becomes an empty string. Such cells are expected: the "from" column is empty for a rule
    // without a substitute day.
    return first == std::string_view::npos ? std::string{}
                                           : std::string{text.substr(first, last - first + 1)};
}

using Row = std::vector<std::string>;

// The rows of the table whose header line is `header`, as trimmed cells.
std::vector<Row> TableAfter(const std::string& header) {
    // A file that cannot be opened gives an empty text and so no rows, which the tests then see as
    // a table of the wrong size.
    std::ifstream file(HOLIDAYS_DOC_FILE);
    std::stringstream whole;
    whole << file.rdbuf();
    std::istringstream lines(whole.str());
    std::vector<Row> rows;
    bool inTable = false;
    for (std::string line; std::getline(lines, line);) {
        if (!inTable) {
            // The header must match the whole line, spaces included. Renaming or adding a column
            // in the document therefore means changing the header in the test too.
            inTable = line == header;
            continue;
        }
        // The separator under the header is no data row; counting it would shift each row against
        // its rule.
        if (line.rfind("|---", 0) == 0) {
            continue;
        }
        // The first line that does not start with a bar ends the table, so tables further down are
        // not mixed in.
        if (line.rfind("|", 0) != 0) {
            break;
        }
        Row cells;
        // Starting at 1 skips the opening bar; each later bar closes a cell. "| a | |" gives "a"
        // and an empty cell, and text after the last bar is ignored.
        std::size_t at = 1;
        for (std::size_t bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1) {
            cells.push_back(Trim(std::string_view{line}.substr(at, bar - at)));
        }
        rows.push_back(cells);
    }
    return rows;
}

constexpr std::array<const char*, 12> monthNames{"January", "February", "March",     "April",
                                                 "May",     "June",     "July",      "August",
                                                 "September", "October", "November", "December"};

std::string SolarDate(int month, int day) {
    return std::to_string(day) + " " + monthNames[static_cast<std::size_t>(month - 1)];
}

// The dash is an en dash, as in the document. A rule still in force leaves the end open: "1991–".
std::string Years(int first, int last) {
    return std::to_string(first) + "–" + (last == stillInForce ? "" : std::to_string(last));
}

std::string Quoted(std::u16string_view name) { return "`" + Utf8(name) + "`"; }

TEST(HolidaysDocument, EachRuleOfTheHolidayTableAsTheCodeHasIt) {
    const auto rows = TableAfter(
        "| holiday | date | days | years | substitute day | from | names shown | sources |");
    ASSERT_EQ(rows.size(), holidayRules.size());
    // Rows and rules are paired by position, so the document must list the holidays in the order
    // of holidayRules.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const HolidayRule& rule = holidayRules[i];
        const Row& row = rows[i];
        SCOPED_TRACE(row[0] + ", " + row[3]);
        ASSERT_EQ(row.size(), 8u);
        EXPECT_EQ(row[1], rule.calendar == solarDate
                              ? SolarDate(rule.month, rule.day)
                              : "lunar " + std::to_string(rule.month) + "-" + std::to_string(rule.day));
        EXPECT_EQ(row[3], Years(rule.firstYear, rule.lastYear));
        const bool substituted = rule.substituteSince != noSubstitute;
        // The Saturday flag counts only for a rule that has a substitute day; without one the cell
        // is "none" whatever the flag says.
        EXPECT_EQ(row[4], !substituted ? "none"
                          : rule.saturdayToo ? "Sat, Sun, shared day"
                                             : "Sun, shared day");
        EXPECT_EQ(row[5], substituted ? std::to_string(rule.substituteSince) : "");
        std::string names;
        // A holiday of several days takes consecutive entries of dayNames from firstName on, so
        // the order of that table decides which name each day gets.
        for (int day = 0; day < rule.length; ++day) {
            names += (day > 0 ? ", " : "") + Quoted(dayNames[static_cast<std::size_t>(rule.firstName + day)]);
        }
        EXPECT_EQ(row[6], names);
    }
}

TEST(HolidaysDocument, EachAnnouncedDayWithItsName) {
    const auto rows = TableAfter("| date | day | name shown (the data's, character for character) |");
    ASSERT_EQ(rows.size(), announcedHolidays.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AnnouncedHoliday& day = announcedHolidays[i];
        SCOPED_TRACE(rows[i][0]);
        EXPECT_EQ(rows[i][0], SolarDate(day.month, day.day) + " " + std::to_string(day.year));
        // A note may follow the name.
        EXPECT_EQ(rows[i][2].rfind(Quoted(day.name), 0), 0u) << rows[i][2];
    }
}

TEST(HolidaysDocument, EachFolkDayWithItsLunarDate) {
    const auto rows = TableAfter("| name | rule | example |");
    // The folk days are the observance rules not on a solar date, kept in table order as pointers
    // into observanceRules.
    std::vector<const ObservanceRule*> folkDays;
    for (const ObservanceRule& rule : observanceRules) {
        if (rule.date != onSolarDate) {
            folkDays.push_back(&rule);
        }
    }
    ASSERT_EQ(rows.size(), folkDays.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ObservanceRule& rule = *folkDays[i];
        SCOPED_TRACE(rows[i][0]);
        EXPECT_EQ(rows[i][0], Quoted(rule.name));
        // Only a rule with a fixed lunar date has a month and day to check here; for the others
        // just the name is compared. The match is on the start of the cell, so an explanation may
        // follow the date.
        if (rule.date == onLunarDate) {
            const std::string lunar = "lunar " + std::to_string(rule.month) + "-" + std::to_string(rule.day);
            EXPECT_EQ(rows[i][1].rfind(lunar, 0), 0u) << rows[i][1];
        }
    }
}

// A commemoration's row may give two spans of years ("1956–1975, 1991–"),
// one rule each.
TEST(HolidaysDocument, EachCommemorationWithItsDateAndYears) {
    const auto rows = TableAfter("| name | date | years named | source |");
    std::vector<std::string> documented;
    for (const Row& row : rows) {
        std::string years = row[2];
        // "1956–1975, 1991–" first yields "1956–1975" and leaves "1991–"; the second pass finds no
        // comma, takes the rest and empties the string, which ends the loop. The step of 2 passes
        // the comma and its space.
        for (std::size_t comma; !years.empty(); years = comma == std::string::npos ? "" : years.substr(comma + 2)) {
            comma = years.find(", ");
            documented.push_back(row[0] + " " + row[1] + " " + years.substr(0, comma));
        }
    }
    std::vector<std::string> coded;
    for (const ObservanceRule& rule : observanceRules) {
        if (rule.date == onSolarDate) {
            coded.push_back(Quoted(rule.name) + " " + SolarDate(rule.month, rule.day) + " " +
                            Years(rule.firstYear, rule.lastYear));
        }
    }
    // Comparing the whole lists makes a missing, extra or reordered commemoration fail, as well as
    // a wrong date or year.
    EXPECT_EQ(documented, coded);
}

}  // namespace
