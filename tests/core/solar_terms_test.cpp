// The solar terms' table, the day cycle and the days named from them: facts
// that hold for every year of the tables, and every day computing without
// fault.
#include <gtest/gtest.h>

#include <string>

#include "core/day_tip.h"
#include "core/public_holidays.h"
#include "core/sexagenary.h"
#include "core/solar_terms.h"

namespace {

std::string Text(CivilDate date) {
    return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
           std::to_string(date.day);
}

// The Sun moves 15 degrees in 14 to 16 days; each term is the only one on
// its day and is found back from it.
TEST(SolarTerms, EveryYearHas24TermsInOrderAFortnightApart) {
    for (std::int32_t year = solarTermFirstYear; year <= solarTermLastYear; ++year) {
        for (std::int32_t term = 0; term < solarTermCount; ++term) {
            SCOPED_TRACE(testing::Message() << year << " term " << term);
            const CivilDate date = SolarTermDate(year, term);
            EXPECT_EQ(SolarTermOn(date), term);
            const CivilDate next = term + 1 < solarTermCount ? SolarTermDate(year, term + 1)
                                                             : SolarTermDate(year + 1, 0);
            if (HasSolarTerms(next.year)) {
                const std::int32_t gap = DayNumber(next) - DayNumber(date);
                EXPECT_GE(gap, 14);
                EXPECT_LE(gap, 16);
            }
        }
    }
    EXPECT_EQ(SolarTermOn({1899, 12, 22}), -1);
    EXPECT_EQ(SolarTermOn({2101, 1, 5}), -1);
}

// Known days, from the Korea Astronomy and Space Science Institute's
// almanacs as the news reported them.
TEST(SolarTerms, KnownDays) {
    const struct {
        CivilDate date;
        std::int32_t term;
    } cases[] = {
        {{2024, 2, 4}, 2},   // 입춘
        {{2024, 6, 21}, summerSolstice},
        {{2024, 8, 7}, autumnBegins},
        {{2023, 12, 22}, winterSolstice},
        {{2021, 6, 21}, summerSolstice},
        {{2014, 8, 7}, autumnBegins},
        {{2026, 3, 20}, 5},  // 춘분
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.date));
        EXPECT_EQ(SolarTermOn(c.date), c.term);
    }
}

// (Julian day number + 49) mod 60, one day at a time over the tables' years.
TEST(DayCycle, StepsByOneEachDayFromTheKnownDays) {
    EXPECT_EQ(DayCycle(DayNumber({2000, 1, 1})), 54);  // 무오
    EXPECT_EQ(DayCycle(DayNumber({1900, 1, 1})), 10);  // 갑술
    EXPECT_EQ(StemOf(DayCycle(DayNumber({2024, 7, 15}))), gyeongStem);
    EXPECT_EQ(StemOf(DayCycle(DayNumber({2021, 6, 21}))), gyeongStem);  // 경자
    EXPECT_EQ(BranchOf(DayCycle(DayNumber({2021, 6, 21}))), 0);
    for (std::int32_t day = DayNumber({1900, 1, 1}); day < DayNumber({2101, 1, 1}); ++day) {
        ASSERT_EQ(DayCycle(day + 1), (DayCycle(day) + 1) % 60) << day;
        ASSERT_GE(DayCycle(day), 0);
    }
}

TEST(YearCycle, KnownYearsAndAnimals) {
    const struct {
        std::int32_t year;
        std::u16string_view stem, branch, animal;
    } cases[] = {
        {2026, u"병", u"오", u"말"}, {2024, u"갑", u"진", u"용"}, {1984, u"갑", u"자", u"쥐"},
        {1900, u"경", u"자", u"쥐"}, {2100, u"경", u"신", u"원숭이"}, {1, u"신", u"유", u"닭"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const std::int32_t cycle = YearCycle(c.year);
        EXPECT_EQ(heavenlyStems[static_cast<std::size_t>(StemOf(cycle))], c.stem);
        EXPECT_EQ(earthlyBranches[static_cast<std::size_t>(BranchOf(cycle))], c.branch);
        EXPECT_EQ(zodiacAnimals[static_cast<std::size_t>(BranchOf(cycle))], c.animal);
    }
}

// The days found by their names, year by year: 한식 105 days after the last
// 동지, 초복 and 중복 the third and fourth 경 days from 하지 (that day
// counting), 말복 the first from 입추.
TEST(FolkDays, FallWhereTheirRulesPutThem) {
    const auto find = [](std::int32_t year, std::u16string_view name) {
        for (CivilDate date{year, 1, 1}; date.year == year; date = AddDays(date, 1)) {
            const DayObservanceNames names = ObservanceNames(date);
            for (std::size_t k = 0; k < names.count; ++k) {
                if (names.names[k] == name) return DayNumber(date);
            }
        }
        return -1000000;
    };
    for (std::int32_t year = 1901; year <= 2100; ++year) {
        SCOPED_TRACE(year);
        const std::int32_t solstice = DayNumber(SolarTermDate(year, summerSolstice));
        const std::int32_t autumn = DayNumber(SolarTermDate(year, autumnBegins));
        const std::int32_t first = find(year, u"초복");
        EXPECT_EQ(find(year, u"한식"), DayNumber(SolarTermDate(year - 1, winterSolstice)) + 105);
        EXPECT_EQ(StemOf(DayCycle(first)), gyeongStem);
        EXPECT_GE(first - solstice, 20);
        EXPECT_LE(first - solstice, 29);
        EXPECT_EQ(find(year, u"중복"), first + 10);
        const std::int32_t last = find(year, u"말복");
        EXPECT_EQ(StemOf(DayCycle(last)), gyeongStem);
        EXPECT_GE(last - autumn, 0);
        EXPECT_LE(last - autumn, 9);
    }
}

// Every day of the tables' years: its names fit their lists, none is empty,
// and its tips are written whole.
TEST(DayNames, EveryDayFrom1900To2100ComputesWithoutFault) {
    const CivilDate today{2026, 12, 12};
    for (CivilDate date{1900, 1, 1}; date.year <= 2100; date = AddDays(date, 1)) {
        const DayObservanceNames observances = ObservanceNames(date);
        ASSERT_TRUE(observances.complete) << Text(date);
        for (std::size_t k = 0; k < observances.count; ++k) {
            ASSERT_FALSE(observances.names[k].empty()) << Text(date);
        }
        TipText text;
        WriteDayTip(text, date, today);
        ASSERT_LT(TextOf(text).size(), text.size() - 1) << Text(date);
        WriteClockTip(text, date);
        ASSERT_LT(TextOf(text).size(), text.size() - 1) << Text(date);
    }
}

}  // namespace
