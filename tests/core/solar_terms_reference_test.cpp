// The solar terms' days against an independent table: the term instants of
// manseryeok 2.0.0, which tests/reference/solar_terms.js writes, every term of
// 1949 to 2100, taken to Korea's civil day in the same time as our table.
// The two computations agree within about a minute and a half, so they may
// give different days only for a term within minutes of a midnight: each
// such term is listed below with both times, and any other difference fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/solar_terms.h"

namespace {

struct ReferenceTerm {
    std::int32_t year, term;
    std::int64_t unixSeconds;
};

std::vector<ReferenceTerm> ReadReferenceTerms() {
    std::vector<ReferenceTerm> terms;
    std::ifstream file{SOLAR_TERMS_REFERENCE_FILE};
    ReferenceTerm t{};
    while (file >> t.year >> t.term >> t.unixSeconds) {
        terms.push_back(t);
    }
    return terms;
}

// Korea's standard time, as the tables reckon the civil day: UTC+9, and
// UTC+8:30 from 21 March 1954 to 9 August 1961 (the reference years start
// in 1949).
std::int64_t KoreanOffsetSeconds(std::int64_t unixSeconds) {
    constexpr std::int64_t from1954 = -498'128'400;  // 1954-03-21 00:00 UTC+9
    constexpr std::int64_t from1961 = -264'933'000;  // 1961-08-10 00:00 UTC+8:30
    return unixSeconds >= from1954 && unixSeconds < from1961 ? 8 * 3600 + 1800 : 9 * 3600;
}

struct LocalTime {
    CivilDate date;
    std::int32_t seconds;  // since the local midnight
};

LocalTime KoreanTime(std::int64_t unixSeconds) {
    const std::int64_t local = unixSeconds + KoreanOffsetSeconds(unixSeconds);
    const std::int64_t day = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    return {CivilFromDayNumber(static_cast<std::int32_t>(day)),
            static_cast<std::int32_t>(local - day * 86400)};
}

std::string Text(CivilDate date) {
    return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
           std::to_string(date.day);
}

std::string Text(LocalTime time) {
    const auto two = [](std::int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return Text(time.date) + " " + two(time.seconds / 3600) + ":" + two(time.seconds / 60 % 60) +
           ":" + two(time.seconds % 60);
}

// The terms whose days differ, each within seconds of a midnight in both
// computations: the reference's time (whole minutes, as it stores them) and
// ours, from tools/make_lunar_table.py, in Korea.
struct KnownDifference {
    std::int32_t year, term;
    const char* reference;
    CivilDate ours;
    const char* oursAt;  // the time the generator computes, for the reader
};

constexpr KnownDifference knownDifferences[] = {
    {1950, 1, "1950-1-21 00:00:00", {1950, 1, 20}, "23:59:31"},     // 대한
    {2030, 3, "2030-2-19 00:00:00", {2030, 2, 18}, "23:59:40"},     // 우수
    {2095, 23, "2095-12-22 00:01:00", {2095, 12, 21}, "23:59:58"},  // 동지
};

const KnownDifference* KnownDifferenceOf(std::int32_t year, std::int32_t term) {
    for (const KnownDifference& known : knownDifferences) {
        if (known.year == year && known.term == term) {
            return &known;
        }
    }
    return nullptr;
}

TEST(SolarTermsReference, CoversEveryTermFrom1949To2100) {
    const std::vector<ReferenceTerm> terms = ReadReferenceTerms();
    ASSERT_EQ(terms.size(), static_cast<std::size_t>((2100 - 1949 + 1) * solarTermCount))
        << SOLAR_TERMS_REFERENCE_FILE
        << " is missing or short: the test reference.solar_terms writes it";
}

TEST(SolarTermsReference, EveryTermFallsOnTheReferenceDayButTheKnownMidnightCases) {
    std::vector<std::string> disagreements;
    std::vector<std::string> knownSeen;
    for (const ReferenceTerm& t : ReadReferenceTerms()) {
        const LocalTime reference = KoreanTime(t.unixSeconds);
        const CivilDate ours = SolarTermDate(t.year, t.term);
        const KnownDifference* known = KnownDifferenceOf(t.year, t.term);
        const std::string what = std::to_string(t.year) + " term " + std::to_string(t.term) +
                                 ": ours " + Text(ours) + ", reference " + Text(reference);
        if (reference.date == ours) {
            if (known != nullptr) {
                disagreements.push_back(what + " agree now: take it off the known list");
            }
            continue;
        }
        if (known == nullptr || Text(reference) != known->reference || !(ours == known->ours)) {
            disagreements.push_back(what);
        } else {
            knownSeen.push_back(what);
        }
    }
    std::string first;
    for (std::size_t i = 0; i < disagreements.size() && i < 20; ++i) {
        first += "\n  " + disagreements[i];
    }
    EXPECT_TRUE(disagreements.empty()) << disagreements.size() << " terms disagree:" << first;
    EXPECT_EQ(knownSeen.size(), std::size(knownDifferences));
}

}  // namespace
