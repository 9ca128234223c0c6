#include "core/dpi_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "core/labels.h"
#include "core/public_holidays.h"
#include "core/solar_terms.h"

namespace {

TEST(DpiScale, RoundsToTheNearestPixelWithHalvesAwayFromZero) {
    struct Case {
        int dpi, layout, scaled;
    };
    const Case cases[] = {
        {96, 220, 220},  {96, -7, -7},    {120, 30, 38},   // 37.5 up
        {120, 55, 69},   {120, -30, -38},  // -37.5 away from zero
        {144, 253, 380}, {144, 1, 2},     {168, 482, 844}, {192, 15, 30}, {72, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " at " << c.dpi);
        EXPECT_EQ(DpiScale{c.dpi}(c.layout), c.scaled);
    }
}

// Every layout number the window can hold, at every DPI from 50 % to
// 400 %: what MulDiv(v, dpi, 96) gives, and never a step backwards, so
// that boxes that share an edge keep sharing it.
TEST(DpiScale, MatchesMulDivAndKeepsTheOrderOfCoordinates) {
    for (int dpi = 48; dpi <= 384; ++dpi) {
        const DpiScale scale{dpi};
        int previous = scale(-1);
        for (int v = 0; v <= 1000; ++v) {
            const double exact = static_cast<double>(v) * dpi / 96;
            const int rounded = static_cast<int>(std::floor(exact + 0.5));
            ASSERT_EQ(scale(v), rounded) << v << " at " << dpi;
            ASSERT_GE(scale(v), previous) << v << " at " << dpi;
            previous = scale(v);
        }
    }
}

TEST(DpiScale, LinesAndDotsKeepAtLeastOnePixel) {
    EXPECT_EQ(DpiScale{48}.Width(1), 1);
    EXPECT_EQ(DpiScale{96}.Width(1), 1);
    EXPECT_EQ(DpiScale{144}.Width(1), 2);
    EXPECT_EQ(DpiScale{192}.Width(6), 12);
}

// The font check asks for these syllables: every Hangul the program draws
// must be among them.
TEST(Labels, EveryHangulSyllableShownIsInTheFontCheck) {
    std::u16string_view all[] = {yearSuffix, monthSuffix, timePrefix, twelveLabel,
                                 sixLabel,   threeLabel,  nineLabel};
    auto check = [](std::u16string_view label) {
        for (const char16_t c : label) {
            if (c >= 0xAC00 && c <= 0xD7A3) {
                EXPECT_NE(hangulInLabels.find(c), std::u16string_view::npos)
                    << "U+" << std::hex << static_cast<int>(c);
            }
        }
    };
    for (const auto label : all) check(label);
    for (const auto label : weekdayLabels) check(label);
}

// A cell's note (at twice the default size and more) shows a holiday's,
// term's, folk day's or commemoration's name, `윤` and `대체공휴일(...)`: the
// font check asks for every syllable of them too.
TEST(Labels, EveryHangulSyllableOfACellsNoteIsInTheFontCheck) {
    std::vector<std::u16string_view> names{leapMonthPrefix, substitutePrefix, substituteSuffix};
    for (std::size_t i = 0; i < dayNames.size(); ++i) names.push_back(dayNames[i]);
    for (const AnnouncedHoliday& day : announcedHolidays) names.push_back(day.name);
    for (std::size_t i = 0; i < solarTermNames.size(); ++i) names.push_back(solarTermNames[i]);
    for (const ObservanceRule& rule : observanceRules) names.push_back(rule.name);
    for (const std::u16string_view name : names) {
        for (const char16_t c : name) {
            if (c >= 0xAC00 && c <= 0xD7A3) {
                EXPECT_NE(hangulInLabels.find(c), std::u16string_view::npos)
                    << "U+" << std::hex << static_cast<int>(c) << " of a name of "
                    << name.size() << " units";
            }
        }
    }
}

}  // namespace
